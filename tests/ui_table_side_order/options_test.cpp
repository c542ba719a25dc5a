// The options flow on the fake order server: the pages an item gets and their step rows, the
// footer's labels and bounds, the line sent at the end for a new and for an edited line, and the
// options of a combo choice, kept or withdrawn.

#include <gtest/gtest.h>

#include <QLabel>

#include "order_fixture.h"
#include "ui/general/tablet_order/pages/combo_options_page/options_page_combo_options.h"
#include "ui/general/tablet_order/pages/menu_page/menu_page_add_item_button.h"
#include "ui/general/tablet_order/pages/menu_page/tablet_order_menu_page.h"
#include "ui/general/tablet_order/pages/options_page/tablet_order_options_page.h"
#include "ui/general/tablet_order/widgets/menu/options_flow.h"
#include "ui/general/tablet_order/widgets/tablet_order_routes.h"

using namespace ordertest;

namespace {

// Helpers that reach an options page the way a guest does and then act through its tiles and
// footer. Presses take effect after a pause, so a helper either waits for the result or, like
// tapTile, leaves the pause running for the test to use.
class OptionsPage : public TableSideOrderTest {
protected:
    // The options of a Noodles item, opened from its card's add control and prepared.
    OptionsFlow* openOptions(int itemId, QJsonArray lines = {})
    {
        // The page is null when the menu did not open. Each later step gives up with null as well,
        // so a test checks the flow before using it.
        auto* menuPage = openPage<TabletOrderMenuPage>(QStringLiteral("/menu"), QStringLiteral("selfOrder"), lines);
        if (!menuPage) return nullptr;
        // Menu 1 with category 1 is Noodles under Lunch. The category is tapped first so that its
        // cards are there for the next loop.
        for (auto* row : menuPage->categoryRows())
            if (row->link()->menuID == 1 && row->link()->menuCategoryID == 1) menuPage->tapCategory(row->link());
        for (auto* card : menuPage->cards())
            if (card->row()->menuItemId == itemId) card->addControl()->addItem();
        // An item that has no card is never added, so the route does not change and this wait ends
        // in null.
        if (!waitForRoute(QStringLiteral("/options"))) return nullptr;
        auto* page = current<TabletOrderOptionsPage>();
        if (!page) return nullptr;
        // The flow prepares its pages once this time has passed on the test's clock, which moves
        // only when told to. Callers still wait for ready() before they read the pages.
        clock->advance(TabletOrderOptionsPage::kInitialiseMs);
        return page->flow();
    }
    // The two page types share the flow but no cast, so each is tried in turn. Null means that
    // some other page is on top.
    OptionsFlow* shownFlow() const
    {
        if (auto* page = current<TabletOrderOptionsPage>()) return page->flow();
        if (auto* page = current<OptionsPageComboOptions>()) return page->flow();
        return nullptr;
    }
    static QStringList types(OptionsFlow* flow)
    {
        QStringList out;
        for (const auto& p : flow->pages()) out << p.type;
        return out;
    }
    // Sends the click and returns while its pause is still running. An index outside the tiles
    // gives a null tile and fails the assertion, which leaves only this helper and not the test
    // that called it.
    void tapTile(OptionsFlow* flow, int index)
    {
        auto* tile = flow->shownPage()->tiles().value(index);
        ASSERT_NE(tile, nullptr);
        QTest::mouseClick(tile, Qt::LeftButton, {}, tile->rect().center());
    }
    // A tile tap, once its pause has passed.
    void chooseTile(OptionsFlow* flow, int index)
    {
        const auto before = flow->line();
        tapTile(flow, index);
        // A variant tile is not waited for: tests read the variant straight after the tap. Other
        // tiles share the "nextPage" tag with the forward button, so the choice is in the line
        // once that tag is no longer pending.
        if (flow->shownPage()->data().type != QLatin1String("variant"))
            ASSERT_TRUE(testutil::waitUntil([&] { return !Debouncer::isPending(QStringLiteral("nextPage")); }));
    }
    // The page is noted before the click, because the move comes after a pause. The result is
    // false when the page does not move by exactly one, so this does not suit the last page, where
    // the button sends the line or closes the choice.
    bool next(OptionsFlow* flow)
    {
        const int page = flow->currentPage();
        if (!click(QStringLiteral("OptionsPageFooterRight"))) return false;
        return testutil::waitUntil([&] { return flow->currentPage() == page + 1; });
    }
    static QJsonObject firstLine(const QJsonArray& body)
    {
        return body.isEmpty() ? QJsonObject{} : body.first().toObject();
    }
    // Looks through nested objects and arrays too, so a price inside a modifier row or a combo
    // choice is found as well. A plain value has no keys and gives false.
    static bool hasPriceKeys(const QJsonValue& v)
    {
        if (v.isObject()) {
            const QJsonObject o = v.toObject();
            if (o.contains("total") || o.contains("basePrice") || o.contains("comboTotal") ||
                o.contains("modifierTotal"))
                return true;
            for (auto it = o.begin(); it != o.end(); ++it)
                if (hasPriceKeys(it.value())) return true;
        } else if (v.isArray()) {
            for (const auto& e : v.toArray())
                if (hasPriceKeys(e)) return true;
        }
        return false;
    }
};

TEST_F(OptionsPage, AnItemGetsItsVariantGroupsByOrderIndexAndItsComboSectionInThatOrder)
{
    auto* flow = openOptions(106);
    ASSERT_NE(flow, nullptr);
    ASSERT_TRUE(testutil::waitUntil([&] { return flow->ready(); }));
    // The pages come in the order variant, modifiers, combo. The item links group 6 before group
    // 7, but the groups' own order index decides, which puts 7 (index 2) ahead of 6 (index 5).
    EXPECT_EQ(types(flow), (QStringList{"variant", "modifier", "modifier", "combo"}));
    EXPECT_EQ(flow->pages()[1].modifierGroup->id, 7);  // orderIndex 2
    EXPECT_EQ(flow->pages()[2].modifierGroup->id, 6);  // orderIndex 5
    // Four pages, but the step row shows three at a time. Sides has bounds 0 and 2, and the lower
    // bound of 0 is left out of its title.
    EXPECT_EQ(flow->stepTitles(), (QStringList{"1. Size", "2. Sides: Select 2 item(s)", "3. Sauce: Select 3 item(s)"}));
    EXPECT_EQ(flow->currentStep(), 0);
    EXPECT_EQ(flow->leftLabel(), QStringLiteral("Cancel"));
    EXPECT_EQ(flow->rightLabel(), QStringLiteral("Next"));
    EXPECT_EQ(flow->title(), QStringLiteral("Set Meal"));
    // The line starts from the default price entry of none: the item's own base.
    screenshot(QStringLiteral("table_side_options_variant"));
    ASSERT_TRUE(next(flow));
    // Sides has a minimum of 0, so it can be passed with nothing chosen, and the label says so.
    EXPECT_EQ(flow->rightLabel(), QStringLiteral("Skip"));  // nothing chosen among the sides
    EXPECT_EQ(flow->leftLabel(), QStringLiteral("Previous"));
    ASSERT_TRUE(next(flow));
    ASSERT_TRUE(next(flow));
    // On the fourth page the window has moved on by one, so "1. Size" is gone. The current step
    // counts within the window: page index 3 less offset 1 is 2.
    EXPECT_EQ(flow->stepTitles(),
              (QStringList{"2. Sides: Select 2 item(s)", "3. Sauce: Select 3 item(s)", "4. Side: Select 2 item(s)"}));
    EXPECT_EQ(flow->currentStep(), 2);
    EXPECT_EQ(flow->rightLabel(), QStringLiteral("Add to Cart"));
    EXPECT_NE(window->overlays().look(), OverlayHost::Look::Loading);
}

TEST_F(OptionsPage, TheLastPageSendsTheComposedLineWithoutItsPrices)
{
    auto* flow = openOptions(106);
    ASSERT_NE(flow, nullptr);
    ASSERT_TRUE(testutil::waitUntil([&] { return flow->ready(); }));
    // The item's row has prices for variants 81 and 83 only, so the second tile is Large and not
    // Medium.
    chooseTile(flow, 1);  // Large, $9.00
    EXPECT_EQ(flow->line()->variantId, 83);
    EXPECT_EQ(flow->totalText(), QStringLiteral("$9.00"));
    ASSERT_TRUE(next(flow));
    chooseTile(flow, 0);  // Egg, $1.00
    ASSERT_TRUE(next(flow));
    chooseTile(flow, 1);  // Chili, $1.50
    chooseTile(flow, 1);  // a chosen tile of a group allowing the same option keeps it
    // Tapping a chosen tile of this group leaves the quantity at 1, so the plus button is what
    // makes it 2.
    ASSERT_TRUE(click(QStringLiteral("OptionsPageQuantityPlus-1")));
    // The plus is waited for through its effect on the line. Egg was chosen first and holds index
    // 0, so Chili is at index 1.
    ASSERT_TRUE(testutil::waitUntil(
        [&] { return flow->line()->modifierList.size() == 2 && flow->line()->modifierList[1].quantity == 2; }));
    // Large 9.00 + Egg 1.00 + two Chili at 1.50 = 13.00. The parts below list the latest choice
    // first and the base last.
    EXPECT_EQ(flow->totalText(), QStringLiteral("$13.00"));
    EXPECT_EQ(flow->subtotalText(), QStringLiteral("$1.50 + $1.50 + $1.00 + $9.00"));
    screenshot(QStringLiteral("table_side_options_modifier"));
    ASSERT_TRUE(next(flow));
    chooseTile(flow, 0);  // Salad, $2.00
    EXPECT_EQ(flow->totalText(), QStringLiteral("$15.00"));

    // The answer must be in place before the press that sends the line. It holds one line, which
    // the order service is expected to hold at the end of the test.
    route("PUT /v2/details", json(order(QJsonArray{line("d-1", 106, 1)})));
    ASSERT_TRUE(click(QStringLiteral("OptionsPageFooterRight")));
    ASSERT_TRUE(testutil::waitUntil([&] { return requestsTo("PUT /v2/details") == 1; }));
    EXPECT_TRUE(waitForRoute(QStringLiteral("/menu")));
    // A new line is sent inside an array, unlike an edited line, which goes out as a plain object
    // under its own id.
    const QJsonArray body = lastArray("PUT /v2/details");
    const QJsonObject sent = firstLine(body);
    EXPECT_EQ(sent["menuItemID"].toInt(), 106);
    EXPECT_EQ(sent["menuID"].toInt(), 1);
    EXPECT_EQ(sent["variantID"].toInt(), 83);
    EXPECT_EQ(sent["quantity"].toInt(), 1);
    EXPECT_EQ(sent["addedBy"].toString(), QStringLiteral("Self order"));
    EXPECT_EQ(sent["orderType"].toString(), QStringLiteral("stay"));
    const QJsonArray rows = sent["modifierList"].toArray();
    // Each option has one row, with the units in its quantity: Egg is 71, and the two Chili are a
    // single row 62.
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].toObject()["modifierId"].toInt(), 71);
    EXPECT_EQ(rows[1].toObject()["modifierId"].toInt(), 62);
    EXPECT_EQ(rows[1].toObject()["quantity"].toInt(), 2);
    const QJsonArray combos = sent["comboDetailsList"].toArray();
    ASSERT_EQ(combos.size(), 1);
    EXPECT_EQ(combos[0].toObject()["menuItemId"].toInt(), 110);
    EXPECT_EQ(combos[0].toObject()["comboSectionId"].toString(), QStringLiteral("s1"));
    // Checked over the whole body, including the rows and combos inside the line.
    EXPECT_FALSE(hasPriceKeys(body));
    EXPECT_TRUE(
        testutil::waitUntil([&] { return window->container().read(orderServiceProvider).detailList().size() == 1; }));
}

TEST_F(OptionsPage, AnEditedLineIsReplacedUnderItsOwnId)
{
    QJsonObject edited = line("d-5", 106, 2);
    edited["variantID"] = 81;
    edited["menuItemName"] = "Set Meal";
    // Egg, option 71 of group 7, is already on the line, so the flow has a choice to show as
    // selected when it opens.
    edited["modifierList"] =
        QJsonArray{QJsonObject{{"modifierItemID", 71}, {"modifierGroupID", 7}, {"quantity", 1}, {"price", 1.0}}};
    auto* menuPage =
        openPage<TabletOrderMenuPage>(QStringLiteral("/menu"), QStringLiteral("selfOrder"), QJsonArray{edited});
    ASSERT_NE(menuPage, nullptr);
    const OrderDetail held = window->container().read(orderServiceProvider).detailList().first();
    // The held line is made the selected one before the route opens. The flow takes its quantity,
    // variant and modifiers from that line.
    window->container().notifier(selectedOrderDetailsProvider)->setState({held});
    const auto data = window->container().read(storeSnapshotProvider)->data();
    MenuItemPtr item;
    for (const auto& i : data->menuItems)
        if (i->id == 106) item = i;
    ASSERT_TRUE(item);
    // The edit route is pushed directly with the item from the store's data, since no menu card is
    // tapped in this path.
    window->router().push(TabletOrderOptionsEditRoute(*item, nullptr, std::nullopt));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/options")));
    auto* flow = shownFlow();
    ASSERT_NE(flow, nullptr);
    // Before the clock moves the flow is not ready; the same call after the advance shows that it
    // is this time which holds it back.
    EXPECT_FALSE(flow->ready());
    clock->advance(TabletOrderOptionsPage::kInitialiseMs);
    ASSERT_TRUE(flow->ready());
    // Without a variant group there is no variant page; the first page has no left button.
    EXPECT_EQ(types(flow), (QStringList{"modifier", "modifier", "combo"}));
    EXPECT_EQ(flow->leftLabel(), QString());
    // The wait is expected to run out, which is why it is kept to 200 ms.
    EXPECT_FALSE(waitFor(QStringLiteral("OptionsPageFooterLeft"), 200));
    EXPECT_EQ(flow->line()->quantity, 2);
    EXPECT_EQ(flow->shownPage()->selectedCount(), 1);  // Egg from the line
    ASSERT_TRUE(next(flow));
    ASSERT_TRUE(next(flow));
    route("PUT /v2/details/d-5", json(order(QJsonArray{line("d-5", 106, 2)})));
    ASSERT_TRUE(click(QStringLiteral("OptionsPageFooterRight")));
    ASSERT_TRUE(testutil::waitUntil([&] { return requestsTo("PUT /v2/details/d-5") == 1; }));
    // No request to the path for new lines, so the edit does not also add a second copy.
    EXPECT_EQ(requestsTo("PUT /v2/details"), 0);
    const QJsonObject body = lastBody("PUT /v2/details/d-5");
    // The flow had no variant page, yet variant 81 is still sent. The key is "variantId" here,
    // while the body for a new line uses "variantID".
    EXPECT_EQ(body["variantId"].toInt(), 81);
    EXPECT_EQ(body["quantity"].toInt(), 2);
    ASSERT_EQ(body["modifierList"].toArray().size(), 1);
    EXPECT_EQ(body["modifierList"].toArray()[0].toObject()["modifierId"].toInt(), 71);
    EXPECT_FALSE(hasPriceKeys(body));
}

TEST_F(OptionsPage, ASinglePageItemIsTitledWithoutANumberAndKeepsItsMinimum)
{
    auto* flow = openOptions(102);
    ASSERT_NE(flow, nullptr);
    ASSERT_TRUE(testutil::waitUntil([&] { return flow->ready(); }));
    // Item 102 has one group and so one page. The step row is empty and the title stands alone,
    // without "1. " in front.
    EXPECT_TRUE(flow->stepTitles().isEmpty());
    auto* title = waitFor<QLabel>(QStringLiteral("OptionsPageSingleTitle"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text(), QStringLiteral("Spice: Select 1 item(s)"));
    EXPECT_EQ(flow->rightLabel(), QStringLiteral("Add to Cart"));
    // Spice needs one choice and none has been made, so the press brings up the message and the
    // route stays.
    ASSERT_TRUE(click(QStringLiteral("OptionsPageFooterRight")));
    EXPECT_TRUE(waitForToast(QStringLiteral("Min item is 1")));
    EXPECT_EQ(window->router().current()->path, QStringLiteral("/options"));
    // Cancel on the first page sends nothing and leaves the order as it was.
    ASSERT_TRUE(click(QStringLiteral("OptionsPageFooterLeft")));
    EXPECT_TRUE(waitForRoute(QStringLiteral("/menu")));
    EXPECT_EQ(requestsTo("PUT /v2/details"), 0);
}

TEST_F(OptionsPage, TwoForwardPressesWithinThePauseMoveOnePage)
{
    auto* flow = openOptions(106);
    ASSERT_NE(flow, nullptr);
    ASSERT_TRUE(testutil::waitUntil([&] { return flow->ready(); }));
    // Both presses wait under one tag, so the second replaces the first and a single move is left
    // to run.
    ASSERT_TRUE(click(QStringLiteral("OptionsPageFooterRight")));
    ASSERT_TRUE(click(QStringLiteral("OptionsPageFooterRight")));
    ASSERT_TRUE(testutil::waitUntil([&] { return flow->currentPage() == 1; }));
    // Reaching page 1 is not enough, since a second move could still follow. The test waits until
    // nothing is left to run and then looks again.
    testutil::waitUntilIdle(1000);
    EXPECT_EQ(flow->currentPage(), 1);
}

// Tiles and forward wait under one tag: of a tile tap and a forward press within the pause only
// the later one runs.
TEST_F(OptionsPage, OfATileTapAndForwardWithinThePauseOnlyTheLaterRuns)
{
    auto* flow = openOptions(106);
    ASSERT_NE(flow, nullptr);
    ASSERT_TRUE(testutil::waitUntil([&] { return flow->ready(); }));
    ASSERT_TRUE(next(flow));
    // Sides allow two: Egg, then Tofu and at once forward: forward runs, Tofu is dropped.
    chooseTile(flow, 0);
    tapTile(flow, 1);
    // The forward press arrives while Tofu's tap is still waiting and takes over the tag. The page
    // moves with Egg alone.
    ASSERT_TRUE(next(flow));
    EXPECT_EQ(flow->line()->modifierList.size(), 1);
    EXPECT_EQ(flow->page(1)->selectedCount(), 1);
    // Back, then forward and at once a tile: the tile runs, the page stays.
    ASSERT_TRUE(click(QStringLiteral("OptionsPageFooterLeft")));
    ASSERT_TRUE(testutil::waitUntil([&] { return flow->currentPage() == 1; }));
    ASSERT_TRUE(click(QStringLiteral("OptionsPageFooterRight")));
    // Now the tile comes last and takes over from the forward press, so Tofu joins Egg and both
    // places of the group are filled.
    tapTile(flow, 1);
    ASSERT_TRUE(testutil::waitUntil([&] { return flow->page(1)->selectedCount() == 2; }));
    // Gives a forward press that was still waiting the time to run, so that staying on page 1
    // means something.
    testutil::waitUntilIdle(1000);
    EXPECT_EQ(flow->currentPage(), 1);
    EXPECT_EQ(flow->line()->modifierList.size(), 2);
}

TEST_F(OptionsPage, AComboChoiceWithOptionsOpensItsOwnFlowAndBackWithdrawsIt)
{
    auto* flow = openOptions(106);
    ASSERT_NE(flow, nullptr);
    ASSERT_TRUE(testutil::waitUntil([&] { return flow->ready(); }));
    // Three moves lead past the variant, Sides and Sauce pages to the combo section. No choice is
    // needed on the way, as both groups have a minimum of 0.
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(next(flow));
    const double before = flow->line()->total;
    chooseTile(flow, 1);  // Fries: its own Sides group
    ASSERT_TRUE(testutil::waitUntil([&] { return current<OptionsPageComboOptions>() != nullptr; }));
    // From here there are two flows: the item's page lies beneath and the choice's page on top.
    // Button names are the same on both, while each flow is still read through its own pointer.
    auto* choiceFlow = shownFlow();
    ASSERT_NE(choiceFlow, nullptr);
    EXPECT_EQ(types(choiceFlow), QStringList{"modifier"});
    EXPECT_EQ(choiceFlow->title(), QStringLiteral("Fries"));
    // The choice is in the line as soon as its page opens, before any option of its own is picked.
    ASSERT_EQ(flow->line()->comboDetailsList.size(), 1);
    chooseTile(choiceFlow, 1);  // Tofu, $2.00, inside the choice
    const auto chosen = choiceFlow->line()->comboDetailsList.last();
    EXPECT_EQ(chosen.modifierList.size(), 1);
    // Fries costs 0.00 within the section, so Tofu's 2.00 is the choice's whole total, and the
    // line grows by the same amount.
    EXPECT_DOUBLE_EQ(*chosen.total, 2.0);
    EXPECT_DOUBLE_EQ(choiceFlow->line()->total, before + 2.0);
    // The line's own variant and base are left alone.
    EXPECT_EQ(choiceFlow->line()->basePrice, flow->line()->basePrice);
    auto* header = waitFor(QStringLiteral("OptionsPageHeader"));
    ASSERT_NE(header, nullptr);
    // The point lies near the left end of the header, at half its height. With a header 80 high it
    // is x 60, y 40.
    QTest::mouseClick(header, Qt::LeftButton, {}, QPoint(header->height() / 2 + 20, header->height() / 2));
    ASSERT_TRUE(testutil::waitUntil([&] { return current<TabletOrderOptionsPage>() != nullptr; }));
    // Going back removes the choice together with Tofu, so the total returns to what it was before
    // Fries was tapped.
    EXPECT_TRUE(flow->line()->comboDetailsList.isEmpty());
    EXPECT_DOUBLE_EQ(flow->line()->total, before);
    EXPECT_EQ(flow->shownPage()->selectedCount(), 0);
}

TEST_F(OptionsPage, AComboChoiceKeptByItsLastPageStaysInTheLine)
{
    auto* flow = openOptions(106);
    ASSERT_NE(flow, nullptr);
    ASSERT_TRUE(testutil::waitUntil([&] { return flow->ready(); }));
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(next(flow));
    chooseTile(flow, 1);
    ASSERT_TRUE(testutil::waitUntil([&] { return current<OptionsPageComboOptions>() != nullptr; }));
    auto* choiceFlow = shownFlow();
    chooseTile(choiceFlow, 0);  // Egg
    // The choice has a single page, so the right button ends it there. It closes the page and
    // keeps the choice in the line.
    ASSERT_TRUE(click(QStringLiteral("OptionsPageFooterRight")));
    ASSERT_TRUE(testutil::waitUntil([&] { return current<TabletOrderOptionsPage>() != nullptr; }));
    ASSERT_EQ(flow->line()->comboDetailsList.size(), 1);
    EXPECT_EQ(flow->line()->comboDetailsList[0].modifierList.size(), 1);
    EXPECT_EQ(flow->shownPage()->selectedCount(), 1);
    // Keeping a choice changes the line on the tablet only. The line is sent from the item's own
    // last page.
    EXPECT_EQ(requestsTo("PUT /v2/details"), 0);
    // The footer's cancel on the choice's first page withdraws the next choice too.
    chooseTile(flow, 1);  // Fries again: deselects it (it is chosen)
    EXPECT_TRUE(flow->line()->comboDetailsList.isEmpty());
    // Fries was taken off by the tap before, so this tap chooses it anew and its page opens again.
    chooseTile(flow, 1);
    ASSERT_TRUE(testutil::waitUntil([&] { return current<OptionsPageComboOptions>() != nullptr; }));
    ASSERT_TRUE(click(QStringLiteral("OptionsPageFooterLeft")));
    ASSERT_TRUE(testutil::waitUntil([&] { return current<TabletOrderOptionsPage>() != nullptr; }));
    EXPECT_TRUE(flow->line()->comboDetailsList.isEmpty());
}

}  // namespace
