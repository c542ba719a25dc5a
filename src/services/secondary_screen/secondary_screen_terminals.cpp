/*
 * Runs a card sale on the store's PAX or Dejavoo terminal and turns the answer into a
 * PaymentResult. Each pay logs the request, encodes it with the shared codec and sends it through
 * paxGet or dejavooPost, which check the address and pass the finished exchange to answerOf.
 * Dejavoo first asks whether the terminal already holds the reference, while PAX learns that from
 * the sale's own result code; both then settle the duplicate by amount. A timeout leaves as a
 * thrown SecondaryScreenTimeout, so callers must handle it besides a failed result. Ports and time
 * scales are file-wide and affect later exchanges.
 */
#include "services/secondary_screen/secondary_screen_terminals.h"

#include <QUrl>


#include "extensions/cents.h"
#include "services/http/api_service/dejavoo_api/dejavoo_utils.h"
#include "services/http/api_service/pax_api/pax_api.h"
#include "services/http/api_service/pax_api/pax_utils.h"
#include "services/http/client/single_https_get.h"
#include "services/secondary_screen/secondary_screen_log_service.h"
#include "services/secondary_screen/secondary_screen_payment_service.h"
#include "utils/log_redaction.h"
#include "utils/math_utils.h"

namespace {

// 0 means no override: paxGet then uses 10009 and dejavooPost the port from DejavooUtils.
int g_paxPort = 0;
int g_dejavooPort = 0;
// Time limits are seconds times this value: 120 at 1000 gives 120000 ms, at 10 only 1200 ms. The
// Dejavoo pause before a sale is not scaled.
int g_paxMsPerSecond = 1000;
int g_dejavooMsPerSecond = 1000;

// Compared with the result code as whole strings, so the leading zeros count.
const QString kApproved = QStringLiteral("000000");
const QString kHeldAlready = QStringLiteral("100011");

QString moneyText(double amount) { return MathUtils::currencyFormat(amount); }

QString requestedLine(const QString& address, const PaymentTerminalRequest& request)
{
    return QStringLiteral("[%1 - %2] Payment requested: %3 & %4")
        .arg(address, request.ecrRefNum.value_or(QString()), moneyText(request.amount), moneyText(request.tip.value_or(0)));
}

// A duplicate answer stands for the earlier approval only when it is for this sale's amount.
void settleDuplicate(PaymentResponse& response, const PaymentTerminalRequest& request)
{
    // Compared in cents, so floating-point noise does not spoil a match: 20.00 with a tip of 3.50
    // gives 2000 + 350 = 2350, equal to a total of 23.50. A missing tip counts as 0.
    const bool sameAmount = Cents::fromAmount(response.totalAmount) ==
                            Cents::fromAmount(request.amount) + Cents::fromAmount(request.tip.value_or(0));
    // Only a matching amount with statusID 5 keeps its status. Both pay methods still return the
    // result as ok, so success alone does not tell that the duplicate was accepted.
    if (!sameAmount || response.statusID != 5) response.statusID = 0;
}

// What a terminal exchange gave the driver: ok with the body, or not with the reason.
struct Answer {
    bool ok = false;
    QString text;
};

Answer answerOf(const SingleExchange::Result& r, const SecondaryScreenPaymentData& data, const QString& kind)
{
    // Thrown rather than returned, so it passes up through the awaiting pay and stays distinct
    // from a refusal.
    if (r.timedOut) throw SecondaryScreenTimeout(QStringLiteral("%1 terminal did not answer in time").arg(kind).toStdString());
    // 200 gives the body as the answer; 404, say, logs an excerpt but returns the whole body as
    // the reason; 503 falls through and its reason is the text "null".
    if (r.outcome == SingleExchange::Outcome::Answered && r.status < 500) {
        if (r.status == 200) return {true, QString::fromUtf8(r.body)};
        SecondaryScreenPaxService::logError(data, QStringLiteral("%1 payment error: %2").arg(kind, terminalAnswerExcerpt(r.body)));
        return {false, QString::fromUtf8(r.body)};
    }
    // A status of 500 or above names no cause.
    const QString cause = r.outcome == SingleExchange::Outcome::Answered ? QStringLiteral("null") : r.error;
    SecondaryScreenPaxService::logError(data, QStringLiteral("%1 payment exception: %2").arg(kind, cause));
    return {false, cause};
}

QCoro::Task<Answer> paxGet(SecondaryScreenPaymentData data, QString frame)
{
    const QString address = data.terminalIp;
    // Checked before anything is sent: a bad address ends as a failed answer without contacting
    // the terminal.
    if (!SingleExchange::isPlainHost(address)) {
        SecondaryScreenPaxService::logError(data, QStringLiteral("Pax payment exception: invalid terminal address"));
        co_return Answer{false, QStringLiteral("Invalid terminal address")};
    }
    // The terminal's certificate is pinned on first use, as for the POS's own PAX driver.
    auto pin = std::make_shared<PaxCertificatePin>(address);
    // The pin is shared with the exchange so that its mismatch flag can be read once the exchange
    // has ended.
    auto exchange = SingleHttpsGet::send(address, g_paxPort ? g_paxPort : 10009, "/?" + frame.toLatin1(), pin,
                                         SecondaryScreenPaxService::kTimeoutSeconds * g_paxMsPerSecond);
    const SingleExchange::Result r = co_await exchange;
    // Must come before answerOf, which knows only the exchange's outcome and would not name the
    // changed certificate.
    if (pin->mismatch) {
        SecondaryScreenPaxService::logError(data, QStringLiteral("[%1] Certificate mismatch").arg(address));
        co_return Answer{false, PaxApi::kCertificateChangedText};
    }
    co_return answerOf(r, data, QStringLiteral("Pax"));
}

QCoro::Task<Answer> dejavooPost(SecondaryScreenPaymentData data, QString xml, int timeoutSeconds)
{
    SingleExchange::Request request;
    request.tls = false;
    request.host = data.terminalIp;
    request.port = g_dejavooPort ? g_dejavooPort : DejavooUtils::kPort.toInt();
    request.method = "POST";
    // Percent-encoding keeps characters of the XML such as & and < from being read as syntax of
    // the request target.
    request.target = "/cgi.html?TerminalTransaction=" + QUrl::toPercentEncoding(xml);
    if (!SingleExchange::isPlainHost(request.host)) {
        SecondaryScreenPaxService::logError(data, QStringLiteral("Dejavoo payment exception: invalid terminal address"));
        co_return Answer{false, QStringLiteral("Invalid terminal address")};
    }
    // The request is moved away here and must not be used afterwards.
    auto exchange = SingleExchange::send(std::move(request), nullptr, timeoutSeconds * g_dejavooMsPerSecond);
    const SingleExchange::Result r = co_await exchange;
    co_return answerOf(r, data, QStringLiteral("Dejavoo"));
}

}  // namespace

// ---- PAX ----

QCoro::Task<PaymentResult> SecondaryScreenPaxService::pay(SecondaryScreenPaymentData data, PaymentTerminalRequest request)
{
    const QString address = data.terminalIp;
    SecondaryScreenPaymentService::logInfo(data, requestedLine(address, request));
    auto get = paxGet(data, PaxUtils::getCommandBase64(QStringLiteral("Sale"), request));
    const Answer answer = co_await get;
    if (!answer.ok) co_return PaymentResult::failed(answer.text);
    auto parse = PaxUtils::parsePaymentResponse(answer.text, address);
    auto response = std::make_shared<PaymentResponse>(co_await parse);
    // A missing result code becomes an empty string, which matches neither constant and so ends in
    // the failure branch.
    const QString code = response->resultCode.value_or(QString());
    if (code == kApproved) {
        SecondaryScreenPaymentService::logInfo(data, QStringLiteral("[%1] Returned: %2").arg(address, response->authCode.value_or(QString())));
    } else if (code == kHeldAlready) {
        SecondaryScreenPaymentService::logInfo(data, QStringLiteral("[%1] Duplicate: %2").arg(address, response->authCode.value_or(QString())));
        settleDuplicate(*response, request);
    } else {
        co_return PaymentResult::failed(response->message.value_or(QString()));
    }
    co_return PaymentResult::ok(response);
}

// Dejavoo failures are logged through here as well, by dejavooPost and answerOf.
void SecondaryScreenPaxService::logError(const SecondaryScreenPaymentData& data, const QString& message)
{
    SecondaryScreenLogService::error(data.serverIp, data.terminalName, data.versionNumber, message);
}

void SecondaryScreenPaxService::setPortForTesting(int port) { g_paxPort = port; }
void SecondaryScreenPaxService::setTimeScaleForTesting(int msPerSecond) { g_paxMsPerSecond = msPerSecond > 0 ? msPerSecond : 1000; }

// ---- Dejavoo ----

QCoro::Task<PaymentResult> SecondaryScreenDejavooService::pay(SecondaryScreenPaymentData data, PaymentTerminalRequest request)
{
    const QString address = data.terminalIp;
    SecondaryScreenPaymentService::logInfo(data, requestedLine(address, request));
    const std::optional<QString> sale = DejavooUtils::getSaleString(request);
    // Checked before the inquiry, so a request that cannot be encoded causes no traffic to the
    // terminal.
    if (!sale || sale->isEmpty()) co_return PaymentResult::failed(QStringLiteral("Malformatted Payload"));

    // A sale the terminal already completed under this reference is not sent again.
    auto inquiry = getTransaction(data, request.ecrRefNum.value_or(QString()));
    const PaymentResult held = co_await inquiry;
    // A failed inquiry falls through to the sale, whereas one that times out throws from the await
    // above and no sale is sent.
    if (held.success && held.paymentResponse) {
        SecondaryScreenPaymentService::logInfo(
            data, QStringLiteral("[%1] Duplicate: %2").arg(address, held.paymentResponse->authCode.value_or(QString())));
        // The result is const but its response is reached through a pointer, so the status set
        // here is part of what is returned.
        settleDuplicate(*held.paymentResponse, request);
        co_return held;
    }

    auto paused = secondaryscreen::pause(kPauseBeforeSaleMs);
    co_await paused;
    auto post = dejavooPost(data, *sale, kSaleTimeoutSeconds);
    const Answer answer = co_await post;
    if (!answer.ok) co_return PaymentResult::failed(answer.text);
    const auto response = DejavooUtils::parsePaymentResponse(answer.text, address);
    // An answer that does not parse as a payment counts as a failure, with its Message value as
    // the reason.
    if (!response) co_return PaymentResult::failed(DejavooUtils::getValueFromXml(answer.text, QStringLiteral("Message")));
    SecondaryScreenPaymentService::logInfo(data, QStringLiteral("[%1] Returned: %2").arg(address, response->authCode.value_or(QString())));
    co_return PaymentResult::ok(std::make_shared<PaymentResponse>(*response));
}

// A failed result covers both an exchange that went wrong and an answer without a usable
// transaction; pay treats the two alike.
QCoro::Task<PaymentResult> SecondaryScreenDejavooService::getTransaction(SecondaryScreenPaymentData data, QString reference)
{
    PaymentTerminalRequest request(0);
    request.ecrRefNum = reference;
    const std::optional<QString> status = DejavooUtils::getStatusString(request);
    if (!status) co_return PaymentResult::failed(QStringLiteral("Malformatted Payload"));
    auto post = dejavooPost(data, *status, kInquiryTimeoutSeconds);
    const Answer answer = co_await post;
    if (!answer.ok) co_return PaymentResult::failed(answer.text);
    const auto response = DejavooUtils::parsePaymentResponse(answer.text, QString());
    if (!response) co_return PaymentResult::failed(DejavooUtils::getValueFromXml(answer.text, QStringLiteral("Message")));
    co_return PaymentResult::ok(std::make_shared<PaymentResponse>(*response));
}

void SecondaryScreenDejavooService::setPortForTesting(int port) { g_dejavooPort = port; }
void SecondaryScreenDejavooService::setTimeScaleForTesting(int msPerSecond)
{
    // Zero or a negative value restores 1000, which keeps the time limit above zero.
    g_dejavooMsPerSecond = msPerSecond > 0 ? msPerSecond : 1000;
}
