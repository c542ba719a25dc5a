#include <gtest/gtest.h>

#include <QLabel>

#include "extensions/cents.h"
#include "local_storage/local_storage.h"
#include "models/general/pos_terminal_setting/pos_terminal_setting.h"
#include "platform/method_channel.h"
#include "providers/taking_order.h"
#include "road_program.h"
#include "standin_checks.h"
#include "standin_handheld_road.h"
#include "support/standin_order_server.h"
#include "support/test_util.h"
#include "ui/general/portrait_pos/pages/guest_num_input_page/guest_num_input_page.h"
#include "ui/general/portrait_pos/widgets/table_navigator.h"
#include "ui/kit/debounce.h"
#include "ui/shell/overlay_host.h"
#include "ui/shell/role_window.h"
#include "utils/math_utils.h"

// More of the handheld's roads on a store's order server: a table paid by card on its reader, a table split evenly and
// each check paid, and the Orders and Summary tabs showing what the stand-in holds.
namespace {

// The handheld's own PAX card reader (its "payvanta" channel): approves each sale for the amount
// and tip asked, under the reference it was sent.
class ApprovingCardReader : public MethodCallHandler {
public:
    QCoro::Task<QVariant> handle(MethodCall call) override
    {
        const QVariantMap sent = call.arguments.toMap();
        const qint64 cents =
            sent.value("saleAmount").toString().toLongLong() + sent.value("tipAmount").toString().toLongLong();
        sales << cents;
        co_return QVariantMap{
            {"resultCode", "000000"},
            {"resultTxt", "APPROVED"},
            {"totalAmount", Cents::toAmount(cents)},
            {"transactionNumber", QStringLiteral("T%1").arg(sales.size())},
            {"authCode", "A9"},
            {"additionalInfo", QStringLiteral("<ECRRefNum>%1</ECRRefNum>").arg(sent.value("ecrRefNum").toString())}};
    }
    QList<qint64> sales;  // what each sale asked, in cents
};

class StandinHandheldMoreRoad : public StoreHandheldRoad {
protected:
    void TearDown() override
    {
        RoadTest::TearDown();
        if (m_replaced) MethodChannel::setHandler(QStringLiteral("payvanta"), *m_replaced);
    }
    // The handheld's card reader is a PAX device of its own, its channel taken once the program
    // has set up its own.
    static std::function<void()> withCardReader()
    {
        return [] {
            PosTerminalSetting setting;
            setting.paymentSetting.terminalType = QStringLiteral("pax");
            LocalStorage::setPosTerminalSetting(setting);
        };
    }
    void takeCardReader() { m_replaced = MethodChannel::setHandler(QStringLiteral("payvanta"), reader); }
    // The table seated for `guests`, `dishes` of the first dish on it, sent, and the payment page
    // with the table's checks read. The order's id.
    QString tableSentToPayment(const QString& table, int guests, int dishes)
    {
        if (!seat(table, guests)) return {};
        const QString id = held()->id;
        for (int n = 1; n <= dishes; ++n)
            if (!tap(QStringLiteral("PortraitPosTakingOrderMenuItemCard-1001")) ||
                !testutil::waitUntil([&] { return lines() == n; }, 10000))
                return ADD_FAILURE() << "dish " << n << " not on the order", QString();
        if (!tap(QStringLiteral("PortraitPosTakingOrderMenuSend")) ||
            !testutil::waitUntil(
                [&] {
                    const auto l = kept(id).detailList();
                    return !l.isEmpty() && std::all_of(l.cbegin(), l.cend(), [](const OrderDetail& d) {
                        return d.sendStatus == QLatin1String("sent");
                    });
                },
                10000))
            return ADD_FAILURE() << "the kitchen never had the lines", QString();
        if (!tap(QStringLiteral("PortraitPosTakingOrderMenuPay")) || !waitForRoute(QStringLiteral("/payment")) ||
            !expectShown(QStringLiteral("PaymentPageInvoice"), 10000))
            return {};
        return id;
    }
    // The payment page's tenders on and out of their 2 s throttle window.
    bool tendersTakeATap() const
    {
        return testutil::waitUntil(
            [&] {
                auto* cash = waitFor<QWidget>(QStringLiteral("PaymentPageBottomCash"), 0);
                return cash && cash->isEnabled() && !Throttle::isBlocking(QStringLiteral("payment"));
            },
            10000);
    }
    bool paidThenFloor(const QString& id)
    {
        return testutil::waitUntil([&] { return kept(id).orderStatus == OrderStatus::Paid; }, 10000) &&
               tap(QStringLiteral("PaymentComplete-done"), 10000);
    }
    QString labelText(const QString& name) const
    {
        auto* label = waitFor<QLabel>(name, 5000);
        return label ? label->text() : QString();
    }

    std::shared_ptr<ApprovingCardReader> reader = std::make_shared<ApprovingCardReader>();

private:
    std::optional<std::shared_ptr<MethodCallHandler>> m_replaced;
};

// T3 for two, two dishes, sent, paid by card on the handheld's reader with no tip and no
// receipt: one approval for the whole, one card record, one payment.
TEST_P(StandinHandheldMoreRoad, TablePaidByCard)
{
    ASSERT_TRUE(pinAndFloor(withCardReader()));
    const QString id = tableSentToPayment(QStringLiteral("T3"), 2, 2);
    ASSERT_FALSE(id.isEmpty());
    const qint64 due = Cents::fromAmount(kept(id).totalAmount);
    takeCardReader();
    ASSERT_TRUE(tap(QStringLiteral("PaymentPageBottomCreditCard")));
    // The tip page first: no tip.
    ASSERT_TRUE(tap(QStringLiteral("CreditCardPaymentPageSkip")));
    ASSERT_TRUE(tap(QStringLiteral("CreditCardReceiptPage-noReceipt"), 10000));
    ASSERT_TRUE(testutil::waitUntil([&] { return kept(id).orderStatus == OrderStatus::Paid; }, 10000))
        << OrderStatusWire::text(kept(id).orderStatus).toStdString();
    EXPECT_EQ(reader->sales, QList<qint64>{due});
    ASSERT_EQ(standin.cardRecords().size(), 1);
    ASSERT_EQ(kept(id).paymentList.size(), 1);
    EXPECT_EQ(kept(id).paymentList[0].paymentType, "credit");
    ASSERT_TRUE(expectShown(QStringLiteral("PaymentComplete-done"), 10000));
    settle();
    screenshot(QStringLiteral("standin_handheld_card"));
    ASSERT_TRUE(tap(QStringLiteral("PaymentComplete-done")));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/home"), 10000));
}

// T3 split evenly in two from the payment page: the first check paid in cash, then Next Payment
// shows the second with its balance, paid in cash too; the order ends paid and the table free.
TEST_P(StandinHandheldMoreRoad, TableSplitEvenlyFirstCheckPaidThenTheNext)
{
    ASSERT_TRUE(pinAndFloor());
    const QString id = tableSentToPayment(QStringLiteral("T3"), 2, 2);
    ASSERT_FALSE(id.isEmpty());
    const qint64 total = Cents::fromAmount(kept(id).totalAmount);
    ASSERT_TRUE(tap(QStringLiteral("PaymentActionPanelButton-split")));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/split-check")));
    ASSERT_TRUE(tap(QStringLiteral("confirmSplit")));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/payment"), 10000));
    ASSERT_TRUE(testutil::waitUntil([&] { return checksOf(standin, id).size() == 2; }, 10000))
        << checksOf(standin, id).size();
    const QList<Order> checks = checksOf(standin, id);
    EXPECT_EQ(Cents::fromAmount(checks[0].totalAmount) + Cents::fromAmount(checks[1].totalAmount), total);

    ASSERT_TRUE(expectShown(QStringLiteral("PaymentPageInvoice"), 10000));
    ASSERT_TRUE(testutil::waitUntil(
        [&] { return held() && held()->id == checks[0].id && !standin.heldBy(checks[0].id).isEmpty(); }, 10000));
    ASSERT_TRUE(tap(QStringLiteral("PaymentPageBottomCash")));
    ASSERT_TRUE(testutil::waitUntil([&] { return kept(checks[0].id).orderStatus == OrderStatus::Paid; }, 10000));
    EXPECT_EQ(Cents::fromAmount(kept(checks[0].id).paymentList.value(0).paidAmount),
              Cents::fromAmount(checks[0].totalAmount));
    EXPECT_EQ(OrderStatusWire::text(kept(checks[1].id).orderStatus), "open");
    ASSERT_TRUE(tap(QStringLiteral("PaymentComplete-nextPayment"), 10000));
    // The second check, locked to this handheld and owing its share.
    ASSERT_TRUE(testutil::waitUntil(
        [&] { return held() && held()->id == checks[1].id && !standin.heldBy(checks[1].id).isEmpty(); }, 10000));
    EXPECT_EQ(Cents::fromAmount(held()->balanceAmount), Cents::fromAmount(checks[1].totalAmount));
    ASSERT_TRUE(expectShown(QStringLiteral("PaymentPageBottomCash")));
    // Its tenders are off while the page reads the checks again, and the first check's Cash tap
    // holds all three for 2 s: the waiter's tap comes once they take one.
    ASSERT_TRUE(tendersTakeATap());
    ASSERT_TRUE(tap(QStringLiteral("PaymentPageBottomCash")));
    ASSERT_TRUE(testutil::waitUntil([&] { return kept(checks[1].id).orderStatus == OrderStatus::Paid; }, 10000))
        << OrderStatusWire::text(kept(checks[1].id).orderStatus).toStdString();
    ASSERT_TRUE(expectShown(QStringLiteral("PaymentComplete-done"), 10000));
    settle();
    screenshot(QStringLiteral("standin_handheld_split"));
    // One cash payment on each check, each its share, and nothing posted twice.
    for (const Order& c : checks) {
        const Order now = kept(c.id);
        EXPECT_EQ(OrderStatusWire::text(now.orderStatus), "paid") << c.id.toStdString();
        ASSERT_EQ(now.paymentList.size(), 1) << c.id.toStdString();
        EXPECT_EQ(now.paymentList[0].paymentType, "cash");
        EXPECT_EQ(Cents::fromAmount(now.paymentList[0].paidAmount), Cents::fromAmount(c.totalAmount));
    }
    EXPECT_EQ(OrderStatusWire::text(kept(id).orderStatus), "paid");
    ASSERT_TRUE(tap(QStringLiteral("PaymentComplete-done")));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/home"), 10000));
    // The last check frees the table (the demo store cleans paid tables): it seats new guests.
    ASSERT_TRUE(testutil::waitUntil([&] { return standin.countOf("POST", "/v2/party/clear") == 1; }, 10000));
    ASSERT_TRUE(tap(QStringLiteral("HomePageFloorSectionTable-T3"), 10000));
    EXPECT_TRUE(waitForRoute(QStringLiteral("/guest-num-input"), 10000)) << currentPath().toStdString();
    settle();
    screenshot(QStringLiteral("standin_handheld_split_table_freed"));
}

// A table paid, another left open: the Orders tab lists both, and the Summary tab's totals are
// the stand-in's.
TEST_P(StandinHandheldMoreRoad, OrdersAndSummaryTabsShowWhatTheServerHolds)
{
    ASSERT_TRUE(pinAndFloor());
    const QString paid = tableSentToPayment(QStringLiteral("T3"), 2, 2);
    ASSERT_FALSE(paid.isEmpty());
    ASSERT_TRUE(tap(QStringLiteral("PaymentPageBottomCash")));
    ASSERT_TRUE(paidThenFloor(paid));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/home"), 10000));
    ASSERT_TRUE(seat(QStringLiteral("T4"), 1));
    const QString open = held()->id;
    ASSERT_NE(open, paid);
    ASSERT_TRUE(tap(QStringLiteral("PortraitPosTakingOrderMenuItemCard-1001")));
    // Kept, and its answer on the handheld: a Send before the line shows there sends nothing.
    ASSERT_TRUE(testutil::waitUntil([&] { return kept(open).detailList().size() == 1 && lines() == 1; }, 10000));
    ASSERT_TRUE(tap(QStringLiteral("PortraitPosTakingOrderMenuSend")));
    ASSERT_TRUE(testutil::waitUntil(
        [&] { return kept(open).detailList().value(0).sendStatus == QLatin1String("sent"); }, 10000));
    ASSERT_TRUE(tap(QStringLiteral("HandposHeaderBarHome")) && waitForRoute(QStringLiteral("/home"), 10000));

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
        openOrders += o.orderStatus == OrderStatus::Open ? 1 : 0;
        paidCents += std::min(Cents::fromAmount(o.totalAmount), Cents::fromAmount(o.paidAmount));
    }
    ASSERT_EQ(orders, 2);
    EXPECT_EQ(labelText(QStringLiteral("SummaryTotalValue-0")), QString::number(orders));
    EXPECT_EQ(labelText(QStringLiteral("SummaryTotalValue-1")), MathUtils::currencyFormat(Cents::toAmount(paidCents)));
    EXPECT_EQ(labelText(QStringLiteral("SummaryTotalValue-3")), QString::number(openOrders));
    settle();
    screenshot(QStringLiteral("standin_handheld_summary_tab"));
}

INSTANTIATE_STANDIN_PACES(StandinHandheldMoreRoad);

}  // namespace
