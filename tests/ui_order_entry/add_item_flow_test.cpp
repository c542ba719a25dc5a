/*
 * Taps a menu item whose flags a test has set and follows the dialogs up to the add that is sent,
 * or to the point where the flow ends without one. openWith has to come first, as it writes the
 * flags into the store data, opens the page and holds an order; after that a test taps, answers
 * the overlays by object name and reads `added`. That list grows through a test, so the second add
 * is added[1]. The demo case at the end has no order server behind it and reads the held order
 * instead.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>

#include "menu_panel_fixture.h"
#include "ui/general/landscape_pos/pages/taking_order_page/dialog/read_scale_dialog.h"
#include "ui/general/landscape_pos/widgets/dialogs/custom_item_view.h"
#include "ui/shared_widgets/number_input_popup.h"
#include "ui/shared_widgets/status_alerts.h"

using namespace menutest;

namespace {

// Spring Rolls (1001) of the Appetizers (category 1) with the item flags of a case.
class AddItemFlowTest : public ServerMenuTest {
protected:
    // The configuration is applied before the host opens, and the order is held last. An empty
    // function, as in openWith({}), leaves the item without edits. Members that shape the order,
    // such as `lines`, are set before this call.
    void openWith(const std::function<void(QJsonObject&)>& item)
    {
        applyConfig([&](QJsonObject& data) {
            if (item) editItem(data, 1001, item);
        });
        openHost();
        holdOrder();
    }
    bool tapSpringRolls() { return tapItem(1, 1001); }
    // Waits for at least n adds counted from the start of the test, so a second add is awaited
    // with 2, not 1.
    bool waitForAdds(int n)
    {
        return testutil::waitUntil([&] { return added.size() >= n; });
    }
    // Each string is one key of the pad, not a text to type: 12 is "1" and then "2".
    void pressKeys(NumberInputPopup* popup, const QStringList& keys)
    {
        for (const QString& k : keys) popup->pressKey(k);
    }
};

// The sold-out question comes first: No has to end the flow with no quantity dialog, Yes has to
// open it.
TEST_F(AddItemFlowTest, SoldOutIsAskedBeforeTheQuantityAndNoStopsTheFlow)
{
    openWith([](QJsonObject& i) {
        i["isSoldOut"] = true;
        i["askForQuantity"] = true;
    });
    ASSERT_TRUE(tapSpringRolls());
    ASSERT_TRUE(waitForOverlay(QStringLiteral("ConfirmDialog")));
    // The question cannot be dismissed, so the flow goes on only with a clear Yes or No.
    EXPECT_FALSE(window->overlays().top()->isDismissible());
    ASSERT_TRUE(answer(QStringLiteral("ConfirmDialog"), QStringLiteral("ConfirmDialogNoButton")));
    EXPECT_TRUE(testutil::waitUntil([&] { return window->overlays().top() == nullptr; }));
    // `added` is also empty while an add is still on its way, so the check is made only after
    // things have settled. The other tests that expect no add do the same.
    settle();
    EXPECT_TRUE(added.isEmpty());

    // Yes goes on to the quantity, where 0 counts as 1.
    ASSERT_TRUE(tapSpringRolls());
    ASSERT_TRUE(answer(QStringLiteral("ConfirmDialog"), QStringLiteral("ConfirmDialogYesButton")));
    auto* popup = qobject_cast<NumberInputPopup*>(waitForOverlay(QStringLiteral("NumberInputDialog")));
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->findChild<QLabel*>(QStringLiteral("NumberInputDialogTitle"))->text(),
              QStringLiteral("Enter Quantity"));
    ASSERT_TRUE(answer(QStringLiteral("NumberInputDialog"), QStringLiteral("NumberInputButton_0")));
    ASSERT_TRUE(answer(QStringLiteral("NumberInputDialog"), QStringLiteral("NumberInputConfirmButton")));
    ASSERT_TRUE(waitForAdds(1));
    EXPECT_EQ(added[0]["quantity"].toInt(), 1);
    EXPECT_EQ(added[0]["itemId"].toInt(), 1001);
}

// Closing the quantity dialog is not a cancel of the item: the line is still added, with quantity
// 1. Closing the weight or the open-item dialog does stop the add.
TEST_F(AddItemFlowTest, QuantityTypedIsSentAndACancelledQuantityStillAdds)
{
    openWith([](QJsonObject& i) { i["askForQuantity"] = true; });
    ASSERT_TRUE(tapSpringRolls());
    auto* popup = qobject_cast<NumberInputPopup*>(waitForOverlay(QStringLiteral("NumberInputDialog")));
    ASSERT_TRUE(popup);
    // Digits are appended, so 1 and 2 make 12.
    pressKeys(popup, {"1", "2"});
    ASSERT_TRUE(answer(QStringLiteral("NumberInputDialog"), QStringLiteral("NumberInputConfirmButton")));
    ASSERT_TRUE(waitForAdds(1));
    EXPECT_EQ(added[0]["quantity"].toInt(), 12);

    ASSERT_TRUE(tapSpringRolls());
    ASSERT_TRUE(answer(QStringLiteral("NumberInputDialog"), QStringLiteral("NumberInputDialogCloseButton")));
    ASSERT_TRUE(waitForAdds(2));
    EXPECT_EQ(added[1]["quantity"].toInt(), 1);
}

TEST_F(AddItemFlowTest, AnOpenItemAsksForNameAndPriceOnlyAndItsCancelAddsNothing)
{
    // Open item and open price at once: only the open-item dialog.
    openWith([](QJsonObject& i) {
        i["isOpenItem"] = true;
        i["isOpenPrice"] = true;
    });
    ASSERT_TRUE(tapSpringRolls());
    auto* view = qobject_cast<CustomItemView*>(waitForOverlay(QStringLiteral("CustomItemView")));
    ASSERT_TRUE(view);
    EXPECT_EQ(view->nameField()->text(), QStringLiteral("Spring Rolls"));
    EXPECT_EQ(view->findChild<QLabel*>(QStringLiteral("CustomItemViewLabel"))->text(),
              QStringLiteral("Enter item name"));
    ASSERT_TRUE(view->priceField());
    EXPECT_EQ(view->priceField()->text(), QStringLiteral("$ 6.95"));
    // A tap outside closes it with nothing.
    QTest::mouseClick(view->parentWidget(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(testutil::waitUntil([&] { return window->overlays().top() == nullptr; }));
    settle();
    EXPECT_TRUE(added.isEmpty());

    ASSERT_TRUE(tapSpringRolls());
    // The first dialog is closed by now, so `view` has to be fetched again before it is used.
    view = qobject_cast<CustomItemView*>(waitForOverlay(QStringLiteral("CustomItemView")));
    ASSERT_TRUE(view);
    view->nameField()->setText(QStringLiteral("Chef's rolls"));
    view->priceField()->setFocus();
    // The selection makes the typed digits replace the old amount. The field reads digits as
    // cents, so 850 becomes $ 8.50 and is sent as 8.5.
    view->priceField()->selectAll();
    QTest::keyClicks(view->priceField(), QStringLiteral("850"));
    EXPECT_EQ(view->priceField()->text(), QStringLiteral("$ 8.50"));
    ASSERT_TRUE(answer(QStringLiteral("CustomItemView"), QStringLiteral("CustomItemConfirmButton")));
    ASSERT_TRUE(waitForAdds(1));
    EXPECT_EQ(added[0]["name"].toString(), QStringLiteral("Chef's rolls"));
    EXPECT_DOUBLE_EQ(added[0]["priceOverride"].toDouble(), 8.5);
    // Waits only 50 ms, since the dialog is expected not to come: the price was already given in
    // the open-item dialog although isOpenPrice is set too.
    EXPECT_FALSE(waitForOverlay(QStringLiteral("NumberInputDialog"), 50));
}

TEST_F(AddItemFlowTest, AnOpenPriceIsSentAndACancelledOneAddsWithoutPrice)
{
    openWith([](QJsonObject& i) { i["isOpenPrice"] = true; });
    ASSERT_TRUE(tapSpringRolls());
    auto* popup = qobject_cast<NumberInputPopup*>(waitForOverlay(QStringLiteral("NumberInputDialog")));
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->kind(), NumberInputPopup::Kind::Money);
    // The money pad fills from the cents: 7, 2, 5 ends as $7.25.
    pressKeys(popup, {"7", "2", "5"});
    EXPECT_EQ(popup->entryText(), QStringLiteral("$7.25"));
    ASSERT_TRUE(answer(QStringLiteral("NumberInputDialog"), QStringLiteral("NumberInputConfirmButton")));
    ASSERT_TRUE(waitForAdds(1));
    EXPECT_DOUBLE_EQ(added[0]["priceOverride"].toDouble(), 7.25);

    ASSERT_TRUE(tapSpringRolls());
    ASSERT_TRUE(answer(QStringLiteral("NumberInputDialog"), QStringLiteral("NumberInputDialogCloseButton")));
    ASSERT_TRUE(waitForAdds(2));
    EXPECT_DOUBLE_EQ(added[1]["priceOverride"].toDouble(), 0.0);  // no price entered
}

TEST_F(AddItemFlowTest, AMoneyKeypadStartsAtItsAmountRoundedToTheCentAsEverywhere)
{
    openWith({});
    // 2.675 and 0.285 have no exact double and are stored slightly below the half cent; rounding
    // the stored value strictly would show $2.67 and $0.28. 2.30 times 100 comes out just under
    // 230, so cutting off instead of rounding would show $2.29.
    for (const auto& [start, shown] :
         QList<std::pair<double, QString>>{{2.675, "$2.68"}, {2.30, "$2.30"}, {0.285, "$0.29"}}) {
        SCOPED_TRACE(start);
        NumberInputPopup popup(window->context(), QStringLiteral("Price"), NumberInputPopup::Kind::Money,
                               {.initValue = start});
        EXPECT_EQ(popup.entryText(), shown);
    }
}

// Which weight dialog a scale item gets for each scale setting of the terminal.
struct ScaleCase {
    // Also the last part of the test's name, so it has to be unique and made of letters and
    // digits.
    const char* name;
    std::optional<QString> weightScale;  // none: no terminal settings stored at all
    // True when the weight is expected to be keyed in on the number pad, false when the scale
    // dialog is expected.
    bool typed;
};
// The base is already a gtest fixture, so the parameter comes in through WithParamInterface;
// TestWithParam would bring a second Test base.
class ScaleItemTest : public AddItemFlowTest, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(ScaleItemTest, TheScaleSettingPicksTheDialog)
{
    const ScaleCase c = GetParam();
    // The setting is stored before the page opens. Without a value nothing is written, which is
    // not the same case as a stored setting with no scale in it.
    if (c.weightScale) {
        PosTerminalSetting setting;
        setting.deviceSetting.weightScale = *c.weightScale;
        LocalStorage::setPosTerminalSetting(setting);
    }
    openWith([](QJsonObject& i) {
        i["useScale"] = true;
        i["unitType"] = "lb";
    });
    ASSERT_TRUE(tapSpringRolls());
    if (c.typed) {
        auto* popup = qobject_cast<NumberInputPopup*>(waitForOverlay(QStringLiteral("NumberInputDialog")));
        ASSERT_TRUE(popup);
        EXPECT_EQ(popup->findChild<QLabel*>(QStringLiteral("NumberInputDialogTitle"))->text(),
                  QStringLiteral("Enter Weight (lb)"));
        EXPECT_EQ(popup->entryText(), QStringLiteral("0.00"));
        // The entry starts at 0.00 and fills from the hundredths, so 1, 5, 0 gives 1.50.
        pressKeys(popup, {"1", "5", "0"});
        ASSERT_TRUE(answer(QStringLiteral("NumberInputDialog"), QStringLiteral("NumberInputConfirmButton")));
        ASSERT_TRUE(waitForAdds(1));
        EXPECT_DOUBLE_EQ(added[0]["weight"].toDouble(), 1.5);
    } else {
        auto* dialog = waitForOverlay(QStringLiteral("ReadScaleDialog"));
        ASSERT_TRUE(dialog);
        EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("ReadScaleDialogTitle"))->text(),
                  QStringLiteral("Scale Item"));
        // No weight read: cancelling adds nothing.
        ASSERT_TRUE(answer(QStringLiteral("ReadScaleDialog"), QStringLiteral("ReadScaleDialogCancel")));
        EXPECT_TRUE(testutil::waitUntil([&] { return window->overlays().top() == nullptr; }));
        settle();
        EXPECT_TRUE(added.isEmpty());
    }
}

// Only the case that names a port expects ReadScaleDialog, and no scale has to answer on it, as
// the test just cancels. Missing settings and "NONE" lead to the keyed weight.
INSTANTIATE_TEST_SUITE_P(Settings, ScaleItemTest,
                         ::testing::Values(ScaleCase{"NoSettings", std::nullopt, true},
                                           ScaleCase{"Empty", QString(), true},
                                           ScaleCase{"None", QStringLiteral("NONE"), true},
                                           ScaleCase{"Port", QStringLiteral("scale-port-absent"), false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The open-item dialog is confirmed unchanged, as only the order of the dialogs and the cancelled
// weight matter here.
TEST_F(AddItemFlowTest, AScaleOpenItemAsksNameAndPriceBeforeTheWeight)
{
    openWith([](QJsonObject& i) {
        i["useScale"] = true;
        i["isOpenItem"] = true;
        i["unitType"] = "kg";
    });
    ASSERT_TRUE(tapSpringRolls());
    ASSERT_TRUE(answer(QStringLiteral("CustomItemView"), QStringLiteral("CustomItemConfirmButton")));
    auto* popup = qobject_cast<NumberInputPopup*>(waitForOverlay(QStringLiteral("NumberInputDialog")));
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->kind(), NumberInputPopup::Kind::Double);
    // A cancelled weight stops the flow although the name was given.
    ASSERT_TRUE(answer(QStringLiteral("NumberInputDialog"), QStringLiteral("NumberInputDialogCloseButton")));
    EXPECT_TRUE(testutil::waitUntil([&] { return window->overlays().top() == nullptr; }));
    settle();
    EXPECT_TRUE(added.isEmpty());
}

TEST_F(AddItemFlowTest, AFailedOrderCheckMarksTheLineAndTheNextAddClearsIt)
{
    openWith({});
    // Makes the order check fail with this line id and reason. The reason is the text of the
    // alert, the id is kept in the page state, and no add may be sent.
    invalid = QJsonObject{{"detailID", "d-9"}, {"reason", "Pick a side for the fish"}};
    ASSERT_TRUE(tapSpringRolls());
    auto* alert = qobject_cast<StatusAlert*>(waitForOverlay(QStringLiteral("FailedAlert")));
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->message(), QStringLiteral("Pick a side for the fish"));
    EXPECT_EQ(state()->invalidDetailId(), QStringLiteral("d-9"));
    EXPECT_TRUE(added.isEmpty());
    // Ends the alert so that it is out of the way of the next tap.
    alert->finish();

    // An empty object lets the check pass again; the add that follows also has to clear the marked
    // line id.
    invalid = {};
    ASSERT_TRUE(tapSpringRolls());
    ASSERT_TRUE(waitForAdds(1));
    EXPECT_EQ(state()->invalidDetailId(), QString());
}

// d-1 is at position 0, so the new line is sent with index 1 and goes between d-1 and d-2.
TEST_F(AddItemFlowTest, TheNewLineFollowsTheOneSelectedLineOnly)
{
    lines = QJsonArray{menuLine("d-1", 1002, 1), menuLine("d-2", 1003, 1)};
    openWith({});
    selectLine(QStringLiteral("d-1"));
    ASSERT_TRUE(tap(QStringLiteral("ItemButton_1001")));
    ASSERT_TRUE(waitForAdds(1));
    EXPECT_EQ(added[0]["index"].toInt(), 1);
    // The held order has to contain the new line before the selection is built again from its
    // details below.
    ASSERT_TRUE(testutil::waitUntil([&] { return held()->detailList().size() == 3; }));

    // The add selected the new line; with two selected lines nothing is followed.
    selection()->setSelectionMode(SelectionMode::MULTI);
    // The line just added is still selected; without clearing it there would be three selected
    // lines instead of two.
    selection()->clearSelection();
    selection()->addToSelection(SelectedOrderItem::fromOrderDetail(0, *held()->getDetail(QStringLiteral("d-1"))));
    selection()->addToSelection(SelectedOrderItem::fromOrderDetail(0, *held()->getDetail(QStringLiteral("d-2"))));
    ASSERT_TRUE(tap(QStringLiteral("ItemButton_1001")));
    ASSERT_TRUE(waitForAdds(2));
    // A key that is not in the object reads as undefined, so both a missing index and an explicit
    // null count as no position.
    EXPECT_TRUE(added[1]["index"].isNull() || added[1]["index"].isUndefined()) << added[1]["index"].toInt();
}

// Demo mode: orders are computed here; the entered open price is the line's price.
class DemoAddItemTest : public MenuPanelTest {};

TEST_F(DemoAddItemTest, AnOpenPriceIsAppliedToTheDemoLine)
{
    // Demo mode is switched on before the page and the order are made, so that both start in it.
    LocalStorage::setIsDemoMode(true);
    applyConfig([](QJsonObject& data) { editItem(data, 1001, [](QJsonObject& i) { i["isOpenPrice"] = true; }); });
    openHost();
    ASSERT_TRUE(testutil::runTask(order()->createDemoOrder()));
    ASSERT_TRUE(tapItem(1, 1001));
    auto* popup = qobject_cast<NumberInputPopup*>(waitForOverlay(QStringLiteral("NumberInputDialog")));
    ASSERT_TRUE(popup);
    popup->pressKey(QStringLiteral("4"));
    // "00" is a single key: 4 and 00 make 400 cents, which is 4.00.
    popup->pressKey(QStringLiteral("00"));
    ASSERT_TRUE(answer(QStringLiteral("NumberInputDialog"), QStringLiteral("NumberInputConfirmButton")));
    // held() may still be null, so it is tested before its lines are read.
    ASSERT_TRUE(testutil::waitUntil([&] { return held() && held()->detailList().size() == 1; }));
    const OrderDetail line = held()->detailList().first();
    EXPECT_DOUBLE_EQ(line.price, 4.0);
    EXPECT_DOUBLE_EQ(line.subtotalAmount, 4.0);
    // The new line is the one selected entry, as with the order server.
    ASSERT_EQ(selection()->state().size(), 1);
    EXPECT_EQ(selection()->state().first().id, line.id.value_or(QString()));
}

}  // namespace
