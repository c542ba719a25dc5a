#include <gtest/gtest.h>

#include "demo_window_fixture.h"
#include "models/orvo/data/data.h"
#include "services/orvo/store_snapshot_provider.h"

namespace {

// The demo sign-in applies the demo configuration; the home page it opens finds it in force and
// does not apply it again.
TEST_F(DemoWindowTest, TheDemoRoadAppliesTheDemoDataOnce)
{
    QObject counter;
    int applies = 0;
    window->container().watch(storeSnapshotProvider, &counter, [&](const StoreSnapshotPtr&) { ++applies; });
    ASSERT_TRUE(signInToDemo());
    ASSERT_NE(waitFor(QStringLiteral("MainPageBody"), 10000), nullptr) << "the home page has loaded";
    EXPECT_EQ(applies, 1);
    ASSERT_TRUE(currentStoreData());
    EXPECT_FALSE(currentStoreData()->menuItems.isEmpty());
}

}  // namespace
