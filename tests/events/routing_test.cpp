/*
 * Checks which handlers an incoming event reaches and how handlers are added and removed. The
 * routing half sends frames through a fake channel server over a real connection and compares what
 * a Recorder noted with a table of expected calls. The other half decodes frames directly, without
 * a connection, and looks at delays, owners, removal by id and handlers that throw or change their
 * own list. Both depend on the fixture's identity, company c1 and device dev-1, to decide what is
 * addressed to this terminal.
 */
#include <gtest/gtest.h>

#include <QStringList>

#include "events_fixture.h"
#include "models/general/menu/menu_item.h"
#include "support/fake_event_channel.h"

namespace {

// Records every handler kind's calls as "kind[:argument]".
struct Recorder {
    // The handlers capture this recorder, so they are tied to an owner inside it and are removed
    // when the recorder goes out of scope at the end of a test.
    QObject owner;
    QStringList calls;

    Recorder()
    {
        using M = UdpEventManager;
        M::AddUpdateOrderEventHandler(&owner, [this](const QString& s) { calls << "order:" + s; });
        M::AddAnOrderSomewhereUpdatedEventHandler(&owner, [this](const QString& s) { calls << "saved:" + s; });
        M::AddReturnHomeEventHandler(&owner, [this] { calls << "home"; });
        M::AddUpdateFloorPlanEventHandler(&owner, [this] { calls << "floor"; });
        M::AddUpdateBarPlanEventHandler(&owner, [this] { calls << "bar"; });
        M::AddUpdateOnlineOrderEventHandler(&owner, [this] { calls << "online"; });
        // An item without an id is noted as -1 and one without notes as empty text, so id 7 with
        // notes Tea becomes "menu:7:Tea".
        M::AddUpdateMenuItemEventHandler(&owner, [this](const MenuItem& i) {
            calls << "menu:" + QString::number(i.id.value_or(-1)) + ":" + i.notes.value_or(QString());
        });
        M::AddNotificationUpdateEventHandler(&owner, [this] { calls << "notification"; });
        M::AddSecondaryScreenEventHandler(&owner, [this](const QString& s) { calls << "secondary:" + s; });
        M::addReloadDataEventHandler(&owner, [this] { calls << "reload"; });
    }
};

// One event and the calls it must cause, in order; an empty expected list means that no handler
// may run. The company is last and has a default, so only the row about another company has to
// give it.
struct Route {
    const char* name;
    QString kind;
    QString data;
    QStringList targets;
    QStringList expected;
    QString company = QStringLiteral("c1");
};

// GoogleTest finds this overload by argument-dependent lookup and prints the row's name for a
// failing case instead of its raw bytes.
void PrintTo(const Route& r, std::ostream* os)
{
    *os << r.name;
}

// This terminal is dev-1 and deliberately not the first entry, so a check that looked only at the
// first target would fail these rows.
const QStringList me{"dev-0", "dev-1"};
const QStringList other{"dev-9"};

// Pairs of rows show which kinds look at the targets: ORDER with targets dev-9 reaches nobody,
// while ORDER_SAVED with the same targets still arrives. ONLINE_ORDER runs two handler lists,
// notification before online, so its expected order matters. FLOORPLAN has no row because its
// handlers wait 200 ms on the manual clock, which this test does not advance.
const Route kRoutes[] = {
    {"orderForMe", "ORDER", "paid", me, {"order:paid"}},
    {"orderForAnother", "ORDER", "paid", other, {}},
    {"orderWithoutData", "ORDER", "", me, {}},
    {"orderOfAnotherCompany", "ORDER", "paid", me, {}, "c2"},
    {"savedWhateverTargets", "ORDER_SAVED", "o-42", other, {"saved:o-42"}},
    {"removedFromOrderForMe", "REMOVED_FROM_ORDER", "", me, {"home"}},
    {"removedFromOrderForAnother", "REMOVED_FROM_ORDER", "", other, {}},
    {"barPlan", "BARPLAN", "", {}, {"bar"}},
    {"originOrderUpdate", "ORIGIN_ORDER_UPDATE", "", {}, {"online"}},
    {"onlineOrderNotifiesFirst", "ONLINE_ORDER", "", {}, {"notification", "online"}},
    {"qrOrder", "QR_ORDER", "", {}, {"notification"}},
    {"custom", "CUSTOM", "", {}, {"notification"}},
    {"notificationRead", "NOTIFICATION_READ_UPDATE", "", {}, {"notification"}},
    {"cancelPaymentForMe",
     "REQUEST_TO_CANCEL_CURRENT_PAYMENT",
     "",
     me,
     {"secondary:REQUEST_TO_CANCEL_CURRENT_PAYMENT"}},
    {"cancelPaymentForAnother", "REQUEST_TO_CANCEL_CURRENT_PAYMENT", "", other, {}},
    {"refetchForMe", "REQUEST_TO_REFETCH_ORDER", "", me, {"secondary:REQUEST_TO_REFETCH_ORDER"}},
    {"posReload", "POS_RELOAD", "", {}, {"reload"}},
    {"menuItem", "MENUITEM", R"({"id": 7, "notes": "Tea"})", {}, {"menu:7:Tea"}},
    {"menuItemNotAnObject", "MENUITEM", "[7]", {}, {}},
    {"menuItemNotJson", "MENUITEM", "Tea", {}, {}},
    {"menuItemUnreadable", "MENUITEM", R"({"id": "seven"})", {}, {}},
    {"kindIsCaseSensitive", "order", "paid", me, {}},
    {"unknownKind", "SOMETHING_NEW", "x", me, {}},
    {"stopSound", "STOP_NOTIFICATION_SOUND", "", {}, {}},
};

class RoutingTest : public EventsTest, public ::testing::WithParamInterface<Route> {
protected:
    void SetUp() override
    {
        EventsTest::SetUp();
        ASSERT_TRUE(server.listen());
        // The port is read after listen() and must be overridden before the socket is started, or
        // the connection would go to another port.
        orderserver::setPortOverrideForTests(orderserver::kOrderPort, server.port());
        detachTask(UdpEventManager::startWebSocket(), "test start");
        // The two ends learn of the open connection separately, so both are awaited before a test
        // sends its first frame.
        ASSERT_TRUE(server.waitForOpen(1));
        ASSERT_TRUE(testutil::waitUntil([] { return UdpEventManager::isSocketOpen(); }));
    }
    FakeEventChannel server;
};

TEST_P(RoutingTest, ReachesTheHandlersOfItsKind)
{
    const Route& r = GetParam();
    Recorder recorder;
    // The event may be one that is dropped, which gives no signal to wait for. The marker that
    // follows is of company c1 and of a kind that ignores targets, so it arrives in either case.
    server.sendEvent(eventframetest::eventRecord(r.company, r.kind, r.data, r.targets));
    // Frames are handled in order: once the marker arrives, the event has been dispatched.
    server.sendEvent(eventframetest::eventRecord("c1", "ORDER_SAVED", "marker"));
    ASSERT_TRUE(testutil::waitUntil([&] { return recorder.calls.contains("saved:marker"); }));
    // The marker is the last entry, and removing it leaves just the calls of the tested event, or
    // an empty list if it was dropped.
    recorder.calls.removeLast();
    EXPECT_EQ(recorder.calls, r.expected);
}

INSTANTIATE_TEST_SUITE_P(Kinds, RoutingTest, ::testing::ValuesIn(kRoutes),
                         [](const auto& info) { return std::string(info.param.name); });

class HandlersTest : public EventsTest {
protected:
    // Decodes within the call, so results can be checked as soon as it returns; only the floor
    // plan handlers need the clock moved first.
    static void send(const QString& kind, const QString& data = {})
    {
        UdpEventManager::_decodeMessage(frame(kind, data));
    }
};

// The handlers to run are settled when the frame arrives, not when the delay ends. Removing one in
// between does not stop its pending call, but destroying the owner does, since the callback could
// use objects that died with it. The clock goes 199 ms and then 1 ms to pin the delay at exactly
// 200. The second frame shows that the removal holds for later events.
TEST_F(HandlersTest, FloorPlanHandlersRunTwoHundredMillisecondsLaterWhileTheirOwnerLives)
{
    QStringList calls;
    QObject stays;
    auto goes = std::make_unique<QObject>();
    const auto removed = UdpEventManager::AddUpdateFloorPlanEventHandler(&stays, [&] { calls << "removed later"; });
    UdpEventManager::AddUpdateFloorPlanEventHandler(goes.get(), [&] { calls << "destroyed"; });
    UdpEventManager::AddUpdateFloorPlanEventHandler(&stays, [&] { calls << "kept"; });
    send("FLOORPLAN");
    clock->advance(199);
    EXPECT_TRUE(calls.isEmpty());
    UdpEventManager::RemoveUpdateFloorPlanEventHandler(removed);
    goes.reset();
    clock->advance(1);
    EXPECT_EQ(calls, (QStringList{"removed later", "kept"}));
    calls.clear();
    send("FLOORPLAN");
    clock->advance(200);
    EXPECT_EQ(calls, QStringList{"kept"});
}

TEST_F(HandlersTest, HandlersOfADestroyedOwnerAreRemoved)
{
    int calls = 0;
    auto page = std::make_unique<QObject>();
    UdpEventManager::addReloadDataEventHandler(page.get(), [&] { ++calls; });
    UdpEventManager::AddNotificationUpdateEventHandler(page.get(), [&] { ++calls; });
    UdpEventManager::AddUpdateOrderEventHandler(page.get(), [&](const QString&) { ++calls; });
    // The count covers the handlers of different kinds together: one each for reload, notification
    // and order gives 3, and the end of their common owner takes it to 0.
    EXPECT_EQ(UdpEventManager::handlerCount(), 3);
    page.reset();
    EXPECT_EQ(UdpEventManager::handlerCount(), 0);
    send("POS_RELOAD");
    send("QR_ORDER");
    send("ORDER", "paid");
    EXPECT_EQ(calls, 0);
}

// Each add gets its own id, even for the same owner and callback. The calls go 2, then 4 because
// an id used on another list and the unknown id 9999 remove nothing, then 5 with one handler left,
// and stay at 5 once both are gone.
TEST_F(HandlersTest, AddedTwiceRunsTwiceAndIsRemovedOneAddAtATime)
{
    QObject page;
    int calls = 0;
    const auto handler = [&] { ++calls; };
    const auto first = UdpEventManager::addReloadDataEventHandler(&page, handler);
    const auto second = UdpEventManager::addReloadDataEventHandler(&page, handler);
    send("POS_RELOAD");
    EXPECT_EQ(calls, 2);
    UdpEventManager::RemoveUpdateBarPlanEventHandler(first);  // another list: nothing changes
    UdpEventManager::removeReloadDataEventHandler(9999);
    send("POS_RELOAD");
    EXPECT_EQ(calls, 4);
    UdpEventManager::removeReloadDataEventHandler(first);
    send("POS_RELOAD");
    EXPECT_EQ(calls, 5);
    UdpEventManager::removeReloadDataEventHandler(second);
    send("POS_RELOAD");
    EXPECT_EQ(calls, 5);
    // An add without an owner is answered with id 0.
    EXPECT_EQ(UdpEventManager::AddUpdateBarPlanEventHandler(nullptr, handler), 0u);
}

TEST_F(HandlersTest, AFailingOrListChangingHandlerEndsThatFramesDispatch)
{
    QObject page;
    QStringList calls;
    UdpEventManager::AddNotificationUpdateEventHandler(&page, [&] {
        calls << "throws";
        throw std::runtime_error("page failed");
    });
    UdpEventManager::AddNotificationUpdateEventHandler(&page, [&] { calls << "after"; });
    UdpEventManager::AddUpdateOnlineOrderEventHandler(&page, [&] { calls << "online"; });
    // ONLINE_ORDER runs the notification list before the online list, so the throw in the first
    // handler keeps back both the next handler of its list and the whole second list. The
    // exception does not leave send().
    send("ONLINE_ORDER");
    EXPECT_EQ(calls, QStringList{"throws"});

    QObject other;
    calls.clear();
    // Captured by reference, because the id exists only after the second add, while the first
    // handler is written before it.
    UdpEventManager::HandlerId later = 0;
    UdpEventManager::addReloadDataEventHandler(&other, [&] {
        calls << "removes";
        UdpEventManager::removeReloadDataEventHandler(later);
    });
    later = UdpEventManager::addReloadDataEventHandler(&other, [&] { calls << "removed"; });
    send("POS_RELOAD");
    EXPECT_EQ(calls, QStringList{"removes"});
    // The list no longer changes this time, since the id is already gone, and the first handler
    // still runs as before.
    send("POS_RELOAD");
    EXPECT_EQ(calls, (QStringList{"removes", "removes"}));
}

}  // namespace
