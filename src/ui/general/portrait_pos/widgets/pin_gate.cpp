#include "ui/general/portrait_pos/widgets/pin_gate.h"

#include "ui/general/portrait_pos/widgets/portrait_pos_routes.h"
#include "ui/shell/router.h"

namespace handpos {

QCoro::Task<std::optional<Staff>> askStaff(PageContext context, QList<StaffPermission> permissions, bool skipPopup)
{
    if (!context.router) co_return std::nullopt;
    auto asking = context.router->pushForResult(PortraitPosPinRoute(std::move(permissions), {}, skipPopup));
    const RouteResult closed = co_await asking;  // unguarded: not a member; a free function; touches only its result
    if (!closed || !closed->canConvert<Staff>()) co_return std::nullopt;
    co_return closed->value<Staff>();
}

QCoro::Task<bool> checkPermission(PageContext context, QList<StaffPermission> permissions, bool skipPopup)
{
    auto asking = askStaff(context, std::move(permissions), skipPopup);
    const std::optional<Staff> staff =
        co_await asking;  // unguarded: not a member; a free function; touches only its result
    co_return staff.has_value();
}

}  // namespace handpos
