#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "extensions/cents.h"
#include "local_storage/local_storage.h"
#include "models/general/pos_terminal_setting/pos_terminal_setting.h"
#include "standin_checks.h"
#include "standin_counter_road.h"
#include "standin_pace.h"
#include "ui/floor_taps.h"
#include "ui/general/landscape_pos/pages/payment_page/widgets/payment_page_right.h"
#include "ui/general/landscape_pos/widgets/payment_info_view.h"
#include "utils/math_utils.h"

// A manager's day on the counter against a store's order server: a paid order reopened and paid
// again, a card-paid order voided, the orders overview showing a split's checks and finding them,
// and a split table freed by its last check. Each checks what the stand-in holds after it.
namespace {

class StandinReopenVoidRoad : public PacedRoad<StoreCounterRoad> {
protected:
    void SetUp() override
    {
        StoreCounterRoad::SetUp();
        pace(standin);
    }
    // The orders overview from the app bar, and the order's preview there.
    bool previewFromTheOverview(const QString& id)
    {
        return tap(QStringLiteral("HeaderBarButton-dtw")) && waitForRoute(QStringLiteral("/orders-overview")) &&
               tap(QStringLiteral("PreviewOrder-") + id, 10000);
    }
    // Paid in cash as it stands, then Done, and the counter on its next order.
    bool paidInCash(const QString& id)
    {
        return tap(QStringLiteral("payCash")) && keptPaid(id) &&
               tap(QStringLiteral("PaymentCompleteDoneButton"), 10000) &&
               waitForRoute(QStringLiteral("/taking-order"), 10000);
    }
    // The status the floor shows for the table ("" when free or not shown).
    QString tableStatus(const QString& table) const
    {
        const FloorTable* shown = FloorTable::named(window(), FloorTable::objectNameFor(table));
        return shown ? shown->table().tableStatus.value_or(QString()) : QString();
    }
};

// Reopen on a cash-paid order gives the money back and leaves the order open owing its total;
// the overview opens it again for payment, and it is paid a second time.
TEST_P(StandinReopenVoidRoad, PaidOrderReopenedThenPaidAgain)
{
    ASSERT_TRUE(startAtStoreHome());
    ASSERT_TRUE(toGoWithTwoDishes());
    const QString id = held()->id;
    const qint64 total = cents(held()->totalAmount);
    ASSERT_TRUE(toPayment() && paidInCash(id));

    ASSERT_TRUE(previewFromTheOverview(id));
    ASSERT_TRUE(tap(QStringLiteral("OrderPreviewActionButton_reopen")));
    ASSERT_TRUE(tap(QStringLiteral("ConfirmDialogYesButton")));
    ASSERT_TRUE(expectShown(QStringLiteral("SuccessfulAlert"), 10000))
        << noticesSeen().join(QLatin1Char('\n')).toStdString();
    ASSERT_TRUE(tap(QStringLiteral("StatusAlertOkButton")));
    EXPECT_EQ(OrderStatusWire::text(kept(id).orderStatus), "open");
    EXPECT_TRUE(kept(id).paymentList.isEmpty());
    EXPECT_EQ(Cents::fromAmount(kept(id).balanceAmount), total);
    EXPECT_TRUE(testutil::waitUntil([&] { return standin.heldBy(id).isEmpty(); }, 10000))
        << "the reopen releases the order";

    ASSERT_TRUE(tap(QStringLiteral("PreviewOrder-") + id, 10000));
    ASSERT_TRUE(tap(QStringLiteral("OrderPreviewActionButton_pay")) && waitForRoute(QStringLiteral("/payment"), 10000));
    ASSERT_TRUE(testutil::waitUntil([&] { return held() && held()->id == id && balanceCents() == total; }, 10000));
    ASSERT_TRUE(tap(QStringLiteral("payCash")) && keptPaid(id));
    ASSERT_TRUE(expectShown(QStringLiteral("PaymentCompleteDoneButton"), 10000));
    EXPECT_EQ(paidOn(kept(id)), total);
    EXPECT_EQ(standin.countOf("POST", "/v2/payment/cash"), 2);
    settle();
    screenshot(QStringLiteral("standin_manager_reopened_paid_again"));
    ASSERT_TRUE(tap(QStringLiteral("PaymentCompleteDoneButton"), 10000));
}

// A void of a card-paid order from the overview: the card goes back on its terminal, its void is
// recorded, and the order is void with the reason chosen.
TEST_P(StandinReopenVoidRoad, CardPaidOrderVoided)
{
    ASSERT_TRUE(startAtStoreHome(withPax()));
    ASSERT_TRUE(toGoWithTwoDishes());
    const QString id = held()->id;
    ASSERT_TRUE(toPayment());
    ASSERT_TRUE(tap(PaymentPageRight::tenderButtonName(kCard)));
    ASSERT_TRUE(keptPaid(id)) << OrderStatusWire::text(kept(id).orderStatus).toStdString();
    ASSERT_TRUE(tap(QStringLiteral("PaymentCompleteDoneButton"), 10000) &&
                waitForRoute(QStringLiteral("/taking-order"), 10000));
    ASSERT_EQ(standin.cardRecords().size(), 1);

    ASSERT_TRUE(previewFromTheOverview(id));
    ASSERT_TRUE(tap(QStringLiteral("OrderPreviewActionButton_void_order")));
    ASSERT_TRUE(tap(QStringLiteral("ConfirmDialogYesButton")));
    ASSERT_TRUE(tap(QStringLiteral("DeleteReasonViewReason-0")) && tap(QStringLiteral("DeleteReasonViewOk")));
    ASSERT_TRUE(testutil::waitUntil([&] { return kept(id).orderStatus == OrderStatus::Void; }, 10000))
        << OrderStatusWire::text(kept(id).orderStatus).toStdString() << " | "
        << noticesSeen().join(QLatin1Char('\n')).toStdString();
    EXPECT_FALSE(kept(id).voidReason.value_or(QString()).isEmpty());
    EXPECT_EQ(pax.frames.size(), 2) << "the sale, then its void";
    ASSERT_EQ(standin.cardRecords().size(), 1);
    EXPECT_TRUE(standin.cardRecords()[0].voided);
    settle();
    screenshot(QStringLiteral("standin_manager_card_order_voided"));
}

// A dine-in table split evenly, each check paid in cash: the table stays taken while a check is
// to pay, and the last check frees it as an unsplit order does (the demo store cleans paid tables).
TEST_P(StandinReopenVoidRoad, SplitTableFreedByItsLastCheck)
{
    ASSERT_TRUE(startAtStoreHome());
    ASSERT_TRUE(tap(QStringLiteral("homeButton_dinein")) && managerPasscode());
    ASSERT_TRUE(tableThenOrder(QStringLiteral("T1")));
    ASSERT_TRUE(dishes({QStringLiteral("ItemButton_1001"), QStringLiteral("ItemButton_1002")}));
    const QString id = held()->id;
    ASSERT_TRUE(toPayment());
    ASSERT_TRUE(tap(QStringLiteral("PaymentPageMiddle_split")) && tap(QStringLiteral("NoticeDialogConfirmButton")) &&
                waitForRoute(QStringLiteral("/split-check")));
    ASSERT_TRUE(tap(QStringLiteral("confirmSplit")) && waitForRoute(QStringLiteral("/payment"), 10000));
    ASSERT_TRUE(testutil::waitUntil([&] { return checksOf(standin, id).size() == 2; }, 10000));

    for (int paid = 1; paid <= 2; ++paid) {
        ASSERT_TRUE(testutil::waitUntil([&] { return held() && held()->orderStatus == OrderStatus::Open; }, 10000));
        const QString check = held()->id;
        ASSERT_TRUE(tap(QStringLiteral("payCash")) && keptPaid(check)) << "check " << paid;
        if (paid == 1) {
            ASSERT_TRUE(tap(QStringLiteral("PaymentCompleteDoneButton"), 10000));
            EXPECT_EQ(standin.countOf("POST", "/v2/party/clear"), 0) << "a check is still to pay";
        }
    }
    ASSERT_TRUE(tap(QStringLiteral("PaymentCompleteDoneButton"), 10000));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/dine-in"), 10000));
    ASSERT_TRUE(testutil::waitUntil([&] { return tableStatus(QStringLiteral("T1")).isEmpty(); }, 10000))
        << tableStatus(QStringLiteral("T1")).toStdString();
    for (const Order& check : checksOf(standin, id))
        EXPECT_EQ(OrderStatusWire::text(check.orderStatus), "paid") << check.id.toStdString();
    settle();
    screenshot(QStringLiteral("standin_manager_split_table_freed"));

    // The free table seats new guests: it asks for them rather than opening a paid check.
    ASSERT_TRUE(tapTable(QStringLiteral("T1")));
    EXPECT_TRUE(expectShown(QStringLiteral("NumberInputConfirmButton"), 10000));
}

INSTANTIATE_STANDIN_PACES(StandinReopenVoidRoad);

// ---- the overview after each split kind ----

enum class SplitKind { Evenly, BySeat, ByItem, ByAmount };

struct OverviewCase {
    const char* name;
    SplitKind kind;
    StandinPace pace;
};

StandinPace paceOf(const OverviewCase& c)
{
    return c.pace;
}
void PrintTo(const OverviewCase& c, std::ostream* out)
{
    *out << c.name;
}

std::vector<OverviewCase> overviewCases()
{
    std::vector<OverviewCase> cases;
    for (const StandinPace pace : {StandinPace::Prompt, StandinPace::Slow})
        for (const auto& [name, kind] :
             {std::pair{"Evenly", SplitKind::Evenly}, std::pair{"BySeat", SplitKind::BySeat},
              std::pair{"ByItem", SplitKind::ByItem}, std::pair{"ByAmount", SplitKind::ByAmount}})
            cases.push_back({name, kind, pace});
    return cases;
}

class StandinSplitOverviewRoad : public PacedRoad<StoreCounterRoad, OverviewCase> {
protected:
    void SetUp() override
    {
        StoreCounterRoad::SetUp();
        pace(standin);
    }
    SplitKind kind() const { return GetParam().kind; }
    // The terminal shows split checks and combined orders in its overview.
    static void showingSplits()
    {
        PosTerminalSetting setting = LocalStorage::posTerminalSetting().value_or(PosTerminalSetting{});
        setting.generalSetting.order.showCombinedSplits = true;
        LocalStorage::setPosTerminalSetting(setting);
    }
    // The order of the row's kind: by seat a table of three with a dish on each guest's seat,
    // else a to-go order of two dishes.
    void order()
    {
        if (kind() != SplitKind::BySeat) {
            ASSERT_TRUE(toGoWithTwoDishes());
            return;
        }
        ASSERT_TRUE(tap(QStringLiteral("homeButton_dinein")) && managerPasscode());
        ASSERT_TRUE(tableThenOrder(QStringLiteral("T2"), 3));
        ASSERT_TRUE(tap(QStringLiteral("TakingOrderPageMiddle_AssignSeat")));
        ASSERT_TRUE(testutil::waitUntil([&] { return held() && held()->seatList.size() == 4; }, 10000));
        for (int seat = 1; seat <= 3; ++seat)
            ASSERT_TRUE(tap(QStringLiteral("OrderSeatPanelSeat_%1").arg(seat)) &&
                        dishes({QStringLiteral("ItemButton_1001")}))
                << "seat " << seat;
    }
    // The split of the row's kind from the payment page; its number of checks.
    int split()
    {
        if (!tap(QStringLiteral("PaymentPageMiddle_split")) || !tap(QStringLiteral("NoticeDialogConfirmButton")) ||
            !waitForRoute(QStringLiteral("/split-check")))
            return 0;
        switch (kind()) {
            case SplitKind::Evenly:
                break;
            case SplitKind::BySeat:
                if (!tap(QStringLiteral("SplitCheckTab_seat"))) return 0;
                return tap(QStringLiteral("confirmSplit")) ? 3 : 0;
            case SplitKind::ByItem:
                if (!tap(QStringLiteral("SplitCheckTab_item"))) return 0;
                for (int unit = 0; unit < 2; ++unit)
                    if (!tap(QStringLiteral("SplitDishUnit_%1").arg(unit)) ||
                        !tap(QStringLiteral("SplitDishCheck_%1").arg(unit)))
                        return 0;
                break;
            case SplitKind::ByAmount:
                // Ten dollars on the first check, the remainder on the second.
                if (!tap(QStringLiteral("SplitCheckTab_custom")) ||
                    !tapKeys(QStringLiteral("NumberKeyPad_"), QStringLiteral("1000")) ||
                    !tap(QStringLiteral("SplitCustomAdd")) || !tap(QStringLiteral("SplitCustomRemainder")))
                    return 0;
                break;
        }
        return tap(QStringLiteral("confirmSplit")) ? 2 : 0;
    }
    // The shown rows of the payment page's totals: label to amount.
    QMap<QString, qint64> shownTotals() const
    {
        QMap<QString, qint64> out;
        for (auto* view : window()->findChildren<PaymentInfoView*>())
            if (view->isVisible())
                for (const PaymentInfoView::Row& row : view->rows())
                    out[row.label] = Cents::fromAmount(
                        QString(row.amount).remove(QLatin1Char('$')).remove(QLatin1Char(',')).toDouble());
        return out;
    }
    // The overview's tiles of these orders that show.
    QStringList shownTiles(const QList<Order>& orders) const
    {
        QStringList out;
        for (const Order& o : orders) {
            auto* tile = window()->findChild<QWidget*>(QStringLiteral("OrdersOverviewTile-") + o.id);
            if (tile && tile->isVisible()) out << o.id;
        }
        return out;
    }
};

// The checks of a split, each paid in cash, then the overview with split checks shown: every
// check has its tile, and a search by the order's number finds them all.
TEST_P(StandinSplitOverviewRoad, ChecksShowInTheOverviewAndItsSearch)
{
    if (kind() == SplitKind::BySeat)
        standin.configure([](Json& data) { data["posDisplaySetting"]["orderBySeat"] = true; });
    ASSERT_TRUE(startAtStoreHome(showingSplits));
    ASSERT_NO_FATAL_FAILURE(order());
    const QString id = held()->id;
    const QString number = held()->orderNumber;
    const qint64 total = cents(held()->totalAmount);
    ASSERT_TRUE(toPayment());
    const int count = split();
    ASSERT_GT(count, 0);
    ASSERT_TRUE(waitForRoute(QStringLiteral("/payment"), 10000));
    ASSERT_TRUE(testutil::waitUntil([&] { return checksOf(standin, id).size() == count; }, 10000))
        << checksOf(standin, id).size();
    qint64 split = 0;
    for (const Order& check : checksOf(standin, id)) split += cents(check.totalAmount);
    EXPECT_EQ(split, total);

    for (int paid = 1; paid <= count; ++paid) {
        ASSERT_TRUE(testutil::waitUntil([&] { return held() && held()->orderStatus == OrderStatus::Open; }, 10000));
        // Each check's rows add up on the screen as on the stand-in.
        settle();
        const QMap<QString, qint64> rows = shownTotals();
        const Order check = kept(held()->id);
        EXPECT_EQ(rows.value(QStringLiteral("Subtotal")) + rows.value(QStringLiteral("Tax")),
                  rows.value(QStringLiteral("Total")))
            << "check " << paid;
        EXPECT_EQ(rows.value(QStringLiteral("Total")), cents(check.totalAmount)) << "check " << paid;
        ASSERT_TRUE(tap(QStringLiteral("payCash")) && keptPaid(check.id)) << "check " << paid;
        ASSERT_TRUE(tap(QStringLiteral("PaymentCompleteDoneButton"), 10000));
    }
    const QString next = kind() == SplitKind::BySeat ? QStringLiteral("/dine-in") : QStringLiteral("/taking-order");
    ASSERT_TRUE(waitForRoute(next, 10000));
    if (kind() == SplitKind::BySeat) {
        // The manager is signed in already: a to-go order opens at once.
        ASSERT_TRUE(tap(QStringLiteral("AppBarHomeButton")) && waitForRoute(QStringLiteral("/"), 10000));
        ASSERT_TRUE(tap(QStringLiteral("homeButton_togo")) && waitForRoute(QStringLiteral("/taking-order"), 10000));
    }

    const QList<Order> checks = checksOf(standin, id);
    ASSERT_TRUE(tap(QStringLiteral("HeaderBarButton-dtw")) && waitForRoute(QStringLiteral("/orders-overview")));
    ASSERT_TRUE(testutil::waitUntil([&] { return shownTiles(checks).size() == checks.size(); }, 10000))
        << shownTiles(checks).join(QLatin1Char(',')).toStdString();

    // The search by the order's number: its checks, every one.
    ASSERT_TRUE(tap(QStringLiteral("OrdersOverviewSearchButton")) && tap(QStringLiteral("OrdersOverviewSearchText")));
    ASSERT_TRUE(type(QStringLiteral("CustomItemNameField"), number) && tap(QStringLiteral("CustomItemConfirmButton")));
    ASSERT_TRUE(testutil::waitUntil([&] { return shownTiles(checks).size() == checks.size(); }, 10000))
        << shownTiles(checks).join(QLatin1Char(',')).toStdString();
    settle();
    screenshot(QStringLiteral("standin_manager_overview_") + QString::fromLatin1(GetParam().name));
}

INSTANTIATE_TEST_SUITE_P(Splits, StandinSplitOverviewRoad, ::testing::ValuesIn(overviewCases()),
                         [](const ::testing::TestParamInfo<OverviewCase>& info) {
                             return std::string(info.param.name) +
                                    (info.param.pace == StandinPace::Slow ? "_Slow" : "_Prompt");
                         });

}  // namespace
