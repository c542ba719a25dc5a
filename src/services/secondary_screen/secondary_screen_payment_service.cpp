#include "services/secondary_screen/secondary_screen_payment_service.h"



#include "models/orvo/notification/create_custom_notification_request.h"
#include "services/secondary_screen/secondary_screen_log_service.h"
#include "services/secondary_screen/secondary_screen_terminals.h"
#include "utils/math_utils.h"
#include "utils/translator.h"

namespace {

bool isAdyen(const QString& type)
{
    return type == QLatin1String("adyenTerminal") || type == QLatin1String("adyenCardReader");
}

QString somethingWrong() { return Translator::tr(QStringLiteral("ccProcessing.somthingWrong")); }

QString orderId(const SecondaryScreenPaymentData& data) { return data.order ? data.order->id : QString(); }

void notify(const SecondaryScreenPaymentData& data, const QString& type)
{
    CreateCustomNotificationRequest request;
    request.title = type;
    request.notificationType = type;
    request.posIDs = QList<QString>{data.posId};
    secondaryscreen::postJsonAndForget(data.serverIp, "/v2/notification", request.toJson());
}

QCoro::Task<PaymentResult> runOnTerminal(SecondaryScreenPaymentData data, PaymentTerminalRequest request)
{
    if (data.terminalType == QLatin1String("dejavoo")) {
        auto pay = SecondaryScreenDejavooService::pay(std::move(data), std::move(request));
        co_return co_await pay;
    }
    auto pay = SecondaryScreenPaxService::pay(std::move(data), std::move(request));
    co_return co_await pay;
}

}  // namespace

void SecondaryScreenPaymentService::logInfo(const SecondaryScreenPaymentData& data, const QString& message)
{
    SecondaryScreenLogService::info(data.serverIp, data.terminalName, data.versionNumber, message);
}

double SecondaryScreenPaymentService::chargedAmount(const SecondaryScreenPaymentData& data, double tip, bool tipIncluded)
{
    if (!data.order) return 0;
    const Order& o = *data.order;
    return MathUtils::roundToPrecision(o.subtotalAmount - o.orderDiscountAmount + o.totalTaxAmount + data.chargedSurcharge() +
                                       o.gratutityAmount + o.serviceChargeAmount + (tipIncluded ? tip : 0));
}

QString SecondaryScreenPaymentService::reference(const SecondaryScreenPaymentData& data, bool adyen)
{
    return orderId(data).left(adyen ? 10 : 16);
}

QCoro::Task<PaymentProcessResult> SecondaryScreenPaymentService::makeCreditCardPayment(SecondaryScreenPaymentData data,
                                                                                       std::optional<double> tip)
{
    try {
        if (!data.order) throw std::runtime_error("no order in the payment data");
        const bool adyen = data.terminalType == QLatin1String("adyenTerminal");
        const double tipValue = tip.value_or(data.order->tipsAmount);
        PaymentTerminalRequest request(chargedAmount(data, tipValue, adyen));
        request.hsn = data.hardwareSerialNumber;
        request.tip = adyen ? std::nullopt : std::optional<double>(tipValue);
        request.ecrRefNum = reference(data, adyen);
        logInfo(data, QStringLiteral("payment data: ") + request.toString());

        if (data.terminalType != QLatin1String("dejavoo") && data.terminalType != QLatin1String("pax"))
            co_return PaymentProcessResult{false, kNoTerminalText, nullptr};
        auto sale = runOnTerminal(data, request);
        const PaymentResult result = co_await sale;
        if (result.success && result.paymentResponse) {
            if (result.paymentResponse->statusID == 5) {
                logInfo(data, QStringLiteral("credit card payment go through, go to signature page"));
                co_return PaymentProcessResult{true, std::nullopt, result.paymentResponse};
            }
            logInfo(data, QStringLiteral("credit card payment got duplicate transaction, go to signature page"));
            logInfo(data, result.paymentResponse->toString());
            co_return PaymentProcessResult{false, result.paymentResponse->message.value_or(QString()), nullptr};
        }
        if (!result.success && !result.message.isEmpty()) co_return PaymentProcessResult{false, result.message, nullptr};
        co_return PaymentProcessResult{false, somethingWrong(), nullptr};
    } catch (const std::exception& e) {
        logInfo(data, QStringLiteral("payment API exception ") + orderId(data).left(16) + QStringLiteral(" : ") +
                          QString::fromUtf8(e.what()));
    }
    co_return PaymentProcessResult{false, somethingWrong(), nullptr};
}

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
    t.signature = signature ? signature : response.signature;
    t.creditTerminalType = isAdyen(type) ? QStringLiteral("adyen") : type;
    t.posName = data.terminalName;
    if (cardConnect || type == QLatin1String("adyenCardReader")) t.terminalIP = QStringLiteral("0.0.0.0");
    else t.terminalIP = response.terminalIP.value_or(QStringLiteral("0.0.0.0"));
    if (!cardConnect) t.terminalPort = response.terminalPort;
    t.creditCardSurchargeCharge = data.chargedSurcharge();
    return t;
}

QCoro::Task<bool> SecondaryScreenPaymentService::createCreditCardTransaction(SecondaryScreenPaymentData data,
                                                                             PaymentResponse response,
                                                                             std::optional<QString> signature)
{
    try {
        const CreditCardTransaction record = transactionOf(data, response, signature, Clock::current().now());
        // The record's text form keeps card data and the signature out of the line.
        logInfo(data, QStringLiteral("credit card transaction ") + record.toString());
        Json body = record.toJson();
        body["POSReferenceNumber"] = record.ecrRefNum ? Json(record.ecrRefNum->toStdString()) : Json();
        body["RefNum"] = record.refNum ? Json(record.refNum->toStdString()) : Json();
        auto post = secondaryscreen::postJson(data.serverIp, "/v2/payment/credit-card", std::move(body),
                                              {{"pos_id", data.posId.toUtf8()}});
        const SingleExchange::Result r = co_await post;
        co_return r.outcome == SingleExchange::Outcome::Answered && r.status >= 200 && r.status < 300;
    } catch (const std::exception& e) {
        logInfo(data, QStringLiteral("credit card transaction failed: ") + QString::fromUtf8(e.what()));
    }
    co_return false;
}

QCoro::Task<bool> SecondaryScreenPaymentService::completeCreditCardPayment(SecondaryScreenPaymentData data,
                                                                           PaymentResponse response,
                                                                           std::optional<QString> signature)
{
    try {
        auto first = createCreditCardTransaction(data, response, signature);
        bool ok = co_await first;
        if (!ok) {
            logInfo(data, QStringLiteral("createCreditCardTransaction retry"));
            auto paused = secondaryscreen::pause(kRetryPauseMs);
            co_await paused;
            auto second = createCreditCardTransaction(data, response, signature);
            ok = co_await second;
        }
        logInfo(data, QStringLiteral("complete credit card payment ") + (ok ? QStringLiteral("true") : QStringLiteral("false")));
        if (ok) completePayment(data);
        co_return ok;
    } catch (const std::exception&) {
    }
    co_return false;
}

void SecondaryScreenPaymentService::completePayment(const SecondaryScreenPaymentData& data) { notify(data, kRefetchOrder); }

void SecondaryScreenPaymentService::cancelPayment(const SecondaryScreenPaymentData& data) { notify(data, kCancelPayment); }
