#include <gtest/gtest.h>

#include "standin_checks.h"
#include "standin_counter_road.h"
#include "standin_pace.h"

#include <QDate>
#include <QTemporaryDir>
#include <QTest>
#include <QTime>

#include "extensions/cents.h"
#include "ui/general/landscape_pos/pages/online_order_page/online_order_lists.h"
#include "ui/general/landscape_pos/pages/reservation_page/reservation_form_dialog.h"

// The manager's roads on a store's order server: a discount on one line, Undo Split, the
// stand-in started again between two orders, and a day with an online order and a reservation
// closed out. Each checks what the stand-in holds after it.
namespace {

class StandinManagerRoad : public PacedRoad<StoreCounterRoad> {
protected:
    void SetUp() override
    {
        StoreCounterRoad::SetUp();
        pace(standin);
    }
    // The line of that dish on the order the stand-in keeps.
    static std::optional<OrderDetail> lineOf(const Order& order, int menuItemId)
    {
        for (const OrderDetail& line : order.detailList())
            if (line.menuItemID == menuItemId) return line;
        return std::nullopt;
    }
    bool paidInCash()
    {
        return toPayment() && tap(QStringLiteral("payCash")) &&
               tap(QStringLiteral("PaymentCompleteDoneButton"), 10000) &&
               waitForRoute(QStringLiteral("/taking-order"), 10000);
    }
};

// The second dish just added stays selected: the store's $2.00 quick discount comes off that
// line alone, and the order's total with it.
TEST_P(StandinManagerRoad, ItemDiscountOnTheNewLine)
{
    ASSERT_TRUE(startAtStoreHome());
    ASSERT_TRUE(toGoWithTwoDishes());
    const QString id = held()->id;
    const qint64 before = cents(kept(id).totalAmount);
    ASSERT_TRUE(tap(QStringLiteral("TakingOrderPageMiddle_Discount")));
    ASSERT_TRUE(expectShown(QStringLiteral("DiscountSurchargeDialog")));
    ASSERT_TRUE(tap(QStringLiteral("DiscountSurchargeQuickButton_2")));
    ASSERT_TRUE(testutil::waitUntil([&] { return cents(kept(id).totalAmount) == before - 200; }, 10000))
        << cents(kept(id).totalAmount) << " " << noticesSeen().join(QLatin1Char('|')).toStdString();
    const auto dumplings = lineOf(kept(id), 1002);
    ASSERT_TRUE(dumplings);
    ASSERT_EQ(dumplings->discountList.size(), 1);
    EXPECT_EQ(Cents::fromAmount(dumplings->discountList[0].amount), 200);
    EXPECT_TRUE(lineOf(kept(id), 1001)->discountList.isEmpty()) << "the other line keeps its price";
    ASSERT_TRUE(testutil::waitUntil([&] { return held() && cents(held()->totalAmount) == before - 200; }, 10000));
    settle();
    screenshot(QStringLiteral("standin_manager_item_discount"));
}

// An order split evenly, then Undo Split on the payment page: one order again, as it was.
TEST_P(StandinManagerRoad, UndoSplitBringsTheOrderBack)
{
    ASSERT_TRUE(startAtStoreHome());
    ASSERT_TRUE(toGoWithTwoDishes());
    const QString id = held()->id;
    const qint64 total = cents(kept(id).totalAmount);
    ASSERT_TRUE(toPayment());
    ASSERT_TRUE(tap(QStringLiteral("PaymentPageMiddle_split")) && tap(QStringLiteral("NoticeDialogConfirmButton")) &&
                waitForRoute(QStringLiteral("/split-check")));
    ASSERT_TRUE(tap(QStringLiteral("confirmSplit")));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/payment"), 10000));
    ASSERT_TRUE(testutil::waitUntil([&] { return checksOf(standin, id).size() == 2; }, 10000));
    const QString second = checksOf(standin, id)[1].id;

    ASSERT_TRUE(tap(QStringLiteral("PaymentPageMiddle_undoSplit"), 10000));
    ASSERT_TRUE(testutil::waitUntil([&] { return checksOf(standin, id).isEmpty(); }, 10000))
        << noticesSeen().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(OrderStatusWire::text(kept(second).orderStatus), "combined");
    EXPECT_EQ(cents(kept(id).totalAmount), total);
    EXPECT_EQ(kept(id).detailList().size(), 2);
    ASSERT_TRUE(testutil::waitUntil([&] { return held() && held()->id == id && balanceCents() == total; }, 10000))
        << balanceCents();
    ASSERT_TRUE(testutil::waitUntil([&] { return !isShown(QStringLiteral("PaymentPageMiddle_undoSplit")); }, 10000))
        << "Undo Split still offered";
    settle();
    screenshot(QStringLiteral("standin_manager_undo_split"));
    // And it pays whole.
    ASSERT_TRUE(tap(QStringLiteral("payCash")));
    ASSERT_TRUE(keptPaid(id));
    EXPECT_EQ(paidOn(kept(id)), total);
}

// The stand-in keeps its day in a file and is started again between two orders: the counter
// goes on with both, the first sent before and paid after, the second taken after.
TEST_P(StandinManagerRoad, StandinStartedAgainBetweenTwoOrders)
{
    QTemporaryDir dir;
    const QString day = dir.filePath(QStringLiteral("day.json"));
    ASSERT_TRUE(standin.keepDayIn(day));
    ASSERT_TRUE(startAtStoreHome());
    ASSERT_TRUE(toGoWithTwoDishes());
    const QString first = held()->id;
    ASSERT_TRUE(tap(QStringLiteral("TakingOrderSendButton")));
    ASSERT_TRUE(testutil::waitUntil(
        [&] {
            const auto lines = kept(first).detailList();
            return !lines.isEmpty() && std::all_of(lines.cbegin(), lines.cend(), [](const OrderDetail& l) {
                return l.sendStatus == QLatin1String("sent");
            });
        },
        10000));
    settle();

    // Stopped and started again on the same port with the same day.
    const quint16 port = standin.port();
    const Order sent = kept(first);
    standin.stop();
    StandinOrderServer again;
    ASSERT_TRUE(again.keepDayIn(day));
    ASSERT_TRUE(again.listen(QHostAddress(QStringLiteral("127.0.0.1")), port));
    pace(again);
    ASSERT_TRUE(again.order(first));
    EXPECT_EQ(again.order(first)->detailList().size(), sent.detailList().size());

    // The second order, on the stand-in started again: the next number, paid in cash.
    // The manager is still signed in after the send, unless the terminal signs out after one.
    ASSERT_TRUE(fromHome("togo", QStringLiteral("/taking-order")));
    ASSERT_TRUE(dishes({QStringLiteral("ItemButton_1001"), QStringLiteral("ItemButton_1002")}));
    const QString second = held()->id;
    ASSERT_NE(second, first);
    // Its number follows the day's: no order of the day shares it.
    EXPECT_GT(again.order(second)->orderNumber.toInt(), sent.orderNumber.toInt());
    for (const Order& o : again.orders())
        if (o.id != second) EXPECT_NE(o.orderNumber, again.order(second)->orderNumber) << o.id.toStdString();
    ASSERT_TRUE(paidInCash());
    ASSERT_TRUE(testutil::waitUntil([&] { return again.order(second)->orderStatus == OrderStatus::Paid; }, 10000));

    // The first, found on the orders overview and paid.
    ASSERT_TRUE(tap(QStringLiteral("HeaderBarButton-dtw")) && waitForRoute(QStringLiteral("/orders-overview")));
    ASSERT_TRUE(tap(QStringLiteral("PreviewOrder-") + first, 10000));
    ASSERT_TRUE(tap(QStringLiteral("OrderPreviewActionButton_pay"), 10000) &&
                waitForRoute(QStringLiteral("/payment"), 10000));
    ASSERT_TRUE(testutil::waitUntil([&] { return held() && held()->id == first; }, 10000));
    ASSERT_TRUE(tap(QStringLiteral("payCash")));
    ASSERT_TRUE(testutil::waitUntil([&] { return again.order(first)->orderStatus == OrderStatus::Paid; }, 10000));
    EXPECT_EQ(paidOn(*again.order(first)), cents(sent.totalAmount));
    ASSERT_TRUE(expectShown(QStringLiteral("PaymentCompleteDoneButton"), 10000));
    settle();
    screenshot(QStringLiteral("standin_manager_started_again"));
    EXPECT_TRUE(again.unknown().isEmpty()) << again.unknown().join(QLatin1Char('\n')).toStdString();
    again.stop();
}

// A day: an online order from the store's own platform accepted with its preparation time, a
// reservation booked for tonight, then the close-out and its checklist.
TEST_P(StandinManagerRoad, OnlineOrderAcceptedAndAReservationThenTheCloseOut)
{
    const QString online =
        standin.addOnlineOrder(QStringLiteral("KORVESSA"), QStringLiteral("Ana"), {{1, 1001}, {1, 1002}});
    ASSERT_TRUE(startAtStoreHome());

    ASSERT_TRUE(fromHome("onlineOrder", QStringLiteral("/online-order")));
    auto* list = waitFor<OnlineOrderListCanvas>(QStringLiteral("OnlineOrderListCanvas"), 10000);
    ASSERT_TRUE(list);
    ASSERT_TRUE(testutil::waitUntil([&] { return !list->rowRect(online).isEmpty(); }, 10000))
        << "the new order is not listed";
    QTest::mouseClick(list, Qt::LeftButton, {}, list->rowRect(online).adjusted(0, 0, -list->width() / 2, 0).center());
    ASSERT_TRUE(tap(QStringLiteral("OnlineOrderPreviewAccept"), 10000));
    ASSERT_TRUE(tap(QStringLiteral("OnlineOrderPrepTimeConfirm"), 10000));
    ASSERT_TRUE(testutil::waitUntil([&] { return kept(online).originStatus == QLatin1String("inprogress"); }, 10000))
        << kept(online).originStatus.value_or(QString()).toStdString() << " "
        << noticesSeen().join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(kept(online).orderNumber.isEmpty()) << "an accepted order has its number";
    EXPECT_TRUE(kept(online).timeDue.has_value());
    ASSERT_TRUE(testutil::waitUntil([&] { return standin.heldBy(online).isEmpty(); }, 10000)) << "the order is let go";

    // Tonight at half past eleven, for Ben.
    ASSERT_TRUE(fromHome("reservation", QStringLiteral("/reservation")));
    ASSERT_TRUE(tap(QStringLiteral("ReservationNewButton"), 10000));
    auto* form = qobject_cast<ReservationFormDialog*>(waitForOverlay(QStringLiteral("ReservationFormDialog")));
    ASSERT_TRUE(form);
    ASSERT_TRUE(type(QStringLiteral("ReservationFormName"), QStringLiteral("Ben")) &&
                type(QStringLiteral("ReservationFormPhone"), QStringLiteral("5550101")));
    form->chooseDate(QDate::currentDate());
    form->chooseTime(QTime(23, 30));
    ASSERT_TRUE(tap(QStringLiteral("ReservationFormSubmit")));
    ASSERT_TRUE(testutil::waitUntil([&] { return standin.reservations().size() == 1; }, 10000))
        << noticesSeen().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(standin.reservations()[0].value("name", std::string()), "Ben");
    EXPECT_EQ(standin.reservations()[0].value("status", std::string()), "new");
    // The book shows it on today's page.
    ASSERT_TRUE(testutil::waitUntil(
        [&] {
            return standin.countOf("GET", "/v2/reservation") == 0 &&
                   std::any_of(standin.requests().cbegin(), standin.requests().cend(), [](const auto& r) {
                       return r.method == "GET" && r.rawPath.startsWith("/v2/reservation/range/");
                   });
        },
        10000));

    // The close-out: its checklist names the online order still in progress.
    ASSERT_TRUE(moreAction("Closeout", QStringLiteral("/closeout")));
    ASSERT_TRUE(tap(QStringLiteral("CloseoutButton"), 10000));
    ASSERT_TRUE(expectShown(QStringLiteral("CloseoutCheckListDialog"), 10000));
    settle();
    screenshot(QStringLiteral("standin_manager_closeout_checklist"));
    ASSERT_TRUE(tap(QStringLiteral("CloseoutChecklistCloseout"), 10000));
    ASSERT_TRUE(
        testutil::waitUntil([&] { return standin.countOf("POST", "/api/report/last-closeout-time") == 1; }, 10000));
}

INSTANTIATE_STANDIN_PACES(StandinManagerRoad);

}  // namespace
