/*
 * Runs the summary page against canned server answers and checks what it shows: order rows, footer
 * sums, payouts, filters and the body of the print request. The fixture registers the answers
 * first; openSummary() then opens the page and waits until it has loaded, so each page test starts
 * with that call. The expected sums come from the four orders built by one helper, so a changed
 * amount there shifts the expectations of several tests. The last test needs no page and calls the
 * naming functions directly.
 */
#include <gtest/gtest.h>

#include <QDate>

#include "providers/summary_report.h"
#include "reports_fixture.h"
#include "ui/general/landscape_pos/pages/summary_page/summary_page.h"
#include "ui/general/landscape_pos/pages/summary_page/summary_page_filter.h"
#include "ui/general/landscape_pos/widgets/report_table.h"

using namespace reportstest;

namespace {

// Gives a timestamp on the current day: "12:30:00" becomes the current date, a T and 12:30:00. The
// time slot test needs this, because it expects the 12:30 order to fall into today's slot. The
// argument must be a full time with seconds, since it is appended as it stands.
QString today(const char* time)
{
    return QDate::currentDate().toString(Qt::ISODate) + QStringLiteral("T") + QString::fromLatin1(time);
}

// A split order of three parts (two paid, one open), a card-paid to-go order, a void bar order
// and an open stay order without a table.
QJsonArray fourOrders()
{
    // The parts add up to the parent's total: 20 + 30 + 10 = 60. Sums that count part by part and
    // sums that count the parent therefore agree on the order total, but not on the number of
    // orders.
    const QJsonObject partA{{"id", "s-a"},
                            {"orderType", "stay"},
                            {"tableName", "T1"},
                            {"orderStatus", "paid"},
                            {"server", "Anne"},
                            {"total", 20.0},
                            {"paid", 20.0},
                            {"tip", 2.0},
                            {"subtotal", 18.0},
                            {"tax", 2.0},
                            {"payments", QJsonArray{"cash"}}};
    // This part is paid with 35.00 against a total of 30.00, and its server differs from the
    // parent's. Both are deliberate inputs for the checks: the opened row shows $35.00 and Anne,
    // while the footer's paid sum counts 30.00.
    const QJsonObject partB{{"id", "s-b"},           {"orderType", "stay"}, {"tableName", "T1"},
                            {"orderStatus", "paid"}, {"server", "Bo"},      {"total", 30.0},
                            {"paid", 35.0},          {"tip", 1.0},          {"payments", QJsonArray{"credit"}}};
    // The open part has no server and no payments. It supplies 10.00 of the unpaid sum although
    // the parent order itself has the status paid.
    const QJsonObject partC{{"id", "s-c"},   {"orderType", "stay"}, {"tableName", "T1"}, {"orderStatus", "open"},
                            {"total", 10.0}, {"paid", 0.0},         {"amountDue", 10.0}};
    // The orders are listed in the sequence 1042, 9, 10, 100 so that the sorted table differs from
    // the answer. The void order carries no guest number, and the last order has neither table nor
    // time.
    return QJsonArray{QJsonObject{{"id", "o-1042"},
                                  {"orderNumber", "1042"},
                                  {"server", "Anne"},
                                  {"orderType", "stay"},
                                  {"tableName", "T1"},
                                  {"orderStatus", "paid"},
                                  {"terminal", "Front Till"},
                                  {"payments", QJsonArray{"cash", "credit"}},
                                  {"paymentsDic", QJsonObject{{"cash", 20.0}, {"credit", 30.0}}},
                                  {"orderTime", today("12:30:00")},
                                  {"guestNum", 4},
                                  {"total", 60.0},
                                  {"orders", QJsonArray{partA, partB, partC}}},
                      QJsonObject{{"id", "o-9"},
                                  {"orderNumber", "9"},
                                  {"server", "Bo"},
                                  {"orderType", "to go"},
                                  {"orderStatus", "paid"},
                                  {"terminal", "Back"},
                                  {"payments", QJsonArray{"credit"}},
                                  {"orderTime", today("09:15:00")},
                                  {"total", 25.0},
                                  {"paid", 25.0},
                                  {"tip", 3.0},
                                  {"subtotal", 22.0}},
                      QJsonObject{{"id", "o-10"},
                                  {"orderNumber", "10"},
                                  {"server", "Anne"},
                                  {"orderType", "bar"},
                                  {"orderStatus", "void"},
                                  {"total", 15.0},
                                  {"payments", QJsonArray{"cash"}},
                                  {"orderTime", today("13:00:00")}},
                      QJsonObject{{"id", "o-100"},
                                  {"orderNumber", "100"},
                                  {"server", "Anne"},
                                  {"orderType", "stay"},
                                  {"orderStatus", "open"},
                                  {"guestNum", 2},
                                  {"total", 12.0},
                                  {"amountDue", 12.0},
                                  {"payments", QJsonArray{}}}};
}

// Holds the canned answers and the short cuts to the page's parts. The helpers below read the page
// pointer, which is null until openSummary() has run.
class SummaryPageTest : public ReportsTest {
protected:
    void SetUp() override
    {
        ReportsTest::SetUp();
        // The slots carry a date in January 2026 while the orders are dated today, so a match is
        // possible only if the time of day is taken from them. A slot is addressed by its position
        // in this list: "0" is Lunch, "1" is Dinner.
        extra["shiftSlots"] = QJsonArray{
            QJsonObject{{"name", "Lunch"}, {"start", "2026-01-01T11:00:00"}, {"end", "2026-01-01T14:00:00"}},
            QJsonObject{{"name", "Dinner"}, {"start", "2026-01-01T17:00:00"}, {"end", "2026-01-01T21:00:00"}}};
        // The three types are chosen for the payment filter: Card gets an entry, Account gets
        // none, and the entry with type 1 filters by the value "cash".
        extra["paymentTypesBranch"] =
            QJsonArray{QJsonObject{{"name", "Card"}, {"typeID", 3}}, QJsonObject{{"name", "Account"}, {"typeID", 10}},
                       QJsonObject{{"name", "Other cash"}, {"typeID", 1}}};
        route("GET /api/report/last-closeout-time", Answer::text(200, "2026-03-09T23:00:00"));
        routeJson("GET /api/report/summary/orders", fourOrders());
        // The payouts arrive latest first, 15:00, 11:20, 10:05, so the table's ascending order has
        // to come from sorting. The deleted one stays in the list to show that it gets a row but
        // is left out of the sums.
        routeJson("GET /api/payout", QJsonArray{QJsonObject{{"id", "p3"},
                                                            {"payoutBy", "Anne"},
                                                            {"paymentType", "cash"},
                                                            {"amount", 4},
                                                            {"isDeleted", true},
                                                            {"payoutTime", today("15:00:00")},
                                                            {"payoutCategory", "Supplies"}},
                                                QJsonObject{{"id", "p2"},
                                                            {"payoutBy", "Bo"},
                                                            {"paymentType", "credit"},
                                                            {"amount", 7.25},
                                                            {"payoutTime", today("11:20:00")},
                                                            {"payoutTo", "Florist"}},
                                                QJsonObject{{"id", "p1"},
                                                            {"payoutBy", "Anne"},
                                                            {"paymentType", "cash"},
                                                            {"amount", 12.5},
                                                            {"payoutTime", today("10:05:00")},
                                                            {"payoutTo", "waiters"}}});
        routeJson("GET /v2/data/terminals",
                  QJsonArray{QJsonObject{{"terminalName", "Front Till"}}, QJsonObject{{"terminalName", "Back"}}});
    }
    // The return type has to stay void because ASSERT_TRUE returns from the function it stands in.
    // The lambda stores the page on each try, and the null check before loaded() covers the tries
    // made before the page exists.
    void openSummary()
    {
        openAs(QStringLiteral("Anne"), QStringLiteral("/summary"));
        ASSERT_TRUE(testutil::waitUntil(
            [this] { return (page = find<SummaryPage>(QStringLiteral("SummaryPage"))) && page->loaded(); }));
    }
    QStringList receipts() const { return page->orderTable()->columnTexts(0); }
    // Asks the page for its filter bar on every call instead of keeping a pointer, because the bar
    // is gone on the payout tab and built anew afterwards. It must not be called while that tab is
    // open, as filterBar() is null there.
    SummaryPageFilterBox* box(const char* key) const { return page->filterBar()->box(QString::fromLatin1(key)); }

    SummaryPage* page = nullptr;
};

TEST_F(SummaryPageTest, CountsMoneyAndTheListOfTheFourOrders)
{
    openSummary();
    // Receipts sort as text, not as numbers, so "9" comes last and "100" stands before "1042". The
    // "(3)" is the number of parts of the split order.
    EXPECT_EQ(receipts(), (QStringList{"10", "100", "1042 (3)", "9"}));
    EXPECT_EQ(page->orderTable()->columnCount(), 13);
    const ReportTable* t = page->orderTable();
    // Only a split order carries the marker that opens it; order 100, without parts, has none.
    EXPECT_EQ(t->row(2).marker, QStringLiteral("▼"));
    EXPECT_TRUE(t->row(1).marker.isEmpty());
    EXPECT_EQ(t->columnTexts(2), (QStringList{"Bar", "Stay", "Dine In", "To Go"}));
    EXPECT_EQ(t->columnTexts(3), (QStringList{"Void", "Open", "Paid", "Paid"}));
    EXPECT_EQ(t->columnTexts(4), (QStringList{"Cash", "", "Multiple", "Credit"}));
    // Order 100 shows its amountDue of 12.00. The split row shows $0.00, although one of its parts
    // still has 10.00 due.
    EXPECT_EQ(t->columnTexts(12), (QStringList{"$0.00", "$12.00", "$0.00", "$0.00"}));

    SummaryFooter* footer = page->footer();
    // The three parts of 1042 count as three table orders. Order 100 is also a stay order but has
    // no table, so it is the single one after the bar.
    EXPECT_EQ(footer->upperItems(), (QStringList{"Dine In Table 3 | Orders 1", "Bar Orders 1", "To Go Orders 1"}));
    // Worked out from the data: totals 60 + 25 + 12 = 97 without the void 15; paid 20 + 30 + 25 =
    // 75; tips 2 + 1 + 3 = 6; unpaid 10 + 12 = 22; guests 4 + 2 = 6.
    EXPECT_EQ(footer->lowerItems(), (QStringList{"Order Totals: $97.00", "Total Paid: $75.00", "Total Tips: $6.00",
                                                 "Total Unpaid: $22.00", "Total Void: $15.00", "Guests: 6"}));
    ASSERT_TRUE(click(QStringLiteral("SummaryDisplayType_status")));
    // A split order counts by its parts here, so 3 parts and 3 whole orders make 6. Closed are two
    // parts and order 9, open are the third part and order 100.
    EXPECT_EQ(footer->upperItems(),
              (QStringList{"Total Orders: 6", "Closed Orders: 3", "Open Orders: 2", "Void Orders: 1"}));

    // The split order opens to its parts, each with the parent's server and type.
    QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, t->cellCenter(2, 0));
    // The parts are numbered after their parent in the order of its "orders" list and directly
    // follow its row, which moves order 9 down to row 6. The parent row stays, muted, with its
    // marker turned.
    EXPECT_EQ(receipts(), (QStringList{"10", "100", "1042 (3)", "1042-1", "1042-2", "1042-3", "9"}));
    EXPECT_TRUE(t->row(2).markerTurned);
    EXPECT_TRUE(t->row(2).muted);
    // Row 4 is part 1042-2. Its own data names Bo, so Anne can only come from the parent order.
    EXPECT_EQ(t->cellText(4, 1), QStringLiteral("Anne"));
    EXPECT_EQ(t->cellText(4, 2), QStringLiteral("Dine In"));
    EXPECT_EQ(t->cellText(5, 3), QStringLiteral("Open"));
    EXPECT_EQ(t->cellText(4, 11), QStringLiteral("$35.00"));
    screenshot(QStringLiteral("counter_summary_split"));

    // The void tab: no order, paid or tip totals; the void total and the void orders' guests.
    ASSERT_TRUE(click(QStringLiteral("SummaryTab_void")));
    EXPECT_EQ(receipts(), QStringList{"10"});
    // The void order has no guestNum, which counts as 0 guests. The footer pointer taken at the
    // start is still used here, so the footer has to survive a change of tab.
    EXPECT_EQ(footer->lowerItems(), (QStringList{"Total Void: $15.00", "Guests: 0"}));
    EXPECT_EQ(footer->upperItems(), (QStringList{"Total Orders: 1", "Void Orders: 1"}));
}

TEST_F(SummaryPageTest, ThePayoutTabListsEveryPayoutAndCountsTheLiveOnes)
{
    openSummary();
    ASSERT_TRUE(click(QStringLiteral("SummaryTab_payout")));
    EXPECT_FALSE(find(QStringLiteral("SummaryPrintButton"))->isVisible());
    // The payout tab has neither filters nor a print button. Code that reaches for the bar must
    // expect null here.
    EXPECT_EQ(page->filterBar(), nullptr);
    const ReportTable* t = page->payoutTable();
    // Rows run by time, earliest first, which reverses the order of the answer.
    EXPECT_EQ(t->columnTexts(0), (QStringList{"Anne", "Bo", "Anne"}));
    EXPECT_EQ(t->columnTexts(1), (QStringList{"10:05 AM", "11:20 AM", "3:00 PM"}));
    EXPECT_EQ(t->columnTexts(3), (QStringList{"Cash", "Credit Card", "Cash"}));
    EXPECT_EQ(t->columnTexts(6), (QStringList{"", "", "Void"}));
    // The deleted payout of 4.00 keeps its row, marked Void, but is not counted: two payouts,
    // 12.50 in cash and 7.25 other, make 19.75.
    EXPECT_EQ(page->footer()->upperItems(), QStringList{"Payouts: 2"});
    EXPECT_EQ(page->footer()->lowerItems(),
              (QStringList{"Cash Payouts: $12.50", "Other Payouts: $7.25", "Total Payouts: $19.75"}));
    // Row 1 is chosen first and row 0 second, to show that a new choice drops the earlier one.
    QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, t->cellCenter(1, 2));
    EXPECT_TRUE(t->row(1).selected);
    QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, t->cellCenter(0, 2));
    EXPECT_TRUE(t->row(0).selected);
    EXPECT_FALSE(t->row(1).selected);
    screenshot(QStringLiteral("counter_summary_payouts"));
}

TEST_F(SummaryPageTest, FiltersAndTimeSlotsStayInForceAcrossTabs)
{
    openSummary();
    ASSERT_NE(page->filterBar(), nullptr);
    EXPECT_EQ(box("filterPayment")->entries().size(), 3) << "Cash, Card and the type-1 entry; no Account";
    EXPECT_EQ(box("filterPayment")->entries()[2].value, QStringLiteral("cash"));
    // The terminal names come from a request of their own, so the entries may arrive after the
    // page counts as loaded. Without the wait, the toggle of "Back" further down could find no
    // entry.
    ASSERT_TRUE(testutil::waitUntil([this] { return box("filterTerminal")->entries().size() == 2; }));

    box("filterPayment")->toggle(QStringLiteral("credit"));
    EXPECT_EQ(receipts(), (QStringList{"1042 (3)", "9"})) << "any payment entry counts";
    box("filterTimeSlot")->toggle(QStringLiteral("0"));  // Lunch, 11:00 to 14:00 today
    // Both filters must hold at once: order 9 is paid by card too, but at 09:15 it lies before the
    // slot starts at 11:00.
    EXPECT_EQ(receipts(), QStringList{"1042 (3)"});
    ASSERT_TRUE(click(QStringLiteral("SummaryTab_paid")));
    EXPECT_EQ(receipts(), QStringList{"1042 (3)"}) << "a tab keeps the time slot";
    // The detour over the payout tab is the point of these steps, because it removes the bar.
    // Coming back, the new bar must show the earlier choices and the table must still obey them.
    ASSERT_TRUE(click(QStringLiteral("SummaryTab_payout")));
    ASSERT_TRUE(click(QStringLiteral("SummaryTab_all")));
    ASSERT_NE(page->filterBar(), nullptr);
    EXPECT_EQ(box("filterPayment")->chosen(), QStringList{"credit"}) << "the rebuilt bar shows the filters in force";
    EXPECT_EQ(box("filterTimeSlot")->chosen(), QStringList{"0"});
    EXPECT_EQ(receipts(), QStringList{"1042 (3)"});
    box("filterTimeSlot")->clearAll();
    EXPECT_EQ(receipts(), (QStringList{"1042 (3)", "9"}));
    box("filterTerminal")->toggle(QStringLiteral("Back"));
    // The payment filter is still in force here. Of the two card orders left, 1042 belongs to
    // Front Till, so 9 remains.
    EXPECT_EQ(receipts(), QStringList{"9"});
    box("filterPayment")->open();
    ASSERT_NE(waitForOverlay(QStringLiteral("SummaryFilterList")), nullptr);
    screenshot(QStringLiteral("counter_summary_filters"));
}

TEST_F(SummaryPageTest, ThePrintRequestDescribesTheShownOrders)
{
    openSummary();
    // The entries are toggled in reverse, Bo before Anne, so that the "Anne,Bo" checked below
    // cannot be the order of clicking. Each of the four orders belongs to one of the two, so the
    // sums equal those without a filter.
    box("filterEmployee")->toggle(QStringLiteral("Bo"));
    box("filterEmployee")->toggle(QStringLiteral("Anne"));
    ASSERT_TRUE(click(QStringLiteral("SummaryPrintButton")));
    ASSERT_TRUE(testutil::waitUntil([this] { return countOf("POST /v3/print/summary") == 1; }));
    const QJsonObject content = bodyOf(requestsTo("POST /v3/print/summary")[0])["content"].toObject();
    EXPECT_EQ(content["server"].toString(), QStringLiteral("Anne,Bo")) << "in the order of the employee list";
    EXPECT_EQ(content["count"].toInt(), 6);
    EXPECT_DOUBLE_EQ(content["total"].toDouble(), 97);
    EXPECT_DOUBLE_EQ(content["paid"].toDouble(), 75);
    EXPECT_DOUBLE_EQ(content["unpaid"].toDouble(), 22);
    EXPECT_DOUBLE_EQ(content["void"].toDouble(), 15);
    EXPECT_DOUBLE_EQ(content["tips"].toDouble(), 6);
    // The 20.00 is the cash of the split order; the void order's 15.00 in cash is left out. For
    // credit only order 9 with 25.00 counts, not the 30.00 paid by card within the split order.
    EXPECT_DOUBLE_EQ(content["cash"].toDouble(), 20);
    EXPECT_DOUBLE_EQ(content["credit"].toDouble(), 25) << "card alone only";
    QStringList lines;
    for (const QJsonValue& d : content["details"].toArray())
        lines << d["orderNumber"].toString() + QStringLiteral(" ") + d["payment"].toString();
    // The split order is printed as its parts, without a line for the parent, and the void order
    // is missing. A part or order without payments gives an empty name, hence the blank at the end
    // of "100 " and "1042-3 ".
    EXPECT_EQ(lines, (QStringList{"100 ", "1042-1 Cash", "1042-2 Credit Card", "1042-3 ", "9 Credit Card"}));
}

// List and print name the same payment differently, so each case holds both texts. The list
// capitalizes only the first letter, while the print has wording of its own, such as Loyalty for
// membership and a lower-case coupon. No value and an empty list both give an empty text, and two
// entries give Multiple.
TEST(SummaryTexts, PaymentNamesOfTheListAndThePrint)
{
    using L = QList<QString>;
    struct Case {
        std::optional<L> payments;
        const char* list;
        const char* print;
    } cases[] = {{std::nullopt, "", ""},
                 {L{}, "", ""},
                 {L{"cash", "credit"}, "Multiple", "Multiple"},
                 {L{"membership"}, "Membership", "Loyalty"},
                 {L{"coupon"}, "Coupon", "coupon"},
                 {L{"gift card"}, "Gift card", "Gift Card"},
                 {L{"certificate"}, "Certificate", "Gift-Certificate"},
                 {L{"house account"}, "House account", "House Account"},
                 {L{"ebt"}, "Ebt", "Ebt"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.list);
        EXPECT_EQ(summarytext::listPayment(c.payments), QString::fromUtf8(c.list));
        EXPECT_EQ(summarytext::printPayment(c.payments), QString::fromUtf8(c.print));
    }
}

}  // namespace
