/*
 * Sends the order server's card-transaction requests: lookups, tips, signatures, refunds, voids
 * and batches. Every object of this class uses a client obtained under one class-wide name, so
 * settings belong to the class and not to the object. Where an operation comes in two forms, both
 * send the same request and differ in how the answer is handed back: as a record, as an optional
 * that needs status 200, or as the raw response. Failures while sending pass to the awaiting
 * caller, except when storing a signature.
 */
#include "services/http/api_service/cc_transaction_api/cc_transaction_api.h"

#include "services/http/client/http_environment.h"

namespace {
const QString kApi = QStringLiteral("/api/creditcard");
const QString kV2 = QStringLiteral("/v2/creditcard");
constexpr int kBusinessDayStartHour = 6;
}  // namespace

CcTransactionApi::CcTransactionApi()
    : ApiFamily(orderserver::standardClassWideClient(QStringLiteral("CcTransactionApi")))
{
}

// The calendar date of the local time picks the day, and the hour is ignored. A time of 02:00 on
// the 5th gives 06:00 on the 5th to 06:00 on the 6th, not the business day still running at 02:00.
std::pair<DateTime, DateTime> CcTransactionApi::businessDay(const DateTime& day)
{
    const QDate date = day.toLocal().date();
    // The end is built from the next date instead of adding 24 hours, so both ends stay at 06:00
    // local time when the clocks change in between. QDate also handles the end of a month or year.
    const QDate next = date.addDays(1);
    const auto at = [](const QDate& d) {
        // fromParts may yield no value; a default DateTime then takes its place, so businessDay
        // itself reports no failure.
        return DateTime::fromParts(d.year(), d.month(), d.day(), kBusinessDayStartHour).value_or(DateTime());
    };
    return {at(date), at(next)};
}

QCoro::Task<QList<CcTransactionResponse>> CcTransactionApi::getOrderCreditCardTransactions()
{
    co_return apiresult::listIff200<CcTransactionResponse>(
        co_await send(HttpRequest::get(kApi + "/transactions/order")));
}

QCoro::Task<QList<CcTransactionResponse>> CcTransactionApi::getCurrentCardOrderCreditCardTransactions()
{
    co_return apiresult::listIff200<CcTransactionResponse>(
        co_await send(HttpRequest::get(kApi + "/transactions/card-order")));
}

QCoro::Task<QList<CcTransactionResponse>> CcTransactionApi::getCardOrderCreditCardTransactions(QString cardOrderId)
{
    HttpRequest r = HttpRequest::get(kApi + "/transactions/card-order/" + http::pathSegment(cardOrderId));
    co_return apiresult::listIff200<CcTransactionResponse>(co_await send(std::move(r)));
}

QCoro::Task<QList<CcTransactionResponse>> CcTransactionApi::getTransactions(DateTime day)
{
    const auto [start, end] = businessDay(day);
    HttpRequest r = HttpRequest::get(kApi + "/transactions/date", {{"start", start}, {"end", end}});
    co_return apiresult::list<CcTransactionResponse>(co_await send(std::move(r)));
}

QCoro::Task<QList<CcTransactionResponse>> CcTransactionApi::getUnbatched()
{
    co_return apiresult::list<CcTransactionResponse>(co_await send(HttpRequest::get(kV2 + "/transactions/unbatched")));
}

QCoro::Task<CcTransactionResponse> CcTransactionApi::tipAdjust(QString transactionId, double tip)
{
    // Goes through sendTipAdjust so that both forms send an identical body.
    co_return apiresult::record<CcTransactionResponse>(co_await sendTipAdjust(std::move(transactionId), tip));
}

QCoro::Task<HttpResponse> CcTransactionApi::sendTipAdjust(QString transactionId, double tip)
{
    // The signature key is sent as an explicit JSON null; an actual signature is sent separately
    // by the signature method.
    HttpRequest r =
        jsonRequest("POST", kV2 + "/tip/adjust",
                    Json{{"transactionID", transactionId.toStdString()}, {"tip", tip}, {"signature", nullptr}});
    co_return co_await send(std::move(r));
}

QCoro::Task<bool> CcTransactionApi::markTipAdjusted(QString transactionId)
{
    HttpRequest r = HttpRequest::post(kApi + "/tip/mark-adjusted", {{"transaction_id", transactionId}});
    co_return apiresult::trueIff200(co_await send(std::move(r)));
}

QCoro::Task<bool> CcTransactionApi::signature(QString transactionId, QString signature)
{
    HttpRequest r =
        jsonRequest("POST", kV2 + "/signature",
                    Json{{"transactionID", transactionId.toStdString()}, {"signature", signature.toStdString()}});
    // Any exception from sending or from reading the answer ends as false, so a caller can't tell
    // a refusal from a lost connection. Building the request stays outside the try, so an error
    // there still reaches the caller.
    try {
        co_return apiresult::trueIff200(co_await send(std::move(r)));
    } catch (...) {
    }
    co_return false;
}

// Shared by refund and refundRecord, so a change to the body reaches both.
HttpRequest CcTransactionApi::refundRequest(const QString& staff, const PaymentResponse& response)
{
    Json body = response.toJson();
    // Set after toJson so that these values replace any that it wrote under the same keys.
    body["POSReferenceNumber"] = apijson::value(response.ecrRefNum);
    if (const auto type = HttpEnvironment::current().creditTerminalType())
        body["creditTerminalType"] = type->toStdString();
    body["RefNum"] = apijson::value(response.transactionNumber);
    HttpRequest r = jsonRequest("POST", kApi + "/refund", body);
    r.query.add("staff", staff);
    return r;
}

HttpRequest CcTransactionApi::voidRequest(const QString& staff, const QString& transactionId)
{
    return jsonRequest("POST", kV2 + "/void",
                       Json{{"staff", staff.toStdString()}, {"transactionID", transactionId.toStdString()}});
}

QCoro::Task<CcTransactionResponse> CcTransactionApi::refund(QString staff, PaymentResponse response)
{
    // The references given to refundRequest are used up before the first suspension: the request
    // is complete when send receives it. The two parameters are by-value copies held by the
    // coroutine.
    co_return apiresult::record<CcTransactionResponse>(co_await send(refundRequest(staff, response)));
}

QCoro::Task<std::optional<CcTransactionResponse>> CcTransactionApi::refundRecord(QString staff,
                                                                                 PaymentResponse response)
{
    co_return apiresult::recordIff200<CcTransactionResponse>(co_await send(refundRequest(staff, response)));
}

QCoro::Task<CcTransactionResponse> CcTransactionApi::remove(QString staff, QString transactionId)
{
    // Despite its name this deletes nothing by HTTP: it posts the same void request as voidRecord
    // and reads the answer without requiring status 200.
    co_return apiresult::record<CcTransactionResponse>(co_await send(voidRequest(staff, transactionId)));
}

QCoro::Task<std::optional<CcTransactionResponse>> CcTransactionApi::voidRecord(QString staff, QString transactionId)
{
    co_return apiresult::recordIff200<CcTransactionResponse>(co_await send(voidRequest(staff, transactionId)));
}

QCoro::Task<std::optional<CcTransactionResponse>> CcTransactionApi::incrementalAuth(QString transactionId,
                                                                                    QString staff, double amount)
{
    // The key here is spelled transactionId, while the tip, signature and void bodies use
    // transactionID. Keep the difference in mind before sharing a body builder between them.
    HttpRequest r = jsonRequest(
        "POST", kV2 + "/incremental-auth",
        Json{{"transactionId", transactionId.toStdString()}, {"amount", amount}, {"staff", staff.toStdString()}});
    co_return apiresult::recordIff200<CcTransactionResponse>(co_await send(std::move(r)));
}

QCoro::Task<bool> CcTransactionApi::batchClose(QList<QString> terminalAddresses, QString staff)
{
    co_return apiresult::trueIff200(co_await sendBatchClose(std::move(terminalAddresses), std::move(staff)));
}

QCoro::Task<HttpResponse> CcTransactionApi::sendBatchClose(QList<QString> terminalAddresses, QString staff)
{
    // The terminal addresses make up the whole body, which leaves no place for the staff name
    // there; it goes into the query.
    HttpRequest r = jsonRequest("POST", kApi + "/batch", apijson::texts(terminalAddresses));
    r.query.add("staff", staff);
    co_return co_await send(std::move(r));
}

QCoro::Task<bool> CcTransactionApi::markBatched(QString transactionId)
{
    // Differs from the batch-close route just by the id after "/batch/", and has no body or staff
    // name.
    co_return apiresult::trueIff200(
        co_await send(HttpRequest::post(kApi + "/batch/" + http::pathSegment(transactionId))));
}
