/*
 * Runs each row of a table as its own test: the row's input goes through cattest::roundTrip under
 * the row's record name, and the result must match the expected text character for character, or
 * the read must throw JsonReadError. The test body holds no knowledge of a record, so every rule
 * about keys, defaults and number forms lives in the rows. A row for an empty object shows a
 * record's full key list with its defaults, and the rows beside it vary one or two keys to pin a
 * conversion or a refusal. Changing a record's keys or their order therefore means changing its
 * rows here.
 */
#include <gtest/gtest.h>

#include "catalogue_test_util.h"

namespace {

// One row of the table. The members are plain pointers to string literals, which live as long as
// the program, so copying a row into the test parameters copies no text and leaves nothing to
// free. Rows are filled by position, so the order of the three members has to stay as it is: all
// three have the same type, and the compiler would accept them swapped.
struct JsonCase {
    // Selects the record type by text, so a misspelt name shows up only when the test runs.
    // Several rows may share a name: MembershipPrice has one row that reads and two that must
    // fail, one for a missing price and one for a null rewardLvId.
    const char* record;
    // The JSON handed to the read. Keys left out take the record's default, and a key the record
    // doesn't know is dropped without an error: Composition given "companyID":"c1" still writes
    // "companyId":null, because the two spellings differ in case. Likewise Suggestion reads
    // "iD2":4.8 as 4 and ignores both "id2" and "id". Null is not always the same as left out in
    // the output: VoidReason turns "default":null into false.
    const char* input;
    // The exact text expected back, without spaces and with each key present even when its value
    // is null. Whole-number fields cut off the fraction, so OrderType "id":3.9 becomes 3, while
    // real fields gain one, so MembershipPrice "price":5 becomes 5.0. A time with an offset is
    // written in UTC: 10:20:30+02:00 becomes 08:20:30.000Z. A time without one keeps its clock
    // reading and gets no Z.
    const char* written;  // nullptr: the read fails
};

// GoogleTest finds this function by argument-dependent lookup, so it has to stay in the same
// namespace as JsonCase. Without it a failing row would be shown as the raw bytes of three
// pointers. The expected text is left out, since it may be null and streaming a null char pointer
// is undefined.
void PrintTo(const JsonCase& c, std::ostream* os)
{
    *os << c.record << " " << c.input;
}

// The fixture has no state of its own, so the rows can't affect each other through it and may run
// in any order or alone.
class CatalogueJson : public ::testing::TestWithParam<JsonCase> {};

// One body serves both kinds of row, the ones that read and the ones that must be refused. A
// refusal may come from deep inside: the Menu row with a tag that lacks menuCategoryId has to fail
// as a whole, although the tag sits three lists down, in menuCategories, items and tags. A record
// with one bad entry is thus never returned with that entry skipped.
TEST_P(CatalogueJson, ReadsDefaultsAndWritesEveryKeyInOrder)
{
    // The reference stays valid for the whole test, because GoogleTest keeps the parameter alive
    // while the body runs.
    const auto& c = GetParam();
    // Only a null pointer marks a refusal. This has to be tested before the comparison below,
    // since building a std::string from a null pointer is undefined.
    if (!c.written) {
        // Passes for JsonReadError or a type derived from it; no exception, or one of another
        // type, fails the row. So a wrong type such as MenuItem "id":"12", a list given as an
        // object and a missing required key all have to surface as this one error type.
        EXPECT_THROW(cattest::roundTrip(c.record, c.input), JsonReadError);
        return;
    }
    // Compares text and not parsed JSON, which is what makes key order, 5.0 against 5, and null
    // against an empty list count. MenuSchedule shows the last point: without timePeriods it
    // writes null, and with an empty list it writes []. Nested records are written out in full as
    // well, so a new key in Promotion changes the PromotionMenuCategory row too, and one in Tax
    // changes the MenuItemTax row.
    EXPECT_EQ(cattest::roundTrip(c.record, c.input), std::string(c.written));
}

// Defaults that differ per table, required keys, kept spellings and reals written as reals.
const JsonCase kCases[] = {
    {"OrderType", R"({})", R"({"id":null,"name":null,"color":null})"},
    {"OrderType", R"({"id":3.9,"name":"Dine In"})", R"({"id":3,"name":"Dine In","color":null})"},

    {"Menu", R"({})",
     R"({"id":null,"parentId":null,"isParent":null,"onlineVisible":null,"localVisible":null,"active":null,)"
     R"("isDeleted":null,"isForSelfOrder":null,"branchID":null,"companyID":null,"orderIndex":null,"colorCode":null,)"
     R"("icon":null,"isUsingSchedule":null,"is3LevelMenu":null,"unicode":null,"nameList":[],"schedules":[],)"
     R"("menuCategories":[],"menuItems":[]})"},
    {"MenuMenuItem", R"({"menuId":1,"menuItemId":2})",
     R"({"menuId":1,"menuItemId":2,"orderIndex":null,"parentMenuId":null,"parentMenuItemId":null,)"
     R"("menuCategoryId":null,"tags":[],"defaultPrice":0.0,"multiPrice":false,"menuItem":null,)"
     R"("membershipPrices":[],"prices":[]})"},
    {"MenuMenuCategory", R"({"menuID":1,"menuCategoryID":4})",
     R"({"menuID":1,"menuCategoryID":4,"orderIndex":null,"parentMenuId":null,"parentMenuCategoryId":null,)"
     R"("menuCategory":null,"items":[]})"},
    {"MenuSchedule", R"({"dayOfWeek":"monday"})", R"({"menuId":null,"dayOfWeek":"monday","timePeriods":null})"},
    {"MenuSchedule", R"({"timePeriods":[]})", R"({"menuId":null,"dayOfWeek":null,"timePeriods":[]})"},
    {"MenuName", R"({"menuID":2,"languageID":1})",
     R"({"id":null,"menuID":2,"languageID":1,"localName":null,"onlineName":null,"shortName":null,"orderIndex":null})"},
    {"MembershipPrice", R"({"rewardLvId":"G","price":5})", R"({"rewardLvId":"G","variantId":null,"price":5.0})"},
    {"MembershipPrice", R"({"rewardLvId":"G"})", nullptr},
    {"MembershipPrice", R"({"rewardLvId":null,"price":5})", nullptr},
    {"MenuItemTag", R"({"tagId":"vegan","menuId":1,"menuCategoryId":2,"menuItemId":3})",
     R"({"tagId":"vegan","menuId":1,"menuCategoryId":2,"menuItemId":3})"},
    {"MenuItemTag", R"({"tagId":"vegan","menuId":1,"menuItemId":3})", nullptr},
    {"Menu", R"({"menuCategories":[{"items":[{"tags":[{"tagId":"x","menuId":1,"menuItemId":3}]}]}]})", nullptr},

    {"MenuItem", R"({})",
     R"({"id":null,"companyID":null,"branchID":null,"isParent":null,"parentId":null,"notes":null,"description":null,)"
     R"("onlineVisible":null,"localVisible":null,"isOpenItem":false,"isOpenPrice":false,"orderIndex":null,)"
     R"("menuCategoryID":null,"salesCategoryID":null,"imageID":null,"colorCode":null,"defaultPrice":null,)"
     R"("isUsingNote":null,"isUsingPickUpDate":null,"isMultiPrice":null,"isUsingDesignFee":null,"barcode":null,)"
     R"("sku":null,"active":null,"isDeleted":null,"inventoryType":null,"isLinkedToCompostion":null,)"
     R"("isForSelfOrder":null,"useScale":null,"unitType":null,"isFullScreenModifiers":false,"isSoldOut":null,)"
     R"("nameList":[],"modifierGroups":[],"printers":[],"image":null,"variantGroups":[],"promotionList":[],)"
     R"("priceList":[],"taxes":[],"comboSections":[],"type":null,"isFoodStampItem":null,"askForQuantity":false,)"
     R"("menuBookItemPrices":[],"menuBookItem":[]})"},
    {"MenuItem", R"({"id":"12"})", nullptr},
    {"MenuItem", R"({"nameList":[1]})", nullptr},
    {"MenuItem", R"({"modifierGroups":{}})", nullptr},
    {"MenuItem", R"({"variantGroups":[{"variantGroupID":null}]})", nullptr},
    {"MenuItemName", R"({})",
     R"({"id":null,"menuItemID":null,"languageID":0,"localName":"","onlineName":null,"shortName":null,)"
     R"("parentId":null,"orderIndex":null})"},
    {"MenuItemPrice", R"({"price":4,"variantIds":"12","isDefault":true})",
     R"({"menuItemID":null,"orderTypeID":null,"variantIds":"12","designFee":null,"price":4.0,"parentMenuItemId":null,)"
     R"("parentOrderTypeId":null,"parentVariantIds":null,"isDefault":true})"},
    {"MenuItemTax", R"({"menuItemId":5,"tax":{"id":2}})",
     R"({"menuItemId":5,"taxId":null,"parentMenuItemId":null,"parentTaxId":null,"tax":{"id":2,"taxSectionId":null,)"
     R"("name":null,"description":null,"taxNumber":null,"branchId":null,"companyId":null,"rate":null,)"
     R"("isParent":null,"parentId":null,"isEnabled":null,"orderIndex":null,"inclusiveTax":null,)"
     R"("excludedOrderTypes":[]}})"},
    {"MenuItemPrinter", R"({"menuItemID":5,"printerID":"p1"})",
     R"({"menuItemID":5,"printerID":"p1","parentMenuItemId":null,"parentPrinterId":null,"printerMulti":null})"},
    {"PromotionMenuItem", R"({"promotionID":3})",
     R"({"promotionID":3,"menuItemID":null,"parentPromotionId":null,"parentMenuItemId":null,"promotion":null,)"
     R"("menuItem":null})"},
    {"MenuItemModifierGroup", R"({"modifierGroupID":9})",
     R"({"menuItemID":null,"modifierGroupID":9,"orderIndex":null,"parentMenuItemId":null,)"
     R"("parentModifierGroupId":null,"menuItem":null,"modifierGroup":null})"},
    {"MenuItemVariantGroup", R"({"variantGroupID":7.2})",
     R"({"menuItemID":null,"variantGroupID":7,"orderIndex":null,"parentMenuItemId":null,)"
     R"("parentVariantGroupId":null,"menuItem":null,"variantGroup":null})"},
    {"MenuItemVariantGroup", R"({})", nullptr},

    {"MenuCategory", R"({"id":4})",
     R"({"id":4,"parentId":null,"isParent":null,"companyID":null,"branchID":null,"salesCategoryID":null,"icon":null,)"
     R"("colorCode":null,"menuItemSorting":null,"active":null,"isUsingSchedule":null,"onlineVisible":null,)"
     R"("localVisible":null,"isNoPrinter":null,"isFeature":false,"isInventoryCategory":null,"isUsingNote":null,)"
     R"("isUsingPickUpDate":null,"unicode":null,"isDeleted":null,"orderIndex":null,"isForSelfOrder":null,)"
     R"("showOnSalesReceipt":false,"imageUrl":null,"nameList":[],"menuItems":[],"imageID":null})"},

    {"ModifierGroup", R"({"id":1})",
     R"({"id":1,"parentId":null,"branchId":null,"companyID":null,"minSelections":0,"maxSelections":0,"icon":null,)"
     R"("color":null,"isDisplayAmt":null,"allowSameOption":null,"unicode":null,"isSelfOrder":null,"isDeleted":null,)"
     R"("isParent":null,"isActive":null,"orderIndex":null,"type":null,"nameList":[],"modifierItems":[]})"},
    {"ModifierGroup", R"({"isActive":1})", nullptr},
    {"ModifierGroup", R"({"type":2})", nullptr},
    {"ModifierItem", R"({"price":2})",
     R"({"id":0,"branchId":null,"modifierGroupID":null,"price":2.0,"price2":null,"isMandatory":null,)"
     R"("isDefault":null,"isSelfOrder":false,"enabled":null,"isDeleted":null,"orderIndex":null,"isParent":null,)"
     R"("parentId":null,"noteRequired":null,"imageID":null,"image":null,"nameList":[]})"},

    {"VariantGroup", R"({})",
     R"({"id":null,"parentId":null,"branchId":null,"companyID":null,"isDeleted":null,"icon":null,"unicode":null,)"
     R"("isParent":null,"isActive":null,"orderIndex":null,"variantList":[],"nameList":[]})"},
    {"VariantItem", R"({})",
     R"({"id":0,"isParent":null,"parentId":null,"branchId":null,"variantGroupID":null,"isEnabled":null,)"
     R"("companyID":null,"isDeleted":null,"orderIndex":null,"nameList":[]})"},

    {"ComboSection", R"({"id":"s1"})",
     R"({"id":"s1","$id":null,"menuItemId":null,"sectionName":null,"sectionDescription":null,"minSelections":0,)"
     R"("maxSelections":0,"allowSameOption":null,"orderIndex":null,"items":[]})"},
    {"ComboSection", R"({"id":5})", nullptr},
    {"ComboItem", R"({"menuItemId":3})",
     R"({"sectionId":null,"menuItemId":3,"price":null,"prices":[],"orderIndex":null,"menuItem":null,)"
     R"("isDefault":false,"isOpenItem":false,"isOpenPrice":false,"useScale":false})"},
    {"ComboItem", R"({"sectionId":7})", nullptr},
    {"ComboItemPrice", R"({"price":3})",
     R"({"menuItemId":null,"sectionId":null,"variantName":null,"variantId":null,"price":3.0,"orderIndex":null,)"
     R"("enabled":null})"},

    {"SpecialRequestPrefix", R"({})",
     R"({"id":null,"companyID":null,"branchID":null,"type":null,"enabled":null,"orderIndex":null,"nameList":[]})"},

    {"Promotion",
     R"({"id":1,"buyAmt":2.9,"pValue":5,"startDate":"2024-03-05T10:20:30",)"
     R"("endDate":"2024-03-05T10:20:30+02:00"})",
     R"({"id":1,"companyID":null,"type":null,"startDate":"2024-03-05T10:20:30.000","endDate":"2024-03-05T08:20:30.000Z",)"
     R"("isSchedule":null,"buyAmt":2,"getAmt":null,"isDollar":null,"pValue":5.0,"isDeleted":null,)"
     R"("description":null,"nameList":[],"dayList":[],"menuCategories":[],"menuItems":[]})"},
    {"Promotion", R"({"startDate":"soon"})", nullptr},
    {"Promotion", R"({"dayList":{}})", nullptr},
    {"PromotionMenuItem", R"({"promotion":null,"menuItem":null})",
     R"({"promotionID":null,"menuItemID":null,"parentPromotionId":null,"parentMenuItemId":null,"promotion":null,)"
     R"("menuItem":null})"},
    {"PromotionMenuCategory", R"({"menuCategoryID":2,"promotion":{"id":9,"nameList":[{"name":"BOGO"}]}})",
     R"({"promotionID":null,"menuCategoryID":2,"parentPromotionId":null,"parentMenuCategoryId":null,)"
     R"("promotion":{"id":9,"companyID":null,"type":null,"startDate":null,"endDate":null,"isSchedule":null,)"
     R"("buyAmt":null,"getAmt":null,"isDollar":null,"pValue":null,"isDeleted":null,"description":null,)"
     R"("nameList":[{"id":null,"promotionID":null,"languageID":null,"name":"BOGO","orderIndex":null}],"dayList":[],)"
     R"("menuCategories":[],"menuItems":[]},"menuCategory":null})"},
    {"PromotionDay", R"({"day":2,"startTime":"2024-01-01T09:00:00.000Z"})",
     R"({"id":null,"promotionID":null,"day":2,"startTime":"2024-01-01T09:00:00.000Z","endTime":null,"enabled":null})"},

    {"Tax", R"({"rate":8,"orderIndex":3.7})",
     R"({"id":null,"taxSectionId":null,"name":null,"description":null,"taxNumber":null,"branchId":null,)"
     R"("companyId":null,"rate":8.0,"isParent":null,"parentId":null,"isEnabled":null,"orderIndex":3,)"
     R"("inclusiveTax":null,"excludedOrderTypes":[]})"},
    {"Tax", R"({"rate":"8%"})", nullptr},
    {"TaxOrderType", R"({"orderType":{}})",
     R"({"taxId":null,"orderTypeId":null,"parentTaxId":null,"parentOrderTypeId":null,)"
     R"("orderType":{"id":null,"name":null,"color":null}})"},
    {"TaxSection", R"({"serviceTaxPerc":10})", R"({"id":null,"serviceTaxPerc":10.0})"},

    {"InventoryItem", R"({"id":1,"vendorID":3.5})",
     R"({"id":1,"barcode":null,"itemCode":null,"saleToStockUnitRatio":null,"stockUnitType":null,)"
     R"("saleUnitType":null,"isDeleted":null,"companyID":null,"branchID":null,"vendorID":3,"inventoryGroupID":null,)"
     R"("menuItemID":null,"orderIndex":null,"costPriceList":[]})"},
    {"InventoryItemCostPrice", R"({"currentStockQty":12})",
     R"({"id":null,"stockUnitCost":null,"saleUnitCost":null,"currentStockQty":12.0,"currentSaleQty":null,)"
     R"("branchID":null,"inventoryItemID":null,"lowStockQty":null,"maxStockQty":null,"targetStockQty":null,)"
     R"("actualStockQty":null,"isAlert":null,"lastReportedDamaged":null})"},
    {"Composition", R"({"companyID":"c1"})",
     R"({"id":null,"companyId":null,"compositionGroupID":null,"orderIndex":null,"description":null,)"
     R"("menuItemID":null,"menuCategoryID":null,"isDeleted":null,"nameList":[],"componentList":[]})"},
    {"Component", R"({"inventoryItem":null})",
     R"({"id":null,"compositionID":null,"inventoryItemID":null,"costUnits":[],"inventoryItem":null})"},
    {"ComponentCostUnit", R"({"componentId":1,"variantId":2,"costUnit":1})",
     R"({"componentId":1,"variantId":2,"costUnit":1.0})"},

    {"SalesCategory", R"({"id":1})",
     R"({"id":1,"branchID":null,"companyID":null,"name":null,"isDeleted":null,"isParent":null,"parentId":null})"},
    {"Suggestion", R"({"iD2":4.8,"id2":9,"id":5,"perc3":15})",
     R"({"iD2":4,"branchID":null,"companyID":null,"amt1":null,"amt2":null,"amt3":null,"amt4":null,"amt5":null,)"
     R"("perc1":null,"perc2":null,"perc3":15.0,"perc4":null,"perc5":null,"isDiscount":null})"},
    {"Suggestion", R"({"id2":9})",
     R"({"iD2":null,"branchID":null,"companyID":null,"amt1":null,"amt2":null,"amt3":null,"amt4":null,"amt5":null,)"
     R"("perc1":null,"perc2":null,"perc3":null,"perc4":null,"perc5":null,"isDiscount":null})"},
    {"VoidReason", R"({"name":"Wrong"})",
     R"({"id":null,"name":"Wrong","isDeleted":null,"isParent":null,"parentId":null,"default":false})"},
    {"VoidReason", R"({"default":null})",
     R"({"id":null,"name":null,"isDeleted":null,"isParent":null,"parentId":null,"default":false})"},
    {"Image", R"({"id":1,"imageUrl":null})",
     R"({"id":1,"imageUrl":null,"imageName":null,"oriImageName":null,"companyID":null,"type":null})"},
    {"TimeRange", R"({"start":"2024-01-01T11:00:00","end":null})",
     R"({"id":null,"parentId":null,"isParent":null,"branchId":null,"companyId":null,"name":null,)"
     R"("start":"2024-01-01T11:00:00.000","end":null,"orderIndex":null})"},
    {"MenuMenuItemPrice",
     R"({"menuItemId":2,"sectionId":"s","variantName":"Large","variantId":5,"price":3,"orderIndex":1,"enabled":true})",
     R"({"menuId":null,"menuCategoryId":null,"menuItemId":2,"variantId":5,"price":3.0,"menuItem":null,)"
     R"("isDefault":null,"isActived":null,"enabled":true})"},

    {"MenuCategoryName", R"({"localName":"Soup"})",
     R"({"id":null,"parentId":null,"menuCategoryID":null,"languageID":null,"localName":"Soup","onlineName":null,)"
     R"("shortName":null,"orderIndex":null})"},
    {"ModifierItemName", R"({})",
     R"({"id":null,"modifierItemID":null,"languageID":0,"localName":null,"onlineName":null,"shortName":null,)"
     R"("orderIndex":null})"},
    {"ModifierGroupName", R"({"languageID":2.0})",
     R"({"id":null,"modifierGroupID":null,"languageID":2,"localName":null,"onlineName":null,"shortName":null,)"
     R"("orderIndex":null})"},
    {"VariantItemName", R"({"fullName":"Large","localName":"L","onlineName":"x"})",
     R"({"id":null,"variantID":null,"languageID":0,"fullName":"Large","shortName":null,"orderIndex":null})"},
    {"VariantGroupName", R"({"variantGroupID":3})",
     R"({"id":null,"variantGroupID":3,"languageID":0,"fullName":null,"shortName":null,"orderIndex":null})"},
    {"SpecialRequestPrefixName", R"({"specialRequestPrefixID":1})",
     R"({"id":null,"specialRequestPrefixID":1,"languageID":null,"localName":null,"onlineName":null,)"
     R"("shortName":null,"orderIndex":null})"},
};

// Turns the rows into tests named Records/CatalogueJson.ReadsDefaultsAndWritesEveryKeyInOrder/N,
// where N is the row's position counted from 0. A row put in the middle shifts the numbers of
// those after it, so a filter that picks a row by number has to be adjusted. ValuesIn takes the
// array with its size, so a new row needs no other change.
INSTANTIATE_TEST_SUITE_P(Records, CatalogueJson, ::testing::ValuesIn(kCases));

}  // namespace
