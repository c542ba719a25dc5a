#pragma once

#include <memory>
#include <optional>

#include <QList>

#include <QString>

#include <qcorotask.h>

#include "models/general/order/order.h"
#include "models/orvo/payment/cc_transaction_response.h"
#include "models/orvo/print/print_request.h"
#include "services/http/api_service/api_family.h"

// The order server's print service (port 5001) and its printer-mapping endpoints (port 5000).
class PrinterApi : public ApiFamily {
public:
    PrinterApi();

    // Hands a freshly fetched configuration document to the print service; never fails.
    QCoro::Task<> data(Json configuration);
    // The same copy from the document's text as it was received, without decoding it again.
    QCoro::Task<> dataText(QByteArray configuration);

    // A sales receipt with its card slips on a printer named by identifier (the print service).
    QCoro::Task<bool> orderCC(QString printerId, Order order, bool cashDrawer,
                              std::optional<QList<CcTransactionResponse>> transactions);
    QCoro::Task<bool> saveSharedPrintersMapping(QList<PrinterMapper> mappings);
    QCoro::Task<QList<PrinterMapper>> getPrintersMapping();
    QCoro::Task<bool> setPrintMethod(QString printMethod);
    // The body's "print-method" on 200; "image" for anything else, failures included.
    QCoro::Task<QString> getPrintMethod();

protected:
    // A default client (no headers, statuses 200 to 299) for one call on port 5000 with "pos_id".
    static std::shared_ptr<HttpClient> mappingClient();
    static HttpRequest mappingRequest(QByteArray method, const QString& path);
};
