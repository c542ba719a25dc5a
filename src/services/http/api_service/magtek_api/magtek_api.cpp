/*
 * Sends card transactions to the payment gateway as JSON over HTTPS and turns the answers into
 * PaymentResult. Each public operation logs its request and hands a path and body to result,
 * directly or through followUp; result awaits _post for the exchange and then parses the text. Two
 * layers can fail: _post reports transport and status errors, and result treats a message inside a
 * 200 answer as a failure. The outcome set by _post travels on to the caller, so that an
 * unanswered payment stays distinct from one that was not sent. The file-wide settings affect
 * every later exchange.
 */
#include "services/http/api_service/magtek_api/magtek_api.h"

#include <nlohmann/json.hpp>

#include <QRegularExpression>
#include <QUrl>

#include "local_storage/local_storage.h"
#include "models/general/branch/branch.h"
#include "services/http/api_service/magtek_api/magtek_utils.h"
#include "services/http/client/query.h"
#include "services/http/client/single_https_get.h"
#include "utils/flavor_utils.h"
#include "utils/log_redaction.h"
#include "utils/log_service.h"
#include "utils/math_utils.h"

namespace {

struct Gateway {
    QString host;
    int port = 0;
    QList<QSslCertificate> authorities;
};
// An empty host means that the configured gateway is used.
Gateway g_testGateway;
// Multiplied by kTimeoutSeconds for the time limit: 120 * 1000 is 120000 ms, while a scale of 10
// shortens it to 1200 ms.
int g_msPerSecond = 1000;

constexpr int kTimeoutSeconds = 120;

// Enough of a failed answer to diagnose it: long runs of digits or hex (card numbers, card data)
// are masked and the text is cut short.
QString shortBody(const QByteArray& body)
{
    static const QRegularExpression secret(QStringLiteral("[0-9A-Fa-f]{8,}"));
    QString text = QString::fromUtf8(body);
    // Masking comes before shortening; the other way round, a long run cut to fewer than eight
    // characters would no longer match and would stay in the log.
    text.replace(secret, QStringLiteral("<redacted>"));
    return shortLogText(text);
}

// An absent amount is logged as null, which keeps it apart from a real 0.
QString plain(const std::optional<double>& v)
{
    return v ? http::formatReal(*v) : QStringLiteral("null");
}

// Path and body are taken by value because the coroutine outlives the call that starts it.
QCoro::Task<PaymentResult> result(QString path, Json body, QString successLog)
{
    auto post = MagtekApi::_post(path, std::move(body));
    const MagtekApi::Posted posted = co_await post;
    if (!posted.ok) co_return PaymentResult::failed(posted.text, posted.outcome);
    auto response = std::make_shared<PaymentResponse>(MagtekUtils::parsePaymentResponse(posted.text));
    const QString message = response->message.value_or(QString());
    // A 200 answer is not yet an approval: any message in the parsed response makes the result a
    // failure with that text. isSuccess is set only past this point.
    if (!message.isEmpty()) co_return PaymentResult::failed(message);
    response->isSuccess = true;
    LogService::info(successLog + response->authCode.value_or(QString()));
    co_return PaymentResult::ok(response);
}

// Not a coroutine itself: the request is turned into JSON before the function returns, so the
// reference need not live until the task ends.
QCoro::Task<PaymentResult> followUp(QString path, const MagtekReferenceTransactionRequest& request, QString requestLog,
                                    QString successLog)
{
    LogService::info(requestLog);
    return result(std::move(path), request.toJson(), std::move(successLog));
}

QString tagged(const MagtekReferenceTransactionRequest& r, const char* what, const std::optional<double>& value)
{
    // The three texts are filled in by one arg call, so a percent sequence inside the reference is
    // not taken for a place marker.
    return QStringLiteral("[Magtek - %1] %2: %3").arg(r.referenceMagTranID, QLatin1String(what), plain(value));
}

}  // namespace

// Passing an empty host goes back to the configured gateway.
void MagtekApi::setGatewayForTesting(const QString& host, int port, const QList<QSslCertificate>& authorities)
{
    g_testGateway = Gateway{host, port, authorities};
}

void MagtekApi::setTimeScaleForTesting(int msPerSecond)
{
    g_msPerSecond = msPerSecond > 0 ? msPerSecond : 1000;
}

// Makes one exchange and sorts its end into Posted: the body of a 200 answer, or an error text
// with an outcome. It does not look into the body; result does that.
QCoro::Task<MagtekApi::Posted> MagtekApi::_post(QString path, Json body)
{
    SingleExchange::Request request;
    if (g_testGateway.host.isEmpty()) {
        const QUrl base(FlavorUtils::getBrevanoBaseUrl());
        request.host = base.host();
        // 443 applies only when the base URL names no port of its own.
        request.port = base.port(443);
    } else {
        request.host = g_testGateway.host;
        request.port = g_testGateway.port;
        request.extraAuthorities = g_testGateway.authorities;
    }
    request.method = "POST";
    request.target = (kBasePath + path).toUtf8();
    request.headers.append(std::pair<QByteArray, QByteArray>("content-type", "application/json"));
    // Without a stored branch, or with one that has no id, the request goes out without the
    // branchID header.
    const auto branch = LocalStorage::branch();
    if (branch && branch->id)
        request.headers.append(std::pair<QByteArray, QByteArray>("branchID", branch->id->toUtf8()));
    request.body = QByteArray::fromStdString(body.dump());
    const int timeoutMs = kTimeoutSeconds * g_msPerSecond;

    auto send = SingleExchange::send(std::move(request), nullptr, timeoutMs);
    const SingleHttpsGet::Result r = co_await send;
    if (r.outcome == SingleHttpsGet::Outcome::Answered) {
        if (r.status == 200) co_return Posted{true, QString::fromUtf8(r.body)};
        // Only 200 counts as success. Another 2xx status, such as 202, fails with the body as its
        // text, even if that is empty.
        if (r.status >= 200 && r.status < 300) {
            LogService::error(QStringLiteral("Magtek payment error: %1 %2").arg(r.status).arg(shortBody(r.body)));
            co_return Posted{false, QString::fromUtf8(r.body)};
        }
        // An empty body would leave the caller without an error text, so a 502 with no body gives
        // "Request failed with status 502".
        const QString text = r.body.isEmpty() ? QStringLiteral("Request failed with status %1").arg(r.status)
                                              : QString::fromUtf8(r.body);
        // The body is filled in last, so percent signs in it are not taken for place markers.
        LogService::error(QStringLiteral("Magtek payment exception: %1 %2").arg(r.status).arg(shortBody(r.body)));
        co_return Posted{false, text};
    }
    // The gateway may have carried out the transaction although no answer arrived. Reporting this
    // as a plain failure would invite a second charge, so it keeps its own text and outcome.
    if (r.outcome == SingleHttpsGet::Outcome::Unknown) {
        LogService::error(QStringLiteral("Magtek payment exception: %1, outcome unknown").arg(r.error));
        co_return Posted{false, kOutcomeUnknownText, PaymentResult::Outcome::Unknown};
    }
    // Reached for outcomes other than Answered and Unknown; these are reported as not sent.
    LogService::error(QStringLiteral("Magtek payment exception: %1").arg(r.error));
    co_return Posted{false, r.error, PaymentResult::Outcome::NotSent};
}

QCoro::Task<PaymentResult> MagtekApi::pay(MagtekTransactionRequest request)
{
    // Logged before the exchange starts, so the log shows the attempt even if no answer ever
    // comes.
    LogService::info(
        QStringLiteral("[Magtek - %1] Payment requested: %2")
            .arg(request.customerTransactionID, MathUtils::currencyFormat(request.transactionInput.amount)));
    return result(QStringLiteral("transaction/emv"), request.toJson(),
                  QStringLiteral("[Magtek] transaction response: "));
}

QCoro::Task<PaymentResult> MagtekApi::voidTransaction(MagtekReferenceTransactionRequest r)
{
    // Only the reference is logged, as no amount is passed to the log text here.
    return followUp(QStringLiteral("referencetransaction/void"), r,
                    QStringLiteral("[Magtek] Void requested: ") + r.referenceMagTranID,
                    QStringLiteral("[Magtek] void response: "));
}

QCoro::Task<PaymentResult> MagtekApi::refund(MagtekReferenceTransactionRequest r)
{
    return followUp(QStringLiteral("referencetransaction/refund"), r, tagged(r, "Refund requested", r.amount),
                    QStringLiteral("[Magtek] refund response: "));
}

QCoro::Task<PaymentResult> MagtekApi::incrementalAuth(MagtekReferenceTransactionRequest r)
{
    return followUp(QStringLiteral("referencetransaction/authorize"), r,
                    tagged(r, "incremental auth amount requested", r.amount),
                    QStringLiteral("[Magtek] incremental auth response: "));
}

QCoro::Task<PaymentResult> MagtekApi::capture(MagtekReferenceTransactionRequest r)
{
    return followUp(QStringLiteral("referencetransaction/capture"), r, tagged(r, "Capture requested", r.amount),
                    QStringLiteral("[Magtek] capture response: "));
}

QCoro::Task<PaymentResult> MagtekApi::tipAdjust(MagtekReferenceTransactionRequest r)
{
    // Logs tipAmount, where the refund, incremental authorization and capture log amount.
    return followUp(QStringLiteral("referencetransaction/tipadjust"), r, tagged(r, "Tip Adjust requested", r.tipAmount),
                    QStringLiteral("[Magtek] tip adjust response: "));
}
