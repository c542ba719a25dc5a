#pragma once

#include <QTemporaryDir>

#include "local_storage/local_storage.h"
#include "local_storage/sp_util.h"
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

}  // namespace statetest
