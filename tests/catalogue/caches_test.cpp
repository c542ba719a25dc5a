#include <gtest/gtest.h>

#include <memory>

#include "catalogue_test_util.h"
#include "local_storage/local_storage_caches.h"
#include "models/general/menu/menu.h"
#include "models/general/menu/menu_item.h"
#include "models/general/menu/special_request_prefix.h"
#include "models/general/printer/printer.h"
#include "models/general/staff/staff.h"
#include "utils/date_time.h"
#include "models/general/menu/item_name_util.h"
#include "utils/json_util.h"
#include "utils/string_utils.h"
#include "models/general/menu/tag_utils.h"
#include "utils/uuid_utils.h"

namespace {

MenuMenuItemPtr row(int menuId, int itemId, double price = 0)
{
    auto r = std::make_shared<MenuMenuItem>();
    r->menuId = menuId;
    r->menuItemId = itemId;
    r->defaultPrice = price;
    return r;
}

class Caches : public ::testing::Test {
protected:
    void SetUp() override { LocalStorageCaches::resetCaches(); }
    void TearDown() override { LocalStorageCaches::resetCaches(); }
};

TEST_F(Caches, ReadingBeforeAConfigurationFails)
{
    EXPECT_THROW(LocalStorageCaches::menus(), CacheNotReady);
    EXPECT_THROW(LocalStorageCaches::menuItems(), CacheNotReady);
    EXPECT_THROW(LocalStorageCaches::menuItemMap(), CacheNotReady);
    EXPECT_THROW(LocalStorageCaches::menuCategories(), CacheNotReady);
    EXPECT_THROW(LocalStorageCaches::specialRequestPrefixes(), CacheNotReady);
    EXPECT_THROW(ItemNameUtil::getPrefixName("1", 1), CacheNotReady);
    EXPECT_THROW(ItemNameUtil::getWeightUnit(1), CacheNotReady);
    // The tables start empty rather than unset.
    EXPECT_TRUE(LocalStorageCaches::menuBookItems().isEmpty());
    EXPECT_EQ(LocalStorageCaches::getMenuBookItem(1, 1), nullptr);
    EXPECT_EQ(ItemNameUtil::getItemName(1, 1), "Not found Item");
}

TEST_F(Caches, MenuBookRowsKeepFirstPlacesAndLaterRows)
{
    const auto a = row(2, 7), b = row(1, 5, 1), c = row(2, 8), d = row(1, 5, 2), e = row(1, 6);
    auto noMenu = std::make_shared<MenuMenuItem>();
    noMenu->menuItemId = 9;
    LocalStorageCaches::setMenuBookItems({a, b, c, d, noMenu, e});
    // Menu 2 was added first; item 5's later row took the first row's place.
    EXPECT_EQ(LocalStorageCaches::menuBookItems(), (QList<MenuMenuItemPtr>{a, c, d, e}));
    EXPECT_EQ(LocalStorageCaches::getMenuBookItem(1, 5), d);
    EXPECT_EQ(LocalStorageCaches::getMenuBookItem(3, 5), nullptr);
    EXPECT_EQ(LocalStorageCaches::getMenuBookItem(1, 9), nullptr);

    LocalStorageCaches::setMenuBookItems({e});
    EXPECT_EQ(LocalStorageCaches::menuBookItems(), (QList<MenuMenuItemPtr>{e}));
}

TEST_F(Caches, CachedItemsAreTheSameObjects)
{
    auto item = std::make_shared<MenuItem>();
    item->id = 3;
    OrderedMap<int, MenuItemPtr> map;
    map.insert(3, item);
    LocalStorageCaches::setMenuItems({item});
    LocalStorageCaches::setMenuItemMap(map);
    item->isSoldOut = true;
    EXPECT_EQ(LocalStorageCaches::menuItems().first(), item);
    EXPECT_EQ(*LocalStorageCaches::menuItemMap().find(3), item);
}

TEST_F(Caches, StaffMapsSkipRecordsWithoutIdAndKeepFirstNickName)
{
    auto staff = [](std::optional<int> id, const char* nick) {
        Staff s;
        s.id = id;
        s.nickName = QString::fromLatin1(nick);
        return s;
    };
    LocalStorageCaches::setStaffMapper({staff(4, "Ann"), staff(std::nullopt, "Ghost"), staff(2, "Ann"),
                                        staff(4, "Bea")});
    EXPECT_EQ(LocalStorageCaches::staffMapper().keys(), (QList<int>{4, 2}));
    EXPECT_EQ(LocalStorageCaches::getStaff(4)->nickName, "Bea");
    // Id 4 kept its first place, so its record comes first in map order.
    EXPECT_EQ(LocalStorageCaches::getStaffByNickName("Ann")->id, 2);
    EXPECT_FALSE(LocalStorageCaches::getStaffByNickName("Ghost"));
    EXPECT_FALSE(LocalStorageCaches::getStaff(99));

    StaffType manager;
    manager.id = 1;
    StaffType nobody;
    LocalStorageCaches::setStaffTypeMapper({manager, nobody});
    EXPECT_EQ(LocalStorageCaches::staffTypeMapper().size(), 1);
    EXPECT_TRUE(LocalStorageCaches::getStaffType(1));

    Printer kitchen;
    kitchen.id = QStringLiteral("k1");
    OrderedMap<QString, Printer> printers;
    printers.insert(kitchen.id, kitchen);
    LocalStorageCaches::setPrinters(printers);
    EXPECT_EQ(LocalStorageCaches::printers().find(QStringLiteral("k1"))->id, "k1");
}

TEST(OrderedMapTest, ReassignKeepsPlace)
{
    OrderedMap<int, QString> m;
    m.insert(5, "a");
    m.insert(1, "b");
    m.insert(5, "c");
    m[7] = "d";
    EXPECT_EQ(m.keys(), (QList<int>{5, 1, 7}));
    EXPECT_EQ(m.values(), (QStringList{"c", "b", "d"}));
    EXPECT_EQ(m.value(9, "none"), "none");
}

// --- names -----------------------------------------------------------------------------------

NameTable table(std::initializer_list<std::tuple<int, int, const char*>> rows)
{
    NameTable t;
    for (const auto& [id, lang, name] : rows) t[id].insert(lang, QString::fromUtf8(name));
    return t;
}

TEST_F(Caches, NameTablesGiveNamesOrTheirPlaceholders)
{
    LocalStorageCaches::setMenuItemNameList(table({{1, 1, "  Pho  "}, {1, 2, "Phở"}, {2, 1, "Tea"}}));
    LocalStorageCaches::setVariantsNameList(table({{10, 1, "Large"}}));
    LocalStorageCaches::setModifierItemNameList(table({{20, 1, "Onion"}}));
    LocalStorageCaches::setModifierGroupNameList(table({{30, 1, "Toppings"}}));

    const struct {
        QString (*fn)(int, int);
        int id;
        int lang;
        const char* expected;
    } cases[] = {
        {&ItemNameUtil::getItemName, 1, 1, "Pho"},
        {&ItemNameUtil::getItemName, 1, 2, "Phở"},
        {&ItemNameUtil::getItemName, 2, 2, "Unknown Item"},
        {&ItemNameUtil::getItemName, 3, 1, "Not found Item"},
        {&ItemNameUtil::getVariantName, 10, 2, "Unknown Variant"},
        {&ItemNameUtil::getVariantName, 11, 1, "Not found Item"},
        {&ItemNameUtil::getModifierName, 20, 1, "Onion"},
        {&ItemNameUtil::getModifierName, 20, 2, "Unknown Modifier"},
        {&ItemNameUtil::getModifierGroupName, 30, 2, "Unknown Group"},
        {&ItemNameUtil::getModifierGroupName, 31, 1, "Not found Item"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.fn(c.id, c.lang).toStdString(), c.expected) << c.id << "/" << c.lang;
    EXPECT_EQ(ItemNameUtil::getItemNames(1), (QStringList{"  Pho  ", "Phở"}));
    EXPECT_TRUE(ItemNameUtil::getItemNames(9).isEmpty());
}

TEST_F(Caches, PrefixNamesAndWeightUnits)
{
    auto prefix = SpecialRequestPrefix::fromJson(
        cattest::parse(R"({"type":"1","nameList":[{"languageID":2,"localName":"Sin"},{"languageID":1,"localName":"No"}]})"));
    LocalStorageCaches::setSpecialRequestPrefixes({prefix});
    EXPECT_EQ(ItemNameUtil::getPrefixName("1", 1), "No");
    EXPECT_EQ(ItemNameUtil::getPrefixName("1", 2), "Sin");
    EXPECT_EQ(ItemNameUtil::getPrefixName("1", 3), "");
    EXPECT_EQ(ItemNameUtil::getPrefixName("2", 1), "Not found Item");

    auto lb = std::make_shared<MenuItem>();
    lb->id = 1;
    lb->unitType = QStringLiteral("lb");
    auto ptn = std::make_shared<MenuItem>();
    ptn->id = 2;
    ptn->unitType = QStringLiteral("ptn");
    LocalStorageCaches::setMenuItems({lb, ptn});
    EXPECT_EQ(ItemNameUtil::getWeightUnit(1), "lb");
    EXPECT_NE(ItemNameUtil::getWeightUnit(2), "ptn");
    EXPECT_FALSE(ItemNameUtil::getWeightUnit(2).isEmpty());
    EXPECT_EQ(ItemNameUtil::getWeightUnit(3), "");
}

TEST(ItemNames, LanguageChangeShortAndTestingNames)
{
    const auto menu = Menu::fromJson(cattest::parse(
        R"({"nameList":[{"languageID":2,"localName":"Phở"},{"languageID":1,"localName":"Beef  Noodle Bowl"}]})"));
    EXPECT_EQ(ItemNameUtil::languageChange(menu.nameList, 1), "Beef  Noodle Bowl");
    EXPECT_EQ(ItemNameUtil::languageChange(menu.nameList, 3), "Unknown Item");
    EXPECT_EQ(ItemNameUtil::getShortName(menu.nameList, 1), "BNB");
    EXPECT_EQ(ItemNameUtil::getShortName(menu.nameList, 2), "PHỞ");
    EXPECT_EQ(ItemNameUtil::getShortName(menu.nameList, 5), "UNK");
    EXPECT_EQ(ItemNameUtil::getShortName(QList<MenuName>{}, 1), "UI");
    EXPECT_EQ(ItemNameUtil::shortNameOf("Tea", 1), "T");
    EXPECT_EQ(ItemNameUtil::getTestingName(menu.nameList), "beefnoodlebowl");
    EXPECT_EQ(ItemNameUtil::getTestingName(QList<MenuName>{}), "");

    QList<VariantGroupName> groupNames{VariantGroupName{std::nullopt, std::nullopt, 1, QStringLiteral("Size"),
                                                        std::nullopt, std::nullopt}};
    EXPECT_EQ(ItemNameUtil::languageChange(groupNames, 1, true), "Size");
}

// --- small helpers ---------------------------------------------------------------------------

TEST(SmallHelpers, PhoneNumbersTagsAndJsonBodies)
{
    EXPECT_EQ(StringUtils::formatPhoneNumber("4155550123"), "415-555-0123");
    for (const char* bad : {"415-555-0123", "415555012", "14155550123", "415555012a", " 415555012", ""})
        EXPECT_EQ(StringUtils::formatPhoneNumber(bad), "") << bad;
    EXPECT_EQ(StringUtils::formatPhoneNumber(QString::fromUtf8("４１５５５５０１２３")), "");

    const QList<MenuItemTag> tags{MenuItemTag{"vegan", 1, 2, 3}, MenuItemTag{"spicy", 1, 2, 3}};
    EXPECT_TRUE(TagUtils::containsTag(tags, "spicy"));
    EXPECT_FALSE(TagUtils::containsTag(tags, "Spicy"));
    EXPECT_FALSE(TagUtils::containsTag({}, "spicy"));

    EXPECT_EQ(JsonUtil::convertBodyToJsonMap(R"({"a":1,"b":"x"})").value("b").toString(), "x");
    for (const char* bad : {"[1,2]", "3", "not json", ""})
        EXPECT_THROW(JsonUtil::convertBodyToJsonMap(bad), std::invalid_argument) << bad;
}

TEST(SmallHelpers, ReferenceNumbersAreReproducibleAndUnique)
{
    // Version-5 UUIDs of "<microseconds><terminal>" in the DNS namespace, first 16 hex digits.
    EXPECT_EQ(UuidUtils::uuidFor(1700000000000000, "T1"), "ab1a69dc4a025207");
    EXPECT_EQ(UuidUtils::uuidFor(1700000000000001, "T1"), "59a38ead83cc5e25");

    FixedClock clock(DateTime::fromMicrosecondsSinceEpoch(1800000000000000));
    Clock::setCurrent(&clock);
    QSet<QString> seen;
    for (int i = 0; i < 50; ++i) {
        const QString ref = UuidUtils::genUuid();
        EXPECT_EQ(ref.size(), 16);
        EXPECT_FALSE(ref.contains('-'));
        EXPECT_EQ(ref, ref.toLower());
        seen.insert(ref);
    }
    EXPECT_EQ(seen.size(), 50);  // one frozen microsecond, fifty different references
    clock.advanceMicroseconds(1000);
    EXPECT_EQ(UuidUtils::genUuid(), UuidUtils::uuidFor(1800000000001000, QString()));
    Clock::setCurrent(nullptr);
}

}  // namespace
