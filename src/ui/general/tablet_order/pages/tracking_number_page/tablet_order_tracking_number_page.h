#pragma once

// "/tracking-number": the number of the tracker on the table, then payment.

#include <qcorotask.h>

#include "ui/kit/page.h"

class QLabel;
class QLineEdit;

class TabletOrderTrackingNumberPage : public Page {
    Q_OBJECT
public:
    static constexpr int kMaxTyped = 5;

    explicit TabletOrderTrackingNumberPage(const PageContext& context);
    QLineEdit* field() const { return m_field; }
    QCoro::Task<> confirm();

protected:
    void retranslate() override;

private:
    QLabel* m_title;
    QLineEdit* m_field;
    class Button* m_confirm;
    bool m_confirming = false;
};
