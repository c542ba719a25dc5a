#pragma once

#include <QString>

#include "ui/shell/overlay_of.h"

class QLabel;
class QTimer;

// The order number after a send or hold: a title bar, "orderNumSent" and the number. It closes
// itself after a moment, or earlier on a tap outside.
class OrderNumberDialog : public OverlayOf<void> {
    Q_OBJECT
public:
    static constexpr int kCloseMs = 1500;

    OrderNumberDialog(const PageContext& context, QString titleKey, QString number);

    // Shows the dialog and completes once it has closed.
    static QCoro::Task<> showAndWait(PageContext context, QString titleKey, QString number);
    // How long the dialog stays (tests shorten or lengthen it); kCloseMs by default.
    static void setCloseDelayForTesting(int ms);

    QString number() const { return m_number; }
    QSize sizeHint() const override;

protected:
    void retranslate() override;
    void applyTheme(const AppTheme& theme) override;

private:
    QString m_titleKey;
    QString m_number;
    QLabel* m_title;
    QLabel* m_sent;
    QLabel* m_numberLabel;
};
