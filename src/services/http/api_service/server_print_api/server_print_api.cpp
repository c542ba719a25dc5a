/*
 * Sends print jobs to the order server, one method per kind of job. The public-looking wrappers
 * only shape the job's content as JSON; post adds the printer's address and id, sends the job to
 * the path of its kind and turns the answer into true or false. The client is set up to accept
 * error statuses as answers, so a refused job shows up as false, while exceptions for other
 * reasons still reach the caller.
 */
#include "services/http/api_service/server_print_api/server_print_api.h"

#include "models/orvo/print/print_request.h"

namespace {

std::shared_ptr<HttpClient> printClient()
{
    return orderserver::classWideClient(QStringLiteral("ServerPrintApi"), [] {
        auto client = orderserver::makeStandardClient(orderserver::kOrderPort);
        // The options are changed on a local copy, so they take effect only through setOptions
        // below.
        auto o = client->options();
        // With the upper limit at 599, a 404 or 500 comes back as an ordinary answer and post
        // returns false instead of throwing.
        o.maxStatus = 599;
        client->setOptions(o);
        return client;
    });
}

Json orNull(const std::optional<CcTransactionResponse>& t)
{
    // A default-constructed Json is null, so the key stays in the content with a null value.
    return t ? t->toJson() : Json();
}

}  // namespace

ServerPrintApi::ServerPrintApi() : ApiFamily(printClient()) {}

// All the jobs below pass through here. An empty content marks a job that needs nothing beyond the
// printer.
QCoro::Task<bool> ServerPrintApi::post(QString kind, QString printerIp, QString printerId, std::optional<Json> content)
{
    PrintRequest request;
    request.printerIp = printerIp;
    request.printerId = printerId;
    request.content = std::move(content);
    // The kind joins the path as it is, so it has to be a plain path word: "runner" gives
    // /v3/print/runner.
    HttpRequest r = jsonRequest("POST", QStringLiteral("/v3/print/") + kind, request.toJson());
    co_return apiresult::trueIff200(co_await send(std::move(r)));
}

QCoro::Task<bool> ServerPrintApi::printOrder(QString printerIp, QString printerId, Order order,
                                             std::optional<CcTransactionResponse> creditCardTransaction,
                                             bool isCustomerCC)
{
    // The wrapper is no coroutine: it builds the content at once and returns the task of post,
    // which owns its arguments. Each inner pair starts with a string, which makes the JSON library
    // build an object and not an array.
    return post("order", printerIp, printerId,
                Json{{"order", order.toJson()},
                     {"creditCardTransaction", orNull(creditCardTransaction)},
                     {"isCustomerCC", isCustomerCC}});
}

// printBalance comes before the transaction here, unlike the argument order of printOrder, so
// calls cannot be converted by changing the name alone.
QCoro::Task<bool> ServerPrintApi::printCardOrder(QString printerIp, QString printerId, CardOrder order,
                                                 bool printBalance,
                                                 std::optional<CcTransactionResponse> creditCardTransaction,
                                                 bool isCustomerCC)
{
    return post("card-order", printerIp, printerId,
                Json{{"order", order.toJson()},
                     {"creditCardTransaction", orNull(creditCardTransaction)},
                     {"printBalance", printBalance},
                     {"isCustomerCC", isCustomerCC}});
}

QCoro::Task<bool> ServerPrintApi::printRunner(QString printerIp, QString printerId, Order order,
                                              QList<QString> detailIds)
{
    return post("runner", printerIp, printerId,
                Json{{"order", order.toJson()}, {"detailIds", apijson::texts(detailIds)}});
}

QCoro::Task<bool> ServerPrintApi::printPacker(QString printerIp, QString printerId)
{
    return post("packer", printerIp, printerId, std::nullopt);
}

QCoro::Task<bool> ServerPrintApi::printSlip(QString printerIp, QString printerId, Order order)
{
    // The order itself is the content, without the "order" key that the order and runner jobs wrap
    // it in.
    return post("slip", printerIp, printerId, order.toJson());
}

// The two copy flags are neighbours of the same type, customer first, as are subtotal and tax;
// swapping a pair compiles without complaint and changes the print.
QCoro::Task<bool> ServerPrintApi::printCredit(QString printerIp, QString printerId, CcTransactionResponse transaction,
                                              bool forceCustomerCopy, bool forceMerchantCopy, double subtotal,
                                              double tax)
{
    return post("credit", printerIp, printerId,
                Json{{"creditCardTransaction", transaction.toJson()},
                     {"subtotal", subtotal},
                     {"tax", tax},
                     {"forcePrintMerchant", forceMerchantCopy},
                     {"forcePrintCustomer", forceCustomerCopy}});
}

QCoro::Task<bool> ServerPrintApi::openDrawer(QString printerIp, QString printerId)
{
    // Opening the drawer travels as a print job too, with no content.
    return post("drawer", printerIp, printerId, std::nullopt);
}

QCoro::Task<bool> ServerPrintApi::printAttendance(QString printerIp, QString printerId, Attendance attendance,
                                                  std::optional<Shift> shift)
{
    // A missing shift is sent as null, so the key is present either way.
    return post("attendance", printerIp, printerId,
                Json{{"attendance", attendance.toJson()}, {"shift", shift ? shift->toJson() : Json()}});
}

QCoro::Task<bool> ServerPrintApi::printBatch(QString printerIp, QString printerId,
                                             QList<CcTransactionResponse> transactions, QString staffName, bool isBatch,
                                             DateTime from, DateTime to)
{
    // Both ends of the period go out as ISO 8601 text, and an empty transaction list is still
    // sent.
    return post("batch", printerIp, printerId,
                Json{{"staffName", staffName.toStdString()},
                     {"isBatch", isBatch},
                     {"from", from.toIso8601String().toStdString()},
                     {"to", to.toIso8601String().toStdString()},
                     {"transactions", apijson::array(transactions)}});
}

QCoro::Task<bool> ServerPrintApi::printPayout(QString printerIp, QString printerId, Payout payout)
{
    // As with the summary and closeout jobs below, the model's own JSON is the whole content, so a
    // change to its toJson changes what the server receives.
    return post("payout", printerIp, printerId, payout.toJson());
}

QCoro::Task<bool> ServerPrintApi::printSummary(QString printerIp, QString printerId, PrintOrderSummaryReq summary)
{
    return post("summary", printerIp, printerId, summary.toJson());
}

QCoro::Task<bool> ServerPrintApi::printCloseout(QString printerIp, QString printerId, Closeout closeout)
{
    return post("closeout", printerIp, printerId, closeout.toJson());
}
