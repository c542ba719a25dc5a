/*
 * Feeds hand-built menus, links and scroll notes to the functions that decide what the e-menu
 * shows and where it moves next, and compares their plain return values. The first tests cover the
 * filtering and sorting of menus, categories and items; later ones cover the move to a
 * neighbouring category, the over-scroll that asks for such a move, and the split of cards into
 * grid rows. Rules with many cases run from tables, where a row holds the input, the expected
 * result and the name of the test. No window or widget is needed.
 */
#include <gtest/gtest.h>

#include "models/general/menu/menu_category.h"
#include "models/general/menu/menu_item.h"
#include "services/tablet_order/emenu_menu_view.h"

using namespace emenu;

namespace {

// The id goes into both the link and its category, overwriting any id the passed category had, so
// the two agree. The category is taken by value, which leaves the caller's object unchanged.
MenuMenuCategoryPtr link(int id, std::optional<int> orderIndex = std::nullopt, MenuCategory category = {})
{
    auto l = std::make_shared<MenuMenuCategory>();
    l->menuCategoryID = id;
    l->orderIndex = orderIndex;
    category.id = id;
    l->menuCategory = category;
    return l;
}

// Has the three flags on that shownCategories asks for, so a link built with it can't be dropped
// because of a flag.
MenuCategory shownCategory()
{
    MenuCategory c;
    c.active = true;
    c.localVisible = true;
    c.isForSelfOrder = true;
    return c;
}

// Links with ids but no order and no flags: the jump tests depend on the position in the list
// alone.
QList<MenuMenuCategoryPtr> categories(std::initializer_list<int> ids)
{
    QList<MenuMenuCategoryPtr> out;
    for (int id : ids) out << link(id);
    return out;
}

// ---- offered menus, shown categories and items ----

TEST(EMenuMenuView, OffersActiveSelfOrderMenusByOrderIndex)
{
    auto make = [](int id, int order, bool active, bool selfOrder) {
        auto m = std::make_shared<Menu>();
        m->id = id;
        m->orderIndex = order;
        m->active = active;
        m->isForSelfOrder = selfOrder;
        return m;
    };
    // Order 0 would put this menu in front of both expected ones if its schedule were ignored.
    auto scheduledOff = make(5, 0, true, true);
    scheduledOff->isUsingSchedule = true;  // no schedule is active now
    // Menus 1 and 2 remain and sort by order, 1 before 3, so the ids come out as 2, 1. The
    // rejected menus all have order 0 and would come first if one slipped through; the null entry
    // must be skipped without a crash.
    const auto offered = offeredMenus({make(1, 3, true, true), make(2, 1, true, true), make(3, 0, false, true),
                                       make(4, 0, true, false), scheduledOff, nullptr});
    ASSERT_EQ(offered.size(), 2);
    EXPECT_EQ(offered[0]->id, 2);
    EXPECT_EQ(offered[1]->id, 1);
}

struct CategoryCase {
    const char* name;
    // Optional, so that a flag that was never set can be tested apart from one that is false.
    std::optional<bool> active, localVisible, selfOrder;
    bool shown;
};

class CategoryFlags : public ::testing::TestWithParam<CategoryCase> {};

TEST_P(CategoryFlags, AllThreeFlagsMustBeOn)
{
    const CategoryCase& c = GetParam();
    MenuCategory category;
    category.active = c.active;
    category.localVisible = c.localVisible;
    category.isForSelfOrder = c.selfOrder;
    Menu menu;
    // With a single link the result can have just one entry or none, so its size tells whether the
    // category was shown.
    menu.menuCategories = {link(1, 1, category)};
    EXPECT_EQ(shownCategories(menu).size(), c.shown ? 1 : 0);
}

// After the first row, each row spoils exactly one flag, so a failure points at the check for that
// flag. A missing localVisible counts as off.
const CategoryCase kCategories[] = {
    {"allOn", true, true, true, true},
    {"inactive", false, true, true, false},
    {"notVisibleHere", true, false, true, false},
    {"visibleMissing", true, std::nullopt, true, false},
    {"notForSelfOrder", true, true, false, false},
};
// The last argument names each test after its row. GoogleTest needs these names to be unique and
// free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Flags, CategoryFlags, ::testing::ValuesIn(kCategories),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(EMenuMenuView, SortsShownCategoriesAndSkipsLinksWithoutTheirCategory)
{
    Menu menu;
    // Carries a category id but no category, so there are no flags to judge it by and it must be
    // left out.
    auto bare = std::make_shared<MenuMenuCategory>();
    bare->menuCategoryID = 9;
    // The orders 3 and 1 run against the list order, so a result that was filtered but not sorted
    // would fail.
    menu.menuCategories = {link(1, 3, shownCategory()), bare, link(2, 1, shownCategory()), nullptr};
    const auto shown = shownCategories(menu);
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(shown[0]->menuCategoryID, 2);
    EXPECT_EQ(shown[1]->menuCategoryID, 1);
}

TEST(EMenuMenuView, ShowsActiveUnsoldItemsForSelfOrderByOrderIndex)
{
    // Builds an item that would be shown, then lets the optional callback spoil one flag. An empty
    // std::function tests as false and must not be called, hence the check.
    auto make = [](int id, int order, std::function<void(MenuItem&)> change = {}) {
        auto item = std::make_shared<MenuItem>();
        item->id = id;
        item->active = true;
        item->isForSelfOrder = true;
        if (change) change(*item);
        auto r = std::make_shared<MenuMenuItem>();
        r->menuItemId = id;
        r->orderIndex = order;
        r->menuItem = item;
        return r;
    };
    MenuMenuCategory category;
    // An id without an item behind it, the counterpart of the bare category link in the test
    // above.
    auto noItem = std::make_shared<MenuMenuItem>();
    noItem->menuItemId = 7;
    category.items = {make(1, 4),
                      make(2, 1),
                      make(3, 0, [](MenuItem& i) { i.isSoldOut = true; }),
                      make(4, 0, [](MenuItem& i) { i.active = false; }),
                      make(5, 0, [](MenuItem& i) { i.isForSelfOrder = false; }),
                      noItem};
    // The items with a spoiled flag have order 0 and would lead the list if kept. Of the two that
    // stay, item 2 with order 1 comes before item 1 with order 4.
    const auto shown = shownItems(category);
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(shown[0]->menuItemId, 2);
    EXPECT_EQ(shown[1]->menuItemId, 1);
}

// ---- category move ----

struct JumpCase {
    const char* name;
    // This is a category id, while the expected target below is a position in the list: down from
    // id 10 gives 1, not 20.
    std::optional<int> selected;
    Jump jump;
    std::optional<int> to;
};

class CategoryJump : public ::testing::TestWithParam<JumpCase> {};

TEST_P(CategoryJump, MovesOneCategoryWithinTheFirstMenu)
{
    const JumpCase& c = GetParam();
    EXPECT_EQ(categoryAfterJump(categories({10, 20, 30}), c.selected, c.jump), c.to);
}

// At either end there is no wrap-around but no move at all. An id that isn't in the list, such as
// 99, acts like no selection: down enters at position 0 and up does nothing.
const JumpCase kJumps[] = {
    {"downFromFirst", 10, Jump::Down, 1},
    {"downFromMiddle", 20, Jump::Down, 2},
    {"downFromLastStays", 30, Jump::Down, std::nullopt},
    {"upFromMiddle", 20, Jump::Up, 0},
    {"upFromFirstStays", 10, Jump::Up, std::nullopt},
    {"downFromAnotherMenuGoesToTheFirst", 99, Jump::Down, 0},
    {"upFromAnotherMenuStays", 99, Jump::Up, std::nullopt},
    {"downWithNoneSelectedGoesToTheFirst", std::nullopt, Jump::Down, 0},
};
INSTANTIATE_TEST_SUITE_P(Moves, CategoryJump, ::testing::ValuesIn(kJumps),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(EMenuMenuView, NoCategoriesNoMove)
{
    // Down with an unknown id would normally give position 0, which doesn't exist in an empty
    // list, so the answer must be no move.
    EXPECT_EQ(categoryAfterJump({}, 10, Jump::Down), std::nullopt);
}

// ---- over-scroll ----

using Kind = ScrollNote::Kind;

struct OverScrollCase {
    const char* name;
    // The offset and jump flag before the note arrives; the last field holds the flag expected
    // afterwards.
    double lastOffset;
    bool jumping;
    ScrollNote note;
    bool firstCategory;
    const char* pending;
    std::optional<Jump> move;
    bool jumpingAfter;
};

// The parameters are ordered by how often the table sets them, which differs from the field order
// of ScrollNote: byDrag comes second there.
ScrollNote note(Kind kind, double offset, double max = 1000, bool byDrag = false, double overscroll = 0)
{
    return ScrollNote{kind, byDrag, offset, max, overscroll};
}

class OverScroll : public ::testing::TestWithParam<OverScrollCase> {};

TEST_P(OverScroll, AsksForTheNeighbouringCategory)
{
    const OverScrollCase& c = GetParam();
    ScrollWatch watch{c.lastOffset, c.jumping};
    // The call updates the watch as well as returning the move, so the two checks on the watch
    // must come after it.
    EXPECT_EQ(overScrollMove(watch, c.note, c.firstCategory, QLatin1String(c.pending)), c.move);
    EXPECT_EQ(watch.lastOffset, c.note.offset) << "the last offset always follows";
    EXPECT_EQ(watch.jumping, c.jumpingAfter);
}

// An update asks for a move when it arrives at or passes an edge: 48 to 0 does, 0 to 0 doesn't.
// That is why a list with maximum 0, at its top and its end at once, stays quiet. A running jump
// mutes the notes until a drag clears the flag, and a pending move blocks a second one in the same
// direction only.
const OverScrollCase kOverScroll[] = {
    {"reachingTheTop", 48, false, note(Kind::Update, 0), false, "", Jump::Up, false},
    {"pastTheTop", 0, false, note(Kind::Update, -5), false, "", Jump::Up, false},
    {"stayingAtTheTop", 0, false, note(Kind::Update, 0), false, "", std::nullopt, false},
    {"reachingTheEnd", 900, false, note(Kind::Update, 1000), false, "", Jump::Down, false},
    {"pastTheEnd", 1000, false, note(Kind::Update, 1003), false, "", Jump::Down, false},
    {"inTheMiddle", 400, false, note(Kind::Update, 500), false, "", std::nullopt, false},
    {"topOfTheFirstCategory", 48, false, note(Kind::Update, 0), true, "", std::nullopt, false},
    {"endOfTheFirstCategory", 900, false, note(Kind::Update, 1000), true, "", Jump::Down, false},
    {"upAlreadyPending", 48, false, note(Kind::Update, 0), false, "up", std::nullopt, false},
    {"downAlreadyPending", 900, false, note(Kind::Update, 1000), false, "down", std::nullopt, false},
    {"otherDirectionPending", 48, false, note(Kind::Update, 0), false, "down", Jump::Up, false},
    {"whileTheGridJumps", 48, true, note(Kind::Update, 0), false, "", std::nullopt, true},
    {"aDragEndsTheJump", 48, true, note(Kind::Update, 0, 1000, true), false, "", Jump::Up, false},
    {"aDragStartEndsTheJump", 48, true, note(Kind::Start, 48, 1000, true), false, "", std::nullopt, false},
    {"overscrollAbove", 0, false, note(Kind::Overscroll, 0, 1000, true, -12), false, "", Jump::Up, false},
    {"overscrollBelow", 1000, false, note(Kind::Overscroll, 1000, 1000, true, 12), false, "", Jump::Down, false},
    {"overscrollAboveTheFirstCategory", 0, false, note(Kind::Overscroll, 0, 1000, true, -12), true, "", std::nullopt,
     false},
    {"overscrollWhileJumping", 0, true, note(Kind::Overscroll, 0, 1000, false, -12), false, "", std::nullopt, true},
    {"scrollEndNeverMoves", 48, false, note(Kind::End, 0), false, "", std::nullopt, false},
    {"shortListAtRest", 0, false, note(Kind::Update, 0, 0), false, "", std::nullopt, false},
};
INSTANTIATE_TEST_SUITE_P(Notes, OverScroll, ::testing::ValuesIn(kOverScroll),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- grid rows ----

struct RowsCase {
    const char* name;
    int cards;
    bool feature;
    // The card positions expected in each row, counted from 0 over the whole grid.
    QList<QList<int>> rows;
};

class GridRows : public ::testing::TestWithParam<RowsCase> {};

TEST_P(GridRows, TwoLargeCardsThenRows)
{
    const RowsCase& c = GetParam();
    const auto rows = gridRows(c.cards, c.feature);
    // Stops on a wrong row count, since the loop indexes the expected rows by the actual ones.
    ASSERT_EQ(rows.size(), c.rows.size());
    for (int i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].cards, c.rows[i]) << "row " << i;
        // The first row is large in either mode; with the feature on, every row is.
        EXPECT_EQ(rows[i].large, i == 0 || c.feature) << "row " << i;
    }
}

// Five cards split into 2 and 3, and a sixth starts a third row. With the feature on, rows hold
// two cards throughout, so five become 2, 2 and 1.
const RowsCase kRows[] = {
    {"none", 0, false, {}},
    {"one", 1, false, {{0}}},
    {"two", 2, false, {{0, 1}}},
    {"five", 5, false, {{0, 1}, {2, 3, 4}}},
    {"six", 6, false, {{0, 1}, {2, 3, 4}, {5}}},
    {"featureFive", 5, true, {{0, 1}, {2, 3}, {4}}},
};
INSTANTIATE_TEST_SUITE_P(Counts, GridRows, ::testing::ValuesIn(kRows),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
