#include "ui/general/landscape_pos/widgets/pos_frame_actions.h"

#include <QPointer>

#include "platform/run_for.h"
#include "providers/taking_order.h"
#include "ui/shell/router.h"

const StateProvider<bool> deviceOperationRunningProvider(QStringLiteral("deviceOperationRunningProvider"), false);
const StateProvider<std::function<void()>> releaseHeldOrderProvider(
    QStringLiteral("releaseHeldOrderProvider"), [](Ref& ref) {
        // Going home the way the app bar's home does: the server lets go of whatever this
        // terminal still holds. Nothing waits for it.
        QPointer<ProviderContainer> container(&ref.container());
        return std::function<void()>([container] {
            if (container) posframe::releaseHeldOrder(*container, true);
        });
    });

namespace posframe {

void releaseHeldOrder(ProviderContainer& container, bool forceUnlock)
{
    auto order = container.notifier(takingOrderProvider);
    // Started with the window current: the release reaches the server when the page that asked
    // for it is leaving.
    runFor(
        &container, [order, forceUnlock] { return order->unsubscribeFromOrder(forceUnlock); }, [](bool) {}, {},
        {.what = QStringLiteral("release the held order")});
}

namespace {
QString pathOf(const Router& router, const QString& name)
{
    const RouteEntry* entry = router.find(RouteRequest::byName(name));
    return entry ? entry->path : QString();
}
}  // namespace

bool pathBelowTopIs(const Router& router, const char* path)
{
    const QStringList names = router.stackNames();
    return names.size() >= 2 && pathOf(router, names[names.size() - 2]) == QLatin1String(path);
}

bool stackHasPath(const Router& router, const char* path)
{
    for (const QString& name : router.stackNames())
        if (pathOf(router, name) == QLatin1String(path)) return true;
    return false;
}

}  // namespace posframe
