// PelMora's panel above the first category's items: which item is the firm's signature dish,
// what the panel shows of an item, how it follows the language, and that its item opens and
// orders in every mode, with a stricter outside-tap rule than the cards.

#include <gtest/gtest.h>

#include <QDir>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>

#include "emenu_fixture.h"
#include "models/general/menu/combo_section.h"
#include "models/general/menu/menu_item.h"
#include "models/general/menu/modifier_group.h"
#include "models/general/menu/variant_group.h"
#include "providers/order_detail_request.h"
#include "services/flows/item_choices.h"
#include "services/tablet_order/e_menu_flavor_utils.h"
#include "services/tablet_order/emenu_option_rules.h"
#include "ui/general/tablet_order/pages/emenu_menu_page/emenu_menu_page.h"
#include "ui/general/tablet_order/widgets/emenu/emenu_item_grid.h"
#include "ui/general/tablet_order/widgets/emenu/emenu_options_popup.h"
#include "ui/general/tablet_order/widgets/emenu/emenu_recommendation_pm.h"
#include "ui/general/tablet_order/widgets/header/language_controls.h"
#include "utils/screen_scaling.h"
#include "utils/translator.h"

using namespace emenutest;

// Named, not anonymous: the folder's files are compiled together.
namespace pelmora_panel_test {

using Panel = EMenuV1TabletOrderMenuPageRecommendationPM;
using Names = std::vector<std::pair<int, const char*>>;

const QString kKeys = QStringLiteral("tabletOrder.menuPage.pmRecommendation.");
// The text is looked up at each call. After a language switch the expected value is therefore in
// the new language, and a panel that kept its old text fails.
QString pmText(const char* key)
{
    return Translator::tr(kKeys + QLatin1String(key));
}

// Each pair becomes one entry of its own, even when two share a language, which the case with two
// English names relies on. Language 1 is English here and 2 is Chinese; the Chinese names are why
// the text is read as UTF-8.
MenuItem itemNamed(const Names& names)
{
    MenuItem item;
    for (const auto& [language, name] : names) {
        MenuItemName n;
        n.languageID = language;
        n.localName = QString::fromUtf8(name);
        item.nameList << n;
    }
    return item;
}

// ---- the signature dish ----

struct SpecialCase {
    const char* name;
    Names names;
    bool special;
};

// The words are looked for as parts of the name, in any order: "WholeRoastPekingDucks" contains
// all four, while "duck" does not match "Duck". Exactly one name with language 1 is required, so
// the right words under language 2 do not count, and neither does the full name given twice.
const SpecialCase kSpecialCases[] = {
    {"allFourWords", {{1, "Whole Roast Peking Duck"}}, true},
    {"anotherOrderAndMore", {{2, "北京烤鸭"}, {1, "Peking Duck, Roast Whole (serves 4)"}}, true},
    {"insideOtherWords", {{1, "WholeRoastPekingDucks"}}, true},
    {"oneWordMissing", {{1, "Roast Peking Duck"}}, false},
    {"otherLetterCase", {{1, "Whole Roast Peking duck"}}, false},
    {"noEnglishName", {{2, "Whole Roast Peking Duck"}}, false},
    {"twoEnglishNames", {{1, "Whole Roast Peking Duck"}, {1, "Whole Roast Peking Duck"}}, false},
    {"noNames", {}, false},
};

class SpecialItem : public ::testing::TestWithParam<SpecialCase> {};

// Uses the edition's own word list; the next test passes lists of its own.
TEST_P(SpecialItem, NeedsEveryWordInItsOneEnglishName)
{
    EXPECT_EQ(EMenuFlavorUtils::isSpecialItem(itemNamed(GetParam().names)), GetParam().special);
}

INSTANTIATE_TEST_SUITE_P(Names, SpecialItem, ::testing::ValuesIn(kSpecialCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SpecialItemWords, AreTheEditionsSettingAndNoWordsMakeNoDish)
{
    EXPECT_EQ(EMenuFlavorUtils::getSpecialItemWords().size(), 4);
    const MenuItem chicken = itemNamed({{1, "Salt Baked Chicken"}});
    // The given words stand in the opposite order to the name "Salt Baked Chicken", and "Baked" is
    // not asked for.
    EXPECT_TRUE(EMenuFlavorUtils::isSpecialItem(chicken, {QStringLiteral("Chicken"), QStringLiteral("Salt")}));
    // Asking whether every word is present is true by itself for an empty list. The empty list has
    // to be treated apart, or every item would be a signature dish.
    EXPECT_FALSE(EMenuFlavorUtils::isSpecialItem(chicken, {}));
}

// ---- what counts as options ----

struct OptionsCase {
    const char* name;
    // Adds the groups to a freshly made item, so no case sees what another one added.
    std::function<void(MenuItem&)> give;
    bool selfOrder;  // with the self-order groups only
    bool all;        // with every group
};

// The group and its one option always get the same flag, so these cases do not cover a self-order
// group whose options are all closed to self order.
MenuItemModifierGroupPtr groupLink(bool forSelfOrder)
{
    auto link = std::make_shared<MenuItemModifierGroup>();
    ModifierGroup group;
    group.id = 6;
    group.isSelfOrder = forSelfOrder;
    ModifierItem option;
    option.id = 61;
    option.isSelfOrder = forSelfOrder;
    group.modifierItems << option;
    link->modifierGroup = group;
    return link;
}

// Only a modifier group tells the two questions apart: one that is not for self order counts for
// the options sheet but not for the self-order popup. A combo section or a variant group counts
// for both. A variant link whose variantGroup is null counts for neither, since there is nothing
// to choose from.
const OptionsCase kOptionsCases[] = {
    {"nothing", [](MenuItem&) {}, false, false},
    {"aGroupNotForSelfOrder", [](MenuItem& i) { i.modifierGroups << groupLink(false); }, false, true},
    {"aSelfOrderGroup", [](MenuItem& i) { i.modifierGroups << groupLink(true); }, true, true},
    {"aComboSection", [](MenuItem& i) { i.comboSections << std::make_shared<ComboSection>(); }, true, true},
    {"aVariantGroup",
     [](MenuItem& i) {
         auto link = std::make_shared<MenuItemVariantGroup>();
         link->variantGroup = std::make_shared<VariantGroup>();
         i.variantGroups << link;
     },
     true, true},
    {"aVariantLinkWithoutGroup", [](MenuItem& i) { i.variantGroups << std::make_shared<MenuItemVariantGroup>(); },
     false, false},
};

class HasOptions : public ::testing::TestWithParam<OptionsCase> {};

TEST_P(HasOptions, CountsTheGroupsAsAsked)
{
    MenuItem item;
    GetParam().give(item);
    EXPECT_EQ(itemchoices::asksForChoices(item, itemchoices::kSelfOrderPopup), GetParam().selfOrder);
    EXPECT_EQ(itemchoices::asksForChoices(item, itemchoices::kOptionsSheet), GetParam().all);
}

INSTANTIATE_TEST_SUITE_P(Items, HasOptions, ::testing::ValuesIn(kOptionsCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- the panel ----

// The e-menu of the PelMora firm. The first category, Noodles, starts with the signature dish
// 201 (picture 7, $68) before Beef Noodles 101, Spicy Noodles 102 and Market Fish 108.
class PelMoraTest : public EMenuTest {
protected:
    void SetUp() override
    {
        EMenuTest::SetUp();
        // Stored after the base SetUp and before any page opens, because openHome reads it to
        // choose its way to the home.
        LocalStorage::setCompanyId(kPelMora);
        QJsonArray items = config["menuItems"].toArray();
        items << item(
            201, "Whole Roast Peking Duck", 68,
            {{"imageID", 7}, {"description", QStringLiteral("Our own description, not shown for this dish")}});
        config["menuItems"] = items;
        // The picture's address is on the local machine, so loading it needs no outside server.
        // The tests look at which kind of picture the panel chooses, not at its pixels.
        config["images"] = QJsonArray{QJsonObject{{"id", 7}, {"imageUrl", "http://127.0.0.1:9/duck.png"}}};
        // toArray and toObject return copies, so each level is taken out, changed and stored back
        // from the inside out: rows into noodles, noodles into categories, categories into lunch,
        // lunch into menus and menus into config. Without any one of these steps the new row is
        // lost.
        QJsonArray menus = config["menus"].toArray();
        QJsonObject lunch = menus[0].toObject();
        QJsonArray categories = lunch["menuCategories"].toArray();
        QJsonObject noodles = categories[0].toObject();
        QJsonArray rows = noodles["items"].toArray();
        // The row is first in the array and also has orderIndex 0, below the 1 of Beef Noodles, so
        // it leads the category by either order.
        rows.prepend(row(1, 1, 201, 0, 68));
        noodles["items"] = rows;
        categories[0] = noodles;
        lunch["menuCategories"] = categories;
        menus[0] = lunch;
        config["menus"] = menus;
        // The base SetUp has already applied the catalogue without the dish, so the changed one is
        // applied again.
        applyConfig();
    }
    void TearDown() override
    {
        // The panels were made with the window's context, so they are destroyed while the base
        // fixture still has its window.
        panels.clear();
        EMenuTest::TearDown();
    }

    EMenuV1TabletOrderMenuPage* page() const { return current<EMenuV1TabletOrderMenuPage>(); }
    // The panel the grid shows now.
    Panel* gridPanel() const
    {
        if (!page() || !page()->grid()->recommendationSlot()) return nullptr;
        return page()->grid()->recommendationSlot()->findChild<Panel*>();
    }
    QList<int> cardIds() const
    {
        QList<int> ids;
        // A row without an id shows up as 0 instead of being dropped, so it makes the comparison
        // fail visibly.
        for (const auto& row : page()->grid()->cardItems()) ids << row->menuItemId.value_or(0);
        return ids;
    }
    // The subtraction is done in design units and the result is scaled and rounded once. Rounding
    // each part by itself could be a pixel off the width that the grid gives its panel.
    static int gridWidth() { return qRound(ScreenScaling::w(ScreenScaling::designSize().width() - 315 - 96)); }

    // A panel of its own, shown at the grid's width, for an item made here.
    Panel* standalone(MenuItem item, double price = 12)
    {
        auto row = std::make_shared<MenuMenuItem>();
        row->menuId = 1;
        // The id is read here, before the item is moved into the row two lines below.
        row->menuItemId = item.id.value_or(300);
        row->defaultPrice = price;
        row->menuItem = std::make_shared<MenuItem>(std::move(item));
        auto host = std::make_unique<QWidget>();
        host->resize(gridWidth(), 900);
        // The host is the panel's Qt parent and deletes it. The returned pointer stays valid until
        // TearDown clears the list of hosts, so a test can hold several panels at once.
        auto* panel = new Panel(window->context(), 1, row, gridWidth(), host.get());
        host->show();
        // Lets the show and layout events run, so that sizes and visibility can be read as soon as
        // this returns.
        QCoreApplication::processEvents();
        panels.push_back(std::move(host));
        return panel;
    }
    // The image id and its address are separate arguments because an item can have the one without
    // the other. A null url leaves the item without an image, and a null description leaves that
    // field unset.
    static MenuItem madeItem(const char* english, std::optional<int> imageId = std::nullopt, const char* url = nullptr,
                             const char* description = nullptr)
    {
        MenuItem item = itemNamed({{1, english}});
        item.id = 300;
        item.imageID = imageId;
        if (url) {
            Image image;
            image.imageUrl = QLatin1String(url);
            item.image = image;
        }
        if (description) item.description = QString::fromUtf8(description);
        return item;
    }

    // Owns the hosts of the standalone panels, and through them the panels themselves.
    std::vector<std::unique_ptr<QWidget>> panels;
};

TEST_F(PelMoraTest, TheGridShowsTheFirstItemInThePanelOnlyAndTheCardsBelowIt)
{
    openMenu(QStringLiteral("useTableSide"));
    ASSERT_TRUE(page());
    Panel* panel = gridPanel();
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->item()->menuItemId, 201);
    EXPECT_EQ(panel->width(), gridWidth());
    // Soup 103, sold out in the catalogue, is not among the cards either.
    EXPECT_EQ(cardIds(), (QList<int>{101, 102, 108})) << "the dish is not a card as well";
    const QWidget* slot = page()->grid()->recommendationSlot();
    EXPECT_GT(slot->height(), 0);
    EXPECT_EQ(slot->height(), panel->height()) << "the slot is as high as the panel";
    ASSERT_FALSE(page()->grid()->places().isEmpty());
    // QRect::bottom() is the last row inside the rectangle, not the first one after it. A slot
    // from 0 with height 400 has bottom 399, so the cards start at 400.
    EXPECT_EQ(page()->grid()->places().first().top(), slot->geometry().bottom() + 1)
        << "the first cards start below it";

    // Another category has no panel and every item as a card.
    QTest::mouseClick(page()->categoryRows()[1], Qt::LeftButton);
    EXPECT_EQ(page()->grid()->recommendationSlot(), nullptr);
    EXPECT_EQ(cardIds(), (QList<int>{104, 105}));
}

// One item and what the panel makes of it. The test gives each of them the price 68, so the price
// label is the same in every case.
struct ShowCase {
    const char* name;
    const char* english;
    std::optional<int> imageId;
    const char* url;
    const char* description;
    Panel::Picture picture;
    // Null and "" mean different things: null expects the translated fixed text, "" expects no
    // text at all.
    const char* shownDescription;  // none: the dish's fixed one
    bool tiles;
};

// An imageID alone does not bring a picture: Beef Noodles has id 9 but no address and shows its
// name. The signature dish is known by its words in any order, and it keeps the fixed description
// and the tiles even when it has no picture. "Roast Peking Duck" lacks one word and is treated as
// an ordinary item.
const ShowCase kShowCases[] = {
    {"signatureDishWithAPicture", "Whole Roast Peking Duck", 7, "http://127.0.0.1:9/duck.png", "Own words",
     Panel::Picture::Special, nullptr, true},
    // No imageID: the name stands in the picture's place, the rest is still the dish's own.
    {"signatureDishWithoutAPicture", "Duck Roast Peking Whole", std::nullopt, nullptr, "Own words",
     Panel::Picture::Name, nullptr, true},
    {"anotherItemWithAPicture", "Roast Peking Duck", 8, "http://127.0.0.1:9/half.png", "Half a duck",
     Panel::Picture::Network, "Half a duck", false},
    {"aPictureWithoutAnAddress", "Beef Noodles", 9, nullptr, "Hand-pulled", Panel::Picture::Name, "Hand-pulled", false},
    {"noDescription", "Tea", std::nullopt, nullptr, nullptr, Panel::Picture::Name, "", false},
};

class PanelShows : public PelMoraTest, public ::testing::WithParamInterface<ShowCase> {};

TEST_P(PanelShows, ThePictureDescriptionAndTilesOfItsItem)
{
    const ShowCase& c = GetParam();
    openMenu(QStringLiteral("useTableSide"));
    // The panel stands alone instead of in the grid, so the item does not have to be in the
    // catalogue.
    Panel* panel = standalone(madeItem(c.english, c.imageId, c.url, c.description), 68);
    EXPECT_EQ(panel->isSpecialItem(), c.tiles);
    EXPECT_EQ(panel->picture(), c.picture);
    EXPECT_EQ(panel->descriptionText(),
              c.shownDescription ? QString::fromUtf8(c.shownDescription) : pmText("EMenuV1ItemDescription"));
    // Asserted before the loop, which runs over the tiles that exist and would pass without
    // checking anything if there were none.
    ASSERT_EQ(panel->tiles().size(), c.tiles ? Panel::kTileCount : 0);
    // The keys count from 1 and the tiles from 0, so tile 0 shows the text of "subItem1".
    for (int i = 0; i < panel->tiles().size(); ++i)
        EXPECT_EQ(panel->tiles()[i]->text(), pmText(QStringLiteral("subItem%1").arg(i + 1).toLatin1().constData()));
    auto* name = panel->findChild<QLabel*>(QStringLiteral("EMenuPMName"));
    ASSERT_TRUE(name);
    EXPECT_EQ(name->text(), QString::fromUtf8(c.english));
    EXPECT_EQ(panel->findChild<QLabel*>(QStringLiteral("EMenuPMPrice"))->text(), QStringLiteral("$68.00"));
    EXPECT_TRUE(panel->footer());
}

INSTANTIATE_TEST_SUITE_P(Items, PanelShows, ::testing::ValuesIn(kShowCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PelMoraTest, TheTitleIsSizedByLanguageAndFollowsItsChanges)
{
    openMenu(QStringLiteral("useTableSide"));
    // The same panel lives through all the language switches below, so it has to update its own
    // fonts and texts; nothing here builds a new one.
    Panel* panel = standalone(madeItem("Tea"));
    struct Step {
        const char* locale;
        int index;
        int first;
        int second;
    };
    // English has the larger first line and the smaller second one.
    for (const Step& s : {Step{"zh-Hant", 2, 20, 20}, Step{"en_US", 1, 30, 18}, Step{"es-MX", 2, 20, 20}}) {
        // The sizes go from 20 and 20 to 30 and 18 and back to 20 and 20, so the second and third
        // steps each need a real change of fonts. A panel that set its sizes only when it was made
        // would fail.
        tablet_language::switchTo(window.get(), window->container(), QLatin1String(s.locale), s.index);
        EXPECT_EQ(Panel::titleSizes(s.index).first, s.first) << s.locale;
        EXPECT_EQ(Panel::titleSizes(s.index).second, s.second) << s.locale;
        // The table holds design sizes. The font has the scaled size, rounded to whole pixels.
        EXPECT_EQ(panel->titleFont(0).pixelSize(), qRound(ScreenScaling::sp(s.first))) << s.locale;
        EXPECT_EQ(panel->titleFont(1).pixelSize(), qRound(ScreenScaling::sp(s.second))) << s.locale;
        EXPECT_EQ(panel->titleText(0), pmText("titlePart1")) << s.locale;
        EXPECT_EQ(panel->titleText(1), pmText("titlePart2")) << s.locale;
        auto* intro = qobject_cast<QLabel*>(panel->introduction()->widget());
        ASSERT_TRUE(intro);
        EXPECT_EQ(intro->text(), pmText("content")) << s.locale;
    }
}

TEST_F(PelMoraTest, TheSlotFollowsThePanelsHeightWhenTheLanguageChangesIt)
{
    // The dish's Chinese name is long enough to take several lines.
    QJsonArray items = config["menuItems"].toArray();
    // The dish is found by its id and not by its place, and the changed copy is written back into
    // the array.
    for (int i = 0; i < items.size(); ++i) {
        QJsonObject dish = items[i].toObject();
        if (dish["id"].toInt() != 201) continue;
        QJsonArray nameList = dish["nameList"].toArray();
        // Added to the names the dish already has, so it keeps its English one. The 14 characters
        // repeated 12 times make 168, without a space in between.
        nameList << QJsonObject{{"languageID", 2},
                                {"localName", QStringLiteral("果木烤製整隻北京烤鴨桌邊現片").repeated(12)}};
        dish["nameList"] = nameList;
        items[i] = dish;
    }
    config["menuItems"] = items;
    applyConfig();
    openMenu(QStringLiteral("useTableSide"));
    ASSERT_TRUE(gridPanel());
    // Only the number is kept for the comparison, because the panel is asked for anew after the
    // switch.
    const int english = gridPanel()->height();
    tablet_language::switchTo(window.get(), window->container(), QStringLiteral("zh-Hant"), 2);
    // Lets the new layout settle before any height is read.
    settle();
    ASSERT_TRUE(gridPanel());
    EXPECT_EQ(gridPanel()->titleFont(0).pixelSize(), qRound(ScreenScaling::sp(20)));
    EXPECT_GT(gridPanel()->height(), english);
    const QWidget* slot = page()->grid()->recommendationSlot();
    // A slot that kept the height of the English panel would be too low here, and the cards would
    // lie over the panel's lower edge.
    EXPECT_EQ(slot->height(), gridPanel()->height());
    EXPECT_EQ(page()->grid()->places().first().top(), slot->geometry().bottom() + 1) << "the cards moved up with it";
}

TEST_F(PelMoraTest, ALongDescriptionIsCutAtThreeLinesAndTheIntroductionScrolls)
{
    openMenu(QStringLiteral("useTableSide"));
    QString words;
    // 120 times eight characters make 960, far more than three lines hold. "END" comes after them,
    // so finding it would mean that the text was not cut.
    for (int i = 0; i < 120; ++i) words += QStringLiteral("noodles ");
    words += QStringLiteral("END");
    const QByteArray text = words.toUtf8();
    Panel* panel = standalone(madeItem("Beef Noodles", std::nullopt, nullptr, text.constData()));
    const QStringList lines = panel->shownDescription();
    ASSERT_EQ(lines.size(), 3);
    // U+2026 is the single ellipsis character, so three separate dots would not match.
    EXPECT_TRUE(lines.last().endsWith(QChar(0x2026))) << lines.last().toStdString();
    // The lines are joined so that one search covers all three.
    EXPECT_FALSE(lines.join(QLatin1Char(' ')).contains(QStringLiteral("END")));
    Panel* shortOne = standalone(madeItem("Tea", std::nullopt, nullptr, "Jasmine"));
    // A text that fits comes back as one line, without an ellipsis and without empty lines up to
    // three.
    EXPECT_EQ(shortOne->shownDescription(), QStringList{QStringLiteral("Jasmine")});

    QScrollArea* intro = panel->introduction();
    EXPECT_EQ(intro->height(), qRound(ScreenScaling::h(Panel::kIntroHeight)));
    EXPECT_EQ(intro->width(), gridWidth() - qRound(ScreenScaling::w(292)));
    EXPECT_EQ(intro->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    // isVisible is true only when all parents are shown too, which standalone() has seen to.
    EXPECT_TRUE(intro->verticalScrollBar()->isVisible());
    // A maximum above 0 means that the text is higher than the area it scrolls in.
    EXPECT_GT(intro->verticalScrollBar()->maximum(), 0) << "the firm's text is longer than its area";
}

struct TapCase {
    const char* name;
    // Read only when withGroup is true; for the item without options it has no effect.
    bool groupForSelfOrder;
    bool withGroup;
    bool closesOnTapOutside;
};

const TapCase kTapCases[] = {
    // The cards would let this one close: none of its groups is for self order.
    {"groupsNoneForSelfOrder", false, true, false},
    {"aSelfOrderGroup", true, true, false},
    {"noOptions", false, false, true},
};

class TapOutside : public PelMoraTest, public ::testing::WithParamInterface<TapCase> {};

// The panel keeps its popup open for any modifier group at all, whether or not the group is for
// self order. Each case checks both the popup's own isDismissible and what a real tap beside it
// does.
TEST_P(TapOutside, ClosesThePopupOnlyForAnItemWithoutAnyGroup)
{
    const TapCase& c = GetParam();
    openMenu(QStringLiteral("useTableSide"));
    MenuItem item = madeItem("Duck Buns");
    if (c.withGroup) item.modifierGroups << groupLink(c.groupForSelfOrder);
    Panel* panel = standalone(item);
    QTest::mouseClick(panel->itemRow(), Qt::LeftButton, {}, QPoint(4, 4));
    Overlay* popup = waitForOverlay(QStringLiteral("EMenuV1OptionsPopup"));
    ASSERT_TRUE(popup);
    const auto body = window->container().read(orderDetailRequestProvider);
    ASSERT_TRUE(body);
    // 300 is the id from madeItem, so the request came from the standalone panel and not from dish
    // 201 in the grid behind it.
    EXPECT_EQ(body->menuItemId, 300);
    EXPECT_EQ(popup->isDismissible(), c.closesOnTapOutside);
    // The tap goes to the widget that holds the popup, near its corner and so beside the popup.
    QWidget* barrier = popup->parentWidget();
    ASSERT_TRUE(barrier);
    QTest::mouseClick(barrier, Qt::LeftButton, {}, QPoint(2, 2));
    settle();
    // The popup may be deleted by now, so its pointer is only compared and never followed. It is
    // still on top exactly when the tap must not close it.
    EXPECT_EQ(window->overlays().top() == popup, !c.closesOnTapOutside);
}

INSTANTIATE_TEST_SUITE_P(Items, TapOutside, ::testing::ValuesIn(kTapCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PelMoraTest, TheDigitalMenuKeepsThePanelsFooterAndItsTap)
{
    // The reply to the added item is the order with one line for dish 201. It is registered before
    // the page opens, so it is ready when the button is tapped.
    route("POST /v3/details", json(order(QJsonArray{line("d-1", 201, 1)})));
    openMenu(QStringLiteral("digitalMenu"));
    Panel* panel = gridPanel();
    ASSERT_TRUE(panel);
    ASSERT_TRUE(panel->footer()) << "unlike the cards";
    for (auto* card : page()->grid()->cards()) EXPECT_EQ(card->footer(), nullptr);
    auto* add = panel->footer()->findChild<QAbstractButton*>(QStringLiteral("EMenuCardAdd"));
    ASSERT_TRUE(add);
    // The signature dish has no options to choose, so the button orders it directly and a single
    // request follows.
    QTest::mouseClick(add, Qt::LeftButton, {}, add->rect().center());
    ASSERT_TRUE(testutil::waitUntil([&] { return requestsTo("POST /v3/details") == 1; }));
    EXPECT_EQ(lastObject("POST /v3/details")["itemId"].toInt(), 201);
    // The panel is asked for anew in each round, and may be null for a moment, since the changed
    // order can make the grid build another one.
    ASSERT_TRUE(testutil::waitUntil([&] { return gridPanel() && gridPanel()->footer()->shownQuantity() == 1; }));

    // A tap on the item itself, unlike one on the button, opens the popup even though this dish
    // has no options. The request then names the same dish.
    QTest::mouseClick(gridPanel()->itemRow(), Qt::LeftButton, {}, QPoint(4, 4));
    ASSERT_TRUE(waitForOverlay(QStringLiteral("EMenuV1OptionsPopup")));
    EXPECT_EQ(window->container().read(orderDetailRequestProvider)->menuItemId, 201);
}

// Makes pictures to look at and compares none of them. The two assertions only make sure that the
// panel with the signature dish is in them.
TEST_F(PelMoraTest, Screens)
{
    openMenu(QStringLiteral("useTableSide"));
    ASSERT_TRUE(gridPanel());
    ASSERT_TRUE(gridPanel()->isSpecialItem());
    screenshot(QStringLiteral("emenu_menu_pel_mora"));
    // The folder is found from the test program's own place, so the directory the tests are
    // started from does not matter.
    const QDir dir(QCoreApplication::applicationDirPath() + QStringLiteral("/../screenshots"));
    gridPanel()->grab().save(dir.absoluteFilePath(QStringLiteral("emenu_pel_mora_panel.png")));
    tablet_language::switchTo(window.get(), window->container(), QStringLiteral("zh-Hant"), 2);
    // Without this the second picture could still show the layout of the first language.
    settle();
    screenshot(QStringLiteral("emenu_menu_pel_mora_zh_hant"));
}

}  // namespace pelmora_panel_test
