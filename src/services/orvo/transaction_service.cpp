#include "services/orvo/transaction_service.h"

#include "local_storage/local_storage.h"
#include "platform/crash_report.h"
#include "services/http/api_service/api_service.h"
#include "services/http/api_service/credit_card_api/credit_card_api.h"

const AsyncNotifierProvider<TransactionService> transactionServiceProvider(
    QStringLiteral("transactionServiceProvider"));

QCoro::Task<std::optional<CcTransactionResponse>> TransactionService::getTransaction(
    std::optional<QString> transactionId)
{
    if (!transactionId || transactionId->isEmpty()) co_return std::nullopt;
    const auto alive = keepAlive();
    try {
        auto lookup = CreditCardApi().getTransaction(*transactionId);
        co_return co_await lookup;
    } catch (const std::exception&) {
        FirebaseCrashlyticsUtils::recordError(QStringLiteral("Get Transaction by id Failed - deviceId: ") +
                                              LocalStorage::deviceId());
        co_return std::nullopt;
    }
}
