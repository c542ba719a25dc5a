/*
 * Builds the store's catalogue as JSON, loads it into the table-side fixture and opens a page on a
 * held order. Small builders make the menus, items, groups and lines; SetUp puts them together in
 * the shared config and applies it before the test body runs. openPage then sets the mode, opens
 * the tablet, holds the order and pushes the route, in that order, since the order service belongs
 * to the opened window. Waiting presses are kept outside the fixture object, so their tags are
 * cancelled before and after each test.
 */
#pragma once

// The table-side tablet of the shell's tests with a catalogue to order from, and an order "o-1"
// held from the fake order server. Menus: "Lunch" (categories Drinks, Noodles, an inactive one
// and a link to a category the store lacks), "Dinner" (Noodles again, Sides), a scheduled menu that is
// off now and one that is not for self order.
//
//   item 101 Beef Noodles   plain, $12
//   item 102 Spicy Noodles  modifier group 5 (Spice, one of Mild/Hot)
//   item 103 Soup           sold out
//   item 104 Tea            three active prices in variant group 8 (Small/Medium/Large)
//   item 105 Juice          four active prices and an inactive one, no variant group
//   item 106 Set Meal       variant group 8, groups 6 (orderIndex 5) and 7 (orderIndex 2), combo section "s1"
//   item 107 Hidden         not for self order
//   items 110, 111          combo choices, also sold on their own under Dinner's Sides: Salad ($2.00
//                           as a choice, no options), Fries (group 7 of its own)

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "../ui_table_side/table_side_fixture.h"
#include "providers/order_detail_request.h"
#include "providers/selected_order_items.h"
#include "support/event_loop_idle.h"
#include "support/ui/order_json.h"
#include "ui/kit/debounce.h"

namespace ordertest {

using tablettest::Answer;
using tablettest::json;

inline QJsonArray names(const char* english)
{
    return QJsonArray{QJsonObject{{"languageID", 1}, {"localName", english}}};
}
// Variant groups and their variants carry their name under "fullName", while the other entries
// here use "localName". Using the wrong builder would leave the name under a key that is not read
// for that entry.
inline QJsonArray fullNames(const char* english)
{
    return QJsonArray{QJsonObject{{"languageID", 1}, {"fullName", english}}};
}

// The order index is the id, so categories sort by id unless the menu's own link gives another
// place.
inline QJsonObject category(int id, const char* name, bool active = true)
{
    return QJsonObject{
        {"id", id}, {"active", active}, {"isForSelfOrder", true}, {"orderIndex", id}, {"nameList", names(name)}};
}

inline QJsonObject option(int id, const char* name, double price)
{
    return QJsonObject{
        {"id", id}, {"price", price}, {"isSelfOrder", true}, {"orderIndex", id}, {"nameList", names(name)}};
}

// Builds an active group for self order of type "1". Keys in extra are written last and replace a
// default of the same name, as "allowSameOption" does for Sauce by adding a key.
inline QJsonObject group(int id, const char* name, int orderIndex, int min, int max, QJsonArray options,
                         QJsonObject extra = {})
{
    QJsonObject g{{"id", id},
                  {"type", "1"},
                  {"isSelfOrder", true},
                  {"isActive", true},
                  {"orderIndex", orderIndex},
                  {"minSelections", min},
                  {"maxSelections", max},
                  {"nameList", names(name)},
                  {"modifierItems", options}};
    for (auto it = extra.begin(); it != extra.end(); ++it) g[it.key()] = it.value();
    return g;
}

// The lists are present but empty, so an item built without extra has no options at all. Extra is
// written last, which lets item 107 turn "isForSelfOrder" off.
inline QJsonObject item(int id, const char* name, double price, QJsonObject extra = {})
{
    QJsonObject i{{"id", id},
                  {"active", true},
                  {"isForSelfOrder", true},
                  {"defaultPrice", price},
                  {"nameList", names(name)},
                  {"modifierGroups", QJsonArray{}},
                  {"variantGroups", QJsonArray{}},
                  {"comboSections", QJsonArray{}},
                  {"printers", QJsonArray{}}};
    for (auto it = extra.begin(); it != extra.end(); ++it) i[it.key()] = it.value();
    return i;
}

// The link's order index is its place in the list, from 0: for {6, 7} group 6 gets 0 and group 7
// gets 1. The options pages still show 7 first, because they follow the group's own index.
inline QJsonArray links(int itemId, std::initializer_list<int> groups)
{
    QJsonArray out;
    int index = 0;
    for (int g : groups) out << QJsonObject{{"menuItemID", itemId}, {"modifierGroupID", g}, {"orderIndex", index++}};
    return out;
}

inline QJsonObject price(int variantId, double amount, bool active = true)
{
    return QJsonObject{{"variantId", variantId}, {"price", amount}, {"isActived", active}};
}

// Puts an item in a category of a menu at that menu's price. Item 101 costs 12 under Lunch and 14
// under Dinner. An empty price list leaves the default price alone.
inline QJsonObject row(int menuId, int categoryId, int itemId, int orderIndex, double price, QJsonArray prices = {})
{
    return QJsonObject{{"menuId", menuId},         {"menuCategoryId", categoryId}, {"menuItemId", itemId},
                       {"orderIndex", orderIndex}, {"defaultPrice", price},        {"prices", prices}};
}

// The keys are "menuID" and "menuCategoryID" here, but "menuId" and "menuCategoryId" in the rows
// inside.
inline QJsonObject categoryLink(int menuId, int categoryId, int orderIndex, QJsonArray rows)
{
    return QJsonObject{{"menuID", menuId}, {"menuCategoryID", categoryId}, {"orderIndex", orderIndex}, {"items", rows}};
}

// Without extra the menu is active, for self order and without a schedule. Extra can replace any
// of these.
inline QJsonObject menu(int id, const char* name, int orderIndex, QJsonArray categories, QJsonObject extra = {})
{
    QJsonObject m{{"id", id},
                  {"active", true},
                  {"isForSelfOrder", true},
                  {"orderIndex", orderIndex},
                  {"isUsingSchedule", false},
                  {"nameList", names(name)},
                  {"menuCategories", categories}};
    for (auto it = extra.begin(); it != extra.end(); ++it) m[it.key()] = it.value();
    return m;
}

// The subtotal is 5.00 per unit whatever the item costs in the catalogue, so a quantity of 2 gives
// 10.00. Tests should not compare it with menu prices.
inline QJsonObject line(const char* id, int itemId, int quantity, const char* status = "new", int menuId = 1)
{
    return LineJson(QLatin1String(id))
        .item(itemId)
        .menu(menuId)
        .quantity(quantity)
        .status(QLatin1String(status))
        .subtotal(5.0 * quantity);
}

class TableSideOrderTest : public tablettest::TableSideTest {
protected:
    void SetUp() override
    {
        TableSideTest::SetUp();
        // Debouncer is reached through static calls, so a pause begun in one test could still be
        // running in the next. Each test starts with these tags clear.
        for (const char* tag : kTags) Debouncer::cancel(QLatin1String(tag));
        const QJsonObject sizes{
            {"id", 8},
            {"isActive", true},
            {"nameList", fullNames("Size")},
            {"variantList",
             QJsonArray{QJsonObject{{"id", 81}, {"variantGroupID", 8}, {"nameList", fullNames("Small")}},
                        QJsonObject{{"id", 82}, {"variantGroupID", 8}, {"nameList", fullNames("Medium")}},
                        QJsonObject{{"id", 83}, {"variantGroupID", 8}, {"nameList", fullNames("Large")}}}}};
        config["variantGroups"] = QJsonArray{sizes};
        // Spice must be answered, as its bounds are 1 and 1. Sauce and Sides may be skipped. Only
        // Sauce allows the same option more than once, up to three units.
        config["modificationGroups"] = QJsonArray{
            group(5, "Spice", 1, 1, 1, QJsonArray{option(51, "Mild", 0), option(52, "Hot", 0.5)}),
            group(6, "Sauce", 5, 0, 3, QJsonArray{option(61, "Soy", 1.0), option(62, "Chili", 1.5)},
                  {{"allowSameOption", true}}),
            group(7, "Sides", 2, 0, 2, QJsonArray{option(71, "Egg", 1.0), option(72, "Tofu", 2.0)}),
        };
        // Prices here are those of the choice and not of the item sold alone: Fries is 0.00 in the
        // section and 3.00 under Dinner.
        const QJsonObject section{
            {"id", "s1"},
            {"menuItemId", 106},
            {"sectionName", "Side"},
            {"minSelections", 0},
            {"maxSelections", 2},
            {"orderIndex", 1},
            {"items", QJsonArray{QJsonObject{{"sectionId", "s1"}, {"menuItemId", 110}, {"price", 2.0}},
                                 QJsonObject{{"sectionId", "s1"}, {"menuItemId", 111}, {"price", 0.0}}}}};
        // Item 111 links group 7 as well, so choosing it in the set meal leads to options of its
        // own, while Salad, without groups, leads to none.
        config["menuItems"] = QJsonArray{
            item(101, "Beef Noodles", 12),
            item(102, "Spicy Noodles", 10, {{"modifierGroups", links(102, {5})}}),
            item(103, "Soup", 6, {{"isSoldOut", true}}),
            item(104, "Tea", 3,
                 {{"variantGroups", QJsonArray{QJsonObject{{"menuItemID", 104}, {"variantGroupID", 8}}}}}),
            item(105, "Juice", 4),
            item(106, "Set Meal", 8,
                 {{"variantGroups", QJsonArray{QJsonObject{{"menuItemID", 106}, {"variantGroupID", 8}}}},
                  {"modifierGroups", links(106, {6, 7})},
                  {"comboSections", QJsonArray{section}}}),
            item(107, "Hidden", 5, {{"isForSelfOrder", false}}),
            item(110, "Salad", 2),
            item(111, "Fries", 3, {{"modifierGroups", links(111, {7})}}),
        };
        config["menuCategories"] = QJsonArray{category(1, "Noodles"), category(2, "Drinks"),
                                              category(3, "Closed", false), category(4, "Sides")};
        // The order index differs from the order written: 102 comes first, then 101. Item 106 has
        // prices for 81 and 83 only, so its variant page offers two tiles out of the group's
        // three.
        const QJsonArray noodles{row(1, 1, 101, 2, 12), row(1, 1, 102, 1, 10), row(1, 1, 103, 3, 6),
                                 row(1, 1, 106, 4, 8, QJsonArray{price(81, 8), price(83, 9)}), row(1, 1, 107, 5, 5)};
        // Tea has a price for each variant of group 8. Juice goes on to ids 84 and 85, which that
        // group does not hold, and its price for 85 is inactive.
        const QJsonArray drinks{
            row(1, 2, 104, 1, 3, QJsonArray{price(81, 3), price(82, 3.5), price(83, 4)}),
            row(1, 2, 105, 2, 4,
                QJsonArray{price(81, 4), price(82, 4.5), price(83, 5), price(84, 5.5), price(85, 9, false)})};
        // Breakfast and Staff meal have order index 0, ahead of Lunch, so they would come first if
        // they were not filtered out. Category 77 is linked but not among the categories above.
        config["menus"] = QJsonArray{
            menu(1, "Lunch", 1,
                 QJsonArray{categoryLink(1, 1, 2, noodles), categoryLink(1, 2, 1, drinks),
                            categoryLink(1, 3, 3, {row(1, 3, 101, 1, 12)}), categoryLink(1, 77, 4, {})}),
            menu(2, "Dinner", 2,
                 QJsonArray{categoryLink(2, 1, 1, QJsonArray{row(2, 1, 101, 1, 14)}),
                            categoryLink(2, 4, 2, QJsonArray{row(2, 4, 110, 1, 2), row(2, 4, 111, 2, 3)})}),
            menu(3, "Breakfast", 0, QJsonArray{categoryLink(3, 2, 1, drinks)},
                 {{"isUsingSchedule", true}, {"schedules", QJsonArray{}}}),
            menu(4, "Staff meal", 0, QJsonArray{categoryLink(4, 2, 1, drinks)}, {{"isForSelfOrder", false}}),
        };
        // Comes last, after each part of the config has been filled in.
        applyConfig();
    }
    void TearDown() override
    {
        // Done before the base class takes down its part, so that a press still waiting does not
        // run after the window it acts on has gone.
        for (const char* tag : kTags) Debouncer::cancel(QLatin1String(tag));
        TableSideTest::TearDown();
    }

    // The order the fake answers with for reads and locks.
    void serveOrder(const QJsonObject& order)
    {
        route("GET /api/order/lock/o-1", json(order));
        route("GET /api/order/o-1", json(order));
    }
    // Loads the order through the service itself, so it needs an opened window. The assertion
    // fails both when the task does not finish and when it finishes without an order.
    void holdOrder(const QJsonObject& order)
    {
        serveOrder(order);
        auto orders = window->container().notifier(orderServiceProvider);
        ASSERT_TRUE(testutil::runTask(orders->getOrderById(QStringLiteral("o-1"))).value_or(std::nullopt));
    }
    // Extra is merged last, so a test can replace the number, status or type given here.
    static QJsonObject order(QJsonArray lines, QJsonObject extra = {})
    {
        return OrderJson(QStringLiteral("o-1"))
            .number(QStringLiteral("12"))
            .status(QStringLiteral("open"))
            .type(QStringLiteral("stay"))
            .lines(lines)
            .merge(extra);
    }
    template <class P>
    P* openPage(const QString& path, const QString& mode = QStringLiteral("selfOrder"), QJsonArray lines = {},
                std::function<void(TabletOrderSetting&)> more = {})
    {
        // The tablet acts as the store's "Self order" member.
        setMode(mode, [more](TabletOrderSetting& s) {
            // Set before the caller's own changes, which can therefore choose another member.
            s.staffId = 9;
            if (more) more(s);
        });
        openTablet();
        // The order is held before the route is pushed, so the page finds it when it is built.
        holdOrder(order(lines));
        window->router().push(path);
        EXPECT_TRUE(waitForRoute(path));
        // The cast gives null when another page is on top. The route check above only records a
        // failure and lets the function go on, so callers test the pointer.
        return qobject_cast<P*>(window->router().currentPage());
    }
    template <class P>
    P* current() const
    {
        return qobject_cast<P*>(window->router().currentPage());
    }
    // Gives an empty object when no such request was sent, and also when the body is an array. Use
    // lastArray for requests that carry a list.
    QJsonObject lastBody(const QByteArray& methodAndPath) const
    {
        const auto r = lastTo(methodAndPath);
        return r ? QJsonDocument::fromJson(r->body).object() : QJsonObject{};
    }
    QJsonArray lastArray(const QByteArray& methodAndPath) const
    {
        const auto r = lastTo(methodAndPath);
        return r ? QJsonDocument::fromJson(r->body).array() : QJsonArray{};
    }

    // The tags cancelled around each test. A pause under a tag that is not listed here is left
    // running by both loops, so a test that starts one needs its tag added.
    static constexpr const char* kTags[] = {
        "nextPage",        "nextPage:optionTile", "nextPage:comboOptionTile", "editItem",       "confirm",
        "addToCart:1:101", "addToCart:1:102",     "addToCart:1:104",          "addToCart:2:101"};
};

}  // namespace ordertest
