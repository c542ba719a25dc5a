// Taps on tables: the debounce, the passcode rule, the party lookup and what its answer leads to.

#include "services/orvo/staff_service.h"
#include "ui/general/landscape_pos/pages/dine_in_page/dine_in_page.h"
#include "ui/general/landscape_pos/widgets/dialogs/share_table_dialogs.h"
#include "ui/kit/debounce.h"
#include "ui/shared_widgets/number_input_popup.h"
#include "ui_dine_in/dine_in_fixture.h"

using namespace dineintest;

// Taps tables on the dine-in and bar floors and follows each tap through the debounce, the
// passcode gate and the party lookup to the dialog or page it ends in. The lookup's answer picks
// the path: no orders leads to a new order, a single order to its preview, several to the
// shared-table dialogs, and a failure to an alert. Most tests set the server's data after opening
// the floor, because the lookup runs only on the tap. Checks that nothing was sent first wait for
// the page to be idle. The dialogs' width and text helpers are tested without a window.
TEST_F(DineInTest, ThreeTapsWithin150msOpenTheLastTableOnce)
{
    openFloor("dinein");
    auto* t1 = waitForTable(QStringLiteral("TableButton_T1"));
    auto* t2 = waitForTable(QStringLiteral("TableButton_T2"));
    auto* t3 = waitForTable(QStringLiteral("TableButton_T3"));
    ASSERT_TRUE(t1 && t2 && t3);
    server.clear();
    // Each tap lands while the one before still waits out the debounce.
    for (FloorTable* t : {t1, t2, t3}) {
        floortest::tap(t);
        // All tables share one debounce tag, so a tap on T2 replaces the pending one on T1 instead
        // of waiting beside it.
        EXPECT_TRUE(Debouncer::isPending(DineInPage::kTableTag));
    }
    ASSERT_TRUE(waitForRequest("GET /v2/party/table/T3"));
    ASSERT_TRUE(testutil::waitUntilIdle());
    // The path stops before the table name, so a lookup for T1 or T2 would be counted as well.
    EXPECT_EQ(count("GET /v2/party/table/"), 1);
    // No party: the guest count for a new order.
    EXPECT_NE(waitForOverlay(QStringLiteral("NumberInputDialog")), nullptr);
}

TEST_F(DineInTest, EveryTapAsksThePasscodeUnlessTheStoreSkipsIt)
{
    // Set before the floor opens, together with the rule that each tap needs a passcode.
    display = QJsonObject{{"skipTablePin", false}};
    openFloor("dinein");
    ASSERT_TRUE(counterpostest::signInAs(window->container(), "Ann"));
    ASSERT_TRUE(tapTable(QStringLiteral("TableButton_T1")));
    // Asked even though Ann holds the right; Bob's passcode signs Bob in before the lookup.
    enterPasscode("2222");
    ASSERT_TRUE(waitForRequest("GET /v2/party/table/T1"));
    // The gate does more than allow the tap: it changes who is signed in, from Ann to Bob.
    const auto staff = window->container().notifier(staffServiceProvider)->currentStaff();
    ASSERT_TRUE(staff);
    EXPECT_EQ(staff->nickName, QStringLiteral("Bob"));

    // Closing the gate without a passcode does nothing.
    server.clear();
    ASSERT_TRUE(tapTable(QStringLiteral("TableButton_T2")));
    ASSERT_TRUE(gatetest::gateAsks(*window));
    // The gate ends without a result, so T2 must not be looked up.
    gatetest::openGate(*window)->finish();
    ASSERT_TRUE(testutil::waitUntilIdle());
    EXPECT_EQ(count("GET /v2/party/table/"), 0);
}

TEST_F(DineInTest, NoDisplaySettingsMeansAPasscode)
{
    // With skipTablePin missing altogether, the page behaves as if it were false.
    display = QJsonObject{};
    openFloor("dinein");
    ASSERT_TRUE(tapTable(QStringLiteral("TableButton_T1")));
    EXPECT_TRUE(gatetest::gateAsks(*window));
}

// The digits in typed are pressed one by one; creates tells whether an order must follow.
struct GuestCase {
    const char* what;
    const char* typed;
    bool creates;
};

// Adds only the parameter to the fixture, so the plain DineInTest tests stay free of it.
class NewTableOrder : public DineInTest, public ::testing::WithParamInterface<GuestCase> {};

TEST_P(NewTableOrder, GuestCountStartsAStayOrder)
{
    openFloor("dinein");
    ASSERT_TRUE(counterpostest::signInAs(window->container(), "Ann"));
    parties["T1"] = QJsonArray{party("p1", {})};  // a party without orders is an empty table
    ASSERT_TRUE(tapTable(QStringLiteral("TableButton_T1")));
    auto* popup = qobject_cast<NumberInputPopup*>(waitForOverlay(QStringLiteral("NumberInputDialog")));
    ASSERT_NE(popup, nullptr);
    // The guest count can't be dismissed like an ordinary popup.
    EXPECT_FALSE(popup->isDismissible());
    for (const QChar c : QString::fromLatin1(GetParam().typed))
        ASSERT_TRUE(pressInTop(QStringLiteral("NumberInputButton_") + c));
    ASSERT_TRUE(pressInTop(QStringLiteral("NumberInputConfirmButton")));
    if (!GetParam().creates) {
        // Zero guests confirms the dialog but starts no order, and the page stays where it was.
        ASSERT_TRUE(testutil::waitUntilIdle());
        EXPECT_EQ(count("POST /api/order?"), 0);
        EXPECT_EQ(currentPath(), QStringLiteral("/dine-in"));
        return;
    }
    ASSERT_TRUE(waitForRoute(QStringLiteral("/taking-order")));
    ASSERT_TRUE(waitForRequest("POST /api/order?"));
    const QString create = requests().filter("POST /api/order?").first();
    EXPECT_TRUE(create.contains("stay")) << create.toStdString();
    EXPECT_TRUE(create.contains("T1")) << create.toStdString();
    // The 3 is fixed here and matches the one creating case; another count would need its own
    // expected value.
    EXPECT_TRUE(create.contains("guests=3")) << create.toStdString();
}

// The name depends on the first digit alone: '0' gives Zero, anything else Three. A third case
// needs a new name here, because GoogleTest rejects duplicates.
INSTANTIATE_TEST_SUITE_P(Guests, NewTableOrder,
                         ::testing::Values(GuestCase{"three guests", "3", true}, GuestCase{"zero guests", "0", false}),
                         [](const auto& info) { return std::string(info.param.typed[0] == '0' ? "Zero" : "Three"); });

TEST_F(DineInTest, OnePartyWithOneOrderOpensThePreviewDirectly)
{
    openFloor("dinein");
    parties["T1"] = QJsonArray{party("p1", {partyOrder("o1", "sent")})};
    orders["o1"] = QJsonObject{{"id", "o1"}, {"orderType", "stay"}, {"orderStatus", "open"}, {"tableName", "T1"}};
    ASSERT_TRUE(tapTable(QStringLiteral("TableButton_T1")));
    EXPECT_NE(waitForOverlay(QStringLiteral("OrderPreview")), nullptr);
    // The state is an optional, so it is compared with a filled one: an empty value counts as
    // neither shown nor closed.
    EXPECT_EQ(page->isShowingPreview(), std::optional<bool>(true));
    window->overlays().top()->finish();
    // Closing the preview must bring the flag back to false, both on the page and in the provider
    // read below.
    ASSERT_TRUE(testutil::waitUntil([&] { return page->isShowingPreview() == std::optional<bool>(false); }));
    EXPECT_FALSE(window->container().read(showOrderPreview));
}

TEST_F(DineInTest, SharedTablesOfferTheirPartiesAndOrders)
{
    openFloor("dinein");
    // p1 has two orders and p2 one, so the table dialog comes first, and choosing p1 leads on to
    // its orders.
    parties["T1"] = QJsonArray{party("p1", {partyOrder("o1", "sent"), partyOrder("o2", "paid", "102")}),
                               party("p2", {partyOrder("o3", "seated", "103")}, 4)};
    ASSERT_TRUE(tapTable(QStringLiteral("TableButton_T1")));
    auto* table = qobject_cast<ShowShareTable*>(waitForOverlay(QStringLiteral("ShowShareTable")));
    ASSERT_NE(table, nullptr);
    // Two parties need at least 450, which fits the widths tested in BodyWidthAndTileLines: 150 ×
    // (2 + 1).
    EXPECT_GE(table->body()->minimumWidth(), 450);
    screenshot(QStringLiteral("dine_in_shared_table"));
    // The first party holds two orders: its orders next.
    ASSERT_TRUE(pressInTop(ShowShareTable::partyName(0)));
    auto* orderDialog = waitForOverlay(QStringLiteral("ShowShareOrder"));
    ASSERT_NE(orderDialog, nullptr);
    // Goes through allActions, so a newly added action without a button fails here.
    for (ShareOrderAction a : sharetable::allActions())
        EXPECT_NE(orderDialog->findChild<QAbstractButton*>(ShowShareOrder::actionName(a)), nullptr);
    screenshot(QStringLiteral("dine_in_shared_order"));
    // Index 1 below is o2, the paid order; its full data is stored just before the tap that opens
    // its preview.
    orders["o2"] = QJsonObject{{"id", "o2"}, {"orderType", "stay"}, {"orderStatus", "paid"}, {"tableName", "T1"}};
    ASSERT_TRUE(pressInTop(ShowShareOrder::orderName(1)));
    EXPECT_NE(waitForOverlay(QStringLiteral("OrderPreview")), nullptr);
}

TEST(ShareTableDialogs, BodyWidthAndTileLines)
{
    // One and four fit 150 × (n + 1), giving 300 and 750. At five the width drops to 600, and nine
    // gives the same.
    EXPECT_EQ(sharetable::bodyMinimumWidth(1), 300);
    EXPECT_EQ(sharetable::bodyMinimumWidth(4), 750);
    EXPECT_EQ(sharetable::bodyMinimumWidth(5), 600);
    EXPECT_EQ(sharetable::bodyMinimumWidth(9), 600);
    // The party is written out as JSON text and parsed again, as it would arrive from the server.
    Party p = Party::fromJson(parse(compact(party("p1", {partyOrder("o1", "sent", "101 A")}, 3))));
    const QStringList lines = sharetable::partyLines(p);
    // The first line joins the order number "101 A" and the guest count 3.
    EXPECT_EQ(lines[0], QStringLiteral("# 101 A (3)"));
    EXPECT_EQ(lines[1], QStringLiteral("1:15"));
    EXPECT_EQ(lines[3], QStringLiteral("Ann"));
    // This order has an id but no number, so the title falls back to 0000 while the guest count
    // stays.
    Party none = Party::fromJson(parse(compact(party("p2", {QJsonObject{{"orderID", "o9"}}}, 2))));
    EXPECT_EQ(sharetable::partyLines(none)[0], QStringLiteral("# 0000 (2)"));
}

TEST_F(DineInTest, AFailedPartyLookupShowsItsMessage)
{
    openFloor("dinein");
    // Set after the floor has opened, so that the tap's lookup is the request that fails.
    partyStatus = 500;
    ASSERT_TRUE(tapTable(QStringLiteral("TableButton_T1")));
    ASSERT_TRUE(waitForRequest("GET /v2/party/table/T1"));
    // Gives an empty name when no overlay is open, so it can be polled before the alert appears.
    auto topName = [&] { return window->overlays().top() ? window->overlays().top()->objectName() : QString(); };
    EXPECT_TRUE(testutil::waitUntil([&] { return topName() == QStringLiteral("FailedAlert"); }))
        << "the order-server client reports the failure";
    // The alert is checked again once all is quiet, which catches a dialog opened over it later.
    ASSERT_TRUE(testutil::waitUntilIdle());
    EXPECT_EQ(topName(), QStringLiteral("FailedAlert")) << "and nothing covers it";
}

TEST_F(DineInTest, BarSeatsStartBarOrdersWithOrWithoutAName)
{
    // Puts the bar's section into the live data before the bar floor opens.
    live["b1"] = sections[1].toObject();
    openFloor("bar");
    ASSERT_TRUE(counterpostest::signInAs(window->container(), "Ann"));
    ASSERT_TRUE(tapTable(QStringLiteral("TableButton_B1")));
    // A free bar seat goes straight to the order page, without the guest count a dine-in table
    // asks for.
    ASSERT_TRUE(waitForRoute(QStringLiteral("/taking-order")));
    ASSERT_TRUE(waitForRequest("POST /api/order?"));
    EXPECT_TRUE(requests().filter("POST /api/order?").first().contains("bar"));
    // Bar seats are looked up on their own path, and just once.
    EXPECT_TRUE(requests().filter("GET /v2/party/bar/B1").size() == 1);

    // With the name asked, an empty name starts nothing.
    window->router().pop();
    ASSERT_TRUE(waitForRoute(QStringLiteral("/dine-in")));
    server.clear();
    // Switched on while the floor is open: the next tap on the same seat must already ask for a
    // name.
    window->container().set(barAskForNameProvider, true);
    ASSERT_TRUE(tapTable(QStringLiteral("TableButton_B1")));
    ASSERT_NE(waitForOverlay(QStringLiteral("EnterNameDialog")), nullptr);
    // Confirmed with nothing typed, which must neither create an order nor leave the floor.
    ASSERT_TRUE(pressInTop(QStringLiteral("EnterNameDialogConfirmButton")));
    ASSERT_TRUE(testutil::waitUntilIdle());
    EXPECT_EQ(count("POST /api/order?"), 0);
    EXPECT_EQ(currentPath(), QStringLiteral("/dine-in"));
}
