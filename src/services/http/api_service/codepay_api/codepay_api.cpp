/*
 * Carries out card operations by posting signed JSON straight to the Codepay gateway. Each
 * operation fills in a request, which is completed with the app id, signed, sent over HTTPS and
 * then judged twice: first by HTTP status, then by the message inside the reply. Results come back
 * as a PaymentResult that also separates requests that were not sent from those whose outcome is
 * unknown. A missing gateway address is reported by an exception instead. The extra certificates
 * and the time scale are shared by the whole process, so set them before starting requests.
 */
#include "services/http/api_service/codepay_api/codepay_api.h"

#include <QDateTime>
#include <QUuid>

#include "services/http/api_service/codepay_api/codepay_config.h"
#include "services/http/api_service/codepay_api/codepay_utils.h"
#include "services/http/client/query.h"
#include "services/http/client/single_https_get.h"
#include "utils/log_redaction.h"
#include "utils/log_service.h"

namespace {

QList<QSslCertificate> g_authorities;
// Milliseconds counted per second of the time limit: 120 * 1000 gives 120000 ms, while a scale of
// 10 shortens the same limit to 1200 ms.
int g_msPerSecond = 1000;
constexpr int kTimeLimitSeconds = 120;

// The current microsecond in lower-case hexadecimal.
QString hexMicroseconds()
{
    return QString::number(Clock::current().now().microsecondsSinceEpoch(), 16);
}

QString amountText(std::optional<double> v)
{
    return v ? http::formatReal(*v) : QStringLiteral("null");
}

}  // namespace

void CodepayApi::setExtraAuthoritiesForTesting(QList<QSslCertificate> authorities)
{
    g_authorities = std::move(authorities);
}

void CodepayApi::setTimeScaleForTesting(int msPerSecond)
{
    // Zero or a negative number restores the normal scale, so the time limit can't drop to
    // nothing.
    g_msPerSecond = msPerSecond > 0 ? msPerSecond : 1000;
}

Json CodepayApi::_buildRequestBody(const CodepayRequest& request, const QString& privateKeyPem)
{
    CodepayRequest signed_ = request;
    // The signature is computed from the request as it was passed in and is then added to the
    // copy. Every other field must be final by now, since a later change would not be covered by
    // it; this is why _post sets app_id first.
    signed_.sign = CodepayUtils::rsaSign(CodepayUtils::signingString(request.toJson()), privateKeyPem);
    return signed_.toJson();
}

QCoro::Task<CodepayApi::Posted> CodepayApi::_post(QString path, CodepayRequest request)
{
    const CodepayConfig config = CodepayConfig::load();
    // Thrown before anything is sent. _run doesn't catch it, so callers of the public operations
    // must expect this exception besides a failed PaymentResult.
    if (config.gatewayHost.isEmpty())
        throw CodepayConfigError("The Codepay gateway address is not set up on this installation");
    request.app_id = config.appId;
    const QByteArray body = QByteArray::fromStdString(_buildRequestBody(request, config.privateKeyPem).dump());
    auto post = SingleHttpsGet::postJson(config.gatewayHost, config.gatewayPort, "/api/payments/" + path.toLatin1(),
                                         body, g_authorities, kTimeLimitSeconds * g_msPerSecond);
    const SingleHttpsGet::Result r = co_await post;
    if (r.outcome == SingleHttpsGet::Outcome::Answered) {
        const QString text = QString::fromUtf8(r.body);
        if (r.status == 200) {
            LogService::info(QStringLiteral("Codepay payment success API path ") + path);
            co_return Posted{true, text};
        }
        const QString line = QStringLiteral("HTTP %1 %2").arg(r.status).arg(shortLogText(text));
        // Any status other than 200 is a failure, and this choice affects just the log wording:
        // 204 is logged as "error", 500 as "exception". Both return the reply's text.
        if (r.status >= 200 && r.status < 300)
            LogService::error(QStringLiteral("Codepay payment error API path %1: %2").arg(path, line));
        else
            LogService::error(QStringLiteral("Codepay payment exception API path %1: %2").arg(path, line));
        co_return Posted{false, text};
    }
    LogService::error(QStringLiteral("Codepay payment exception API path %1: %2").arg(path, r.error));
    // An unknown outcome must stay apart from NotSent: the gateway may already have carried out
    // the request, and repeating it could move the money twice.
    if (r.outcome == SingleHttpsGet::Outcome::Unknown)
        co_return Posted{false, kOutcomeUnknownText, PaymentResult::Outcome::Unknown};
    co_return Posted{false, r.error, PaymentResult::Outcome::NotSent};
}

// Common path of the single-transaction operations. Pass authorized as true to have the result's
// status replaced by "Authorized"; an empty successLog skips the closing log line.
QCoro::Task<PaymentResult> CodepayApi::_run(QString path, CodepayRequest request, QString successLog, bool authorized)
{
    auto post = _post(path, std::move(request));
    const Posted p = co_await post;
    if (!p.ok) co_return PaymentResult::failed(p.text, p.outcome);
    auto response = std::make_shared<PaymentResponse>(CodepayUtils::parsePaymentResponse(p.text));
    // HTTP 200 alone is not success: a reply with a message such as "declined" becomes a failure
    // with that text. A missing message and an empty one both count as no complaint.
    if (!response->message.value_or(QString()).isEmpty()) co_return PaymentResult::failed(*response->message);
    // Set here, once both checks have passed, so it doesn't depend on what the parser found in the
    // reply.
    response->isSuccess = true;
    if (authorized) response->status = QStringLiteral("Authorized");
    if (!successLog.isEmpty()) LogService::info(successLog + response->authCode.value_or(QString()));
    co_return PaymentResult::ok(response);
}

QCoro::Task<PaymentResult> CodepayApi::voidTransaction(PaymentTerminalRequest r)
{
    const QString number = r.transactionNum.value_or(QString());
    LogService::info(QStringLiteral("[Codepay] Void requested: ") + number);
    CodepayRequest body;
    // Drops the first hexadecimal digit. Present-day microsecond counts have 13 digits, so a void
    // gets a 12-digit order number while postAuth sends all 13.
    body.merchant_order_no = hexMicroseconds().mid(1);
    body.trans_no = number;
    auto t = _run(QStringLiteral("cancel"), body, QStringLiteral("[Codepay] void response: "));
    co_return co_await t;
}

QCoro::Task<PaymentResult> CodepayApi::postAuth(PaymentTerminalRequest r)
{
    const QString number = r.transactionNum.value_or(QString());
    LogService::info(
        QStringLiteral("[Codepay - %1] Capture Auth requested: %2").arg(number, http::formatReal(r.amount)));
    CodepayRequest body;
    body.merchant_order_no = hexMicroseconds();
    body.trans_no = number;
    body.trans_amount = r.amount;
    auto t = _run(QStringLiteral("capture"), body, QStringLiteral("[Codepay] Capture response: "));
    co_return co_await t;
}

QCoro::Task<PaymentResult> CodepayApi::incrementalAuth(PaymentTerminalRequest r)
{
    const QString number = r.transactionNum.value_or(QString());
    LogService::info(
        QStringLiteral("[Codepay - %1] Incremental Auth requested: %2").arg(number, http::formatReal(r.amount)));
    // No merchant_order_no is set: the existing transaction is named by trans_no alone, as in
    // tipAdjust.
    CodepayRequest body;
    body.trans_no = number;
    body.trans_amount = r.amount;
    auto t =
        _run(QStringLiteral("incremental-auth"), body, QStringLiteral("[Codepay] Incremental Auth response: "), true);
    co_return co_await t;
}

QCoro::Task<PaymentResult> CodepayApi::tipAdjust(PaymentTerminalRequest r)
{
    const QString number = r.transactionNum.value_or(QString());
    LogService::info(QStringLiteral("[Codepay - %1] Tip Adjust requested: %2").arg(number, amountText(r.tip)));
    CodepayRequest body;
    body.trans_no = number;
    // The optional is handed on as it is; the "null" shown for a missing tip is text for the log
    // line.
    body.tip_amount = r.tip;
    auto t = _run(QStringLiteral("tip-adjustment"), body, QStringLiteral("[Codepay] tip adjust response: "));
    co_return co_await t;
}

QCoro::Task<PaymentResult> CodepayApi::batchClose(QString batchArgument)
{
    LogService::info(QStringLiteral("[Codepay] Batch requested ") + batchArgument);
    CodepayRequest body;
    // Keeps what follows the last "=": "merchant=123" gives "123". Without any "=", lastIndexOf
    // returns -1, so the copy starts at 0 and the whole argument is used.
    body.merchant_no = batchArgument.mid(batchArgument.lastIndexOf(QLatin1Char('=')) + 1);
    // Calls _post directly instead of _run, so failures get their own batch log lines and
    // isSuccess is not set on the response.
    auto post = _post(QStringLiteral("batch-close"), body);
    const Posted p = co_await post;
    if (!p.ok) {
        LogService::error(QStringLiteral("[Codepay] batch close response error: ") + shortLogText(p.text));
        co_return PaymentResult::failed(p.text, p.outcome);
    }
    auto response = std::make_shared<PaymentResponse>(CodepayUtils::parsePaymentResponse(p.text));
    if (!response->message.value_or(QString()).isEmpty()) {
        LogService::error(QStringLiteral("[Codepay] batch close message error: ") + *response->message);
        co_return PaymentResult::failed(*response->message);
    }
    LogService::info(QStringLiteral("[Codepay] batch close response: success"));
    co_return PaymentResult::ok(response);
}

QCoro::Task<PaymentResult> CodepayApi::returnTransaction(QString transactionNumber, double amount)
{
    LogService::info(
        QStringLiteral("[Codepay - %1] Refund requested: %2").arg(transactionNumber, http::formatReal(amount)));
    CodepayRequest body;
    // A fresh UUID on each call, so calling again for the same transaction sends a different order
    // number.
    body.merchant_order_no = QUuid::createUuid().toString(QUuid::WithoutBraces);
    body.trans_no = transactionNumber;
    // The refund amount goes into order_amount, whereas capture and incremental authorization use
    // trans_amount.
    body.order_amount = amount;
    auto t = _run(QStringLiteral("return"), body, QStringLiteral("[Codepay] return response: "));
    co_return co_await t;
}
