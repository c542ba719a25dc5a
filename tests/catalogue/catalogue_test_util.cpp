/*
 * Checks that catalogue records survive being read from JSON and written back. Two lookup tables
 * drive the work: one maps a record's type name to a function from JSON to compact text, the other
 * maps a top-level document key to a function from JSON to JSON. A call looks up its entry, runs
 * the type's fromJson and then its toJson, and returns the result for the test to compare. Names
 * or keys outside the tables end in std::invalid_argument, and errors raised by the parser or the
 * readers pass through to the caller.
 */
#include "catalogue_test_util.h"

#include <map>
#include <stdexcept>

#include "models/general/menu/catalogue_small_records.h"
#include "models/general/menu/combo_section.h"
#include "models/general/menu/inventory_item.h"
#include "models/general/menu/menu.h"
#include "models/general/menu/menu_category.h"
#include "models/general/menu/menu_item.h"
#include "models/general/menu/menu_item_links.h"
#include "models/general/menu/modifier_group.h"
#include "models/general/menu/name_rows.h"
#include "models/general/menu/promotion.h"
#include "models/general/menu/special_request_prefix.h"
#include "models/general/menu/tax.h"
#include "models/general/menu/variant_group.h"
#include "models/general/order_type.h"
#include "models/temporary/menu_menu_item_price.h"

namespace cattest {

namespace {
// Instantiated once per table entry, so record types with no common base all get the one signature
// the map can store.
template <class T>
std::string trip(const Json& j)
{
    return T::fromJson(j).toJson().dump();
}

const std::map<std::string, std::function<std::string(const Json&)>>& readers()
{
// The # operator turns the type name into the map key, so key and reader come from the same token
// and cannot drift apart. A test therefore has to name a record exactly as the C++ type is
// spelled.
#define CAT_READER(T)  \
    {                  \
#T, &trip < T> \
    }
    static const std::map<std::string, std::function<std::string(const Json&)>> m{
        CAT_READER(OrderType),
        CAT_READER(Menu),
        CAT_READER(MenuName),
        CAT_READER(MenuSchedule),
        CAT_READER(TimePeriod),
        CAT_READER(MenuMenuCategory),
        CAT_READER(MenuMenuItem),
        CAT_READER(MembershipPrice),
        CAT_READER(MenuItemTag),
        CAT_READER(MenuItem),
        CAT_READER(MenuItemName),
        CAT_READER(MenuItemPrice),
        CAT_READER(MenuItemTax),
        CAT_READER(MenuItemPrinter),
        CAT_READER(MenuItemModifierGroup),
        CAT_READER(MenuItemVariantGroup),
        CAT_READER(MenuCategory),
        CAT_READER(ModifierGroup),
        CAT_READER(ModifierItem),
        CAT_READER(VariantGroup),
        CAT_READER(VariantItem),
        CAT_READER(ComboSection),
        CAT_READER(ComboItem),
        CAT_READER(ComboItemPrice),
        CAT_READER(SpecialRequestPrefix),
        CAT_READER(Promotion),
        CAT_READER(PromotionDay),
        CAT_READER(PromotionName),
        CAT_READER(PromotionMenuItem),
        CAT_READER(PromotionMenuCategory),
        CAT_READER(Tax),
        CAT_READER(TaxOrderType),
        CAT_READER(TaxSection),
        CAT_READER(InventoryItem),
        CAT_READER(InventoryItemCostPrice),
        CAT_READER(Composition),
        CAT_READER(CompositionName),
        CAT_READER(Component),
        CAT_READER(ComponentCostUnit),
        CAT_READER(SalesCategory),
        CAT_READER(Suggestion),
        CAT_READER(VoidReason),
        CAT_READER(Image),
        CAT_READER(TimeRange),
        CAT_READER(MenuMenuItemPrice),
        CAT_READER(MenuCategoryName),
        CAT_READER(ModifierGroupName),
        CAT_READER(ModifierItemName),
        CAT_READER(VariantGroupName),
        CAT_READER(VariantItemName),
        CAT_READER(SpecialRequestPrefixName),
    };
#undef CAT_READER
    return m;
}
}  // namespace

namespace {
// Keeps the element order and the element count. A JSON null iterates as empty, so a null list
// comes back as [] and shows up as a difference in a text comparison.
template <class T>
Json rewriteList(const Json& arr)
{
    Json out = Json::array();
    for (const auto& e : arr) out.push_back(T::fromJson(e).toJson());
    return out;
}

// Used for keys that hold a single record instead of a list. Null is passed on as null because it
// stands for an absent record, which fromJson is not asked to read.
template <class T>
Json rewriteOne(const Json& j)
{
    return j.is_null() ? Json(nullptr) : T::fromJson(j).toJson();
}

const std::map<std::string, std::function<Json(const Json&)>>& documentKeys()
{
    // Two keys may share a record type, as voidReasons and deleteItemReasons do. The list or
    // single form chosen here must match the shape of the document's value.
    static const std::map<std::string, std::function<Json(const Json&)>> m{
        {"menus", &rewriteList<Menu>},
        {"menuCategories", &rewriteList<MenuCategory>},
        {"menuItems", &rewriteList<MenuItem>},
        {"modificationGroups", &rewriteList<ModifierGroup>},
        {"variantGroups", &rewriteList<VariantGroup>},
        {"specialRequestPrefixes", &rewriteList<SpecialRequestPrefix>},
        {"salesCategories", &rewriteList<SalesCategory>},
        {"compositions", &rewriteList<Composition>},
        {"inventoryItems", &rewriteList<InventoryItem>},
        {"voidReasons", &rewriteList<VoidReason>},
        {"deleteItemReasons", &rewriteList<VoidReason>},
        {"images", &rewriteList<Image>},
        {"promotions", &rewriteList<Promotion>},
        {"taxes", &rewriteList<Tax>},
        {"taxSection", &rewriteOne<TaxSection>},
        {"shiftSlots", &rewriteList<TimeRange>},
        {"surchargeSuggestionSettingSurcharge", &rewriteOne<Suggestion>},
        {"surchargeSuggestionSettingDiscount", &rewriteOne<Suggestion>},
    };
    return m;
}
}  // namespace

Json rewriteCatalogue(const Json& doc)
{
    Json out = Json::object();
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        const auto rw = documentKeys().find(it.key());
        // An unknown key is refused instead of being copied through, since a copied section would
        // compare equal without any record having read it.
        if (rw == documentKeys().end()) throw std::invalid_argument("not a catalogue key: " + it.key());
        out[it.key()] = rw->second(it.value());
    }
    return out;
}

// The name is looked up before the text is parsed, so an unknown record gives
// std::invalid_argument even when the text is malformed too. Malformed text under a known name
// throws nlohmann's parse error instead.
std::string roundTrip(const std::string& record, const std::string& text)
{
    const auto it = readers().find(record);
    if (it == readers().end()) throw std::invalid_argument("no reader for " + record);
    return it->second(Json::parse(text));
}

}  // namespace cattest
