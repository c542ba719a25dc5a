#pragma once

// The counter POS set up on branch "br-1" of company "co-1" as terminal "till-7", with the order
// server a fake on 127.0.0.1 and the event channel's key of the frame encoder. No test framework:
// the benchmarks that drive the counter's screens use it too (ui/counter_pos_fixture.h adds the
// window fixtures).

#include "models/orvo/data/data.h"
#include "services/http/order_server.h"
#include "services/orvo/staff_service.h"
#include "services/orvo/store_snapshot_provider.h"
#include "support/fake_order_server.h"
#include "support/role_device.h"
#include "support/test_util.h"
#include "ui/general/landscape_pos/pages/main_page/main_page.h"

namespace counterpostest {

// For a fixture that holds its own fake server (the counter's window fixtures take
// `CounterPosUiTest`). False when the fake server could not listen.
inline bool useBranchOn(FakeOrderServer& server, bool live = false)
{
    if (!server.listen()) return false;
    orderserver::setPortOverrideForTests(orderserver::kOrderPort, server.port());
    LocalStorage::setServerIp(QStringLiteral("127.0.0.1"));
    roletest::useDevice(roletest::counterPos(live));
    return true;
}

// The branch on the fake server, live (not the demo), in English.
inline bool useLiveBranchOn(FakeOrderServer& server)
{
    return useBranchOn(server, true);
}

// Signs in the store's staff member of that nickname; false when there is none.
inline bool signInAs(ProviderContainer& container, const QString& nick)
{
    const auto data = currentStoreData();
    if (!data) return false;
    for (const Staff& s : data->staffs)
        if (s.nickName == nick) return testutil::runTask(container.notifier(staffServiceProvider)->setStaff(s));
    return false;
}

// The home page loads at once, as on a program just started.
inline void freshHomePage()
{
    MainPage::setRetryDelayForTesting(0);
    MainPage::resetFirstLoadForTesting();
}

// Leaves the event channel, the order server's ports and the event key as the test found them.
inline void releaseChannels()
{
    orderserver::clearPortOverridesForTests();
    roletest::releaseDevice();
}

}  // namespace counterpostest
