#pragma once

#include "models/orvo/store_snapshot.h"

// The lookups records take over a given snapshot (a window's, as its screens read it), with the
// preferences they show or stamp.
StoreLookups storeLookupsOver(StoreSnapshotPtr snapshot);
