/*
 * Drives the e-menu's home page against a fake order server and checks what a guest or staff
 * member gets from it. Opening the page may rewrite the stored tablet setting and sign a staff
 * member in; the start button then leads on by mode, by the parties at the table and by the
 * passcode typed. Server answers, company and setting are put in place before openHome, and taps
 * follow. Moves to other pages are awaited, while the delay after a gear tap passes only when a
 * test advances the clock. Rows of the case tables drive the parameterized suites, and each row's
 * name becomes part of its test's name.
 */
#include <gtest/gtest.h>

#include <QLineEdit>

#include "emenu_fixture.h"
#include "local_storage/local_storage.h"
#include "services/customer_service/customer_service/customer_service.h"
#include "ui/general/tablet_order/pages/emenu_membership_page/emenu_membership_page.h"
#include "ui/general/tablet_order/widgets/emenu/table_dialogs.h"
#include "utils/translator.h"

using namespace emenutest;

namespace {

// Builds one party at table 12 as the party request answers it. The orders are listed as open in
// each case; a closed order shows only in the answer to the lock request, which OrderByTable sets
// apart from this. The id matters where one answer holds two parties.
QJsonObject party(std::initializer_list<const char*> orderIds, const char* id = "p-1")
{
    QJsonArray orders;
    for (const char* o : orderIds) orders << QJsonObject{{"orderID", o}, {"orderStatus", "open"}};
    return QJsonObject{{"id", id}, {"tables", QJsonArray{"12"}}, {"orders", orders}};
}

class EMenuHomeTest : public EMenuTest {};

// The setting starts with staff member 3 and the POS mode with "pos", both different from what is
// expected, so a value that was merely left alone cannot pass. Opening the home page has to turn
// selfOrder into useTableSide and 3 into 9.
TEST_F(EMenuHomeTest, PreparesTheTabletAndOrdersAtItsOwnTableInsteadOfSelfOrder)
{
    LocalStorage::setPosMode(QStringLiteral("pos"));
    openHome(QStringLiteral("selfOrder"), [](TabletOrderSetting& s) { s.staffId = 3; });
    const TabletOrderSetting stored = window->container().read(tabletOrderModeProvider);
    EXPECT_EQ(stored.mode, QStringLiteral("useTableSide"));
    EXPECT_EQ(stored.staffId, std::optional<int>(9)) << "the \"Self order\" member";
    EXPECT_EQ(LocalStorage::posMode(), QStringLiteral("tablet_order"));
    const auto staff = window->container().read(staffServiceProvider);
    // hasData comes first because requireValue needs a value to hand out; the second half then
    // rules out a null staff member before nickName is read.
    ASSERT_TRUE(staff.hasData() && staff.requireValue());
    EXPECT_EQ(staff.requireValue()->nickName, QStringLiteral("Self order"));
}

// Counterpart to the self-order case: under staffOrder the configured member 3 is kept and signed
// in, not replaced by 9.
TEST_F(EMenuHomeTest, StaffOrderingSignsInTheConfiguredStaffMember)
{
    openHome(QStringLiteral("staffOrder"), [](TabletOrderSetting& s) { s.staffId = 3; });
    const auto staff = window->container().read(staffServiceProvider);
    ASSERT_TRUE(staff.hasData() && staff.requireValue());
    EXPECT_EQ(staff.requireValue()->nickName, QStringLiteral("Cy"));
    EXPECT_EQ(window->container().read(tabletOrderModeProvider).staffId, std::optional<int>(3));
}

TEST_F(EMenuHomeTest, AFailedConfigurationFetchLeavesTheSettingAsItWas)
{
    // Answers 500 without looking at the request, so no particular path has to be named. The mode
    // then stays selfOrder, which shows that the switch to useTableSide needs a configuration that
    // arrived.
    server.setHandler([](const FakeOrderServer::Request&) { return std::optional<Answer>(Answer::empty(500)); });
    openHome(QStringLiteral("selfOrder"));
    EXPECT_EQ(window->container().read(tabletOrderModeProvider).mode, QStringLiteral("selfOrder"));
    EXPECT_TRUE(waitFor(QStringLiteral("EMenuHomeStart"))) << "the start button shows whatever came back";
}

// ---- the start button by mode ----

struct StartCase {
    const char* name;
    const char* mode;
    // Applied to the tablet setting by openHome. Rows with nothing to change leave it empty.
    std::function<void(TabletOrderSetting&)> setting;
    // Set before the home opens, and only when not empty; other rows run with the company the
    // fixture uses.
    QString company;
    const char* routeName;  // the route on top afterwards
    // Null means that no alert is looked for. A row with an alert has its route checked as well:
    // tableSideWithoutATable expects the alert and the home route still on top.
    const char* alertKey;   // or the alert shown
};

// Staff member 1 goes straight to the tables and member 2 is stopped by the passcode page, so the
// first two rows differ only in the member. The digital menu rows differ only in the company:
// kTanvoloB opens a menu route of its own, while kPelMora gets the same one as the row without a
// company.
const StartCase kStarts[] = {
    {"staffWithTakeOrderPicksATable",
     "staffOrder",
     [](TabletOrderSetting& s) { s.staffId = 1; },
     {},
     "TablesThumbnailRoute",
     nullptr},
    {"staffWithoutTakeOrderAsksForAPasscode",
     "staffOrder",
     [](TabletOrderSetting& s) { s.staffId = 2; },
     {},
     "PasscodeRoute",
     nullptr},
    {"protectedStaffOrderingAsksForAPasscode",
     "staffOrder",
     [](TabletOrderSetting& s) {
         // Member 1 opens the tables in the first row, so the passcode page here can come only
         // from the protection.
         s.staffId = 1;
         s.passwordProtection = true;
     },
     {},
     "PasscodeRoute",
     nullptr},
    {"tableSideAtItsTable",
     "useTableSide",
     [](TabletOrderSetting& s) { s.userLockedTableSection = tableNamed("12"); },
     {},
     "EMenuV1TabletOrderMembershipRoute",
     nullptr},
    {"tableSideWithoutATable", "useTableSide", {}, {}, "EMenuV1TabletOrderHomeRoute", "tabletOrder.error.tableNotSet"},
    {"digitalMenu", "digitalMenu", {}, {}, "EMenuV1TabletOrderMenuRoute", nullptr},
    {"digitalMenuOfTheSecondTanvolo", "digitalMenu", {}, kTanvoloB, "TanvoloHouseMenuRoute", nullptr},
    {"digitalMenuOfPelMora", "digitalMenu", {}, kPelMora, "EMenuV1TabletOrderMenuRoute", nullptr},
};

class StartByMode : public EMenuTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(StartByMode, OpensWhatTheModeAsks)
{
    const StartCase& c = GetParam();
    if (!c.company.isEmpty()) LocalStorage::setCompanyId(c.company);
    // An empty list means nobody sits at table 12, so the table-side row goes on to the membership
    // page instead of joining an order.
    route("GET /v2/party/table/12", json(QJsonArray{}));
    openHome(QLatin1String(c.mode), c.setting);
    ASSERT_TRUE(click(QStringLiteral("EMenuHomeStart")));
    if (c.alertKey) {
        auto* alert = qobject_cast<EMenuHomeAlert*>(waitForOverlay(QStringLiteral("EMenuHomeAlert")));
        ASSERT_TRUE(alert);
        EXPECT_EQ(alert->messageKey(), QLatin1String(c.alertKey));
    }
    // The last name is the route on top of the stack. It is waited for because the page may open
    // only after requests have been answered; in the alert row the home route is there already and
    // the wait ends at once.
    ASSERT_TRUE(testutil::waitUntil([&] { return window->router().stackNames().last() == QLatin1String(c.routeName); }))
        << window->router().stackNames().join(QLatin1Char(',')).toStdString();
}

// GoogleTest takes these names into the test names, so they have to be unique within the table and
// made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Modes, StartByMode, ::testing::ValuesIn(kStarts),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- the table's parties ----

struct PartyCase {
    const char* name;
    QJsonArray parties;
    // Status of o-5 in the answer to the lock request. The party itself lists the order as open in
    // each row.
    const char* orderStatus;
    const char* expected;  // route name, or "occupied"
    // Whether one unlock request is expected; otherwise the count has to be 0.
    bool unlocks;
};

// Only a single party with a single order leads to an existing order, and its status then decides
// between joining and being turned away. No party, two parties, a party with two orders and a
// party with none all lead to the membership page for a new order.
const PartyCase kParties[] = {
    {"noParty", QJsonArray{}, "open", "EMenuV1TabletOrderMembershipRoute", false},
    {"oneOpenOrderJoinsIt", QJsonArray{party({"o-5"})}, "open", "EMenuV1TabletOrderMenuRoute", false},
    {"oneClosedOrderIsOccupiedAndLetGo", QJsonArray{party({"o-5"})}, "closed", "occupied", true},
    {"onePartyTwoOrdersStartsANewOne", QJsonArray{party({"o-5", "o-6"})}, "open", "EMenuV1TabletOrderMembershipRoute",
     false},
    {"twoPartiesStartANewOne", QJsonArray{party({"o-5"}), party({"o-6"}, "p-2")}, "open",
     "EMenuV1TabletOrderMembershipRoute", false},
    {"aPartyWithoutOrdersStartsANewOne", QJsonArray{party({})}, "open", "EMenuV1TabletOrderMembershipRoute", false},
};

class OrderByTable : public EMenuTest, public ::testing::WithParamInterface<PartyCase> {};

TEST_P(OrderByTable, JoinsTheOneOpenOrderOrStartsANewOne)
{
    const PartyCase& c = GetParam();
    route("GET /v2/party/table/12", json(c.parties));
    // The status that counts comes from here. In oneClosedOrderIsOccupiedAndLetGo the party lists
    // o-5 as open, this answer says closed, and the table is reported as occupied.
    route("GET /api/order/lock/o-5", json(tablettest::orderJson("o-5", c.orderStatus, {{"customerID", "cu-1"}})));
    openHome(QStringLiteral("useTableSide"),
             [](TabletOrderSetting& s) { s.userLockedTableSection = tableNamed("12"); });
    ASSERT_TRUE(click(QStringLiteral("EMenuHomeStart")));
    if (QLatin1String(c.expected) == QLatin1String("occupied")) {
        auto* alert = qobject_cast<EMenuHomeAlert*>(waitForOverlay(QStringLiteral("EMenuHomeAlert")));
        ASSERT_TRUE(alert);
        EXPECT_EQ(alert->messageKey(), QStringLiteral("kiosk.tableOccupy"));
        EXPECT_EQ(currentPath(), QStringLiteral("/em-v1-home"));
    } else {
        ASSERT_TRUE(
            testutil::waitUntil([&] { return window->router().stackNames().last() == QLatin1String(c.expected); }));
    }
    // Read only after the alert or the new page has shown. The closed order was locked to look at
    // it, so it has to be given back once; a joined order stays locked, and the remaining rows
    // have nothing to give back.
    EXPECT_EQ(requestsTo("GET /api/order/unlock"), c.unlocks ? 1 : 0);
    // Derived from the expected route, so each row also checks the held order: set when the menu
    // opened, null after the occupied alert and on the membership page.
    const bool joined = QLatin1String(c.expected) == QLatin1String("EMenuV1TabletOrderMenuRoute");
    const OrderPtr held = window->container().read(takingOrderProvider);
    EXPECT_EQ(held != nullptr, joined);
    // current gives null when another page is on top, so this check applies to the rows that end
    // on the membership page. Step 0 means no guest count was handed over.
    if (auto* page = current<EMenuV1TabletOrderMembershipPage>())
        EXPECT_EQ(page->step(), 0) << "the party size is asked";
}

INSTANTIATE_TEST_SUITE_P(Parties, OrderByTable, ::testing::ValuesIn(kParties),
                         [](const auto& info) { return std::string(info.param.name); });

// Here the guest count is asked in an overlay on the home page, before the membership page opens.
// That page therefore starts at step 1 and carries the 4 along, unlike the table-side rows above,
// which start at step 0.
TEST_F(EMenuHomeTest, StaffOrderingAtALockedTableAsksTheGuestsOfANewOrder)
{
    route("GET /v2/party/table/12", json(QJsonArray{}));
    openHome(QStringLiteral("staffOrder"), [](TabletOrderSetting& s) {
        s.staffId = 1;
        // Staff ordering takes its fixed table from these two fields; table-side ordering reads
        // userLockedTableSection instead.
        s.lockTable = true;
        s.lockedTableSection = tableNamed("12");
    });
    ASSERT_TRUE(click(QStringLiteral("EMenuHomeStart")));
    auto* guests = qobject_cast<UpdateNumOfGuest*>(waitForOverlay(QStringLiteral("UpdateNumOfGuest")));
    ASSERT_TRUE(guests);
    // The guests cannot close the question without a count, which the new order needs.
    EXPECT_FALSE(guests->isDismissible());
    guests->answer(4);
    ASSERT_TRUE(waitForRoute(QStringLiteral("/em-v1-membership")));
    auto* page = current<EMenuV1TabletOrderMembershipPage>();
    ASSERT_TRUE(page);
    EXPECT_EQ(page->step(), 1) << "the count was asked: the sign-in comes next";
    EXPECT_EQ(page->guestsOfOrder(), 4);
}

// ---- passcodes ----

TEST_F(EMenuHomeTest, GearTapsOpenOnePasscodePageHalfASecondAfterTheLast)
{
    openHome(QStringLiteral("useTableSide"));
    ASSERT_TRUE(click(QStringLiteral("EMenuHomeGear")));
    clock->advance(300);
    ASSERT_TRUE(click(QStringLiteral("EMenuHomeGear")));
    // The second tap starts the half second anew. The taps fall at 0 and 300 ms, so the page is
    // due at 800: after this step it is 799 and the home still shows, and one more millisecond
    // opens the page.
    clock->advance(499);
    EXPECT_EQ(currentPath(), QStringLiteral("/em-v1-home"));
    clock->advance(1);
    ASSERT_TRUE(waitForRoute(QStringLiteral("/password")));
    // Gives a second page, had the first tap left one pending, time to open. The depth of 2 is the
    // home page and one passcode page.
    clock->advance(1000);
    settle();
    EXPECT_EQ(window->router().depth(), 2) << "one passcode page";
}

// Each row serves both passcode tests: settings is the outcome after the gear, staff the outcome
// after the start button of a protected tablet.
struct CodeCase {
    const char* name;
    const char* code;
    bool settings;  // the gear: the settings open
    bool staff;     // staff ordering: ordering starts
};

const CodeCase kCodes[] = {
    {"masterPasscode", "4071", true, false},
    {"oneHolderWithEveryPermission", "1111", true, true},
    {"oneHolderWhoTakesOrdersOnly", "3333", false, true},
    {"oneHolderWithoutPermissions", "2222", false, false},
    {"aCodeTwoStaffMembersShare", "4444", false, false},
    {"nobodysCode", "5678", false, false},
};

class Passcodes : public EMenuTest, public ::testing::WithParamInterface<CodeCase> {
protected:
    // Types the code on the page's own buttons, once the page is there. A failed ASSERT leaves
    // only this helper, not the test that called it.
    void enter(const char* code)
    {
        ASSERT_TRUE(waitForRoute(QStringLiteral("/password")));
        for (const QChar d : QString::fromLatin1(code)) ASSERT_TRUE(click(QStringLiteral("PasscodePageButton-") + d));
        ASSERT_TRUE(click(QStringLiteral("PasscodePageButton-enter")));
    }
    // A refusal has three signs: the toast, the passcode page still on top, and an empty entry so
    // that the next code starts afresh.
    void expectRefused()
    {
        EXPECT_TRUE(waitForToast(Translator::tr(QStringLiteral("noPermission"))));
        EXPECT_EQ(currentPath(), QStringLiteral("/password"));
        // findChildren also returns fields of hidden widgets, so only the visible ones are looked
        // at.
        for (auto* field : window->findChildren<QLineEdit*>())
            if (field->isVisible()) EXPECT_TRUE(field->text().isEmpty()) << "the code is cleared";
    }
};

TEST_P(Passcodes, OpenTheSettingsForTheMasterOrOneHolder)
{
    const CodeCase& c = GetParam();
    openHome(QStringLiteral("useTableSide"));
    ASSERT_TRUE(click(QStringLiteral("EMenuHomeGear")));
    // Lets the delay after the gear tap run out; without it the passcode page would not open and
    // enter would fail in its wait.
    clock->advance(500);
    enter(c.code);
    if (c.settings)
        EXPECT_TRUE(waitForRoute(QStringLiteral("/em-v1-setting")));
    else
        expectRefused();
}

TEST_P(Passcodes, StartStaffOrderingForOneHolderWhoTakesOrders)
{
    const CodeCase& c = GetParam();
    if (QLatin1String(c.code) == QLatin1String("4071")) GTEST_SKIP() << "the master passcode opens only the settings";
    openHome(QStringLiteral("staffOrder"), [](TabletOrderSetting& s) {
        // The configured member may take orders, so a refusal can come only from the code that is
        // typed.
        s.staffId = 1;
        s.passwordProtection = true;
    });
    ASSERT_TRUE(click(QStringLiteral("EMenuHomeStart")));
    enter(c.code);
    if (c.staff)
        EXPECT_TRUE(testutil::waitUntil(
            [&] { return window->router().stackNames().last() == QLatin1String("TablesThumbnailRoute"); }));
    else
        expectRefused();
}

INSTANTIATE_TEST_SUITE_P(Codes, Passcodes, ::testing::ValuesIn(kCodes),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- language ----

TEST_F(EMenuHomeTest, TheLanguageListOffersTheOtherLanguage)
{
    openHome(QStringLiteral("useTableSide"));
    EXPECT_EQ(home()->languageLabel(), QStringLiteral("English"));
    // Names the language that is not in use, so the answer flips to English once Chinese is
    // chosen.
    EXPECT_EQ(EMenuV1TabletOrderHomePage::getSecondLanguage(), QStringLiteral("中文"));
    ASSERT_TRUE(click(QStringLiteral("EMenuHomeLanguage")));
    EXPECT_TRUE(home()->languageListOpen());
    ASSERT_TRUE(click(QStringLiteral("EMenuHomeLanguageSecond")));
    EXPECT_FALSE(home()->languageListOpen());
    EXPECT_EQ(home()->languageLabel(), QStringLiteral("中文"));
    EXPECT_EQ(window->container().read(languageCodeProvider), 2);
    EXPECT_EQ(EMenuV1TabletOrderHomePage::getSecondLanguage(), QStringLiteral("English"));

    // Sets a third language past the home page's list, which offers only one other. The current
    // language then reads as Spanish, and choosing English by its label has to lead back to code
    // 1.
    Translator::setLanguage(QStringLiteral("es-MX"));
    EXPECT_EQ(EMenuV1TabletOrderHomePage::getLanguageState(), QStringLiteral("Español"));
    home()->_selectedLanguage(QStringLiteral("English"));
    EXPECT_EQ(window->container().read(languageCodeProvider), 1);
    EXPECT_EQ(home()->languageLabel(), QStringLiteral("English"));
}

// ---- screenshots ----

struct ShotCase {
    const char* name;
    QString company;
};

class HomeScreens : public EMenuTest, public ::testing::WithParamInterface<ShotCase> {};

// The language list is opened before the picture is taken, so the shot shows the list in each
// edition's look. The company has to be set before the home page opens.
TEST_P(HomeScreens, PerEdition)
{
    LocalStorage::setCompanyId(GetParam().company);
    openHome(QStringLiteral("useTableSide"));
    ASSERT_TRUE(click(QStringLiteral("EMenuHomeLanguage")));
    screenshot(QStringLiteral("emenu_home_") + QLatin1String(GetParam().name));
}

const ShotCase kShots[] = {{"plain", QStringLiteral("co-1")}, {"tanvolo_house", kTanvoloA}, {"pel_mora", kPelMora}};
INSTANTIATE_TEST_SUITE_P(Editions, HomeScreens, ::testing::ValuesIn(kShots),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
