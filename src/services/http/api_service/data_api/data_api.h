#pragma once

#include <QByteArray>
#include <QString>

#include <qcorotask.h>

#include "models/general/branch/branch.h"
#include "services/http/api_service/api_family.h"

struct Data;

// The store configuration and the server's terminal registry.
class DataApi : public ApiFamily {
public:
    DataApi();

    // The server's last sync time as "MM/dd/yyyy hh:mm:ss AM" in local time; "" for an empty
    // answer; the current time in demo mode, without a request.
    QCoro::Task<QString> getLastSyncTime();
    // The store configuration of the branch as the server sent it (the body's text); the reader
    // of the document is the caller's. After it, the family's client runs without the
    // interceptor, on the server address of this call.
    QCoro::Task<QByteArray> getDataText(QString companyId, QString branchId);
    // The same fetch for the branch, read as the configuration document (a body that is not a
    // JSON object fails the call).
    QCoro::Task<Data> getData(Branch branch);
    QCoro::Task<QString> getTerminalName(QString computerName);
    QCoro::Task<bool> setTerminalName(QString terminalName);
    QCoro::Task<Json> getTerminals();
    QCoro::Task<bool> dataInvalidate();
    QCoro::Task<bool> invalidateFloor();
    QCoro::Task<> menuItemInvalidate(QString menuItemId);
    QCoro::Task<> cancelReload();

    static constexpr int kFetchTimeoutMs = 15000;

private:
    QCoro::Task<HttpResponse> fetchData(QString companyId, QString branchId);
};
