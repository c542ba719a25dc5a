/*
 * Drives the house edition of the menu page in a real window, from the fixture's catalogue through
 * the router to the drawn cards, the category panel, the cart layer and the banner. The fixture
 * edits the shared JSON config, applies it and only then opens a page, because the page is built
 * from what was applied. Most tests then act by clicks or by scroll bar values and read the state
 * back from the page's widgets. Animations are driven to their end by hand, so results don't
 * depend on real time. Language, member level, company and mode are varied to check the rules that
 * hang on them.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QScrollArea>
#include <QScrollBar>
#include <QVariantAnimation>

#include "emenu_fixture.h"
#include "providers/order_detail_request.h"
#include "services/customer_service/customer_service/customer_service.h"
#include "ui/general/tablet_order/pages/tanvolo_house_menu_page/tanvolo_house_category_nav.h"
#include "ui/general/tablet_order/pages/tanvolo_house_menu_page/tanvolo_house_menu_items.h"
#include "ui/general/tablet_order/pages/tanvolo_house_menu_page/tanvolo_house_menu_page.h"
#include "ui/general/tablet_order/widgets/emenu/emenu_cart.h"
#include "ui/general/tablet_order/widgets/emenu/emenu_item_grid.h"
#include "ui/general/tablet_order/widgets/emenu/emenu_recommendation.h"
#include "ui/general/tablet_order/widgets/emenu/emenu_sizes.h"
#include "ui/kit/scale.h"
#include "utils/screen_scaling.h"
#include "utils/translator.h"

using namespace emenutest;

namespace {

using HouseCard = TanvoloHouseMenuPageMenuItemCard;
using Nav = TanvoloHouseMenuPageCategoryNav;

// The shared catalogue, arranged so that its seven shown items fall into rows of 3, 3 and 1:
//   Noodles 101 102 108 106 | Drinks 104 105 (from the middle of the second row) | Sides 110
// (third row, from the second menu), and Desserts, whose one item is sold out.
class TanvoloHouseTest : public EMenuTest {
protected:
    // The base set-up comes first because the code below extends the config it leaves. Qt's JSON
    // values are copies: each changed row, link and menu has to be stored back into its parent,
    // from the inside out, or the change is lost before applyConfig.
    void SetUp() override
    {
        EMenuTest::SetUp();
        LocalStorage::setCompanyId(kTanvoloA);
        QJsonArray items = config["menuItems"].toArray();
        // Item 106 is given two names and a picture, which the name test needs next to items that
        // lack them. Item 120 is sold out from the start.
        items << item(106, "Fried Rice", 9,
                      {{"nameList", QJsonArray{QJsonObject{{"languageID", 1}, {"localName", "Fried Rice"}},
                                               QJsonObject{{"languageID", 2}, {"localName", "炒饭"}}}},
                       {"imageID", 77},
                       {"image", QJsonObject{{"id", 77}, {"imageUrl", "http://127.0.0.1:1/rice.png"}}}})
              << item(120, "Pudding", 5, {{"isSoldOut", true}});
        config["menuItems"] = items;
        QJsonArray categories = config["menuCategories"].toArray();
        categories << category(6, "Desserts");
        config["menuCategories"] = categories;
        QJsonArray menus = config["menus"].toArray();
        QJsonObject lunch = menus[0].toObject();
        QJsonArray links = lunch["menuCategories"].toArray();
        QJsonObject noodles = links[0].toObject();
        QJsonArray rows = noodles["items"].toArray();
        // Places 106 at the end of Noodles, so that the category has four items and Drinks must
        // begin in the middle of a row.
        rows << row(1, 1, 106, 5, 9);
        noodles["items"] = rows;
        links[0] = noodles;
        // The sold-out pudding is the sole item here, so the category itself would pass but has
        // nothing to show.
        links << categoryLink(1, 6, 3, QJsonArray{row(1, 6, 120, 1, 5)});
        lunch["menuCategories"] = links;
        menus[0] = lunch;
        // Sorted with the first menu's categories by the links' order: after Desserts.
        QJsonObject dinner = menus[1].toObject();
        dinner["menuCategories"] = QJsonArray{categoryLink(2, 5, 9, QJsonArray{row(2, 5, 110, 1, 2)})};
        menus[1] = dinner;
        config["menus"] = menus;
        applyConfig();
    }
    void TearDown() override
    {
        // The company id sits in static storage that outlives the fixture, so it is cleared for
        // the tests that follow.
        LocalStorage::setCompanyId({});
        EMenuTest::TearDown();
    }

    // A failed ASSERT in here returns from this helper but not from the test that called it. Tests
    // therefore check page() themselves before they use it.
    void openPage(const QString& mode)
    {
        openHome(mode);
        holdOrder({});
        ASSERT_TRUE(window->router().push(QStringLiteral("/tanvolo-house-menu")));
        ASSERT_TRUE(waitForRoute(QStringLiteral("/tanvolo-house-menu")));
        settle();
    }
    TanvoloHouseMenuPage* page() const { return current<TanvoloHouseMenuPage>(); }
    // This and the next accessor go straight through page(), so the menu page must be the current
    // one.
    Nav* nav() const { return page()->nav(); }
    QScrollBar* bar() const { return page()->grid()->scrollBar(); }
    // The index in the flat list that runs across all categories, which is also the index into
    // places(). It is -1 for an item that isn't shown, such as a sold-out one.
    int position(int menuItemId) const
    {
        const auto& items = page()->grid()->items();
        for (int i = 0; i < items.size(); ++i)
            if (items[i]->menuItemId == menuItemId) return i;
        return -1;
    }
    // Null if the item isn't shown. Fetch the card again after anything that redraws the grid
    // rather than keeping the pointer.
    HouseCard* card(int menuItemId) const
    {
        const int at = position(menuItemId);
        return at < 0 ? nullptr : page()->grid()->cardAt(at);
    }
    // Scrolls the grid so that the item's card top lies `below` pixels under the line.
    void bringTopTo(int menuItemId, int below)
    {
        // The sync line is measured in the window but card places are measured in the scrolled
        // content, so the viewport's offset in the window has to be added. With a card top of
        // 1000, a viewport at 200 and a line at 300, the value for 0 below is 900, which draws the
        // card at 200 + 1000 - 900 = 300.
        const int inWindow = page()->grid()->scrollArea()->viewport()->mapTo(window.get(), QPoint(0, 0)).y();
        const int line = kit::r(emenu::kLogicalPixel * Nav::kSyncLine);
        const int top = page()->grid()->places()[position(menuItemId)].top();
        bar()->setValue(top + inWindow - line - below);
        // A scroll bar silently clamps values outside its range. Without this check a list that is
        // too short would leave the card elsewhere and the test would judge the wrong position.
        ASSERT_EQ(bar()->value(), top + inWindow - line - below) << "the list reaches that far";
    }
    // Jumping to the full duration applies the end value and stops the animation, as if it had run
    // out. One that isn't running is left alone.
    static void finish(QVariantAnimation* animation)
    {
        if (animation->state() == QAbstractAnimation::Running) animation->setCurrentTime(animation->duration());
    }
    // Ends the three animations that a panel switch can start. The dim layer is null when no
    // category is shown, so this needs a page with categories.
    void finishSwitches()
    {
        finish(nav()->dimLayer()->fade());
        finish(nav()->fabSlot()->animation());
        finish(nav()->panelSlot()->animation());
    }
    // The category ids of the panel's rows from top to bottom; tests also use the result to find a
    // row's index by id.
    QList<int> rowIds() const
    {
        QList<int> ids;
        for (auto* row : nav()->panel()->rows()) ids << row->link()->menuCategoryID.value_or(0);
        return ids;
    }
};

struct ChunkCase {
    int length;
    QList<int> sizes;
};

TEST(TanvoloHouseChunk, SplitsIntoConsecutiveGroupsWithAShorterLast)
{
    // Seven entries give 3, 3 and 1. An empty list gives no groups at all, not one empty group.
    const ChunkCase cases[] = {{7, {3, 3, 1}}, {6, {3, 3}}, {2, {2}}, {0, {}}};
    for (const ChunkCase& c : cases) {
        QList<int> list;
        // The values 0, 1, 2 and so on are all different, so joining the groups again exposes a
        // lost, doubled or swapped entry.
        for (int i = 0; i < c.length; ++i) list << i;
        const auto groups = tanvolo::chunk(list, 3);
        QList<int> sizes;
        QList<int> joined;
        for (const auto& group : groups) {
            sizes << int(group.size());
            joined << group;
        }
        EXPECT_EQ(sizes, c.sizes) << c.length;
        EXPECT_EQ(joined, list) << "in order, nothing lost";
    }
}

TEST_F(TanvoloHouseTest, ListsEveryShownItemInRowsOfThreeAcrossCategories)
{
    openPage(QStringLiteral("useTableSide"));
    ASSERT_TRUE(page());
    QList<int> ids;
    for (const auto& row : page()->items()) ids << row->menuItemId.value_or(0);
    EXPECT_EQ(ids, (QList<int>{101, 102, 108, 106, 104, 105, 110})) << "both menus, sold-out items left out";
    EXPECT_EQ(page()->menuId(), 1);
    // The sold-out category keeps no key and no start, and gets no row.
    EXPECT_FALSE(page()->categoryKeys().contains(6));
    EXPECT_FALSE(page()->categoryStart().contains(6));
    // Starts are positions in the flat list: the four Noodles take 0 to 3, so Drinks start at 4,
    // and their two items put the start of Sides at 6.
    EXPECT_EQ(page()->categoryStart().value(2), 4);
    EXPECT_EQ(page()->categoryStart().value(5), 6);
    EXPECT_EQ(rowIds(), (QList<int>{1, 2, 5}));
    EXPECT_EQ(nav()->selectedCategory(), std::optional<int>(1)) << "the first shown category at first";

    const QList<QRect> places = page()->grid()->places();
    ASSERT_EQ(places.size(), 7);
    // The screen width less two side margins and the two gaps between three cards. If kit::r left
    // its numbers as they are, a screen 1000 wide would give (1000 - 192 - 64) / 3 = 248.
    const int width = (int(ScreenScaling::screenSize().width()) - 2 * kit::r(96) - 2 * kit::r(32)) / 3;
    for (int i = 0; i < places.size(); ++i) {
        // i - i % 3 is the first card of the row and i % 3 the column: card 5 is compared with
        // card 3 for its top and, below, with card 2 for its left edge.
        EXPECT_EQ(places[i].top(), places[i - i % 3].top()) << "card " << i << " in its row of three";
        EXPECT_EQ(places[i].width(), width) << "card " << i << ", the lone last one too";
        EXPECT_EQ(places[i].left(), places[i % 3].left());
    }
    EXPECT_LT(places[3].top(), places[6].top());
    // The banner is on top; the list has room to bring the last category to the top of the view.
    ASSERT_TRUE(qobject_cast<EmV1TabletOrderMenuPageRecommendationTanvoloHouse*>(page()->grid()->recommendation()));
    EXPECT_LT(page()->grid()->recommendation()->geometry().bottom(), places[0].top());
    // The last row is a single card, so the content needs extra space beneath it; otherwise the
    // scroll range would end before that row reached the top.
    EXPECT_GE(bar()->maximum(), places[6].top());
}

// This edition keeps the sign-in hint flag for its header but draws no hint band.
TEST_F(TanvoloHouseTest, TheSignInHintIsAFlagWithoutABand)
{
    // Rewards are switched on before the page opens, since the flag is read from the applied
    // config.
    config["selfOrderSetting"] = QJsonObject{{"enableRewards", true}};
    applyConfig();
    openPage(QStringLiteral("useTableSide"));
    ASSERT_NE(page(), nullptr);
    EXPECT_TRUE(page()->isSignInHintShown());
    EXPECT_EQ(page()->findChild<QWidget*>(QStringLiteral("EMenuSignInHint")), nullptr);
}

TEST_F(TanvoloHouseTest, WithoutAnOfferedMenuOnlyTheBannerShows)
{
    QJsonArray menus = config["menus"].toArray();
    // Switches off self-order for every menu, which leaves the categories and items in the config
    // but no menu to offer them.
    for (int i = 0; i < menus.size(); ++i) {
        QJsonObject m = menus[i].toObject();
        m["isForSelfOrder"] = false;
        menus[i] = m;
    }
    config["menus"] = menus;
    applyConfig();
    openPage(QStringLiteral("useTableSide"));
    ASSERT_TRUE(page());
    EXPECT_EQ(page()->menuId(), 0);
    EXPECT_TRUE(page()->items().isEmpty());
    EXPECT_TRUE(page()->grid()->places().isEmpty());
    EXPECT_TRUE(page()->grid()->recommendation());
    EXPECT_TRUE(nav()->shownCategories().isEmpty());
    EXPECT_EQ(nav()->dimLayer(), nullptr) << "no navigation at all";
    EXPECT_FALSE(find(QStringLiteral("TanvoloHouseCategoryNavFab")));
    // Both calls must cope with the missing navigation widgets, and the panel must not count as
    // open afterwards.
    nav()->setPanelOpen(true);
    nav()->syncSelectedCategory();
    EXPECT_FALSE(nav()->isPanelOpen());
}

TEST_F(TanvoloHouseTest, SyncWithCategoriesStartingMidRow)
{
    openPage(QStringLiteral("useTableSide"));
    finishSwitches();
    // One scroll position and the category that must be selected there. The steps are run in order
    // without a reset, so the direction of the scroll is tested too.
    struct Step {
        int item;   // whose card top is placed
        int below;  // this far under the line
        int selected;
    };
    // Drinks begin with the second row's second card, Sides with the third row; slowly down and
    // back up past each line.
    const Step steps[] = {{106, 1, 1}, {106, 0, 2}, {110, 1, 2}, {110, 0, 5}, {110, -90, 5}, {110, 1, 2}, {104, 1, 1}};
    for (const Step& s : steps) {
        // Items 106 and 104 share the second row, so either one places it. One pixel under the
        // line still means Noodles; exactly on the line, the category that begins in that row
        // takes over, although 106 itself belongs to Noodles.
        bringTopTo(s.item, s.below);
        EXPECT_EQ(nav()->selectedCategory(), std::optional<int>(s.selected)) << s.item << " at " << s.below;
        auto* selected = nav()->panel()->rows()[rowIds().indexOf(s.selected)];
        EXPECT_TRUE(selected->isSelected()) << "the panel's row follows";
    }

    // A tap on the mid-row category in the panel scrolls its row to the top.
    bar()->setValue(0);
    ASSERT_TRUE(click(QStringLiteral("TanvoloHouseCategoryNavFab")));
    // The panel takes no taps while it is switching, so the click on a row below has to wait for
    // the end.
    finishSwitches();
    ASSERT_TRUE(nav()->isPanelOpen());
    // The panel's rows are categories 1, 2 and 5, so index 1 is Drinks.
    auto* drinks = nav()->panel()->rows()[1];
    ASSERT_TRUE(drinks->isVisible());
    QTest::mouseClick(drinks, Qt::LeftButton, {}, drinks->rect().center());
    EXPECT_FALSE(nav()->isPanelOpen());
    EXPECT_EQ(nav()->selectedCategory(), std::optional<int>(2));
    // The state, duration and curve are checked before finish() is called, because finish() does
    // nothing to an animation that never started and would hide a plain jump.
    auto* motion = page()->grid()->scrollAnimation();
    ASSERT_EQ(motion->state(), QAbstractAnimation::Running) << "an animated move";
    EXPECT_EQ(motion->duration(), 350);
    EXPECT_EQ(motion->easingCurve().type(), QEasingCurve::OutCubic);
    finish(motion);
    EXPECT_EQ(bar()->value(), page()->grid()->places()[position(104)].top());
    // Three after item 101 is position 3, the first card of the second row. Its top equals that of
    // 104, which stands second in the row.
    EXPECT_EQ(bar()->value(), page()->grid()->places()[position(101) + 3].top()) << "the whole row at the top";
    EXPECT_EQ(nav()->selectedCategory(), std::optional<int>(2)) << "the categories passed on the way are not chosen";

    // The last category comes to the top too.
    nav()->onSelectCategory(nav()->shownCategories().last());
    // The animation fetched earlier serves this move as well, so the same pointer is finished
    // again.
    finish(motion);
    EXPECT_EQ(bar()->value(), page()->grid()->places()[position(110)].top());
    EXPECT_EQ(nav()->selectedCategory(), std::optional<int>(5));
}

TEST_F(TanvoloHouseTest, ThePanelClosesOnTheDimLayerAndWhenTheCartOpens)
{
    // Ends any switch left from opening the page, so the checks below see the closed panel at
    // rest.
    openPage(QStringLiteral("useTableSide"));
    finishSwitches();
    auto* dim = nav()->dimLayer();
    EXPECT_TRUE(dim->testAttribute(Qt::WA_TransparentForMouseEvents)) << "no taps while closed";
    EXPECT_TRUE(nav()->fab()->isVisible());
    EXPECT_FALSE(nav()->panelSlot()->isVisible());

    ASSERT_TRUE(click(QStringLiteral("TanvoloHouseCategoryNavFab")));
    // Has to be read straight after the click, before finishSwitches() ends the animation. The
    // slot's guard against taps is checked in the same short phase.
    EXPECT_TRUE(nav()->panelSlot()->animation()->state() == QAbstractAnimation::Running);
    EXPECT_EQ(nav()->panelSlot()->animation()->duration(), 220);
    EXPECT_TRUE(nav()->panelSlot()->testAttribute(Qt::WA_TransparentForMouseEvents)) << "no taps while switching";
    finishSwitches();
    EXPECT_TRUE(nav()->panel()->isVisible());
    EXPECT_FALSE(nav()->fabSlot()->isVisible());
    EXPECT_DOUBLE_EQ(dim->shownOpacity(), 0.26);
    // QRect counts its bottom as top + height - 1, so a slot that touches the parent's lower edge
    // ends at height - 1.
    EXPECT_EQ(nav()->panelSlot()->geometry().bottomLeft(), QPoint(0, nav()->parentWidget()->height() - 1));
    EXPECT_EQ(nav()->panelSlot()->width(), kit::r(630));

    // A tap on the dim layer beside the panel closes it.
    QTest::mouseClick(dim, Qt::LeftButton, {}, QPoint(dim->width() - 20, dim->height() / 2));
    EXPECT_FALSE(nav()->isPanelOpen());
    finishSwitches();
    EXPECT_FALSE(dim->isVisible());
    EXPECT_TRUE(nav()->fab()->isVisible());

    // Opening the cart closes it as well.
    ASSERT_TRUE(click(QStringLiteral("TanvoloHouseCategoryNavFab")));
    finishSwitches();
    ASSERT_TRUE(nav()->isPanelOpen());
    // Sets the cart's state directly instead of tapping a button: the panel must react to the
    // state, whoever changes it.
    page()->cartOpen().set(true);
    EXPECT_FALSE(nav()->isPanelOpen());
    EXPECT_TRUE(page()->cartDim()->isOn());
    // The cart's own dim layer closes the cart on a tap.
    QTest::mouseClick(page()->cartDim(), Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_FALSE(page()->cartOpen().isOn());
}

TEST_F(TanvoloHouseTest, ACartDragCloseNeedsOneStepOverTwelveToTheRight)
{
    openPage(QStringLiteral("useTableSide"));
    auto* dim = page()->cartDim();
    page()->cartOpen().set(true);
    const int limit = kit::r(emenu::kLogicalPixel * TanvoloHouseMenuPage::kCloseDragStep);
    // The steps are judged one by one and not added up. After -3 and +1 times the limit the sum is
    // still far to the left, yet the single step of limit + 1 closes the cart. A step of exactly
    // the limit isn't enough.
    dim->onDragStep(-limit * 3);
    dim->onDragStep(limit);
    EXPECT_TRUE(page()->cartOpen().isOn()) << "to the left, or not over the limit";
    dim->onDragStep(limit + 1);
    EXPECT_FALSE(page()->cartOpen().isOn());
}

struct ModeCase {
    const char* name;
    const char* mode;
    // Whether the card has its footer with the order controls in this mode.
    bool footer;
    bool opensOptions;
};

const ModeCase kModes[] = {
    {"digitalMenuShowsNoFooterAndIgnoresTaps", "digitalMenu", false, false},
    {"tableSideShowsTheFooterAndOpensTheOptions", "useTableSide", true, true},
};

// Adds the parameter through WithParamInterface because the fixture already derives from
// GoogleTest's Test class; TestWithParam would bring in that base a second time.
class TanvoloHouseModes : public TanvoloHouseTest, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(TanvoloHouseModes, DecideTheCardsControls)
{
    const ModeCase& c = GetParam();
    openPage(QLatin1String(c.mode));
    HouseCard* spicy = card(102);
    ASSERT_TRUE(spicy);
    EXPECT_EQ(spicy->footer() != nullptr, c.footer);
    // Aims near the top of the card, so the tap lands on the card itself and not on a control in
    // its footer.
    QTest::mouseClick(spicy, Qt::LeftButton, {}, QPoint(spicy->width() / 2, 20));
    settle();
    const auto body = window->container().read(orderDetailRequestProvider);
    // A tap that is ignored leaves no request for item 102, so the left side is false for
    // digitalMenu. The null test comes first because there may be no request at all.
    EXPECT_EQ(body && body->menuItemId == 102, c.opensOptions);
    if (c.opensOptions) {
        EXPECT_EQ(body->menuId, 1);
        EXPECT_TRUE(waitForOverlay(QStringLiteral("EMenuV1OptionsPopup"), 2000));
    } else {
        // No request is not enough for this mode: nothing may have opened over the page either.
        EXPECT_EQ(window->overlays().top(), nullptr);
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, TanvoloHouseModes, ::testing::ValuesIn(kModes),
                         [](const auto& info) { return std::string(info.param.name); });

struct HouseMemberCase {
    const char* name;
    const char* level;
    std::optional<double> memberPrice;
    // Empty when the member price applies, since that price then takes the place of the normal
    // text. The regular price stays available separately in regularPriceText().
    const char* priceText;
};

// Item 101 costs $12; gold members pay $10, silver $13 and bronze exactly $12.
const HouseMemberCase kHouseMembers[] = {
    {"belowTheRegularPrice", "gold", 10.0, ""},
    {"equalToTheRegularPrice", "bronze", std::nullopt, "$12.00"},
    {"aboveTheRegularPrice", "silver", std::nullopt, "$12.00"},
    {"nobodySignedIn", nullptr, std::nullopt, "$12.00"},
};

class TanvoloHouseMemberPrice : public TanvoloHouseTest, public ::testing::WithParamInterface<HouseMemberCase> {};

TEST_P(TanvoloHouseMemberPrice, FollowsThePlainCardsRule)
{
    const HouseMemberCase& c = GetParam();
    QJsonArray menus = config["menus"].toArray();
    QJsonObject lunch = menus[0].toObject();
    QJsonArray links = lunch["menuCategories"].toArray();
    QJsonObject noodles = links[0].toObject();
    QJsonArray rows = noodles["items"].toArray();
    QJsonObject beef = rows[0].toObject();
    QJsonArray prices = beef["membershipPrices"].toArray();
    // Adds a level whose price equals the regular one. Gold and silver are already in the
    // catalogue and cover the prices below and above it.
    prices << QJsonObject{{"rewardLvId", "bronze"}, {"price", 12.0}};
    beef["membershipPrices"] = prices;
    rows[0] = beef;
    noodles["items"] = rows;
    links[0] = noodles;
    lunch["menuCategories"] = links;
    menus[0] = lunch;
    config["menus"] = menus;
    applyConfig();
    openHome(QStringLiteral("useTableSide"));
    // Has to happen between opening the home page and pushing the menu, which is why this test
    // doesn't use openPage(). A null level means that nobody signs in.
    if (c.level) signIn(c.level);
    holdOrder({});
    ASSERT_TRUE(window->router().push(QStringLiteral("/tanvolo-house-menu")));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/tanvolo-house-menu")));
    // The price lookup finishes some time after the page appears. The card is fetched anew at each
    // poll, so a card that doesn't exist yet or was redrawn in between does no harm.
    ASSERT_TRUE(testutil::waitUntil([&] { return card(101) && card(101)->priceLookedUp(); }));
    // The member price counts only when it is strictly lower: 10 is below 12 and applies, while 12
    // and 13 leave the optional empty and the regular text in place.
    EXPECT_EQ(card(101)->memberPrice(), c.memberPrice);
    EXPECT_EQ(card(101)->priceText(), QLatin1String(c.priceText));
    EXPECT_EQ(card(101)->regularPriceText(), QStringLiteral("$12.00"));
    EXPECT_EQ(card(108)->regularPriceText(), QStringLiteral("S.P.")) << "an open item";
}

INSTANTIATE_TEST_SUITE_P(Levels, TanvoloHouseMemberPrice, ::testing::ValuesIn(kHouseMembers),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TanvoloHouseTest, CardsShowBothNamesAndTheNameWherePicturesAreMissing)
{
    struct NameCase {
        int language;
        int item;
        const char* name;
        bool nameInPicture;
    };
    // The name in the chosen language comes first and the other one follows on a second line, with
    // a placeholder for a missing language. The name in the picture area depends on the missing
    // picture alone: for each item it stays the same in both languages.
    const NameCase cases[] = {
        {1, 101, "Beef Noodles\nUnknown Item", true},  // one language only, no picture
        {1, 106, "Fried Rice\n炒饭", false},
        {2, 106, "炒饭\nFried Rice", false},
        {2, 101, "Unknown Item\nBeef Noodles", true},
    };
    openPage(QStringLiteral("useTableSide"));
    for (const NameCase& c : cases) {
        // A language change draws the cards again.
        window->container().notifier(languageCodeProvider)->setLanguageCode(c.language);
        // Lets the redraw happen before card() is called; a card fetched earlier would belong to
        // the previous language.
        settle();
        ASSERT_TRUE(card(c.item));
        // The expected names hold Chinese characters, so they must be read as UTF-8 and not as
        // Latin-1.
        EXPECT_EQ(card(c.item)->getItemName(), QString::fromUtf8(c.name)) << c.item << " in " << c.language;
        EXPECT_EQ(card(c.item)->showsNameInPicture(), c.nameInPicture) << c.item;
    }
    window->container().notifier(languageCodeProvider)->setLanguageCode(1);
}

TEST_F(TanvoloHouseTest, TheFooterControlsFillTheirBandInsideTheCard)
{
    openHome(QStringLiteral("useTableSide"));
    // Opens the page by hand because openPage() would hold an empty order, and then no card would
    // show the minus and plus controls.
    holdOrder(QJsonArray{line("d-1", 101, 2)});
    ASSERT_TRUE(window->router().push(QStringLiteral("/tanvolo-house-menu")));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/tanvolo-house-menu")));
    settle();
    // 101 has unsent lines (minus, quantity, plus); 102 has none (the add button).
    const struct {
        int item;
        const char* control;
    } cases[] = {{101, "EMenuCardMinus"}, {101, "EMenuCardPlus"}, {102, "EMenuCardAdd"}};
    for (const auto& c : cases) {
        HouseCard* house = card(c.item);
        ASSERT_TRUE(house && house->footer()) << c.item;
        auto* control = house->footer()->findChild<QWidget*>(QString::fromLatin1(c.control));
        ASSERT_NE(control, nullptr) << c.control;
        // Maps the control into the card's coordinates. Its own position is relative to its parent
        // widget and can't be compared with the card's rectangle.
        const QRect inCard(control->mapTo(house, QPoint(0, 0)), control->size());
        EXPECT_TRUE(house->rect().contains(inCard)) << c.control << " is cut off by its card";
        // Sized in the card's own pixels, as in the plain e-menu card: not a small button in a tall band.
        EXPECT_GE(control->height(), house->footer()->height() * 8 / 10) << c.control;
    }
}

TEST_F(TanvoloHouseTest, OnlyTheTanvoloHouseEditionHasTheBanner)
{
    openPage(QStringLiteral("useTableSide"));
    const PageContext context = page()->context();
    // Given as the parent of each banner, so Qt deletes them together when the test ends.
    QWidget parent;
    for (const QString& company : {QStringLiteral("co-1"), kPelMora, kTanvoloB}) {
        // The id is set before each call because the choice of banner depends on the current
        // company. TearDown clears the last one.
        LocalStorage::setCompanyId(company);
        QWidget* banner = emenu::makeRecommendation(context, 1, nullptr, 900, &parent);
        EXPECT_EQ(banner != nullptr, company == kTanvoloB) << company.toStdString();
        auto* house = qobject_cast<EmV1TabletOrderMenuPageRecommendationTanvoloHouse*>(banner);
        // For the other editions the banner is null, and so is the cast, which leaves no geometry
        // to check.
        if (!house) continue;
        EXPECT_EQ(house->width(), 900);
        EXPECT_TRUE(house->hasPicture());
        EXPECT_EQ(house->pictureRect().size(), QSize(kit::r(560), kit::r(600)));
        EXPECT_EQ(house->textRect().width(), 900 - kit::r(700));
        // QRect's right() is the last column inside the rectangle, left + width - 1, so the 1 is
        // added to reach the picture's real edge before the gap.
        EXPECT_EQ(house->textRect().left(), house->pictureRect().right() + 1 + kit::r(48));
        EXPECT_EQ(house->contentText(),
                  Translator::tr(QStringLiteral("tabletOrder.menuPage.tanvoloHouseRecommendation.content")));
        // The comparison above would also hold if the lookup gave back its own key, so this makes
        // sure that a real text was found.
        EXPECT_FALSE(house->contentText().startsWith(QStringLiteral("tabletOrder.")));
    }
}

TEST_F(TanvoloHouseTest, Screens)
{
    openHome(QStringLiteral("useTableSide"));
    signIn("gold");
    // Two of item 104 in the order, so that a card among the drinks is pictured with an ordered
    // quantity.
    holdOrder(QJsonArray{line("d-1", 104, 2)});
    ASSERT_TRUE(window->router().push(QStringLiteral("/tanvolo-house-menu")));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/tanvolo-house-menu")));
    // Without this wait the first picture could be taken before the member price is known.
    ASSERT_TRUE(testutil::waitUntil([&] { return card(101) && card(101)->priceLookedUp(); }));
    finishSwitches();
    screenshot(QStringLiteral("tanvolo_house_menu"));
    ASSERT_TRUE(click(QStringLiteral("TanvoloHouseCategoryNavFab")));
    // Pictures are taken after the animations have ended; a half-faded panel would look different
    // from run to run.
    finishSwitches();
    screenshot(QStringLiteral("tanvolo_house_menu_panel"));
    // Index 1 is Drinks. Choosing it starts the scroll and closes the panel, so both have to be
    // finished before the last picture.
    nav()->onSelectCategory(nav()->shownCategories()[1]);
    finish(page()->grid()->scrollAnimation());
    finishSwitches();
    screenshot(QStringLiteral("tanvolo_house_menu_drinks"));
}

}  // namespace
