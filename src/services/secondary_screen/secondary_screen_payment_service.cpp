/*
 * Charges the order shown on the customer display to a card and has the order server record the
 * payment. The route data is turned into cents, the sale calls the terminal for an approval, and a
 * ledger posts that approval or looks it up again by its reference. When a signature is still to
 * come, charge leaves the approval with the sale and recordKept posts it afterwards. Amounts are
 * doubles in the order and the terminal's answers but whole cents in the sale, and the POS is told
 * of a completed payment only when the outcome is Recorded.
 */
#include "services/secondary_screen/secondary_screen_payment_service.h"

#include <exception>

#include "extensions/cents.h"
#include "models/general/order/order.h"
#include "models/orvo/notification/create_custom_notification_request.h"
#include "models/orvo/payment/cc_transaction_response.h"
#include "services/flows/card_journal.h"
#include "services/http/api_service/payment_terminal_api/payment_terminal_api.h"
#include "services/secondary_screen/secondary_screen_log_service.h"
#include "utils/math_utils.h"

namespace {

// The status of an approval the terminal gave this sale.
constexpr int kApprovedStatus = 5;

// Both kinds are recorded under the one type "adyen", and for both the tip is taken out of the
// reported sale amount in transactionOf.
bool isAdyen(const QString& type)
{
    return type == QLatin1String("adyenTerminal") || type == QLatin1String("adyenCardReader");
}

// Without an order the id is empty, and so is the reference made from it.
QString orderId(const SecondaryScreenPaymentData& data)
{
    return data.order ? data.order->id : QString();
}

// Addressed to the one POS named in the route data. The post is not waited for, so a notification
// that gets lost is not sent again.
void notify(const SecondaryScreenPaymentData& data, const QString& type)
{
    CreateCustomNotificationRequest request;
    request.title = type;
    request.notificationType = type;
    request.posIDs = QList<QString>{data.posId};
    secondaryscreen::postJsonAndForget(data.serverIp, "/v2/notification", request.toJson());
}

// The display is handed a LAN terminal's address and serial only: the kinds driven by those.
bool drivenByAddress(const QString& type)
{
    return type == QLatin1String("pax") || type == QLatin1String("dejavoo");
}

// The terminal setting the payment data stands for, as the terminal drivers read one.
PosTerminalSetting terminalSettingOf(const SecondaryScreenPaymentData& data)
{
    // Only the three values the display was given are filled in; the other fields keep their
    // defaults.
    PosTerminalSetting setting;
    setting.paymentSetting.terminalType = data.terminalType;
    setting.paymentSetting.ipAddress = data.terminalIp;
    setting.paymentSetting.hardwareSerialNumber = data.hardwareSerialNumber;
    return setting;
}

// A sale on the display's terminal as the card sale sends it. The driver's outcome stands (a
// time-out or a throw: not known); an answer that the terminal already holds this reference is
// the earlier approval only when it is for the amount asked now.
QCoro::Task<PaymentResult> saleOnTerminal(SecondaryScreenPaymentData data, CardSale::Sale sale)
{
    // Checked before a driver is made, so NotSent is certain here: no terminal has been asked for
    // money.
    if (!drivenByAddress(data.terminalType))
        co_return PaymentResult::failed(SecondaryScreenPaymentService::kNoTerminalText,
                                        PaymentResult::Outcome::NotSent);
    const double amount = Cents::toAmount(sale.amountCents);
    const double tip = Cents::toAmount(sale.tipCents);
    SecondaryScreenPaymentService::logInfo(
        data,
        QStringLiteral("[%1 - %2] Payment requested: %3 & %4")
            .arg(data.terminalIp, sale.reference, MathUtils::currencyFormat(amount), MathUtils::currencyFormat(tip)));
    PaymentResult result;
    try {
        PaymentTerminalApi terminal(data.terminalType, terminalSettingOf(data), QString());
        auto paying = terminal.payCC(sale.reference, sale.dineinOverride, amount, tip);
        result = co_await paying;
    } catch (const std::exception& e) {
        // A throw can come after the request has reached the terminal, so the card may already be
        // charged. Unknown keeps that apart from a decline, after which a new charge would be
        // harmless.
        result = PaymentResult::failed(QString::fromUtf8(e.what()), PaymentResult::Outcome::Unknown);
    }
    if (result.outcome == PaymentResult::Outcome::Unknown) {
        SecondaryScreenPaymentService::logInfo(
            data, QStringLiteral("payment API exception ") + sale.reference + QStringLiteral(" : ") + result.message);
        // The driver's own message goes to the log; the caller gets the fixed text for an unknown
        // outcome instead.
        co_return PaymentResult::failed(PaymentResult::kOutcomeUnknownText, PaymentResult::Outcome::Unknown);
    }
    if (!result.success || !result.paymentResponse) {
        SecondaryScreenPaymentService::logInfo(data, QStringLiteral("credit card payment failed: ") + result.message);
        co_return result;
    }
    // A reference into `result`, so the status set on it further down leaves with the returned
    // result.
    PaymentResponse& response = *result.paymentResponse;
    const QString authCode = response.authCode.value_or(QString());
    if (response.statusID == kApprovedStatus) {
        SecondaryScreenPaymentService::logInfo(data,
                                               QStringLiteral("[%1] Returned: %2").arg(data.terminalIp, authCode));
        co_return result;
    }
    // The drivers mark the terminal's "already holds this transaction" answer as no new approval.
    SecondaryScreenPaymentService::logInfo(data, QStringLiteral("[%1] Duplicate: %2").arg(data.terminalIp, authCode));
    // Compared in whole cents, so rounding in the doubles cannot part equal amounts. For a sale of
    // 2000 cents with a tip of 300, an answer of 23.00 gives 2300 and is accepted as the earlier
    // approval; 25.00 gives 2500 and fails.
    if (Cents::fromAmount(response.totalAmount) != sale.amountCents + sale.tipCents) {
        // Another transaction under this reference: not this sale's approval.
        SecondaryScreenPaymentService::logInfo(data, QStringLiteral("credit card payment got duplicate transaction"));
        co_return PaymentResult::failed(response.message.value_or(QString()));
    }
    // From here on the earlier approval looks like a new one, so callers need no case of their own
    // for it.
    response.statusID = kApprovedStatus;
    co_return result;
}

// The order the order server answered with, when it holds the payment of `reference` (an
// offline payment has none: the order's answer is all there is).
bool answerHolds(const SingleExchange::Result& r, const QString& reference)
{
    // Without an answer, or with a status outside 200 to 299, the body is not looked at and the
    // payment counts as not held.
    if (r.outcome != SingleExchange::Outcome::Answered || r.status < 200 || r.status >= 300) return false;
    const Json j = Json::parse(r.body.toStdString(), nullptr, false);
    if (!j.is_object()) return false;
    try {
        const Order answer = Order::fromJson(j);
        // With an empty reference, an order that has an id is enough; otherwise the order must
        // hold a card payment under that very reference.
        return reference.isEmpty() ? !answer.id.isEmpty() : answer.hasCreditCardPayment(reference);
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace

void SecondaryScreenPaymentService::logInfo(const SecondaryScreenPaymentData& data, const QString& message)
{
    SecondaryScreenLogService::info(data.serverIp, data.terminalName, data.versionNumber, message);
}

// Adds up the order's parts instead of taking its total, so the surcharge is the one from the
// payment data. A subtotal of 50.00, less a 5.00 discount, plus 4.00 tax and 1.50 surcharge gives
// 50.50; with an included tip of 8.00 it gives 58.50. Without an order the amount is 0.
double SecondaryScreenPaymentService::chargedAmount(const SecondaryScreenPaymentData& data, double tip,
                                                    bool tipIncluded)
{
    if (!data.order) return 0;
    const Order& o = *data.order;
    return MathUtils::roundToPrecision(o.subtotalAmount - o.orderDiscountAmount + o.totalTaxAmount +
                                       data.chargedSurcharge() + o.gratutityAmount + o.serviceChargeAmount +
                                       (tipIncluded ? tip : 0));
}

// Cut from the order id, so another try for the same order carries the same reference, by which an
// earlier approval or record can be recognised. The id "0123456789abcdefXYZ" gives
// "0123456789abcdef", or "0123456789" for adyen; a shorter id is used whole.
QString SecondaryScreenPaymentService::reference(const SecondaryScreenPaymentData& data, bool adyen)
{
    return orderId(data).left(adyen ? 10 : 16);
}

// Stands in for a terminal's answer when no terminal is used. It sets no ecrRefNum, so a record
// made from it is checked by the order's id alone.
PaymentResponse SecondaryScreenPaymentService::offlineResponse(const SecondaryScreenPaymentData& data,
                                                               std::optional<double> tip, const DateTime& now)
{
    PaymentResponse response;
    response.transactionTime = now.toIso8601String();
    response.cardType = QStringLiteral("Offline Payment");
    const double total = MathUtils::roundToPrecision((data.order ? data.order->totalAmount : 0) + tip.value_or(0));
    response.saleAmount = total;
    response.tipAmount = tip.value_or(0);
    response.totalAmount = total;
    return response;
}

// Builds the record from its arguments alone, with the time passed in, so the same input gives the
// same record. Without an order, the invoice, table, guest and tax fields keep their defaults.
CreditCardTransaction SecondaryScreenPaymentService::transactionOf(const SecondaryScreenPaymentData& data,
                                                                   const PaymentResponse& response,
                                                                   const std::optional<QString>& signature,
                                                                   const DateTime& now)
{
    const QString& type = data.terminalType;
    const bool cardConnect = type == QLatin1String("cardconnect");
    CreditCardTransaction t;
    t.companyID = data.companyId;
    t.branchID = data.branchId;
    if (data.order) {
        t.invoiceId = data.order->id;
        t.tableName = data.order->tableName;
        t.guestNum = int(data.order->numOfGuest);
        t.taxAmount = data.order->totalTaxAmount;
    }
    t.staffId = data.staffId;
    t.serverID = data.staffId;
    // For the adyen kinds the reported sale amount includes the tip: 23.00 with a tip of 3.00 is
    // recorded as a sale of 20.00. For the others it is taken over unchanged.
    t.saleAmount = isAdyen(type) ? response.saleAmount - response.tipAmount : response.saleAmount;
    t.totalAmount = response.totalAmount;
    t.authCode = response.authCode;
    t.cardNum = response.cardNum;
    t.expDate = response.expDate;
    t.nameOnCard = response.nameOnCard;
    t.tipAmount = response.tipAmount;
    t.additionalInfo = response.additionalInfo;
    t.transactionType = response.transactionType;
    t.cardType = response.cardType;
    if (cardConnect && t.cardType == QLatin1String("MC")) t.cardType = QStringLiteral("MASTERCARD");
    if (cardConnect && t.cardType == QLatin1String("DISC")) t.cardType = QStringLiteral("DISCOVER");
    t.ecrRefNum = response.ecrRefNum;
    t.refNum = response.transactionNumber;
    t.transactionNumber = response.transactionNumber;
    t.isBatchClosed = false;
    t.status = QStringLiteral("Approved");
    t.statusID = 5;
    t.transactionTime = now;
    // A signature handed in, as recordKept does after the customer has signed, goes before one the
    // terminal returned.
    t.signature = signature ? signature : response.signature;
    t.creditTerminalType = isAdyen(type) ? QStringLiteral("adyen") : type;
    t.posName = data.terminalName;
    // These two kinds are recorded with the placeholder address whatever the response says; the
    // others get it only when the response names none.
    if (cardConnect || type == QLatin1String("adyenCardReader"))
        t.terminalIP = QStringLiteral("0.0.0.0");
    else
        t.terminalIP = response.terminalIP.value_or(QStringLiteral("0.0.0.0"));
    if (!cardConnect) t.terminalPort = response.terminalPort;
    t.creditCardSurchargeCharge = data.chargedSurcharge();
    return t;
}

// Returns true only when the server's answer shows the payment. False does not prove that the
// server has no record, since the answer may have been lost on the way; that is why a ledger also
// offers lookUp.
QCoro::Task<bool> SecondaryScreenPaymentService::createCreditCardTransaction(SecondaryScreenPaymentData data,
                                                                             PaymentResponse response,
                                                                             std::optional<QString> signature)
{
    try {
        const CreditCardTransaction record = transactionOf(data, response, signature, Clock::current().now());
        // The record's text form keeps card data and the signature out of the line.
        logInfo(data, QStringLiteral("credit card transaction ") + record.toString());
        Json body = record.toJson();
        // Both keys are set on top of what toJson wrote, as text or as JSON null, so they are in
        // the body even when the value is missing.
        body["POSReferenceNumber"] = record.ecrRefNum ? Json(record.ecrRefNum->toStdString()) : Json();
        body["RefNum"] = record.refNum ? Json(record.refNum->toStdString()) : Json();
        auto post = secondaryscreen::postJson(data.serverIp, "/v2/payment/credit-card", std::move(body),
                                              {{"pos_id", data.posId.toUtf8()}});
        const SingleExchange::Result r = co_await post;
        // A 2xx alone is no record: only an answer that shows the payment is.
        const bool held = answerHolds(r, response.ecrRefNum.value_or(QString()));
        if (!held && r.outcome == SingleExchange::Outcome::Answered)
            logInfo(data, QStringLiteral("credit card transaction not in the answer (%1)").arg(r.status));
        co_return held;
    } catch (const std::exception& e) {
        logInfo(data, QStringLiteral("credit card transaction failed: ") + QString::fromUtf8(e.what()));
    }
    co_return false;
}

// Both charge and recordKept call this only after a Recorded outcome, so that the POS is not sent
// to an order still without its payment.
void SecondaryScreenPaymentService::completePayment(const SecondaryScreenPaymentData& data)
{
    notify(data, kRefetchOrder);
}

// Sends a notification and nothing else: neither the terminal nor the sale is touched here.
void SecondaryScreenPaymentService::cancelPayment(const SecondaryScreenPaymentData& data)
{
    notify(data, kCancelPayment);
}

// The sale is looked up by the order's id. Both functions set on it hold copies, so they stay
// valid after `data` is gone, and calling this again replaces them with ones for the newer data.
// The 16-character reference fits every kind that saleOnTerminal drives, as none of those is
// adyen.
std::shared_ptr<CardSale> SecondaryScreenPaymentService::saleOf(ProviderContainer& window,
                                                                const SecondaryScreenPaymentData& data)
{
    const QString id = orderId(data);
    auto sale = cardSaleFor(window, id);
    const QString saleReference = reference(data, false);
    sale->setReferenceMaker([saleReference] { return saleReference; });
    sale->setTerminal([data](CardSale::Sale s) { return saleOnTerminal(data, std::move(s)); });
    return sale;
}

namespace {

// The order the POS holds, on the POS's order server as the customer display reaches it.
class SecondaryScreenLedger : public CardSale::Ledger {
public:
    SecondaryScreenLedger(SecondaryScreenPaymentData data, std::optional<QString> signature)
        : m_data(std::move(data)), m_signature(std::move(signature))
    {
    }

    // Has three answers: true when the server lists the reference, false when it does not, and no
    // value when the list could not be had. The last must not be taken for false, or a payment
    // already recorded could be posted a second time.
    QCoro::Task<std::optional<bool>> lookUp(QString ref) override
    {
        // Copied into the coroutine's frame, so the request does not depend on the ledger while it
        // is suspended.
        const SecondaryScreenPaymentData data = m_data;
        // An offline payment has no reference to look for.
        if (ref.isEmpty()) co_return false;
        // The card payments of the order the POS holds, as the order server keeps them.
        auto listing = secondaryscreen::getJson(data.serverIp, "/api/creditcard/transactions/order",
                                                {{"pos_id", data.posId.toUtf8()}});
        const SingleExchange::Result r = co_await listing;
        if (r.outcome != SingleExchange::Outcome::Answered || r.status != 200) co_return std::nullopt;
        const Json list = Json::parse(r.body.toStdString(), nullptr, false);
        if (!list.is_array()) co_return std::nullopt;
        for (const Json& item : list) {
            if (!item.is_object()) continue;
            // An entry that cannot be read is passed over, so it does not hide a match further
            // down the list.
            try {
                if (CcTransactionResponse::fromJson(item).posReferenceNumber == ref) co_return true;
            } catch (const std::exception&) {
            }
        }
        co_return false;
    }

    // Hands on the task without being a coroutine itself. That task owns copies of the data,
    // response and signature, so it does not refer back to the ledger.
    QCoro::Task<bool> record(CardSale::Approval approval) override
    {
        return SecondaryScreenPaymentService::createCreditCardTransaction(m_data, approval.response, m_signature);
    }

    // Reports success without a request; the POS learns of the payment through completePayment.
    QCoro::Task<bool> refresh() override { co_return true; }

private:
    SecondaryScreenPaymentData m_data;
    std::optional<QString> m_signature;
};

}  // namespace

std::shared_ptr<CardSale::Ledger> SecondaryScreenPaymentService::ledgerOf(SecondaryScreenPaymentData data,
                                                                          std::optional<QString> signature)
{
    return std::make_shared<SecondaryScreenLedger>(std::move(data), std::move(signature));
}

// The sale is held by value, so it stays alive across every wait. The amounts come from the
// payment data and are turned into cents here, before the sale sees them.
QCoro::Task<CardSale::Outcome> SecondaryScreenPaymentService::charge(std::shared_ptr<CardSale> sale,
                                                                     SecondaryScreenPaymentData data,
                                                                     std::optional<double> tip, bool recordLater)
{
    // A tip that was passed in counts even when it is 0; the order's own tip is used only when
    // none was passed. With 5.00 on the order, a passed 0 charges no tip.
    const double tipValue = tip.value_or(data.order ? data.order->tipsAmount : 0);
    std::shared_ptr<CardSale::Ledger> ledger = ledgerOf(data, std::nullopt);
    // The signature comes first: the approval is kept (on disk) until `recordKept`.
    if (recordLater && !sale->unrecordedApproval()) ledger = std::make_shared<RecordLaterLedger>(std::move(ledger));
    logInfo(data, QStringLiteral("paying credit card"));
    if (data.terminalType == QLatin1String("none")) {
        // The total already includes the tip: an order of 40.00 with a tip of 5.00 passes 4500 and
        // 500 cents.
        const qint64 total = Cents::fromAmount((data.order ? data.order->totalAmount : 0) + tipValue);
        auto offline = sale->chargeOffline(total, Cents::fromAmount(tipValue), std::move(ledger));
        CardSale::Outcome outcome = co_await offline;
        if (outcome.result == CardSale::Result::Recorded) completePayment(data);
        co_return outcome;
    }
    CardSale::Amounts amounts;
    amounts.surchargeCents = Cents::fromAmount(data.chargedSurcharge());
    // chargedAmount includes the surcharge, so it is taken out again to stand in its own field
    // alone. For 50.50 with a surcharge of 1.50 the base is 5050 - 150 = 4900 cents. The tip is
    // left out of that sum and goes in its own field as well.
    amounts.baseCents = Cents::fromAmount(chargedAmount(data, 0, false)) - amounts.surchargeCents;
    amounts.tipCents = Cents::fromAmount(tipValue);
    // The ledger is copied here, not moved, because the second try below still needs it.
    auto charging = sale->charge(sale->next(amounts, true), ledger);
    CardSale::Outcome outcome = co_await charging;
    // With recordLater a missing record is no reason to try again here: the approval waits for
    // recordKept.
    if (outcome.result == CardSale::Result::NotRecorded && !recordLater) {
        // Once more after a pause; a record whose answer was lost is looked up first.
        logInfo(data, QStringLiteral("createCreditCardTransaction retry"));
        auto paused = secondaryscreen::pause(kRetryPauseMs);
        co_await paused;
        // The empty first argument brings no new amounts, so this call is about the approval the
        // sale already keeps.
        auto again = sale->charge({}, std::move(ledger));
        const CardSale::Outcome second = co_await again;
        // A refused second call says nothing new about the record, so NotRecorded then stands.
        // Otherwise only the result is replaced, and the other fields stay as the first call gave
        // them.
        if (second.result != CardSale::Result::Refused) outcome.result = second.result;
    }
    if (outcome.result == CardSale::Result::Recorded) {
        logInfo(data, QStringLiteral("complete credit card payment true"));
        completePayment(data);
    }
    co_return outcome;
}

// Finishes a charge made with recordLater, once the signature is there or has been left out. It
// tries at most twice and pauses between the tries, not after the last.
QCoro::Task<CardSale::Outcome> SecondaryScreenPaymentService::recordKept(std::shared_ptr<CardSale> sale,
                                                                         SecondaryScreenPaymentData data,
                                                                         std::optional<QString> signature)
{
    CardSale::Outcome outcome;
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (attempt > 0) {
            logInfo(data, QStringLiteral("createCreditCardTransaction retry"));
            auto paused = secondaryscreen::pause(kRetryPauseMs);
            co_await paused;
        }
        // Each try gets a ledger of its own from copies of the data and signature, so the second
        // sends the same signature as the first.
        auto recording = sale->charge({}, ledgerOf(data, signature));
        outcome = co_await recording;
        // Only NotRecorded is worth a second try; with any other result the loop ends and that
        // result is returned.
        if (outcome.result != CardSale::Result::NotRecorded) break;
    }
    const bool ok = outcome.result == CardSale::Result::Recorded;
    logInfo(data,
            QStringLiteral("complete credit card payment ") + (ok ? QStringLiteral("true") : QStringLiteral("false")));
    // The POS is notified once, after the loop, however many tries the record took.
    if (ok) completePayment(data);
    co_return outcome;
}
