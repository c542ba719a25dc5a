/*
 * Turns a payment request into one JSON POST and its answer into a PaymentResult. The operations
 * build a body and hand it, with a path, a fallback text and a time limit, to _post, which sends
 * it, sorts the failures and maps an approved answer to a PaymentResponse. Those that take a
 * request check its terminal number first, because they dereference it afterwards. They are plain
 * functions returning the task of _post, where the waiting happens.
 */
#include "services/http/api_service/spin_api/spin_api.h"

#include <nlohmann/json.hpp>

#include <QUrl>

#include "extensions/double_extension.h"
#include "extensions/string_extension.h"
#include "local_storage/local_storage.h"
#include "services/http/client/single_https_get.h"
#include "utils/bounded_text.h"
#include "utils/date_time.h"
#include "utils/flavor_utils.h"
#include "utils/log_redaction.h"
#include "utils/log_service.h"
#include "utils/math_utils.h"

namespace {

// Shared by all instances and read when a request is sent, so a change does not reach an exchange
// already under way.
int g_msPerSecond = 1000;

const QString kCredit = QStringLiteral("Credit");

bool missingTpn(const PaymentTerminalRequest& r)
{
    return r.hsn.value_or(QString()).isEmpty();
}

// Values are matched to the record's fields by position, so their order here must follow its
// declaration. The tip is not part of a follow-up.
SPinFollowUpRequest followUp(const PaymentTerminalRequest& r)
{
    return {r.hsn.value_or(QString()), kCredit, r.ecrRefNum.value_or(QString()), SPinApi::amountDigits(r.amount),
            r.requestSignature};
}

// The caller decides whether amount includes the tip. For an amount of 20 and a tip of 3, pay
// passes 23 and sends "2300" with tip "300", while adjust passes 20 and sends "2000" with tip
// "300". An absent tip is sent as zero.
SPinSaleRequest withTip(const PaymentTerminalRequest& r, double amount)
{
    return {r.hsn.value_or(QString()),
            kCredit,
            r.ecrRefNum.value_or(QString()),
            SPinApi::amountDigits(amount),
            r.requestSignature,
            SPinApi::amountDigits(r.tip.value_or(0))};
}

// A coroutine of its own, so that the operations, which are not coroutines, can return this
// failure as a finished task without any request being sent.
QCoro::Task<PaymentResult> tpnMissing()
{
    co_return PaymentResult::failed(SPinApi::kMissingTpnText, PaymentResult::Outcome::NotSent);
}

}  // namespace

QString SPinApi::API_URL()
{
    return FlavorUtils::getBrevanoBaseUrl() + QStringLiteral("/spin/v1/");
}

void SPinApi::setTimeScaleForTesting(int msPerSecond)
{
    // Zero or a negative scale also restores 1000, so a time limit cannot become zero or negative
    // through it.
    g_msPerSecond = msPerSecond > 0 ? msPerSecond : 1000;
}

QString SPinApi::amountDigits(double amount)
{
    return StringExtension::toNumeric(DoubleExtension::toMoneyNoCurrency(amount));
}

// The match is exact and case-sensitive: "Sale" gives 5, but "sale" falls through to 0 like any
// text not listed. The numbers for a sale (5), a void (3) and a tip (2) are the same ones
// SunmiSierraService sets.
int SPinApi::_parseDejavooTransactionStatus(const QString& t)
{
    if (t == QLatin1String("Purchase") || t == QLatin1String("Sale")) return 5;
    if (t == QLatin1String("Return")) return 4;
    if (t == QLatin1String("TipAdjust")) return 2;
    if (t == QLatin1String("Void Return") || t == QLatin1String("Void Sale") || t == QLatin1String("Void")) return 3;
    if (t == QLatin1String("Duplicate")) return 6;
    return 0;
}

PaymentResponse SPinApi::_parseSpinResponse(const QString& tpn, const SPinResponse& s)
{
    PaymentResponse r;
    r.terminalIP = tpn;
    r.terminalPort = QStringLiteral("0");
    // The time is this program's clock at the moment of mapping, not a time taken from the answer.
    r.transactionTime = Clock::current().now().toLocal().toIso8601String();
    r.transactionNumber = s.transactionNumber;
    r.authCode = s.authCode;
    r.ecrRefNum = s.referenceId;
    r.signature = s.signature;
    // An answer without amounts is still mapped, with the values of a default SPinAmounts.
    const SPinAmounts amounts = s.amounts.value_or(SPinAmounts{});
    r.totalAmount = amounts.totalAmount;
    r.saleAmount = amounts.amount;
    r.tipAmount = amounts.tipAmount;
    r.taxAmount = amounts.taxAmount;
    r.feeAmount = amounts.feeAmount;
    if (s.cardData) {
        r.cardType = s.cardData->cardType;
        r.cardNum = s.cardData->last4;
        r.expDate = s.cardData->expirationDate;
        // The name arrives percent-encoded: "A%20B" becomes "A B".
        r.nameOnCard = QUrl::fromPercentEncoding(s.cardData->name.toUtf8());
    }
    r.statusID = _parseDejavooTransactionStatus(s.transactionType);
    r.creditTerminalType = QStringLiteral("spin");
    // EBT is recognised by the card type, and the payment type then replaces that card type with
    // underscores turned into spaces, so "EBT_Food" would read "EBT Food". This must come after
    // the card data is copied, or the copy would overwrite it. Other payments keep their card type
    // and get the payment type in lower case.
    if (s.cardData && s.cardData->cardType.contains(QLatin1String("EBT"))) {
        r.transactionType = QStringLiteral("ebt");
        r.cardType = QString(s.paymentType).replace(QLatin1Char('_'), QLatin1Char(' '));
    } else {
        r.transactionType = s.paymentType.toLower();
    }
    return r;
}

// Parameters are by value because the coroutine outlives the call that started it: the operation's
// own request is gone while the exchange is pending. The base address ends in a slash, so path
// must not begin with one.
QCoro::Task<PaymentResult> SPinApi::_post(QString path, Json body, QString tpn, QString fallback, int timeOut)
{
    const QUrl base(API_URL());
    SingleExchange::Request request;
    request.host = base.host();
    request.port = base.port(443);
    request.method = "POST";
    request.target = base.path(QUrl::FullyEncoded).toLatin1() + path.toLatin1();
    QByteArray branch = LocalStorage::branchId().toUtf8();
    // The cast to uchar matters: where char is signed, the bytes of non-ASCII UTF-8 letters are
    // negative and would be dropped as control characters.
    branch.removeIf([](char c) { return uchar(c) < 0x20 || c == 0x7f; });  // a header value on one line
    request.headers = {{"content-type", "application/json"}, {"branch_id", branch}};
    request.body = QByteArray::fromStdString(body.dump());
    // Checked before sending, so an address that is not https ends as NotSent and no card data
    // leaves.
    if (base.scheme() != QLatin1String("https") || !SingleExchange::isPlainHost(request.host)) {
        LogService::error(QStringLiteral("SPin payment exception: invalid service address"));
        co_return PaymentResult::failed(QStringLiteral("Invalid payment service address"),
                                        PaymentResult::Outcome::NotSent);
    }
    // The limit is passed in milliseconds: 120 seconds become 120000, or 120 under a test scale of
    // 1. The request is moved away here and must not be read afterwards.
    auto exchange = SingleExchange::send(std::move(request), nullptr, timeOut * g_msPerSecond);
    const SingleExchange::Result r = co_await exchange;
    // Unknown is kept apart from NotSent because the operation may have been carried out, so the
    // caller must not take it for a plain failure.
    if (r.outcome == SingleExchange::Outcome::Unknown) {
        LogService::error(QStringLiteral("SPin payment exception: %1, outcome unknown").arg(r.error));
        co_return PaymentResult::failed(PaymentResult::kOutcomeUnknownText, PaymentResult::Outcome::Unknown);
    }
    if (r.outcome == SingleExchange::Outcome::NotSent) {
        LogService::error(QStringLiteral("SPin payment exception: %1").arg(r.error));
        co_return PaymentResult::failed(r.error, PaymentResult::Outcome::NotSent);
    }
    // For 201 to 499 the body itself is the user's message, cut to a bounded length; the fallback
    // text serves only when the body is empty.
    if (r.status > 200 && r.status < 500) {
        LogService::error(QStringLiteral("SPin payment error: %1 %2").arg(r.status).arg(terminalAnswerExcerpt(r.body)));
        co_return PaymentResult::failed(r.body.isEmpty() ? fallback : boundedText(QString::fromUtf8(r.body)));
    }
    // What remains is 500 and above or below 200. The user sees just the status, while an excerpt
    // of the body goes to the log.
    if (r.status != 200) {
        const QString text = QStringLiteral("Request failed with status %1").arg(r.status);
        LogService::error(QStringLiteral("SPin payment exception: %1 %2").arg(text, terminalAnswerExcerpt(r.body)));
        co_return PaymentResult::failed(text);
    }
    SPinResponse answer;
    try {
        const Json json = Json::parse(r.body.toStdString());
        // Valid JSON can still be an array or a bare value, so this is checked before fields are
        // read.
        if (!json.is_object()) throw JsonReadError("SPinResponse: expected an object");
        answer = SPinResponse::fromJson(json);
    } catch (const std::exception& e) {
        const QString text = QStringLiteral("Unreadable answer: ") + exceptionText(e);
        LogService::error(QStringLiteral("SPin payment exception: %1").arg(text));
        co_return PaymentResult::failed(text);
    }
    // Status 200 only means the service answered; approval needs the result code "0" as text.
    if (answer.generalResponse.resultCode != QLatin1String("0"))
        co_return PaymentResult::failed(answer.generalResponse.detailedMessage);
    auto response = std::make_shared<PaymentResponse>(_parseSpinResponse(tpn, answer));
    response->isSuccess = true;
    LogService::info(QStringLiteral("[%1] Returned: %2").arg(tpn, response->transactionNumber.value_or(QString())));
    co_return PaymentResult::ok(response);
}

QCoro::Task<PaymentResult> SPinApi::pay(PaymentTerminalRequest r)
{
    if (missingTpn(r)) return tpnMissing();
    LogService::info(QStringLiteral("[%1 - %2] Payment requested: %3 & %4")
                         .arg(*r.hsn, r.ecrRefNum.value_or(QString()), MathUtils::currencyFormat(r.amount),
                              MathUtils::currencyFormat(r.tip.value_or(0))));
    // The sale amount sent is amount plus tip, with the tip also given separately.
    return _post(QStringLiteral("payment/sale"), withTip(r, r.amount + r.tip.value_or(0)).toJson(), *r.hsn,
                 kPaymentFallbackText, kTimeOutSeconds);
}

QCoro::Task<PaymentResult> SPinApi::voidTransaction(PaymentTerminalRequest r)
{
    if (missingTpn(r)) return tpnMissing();
    LogService::info(QStringLiteral("[%1] Void requested: %2").arg(*r.hsn, r.ecrRefNum.value_or(QString())));
    // The sale to void is named by its ecrRefNum; an absent one is sent as empty text.
    return _post(QStringLiteral("payment/void"), followUp(r).toJson(), *r.hsn, kFallbackText, kTimeOutSeconds);
}

QCoro::Task<PaymentResult> SPinApi::refund(PaymentTerminalRequest r)
{
    if (missingTpn(r)) return tpnMissing();
    LogService::info(QStringLiteral("[%1] Refund requested: %2").arg(*r.hsn, MathUtils::currencyFormat(r.amount)));
    return _post(QStringLiteral("payment/return"), followUp(r).toJson(), *r.hsn, kFallbackText, kTimeOutSeconds);
}

QCoro::Task<PaymentResult> SPinApi::adjust(PaymentTerminalRequest r)
{
    if (missingTpn(r)) return tpnMissing();
    LogService::info(QStringLiteral("[%1 - %2] Tip Adjust requested: %3")
                         .arg(*r.hsn, r.ecrRefNum.value_or(QString()), MathUtils::currencyFormat(r.tip.value_or(0))));
    // Unlike in pay, the amount goes out without the tip added, and the new tip stands in its own
    // field.
    return _post(QStringLiteral("payment/adjust"), withTip(r, r.amount).toJson(), *r.hsn, kFallbackText,
                 kTimeOutSeconds);
}

QCoro::Task<PaymentResult> SPinApi::batch(QString tpn)
{
    LogService::info(QStringLiteral("[%1] Batch requested").arg(tpn));
    // Settling gets 600 seconds instead of the 120 of the card operations.
    return _post(QStringLiteral("payment/settle"), SPinBaseRequest{tpn}.toJson(), tpn, kFallbackText,
                 kSettleTimeOutSeconds);
}
