#pragma once

#include <functional>
#include <optional>

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <qcorotask.h>

#include "models/general/order/order.h"
#include "models/orvo/payment/cc_transaction_response.h"
#include "services/orvo/order_holding.h"
#include "ui/general/portrait_pos/widgets/payment_amount_entry.h"
#include "ui/kit/page_context.h"

class QAbstractButton;
class QLabel;
class Overlay;
struct TipsSetting;

// The bottom panel; the page builds it afresh for each held order.
class PaymentPageBottom : public QWidget {
    Q_OBJECT
public:
    PaymentPageBottom(PageContext context, std::function<QCoro::Task<>()> onCompletePayment, QWidget* parent = nullptr);

    const PaymentAmountEntry& amount() const { return m_amount; }
    // Whether the invoice shown is the held one (its lock confirmed); a tender waits for it.
    void setShownIsHeld(std::function<bool()> check) { m_shownIsHeld = std::move(check); }
    // The one-tap cash amounts for the held order, in cents.
    static QList<qint64> tenderSelections(const Order* order);
    // The cash price after the cash discount, in cents (0 when the store gives none).
    static qint64 cashDiscount(const Order& order, const struct TipsSetting* tips);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void refresh();
    void showAmount();
    void onKey(const QString& key, bool backspace);
    void rebuildTiles();
    QCoro::Task<> payCash(std::optional<qint64> cents);
    QCoro::Task<> payCard();
    QCoro::Task<> confirmTip(QPointer<Overlay> tipPage, std::optional<double> tip);
    // Charges and records one card payment; true once it is on the order and the receipt is chosen.
    QCoro::Task<bool> makeCreditCardPayment(std::optional<double> tip);
    // The receipt step of a recorded card payment, while the panel lives.
    static QCoro::Task<> chooseReceipt(QPointer<PaymentPageBottom> self, double total,
                                       QList<CcTransactionResponse> last);
    QCoro::Task<bool> notPaidElsewhere();
    QCoro::Task<> payGiftCard();
    // Looks the card up and records one payment of at most its balance; true once it is recorded.
    QCoro::Task<bool> makeGiftCardPayment(QString cardNumber, qint64 amountCents);
    // The held order when it is the invoice shown (its lock confirmed), else none: tenders pay
    // nothing else.
    OrderPtr tenderOrder() const;
    static QCoro::Task<> tenderOnce(QPointer<PaymentPageBottom> self, std::function<QCoro::Task<>()> action);

    PageContext m_context;
    std::function<QCoro::Task<>()> m_onCompletePayment;
    PaymentAmountEntry m_amount;
    double m_balance = -1;
    qint64 m_cashDiscountCents = 0;
    std::function<bool()> m_shownIsHeld;
    QAbstractButton* m_balanceBox;
    QLabel* m_field;
    // A tile of the quick-cash column: what it shows and the cash it pays.
    struct TileOffer {
        QString name;
        QStringList lines;
        qint64 cents = 0;
        bool cashDiscount = false;
        bool operator==(const TileOffer&) const = default;
    };
    QWidget* m_tiles;
    class QVBoxLayout* m_tileColumn;
    QList<TileOffer> m_tileOffers;
    bool m_busy = false;
};
