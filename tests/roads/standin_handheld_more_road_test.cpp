#include <gtest/gtest.h>

#include <QLabel>

#include "extensions/cents.h"
#include "flows/pax_sale_frames.h"
#include "providers/taking_order.h"
#include "road_program.h"
#include "services/http/api_service/pax_api/pax_api.h"
#include "support/fake_pax_terminal.h"
#include "support/standin_order_server.h"
#include "support/test_util.h"
#include "ui/shell/role_window.h"
#include "utils/math_utils.h"

// More of the handheld's roads on a store's order server: a table paid by card on the PAX
// terminal, a table split evenly and each check paid, and the Orders and Summary tabs showing
// what the stand-in holds.
namespace {

class StoreHandheldRoad : public RoadTest {
protected:
    void SetUp() override
    {
        RoadTest::SetUp();
        ASSERT_TRUE(standin.listen());
    }
    void TearDown() override
    {
        RoadTest::TearDown();
        PaxApi::setPortForTesting(0);
    }
    OrderPtr held() const { return window()->container().read(takingOrderProvider); }
    int lines() const { return held() ? int(held()->detailList().size()) : 0; }
    Order kept(const QString& id) const { return standin.order(id).value_or(Order{}); }

    std::function<void()> withPax()
    {
        if (!pax.start()) ADD_FAILURE() << "no fake PAX terminal";
        paxsale::answerSales(pax, QStringLiteral("000000"), QStringLiteral("APPROVED"));
        allowDial(QStringLiteral("127.0.0.1:%1").arg(pax.port()));
        return [this] { paxsale::useAsTerminal(pax); };
    }
    bool pinAndFloor(std::function<void()> setUp = {})
    {
        return startOnStandin(road::kHandheld, standin, {}, std::move(setUp)) && waitForRoute(QStringLiteral("/password"), 15000) &&
               tapKeys(QStringLiteral("HandposSecondaryNumberPad-"), QStringLiteral("1111")) &&
               tap(QStringLiteral("HandposSecondaryNumberPadConfirm")) && waitForRoute(QStringLiteral("/home"), 10000) &&
               expectShown(QStringLiteral("HomePageFloorPlan"));
    }
    // The table seated for `guests`, `dishes` of the first dish on it, sent, and the payment page
    // with the table's checks read. The order's id.
    QString tableSentToPayment(const QString& table, int guests, int dishes)
    {
        if (!tap(QStringLiteral("HomePageFloorSectionTable-") + table) || !waitForRoute(QStringLiteral("/guest-num-input")) ||
            !tapKeys(QStringLiteral("HandposSecondaryNumberPad-"), QString::number(guests)) ||
            !tap(QStringLiteral("HandposSecondaryNumberPadConfirm")) || !waitForRoute(QStringLiteral("/taking-order"), 10000) ||
            !testutil::waitUntil([&] { return held() != nullptr; }, 10000))
            return {};
        const QString id = held()->id;
        for (int n = 1; n <= dishes; ++n)
            if (!tap(QStringLiteral("PortraitPosTakingOrderMenuItemCard-1001")) || !testutil::waitUntil([&] { return lines() == n; }, 10000))
                return ADD_FAILURE() << "dish " << n << " not on the order", QString();
        if (!tap(QStringLiteral("PortraitPosTakingOrderMenuSend")) || !testutil::waitUntil([&] {
                const auto l = kept(id).detailList();
                return !l.isEmpty() && std::all_of(l.cbegin(), l.cend(), [](const OrderDetail& d) { return d.sendStatus == QLatin1String("sent"); });
            }, 10000))
            return ADD_FAILURE() << "the kitchen never had the lines", QString();
        if (!tap(QStringLiteral("PortraitPosTakingOrderMenuPay")) || !waitForRoute(QStringLiteral("/payment")) ||
            !expectShown(QStringLiteral("PaymentPageInvoice"), 10000))
            return {};
        return id;
    }
    bool paidThenFloor(const QString& id)
    {
        return testutil::waitUntil([&] { return kept(id).orderStatus == QLatin1String("paid"); }, 10000) &&
               tap(QStringLiteral("PaymentComplete-done"), 10000);
    }
    QString labelText(const QString& name) const
    {
        auto* label = waitFor<QLabel>(name, 5000);
        return label ? label->text() : QString();
    }

    StandinOrderServer standin;
    FakePaxTerminal pax{true, nullptr};
};

// T3 for two, two dishes, sent, paid by card on the PAX terminal: one approval for the whole,
// one card record, one payment.
TEST_F(StoreHandheldRoad, TablePaidByCard)
{
    ASSERT_TRUE(pinAndFloor(withPax()));
    const QString id = tableSentToPayment(QStringLiteral("T3"), 2, 2);
    ASSERT_FALSE(id.isEmpty());
    const qint64 due = Cents::fromAmount(kept(id).totalAmount);
    ASSERT_TRUE(tap(QStringLiteral("PaymentPageBottomCreditCard")));
    ASSERT_TRUE(testutil::waitUntil([&] { return kept(id).orderStatus == QLatin1String("paid"); }, 10000))
        << kept(id).orderStatus.toStdString();
    ASSERT_EQ(pax.frames.size(), 1);
    EXPECT_EQ(paxsale::readSale(pax.frames[0]).amountCents, due);
    ASSERT_EQ(standin.cardRecords().size(), 1);
    ASSERT_EQ(kept(id).paymentList.size(), 1);
    EXPECT_EQ(kept(id).paymentList[0].paymentType, "credit");
    ASSERT_TRUE(expectShown(QStringLiteral("PaymentComplete-done"), 10000));
    settle();
    screenshot(QStringLiteral("standin_handheld_card"));
    ASSERT_TRUE(tap(QStringLiteral("PaymentComplete-done")));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/home"), 10000));
}

// T3 split evenly in two from the payment page; each check paid in cash, together the total.
TEST_F(StoreHandheldRoad, TableSplitEvenlyEachCheckPaid)
{
    ASSERT_TRUE(pinAndFloor());
    const QString id = tableSentToPayment(QStringLiteral("T3"), 2, 2);
    ASSERT_FALSE(id.isEmpty());
    const qint64 total = Cents::fromAmount(kept(id).totalAmount);
    ASSERT_TRUE(tap(QStringLiteral("PaymentActionPanelButton-split")));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/split-check")));
    ASSERT_TRUE(tap(QStringLiteral("confirmSplit")));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/payment"), 10000));
    QList<Order> checks;
    const auto readChecks = [&] {
        checks.clear();
        for (const Order& o : standin.orders())
            if (o.orderGroupID.value_or(QString()) == id) checks << o;
        return checks.size() == 2;
    };
    ASSERT_TRUE(testutil::waitUntil(readChecks, 10000)) << checks.size() << " checks";
    EXPECT_EQ(Cents::fromAmount(checks[0].totalAmount) + Cents::fromAmount(checks[1].totalAmount), total);
    for (int paid = 1; paid <= 2; ++paid) {
        ASSERT_TRUE(expectShown(QStringLiteral("PaymentPageInvoice"), 10000));
        ASSERT_TRUE(testutil::waitUntil([&] { return held() && held()->orderStatus == QLatin1String("open"); }, 10000));
        const QString check = held()->id;
        ASSERT_TRUE(tap(QStringLiteral("PaymentPageBottomCash")));
        ASSERT_TRUE(testutil::waitUntil([&] { return kept(check).orderStatus == QLatin1String("paid"); }, 10000))
            << "check " << paid;
        ASSERT_TRUE(expectShown(QStringLiteral("PaymentComplete-done"), 10000));
        if (paid == 2) {
            settle();
            screenshot(QStringLiteral("standin_handheld_split"));
        }
        ASSERT_TRUE(tap(QStringLiteral("PaymentComplete-done")));
    }
    ASSERT_TRUE(readChecks());
    qint64 paidCents = 0;
    for (const Order& c : checks) {
        EXPECT_EQ(c.orderStatus, "paid");
        for (const PaymentDetail& p : c.paymentList) paidCents += Cents::fromAmount(p.paidAmount);
    }
    EXPECT_EQ(paidCents, total);
}

// A table paid, another left open: the Orders tab lists both, and the Summary tab's totals are
// the stand-in's.
TEST_F(StoreHandheldRoad, OrdersAndSummaryTabsShowWhatTheServerHolds)
{
    ASSERT_TRUE(pinAndFloor());
    const QString paid = tableSentToPayment(QStringLiteral("T3"), 2, 2);
    ASSERT_FALSE(paid.isEmpty());
    ASSERT_TRUE(tap(QStringLiteral("PaymentPageBottomCash")));
    ASSERT_TRUE(paidThenFloor(paid));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/home"), 10000));
    ASSERT_TRUE(tap(QStringLiteral("HomePageFloorSectionTable-T4")) && waitForRoute(QStringLiteral("/guest-num-input")));
    ASSERT_TRUE(tapKeys(QStringLiteral("HandposSecondaryNumberPad-"), QStringLiteral("1")) &&
                tap(QStringLiteral("HandposSecondaryNumberPadConfirm")));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/taking-order"), 10000));
    ASSERT_TRUE(testutil::waitUntil([&] { return held() != nullptr && held()->id != paid; }, 10000));
    const QString open = held()->id;
    ASSERT_TRUE(tap(QStringLiteral("PortraitPosTakingOrderMenuItemCard-1001")));
    ASSERT_TRUE(testutil::waitUntil([&] { return kept(open).detailList().size() == 1; }, 10000));
    ASSERT_TRUE(tap(QStringLiteral("PortraitPosTakingOrderMenuSend")));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/home"), 10000));

    ASSERT_TRUE(tap(QStringLiteral("NavBarOrders")));
    ASSERT_TRUE(expectShown(QStringLiteral("HomePageOrderCard-") + paid, 10000));
    ASSERT_TRUE(expectShown(QStringLiteral("HomePageOrderCard-") + open, 10000));
    settle();
    screenshot(QStringLiteral("standin_handheld_orders_tab"));

    ASSERT_TRUE(tap(QStringLiteral("NavBarSummary")));
    ASSERT_TRUE(expectShown(QStringLiteral("HomePageSummaryOrderRow-") + kept(paid).orderNumber, 10000));
    ASSERT_TRUE(expectShown(QStringLiteral("HomePageSummaryOrderRow-") + kept(open).orderNumber, 10000));
    int orders = 0;
    int openOrders = 0;
    qint64 paidCents = 0;
    for (const Order& o : standin.orders()) {
        if (o.detailList().isEmpty()) continue;
        ++orders;
        openOrders += o.orderStatus == QLatin1String("open") ? 1 : 0;
        paidCents += std::min(Cents::fromAmount(o.totalAmount), Cents::fromAmount(o.paidAmount));
    }
    ASSERT_EQ(orders, 2);
    EXPECT_EQ(labelText(QStringLiteral("SummaryTotalValue-0")), QString::number(orders));
    EXPECT_EQ(labelText(QStringLiteral("SummaryTotalValue-1")), MathUtils::currencyFormat(Cents::toAmount(paidCents)));
    EXPECT_EQ(labelText(QStringLiteral("SummaryTotalValue-3")), QString::number(openOrders));
    settle();
    screenshot(QStringLiteral("standin_handheld_summary_tab"));
}

}  // namespace
