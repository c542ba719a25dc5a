#pragma once

#include <QString>

#include <qcorotask.h>

#include "services/http/api_service/api_family.h"

// The store configuration and the server's terminal registry.
class DataApi : public ApiFamily {
public:
    DataApi();

    // The server's last sync time as "MM/dd/yyyy hh:mm:ss AM" in local time; "" for an empty
    // answer; the current time in demo mode, without a request.
    QCoro::Task<QString> getLastSyncTime();
    QCoro::Task<QString> getTerminalName(QString computerName);
    QCoro::Task<bool> setTerminalName(QString terminalName);
    QCoro::Task<Json> getTerminals();
    QCoro::Task<bool> dataInvalidate();
    QCoro::Task<bool> invalidateFloor();
    QCoro::Task<> menuItemInvalidate(QString menuItemId);
    QCoro::Task<> cancelReload();

    static constexpr int kFetchTimeoutMs = 15000;
};
