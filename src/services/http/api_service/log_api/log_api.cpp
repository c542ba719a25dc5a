#include "services/http/api_service/log_api/log_api.h"

#include <chrono>

#include <nlohmann/json.hpp>

#include <QObject>

#include <qcorosignal.h>
#include <QDebug>

#include "constants/role.h"
#include "services/http/api_service/api_service.h"
#include "services/http/client/http_environment.h"
#include "services/http/client/network_guard.h"
#include "utils/log_service.h"

namespace {

class LinesInFlight : public QObject {
    Q_OBJECT
public:
    int count = 0;
signals:
    void drained();
};

// Never destroyed: a line may still end while the application goes.
LinesInFlight& linesInFlightCounter()
{
    static auto* counter = new LinesInFlight;
    return *counter;
}

// Counts one line from its send to its end, however the coroutine ends.
struct LineInFlight {
    LineInFlight() { ++linesInFlightCounter().count; }
    ~LineInFlight()
    {
        if (--linesInFlightCounter().count == 0) emit linesInFlightCounter().drained();
    }
    LineInFlight(const LineInFlight&) = delete;
    LineInFlight& operator=(const LineInFlight&) = delete;
};

}  // namespace

QString LogApi::logLine(const QString& message)
{
    const auto& env = HttpEnvironment::current();
    return QStringLiteral("T(%1), V(%2): ").arg(env.preference(QStringLiteral("terminalName")), env.appVersion()) +
           message;
}

QString LogApi::logger()
{
    const QString posMode = HttpEnvironment::current().preference(QStringLiteral("posMode"));
    return roleFromMode(posMode) == Role::Pos ? HttpEnvironment::deviceId() : posMode;
}

QCoro::Task<> LogApi::post(std::shared_ptr<HttpClient> client, QString path, QString message)
{
    const LineInFlight counted;
    HttpRequest request = HttpRequest::post(std::move(path), {{QStringLiteral("logger"), logger()}});
    request.json(Json(logLine(message).toStdString()));
    request.sendTimeoutMs = kTimeoutMs;
    request.receiveTimeoutMs = kTimeoutMs;
    try {
        co_await client->send(std::move(request));
    } catch (...) {
        // a log line that cannot be delivered is dropped
    }
}

QCoro::Task<> LogApi::info(QString message)
{
    return post(m_client, QStringLiteral("/api/log/info"), std::move(message));
}

QCoro::Task<> LogApi::error(QString message)
{
    return post(m_client, QStringLiteral("/api/log/error"), std::move(message));
}

QCoro::Task<bool> LogApi::upload()
{
    auto client = m_client;
    try {
        const HttpResponse r = co_await client->send(HttpRequest::post(QStringLiteral("/api/log/upload")));
        co_return r.status == 200;
    } catch (...) {
        co_return false;
    }
}

void LogApi::installAsLogSink()
{
    LogService::setSink([](const QString& level, const QString& message) {
        // The demo has no order server to keep them: its lines stay in the Qt log.
        if (!networkguard::allowed()) {
            qInfo().noquote() << level << message;
            return;
        }
        // The local log keeps every line; the order server's takes a repeated one once a minute.
        if (level == QLatin1String("error") && LogService::repeatedWithinAMinute(message)) {
            qInfo().noquote() << level << message;
            return;
        }
        LogApi api = ApiService().log();
        detachTask(level == QLatin1String("error") ? api.error(message) : api.info(message), "log line");
    });
}

int LogApi::linesInFlight()
{
    return linesInFlightCounter().count;
}

QCoro::Task<> LogApi::flush(int boundMs)
{
    if (linesInFlightCounter().count == 0) co_return;
    auto drained = qCoro(&linesInFlightCounter(), &LinesInFlight::drained, std::chrono::milliseconds(boundMs));
    co_await drained;
}

#include "log_api.moc"
