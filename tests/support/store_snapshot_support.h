#pragma once

#include <memory>

#include "models/orvo/data/data.h"
#include "models/orvo/store_snapshot.h"
#include "platform/provider/provider.h"
#include "services/orvo/store_snapshot_provider.h"

namespace testutil {

// A snapshot of just this document (no catalogue tables), as records see it.
inline StoreSnapshotPtr snapshotOf(std::shared_ptr<const Data> data)
{
    StoreSnapshot::Parts parts;
    parts.data = std::move(data);
    return std::make_shared<const StoreSnapshot>(std::move(parts));
}

inline StoreLookups lookupsOf(std::shared_ptr<const Data> data)
{
    StoreLookups lookups;
    lookups.store = snapshotOf(std::move(data));
    return lookups;
}

// Makes the snapshot current for the process through the provider's swap, as an apply does;
// none withdraws it.
inline void swapStoreSnapshot(StoreSnapshotPtr snapshot)
{
    ProviderContainer container;
    container.notifier(storeSnapshotProvider)->swap(std::move(snapshot));
}

inline void applyStoreData(std::shared_ptr<const Data> data)
{
    swapStoreSnapshot(data ? snapshotOf(std::move(data)) : nullptr);
}

}  // namespace testutil
