#include "services/http/api_service/dejavoo_api/dejavoo_api.h"

#include <QTimer>
#include <QUrl>

#include <qcorosignal.h>
#include <qcorotimer.h>

#include "local_storage/local_storage.h"
#include "models/general/pos_terminal_setting/pos_terminal_setting.h"
#include "services/http/api_service/dejavoo_api/dejavoo_utils.h"
#include "services/http/client/query.h"
#include "services/http/client/single_https_get.h"
#include "utils/log_redaction.h"
#include "utils/log_service.h"
#include "utils/math_utils.h"

namespace {

int g_port = 0;
int g_msPerSecond = 1000;

constexpr int kInquirySeconds = 30;
constexpr int kPaymentSeconds = 120;
constexpr int kBatchSeconds = 600;

QString money(std::optional<double> v)
{
    return v ? MathUtils::currencyFormat(*v) : QStringLiteral("null");
}

std::shared_ptr<PaymentResponse> ebtFailure(const QString& message)
{
    auto response = std::make_shared<PaymentResponse>();
    response->isSuccess = false;
    response->message = message;
    return response;
}

QCoro::Task<> pause(int ms)
{
    QTimer timer;
    timer.setSingleShot(true);
    timer.setTimerType(Qt::PreciseTimer);
    timer.start(ms);
    // Awaited through QCoro's timer support: awaiting `timeout` as a signal would bind its
    // private-signal argument to a null reference.
    auto fired = qCoro(timer).waitForTimeout();
    co_await fired;
}

}  // namespace

DejavooApi::DejavooApi()
{
    if (const auto setting = LocalStorage::posTerminalSetting())
        ipAddress = setting->paymentSetting.ipAddress.value_or(QString());
}

void DejavooApi::setPortForTesting(int port)
{
    g_port = port;
}

void DejavooApi::setTimeScaleForTesting(int msPerSecond)
{
    g_msPerSecond = msPerSecond > 0 ? msPerSecond : 1000;
}

QString DejavooApi::address(const std::optional<QString>& given) const
{
    return given && !given->isEmpty() ? *given : ipAddress;
}

QCoro::Task<DejavooApi::Transport> DejavooApi::_post(QString text, std::optional<QString> ip, int timeOut)
{
    SingleExchange::Request request;
    request.tls = false;
    request.host = ip.value_or(ipAddress);
    request.port = g_port ? g_port : DejavooUtils::kPort.toInt();
    request.method = "POST";
    request.target = "/cgi.html?TerminalTransaction=" + QUrl::toPercentEncoding(text);
    if (!SingleExchange::isPlainHost(request.host)) {
        LogService::error(QStringLiteral("Dejavoo payment exception: invalid terminal address"));
        co_return Transport{false, QStringLiteral("Invalid terminal address"), PaymentResult::Outcome::NotSent};
    }
    auto exchange = SingleExchange::send(std::move(request), nullptr, timeOut * g_msPerSecond);
    const SingleExchange::Result r = co_await exchange;
    if (r.outcome == SingleExchange::Outcome::Answered) {
        if (r.status == 200) co_return Transport{true, QString::fromUtf8(r.body)};
        if (r.status > 200 && r.status < 500) {
            LogService::error(
                QStringLiteral("Dejavoo payment error: %1 %2").arg(r.status).arg(terminalAnswerExcerpt(r.body)));
            co_return Transport{false, QString::fromUtf8(r.body)};
        }
        // The failure of a status outside the accepted ones carries no cause of its own.
        LogService::error(QStringLiteral("Dejavoo payment exception: null, status %1 %2")
                              .arg(r.status)
                              .arg(terminalAnswerExcerpt(r.body)));
        co_return Transport{false, QStringLiteral("null")};
    }
    if (r.outcome == SingleExchange::Outcome::Unknown) {
        LogService::error(QStringLiteral("Dejavoo payment exception: %1, outcome unknown").arg(r.error));
        co_return Transport{false, PaymentResult::kOutcomeUnknownText, PaymentResult::Outcome::Unknown, r.timedOut};
    }
    LogService::error(QStringLiteral("Dejavoo payment exception: %1").arg(r.error));
    co_return Transport{false, r.error, PaymentResult::Outcome::NotSent, r.timedOut};
}

QCoro::Task<PaymentResult> DejavooApi::_exchange(std::optional<QString> text, QString to, int timeOut, Reading reading,
                                                 QString reference, QString readAddress)
{
    if (!text) co_return PaymentResult::failed(kMalformedText, PaymentResult::Outcome::NotSent);
    auto post = _post(*text, to, timeOut);
    const Transport t = co_await post;
    m_timedOut = t.timedOut;
    if (!t.ok) co_return PaymentResult::failed(t.text, t.outcome);
    const auto response = reading == Reading::Payment ? DejavooUtils::parsePaymentResponse(t.text, readAddress)
                                                      : DejavooUtils::parseReportResponse(t.text, readAddress);
    if (!response) co_return PaymentResult::failed(DejavooUtils::getValueFromXml(t.text, QStringLiteral("Message")));
    if (!reference.isEmpty() && response->ecrRefNum != reference) {
        LogService::error(QStringLiteral("[%1] Reference mismatch: sent %2, answered %3")
                              .arg(to, reference, response->ecrRefNum.value_or(QString())));
        co_return PaymentResult::failed(kReferenceMismatchText);
    }
    LogService::info(QStringLiteral("[%1] Returned: %2").arg(to, response->authCode.value_or(QString())));
    auto approved = std::make_shared<PaymentResponse>(*response);
    if (reading == Reading::Payment) approved->isSuccess = true;
    co_return PaymentResult::ok(approved);
}

QCoro::Task<PaymentResult> DejavooApi::getTransaction(QString reference)
{
    PaymentTerminalRequest request(0);
    request.ecrRefNum = reference;
    return _exchange(DejavooUtils::getStatusString(request), ipAddress, kInquirySeconds, Reading::Payment, reference,
                     QString());
}

QCoro::Task<PaymentResult> DejavooApi::pay(PaymentTerminalRequest r)
{
    const QString reference = r.ecrRefNum.value_or(QString());
    LogService::info(QStringLiteral("[%1 - %2] Payment requested: %3 & %4")
                         .arg(ipAddress, reference, MathUtils::currencyFormat(r.amount), money(r.tip)));
    const auto sale = DejavooUtils::getSaleString(r);
    if (!sale) co_return PaymentResult::failed(kMalformedText, PaymentResult::Outcome::NotSent);

    auto inquiry = getTransaction(reference);
    PaymentResult known = co_await inquiry;
    if (known.success) {
        LogService::info(
            QStringLiteral("[%1] Duplicate: %2").arg(ipAddress, known.paymentResponse->authCode.value_or(QString())));
        known.paymentResponse->statusID = 0;
        co_return known;
    }
    // Without an answer to the inquiry, the terminal may hold this sale: a second one could
    // charge twice.
    if (m_timedOut) co_return PaymentResult::failed(kInquiryTimedOutText, PaymentResult::Outcome::NotSent);

    auto waiting = pause(kPauseBeforeSaleMs);
    co_await waiting;
    auto exchange = _exchange(sale, ipAddress, kPaymentSeconds, Reading::Payment, reference, ipAddress);
    co_return co_await exchange;
}

QCoro::Task<PaymentResult> DejavooApi::voidTransaction(PaymentTerminalRequest r)
{
    const QString to = address(r.terminalIP);
    LogService::info(QStringLiteral("[%1] Void requested: %2")
                         .arg(r.terminalIP.value_or(QString()), r.ecrRefNum.value_or(QString())));
    return _exchange(DejavooUtils::getVoidString(r), to, kInquirySeconds, Reading::Payment,
                     r.ecrRefNum.value_or(QString()), r.terminalIP.value_or(QString()));
}

QCoro::Task<PaymentResult> DejavooApi::ccRefund(PaymentTerminalRequest r)
{
    LogService::info(QStringLiteral("[%1] Refund requested: %2").arg(ipAddress, http::formatReal(r.amount)));
    return _exchange(DejavooUtils::getReturnString(r), ipAddress, kPaymentSeconds, Reading::Payment,
                     r.ecrRefNum.value_or(QString()), ipAddress);
}

QCoro::Task<PaymentResult> DejavooApi::tipAdjust(PaymentTerminalRequest r)
{
    const QString to = address(r.terminalIP);
    LogService::info(QStringLiteral("[%1 - %2] Tip Adjust requested: %3")
                         .arg(r.terminalIP.value_or(QString()), r.ecrRefNum.value_or(QString()),
                              r.tip ? http::formatReal(*r.tip) : QStringLiteral("null")));
    return _exchange(DejavooUtils::getTipAdjustString(r), to, kInquirySeconds, Reading::Payment,
                     r.ecrRefNum.value_or(QString()), r.terminalIP.value_or(QString()));
}

QCoro::Task<PaymentResult> DejavooApi::batchClose(QString given)
{
    LogService::info(QStringLiteral("[%1] Batch requested").arg(given));
    return _exchange(DejavooUtils::getSettleString(), address(given), kBatchSeconds, Reading::Payment, QString(),
                     given);
}

QCoro::Task<PaymentResult> DejavooApi::getReport(QString given)
{
    LogService::info(QStringLiteral("[%1] Report requested").arg(given));
    return _exchange(DejavooUtils::getReportString(), address(given), kBatchSeconds, Reading::Report, QString(), given);
}

QCoro::Task<PaymentResult> DejavooApi::getEbtBalance(PaymentTerminalRequest r)
{
    if (!r.hasValidEbtType()) co_return PaymentResult{false, QString(), ebtFailure(QStringLiteral("Invalid EBT Type"))};
    LogService::info(QStringLiteral("[%1 - %2] EBT Balance requested").arg(ipAddress, r.ecrRefNum.value_or(QString())));
    const auto text = DejavooUtils::getEbtBalanceString(r);
    if (!text) co_return PaymentResult::failed(kMalformedText, PaymentResult::Outcome::NotSent);
    auto post = _post(*text, ipAddress, kPaymentSeconds);
    const Transport t = co_await post;
    if (!t.ok) co_return PaymentResult{false, QString(), ebtFailure(t.text), t.outcome};
    co_return PaymentResult::ok(std::make_shared<PaymentResponse>(DejavooUtils::parseEbtBalanceResponse(t.text)));
}
