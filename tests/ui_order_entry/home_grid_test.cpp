/*
 * Opens the counter POS window on a store configuration built in the test and checks where the
 * home buttons are drawn, how they are coloured and what a tap on them leads to. In the first
 * fixture the test's cells become JSON, a fake order server hands that JSON to the program, and
 * the test then reads the drawn widgets, the current route and the providers. The home has to be
 * opened before its content is looked up, and a staff member signed in before a gated button opens
 * its page directly. The demo fixture goes through the sign-in page instead and uses its server to
 * count requests, which shows which orders are made locally.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>

#include "../ui/counter_pos_fixture.h"
#include "../ui/ui_fixture.h"
#include "demo_window_fixture.h"
#include "local_storage/local_storage.h"
#include "models/orvo/data/data.h"
#include "providers/shared_state_providers.h"
#include "providers/taking_order.h"
#include "route_config/landscape_pos_config/landscape_pos.h"
#include "services/cloud/cloud_client.h"
#include "services/orvo/staff_service.h"
#include "support/fake_order_server.h"
#include "support/test_paths.h"
#include "support/ui/role_ui_test.h"
#include "ui/general/landscape_pos/pages/main_page/main_page.h"
#include "ui/general/landscape_pos/pages/main_page/widgets/main_page_content.h"
#include "ui/general/landscape_pos/widgets/landscape_pos_routes.h"
#include "ui/general/landscape_pos/widgets/pos_staff_passcode.h"
#include "ui/kit/debounce.h"
#include "ui/kit/theme.h"
#include "utils/screen_scaling.h"
#include "utils/translator.h"

namespace {

// The page's scaling of a design length.
int units(double v)
{
    // Each length is rounded to a whole pixel by itself, so units(150) + units(30) may differ by a
    // pixel from units(180).
    return qRound(ScreenScaling::r(v));
}

// One configured home button: its kind as a number, and its column and row as the store numbers
// them. These need not start at 0 or be contiguous. In the cases below 7 is togo, 6 stay, 5
// pickup, 2 delivery, 3 dinein, 8 onlineOrder, 9 startOrder and 1 clockin, while 42 stands for no
// known kind.
struct Cell {
    int typeId;
    int x;
    int y;
    QString color = QStringLiteral("#42A5F5");
};

// Keeps the list's order in the array and numbers the entries from 1, so a test decides which of
// two entries for the same cell comes first.
QJsonArray homeSetting(const QList<Cell>& cells)
{
    QJsonArray out;
    int id = 1;
    for (const Cell& c : cells)
        out.append(QJsonObject{{"id", id++}, {"typeId", c.typeId}, {"x", c.x}, {"y", c.y}, {"color", c.color}});
    return out;
}

// The flags go under staffType in the single entry of permissionsList; an empty object gives a
// member who can be signed in but has no permission set.
QJsonObject member(int id, const QString& nick, const QString& pin, QJsonObject flags)
{
    return QJsonObject{{"id", id},
                       {"nickName", nick},
                       {"posPin", pin},
                       {"permissionsList", QJsonArray{QJsonObject{{"staffType", flags}}}}};
}

// The counter POS home page on a store whose home buttons each test lays out, against a fake
// order server that answers only the configuration (and the shift check).
class HomeGridTest : public CounterPosUiTest {
protected:
    HomeGridTest() : CounterPosUiTest(false) {}
    void SetUp() override
    {
        CounterPosUiTest::SetUp();
        // The device registration the first fetch makes goes to a closed port here.
        cloud::setBaseUrlOverride(cloud::Host::Zapiro, QStringLiteral("http://127.0.0.1:%1").arg(kClosedPort));
        // The tests compare English captions and messages, such as "To Go".
        Translator::setLanguage(QStringLiteral("en_US"));
        // The throttle is kept by tag and not by window, so a dine-in tap in an earlier test could
        // otherwise swallow the first one here.
        Throttle::reset(MainPageContent::kDineInThrottleTag);
        // configJson is read when a request arrives, not when the handler is set, so openHome can
        // fill it in later.
        server.setHandler([this](const FakeOrderServer::Request& r) -> std::optional<FakeOrderServer::Answer> {
            const QString path = QString::fromUtf8(r.rawPath);
            if (path == "/api/data") return FakeOrderServer::Answer::json(200, configJson);
            if (path.startsWith("/api/staff/is-shift-in/")) return FakeOrderServer::Answer::empty(404);
            return std::nullopt;
        });
        counterpostest::freshHomePage();
    }
    void TearDown() override
    {
        // Cancelled before the base class tears down, so no delayed passcode check is left to run
        // against a window that is going away.
        Debouncer::cancel(PosStaffPasscode::kDebounceTag);
        CounterPosUiTest::TearDown();
        // The override is global to the process; left in place, it would send later tests to the
        // closed port.
        cloud::setBaseUrlOverride(cloud::Host::Zapiro, std::nullopt);
    }

    // Takes the stored configuration, replaces its staff and home buttons, and opens the window on
    // it. It returns once the page is visible and the store data is in force, as either alone
    // would let a test read a half-loaded home. A failed ASSERT leaves only this helper, so a
    // caller that must not go on has to check for it.
    void openHome(const QJsonArray& setting)
    {
        QFile file(testutil::testDataPath(QStringLiteral("data_service/store_config.json")));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        QJsonObject config = QJsonDocument::fromJson(file.readAll()).object();
        // Anne may take orders and Bo has no permission at all; the tests rely on that difference
        // and on these two passcodes.
        config["staffs"] = QJsonArray{member(1, "Anne", "1111", {{"takeOrder", true}}), member(2, "Bo", "2222", {})};
        config["posHomeSetting"] = setting;
        configJson = QJsonDocument(config).toJson(QJsonDocument::Compact);
        openWindow<LandscapePOS>();
        ASSERT_TRUE(testutil::waitUntil([this] {
            auto* content = find(QStringLiteral("MainPageContent"));
            return content && content->isVisible() && currentStoreData();
        }));
    }
    // Null until the page has been built, so call it, and buttons() which dereferences it, only
    // after openHome.
    MainPageContent* content() const { return find<MainPageContent>(QStringLiteral("MainPageContent")); }
    QList<QAbstractButton*> buttons() const
    {
        QList<QAbstractButton*> out;
        for (auto* b : content()->findChildren<QAbstractButton*>())
            if (b->objectName().startsWith(QStringLiteral("homeButton_"))) out << b;
        return out;
    }
    // Where a button sits in the grid, counted in cells from the top-left one.
    QPoint cellOf(const QWidget* button) const
    {
        // The distance from one button's left edge to the next. Unscaled it is 180, so a button at
        // x = 361 gives 2.006 and lands in column 2; rounding the quotient absorbs a pixel of
        // scaling error.
        const int pitch = units(150) + units(30);
        const QPoint at = button->geometry().topLeft();
        return {qRound(double(at.x()) / pitch), qRound(double(at.y()) / pitch)};
    }
    void signIn(const QString& nick)
    {
        // Goes straight to the container, past the passcode gate, so a test can start with
        // somebody already signed in.
        ASSERT_TRUE(counterpostest::signInAs(window->container(), nick)) << nick.toStdString();
    }
    bool tapButton(const QString& kind) { return click(QStringLiteral("homeButton_") + kind); }
    // Null when no overlay is open and also when the top one is of another type, so a null result
    // means only that the passcode gate is not on top.
    PosStaffPasscode* gate() const
    {
        Overlay* top = window->overlays().top();
        return qobject_cast<PosStaffPasscode*>(top);
    }

    // Must be set before the window opens, since the handler serves it as the store's
    // configuration.
    QByteArray configJson;
};

struct LayoutCase {
    const char* what;
    QList<Cell> cells;
    QMap<QString, QPoint> shown;  // kind → (column, row) in the drawn grid
    // Counts the empty columns, and those whose entries were cut, so it can be larger than the
    // buttons shown suggest.
    int columns;
};

// The grid is trimmed to the first used column and row, but gaps inside it stay. Columns 1 and 3
// become 0 and 2 with an empty one between, three in all. Columns 10 and 2 sort as numbers, so 2
// comes first and 10 lands 8 further on, making nine. Entries in row 3 are not drawn, yet one in
// column 4 still widens the grid to five columns.
TEST_F(HomeGridTest, TheGridPlacesTheConfiguredButtons)
{
    const QList<LayoutCase> cases{
        {"gap in the middle", {{7, 1, 0}, {6, 3, 0}}, {{"togo", {0, 0}}, {"stay", {2, 0}}}, 3},
        {"row 3 and everything after it are cut",
         {{7, 0, 0}, {6, 1, 2}, {10, 0, 3}, {5, 4, 3}},
         {{"togo", {0, 0}}, {"stay", {1, 2}}},
         5},
        {"a second entry in a filled cell ends the grid",
         {{7, 0, 0}, {6, 0, 0}, {10, 1, 0}, {5, 0, 1}},
         {{"togo", {0, 0}}},
         2},
        {"columns are ordered by number", {{7, 10, 0}, {6, 2, 0}}, {{"stay", {0, 0}}, {"togo", {8, 0}}}, 9},
        {"the grid starts at the first used row",
         {{5, 0, 1}, {2, 1, 2}},
         {{"pickup", {0, 0}}, {"delivery", {1, 1}}},
         2},
        {"an unknown kind shows as unknown",
         {{42, 0, 0}, {8, 1, 0}},
         {{"unknown", {0, 0}}, {"onlineOrder", {1, 0}}},
         2},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case starts cold. If the last window or its snapshot stayed, openHome's wait could
        // be met by the previous case's data.
        window.reset();
        StoreSnapshotHolder::resetForTesting();
        MainPage::resetFirstLoadForTesting();
        openHome(homeSetting(c.cells));
        // A fatal failure inside openHome ends only that helper; without this check the lines
        // below would use a page that may not exist.
        if (HasFatalFailure()) return;
        QMap<QString, QPoint> drawn;
        // "homeButton_" is 11 characters long, so what remains is the kind. Comparing whole maps
        // also catches a button that should not have been drawn.
        for (auto* b : buttons()) drawn[b->objectName().mid(11)] = cellOf(b);
        EXPECT_EQ(drawn, c.shown);
        auto* grid = find(QStringLiteral("MainPageGrid"));
        ASSERT_NE(grid, nullptr);
        // The last column has no gap after it: five columns unscaled are 4 * 180 + 150 = 870.
        EXPECT_EQ(grid->width(), (c.columns - 1) * units(180) + units(150));
        // Centred on the page.
        const int middle = grid->mapTo(window.get(), grid->rect().center()).x();
        const int pageMiddle = content()->mapTo(window.get(), content()->rect().center()).x();
        // Both centres are in window coordinates, as the two widgets have different parents; the
        // two pixels allow for rounding.
        EXPECT_LE(std::abs(middle - pageMiddle), 2);
    }
}

// With an empty list the grid widget is not created at all, rather than created and hidden, and
// the rest of the page still shows.
TEST_F(HomeGridTest, WithoutHomeButtonsThePageShowsNoGrid)
{
    openHome({});
    EXPECT_TRUE(buttons().isEmpty());
    EXPECT_EQ(find(QStringLiteral("MainPageGrid")), nullptr);
    EXPECT_TRUE(find(QStringLiteral("MainPageLastSync"))->isVisible());
    screenshot(QStringLiteral("home_grid_empty"));
}

TEST_F(HomeGridTest, ButtonColoursFollowTheThemeOnlyForTheStoreDefault)
{
    // Unlike every colour in the cases, so a text wrongly taken for the store default shows up.
    const QColor primary(0x12, 0x34, 0x56);
    struct Case {
        const char* text;
        QColor expected;
    };
    // The match with the default is exact and case-sensitive: one step off in blue, or the same
    // value in lower case, stays a fixed colour. In the eight-digit form the first pair is alpha,
    // here 0x80.
    const QList<Case> cases{
        {"#6CBEBF", primary},
        {"#6CBEBE", QColor(0x6c, 0xbe, 0xbe)},
        {"#6cbebf", QColor(0x6c, 0xbe, 0xbf)},  // not the exact text: a fixed colour
        {"#FF0000", QColor(255, 0, 0)},
        {"#80112233", QColor(0x11, 0x22, 0x33, 0x80)},
        {"000000", QColor(0, 0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(MainPageContent::buttonColor(QString::fromLatin1(c.text), primary), c.expected);
    }

    // As drawn: the default colour takes the theme's primary, a near miss stays itself.
    openHome(homeSetting({{7, 0, 0, "#6CBEBF"}, {6, 1, 0, "#6CBEBE"}}));
    // The point is taken from the image's own size, which can exceed the widget's on a
    // high-density screen.
    auto pixel = [this](const QString& kind) {
        auto* b = find<QWidget>(QStringLiteral("homeButton_") + kind);
        const QImage image = b->grab().toImage();
        return QColor(image.pixel(image.width() / 10, image.height() / 2));
    };
    EXPECT_EQ(pixel("togo"), currentTheme().primary);
    EXPECT_EQ(pixel("stay"), QColor(0x6c, 0xbe, 0xbe));
    auto* caption =
        find<QWidget>(QStringLiteral("homeButton_togo"))->findChild<QLabel*>(QStringLiteral("KORIconTextButtonText"));
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->text(), QStringLiteral("To Go"));
}

TEST_F(HomeGridTest, AnyTapClosesTheMoreActionsGrid)
{
    openHome(homeSetting({{42, 0, 0}, {7, 1, 0}}));
    window->container().set(toggleMoreSettingsProvider, true);
    ASSERT_TRUE(testutil::waitUntil([this] {
        auto* m = find(QStringLiteral("MoreSettingsView"));
        return m && m->isVisible();
    }));
    // Even a kind that opens nothing closes the grid, so the closing does not depend on a route
    // change.
    ASSERT_TRUE(tapButton("unknown"));
    EXPECT_FALSE(window->container().read(toggleMoreSettingsProvider));
    EXPECT_EQ(currentPath(), QStringLiteral("/"));

    // A gated kind closes it too, even when the gate is then cancelled.
    window->container().set(toggleMoreSettingsProvider, true);
    ASSERT_TRUE(tapButton("togo"));
    EXPECT_FALSE(window->container().read(toggleMoreSettingsProvider));
    ASSERT_TRUE(testutil::waitUntil([this] { return gate() != nullptr; }));
    gate()->finish();
    ASSERT_TRUE(testutil::waitUntil([this] { return gate() == nullptr; }));
    EXPECT_EQ(currentPath(), QStringLiteral("/"));
}

TEST_F(HomeGridTest, ActionsOpenTheirRoutesOnlyPastTheGate)
{
    openHome(homeSetting({{2, 0, 0}, {5, 1, 0}, {3, 2, 0}, {8, 3, 0}, {10, 0, 1}, {11, 1, 1}}));
    // The number left from an earlier customer must survive a cancelled gate and be gone once the
    // actions have opened their pages.
    window->container().notifier(customerPhoneNumberProvider)->setState(QStringLiteral("5551234"));

    // Nobody signed in: the gate asks; Bo may not take orders, so nothing opens.
    ASSERT_TRUE(tapButton("delivery"));
    ASSERT_TRUE(testutil::waitUntil([this] { return gate() != nullptr; }));
    gate()->finish();
    ASSERT_TRUE(testutil::waitUntil([this] { return gate() == nullptr; }));
    EXPECT_EQ(currentPath(), QStringLiteral("/"));
    EXPECT_TRUE(window->container().read(customerPhoneNumberProvider).has_value());

    signIn(QStringLiteral("Anne"));
    struct Case {
        const char* kind;
        QString path;
        QString argument;
    };
    // Tries each argument type in turn, since a route carries only one. "none" marks an
    // online-order page opened without an order, which an empty string could not tell from a route
    // without arguments.
    auto argumentOf = [this]() -> QString {
        const auto route = window->router().current();
        if (const auto* a = route->argsAs<CustomerInfoRouteArgs>()) return a->defaultOrderType.value_or(QString());
        if (const auto* a = route->argsAs<DineInRouteArgs>()) return a->floorType;
        if (const auto* a = route->argsAs<OnlineOrderRouteArgs>()) return a->orderId.value_or(QStringLiteral("none"));
        return {};
    };
    const QList<Case> cases{
        {"delivery", "/customer-info", "delivery"}, {"pickup", "/customer-info", "pickup"},
        {"dinein", "/dine-in", "dinein"},           {"onlineOrder", "/online-order", "none"},
        {"reservation", "/reservation", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        ASSERT_TRUE(tapButton(QString::fromLatin1(c.kind)));
        ASSERT_TRUE(waitForRoute(c.path));
        // Delivery and pickup share a path, so only the argument tells them apart.
        EXPECT_EQ(argumentOf(), c.argument);
        EXPECT_EQ(window->router().depth(), 2);
        // Back to the home between cases, so the next button can be tapped and the depth of 2
        // again means the home and one page.
        window->router().popUntil(QStringLiteral("MainRoute"));
        ASSERT_TRUE(waitForRoute(QStringLiteral("/")));
    }
    EXPECT_FALSE(window->container().read(customerPhoneNumberProvider).has_value());

    // Anne has no bar-tab permission: the bar asks and opens nothing for her.
    ASSERT_TRUE(tapButton("bar"));
    ASSERT_TRUE(testutil::waitUntil([this] { return gate() != nullptr; }));
    gate()->finish();
    ASSERT_TRUE(testutil::waitUntil([this] { return gate() == nullptr; }));
    EXPECT_EQ(currentPath(), QStringLiteral("/"));
}

TEST_F(HomeGridTest, DineInTwiceWithinASecondOpensTheFloorPlanOnce)
{
    openHome(homeSetting({{3, 0, 0}}));
    // Type 3 is dinein. Calling the slot directly skips the tap helper, and the second call must
    // come within the throttle's second for the test to mean anything. By then the home is current
    // again, so only the throttle can keep the floor plan shut.
    content()->_onClicked(3);
    ASSERT_TRUE(waitForRoute(QStringLiteral("/dine-in")));
    window->router().popUntil(QStringLiteral("MainRoute"));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/")));
    content()->_onClicked(3);
    EXPECT_EQ(currentPath(), QStringLiteral("/"));
    EXPECT_EQ(window->router().depth(), 1);
}

TEST_F(HomeGridTest, ClockInSignsTheStaffOutEvenWhenThePasscodeIsCancelled)
{
    openHome(homeSetting({{1, 0, 0}}));
    signIn(QStringLiteral("Anne"));
    ASSERT_TRUE(tapButton("clockin"));
    // A passcode is asked even though Anne was signed in.
    ASSERT_TRUE(testutil::waitUntil([this] { return gate() != nullptr; }));
    const auto staff = window->container().read(staffServiceProvider);
    // Data that holds nobody means signed out, as opposed to still loading or failed. It is
    // checked while the gate is open, so the sign-out comes before any passcode is given.
    EXPECT_TRUE(staff.hasData() && !staff.requireValue());
    gate()->finish();
    ASSERT_TRUE(testutil::waitUntil([this] { return gate() == nullptr; }));

    // With a passcode the time clock opens; the fake server has no shift for Kevin.
    ASSERT_TRUE(tapButton("clockin"));
    ASSERT_TRUE(testutil::waitUntil([this] {
        auto* g = gate();
        auto* field = g ? g->findChild<QLineEdit*>(QStringLiteral("PosPasscodeField")) : nullptr;
        return field && field->isVisible();
    }));
    PosStaffPasscode* g = gate();
    // 2222 is the passcode openHome gives to Bo. The keys are looked up inside this gate, and the
    // 404 for the shift check then leads to the message below.
    for (const QChar digit : QStringLiteral("2222")) {
        auto* key = g->findChild<QAbstractButton*>(QStringLiteral("PosPasscodeNumberButton_") + digit);
        ASSERT_NE(key, nullptr);
        QTest::mouseClick(key, Qt::LeftButton, {}, key->rect().center());
    }
    auto* enter = g->findChild<QAbstractButton*>(QStringLiteral("PosPasscodeEnterButton"));
    QTest::mouseClick(enter, Qt::LeftButton, {}, enter->rect().center());
    Overlay* info = waitForOverlay(QStringLiteral("InfoAlert"));
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->findChild<QLabel*>(QStringLiteral("StatusAlertMessage"))->text(),
              QStringLiteral("No shift is available to clock in on."));
}

// Demo mode on the shipped demo store, signed in on the sign-in page: to-go opens a local order,
// the other new-order kinds still ask the order server (a fake that answers nothing).
class HomeGridDemoTest : public DemoWindowTest {
protected:
    // The server has to listen before its port is known, and only then can the order port be
    // pointed at it. It answers 500 to everything, so an order that did depend on it could not
    // succeed.
    void SetUp() override
    {
        DemoWindowTest::SetUp();
        server.setHandler([](const FakeOrderServer::Request&) { return FakeOrderServer::Answer::empty(500); });
        ASSERT_TRUE(server.listen());
        orderserver::setPortOverrideForTests(orderserver::kOrderPort, server.port());
    }
    // Two sign-ins are needed: the store's on the sign-in page, then a staff member's, so that the
    // passcode gate does not stand between the tap and the order.
    void openDemoHome()
    {
        ASSERT_TRUE(signInToDemo());
        ASSERT_NE(waitFor(QStringLiteral("homeButton_togo")), nullptr);
        ASSERT_TRUE(counterpostest::signInAs(window->container(), QStringLiteral("Manager")));
    }
    bool tapButton(const QString& kind) { return click(QStringLiteral("homeButton_") + kind); }

    FakeOrderServer server;
};

// Every new-order button of the demo home opens its order here: a live server at the default
// address hears nothing, and the order has its type.
class DemoNewOrderTest : public HomeGridDemoTest,
                         public ::testing::WithParamInterface<std::pair<const char*, const char*>> {};

TEST_P(DemoNewOrderTest, OpensADemoOrderWithoutAskingTheServer)
{
    const auto [button, type] = GetParam();
    openDemoHome();
    // Counted after the home has opened, so requests made while signing in or loading do not count
    // against the tap.
    const qsizetype before = server.requests().size();
    ASSERT_TRUE(tapButton(QString::fromLatin1(button)));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/taking-order")));
    const OrderPtr held = window->container().read(takingOrderProvider);
    ASSERT_TRUE(held);
    // The type is not the button's name: startOrder makes a "sale" order, and togo is written "to
    // go".
    EXPECT_EQ(held->orderType, type);
    EXPECT_EQ(server.requests().size(), before);
    EXPECT_EQ(find(QStringLiteral("FailedAlert")), nullptr);
}

// Test names may hold only letters, digits and underscores, so each case is named after its button
// and not its order type, which can contain a space.
INSTANTIATE_TEST_SUITE_P(HomeButtons, DemoNewOrderTest,
                         ::testing::Values(std::pair{"togo", "to go"}, std::pair{"stay", "stay"},
                                           std::pair{"startOrder", "sale"}),
                         [](const auto& info) { return std::string(info.param.first); });

}  // namespace

TEST_F(HomeGridTest, OrderTypeButtonsOnASlowServerMakeOneOrderAndShowTheyAreBusy)
{
    openHome(homeSetting({{7, 0, 0}, {6, 1, 0}, {9, 2, 0}}));
    signIn(QStringLiteral("Anne"));
    // This replaces the handler from SetUp, so the configuration and shift answers are repeated
    // here. The 1500 ms delay on a new order is what gives the extra taps time to arrive.
    server.setHandler([this](const FakeOrderServer::Request& r) -> std::optional<FakeOrderServer::Answer> {
        const QString path = QString::fromUtf8(r.rawPath);
        if (path == "/api/data") return FakeOrderServer::Answer::json(200, configJson);
        if (path.startsWith("/api/staff/is-shift-in/")) return FakeOrderServer::Answer::empty(404);
        // The order server takes its time with a new order.
        if (path == "/api/order" && r.method == "POST")
            return FakeOrderServer::Answer::json(200, R"({"id":"o-1","orderStatus":"open","orderType":"to go"})")
                .after(1500);
        return std::nullopt;
    });
    // Counts only POSTs to the order path; other requests the page makes do not disturb the
    // result.
    const auto creates = [this] {
        int n = 0;
        for (const auto& r : server.requests()) n += r.rawPath == "/api/order" && r.method == "POST" ? 1 : 0;
        return n;
    };
    for (const char* kind : {"togo", "stay", "startOrder"}) {
        SCOPED_TRACE(kind);
        // Forgets the previous kind's requests, so creates() starts from 0 on every round.
        server.clear();
        ASSERT_TRUE(tapButton(QString::fromLatin1(kind)));
        EXPECT_TRUE(
            testutil::waitUntil([this] { return window->overlays().look() == OverlayHost::Look::Loading; }, 300))
            << "busy within 300 ms of the tap";
        // The first order must have reached the server before the next taps, so that they fall
        // within its delay.
        ASSERT_TRUE(testutil::waitUntil([&] { return creates() == 1; }, 5000));
        // Two more taps while the order server works on the first.
        ASSERT_TRUE(tapButton(QString::fromLatin1(kind)));
        ASSERT_TRUE(tapButton(QString::fromLatin1(kind)));
        ASSERT_TRUE(waitForRoute(QStringLiteral("/taking-order"), 10000));
        EXPECT_EQ(creates(), 1) << "one order for three taps";
        window->router().popUntil(QStringLiteral("MainRoute"));
        ASSERT_TRUE(waitForRoute(QStringLiteral("/")));
        // Clears any overlay left over, so the next round's busy check cannot be met by this
        // one's.
        window->overlays().dismiss();
    }
}
