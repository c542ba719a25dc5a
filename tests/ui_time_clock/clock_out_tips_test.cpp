/*
 * Checks how tips are shared at clock-out when the store uses manual sharing. The page first looks
 * for open orders to hand over, then gathers the member's paid tips over a time window and opens
 * the sharing dialog; its OK sends the amounts with the clock-out request, and its cancel sends
 * nothing. The fixture answers the two order queries differently, so the flow reaches the dialog
 * without a handover question. The last test checks the sum by itself, without a window or a
 * server.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>

#include "time_clock_fixture.h"
#include "ui/general/landscape_pos/pages/clockIO_page/clock_io_page.h"
#include "ui/general/landscape_pos/pages/clockIO_page/clock_out_tip_distribution_dialog.h"
#include "ui/general/landscape_pos/widgets/tip_sharing/set_recipient_amount_dialog.h"

using timeclocktest::at;
using timeclocktest::kOrders;
using timeclocktest::kShiftOut;
using timeclocktest::TimeClockTest;

namespace {

// Paid and open orders of Anne and Bo: Anne's paid ones declare 5 + 2 and 1.5 + 0.25.
QJsonArray ordersOfTwoMembers()
{
    using timeclocktest::orderRow;
    // For Anne the paid rows o-1 and o-4 count: 5 + 2 + 1.5 + 0.25 = 8.75. The open o-2, the void
    // o-5 and Bo's o-3 are there to upset the sum if they are let in.
    return QJsonArray{orderRow("o-1", "Anne", "paid", 5, 2), orderRow("o-2", "Anne", "open", 10, 1),
                      orderRow("o-3", "Bo", "paid", 7, 3), orderRow("o-4", "Anne", "paid", 1.5, 0.25),
                      orderRow("o-5", "Anne", "void", 4, 0)};
}

}  // namespace

// Opens the store at the end of its set-up, so a test can still change replies but comes too late
// to change `extra`.
class ClockOutTipsTest : public TimeClockTest {
protected:
    void SetUp() override
    {
        TimeClockTest::SetUp();
        extra["tipsSetting"] = QJsonObject{{"tipSharingType", "manual"}};
        // An attendance without a shift keeps the early and overtime questions out of the way of
        // the sharing dialog.
        reply("GET /v2/staff/shift/1",
              QJsonObject{{"attendance", QJsonObject{{"id", "a-1"}, {"start", "2026-03-05T09:00:00"}}}});
        reply(kShiftOut, QJsonObject{{"attendance", QJsonObject{{"start", "2026-03-05T09:00:00"},
                                                                {"end", "2026-03-05T17:05:00"},
                                                                {"mins", 485}}}});
        // The plain key answers order queries that have no reply of their own, such as the one for
        // the tips. The open-order query gets its own empty list next; with this list it would
        // find Anne's open o-2 and ask about a handover first.
        reply(kOrders, ordersOfTwoMembers());
        // Open orders are looked for from the clock-in: none to hand over here.
        reply(kOrders + "?start=2026-03-05T09:00:00.000&end=2026-03-06T17:05:00.000&search=", QJsonArray{});
        reply("GET /v2/staff/working-staff",
              QJsonArray{QJsonObject{{"id", 1}, {"nickName", "Anne"}}, QJsonObject{{"id", 2}, {"nickName", "Bo"}}});
        // tp-1 has no enabled key and still counts as enabled; only an explicit false, as in tp-2,
        // takes a pool off the list.
        reply("GET /v2/tippooling",
              QJsonArray{
                  QJsonObject{{"id", "tp-1"}, {"name", "Kitchen"}, {"created", "2026-03-01T10:00:00"}},
                  QJsonObject{
                      {"id", "tp-2"}, {"name", "Old pool"}, {"created", "2026-01-01T10:00:00"}, {"enabled", false}}});
        openStore();
    }

    // Gives null when the dialog does not appear, so callers assert on the result before they
    // touch its rows.
    ClockOutTipDistributionDialog* openSharing()
    {
        show(new ClockIOPage(window->context(), member("Anne")));
        return qobject_cast<ClockOutTipDistributionDialog*>(waitForOverlay("ClockOutTipDistributionDialog"));
    }

    // The keys fill the amount from the cents upwards: 5, 0, 0 makes $5.00, while a single 2 makes
    // $0.02.
    void setAmount(int row, const QStringList& keys) { setRowAmount(QStringLiteral("ClockOutTip"), row, keys); }
};

// The last order query is the one for the tips, because the look-up of open orders comes before
// it.
TEST_F(ClockOutTipsTest, TheTotalIsTheMembersPaidTipsAndGratuitySinceSixHoursBeforeClockIn)
{
    auto* dialog = openSharing();
    ASSERT_NE(dialog, nullptr);
    // No earlier attendance: from 03:00, six hours before this clock-in, to now.
    EXPECT_EQ(lastQuery(kOrders), "start=2026-03-05T03:00:00.000&end=2026-03-05T17:05:00.000&search=");
    EXPECT_EQ(labelText("ClockOutTipTitle"), "Anne Archer");
    EXPECT_EQ(labelText("ClockOutTipTipsDeclared"), "$8.75");
    // Bo at work, the enabled pool; Anne herself and the disabled pool are not offered.
    EXPECT_EQ(labelText("ClockOutTipRecipientCount"), "2");
    EXPECT_NE(find("ClockOutTipRow_1"), nullptr);
    EXPECT_EQ(find("ClockOutTipRow_2"), nullptr);
    // Nothing is assigned yet, so what remains equals the declared total.
    EXPECT_EQ(labelText("ClockOutTipRemaining"), "$8.75");
}

TEST_F(ClockOutTipsTest, TheWindowStartsAtTheEndOfTheLastClockOut)
{
    // Can be set after the store has opened, because the last shift is asked for when the page is
    // shown. Its end, 22:30 the evening before, replaces the six-hour rule as the start of the
    // window.
    reply("GET /v2/staff/last-shift/1", QJsonObject{{"start", "2026-03-04T09:00:00"}, {"end", "2026-03-04T22:30:00"}});
    ASSERT_NE(openSharing(), nullptr);
    EXPECT_EQ(lastQuery(kOrders), "start=2026-03-04T22:30:00.000&end=2026-03-05T17:05:00.000&search=");
}

TEST_F(ClockOutTipsTest, OkSendsTheLinesAboveZeroWhateverIsLeft)
{
    ASSERT_NE(openSharing(), nullptr);
    // Row 0 is Bo. $8.75 less $5.00 leaves $3.75, and OK must accept that remainder. The pool's
    // line stays at zero and is left out, so its list is sent empty.
    setAmount(0, {"5", "0", "0"});
    EXPECT_EQ(labelText("ClockOutTipRemaining"), "$3.75");
    picture("counter_clock_out_tip_sharing");
    ASSERT_TRUE(answer("ClockOutTipDistributionDialog", "ClockOutTipOk"));
    ASSERT_TRUE(waitForCall(kShiftOut));
    EXPECT_EQ(lastBody(kShiftOut), (QJsonObject{{"staffID", 1},
                                                {"clockOutType", "clock out"},
                                                {"tipShare", QJsonArray{QJsonObject{{"staffId", 2}, {"amount", 5.0}}}},
                                                {"tipPoolShare", QJsonArray{}}}));
}

// Colleagues and pools share one list on screen but travel in separate lists, each with its own id
// key.
TEST_F(ClockOutTipsTest, APoolAndAnAddedColleagueAreSentInTheirLists)
{
    ASSERT_NE(openSharing(), nullptr);
    ASSERT_TRUE(click("ClockOutTipAddEmployee"));
    ASSERT_NE(waitForOverlay("AddEmployeeDialog"), nullptr);
    // Anne is clocking out and Bo is listed already; Eve is deleted.
    EXPECT_EQ(find("AddEmployeeRow_2"), nullptr);
    ASSERT_TRUE(answer("AddEmployeeDialog", "AddEmployeeRow_1"));  // Dan
    ASSERT_TRUE(answer("AddEmployeeDialog", "AddEmployeeAddButton"));
    // Dan is inserted before the pool, which moves it from row 1 to row 2. Typing before the count
    // reaches 3 could put Dan's amount on the pool.
    ASSERT_TRUE(testutil::waitUntil([&] { return labelText("ClockOutTipRecipientCount") == "3"; }));
    // Rows: Bo, Dan, then the pool.
    setAmount(1, {"2"});
    setAmount(2, {"3", "0", "0"});
    ASSERT_TRUE(answer("ClockOutTipDistributionDialog", "ClockOutTipOk"));
    ASSERT_TRUE(waitForCall(kShiftOut));
    // Bo is missing from the request because his line was left at zero.
    EXPECT_EQ(lastBody(kShiftOut),
              (QJsonObject{{"staffID", 1},
                           {"clockOutType", "clock out"},
                           {"tipShare", QJsonArray{QJsonObject{{"staffId", 4}, {"amount", 0.02}}}},
                           {"tipPoolShare", QJsonArray{QJsonObject{{"tipPoolId", "tp-1"}, {"amount", 3.0}}}}}));
}

TEST_F(ClockOutTipsTest, CancelSendsNoClockOut)
{
    ASSERT_NE(openSharing(), nullptr);
    ASSERT_TRUE(answer("ClockOutTipDistributionDialog", "ClockOutTipCancel"));
    // Cancelling must leave no overlay behind, the clock page included. Waiting for that also
    // makes the count of zero conclusive.
    ASSERT_TRUE(testutil::waitUntil([&] { return window->overlays().overlays().isEmpty(); }));
    EXPECT_EQ(count(kShiftOut), 0);
}

TEST_F(ClockOutTipsTest, OrdersThatCannotBeReadStopTheClockOutWithAMessage)
{
    // Only the plain key fails. The open-order query keeps its own reply from the set-up, so the
    // flow gets past the handover step and stops at the tips.
    replyStatus(kOrders, 500);
    show(new ClockIOPage(window->context(), member("Anne")));
    EXPECT_EQ(alertText("FailedAlert"), "Could not gather the tips to share. Nothing was sent.");
    // The sharing dialog must not open with a total that could not be worked out.
    EXPECT_EQ(window->overlays().look(), OverlayHost::Look::Hidden);
    EXPECT_EQ(count(kShiftOut), 0);
}

// Calls the static sum directly. Only the first order counts, 5 + 2 = 7: the others are open,
// Bo's, or under "anne", since the name is compared with its case. An empty list gives 0.
TEST(TipsDeclared, OnlyTheMembersPaidOrdersCount)
{
    QList<SimpleOrder> orders;
    auto add = [&](const char* server, const char* status, double tips, double gratuity) {
        SimpleOrder o;
        o.serverName = server;
        o.orderStatus = status;
        o.tipsAmount = tips;
        o.gratutityAmount = gratuity;
        orders << o;
    };
    add("Anne", "paid", 5, 2);
    add("Anne", "open", 10, 1);
    add("Bo", "paid", 7, 3);
    add("anne", "paid", 9, 9);
    EXPECT_DOUBLE_EQ(ClockIOPage::tipsDeclared(orders, "Anne"), 7);
    EXPECT_DOUBLE_EQ(ClockIOPage::tipsDeclared({}, "Anne"), 0);
}
