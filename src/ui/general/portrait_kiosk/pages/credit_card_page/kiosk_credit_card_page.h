#pragma once

// "/cc-payment": the guest's card payment on the store's terminal, started as the page opens.
// A decline offers back and try again; the third one hands the order to the cashier. An approval
// goes on to the signature, or is completed here and goes on to the receipt choice.

#include <memory>
#include <optional>

#include <QString>

#include <qcorotask.h>

#include "models/general/order/order.h"
#include "services/flows/self_order_card.h"
#include "ui/general/portrait_kiosk/widgets/kiosk_exclusive_dialog.h"
#include "ui/kit/page.h"
#include "ui/shell/overlay_host.h"

class TopTotalSlot;
class Button;
class EventTimer;
class QLabel;
class QVBoxLayout;
class QVariantAnimation;

// A warning picture between an optional title and a message; "ok" answers true.
class KioskCreditCardPageWarningDialog : public KioskExclusiveDialog {
    Q_OBJECT
public:
    KioskCreditCardPageWarningDialog(const PageContext& context, QString message, std::optional<QString> title = {});
    QSize sizeHint() const override;

protected:
    void retranslate() override;

private:
    Button* m_ok;
};

class KioskCreditCardPage : public Page {
    Q_OBJECT
public:
    static constexpr int kCancelDelayMs = 4000;
    static constexpr int kAttemptsBeforeCashier = 3;

    KioskCreditCardPage(const PageContext& context, std::optional<double> selectedTip);
    ~KioskCreditCardPage() override;

    int failureCount() const { return m_failureCount; }
    bool isProcessing() const { return m_processing; }
    bool isCancelling() const { return m_cancelling; }
    // What the banner shows: the paid total, or the total with the tip and the card surcharge.
    double bannerAmount() const;

    void _onCancelPayment();
    void _tryAgainClick();
    void _backClick();

protected:
    void retranslate() override;

private:
    void startAttempt();
    QCoro::Task<> _swipeCreditCard();
    QCoro::Task<> approved(selforder::Charge charge);
    QCoro::Task<> declined(QString message, DeclineKind kind);
    QCoro::Task<> _switchToCashPayment();
    void _popViaAppUi();
    // Back with money of the order pending: it is recorded (or printed for staff) first.
    QCoro::Task<> settleThenLeave();
    void redraw();
    bool magtek() const;

    std::optional<double> m_tip;
    int m_failureCount = 0;
    bool m_processing = true;
    bool m_cancelling = false;
    bool m_leaveAllowed = false;
    bool m_approved = false;  // the card was charged: no second attempt
    std::shared_ptr<EventTimer> m_cancelTimer;
    QVariantAnimation* m_animation;

    TopTotalSlot* m_bannerSlot;
    QLabel* m_title;
    QWidget* m_buttons;
    Button* m_back;
    Button* m_tryAgain;
    QWidget* m_ring;
    Button* m_cancel;
    // The window's busy mask while a cancel waits for the reader.
    BusyHold m_cancelMask;
};
