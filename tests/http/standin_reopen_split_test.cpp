// The stand-in order server's answers a manager's day leans on: a reopened order owes its total
// again, a split table keeps one party until its last check is paid and the party cleared, and a
// split by amount gives checks whose rows add up.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "models/orvo/summary/summary_order.h"
#include "providers/summary_report.h"
#include "standin_call_fixture.h"

namespace {

using StandinManagerTest = standintest::StandinCallTest;
using standintest::Answer;

std::string textOf(const Json& j, const char* key)
{
    return j.contains(key) && j[key].is_string() ? j[key].get<std::string>() : "";
}

TEST_F(StandinManagerTest, AReopenedPaidOrderIsOpenOwingItsTotalAndIsPaidAgain)
{
    const QString id = orderOfTwoDishes("till-1");
    ASSERT_EQ(call("POST", QStringLiteral("/v2/payment/cash?paid_amount=20"), "till-1")
                  .body.value("orderStatus", std::string()),
              "paid");
    const Answer reopened = call("POST", QStringLiteral("/api/order/reopen"), "till-1");
    ASSERT_EQ(reopened.status, 200);
    EXPECT_EQ(textOf(reopened.body, "id"), id.toStdString());
    EXPECT_EQ(textOf(reopened.body, "orderStatus"), "open");
    EXPECT_TRUE(reopened.body["paymentList"].empty());
    EXPECT_EQ(cents(reopened.body, "paidAmount"), 0);
    EXPECT_EQ(cents(reopened.body, "balanceAmount"), 1731);

    const Answer again = call("POST", QStringLiteral("/v2/payment/cash?paid_amount=17.31"), "till-1");
    EXPECT_EQ(textOf(again.body, "orderStatus"), "paid");
    EXPECT_EQ(standin.order(id)->paymentList.size(), 1);
}

// Paid check by check: the table shows its party until every check is paid, then clearing the
// party of the last check frees the table.
TEST_F(StandinManagerTest, ASplitTableIsOnePartyThatItsLastCheckFrees)
{
    ASSERT_EQ(call("POST", QStringLiteral("/api/order?order_type=stay&guests=2&table_name=T2"), "till-1").status, 200);
    for (int item : {1001, 1002})
        ASSERT_EQ(call("POST", QStringLiteral("/v3/details"), "till-1",
                       Json{{"menuId", 1}, {"itemId", item}, {"quantity", 1}})
                      .status,
                  200);
    const Answer split = call("POST", QStringLiteral("/v2/order/split/evenly"), "till-1", Json{{"splitCount", 2}});
    ASSERT_EQ(split.status, 200);
    ASSERT_EQ(split.body.size(), 2u);
    const QString first = QString::fromStdString(textOf(split.body[0], "id"));
    const QString last = QString::fromStdString(textOf(split.body[1], "id"));

    const auto parties = [&] { return call("GET", QStringLiteral("/v2/party/table/T2"), "till-1").body; };
    const auto tableStatus = [&] {
        const Json section = call("GET", QStringLiteral("/api/floor/section-main"), "till-1").body;
        for (const Json& t : section["tableList"])
            if (textOf(t, "name") == "T2") return textOf(t, "tableStatus");
        return std::string("none");
    };
    ASSERT_EQ(parties().size(), 1u) << "one party holds both checks";
    EXPECT_EQ(parties()[0]["orders"].size(), 2u);

    ASSERT_EQ(call("POST", QStringLiteral("/v2/payment/cash?paid_amount=20"), "till-1").status, 200);
    EXPECT_NE(tableStatus(), "paid") << "a check is still to pay";
    ASSERT_EQ(call("GET", QStringLiteral("/api/order/lock/") + last, "till-1").status, 200);
    ASSERT_EQ(call("POST", QStringLiteral("/v2/payment/cash?paid_amount=20"), "till-1").status, 200);
    EXPECT_EQ(tableStatus(), "paid");

    // The last check's party is the table's party.
    const Answer party = call("GET", QStringLiteral("/v2/order/party/") + last, "till-1");
    ASSERT_EQ(party.status, 200);
    EXPECT_EQ(party.body, call("GET", QStringLiteral("/v2/order/party/") + first, "till-1").body);
    const QString partyId = QString::fromStdString(textOf(party.body, "id"));
    ASSERT_EQ(call("POST", QStringLiteral("/v2/party/clear?party_id=") + partyId, "till-1").status, 200);
    EXPECT_TRUE(parties().empty());
    EXPECT_EQ(tableStatus(), "") << "free again";
}

// Each check of a split by amount: its subtotal and tax make its amount, its lines its subtotal,
// and the checks' figures together the order's.
TEST_F(StandinManagerTest, SplitByAmountChecksAddUpRowByRow)
{
    orderOfTwoDishes("till-1");  // 15.90 + 1.41 tax = 17.31
    const QList<qint64> amounts{1000, 731};
    const Answer split = call("POST", QStringLiteral("/v2/order/split/custom"), "till-1", Json::array({10.0, 7.31}));
    ASSERT_EQ(split.status, 200);
    ASSERT_EQ(split.body.size(), 2u);
    qint64 subtotals = 0;
    qint64 taxes = 0;
    for (size_t c = 0; c < 2; ++c) {
        SCOPED_TRACE(c);
        const Json& check = split.body[c];
        EXPECT_TRUE(check.value("isCustom", false));
        const qint64 subtotal = cents(check, "subtotalAmount");
        const qint64 tax = cents(check, "totalTaxAmount");
        EXPECT_EQ(cents(check, "totalAmount"), amounts[qsizetype(c)]);
        EXPECT_EQ(subtotal + tax, amounts[qsizetype(c)]);
        qint64 lines = 0;
        qint64 lineTaxes = 0;
        for (const Json& seat : check["seatList"])
            for (const Json& line : seat["detailsList"]) {
                lines += cents(line, "subtotalAmount");
                lineTaxes += cents(line, "taxAmount");
            }
        EXPECT_EQ(lines, subtotal);
        EXPECT_EQ(lineTaxes, tax);
        ASSERT_EQ(check["taxList"].size(), 1u);
        EXPECT_EQ(cents(check["taxList"][0], "amount"), tax);
        subtotals += subtotal;
        taxes += tax;
    }
    EXPECT_EQ(subtotals, 1590);
    EXPECT_EQ(taxes, 141);
    // 10.00 of 17.31 takes 0.81 of the 1.41 tax.
    EXPECT_EQ(cents(split.body[0], "totalTaxAmount"), 81);
}

// The summary's rows as the summary page adds them up: an order's "paid" is what it kept, and a
// split order is one row of its own guests with its checks as parts.
TEST_F(StandinManagerTest, TheSummaryRowsAddUpToTheirFooter)
{
    orderOfTwoDishes("till-1");  // 17.31
    ASSERT_EQ(call("POST", QStringLiteral("/v2/payment/cash?paid_amount=20"), "till-1").status, 200);
    ASSERT_EQ(call("POST", QStringLiteral("/api/order?order_type=stay&guests=2&table_name=T3"), "till-1").status, 200);
    ASSERT_EQ(
        call("POST", QStringLiteral("/v3/details"), "till-1", Json{{"menuId", 1}, {"itemId", 1001}, {"quantity", 2}})
            .status,
        200);
    const Answer split = call("POST", QStringLiteral("/v2/order/split/evenly"), "till-1", Json{{"splitCount", 2}});
    ASSERT_EQ(split.status, 200);
    ASSERT_EQ(call("POST", QStringLiteral("/v2/payment/cash?paid_amount=10"), "till-1").status, 200);

    const Answer listed = call("GET", QStringLiteral("/api/report/summary/orders"), "till-1");
    ASSERT_EQ(listed.status, 200);
    QList<SummaryOrder> rows;
    for (const Json& row : listed.body) rows << SummaryOrder::fromJson(row);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(Cents::fromAmount(rows[0].paid.value_or(0)), 1731) << "the change went back";
    ASSERT_TRUE(rows[1].orders.has_value());
    EXPECT_EQ(rows[1].orders->size(), 2);
    EXPECT_EQ(rows[1].guestNum.value_or(0), 2);
    EXPECT_EQ(OrderStatusWire::text(rows[1].orderStatus), QStringLiteral("open")) << "a check is still to pay";
    const Summary summary = SummaryReport::summarise(rows);
    EXPECT_EQ(summary.numberOfGuests.value_or(0), 3);
    qint64 paid = 0;
    for (const SummaryOrder& row : rows) paid += Cents::fromAmount(row.paid.value_or(0));
    EXPECT_EQ(Cents::fromAmount(summary.paidAmount.value_or(0)), paid);
}

}  // namespace
