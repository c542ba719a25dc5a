/*
 * Builds a kiosk catalogue from a small JSON store document and checks which categories, items and
 * modifier options survive, and in what order. The fixture puts the parsed document into the
 * global snapshot holder and a fixed clock into the global Clock; tests set the hour first and
 * build afterwards, because schedules are judged against that clock. Other tests take the same
 * document through the advertising strip and logo helpers. The access code comparison stands apart
 * and needs no fixture.
 */
#include <gtest/gtest.h>

#include "foundation/foundation_fixtures.h"
#include "models/general/menu/menu_item.h"
#include "models/orvo/data/data.h"
#include "services/kiosk/kiosk_access_code.h"
#include "services/kiosk/kiosk_ads.h"
#include "services/kiosk/kiosk_catalogue.h"
#include "services/orvo/data_service.h"
#include "services/orvo/store_snapshot_provider.h"
#include "support/store_snapshot_support.h"
#include "support/test_util.h"
#include "utils/date_time.h"

namespace {

// Two self-order menus ("Night" on a schedule from Friday 22:00 to 02:00, "Day" always on) in
// orderIndex 2 and 1, an inactive menu, a category ("Drinks") linked by both, a hidden category,
// items with 1 and 4 active prices, an item sold by weight, one not for self order, and a
// self-order modifier group with a hidden option.
const char* kMenuFixture = R"({
  "menus": [
    {"id": 1, "active": true, "isForSelfOrder": true, "isUsingSchedule": true, "orderIndex": 2,
     "schedules": [{"menuId": 1, "dayOfWeek": "friday", "timePeriods": [{"startTime": "22:00", "endTime": "02:00"}]}],
     "menuCategories": [
       {"menuID": 1, "menuCategoryID": 10, "orderIndex": 1, "items": [
         {"menuId": 1, "menuItemId": 100, "menuCategoryId": 10, "orderIndex": 5, "defaultPrice": 3.5},
         {"menuId": 1, "menuItemId": 103, "menuCategoryId": 10, "orderIndex": 1, "defaultPrice": 9}]}]},
    {"id": 2, "active": true, "isForSelfOrder": true, "isUsingSchedule": false, "orderIndex": 1,
     "menuCategories": [
       {"menuID": 2, "menuCategoryID": 11, "orderIndex": 2, "items": [
         {"menuId": 2, "menuItemId": 101, "menuCategoryId": 11, "orderIndex": 3, "defaultPrice": 8,
          "multiPrice": true, "prices": [
            {"variantId": 1, "price": 8, "isActived": true}, {"variantId": 2, "price": 9, "isActived": true},
            {"variantId": 3, "price": 10, "isActived": true}, {"variantId": 4, "price": 11, "isActived": true}]},
         {"menuId": 2, "menuItemId": 102, "menuCategoryId": 11, "orderIndex": 1, "defaultPrice": 4,
          "prices": [{"variantId": 1, "price": 4.25, "isActived": true}, {"variantId": 2, "price": 5, "isActived": false}]},
         {"menuId": 2, "menuItemId": 104, "menuCategoryId": 11, "orderIndex": 2, "defaultPrice": 1},
         {"menuId": 2, "menuItemId": 105, "menuCategoryId": 11, "orderIndex": 0, "defaultPrice": 1}]},
       {"menuID": 2, "menuCategoryID": 10, "orderIndex": 1, "items": [
         {"menuId": 2, "menuItemId": 100, "menuCategoryId": 10, "orderIndex": 4, "defaultPrice": 3}]},
       {"menuID": 2, "menuCategoryID": 12, "orderIndex": 3, "items": [
         {"menuId": 2, "menuItemId": 100, "menuCategoryId": 12, "orderIndex": 0, "defaultPrice": 3}]}]},
    {"id": 3, "active": false, "isForSelfOrder": true, "orderIndex": 0, "menuCategories": [
       {"menuID": 3, "menuCategoryID": 11, "orderIndex": 0, "items": []}]}
  ],
  "menuCategories": [
    {"id": 10, "active": true, "isForSelfOrder": true, "unicode": "f30d", "nameList": [{"languageID": 1, "localName": "Drinks"}]},
    {"id": 11, "active": true, "isForSelfOrder": true, "nameList": [{"languageID": 1, "localName": "Mains"}]},
    {"id": 12, "active": true, "isForSelfOrder": false, "nameList": [{"languageID": 1, "localName": "Staff only"}]}
  ],
  "menuItems": [
    {"id": 100, "active": true, "isForSelfOrder": true, "nameList": [{"languageID": 1, "localName": "Tea"}]},
    {"id": 101, "active": true, "isForSelfOrder": true, "nameList": [{"languageID": 1, "localName": "Noodles"}],
     "modifierGroups": [{"menuItemID": 101, "modifierGroupID": 50}]},
    {"id": 102, "active": true, "isForSelfOrder": true, "nameList": [{"languageID": 1, "localName": "Rice"}]},
    {"id": 103, "active": true, "isForSelfOrder": true, "useScale": true, "nameList": [{"languageID": 1, "localName": "Candy by weight"}]},
    {"id": 104, "active": true, "isForSelfOrder": false, "nameList": [{"languageID": 1, "localName": "Counter only"}]},
    {"id": 105, "active": false, "isForSelfOrder": true, "nameList": [{"languageID": 1, "localName": "Retired"}]}
  ],
  "modificationGroups": [
    {"id": 50, "isSelfOrder": true, "type": "1", "minSelections": 0, "maxSelections": 2, "modifierItems": [
      {"id": 501, "isSelfOrder": true, "orderIndex": 1, "price": 0.5},
      {"id": 502, "isSelfOrder": false, "orderIndex": 0, "price": 1}]},
    {"id": 51, "isSelfOrder": false, "type": "1", "modifierItems": [
      {"id": 511, "isSelfOrder": false, "orderIndex": 0}]}
  ],
  "variantGroups": [],
  "selfOrderSetting": {"kioskADImagesList": [
    {"url": "home1", "type": 1}, {"url": "A", "type": 2}, {"url": "B", "type": 2}, {"url": "home2", "type": 1},
    {"url": "C", "type": 2}, {"url": "D", "type": 2}, {"url": "E", "type": 2}]},
  "company": {"imageID": 3},
  "images": [{"id": 3, "imageUrl": "http:\\\\cdn\\logo.png"}]
})";

// Owns the clock that the global Clock points to and fills the global snapshot holder, so both
// globals have to be put back before the fixture goes away.
class KioskCatalogueTest : public PreferenceTest {
protected:
    // The base class is set up first and the holder is emptied before the new snapshot goes in, so
    // nothing from an earlier test shows through.
    void SetUp() override
    {
        PreferenceTest::SetUp();
        StoreSnapshotHolder::resetForTesting();
        Clock::setCurrent(&clock);
        // The document as read, not as an apply links and sorts it: the catalogue resolves the links itself.
        testutil::swapStoreSnapshot(
            testutil::snapshotOf(std::make_shared<const Data>(Data::fromJson(Json::parse(std::string(kMenuFixture))))));
        // The tests dereference the current snapshot without a check of their own; a failure here
        // stops them before they reach that.
        ASSERT_TRUE(currentStoreSnapshot());
    }
    // Undoes SetUp in reverse. The clock is detached first because it is a member of this fixture,
    // and the global pointer would otherwise outlive it.
    void TearDown() override
    {
        Clock::setCurrent(nullptr);
        StoreSnapshotHolder::resetForTesting();
        PreferenceTest::TearDown();
    }
    // Moves the clock within 1 June 2024 and leaves catalogues already built as they are, so call
    // it before build().
    void at(int hour) { clock.set(*DateTime::fromParts(2024, 6, 1, hour, 0)); }  // a Saturday
    // Renders each category as "menuId:name", which tells apart one category linked by two menus:
    // "2:Drinks" and "1:Drinks". A category without a name list gives just "2:".
    static QStringList categoryNames(const KioskCatalogue& c)
    {
        QStringList names;
        for (const auto& k : c.categories())
            names << QStringLiteral("%1:%2").arg(k.menuId).arg(
                k.category.nameList ? k.category.nameList->first().localName.value_or("") : "");
        return names;
    }
    // Keeps the order of the rows, so comparisons check sorting as well as membership. A row
    // without an item id shows as 0, an id the fixture does not use.
    static QList<int> itemIds(const QList<MenuMenuItemPtr>& rows)
    {
        QList<int> ids;
        for (const auto& r : rows) ids << r->menuItemId.value_or(0);
        return ids;
    }

    // The starting hour lies inside Friday's 22:00 to 02:00 period, so tests that never call at()
    // still see both menus.
    FixedClock clock{*DateTime::fromParts(2024, 6, 1, 1, 0)};  // Saturday 01:00
};

TEST_F(KioskCatalogueTest, ScheduleAcrossMidnightAndMenuOrder)
{
    // The schedule row names Friday while the clock says Saturday, so the match has to come from
    // the previous day's period running past midnight.
    at(1);  // 01:00: Friday's night menu still runs
    const auto night = KioskCatalogue::build(*currentStoreSnapshot());
    // Menu 2 (orderIndex 1) before menu 1 (orderIndex 2); the hidden category and menu 3 are left out;
    // "Drinks" is listed once for each menu that links it.
    EXPECT_EQ(categoryNames(night), (QStringList{"2:Drinks", "2:Mains", "1:Drinks"}));

    // Past the 02:00 end, and the schedule has no Saturday row, so menu 1 drops out while the
    // unscheduled menu 2 stays.
    at(3);  // 03:00: the night menu has ended
    const auto day = KioskCatalogue::build(*currentStoreSnapshot());
    EXPECT_EQ(categoryNames(day), (QStringList{"2:Drinks", "2:Mains"}));
}

TEST_F(KioskCatalogueTest, ItemsPerCategoryByOrderIndexWithoutScaleOrHiddenItems)
{
    at(1);
    const auto c = KioskCatalogue::build(*currentStoreSnapshot());
    // Fatal on a mismatch, because the checks below index up to position 2.
    ASSERT_EQ(c.categories().size(), 3);
    // Each "Drinks" tile shows only the items linked under its own menu; the weighed item is never offered.
    EXPECT_EQ(itemIds(c.categories()[0].items), QList<int>{100});
    // The price comes from the menu's own link row: tea is 3.0 under menu 2 and 3.5 under menu 1.
    EXPECT_EQ(c.categories()[0].items[0]->defaultPrice, 3.0);
    EXPECT_EQ(itemIds(c.categories()[2].items), QList<int>{100});
    EXPECT_EQ(c.categories()[2].items[0]->defaultPrice, 3.5);
    // Of four linked rows two remain. By orderIndex they are 105 (0, inactive), 102 (1), 104 (2,
    // not for self order) and 101 (3), which leaves 102 and then 101.
    EXPECT_EQ(itemIds(c.categories()[1].items), (QList<int>{102, 101}));
    // The flat list is sorted by orderIndex across categories, not category by category: 102 (1),
    // 101 (3), tea in menu 2 (4), tea in menu 1 (5). Tea appears twice because rows are not merged
    // by item id, and its third link, with orderIndex 0, is absent because category 12 is hidden.
    EXPECT_EQ(itemIds(c.items()), (QList<int>{102, 101, 100, 100}));
    // The document carries only ids in its rows, so a filled pointer shows that the build resolved
    // the link.
    for (const auto& row : c.items()) ASSERT_TRUE(row->menuItem);
}

// The snapshot is shared, so the build has to filter, link and sort on rows of its own. The test
// first looks at the narrowed result and then goes back to the source document to see that it is
// unchanged.
TEST_F(KioskCatalogueTest, GroupsNarrowedWithoutChangingTheSnapshot)
{
    const auto snapshot = currentStoreSnapshot();
    const auto c = KioskCatalogue::build(*snapshot);
    const ModifierGroup* group = c.modifierGroup(50);
    ASSERT_NE(group, nullptr);
    ASSERT_EQ(group->modifierItems.size(), 1);
    // Option 502 has the lower orderIndex but is not for self order, so 501 is the one left.
    EXPECT_EQ(group->modifierItems[0].id, 501);
    // A group not offered in self order keeps its options.
    ASSERT_NE(c.modifierGroup(51), nullptr);
    // Option 511 is itself marked as not for self order and still stays, so the narrowing depends
    // on the group's flag first.
    EXPECT_EQ(c.modifierGroup(51)->modifierItems.size(), 1);
    // The configuration still holds both options, and its rows are not the catalogue's.
    EXPECT_EQ(snapshot->data()->modificationGroups[0].modifierItems.size(), 2);
    // The document's own rows keep their links unfilled, and its menus their order.
    for (const auto& menu : *snapshot->data()->menus)
        for (const auto& link : menu->menuCategories) {
            // The catalogue's rows do have their item filled in, so an empty link here means that
            // they are separate objects.
            EXPECT_FALSE(link->menuCategory.has_value());
            for (const auto& row : link->items) EXPECT_EQ(row->menuItem, nullptr);
        }
    // Menu 1 comes first in the document although its orderIndex of 2 places it after menu 2 in
    // the catalogue.
    EXPECT_EQ((*snapshot->data()->menus)[0]->id, 1);
}

TEST_F(KioskCatalogueTest, NoQualifyingCategoryIsEmpty)
{
    // Works on a copy, so the document in the holder keeps its menus.
    auto data = std::make_shared<Data>(*currentStoreData());
    // The list is present but empty, which is a different case from a document with no list at
    // all.
    data->menus = QList<MenuPtr>{};
    EXPECT_TRUE(KioskCatalogue::build(*data).isEmpty());
}

TEST_F(KioskCatalogueTest, StripImagesSplitEvenAndOdd)
{
    const auto data = currentStoreData();
    const auto strips = kioskads::strips(data.get());
    // Type 2 images are numbered after filtering: A to E get 0 to 4, even numbers go to the top
    // strip and odd ones to the bottom. The "home" entries of type 1 between them do not shift the
    // count.
    EXPECT_EQ(strips.top, (QStringList{"A", "C", "E"}));
    EXPECT_EQ(strips.bottom, (QStringList{"B", "D"}));
    EXPECT_EQ(strips.height, 300);
    EXPECT_EQ(kioskads::imageUrls(data.get(), 1), (QStringList{"home1", "home2"}));
    // The company's imageID of 3 selects the image with that id. Its decoded address uses
    // backslashes, and these come back as forward slashes.
    EXPECT_EQ(kioskads::logoUrl(data.get()), "http://cdn/logo.png");

    Data one = *data;
    // Entry 1 is "A", a strip image. One image fills just the top strip, yet the height stays at
    // the full 300.
    one.selfOrderSetting->kioskADImagesList = {one.selfOrderSetting->kioskADImagesList[1]};
    const auto single = kioskads::strips(&one);
    EXPECT_EQ(single.top, QStringList{"A"});
    EXPECT_TRUE(single.bottom.isEmpty());
    EXPECT_EQ(single.height, 300);

    Data none = *data;
    // Entry 0 is "home1", of type 1, so there is no strip image and the height falls to 0.
    none.selfOrderSetting->kioskADImagesList = {data->selfOrderSetting->kioskADImagesList[0]};
    EXPECT_EQ(kioskads::strips(&none).height, 0);
    // Null data is accepted and gives the same height as a store without strip images.
    EXPECT_EQ(kioskads::strips(nullptr).height, 0);
}

// A match needs equal length and equal characters. The cases put the extra character on either
// side, so a shared prefix is not enough, and change just the last character. Two empty texts
// compare equal.
TEST(KioskAccessCode, ExactTextOnly)
{
    using kioskaccess::equalInConstantTime;
    EXPECT_TRUE(equalInConstantTime("4071", "4071"));
    EXPECT_FALSE(equalInConstantTime("40711", "4071"));
    EXPECT_FALSE(equalInConstantTime("4071", "40711"));
    EXPECT_FALSE(equalInConstantTime("4070", "4071"));
    EXPECT_FALSE(equalInConstantTime("", "4071"));
    EXPECT_TRUE(equalInConstantTime("", ""));
}

}  // namespace
