#include "services/orvo/store_snapshot_provider.h"

#include "local_storage/local_storage.h"
#include "models/general/branch/branch.h"

namespace {
StoreSnapshotPtr& current()
{
    static StoreSnapshotPtr snapshot;
    return snapshot;
}
}  // namespace

StoreSnapshotPtr StoreSnapshotHolder::build() { return current(); }

void StoreSnapshotHolder::swap(StoreSnapshotPtr next)
{
    current() = next;
    setState(std::move(next));
}

void StoreSnapshotHolder::resetForTesting() { current().reset(); }

const NotifierProvider<StoreSnapshotHolder> storeSnapshotProvider(QStringLiteral("storeSnapshotProvider"));

StoreSnapshotPtr currentStoreSnapshot() { return current(); }

std::shared_ptr<const Data> currentStoreData()
{
    const auto& snapshot = current();
    return snapshot ? snapshot->data() : nullptr;
}

StoreLookups currentStoreLookups()
{
    const auto branch = LocalStorage::branch();
    return StoreLookups{current(),
                        LocalStorage::currentLanguage(),
                        LocalStorage::terminalName(),
                        LocalStorage::companyId(),
                        LocalStorage::branchId(),
                        branch ? branch->name.value_or(QString()) : QString()};
}
