/*
 * Passes each call on to ExternalOrderApi and settles who deals with a failure: reading the orders
 * lets it through, while the status changes go through statusChange, which answers false instead.
 */
#include "services/orvo/external_order_service.h"

#include "services/http/api_service/external_order_api/external_order_api.h"
#include "services/orvo/service_fallback.h"

namespace {
// The caller starts the request and hands its task over by move. The status word only goes into
// the text given to orFallback, such as "ExternalOrderService: mark ready".
QCoro::Task<bool> statusChange(QCoro::Task<bool> call, const char* status)
{
    return servicefallback::orFallback(std::move(call), false,
                                       QStringLiteral("ExternalOrderService: mark %1").arg(QLatin1String(status)));
}
}  // namespace

QCoro::Task<OnlineOrders> ExternalOrderService::getOnlineOrders()
{
    // Has no fallback, because an empty answer in place of a failure would look like there being
    // no online orders.
    return ExternalOrderApi().getOrders();
}

QCoro::Task<bool> ExternalOrderService::markCompleted()
{
    return statusChange(ExternalOrderApi().markCompleted(), "completed");
}

QCoro::Task<bool> ExternalOrderService::markReady()
{
    return statusChange(ExternalOrderApi().markReady(), "ready");
}

QCoro::Task<bool> ExternalOrderService::markRejected(QString staff, std::optional<QString> reason,
                                                     std::optional<QString> explanation)
{
    return statusChange(ExternalOrderApi().markRejected(std::move(staff), std::move(reason), std::move(explanation)),
                        "rejected");
}

QCoro::Task<bool> ExternalOrderService::markScheduled(QString staff, int minutes)
{
    return statusChange(ExternalOrderApi().markScheduled(std::move(staff), minutes), "scheduled");
}

QCoro::Task<bool> ExternalOrderService::markInprogress(QString staff, int minutes)
{
    return statusChange(ExternalOrderApi().markInprogress(std::move(staff), minutes), "inprogress");
}

QCoro::Task<bool> ExternalOrderService::markCatering(QString staff)
{
    return statusChange(ExternalOrderApi().markCatering(std::move(staff)), "catering");
}
