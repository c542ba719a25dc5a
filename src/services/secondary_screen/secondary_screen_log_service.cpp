/*
 * Builds plain HTTP requests with a JSON body for the order server and sends them through
 * SingleExchange, either awaited or without looking at the result. Each sender checks the host
 * before it calls requestOf, which checks nothing itself. The log service at the end formats and
 * masks a line, then posts it as one JSON string by the path that does not wait.
 */
#include "services/secondary_screen/secondary_screen_log_service.h"

#include <QTimer>

#include <qcorotimer.h>

#include "utils/log_redaction.h"

namespace secondaryscreen {
namespace {

// Zero stands for the usual port. The value is shared by the whole process, so an override holds
// for every later request until it is set back.
int g_serverPort = 0;

SingleExchange::Request requestOf(const QString& serverIp, const QByteArray& path, const Json& body,
                                  QList<std::pair<QByteArray, QByteArray>> headers)
{
    SingleExchange::Request request;
    request.tls = false;
    request.host = serverIp;
    request.port = g_serverPort ? g_serverPort : 5000;
    request.method = "POST";
    request.target = path;
    headers.append(std::pair<QByteArray, QByteArray>("Content-Type", "application/json"));
    request.headers = std::move(headers);
    request.body = QByteArray::fromStdString(body.dump());
    return request;
}

// Gives a refused host the same kind of result as a real exchange, so a caller has one type to
// check for both.
SingleExchange::Result notSent()
{
    SingleExchange::Result r;
    r.outcome = SingleExchange::Outcome::NotSent;
    r.error = QStringLiteral("Invalid server address");
    return r;
}

}  // namespace

// The parameters are taken by value because the coroutine's frame then owns them; references could
// dangle once the caller moves on while the exchange is under way.
QCoro::Task<SingleExchange::Result> postJson(QString serverIp, QByteArray path, Json body,
                                             QList<std::pair<QByteArray, QByteArray>> headers)
{
    if (!SingleExchange::isPlainHost(serverIp)) co_return notSent();
    auto exchange = SingleExchange::send(requestOf(serverIp, path, body, std::move(headers)), nullptr, kPostTimeoutMs);
    co_return co_await exchange;
}

QCoro::Task<SingleExchange::Result> getJson(QString serverIp, QByteArray path,
                                            QList<std::pair<QByteArray, QByteArray>> headers)
{
    if (!SingleExchange::isPlainHost(serverIp)) co_return notSent();
    SingleExchange::Request request = requestOf(serverIp, path, Json(), std::move(headers));
    request.method = "GET";
    // An empty Json dumps as the text "null", so without this reset the GET would carry those four
    // characters as its body.
    request.body.reset();
    auto exchange = SingleExchange::send(std::move(request), nullptr, kPostTimeoutMs);
    co_return co_await exchange;
}

void postJsonAndForget(const QString& serverIp, const QByteArray& path, Json body,
                       QList<std::pair<QByteArray, QByteArray>> headers)
{
    if (!SingleExchange::isPlainHost(serverIp)) return;
    SingleExchange::start(requestOf(serverIp, path, body, std::move(headers)), nullptr, kPostTimeoutMs,
                          [](const SingleExchange::Result&) {});
}

QCoro::Task<> pause(int ms)
{
    // The timer lives in the coroutine's frame and so stays alive while the wait is suspended.
    QTimer timer;
    timer.setSingleShot(true);
    timer.setTimerType(Qt::PreciseTimer);  // a coarse timer may fire up to 5 % early
    timer.start(ms);
    auto fired = qCoro(timer).waitForTimeout();
    co_await fired;
}

void setServerPortForTesting(int port)
{
    g_serverPort = port;
}

}  // namespace secondaryscreen

QString SecondaryScreenLogService::line(const QString& terminalName, const std::optional<QString>& version,
                                        const QString& message)
{
    // The arg call with several strings fills all places in one pass, so a "%1" inside a terminal
    // name or version stays as text. A missing version gives "V()".
    return QStringLiteral("T(%1), V(%2), Secondary Screen: %3")
        .arg(terminalName, version.value_or(QString()), redactLogText(message));
}

void SecondaryScreenLogService::info(const QString& serverIp, const QString& terminalName,
                                     const std::optional<QString>& version, const QString& message)
{
    secondaryscreen::postJsonAndForget(serverIp, "/api/log/info",
                                       Json(line(terminalName, version, message).toStdString()));
}

void SecondaryScreenLogService::error(const QString& serverIp, const QString& terminalName,
                                      const std::optional<QString>& version, const QString& message)
{
    secondaryscreen::postJsonAndForget(serverIp, "/api/log/error",
                                       Json(line(terminalName, version, message).toStdString()));
}
