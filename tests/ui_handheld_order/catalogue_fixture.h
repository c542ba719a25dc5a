/*
 * Builds configuration JSON in nested layers and writes it into the object handed to putCatalogue,
 * which replaces the catalogue keys and leaves the other keys alone. The small helpers fill in
 * usable defaults, so a caller spells out what differs. The parts refer to each other by number: a
 * menu row names an item, an item's link names a modifier group, and a price row names a variant.
 * Tests repeat these numbers and names, so a change here must be matched there.
 */
#pragma once

// A small catalogue for the menu panel and the options sheet, put into the fixture's store
// configuration: menus with and without schedules, categories, plain, scale, sold-out, variant,
// modifier and combo items.

#include <QJsonArray>
#include <QJsonObject>

namespace handheldordertest {

// The list holds one text under language 1. The key depends on the owner: variant groups and
// variants pass fullName, the other callers keep localName.
inline QJsonArray names(const char* english, const char* key = "localName")
{
    return QJsonArray{QJsonObject{{"languageID", 1}, {key, english}}};
}

inline QJsonObject item(int id, const char* name, QJsonObject extra = {})
{
    QJsonObject o{{"id", id},
                  {"active", true},
                  {"defaultPrice", 5.0},
                  {"nameList", names(name)},
                  {"modifierGroups", QJsonArray{}},
                  {"variantGroups", QJsonArray{}},
                  {"comboSections", QJsonArray{}}};
    // Extras go in last, so a key given twice takes the caller's value: item 13 passes active as
    // false over the default true. A nested list is replaced whole, not merged with the empty one.
    for (auto it = extra.begin(); it != extra.end(); ++it) o[it.key()] = it.value();
    return o;
}

// The prices list stays empty for an item sold at one price; the Burger row fills it with one
// entry per variant.
inline QJsonObject row(int menuId, int itemId, int orderIndex, QJsonArray prices = {})
{
    return QJsonObject{{"menuId", menuId},
                       {"menuItemId", itemId},
                       {"orderIndex", orderIndex},
                       {"defaultPrice", 5.0},
                       {"prices", prices}};
}

// The link spells its key menuID while the rows inside it use menuId. JSON keys are matched by
// case, so the two spellings must not be evened out.
inline QJsonObject categoryLink(int menuId, int categoryId, int orderIndex, QJsonArray rows)
{
    return QJsonObject{{"menuID", menuId}, {"menuCategoryID", categoryId}, {"orderIndex", orderIndex}, {"items", rows}};
}

inline QJsonObject menu(int id, const char* name, int orderIndex, QJsonArray categories, QJsonObject extra = {})
{
    QJsonObject o{{"id", id},
                  {"active", true},
                  {"localVisible", true},
                  {"orderIndex", orderIndex},
                  {"nameList", names(name)},
                  {"menuCategories", categories}};
    for (auto it = extra.begin(); it != extra.end(); ++it) o[it.key()] = it.value();
    return o;
}

inline QJsonObject option(int id, const char* name, double price = 0, QJsonObject extra = {})
{
    QJsonObject o{{"id", id}, {"nameList", names(name)}, {"price", price}};
    for (auto it = extra.begin(); it != extra.end(); ++it) o[it.key()] = it.value();
    return o;
}

// The caller keeps min at or below max, as Spice does with 1 and 1 and Toppings with 2 and 3.
inline QJsonObject group(int id, const char* name, int min, int max, bool same, QJsonArray options)
{
    return QJsonObject{{"id", id},
                       {"type", "1"},
                       {"isActive", true},
                       {"minSelections", min},
                       {"maxSelections", max},
                       {"allowSameOption", same},
                       {"nameList", names(name)},
                       {"modifierItems", options}};
}

// Ties an item to a group by number; the group itself stands in modificationGroups. The order
// belongs to the link, not to the group.
inline QJsonObject groupLink(int itemId, int groupId, int orderIndex)
{
    return QJsonObject{{"menuItemID", itemId}, {"modifierGroupID", groupId}, {"orderIndex", orderIndex}};
}

// Menus: Dinner (22:00 to 02:00 on Tuesdays, first by its order), Lunch, Brunch; a hidden and an
// inactive one. Lunch has Drinks (Tea, Soup by the pound, Sold out, an inactive item, a row
// without an item) and Mains (Noodles with two groups, Burger with sizes, a combo), and an
// inactive category.
inline void putCatalogue(QJsonObject& config)
{
    // Number 999 must stay unused in menuItems, or the row that stands for a missing item would
    // gain one.
    const QJsonArray drinks{row(1, 10, 0), row(1, 11, 1), row(1, 12, 2), row(1, 13, 3), row(1, 999, 4)};
    // The Burger's variants are listed out of order and flagged unevenly: 82 comes before 81, 81
    // is the default, 83 has price 0 and the flag enabled in place of isActived, and 84 has a
    // price but no flag. Tidying the entries would remove these cases.
    const QJsonArray mains{
        row(1, 20, 0),
        row(1, 21, 1,
            QJsonArray{QJsonObject{{"variantId", 82}, {"price", 9.0}, {"isActived", true}},
                       QJsonObject{{"variantId", 81}, {"price", 7.0}, {"isActived", true}, {"isDefault", true}},
                       QJsonObject{{"variantId", 83}, {"price", 0.0}, {"enabled", true}},
                       QJsonObject{{"variantId", 84}, {"price", 3.0}}}),
        row(1, 30, 2)};
    // Array order and orderIndex disagree: Lunch is written first with index 1 and Dinner second
    // with 0, and inside Lunch the mains with index 1 stand before the drinks with 0. Dinner's
    // period ends at an earlier clock time than it starts, so it runs past midnight into
    // Wednesday.
    config["menus"] = QJsonArray{
        menu(1, "Lunch", 1,
             {categoryLink(1, 1, 1, mains), categoryLink(1, 2, 0, drinks), categoryLink(1, 3, 2, {row(1, 10, 0)})}),
        menu(2, "Dinner", 0, {categoryLink(2, 1, 0, {row(2, 20, 0)})},
             {{"isUsingSchedule", true},
              {"schedules", QJsonArray{QJsonObject{{"menuId", 2},
                                                   {"dayOfWeek", "tuesday"},
                                                   {"timePeriods", QJsonArray{QJsonObject{{"startTime", "22:00"},
                                                                                          {"endTime", "02:00"}}}}}}}}),
        menu(3, "Brunch", 2, {categoryLink(3, 2, 0, {row(3, 10, 0)})}),
        menu(4, "Hidden", 3, {categoryLink(4, 2, 0, {row(4, 10, 0)})}, {{"localVisible", false}}),
        menu(5, "Off", 4, {categoryLink(5, 2, 0, {row(5, 10, 0)})}, {{"active", false}}),
    };
    // Category 3 is inactive, yet Lunch links to it with an active item, so the category's own
    // flag is what can keep it out of the menu.
    config["menuCategories"] =
        QJsonArray{QJsonObject{{"id", 1}, {"active", true}, {"localVisible", true}, {"nameList", names("Mains")}},
                   QJsonObject{{"id", 2}, {"active", true}, {"localVisible", true}, {"nameList", names("Drinks")}},
                   QJsonObject{{"id", 3}, {"active", false}, {"localVisible", true}, {"nameList", names("Old")}}};
    // Variant numbers 81 to 84 match the variantId values in the Burger row; the names come from
    // here and the prices from that row.
    config["variantGroups"] = QJsonArray{QJsonObject{
        {"id", 8},
        {"isActive", true},
        {"nameList", names("Size", "fullName")},
        {"variantList",
         QJsonArray{QJsonObject{{"id", 81}, {"orderIndex", 1}, {"nameList", names("Small", "fullName")}},
                    QJsonObject{{"id", 82}, {"orderIndex", 2}, {"nameList", names("Large", "fullName")}},
                    QJsonObject{{"id", 83}, {"orderIndex", 3}, {"nameList", names("Kids", "fullName")}},
                    QJsonObject{{"id", 84}, {"orderIndex", 4}, {"nameList", names("Party", "fullName")}}}}}};
    config["modificationGroups"] = QJsonArray{
        group(5, "Spice", 1, 1, false, {option(51, "Mild"), option(52, "Hot", 0.5)}),
        group(6, "Toppings", 2, 3, true, {option(61, "Egg", 1.0), option(62, "Pork", 2.0), option(63, "Scallion")}),
        group(7, "Side", 0, 1, false, {option(71, "Rice"), option(72, "Salad")})};
    // A section's id is repeated in the sectionId of its entries, so both places must change
    // together.
    const QJsonObject combo{
        {"id", "cs-1"},
        {"sectionName", "Mains"},
        {"minSelections", 1},
        {"maxSelections", 3},
        {"allowSameOption", false},
        {"orderIndex", 0},
        {"items", QJsonArray{QJsonObject{{"sectionId", "cs-1"}, {"menuItemId", 10}, {"price", 2.0}},
                             QJsonObject{{"sectionId", "cs-1"}, {"menuItemId", 20}, {"price", 0.0}}}}};
    const QJsonObject drinkSection{
        {"id", "cs-2"},
        {"sectionName", "Drink"},
        {"minSelections", 1},
        {"maxSelections", 1},
        {"orderIndex", 1},
        {"items", QJsonArray{QJsonObject{{"sectionId", "cs-2"}, {"menuItemId", 10}, {"price", 1.0}}}}};
    // Item 30 lists the drink section before the mains although their indexes are 1 and 0, and
    // Noodles lists group 6 before 5 with indexes 2 and 1. Sorted by orderIndex they become Mains,
    // Drink and Spice, Toppings, Side.
    config["menuItems"] = QJsonArray{
        item(10, "Tea"),
        item(11, "Soup", {{"useScale", true}, {"unitType", "lb"}}),
        item(12, "Sold out", {{"isSoldOut", true}}),
        item(13, "Retired", {{"active", false}}),
        item(20, "Noodles",
             {{"modifierGroups", QJsonArray{groupLink(20, 6, 2), groupLink(20, 5, 1), groupLink(20, 7, 3)}}}),
        item(21, "Burger", {{"variantGroups", QJsonArray{QJsonObject{{"menuItemID", 21}, {"variantGroupID", 8}}}}}),
        item(30, "Lunch box", {{"comboSections", QJsonArray{drinkSection, combo}}}),
    };
}

}  // namespace handheldordertest
