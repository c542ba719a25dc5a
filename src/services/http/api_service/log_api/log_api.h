#pragma once

#include <memory>

#include <QString>

#include <qcorotask.h>

#include "services/http/client/http_client.h"

// Writes the program's log lines into the order server's log. Never reports failures: a line
// that cannot be delivered is lost.
class LogApi {
public:
    explicit LogApi(std::shared_ptr<HttpClient> client) : m_client(std::move(client)) {}

    QCoro::Task<> info(QString message);
    QCoro::Task<> error(QString message);
    // True when the server answered 200; false for anything else, failures included.
    QCoro::Task<bool> upload();

    // "T(<terminal name>), V(<version>): <message>".
    static QString logLine(const QString& message);
    // The "logger" query value: the device identifier on the counter POS, else the role.
    static QString logger();

    // Sends the lines of LogService to the order server from now on.
    static void installAsLogSink();

    // Lines sent and not yet answered, failed or timed out.
    static int linesInFlight();
    // Ends once no line is in flight, or after `boundMs` (the program waits here before it ends).
    static QCoro::Task<> flush(int boundMs);

    static constexpr int kTimeoutMs = 5000;

private:
    static QCoro::Task<> post(std::shared_ptr<HttpClient> client, QString path, QString message);

    std::shared_ptr<HttpClient> m_client;
};
