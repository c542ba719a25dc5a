/*
 * Looks up, batches and voids card transactions through the order server, and captures pending
 * ones on the built-in reader. Batch and void requests exist in two forms: one starts the request
 * and returns, the other waits and reports whether the status was 200. batchTransactions works
 * through a list in order, capturing on the reader first and marking the server's record after the
 * reader accepts. Lookup failures are recorded as crash reports and become empty results, while
 * capture failures go to the server's log.
 */
#include "services/orvo/transaction_service.h"

#include <cmath>

#include "extensions/cents.h"
#include "extensions/double_extension.h"
#include "local_storage/local_storage.h"
#include "platform/crash_report.h"
#include "platform/sunmi_card_reader.h"
#include "services/http/api_service/api_service.h"
#include "services/http/api_service/credit_card_api/credit_card_api.h"
#include "services/http/api_service/log_api/log_api.h"
#include "utils/uuid_utils.h"

const AsyncNotifierProvider<TransactionService> transactionServiceProvider(
    QStringLiteral("transactionServiceProvider"));

namespace {

QCoro::Task<> discard(QCoro::Task<HttpResponse> call)
{
    auto running = std::move(call);
    // The response is dropped, so its status has no effect on what the caller does next.
    co_await running;
}

void logBatchFailure(const QString& text)
{
    detachTask(ApiService().log().error(text), "batch failure log");
}

}  // namespace

qint64 TransactionService::tipCents(std::optional<double> tip)
{
    if (!tip) return 0;
    return Cents::fromAmount(*tip);
}

QCoro::Task<std::optional<CcTransactionResponse>> TransactionService::getTransaction(
    std::optional<QString> transactionId)
{
    if (!transactionId || transactionId->isEmpty()) co_return std::nullopt;
    const auto alive = keepAlive();
    // Any failure, including one while the answer is read, is recorded and becomes none, so a
    // caller cannot tell it from an unknown transaction.
    try {
        auto lookup = CreditCardApi().getTransaction(*transactionId);
        co_return co_await lookup;
    } catch (const std::exception&) {
        FirebaseCrashlyticsUtils::recordError(QStringLiteral("Get Transaction by id Failed - deviceId: ") +
                                              LocalStorage::deviceId());
        co_return std::nullopt;
    }
}

QCoro::Task<QList<TransactionResponse>> TransactionService::getUnbatchedTransactions()
{
    const auto alive = keepAlive();
    try {
        auto call = CreditCardApi().getUnbatchedTransactions();
        const HttpResponse answer = co_await call;
        const Json list = answer.decoded();
        if (!list.is_array()) throw std::runtime_error("the unbatched transactions are not a list");
        QList<TransactionResponse> out;
        // The list is built inside the try block: if one item cannot be read, the items before it
        // are discarded too and the result is empty.
        for (const auto& item : list) out.append(TransactionResponse::fromJson(item));
        co_return out;
    } catch (const std::exception&) {
        FirebaseCrashlyticsUtils::recordError(QStringLiteral("Get Unbatched Transactions Failed - deviceId: ") +
                                              LocalStorage::deviceId());
    }
    co_return QList<TransactionResponse>{};
}

QCoro::Task<> TransactionService::batchTransaction(QString posReferenceNumber)
{
    // Awaiting this method waits for the start of the request, not its answer; recordBatch is the
    // form to use when the outcome matters.
    detachTask(discard(CreditCardApi().batchTransaction(posReferenceNumber)), "batch transaction");
    co_return;
}

QCoro::Task<> TransactionService::voidTransaction(QString posReferenceNumber)
{
    detachTask(discard(CreditCardApi().voidTransaction(posReferenceNumber)), "void transaction");
    co_return;
}

QCoro::Task<bool> TransactionService::recordBatch(QString posReferenceNumber)
{
    const auto alive = keepAlive();
    auto call = CreditCardApi().batchTransaction(posReferenceNumber);
    const HttpResponse answer = co_await call;
    co_return answer.status == 200;
}

QCoro::Task<bool> TransactionService::recordVoid(QString posReferenceNumber)
{
    const auto alive = keepAlive();
    auto call = CreditCardApi().voidTransaction(posReferenceNumber);
    const HttpResponse answer = co_await call;
    co_return answer.status == 200;
}

QCoro::Task<> TransactionService::batchTransactions(QList<TransactionResponse> transactions)
{
    const auto alive = keepAlive();
    for (const auto& t : transactions) {
        const QString reference = t.posReferenceNumber.value_or(QString());
        const QString status = t.status.value_or(QString());
        // A voided transaction has nothing to capture, so it is marked batched without asking the
        // reader.
        if (status == QLatin1String("Void")) {
            auto mark = batchTransaction(reference);
            co_await mark;
            continue;
        }
        // Anything but a true isPendingCapture is passed over, and a void still under way is left
        // alone even when it is pending capture.
        if (status == QLatin1String("Pending Void") || t.isPendingCapture != true) continue;
        // The try block sits inside the loop so that one failed capture is logged and the next
        // transaction still gets its turn.
        try {
            if (!t.refNum) throw std::runtime_error("no transaction number");
            // Each capture gets an identifier of its own, generated from the terminal name.
            const QString uuid = UuidUtils::genUuid(LocalStorage::terminalName());
            auto capture = SunmiCardReader::captureOrder(uuid, *t.refNum, tipCents(t.tipAmount));
            const QString answerText = co_await capture;
            const Json answer = Json::parse(answerText.toStdString());
            if (!answer.is_object()) throw std::runtime_error("the reader's answer is not an object");
            // A missing field or one that is not a string reads as empty text, so a numeric
            // responseCode does not count as success.
            const auto text = [&](const char* key) {
                const auto it = answer.find(key);
                return it != answer.end() && it->is_string() ? QString::fromStdString(it->get<std::string>())
                                                             : QString();
            };
            const QString code = text("responseCode");
            // The server's record is marked after the reader reports "000"; with any other code it
            // stays unbatched and the code is logged.
            if (code == QLatin1String("000")) {
                auto mark = batchTransaction(reference);
                co_await mark;
            } else {
                // Passing all three values to one arg call fills the places in a single pass, so a
                // "%1" inside the reader's message stays as it is.
                logBatchFailure(QStringLiteral("batch failed - posReferenceNumber: %1, responseCode: %2, %3")
                                    .arg(reference, code, text("msg")));
            }
        } catch (const std::exception&) {
            logBatchFailure(QStringLiteral("batch failed - posReferenceNumber: ") + reference);
        }
    }
}
