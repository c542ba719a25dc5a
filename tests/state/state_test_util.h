#pragma once

#include <memory>

#include <QTemporaryDir>

#include "local_storage/local_storage.h"
#include "local_storage/sp_util.h"
#include "models/orvo/data/data.h"
#include "support/store_snapshot_support.h"
#include "support/test_util.h"

namespace statetest {

// A preference store of its own in a temporary folder; restart() closes and reopens it as a new
// run of the program would.
class PreferenceStore {
public:
    PreferenceStore() { open(); }
    ~PreferenceStore()
    {
        SpUtil::resetForTesting();
        LocalStorage::resetRunStateForTesting();
    }
    void restart() { open(); }

private:
    void open()
    {
        SpUtil::resetForTesting();
        LocalStorage::resetRunStateForTesting();
        SpUtil::setStorePath(m_dir.path() + QStringLiteral("/preferences.json"));
        testutil::runTask(SpUtil::getInstance());
    }

    QTemporaryDir m_dir;
};

// Applies a store configuration for one test and takes it away again afterwards.
class AppliedData {
public:
    explicit AppliedData(Data data = {}) { apply(std::move(data)); }
    ~AppliedData() { withdraw(); }
    AppliedData(const AppliedData&) = delete;
    AppliedData& operator=(const AppliedData&) = delete;

    void apply(Data data) { testutil::applyStoreData(std::make_shared<const Data>(std::move(data))); }
    static void withdraw() { testutil::applyStoreData(nullptr); }
};

}  // namespace statetest
