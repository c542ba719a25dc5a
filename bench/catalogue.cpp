// Catalogue decoding and cache filling against parsing the same text into a DOM.
//   (a) BM_ParseDom:    text -> nlohmann::ordered_json
//   (b) BM_DecodeRecords: DOM -> catalogue records
//   (c) BM_FillCaches:  records -> the catalogue caches, as an applied configuration fills them
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include <QHash>

#include <nlohmann/json.hpp>

#include "catalogue_generator.h"
#include "models/general/menu/menu.h"
#include "models/general/menu/menu_category.h"
#include "models/general/menu/menu_item.h"
#include "models/general/menu/modifier_group.h"
#include "models/general/menu/special_request_prefix.h"
#include "models/general/menu/variant_group.h"
#include "models/orvo/store_snapshot.h"

namespace {

// One decoded catalogue, the input of fillCaches. Menus, items and variant groups are held by
// shared pointer, so copying those lists shares the records; the other three lists hold the
// records themselves.
struct Catalogue {
    QList<MenuPtr> menus;
    QList<MenuCategory> categories;
    QList<MenuItemPtr> items;
    QList<ModifierGroup> groups;
    QList<VariantGroupPtr> variantGroups;
    QList<SpecialRequestPrefix> prefixes;
};

// Decodes one record per array element, in the array's order, each in its own shared allocation.
// An empty array gives an empty list.
template <class T>
QList<std::shared_ptr<T>> sharedList(const Json& arr)
{
    QList<std::shared_ptr<T>> out;
    out.reserve(qsizetype(arr.size()));
    for (const auto& e : arr) out.push_back(std::make_shared<T>(T::fromJson(e)));
    return out;
}

template <class T>
QList<T> valueList(const Json& arr)
{
    QList<T> out;
    out.reserve(qsizetype(arr.size()));
    for (const auto& e : arr) out.push_back(T::fromJson(e));
    return out;
}

// The document is const, and nlohmann's const operator[] does not add a missing key but requires
// it to exist. All six tables must therefore be present, even if empty.
Catalogue decode(const Json& doc)
{
    Catalogue c;
    c.menus = sharedList<Menu>(doc["menus"]);
    c.categories = valueList<MenuCategory>(doc["menuCategories"]);
    c.items = sharedList<MenuItem>(doc["menuItems"]);
    c.groups = valueList<ModifierGroup>(doc["modificationGroups"]);
    c.variantGroups = sharedList<VariantGroup>(doc["variantGroups"]);
    c.prefixes = valueList<SpecialRequestPrefix>(doc["specialRequestPrefixes"]);
    return c;
}

// The tables of an applied configuration's snapshot, in the loader's order.
StoreSnapshot fillCaches(const Catalogue& c)
{
    StoreSnapshot::Parts parts;
    OrderedMap<int, MenuCategory> categories;
    categories.reserve(c.categories.size());
    // A category without an id has no key to be stored under and is left out.
    for (const auto& cat : c.categories)
        if (cat.id) categories.insert(*cat.id, cat);
    parts.menuCategories = std::move(categories);

    // An index for this function only: menu rows name their item by id, and the walk below needs
    // the record behind it.
    QHash<int, MenuItemPtr> byId;
    byId.reserve(c.items.size());
    for (const auto& item : c.items)
        if (item->id) byId.insert(*item->id, item);

    QList<MenuItemPtr> placed;
    QList<MenuMenuItemPtr> rows;
    placed.reserve(c.items.size());
    rows.reserve(c.items.size());
    // Menu, category and row order decide the order of both lists. Every row is kept in rows,
    // while placed gets just the items that resolve, and gets an item again for each further row
    // that names it.
    for (const auto& menu : c.menus) {
        for (const auto& categoryLink : menu->menuCategories) {
            for (const auto& row : categoryLink->items) {
                rows.push_back(row);
                if (!row->menuItemId) continue;
                // QHash::value gives a null pointer for an unknown id, hence the test before the
                // item is placed.
                const MenuItemPtr item = byId.value(*row->menuItemId);
                if (item) placed.push_back(item);
            }
        }
    }
    // Built before placed is moved away below. The id needs no test here, because placed items
    // come out of byId, which took none without an id.
    OrderedMap<int, MenuItemPtr> itemMap;
    itemMap.reserve(placed.size());
    for (const auto& item : placed) itemMap.insert(*item->id, item);
    parts.menuItems = std::move(placed);
    parts.menuItemMap = std::move(itemMap);
    parts.menus = c.menus;
    parts.menuBookRows = std::move(rows);

    OptionNameTable::Builder modifierNames;
    GroupNameTable::Builder groupNames;
    VariantNameTable::Builder variantNames;
    ItemNameTable::Builder itemNames;
    QList<ModifierGroup> specialGroups;
    for (const auto& group : c.groups) {
        // Names are collected for every option of every group, whether or not an item links to the
        // group.
        for (const auto& option : group.modifierItems) modifierNames.add(option.id, option.nameList);
        groupNames.add(group.id, group.nameList);
        if (group.isSpecialRequestGroup()) specialGroups.push_back(group);
    }
    for (const auto& vg : c.variantGroups)
        for (const auto& variant : vg->variantList) variantNames.add(variant->id, variant->nameList);
    // Goes over c.items and not the placed ones, so an item on no menu still has its names in the
    // table.
    for (const auto& item : c.items)
        if (item->id) itemNames.add(*item->id, item->nameList);
    // finish() is called on a moved builder, which is not used again, so every add has to come
    // before this point.
    parts.modifierItemNames = std::move(modifierNames).finish();
    parts.modifierGroupNames = std::move(groupNames).finish();
    parts.variantNames = std::move(variantNames).finish();
    parts.menuItemNames = std::move(itemNames).finish();

    QList<SpecialRequestPrefix> prefixes;
    // The generated catalogue has six prefixes with the sixth disabled, so five get through.
    for (const auto& p : c.prefixes)
        if (p.enabled == true) prefixes.push_back(p);
    parts.specialRequestPrefixes = std::move(prefixes);
    parts.specialRequestGroups = std::move(specialGroups);
    return StoreSnapshot(std::move(parts));
}

// Generated on the first call and kept, so the benchmarks read the same text and build it outside
// their timed loops.
const std::string& catalogueText()
{
    static const std::string text = benchgen::makeCatalogueText();
    return text;
}

void BM_ParseDom(benchmark::State& state)
{
    const std::string& text = catalogueText();
    for (auto _ : state) {
        // The document is also destroyed within the pass, so freeing the tree is part of the time.
        Json doc = Json::parse(text);
        benchmark::DoNotOptimize(doc);
    }
    // Passes times text length lets the library report a rate in bytes per second beside the time.
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}

void BM_DecodeRecords(benchmark::State& state)
{
    const Json doc = Json::parse(catalogueText());
    for (auto _ : state) {
        Catalogue c = decode(doc);
        benchmark::DoNotOptimize(c);
    }
}

void BM_FillCaches(benchmark::State& state)
{
    // The parsed document is a temporary and is gone before the loop; each pass reads the same
    // const records.
    const Catalogue c = decode(Json::parse(catalogueText()));
    for (auto _ : state) {
        StoreSnapshot snapshot = fillCaches(c);
        benchmark::DoNotOptimize(snapshot);
        benchmark::ClobberMemory();
    }
}

BENCHMARK(BM_ParseDom)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeRecords)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FillCaches)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
