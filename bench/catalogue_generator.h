/*
 * Builds a store catalogue as a JSON document, or as its text, from loop counters alone, so equal
 * arguments give equal output. One function lays down the catalogue tables, and the store and
 * self-order documents are made by adding to that result and then rewriting parts of it. Tables
 * refer to one another by numeric id, so each formula that picks a link has to stay within the ids
 * of the table it points to. The sizes below are tied together by those formulas.
 */
#pragma once

// The large generated store catalogue shared by the configuration benchmarks.

#include <string>

#include <nlohmann/json.hpp>

#include "models/record.h"

namespace benchgen {

// Only the default: callers may ask for another number of items, while the remaining sizes are
// fixed.
constexpr int kItems = 5000;
constexpr int kGroups = 400;
// Option ids are group * 100 + index, so more than 100 options in a group would run into the next
// group's ids.
constexpr int kOptionsPerGroup = 10;
constexpr int kCategories = 150;
// Categories are dealt out to the books by whole division, 150 / 10 = 15 each. A number that does
// not divide kCategories would leave the last categories in no book.
constexpr int kBooks = 10;
constexpr int kVariantGroups = 40;
// Name row ids are id * 10 + language. Above ten languages they would meet: record 1 in language
// 11 and record 2 in language 1 both give 21.
constexpr int kLanguages = 3;

// Makes the name list of one record, a row per language. The tables differ in what they call the
// text and the link back to the record, so key and owner pass in those two field names.
inline Json names(const char* key, const std::string& base, int id, const char* owner)
{
    Json list = Json::array();
    for (int lang = 1; lang <= kLanguages; ++lang) {
        Json row = Json::object();
        // Record 12 in language 3 gets 123. The ids are unique within one table's names only:
        // category 1 and menu 1 both start at 11.
        row["id"] = id * 10 + lang;
        row[owner] = id;
        row["languageID"] = lang;
        row[key] = base + " " + std::to_string(id) + " L" + std::to_string(lang);
        // The first three characters, as in "Cat" for "Category"; a shorter base would be taken
        // whole.
        row["shortName"] = base.substr(0, 3);
        row["orderIndex"] = lang;
        list.push_back(row);
    }
    return list;
}

// A store catalogue of realistic size, as the order server sends it: `items` menu items, the
// other tables of a fixed size.
inline Json makeCatalogueDocument(int itemCount = kItems)
{
    Json doc = Json::object();
    Json categories = Json::array();
    // Even ids are for self order, which makes 75 of the 150 categories.
    for (int c = 1; c <= kCategories; ++c) {
        categories.push_back({{"id", c},
                              {"companyID", "co"},
                              {"branchID", "br"},
                              {"colorCode", "#1E90FF"},
                              {"active", true},
                              {"isForSelfOrder", c % 2 == 0},
                              {"orderIndex", c},
                              {"nameList", names("localName", "Category", c, "menuCategoryID")}});
    }
    Json groups = Json::array();
    for (int g = 1; g <= kGroups; ++g) {
        Json options = Json::array();
        for (int o = 0; o < kOptionsPerGroup; ++o) {
            // Group 1 has options 100 to 109, and group 400 ends at 40009.
            const int id = g * 100 + o;
            options.push_back({{"id", id},
                               {"branchId", "br"},
                               {"modifierGroupID", g},
                               {"price", 0.5 * o},
                               {"isDefault", o == 0},
                               {"isSelfOrder", true},
                               {"enabled", true},
                               {"orderIndex", o},
                               {"nameList", names("localName", "Option", id, "modifierItemID")}});
        }
        // minSelections runs through 0, 1 and 2 and so stays below the maximum of 3. Every
        // fiftieth group has type "2", 8 of the 400.
        groups.push_back({{"id", g},
                          {"branchId", "br"},
                          {"companyID", "co"},
                          {"minSelections", g % 3},
                          {"maxSelections", 3},
                          {"color", "#FF8800"},
                          {"isActive", true},
                          {"type", g % 50 == 0 ? "2" : "1"},
                          {"orderIndex", g},
                          {"nameList", names("localName", "Group", g, "modifierGroupID")},
                          {"modifierItems", options}});
    }
    Json variantGroups = Json::array();
    for (int v = 1; v <= kVariantGroups; ++v) {
        Json variants = Json::array();
        for (int i = 0; i < 4; ++i) {
            // Group 1 has variants 10 to 13. The factor of ten leaves room for ten variants before
            // the next group's ids begin.
            const int id = v * 10 + i;
            variants.push_back({{"id", id},
                                {"variantGroupID", v},
                                {"orderIndex", i},
                                {"nameList", names("fullName", "Size", id, "variantID")}});
        }
        variantGroups.push_back({{"id", v},
                                 {"isActive", true},
                                 {"orderIndex", v},
                                 {"variantList", variants},
                                 {"nameList", names("fullName", "Sizes", v, "variantGroupID")}});
    }
    Json items = Json::array();
    for (int i = 1; i <= itemCount; ++i) {
        Json modifierLinks = Json::array();
        // The remainder plus 1 keeps the link within groups 1 to kGroups. Item 1 gets groups 8, 21
        // and 34; the steps of 13 and 26 are no multiple of 400, so an item's three groups differ.
        // orderIndex falls from 3 to 1, so the links stand in the array against their sort order.
        for (int k = 0; k < 3; ++k)
            modifierLinks.push_back(
                {{"menuItemID", i}, {"modifierGroupID", (i * 7 + k * 13) % kGroups + 1}, {"orderIndex", 3 - k}});
        // Json::array is spelled out for the nested lists because nlohmann reads a braced list of
        // string and value pairs as an object. The prices are halves, which binary floating point
        // holds exactly.
        Json item = {{"id", i},
                     {"companyID", "co"},
                     {"branchID", "br"},
                     {"description", "A dish of the house"},
                     {"isOpenItem", false},
                     {"orderIndex", i},
                     {"menuCategoryID", i % kCategories + 1},
                     {"defaultPrice", 9.5 + i % 7},
                     {"active", true},
                     {"isForSelfOrder", true},
                     {"colorCode", "#336699"},
                     {"unitType", i % 20 == 0 ? "lb" : ""},
                     {"nameList", names("localName", "Item", i, "menuItemID")},
                     {"modifierGroups", modifierLinks},
                     {"printers", Json::array({{{"menuItemID", i}, {"printerID", "kitchen-1"}}})},
                     {"priceList", Json::array({{{"menuItemID", i}, {"orderTypeID", 1}, {"price", 9.5}},
                                                {{"menuItemID", i}, {"orderTypeID", 2}, {"price", 10.5}}})},
                     {"taxes", Json::array({{{"menuItemId", i}, {"taxId", 1}}})}};
        // Every fourth item has a variant group, and the others lack the key altogether. Item 4
        // gets group 5 and item 40 gets group 1; since i is a multiple of 4, just ten of the 40
        // groups are linked.
        if (i % 4 == 0)
            item["variantGroups"] = Json::array({{{"menuItemID", i}, {"variantGroupID", i % kVariantGroups + 1}}});
        items.push_back(item);
    }
    Json menus = Json::array();
    for (int b = 0; b < kBooks; ++b) {
        const int menuId = b + 1;
        Json categoryLinks = Json::array();
        // Stays empty: the menu's items hang from its category links alone.
        Json allLinks = Json::array();
        // Book 0 takes categories 1 to 15 and book 9 takes 136 to 150, so no category is in two
        // books.
        for (int c = b * (kCategories / kBooks) + 1; c <= (b + 1) * (kCategories / kBooks); ++c) {
            Json itemLinks = Json::array();
            // Stepping by the number of categories puts each item under exactly one category. With
            // 5000 items, category 1 gets 1, 151 and so on to 4951, which is 34 items; categories
            // 51 to 150 get 33.
            for (int i = c; i <= itemCount; i += kCategories) {
                Json link = {
                    {"menuId", menuId},
                    {"menuItemId", i},
                    {"orderIndex", i},
                    {"menuCategoryId", c},
                    {"defaultPrice", 9.5 + i % 7},
                    {"multiPrice", i % 4 == 0},
                    {"tags",
                     Json::array(
                         {{{"tagId", "popular"}, {"menuId", menuId}, {"menuCategoryId", c}, {"menuItemId", i}}})},
                    {"membershipPrices", Json::array({{{"rewardLvId", "gold"}, {"price", 8.5}}})}};
                itemLinks.push_back(link);
            }
            categoryLinks.push_back(
                {{"menuID", menuId}, {"menuCategoryID", c}, {"orderIndex", c}, {"items", itemLinks}});
        }
        menus.push_back(
            {{"id", menuId},
             {"active", true},
             {"localVisible", true},
             {"orderIndex", b},
             {"nameList", names("localName", "Menu", menuId, "menuID")},
             {"schedules",
              Json::array({{{"menuId", menuId},
                            {"dayOfWeek", "monday"},
                            {"timePeriods", Json::array({{{"startTime", "11:00"}, {"endTime", "22:00"}}})}}})},
             {"menuCategories", categoryLinks},
             {"menuItems", allLinks}});
    }
    Json prefixes = Json::array();
    // Prefix 6 is the disabled one, so a reader that filters on the flag has one to drop.
    for (int p = 1; p <= 6; ++p)
        prefixes.push_back({{"id", p},
                            {"type", std::to_string(p)},
                            {"enabled", p != 6},
                            {"nameList", names("localName", "Prefix", p, "specialRequestPrefixID")}});
    // The tables are local values up to here and are copied into the document at the end.
    doc["menus"] = menus;
    doc["menuCategories"] = categories;
    doc["menuItems"] = items;
    doc["modificationGroups"] = groups;
    doc["variantGroups"] = variantGroups;
    doc["specialRequestPrefixes"] = prefixes;
    return doc;
}

inline std::string makeCatalogueText(int itemCount = kItems)
{
    // dump() without an indent writes compact text on a single line.
    return makeCatalogueDocument(itemCount).dump();
}

// The catalogue with the branch, 8 printers, 60 staff and 2 staff types of a store.
inline Json makeStoreDocument(const std::string& branchId, const std::string& companyId, const std::string& branchName,
                              int itemCount = kItems)
{
    Json doc = makeCatalogueDocument(itemCount);
    doc["branches"] = Json::array({{{"id", branchId}, {"companyID", companyId}, {"name", branchName}}});
    Json printers = Json::array();
    // The items' printer links name "kitchen-1", so this id pattern and the one in
    // makeCatalogueDocument have to agree.
    for (int p = 1; p <= 8; ++p) printers.push_back({{"id", "kitchen-" + std::to_string(p)}, {"name", "Kitchen"}});
    doc["printers"] = printers;
    Json staff = Json::array();
    for (int s = 1; s <= 60; ++s) staff.push_back({{"id", s}, {"nickName", "Staff " + std::to_string(s)}});
    doc["staffs"] = staff;
    doc["staffTypes"] = Json::array({{{"id", 1}, {"name", "Manager"}}, {{"id", 2}, {"name", "Server"}}});
    return doc;
}

// A store whose one menu offers every item for self order, in `categoryCount` categories of an
// equal share of the items each (active, visible here and for self order): the table-side menus'
// catalogue.
inline Json makeSelfOrderDocument(int itemCount, int categoryCount = 2)
{
    Json doc = makeStoreDocument("br", "co", "Bench Branch", itemCount);
    // Taken by reference, so the flags are written into the document itself. The same holds for
    // the categories below, where all 150 are switched on, linked or not.
    for (auto& item : doc["menuItems"]) {
        item["isForSelfOrder"] = true;
        item["active"] = true;
        item["isSoldOut"] = false;
    }
    for (auto& category : doc["menuCategories"]) {
        category["isForSelfOrder"] = true;
        category["active"] = true;
        category["localVisible"] = true;
    }
    // A copy: the edits below do not reach the document until its menu table is replaced at the
    // end. Names and schedule of menu 1 come along, with the schedule switched off.
    Json menu = doc["menus"][0];
    menu["isForSelfOrder"] = true;
    menu["active"] = true;
    menu["isUsingSchedule"] = false;
    const int menuId = menu["id"].get<int>();
    // Whole division, so itemCount has to be a multiple of categoryCount for every item to be
    // linked: 5 items in 2 categories link 1 to 4. categoryCount must be at least 1, and at most
    // kCategories for the links to find their categories.
    const int perCategory = itemCount / categoryCount;
    Json links = Json::array();
    for (int c = 1; c <= categoryCount; ++c) {
        Json items = Json::array();
        // Categories take consecutive runs of items: with 100 items in 2 categories, the second
        // takes 51 to 100.
        for (int i = (c - 1) * perCategory + 1; i <= c * perCategory; ++i)
            items.push_back({{"menuId", menuId},
                             {"menuItemId", i},
                             {"orderIndex", i},
                             {"menuCategoryId", c},
                             {"defaultPrice", 9.5 + i % 7}});
        links.push_back({{"menuID", menuId}, {"menuCategoryID", c}, {"orderIndex", c}, {"items", items}});
    }
    // Replaces the fifteen category links that came with the copied menu.
    menu["menuCategories"] = links;
    doc["menus"] = Json::array({menu});
    return doc;
}

}  // namespace benchgen
