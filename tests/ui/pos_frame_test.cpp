/*
 * Drives the counter POS frame through its real window: the staff passcode gate, the app bar, the
 * more-actions grid and the notification panel. SetUp prepares a store configuration, orders and
 * notifications, lets a fake order server answer from them, and only then opens the window, which
 * loads from that server. Tests act by tapping named widgets of the top page or of the open gate,
 * wait for the event loop to bring about the result, and then check the route, the overlays, the
 * providers, the log and the requests the server received. The server reads the fixture's data
 * when a request arrives, so a test may change orders or notifications midway. Language, debounce
 * timers and the bell's count live outside the window and are reset separately.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QRegularExpression>
#include <QUrlQuery>

#include "counter_pos_fixture.h"
#include "local_storage/local_storage.h"
#include "models/general/branch/branch.h"
#include "models/orvo/data/data.h"
#include "providers/pos_terminal_settings.h"
#include "providers/shared_state_providers.h"
#include "providers/taking_order.h"
#include "providers/udp_event_manager.h"
#include "route_config/landscape_pos_config/landscape_pos.h"
#include "services/events/event_frame.h"
#include "services/http/order_server.h"
#include "services/orvo/staff_service.h"
#include "support/event_frame_encoder.h"
#include "support/event_loop_idle.h"
#include "support/fake_order_server.h"
#include "support/store_snapshot_support.h"
#include "support/test_paths.h"
#include "support/ui/order_json.h"
#include "support/ui/role_ui_test.h"
#include "ui/general/landscape_pos/pages/main_page/main_page.h"
#include "ui/general/landscape_pos/widgets/landscape_pos_app_bar.h"
#include "ui/general/landscape_pos/widgets/landscape_pos_routes.h"
#include "ui/general/landscape_pos/widgets/more_settings_view.h"
#include "ui/general/landscape_pos/widgets/notification_container.h"
#include "ui/general/landscape_pos/widgets/pos_main_content.h"
#include "ui/general/landscape_pos/widgets/pos_staff_passcode.h"
#include "ui/kit/debounce.h"
#include "ui/kit/palette.h"
#include "ui/shared_widgets/buttons.h"
#include "ui/shared_widgets/notice_dialogs.h"
#include "ui/shared_widgets/status_alerts.h"
#include "ui_fixture.h"
#include "utils/screen_scaling.h"
#include "utils/translator.h"

namespace {

// One staff member of the store configuration: id, nickname, passcode, the staff-type flags.
QJsonObject member(int id, const QString& nick, const QString& pin, QJsonObject flags, bool needClockIn = false)
{
    // First and last names are built from the nickname, so log lines can be predicted: Anne
    // appears there as "AnneFirst AnneLast". All flags go into a single permissions entry.
    return QJsonObject{{"id", id},
                       {"nickName", nick},
                       {"firstName", nick + QStringLiteral("First")},
                       {"lastName", nick + QStringLiteral("Last")},
                       {"posPin", pin},
                       {"isNeedClockIn", needClockIn},
                       {"permissionsList", QJsonArray{QJsonObject{{"staffType", flags}}}}};
}

// Builds what the server returns for a held order. The parameters are what the empty-order
// question depends on: the type and table, whether there is an item line, and whether something is
// paid.
QJsonObject order(const QString& id, const QString& type, std::optional<QString> table, bool withLine, double paid)
{
    OrderJson o(id);
    o.type(type).set("paidAmount", paid);
    if (table) o.table(*table);
    // One seat with one detail is enough for the order to count as not empty.
    if (withLine) o.seats(QJsonArray{QJsonObject{{"detailsList", QJsonArray{QJsonObject{{"id", "d-1"}}}}}});
    return o;
}

QJsonObject notification(const QString& id, const QString& type, bool read, const QString& orderId = {})
{
    QJsonObject n{{"id", id},
                  {"title", QStringLiteral("Title ") + id},
                  {"description", QStringLiteral("About ") + id},
                  {"time", "2026-12-15T10:05:00Z"},
                  {"isRead", read},
                  {"notificationType", type}};
    // The key is left out altogether when no order belongs to the notification.
    if (!orderId.isEmpty()) n["orderID"] = orderId;
    return n;
}

// The counter POS on branch "br-1" of company "co-1" against a fake order server on 127.0.0.1
// that hands out a store configuration with these staff members, holds and releases orders,
// voids them, answers the shift question "not on shift" and keeps the notifications.
//   Anne 1111 may do everything used here; Bo 2222 may only take orders; Cy 3333 may void but
//   must clock in; Dee 4444 may void and take orders; 5555 is shared by two members.
class PosFrameTest : public CounterPosUiTest {
protected:
    PosFrameTest() : CounterPosUiTest(false) {}
    void SetUp() override
    {
        // The base fixture comes first, since the server and the log used below are its members;
        // the window is opened last, as it starts loading at once.
        CounterPosUiTest::SetUp();
        // The bell remembers across widgets that it has fetched, and a later test here counts that
        // first fetch, so the memory of earlier tests has to go.
        NotificationIconBadge::resetForTesting();
        Translator::setLanguage(QStringLiteral("en_US"));

        QFile file(testutil::testDataPath(QStringLiteral("data_service/store_config.json")));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        QJsonObject config = QJsonDocument::fromJson(file.readAll()).object();
        const QJsonObject all{{"takeOrder", true},       {"voidOrders", true},       {"accessOrdersPage", 1},
                              {"terminalSetting", true}, {"viewTransactions", true}, {"giftCardSell", true},
                              {"customerInfo", true},    {"payout", true},           {"accessSummary", true},
                              {"closeOut", true}};
        // Replaces the staff of the sample file, so the people and passcodes come from this list
        // alone. Two members share a passcode on purpose, to make it ambiguous.
        config["staffs"] = QJsonArray{member(1, "Anne", "1111", all),
                                      member(2, "Bo", "2222", {{"takeOrder", true}}),
                                      member(3, "Cy", "3333", {{"voidOrders", true}}, true),
                                      member(4, "Dee", "4444", {{"voidOrders", true}, {"takeOrder", true}}),
                                      member(5, "Eve", "5555", {{"voidOrders", true}}),
                                      member(6, "Fay", "5555", {{"voidOrders", true}})};
        configJson = QJsonDocument(config).toJson(QJsonDocument::Compact);
        // The first two notifications point at orders, the last two do not. Their types also
        // differ in how the panel filters them.
        unread =
            QJsonArray{notification("n1", "ONLINE_ORDER", false, "oo-1"), notification("n2", "QR_ORDER", false, "o-qr"),
                       notification("n3", "CUSTOM", false), notification("n4", "TABLE_CALL", false)};
        read = QJsonArray{notification("n5", "ONLINE_ORDER", true, "oo-0")};
        // The one order here that counts as empty dine-in: it has a table, no line and nothing
        // paid. The QR order has a line and so never raises that question.
        orders["o-1"] = order("o-1", "stay", QStringLiteral("T1"), false, 0);
        orders["o-qr"] = order("o-qr", "stay", QStringLiteral("T9"), true, 0);

        // Routes a request by its path. The members are read at the time of the request, so orders
        // added later and marks refused later take effect without a new handler.
        server.setHandler([this](const FakeOrderServer::Request& r) -> std::optional<FakeOrderServer::Answer> {
            const QString path = QString::fromUtf8(r.rawPath);
            if (path == "/api/data") return FakeOrderServer::Answer::json(200, configJson);
            if (path.startsWith("/api/order/lock/")) {
                // 16 is the length of "/api/order/lock/", so the rest of the path is the order's
                // id.
                const QString id = path.mid(16);
                // An order that is not in the table cannot be held.
                if (!orders.contains(id)) return FakeOrderServer::Answer::empty(404);
                return FakeOrderServer::Answer::json(200, QJsonDocument(orders[id]).toJson(QJsonDocument::Compact));
            }
            if (path == "/api/order/unlock" || path == "/api/order/void") return FakeOrderServer::Answer::empty(200);
            // Not found is how the server says that a member is not on shift, so whoever must
            // clock in is refused.
            if (path.startsWith("/api/staff/is-shift-in/")) return FakeOrderServer::Answer::empty(404);
            if (path == "/v2/tippooling")
                return FakeOrderServer::Answer::json(
                    200, R"([{"id":"tp-1","name":"Kitchen","created":"2026-03-01T10:00:00"}])");
            if (path == "/v2/notification") {
                // Both lists share one path; only the query tells the history from the unread
                // ones.
                const bool history = r.rawQuery.contains("is_read=true");
                return FakeOrderServer::Answer::json(
                    200, QJsonDocument(history ? read : unread).toJson(QJsonDocument::Compact));
            }
            if (path.startsWith("/v2/notification/mark-read/")) {
                // 27 is the length of "/v2/notification/mark-read/".
                const QString id = path.mid(27);
                return FakeOrderServer::Answer::empty(refuseMarkRead.contains(id) ? 500 : 200);
            }
            return std::nullopt;
        });

        counterpostest::freshHomePage();
        openWindow<LandscapePOS>();
        ASSERT_TRUE(waitFor<QLabel>(QStringLiteral("MainPageStoreName")));
        // The store name label alone is not enough: the tests read the staff from the store data
        // as soon as SetUp ends.
        ASSERT_TRUE(testutil::waitUntil([] { return currentStoreData() != nullptr; }));
    }
    void TearDown() override
    {
        // Debounced calls are kept by tag, apart from the window. One still pending here could
        // otherwise fire after the widgets it refers to are gone.
        Debouncer::cancel(PosStaffPasscode::kDebounceTag);
        Debouncer::cancel(AppBarLeading::kBackDebounceTag);
        CounterPosUiTest::TearDown();
    }

    // ---- staff ----
    Staff staffNamed(const QString& nick) const
    {
        for (const Staff& s : currentStoreData()->staffs)
            if (s.nickName == nick) return s;
        // Marks the test as failed but does not stop it, because a function that returns a value
        // cannot use the ASSERT macros; the blank member is only there to return something.
        ADD_FAILURE() << "no staff " << nick.toStdString();
        return {};
    }
    void signIn(const QString& nick)
    {
        // Signs in through the service itself, without the gate, and waits until the task is
        // finished.
        ASSERT_TRUE(testutil::runTask(window->container().notifier(staffServiceProvider)->setStaff(staffNamed(nick))));
    }
    QString signedIn() const
    {
        const auto value = window->container().read(staffServiceProvider);
        // Empty stands both for nobody signed in and for a state that has no data yet.
        return value.hasData() && value.requireValue() ? value.requireValue()->nickName : QString();
    }

    // ---- the gate ----
    struct GateRun {
        bool done = false;
        std::optional<Staff> staff;
    };
    std::shared_ptr<GateRun> openGate(PosStaffPasscode::Options options)
    {
        // Shared with the callback, so the result has a place to go even if the gate finishes
        // after the caller has let go of it.
        auto run = std::make_shared<GateRun>();
        runFor(window.get(), PosStaffPasscode::ask(window->context(), std::move(options)),
               [run](std::optional<Staff> staff) {
                   run->staff = std::move(staff);
                   run->done = true;
               });
        return run;
    }
    // Options that ask for these permissions and leave everything else at its default.
    static PosStaffPasscode::Options needs(QList<StaffPermission> permissions)
    {
        PosStaffPasscode::Options options;
        options.permissions = std::move(permissions);
        return options;
    }
    PosStaffPasscode* gate() const
    {
        for (auto* o : window->overlays().overlays())
            if (auto* g = qobject_cast<PosStaffPasscode*>(o); g && !g->isFinished()) return g;
        return nullptr;
    }
    // The entry screen of the open gate, once it is drawn.
    PosStaffPasscode* waitForEntry()
    {
        PosStaffPasscode* found = nullptr;
        // Looks the gate up again on each try, since it may open only after a while, and waits for
        // the field to be visible. If time runs out, the last gate found is returned, or null.
        testutil::waitUntil([&] {
            found = gate();
            auto* field = found ? found->findChild<QLineEdit*>(QStringLiteral("PosPasscodeField")) : nullptr;
            return field && field->isVisible();
        });
        return found;
    }
    // Types a passcode on the gate's keypad and presses enter.
    void enter(const QString& digits)
    {
        // Waits for the gate itself, so callers may call this right after the tap that opens it.
        // With no digits only the enter button is pressed.
        PosStaffPasscode* g = waitForEntry();
        ASSERT_NE(g, nullptr) << "no passcode entry shown";
        for (const QChar digit : digits) pressIn(g, QStringLiteral("PosPasscodeNumberButton_") + digit);
        pressIn(g, QStringLiteral("PosPasscodeEnterButton"));
    }
    void pressIn(QWidget* parent, const QString& name)
    {
        auto* button = parent->findChild<QAbstractButton*>(name);
        // In a helper like this an assertion leaves only the helper. The failure is recorded and
        // the calling test goes on.
        ASSERT_NE(button, nullptr) << name.toStdString();
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    }
    // The debounced lookup has run: the gate closed, or its field was emptied.
    bool waitForLookup(PosStaffPasscode* g)
    {
        // The gate may be deleted while this waits, so it is watched through a pointer that turns
        // null with it.
        QPointer<PosStaffPasscode> watched(g);
        // An empty field alone would not do: an empty entry looks the same before and after the
        // lookup, so the debounce must also have run out.
        return testutil::waitUntil([&] {
            return !watched || watched->isFinished() ||
                   (!Debouncer::isPending(PosStaffPasscode::kDebounceTag) && watched->entered().isEmpty());
        });
    }
    QString title(PosStaffPasscode* g) const
    {
        return g->findChild<QLabel*>(QStringLiteral("PosPasscodeTitle"))->text();
    }
    StatusAlert* waitForAlert(const QString& name) { return qobject_cast<StatusAlert*>(waitForOverlay(name)); }

    // ---- orders and routes ----
    void hold(const QString& id)
    {
        // The result is doubly wrapped: no value means that the task did not finish, false that
        // the order was refused.
        const auto held = testutil::runTask(window->container().notifier(takingOrderProvider)->subscribeToOrder(id));
        ASSERT_TRUE(held && *held) << "order " << id.toStdString() << " not held";
    }
    bool held() const { return window->container().read(takingOrderProvider) != nullptr; }
    void open(const QStringList& paths)
    {
        // Pushes the paths one above the other and waits only for the last to be on top.
        for (const QString& path : paths) ASSERT_TRUE(window->router().push(path)) << path.toStdString();
        ASSERT_TRUE(waitForRoute(paths.last()));
    }
    Page* top() const { return window->router().currentPage(); }
    // Searches the current page only. Pages further down the stack have an app bar with the same
    // object names, and a search of the whole window could hit theirs.
    template <class T = QWidget>
    T* onTop(const QString& name) const
    {
        return top() ? top()->findChild<T*>(name) : nullptr;
    }
    // Reports a missing widget by returning false, so that the caller's ASSERT_TRUE names the line
    // that failed.
    bool tapOnTop(const QString& name)
    {
        auto* widget = onTop(name);
        if (!widget) return false;
        QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
        return true;
    }
    // An overlay of that name is open (the home page's own popups may stand beside it).
    bool overlayOpen(const QString& name) const
    {
        for (auto* o : window->overlays().overlays())
            if (o->objectName() == name && !o->isFinished()) return true;
        return false;
    }
    bool panelOpen() const
    {
        auto* frame = onTop<PosMainContent>(QStringLiteral("PosMainContent"));
        return frame && frame->notificationsOpen();
    }
    int requestsTo(const QString& prefix) const
    {
        // Counts since the last server.clear(). The match is by prefix, so a path without an id
        // counts the requests for all ids.
        int n = 0;
        for (const auto& r : server.requests()) n += QString::fromUtf8(r.rawPath).startsWith(prefix) ? 1 : 0;
        return n;
    }
    QByteArray voidQuery() const
    {
        for (const auto& r : server.requests())
            if (r.rawPath == "/api/order/void") return r.rawQuery + r.body;
        return {};
    }

    QByteArray configJson;
    QJsonArray unread;
    QJsonArray read;
    QHash<QString, QJsonObject> orders;
    // Ids that the server answers with an error when asked to mark them read.
    QStringList refuseMarkRead;
};

// ---- the staff passcode gate ----

TEST_F(PosFrameTest, GateLetsAPermittedSignedInMemberStraightThrough)
{
    // Anne has both permissions, so the gate answers with her and no entry is typed.
    signIn(QStringLiteral("Anne"));
    auto run = openGate(needs({StaffPermission::voidOrders, StaffPermission::takeOrder}));
    ASSERT_TRUE(testutil::waitUntil([&] { return run->done; }));
    ASSERT_TRUE(run->staff);
    EXPECT_EQ(run->staff->nickName, "Anne");

    // With the signed-in check switched off the same member must type a passcode; another member
    // with the permissions closes the gate with themselves, and the signed-in member stays.
    auto options = needs({StaffPermission::voidOrders});
    // Now the gate must not accept Anne on the strength of being signed in, although she has the
    // permission.
    options.checkCurrentStaff = false;
    auto second = openGate(options);
    PosStaffPasscode* g = waitForEntry();
    ASSERT_NE(g, nullptr);
    // Switching the check off asks for a passcode but does not turn the request into a supervisor
    // override, which is also why nothing of that kind is logged at the end.
    EXPECT_FALSE(g->supervisorMode());
    log.lines.clear();
    enter(QStringLiteral("4444"));
    ASSERT_TRUE(testutil::waitUntil([&] { return second->done; }));
    ASSERT_TRUE(second->staff);
    EXPECT_EQ(second->staff->nickName, "Dee");
    EXPECT_EQ(signedIn(), "Anne");
    EXPECT_EQ(log.lines.filter("Supervisor").size(), 0);
}

TEST_F(PosFrameTest, GateSignsInTheMemberWhenNobodyIsSignedIn)
{
    auto run = openGate(needs({StaffPermission::voidOrders}));
    PosStaffPasscode* g = waitForEntry();
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(title(g), "Passcode");
    EXPECT_EQ(g->findChild<QLabel*>(QStringLiteral("PosPasscodePermissions"))->text(), "(Void orders)");
    // The field only displays: it hides the digits and takes no direct editing, so the text comes
    // from the gate's keys.
    auto* field = g->findChild<QLineEdit*>(QStringLiteral("PosPasscodeField"));
    EXPECT_EQ(field->echoMode(), QLineEdit::Password);
    EXPECT_TRUE(field->isReadOnly());

    // C empties the entry, backspace takes the last digit (and does nothing on an empty one).
    for (const char* key : {"backspace", "9", "clear", "1", "1", "8", "backspace", "1", "1"})
        pressIn(g, QStringLiteral("PosPasscodeNumberButton_") + key);
    // Traced: backspace on nothing, 9, cleared, 1, 1, 8, backspace leaves 11, and two more ones
    // give 1111.
    EXPECT_EQ(g->entered(), "1111");
    screenshot(QStringLiteral("pos_staff_passcode"));
    pressIn(g, QStringLiteral("PosPasscodeEnterButton"));
    ASSERT_TRUE(testutil::waitUntil([&] { return run->done; }));
    ASSERT_TRUE(run->staff);
    EXPECT_EQ(run->staff->nickName, "Anne");
    EXPECT_EQ(signedIn(), "Anne");
    // Her record says that she need not clock in, so the shift question is never sent.
    EXPECT_EQ(requestsTo("/api/staff/is-shift-in"), 0) << "Anne need not clock in";
}

TEST_F(PosFrameTest, GateLetsASupervisorAuthoriseAndLogsTheOverride)
{
    signIn(QStringLiteral("Bo"));
    // Bo may only take orders and lacks both permissions asked for here.
    auto run = openGate(needs({StaffPermission::voidOrders, StaffPermission::accessOrderPage}));
    PosStaffPasscode* g = waitForEntry();
    ASSERT_NE(g, nullptr);
    EXPECT_TRUE(g->supervisorMode()) << "Bo lacks the permissions: the gate opens for a supervisor";
    EXPECT_EQ(title(g), "Supervisor Passcode");
    EXPECT_TRUE(g->findChild<QLabel*>(QStringLiteral("PosPasscodeContext"))->isVisible());
    screenshot(QStringLiteral("pos_staff_passcode_supervisor"));
    // Clears what signing in and opening have logged, so that the line below belongs to the
    // authorisation.
    log.lines.clear();
    enter(QStringLiteral("1111"));
    ASSERT_TRUE(testutil::waitUntil([&] { return run->done; }));
    ASSERT_TRUE(run->staff);
    EXPECT_EQ(run->staff->nickName, "Anne");
    EXPECT_EQ(signedIn(), "Bo") << "the supervisor authorises without signing in";
    // The log names both people and lists the permissions in the order in which they were asked.
    EXPECT_TRUE(
        log.lines.contains(QStringLiteral("info: Supervisor - AnneFirst AnneLast, id - 1, Current staff - BoFirst "
                                          "BoLast, id - 2, Required permission: voidOrders accessOrderPage")))
        << log.all().toStdString();
}

TEST_F(PosFrameTest, GateSignsInAMemberWithoutThePermissionThenWantsASupervisor)
{
    auto run = openGate(needs({StaffPermission::voidOrders}));
    PosStaffPasscode* g = waitForEntry();
    ASSERT_NE(g, nullptr);
    enter(QStringLiteral("2222"));
    // Bo's passcode is valid, so he is signed in, but he lacks the permission. The gate therefore
    // neither closes nor fails: it empties its field and asks for a supervisor.
    ASSERT_TRUE(testutil::waitUntil([&] { return g->supervisorMode(); }));
    EXPECT_FALSE(run->done);
    EXPECT_EQ(g->entered(), "");
    EXPECT_EQ(signedIn(), "Bo") << "the member the gate found stays signed in";

    // A second member without the permission now counts as a refused supervisor.
    enter(QStringLiteral("2222"));
    // The same code that was merely insufficient a moment ago now ends the gate. In supervisor
    // mode a member without the permission is a refusal, not a sign-in.
    ASSERT_TRUE(testutil::waitUntil([&] { return run->done; }));
    EXPECT_FALSE(run->staff);
    StatusAlert* alert = waitForAlert(QStringLiteral("InfoAlert"));
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->message(), "No permission");
    EXPECT_EQ(signedIn(), "Bo");
    // Answers the alert so that it is out of the way before the next gate opens.
    alert->answer(QStringLiteral("ok"));

    // The next opening goes straight to the supervisor, who is let through and logged.
    auto again = openGate(needs({StaffPermission::voidOrders}));
    log.lines.clear();
    enter(QStringLiteral("1111"));
    ASSERT_TRUE(testutil::waitUntil([&] { return again->done; }));
    ASSERT_TRUE(again->staff);
    EXPECT_EQ(again->staff->nickName, "Anne");
    // Bo was signed in by the gate itself, and the override is logged against him.
    EXPECT_EQ(log.lines.filter("Current staff - BoFirst BoLast, id - 2").size(), 1);
}

TEST_F(PosFrameTest, GateKeepsEntriesThatMatchNobodyOpenAndNeverLogsThem)
{
    auto run = openGate(needs({StaffPermission::voidOrders}));
    // The same gate is kept through all three entries; none of them may close it.
    PosStaffPasscode* g = waitForEntry();
    ASSERT_NE(g, nullptr);
    // An empty entry, a passcode two members share, and one nobody has.
    for (const QString& typed : {QString(), QStringLiteral("5555"), QStringLiteral("9876")}) {
        SCOPED_TRACE(typed.toStdString());
        log.lines.clear();
        enter(typed);
        // The lookup is debounced, so the checks have to wait until it has run; straight after
        // enter nothing would have happened yet.
        ASSERT_TRUE(waitForLookup(g));
        EXPECT_FALSE(run->done);
        EXPECT_EQ(g->entered(), "") << "the field empties";
        EXPECT_FALSE(g->supervisorMode());
        // The three cases are logged alike, with one line each, so the log does not tell a shared
        // code from an unknown one.
        EXPECT_EQ(log.lines.filter("matched no single staff member").size(), 1) << log.all().toStdString();
        if (!typed.isEmpty()) EXPECT_FALSE(log.all().contains(typed)) << "the typed code stays out of the log";
    }
    EXPECT_EQ(signedIn(), "");
    pressIn(g, QStringLiteral("PosPasscodeCloseButton"));
    ASSERT_TRUE(testutil::waitUntil([&] { return run->done; }));
    EXPECT_FALSE(run->staff) << "the close icon closes with nobody";
}

TEST_F(PosFrameTest, GateRefusesAMemberOffShiftOnlyWhenPermissionsAreAsked)
{
    auto run = openGate(needs({StaffPermission::voidOrders}));
    // Cy has the permission asked for. It is the shift question, answered with not found, that
    // refuses him, and he is not signed in either.
    enter(QStringLiteral("3333"));
    ASSERT_TRUE(testutil::waitUntil([&] { return run->done; }));
    EXPECT_FALSE(run->staff);
    EXPECT_EQ(requestsTo("/api/staff/is-shift-in/3"), 1);
    StatusAlert* alert = waitForAlert(QStringLiteral("FailedAlert"));
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->message(), "This staff member has not clocked in.");
    EXPECT_EQ(signedIn(), "");
    alert->answer(QStringLiteral("ok"));

    // Identifying a member (no permissions): no shift question, nobody signed in.
    auto identify = openGate(needs({}));
    enter(QStringLiteral("3333"));
    ASSERT_TRUE(testutil::waitUntil([&] { return identify->done; }));
    ASSERT_TRUE(identify->staff);
    EXPECT_EQ(identify->staff->nickName, "Cy");
    // Still one: the server was not cleared, so the count includes the request of the first gate
    // and shows that the second sent none.
    EXPECT_EQ(requestsTo("/api/staff/is-shift-in/3"), 1);
    EXPECT_EQ(signedIn(), "");
}

TEST_F(PosFrameTest, GateWithSkipPopupNeverOffersEntry)
{
    auto options = needs({StaffPermission::voidOrders});
    // With this option the gate answers from the signed-in member alone. The three runs below are
    // nobody, a member without the permission and one with it; only the last yields a member.
    options.skipPopup = true;
    auto nobody = openGate(options);
    ASSERT_TRUE(testutil::waitUntil([&] { return nobody->done; }));
    EXPECT_FALSE(nobody->staff);

    signIn(QStringLiteral("Bo"));  // lacks the permission
    auto lacking = openGate(options);
    ASSERT_TRUE(testutil::waitUntil([&] { return lacking->done; }));
    EXPECT_FALSE(lacking->staff);

    signIn(QStringLiteral("Dee"));
    auto passing = openGate(options);
    ASSERT_TRUE(testutil::waitUntil([&] { return passing->done; }));
    ASSERT_TRUE(passing->staff);
    EXPECT_EQ(passing->staff->nickName, "Dee");
}

TEST_F(PosFrameTest, GateTakesAHardwareKeyboard)
{
    auto run = openGate(needs({StaffPermission::voidOrders}));
    PosStaffPasscode* g = waitForEntry();
    ASSERT_NE(g, nullptr);
    // Sends the key to whatever has the focus at that moment, as a keyboard would, so the gate
    // must have taken the focus itself.
    auto key = [](Qt::Key k, const QString& text = {}) {
        QWidget* target = QApplication::focusWidget();
        ASSERT_NE(target, nullptr);
        QTest::keyClick(target, k, Qt::NoModifier);
        Q_UNUSED(text);
    };
    for (const Qt::Key k : {Qt::Key_4, Qt::Key_A, Qt::Key_Backspace, Qt::Key_4, Qt::Key_4, Qt::Key_4}) key(k);
    // The letter and the backspace cancel out, so that the four fours remain.
    EXPECT_EQ(g->entered(), "4444");
    // Return does the work of the on-screen enter button.
    key(Qt::Key_Return);
    ASSERT_TRUE(testutil::waitUntil([&] { return run->done; }));
    ASSERT_TRUE(run->staff);
    EXPECT_EQ(run->staff->nickName, "Dee");
}

TEST_F(PosFrameTest, ServicePasscodeQuestionsUseThePasscodePanelInABox)
{
    // The staff service asks the window for a passcode: the typed code comes back to it.
    auto asked = std::make_shared<std::optional<bool>>();
    runFor(window.get(),
           window->container().notifier(staffServiceProvider)->passcodeDialog(StaffPermission::voidOrders),
           [asked](bool allowed) { *asked = allowed; });
    Overlay* prompt = waitForOverlay(QStringLiteral("PasscodeDialog"));
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(prompt->placement(), Overlay::Placement::Center);
    // This is a different panel from the gate, with key names of its own, so the helper enter
    // cannot be used.
    for (const char* key : {"4", "4", "4", "4"}) pressIn(prompt, QStringLiteral("PinpadNumber-") + key);
    pressIn(prompt, QStringLiteral("PasscodeWidgetEnter"));
    ASSERT_TRUE(testutil::waitUntil([&] { return asked->has_value(); }));
    EXPECT_TRUE(**asked);
    // Answering the service's question also signs the member in.
    EXPECT_EQ(signedIn(), "Dee");

    // The payment question rises from the bottom; closed without a code it is refused.
    asked->reset();
    runFor(window.get(), window->container().notifier(staffServiceProvider)->passcodePaymentDialog(3),
           [asked](bool allowed) { *asked = allowed; });
    Overlay* payment = waitForOverlay(QStringLiteral("PasscodeDialog"));
    ASSERT_NE(payment, nullptr);
    EXPECT_EQ(payment->placement(), Overlay::Placement::Bottom);
    // Finishing without a value is what the service must read as a refusal.
    payment->finish();  // a tap beside the box
    ASSERT_TRUE(testutil::waitUntil([&] { return asked->has_value(); }));
    EXPECT_FALSE(**asked);
}

// ---- the app bar ----

TEST_F(PosFrameTest, HomePageHasNoBackAndItsHomeDoesNothing)
{
    EXPECT_EQ(onTop(QStringLiteral("AppBarBackButton")), nullptr);
    ASSERT_TRUE(tapOnTop(QStringLiteral("AppBarHomeButton")));
    // Nothing is expected to happen, so there is no change to wait for. Letting the event loop run
    // dry gives a wrong navigation the time to show itself.
    ASSERT_TRUE(testutil::waitUntilIdle());
    EXPECT_EQ(currentPath(), "/");
    EXPECT_EQ(window->router().depth(), 1);
    EXPECT_EQ(requestsTo("/api/order/unlock"), 0);
    for (const char* name :
         {"NotificationIconBadge", "HeaderBarButton-dtw", "HeaderBarButton-more", "HeaderBarButton-language"})
        EXPECT_NE(onTop(QString::fromLatin1(name)), nullptr) << name;
    // The customer button is absent on the home page; it takes the place of the more button on the
    // order page below.
    EXPECT_EQ(onTop(QStringLiteral("HeaderBarButton-customer")), nullptr);

    // On the order-entry page the customer button stands where the more button was.
    open({QStringLiteral("/taking-order")});
    EXPECT_NE(onTop(QStringLiteral("HeaderBarButton-customer")), nullptr);
    EXPECT_EQ(onTop(QStringLiteral("HeaderBarButton-more")), nullptr);
    EXPECT_NE(onTop(QStringLiteral("AppBarBackButton")), nullptr);
    screenshot(QStringLiteral("pos_frame_order_page"));
    ASSERT_TRUE(tapOnTop(QStringLiteral("HeaderBarButton-customer")));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/customer-info")));
}

TEST_F(PosFrameTest, HomeAfterTheFirstLoadShowsTheGridWithoutFetchingAgain)
{
    // The configuration itself; a new home page still asks for this terminal's name.
    const auto configurationFetches = [this] {
        int n = 0;
        // Compares the whole path, so that requests to other paths under the same beginning are
        // not counted.
        for (const auto& r : server.requests()) n += r.rawPath == "/api/data" ? 1 : 0;
        return n;
    };
    // The loading done by SetUp is the baseline; going to the order page and home again must not
    // add to it.
    const int fetched = configurationFetches();
    open({QStringLiteral("/taking-order")});
    ASSERT_TRUE(tapOnTop(QStringLiteral("AppBarHomeButton")));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/")));
    // Waits for the grid itself to be visible, because the route changes before the page has
    // decided what to show.
    ASSERT_TRUE(testutil::waitUntil([&] {
        auto* content = onTop(QStringLiteral("MainPageContent"));
        return content && content->isVisible();
    }));
    EXPECT_EQ(find<QWidget>(QStringLiteral("RetryPopup")), nullptr);
    EXPECT_EQ(configurationFetches(), fetched);
}

TEST_F(PosFrameTest, StaffChipFollowsTheSignedInMember)
{
    auto* chip = onTop(QStringLiteral("AppBarStaffChip"));
    ASSERT_NE(chip, nullptr);
    // The width with nobody signed in, where the name label is hidden.
    EXPECT_EQ(chip->width(), qRound(ScreenScaling::r(300)));
    EXPECT_FALSE(onTop<QLabel>(QStringLiteral("AppBarStaffName"))->isVisible());
    signIn(QStringLiteral("Anne"));
    // As wide as the name asks, or wider while the clock's text needs it (from 10 o'clock on).
    const int designed = qRound(ScreenScaling::r(300 + 4 * 6.7));
    ASSERT_TRUE(
        testutil::waitUntil([&] { return chip->width() == std::max(designed, chip->layout()->sizeHint().width()); }));
    EXPECT_GE(chip->width(), designed);
    EXPECT_EQ(onTop<QLabel>(QStringLiteral("AppBarStaffName"))->text(), "Anne");
    EXPECT_DOUBLE_EQ(AppBarTitle::chipWidth(QStringLiteral("Anne")), 326.8);
    // Only the date is compared; the weekday and the half of the day depend on the language and
    // have a test of their own.
    EXPECT_EQ(AppBarTitle::clockText(QDateTime(QDate(2026, 3, 5), QTime(14, 7))).left(10), "03/05/2026");
    screenshot(QStringLiteral("pos_frame"));
}

// The clock names the day and the half of it in the interface language.
TEST(AppBarClock, SpeaksTheInterfaceLanguage)
{
    const QDateTime at(QDate(2026, 3, 5), QTime(14, 7));  // a Thursday afternoon
    // 14:07 is 2:07 on the twelve-hour clock. The two Chinese scripts differ in the weekday, zh_CH
    // gives the simplified text, and the Spanish half of the day contains a non-breaking space.
    const std::pair<const char*, const char*> rows[] = {{"en_US", "03/05/2026 Thu 2:07 PM"},
                                                        {"zh-Hans", "03/05/2026 周四 2:07 下午"},
                                                        {"zh_CH", "03/05/2026 周四 2:07 下午"},
                                                        {"zh-Hant", "03/05/2026 週四 2:07 下午"},
                                                        {"es-MX", "03/05/2026 jue 2:07 P.\u00a0M."}};
    for (const auto& [language, shown] : rows) {
        Translator::setLanguage(QString::fromLatin1(language));
        EXPECT_EQ(AppBarTitle::clockText(at), QString::fromUtf8(shown)) << language;
    }
    // The language is a setting of the whole program, so it goes back to English for the tests
    // that follow.
    Translator::setLanguage(QStringLiteral("en_US"));
}

// The chip's and the gate header's grounds come from the window's sheet by their look state,
// which changes after they are drawn: signed in, the chip turns the theme's dark colour; for a
// supervisor the header turns the theme colour.
TEST_F(PosFrameTest, ChipAndGateHeaderChangeTheirGroundWithTheirState)
{
    // The expected colours are read from the window's own theme, so the test holds for whatever
    // theme is active.
    const AppTheme theme = window->container().read(appThemeProvider);
    // Left of the contents, clear of the rounded corners.
    const auto ground = [](QWidget* widget) { return widget->grab().toImage().pixelColor(8, widget->height() / 2); };
    auto* chip = onTop(QStringLiteral("AppBarStaffChip"));
    ASSERT_NE(chip, nullptr);
    EXPECT_EQ(ground(chip), kit::white);

    struct Case {
        const char* signedIn;  // "": nobody
        bool supervisor;
        QColor chip;
        QColor header;
    };
    // The order matters: nobody is signed out between the rounds, so the case without a member has
    // to come first.
    const Case cases[] = {
        {"", false, kit::white, theme.dialogBackground},
        {"Bo", true, theme.primaryDark, theme.primary},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.signedIn);
        if (*c.signedIn) signIn(QString::fromLatin1(c.signedIn));
        // The colour is taken from a picture of the widget, and the redraw comes some time after
        // the sign-in, so it is polled.
        ASSERT_TRUE(testutil::waitUntil([&] { return ground(chip) == c.chip; })) << ground(chip).name().toStdString();
        auto run = openGate(needs({StaffPermission::voidOrders}));
        PosStaffPasscode* g = waitForEntry();
        ASSERT_NE(g, nullptr);
        EXPECT_EQ(g->supervisorMode(), c.supervisor);
        auto* header = g->findChild<QWidget*>(QStringLiteral("PosPasscodeHeader"));
        ASSERT_NE(header, nullptr);
        EXPECT_EQ(ground(header), c.header);
        // Closes the gate before the next round; otherwise the search for an open gate would find
        // this one.
        g->finish();
        ASSERT_TRUE(testutil::waitUntil([&] { return run->done; }));
    }
}

TEST_F(PosFrameTest, BackOnAnEmptyDineInOrderAsksWhetherToVoidIt)
{
    signIn(QStringLiteral("Anne"));
    struct Case {
        const char* answer;
        bool voided;
    };
    // The buttons are not what their names suggest: on the way back the cancel button voids and
    // the confirm button keeps.
    for (const Case c : {Case{"NoticeDialogCancelButton", true}, Case{"NoticeDialogConfirmButton", false}}) {
        SCOPED_TRACE(c.answer);
        // Starts the count afresh, so that the requests checked below belong to this round.
        server.clear();
        hold(QStringLiteral("o-1"));
        open({QStringLiteral("/taking-order")});
        ASSERT_TRUE(tapOnTop(QStringLiteral("AppBarBackButton")));
        Overlay* dialog = waitForOverlay(QStringLiteral("NoticeDialog"));
        ASSERT_NE(dialog, nullptr);
        EXPECT_FALSE(dialog->isDismissible());
        EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("NoticeDialogTitle"))->text(), "Empty Order");
        // Reads the label from the button's options and so checks what the button was told to
        // show.
        auto label = [&](const char* name) {
            return dialog->findChild<Button*>(QString::fromLatin1(name))->options().label;
        };
        EXPECT_EQ(label("NoticeDialogCancelButton"), "Void");
        EXPECT_EQ(label("NoticeDialogConfirmButton"), "Keep");
        ASSERT_TRUE(answer(QStringLiteral("NoticeDialog"), QString::fromLatin1(c.answer)));
        ASSERT_TRUE(waitForRoute(QStringLiteral("/")));
        // The order is released once whichever answer is given; only the void request depends on
        // it. Anne may void, so no gate comes between.
        ASSERT_TRUE(testutil::waitUntil([&] { return requestsTo("/api/order/unlock") == 1; }));
        EXPECT_EQ(requestsTo("/api/order/void"), c.voided ? 1 : 0);
        // The void request has to carry its reason, here that the order was empty.
        if (c.voided) EXPECT_TRUE(voidQuery().contains("Empty")) << voidQuery().toStdString();
        EXPECT_EQ(requestsTo("/api/order/unlock"), 1);
        EXPECT_EQ(window->router().depth(), 1);
    }
}

TEST_F(PosFrameTest, RefusedVoidOnBackStaysOnTheOrder)
{
    signIn(QStringLiteral("Bo"));
    hold(QStringLiteral("o-1"));
    open({QStringLiteral("/taking-order")});
    // Cleared after the order is held and its page is open, so that any request from here on is
    // due to the back button.
    server.clear();
    ASSERT_TRUE(tapOnTop(QStringLiteral("AppBarBackButton")));
    ASSERT_TRUE(answer(QStringLiteral("NoticeDialog"), QStringLiteral("NoticeDialogCancelButton")));
    PosStaffPasscode* g = waitForEntry();
    ASSERT_NE(g, nullptr);
    // Bo may not void, so the gate opens for a supervisor at once.
    EXPECT_TRUE(g->supervisorMode());
    pressIn(g, QStringLiteral("PosPasscodeCloseButton"));
    ASSERT_TRUE(testutil::waitUntil([&] { return !overlayOpen(QStringLiteral("PosStaffPasscode")); }));
    // Gives a late request or navigation the chance to appear before the checks that nothing has
    // changed.
    ASSERT_TRUE(testutil::waitUntilIdle());
    EXPECT_EQ(currentPath(), "/taking-order");
    // With the void refused, back is called off as a whole: the page stays and the order remains
    // held.
    EXPECT_TRUE(held());
    EXPECT_EQ(server.requests().size(), 0) << "neither voided nor released";
}

TEST_F(PosFrameTest, HomeOnAnEmptyDineInOrderSwapsTheButtons)
{
    signIn(QStringLiteral("Bo"));
    struct Case {
        const char* answer;
        const char* passcode;  // typed into the gate; none: no gate
        bool voided;
    };
    // Keep; void authorised by a supervisor; void refused (home goes on all the same).
    for (const Case c :
         {Case{"NoticeDialogCancelButton", nullptr, false}, Case{"NoticeDialogConfirmButton", "1111", true},
          Case{"NoticeDialogConfirmButton", "2222", false}}) {
        SCOPED_TRACE(std::string(c.answer) + " " + (c.passcode ? c.passcode : "-"));
        server.clear();
        hold(QStringLiteral("o-1"));
        open({QStringLiteral("/taking-order")});
        ASSERT_TRUE(tapOnTop(QStringLiteral("AppBarHomeButton")));
        Overlay* dialog = waitForOverlay(QStringLiteral("NoticeDialog"));
        ASSERT_NE(dialog, nullptr);
        // Compared with the back button the two roles are exchanged: here cancel keeps and confirm
        // voids.
        EXPECT_EQ(dialog->findChild<Button*>(QStringLiteral("NoticeDialogCancelButton"))->options().label, "Keep");
        EXPECT_EQ(dialog->findChild<Button*>(QStringLiteral("NoticeDialogConfirmButton"))->options().label, "Void");
        ASSERT_TRUE(answer(QStringLiteral("NoticeDialog"), QString::fromLatin1(c.answer)));
        // The keeping case has no passcode, as nothing needs to be authorised.
        if (c.passcode) enter(QString::fromLatin1(c.passcode));
        ASSERT_TRUE(waitForRoute(QStringLiteral("/")));
        ASSERT_TRUE(testutil::waitUntil([&] { return requestsTo("/api/order/unlock") == 1; }));
        EXPECT_EQ(requestsTo("/api/order/void"), c.voided ? 1 : 0);
        EXPECT_FALSE(overlayOpen(QStringLiteral("NoticeDialog")));
        EXPECT_FALSE(overlayOpen(QStringLiteral("PosStaffPasscode")));
    }
}

TEST_F(PosFrameTest, OrdersThatAreNotEmptyDineInLeaveWithoutAsking)
{
    signIn(QStringLiteral("Anne"));
    // Each of these orders fails the empty dine-in test in its own way: the first is not dine-in,
    // the second has a line, the third has 5 paid.
    orders["togo"] = order("togo", "to go", std::nullopt, false, 0);
    orders["line"] = order("line", "stay", QStringLiteral("T2"), true, 0);
    orders["paid"] = order("paid", "stay", QStringLiteral("T3"), false, 5);
    for (const char* id : {"togo", "line", "paid"}) {
        SCOPED_TRACE(id);
        hold(QString::fromLatin1(id));
        open({QStringLiteral("/taking-order")});
        ASSERT_TRUE(tapOnTop(QStringLiteral("AppBarBackButton")));
        ASSERT_TRUE(waitForRoute(QStringLiteral("/")));
        EXPECT_FALSE(overlayOpen(QStringLiteral("NoticeDialog"))) << "no empty-order question";
    }
    // Not cleared between the rounds, so this covers all three orders.
    EXPECT_EQ(requestsTo("/api/order/void"), 0);
}

TEST_F(PosFrameTest, BackPopsOrderPagesOnlyWhileNoOrderIsHeld)
{
    signIn(QStringLiteral("Anne"));
    // An order with a line, so that the empty-order question stays out of this test.
    orders["line"] = order("line", "stay", QStringLiteral("T2"), true, 0);
    hold(QStringLiteral("line"));
    open({QStringLiteral("/taking-order"), QStringLiteral("/payment")});
    // Payment is popped alone. While an order is held, back stops at the next order page below.
    ASSERT_TRUE(tapOnTop(QStringLiteral("AppBarBackButton")));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/taking-order"))) << "the payment page only";

    open({QStringLiteral("/payment"), QStringLiteral("/split-check")});
    ASSERT_TRUE(tapOnTop(QStringLiteral("AppBarBackButton")));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/payment"))) << "split check popped, payment kept while held";
    // The complete stack is checked, since the top route alone would not show a page missing or
    // doubled underneath.
    EXPECT_EQ(window->router().stackNames(), QStringList({"MainRoute", "TakingOrderRoute", "PaymentRoute"}));

    // With no order held the order pages go too, down to the home page.
    ASSERT_TRUE(testutil::runTask(window->container().notifier(takingOrderProvider)->unsubscribeFromOrder(true)));
    ASSERT_FALSE(held());
    // The stack is now main, order, payment and split check, so a single tap has to take off three
    // pages.
    open({QStringLiteral("/split-check")});
    // Set directly, to see that back resets it.
    window->container().set(toggleMoreSettingsProvider, true);
    ASSERT_TRUE(tapOnTop(QStringLiteral("AppBarBackButton")));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/")));
    EXPECT_EQ(window->router().depth(), 1);
    EXPECT_FALSE(window->container().read(toggleMoreSettingsProvider)) << "back closes the more-actions grid";
}

TEST_F(PosFrameTest, OrdersOverviewOpensOneGateAndItsPage)
{
    signIn(QStringLiteral("Bo"));  // lacks access to the order page
    auto* dtw = onTop<AppBarDtwButton>(QStringLiteral("HeaderBarButton-dtw"));
    ASSERT_NE(dtw, nullptr);
    // Two presses in a row, before the gate has had time to appear. The button is busy from the
    // first one until the gate is answered.
    QTest::mouseClick(dtw, Qt::LeftButton);
    QTest::mouseClick(dtw, Qt::LeftButton);
    PosStaffPasscode* g = waitForEntry();
    ASSERT_NE(g, nullptr);
    EXPECT_TRUE(dtw->isBusy());
    EXPECT_FALSE(g->isDismissible()) << "a tap outside does not close this gate";
    EXPECT_EQ(window->overlays().overlays().size(), 1) << "the second press is ignored";
    enter(QStringLiteral("1111"));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/orders-overview")));
    EXPECT_FALSE(dtw->isBusy());

    // From a page above the overview the button goes back down to it.
    open({QStringLiteral("/help")});
    // Anne has the access, so the second use of the button needs no passcode.
    signIn(QStringLiteral("Anne"));
    ASSERT_TRUE(tapOnTop(QStringLiteral("HeaderBarButton-dtw")));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/orders-overview")));
    // Going back to the overview removes the help page and does not push a second overview.
    EXPECT_EQ(window->router().stackNames(), QStringList({"MainRoute", "OrdersOverviewRoute"}));
}

// A page the more menu opens once the gate has signed somebody in loads what it shows: its load
// is not the menu's, which closes as the page opens.
TEST_F(PosFrameTest, APageOpenedFromTheMoreMenuThroughTheGateLoads)
{
    // Puts the tip pool action into the grid, where it is missing by default.
    window->container()
        .notifier(posTerminalSettingsProvider)
        ->setActiveMoreActionsCustomizationSetting(QStringLiteral("TipPool"));
    ASSERT_TRUE(tapOnTop(QStringLiteral("HeaderBarButton-more")));
    ASSERT_TRUE(tapOnTop(QStringLiteral("MoreActionButton-TipPool")));
    // Nobody is signed in, so the action has to pass through the gate first.
    enter(QStringLiteral("1111"));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/tip-pool")));
    EXPECT_TRUE(testutil::waitUntil([&] { return onTop<QWidget>(QStringLiteral("TipPoolListItem_0")) != nullptr; }))
        << "the pools show, not a failed load";
    // Either outcome is fine as long as no retry can be seen: the widget may be missing or merely
    // hidden.
    auto* retry = onTop<QWidget>(QStringLiteral("LoadStateRetry"));
    EXPECT_TRUE(!retry || !retry->isVisible());
}

TEST_F(PosFrameTest, DemoModeBarShowsOnlyHomeBackTitleAndLanguage)
{
    // Set before the page is pushed, so that its app bar is built in demo mode. Only that bar is
    // examined, as the lookups stay on the current page.
    LocalStorage::setIsDemoMode(true);
    open({QStringLiteral("/help")});
    for (const char* name : {"AppBarHomeButton", "AppBarBackButton", "AppBarTitle", "HeaderBarButton-language"})
        EXPECT_NE(onTop(QString::fromLatin1(name)), nullptr) << name;
    for (const char* name :
         {"NotificationIconBadge", "HeaderBarButton-dtw", "HeaderBarButton-more", "HeaderBarButton-customer"})
        EXPECT_EQ(onTop(QString::fromLatin1(name)), nullptr) << name;
}

TEST_F(PosFrameTest, LanguageButtonTogglesBetweenEnglishAndTheStoresSecondLanguage)
{
    // Without a second language in the configuration the bar stays in English.
    ASSERT_TRUE(tapOnTop(QStringLiteral("HeaderBarButton-language")));
    EXPECT_EQ(log.lines.filter("changeLocale to 2nd languageCode").size(), 1);
    EXPECT_EQ(Translator::language(), "en_US");
    EXPECT_NE(LocalStorage::currentLanguage(), 2);

    // Works on a copy and applies it as new store data, so the data object already in use is not
    // altered under its readers.
    auto data = std::make_shared<Data>(*currentStoreData());
    PosDisplaySetting display;
    display.secondLanguage = QStringLiteral("zh-Hant");
    data->posDisplaySetting = display;
    testutil::applyStoreData(data);
    log.lines.clear();
    ASSERT_TRUE(tapOnTop(QStringLiteral("HeaderBarButton-language")));
    EXPECT_TRUE(log.lines.contains(QStringLiteral("info: changeLocale to 2nd languageCode: zh-Hant")));
    // The choice is kept as a number, 2 for the second language and 1 for the primary one, both in
    // the storage and in the provider.
    EXPECT_EQ(LocalStorage::currentLanguage(), 2);
    EXPECT_EQ(window->container().read(languageCodeProvider), 2);
    // The texts are switched later than the stored choice, so this one is waited for.
    ASSERT_TRUE(testutil::waitUntil([] { return Translator::language() == "zh-Hant"; }));
    // Every page redraws its texts: the home page's own more-actions grid shows the new labels.
    window->container().set(toggleMoreSettingsProvider, true);
    auto* label = onTop<QLabel>(QStringLiteral("MoreActionLabel"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), QString::fromUtf8("禮品卡"));

    ASSERT_TRUE(tapOnTop(QStringLiteral("HeaderBarButton-language")));
    EXPECT_TRUE(log.lines.contains(QStringLiteral("info: changeLocale to primary languageCode: en_us")));
    EXPECT_EQ(LocalStorage::currentLanguage(), 1);
    ASSERT_TRUE(testutil::waitUntil([] { return Translator::language() == "en_US"; }));
    // This is the same label object as before the tap, so its text has to change in place without
    // the grid being built anew.
    ASSERT_TRUE(testutil::waitUntil([&] { return label->text() == "Gift Card"; }));
}

// ---- the more-actions grid ----

TEST(MoreSettingsActions, ShownActionsFollowTheTerminalSetting)
{
    using A = MoreActions;
    struct Case {
        const char* csv;
        QList<MoreActions> shown;
    };
    // An empty setting means the default nine, which leave out the tip pool. Otherwise the written
    // order is kept, blanks around names are ignored, and repeated or unknown names are dropped.
    // Terminal is added at the end if it is missing, so the settings stay within reach, but it
    // keeps its place when it is listed, as in "Terminal,Help".
    for (const Case& c : {
             Case{"",
                  {A::GiftCard, A::Customer, A::Payout, A::Summary, A::Closeout, A::BackOffice, A::Help, A::Terminal,
                   A::Transactions}},
             Case{"Help, Help,Payout, Nonsense", {A::Help, A::Payout, A::Terminal}},
             Case{"Terminal,Help", {A::Terminal, A::Help}},
             Case{"TipPool", {A::TipPool, A::Terminal}},
         }) {
        EXPECT_EQ(MoreSettingsView::shownActions(QString::fromLatin1(c.csv)), c.shown) << c.csv;
    }
    EXPECT_EQ(MoreSettingsView::describe(A::TipPool).permission, StaffPermission::viewTransactions);
    EXPECT_EQ(MoreSettingsView::describe(A::Transactions).permission, StaffPermission::viewTransactions);
    // No permission means that the action opens without a gate.
    EXPECT_FALSE(MoreSettingsView::describe(A::BackOffice).permission);
    // The label is a translation key, not the text shown.
    EXPECT_EQ(MoreSettingsView::describe(A::BackOffice).label, "pos.backOffice");
}

TEST_F(PosFrameTest, MoreActionsAskForTheirPermissions)
{
    signIn(QStringLiteral("Bo"));  // may not view transactions
    // Names all ten actions, among them the tip pool, which the default leaves out.
    window->container()
        .notifier(posTerminalSettingsProvider)
        ->setActiveMoreActionsCustomizationSetting(
            QStringLiteral("GiftCard,Customer,Payout,Summary,Closeout,BackOffice,Help,Terminal,Transactions,TipPool"));
    ASSERT_TRUE(tapOnTop(QStringLiteral("HeaderBarButton-more")));
    auto* grid = onTop<MoreSettingsView>(QStringLiteral("MoreSettingsView"));
    ASSERT_NE(grid, nullptr);
    ASSERT_TRUE(testutil::waitUntil([&] { return grid->isVisible(); }));
    EXPECT_EQ(grid->findChildren<QPushButton*>(QRegularExpression("^MoreActionButton-")).size(), 10);
    screenshot(QStringLiteral("pos_more_actions"));

    for (const char* action : {"Transactions", "TipPool"}) {
        SCOPED_TRACE(action);
        // Opened again in each round, because a refusal closes the grid.
        window->container().set(toggleMoreSettingsProvider, true);
        ASSERT_TRUE(tapOnTop(QStringLiteral("MoreActionButton-") + QString::fromLatin1(action)));
        PosStaffPasscode* g = waitForEntry();
        ASSERT_NE(g, nullptr);
        // Both actions ask for the same single permission.
        EXPECT_EQ(g->options().permissions, QList<StaffPermission>{StaffPermission::viewTransactions});
        pressIn(g, QStringLiteral("PosPasscodeCloseButton"));
        ASSERT_TRUE(testutil::waitUntil([&] { return !window->container().read(toggleMoreSettingsProvider); }));
        EXPECT_EQ(currentPath(), "/") << "refused: the grid closes and the page stays";
    }

    window->container().set(toggleMoreSettingsProvider, true);
    // A number left over from earlier use; the customer page must not start with it.
    window->container().notifier(customerPhoneNumberProvider)->setState(QStringLiteral("555-0100"));
    ASSERT_TRUE(tapOnTop(QStringLiteral("MoreActionButton-Customer")));
    // The passcode only authorises. Bo stays the signed-in member, so the two actions after this
    // still run without Anne's rights.
    enter(QStringLiteral("1111"));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/customer")));
    EXPECT_FALSE(window->container().read(customerPhoneNumberProvider)) << "the phone number is cleared first";
    EXPECT_FALSE(window->container().read(toggleMoreSettingsProvider));

    // Help and back office need no passcode.
    for (const char* action : {"Help", "BackOffice"}) {
        window->container().set(toggleMoreSettingsProvider, true);
        ASSERT_TRUE(tapOnTop(QStringLiteral("MoreActionButton-") + QString::fromLatin1(action)));
        ASSERT_TRUE(waitForRoute(QString::fromLatin1(action) == "Help" ? QStringLiteral("/help")
                                                                       : QStringLiteral("/backOffice")));
        // The route has already changed by now, so a gate could only be a leftover or an unwanted
        // one.
        EXPECT_EQ(gate(), nullptr);
        EXPECT_FALSE(window->container().read(toggleMoreSettingsProvider));
    }
}

// The title covers two situations: with nobody signed in the action asks for a passcode, and with
// a member who may sell gift cards it opens the page directly.
TEST_F(PosFrameTest, GiftCardAsksNobodyButAPermittedSignedInMember)
{
    // Nobody signed in: a passcode is asked for.
    window->container().set(toggleMoreSettingsProvider, true);
    ASSERT_TRUE(tapOnTop(QStringLiteral("MoreActionButton-GiftCard")));
    PosStaffPasscode* g = waitForEntry();
    ASSERT_NE(g, nullptr);
    // The action looks at the signed-in member itself before it opens the gate, as Anne's direct
    // way through below shows, so the gate is told not to repeat that check.
    EXPECT_FALSE(g->options().checkCurrentStaff);
    pressIn(g, QStringLiteral("PosPasscodeCloseButton"));
    ASSERT_TRUE(testutil::waitUntil([&] { return !window->container().read(toggleMoreSettingsProvider); }));

    signIn(QStringLiteral("Anne"));
    window->container().set(toggleMoreSettingsProvider, true);
    ASSERT_TRUE(tapOnTop(QStringLiteral("MoreActionButton-GiftCard")));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/card-order-hub")));
}

// ---- notifications ----

TEST_F(PosFrameTest, NotificationPanelListsFiltersAndShowsHistory)
{
    auto* count = onTop<QLabel>(QStringLiteral("NotificationCount"));
    ASSERT_NE(count, nullptr);
    // The number on the bell is that of the unread notifications, which the window fetches by
    // itself.
    ASSERT_TRUE(testutil::waitUntil([&] { return count->isVisible() && count->text() == "4"; }));

    ASSERT_TRUE(tapOnTop(QStringLiteral("NotificationIconBadgeButton")));
    auto* panel = onTop<NotificationContainer>(QStringLiteral("NotificationContainer"));
    ASSERT_NE(panel, nullptr);
    // The ids in the order the panel shows them, read again at each call.
    auto ids = [&] {
        QStringList out;
        for (const auto& n : panel->visibleNotifications()) out << n.id;
        return out;
    };
    ASSERT_TRUE(testutil::waitUntil([&] { return ids().size() == 4; }));
    EXPECT_EQ(ids(), QStringList({"n1", "n2", "n3", "n4"}));
    EXPECT_EQ(panel->findChild<QLabel*>(QStringLiteral("NotificationPanelTitle"))->text(), "Notifications");
    screenshot(QStringLiteral("pos_notifications"));

    // Only "Other": custom messages and the types without a filter of their own.
    ASSERT_TRUE(tapOnTop(QStringLiteral("NotificationFilterButton")));
    EXPECT_TRUE(panel->showFilters());
    // Ticks the filter with this label. The click goes near the left edge at half height, where
    // the check mark is, and not to the middle of a possibly wide widget.
    auto tick = [&](const char* label) {
        auto* box = panel->findChild<QWidget*>(QStringLiteral("NotificationFilter-") + QString::fromLatin1(label))
                        ->findChild<QCheckBox*>();
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, box->height() / 2));
    };
    tick("Other");
    EXPECT_EQ(ids(), QStringList({"n3", "n4"}));
    screenshot(QStringLiteral("pos_notifications_filter"));
    // Filters add up: the online order joins the two already shown and returns to its place at the
    // front, so the order of the list does not depend on the order of ticking.
    tick("Online Order");
    EXPECT_EQ(ids(), QStringList({"n1", "n3", "n4"}));
    tick("QR Order");
    EXPECT_EQ(ids(), QStringList({"n1", "n2", "n3", "n4"})) << "all three ticked lists everything";

    // History lists the read ones; a tap on one does nothing.
    server.clear();
    ASSERT_TRUE(tapOnTop(QStringLiteral("NotificationHistoryButton")));
    // Only the read notification is listed; the unread ones are gone, although all three filters
    // are ticked.
    ASSERT_TRUE(testutil::waitUntil([&] { return ids() == QStringList({"n5"}); }));
    EXPECT_FALSE(panel->showFilters()) << "the history toggle closes the filter box";
    // The list of ids can be up to date before the row widgets are built, so the row is waited for
    // before it is tapped.
    ASSERT_TRUE(testutil::waitUntil([&] { return panel->findChild<QWidget*>(QStringLiteral("NotificationItem-n5")); }));
    ASSERT_TRUE(tapOnTop(QStringLiteral("NotificationItem-n5")));
    // A read notification must cause neither a request nor a change of page, so the loop is left
    // to settle first.
    ASSERT_TRUE(testutil::waitUntilIdle());
    EXPECT_EQ(requestsTo("/v2/notification/mark-read"), 0);
    EXPECT_EQ(currentPath(), "/");

    // A tap left of the panel closes it.
    ASSERT_TRUE(tapOnTop(QStringLiteral("NotificationOutsideArea")));
    ASSERT_TRUE(testutil::waitUntil([&] { return !panelOpen(); }));

    // The frame drawn again (the more-actions grid opening) closes the panel too.
    ASSERT_TRUE(tapOnTop(QStringLiteral("NotificationIconBadgeButton")));
    // Confirms that the panel is open, without which the check that the more button closes it
    // would prove nothing.
    ASSERT_TRUE(panelOpen());
    ASSERT_TRUE(tapOnTop(QStringLiteral("HeaderBarButton-more")));
    EXPECT_FALSE(panelOpen());
    EXPECT_TRUE(window->container().read(toggleMoreSettingsProvider));
}

TEST_F(PosFrameTest, NotificationPanelMarksVisibleAndCustomNotificationsRead)
{
    ASSERT_TRUE(tapOnTop(QStringLiteral("NotificationIconBadgeButton")));
    auto* panel = onTop<NotificationContainer>(QStringLiteral("NotificationContainer"));
    ASSERT_TRUE(testutil::waitUntil([&] { return panel->visibleNotifications().size() == 4; }));
    // False also for a notification that is not in the visible list, so a false result says
    // something only about one that is shown.
    auto isRead = [&](const QString& id) {
        for (const auto& n : panel->visibleNotifications())
            if (n.id == id) return n.isRead;
        return false;
    };

    // A custom message is marked read by its tap; the panel stays open.
    server.clear();
    ASSERT_TRUE(testutil::waitUntil([&] { return onTop(QStringLiteral("NotificationItem-n3")); }));
    ASSERT_TRUE(tapOnTop(QStringLiteral("NotificationItem-n3")));
    // The mark appears without the list being opened again, and the custom message leads to no
    // page of its own.
    ASSERT_TRUE(testutil::waitUntil([&] { return isRead("n3"); }));
    EXPECT_EQ(requestsTo("/v2/notification/mark-read/n3"), 1);
    EXPECT_TRUE(panelOpen());

    // With "Online Order" ticked the visible list is n1 and n4 (a type without a filter); the
    // server refuses n4, which stays unread.
    refuseMarkRead = {QStringLiteral("n4")};
    ASSERT_TRUE(tapOnTop(QStringLiteral("NotificationFilterButton")));
    auto* box = panel->findChild<QWidget*>(QStringLiteral("NotificationFilter-Online Order"))->findChild<QCheckBox*>();
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, box->height() / 2));
    // Closes the filter box but leaves its tick in force, so the list stays narrowed for the
    // marking below.
    ASSERT_TRUE(tapOnTop(QStringLiteral("NotificationFilterCloseArea")));
    EXPECT_FALSE(panel->showFilters());
    // Forgets the mark of n3, so that the two requests awaited below are those of n1 and n4.
    server.clear();
    ASSERT_TRUE(tapOnTop(QStringLiteral("NotificationMarkReadModeButton")));
    EXPECT_TRUE(panel->markReadMode());
    ASSERT_TRUE(tapOnTop(QStringLiteral("NotificationMarkVisibleButton")));
    EXPECT_FALSE(panel->markReadMode()) << "mark-read mode ends at once";
    // The refused n4 does not hold up n1: each visible notification has its own request and its
    // own result.
    ASSERT_TRUE(testutil::waitUntil([&] { return isRead("n1"); }));
    ASSERT_TRUE(server.waitForRequests(2));
    EXPECT_EQ(requestsTo("/v2/notification/mark-read/n1"), 1);
    EXPECT_EQ(requestsTo("/v2/notification/mark-read/n4"), 1);
    EXPECT_EQ(requestsTo("/v2/notification/mark-read/n2"), 0) << "only the visible ones";
    EXPECT_FALSE(isRead("n4"));
    // The refusal may have raised an alert. If one is on top, it is answered so that it does not
    // stay open.
    if (auto* alert = qobject_cast<StatusAlert*>(window->overlays().top())) alert->answer(QStringLiteral("ok"));
}

TEST_F(PosFrameTest, NotificationTapsOpenTheirOrders)
{
    signIn(QStringLiteral("Anne"));
    ASSERT_TRUE(tapOnTop(QStringLiteral("NotificationIconBadgeButton")));
    ASSERT_TRUE(testutil::waitUntil([&] { return onTop(QStringLiteral("NotificationItem-n1")); }));
    ASSERT_TRUE(tapOnTop(QStringLiteral("NotificationItem-n1")));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/online-order")));
    // The tapped notification's order id has to travel with the route, or the page could not tell
    // which order to show.
    const auto* args = window->router().current()->argsAs<OnlineOrderRouteArgs>();
    ASSERT_NE(args, nullptr);
    EXPECT_EQ(args->orderId, "oo-1");
    EXPECT_EQ(requestsTo("/v2/notification/mark-read/n1"), 1);
    EXPECT_FALSE(panelOpen()) << "the panel closes";

    // A QR order: the dining room, with that order held and previewed.
    ASSERT_TRUE(tapOnTop(QStringLiteral("NotificationIconBadgeButton")));
    ASSERT_TRUE(testutil::waitUntil([&] { return onTop(QStringLiteral("NotificationItem-n2")); }));
    ASSERT_TRUE(tapOnTop(QStringLiteral("NotificationItem-n2")));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/dine-in")));
    // The preview is switched on only after the order is held, so it can come later than the
    // change of route.
    ASSERT_TRUE(testutil::waitUntil([&] { return window->container().read(showOrderPreview); }));
    EXPECT_EQ(window->container().read(takingOrderProvider)->id, "o-qr");
    EXPECT_EQ(window->router().current()->argsAs<DineInRouteArgs>()->floorType, "dinein");

    // Again from the dining room: no second dining-room page.
    window->container().set(showOrderPreview, false);
    ASSERT_TRUE(tapOnTop(QStringLiteral("NotificationIconBadgeButton")));
    ASSERT_TRUE(testutil::waitUntil([&] { return onTop(QStringLiteral("NotificationItem-n2")); }));
    ASSERT_TRUE(tapOnTop(QStringLiteral("NotificationItem-n2")));
    ASSERT_TRUE(testutil::waitUntil([&] { return window->container().read(showOrderPreview); }));
    // The dining room was already on top, so the tap reuses that page and only brings the preview
    // back.
    EXPECT_EQ(window->router().stackNames().count("DineInRoute"), 1);
}

TEST_F(PosFrameTest, NotificationEventRefreshesEveryBadge)
{
    open({QStringLiteral("/help")});  // two counter pages, two bells
    ASSERT_TRUE(testutil::waitUntil([&] { return requestsTo("/v2/notification") == 1; }))
        << "only the first bell of the run fetches when shown";
    // Drops the request of the first bell, so that the count below contains only those caused by
    // the event.
    server.clear();
    // The server now has three unread notifications, so a bell still showing four has not been
    // refreshed.
    unread.removeLast();
    // Hands over an encoded event frame as if it had arrived from the network. It carries the
    // company of this store.
    UdpEventManager::_decodeMessage(
        eventframetest::frame(eventframetest::eventRecord(QStringLiteral("co-1"), QStringLiteral("CUSTOM"))));
    ASSERT_TRUE(server.waitForRequests(2));
    // Waits beyond the two expected requests, so that a third would be noticed.
    ASSERT_TRUE(testutil::waitUntilIdle());
    EXPECT_EQ(requestsTo("/v2/notification"), 2) << "once per bell";
    auto* count = onTop<QLabel>(QStringLiteral("NotificationCount"));
    ASSERT_TRUE(testutil::waitUntil([&] { return count->text() == "3"; }));
    // The count is shared by the bells and not kept by the one on top.
    EXPECT_EQ(NotificationIconBadge::notificationCount(), 3);
}

}  // namespace

// The permissions under the passcode in the interface language; a name no table words is its
// name in words.
TEST_F(PosFrameTest, ThePermissionLineSpeaksTheInterfaceLanguage)
{
    struct Case {
        const char* language;
        // Several permissions are joined with a comma in the order given, and the whole line is
        // put in brackets.
        QList<StaffPermission> permissions;
        QString line;
    } cases[] = {
        {"en_US", {StaffPermission::takeOrder}, QStringLiteral("(Take order)")},
        {"zh-Hans", {StaffPermission::takeOrder}, QStringLiteral("(接单)")},
        {"zh_CH", {StaffPermission::takeOrder, StaffPermission::voidOrders}, QStringLiteral("(接单, 作废订单)")},
        {"zh-Hant", {StaffPermission::takeOrder}, QStringLiteral("(接單)")},
        {"es-MX", {StaffPermission::takeOrder}, QStringLiteral("(Tomar orden)")},
        {"zh-Hans", {StaffPermission::reserved10}, QStringLiteral("(Reserved10)")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        Translator::setLanguage(QString::fromLatin1(c.language));
        // The text comes from a static function, so no gate has to be opened. For reserved10,
        // which has no translation, the name itself is shown with a capital letter, in the Chinese
        // interface too.
        EXPECT_EQ(PosPasscodeEntry::permissionsLine(c.permissions), c.line);
    }
    // Undoes the loop's last language, which would otherwise remain in force for the whole
    // program.
    Translator::setLanguage(QStringLiteral("en_US"));
}
