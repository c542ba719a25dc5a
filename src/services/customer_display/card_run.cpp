/*
 * Works out the tips to offer for an order and gets an approved card payment onto that order. The
 * tip functions are plain calculations on the settings and the order's amounts. For the payment,
 * ledger() makes the object a CardSale records through: it posts the body from recordBody() and
 * keeps the balance found in the answer. settleForLeaving() tries to record a waiting approval
 * through the ledger it is given, and otherwise passes what is left to window 0.
 */
#include "services/customer_display/card_run.h"

#include <nlohmann/json.hpp>

#include "constants/order_status.h"
#include "extensions/cents.h"
#include "models/general/setting/tips_setting.h"
#include "services/customer_display/display_window_link.h"
#include "services/flows/customer_display_amounts.h"
#include "services/http/api_service/api_service.h"
#include "services/http/api_service/order_payment_api/order_payment_api.h"
#include "services/orvo/credit_card_service.h"
#include "utils/bounded_text.h"
#include "utils/log_service.h"

namespace {

double tipBase(const TipsSetting& tips, const Order& order)
{
    return tips.isTipBeforeTax ? order.subtotalAmount : order.subtotalAmount + order.totalTaxAmount;
}

// The index counts from 1; any value outside 2 to 4 gives the first choice, so an index out of
// range still yields a tip.
double byIndex(int index, double first, double second, double third, double fourth)
{
    switch (index) {
        case 2:
            return second;
        case 3:
            return third;
        case 4:
            return fourth;
        default:
            return first;
    }
}

}  // namespace

double CardRun::defaultTip(const TipsSetting* tips, const Order& order)
{
    if (!tips) return 0;
    const double base = tipBase(*tips, order);
    if (base < tips->tipsThreshold)
        return byIndex(tips->defaultTipAmtIndex, tips->tip1Amt, tips->tip2Amt, tips->tip3Amt, tips->tip4Amt);
    const double percentage =
        byIndex(tips->defaultTipPercIndex, tips->tip1Perc, tips->tip2Perc, tips->tip3Perc, tips->tip4Perc);
    // A base of 50.00 at 18 percent gives 9.00. The result is not rounded to cents here.
    return base * percentage / 100;
}

QList<CardRun::Tile> CardRun::tiles(const TipsSetting* tips, const Order& order)
{
    QList<Tile> out;
    if (!tips) return out;
    if (order.subtotalAmount > tips->tipsThreshold) {
        for (double percentage : {tips->tip1Perc, tips->tip2Perc, tips->tip3Perc, tips->tip4Perc}) {
            // A percentage of zero or less gets no tile, so there may be fewer than four and a
            // tile's position need not match its number in the settings.
            if (percentage <= 0) continue;
            // At 15 percent, a subtotal of 40.00 with 4.00 tax gives 6.00 when the tip is taken
            // before tax and 6.60 otherwise.
            const double amount = tips->isTipBeforeTax
                                      ? (percentage / 100) * order.subtotalAmount
                                      : (order.subtotalAmount + order.totalTaxAmount) * (percentage / 100);
            out.append({percentage, amount});
        }
        return out;
    }
    // A tile with a fixed amount carries no percentage, which tells it apart from the calculated
    // ones.
    for (double amount : {tips->tip1Amt, tips->tip2Amt, tips->tip3Amt, tips->tip4Amt})
        out.append({std::nullopt, amount});
    return out;
}

int CardRun::selectedTile(const QList<Tile>& tiles, double tip)
{
    // Amounts are compared as whole cents because calculated doubles seldom match exactly. If two
    // tiles have the same amount, the first is selected; -1 means the tip matches none.
    const qint64 cents = Cents::fromAmount(tip);
    for (int i = 0; i < tiles.size(); ++i)
        if (Cents::fromAmount(tiles[i].amount) == cents) return i;
    return -1;
}

Json CardRun::recordBody(const PaymentResponse& response, double surcharge, const QString& terminalType,
                         const std::optional<QString>& signature)
{
    Json body = response.toJson();
    // These keys are set on top of the response's own fields and replace any of the same name. A
    // missing value is sent as null, so the key is present either way.
    body["POSReferenceNumber"] = response.ecrRefNum ? Json(response.ecrRefNum->toStdString()) : Json();
    body["refNum"] = response.transactionNumber ? Json(response.transactionNumber->toStdString()) : Json();
    body["creditCardSurchargeCharge"] = surcharge;
    body["creditTerminalType"] = terminalType.toStdString();
    body["signature"] = signature ? Json(signature->toStdString()) : Json();
    return body;
}

namespace {

// The order on the order server, recorded with the run's body.
class CardRunLedger : public CardSale::Ledger {
public:
    CardRunLedger(qint64 surchargeCents, QString terminalType, std::optional<QString> signature, bool postNow)
        : m_surchargeCents(surchargeCents),
          m_terminalType(std::move(terminalType)),
          m_signature(std::move(signature)),
          m_postNow(postNow)
    {
    }

    // Whether an earlier post was taken although its answer was lost.
    QCoro::Task<std::optional<bool>> lookUp(QString reference) override
    {
        return CreditCardService::isRecordedOnOrder(std::move(reference));
    }

    QCoro::Task<bool> record(CardSale::Approval approval) override
    {
        // With a signature to come the approval waits for it.
        if (!m_postNow) co_return false;
        // The shared pointer is copied before the first suspension, so the balance can still be
        // written if the ledger is gone when the answer arrives. For the same reason nothing after
        // the co_await should touch a member; the approval is a by-value parameter and lives in
        // this frame.
        const auto balance = m_balance;
        // The request family lives in this frame until its answer is in.
        ApiService api;
        OrderPaymentApi payments = api.orderPayment();
        auto posting = payments.payCreditCard(
            CardRun::recordBody(approval.response, Cents::toAmount(m_surchargeCents), m_terminalType, m_signature));
        std::optional<Order> recorded;
        try {
            recorded = co_await posting;
        } catch (const std::exception& e) {
            LogService::error(
                QStringLiteral("Card payment %1 not recorded: %2").arg(approval.reference(), exceptionText(e)));
        }
        // An answer without the payment is no proof the order server keeps it.
        const bool held = recorded && recorded->hasCreditCardPayment(approval.reference());
        // Written only when the answer contains this payment, so a failed post leaves the earlier
        // balance alone. A paid order counts as 0 without a look at its balanceAmount.
        if (held) *balance = orderPaid(*recorded) ? 0 : Cents::fromAmount(recorded->balanceAmount);
        if (recorded && !held)
            LogService::error(
                QStringLiteral("Card payment %1 not in the order server's answer").arg(approval.reference()));
        co_return held;
    }

    // Fetches nothing: the balance comes only from the answer to a successful record() and is none
    // until then.
    QCoro::Task<bool> refresh() override { co_return true; }
    std::optional<qint64> balanceCents() const override { return *m_balance; }

private:
    qint64 m_surchargeCents;
    QString m_terminalType;
    std::optional<QString> m_signature;
    bool m_postNow;
    std::shared_ptr<std::optional<qint64>> m_balance = std::make_shared<std::optional<qint64>>();
};

}  // namespace

std::shared_ptr<CardSale::Ledger> CardRun::ledger(qint64 surchargeCents, QString terminalType,
                                                  std::optional<QString> signature, bool postNow)
{
    return std::make_shared<CardRunLedger>(surchargeCents, std::move(terminalType), std::move(signature), postNow);
}

// The sale, ledger and link are taken by value so that they outlive the suspension while the
// approval is being recorded.
QCoro::Task<CardRun::Left> CardRun::settleForLeaving(std::shared_ptr<CardSale> sale, QString orderId,
                                                     std::shared_ptr<CardSale::Ledger> ledger,
                                                     std::shared_ptr<DisplayWindowLink> link)
{
    // A sale still at work is left alone, neither recorded nor handed over.
    if (sale->busy()) co_return Left::Nothing;
    if (sale->unrecordedApproval()) {
        auto recording = sale->charge({}, std::move(ledger));
        // Any result other than Recorded falls through to the hand-over below, so an approval that
        // could not be posted is not dropped.
        const CardSale::Outcome outcome = co_await recording;
        if (outcome.result == CardSale::Result::Recorded) {
            link->sendMessageToPOS(QStringLiteral("payment_complete"));
            co_return Left::Recorded;
        }
    }
    // Window 0 keeps what is left and settles it; it never charges the card afresh.
    const std::optional<QString> handOver = CustomerDisplayCard::handOverText(orderId, *sale);
    if (!handOver) co_return Left::Nothing;
    LogService::error(QStringLiteral("Card payment of order %1 handed to window 0 unrecorded").arg(orderId));
    // Without window 0 to take it, the display keeps it (and its journal entry) itself.
    if (link->sendMessageToPOS(CustomerDisplayCard::kHandOverMethod, *handOver)) sale->handOver();
    co_return Left::HandedOver;
}
