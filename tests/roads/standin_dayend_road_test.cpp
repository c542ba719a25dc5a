#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLabel>

#include "constants/order_actions.h"
#include "extensions/cents.h"
#include "flows/pax_sale_frames.h"
#include "local_storage/local_storage.h"
#include "models/general/pos_terminal_setting/pos_terminal_setting.h"
#include "providers/close_out_report.h"
#include "providers/taking_order.h"
#include "road_program.h"
#include "services/flows/bar_tab.h"
#include "services/http/api_service/pax_api/pax_api.h"
#include "standin_counter_road.h"
#include "standin_handheld_road.h"
#include "standin_pace.h"
#include "support/standin_order_server.h"
#include "support/test_util.h"
#include "ui/floor_taps.h"
#include "ui/general/landscape_pos/pages/cc_transaction_page/cc_transaction_page.h"
#include "ui/general/landscape_pos/pages/closeout_page/closeout_page.h"
#include "ui/general/landscape_pos/pages/payment_page/widgets/payment_page_right.h"
#include "ui/general/landscape_pos/pages/summary_page/summary_page.h"
#include "ui/general/landscape_pos/widgets/report_table.h"
#include "ui/general/portrait_pos/widgets/options_modal.h"
#include "ui/shell/role_window.h"
#include "utils/math_utils.h"

// A store's other roads against the stand-in order server: the handheld composing dishes with
// options and a combo, a counter bar tab on the card terminal, and the day's end. Each figure on
// screen is checked against what the stand-in holds.
namespace {

// ---- the handheld: options and a combo

class StandinComposedLinesRoad : public StoreHandheldRoad {
protected:
    // An option or combo choice its grid paints, tapped where it is drawn.
    bool tapCell(const QString& name)
    {
        PortraitPosTakingOrderOptionsGrid* grid = nullptr;
        testutil::waitUntil([&] {
            for (auto* g : window()->findChildren<PortraitPosTakingOrderOptionsGrid*>())
                if (g->isVisible() && g->cellIndex(name) >= 0) grid = g;
            return grid != nullptr;
        });
        if (!grid) return ADD_FAILURE() << "no cell " << name.toStdString() << " shows", false;
        QTest::mouseClick(grid, Qt::LeftButton, {}, grid->cellRect(grid->cellIndex(name)).center());
        return true;
    }
};

TEST_P(StandinComposedLinesRoad, HandheldDishWithOptionsAndACombo)
{
    ASSERT_TRUE(pinAndFloor());
    ASSERT_TRUE(seat(QStringLiteral("T2"), 2));
    const QString id = held()->id;

    // Chicken Lo Mein, medium and with beef.
    ASSERT_TRUE(tap(QStringLiteral("PortraitPosTakingOrderMenuCategory-2")) &&
                tap(QStringLiteral("PortraitPosTakingOrderMenuItemCard-1017")) &&
                expectShown(QStringLiteral("PortraitPosTakingOrderOptionsModal")));
    ASSERT_TRUE(tapCell(QStringLiteral("PortraitPosTakingOrderOptionsModifier-102")) &&
                tapCell(QStringLiteral("PortraitPosTakingOrderOptionsModifier-202")));
    ASSERT_TRUE(tap(QStringLiteral("PortraitPosTakingOrderOptionsDone")));
    ASSERT_TRUE(testutil::waitUntil([&] { return lines() == 1; }, 10000)) << lines();
    // The lunch combo: each section's first choice comes chosen; another main, soup and drink.
    ASSERT_TRUE(tap(QStringLiteral("PortraitPosTakingOrderMenuCategory-4")) &&
                tap(QStringLiteral("PortraitPosTakingOrderMenuItemCard-1059")) &&
                expectShown(QStringLiteral("PortraitPosTakingOrderOptionsModal")));
    for (const char* choice :
         {"PortraitPosTakingOrderOptionsComboItem-0-0-1034", "PortraitPosTakingOrderOptionsComboItem-1-0-1010",
          "PortraitPosTakingOrderOptionsComboItem-2-0-1055"})
        ASSERT_TRUE(tap(QString::fromLatin1(choice)));
    ASSERT_TRUE(tap(QStringLiteral("PortraitPosTakingOrderOptionsDone")));
    ASSERT_TRUE(testutil::waitUntil([&] { return lines() == 2; }, 10000)) << lines();

    // Both went as composed lines, and the stand-in holds them as the handheld shows them.
    EXPECT_EQ(standin.countOf("PUT", "/v2/details"), 2);
    const QList<OrderDetail> onServer = kept(id).detailList();
    ASSERT_EQ(onServer.size(), 2);
    EXPECT_EQ(onServer[0].menuItemID, 1017);
    EXPECT_EQ(onServer[0].modifierList.size(), 2);
    EXPECT_EQ(onServer[1].menuItemID, 1059);
    QList<int> parts;
    for (const OrderComboDetail& part : onServer[1].comboDetailsList) parts << part.menuItemID;
    EXPECT_EQ(parts, (QList<int>{1034, 1010, 1055}));
    EXPECT_EQ(Cents::fromAmount(held()->totalAmount), Cents::fromAmount(kept(id).totalAmount));

    ASSERT_TRUE(tap(QStringLiteral("PortraitPosTakingOrderMenuSend")));
    ASSERT_TRUE(testutil::waitUntil(
        [&] {
            const auto l = kept(id).detailList();
            return l.size() == 2 && std::all_of(l.cbegin(), l.cend(), [](const OrderDetail& d) {
                       return d.sendStatus == QLatin1String("sent");
                   });
        },
        10000))
        << "the kitchen has both lines";
    settle();
    screenshot(QStringLiteral("standin_handheld_options_combo"));
}

INSTANTIATE_STANDIN_PACES(StandinComposedLinesRoad);

// ---- the counter: a bar tab, the day's end

// The counter of a store, its card terminal a fake PAX, at no pace of its own.
class StoreDayRoad : public StoreCounterRoad {
protected:
    void TearDown() override
    {
        EXPECT_EQ(standin.unknown(), QStringList{}) << "requests the stand-in does not know";
        StoreCounterRoad::TearDown();
    }
    // The store's home on a terminal whose card terminal is a fake PAX that approves all.
    bool startWithPax(std::function<void()> alsoSetUp = {})
    {
        const std::function<void()> usePax = withPax();
        return startAtStoreHome([usePax, alsoSetUp] {
            usePax();
            if (alsoSetUp) alsoSetUp();
        });
    }
    // Dishes of the first category by their ids, each tapped once the last is on the order.
    bool dishes(const QList<int>& items)
    {
        QStringList names;
        for (int item : items) names << QStringLiteral("ItemButton_%1").arg(item);
        return StoreCounterRoad::dishes(names);
    }
    // A to-go order of these dishes paid in full by the tender, then done: the counter is on its
    // next order. The paid order's id.
    QString toGoPaid(const QList<int>& items, int tender)
    {
        // After a paid one the counter is on its next to-go order already.
        const bool next = currentPath() == QLatin1String("/taking-order");
        if (!next && !(tap(QStringLiteral("homeButton_togo")) && managerPasscode())) return {};
        if (!waitForRoute(QStringLiteral("/taking-order"), 10000) ||
            !testutil::waitUntil([&] { return held() != nullptr; }, 10000) || !dishes(items))
            return {};
        const QString id = held()->id;
        if (!tap(QStringLiteral("TakingOrderPayButton")) || !waitForRoute(QStringLiteral("/payment")) ||
            !tap(tender == kCash ? QStringLiteral("payCash") : PaymentPageRight::tenderButtonName(tender)) ||
            !testutil::waitUntil([&] { return kept(id).orderStatus == OrderStatus::Paid; }, 10000) ||
            !tap(QStringLiteral("PaymentCompleteDoneButton"), 10000) ||
            !waitForRoute(QStringLiteral("/taking-order"), 10000))
            return ADD_FAILURE() << "order " << id.toStdString() << " not paid", QString();
        return id;
    }
    // A tip-sharing dialog once the amounts set leave nothing over.
    bool remainingIsNone(const QString& label)
    {
        return testutil::waitUntil(
            [&] {
                auto* shown = waitFor<QLabel>(label, 100);
                return shown && shown->text() == MathUtils::currencyFormat(0);
            },
            10000);
    }
    // Once the close-out report shows: where its pictures run past the place they are shown in,
    // across, or that place past the window. Empty when the report shows whole (it scrolls down).
    QString reportCut() const
    {
        auto* view = waitFor<CloseoutReportView>(QStringLiteral("CloseoutReportView"), 10000);
        if (!view || !testutil::waitUntil([&] { return view->imageCount() > 0; }, 10000))
            return QStringLiteral("no report shows");
        settle();
        QWidget* pictures = waitFor(QStringLiteral("CloseoutReportImage"));
        if (!pictures || !pictures->parentWidget()) return QStringLiteral("no report pictures");
        const QRect place(pictures->parentWidget()->mapTo(window(), QPoint(0, 0)), pictures->parentWidget()->size());
        const QRect shown(pictures->mapTo(window(), QPoint(0, 0)), pictures->size());
        QStringList cuts;
        if (shown.left() < place.left() || shown.right() > place.right())
            cuts << QStringLiteral("pictures %1..%2 in a place %3..%4")
                        .arg(shown.left())
                        .arg(shown.right())
                        .arg(place.left())
                        .arg(place.right());
        if (!window()->rect().contains(place))
            cuts << QStringLiteral("place %1,%2 %3x%4 past the window")
                        .arg(place.x())
                        .arg(place.y())
                        .arg(place.width())
                        .arg(place.height());
        return cuts.join(QLatin1String("; "));
    }
    bool allSent(const QString& id) const
    {
        const auto l = kept(id).detailList();
        return !l.isEmpty() && std::all_of(l.cbegin(), l.cend(),
                                           [](const OrderDetail& d) { return d.sendStatus == QLatin1String("sent"); });
    }
};

class StandinStoreDayRoad : public PacedRoad<StoreDayRoad> {
protected:
    void SetUp() override
    {
        StoreDayRoad::SetUp();
        pace(standin);
    }
};

// A bar seat's tab: the first send pre-authorises the store's fixed amount on the card terminal
// before anything goes to the kitchen; paying captures it on the terminal, once.
TEST_P(StandinStoreDayRoad, CounterBarTabPreAuthorisedThenCaptured)
{
    ASSERT_TRUE(startWithPax());
    ASSERT_TRUE(tap(QStringLiteral("homeButton_bar")) && managerPasscode() && waitForRoute(QStringLiteral("/dine-in")));
    ASSERT_TRUE(floortest::tapTable(window(), FloorTable::objectNameFor(QStringLiteral("B1"))));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/taking-order"), 10000));
    ASSERT_TRUE(dishes({1001, 1002}));
    const QString id = held()->id;

    ASSERT_TRUE(tap(QStringLiteral("TakingOrderSendButton")));
    ASSERT_TRUE(tap(QStringLiteral("TwoChoiceDialogFirstButton"), 10000)) << "a new tab";
    // The tab's name: the order has none to propose.
    ASSERT_TRUE(expectShown(QStringLiteral("BarTabDialogNameField"), 10000) &&
                type(QStringLiteral("BarTabDialogNameField"), QStringLiteral("Kim")));
    ASSERT_TRUE(tap(QStringLiteral("BarTabDialogSendButton")));
    ASSERT_TRUE(testutil::waitUntil([&] { return allSent(id); }, 10000)) << "sent once the tab holds the card";
    EXPECT_EQ(kept(id).customerName.value_or(QString()), "Kim");
    ASSERT_EQ(pax.frames.size(), 1);
    ASSERT_EQ(standin.authorisations().size(), 1);
    const CcTransactionResponse tab = standin.authorisations().first();
    EXPECT_EQ(Cents::fromAmount(tab.saleAmount), 5000) << "the store's fixed first authorisation";
    EXPECT_EQ(kept(id).barTabAuthRef.value_or(QString()), BarTab::referenceOf(tab));

    // Paid from the bar seat's preview by the tab's card.
    ASSERT_TRUE(waitForRoute(QStringLiteral("/dine-in"), 10000));
    ASSERT_TRUE(floortest::tapTable(window(), FloorTable::objectNameFor(QStringLiteral("B1"))));
    const qint64 due = Cents::fromAmount(kept(id).balanceAmount);
    ASSERT_TRUE(tap(QStringLiteral("OrderPreviewActionButton_pay"), 10000) &&
                waitForRoute(QStringLiteral("/payment"), 10000));
    ASSERT_TRUE(testutil::waitUntil([&] { return held() && held()->id == id; }, 10000));
    ASSERT_TRUE(tap(PaymentPageRight::tenderButtonName(PaymentPageRight::kAuthorizedCC)));
    ASSERT_TRUE(testutil::waitUntil([&] { return kept(id).orderStatus == OrderStatus::Paid; }, 10000))
        << OrderStatusWire::text(kept(id).orderStatus).toStdString();
    EXPECT_EQ(pax.frames.size(), 2) << "the authorisation, then its capture";
    EXPECT_EQ(standin.countOf("POST", "/v2/payment/authorized-card"), 1);
    ASSERT_EQ(kept(id).paymentList.size(), 1);
    EXPECT_EQ(Cents::fromAmount(kept(id).paymentList[0].paidAmount), due);
    EXPECT_EQ(standin.authorisations().first().status, "Captured");
    ASSERT_TRUE(expectShown(QStringLiteral("PaymentCompleteDoneButton"), 10000));
    settle();
    screenshot(QStringLiteral("standin_counter_bar_tab"));
}

// The day's takings: a cash and a card order, a payout, the sales summary over them, then the
// close-out; each figure shown is what the stand-in holds.
TEST_P(StandinStoreDayRoad, PayoutSummaryAndCloseOut)
{
    ASSERT_TRUE(startWithPax());
    const QString cash = toGoPaid({1001, 1002}, kCash);
    ASSERT_FALSE(cash.isEmpty());
    const QString card = toGoPaid({1003}, kCard);
    ASSERT_FALSE(card.isEmpty());
    const qint64 totals = Cents::fromAmount(kept(cash).totalAmount) + Cents::fromAmount(kept(card).totalAmount);

    // A payout of $4.50 to the waiters, in cash.
    ASSERT_TRUE(moreAction("Payout", QStringLiteral("/payout")));
    ASSERT_TRUE(tap(QStringLiteral("PayoutAmount")) &&
                tapKeys(QStringLiteral("NumberInputButton_"), QStringLiteral("450")) &&
                tap(QStringLiteral("NumberInputConfirmButton")));
    ASSERT_TRUE(testutil::waitUntil(
        [&] {
            auto* amount = waitFor<QAbstractButton>(QStringLiteral("PayoutAmount"), 100);
            return amount && amount->text() == QLatin1String("$4.50");
        },
        10000))
        << noticesSeen().join(QLatin1Char('|')).toStdString();
    ASSERT_TRUE(tap(QStringLiteral("PayoutButton")) && tap(QStringLiteral("ConfirmAlertYesButton")));
    ASSERT_TRUE(testutil::waitUntil([&] { return standin.payouts().size() == 1; }, 10000));
    EXPECT_EQ(Cents::fromAmount(standin.payouts()[0].amount.value_or(0)), 450);
    ASSERT_TRUE(tap(QStringLiteral("StatusAlertOkButton"), 10000)) << "Payout Complete";

    // The sales summary: the two orders, their totals and what was paid.
    ASSERT_TRUE(moreAction("Summary", QStringLiteral("/summary")));
    SummaryFooter* footer = nullptr;
    const QString ordersTotal = QStringLiteral("Order Totals: ") + MathUtils::currencyFormat(Cents::toAmount(totals));
    ASSERT_TRUE(testutil::waitUntil(
        [&] {
            footer = waitFor<SummaryFooter>(QStringLiteral("SummaryFooter"), 100);
            return footer && footer->lowerItems().contains(ordersTotal);
        },
        10000))
        << (footer ? footer->lowerItems().join(QLatin1Char('|')).toStdString() : std::string("no footer"));
    EXPECT_TRUE(footer->lowerItems().contains(QStringLiteral("Total Paid: ") +
                                              MathUtils::currencyFormat(Cents::toAmount(totals))))
        << footer->lowerItems().join(QLatin1Char('|')).toStdString();
    settle();
    screenshot(QStringLiteral("standin_dayend_summary"));

    // The close-out shows the stand-in's figures for the day, then closes it.
    ASSERT_TRUE(moreAction("Closeout", QStringLiteral("/closeout")));
    ASSERT_TRUE(testutil::waitUntil([&] { return CloseOutReport::lastReport().contains("closeOutSummary"); }, 10000));
    const Json shown = CloseOutReport::lastReport();
    EXPECT_EQ(Cents::fromAmount(shown["closeOutSummary"].value("totalSales", 0.0)), totals);
    EXPECT_EQ(Cents::fromAmount(shown["closeOutSummary"].value("payout", 0.0)), 450);
    EXPECT_EQ(Cents::fromAmount(shown["cashPaymentSummary"].value("cashRemain", 0.0)),
              Cents::fromAmount(kept(cash).totalAmount) - 450);
    EXPECT_EQ(Cents::fromAmount(shown["creditCardPaymentSummary"].value("amount", 0.0)),
              Cents::fromAmount(kept(card).totalAmount));
    EXPECT_EQ(reportCut().toStdString(), "");
    screenshot(QStringLiteral("standin_dayend_closeout_report"));
    ASSERT_TRUE(tap(QStringLiteral("CloseoutButton"), 10000) &&
                tap(QStringLiteral("CloseoutChecklistCloseout"), 10000));
    ASSERT_TRUE(
        testutil::waitUntil([&] { return standin.countOf("POST", "/api/report/last-closeout-time") == 1; }, 10000));
    ASSERT_TRUE(expectShown(QStringLiteral("StatusAlertOkButton"), 10000)) << "Close Out Complete";
    settle();
    screenshot(QStringLiteral("standin_dayend_closeout"));
}

// The close-out report on each screen a counter comes with shows whole across: nothing of its
// right-hand amounts is cut off.
struct CounterScreen {
    QSize size;
};
void PrintTo(const CounterScreen& screen, std::ostream* out)
{
    *out << screen.size.width() << "x" << screen.size.height();
}

class StandinCloseoutOnScreens : public StoreDayRoad, public ::testing::WithParamInterface<CounterScreen> {};

TEST_P(StandinCloseoutOnScreens, TheReportShowsWholeAcross)
{
    const QSize screen = GetParam().size;
    useScreens({QRect(QPoint(0, 0), screen)});
    ASSERT_TRUE(startWithPax());
    ASSERT_FALSE(toGoPaid({1001, 1002}, kCash).isEmpty());
    ASSERT_TRUE(moreAction("Closeout", QStringLiteral("/closeout")));
    EXPECT_EQ(reportCut().toStdString(), "");
    screenshot(QStringLiteral("standin_closeout_report_%1x%2").arg(screen.width()).arg(screen.height()));
}

INSTANTIATE_TEST_SUITE_P(CounterScreens, StandinCloseoutOnScreens,
                         ::testing::Values(CounterScreen{{2048, 1536}}, CounterScreen{{1920, 1080}},
                                           CounterScreen{{1366, 768}}),
                         [](const ::testing::TestParamInfo<CounterScreen>& info) {
                             return std::to_string(info.param.size.width()) + "x" +
                                    std::to_string(info.param.size.height());
                         });

// A shift on a store that shares tips by hand: the manager clocks in, takes two card sales,
// voids one and adjusts the other's tip on the card transactions, closes the batch, clocks out
// giving the tip to the kitchen's pool, and the pool gives it out.
TEST_P(StandinStoreDayRoad, CardTransactionsThenAShiftsTipsThroughAPool)
{
    standin.configure([](Json& data) { data["tipsSetting"]["tipSharingType"] = "manual"; });
    // The pool set up as `korvessa_standin --tip-pool Kitchen` sets it up.
    const QString kitchen = standin.addTipPool(QStringLiteral("Kitchen"));
    // The terminal's "more" menu lists the tip pools too (a blank choice lists the other nine).
    ASSERT_TRUE(startWithPax([] {
        PosTerminalSetting terminal = LocalStorage::posTerminalSetting().value_or(PosTerminalSetting{});
        QStringList all;
        for (int a = 0; a <= int(MoreActions::TipPool); ++a) all << enumName(MoreActions(a));
        terminal.customizationSetting.activeMoreActions = all.join(QLatin1Char(','));
        LocalStorage::setPosTerminalSetting(terminal);
    }));

    ASSERT_TRUE(tap(QStringLiteral("homeButton_clockin")) && managerPasscode());
    ASSERT_TRUE(tap(QStringLiteral("ClockIOViewOk"), 10000));
    ASSERT_EQ(standin.clockEntries().size(), 1);
    EXPECT_EQ(standin.clockEntries()[0].staffId, 1);

    const QString voided = toGoPaid({1001}, kCard);
    const QString tipped = toGoPaid({1002}, kCard);
    ASSERT_FALSE(voided.isEmpty() || tipped.isEmpty());
    ASSERT_EQ(standin.cardRecords().size(), 2);
    const QString voidedRef = standin.cardRecords()[0].reference;
    const QString tippedRef = standin.cardRecords()[1].reference;

    ASSERT_TRUE(moreAction("Transactions", QStringLiteral("/cc-transaction")));
    auto* table = waitFor<ReportTable>(QStringLiteral("CcTransactionTable"), 10000);
    ASSERT_TRUE(table);
    const auto rowOf = [&](const QString& order) {
        for (int r = 0; r < table->rowCount(); ++r)
            for (int c = 0; c < table->columnCount(); ++c)
                if (table->cellText(r, c) == kept(order).orderNumber) return r;
        return -1;
    };
    const auto tapRow = [&](int row) {
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->cellCenter(row, 1));
        return table->row(row).selected;
    };
    ASSERT_TRUE(testutil::waitUntil([&] { return rowOf(voided) >= 0 && rowOf(tipped) >= 0; }, 10000));

    // The void: on the terminal, then on the stand-in; the order is due again.
    ASSERT_TRUE(tapRow(rowOf(voided)));
    ASSERT_TRUE(tap(QStringLiteral("CcTransactionAction_delete")) && tap(QStringLiteral("ConfirmDialogYesButton")));
    ASSERT_TRUE(testutil::waitUntil([&] { return standin.cardRecords()[0].voided; }, 10000));
    ASSERT_TRUE(tap(QStringLiteral("StatusAlertOkButton"), 10000)) << "Void successful";
    EXPECT_EQ(OrderStatusWire::text(kept(voided).orderStatus), "open");
    EXPECT_EQ(pax.frames.size(), 3) << "two sales and the void";

    // A $3.00 tip typed on the other sale, then Tip Adjust.
    ASSERT_TRUE(tapRow(rowOf(tipped)));
    ASSERT_TRUE(tapKeys(QStringLiteral("NumberKeyPad_"), QStringLiteral("300")));
    ASSERT_TRUE(tap(QStringLiteral("CcTransactionAction_tipAdjust")));
    ASSERT_TRUE(testutil::waitUntil([&] { return standin.cardRecords()[1].tipCents == 300; }, 10000));
    ASSERT_TRUE(tap(QStringLiteral("StatusAlertOkButton"), 10000)) << "the tip adjusted";
    EXPECT_EQ(Cents::fromAmount(kept(tipped).tipsAmount), 300);
    ASSERT_TRUE(testutil::waitUntil([&] { return table->cellText(rowOf(tipped), 5) == QLatin1String("$3.00"); }, 10000))
        << "the row shows the stand-in's tip";

    // The batch closes the sale left.
    ASSERT_TRUE(tap(QStringLiteral("CcTransactionAction_batch")) && tap(QStringLiteral("ConfirmDialogYesButton")));
    ASSERT_TRUE(expectShown(QStringLiteral("BatchSummaryView"), 10000));
    ASSERT_TRUE(testutil::waitUntil([&] { return standin.batched().contains(tippedRef); }, 10000));
    settle();
    screenshot(QStringLiteral("standin_dayend_batch"));
    ASSERT_TRUE(tap(QStringLiteral("BatchSummaryClose")));

    // Clock-out: the shift's $3.00 tip all to the kitchen's pool.
    ASSERT_TRUE(tap(QStringLiteral("AppBarHomeButton")) && waitForRoute(QStringLiteral("/"), 10000));
    ASSERT_TRUE(tap(QStringLiteral("homeButton_clockin")) && managerPasscode());
    // The voided sale's order is open again, and so is the counter's next one: kept, not handed over.
    ASSERT_TRUE(tap(QStringLiteral("NoticeDialogCancelButton"), 10000) &&
                tap(QStringLiteral("NoticeDialogConfirmButton"), 10000));
    ASSERT_TRUE(expectShown(QStringLiteral("ClockOutTipDistributionDialog"), 10000));
    // The staff at work come first (Kevin, Sara and Leo), then the pool.
    ASSERT_TRUE(tap(QStringLiteral("ClockOutTipRow_3")) && expectShown(QStringLiteral("SetRecipientAmountDialog")));
    ASSERT_TRUE(tapKeys(QStringLiteral("NumberKeyPad_"), QStringLiteral("300")) &&
                tap(QStringLiteral("SetRecipientAmountSet")));
    ASSERT_TRUE(remainingIsNone(QStringLiteral("ClockOutTipRemaining")));
    ASSERT_TRUE(tap(QStringLiteral("ClockOutTipOk")));
    ASSERT_TRUE(tap(QStringLiteral("ClockIOViewOk"), 10000));
    ASSERT_TRUE(standin.clockEntries()[0].out.has_value());
    ASSERT_EQ(standin.tipPools()[0].balanceCents(), 300)
        << standin.clockEntries()[0].tipPoolShare.dump() << " " << standin.clockEntries()[0].tipShare.dump() <<
        [&] {
            std::string all;
            for (const auto& r : standin.requests())
                if (r.rawPath.contains("shift"))
                    all += r.method.toStdString() + " " + r.rawPath.toStdString() + " " + r.body.toStdString() + "\n";
            return all;
        }();

    // The pool gives its $3.00 to Kevin.
    ASSERT_TRUE(moreAction("TipPool", QStringLiteral("/tip-pool")));
    ASSERT_TRUE(tap(QStringLiteral("TipPoolDistributeButton"), 10000) &&
                expectShown(QStringLiteral("DistributeTipPoolDialog")));
    ASSERT_TRUE(tap(QStringLiteral("DistributeTipAddEmployee")) && tap(QStringLiteral("AddEmployeeRow_1")) &&
                tap(QStringLiteral("AddEmployeeAddButton")));
    ASSERT_TRUE(tap(QStringLiteral("DistributeTipRow_0")) && expectShown(QStringLiteral("SetRecipientAmountDialog")));
    ASSERT_TRUE(tapKeys(QStringLiteral("NumberKeyPad_"), QStringLiteral("300")) &&
                tap(QStringLiteral("SetRecipientAmountSet")));
    ASSERT_TRUE(remainingIsNone(QStringLiteral("DistributeTipRemaining")));
    ASSERT_TRUE(tap(QStringLiteral("DistributeTipOk")));
    ASSERT_TRUE(testutil::waitUntil([&] { return standin.tipPools()[0].balanceCents() == 0; }, 10000));
    EXPECT_EQ(standin.tipPools()[0].id, kitchen);
    settle();
    screenshot(QStringLiteral("standin_dayend_tip_pool"));
}

INSTANTIATE_STANDIN_PACES(StandinStoreDayRoad);

}  // namespace
