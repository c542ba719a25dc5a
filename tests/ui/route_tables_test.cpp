/*
 * Compares each role's route list with rows written out by hand, then opens the routes one after
 * another. The rows serve twice: as the expected paths and names, and as the script for
 * openEveryRoute, where needsArgs decides whether a route is opened by its path or with a route
 * object from routeObjectFor. The fixture stores a branch before a window opens; the sign-in tests
 * clear it again first, because the homes act on it as they open. The RouteArgsText tests need no
 * window: they check the text of the argument records and that the names in route objects exist in
 * the tables.
 */
#include <gtest/gtest.h>

#include "models/general/branch/branch.h"
#include "route_config/landscape_pos_config/landscape_pos.h"
#include "route_config/portrait_kiosk_config/portrait_kiosk.h"
#include "route_config/portrait_kiosk_config/portrait_kiosk_router.h"
#include "route_config/portrait_pos_config/portrait_pos.h"
#include "route_config/portrait_pos_config/portrait_pos_router.h"
#include "route_config/tablet_order_config/tablet_order.h"
#include "route_config/tablet_order_config/tablet_order_router.h"
#include "ui/general/landscape_pos/widgets/landscape_pos_routes.h"
#include "ui_fixture.h"

// The route tables of the three portrait and table-side roles: every path with its route name in
// table order, which routes refuse to open without their arguments record, and the text forms
// of the records.
namespace {

// An empty path marks a route that can be reached by name only. With needsArgs set, a push by path
// must be refused, and only a push with the route object may open the page.
struct Row {
    const char* path;
    const char* name;
    bool needsArgs = false;
};

// Both overloads give the same vector type, so a table and its rows can be compared in one
// EXPECT_EQ. The comparison covers order and length: a route that is moved, added or left out
// fails it.
std::vector<std::pair<QString, QString>> pathsAndNames(const std::vector<RouteEntry>& routes)
{
    std::vector<std::pair<QString, QString>> out;
    for (const auto& r : routes) out.emplace_back(r.path, r.name);
    return out;
}

std::vector<std::pair<QString, QString>> pathsAndNames(const QList<Row>& rows)
{
    std::vector<std::pair<QString, QString>> out;
    for (const auto& r : rows) out.emplace_back(QString::fromLatin1(r.path), QString::fromLatin1(r.name));
    return out;
}

// The order is that of the router's own list, so a new kiosk route needs a row at the same
// position. "/signature" needs its record here, while the table-side route with the same path
// opens without one.
const QList<Row> kKioskRows{
    {"/", "KioskMainRoute"},
    {"/home", "KioskHomeRoute"},
    {"/login", "LoginRoute"},
    {"/start-up", "StartUpRoute"},
    {"/menu", "KioskMenuRoute"},
    {"/view-order", "KioskViewOrderRoute"},
    {"/payment", "KioskPaymentRoute"},
    {"/cc-payment", "KioskCreditCardRoute"},
    {"/signature", "KioskSignatureRoute", true},
    {"/receipt", "KioskReceiptRoute"},
    {"/stay-togo", "KioskStayTogoRoute"},
    {"/order-complete", "KioskOrderCompleteRoute"},
    {"/qrcodePay", "KioskQRCodePaymentRoute"},
    {"/cash-complete", "KioskCashOrderCompleteRoute"},
    {"/combo-options", "ComboItemOptionsRoute", true},
    {"/options", "KioskModificationsRoute"},
    {"/tips", "KioskTipInputRoute"},
    {"/receipt-options", "KioskReceiptOptionsRoute", true},
    {"/membership", "KioskMembershipRoute", true},
    {"/tracking-number", "KioskTableNumberRoute"},
};

// A route can have a record and still open without it. PortraitPosSpecialRequestRoute carries one
// in the text test below, yet its row leaves needsArgs false because a push of "/special-request"
// succeeds.
const QList<Row> kHandheldRows{
    {"/", "PortraitPosMainRoute"},
    {"/home", "PortraitPosHomeRoute"},
    {"/login", "LoginRoute"},
    {"/start-up", "StartUpRoute"},
    {"/password", "PortraitPosPinRoute", true},
    {"/guest-num-input", "GuestNumInputRoute", true},
    {"/taking-order", "PortraitPosTakingOrderRoute", true},
    {"/payment", "PortraitPosPaymentRoute"},
    {"/special-request", "PortraitPosSpecialRequestRoute"},
    {"/split-check", "PortraitPosSplitCheckRoute"},
    {"/setting", "PortraitPosSettingRoute"},
};

// Two rows have an empty path, so their names alone tell them apart. Both need a record, and
// openEveryRoute opens them through their route objects.
const QList<Row> kTabletRows{
    {"/", "TabletOrderMainRoute"},
    {"/home", "TabletOrderHomeRoute"},
    {"/login", "LoginRoute"},
    {"/start-up", "StartUpRoute"},
    {"/menu", "TabletOrderMenuRoute"},
    {"/view-order", "TabletOrderViewOrderRoute"},
    {"/payment", "TabletOrderPaymentRoute"},
    {"/cc-payment", "TabletOrderCreditCardRoute"},
    {"/signature", "TabletOrderSignatureRoute"},
    {"", "TablesThumbnailRoute", true},
    {"/receipt", "TabletOrderReceiptRoute"},
    {"/receipt-email", "ReceiptEmailRoute"},
    {"/receipt-text", "ReceiptTextRoute"},
    {"/stay-togo", "TabletOrderStayTogoRoute"},
    {"/order-complete", "TabletOrderOrderCompleteRoute"},
    {"/membership", "TabletOrderMembershipRoute", true},
    {"/setting", "TabletOrderSettingsRoute"},
    {"/tracking-number", "TabletOrderTrackingNumberRoute"},
    {"/options", "TabletOrderOptionsRoute", true},
    {"", "OptionsPageComboOptionsRoute", true},
    {"/em-v1-home", "EMenuV1TabletOrderHomeRoute"},
    {"/em-v1-membership", "EMenuV1TabletOrderMembershipRoute"},
    {"/em-v1-menu", "EMenuV1TabletOrderMenuRoute"},
    {"/tanvolo-house-menu", "TanvoloHouseMenuRoute"},
    {"/em-v1-setting", "EMenuV1SettingRoute"},
    {"/password", "PasscodeRoute", true},
};

// A route object for each route that needs its record.
RouteRequest routeObjectFor(const QString& name)
{
    // The argument values are arbitrary; what counts is that the request carries a record of the
    // right type. Each row with needsArgs set needs a line here, or the test ends up at the
    // failure below.
    if (name == "KioskSignatureRoute") return KioskSignatureRoute(1.5);
    if (name == "ComboItemOptionsRoute") return ComboItemOptionsRoute(ComboItem{});
    if (name == "KioskReceiptOptionsRoute") return KioskReceiptOptionsRoute(Order{}, QStringLiteral("email"));
    if (name == "KioskMembershipRoute") return KioskMembershipRoute(QStringLiteral("to go"));
    if (name == "PortraitPosPinRoute") return PortraitPosPinRoute({StaffPermission::accessPaymentPage});
    if (name == "GuestNumInputRoute") return GuestNumInputRoute(QStringLiteral("A5"));
    if (name == "PortraitPosTakingOrderRoute") return PortraitPosTakingOrderRoute(true);
    if (name == "TablesThumbnailRoute")
        return TablesThumbnailRoute(
            nullptr, [](const FloorSectionTable&) {}, [] {});
    if (name == "TabletOrderMembershipRoute") return TabletOrderMembershipRoute(QStringLiteral("stay"));
    if (name == "TabletOrderOptionsRoute") return TabletOrderOptionsRoute(MenuItem{}, 3);
    if (name == "OptionsPageComboOptionsRoute") return OptionsPageComboOptionsRoute(MenuItem{}, nullptr, {}, {});
    if (name == "PasscodeRoute") return PasscodeRoute([](QLineEdit*) {});
    // Reached when a row is marked needsArgs and no line above matches its name. The request
    // returned after it carries the name alone, so that the function still has a value to give
    // back.
    ADD_FAILURE() << "no route object for " << name.toStdString();
    return RouteRequest::byName(name);
}

class RouteTablesTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        // A signed-in branch: the homes stay where they are.
        Branch branch;
        // Written after the base SetUp and before any test opens a window, since the homes look
        // for the branch when they open.
        branch.id = QStringLiteral("br-1");
        branch.name = QStringLiteral("Mott Street");
        LocalStorage::setBranch(branch);
        LocalStorage::setBranchId(QStringLiteral("br-1"));
    }

    // Opens every route of the window's table: by path it opens unless it needs its record; with
    // its route object it opens too.
    void openEveryRoute(const QList<Row>& rows)
    {
        Router& router = window->router();
        for (const Row& row : rows) {
            const QString name = QString::fromLatin1(row.name);
            SCOPED_TRACE(name.toStdString());
            // Its discovery reaches beyond this machine; it is checked by name only.
            if (name == "StartUpRoute") continue;
            // Path-less routes skip this half, as an empty path leads to no route.
            if (*row.path) {
                // For the kiosk's "/menu" the push must return true, and the page is then popped.
                // For "/signature" it must return false; nothing was added to the stack, so
                // nothing is popped.
                EXPECT_EQ(router.push(QString::fromLatin1(row.path)), !row.needsArgs);
                if (!row.needsArgs) {
                    EXPECT_EQ(router.current()->name, name);
                    // Each opened page is taken off again, so the next row starts from the same
                    // stack. A refused pop is accepted for "/" alone; the router refuses when only
                    // one page is left.
                    ASSERT_TRUE(router.pop() || row.path == QLatin1String("/"));
                }
            }
            // Routes that open without a record are done here, so their route objects are not
            // tried in this loop.
            if (!row.needsArgs) continue;
            const RouteRequest request = routeObjectFor(name);
            // Catches a line in routeObjectFor that builds the object of another route.
            EXPECT_EQ(request.name, name);
            ASSERT_TRUE(router.push(request));
            // For a path-less route both sides are empty strings, so here the name checked above
            // is what identifies it.
            EXPECT_EQ(router.current()->path, QString::fromLatin1(row.path));
            // The page opened, but the record must also have travelled with the route and be
            // readable from the current entry.
            ASSERT_NE(router.current()->args, nullptr);
            ASSERT_TRUE(router.pop());
        }
    }
    // Each of the three roots, opened in turn as the test's window.
    QList<std::function<RoleWindow*()>> roots()
    {
        // The roots come back as functions, so no window opens until the caller's loop calls one.
        // That leaves time to change the stored branch first.
        return {[this] { return openWindow<PortraitKiosk>(); }, [this] { return openWindow<PortraitPOS>(); },
                [this] { return openWindow<TabletOrder>(); }};
    }
};

TEST_F(RouteTablesTest, KioskTable)
{
    auto* kiosk = openWindow<PortraitKiosk>();
    // An EXPECT, so a difference in the table is reported and the routes are still opened
    // afterwards.
    EXPECT_EQ(pathsAndNames(kiosk->router().routes()), pathsAndNames(kKioskRows));
    EXPECT_EQ(kiosk->designSize(), QSizeF(1080, 1920));
    // With a branch stored the main page stays alone on the stack; without one it would give way
    // to the login route.
    EXPECT_EQ(kiosk->router().stackNames(), QStringList{"KioskMainRoute"});
    EXPECT_EQ(kiosk->router().currentPage()->objectName(), "KioskMainPage");
    openEveryRoute(kKioskRows);
}

TEST_F(RouteTablesTest, HandheldTable)
{
    auto* handheld = openWindow<PortraitPOS>();
    EXPECT_EQ(pathsAndNames(handheld->router().routes()), pathsAndNames(kHandheldRows));
    EXPECT_EQ(handheld->designSize(), QSizeF(720, 1280));
    EXPECT_EQ(handheld->router().currentPage()->objectName(), "PortraitPosMainPage");
    openEveryRoute(kHandheldRows);
}

TEST_F(RouteTablesTest, TableSideTable)
{
    auto* tablet = openWindow<TabletOrder>();
    EXPECT_EQ(pathsAndNames(tablet->router().routes()), pathsAndNames(kTabletRows));
    EXPECT_EQ(tablet->designSize(), QSizeF(2048, 1536));
    EXPECT_EQ(tablet->router().currentPage()->objectName(), "TabletOrderMainPage");
    openEveryRoute(kTabletRows);
    // Only the e-menu home has a guard, and only "/" is the initial route.
    for (const auto& route : tablet->router().routes()) {
        // The expected count is 1 for the e-menu home and 0 for each other route, so a guard added
        // elsewhere fails here under that route's name.
        EXPECT_EQ(route.guards.size(), route.name == "EMenuV1TabletOrderHomeRoute" ? 1 : 0) << route.name.toStdString();
        EXPECT_EQ(route.initial, route.path == "/") << route.name.toStdString();
    }
}

TEST_F(RouteTablesTest, SharedPagesAreTheRealOnes)
{
    for (const auto& open : roots()) {
        RoleWindow* root = open();
        SCOPED_TRACE(root->objectName().toStdString());
        ASSERT_TRUE(root->router().push(QStringLiteral("/login")));
        EXPECT_EQ(root->router().currentPage()->objectName(), "LoginPage");
        // The start-up route is looked up and not pushed, as find gives the table entry without
        // opening the page. The login page can be opened, so its object name is checked instead.
        const RouteEntry* startUp = root->router().find(RouteRequest::byPath(QStringLiteral("/start-up")));
        ASSERT_NE(startUp, nullptr);
        EXPECT_EQ(startUp->name, "StartUpRoute");
    }
}

// A home reached before any branch is chosen hands the whole stack to sign-in.
TEST_F(RouteTablesTest, HomesSendANewDeviceToSignIn)
{
    // Undoes what SetUp stored, both the record and the id, and does so before the windows are
    // opened below.
    LocalStorage::setBranch(std::nullopt);
    LocalStorage::setBranchId(QString());
    for (const auto& open : roots()) {
        RoleWindow* root = open();
        SCOPED_TRACE(root->objectName().toStdString());
        // The home opens first and the change to sign-in can follow later, so the route is waited
        // for.
        ASSERT_TRUE(waitForRoute(QStringLiteral("/login")));
        // The login route must be the only one left: with the home still below it, a pop would
        // lead back to a device without a branch.
        EXPECT_EQ(root->router().stackNames(), QStringList{"LoginRoute"});
        // The root's object name goes into the file name, so the roots do not share one image
        // name.
        screenshot(root->objectName() + QStringLiteral("_first_use"));
    }
}

TEST(RouteArgsText, RecordsListTheirFieldsInOrder)
{
    // A request without a record gives an empty text, so a lost record shows up as a failed
    // comparison and not as a null dereference.
    auto textOf = [](const RouteRequest& request) { return request.args ? request.args->toString() : QString(); };
    struct Case {
        RouteRequest request;
        QString text;
    };
    // An unset value reads "null", a number keeps a decimal (3.0 gives "3.0"), and a callback
    // reads "Closure" when set and "null" when empty. Lists stand in brackets with the enum's name
    // before each value. The order belongs to the record: DineInRouteArgs puts floorType before
    // key, the others begin with key.
    const QList<Case> cases{
        {CustomerFacingRoute(12.5), "CustomerFacingRouteArgs{key: null, paymentAmount: 12.5}"},
        {DineInRoute(QStringLiteral("dinein")), "DineInRouteArgs{floorType: dinein, key: null}"},
        {KioskCreditCardRoute(std::nullopt), "KioskCreditCardRouteArgs{key: null, selectedTip: null}"},
        {KioskCreditCardRoute(3.0), "KioskCreditCardRouteArgs{key: null, selectedTip: 3.0}"},
        {KioskSignatureRoute(12.5), "KioskSignatureRouteArgs{key: null, tipAmount: 12.5}"},
        {KioskModificationsRoute(true), "KioskModificationsRouteArgs{key: null, isEditing: true}"},
        {KioskModificationsRoute(std::nullopt), "KioskModificationsRouteArgs{key: null, isEditing: null}"},
        {KioskTipInputRoute(QStringLiteral("qrcode")), "KioskTipInputRouteArgs{key: null, type: qrcode}"},
        {KioskMembershipRoute(QStringLiteral("to go")), "KioskMembershipRouteArgs{key: null, orderType: to go}"},
        {PortraitPosPinRoute({StaffPermission::accessPaymentPage, StaffPermission::comp}),
         "PortraitPosPinRouteArgs{key: null, staffPermissions: [StaffPermission.accessPaymentPage, "
         "StaffPermission.comp], "
         "callback: null, skipPopup: false, showLanguage: false}"},
        {PortraitPosPinRoute(
             {}, [] {}, true, true),
         "PortraitPosPinRouteArgs{key: null, staffPermissions: [], callback: Closure, skipPopup: true, showLanguage: "
         "true}"},
        {GuestNumInputRoute(QStringLiteral("A5")), "GuestNumInputRouteArgs{key: null, tableName: A5}"},
        {PortraitPosTakingOrderRoute(false), "PortraitPosTakingOrderRouteArgs{key: null, showMenu: false}"},
        {PortraitPosSpecialRequestRoute({}), "PortraitPosSpecialRequestRouteArgs{key: null, doneOnPress: null}"},
        {TabletOrderViewOrderRoute(QStringLiteral("cart")),
         "TabletOrderViewOrderRouteArgs{key: null, cartStatus: cart}"},
        {TabletOrderSignatureRoute(2.25), "TabletOrderSignatureRouteArgs{key: null, tips: 2.25}"},
        {TablesThumbnailRoute(nullptr, [](const FloorSectionTable&) {}, {}),
         "TablesThumbnailRouteArgs{key: null, currentTable: null, onSelect: Closure, onClose: null}"},
        {TabletOrderOrderCompleteRoute(QStringLiteral("sent"), std::nullopt),
         "TabletOrderOrderCompleteRouteArgs{key: null, title: sent, destination: null}"},
        {TabletOrderMembershipRoute(QStringLiteral("stay")),
         "TabletOrderMembershipRouteArgs{key: null, orderType: stay}"},
        {EMenuV1TabletOrderMembershipRoute(4), "EMenuV1TabletOrderMembershipRouteArgs{key: null, numOfGuestInput: 4}"},
        {PasscodeRoute([](QLineEdit*) {}), "PasscodeRouteArgs{key: null, callback: Closure, title: null}"},
        {PasscodeRoute([](QLineEdit*) {}, QStringLiteral("Manager")),
         "PasscodeRouteArgs{key: null, callback: Closure, title: Manager}"},
    };
    for (const Case& c : cases) EXPECT_EQ(textOf(c.request), c.text);

    // Records inside a record show in their own text form; the options route never edits.
    MenuItem item;
    // A set id makes this item differ from a default one, so the text shows whether the given item
    // reached the record.
    item.id = 7;
    const QString options = textOf(TabletOrderOptionsRoute(item, 3));
    // Only the beginning and the end of this text are pinned. The fields between menuId and
    // variantGroup can change without failing the test. The item's part is taken from its own
    // toString, so a change to the MenuItem text does not break it either.
    EXPECT_TRUE(options.startsWith("TabletOrderOptionsRouteArgs{key: null, item: " + item.toString() + ", menuId: 3, "))
        << options.toStdString();
    EXPECT_TRUE(options.endsWith(", variantGroup: null, priceList: null, isEdit: false}")) << options.toStdString();
    const QString combo = textOf(ComboItemOptionsRoute(ComboItem{}));
    EXPECT_EQ(combo, "ComboItemOptionsRouteArgs{key: null, comboItem: " + ComboItem{}.toString() + "}");
}

// A route object's name is the table's route for its page.
TEST(RouteArgsText, RouteObjectsNameTheirTableRoutes)
{
    // Declared before the tables that are built from it, so it is destroyed after them.
    ProviderContainer container;
    struct Case {
        std::vector<RouteEntry> table;
        RouteRequest request;
        const char* path;
    };
    // Except for PasscodeRoute, these are routes that openEveryRoute opens by path only, so this
    // is where the names in their route objects are checked against the tables. The arguments are
    // left empty where the route allows it, because only the name is compared.
    const QList<Case> cases{
        {PortraitKioskRouter::routes(container), KioskTipInputRoute(std::nullopt), "/tips"},
        {PortraitKioskRouter::routes(container), KioskModificationsRoute(false), "/options"},
        {PortraitKioskRouter::routes(container), KioskCreditCardRoute(std::nullopt), "/cc-payment"},
        {PortraitPosRouter::routes(container), PortraitPosSpecialRequestRoute({}), "/special-request"},
        {TabletOrderRouter::routes(container), TabletOrderViewOrderRoute(std::nullopt), "/view-order"},
        {TabletOrderRouter::routes(container), TabletOrderSignatureRoute(std::nullopt), "/signature"},
        {TabletOrderRouter::routes(container), TabletOrderOrderCompleteRoute(std::nullopt, std::nullopt),
         "/order-complete"},
        {TabletOrderRouter::routes(container), EMenuV1TabletOrderMembershipRoute(std::nullopt), "/em-v1-membership"},
        {TabletOrderRouter::routes(container), PasscodeRoute({}), "/password"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const auto it =
            std::find_if(c.table.begin(), c.table.end(), [&](const RouteEntry& e) { return e.name == c.request.name; });
        // Has to stop the test, because the next line dereferences the iterator. An end iterator
        // means the route object names a route that the table does not have.
        ASSERT_NE(it, c.table.end());
        EXPECT_EQ(it->path, c.path);
    }
}

}  // namespace

namespace {

// The counter on a device with no branch opens at sign-in in the same turn: the home page, which
// would only send it there, is never built.
TEST_F(RouteTablesTest, TheCounterOpensAtSignInBeforeABranchIsChosen)
{
    // Cleared before the window is opened, since the choice between the home and sign-in is made
    // during that call.
    LocalStorage::setBranch(std::nullopt);
    LocalStorage::setBranchId(QString());
    auto* counter = openWindow<LandscapePOS>();
    ASSERT_NE(counter->router().currentPage(), nullptr);
    // Checked right after opening, with no wait and no event processing, unlike the roots above,
    // where the login route is waited for.
    EXPECT_EQ(counter->router().currentPage()->objectName(), "LoginPage");
    // One entry means that no home lies underneath sign-in.
    EXPECT_EQ(counter->router().depth(), 1);
    // findChild searches the whole widget tree, hidden widgets included, so a home page that was
    // built and then covered by the login page would be found.
    EXPECT_EQ(counter->findChild<QWidget*>(QStringLiteral("MainPage")), nullptr);
}

}  // namespace
