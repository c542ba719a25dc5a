#pragma once

#include <memory>

#include <QString>

#include <qcorotask.h>

#include "services/http/api_service/api_family.h"

// The order server's print service (port 5001) and its printer-mapping endpoints (port 5000).
class PrinterApi : public ApiFamily {
public:
    PrinterApi();

    // Hands a freshly fetched configuration document to the print service; never fails.
    QCoro::Task<> data(Json configuration);

    QCoro::Task<bool> setPrintMethod(QString printMethod);
    // The body's "print-method" on 200; "image" for anything else, failures included.
    QCoro::Task<QString> getPrintMethod();

protected:
    // A default client (no headers, statuses 200 to 299) for one call on port 5000 with "pos_id".
    static std::shared_ptr<HttpClient> mappingClient();
    static HttpRequest mappingRequest(QByteArray method, const QString& path);
};
