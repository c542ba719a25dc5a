/*
 * Loads the store's tip pools and runs the changes made to them. Create, edit, delete and payout
 * first wait for the order server and call refresh() only after success, so the list comes from
 * the server and is not patched locally. The selection is kept as an id in its own provider, and
 * selectedTipPoolProvider combines it with the list through selectedOf().
 */
#include "providers/tip_pools.h"

#include "utils/bounded_text.h"
#include "utils/log_service.h"

QCoro::Task<QList<TipPool>> TipPoolsNotifier::build()
{
    auto api = ref().read(tipPoolApiProvider);
    auto loading = api->getTipPools();
    co_return co_await loading;
}

QCoro::Task<> TipPoolsNotifier::refresh()
{
    auto keep = keepAlive();
    // The previous pools travel with the loading state, and with the error state below, so
    // watchers can go on showing them.
    setState(AsyncValue<QList<TipPool>>::loading(state().value()));
    try {
        auto api = ref().read(tipPoolApiProvider);
        auto loading = api->getTipPools();
        setData(co_await loading);
    } catch (...) {
        // A failed load ends as an error state and is not thrown on, so a create, edit or delete
        // that succeeded still returns its own result.
        setState(AsyncValue<QList<TipPool>>::error(std::current_exception(), state().value()));
    }
}

QCoro::Task<std::optional<TipPool>> TipPoolsNotifier::createTipPool(QString name, QString description)
{
    auto keep = keepAlive();
    auto asking = ref().read(tipPoolApiProvider)->createTipPool(name, description);
    std::optional<TipPool> made = co_await asking;
    // An empty answer means that nothing was made, so the list is not loaded again.
    if (made) {
        auto refreshing = refresh();
        co_await refreshing;
    }
    co_return made;
}

QCoro::Task<bool> TipPoolsNotifier::editTipPool(QString id, QString name, QString description)
{
    auto keep = keepAlive();
    auto asking = ref().read(tipPoolApiProvider)->editTipPool(id, name, description);
    const bool done = co_await asking;
    if (done) {
        auto refreshing = refresh();
        co_await refreshing;
    }
    co_return done;
}

QCoro::Task<bool> TipPoolsNotifier::deleteTipPool(QString id, QString deletedBy)
{
    auto keep = keepAlive();
    auto asking = ref().read(tipPoolApiProvider)->deleteTipPool(id, deletedBy);
    const bool done = co_await asking;
    if (done) {
        // The selection is cleared only if it points at the deleted pool. This happens before the
        // list loads again, and selectedOf() then falls back to the first pool.
        if (ProviderContainer* home = homeContainer(); home && home->read(selectedTipPoolIdProvider) == id)
            home->set(selectedTipPoolIdProvider, std::optional<QString>());
        auto refreshing = refresh();
        co_await refreshing;
    }
    co_return done;
}

QCoro::Task<TipPoolPayout::Result> TipPoolsNotifier::distributeTipPool(TipPool pool, TipPoolDistributionRequest request,
                                                                       std::shared_ptr<UiFeedback> ui)
{
    auto keep = keepAlive();
    auto asking =
        TipPoolPayout::distribute(ref().read(tipPoolApiProvider), std::move(pool), std::move(request), std::move(ui));
    TipPoolPayout::Result result = co_await asking;
    // The result is returned in either case; only a finished posting is worth a new load of the
    // list.
    if (result.posting.done()) {
        // Paid out whatever the list does next: the caller must hear of it.
        try {
            auto refreshing = refresh();
            co_await refreshing;
        } catch (const std::exception& e) {
            LogService::error(QStringLiteral("Tip pools not loaded again: ") + exceptionText(e));
        }
    }
    co_return result;
}

std::optional<TipPool> TipPoolsNotifier::selectedOf(const AsyncValue<QList<TipPool>>& pools,
                                                    const std::optional<QString>& id)
{
    // Past this check the list has at least one pool, which first() below requires.
    if (!pools.hasData() || pools.value()->isEmpty()) return std::nullopt;
    // With pools A and B, the id "B" gives B; no id, or the id of a pool that is gone, gives A.
    for (const auto& p : *pools.value())
        if (id && p.id == *id) return p;
    return pools.value()->first();
}

const Provider<std::shared_ptr<TipPoolApi>> tipPoolApiProvider(QStringLiteral("tipPoolApiProvider"),
                                                               [](Ref&) { return std::make_shared<TipPoolApi>(); });
const AsyncNotifierProvider<TipPoolsNotifier> tipPoolsProvider(QStringLiteral("tipPoolsProvider"),
                                                               ProviderLifetime::AutoDispose);
const StateProvider<std::optional<QString>> selectedTipPoolIdProvider(QStringLiteral("selectedTipPoolIdProvider"),
                                                                      std::optional<QString>(),
                                                                      ProviderLifetime::AutoDispose);
const Provider<std::optional<TipPool>> selectedTipPoolProvider(
    QStringLiteral("selectedTipPoolProvider"),
    [](Ref& ref) {
        // Both providers are watched, so a reload of the list or a new selection works out the
        // selected pool again.
        return TipPoolsNotifier::selectedOf(ref.watch(tipPoolsProvider), ref.watch(selectedTipPoolIdProvider));
    },
    ProviderLifetime::AutoDispose);
