#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QScroller>
#include <QTest>

#include "extensions/cents.h"
#include "providers/taking_order.h"
#include "road_program.h"
#include "services/orvo/demo_order_book.h"
#include "support/test_util.h"
#include "ui/general/portrait_pos/pages/split_check_page/split_line_row.h"
#include "ui/general/portrait_pos/widgets/floor_plan_tiles.h"
#include "ui/general/portrait_pos/widgets/options_modal.h"
#include "ui/kit/debounce.h"
#include "ui/kit/load_state.h"
#include "ui/shell/role_window.h"
#include "utils/math_utils.h"
#include "utils/translator.h"

// The handheld's demo as a waiter walks it: sign in to the demo store, the PIN, a table on the
// floor, the guests, dishes, send, and the table settled each way the demo takes.
namespace {

class HandheldRoad : public RoadTest {
protected:
    // Signed in to the demo store, past the PIN, on the floor plan.
    bool startOnTheFloor()
    {
        return start(road::kHandheld) && signInToDemo() && waitForRoute(QStringLiteral("/password")) &&
               tapKeys(QStringLiteral("HandposSecondaryNumberPad-"), QStringLiteral("1111")) &&
               tap(QStringLiteral("HandposSecondaryNumberPadConfirm")) &&
               waitForRoute(QStringLiteral("/home"), 10000) && expectShown(QStringLiteral("HomePageFloorPlan"));
    }
    // The tables of the shown sections that cannot be brought whole onto the screen: a wide
    // section scrolls sideways, and each table, scrolled to, lies within the screen's sides.
    QStringList tablesOutOfReach() const
    {
        QStringList beyond;
        int shown = 0;
        for (auto* tile : window()->findChildren<HomePageFloorSectionTable*>()) {
            if (!tile->isVisibleTo(window())) continue;
            ++shown;
            QScrollArea* plan = nullptr;
            for (QWidget* up = tile->parentWidget(); up && !plan; up = up->parentWidget())
                plan = qobject_cast<QScrollArea*>(up);
            if (plan) plan->ensureWidgetVisible(tile, 0, 0);
            const QRect box(tile->mapTo(window(), tile->boxRect().topLeft()), tile->boxRect().size());
            if (box.left() < 0 || box.right() >= window()->width()) beyond << tile->objectName();
            if (plan) plan->horizontalScrollBar()->setValue(0);
        }
        if (shown == 0) beyond << QStringLiteral("(no table shows)");
        return beyond;
    }
    // A table for two, its order page open.
    bool seatTwoAt(const QString& table)
    {
        return tap(QStringLiteral("HomePageFloorSectionTable-") + table) &&
               waitForRoute(QStringLiteral("/guest-num-input")) &&
               tapKeys(QStringLiteral("HandposSecondaryNumberPad-"), QStringLiteral("2")) &&
               tap(QStringLiteral("HandposSecondaryNumberPadConfirm")) &&
               waitForRoute(QStringLiteral("/taking-order"), 10000);
    }
    OrderPtr held() const { return window()->container().read(takingOrderProvider); }
    // The texts of the shown order bar that do not show whole or reach beyond the screen; the
    // server's name alone may be cut with an ellipsis, but not to less than two letters.
    QStringList cutInTheOrderBar() const
    {
        QWidget* bar = waitFor(QStringLiteral("HandposOrderHeaderBar"));
        if (!bar) return {QStringLiteral("(no order bar shows)")};
        QStringList cut;
        for (auto* label : bar->findChildren<QLabel*>()) {
            if (!label->isVisibleTo(window()) || label->text().isEmpty()) continue;
            const bool server = label->objectName() == QLatin1String("HandposHeaderBarStaffName");
            const QString whole = server ? label->text().left(2) + QChar(0x2026) : label->text();
            const QRect box(label->mapTo(window(), QPoint(0, 0)), label->size());
            if (label->fontMetrics().horizontalAdvance(whole) > label->contentsRect().width() ||
                box.right() >= window()->width())
                cut << label->text();
        }
        return cut;
    }
    int lines() const { return held() ? int(held()->detailList().size()) : 0; }
    // A dish from the first category.
    bool addDish()
    {
        const int before = lines();
        return tap(QStringLiteral("PortraitPosTakingOrderMenuItemCard-1001")) &&
               testutil::waitUntil([&] { return lines() == before + 1; });
    }
    // An option on the options page: a cell its grid paints, tapped where it is drawn.
    bool tapOption(const QString& name)
    {
        PortraitPosTakingOrderOptionsGrid* grid = nullptr;
        testutil::waitUntil([&] {
            for (auto* g : window()->findChildren<PortraitPosTakingOrderOptionsGrid*>())
                if (g->isVisible() && g->cellIndex(name) >= 0) grid = g;
            return grid != nullptr;
        });
        if (!grid) {
            ADD_FAILURE() << "no option " << name.toStdString() << " shows";
            return false;
        }
        QTest::mouseClick(grid, Qt::LeftButton, {}, grid->cellRect(grid->cellIndex(name)).center());
        return true;
    }
    // Chicken Lo Mein from the noodles, medium and with beef, through its options page.
    bool addDishWithOptions()
    {
        const int before = lines();
        return tap(QStringLiteral("PortraitPosTakingOrderMenuCategory-2")) &&
               tap(QStringLiteral("PortraitPosTakingOrderMenuItemCard-1017")) &&
               expectShown(QStringLiteral("PortraitPosTakingOrderOptionsModal")) &&
               tapOption(QStringLiteral("PortraitPosTakingOrderOptionsModifier-102")) &&
               tapOption(QStringLiteral("PortraitPosTakingOrderOptionsModifier-202")) &&
               tap(QStringLiteral("PortraitPosTakingOrderOptionsDone")) && testutil::waitUntil([&] {
                   return lines() == before + 1 && held()->detailList().constLast().modifierList.size() == 2;
               });
    }
};

// The handheld's ways to settle a table, each from the PIN to the floor again.
enum class HandheldPay { Cash, Card };
struct HandheldRow {
    const char* name;
    HandheldPay pay;
};
void PrintTo(const HandheldRow& row, std::ostream* out)
{
    *out << row.name;
}

class HandheldTableRoad : public HandheldRoad, public ::testing::WithParamInterface<HandheldRow> {};

TEST_P(HandheldTableRoad, SeatsATableSendsItsOrderAndSettlesIt)
{
    ASSERT_TRUE(startOnTheFloor());
    // The floor at its plan's height: every table can be scrolled whole onto the screen.
    EXPECT_EQ(tablesOutOfReach(), QStringList{});
    ASSERT_TRUE(seatTwoAt(QStringLiteral("T1")));
    ASSERT_EQ(held()->numOfGuest, 2);
    ASSERT_TRUE(addDish());
    ASSERT_TRUE(addDishWithOptions());
    screenshot(QStringLiteral("handheld_order_") + QString::fromLatin1(GetParam().name));
    ASSERT_TRUE(tap(QStringLiteral("PortraitPosTakingOrderMenuSend")));
    ASSERT_TRUE(tap(QStringLiteral("PortraitPosTakingOrderMenuPay")));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/payment")));
    if (GetParam().pay == HandheldPay::Cash) {
        ASSERT_TRUE(tap(QStringLiteral("PaymentPageBottomCash")));
    } else {
        // The tip page first; the demo terminal takes the card at once.
        ASSERT_TRUE(tap(QStringLiteral("PaymentPageBottomCreditCard")));
        ASSERT_TRUE(tap(QStringLiteral("CreditCardPaymentPageSkip")));
    }
    ASSERT_TRUE(tap(QStringLiteral("PaymentComplete-done")));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/home"), 10000)) << "the table is settled and the floor shows again";
    screenshot(QStringLiteral("handheld_") + QString::fromLatin1(GetParam().name));
}

INSTANTIATE_TEST_SUITE_P(Rows, HandheldTableRoad,
                         ::testing::Values(HandheldRow{"Cash", HandheldPay::Cash},
                                           HandheldRow{"Card", HandheldPay::Card}),
                         [](const auto& info) { return std::string(info.param.name); });

// Two guests' dishes on two checks: the first dish on check 1, the second on check 2, each check
// paid in cash, the table free again.
TEST_F(HandheldRoad, SplitsATableByDishAndSettlesEachCheck)
{
    ASSERT_TRUE(startOnTheFloor());
    ASSERT_TRUE(seatTwoAt(QStringLiteral("T2")));
    ASSERT_TRUE(addDish());
    ASSERT_TRUE(addDishWithOptions());
    const qint64 total = Cents::fromAmount(held()->totalAmount);
    const qint64 second = Cents::fromAmount(held()->detailList().constLast().totalAmount.value_or(0));
    ASSERT_TRUE(tap(QStringLiteral("PortraitPosTakingOrderMenuSend")));
    ASSERT_TRUE(tap(QStringLiteral("PortraitPosTakingOrderMenuPay")));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/payment")));
    ASSERT_TRUE(tap(QStringLiteral("PaymentActionPanelButton-split")));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/split-check")));
    ASSERT_TRUE(tap(QStringLiteral("SplitCheckPageTab-byDish")));
    // A tap on the check's total puts the selected dishes onto the check shown, off its rows.
    ASSERT_TRUE(tap(QStringLiteral("SplitDishOriginalUnit-0")) && tap(QStringLiteral("SplitDishCheckTotal")));
    ASSERT_TRUE(tap(QStringLiteral("SplitDishCheckTab-2")));
    ASSERT_TRUE(tap(QStringLiteral("SplitDishOriginalUnit-1")) && tap(QStringLiteral("SplitDishCheckTotal")));
    screenshot(QStringLiteral("handheld_split_by_dish"));
    const QString table = held()->tableName.value_or(QString());
    ASSERT_TRUE(tap(QStringLiteral("confirmSplit")));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/payment"), 10000));

    // Two checks of the one order: the second dish alone on the second, the two adding up.
    ASSERT_TRUE(testutil::waitUntil([&] { return held() && held()->orderGroupID.has_value(); }))
        << "the held order is not split";
    const QList<SimpleOrder> checks = demoorder::Book::instance().invoicesOf(*held());
    ASSERT_EQ(checks.size(), 2);
    EXPECT_EQ(Cents::fromAmount(checks[0].totalAmount) + Cents::fromAmount(checks[1].totalAmount), total);
    EXPECT_EQ(Cents::fromAmount(checks[1].totalAmount), second);
    ASSERT_TRUE(expectShown(QStringLiteral("PaymentPageSuborder-1"), 5000)) << "no tab per check";
    settle();
    // The check's number, its whole total and the server, at the handheld's width.
    const QStringList cut = cutInTheOrderBar();
    EXPECT_TRUE(cut.isEmpty()) << "cut: " << cut.join(QStringLiteral(", ")).toStdString();
    const auto* shownTotal = waitFor(QStringLiteral("HandposOrderHeaderBarTotal"))
                                 ->findChild<QLabel*>(QStringLiteral("HandposHeaderBarText"));
    EXPECT_EQ(shownTotal->text(), MathUtils::currencyFormat(checks[0].totalAmount));
    // The split's busy mask fades out once the checks show: the picture is taken after it went.
    const auto* busy = window()->findChild<QWidget*>(QStringLiteral("LoadingOverlay"));
    ASSERT_TRUE(testutil::waitUntil([&] { return !busy || !busy->isVisible(); })) << "the busy mask stays";
    screenshot(QStringLiteral("handheld_split_checks"));

    ASSERT_TRUE(tap(QStringLiteral("PaymentPageBottomCash")));
    ASSERT_TRUE(tap(QStringLiteral("PaymentComplete-nextPayment")));
    ASSERT_TRUE(testutil::waitUntil([&] { return held() && held()->id == checks[1].id; }))
        << "the second check is not held";
    // The tenders take one tap per 2 s: the waiter's next tap comes after that.
    Throttle::reset(QStringLiteral("payment"));
    ASSERT_TRUE(tap(QStringLiteral("PaymentPageBottomCash")));
    ASSERT_TRUE(tap(QStringLiteral("PaymentComplete-done")));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/home"), 10000)) << "both checks paid, the floor shows again";
    for (const SimpleOrder& check : checks)
        EXPECT_EQ(OrderStatusWire::text(demoorder::Book::instance().find(check.id)->orderStatus),
                  QStringLiteral("paid"));
    EXPECT_TRUE(demoorder::Book::instance().partiesAt(table).isEmpty()) << "the table is free";
    screenshot(QStringLiteral("handheld_split_settled"));
}

// Split evenly in two: each check's rows add up to its foot, to the cent, and each check's
// subtotal and tax to its total.
TEST_F(HandheldRoad, AnEvenSplitsRowsAddUpOnEachCheck)
{
    ASSERT_TRUE(startOnTheFloor());
    ASSERT_TRUE(seatTwoAt(QStringLiteral("T3")));
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(addDish());
    ASSERT_TRUE(addDishWithOptions());
    ASSERT_TRUE(tap(QStringLiteral("PortraitPosTakingOrderMenuSend")));
    ASSERT_TRUE(tap(QStringLiteral("PortraitPosTakingOrderMenuPay")));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/payment")));
    ASSERT_TRUE(tap(QStringLiteral("PaymentActionPanelButton-split")));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/split-check")));
    ASSERT_TRUE(tap(QStringLiteral("SplitCheckPageTab-evenly")));
    ASSERT_TRUE(expectShown(QStringLiteral("SplitEvenlyCheck-1")));
    settle();
    auto cents = [](const QString& money) {
        QString digits = money;
        digits.remove(QRegularExpression(QStringLiteral("[^0-9.-]")));
        return Cents::fromAmount(digits.toDouble());
    };
    qint64 rowsOfBoth = 0;
    for (int check = 0; check < 2; ++check) {
        QWidget* page = waitFor(QStringLiteral("SplitEvenlyCheck-%1").arg(check));
        ASSERT_NE(page, nullptr);
        qint64 rows = 0;
        for (auto* row : page->findChildren<SplitLineRow*>()) rows += cents(row->amountText());
        const auto* foot = page->findChild<QLabel*>(QStringLiteral("SplitEvenlyCheckSubtotal"));
        ASSERT_NE(foot, nullptr);
        EXPECT_EQ(rows, cents(foot->text())) << "check " << check + 1;
        rowsOfBoth += rows;
    }
    qint64 lines = 0;
    for (const auto& line : held()->detailList()) lines += Cents::fromAmount(line.subtotalAmount);
    EXPECT_EQ(rowsOfBoth, lines) << "the two checks take every line's cents";
    screenshot(QStringLiteral("handheld_split_evenly"));

    ASSERT_TRUE(tap(QStringLiteral("confirmSplit")));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/payment"), 10000));
    ASSERT_TRUE(testutil::waitUntil([&] { return held() && held()->orderGroupID.has_value(); }))
        << "the held order is not split";
    for (const SimpleOrder& row : demoorder::Book::instance().invoicesOf(*held())) {
        const std::optional<Order> check = demoorder::Book::instance().find(row.id);
        ASSERT_TRUE(check);
        EXPECT_EQ(Cents::fromAmount(check->subtotalAmount) + Cents::fromAmount(check->totalTaxAmount),
                  Cents::fromAmount(check->totalAmount))
            << "check " << row.orderGroupSequenceNumber;
    }
}

// The lunch combo's soup comes in the demo's sizes: its section offers them under the soup.
TEST_F(HandheldRoad, AComboChoiceOffersItsSizes)
{
    ASSERT_TRUE(startOnTheFloor());
    ASSERT_TRUE(seatTwoAt(QStringLiteral("T4")));
    ASSERT_TRUE(tap(QStringLiteral("PortraitPosTakingOrderMenuCategory-4")));
    ASSERT_TRUE(tap(QStringLiteral("PortraitPosTakingOrderMenuItemCard-1059")));
    ASSERT_TRUE(expectShown(QStringLiteral("PortraitPosTakingOrderOptionsModal")));
    ASSERT_TRUE(expectShown(QStringLiteral("PortraitPosTakingOrderOptionsVariant-11")))
        << "the soup's section offers no size";
    EXPECT_TRUE(expectShown(QStringLiteral("PortraitPosTakingOrderOptionsVariant-12")));
    settle();
    screenshot(QStringLiteral("handheld_combo_sizes"));
}

// What the demo keeps is listed; what only the order server knows says the demo has none.
TEST_F(HandheldRoad, TheOrdersAndSummaryTabsInTheDemo)
{
    ASSERT_TRUE(startOnTheFloor());
    ASSERT_TRUE(tap(QStringLiteral("NavBarOrders")));
    auto* orders = waitFor<LoadState>(QStringLiteral("HomePageOrdersLoad"));
    ASSERT_NE(orders, nullptr);
    ASSERT_TRUE(testutil::waitUntil([&] { return !orders->isLoading(); }));
    EXPECT_FALSE(orders->hasFailed()) << orders->failureText().toStdString();
    screenshot(QStringLiteral("handheld_demo_orders"));
    ASSERT_TRUE(tap(QStringLiteral("NavBarSummary")));
    auto* summary = waitFor<LoadState>(QStringLiteral("HomePageSummaryLoad"));
    ASSERT_NE(summary, nullptr);
    ASSERT_TRUE(testutil::waitUntil([&] { return summary->hasFailed(); }));
    EXPECT_EQ(summary->failureText(), Translator::tr(QStringLiteral("demoMode.notAvailable")));
    for (auto* retry : summary->findChildren<QPushButton*>())
        EXPECT_FALSE(retry->isVisible()) << "a Retry that can never succeed: " << retry->objectName().toStdString();
    screenshot(QStringLiteral("handheld_demo_summary"));
}

}  // namespace

// A waiter's finger moves the menu: the dishes up and down, the categories sideways, with the
// glide of a touch screen after the finger lifts; a tap where the finger did not move is a tap.
// The handheld is scrolled by finger: its floor and its menu, more than a screen of them, show
// no desktop scroll bar (one crossed the categories). The order bar names the demo's manager whole.
TEST_F(HandheldRoad, TheFloorAndTheMenuShowNoScrollBarsAndTheOrderBarNamesTheServerWhole)
{
    ASSERT_TRUE(startOnTheFloor());
    settle();
    const auto barsShown = [&](QWidget* under) {
        QStringList shown;
        for (auto* area : under->findChildren<QAbstractScrollArea*>()) {
            if (!area->isVisibleTo(window())) continue;
            if (area->verticalScrollBar()->isVisibleTo(window())) shown << area->objectName() + QStringLiteral(" |");
            if (area->horizontalScrollBar()->isVisibleTo(window())) shown << area->objectName() + QStringLiteral(" -");
        }
        return shown.join(QStringLiteral(", ")).toStdString();
    };
    auto* sections = waitFor<QAbstractScrollArea>(QStringLiteral("HomePageFloorSections"));
    ASSERT_NE(sections, nullptr);
    ASSERT_GT(sections->verticalScrollBar()->maximum(), 0) << "the floor is taller than the screen";
    EXPECT_EQ(barsShown(waitFor(QStringLiteral("HomePageFloorPlan"))), "");

    ASSERT_TRUE(seatTwoAt(QStringLiteral("T1")));
    auto* chips = waitFor<QAbstractScrollArea>(QStringLiteral("PortraitPosTakingOrderMenuChips"));
    auto* items = waitFor<QAbstractScrollArea>(QStringLiteral("PortraitPosTakingOrderMenuItems"));
    ASSERT_TRUE(chips && items);
    settle();
    ASSERT_GT(chips->horizontalScrollBar()->maximum(), 0) << "the categories are wider than the screen";
    ASSERT_GT(items->verticalScrollBar()->maximum(), 0) << "the dishes are taller than their room";
    EXPECT_EQ(barsShown(window()), "");

    auto* server = waitFor<QLabel>(QStringLiteral("HandposHeaderBarStaffName"));
    ASSERT_NE(server, nullptr);
    EXPECT_EQ(server->text(), QStringLiteral("Manager"));
    EXPECT_LE(server->fontMetrics().horizontalAdvance(server->text()), server->contentsRect().width());
    EXPECT_EQ(cutInTheOrderBar(), QStringList{});
    screenshot(QStringLiteral("handheld_menu_without_bars"));
}

TEST_F(HandheldRoad, AFingerDragsTheMenuAndItsCategoriesAndATapStillAddsADish)
{
    ASSERT_TRUE(startOnTheFloor());
    ASSERT_TRUE(seatTwoAt(QStringLiteral("T1")));
    const auto area = [&](const QString& name) { return waitFor<QAbstractScrollArea>(name); };
    QAbstractScrollArea* items = area(QStringLiteral("PortraitPosTakingOrderMenuItems"));
    QAbstractScrollArea* chips = area(QStringLiteral("PortraitPosTakingOrderMenuChips"));
    ASSERT_TRUE(items && chips);
    // The category with the longest list of dishes: more than a screen of them.
    int longest = -1;
    int longestMaximum = 0;
    for (int i = 0; isShown(QStringLiteral("PortraitPosTakingOrderMenuCategory-") + QString::number(i)); ++i) {
        ASSERT_TRUE(tap(QStringLiteral("PortraitPosTakingOrderMenuCategory-") + QString::number(i)));
        settle();
        if (items->verticalScrollBar()->maximum() > longestMaximum) {
            longest = i;
            longestMaximum = items->verticalScrollBar()->maximum();
        }
    }
    ASSERT_GE(longest, 0);
    ASSERT_TRUE(tap(QStringLiteral("PortraitPosTakingOrderMenuCategory-") + QString::number(longest)));
    settle();
    ASSERT_GT(items->verticalScrollBar()->maximum(), items->viewport()->height() / 2)
        << "a category's dishes fill more than the screen";
    ASSERT_GT(chips->horizontalScrollBar()->maximum(), 0) << "the categories are wider than the screen";

    const auto resting = [](QAbstractScrollArea* a) {
        return testutil::waitUntil([a] { return QScroller::scroller(a->viewport())->state() == QScroller::Inactive; },
                                   5000);
    };
    // Up by a third of the list's height: the dishes further down come into view.
    QScroller* itemsScroller = QScroller::scroller(items->viewport());
    bool glided = false;
    int atRelease = -1;
    const auto watch = QObject::connect(itemsScroller, &QScroller::stateChanged, [&](QScroller::State state) {
        if (state == QScroller::Scrolling) glided = true;
    });
    ASSERT_TRUE(drag(items->viewport(), QPoint(0, -items->viewport()->height() / 3)));
    atRelease = items->verticalScrollBar()->value();
    ASSERT_TRUE(resting(items));
    QObject::disconnect(watch);
    const int scrolledDown = items->verticalScrollBar()->value();
    EXPECT_GT(scrolledDown, 0) << "a drag up moves the dishes";
    // The glide: the list went on by itself after the finger let go, further than the finger went.
    if (dragKeptItsPace()) {
        EXPECT_TRUE(glided) << "the list glides on after the finger lets go";
        EXPECT_GT(scrolledDown, items->viewport()->height() / 3);
    } else {
        GTEST_LOG_(INFO) << "the machine held the finger between its steps: the glide is not judged";
    }
    EXPECT_GE(scrolledDown, atRelease);
    // And back down again.
    ASSERT_TRUE(drag(items->viewport(), QPoint(0, items->viewport()->height())));
    ASSERT_TRUE(resting(items));
    EXPECT_LT(items->verticalScrollBar()->value(), scrolledDown) << "a drag down moves them back";

    // The categories, sideways.
    ASSERT_TRUE(drag(chips->viewport(), QPoint(-chips->viewport()->width() / 2, 0)));
    ASSERT_TRUE(resting(chips));
    EXPECT_GT(chips->horizontalScrollBar()->value(), 0) << "a drag to the left moves the categories";
    screenshot(QStringLiteral("handheld_menu_dragged"));

    // A drag that starts on a dish scrolls the list and adds nothing.
    items->verticalScrollBar()->setValue(0);
    QWidget* card = nullptr;
    for (auto* each : items->viewport()->findChildren<QAbstractButton*>())
        if (each->isVisible() && each->objectName().startsWith(QLatin1String("PortraitPosTakingOrderMenuItemCard-"))) {
            card = each;
            break;
        }
    ASSERT_TRUE(card);
    ASSERT_TRUE(drag(card, QPoint(0, -card->height())));
    ASSERT_TRUE(resting(items));
    settle();
    EXPECT_EQ(lines(), 0) << "a drag over a dish is no tap on it";
    EXPECT_GT(items->verticalScrollBar()->value(), 0);

    // A tap on a dish and on a category still does what a tap does.
    chips->horizontalScrollBar()->setValue(0);
    ASSERT_TRUE(tap(QStringLiteral("PortraitPosTakingOrderMenuCategory-0")));
    ASSERT_TRUE(addDish());
    ASSERT_TRUE(tap(QStringLiteral("PortraitPosTakingOrderMenuCategory-2")));
    EXPECT_TRUE(testutil::waitUntil([&] {
        return waitFor(QStringLiteral("PortraitPosTakingOrderMenuItemCard-1017"), 100);
    })) << "a tap on a category shows its dishes";
}
