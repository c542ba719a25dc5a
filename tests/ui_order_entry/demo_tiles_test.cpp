#include <gtest/gtest.h>

#include <algorithm>

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

#include "demo_window_fixture.h"
#include "models/general/menu/menu_item.h"
#include "ui/general/landscape_pos/pages/taking_order_page/widgets/item_button.h"
#include "ui/general/landscape_pos/pages/taking_order_page/widgets/order_detail_list.h"
#include "ui/general/landscape_pos/pages/taking_order_page/widgets/taking_order_page_bottom_left.h"
#include "ui/general/landscape_pos/widgets/order_detail_header.h"
#include "ui/general/landscape_pos/widgets/payment_info_view.h"
#include "ui/general/landscape_pos/widgets/tiles/menu_tile.h"

namespace {

// The demo menu on the counter's own screen: every tile says what it sells.
class DemoTilesTest : public DemoRoadWindowTest {
protected:
    QList<ItemButton*> shownTiles(const QString& prefix) const
    {
        QList<ItemButton*> out;
        for (auto* b : window->findChildren<ItemButton*>())
            if (b->isVisible() && b->objectName().startsWith(prefix)) out << b;
        return out;
    }
};

// The combo's choices are built before they have a place in the page: each still finds its item.
TEST_F(DemoTilesTest, ComboChoicesShowTheirItems)
{
    ASSERT_TRUE(toGoOrder());
    ASSERT_TRUE(click(QStringLiteral("CategoryTab_5")));
    ASSERT_TRUE(click(QStringLiteral("ItemButton_1059")));
    ASSERT_TRUE(testutil::waitUntil([&] { return shownTiles(QStringLiteral("ComboItem_")).size() == 10; }));
    QStringList names;
    for (ItemButton* tile : shownTiles(QStringLiteral("ComboItem_"))) {
        ASSERT_TRUE(tile->menuItem()) << tile->objectName().toStdString() << " found no item";
        ASSERT_FALSE(tile->shownNameLines().isEmpty());
        names << tile->shownNameLines().join(u' ');
    }
    for (const char* expected : {"Kung Pao Chicken", "Hot and Sour Soup", "Jasmine Tea", "Coca-Cola"})
        EXPECT_TRUE(names.contains(QString::fromLatin1(expected)))
            << expected << " in " << names.join(", ").toStdString();
    screenshot(QStringLiteral("demo_combo_section"));
}

// At the counter's size the tile width is fixed: a name takes a second line before it is cut.
TEST_F(DemoTilesTest, ItemNamesWrapOntoTwoLinesBeforeTheyAreCut)
{
    ASSERT_TRUE(toGoOrder());
    struct Case {
        int category;
        int item;
        const char* name;
        const char* shown;  // "": the whole name
    };
    const Case cases[] = {{1, 1002, "Pork Dumplings", ""},
                          {5, 1033, "Peking Duck (Half)", ""},
                          {5, 1032, "Sweet and Sour Pork", ""},
                          {1, 1001, "Spring Rolls", ""},
                          {1, 1004, "Salt and Pepper Wings", "Salt and|Pepper Win\u2026"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(click(QStringLiteral("CategoryTab_%1").arg(c.category)));
        auto* tile = waitFor<ItemButton>(QStringLiteral("ItemButton_%1").arg(c.item));
        ASSERT_NE(tile, nullptr);
        const QStringList lines = tile->shownNameLines();
        ASSERT_LE(lines.size(), 2);
        if (*c.shown)
            EXPECT_EQ(lines.join(u'|'), QString::fromUtf8(c.shown)) << "two lines, then cut";
        else
            EXPECT_EQ(lines.join(u' '), QString::fromLatin1(c.name)) << lines.join("|").toStdString();
    }
    ASSERT_TRUE(click(QStringLiteral("CategoryTab_1")));
    screenshot(QStringLiteral("demo_item_grid"));
}

}  // namespace

namespace {

// The demo on a 1024 by 768 counter, laid out for that screen.
class DemoTilesOnASmallTerminal : public DemoTilesTest {
protected:
    void SetUp() override { setUpOnASmallTerminal(); }
};

// Six category tabs stand on a row, as the order-entry widths give them, and their box holds its
// two rows whole: no scroll bar takes the room of the sixth.
TEST_F(DemoTilesOnASmallTerminal, SixCategoriesStandOnARowAndTheirBoxHoldsBothRows)
{
    ASSERT_TRUE(toGoOrder());
    auto* box = waitFor<QScrollArea>(QStringLiteral("CategoryTabs"));
    ASSERT_NE(box, nullptr);
    QList<QWidget*> tabs;
    for (auto* tab : box->widget()->findChildren<QWidget*>())
        if (tab->isVisible() && tab->objectName().startsWith(QStringLiteral("CategoryTab_"))) tabs << tab;
    ASSERT_GT(tabs.size(), 6);
    std::sort(tabs.begin(), tabs.end(),
              [](QWidget* a, QWidget* b) { return std::pair(a->y(), a->x()) < std::pair(b->y(), b->x()); });
    for (int i = 1; i < 6; ++i) EXPECT_EQ(tabs[i]->y(), tabs[0]->y()) << tabs[i]->objectName().toStdString();
    EXPECT_TRUE(testutil::waitUntil([&] { return box->verticalScrollBar()->maximum() == 0; }, 1000))
        << box->verticalScrollBar()->maximum();
    for (QWidget* tab : tabs)
        EXPECT_LE(tab->geometry().bottom(), box->viewport()->height() - 1) << tab->objectName().toStdString();
    screenshot(QStringLiteral("demo_categories_1024"));
}

// The order column keeps its 340 pixels there, and its words keep theirs: the header's links and
// column titles and the lines' quantities, names and prices are drawn at a readable size, each
// whole in its place, and every line's row is taller than its text.
TEST_F(DemoTilesOnASmallTerminal, TheOrderColumnsWordsAreReadableAndWhole)
{
    constexpr int kReadable = 12;
    ASSERT_TRUE(toGoOrder());
    ASSERT_TRUE(click(QStringLiteral("CategoryTab_1")));
    for (const char* item : {"ItemButton_1002", "ItemButton_1004", "ItemButton_1002"})
        ASSERT_TRUE(click(QString::fromLatin1(item)));
    ASSERT_TRUE(testutil::waitUntil([&] { return held() && held()->detailList().size() == 3; }));

    auto* header = waitFor<OrderDetailHeader>(QStringLiteral("OrderDetailHeader"));
    ASSERT_NE(header, nullptr);
    ASSERT_TRUE(testutil::waitUntil([&] { return header->itemTitle().text().contains(QLatin1Char('3')); }));
    for (const HeaderCaption* caption :
         {&header->numberCaption(), &header->qtyTitle(), &header->itemTitle(), &header->priceTitle()}) {
        SCOPED_TRACE(caption->text().toStdString());
        const QFontMetrics metrics(caption->font());
        EXPECT_GE(caption->font().pixelSize(), kReadable);
        EXPECT_LE(metrics.horizontalAdvance(caption->text()), caption->geometry().width());
        EXPECT_LE(metrics.height(), caption->geometry().height());
        EXPECT_TRUE(header->rect().contains(caption->geometry()));
    }
    for (const char* name : {"OrderDetailHeaderType", "OrderDetailHeaderServer"}) {
        auto* link = find<QPushButton>(QString::fromLatin1(name));
        ASSERT_NE(link, nullptr) << name;
        EXPECT_GE(link->font().pixelSize(), kReadable) << name;
        EXPECT_LE(link->fontMetrics().horizontalAdvance(link->text()), link->width()) << name;
        EXPECT_LE(link->fontMetrics().height(), link->height()) << name;
    }

    auto* list = find<OrderDetailList>(QStringLiteral("OrderDetailList"));
    ASSERT_NE(list, nullptr);
    const QFont font = OrderDetailList::lineFont();
    const QFontMetrics metrics(font);
    EXPECT_GE(font.pixelSize(), kReadable);
    // The line's columns: quantity 13 %, name 59 %, amount 20 % of the list less its padding.
    const int inner = list->canvas()->width() - 2 * 12;
    int lines = 0;
    int bottom = 0;
    for (const OrderDetailList::Row& row : list->rows()) {
        EXPECT_GE(row.rect.top(), bottom) << "rows stand one under another";
        bottom = row.rect.bottom() + 1;
        if (row.kind != OrderDetailList::Row::Kind::Line) continue;
        ++lines;
        SCOPED_TRACE(row.text.toStdString());
        EXPECT_LE(metrics.horizontalAdvance(row.quantity), int(inner * 0.13));
        EXPECT_LE(metrics.horizontalAdvance(row.text), int(inner * 0.59));
        EXPECT_LE(metrics.horizontalAdvance(row.right), int(inner * 0.20));
        EXPECT_GT(row.rect.height(), metrics.height() + kReadable);
    }
    EXPECT_EQ(lines, 3);

    // The totals under the lines.
    auto* totals = find(QStringLiteral("TakingOrderPageTotals"));
    ASSERT_NE(totals, nullptr);
    auto* info = totals->findChild<PaymentInfoView*>();
    ASSERT_NE(info, nullptr);
    EXPECT_GE(info->options().fontSize.value_or(0), kReadable);
    EXPECT_GE(info->options().totalFontSize.value_or(0), kReadable);
    // The rows come with the order and show on the next turn of the loop.
    auto shownLabels = [&] {
        QList<QLabel*> out;
        for (auto* label : info->findChildren<QLabel*>())
            if (label->isVisible() && !label->text().isEmpty()) out << label;
        return out;
    };
    ASSERT_TRUE(testutil::waitUntil([&] { return shownLabels().size() >= 6; })) << "subtotal, tax and total";
    int shown = 0;
    for (auto* label : shownLabels()) {
        ++shown;
        SCOPED_TRACE(label->text().toStdString());
        EXPECT_GE(label->font().pixelSize(), kReadable);
        EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->width());
        EXPECT_LE(label->fontMetrics().height(), label->height());
    }
    EXPECT_GE(shown, 6);
    screenshot(QStringLiteral("demo_order_column_1024"));
}

// Under the order column, the four commands and, in the bar above, the staff's name and the
// clock keep a readable size there, each word whole in its button or its chip.
TEST_F(DemoTilesOnASmallTerminal, TheCommandsAndTheClockAreReadableAndWhole)
{
    constexpr int kReadable = 12;
    ASSERT_TRUE(toGoOrder());
    struct Command {
        const char* name;
        int icon;  // the glyph and its gap before the word, in pixels
    };
    for (const Command& c : {Command{"TakingOrderSelectModeButton", 0}, Command{"TakingOrderSendButton", 18 + 8},
                             Command{"TakingOrderHoldButton", 0}, Command{"TakingOrderPayButton", 18 + 8}}) {
        SCOPED_TRACE(c.name);
        auto* button = find<QAbstractButton>(QString::fromLatin1(c.name));
        ASSERT_NE(button, nullptr);
        const QFont font = TakingOrderPageBottomLeft::labelFont(button->font());
        const QFontMetrics metrics(font);
        EXPECT_GE(font.pixelSize(), kReadable);
        EXPECT_LE(c.icon + metrics.horizontalAdvance(button->text()), button->width() - 2 * 8);
        EXPECT_LT(metrics.height(), button->height());
    }

    auto* chip = find(QStringLiteral("AppBarStaffChip"));
    ASSERT_NE(chip, nullptr);
    for (const char* name : {"AppBarStaffName", "AppBarClock"}) {
        SCOPED_TRACE(name);
        auto* label = find<QLabel>(QString::fromLatin1(name));
        ASSERT_NE(label, nullptr);
        ASSERT_FALSE(label->text().isEmpty());
        EXPECT_GE(label->font().pixelSize(), kReadable);
        EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->width());
        EXPECT_LE(label->fontMetrics().height(), chip->height());
        EXPECT_TRUE(chip->rect().contains(label->geometry()));
    }
    screenshot(QStringLiteral("demo_commands_1024"));
}

// The menu's tiles there: every category's name and every dish's name and prices at a readable
// size, broken between words, each line within its tile and the lines within its height.
TEST_F(DemoTilesOnASmallTerminal, TheMenusTilesAreReadableAndWhole)
{
    constexpr int kReadable = 12;
    ASSERT_TRUE(toGoOrder());
    QList<MenuTile*> categories;
    for (auto* tile : window->findChildren<MenuTile*>())
        if (tile->isVisible() && tile->objectName().startsWith(QStringLiteral("CategoryTab_"))) categories << tile;
    ASSERT_GE(categories.size(), 6);
    for (MenuTile* category : categories) {
        SCOPED_TRACE(category->text().toStdString());
        const QFont font = category->textFont();
        const QFontMetrics metrics(font);
        EXPECT_GE(font.pixelSize(), kReadable);
        const QStringList lines = category->shownLines();
        ASSERT_FALSE(lines.isEmpty());
        EXPECT_EQ(lines.join(u' '), category->text()) << "the whole name shows";
        for (const QString& line : lines) EXPECT_LE(metrics.horizontalAdvance(line), category->width() - 8);
        EXPECT_LE(lines.size() * metrics.height(), category->height() - 8);
    }

    int dishes = 0;
    for (MenuTile* category : categories) {
        ASSERT_TRUE(click(category->objectName()));
        for (ItemButton* tile : shownTiles(QStringLiteral("ItemButton_"))) {
            ++dishes;
            SCOPED_TRACE(tile->objectName().toStdString());
            const QFontMetrics name(ItemButton::nameFont());
            const QFontMetrics price(ItemButton::priceFont());
            EXPECT_GE(ItemButton::nameFont().pixelSize(), kReadable);
            EXPECT_GE(ItemButton::priceFont().pixelSize(), kReadable);
            const QStringList lines = tile->shownNameLines();
            ASSERT_FALSE(lines.isEmpty());
            for (const QString& line : lines) EXPECT_LE(name.horizontalAdvance(line), tile->width() - 2);
            EXPECT_LE(price.horizontalAdvance(tile->priceText()), tile->width() - 2) << tile->priceText().toStdString();
            EXPECT_LE((lines.size() + 1) * name.height(), tile->height() - 2);
        }
    }
    EXPECT_GT(dishes, 30);
    screenshot(QStringLiteral("demo_menu_tiles_1024"));
}

// The floor's legend there: each status named at a readable size, whole, one beside another.
TEST_F(DemoTilesOnASmallTerminal, TheFloorsLegendIsReadableAndWhole)
{
    constexpr int kReadable = 12;
    ASSERT_TRUE(signInToDemo() && click(QStringLiteral("homeButton_dinein")) &&
                click(QStringLiteral("PosPasscodeField")));
    for (const QChar digit : QStringLiteral("1111"))
        ASSERT_TRUE(click(QStringLiteral("PosPasscodeNumberButton_") + digit));
    ASSERT_TRUE(click(QStringLiteral("PosPasscodeEnterButton")) && waitForRoute(QStringLiteral("/dine-in")));
    auto* legend = waitFor(QStringLiteral("DineInLegend"));
    ASSERT_NE(legend, nullptr);
    QCoreApplication::processEvents();
    int right = -1;
    int names = 0;
    for (auto* entry : legend->findChildren<QWidget*>()) {
        if (!entry->objectName().startsWith(QStringLiteral("DineInLegend_"))) continue;
        auto* name = entry->findChild<QLabel*>();
        ASSERT_NE(name, nullptr);
        ++names;
        SCOPED_TRACE(name->text().toStdString());
        EXPECT_GE(name->font().pixelSize(), kReadable);
        EXPECT_LE(name->fontMetrics().horizontalAdvance(name->text()), name->width());
        EXPECT_GT(entry->x(), right) << "each entry stands clear of the one before";
        right = entry->geometry().right();
    }
    EXPECT_GE(names, 6);
    const QRect shown(legend->mapTo(window.get(), QPoint(0, 0)), legend->size());
    EXPECT_TRUE(window->rect().contains(shown));
    screenshot(QStringLiteral("demo_floor_legend_1024"));
}

}  // namespace
