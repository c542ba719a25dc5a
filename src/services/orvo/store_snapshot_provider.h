#pragma once

#include "models/orvo/store_snapshot.h"
#include "platform/provider/provider.h"

// The applied store configuration of this window. Only an apply replaces it, always whole, and
// every replacement tells the watchers (screens redraw on it), even when nothing differs.
class StoreSnapshotHolder : public Notifier<StoreSnapshotPtr> {
public:
    // The process's current snapshot (none before the first apply).
    StoreSnapshotPtr build() override;
    // Makes `next` current here and for the process.
    void swap(StoreSnapshotPtr next);
    // Forgets the process's snapshot (start of a test).
    static void resetForTesting();
};

extern const NotifierProvider<StoreSnapshotHolder> storeSnapshotProvider;

// The window's store configuration document; none before the first apply.
std::shared_ptr<const Data> storeDataOf(ProviderContainer& window);

// The snapshot last swapped in, for code without a container; none before the first apply.
StoreSnapshotPtr currentStoreSnapshot();
// The current snapshot's configuration document; none before the first apply.
std::shared_ptr<const Data> currentStoreData();
// The lookups records take: the current snapshot with the preferences they show or stamp.
StoreLookups currentStoreLookups();
