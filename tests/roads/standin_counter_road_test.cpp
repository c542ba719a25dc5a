#include <gtest/gtest.h>

#include <QLabel>
#include "standin_counter_road.h"

#include <QElapsedTimer>

#include "extensions/cents.h"
#include "flows/pax_sale_frames.h"
#include "local_storage/local_storage.h"
#include "models/general/pos_terminal_setting/pos_terminal_setting.h"
#include "providers/selected_order_items.h"
#include "providers/taking_order.h"
#include "road_program.h"
#include "services/http/api_service/pax_api/pax_api.h"
#include "standin_pace.h"
#include "support/standin_order_server.h"
#include "support/test_util.h"
#include "ui/floor_taps.h"
#include "ui/general/landscape_pos/pages/orders_overview_page/orders_overview_page_order.h"
#include "ui/general/landscape_pos/pages/payment_page/widgets/payment_page_right.h"
#include "ui/shell/role_window.h"
#include "utils/math_utils.h"
#include "utils/translator.h"

// The counter POS of a store: the real program on a terminal set up for the stand-in order
// server, which keeps what it is sent. Each road checks what the stand-in holds after it.
namespace {

class StandinCounterRoad : public PacedRoad<StoreCounterRoad> {
protected:
    void SetUp() override
    {
        StoreCounterRoad::SetUp();
        pace(standin);
    }
    // A paid order's completion: Done, and the counter is on a new order.
    bool completeThenNext()
    {
        return tap(QStringLiteral("PaymentCompleteDoneButton"), 10000) &&
               waitForRoute(QStringLiteral("/taking-order"), 10000);
    }
    // Two dishes, the second tapped once the first is on the order.
    bool twoDishesOneByOne() { return dishes({QStringLiteral("ItemButton_1001"), QStringLiteral("ItemButton_1002")}); }
    // Hold: the order's number shows, and the counter is on a new order of its own.
    bool holdIt()
    {
        const QString id = held()->id;
        if (!tap(QStringLiteral("TakingOrderHoldButton")) || !tap(QStringLiteral("OrderNumberDialog"), 10000))
            return false;
        const bool next = testutil::waitUntil([&] { return held() && held()->id != id; }, 10000);
        if (!next) ADD_FAILURE() << "no new order after the hold";
        return next;
    }
    // The status the floor shows for the table ("" when free or not shown).
    QString tableStatus(const QString& table) const
    {
        const FloorTable* shown = FloorTable::named(window(), FloorTable::objectNameFor(table));
        return shown ? shown->table().tableStatus.value_or(QString()) : QString();
    }
    // The orders overview from the app bar, and the order's preview there.
    bool previewFromTheOverview(const QString& id)
    {
        return tap(QStringLiteral("HeaderBarButton-dtw")) && waitForRoute(QStringLiteral("/orders-overview")) &&
               tap(QStringLiteral("PreviewOrder-") + id, 10000);
    }
};

// Hold sends the order away; the orders overview finds it again and opens it on the order page.
TEST_P(StandinCounterRoad, HeldOrderReopenedFromTheOrdersOverview)
{
    ASSERT_TRUE(startAtStoreHome());
    ASSERT_TRUE(toGoWithTwoDishes());
    const QString id = held()->id;
    ASSERT_TRUE(holdIt());
    EXPECT_EQ(OrderStatusWire::text(kept(id).orderStatus), "open");
    EXPECT_TRUE(standin.heldBy(id).isEmpty()) << "the hold releases the order";
    const QString total = MathUtils::currencyFormat(kept(id).totalAmount);
    ASSERT_TRUE(previewFromTheOverview(id));
    // Its tile shows the lines the store chose for a to-go order: the number, the time, the total.
    auto* face = window()->findChild<QWidget*>(QStringLiteral("PreviewOrder-") + id);
    auto* tile = face ? qobject_cast<OrdersOverviewPageOrder*>(face->parentWidget()) : nullptr;
    ASSERT_TRUE(tile);
    QStringList shown;
    for (const OrdersOverviewPageOrder::Row& row : tile->rows()) shown << row.text;
    ASSERT_EQ(shown.size(), 3) << shown.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(shown.first(), tile->order().getAdjustedOrderNumber());
    EXPECT_EQ(shown.last(), total);
    ASSERT_TRUE(tap(QStringLiteral("OrderPreviewActionButton_load")));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/taking-order")));
    ASSERT_TRUE(testutil::waitUntil([&] { return held() && held()->id == id; }));
    EXPECT_EQ(held()->detailList().size(), 2);
    EXPECT_FALSE(standin.heldBy(id).isEmpty()) << "opened again, it is locked to this terminal";
    screenshot(QStringLiteral("standin_counter_hold_reopened"));
}

// A void from the orders overview asks its reason, and the stand-in keeps it.
TEST_P(StandinCounterRoad, OrderVoidedWithItsReason)
{
    ASSERT_TRUE(startAtStoreHome());
    ASSERT_TRUE(toGoWithTwoDishes());
    const QString id = held()->id;
    ASSERT_TRUE(holdIt());
    ASSERT_TRUE(previewFromTheOverview(id));
    ASSERT_TRUE(tap(QStringLiteral("OrderPreviewActionButton_void_order")));
    ASSERT_TRUE(tap(QStringLiteral("ConfirmDialogYesButton")));
    ASSERT_TRUE(tap(QStringLiteral("DeleteReasonViewReason-0")) && tap(QStringLiteral("DeleteReasonViewOk")));
    ASSERT_TRUE(testutil::waitUntil([&] { return kept(id).orderStatus == OrderStatus::Void; }, 10000))
        << OrderStatusWire::text(kept(id).orderStatus).toStdString();
    EXPECT_FALSE(kept(id).voidReason.value_or(QString()).isEmpty());
    settle();
    screenshot(QStringLiteral("standin_counter_void_reason"));
}

// A discount from the payment page's more actions: the stand-in takes it off the total, and the
// cash paid is the lower total.
TEST_P(StandinCounterRoad, DiscountThenExactCash)
{
    ASSERT_TRUE(startAtStoreHome());
    ASSERT_TRUE(toGoWithTwoDishes());
    const QString id = held()->id;
    const qint64 before = cents(held()->totalAmount);
    ASSERT_TRUE(tap(QStringLiteral("TakingOrderPayButton")) && waitForRoute(QStringLiteral("/payment")));
    ASSERT_TRUE(tap(QStringLiteral("PaymentPageMiddle_discount")));
    // The last preset of the demo store: "Five Off", five dollars.
    ASSERT_TRUE(tap(QStringLiteral("DiscountSurchargePresetButton")));
    if (isShown(QStringLiteral("DiscountSurchargeConfirmButton"))) {
        ASSERT_TRUE(tap(QStringLiteral("DiscountSurchargeConfirmButton")));
    }
    ASSERT_TRUE(testutil::waitUntil([&] { return cents(kept(id).totalAmount) == before - 500; }, 10000))
        << cents(kept(id).totalAmount);
    ASSERT_TRUE(testutil::waitUntil([&] { return balanceCents() == before - 500; })) << balanceCents();
    settle();
    screenshot(QStringLiteral("standin_counter_discount"));
    ASSERT_TRUE(tap(QStringLiteral("payCash")));
    ASSERT_TRUE(testutil::waitUntil([&] { return kept(id).orderStatus == OrderStatus::Paid; }, 10000));
    EXPECT_EQ(Cents::fromAmount(kept(id).paymentList.value(0).paidAmount), before - 500);
    ASSERT_TRUE(completeThenNext());
}

// The stand-in tells every terminal of the save, this one too: the reload that follows leaves
// the dish just added selected, so its line actions stay on.
TEST_P(StandinCounterRoad, OwnSaveEchoKeepsTheNewLineSelected)
{
    ASSERT_TRUE(startAtStoreHome());
    ASSERT_TRUE(tap(QStringLiteral("homeButton_togo")) && managerPasscode() &&
                waitForRoute(QStringLiteral("/taking-order"), 10000));
    ASSERT_TRUE(tap(QStringLiteral("CategoryTab_1")));
    const int reloads = standin.countOf("GET", "/api/order");
    ASSERT_TRUE(tap(QStringLiteral("ItemButton_1001")));
    ASSERT_TRUE(testutil::waitUntil([&] { return held() && held()->detailList().size() == 1; }, 10000));
    const OrderPtr answered = held();
    const QString line = answered->detailList().first().id.value_or(QString());
    // The echo's reload has landed once the held order is replaced after the stand-in was asked again.
    testutil::waitUntil([&] { return standin.countOf("GET", "/api/order") > reloads && held() != answered; }, 5000);
    settle();
    ASSERT_GT(standin.countOf("GET", "/api/order"), reloads) << "no reload after the echo";
    const QList<SelectedOrderItem> selected = window()->container().read(selectedOrderItemsProvider);
    ASSERT_EQ(selected.size(), 1);
    EXPECT_EQ(selected.first().id, line);
}

// A table on the dine-in floor as it goes: seated with its guests, sent once the kitchen has the
// lines, free again once paid (the demo store cleans paid tables).
TEST_P(StandinCounterRoad, DineInTableSeatedSentThenPaid)
{
    ASSERT_TRUE(startAtStoreHome());
    ASSERT_TRUE(tap(QStringLiteral("homeButton_dinein")) && managerPasscode());
    ASSERT_TRUE(waitForRoute(QStringLiteral("/dine-in")));
    ASSERT_TRUE(floortest::tapTable(window(), FloorTable::objectNameFor(QStringLiteral("T1"))));
    ASSERT_TRUE(tap(QStringLiteral("NumberInputButton_2")) && tap(QStringLiteral("NumberInputConfirmButton")));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/taking-order")));
    ASSERT_TRUE(twoDishesOneByOne());
    const QString id = held()->id;
    EXPECT_EQ(kept(id).tableName.value_or(QString()), "T1");
    EXPECT_EQ(kept(id).numOfGuest, 2);

    // Sent: the floor shows the table so.
    ASSERT_TRUE(tap(QStringLiteral("TakingOrderSendButton")));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/dine-in"), 10000));
    ASSERT_TRUE(testutil::waitUntil([&] { return tableStatus(QStringLiteral("T1")) == QLatin1String("sent"); }, 10000))
        << tableStatus(QStringLiteral("T1")).toStdString();
    settle();
    screenshot(QStringLiteral("standin_counter_dinein_sent"));

    // Paid: Pay on the table's preview, cash, and Done without clearing the table.
    ASSERT_TRUE(floortest::tapTable(window(), FloorTable::objectNameFor(QStringLiteral("T1"))));
    ASSERT_TRUE(tap(QStringLiteral("OrderPreviewActionButton_pay")) && waitForRoute(QStringLiteral("/payment"), 10000));
    ASSERT_TRUE(testutil::waitUntil([&] { return held() && held()->id == id; }));
    ASSERT_TRUE(tap(QStringLiteral("payCash")));
    ASSERT_TRUE(testutil::waitUntil([&] { return kept(id).orderStatus == OrderStatus::Paid; }, 10000));
    ASSERT_TRUE(tap(QStringLiteral("PaymentCompleteDoneButton"), 10000));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/dine-in"), 10000));
    // The demo store cleans a paid table at once: its party goes, and the table is free again.
    EXPECT_EQ(standin.countOf("POST", "/v2/party/clear"), 1);
    ASSERT_TRUE(testutil::waitUntil([&] { return tableStatus(QStringLiteral("T1")).isEmpty(); }, 10000))
        << tableStatus(QStringLiteral("T1")).toStdString();
    settle();
    screenshot(QStringLiteral("standin_counter_dinein_paid"));
}

// With no word of the saves, the answers alone show the lines: a dish tapped while the new
// table order is still being made lands on it.
TEST_P(StandinCounterRoad, DineInLinesShowFromTheAnswersAlone)
{
    standin.tellSaves(false);
    ASSERT_TRUE(startAtStoreHome());
    ASSERT_TRUE(tap(QStringLiteral("homeButton_dinein")) && managerPasscode());
    ASSERT_TRUE(waitForRoute(QStringLiteral("/dine-in")));
    ASSERT_TRUE(floortest::tapTable(window(), FloorTable::objectNameFor(QStringLiteral("T1"))));
    ASSERT_TRUE(tap(QStringLiteral("NumberInputButton_2")) && tap(QStringLiteral("NumberInputConfirmButton")));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/taking-order")));
    ASSERT_TRUE(twoDishesOneByOne()) << (held() ? held()->detailList().size() : -1) << " lines held, the stand-in "
                                     << (held() ? kept(held()->id).detailList().size() : -1);
    EXPECT_EQ(kept(held()->id).detailList().size(), 2);
}

// Print Check on the payment page: the unsent lines go to the kitchen first, and the check
// prints through the order server's print service.
TEST_P(StandinCounterRoad, PrintCheckSendsThenPrints)
{
    ASSERT_TRUE(startAtStoreHome());
    ASSERT_TRUE(toGoWithTwoDishes());
    const QString id = held()->id;
    ASSERT_TRUE(tap(QStringLiteral("TakingOrderPayButton")) && waitForRoute(QStringLiteral("/payment")));
    ASSERT_TRUE(tap(QStringLiteral("PaymentPageMiddle_printCheck")) &&
                tap(QStringLiteral("NoticeDialogConfirmButton")));
    ASSERT_TRUE(testutil::waitUntil([&] { return standin.countOf("POST", "/v2/order/print") >= 1; }, 10000))
        << "the check was never printed";
    for (const OrderDetail& line : kept(id).detailList()) EXPECT_EQ(line.sendStatus, "sent");
    settle();
    screenshot(QStringLiteral("standin_counter_print_check"));
}

// Two counters on one stand-in: this one and a second counter, the real program in a process of
// its own under its own terminal name. An order changed here shows on the other's orders overview
// within a second, by the stand-in's event (the overview does not poll); while the order is open
// here the other is refused it, and told; once it is let go here the other opens it.
TEST_P(StandinCounterRoad, AnotherCounterFollowsAChangeWithinASecondAndIsRefusedTheOrderOpenHere)
{
    ASSERT_TRUE(startAtStoreHome());
    ASSERT_TRUE(toGoWithTwoDishes());
    const QString id = held()->id;
    const QString other = QStringLiteral("counter-b");
    ASSERT_TRUE(startSecondCounter(other));
    const auto there = [&] { return windowTexts().join(QLatin1Char('\n')).toStdString(); };
    // Its orders overview, with the order taken here.
    tapInWindow(QStringLiteral("HeaderBarButton-dtw"));
    managerPasscodeInWindow();
    const QString twoDishes = MathUtils::currencyFormat(held()->totalAmount);
    ASSERT_TRUE(windowShows(twoDishes, 15000))
        << "the other counter's overview lists " << twoDishes.toStdString() << "; it shows:\n"
        << there();
    const auto listsAsked = [&] {
        return std::count_if(standin.requests().cbegin(), standin.requests().cend(), [&](const auto& r) {
            return r.header("pos_id") == other.toUtf8() && r.rawPath == "/api/order/date";
        });
    };
    const auto listedBefore = listsAsked();

    // A third dish here: the stand-in tells every terminal, and the other's overview has it.
    ASSERT_TRUE(dishes({QStringLiteral("ItemButton_1003")}));
    QElapsedTimer since;
    since.start();
    const QString threeDishes = MathUtils::currencyFormat(held()->totalAmount);
    ASSERT_NE(threeDishes, twoDishes);
    // On a slow server its reload's two answers in a row (the last close-out time, then the list)
    // come 2 s late each.
    const int within = 1000 + (slow() ? 2 * kSlowAnswerMs : 0);
    ASSERT_TRUE(testutil::waitUntil([&] { return windowTexts().contains(threeDishes); }, within))
        << "after " << since.elapsed() << " ms the other counter shows:\n"
        << there();
    EXPECT_GT(listsAsked(), listedBefore) << "the other counter showed the change without asking for the list";

    // Still open here: the other counter is refused it, with the failure alert.
    const QString refused = Translator::tr(QStringLiteral("failure.serverRefused"));
    expectNotice(refused);
    tapInWindow(QStringLiteral("PreviewOrder-") + id);
    tapInWindow(QStringLiteral("OrderPreviewActionButton_load"));
    ASSERT_TRUE(windowShows(refused, 10000)) << "the other counter shows:\n" << there();
    EXPECT_EQ(standin.heldBy(id), LocalStorage::deviceId()) << "the refused counter took the order";

    // Let go here (held for later): the other counter opens it.
    tapInWindow(QStringLiteral("StatusAlertOkButton"));
    ASSERT_TRUE(holdIt());
    ASSERT_TRUE(testutil::waitUntil([&] { return standin.heldBy(id) != LocalStorage::deviceId(); }, 10000));
    tapInWindow(QStringLiteral("PreviewOrder-") + id);
    tapInWindow(QStringLiteral("OrderPreviewActionButton_load"));
    ASSERT_TRUE(testutil::waitUntil([&] { return standin.heldBy(id) == other; }, 10000 * (slow() ? 4 : 1)))
        << "held by " << standin.heldBy(id).toStdString() << "; the other counter shows:\n"
        << there();
    // Past its staff gate its order entry shows the order: the three dishes' subtotal (the
    // overview shows totals only) and total.
    managerPasscodeInWindow();
    const QString subtotal = MathUtils::currencyFormat(kept(id).subtotalAmount);
    EXPECT_TRUE(windowShows(subtotal, 10000) && windowTexts().contains(threeDishes))
        << "the other counter's order entry shows " << subtotal.toStdString() << "; it shows:\n"
        << there();
    settle();
    screenshot(QStringLiteral("standin_counter_beside_another"));
}

}  // namespace

namespace {

using Fault = StandinOrderServer::Fault;

// The order server slow: every step of the order and its money answers 2 s late, and a second
// tap on Pay while the first is out pays once.
TEST_P(StandinCounterRoad, SlowServerTakesOneOrderAndOnePayment)
{
    for (const char* path : {"/api/order", "/v3/details", "/v2/payment/cash"})
        standin.addFault({Fault::Kind::Late, path, 0, 2000});
    ASSERT_TRUE(startAtStoreHome());
    ASSERT_TRUE(tap(QStringLiteral("homeButton_togo")) && managerPasscode());
    ASSERT_TRUE(waitForRoute(QStringLiteral("/taking-order"), 10000));
    ASSERT_TRUE(testutil::waitUntil([&] { return held() != nullptr; }, 10000));
    ASSERT_TRUE(tap(QStringLiteral("CategoryTab_1")) && tap(QStringLiteral("ItemButton_1001")));
    ASSERT_TRUE(testutil::waitUntil([&] { return held() && held()->detailList().size() == 1; }, 10000));
    const QString id = held()->id;
    ASSERT_TRUE(tap(QStringLiteral("TakingOrderPayButton")) && waitForRoute(QStringLiteral("/payment")));
    ASSERT_TRUE(tap(QStringLiteral("payCash")));
    ASSERT_TRUE(tap(QStringLiteral("payCash")));
    ASSERT_TRUE(testutil::waitUntil([&] { return kept(id).orderStatus == OrderStatus::Paid; }, 10000));
    ASSERT_TRUE(tap(QStringLiteral("PaymentCompleteDoneButton"), 10000));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/taking-order"), 10000));
    EXPECT_EQ(standin.countOf("POST", "/v2/payment/cash"), 1);
    EXPECT_EQ(kept(id).paymentList.size(), 1);
    ASSERT_TRUE(testutil::waitUntil([&] { return held() && held()->id != id; }, 10000)) << "no next order";
    settle();
    screenshot(QStringLiteral("standin_counter_slow_server"));
}

// The cash posting is taken but its answer is lost: the counter looks the order up, finds it
// paid and completes it; one order, one payment, and the cash never posted again. Found paid,
// nothing failed: no alert invites a retry (the road fails on any).
TEST_P(StandinCounterRoad, CashAnswerLostAfterTheServerTookIt)
{
    standin.addFault({Fault::Kind::DropAfterActing, "/v2/payment/cash", 1, 0});
    ASSERT_TRUE(startAtStoreHome());
    ASSERT_TRUE(toGoWithTwoDishes());
    const QString id = held()->id;
    ASSERT_TRUE(tap(QStringLiteral("TakingOrderPayButton")) && waitForRoute(QStringLiteral("/payment")));
    ASSERT_TRUE(tap(QStringLiteral("payCash")));
    ASSERT_TRUE(expectShown(QStringLiteral("PaymentCompleteDialog"), 10000));
    settle();
    screenshot(QStringLiteral("standin_counter_cash_answer_lost"));
    EXPECT_TRUE(noticesSeen().isEmpty()) << noticesSeen().join(QLatin1Char('\n')).toStdString();
    ASSERT_TRUE(completeThenNext());
    EXPECT_EQ(standin.countOf("POST", "/v2/payment/cash"), 1);
    EXPECT_EQ(kept(id).paymentList.size(), 1);
    EXPECT_EQ(OrderStatusWire::text(kept(id).orderStatus), "paid");
    int withLines = 0;
    for (const Order& o : standin.orders()) withLines += o.detailList().isEmpty() ? 0 : 1;
    EXPECT_EQ(withLines, 1) << "one order";
}

INSTANTIATE_STANDIN_PACES(StandinCounterRoad);

}  // namespace
