#include <gtest/gtest.h>

#include "standin_counter_road.h"
#include "standin_pace.h"

#include <QLabel>

#include "extensions/cents.h"
#include "ui/floor_taps.h"
#include "ui/general/landscape_pos/pages/payment_page/widgets/payment_page_right.h"
#include "ui/general/landscape_pos/widgets/dialogs/temporary_table_dialog.h"
#include "utils/translator.h"

// More of the counter's roads on a store's order server: a surcharge, a special request, a
// temporary table, a reprint, and a card posting whose answer is lost. Each checks what the stand-in holds after it.
namespace {

using Fault = StandinOrderServer::Fault;

class StandinCounterMoreRoad : public PacedRoad<StoreCounterRoad> {
protected:
    void SetUp() override
    {
        StoreCounterRoad::SetUp();
        pace(standin);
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
            if (w->objectName().startsWith(QLatin1String("SpecialRequestItem_")) && w->isVisible())
                return (request = w) != nullptr;
        return false;
    })) << tappable().join(QLatin1Char(' ')).toStdString();
    ASSERT_TRUE(tap(request->objectName()));
    const auto requestsOn = [](const Order& o, const QString& lineId) -> qsizetype {
        for (const OrderDetail& d : o.detailList())
            if (d.id == lineId) return d.specialRequestList.size();
        return -1;
    };
    ASSERT_TRUE(testutil::waitUntil([&] { return requestsOn(kept(id), line) == 1; }, 10000))
        << requestsOn(kept(id), line);
    ASSERT_TRUE(testutil::waitUntil([&] { return held() && requestsOn(*held(), line) == 1; }, 10000))
        << (held() ? requestsOn(*held(), line) : -2);
    ASSERT_TRUE(tap(QStringLiteral("SpecialRequestDoneButton")));
    settle();
    screenshot(QStringLiteral("standin_counter_special_request"));
}

// A temporary table: named, seated, sent; then found again in the temporary tables' list.
TEST_P(StandinCounterMoreRoad, TemporaryTableFoundAgainInItsList)
{
    ASSERT_TRUE(startAtStoreHome());
    ASSERT_TRUE(newOrder("dinein") && waitForRoute(QStringLiteral("/dine-in")));
    ASSERT_TRUE(tap(QStringLiteral("NewTemporaryTableButton")));
    ASSERT_TRUE(type(QStringLiteral("TextInputField"), QStringLiteral("Patio")) &&
                tap(QStringLiteral("TextInputDialogConfirmButton")));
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
    ASSERT_TRUE(keptPaid(id)) << OrderStatusWire::text(kept(id).orderStatus).toStdString();
    ASSERT_TRUE(expectShown(QStringLiteral("PaymentCompleteDoneButton"), 10000))
        << noticesSeen().join(QLatin1Char('\n')).toStdString();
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
