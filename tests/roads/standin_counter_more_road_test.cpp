#include <gtest/gtest.h>

#include "standin_checks.h"
#include "standin_counter_road.h"
#include "standin_pace.h"

#include <QLabel>

#include "extensions/cents.h"
#include "ui/floor_taps.h"
#include "ui/general/landscape_pos/pages/payment_page/widgets/payment_page_right.h"
#include "ui/general/landscape_pos/widgets/dialogs/temporary_table_dialog.h"
#include "utils/translator.h"

// More of the counter's roads on a store's order server: a surcharge, a special request, part
// cash then card, the splits by item, by seat and by amount, a temporary table, a reprint, and a card
// posting whose answer is lost. Each checks what the stand-in holds after it.
namespace {

using Fault = StandinOrderServer::Fault;

class StandinCounterMoreRoad : public PacedRoad<StoreCounterRoad> {
protected:
    void SetUp() override
    {
        StoreCounterRoad::SetUp();
        pace(standin);
    }
    QList<Order> checksOf(const QString& group) const { return ::checksOf(standin, group); }
    // The split page from the payment page (the lines go to the kitchen first).
    bool toSplit()
    {
        return tap(QStringLiteral("PaymentPageMiddle_split")) && tap(QStringLiteral("NoticeDialogConfirmButton")) &&
               waitForRoute(QStringLiteral("/split-check"));
    }
    // Each check of the group paid in cash on the payment page, one after the other; the last
    // completion shows in the picture, and its Done leads to `after`.
    void payEachCheckInCash(const QString& group, int count, const QString& picture,
                            const QString& after = QStringLiteral("/taking-order"))
    {
        for (int paid = 1; paid <= count; ++paid) {
            ASSERT_TRUE(testutil::waitUntil([&] { return held() && held()->orderStatus == QLatin1String("open"); }, 10000));
            const QString check = held()->id;
            ASSERT_TRUE(tap(QStringLiteral("payCash")));
            ASSERT_TRUE(keptPaid(check)) << "check " << paid;
            ASSERT_TRUE(expectShown(QStringLiteral("PaymentCompleteDoneButton"), 10000));
            if (paid == count) {
                settle();
                screenshot(picture);
            }
            ASSERT_TRUE(tap(QStringLiteral("PaymentCompleteDoneButton"), 10000));
        }
        ASSERT_TRUE(waitForRoute(after, 10000));
        for (const Order& check : checksOf(group)) EXPECT_EQ(check.orderStatus, "paid") << check.id.toStdString();
    }
    static qint64 paidOn(const Order& o)
    {
        qint64 cents = 0;
        for (const PaymentDetail& p : o.paymentList) cents += Cents::fromAmount(p.paidAmount);
        return cents;
    }
    int prints() const
    {
        int n = 0;
        for (const auto& r : standin.requests())
            n += r.method == "POST" && (r.rawPath == "/v2/order/print" || r.rawPath.startsWith("/v3/print/") ||
                                        r.rawPath.startsWith("/api/printv2/"))
                     ? 1
                     : 0;
        return n;
    }
};

// A surcharge from the payment page's more actions: two dollars on the total, paid in cash.
TEST_P(StandinCounterMoreRoad, SurchargeThenExactCash)
{
    ASSERT_TRUE(startAtStoreHome());
    ASSERT_TRUE(toGoWithTwoDishes());
    const QString id = held()->id;
    const qint64 before = cents(held()->totalAmount);
    ASSERT_TRUE(toPayment());
    ASSERT_TRUE(tap(QStringLiteral("PaymentPageMiddle_surcharge")));
    // The store's second quick amount: $2.00.
    ASSERT_TRUE(tap(QStringLiteral("DiscountSurchargeQuickButton_2")));
    ASSERT_TRUE(testutil::waitUntil([&] { return cents(kept(id).totalAmount) == before + 200; }, 10000))
        << cents(kept(id).totalAmount);
    ASSERT_EQ(kept(id).surchargeList.size(), 1);
    EXPECT_EQ(Cents::fromAmount(kept(id).surchargeList[0].amount), 200);
    ASSERT_TRUE(testutil::waitUntil([&] { return balanceCents() == before + 200; })) << balanceCents();
    settle();
    screenshot(QStringLiteral("standin_counter_surcharge"));
    ASSERT_TRUE(tap(QStringLiteral("payCash")));
    ASSERT_TRUE(keptPaid(id));
    EXPECT_EQ(paidOn(kept(id)), before + 200);
    ASSERT_TRUE(tap(QStringLiteral("PaymentCompleteDoneButton"), 10000));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/taking-order"), 10000));
}

// A special request on the dish just added: the stand-in keeps it on the line, and the line
// shows it (the echo of the save keeps the line selected, so the action stays on).
TEST_P(StandinCounterMoreRoad, SpecialRequestOnTheNewLine)
{
    ASSERT_TRUE(startAtStoreHome());
    ASSERT_TRUE(newOrder("togo") && waitForRoute(QStringLiteral("/taking-order"), 10000));
    ASSERT_TRUE(dishes({QStringLiteral("ItemButton_1001")}));
    const QString id = held()->id;
    const QString line = held()->detailList().first().id.value_or(QString());
    ASSERT_TRUE(tap(QStringLiteral("TakingOrderPageMiddle_SpecialRequest")));
    ASSERT_TRUE(expectShown(QStringLiteral("SpecialRequestView")));
    // The first request of the first group.
    QWidget* request = nullptr;
    ASSERT_TRUE(testutil::waitUntil([&] {
        for (QWidget* w : window()->findChildren<QWidget*>())
            if (w->objectName().startsWith(QLatin1String("SpecialRequestItem_")) && w->isVisible()) return (request = w) != nullptr;
        return false;
    })) << tappable().join(QLatin1Char(' ')).toStdString();
    ASSERT_TRUE(tap(request->objectName()));
    const auto requestsOn = [](const Order& o, const QString& lineId) -> qsizetype {
        for (const OrderDetail& d : o.detailList())
            if (d.id == lineId) return d.specialRequestList.size();
        return -1;
    };
    ASSERT_TRUE(testutil::waitUntil([&] { return requestsOn(kept(id), line) == 1; }, 10000)) << requestsOn(kept(id), line);
    ASSERT_TRUE(testutil::waitUntil([&] { return held() && requestsOn(*held(), line) == 1; }, 10000))
        << (held() ? requestsOn(*held(), line) : -2);
    ASSERT_TRUE(tap(QStringLiteral("SpecialRequestDoneButton")));
    settle();
    screenshot(QStringLiteral("standin_counter_special_request"));
}

// Ten dollars in cash, then the card pays the rest on the PAX terminal.
TEST_P(StandinCounterMoreRoad, PartCashThenCard)
{
    ASSERT_TRUE(startAtStoreHome(withPax()));
    ASSERT_TRUE(toGoWithTwoDishes());
    const QString id = held()->id;
    const qint64 due = balanceCents();
    ASSERT_GT(due, 1000);
    ASSERT_TRUE(toPayment());
    ASSERT_TRUE(cashDollars(10) && tap(QStringLiteral("payCash")));
    ASSERT_TRUE(testutil::waitUntil([&] { return Cents::fromAmount(kept(id).balanceAmount) == due - 1000; }, 10000));
    ASSERT_TRUE(testutil::waitUntil([&] { return balanceCents() == due - 1000; })) << balanceCents();
    EXPECT_EQ(kept(id).orderStatus, "open");
    ASSERT_TRUE(tap(PaymentPageRight::tenderButtonName(kCard)));
    ASSERT_TRUE(keptPaid(id)) << kept(id).orderStatus.toStdString();
    ASSERT_EQ(pax.frames.size(), 1);
    EXPECT_EQ(paxsale::readSale(pax.frames[0]).amountCents, due - 1000);
    ASSERT_EQ(standin.cardRecords().size(), 1);
    const Order paid = kept(id);
    ASSERT_EQ(paid.paymentList.size(), 2);
    EXPECT_EQ(paid.paymentList[0].paymentType, "cash");
    EXPECT_EQ(paid.paymentList[1].paymentType, "credit");
    EXPECT_EQ(paidOn(paid), due);
    ASSERT_TRUE(expectShown(QStringLiteral("PaymentCompleteDoneButton"), 10000));
    settle();
    screenshot(QStringLiteral("standin_counter_part_cash_then_card"));
    ASSERT_TRUE(tap(QStringLiteral("PaymentCompleteDoneButton"), 10000));
}

// Split by item: each dish on a check of its own, each check paid in cash.
TEST_P(StandinCounterMoreRoad, SplitByItemEachCheckPaid)
{
    ASSERT_TRUE(startAtStoreHome());
    ASSERT_TRUE(toGoWithTwoDishes());
    const QString id = held()->id;
    const qint64 total = cents(held()->totalAmount);
    const QList<OrderDetail> lines = held()->detailList();
    ASSERT_TRUE(toPayment() && toSplit());
    ASSERT_TRUE(tap(QStringLiteral("SplitCheckTab_item")));
    for (int unit = 0; unit < 2; ++unit)
        ASSERT_TRUE(tap(QStringLiteral("SplitDishUnit_%1").arg(unit)) && tap(QStringLiteral("SplitDishCheck_%1").arg(unit)));
    ASSERT_TRUE(tap(QStringLiteral("confirmSplit")));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/payment"), 10000));
    ASSERT_TRUE(testutil::waitUntil([&] { return checksOf(id).size() == 2; }, 10000)) << checksOf(id).size();
    const QList<Order> checks = checksOf(id);
    for (int c = 0; c < 2; ++c) {
        ASSERT_EQ(checks[c].detailList().size(), 1) << "check " << c;
        EXPECT_EQ(checks[c].detailList()[0].menuItemID, lines[c].menuItemID) << "check " << c;
    }
    EXPECT_EQ(cents(checks[0].totalAmount) + cents(checks[1].totalAmount), total);
    payEachCheckInCash(id, 2, QStringLiteral("standin_counter_split_by_item"));
    qint64 paid = 0;
    for (const Order& check : checksOf(id)) paid += paidOn(check);
    EXPECT_EQ(paid, total);
}

// A table of three in a store that orders by seat: a dish on each guest's seat, then split by
// seat: a check for each seat, each paid in cash with one payment.
TEST_P(StandinCounterMoreRoad, SplitBySeatEachCheckPaid)
{
    standin.configure([](Json& data) { data["posDisplaySetting"]["orderBySeat"] = true; });
    ASSERT_TRUE(startAtStoreHome());
    ASSERT_TRUE(newOrder("dinein") && waitForRoute(QStringLiteral("/dine-in")));
    ASSERT_TRUE(floortest::tapTable(window(), FloorTable::objectNameFor(QStringLiteral("T1"))));
    ASSERT_TRUE(tap(QStringLiteral("NumberInputButton_3")) && tap(QStringLiteral("NumberInputConfirmButton")));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/taking-order"), 10000));
    ASSERT_TRUE(testutil::waitUntil([&] { return held() && !held()->id.isEmpty(); }, 10000));
    const QString id = held()->id;
    // The order to ordering by seat: the shared seat and one for each guest.
    ASSERT_TRUE(tap(QStringLiteral("TakingOrderPageMiddle_AssignSeat")));
    ASSERT_TRUE(testutil::waitUntil([&] { return held() && held()->seatList.size() == 4; }, 10000))
        << (held() ? held()->seatList.size() : -1);
    const QStringList onSeats = {QStringLiteral("ItemButton_1001"), QStringLiteral("ItemButton_1002"), QStringLiteral("ItemButton_1001")};
    for (int seat = 1; seat <= 3; ++seat)
        ASSERT_TRUE(tap(QStringLiteral("OrderSeatPanelSeat_%1").arg(seat)) && dishes({onSeats[seat - 1]})) << "seat " << seat;
    const Order before = kept(id);
    ASSERT_EQ(before.seatList.size(), 4);
    EXPECT_TRUE(before.seatList[0].detailsList.isEmpty()) << "nothing on the shared seat";
    for (int seat = 1; seat <= 3; ++seat) ASSERT_EQ(before.seatList[seat].detailsList.size(), 1) << "seat " << seat;
    const qint64 total = cents(before.totalAmount);

    ASSERT_TRUE(toPayment() && toSplit());
    ASSERT_TRUE(tap(QStringLiteral("SplitCheckTab_seat")));
    ASSERT_TRUE(tap(QStringLiteral("confirmSplit")));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/payment"), 10000));
    ASSERT_TRUE(testutil::waitUntil([&] { return checksOf(id).size() == 3; }, 10000)) << checksOf(id).size();
    const QList<Order> checks = checksOf(id);
    qint64 split = 0;
    for (int c = 0; c < 3; ++c) {
        ASSERT_EQ(checks[c].detailList().size(), 1) << "check " << c;
        EXPECT_EQ(checks[c].detailList()[0].menuItemID, before.seatList[c + 1].detailsList[0].menuItemID) << "check " << c;
        split += cents(checks[c].totalAmount);
    }
    EXPECT_EQ(split, total);
    // A table's last check done: back to the floor.
    payEachCheckInCash(id, 3, QStringLiteral("standin_counter_split_by_seat"), QStringLiteral("/dine-in"));
    qint64 paid = 0;
    for (const Order& check : checksOf(id)) {
        EXPECT_EQ(check.paymentList.size(), 1) << check.id.toStdString();
        paid += paidOn(check);
    }
    EXPECT_EQ(paid, total);
}

// Split by amount: ten dollars on the first check, the remainder on the second, each paid.
TEST_P(StandinCounterMoreRoad, SplitByAmountEachCheckPaid)
{
    ASSERT_TRUE(startAtStoreHome());
    ASSERT_TRUE(toGoWithTwoDishes());
    const QString id = held()->id;
    const qint64 total = cents(held()->totalAmount);
    ASSERT_TRUE(toPayment() && toSplit());
    ASSERT_TRUE(tap(QStringLiteral("SplitCheckTab_custom")));
    ASSERT_TRUE(tapKeys(QStringLiteral("NumberKeyPad_"), QStringLiteral("1000")) && tap(QStringLiteral("SplitCustomAdd")));
    ASSERT_TRUE(tap(QStringLiteral("SplitCustomRemainder")));
    ASSERT_TRUE(tap(QStringLiteral("confirmSplit")));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/payment"), 10000));
    ASSERT_TRUE(testutil::waitUntil([&] { return checksOf(id).size() == 2; }, 10000)) << checksOf(id).size();
    const QList<Order> checks = checksOf(id);
    EXPECT_EQ(cents(checks[0].totalAmount), 1000);
    EXPECT_EQ(cents(checks[1].totalAmount), total - 1000);
    payEachCheckInCash(id, 2, QStringLiteral("standin_counter_split_by_amount"));
    EXPECT_EQ(paidOn(kept(checks[0].id)), 1000);
    EXPECT_EQ(paidOn(kept(checks[1].id)), total - 1000);
}

// A temporary table: named, seated, sent; then found again in the temporary tables' list.
TEST_P(StandinCounterMoreRoad, TemporaryTableFoundAgainInItsList)
{
    ASSERT_TRUE(startAtStoreHome());
    ASSERT_TRUE(newOrder("dinein") && waitForRoute(QStringLiteral("/dine-in")));
    ASSERT_TRUE(tap(QStringLiteral("NewTemporaryTableButton")));
    ASSERT_TRUE(type(QStringLiteral("TextInputField"), QStringLiteral("Patio")) && tap(QStringLiteral("TextInputDialogConfirmButton")));
    ASSERT_TRUE(tap(QStringLiteral("NumberInputButton_2")) && tap(QStringLiteral("NumberInputConfirmButton")));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/taking-order"), 10000));
    ASSERT_TRUE(dishes({QStringLiteral("ItemButton_1001")}));
    const QString id = held()->id;
    EXPECT_EQ(kept(id).tableName.value_or(QString()), "Patio");
    ASSERT_TRUE(tap(QStringLiteral("TakingOrderSendButton")));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/dine-in"), 10000));
    ASSERT_TRUE(tap(QStringLiteral("TemporaryTablesButton")));
    ASSERT_TRUE(expectShown(TemporaryTableDialog::rowName(id), 10000));
    settle();
    screenshot(QStringLiteral("standin_counter_temporary_tables"));
    ASSERT_TRUE(tap(TemporaryTableDialog::rowName(id)));
    // The order's preview, as its table's would show.
    ASSERT_TRUE(expectShown(QStringLiteral("OrderPreview"), 10000));
    ASSERT_TRUE(expectShown(QStringLiteral("OrderPreviewActionButton_pay"), 10000));
}

// A paid order's receipt printed again from the orders overview's closed orders.
TEST_P(StandinCounterMoreRoad, PaidOrderReprintedFromTheOverview)
{
    ASSERT_TRUE(startAtStoreHome());
    ASSERT_TRUE(toGoWithTwoDishes());
    const QString id = held()->id;
    ASSERT_TRUE(toPayment() && tap(QStringLiteral("payCash")));
    ASSERT_TRUE(keptPaid(id));
    ASSERT_TRUE(tap(QStringLiteral("PaymentCompleteDoneButton"), 10000));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/taking-order"), 10000));
    ASSERT_TRUE(tap(QStringLiteral("HeaderBarButton-dtw")) && waitForRoute(QStringLiteral("/orders-overview")));
    ASSERT_TRUE(tap(QStringLiteral("status-closed")));
    ASSERT_TRUE(tap(QStringLiteral("PreviewOrder-") + id, 10000));
    const int before = prints();
    ASSERT_TRUE(tap(QStringLiteral("OrderPreviewActionButton_print")));
    ASSERT_TRUE(testutil::waitUntil([&] { return prints() > before; }, 10000)) << "the receipt was never printed again";
    settle();
    screenshot(QStringLiteral("standin_counter_reprint"));
    EXPECT_EQ(kept(id).paymentList.size(), 1) << "a reprint moves no money";
}

// The card's record is taken but its answer is lost: one approval, one card record, one
// payment, one order, and the counter completes the order.
TEST_P(StandinCounterMoreRoad, CardRecordAnswerLostAfterTheServerTookIt)
{
    standin.addFault({Fault::Kind::DropAfterActing, "/v2/payment/credit-card", 1, 0});
    ASSERT_TRUE(startAtStoreHome(withPax()));
    ASSERT_TRUE(toGoWithTwoDishes());
    const QString id = held()->id;
    const qint64 due = balanceCents();
    ASSERT_TRUE(toPayment());
    ASSERT_TRUE(tap(PaymentPageRight::tenderButtonName(kCard)));
    ASSERT_TRUE(keptPaid(id)) << kept(id).orderStatus.toStdString();
    ASSERT_TRUE(expectShown(QStringLiteral("PaymentCompleteDoneButton"), 10000)) << noticesSeen().join(QLatin1Char('\n')).toStdString();
    settle();
    screenshot(QStringLiteral("standin_counter_card_answer_lost"));
    ASSERT_TRUE(tap(QStringLiteral("PaymentCompleteDoneButton"), 10000));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/taking-order"), 10000));
    EXPECT_EQ(pax.frames.size(), 1) << "one approval";
    EXPECT_EQ(standin.cardRecords().size(), 1) << "one card record";
    ASSERT_EQ(kept(id).paymentList.size(), 1) << "one payment";
    EXPECT_EQ(Cents::fromAmount(kept(id).paymentList[0].paidAmount), due);
    int withLines = 0;
    for (const Order& o : standin.orders()) withLines += o.detailList().isEmpty() ? 0 : 1;
    EXPECT_EQ(withLines, 1) << "one order";
}

INSTANTIATE_STANDIN_PACES(StandinCounterMoreRoad);

}  // namespace
