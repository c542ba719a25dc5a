#pragma once

// The price entry of a dialog: a money field ("$ 0.00") typed on its own keypad in cents from the
// right, at most 12 digits before the point; confirm answers the amount.

#include "ui/shell/overlay_of.h"

class QLineEdit;
struct VirtualNumberKey;

class NumberInputView : public OverlayOf<double> {
    Q_OBJECT
public:
    explicit NumberInputView(const PageContext& context);

    qint64 cents() const { return m_cents; }
    QString shownText() const;
    void onKey(const VirtualNumberKey& key);

private:
    qint64 m_cents = 0;
    QLineEdit* m_field;
};
