#include <gtest/gtest.h>

#include <optional>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>

#include "app/program_start.h"
#include "counter_road.h"
#include "platform/window_manager.h"
#include "providers/taking_order.h"
#include "road_program.h"
#include "support/test_util.h"
#include "ui/floor_taps.h"
#include "ui/general/landscape_pos/pages/payment_page/widgets/cash_keypad.h"
#include "ui/general/landscape_pos/pages/payment_page/widgets/payment_page_middle.h"
#include "ui/general/landscape_pos/pages/payment_page/widgets/payment_page_right.h"
#include "ui/general/landscape_pos/pages/taking_order_page/widgets/order_detail_list.h"
#include "ui/general/landscape_pos/pages/taking_order_page/widgets/taking_order_page_middle.h"
#include "ui/general/landscape_pos/widgets/dialogs/temporary_table_dialog.h"
#include "ui/general/landscape_pos/widgets/payment_info_view.h"
#include "ui/kit/load_state.h"
#include "ui/kit/theme.h"
#include "ui/shell/role_window.h"
#include "utils/math_utils.h"
#include "utils/translator.h"

static void PrintTo(const PaymentInfoView::Row& row, std::ostream* out)
{
    *out << row.label.toStdString() << " " << row.amount.toStdString();
}

// The counter POS as a newcomer walks its demo: sign in to the demo store, open an order of each
// kind from the home page, add dishes, pay each way the demo takes, and land on the next order.
namespace {

using Kind = OrderKind;
// How it is paid.
enum class Pay { ExactCash, CashWithChange, ExactCard, CashThenCard };

struct CounterRow {
    const char* name;
    Kind kind;
    Pay pay;
};

void PrintTo(const CounterRow& row, std::ostream* out)
{
    *out << row.name;
}

std::vector<CounterRow> counterRows()
{
    const std::pair<const char*, Kind> kinds[] = {{"ToGo", Kind::ToGo},
                                                  {"Stay", Kind::Stay},
                                                  {"Pickup", Kind::Pickup},
                                                  {"Delivery", Kind::Delivery},
                                                  {"DineIn", Kind::DineIn},
                                                  {"Bar", Kind::Bar},
                                                  {"TemporaryTable", Kind::TemporaryTable}};
    const std::pair<const char*, Pay> pays[] = {{"ExactCash", Pay::ExactCash},
                                                {"CashWithChange", Pay::CashWithChange},
                                                {"ExactCard", Pay::ExactCard},
                                                {"CashThenCard", Pay::CashThenCard}};
    std::vector<CounterRow> rows;
    static std::vector<std::string> names;
    names.reserve(64);
    for (const auto& [kindName, kind] : kinds)
        for (const auto& [payName, pay] : pays) {
            names.push_back(std::string(kindName) + "_" + payName);
            rows.push_back({names.back().c_str(), kind, pay});
        }
    return rows;
}

class CounterOrderRoad : public CounterRoad, public ::testing::WithParamInterface<CounterRow> {
protected:
    // The totals the shown page draws, top to bottom.
    QList<PaymentInfoView::Row> shownTotals() const
    {
        for (auto* view : window()->findChildren<PaymentInfoView*>())
            if (view->isVisible()) return view->rows();
        return {};
    }
    static std::optional<PaymentInfoView::Row> taxRow(const QList<PaymentInfoView::Row>& rows)
    {
        for (const auto& row : rows)
            if (row.label == QLatin1String("Tax")) return row;
        return std::nullopt;
    }

    bool pay(Pay how)
    {
        const qint64 due = balanceCents();
        switch (how) {
            case Pay::ExactCash:
                // The amount shown is the balance: cash takes it as it is.
                return tap(QStringLiteral("payCash"));
            case Pay::CashWithChange: {
                // The next whole ten dollars above the balance.
                const qint64 given = (due / 1000 + 1) * 1000;
                return cashDollars(given / 100) && tap(QStringLiteral("payCash"));
            }
            case Pay::ExactCard:
                return tap(PaymentPageRight::tenderButtonName(kCard));
            case Pay::CashThenCard:
                return cashDollars(5) && tap(QStringLiteral("payCash")) &&
                       testutil::waitUntil([&] { return balanceCents() == due - 500; }) &&
                       tap(PaymentPageRight::tenderButtonName(kCard));
        }
        return false;
    }
};

TEST_P(CounterOrderRoad, EndsOnTheNextOrderWithThisOneComplete)
{
    const CounterRow row = GetParam();
    ASSERT_TRUE(startAtHome());
    ASSERT_TRUE(openOrder(row.kind));
    ASSERT_TRUE(held());
    settle();
    const QList<PaymentInfoView::Row> emptyTotals = shownTotals();
    ASSERT_TRUE(taxRow(emptyTotals)) << "an empty order shows its tax";
    ASSERT_TRUE(addTwoDishes());
    const QString orderId = held()->id;
    ASSERT_GT(cents(held()->totalAmount), 0);
    if (row.kind == Kind::Delivery) {
        // The fee typed on the customer page is charged beside the dishes.
        EXPECT_GT(cents(held()->deliveryFee), 0);
        qint64 lines = 0;
        for (const auto& line : held()->detailList()) lines += cents(line.totalAmount.value_or(0));
        EXPECT_EQ(cents(held()->totalAmount), lines + cents(held()->deliveryFee));
    }

    ASSERT_TRUE(tap(QStringLiteral("TakingOrderPayButton")));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/payment")));
    ASSERT_TRUE(expectShown(PaymentPageRight::tenderButtonName(kCash)));
    // The demo's payment page offers only Print Check beside the tenders: no split to try.
    EXPECT_TRUE(isShown(PaymentPageMiddle::buttonName(QStringLiteral("printCheck"))));
    EXPECT_FALSE(isShown(PaymentPageMiddle::buttonName(QStringLiteral("split"))));
    ASSERT_TRUE(pay(row.pay));

    // Completed: the counter is on a new, empty order of its own.
    ASSERT_TRUE(waitForRoute(QStringLiteral("/taking-order"), 10000)) << "the order never completed";
    ASSERT_TRUE(testutil::waitUntil([&] { return held() && held()->id != orderId; })) << "no next order";
    EXPECT_TRUE(held()->detailList().isEmpty());
    // Its empty totals are the first order's: nothing of the completed sale stays in them.
    settle();
    EXPECT_EQ(taxRow(shownTotals()), taxRow(emptyTotals));
    if (row.kind == Kind::ToGo) EXPECT_EQ(shownTotals(), emptyTotals);
    screenshot(QStringLiteral("counter_") + QString::fromLatin1(row.name));
}

// One order with what the counter's menu offers beyond a plain dish: a modifier, a size, a combo
// with a named choice in each section; then the other language and back.
TEST_F(CounterRoad, AnOrderWithOptionsCombosSizesAndRequestsInBothLanguages)
{
    ASSERT_TRUE(startAtHome());
    ASSERT_TRUE(tap(QStringLiteral("homeButton_togo")) && managerPasscode());
    ASSERT_TRUE(waitForRoute(QStringLiteral("/taking-order")));

    // Chicken Lo Mein, medium and with beef.
    ASSERT_TRUE(tap(QStringLiteral("CategoryTab_3")) && tap(QStringLiteral("ItemButton_1017")));
    ASSERT_TRUE(tap(QStringLiteral("MiniModifier_102")) && tap(QStringLiteral("MiniModifier_202")));
    ASSERT_TRUE(testutil::waitUntil([&] { return held()->detailList().value(0).modifierList.size() == 2; }));
    // A soup in its large size.
    ASSERT_TRUE(tap(QStringLiteral("CategoryTab_2")) && tap(QStringLiteral("ItemButton_1009")));
    ASSERT_TRUE(tap(QStringLiteral("MiniVariant_12")));
    ASSERT_TRUE(testutil::waitUntil([&] { return held()->detailList().value(1).variantID == 12; }))
        << "the size is on the soup's line";
    // The lunch combo with one named choice in each section.
    ASSERT_TRUE(tap(QStringLiteral("CategoryTab_5")) && tap(QStringLiteral("ItemButton_1059")));
    for (const char* choice :
         {"ComboItem_combo-1059-1_1030", "ComboItem_combo-1059-2_1010", "ComboItem_combo-1059-3_1055"})
        ASSERT_TRUE(tap(QString::fromLatin1(choice)));
    ASSERT_TRUE(testutil::waitUntil([&] { return held()->detailList().value(2).comboDetailsList.size() == 3; }));
    ASSERT_TRUE(tap(QStringLiteral("ComboSectionBack")));
    EXPECT_EQ(held()->detailList().size(), 3);
    screenshot(QStringLiteral("counter_options_combo_size"));

    // On the demo store a line has only its quantity and delete actions: no special request.
    for (const OrderActions action : {OrderActions::QuantityUp, OrderActions::QuantityDown, OrderActions::Delete})
        EXPECT_TRUE(isShown(TakingOrderPageMiddle::buttonName(action))) << enumName(action).toStdString();
    for (const OrderActions action : {OrderActions::SpecialRequest, OrderActions::Note, OrderActions::Modifier})
        EXPECT_FALSE(isShown(TakingOrderPageMiddle::buttonName(action))) << enumName(action).toStdString();

    // The store's second language, and back: one tap each, the order and the colours kept.
    const QColor primary = currentTheme().primary;
    ASSERT_TRUE(tap(QStringLiteral("HeaderBarButton-language")));
    ASSERT_TRUE(testutil::waitUntil([] { return Translator::language() != QLatin1String("en_US"); }))
        << "still " << Translator::language().toStdString();
    settle();
    EXPECT_EQ(currentTheme().primary.name(), primary.name()) << "a language switch keeps the theme";
    screenshot(QStringLiteral("counter_second_language"));
    ASSERT_TRUE(tap(QStringLiteral("HeaderBarButton-language")));
    ASSERT_TRUE(testutil::waitUntil([] { return Translator::language() == QLatin1String("en_US"); }));
    EXPECT_EQ(held()->detailList().size(), 3);
}

// The floor and its tables after a demo order was sent, reopened and paid.
class CounterFloorRoad : public CounterOrderRoad {
protected:
    FloorTable* table(const QString& name)
    {
        return floortest::waitForTable(window(), FloorTable::objectNameFor(name));
    }
    QString statusOf(const QString& name)
    {
        FloorTable* tile = table(name);
        return tile ? tile->table().tableStatus.value_or(QStringLiteral("available")) : QStringLiteral("(no table)");
    }
    // Three dishes, sent; back on the floor.
    bool threeDishesSentThenBack()
    {
        return tap(QStringLiteral("CategoryTab_1")) && tap(QStringLiteral("ItemButton_1001")) &&
               tap(QStringLiteral("ItemButton_1002")) && tap(QStringLiteral("ItemButton_1003")) &&
               testutil::waitUntil([&] { return held() && held()->detailList().size() == 3; }) &&
               tap(QStringLiteral("TakingOrderSendButton")) &&
               testutil::waitUntil([&] { return held() && held()->areItemsSent(); }) &&
               tap(QStringLiteral("AppBarBackButton")) && waitForRoute(QStringLiteral("/dine-in"));
    }
    // The order's lines take the list's whole width.
    void expectLinesAtFullWidth()
    {
        OrderDetailList* list = nullptr;
        ASSERT_TRUE(testutil::waitUntil([&] {
            for (auto* l : window()->findChildren<OrderDetailList*>())
                if (l->isVisible()) list = l;
            return list && !list->rows().isEmpty();
        }));
        settle();
        const int width = list->scrollArea()->viewport()->width();
        EXPECT_GT(width, 200);
        for (const auto& row : list->rows()) {
            if (row.kind == OrderDetailList::Row::Kind::Line) {
                EXPECT_EQ(row.rect.width(), width) << row.text.toStdString();
            }
        }
        EXPECT_EQ(list->canvas()->width(), width);
    }
};

TEST_F(CounterFloorRoad, ASentTableShowsTakenReopensAtFullWidthAndIsFreeOncePaid)
{
    ASSERT_TRUE(startAtHome());
    ASSERT_TRUE(tap(QStringLiteral("homeButton_dinein")) && managerPasscode() &&
                waitForRoute(QStringLiteral("/dine-in")));
    EXPECT_EQ(statusOf(QStringLiteral("T3")), "available");
    ASSERT_TRUE(tapTable(QStringLiteral("T3")) && tap(QStringLiteral("NumberInputButton_3")) &&
                tap(QStringLiteral("NumberInputConfirmButton")) && toOrderPage());
    ASSERT_TRUE(threeDishesSentThenBack());
    // The floor shows the table taken, with what its order comes to.
    ASSERT_TRUE(testutil::waitUntil([&] { return statusOf(QStringLiteral("T3")) == QLatin1String("sent"); }))
        << statusOf(QStringLiteral("T3")).toStdString();
    EXPECT_GT(table(QStringLiteral("T3"))->table().orderTotal.value_or(0), 0);
    EXPECT_EQ(statusOf(QStringLiteral("T5")), "available");
    screenshot(QStringLiteral("counter_floor_sent"));

    // Reopened: the sent lines take the list's whole width, before anything is added.
    ASSERT_TRUE(tapTable(QStringLiteral("T3")) && toOrderPage());
    EXPECT_EQ(held()->detailList().size(), 3);
    expectLinesAtFullWidth();
    screenshot(QStringLiteral("counter_reopened_table"));

    // Paid: the table is free again.
    ASSERT_TRUE(tap(QStringLiteral("TakingOrderPayButton")) && waitForRoute(QStringLiteral("/payment")));
    ASSERT_TRUE(tap(QStringLiteral("payCash")));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/taking-order"), 10000));
    ASSERT_TRUE(tap(QStringLiteral("AppBarHomeButton")) && waitForRoute(QStringLiteral("/"), 10000));
    ASSERT_TRUE(tap(QStringLiteral("homeButton_dinein")) && waitForRoute(QStringLiteral("/dine-in")));
    EXPECT_TRUE(testutil::waitUntil([&] { return statusOf(QStringLiteral("T3")) == QLatin1String("available"); }))
        << statusOf(QStringLiteral("T3")).toStdString();
}

TEST_F(CounterFloorRoad, ASentTemporaryTableIsListedAndOpensAgain)
{
    ASSERT_TRUE(startAtHome());
    ASSERT_TRUE(tap(QStringLiteral("homeButton_dinein")) && managerPasscode() &&
                waitForRoute(QStringLiteral("/dine-in")));
    ASSERT_TRUE(tap(QStringLiteral("NewTemporaryTableButton")) &&
                type(QStringLiteral("TextInputField"), QStringLiteral("Window")) &&
                tap(QStringLiteral("TextInputDialogConfirmButton")) && tap(QStringLiteral("NumberInputButton_2")) &&
                tap(QStringLiteral("NumberInputConfirmButton")) && toOrderPage());
    const QString orderId = held()->id;
    ASSERT_TRUE(threeDishesSentThenBack());
    ASSERT_TRUE(tap(QStringLiteral("TemporaryTablesButton")));
    ASSERT_TRUE(waitForOverlay(QStringLiteral("TemporaryTableDialog")));
    const QString row = TemporaryTableDialog::rowName(orderId);
    ASSERT_TRUE(expectShown(row)) << "the temporary table is not listed";
    EXPECT_FALSE(isShown(QStringLiteral("TemporaryTableEmpty")));
    screenshot(QStringLiteral("counter_temporary_tables"));
    ASSERT_TRUE(tap(row));
    ASSERT_TRUE(toOrderPage());
    ASSERT_TRUE(testutil::waitUntil([&] { return held() && held()->id == orderId; }));
    EXPECT_EQ(held()->tableName.value_or(QString()), "Window");
    EXPECT_EQ(held()->detailList().size(), 3);
}

// What the demo cannot do says so in its own words, not as a lost connection, and asks nothing.
TEST_F(CounterRoad, PagesTheDemoCannotServeSaySo)
{
    ASSERT_TRUE(startAtHome());
    const QString refused = Translator::tr(QStringLiteral("demoMode.notAvailable"));
    auto loadSays = [&](const QString& loadName) {
        QString shown;
        testutil::waitUntil([&] {
            for (auto* state : window()->findChildren<LoadState*>(loadName))
                if (state->isVisible() && state->hasFailed()) {
                    shown = state->failureText();
                    for (auto* retry : state->findChildren<QPushButton*>())
                        EXPECT_FALSE(retry->isVisible())
                            << "a Retry that can never succeed on " << loadName.toStdString();
                }
            return !shown.isEmpty();
        });
        return shown;
    };
    ASSERT_TRUE(tap(QStringLiteral("homeButton_onlineOrder")) && managerPasscode() &&
                waitForRoute(QStringLiteral("/online-order")));
    EXPECT_EQ(loadSays(QStringLiteral("OnlineOrderLoad")), refused);
    screenshot(QStringLiteral("counter_demo_online_order"));
    ASSERT_TRUE(tap(QStringLiteral("AppBarHomeButton")) && waitForRoute(QStringLiteral("/"), 10000));
    ASSERT_TRUE(tap(QStringLiteral("homeButton_reservation")) && waitForRoute(QStringLiteral("/reservation")));
    EXPECT_EQ(loadSays(QStringLiteral("ReservationLoad")), refused);
    screenshot(QStringLiteral("counter_demo_reservations"));
    ASSERT_TRUE(tap(QStringLiteral("AppBarHomeButton")) && waitForRoute(QStringLiteral("/"), 10000));
    // The time clock: the member's passcode, then the demo's words.
    expectNotice(refused);
    ASSERT_TRUE(tap(QStringLiteral("homeButton_clockin")) && managerPasscode());
    QLabel* said = nullptr;
    ASSERT_TRUE(testutil::waitUntil([&] {
        for (auto* label : window()->findChildren<QLabel*>())
            if (label->isVisible() && label->text() == refused) said = label;
        return said != nullptr;
    })) << "the time clock does not say the demo has none";
    screenshot(QStringLiteral("counter_demo_time_clock"));
}

INSTANTIATE_TEST_SUITE_P(Rows, CounterOrderRoad, ::testing::ValuesIn(counterRows()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
