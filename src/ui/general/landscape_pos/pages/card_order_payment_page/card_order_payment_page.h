#pragma once

// The payment page of a card order (gift cards, certificates, membership reloads, house-account
// pay-offs): the card order's preview, "Add Tips", the amount or coupon entry and the tenders.
// Every tender goes through a flow (CardOrderTender, the card through chargeCardOrder), which
// refuses it while the card order's card money is out, and answers the whole card order. Once it
// is paid, the sold cards and accounts are issued in the cloud, the receipts printed and the
// payment-complete dialog shown.
//
// The cloud steps run in order and each one's outcome is kept with the card order: after a
// failure, the next run (any tender tap while the card order is paid) sends only the steps not
// yet confirmed, so a card is issued or topped up once. A card sale whose outcome is unknown
// keeps its reference and is sent again as it was: the card order's CardSale, as for orders.

#include <memory>
#include <optional>

#include <QPointer>
#include <QString>

#include <qcorotask.h>

#include "models/general/order/card_order.h"
#include "models/general/setting/printer_setting.h"
#include "models/orvo/payment/payment_response.h"
#include "services/flows/card_order_tender.h"
#include "services/orvo/card_order_service.h"
#include "ui/general/landscape_pos/widgets/landscape_pos_routes.h"
#include "ui/kit/page.h"

class QLabel;
class QHBoxLayout;
class QVBoxLayout;

class CardPaymentPage : public Page {
    Q_OBJECT
public:
    static inline const QString kCash = QStringLiteral("cash");
    static inline const QString kCoupon = QStringLiteral("coupon");

    CardPaymentPage(const PageContext& context, const CardPaymentRouteArgs& args);

    // Whether the tender row shows a button for the tender number; the button pays the row's
    // `paymentType` ("cash" for a number outside the table).
    static bool offersTender(int tender);
    static QString tenderButtonName(const QString& type);

    // The reference of a card charge: the microsecond clock's 2nd to 13th decimal digits, in
    // upper-case hexadecimal.
    static QString generateNewTimestamp();

    // What the completion prints.
    struct PrintPlan {
        bool salesReceipt = false;  // the card order's receipt
        bool cardSlips = false;     // each card transaction on its own slip
        bool operator==(const PrintPlan&) const = default;
    };
    static PrintPlan printPlan(const PrinterSetting& setting);

    const CardOrder& cardOrder() const { return m_cardOrder; }
    QString paymentState() const { return m_paymentState; }
    qint64 tenderedCents() const { return m_tenderedCents; }
    // The reference of the card order's next card sale.
    QString terminalReference() const;
    // A tender step is running (taps are ignored meanwhile).
    bool busy() const { return m_busy; }

    void setPaymentState(const QString& state);
    void setTenderedValue(double amount);
    void appendToTenderedValue(int digit);
    void popFromTenderedValue();

    QCoro::Task<> handlePayment(QString type, std::optional<CouponPaymentResponse> coupon = std::nullopt);
    // The cloud step after the card order is paid: true once every step is confirmed.
    QCoro::Task<bool> ProcessCardCharges();
    QCoro::Task<> promptTip();
    // Starts a tender as a tap does.
    void tapTender(const QString& type);

protected:
    void retranslate() override;
    void applyTheme(const AppTheme& theme) override;

private:
    QCoro::Task<std::optional<CardOrder>> payCredit(qint64 tendered);
    QCoro::Task<std::optional<CardOrder>> payGiftCard(qint64 amount);
    QCoro::Task<std::optional<CardOrder>> payHouseComp(qint64 amount);
    QCoro::Task<std::optional<CardOrder>> pay3rdParty(qint64 amount);
    QCoro::Task<std::optional<CardOrder>> payMembership(qint64 amount);
    QCoro::Task<std::optional<QString>> showMembershipDialog(qint64 amount);
    QCoro::Task<> complete();
    QCoro::Task<> showPaymentCompleteDialog();
    // Shows `overlay`, closed by a tap outside or not, and hands back the wait for its answer.
    template <class O>
    static auto ask(O* overlay, bool dismissible)
    {
        overlay->setDismissible(dismissible);
        return overlay->ask();
    }
    void showTile(int glyph, const QString& key);
    void clearTile();
    void takeCardOrder(const CardOrder& order);
    int staffId() const;
    // The card order's CardSale in the window: its kept sale and approval outlive the page.
    // The card order its tenders are for, and where a refusal is told.
    CardOrderTender::For tenderFor() const;
    std::shared_ptr<class CardSale> cardSale() const;

    void buildPreview();
    void buildTenders();
    void getPaymentStateView();

    CardOrder m_cardOrder;
    QString m_paymentState = kCash;
    qint64 m_tenderedCents = 0;
    bool m_freshInput = true;
    bool m_busy = false;

    QVBoxLayout* m_previewLines = nullptr;
    QVBoxLayout* m_stateArea = nullptr;
    QHBoxLayout* m_tenderRow = nullptr;
    QWidget* m_stateView = nullptr;
    class KORIconTextButton* m_addTips = nullptr;
};
