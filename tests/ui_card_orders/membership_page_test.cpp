/*
 * Drives the membership page through its real widgets while the fake cloud and card order servers
 * record what it sends. The fixture answers the member look-up and the redemption from its own
 * fields, which are read at request time, so a test steers the servers by changing those fields.
 * Tests that need a member go through openWithMember first, and openRedeem works only after that
 * or after the route has been opened with a customer id. Expected values are then checked on both
 * sides: labels and dialogs on the page, and paths, queries and bodies at the servers.
 */
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QUrlQuery>
#include <QUuid>

#include "card_orders_fixture.h"
#include "ui/general/landscape_pos/pages/card_order_membership_page/card_order_membership_page.h"
#include "ui/general/landscape_pos/pages/card_order_membership_page/membership_redeem_dialog.h"
#include "ui/general/landscape_pos/widgets/card_history_table.h"
#include "ui/general/landscape_pos/widgets/landscape_pos_routes.h"
#include "ui/shared_widgets/buttons.h"
#include "ui/shared_widgets/pickers/date_picker.h"

namespace {

using namespace cardordertest;

// The id is written twice, on the customer and as customerID inside the membership. Name, phone
// and level are fixed, so tests can expect "Mia Wong", "2125550142" and "Gold" for whichever
// member was built; just the id, the points and the credit vary.
QJsonObject member(const QString& id, int points, double credit)
{
    return QJsonObject{{"id", id},
                       {"fName", "Mia"},
                       {"lName", "Wong"},
                       {"phoneNumbers", QJsonArray{QJsonObject{{"phone", "2125550142"}}}},
                       {"customerMembership", QJsonObject{{"customerID", id},
                                                          {"points", points},
                                                          {"prepaidAmt", credit},
                                                          {"rewardLv", QJsonObject{{"name", "Gold"}}}}}};
}

// Points are what the member pays and amount is the credit received for them: the preset "p1"
// below turns 30 points into $3.00.
QJsonObject preset(const char* id, const char* title, double amount, int points)
{
    return QJsonObject{{"id", id}, {"title", title}, {"amount", amount}, {"points", points}};
}

TEST(MembershipHistoryRows, LabelsTimesAndAmounts)
{
    // Codes 0 and 9 share the label "None", so a code outside 1 to 5 still gives a full row
    // instead of an empty label or an error.
    const struct {
        int type;
        const char* label;
    } types[] = {{1, "Redemption"}, {2, "Earned"}, {3, "Payment"}, {4, "Reload"},
                 {5, "Adjustment"}, {0, "None"},   {9, "None"}};
    for (const auto& c : types) {
        RewardTransaction t;
        t.activityTypeID = c.type;
        // The row keeps the date and turns the 24-hour time into a 12-hour one without seconds:
        // 14:07:00 becomes 02:07 PM.
        t.creationDate = QStringLiteral("03/05/2026 14:07:00");
        t.branchName = QStringLiteral("Downtown");
        t.prepaidAmt = 12.5;
        // Large enough to need the thousands separator: 1234.5 is shown as $1,234.50, while points
        // stay plain whole numbers that keep their minus sign.
        t.prepaidAmtSnapshot = 1234.5;
        t.points = -30;
        t.pointsSnapshot = 70;
        EXPECT_EQ(CardOrderMembershipHistory::generateHistoryDataRow(t),
                  (QStringList{c.label, "03/05/2026 02:07 PM", "Downtown", "$12.50", "$1,234.50", "-30", "70"}))
            << c.type;
    }
    RewardTransaction unreadable;
    // An ISO stamp is not the format the row reads. The time cell is then left empty rather than
    // showing the raw text.
    unreadable.creationDate = QStringLiteral("2026-03-05T14:07:00Z");
    EXPECT_EQ(CardOrderMembershipHistory::generateHistoryDataRow(unreadable).value(1), QString());
    // Column positions and the server's sort keys differ: the label in column 0 sorts by key 2 and
    // the time in column 1 by key 1. Passing the column number straight through would sort by the
    // wrong field.
    const std::pair<int, int> keys[] = {{0, 2}, {1, 1}, {2, 3}};
    for (const auto& [column, key] : keys) EXPECT_EQ(CardOrderMembershipHistory::sortKeyOf(column), key) << column;
}

// Holds the state behind the cloud answers. The lambda set in SetUp captures this fixture, so a
// change a test makes to members or redemptionAccepted counts from the next request on.
class MembershipPageTest : public CardOrdersTest {
protected:
    void SetUp() override
    {
        CardOrdersTest::SetUp();
        cloudRoute = [this](const FakeOrderServer::Request& r) -> std::optional<FakeOrderServer::Answer> {
            const QString path = QString::fromUtf8(r.rawPath);
            if (path == "/api/v1/reward-customer/find") {
                const QString term = QUrlQuery(QString::fromUtf8(r.rawQuery)).queryItemValue("searchTerm");
                // A term that is not a key of members is answered as not found, which is how the
                // tests get an unknown code.
                if (!members.contains(term)) return FakeCloud::envelope(404, nullptr, QStringLiteral("none"), 404);
                return cloudServer.ok(asJson(members.value(term)));
            }
            if (path == "/api/v1/reward-transaction/multi") {
                // The body is kept before the refusal is decided, so a refused redemption is
                // recorded here as well.
                redemptions << QJsonDocument::fromJson(r.body).array();
                if (!redemptionAccepted) return FakeCloud::envelope(500, nullptr, QStringLiteral("refused"));
                // The new balance has to be in place before the answer goes out, because the page
                // looks the member up again once the redemption is accepted.
                members["c-7"] = member("c-7", 20, 15);
                return cloudServer.ok();
            }
            // Paths not decided here, such as the customer and the reward setting, have their
            // answers in cloudAnswers below.
            return std::nullopt;
        };
        members.insert("c-7", member("c-7", 150, 5));
        // The same member can be found by id and by card code. A redemption replaces the "c-7"
        // entry alone, so a reload by the scanned code would still show 150 points.
        members.insert("MEMBER42", member("c-7", 150, 5));
        // This credit differs on purpose from the 5 of the look-up: a top-up that sends
        // balance=12.5 must have fetched the customer and not reused the number on the page.
        cloudAnswers.insert("/api/v1/customers/c-7", cloudServer.ok(asJson(member("c-7", 150, 12.5))));
        cloudAnswers.insert(
            "/api/v1/reward-setting",
            cloudServer.ok(asJson(QJsonObject{
                {"rewardCredits", QJsonArray{preset("p1", "Coffee", 3, 30), preset("p2", "Lunch", 10.25, 50)}}})));
        // One fixed row answers the listing whatever its sort or filter, so the history test
        // judges the queries the page sends and not the order of rows.
        cloudAnswers.insert("/api/v1/reward-transaction",
                            cloudServer.ok(asJson(QJsonObject{
                                {"Count", 1},
                                {"rewardTransactions", QJsonArray{QJsonObject{{"activityTypeID", 4},
                                                                              {"creationDate", "03/05/2026 14:07:00"},
                                                                              {"branchName", "Downtown"},
                                                                              {"prepaidAmt", 20.0},
                                                                              {"prepaidAmtSnapshot", 25.0},
                                                                              {"points", 0},
                                                                              {"pointsSnapshot", 150}}}}})));
    }

    // Goes from the hub through the code question to a loaded member. The look-up is asynchronous,
    // so the page is returned only once member() has a value. A step that fails gives null, which
    // callers must check before they go on.
    CardOrderMembershipPage* openWithMember(QJsonObject flags = {{"rewardReload", true}})
    {
        openHubAs(flags);
        if (!click("CardOrderHubButton_membership") || !waitForRoute("/card-order-membership")) return nullptr;
        if (!typeCode("-MEMBER 42-")) return nullptr;
        auto* page = waitFor<CardOrderMembershipPage>("CardOrderMembershipPage");
        if (!page || !testutil::waitUntil([&] { return page->member().has_value(); })) return nullptr;
        // Tests compare the whole list of card calls and read the bodies by index, so both lists
        // have to start empty together.
        cardCalls.clear();  // the hub's release
        cardBodies.clear();
        return page;
    }
    // Needs the membership page on screen. Gives null when the button cannot be clicked or the
    // overlay does not come up as a redeem dialog.
    MembershipRedeemDialog* openRedeem()
    {
        if (!click("MembershipRedeemPoints")) return nullptr;
        return qobject_cast<MembershipRedeemDialog*>(waitForOverlay("MembershipRedeemDialog"));
    }

    QMap<QString, QJsonObject> members;
    // One entry for each request, each entry being the posted array. Tests check both sizes, so
    // two requests and one request with two records are told apart.
    QList<QJsonArray> redemptions;
    bool redemptionAccepted = true;
};

TEST_F(MembershipPageTest, AScannedCodeFindsTheMemberAndShowsTheirValue)
{
    ASSERT_NE(openWithMember(), nullptr);
    // The code was typed as "-MEMBER 42-"; the dashes and the space are removed before it is sent.
    EXPECT_EQ(cloudCallsTo("/api/v1/reward-customer/find").value(0),
              "GET /api/v1/reward-customer/find?searchTerm=MEMBER42&withPhone=true");
    // The details can exist before the level is filled in, so the wait lasts until the level label
    // is visible. The label is looked up only after the details were found.
    ASSERT_TRUE(testutil::waitUntil(
        [&] { return find("CardOrderMembershipDetails") && find("MembershipLevel")->isVisible(); }));
    EXPECT_EQ(find<Button>("MembershipCustomer")->options().label, "Mia Wong");
    EXPECT_EQ(find<QLabel>("MembershipLevel")->text(), "Gold");
    // The credit of the look-up, 5, and not the 12.5 the customer path would give.
    EXPECT_EQ(find<QLabel>("MembershipCredit")->text(), "$5.00");
    EXPECT_EQ(find<QLabel>("MembershipPoints")->text(), "150");
    screenshot("counter_card_order_membership");

    // A later look-up that is cancelled keeps the member.
    ASSERT_TRUE(click("MembershipCustomer"));
    ASSERT_TRUE(typeCode(QString()));
    ASSERT_TRUE(testutil::waitUntil([&] { return window->overlays().overlays().isEmpty(); }));
    EXPECT_EQ(currentPath(), "/card-order-membership");
}

TEST_F(MembershipPageTest, CancellingTheFirstQuestionOrAnUnknownCodeWithoutRightsGoesBackToTheHub)
{
    // Without the customerInfo right there is nothing to offer for an unknown code, so both
    // answers lead back to the hub. Each round starts where the one before ended, which is why the
    // return to the hub is asserted.
    openHubAs({{"rewardReload", true}});
    for (const QString& code : {QString(), QStringLiteral("nobody")}) {
        ASSERT_TRUE(click("CardOrderHubButton_membership"));
        ASSERT_TRUE(waitForRoute("/card-order-membership"));
        ASSERT_TRUE(typeCode(code));
        ASSERT_TRUE(waitForRoute("/card-order-hub")) << code.toStdString();
    }
}

TEST_F(MembershipPageTest, AnUnknownCodeOffersToLinkACustomer)
{
    // The added customerInfo right is what turns the silent return to the hub into a question.
    openHubAs({{"rewardReload", true}, {"customerInfo", true}});
    ASSERT_TRUE(click("CardOrderHubButton_membership"));
    ASSERT_TRUE(waitForRoute("/card-order-membership"));
    ASSERT_TRUE(typeCode("5551234"));
    auto* notice = waitForOverlay("NoticeDialog");
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(notice->findChild<QLabel*>("NoticeDialogMessage")->text().contains("5551234"));
    ASSERT_TRUE(answer("NoticeDialog", "NoticeDialogConfirmButton"));
    ASSERT_TRUE(waitForRoute("/customer"));
    // The membership route must leave the stack, otherwise going back from the customer page would
    // land on a membership page without a member.
    EXPECT_EQ(window->router().stackNames().count("CardOrderMembershipRoute"), 0)
        << "the customer page takes its place";
}

// One point always stays with the member.
struct CanAddCase {
    int points;
    // The cost of each preset by position; the same positions are used in adds and counts. A
    // preset that was not taken still has its count, 0.
    QList<int> presetPoints;
    QList<int> adds;    // presets tapped in turn
    QList<int> counts;  // counts after them
    bool confirmEnabled;
};

TEST_F(MembershipPageTest, RedeemPlusAddsOnlyWhileAPointRemains)
{
    ASSERT_NE(openWithMember(), nullptr);
    // With 101 points a preset of 100 fits once and leaves 1; with 100 points it would leave 0 and
    // is refused. In the third row 30 and 50 leave 20, so the second 50 is refused. In the fourth,
    // 50 leaves 50 and another 50 would leave nothing. Confirm is enabled as soon as one count is
    // above 0.
    const CanAddCase cases[] = {
        {100, {100}, {0}, {0}, false},
        {101, {100}, {0, 0}, {1}, true},
        {100, {30, 50}, {0, 1, 1}, {1, 1}, true},
        {100, {30, 50}, {1, 1}, {0, 1}, true},
        {0, {1}, {0}, {0}, false},
    };
    // The page is needed only for its context; the dialogs are built directly and nothing is sent.
    Page* page = find<Page>("CardOrderMembershipPage");
    for (const CanAddCase& c : cases) {
        RewardSetting setting;
        for (int i = 0; i < c.presetPoints.size(); ++i)
            setting.rewardCredits.append({QString::number(i), QStringLiteral("P%1").arg(i), 1.0, c.presetPoints[i]});
        auto* dialog = new MembershipRedeemDialog(page->context(), c.points, setting);
        // Calling add directly tests the rule inside the dialog itself, not just a plus button
        // that happens to be disabled.
        for (int i : c.adds) dialog->add(i);
        QList<int> counts;
        for (const RewardSelection& s : dialog->selections()) counts << s.count;
        EXPECT_EQ(counts, c.counts) << c.points;
        EXPECT_EQ(dialog->findChild<Button*>("MembershipRedeemConfirm")->isEnabled(), c.confirmEnabled) << c.points;
        // The dialog was never put up as an overlay, so the test deletes it before the next case.
        delete dialog;
    }
}

TEST_F(MembershipPageTest, ARedemptionSendsOneRecordAndShowsTheReloadedBalances)
{
    // The record is stamped with the time it is made: during this test (to the millisecond the
    // stamp keeps).
    const QDateTime begun = QDateTime::currentDateTimeUtc().addMSecs(-1);
    auto* page = openWithMember();
    ASSERT_NE(page, nullptr);
    auto* dialog = openRedeem();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->findChild<QLabel*>("MembershipRedeemPoints")->text(), "Points : 150");
    // The taps bring the cost to 30, 60, 110 and back to 80 points, which leaves one of each
    // preset. Going through minus shows that a count taken back is not sent.
    for (const char* tap :
         {"MembershipRedeemPlus_0", "MembershipRedeemPlus_0", "MembershipRedeemPlus_1", "MembershipRedeemMinus_0"})
        ASSERT_TRUE(click(tap)) << tap;
    EXPECT_EQ(dialog->findChild<QLabel*>("MembershipRedeemCost_0")->text(), "30 pts (x1)");
    EXPECT_EQ(dialog->findChild<QLabel*>("MembershipRedeemCost_1")->text(), "50 pts (x1)");
    screenshot("counter_card_order_membership_redeem");
    ASSERT_TRUE(answer("MembershipRedeemDialog", "MembershipRedeemConfirm"));

    auto* result = waitForOverlay("MembershipRedeemResultDialog");
    ASSERT_NE(result, nullptr);
    // Both sizes are asserted, not just expected, because the next line reads the first record of
    // the first request.
    ASSERT_EQ(redemptions.size(), 1);
    ASSERT_EQ(redemptions[0].size(), 1);
    const QJsonObject sent = redemptions[0][0].toObject();
    EXPECT_EQ(QUuid(sent["id"].toString()).version(), QUuid::Random) << sent["id"].toString().toStdString();
    const QDateTime at = QDateTime::fromString(sent["creationDate"].toString(), Qt::ISODateWithMs);
    EXPECT_TRUE(at.isValid() && at.timeSpec() == Qt::UTC) << sent["creationDate"].toString().toStdString();
    EXPECT_GE(at, begun) << sent["creationDate"].toString().toStdString();
    EXPECT_LE(at, QDateTime::currentDateTimeUtc()) << sent["creationDate"].toString().toStdString();
    // 30 and 50 points make 80, sent as a positive number, and 3.00 and 10.25 make the 13.25 of
    // credit.
    EXPECT_EQ(sent["points"].toInt(), 80);
    EXPECT_DOUBLE_EQ(sent["prepaidAmt"].toDouble(), 13.25);
    // Type 1 is the one the history labels "Redemption".
    EXPECT_EQ(sent["activityTypeID"].toInt(), 1);
    EXPECT_EQ(sent["deviceTypeID"].toInt(), 1);
    EXPECT_EQ(sent["customerID"].toString(), "c-7");
    EXPECT_EQ(sent["staffID"].toInt(), 1);
    EXPECT_EQ(sent["companyID"].toString(), "co-1");
    EXPECT_EQ(sent["branchID"].toString(), LocalStorage::branchId());

    // The member is looked up again by id, as it is, and the new balances are shown.
    EXPECT_EQ(cloudCallsTo("/api/v1/reward-customer/find").last(),
              "GET /api/v1/reward-customer/find?searchTerm=c-7&withPhone=true");
    // The server's numbers, not the page's own arithmetic: 150 less 80 would give 70 points, but
    // the reloaded member has 20 points and $15.00.
    EXPECT_TRUE(result->findChild<QLabel*>("MembershipRedeemNewPoints")->text().endsWith(": 20"));
    EXPECT_TRUE(result->findChild<QLabel*>("MembershipRedeemNewCredit")->text().endsWith(": $15.00"));
    EXPECT_EQ(page->member()->customerMembership->points, 20);
}

TEST_F(MembershipPageTest, ARefusedRedemptionShowsTheFailureAndKeepsTheMember)
{
    redemptionAccepted = false;
    auto* page = openWithMember();
    ASSERT_NE(page, nullptr);
    // Opening the page already looked the member up, so the count is taken afterwards. An equal
    // count at the end shows that a refusal causes no reload.
    const int lookUps = int(cloudCallsTo("/api/v1/reward-customer/find").size());
    ASSERT_NE(openRedeem(), nullptr);
    ASSERT_TRUE(click("MembershipRedeemPlus_0"));
    ASSERT_TRUE(answer("MembershipRedeemDialog", "MembershipRedeemConfirm"));
    auto* result = waitForOverlay("MembershipRedeemResultDialog");
    ASSERT_NE(result, nullptr);
    EXPECT_NE(result->findChild<QWidget*>("MembershipRedeemFailedMark"), nullptr);
    EXPECT_EQ(result->findChild<QLabel*>("MembershipRedeemFailed")->text(), "The points could not be redeemed");
    EXPECT_EQ(cloudCallsTo("/api/v1/reward-customer/find").size(), lookUps);
}

TEST_F(MembershipPageTest, ATopUpCreatesTheOrderWithTheFetchedBalanceThenPays)
{
    ASSERT_NE(openWithMember(), nullptr);
    // A top-up of 0 sends nothing.
    ASSERT_TRUE(click("MembershipReloadCredits"));
    // Confirming without a key pressed gives the amount 0.
    ASSERT_TRUE(answer("AmountKeypadDialog", "AmountKeypadDialogConfirmButton"));
    ASSERT_TRUE(testutil::waitUntil([&] { return window->overlays().overlays().isEmpty(); }));
    EXPECT_TRUE(cardCalls.isEmpty()) << cardCalls.join(" | ").toStdString();

    ASSERT_TRUE(click("MembershipReloadCredits"));
    // The keypad fills from the cents up: 2, 0, 0, 0 is 20.00, sent as reload_amount=20.0.
    ASSERT_TRUE(enterAmount({"2", "0", "0", "0"}));
    ASSERT_TRUE(waitForRoute("/card-order-payment"));
    // The order of the calls matters: the old card order is released, the new one is created, and
    // only then is the membership line added to it.
    EXPECT_EQ(cardCalls, (QStringList{"POST /api/cardorder/unlock", "POST /api/cardorder",
                                      "POST /api/cardorder/detail/membership?balance=12.5&reload_amount=20.0"}))
        << cardCalls.join(" | ").toStdString();
    // Bodies follow the order of the calls, so index 1 belongs to the request that created the
    // order.
    const QJsonObject order = QJsonDocument::fromJson(cardBodies[1]).object();
    EXPECT_EQ(order["staff"].toInt(), 1);
    EXPECT_EQ(order["cardOrderType"].toString(), "membership");
    EXPECT_EQ(order["customerId"].toString(), "c-7");
    EXPECT_EQ(order["customerName"].toString(), "Mia Wong");
    EXPECT_EQ(order["customerPhone"].toString(), "2125550142");
    // One fetch for two visits to the keypad: the amount of 0 stopped before the balance was asked
    // for.
    EXPECT_EQ(cloudCallsTo("/api/v1/customers/c-7").size(), 1);
}

TEST_F(MembershipPageTest, AFailedCardOrderStopsTheTopUpBeforeAnyLine)
{
    // Only the creation of the card order fails; it is set before the page opens so that it holds
    // when the top-up starts.
    created = FakeOrderServer::Answer::empty(500);
    ASSERT_NE(openWithMember(), nullptr);
    ASSERT_TRUE(click("MembershipReloadCredits"));
    ASSERT_TRUE(enterAmount({"5", "0", "0"}));
    ASSERT_TRUE(alertSays("The card order could not be started. Nothing was added."));
    // The release and the failed creation may be in the list, but no request that adds a line.
    for (const QString& c : cardCalls) EXPECT_FALSE(c.contains("/detail/")) << c.toStdString();
    EXPECT_EQ(currentPath(), "/card-order-membership");
}

TEST_F(MembershipPageTest, TheHistoryTabListsSortsAndFiltersByDay)
{
    auto* page = openWithMember();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(click("IndividualToggleButton_1"));
    auto* table = waitFor<ReportTable>("MembershipHistoryTable");
    ASSERT_NE(table, nullptr);
    ASSERT_TRUE(testutil::waitUntil([&] { return table->rowCount() > 0; }));
    EXPECT_EQ(table->cellText(0, 0), "Reload");
    // The question mark keeps the match to the listing and its query, apart from the path that
    // posts redemptions.
    auto history = [&] { return cloudCallsTo("/api/v1/reward-transaction?"); };
    // The first listing is by time with the newest first, which the down arrow in the header
    // shows.
    EXPECT_EQ(history().value(0), "GET /api/v1/reward-transaction?customer_id=c-7&sortBy=1&ascending=false&limit=50");
    EXPECT_EQ(table->headers().value(1), "Time \u25BC");
    screenshot("counter_card_order_membership_history");

    struct Tap {
        int header;
        const char* query;
    };
    // Tapping the sorted column turns its direction, and tapping another one starts ascending.
    // Time begins descending, so its first tap gives ascending; column 0 then goes ascending and,
    // tapped again, descending.
    const Tap taps[] = {{1, "sortBy=1&ascending=true"},
                        {0, "sortBy=2&ascending=true"},
                        {0, "sortBy=2&ascending=false"},
                        {2, "sortBy=3&ascending=true"}};
    for (const Tap& t : taps) {
        // The count is taken before the tap, because the request comes later and last() would
        // otherwise still be the previous query.
        const int before = int(history().size());
        tapHeader(table, t.header);
        ASSERT_TRUE(testutil::waitUntil([&] { return history().size() > before; })) << t.header;
        EXPECT_TRUE(history().last().contains(t.query)) << history().last().toStdString();
    }
    auto* picker = find<PopOverDatePicker>("MembershipHistoryDay");
    const int before = int(history().size());
    picker->addDaysClick(-1);
    ASSERT_TRUE(testutil::waitUntil([&] { return history().size() > before; }));
    EXPECT_TRUE(history().last().contains("filterStartDate=")) << history().last().toStdString();
}

// The tab shows the details until a member is loaded.
TEST_F(MembershipPageTest, TheHistoryTabWaitsForAMember)
{
    openHubAs({{"rewardReload", true}});
    ASSERT_TRUE(click("CardOrderHubButton_membership"));
    ASSERT_TRUE(waitForRoute("/card-order-membership"));
    ASSERT_NE(waitForOverlay("TextInputDialog"), nullptr);
    auto* tab = find<QAbstractButton>("IndividualToggleButton_1");
    ASSERT_NE(tab, nullptr);
    // The code question is still open above the page, so no member is loaded yet; the button is
    // clicked directly for that reason.
    tab->click();
    EXPECT_EQ(find("CardOrderMembershipHistory"), nullptr);
    // Visibility is asked relative to the page, so the answer depends on the tab's choice and not
    // on what lies above the page.
    EXPECT_TRUE(find("CardOrderMembershipDetails")->isVisibleTo(find("CardOrderMembershipPage")));
}

TEST_F(MembershipPageTest, ARedemptionWithoutAStaffIdStopsWithAMessage)
{
    QJsonObject anne = gatetest::staffJson(1, "Anne", "1111", {{"rewardReload", true}});
    // The staff member can sign in and has the right, but lacks the id a redemption record
    // carries. The list must be replaced before openHome.
    anne.remove("id");
    extra["staffs"] = QJsonArray{anne};
    openHome();
    ASSERT_TRUE(gatetest::signIn(*window, "Anne"));
    // Opening the route with a customer id skips the hub button and the code question.
    window->router().push(CardOrderMembershipRoute(QStringLiteral("c-7")));
    auto* page = waitFor<CardOrderMembershipPage>("CardOrderMembershipPage");
    ASSERT_TRUE(page && testutil::waitUntil([&] { return page->member().has_value(); }));
    ASSERT_NE(openRedeem(), nullptr);
    ASSERT_TRUE(click("MembershipRedeemPlus_0"));
    ASSERT_TRUE(answer("MembershipRedeemDialog", "MembershipRedeemConfirm"));
    ASSERT_TRUE(alertSays("Please sign in first: a card order needs the staff member's id."));
    // The check comes before the request, so not even a refused record reached the server.
    EXPECT_TRUE(redemptions.isEmpty());
}

// From the customer page the membership page releases the card order first, then loads the member.
TEST_F(MembershipPageTest, OpenedForACustomerReleasesTheCardOrderThenLoadsTheMember)
{
    openHubAs({{"rewardReload", true}});
    window->router().push(CardOrderMembershipRoute(QStringLiteral("c-7")));
    auto* page = waitFor<CardOrderMembershipPage>("CardOrderMembershipPage");
    ASSERT_TRUE(page && testutil::waitUntil([&] { return page->member().has_value(); }));
    // Comparing the whole list also shows that opening the page creates no card order.
    EXPECT_EQ(cardCalls, QStringList{"POST /api/cardorder/unlock"});
    EXPECT_EQ(cloudCallsTo("/api/v1/reward-customer/find").value(0),
              "GET /api/v1/reward-customer/find?searchTerm=c-7&withPhone=true");
}

}  // namespace
