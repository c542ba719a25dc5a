// The stand-in's bar tabs, card records' life, payouts, tip pools, time clock and day's reports,
// as a terminal's requests meet them: what it keeps is what the next answer and the reports say.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "extensions/cents.h"
#include "models/general/tip_pool/tip_pool.h"
#include "standin_call_fixture.h"
#include "support/standin_order_server.h"

namespace {

using standintest::Answer;

// Sends a terminal's requests to an order server started afresh for each test, then compares the
// answers with what the server object itself holds. Payment and balance requests name no order and
// act on the one the terminal holds, so the order of calls decides which order is paid. Later
// steps reuse references and ids from earlier ones, and the closing report is read last, once the
// sales, voids and payouts it sums are in place. Money is mostly compared in whole cents, which
// keeps floating-point noise out of the checks.
class StandinDayEndTest : public standintest::StandinCallTest {
protected:
    // A card sale of the held order's whole balance under `reference`.
    Answer payByCard(const QByteArray& terminal, const QString& reference)
    {
        // The balance is read just before paying, so the terminal must already hold an order; the
        // sale then covers it exactly and leaves no tip.
        const Answer held = call("GET", QStringLiteral("/api/order"), terminal);
        const double due = held.body.value("balanceAmount", 0.0);
        return call("POST", QStringLiteral("/v2/payment/credit-card"), terminal,
                    Json{{"POSReferenceNumber", reference.toStdString()},
                         {"totalAmount", due},
                         {"tipAmount", 0.0},
                         {"cardType", "VISA"}});
    }
    Json closeout()
    {
        // Just the body is returned, so a refused report shows up as wrong figures in the caller's
        // checks and not as a status.
        return call("GET", QStringLiteral("/api/report/closeout?start=&end=&closeout_by=Anne"), "till-1").body;
    }
};

TEST_F(StandinDayEndTest, ABarTabIsAuthorisedRaisedThenCapturedOnce)
{
    const QString id = orderOfTwoDishes("bar-1");
    // The authorised 20.00 is a sum of its own, not taken from the order's balance.
    const Answer authorised = call("POST", QStringLiteral("/v2/order/auth"), "bar-1",
                                   Json{{"posReferenceNumber", "P1"},
                                        {"ecrRefNum", "T1"},
                                        {"saleAmount", 20.0},
                                        {"totalAmount", 20.0},
                                        {"status", "Approved"}});
    ASSERT_EQ(authorised.status, 200);
    EXPECT_EQ(authorised.body.value("barTabAuthRef", std::string()), "T1") << "kept under the terminal's reference";
    // The amount sent is the new total and not an addition: 20.00 raised with 40.00 reads back as
    // 40.00, not 60.00.
    const Answer raised = call("POST", QStringLiteral("/v2/creditcard/incremental-auth"), "bar-1",
                               Json{{"transactionId", "T1"}, {"amount", 40.0}, {"staff", "Anne"}});
    ASSERT_EQ(raised.status, 200);
    EXPECT_EQ(call("GET", QStringLiteral("/v2/creditcard/transaction/T1"), "bar-1").body.value("totalAmount", 0.0),
              40.0);
    // T9 was never authorised, so there is nothing to raise and the request is refused.
    EXPECT_EQ(call("POST", QStringLiteral("/v2/creditcard/incremental-auth"), "bar-1",
                   Json{{"transactionId", "T9"}, {"amount", 40.0}, {"staff", "Anne"}})
                  .status,
              400);

    // Read before the capture, because the tip is worked out against this balance: with 17.31 due,
    // the final amount is 20.31 and the 3.00 above the balance becomes the tip.
    const qint64 due = cents(call("GET", QStringLiteral("/api/order"), "bar-1").body, "balanceAmount");
    const Json capture{{"transactionNumber", "T1"},
                       {"finalAmount", Cents::toAmount(due + 300)},
                       {"feesAmount", 0.0},
                       {"staff", "Anne"}};
    // The same body goes out twice, as from a terminal that repeats a request. Both must answer
    // 200: the repeat is accepted but must not add a second payment.
    for (int attempt = 0; attempt < 2; ++attempt)
        ASSERT_EQ(call("POST", QStringLiteral("/v2/payment/authorized-card"), "bar-1", capture).status, 200);
    // A copy taken after both captures, so the checks below all look at one state of the order.
    const Order paid = *standin.order(id);
    // Has to stop the test on failure, since the next lines index the first payment.
    ASSERT_EQ(paid.paymentList.size(), 1) << "a capture posted twice is one payment";
    EXPECT_EQ(Cents::fromAmount(paid.paymentList[0].paidAmount), due + 300) << "the tip among it";
    EXPECT_EQ(Cents::fromAmount(paid.paymentList[0].tipsAmount), 300) << "beyond the balance is the tip";
    EXPECT_EQ(OrderStatusWire::text(paid.orderStatus), "paid");
    EXPECT_FALSE(paid.barTabAuthRef.has_value());
    // The authorisation stays on record with a new status. Taking the first one works because T1
    // is the sole authorisation accepted in this test.
    EXPECT_EQ(standin.authorisations().first().status, "Captured");
}

TEST_F(StandinDayEndTest, AVoidPutsTheBalanceBackATipAdjustSetsTheTipAndABatchClosesBoth)
{
    // The first order has to be paid before the second is made: a card sale goes to the order held
    // at that moment, which is what ties R1 to this order and R2 to the next.
    const QString voided = orderOfTwoDishes("till-1");
    ASSERT_EQ(payByCard("till-1", QStringLiteral("R1")).status, 200);
    const QString tipped = orderOfTwoDishes("till-1");
    ASSERT_EQ(payByCard("till-1", QStringLiteral("R2")).status, 200);

    // The sale is named by the reference it was paid under, so it can be voided although the
    // terminal has since gone on to another order.
    const Answer v =
        call("POST", QStringLiteral("/v2/creditcard/void"), "till-1", Json{{"staff", "Anne"}, {"transactionID", "R1"}});
    ASSERT_EQ(v.status, 200);
    EXPECT_EQ(v.body.value("status", std::string()), "Void");
    EXPECT_EQ(OrderStatusWire::text(standin.order(voided)->orderStatus), "open");
    EXPECT_TRUE(standin.order(voided)->paymentList.isEmpty());
    EXPECT_GT(Cents::fromAmount(standin.order(voided)->balanceAmount), 0);

    const Answer t = call("POST", QStringLiteral("/v2/creditcard/tip/adjust"), "till-1",
                          Json{{"transactionID", "R2"}, {"tip", 2.5}, {"signature", nullptr}});
    ASSERT_EQ(t.status, 200);
    EXPECT_EQ(Cents::fromAmount(t.body.value("tipAmount", 0.0)), 250);
    EXPECT_EQ(Cents::fromAmount(standin.order(tipped)->paymentList[0].tipsAmount), 250);
    EXPECT_EQ(
        call("POST", QStringLiteral("/v2/creditcard/tip/adjust"), "till-1", Json{{"transactionID", "R1"}, {"tip", 1.0}})
            .status,
        400)
        << "a voided sale takes no tip";

    // The voided R1 still counts as unbatched beside R2, so the batch has two records to close.
    ASSERT_EQ(call("GET", QStringLiteral("/v2/creditcard/transactions/unbatched"), "till-1").body.size(), 2u);
    ASSERT_EQ(call("POST", QStringLiteral("/api/creditcard/batch?staff=Anne"), "till-1", Json::array({""})).status,
              200);
    EXPECT_EQ(call("GET", QStringLiteral("/v2/creditcard/transactions/unbatched"), "till-1").body.size(), 0u);
    EXPECT_EQ(
        call("POST", QStringLiteral("/v2/creditcard/tip/adjust"), "till-1", Json{{"transactionID", "R2"}, {"tip", 1.0}})
            .status,
        400)
        << "a batched sale keeps its tip";
    // Of the two sales just R2 is counted. Its tip is still 2.50, which also shows that the
    // refused change to 1.00 after the batch left no trace.
    const Json card = closeout()["creditCardPaymentSummary"];
    EXPECT_EQ(card.value("count", 0), 1) << "the voided sale left its order";
    EXPECT_EQ(Cents::fromAmount(card.value("tips", 0.0)), 250);
}

TEST_F(StandinDayEndTest, ClockOutTipsFillAPoolThatGivesOutNoMoreThanItHolds)
{
    const QString pool = standin.addTipPool(QStringLiteral("Kitchen"));
    ASSERT_EQ(
        call("POST", QStringLiteral("/v2/staff/shift-in"), "till-1", Json{{"staffID", 3}, {"shiftID", nullptr}}).status,
        200);
    // The same clock-in again is refused while the first shift is open.
    EXPECT_EQ(
        call("POST", QStringLiteral("/v2/staff/shift-in"), "till-1", Json{{"staffID", 3}, {"shiftID", nullptr}}).status,
        400);
    EXPECT_EQ(call("GET", QStringLiteral("/v2/staff/shift/3"), "till-1").body["attendance"].value("staffId", 0), 3);
    EXPECT_EQ(call("GET", QStringLiteral("/v2/staff/clocked-in"), "till-1").body["staffs"].size(), 1u);

    // Clocking out shares tips two ways: 2.00 straight to staff 4 and 5.00 into the pool. The
    // pool's balance is therefore 500 cents, not 700.
    const Answer out =
        call("POST", QStringLiteral("/v2/staff/shift-out"), "till-1",
             Json{{"staffID", 3},
                  {"clockOutType", "normal"},
                  {"tipShare", Json::array({Json{{"staffId", 4}, {"amount", 2.0}}})},
                  {"tipPoolShare", Json::array({Json{{"tipPoolId", pool.toStdString()}, {"amount", 5.0}}})}});
    ASSERT_EQ(out.status, 200);
    EXPECT_TRUE(out.body["attendance"].contains("end"));
    ASSERT_EQ(out.body["tipShare"].size(), 1u);
    EXPECT_EQ(out.body["tipShare"][0].value("tips", 0.0), 2.0);
    EXPECT_EQ(standin.tipPools().first().balanceCents(), 500);
    EXPECT_EQ(call("GET", QStringLiteral("/v2/staff/shift/3"), "till-1").status, 204) << "no open shift";
    EXPECT_NE(call("GET", QStringLiteral("/api/staff/is-shift-in/3"), "till-1").status, 200);
    // Staff 4 has not clocked in either, and the clocked-in list above held one person. This
    // answer turns on not having clocked out, which is a different question from that list's.
    EXPECT_EQ(call("GET", QStringLiteral("/api/staff/is-shift-in/4"), "till-1").status, 200) << "never clocked out";

    const auto distribute = [&](double amount) {
        return call("POST", QStringLiteral("/v2/tippooling/distribute/") + pool, "till-1",
                    Json{{"staffId", 1}, {"distributions", Json::array({Json{{"staffId", 4}, {"amount", amount}}})}});
    };
    const Answer given = distribute(3.0);
    ASSERT_EQ(given.status, 200);
    EXPECT_EQ(given.body["distributions"].size(), 1u);
    EXPECT_EQ(standin.tipPools().first().balanceCents(), 200);
    // The pool took in 5.00, but 3.00 has already been given out, so the limit is the 2.00 left
    // and not the sum of what came in.
    EXPECT_EQ(distribute(5.0).status, 400) << "more than the pool holds";
    const Json listed = call("GET", QStringLiteral("/v2/tippooling?include_disabled=true"), "till-1").body;
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_NO_THROW(TipPool::fromJson(listed[0])) << listed[0].dump() << " reads as the terminals read it";
    // The contributions have to add up to 2.00 and not to the 5.00 paid in, so money given out
    // must show in this list too.
    double balance = 0;
    for (const Json& c : listed[0]["contributions"]) balance += c.value("amount", 0.0);
    EXPECT_EQ(Cents::fromAmount(balance), 200) << "the list reads as the balance";
}

TEST_F(StandinDayEndTest, TheCloseOutAndSummaryAreTheOrdersAndPayoutsHeld)
{
    orderOfTwoDishes("till-1");
    // Read while the order is still held and unpaid; the report is later checked against this
    // figure and not against the 20.00 handed over.
    const qint64 cashDue = cents(call("GET", QStringLiteral("/api/order"), "till-1").body, "totalAmount");
    ASSERT_EQ(call("POST", QStringLiteral("/v2/payment/cash?paid_amount=20"), "till-1").status, 200);
    orderOfTwoDishes("till-1");
    const qint64 cardDue = cents(call("GET", QStringLiteral("/api/order"), "till-1").body, "totalAmount");
    ASSERT_EQ(payByCard("till-1", QStringLiteral("R1")).status, 200);
    const Json payout{{"payoutBy", "Anne"}, {"paymentType", "cash"}, {"payoutTo", "Florist"}, {"amount", 4.5}};
    ASSERT_EQ(call("POST", QStringLiteral("/api/payout"), "till-1", payout).status, 200);
    const Answer second =
        call("POST", QStringLiteral("/api/payout"), "till-1", Json{{"payoutBy", "Anne"}, {"amount", 1.0}});
    // Deletes the second payout by the id its answer gave. It drops out of the money totals but
    // stays in the day's list.
    ASSERT_EQ(call("DELETE",
                   QStringLiteral("/api/payout?payout_id=") +
                       QString::fromStdString(second.body.value("id", std::string())) + QStringLiteral("&staff=Anne"),
                   "till-1")
                  .status,
              200);
    const QString today = Clock::current().now().toLocal().date().toString(Qt::ISODate);
    // The pieces are joined with + because QString::arg() would take the %20 of the encoded space
    // for a place marker.
    EXPECT_EQ(call("GET", QStringLiteral("/api/payout?date=") + today + QStringLiteral("%2000:00:00.000"), "till-1")
                  .body.size(),
              2u)
        << "the day's payouts, the voided one too";
    EXPECT_EQ(call("GET", QStringLiteral("/api/payout?date=2001-01-01%2000:00:00.000"), "till-1").body.size(), 0u);

    const Json report = closeout();
    const Json& totals = report["closeOutSummary"];
    // Two orders of 17.31 make 34.62, which is also the gross 31.80 plus the tax 2.82 checked
    // below.
    EXPECT_EQ(Cents::fromAmount(totals.value("totalSales", 0.0)), cashDue + cardDue);
    EXPECT_EQ(Cents::fromAmount(totals.value("grossSales", 0.0)), 2 * 1590);
    EXPECT_EQ(Cents::fromAmount(totals.value("tax", 0.0)), 2 * 141);
    EXPECT_EQ(Cents::fromAmount(totals.value("payout", 0.0)), 450) << "the voided payout left out";
    EXPECT_EQ(Cents::fromAmount(report["cashPaymentSummary"].value("sale", 0.0)), cashDue) << "the change is not kept";
    // Cash left is the sale less the payout that stands: 17.31 - 4.50 = 12.81.
    EXPECT_EQ(Cents::fromAmount(report["cashPaymentSummary"].value("cashRemain", 0.0)), cashDue - 450);
    EXPECT_EQ(Cents::fromAmount(report["creditCardPaymentSummary"].value("amount", 0.0)), cardDue);
    EXPECT_EQ(report.value("closeOutBy", std::string()), "Anne");

    const Json rows = call("GET", QStringLiteral("/api/report/summary/orders?start_time=&end_time="), "till-1").body;
    ASSERT_EQ(rows.size(), 2u);
    // Rows come in the order the orders were made, the cash one first, and each is keyed by its
    // kind of payment.
    EXPECT_EQ(Cents::fromAmount(rows[0]["paymentsDic"].value("cash", 0.0)), cashDue);
    EXPECT_EQ(Cents::fromAmount(rows[1]["paymentsDic"].value("credit", 0.0)), cardDue);
}

}  // namespace
