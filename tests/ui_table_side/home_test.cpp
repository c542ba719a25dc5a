/*
 * Runs the tablet ordering window against the fixture's fake server and checks what a user would
 * meet: the page it boots on, what the start button leads to, who gets past the gear's passcode,
 * and which picture lies behind the home page. Tables of cases feed parameterized suites built on
 * TableSideTest, whose config, server and window the tests share. A test first stores settings,
 * applies the configuration and registers routes, because opening the window already reads them.
 * It then clicks widgets by object name and judges the outcome by the current route, the overlays
 * and the count of requests the server received.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QLineEdit>

#include "services/orvo/data_service.h"
#include "services/orvo/order_service.h"
#include "services/orvo/store_snapshot_provider.h"
#include "services/theme/theme_service.h"
#include "table_side_fixture.h"
#include "ui/general/tablet_order/widgets/settings/tablet_staff.h"
#include "ui/general/tablet_order/widgets/tables/enter_guest_number.h"
#include "ui/general/tablet_order/widgets/tables/tables_thumbnail.h"
#include "ui/general/tablet_order/widgets/tablet_order_routes.h"
#include "ui/shared_pages/passcode_page.h"
#include "utils/assets.h"

using namespace tablettest;

namespace {

// One boot: the stored company and branch go in, the first route comes out. The name field becomes
// the suffix of the gtest name, so it has to be unique within the table and made of letters,
// digits or underscores.
struct BootCase {
    const char* name;
    const char* company;
    bool branch;
    const char* expected;
};

// The last two rows share the company co-1, so the stored branch alone decides between /home and
// /login there. The rows above them keep the branch and vary the company.
const BootCase kBoot[] = {
    {"pelMoraStartsOnTheEMenu", "e84b0a5f21c74d9eb3f6a02c8d57e193", true, "/em-v1-home"},
    {"firstTanvoloStartsOnTheEMenu", "5b1e7c40d29a4f63b8e05a7c31d6f248", true, "/em-v1-home"},
    {"secondTanvoloStartsOnTheClassicHome", "0f6a2d93c47e4b18a5d2c7e9b3f01a64", true, "/home"},
    {"anyOtherCompanyStartsHome", "co-1", true, "/home"},
    {"noBranchSignsIn", "co-1", false, "/login"},
};

class Boot : public TableSideTest, public ::testing::WithParamInterface<BootCase> {};

// Opens the window directly and waits for the row's own route, as the first page differs from row
// to row.
TEST_P(Boot, ChoosesTheFirstPage)
{
    const BootCase& c = GetParam();
    LocalStorage::setCompanyId(QString::fromLatin1(c.company));
    // A row with branch true keeps whatever branch the fixture stored; the other clears it before
    // the window reads it.
    if (!c.branch) LocalStorage::setBranch(std::nullopt);
    openWindow<TabletOrder>();
    ASSERT_TRUE(waitForRoute(QString::fromLatin1(c.expected)));
    settle();
    // A depth of 1 means the first page has nothing beneath it to go back to. Settling first gives
    // a late push the chance to show up in the count.
    EXPECT_EQ(window->router().depth(), 1);
}

INSTANTIATE_TEST_SUITE_P(Companies, Boot, ::testing::ValuesIn(kBoot),
                         [](const auto& info) { return std::string(info.param.name); });

// No button is pressed here: opening the home page in self-order mode is enough to resolve the
// staff member, here id 9, and write the id back into the mode setting.
TEST_F(TableSideTest, HomeSignsInTheSelfOrderStaffAndStoresIt)
{
    setMode(QStringLiteral("selfOrder"));
    openTablet();
    const auto staff = window->container().read(staffServiceProvider);
    // Two separate conditions: the provider has finished with data, and that data is not a null
    // staff. The next line dereferences it, hence the ASSERT.
    ASSERT_TRUE(staff.hasData() && staff.requireValue());
    EXPECT_EQ(staff.requireValue()->nickName, QStringLiteral("Self order"));
    EXPECT_EQ(window->container().read(tabletOrderModeProvider).staffId, std::optional<int>(9));
    EXPECT_EQ(LocalStorage::posMode(), QStringLiteral("tablet_order"));
    screenshot(QStringLiteral("table_side_home"));
}

// The same happens in staff mode with a different outcome: with no staff chosen, opening the page
// settles on id 1.
TEST_F(TableSideTest, StaffOrderingWithoutStaffPicksTheFirstWhoTakesOrders)
{
    setMode(QStringLiteral("staffOrder"));
    openTablet();
    EXPECT_EQ(window->container().read(tabletOrderModeProvider).staffId, std::optional<int>(1));
}

// The two switches of the self-order setting, the route the start button should reach, and whether
// that click should already post an order.
struct StartCase {
    const char* name;
    bool stayToGo;
    bool rewards;
    const char* expected;
    bool creates;
};

// The first row has both switches on and still expects /stay-togo, which fixes the precedence: the
// stay or to-go question comes before membership. Just the row with both off posts an order
// straight from the home page.
const StartCase kStart[] = {
    {"stayOrToGoFirst", true, true, "/stay-togo", false},
    {"rewardsOpenMembership", false, true, "/membership", false},
    {"neitherCreatesAToGoOrder", false, false, "/menu", true},
};

class SelfOrderStart : public TableSideTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(SelfOrderStart, FollowsTheSelfOrderSetting)
{
    const StartCase& c = GetParam();
    // This is a copy of the nested object. The changes reach the configuration when it is assigned
    // back below, and have to be applied before the tablet opens.
    QJsonObject self = config.value("selfOrderSetting").toObject();
    self["showStayToGo"] = c.stayToGo;
    self["enableRewards"] = c.rewards;
    config["selfOrderSetting"] = self;
    applyConfig();
    // Registered for rows that should not order as well, so an unwanted order shows up as a count
    // of 1 instead of 0.
    route("POST /api/order", json(orderJson("o-3")));
    setMode(QStringLiteral("selfOrder"));
    openTablet();
    ASSERT_TRUE(click(QStringLiteral("TabletOrderHomeStart")));
    ASSERT_TRUE(waitForRoute(QString::fromLatin1(c.expected)));
    EXPECT_EQ(requestsTo("POST /api/order"), c.creates ? 1 : 0);
    // Nobody was asked for a type or a head count on this path, so the order must go out with the
    // defaults "to go" and 1 guest, both carried in the query.
    if (c.creates) {
        const auto r = lastTo("POST /api/order");
        EXPECT_EQ(queryValue(*r, QStringLiteral("order_type")), QStringLiteral("to go"))
            << r->target().toStdString() << r->body.toStdString();
        EXPECT_EQ(queryValue(*r, QStringLiteral("guests")), QStringLiteral("1"));
    }
    // No order exists yet on this path, so the order type has to travel with the route's arguments
    // for the membership page to know it.
    if (QString::fromLatin1(c.expected) == QLatin1String("/membership")) {
        const auto* args = window->router().current()->argsAs<TabletOrderMembershipRouteArgs>();
        ASSERT_NE(args, nullptr);
        EXPECT_EQ(args->orderType, QStringLiteral("to go"));
    }
}

INSTANTIATE_TEST_SUITE_P(Settings, SelfOrderStart, ::testing::ValuesIn(kStart),
                         [](const auto& info) { return std::string(info.param.name); });

// Covers two modes in one window: table side without a locked table, where the click has nothing
// to open, and the digital menu, which shows the menu without an order.
TEST_F(TableSideTest, OtherModesStartTheirOwnWay)
{
    setMode(QStringLiteral("useTableSide"));
    openTablet();
    ASSERT_TRUE(click(QStringLiteral("TabletOrderHomeStart")));
    settle();
    EXPECT_EQ(currentPath(), QStringLiteral("/home"));  // no locked table: nothing
    EXPECT_EQ(requestsTo("GET /v2/party/table/12"), 0);

    // The mode changes while the home page is already open, so the second click also proves that
    // the button follows the current mode and not the one the page was opened with.
    setMode(QStringLiteral("digitalMenu"));
    ASSERT_TRUE(click(QStringLiteral("TabletOrderHomeStart")));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/menu")));
    EXPECT_EQ(requestsTo("POST /api/order"), 0);
}

TEST_F(TableSideTest, WithoutConfigurationTheStartAsksToCheckTheNetwork)
{
    // Has to precede the opening, which would otherwise be the moment to fetch the store data. The
    // zero count below confirms that no configuration was asked for.
    LocalStorage::setEnableLocalServer(false);
    openTablet();
    EXPECT_EQ(requestsTo("GET /api/data"), 0);
    ASSERT_TRUE(click(QStringLiteral("TabletOrderHomeStart")));
    EXPECT_TRUE(waitForToast(QStringLiteral("Please check your network.")));
    EXPECT_EQ(currentPath(), QStringLiteral("/home"));
}

// One answer to the question of who sits at table 12. The parties field is the server's reply,
// orderStatus is the state of order o-5 itself, and the guests field tells three situations apart:
// nullptr skips the dialog step, an empty text confirms without a number, and digits are typed in.
struct PartyCase {
    const char* name;
    QJsonArray parties;
    const char* orderStatus;
    const char* guests;  // typed on the guest dialog; nullptr: no dialog expected
    const char* expected;
    bool creates;
    bool occupied;
};

// Builds a party at table 12 with one order per id, so {"o-5", "o-6"} gives one party holding two
// orders. The orders are listed as open whatever the case says; a paid one differs in the answers
// for the order itself, so the occupied row shows that the party list is not what decides.
QJsonObject party(QJsonArray orderIds)
{
    QJsonArray orders;
    for (const auto& id : orderIds) orders.append(QJsonObject{{"orderID", id}, {"orderStatus", "open"}});
    return QJsonObject{{"id", "p-1"}, {"tables", QJsonArray{"12"}}, {"orders", orders}};
}

class TableParties : public TableSideTest, public ::testing::WithParamInterface<PartyCase> {};

// Walks through the steps a case may need in the order they appear: start, guest dialog, occupied
// notice, then the route. A lone open order is opened as it is; no order, or more than one, leads
// to the guest count and a new order.
TEST_P(TableParties, OpenTheTablesOrderOrStartANewOne)
{
    const PartyCase& c = GetParam();
    route("GET /v2/party/table/12", json(c.parties));
    route("GET /api/order/o-5", json(orderJson("o-5", c.orderStatus)));
    route("GET /api/order/lock/o-5", json(orderJson("o-5", c.orderStatus)));
    route("POST /api/order", json(orderJson("o-9")));
    // The locked table's name ends up in the request path, so "12" must match the party route
    // registered above and the table_name checked at the end.
    setMode(QStringLiteral("useTableSide"), [](TabletOrderSetting& s) {
        s.userLockedTableSection = std::make_shared<FloorSectionTable>();
        s.userLockedTableSection->name = QStringLiteral("12");
    });
    openTablet();
    ASSERT_TRUE(click(QStringLiteral("TabletOrderHomeStart")));
    if (c.guests)
        ASSERT_TRUE(answerWith<EnterGuestNumber>(QStringLiteral("EnterGuestNumber"), QLatin1String(c.guests)));
    if (c.occupied) {
        ASSERT_NE(waitForOverlay(QStringLiteral("HomePageTableOccupiedDialog")), nullptr);
        ASSERT_TRUE(answer(QStringLiteral("HomePageTableOccupiedDialog"), QStringLiteral("HomePageTableOccupiedOk")));
    }
    // The tablet already stands on /home, so waiting for that route would prove nothing. Those
    // rows rely on the settling below, which gives a wrong navigation time to happen before the
    // path is compared.
    if (QString::fromLatin1(c.expected) != QLatin1String("/home"))
        ASSERT_TRUE(waitForRoute(QString::fromLatin1(c.expected)));
    settle();
    EXPECT_EQ(currentPath(), QString::fromLatin1(c.expected));
    EXPECT_EQ(requestsTo("POST /api/order"), c.creates ? 1 : 0);
    if (c.creates) {
        const auto r = lastTo("POST /api/order");
        EXPECT_EQ(queryValue(*r, QStringLiteral("order_type")), QStringLiteral("stay"));
        // The typed text is expected unchanged: "3" on the dialog becomes guests=3 in the query. A
        // row that creates an order therefore needs a guests value that is not nullptr.
        EXPECT_EQ(queryValue(*r, QStringLiteral("guests")), QLatin1String(c.guests));
        EXPECT_EQ(queryValue(*r, QStringLiteral("table_name")), QStringLiteral("12"));
    }
}

// More than one order is covered in both shapes, two parties with one order each and one party
// with two, and both ask for guests. The last two rows reach the dialog but give 0 or nothing,
// which must leave the tablet at home without an order.
const PartyCase kParties[] = {
    {"oneOpenOrderOpensIt", QJsonArray{party({"o-5"})}, "open", nullptr, "/menu", false, false},
    {"onePaidOrderIsOccupied", QJsonArray{party({"o-5"})}, "paid", nullptr, "/home", false, true},
    {"twoPartiesAskForGuests", QJsonArray{party({"o-5"}), party({"o-6"})}, "open", "3", "/menu", true, false},
    {"severalOrdersAskForGuests", QJsonArray{party({"o-5", "o-6"})}, "open", "4", "/menu", true, false},
    {"noPartyAsksForGuests", QJsonArray{}, "open", "2", "/menu", true, false},
    {"closedGuestDialogCreatesNothing", QJsonArray{}, "open", "0", "/home", false, false},
    {"emptyGuestCountCreatesNothing", QJsonArray{}, "open", "", "/home", false, false},
};

INSTANTIATE_TEST_SUITE_P(Parties, TableParties, ::testing::ValuesIn(kParties),
                         [](const auto& info) { return std::string(info.param.name); });

// In staff mode the table comes from the picker instead of a locked setting, and the chosen
// section is kept in the mode provider.
TEST_F(TableSideTest, StaffOrderingPicksATableStoresItAndOpensItOnce)
{
    route("GET /v2/party/table/14", json(QJsonArray{party({"o-5"})}));
    route("GET /api/order/o-5", json(orderJson("o-5")));
    route("GET /api/order/lock/o-5", json(orderJson("o-5")));
    setMode(QStringLiteral("staffOrder"));
    openTablet();
    ASSERT_TRUE(click(QStringLiteral("TabletOrderHomeStart")));
    ASSERT_NE(waitForOverlay(QStringLiteral("TablesThumbnailPopup")), nullptr);
    ASSERT_TRUE(click(QStringLiteral("TablesThumbnailPageTable-14")));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/menu")));
    // Exactly one request shows that a single tap on the table is not handled twice.
    EXPECT_EQ(requestsTo("GET /v2/party/table/14"), 1);
    const auto selected = window->container().read(tabletOrderModeProvider).selectedTableSection;
    ASSERT_TRUE(selected);
    EXPECT_EQ(selected->name, std::optional<QString>(QStringLiteral("14")));
}

TEST_F(TableSideTest, ClosingThePickerOpensNothing)
{
    setMode(QStringLiteral("staffOrder"));
    openTablet();
    ASSERT_TRUE(click(QStringLiteral("TabletOrderHomeStart")));
    ASSERT_NE(waitForOverlay(QStringLiteral("TablesThumbnailPopup")), nullptr);
    // The cast also checks that the picker is the topmost overlay, since a different widget there
    // would give nullptr.
    auto* popup = qobject_cast<TablesThumbnailPopup*>(window->overlays().top());
    ASSERT_NE(popup, nullptr);
    popup->close(false);
    settle();
    EXPECT_EQ(currentPath(), QStringLiteral("/home"));
    EXPECT_EQ(window->container().read(tabletOrderModeProvider).selectedTableSection, nullptr);
}

struct GearCase {
    const char* name;
    const char* code;
    bool opens;
};

// The two refusals around holders differ: one code belongs to a single person who lacks the
// permission, the other to two people and so does not identify anybody. Both end like an unknown
// code.
const GearCase kGear[] = {
    {"masterPasscode", "4071", true},
    {"oneHolderWithPermission", "1111", true},
    {"oneHolderWithoutPermission", "3333", false},
    {"twoHolders", "4444", false},
    {"nobody", "5678", false},
};

class GearCodes : public TableSideTest, public ::testing::WithParamInterface<GearCase> {};

// Digits are pressed one by one on their own buttons, so the code 5678 clicks the buttons ending
// in -5, -6, -7 and -8 and then enter.
TEST_P(GearCodes, OpenTheSettingsOnlyForTheMasterOrOneHolder)
{
    const GearCase& c = GetParam();
    openTablet();
    ASSERT_TRUE(click(QStringLiteral("TabletOrderHomeGear")));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/password")));
    for (const QChar d : QString::fromLatin1(c.code)) ASSERT_TRUE(click(QStringLiteral("PasscodePageButton-") + d));
    ASSERT_TRUE(click(QStringLiteral("PasscodePageButton-enter")));
    if (c.opens) {
        ASSERT_TRUE(waitForRoute(QStringLiteral("/setting")));
    } else {
        // A refusal leaves the passcode page open. The expected text goes through the translator,
        // so the check follows the language in use.
        EXPECT_TRUE(waitForToast(Translator::tr(QStringLiteral("noPermission"))));
        EXPECT_EQ(currentPath(), QStringLiteral("/password"));
    }
}

INSTANTIATE_TEST_SUITE_P(Codes, GearCodes, ::testing::ValuesIn(kGear),
                         [](const auto& info) { return std::string(info.param.name); });

// The code has to match as a whole: one digit less, one digit more and a null string are refused.
// A stored value replaces the default, which stops working at once.
TEST_F(TableSideTest, TheMasterPasscodeIsASetting)
{
    EXPECT_TRUE(tablet_staff::isMasterPasscode(QStringLiteral("4071")));
    EXPECT_FALSE(tablet_staff::isMasterPasscode(QStringLiteral("407")));
    EXPECT_FALSE(tablet_staff::isMasterPasscode(QStringLiteral("40710")));
    EXPECT_FALSE(tablet_staff::isMasterPasscode(QString()));
    // Storing is a task, so it is run to its end before the next checks read the setting.
    ASSERT_TRUE(
        testutil::runTask(SpUtil::putString(QLatin1String(tablet_staff::kMasterPasscodeKey), QStringLiteral("2468"))));
    EXPECT_TRUE(tablet_staff::isMasterPasscode(QStringLiteral("2468")));
    EXPECT_FALSE(tablet_staff::isMasterPasscode(QStringLiteral("4071")));
}

TEST_F(TableSideTest, DemoBootsHomeOnTheDemoStoreAndStartsALocalOrder)
{
    LocalStorage::setIsDemoMode(true);
    LocalStorage::setEnableLocalServer(false);
    // As the demo sign-in leaves it.
    Branch branch;
    branch.id = QString::fromLatin1(DataService::kDemoBranchId);
    branch.companyID = QString::fromLatin1(DataService::kDemoCompanyId);
    LocalStorage::setBranch(branch);
    LocalStorage::setBranchId(*branch.id);
    LocalStorage::setCompanyId(*branch.companyID);
    setMode(QStringLiteral("selfOrder"));
    // Establishes that no store data is loaded beforehand, so the data found after opening must
    // come from the boot itself.
    ASSERT_EQ(currentStoreData(), nullptr);
    openTablet();
    EXPECT_EQ(window->router().depth(), 1);
    const auto data = currentStoreData();
    ASSERT_NE(data, nullptr);
    ASSERT_TRUE(data->selfOrderSetting);
    EXPECT_TRUE(data->selfOrderSetting->showStayToGo.value_or(false));  // the demo store asks; demo mode does not
    // One recorded request is enough to fail, and the message names its path. This looks at the
    // boot alone, as the start button has not been pressed yet.
    for (const auto& r : server.requests()) ADD_FAILURE() << "asked the server: " << r.target().toStdString();

    ASSERT_TRUE(click(QStringLiteral("TabletOrderHomeStart")));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/menu")));
    // Together with the zero count below, this shows that the order exists on the tablet without
    // having been posted.
    EXPECT_TRUE(window->container().notifier(orderServiceProvider)->holdsOrder());
    EXPECT_EQ(requestsTo("POST /api/order"), 0);
}

// Gives a 64 by 48 picture of one colour, a size the background test uses to recognise it. The
// format is named because a buffer has no file extension to derive it from.
QByteArray pngOf(QColor colour)
{
    QImage image(64, 48, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

struct BackgroundCase {
    const char* name;
    const char* path;  // the picture's path on the fake; nullptr: the store names no picture
    bool served;
};

const BackgroundCase kBackground[] = {
    {"theStoresPicture", "/pictures/bg.png", true},
    {"aMissingPictureKeepsTheStarter", "/pictures/missing.png", false},
    {"noPictureNamedKeepsTheStarter", nullptr, false},
};

class HomeBackground : public TableSideTest, public ::testing::WithParamInterface<BackgroundCase> {};

// Two things are checked separately: the source the page names and the picture it shows. For a
// missing picture they differ, as the source is still the store's address while the starter image
// stays on screen.
TEST_P(HomeBackground, ComesFromTheSelfOrderSettingsPicture)
{
    const BackgroundCase& c = GetParam();
    route("GET /pictures/bg.png", Answer{200, "image/png", pngOf(QColor(255, 0, 0))});
    route("GET /pictures/missing.png", Answer::empty(404));
    QString url;
    if (c.path) {
        // Backslashes as the store's records carry them.
        url = QStringLiteral("http://127.0.0.1:%1%2").arg(server.port()).arg(QString::fromLatin1(c.path));
        QJsonArray images = config.value("images").toArray();
        // The replacement works on a temporary copy, because QString::replace changes the string
        // in place and url is compared with its forward slashes later. The path /pictures/bg.png
        // thus enters the record as \pictures\bg.png, and the page has to turn it back.
        images.append(QJsonObject{{"id", 77}, {"imageUrl", QString(url).replace(QLatin1Char('/'), QLatin1Char('\\'))}});
        config["images"] = images;
        // The id 77 ties the setting to the image record added above; the two must stay equal.
        config["selfOrderSetting"] = QJsonObject{{"imageID", 77}};
        applyConfig();
    }
    setMode(QStringLiteral("selfOrder"));
    openTablet();
    auto* home = qobject_cast<TabletOrderHomePage*>(window->router().currentPage());
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(home->backgroundSource(), c.path ? url : QStringLiteral("assets/images/starter-image.jpg"));
    const QImage starter(assetPath(QStringLiteral("images/starter-image.jpg")));
    // PNG is lossless, so the colour can be compared exactly. The size is tested as well, so a red
    // spot in another picture would not pass.
    auto shownIsRed = [&] {
        const QImage shown = home->shownBackground().toImage();
        return shown.size() == QSize(64, 48) && shown.pixelColor(10, 10) == QColor(255, 0, 0);
    };
    if (c.served) {
        ASSERT_TRUE(testutil::waitUntil(shownIsRed));
        screenshot(QStringLiteral("table_side_home_store_background"));
    } else {
        // Waiting for the request first makes sure the starter image is checked after the page has
        // tried the missing picture, not before.
        if (c.path) {
            EXPECT_TRUE(testutil::waitUntil([&] { return requestsTo("GET /pictures/missing.png") > 0; }));
        }
        settle();
        // Without this, a starter image that failed to load would have the size 0 by 0 and could
        // match an empty background.
        EXPECT_FALSE(starter.isNull());
        EXPECT_EQ(home->shownBackground().size(), starter.size());
    }
}

INSTANTIATE_TEST_SUITE_P(Pictures, HomeBackground, ::testing::ValuesIn(kBackground),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

// Three quick taps while a slow order server makes the order: one order, and busy to see at once.
TEST_F(TableSideTest, OrderTypeButtonsOnASlowServerMakeOneOrderAndShowTheyAreBusy)
{
    struct Case {
        const char* name;
        bool stayToGoFirst;
        const char* button;
    };
    for (const Case& c : {Case{"start", false, "TabletOrderHomeStart"}, Case{"to go", true, "StayTogoPageToGo"},
                          Case{"stay", true, "StayTogoPageStay"}}) {
        SCOPED_TRACE(c.name);
        QJsonObject self = config.value("selfOrderSetting").toObject();
        self["showStayToGo"] = c.stayToGoFirst;
        // With rewards on, the start button would lead to membership instead of posting an order.
        self["enableRewards"] = false;
        config["selfOrderSetting"] = self;
        applyConfig();
        // The delayed answer keeps the first order pending while the further taps arrive, which is
        // the situation under test.
        route("POST /api/order", json(orderJson("o-3")).after(1500));
        setMode(QStringLiteral("selfOrder"));
        openTablet();
        // The to-go and stay buttons live on the next page, so those passes walk there first. This
        // click posts no order, as the question is still open.
        if (c.stayToGoFirst) {
            ASSERT_TRUE(click(QStringLiteral("TabletOrderHomeStart")));
            ASSERT_TRUE(waitForRoute(QStringLiteral("/stay-togo")));
        }
        threeQuickTapsMakeOneOrder(QString::fromLatin1(c.button), QStringLiteral("/menu"));
    }
}
