/*
 * Runs the guards of the counter's "/" and the table-side "/em-v1-home", then checks who is signed
 * in. The counter tests build the route table from a bare ProviderContainer and call the guard
 * function directly, without a window; the table-side tests open a TabletOrder window and push the
 * route through its router. Settings go in through LocalStorage, staff through the staff service
 * and the configured staff list through the store snapshot. A guard can finish its work after it
 * has returned, so the tests store settings, sign in, arrive, and then wait or process events
 * before they look.
 */
#include <gtest/gtest.h>

#include "loopback_ui_test.h"
#include "models/general/branch/branch.h"
#include "models/orvo/data/data.h"
#include "providers/config_sync.h"
#include "providers/device_mode_providers.h"
#include "providers/pos_terminal_settings.h"
#include "route_config/landscape_pos_config/landscape_pos_router.h"
#include "route_config/tablet_order_config/tablet_order.h"
#include "route_config/tablet_order_config/tablet_order_router.h"
#include "services/orvo/staff_service.h"
#include "support/store_snapshot_support.h"

// The guards of the counter POS home and the e-menu home: what they change on each arrival, and
// that the route always opens.
namespace {

Staff staffNamed(int id, const QString& nickName)
{
    Staff staff;
    staff.id = id;
    staff.nickName = nickName;
    return staff;
}

// Two layers collapse into one here: a provider that has no data yet and a provider whose data is
// "nobody" both give nullopt. A test that sees nullopt cannot tell the two apart.
std::optional<Staff> currentStaff(ProviderContainer& container)
{
    const auto value = container.read(staffServiceProvider);
    return value.hasData() ? *value.value() : std::nullopt;
}

// The id is optional too, so nullopt means nobody is signed in or the staff member has no id.
std::optional<int> currentStaffId(ProviderContainer& container)
{
    const auto staff = currentStaff(container);
    return staff ? staff->id : std::nullopt;
}

// Runs the sign-in to its end and reads it back, so a guard starts from a known staff member. A
// failed ASSERT leaves this helper only; the calling test goes on.
void signIn(ProviderContainer& container, const Staff& staff)
{
    ASSERT_TRUE(testutil::runTask(container.notifier(staffServiceProvider)->setStaff(staff)));
    ASSERT_EQ(currentStaffId(container), staff.id);
}

class GuardTest : public LoopbackUiTest {
protected:
    static void storeBranch()
    {
        Branch branch;
        branch.id = QStringLiteral("br-1");
        LocalStorage::setBranch(branch);
        LocalStorage::setBranchId(QStringLiteral("br-1"));
    }
    // Stores a fresh settings record, so every field other than autoLogout is at its default.
    static void setAutoLogout(bool on)
    {
        PosTerminalSetting setting;
        setting.generalSetting.home.autoLogout = on;
        LocalStorage::setPosTerminalSetting(setting);
    }
    // Counts over the server's whole request log. Nothing resets it between arrivals, so two
    // arrivals are awaited as "at least 2".
    int syncRequests() const
    {
        return int(std::count_if(server.requests().begin(), server.requests().end(),
                                 [](const auto& r) { return r.rawPath == "/service/last-sync-time"; }));
    }
};

// The home guard as the counter POS table holds it.
bool arriveAtCounterHome(ProviderContainer& container)
{
    // Relies on the home being the first entry of the table; the path check below reports it if
    // the order changes.
    const auto routes = LandscapePosRouter::routes(container);
    const RouteEntry& home = routes.front();
    EXPECT_EQ(home.path, "/");
    EXPECT_EQ(home.guards.size(), 1);
    return home.guards.front()(RouteInfo{home.path, home.name, {}});
}

TEST_F(GuardTest, CounterHomeBeforeAnyBranchDoesNothing)
{
    // Auto logout is on, so the missing branch is the only reason left for Ann to stay signed in.
    setAutoLogout(true);
    ProviderContainer container;
    signIn(container, staffNamed(1, QStringLiteral("Ann")));
    EXPECT_TRUE(arriveAtCounterHome(container));
    QCoreApplication::processEvents();
    EXPECT_EQ(currentStaffId(container), 1);
    EXPECT_FALSE(container.contains(lastSyncTimeProvider)) << "no refresh of the last sync time";
    EXPECT_EQ(syncRequests(), 0);
}

TEST_F(GuardTest, CounterHomeSignsOutOnEveryArrivalWhenAskedTo)
{
    storeBranch();
    setAutoLogout(true);
    ProviderContainer container;
    // Both rounds use the same container, so a guard that acted on the first arrival only would
    // leave Ann signed in on the second.
    for (int arrival = 1; arrival <= 2; ++arrival) {
        SCOPED_TRACE(arrival);
        // The same staff member comes back from the order page.
        signIn(container, staffNamed(1, QStringLiteral("Ann")));
        EXPECT_TRUE(arriveAtCounterHome(container));
        EXPECT_TRUE(testutil::waitUntil([&] { return !currentStaff(container); }));
    }
    EXPECT_TRUE(testutil::waitUntil([&] { return syncRequests() >= 2; })) << "the last sync time is asked for again";
}

TEST_F(GuardTest, CounterHomeKeepsTheStaffWithoutAutoLogout)
{
    storeBranch();
    setAutoLogout(false);
    ProviderContainer container;
    signIn(container, staffNamed(1, QStringLiteral("Ann")));
    EXPECT_TRUE(arriveAtCounterHome(container));
    // The refresh is the guard's last step; once it is asked for, the guard is done.
    ASSERT_TRUE(testutil::waitUntil([&] { return syncRequests() >= 1; }));
    QCoreApplication::processEvents();
    EXPECT_EQ(currentStaffId(container), 1);
}

class EMenuGuardTest : public GuardTest {
protected:
    void SetUp() override
    {
        GuardTest::SetUp();
        // The branch has to be stored before the window opens: a table-side home that finds no
        // branch replaces the stack with the login route.
        storeBranch();
        openWindow<TabletOrder>();
    }
    ProviderContainer& container() { return window->container(); }
    static void setMode(const QString& mode)
    {
        TabletOrderSetting setting;
        setting.mode = mode;
        LocalStorage::setTabletOrderSetting(setting);
    }
    // As the window's own configuration load swaps it in.
    void configureStaff(QList<Staff> staffs)
    {
        // The snapshot is swapped as a whole, and this one holds nothing but the staff list.
        auto data = std::make_shared<Data>();
        data->staffs = std::move(staffs);
        container().notifier(storeSnapshotProvider)->swap(testutil::snapshotOf(data));
    }
    void enterEMenuHome()
    {
        ASSERT_TRUE(window->router().push(QStringLiteral("/em-v1-home")));
        EXPECT_EQ(currentPath(), "/em-v1-home") << "the guard never holds the page back";
    }
};

TEST_F(EMenuGuardTest, SelfOrderSignsInTheConfiguredSelfOrderStaff)
{
    struct Case {
        const char* what;
        QString mode;
        std::optional<Staff> signedIn;
        QList<Staff> configured;
        std::optional<int> expected;
    };
    const Staff ann = staffNamed(1, QStringLiteral("Ann"));
    const Staff selfOrder = staffNamed(9, QStringLiteral("Self order"));
    const Staff secondSelfOrder = staffNamed(10, QStringLiteral("Self order"));
    // The first case starts with Ann (1) and the configured ids 1, 9 and 10; the first "Self
    // order" is 9, so 9 is expected. The third starts with 10 signed in and expects 10 although 9
    // comes first in the list: the present staff member's name counts before the list is searched.
    const QList<Case> cases{
        {"another staff member is replaced by the first \"Self order\"",
         "selfOrder",
         ann,
         {ann, selfOrder, secondSelfOrder},
         9},
        {"nobody signed in", "selfOrder", std::nullopt, {selfOrder}, 9},
        {"a \"Self order\" staff member already signed in stays",
         "selfOrder",
         secondSelfOrder,
         {selfOrder, secondSelfOrder},
         10},
        {"without a \"Self order\" staff member nobody is left", "selfOrder", ann, {ann}, std::nullopt},
        {"the name is matched exactly",
         "selfOrder",
         ann,
         {ann, staffNamed(11, QStringLiteral("self order"))},
         std::nullopt},
        {"other table-side modes switch too", "digitalMenu", ann, {selfOrder}, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Takes the previous case's e-menu page off the stack, so that the push below is a new
        // arrival.
        window->router().replaceAll(QStringLiteral("/home"));
        setMode(c.mode);
        // The mode was written straight to storage, so the provider must be made to read it again.
        container().invalidate(tabletOrderModeProvider);
        configureStaff(c.configured);
        ASSERT_TRUE(testutil::runTask(container().notifier(staffServiceProvider)->setStaff(c.signedIn)));
        enterEMenuHome();
        // Where the expected id is the one already signed in, as with 10 in the third case, this
        // holds at once; the check after processEvents is then the one that tells.
        EXPECT_TRUE(testutil::waitUntil([&] { return currentStaffId(container()) == c.expected; }, 2000))
            << "now " << currentStaffId(container()).value_or(-1);
        // And it stays so once the guard's work is through.
        QCoreApplication::processEvents();
        EXPECT_EQ(currentStaffId(container()), c.expected);
    }
}

TEST_F(EMenuGuardTest, StaffOrderingKeepsTheSignedInStaff)
{
    setMode(QStringLiteral("staffOrder"));
    // A "Self order" staff member is there to switch to, so a wrong switch would show as 9 instead
    // of 1.
    configureStaff({staffNamed(9, QStringLiteral("Self order"))});
    signIn(container(), staffNamed(1, QStringLiteral("Ann")));
    enterEMenuHome();
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(currentStaffId(container()), 1);
}

TEST_F(EMenuGuardTest, BeforeTheConfigurationIsLoadedNothingChanges)
{
    // With no snapshot there is no staff list to search. Ann must then stay, unlike the case of a
    // loaded list without "Self order", where she is signed out.
    container().notifier(storeSnapshotProvider)->swap(nullptr);
    signIn(container(), staffNamed(1, QStringLiteral("Ann")));
    enterEMenuHome();
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(currentStaffId(container()), 1);
    EXPECT_EQ(window->router().currentPage()->objectName(), "EMenuV1TabletOrderHomePage");
    screenshot(QStringLiteral("tablet_order_emenu_home"));
}

}  // namespace
