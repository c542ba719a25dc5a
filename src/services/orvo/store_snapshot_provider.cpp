/*
 * Keeps the process's one applied store snapshot and passes each replacement to the holders in
 * every container. A holder registers itself when it is built, and swap stores the new snapshot
 * before telling the registered holders. Code without a container reads the same snapshot through
 * the free functions.
 */
#include "services/orvo/store_snapshot_provider.h"

#include <QPointer>

#include "local_storage/local_storage.h"
#include "models/general/branch/branch.h"
#include "services/orvo/store_lookups.h"

namespace {
StoreSnapshotPtr& current()
{
    static StoreSnapshotPtr snapshot;
    return snapshot;
}

// The holders of every container: the process has one applied configuration, and a swap in any
// of them reaches the screens of all (no window keeps an older one).
QList<QPointer<StoreSnapshotHolder>>& holders()
{
    // QPointer turns null when its holder is destroyed, so stale entries can be detected and
    // pruned.
    static QList<QPointer<StoreSnapshotHolder>> all;
    return all;
}
}  // namespace

StoreSnapshotPtr StoreSnapshotHolder::build()
{
    holders().removeAll(nullptr);
    // A holder that is built again must not be registered twice, or it would be notified twice per
    // swap.
    if (!holders().contains(this)) holders().append(this);
    return current();
}

std::shared_ptr<const Data> storeDataOf(ProviderContainer& window)
{
    const StoreSnapshotPtr store = window.read(storeSnapshotProvider);
    return store ? store->data() : nullptr;
}

void StoreSnapshotHolder::swap(StoreSnapshotPtr next)
{
    current() = next;
    // Iterates over a copy, since watchers reacting to setState may build holders and change the
    // list.
    const QList<QPointer<StoreSnapshotHolder>> live = holders();
    // A holder not yet registered by build still receives its own swap.
    if (!live.contains(this)) setState(next);
    for (const QPointer<StoreSnapshotHolder>& holder : live)
        if (holder) holder->setState(next);
}

void StoreSnapshotHolder::resetForTesting()
{
    current().reset();
}

const NotifierProvider<StoreSnapshotHolder> storeSnapshotProvider(QStringLiteral("storeSnapshotProvider"));

StoreSnapshotPtr currentStoreSnapshot()
{
    return current();
}

std::shared_ptr<const Data> currentStoreData()
{
    const auto& snapshot = current();
    return snapshot ? snapshot->data() : nullptr;
}

StoreLookups currentStoreLookups()
{
    return storeLookupsOver(current());
}

StoreLookups storeLookupsOver(StoreSnapshotPtr snapshot)
{
    const auto branch = LocalStorage::branch();
    return StoreLookups{std::move(snapshot),          LocalStorage::currentLanguage(),
                        LocalStorage::terminalName(), LocalStorage::companyId(),
                        LocalStorage::branchId(),     branch ? branch->name.value_or(QString()) : QString()};
}
