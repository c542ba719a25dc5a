#pragma once

// The secondary display's own way to the order server: it runs without the POS's services, so
// it posts its log lines, notifications and card records straight to port 5000 of the server
// address its route data names, each on a connection of its own.

#include <functional>
#include <optional>

#include <QByteArray>
#include <QList>
#include <QString>

#include <qcorotask.h>

#include "models/record.h"
#include "services/http/client/single_https_get.h"

namespace secondaryscreen {

// A post that gets no answer in this time counts as failed.
constexpr int kPostTimeoutMs = 15000;

// POST of a JSON body to `path` on port 5000 of `serverIp` (a plain host only; anything else is
// not sent and fails).
QCoro::Task<SingleExchange::Result> postJson(QString serverIp, QByteArray path, Json body,
                                             QList<std::pair<QByteArray, QByteArray>> headers = {});
// A GET of `path` on the same server.
QCoro::Task<SingleExchange::Result> getJson(QString serverIp, QByteArray path,
                                            QList<std::pair<QByteArray, QByteArray>> headers = {});
// The same, without waiting: the outcome is not looked at.
void postJsonAndForget(const QString& serverIp, const QByteArray& path, Json body,
                       QList<std::pair<QByteArray, QByteArray>> headers = {});

// Waits on the event loop.
QCoro::Task<> pause(int ms);

// Tests only: the order server's port (0 restores 5000).
void setServerPortForTesting(int port);

}  // namespace secondaryscreen

class SecondaryScreenLogService {
public:
    // Fire-and-forget: a line that cannot be posted is lost.
    static void info(const QString& serverIp, const QString& terminalName, const std::optional<QString>& version,
                     const QString& message);
    static void error(const QString& serverIp, const QString& terminalName, const std::optional<QString>& version,
                      const QString& message);

    // "T(<terminal>), V(<version>), Secondary Screen: <message>", with card data masked.
    static QString line(const QString& terminalName, const std::optional<QString>& version, const QString& message);
};
