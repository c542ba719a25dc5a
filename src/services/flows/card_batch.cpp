/*
 * Turns the order server's unbatched transactions into a list of terminals and posts one batch
 * close for them; markAllBatched reads and reduces the list, then goes through record.
 */
#include "services/flows/card_batch.h"

#include "services/http/api_service/cc_transaction_api/cc_transaction_api.h"
#include "utils/bounded_text.h"
#include "utils/log_service.h"

QList<QString> CardBatch::terminalAddresses(const QList<CcTransactionResponse>& transactions)
{
    QList<QString> out;
    for (const CcTransactionResponse& t : transactions) {
        const QString address = t.terminalIP.value_or(QString());
        // Absent and empty addresses are both skipped; addresses A, none, B, A give A, B.
        if (!address.isEmpty() && !out.contains(address)) out << address;
    }
    return out;
}

QCoro::Task<MoneyPosting::Outcome> CardBatch::record(QList<QString> terminals, QString staff)
{
    auto closing = MoneyPosting::sentOnce(CcTransactionApi().sendBatchClose(std::move(terminals), std::move(staff)),
                                          QStringLiteral("Batch close"));
    co_return co_await closing;
}

QCoro::Task<MoneyPosting::Outcome> CardBatch::markAllBatched(QString staff)
{
    QList<CcTransactionResponse> unbatched;
    // Only the read is guarded here; whatever record yields or throws passes through to the
    // caller.
    try {
        auto loading = CcTransactionApi().getUnbatched();
        unbatched = co_await loading;
    } catch (const std::exception& e) {
        // Nothing was sent.
        LogService::info(QStringLiteral("unbatched transactions not read: ") + exceptionText(e));
        co_return MoneyPosting::Outcome::Refused;
    }
    // An empty list is not cut short: record still runs, with no terminals.
    auto recording = record(terminalAddresses(unbatched), std::move(staff));
    co_return co_await recording;
}
