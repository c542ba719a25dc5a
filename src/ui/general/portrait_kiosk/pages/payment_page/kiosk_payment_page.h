#pragma once

// "/payment": how the guest pays. The amount due, the store's card surcharge or cash discount,
// and a tile per way to pay: card and QR go on to the tip page, cash settles the order for the
// counter (or, when that fails, prints the receipt and sends the guest to the counter).

#include <memory>

#include <qcorotask.h>

#include "models/general/order/order.h"
#include "providers/payment_adjustments.h"
#include "ui/general/portrait_kiosk/widgets/kiosk_exclusive_dialog.h"
#include "ui/kit/page.h"

class EventTimer;
class KioskChoiceCard;
class QGridLayout;
class QLabel;
class QVBoxLayout;
class Button;

// The counter hand-off after a failed cash settlement: "ok" answers true.
class KioskCashPaymentFailedDialog : public KioskExclusiveDialog {
    Q_OBJECT
public:
    KioskCashPaymentFailedDialog(const PageContext& context, std::optional<qint64> sequenceNumber);
    QSize sizeHint() const override;

protected:
    void retranslate() override;

private:
    QLabel* m_title;
    QLabel* m_cashPay;
    Button* m_ok;
};

class KioskPaymentPage : public Page {
    Q_OBJECT
public:
    static constexpr int kAdjustmentDelayMs = 10;

    explicit KioskPaymentPage(const PageContext& context);
    ~KioskPaymentPage() override;

    bool adjustmentKnown() const { return m_known; }
    KioskChoiceCard* cardTile() const { return m_card; }
    KioskChoiceCard* cashTile() const { return m_cash; }
    KioskChoiceCard* qrTile() const { return m_qr; }

    void _backClick();
    void _creditCardClick();
    void _cashPaymentClick();
    void qrcodeClick();

protected:
    void retranslate() override;

private:
    void adjust();
    void refresh(const Order& order);
    QCoro::Task<> payCash();
    QCoro::Task<> _cashPaymentFailed(Order order);

    int m_adjustmentType = 2;
    bool m_acceptCash = false;
    bool m_known = false;
    bool m_paying = false;
    SurchargeDiscountResponse m_adjustment;
    std::shared_ptr<EventTimer> m_adjustTimer;
    QVBoxLayout* m_bannerSlot;
    QWidget* m_banner = nullptr;
    QLabel* m_question;
    QLabel* m_adjustmentLine;
    QWidget* m_tiles;
    KioskChoiceCard* m_card;
    KioskChoiceCard* m_cash = nullptr;
    KioskChoiceCard* m_qr = nullptr;
    Button* m_back;
};
