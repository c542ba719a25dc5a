#pragma once

// The popup of a MagTek sale: complete the payment on the device, with a "Cancel" that asks the
// reader to stop. Shown by putting `request()` into `overlayProvider`, closed by clearing it. It
// reads and sets the process-wide cancel flag (`isCancellingCCPaymentProvider`), which each sale
// resets before it starts.

#include <QString>

#include "platform/ui_feedback.h"
#include "ui/shell/overlay_of.h"

class QLabel;
class QTimer;
class Button;

class PaymentProcessPopup : public OverlayOf<void> {
    Q_OBJECT
public:
    static inline const QString kKind = QStringLiteral("PaymentProcessPopup");
    static constexpr int kDotsIntervalMs = 500;
    static constexpr int kCancelDelayMs = 4000;
    static constexpr int kMaxDots = 3;

    explicit PaymentProcessPopup(const PageContext& context);

    static OverlayRequest request();
    // Shorter waits for tests; zero or less restores the real ones.
    static void setTimingsForTesting(int dotsIntervalMs, int cancelDelayMs);

    // Asks for the reader's transaction to be cancelled: the flag is set at once, the reader is
    // told a few seconds later (the sale may still end by itself meanwhile).
    void _onCancel();

    bool isCancelling() const { return m_cancelling; }
    const QString& cancelDots() const { return m_cancelDots; }
    QSize sizeHint() const override;

private:
    void showCancelling(bool cancelling);
    void nextDots();

    bool m_cancelling = false;
    QString m_cancelDots;
    QLabel* m_message;
    Button* m_cancel;
    QWidget* m_cancellingBox;
    QLabel* m_cancellingText;
    QLabel* m_dots;
    QTimer* m_dotsTimer;
    QTimer* m_cancelTimer;
};
