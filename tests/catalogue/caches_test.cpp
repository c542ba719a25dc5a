/*
 * Checks the lookups of a store snapshot, the item-name helpers and a few small utilities. Most
 * cases build a StoreSnapshot through snapshotOf() from just the parts they need, then compare
 * what its getters or the name helpers return. The cases share no objects of their own; the last
 * one swaps the process-wide clock and has to put it back.
 */
#include <gtest/gtest.h>

#include <memory>

#include "catalogue_test_util.h"
#include "models/general/menu/item_name_util.h"
#include "models/general/menu/menu.h"
#include "models/general/menu/menu_item.h"
#include "models/general/menu/special_request_prefix.h"
#include "models/general/menu/tag_utils.h"
#include "models/general/printer/printer.h"
#include "models/general/staff/staff.h"
#include "models/orvo/store_snapshot.h"
#include "utils/date_time.h"
#include "utils/json_util.h"
#include "utils/string_utils.h"
#include "utils/uuid_utils.h"

namespace {

// Each call makes a new object and shared_ptr equality compares addresses, so a test can tell two
// rows apart even when both carry the same menu and item.
MenuMenuItemPtr row(int menuId, int itemId, double price = 0)
{
    auto r = std::make_shared<MenuMenuItem>();
    r->menuId = menuId;
    r->menuItemId = itemId;
    r->defaultPrice = price;
    return r;
}

StoreSnapshot snapshotOf(StoreSnapshot::Parts parts)
{
    return StoreSnapshot(std::move(parts));
}

TEST(Caches, ReadingBeforeAConfigurationFails)
{
    // With no snapshot applied, snapshot() throws while data() gives null, so a caller can probe
    // without catching.
    const StoreLookups none;
    EXPECT_THROW(none.snapshot(), CacheNotReady);
    EXPECT_EQ(none.data(), nullptr);
    // The tables of an applied configuration start empty rather than unset.
    const StoreSnapshot empty = snapshotOf({});
    EXPECT_TRUE(empty.menuBookItems().isEmpty());
    EXPECT_EQ(empty.getMenuBookItem(1, 1), nullptr);
    // The name helpers answer a miss with a placeholder text, the weight unit with an empty one.
    EXPECT_EQ(ItemNameUtil::getItemName(empty, 1, 1), "Not found Item");
    EXPECT_EQ(ItemNameUtil::getPrefixName(empty, "1", 1), "Not found Item");
    EXPECT_EQ(ItemNameUtil::getWeightUnit(empty, 1), "");
}

TEST(Caches, MenuBookRowsKeepFirstPlacesAndLaterRows)
{
    const auto a = row(2, 7), b = row(1, 5, 1), c = row(2, 8), d = row(1, 5, 2), e = row(1, 6);
    auto noMenu = std::make_shared<MenuMenuItem>();
    noMenu->menuItemId = 9;
    // The rows arrive as 2/7, 1/5, 2/8, 1/5, 1/6 and come out grouped by menu: c moves up behind
    // a, and d stands where b was. noMenu has an item but no menu id, so it is left out.
    const StoreSnapshot store = snapshotOf({.menuBookRows = {a, b, c, d, noMenu, e}});
    // Menu 2 was added first; item 5's later row took the first row's place.
    EXPECT_EQ(store.menuBookItems(), (QList<MenuMenuItemPtr>{a, c, d, e}));
    EXPECT_EQ(store.getMenuBookItem(1, 5), d);
    EXPECT_EQ(store.getMenuBookItem(3, 5), nullptr);
    EXPECT_EQ(store.getMenuBookItem(1, 9), nullptr);

    EXPECT_EQ(snapshotOf({.menuBookRows = {e}}).menuBookItems(), (QList<MenuMenuItemPtr>{e}));
}

TEST(Caches, MenuBookKeysKeepMenuAndItemApart)
{
    // Negative and large identifiers: no two (menu, item) pairs may meet under one key.
    const auto a = row(-1, 5), b = row(5, -1), c = row(1, -5), d = row(-5, 1), e = row(2147483647, -2147483647 - 1);
    const StoreSnapshot store = snapshotOf({.menuBookRows = {a, b, c, d, e}});
    EXPECT_EQ(store.menuBookItems(), (QList<MenuMenuItemPtr>{a, b, c, d, e}));
    EXPECT_EQ(store.getMenuBookItem(-1, 5), a);
    EXPECT_EQ(store.getMenuBookItem(5, -1), b);
    EXPECT_EQ(store.getMenuBookItem(1, -5), c);
    EXPECT_EQ(store.getMenuBookItem(-5, 1), d);
    EXPECT_EQ(store.getMenuBookItem(2147483647, -2147483647 - 1), e);
    // If an item id of -1 were sign-extended over the menu half of a packed 64-bit key, (5, -1)
    // and (-1, -1) would meet and this lookup would find b.
    EXPECT_EQ(store.getMenuBookItem(-1, -1), nullptr);
}

TEST(Caches, AMenuBookMadeOfOtherRowsIsMadeAgain)
{
    const auto a = row(1, 1), b = row(1, 2), c = row(2, 3);
    StoreSnapshot::Parts parts;
    parts.menuBookRows = {a, b, c};
    // The prebuilt book holds c alone while the parts list a, b and c. The snapshot has to notice
    // the difference and build the book from its own rows, or a and b would be lost.
    const StoreSnapshot store(std::move(parts), StoreSnapshot::menuBookOf({c}));
    EXPECT_EQ(store.menuBookItems(), (QList<MenuMenuItemPtr>{a, b, c}));
    EXPECT_EQ(store.getMenuBookItem(2, 3), c);
}

TEST(Caches, CachedItemsAreTheSameObjects)
{
    auto item = std::make_shared<MenuItem>();
    item->id = 3;
    OrderedMap<int, MenuItemPtr> map;
    map.insert(3, item);
    const StoreSnapshot store = snapshotOf({.menuItems = {item}, .menuItemMap = map});
    // The list and the map must hand back the very pointer they were given, so a flag set after
    // the snapshot was built is seen through both.
    item->isSoldOut = true;
    EXPECT_EQ(store.menuItems().first(), item);
    EXPECT_EQ(*store.menuItemMap().find(3), item);
}

TEST(Caches, StaffMapsSkipRecordsWithoutIdAndKeepFirstNickName)
{
    auto staff = [](std::optional<int> id, const char* nick) {
        Staff s;
        s.id = id;
        s.nickName = QString::fromLatin1(nick);
        return s;
    };
    StaffType manager;
    manager.id = 1;
    StaffType nobody;
    Printer kitchen;
    kitchen.id = QStringLiteral("k1");
    OrderedMap<QString, Printer> printers;
    printers.insert(kitchen.id, kitchen);
    const StoreSnapshot store =
        snapshotOf({.printers = printers,
                    .staffs = {staff(4, "Ann"), staff(std::nullopt, "Ghost"), staff(2, "Ann"), staff(4, "Bea")},
                    .staffTypes = {manager, nobody}});
    // Four records leave two keys: Bea replaces the first Ann under id 4 without moving, and Ghost
    // has no id to be filed under. That leaves id 2 as the one Ann to find by nickname.
    EXPECT_EQ(store.staffMapper().keys(), (QList<int>{4, 2}));
    EXPECT_EQ(store.getStaff(4)->nickName, "Bea");
    // Id 4 kept its first place, so its record comes first in map order.
    EXPECT_EQ(store.getStaffByNickName("Ann")->id, 2);
    EXPECT_FALSE(store.getStaffByNickName("Ghost"));
    EXPECT_FALSE(store.getStaff(99));

    // `nobody` has no id, so only `manager` is counted.
    EXPECT_EQ(store.staffTypeMapper().size(), 1);
    EXPECT_TRUE(store.getStaffType(1));

    EXPECT_EQ(store.printers().find(QStringLiteral("k1"))->id, "k1");
}

TEST(OrderedMapTest, ReassignKeepsPlace)
{
    OrderedMap<int, QString> m;
    m.insert(5, "a");
    m.insert(1, "b");
    m.insert(5, "c");
    // Key 7 is new, so operator[] appends it. The second insert of 5 above only replaced "a" with
    // "c" and left 5 in front of 1.
    m[7] = "d";
    EXPECT_EQ(m.keys(), (QList<int>{5, 1, 7}));
    EXPECT_EQ(m.values(), (QStringList{"c", "b", "d"}));
    EXPECT_EQ(m.value(9, "none"), "none");
}

// --- names -----------------------------------------------------------------------------------

TEST(Caches, NameTablesGiveNamesOrTheirPlaceholders)
{
    // Each row reads id, language, name; the padded "  Pho  " is there to show which helper trims.
    const StoreSnapshot store = snapshotOf({.menuItemNames = {{1, 1, "  Pho  "}, {1, 2, "Phở"}, {2, 1, "Tea"}},
                                            .variantNames = {{10, 1, "Large"}},
                                            .modifierGroupNames = {{30, 1, "Toppings"}},
                                            .modifierItemNames = {{20, 1, "Onion"}}});

    // The helpers share one signature, so a table of function pointers covers them. An id with no
    // name row gives "Not found Item"; an id named only in another language gives the "Unknown
    // ..." text of its own kind.
    const struct {
        QString (*fn)(const StoreSnapshot&, int, int);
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
    for (const auto& c : cases) EXPECT_EQ(c.fn(store, c.id, c.lang).toStdString(), c.expected) << c.id << "/" << c.lang;
    // The list keeps the stored spaces, whereas getItemName() above returned "Pho" for the same
    // row.
    EXPECT_EQ(ItemNameUtil::getItemNames(store, 1), (QStringList{"  Pho  ", "Phở"}));
    EXPECT_TRUE(ItemNameUtil::getItemNames(store, 9).isEmpty());
}

TEST(Caches, PrefixNamesAndWeightUnits)
{
    // Language 2 is listed before language 1, so a lookup by position instead of by languageID
    // would swap the two names.
    auto prefix = SpecialRequestPrefix::fromJson(cattest::parse(
        R"({"type":"1","nameList":[{"languageID":2,"localName":"Sin"},{"languageID":1,"localName":"No"}]})"));
    const StoreSnapshot prefixes = snapshotOf({.specialRequestPrefixes = {prefix}});
    EXPECT_EQ(ItemNameUtil::getPrefixName(prefixes, "1", 1), "No");
    EXPECT_EQ(ItemNameUtil::getPrefixName(prefixes, "1", 2), "Sin");
    // A known prefix lacking the language gives an empty text; only an unknown type, as in the
    // next check, gives the placeholder.
    EXPECT_EQ(ItemNameUtil::getPrefixName(prefixes, "1", 3), "");
    EXPECT_EQ(ItemNameUtil::getPrefixName(prefixes, "2", 1), "Not found Item");

    auto lb = std::make_shared<MenuItem>();
    lb->id = 1;
    lb->unitType = QStringLiteral("lb");
    auto ptn = std::make_shared<MenuItem>();
    ptn->id = 2;
    ptn->unitType = QStringLiteral("ptn");
    const StoreSnapshot items = snapshotOf({.menuItems = {lb, ptn}});
    EXPECT_EQ(ItemNameUtil::getWeightUnit(items, 1), "lb");
    // "ptn" must be shown as some other, non-empty text; the wording is left open here.
    EXPECT_NE(ItemNameUtil::getWeightUnit(items, 2), "ptn");
    EXPECT_FALSE(ItemNameUtil::getWeightUnit(items, 2).isEmpty());
    EXPECT_EQ(ItemNameUtil::getWeightUnit(items, 3), "");
}

TEST(ItemNames, LanguageChangeShortAndTestingNames)
{
    const auto menu = Menu::fromJson(cattest::parse(
        R"({"nameList":[{"languageID":2,"localName":"Phở"},{"languageID":1,"localName":"Beef  Noodle Bowl"}]})"));
    EXPECT_EQ(ItemNameUtil::languageChange(menu.nameList, 1), "Beef  Noodle Bowl");
    EXPECT_EQ(ItemNameUtil::languageChange(menu.nameList, 3), "Unknown Item");
    // The two spaces after "Beef" survive in the full name but add no empty initial.
    EXPECT_EQ(ItemNameUtil::getShortName(menu.nameList, 1), "BNB");
    // Language 1 takes initials, while 2 and 5 take the first three letters in capitals. The
    // fallback "Unknown Item" therefore shortens to "UNK" for language 5 and to "UI" for language
    // 1.
    EXPECT_EQ(ItemNameUtil::getShortName(menu.nameList, 2), "PHỞ");
    EXPECT_EQ(ItemNameUtil::getShortName(menu.nameList, 5), "UNK");
    EXPECT_EQ(ItemNameUtil::getShortName(QList<MenuName>{}, 1), "UI");
    // A bracket before a word is passed over, a lone dash gives no initial, and the hyphen in
    // "7-Up" starts no new word. "Soup of the Day" has four words but stops at three initials.
    for (const auto& [name, code] : {std::pair{"Peking Duck (Half)", "PDH"}, std::pair{"General Tso's Chicken", "GTC"},
                                     std::pair{"- Soup of the Day", "SOT"}, std::pair{"7-Up", "7"}})
        EXPECT_EQ(ItemNameUtil::shortNameOf(QString::fromUtf8(name), 1), code)
            << name << ": initials are letters or digits";
    EXPECT_EQ(ItemNameUtil::shortNameOf("Tea", 1), "T");
    // The language 1 name is taken although language 2 comes first in the list; it is lower-cased
    // and its spaces are removed.
    EXPECT_EQ(ItemNameUtil::getTestingName(menu.nameList), "beefnoodlebowl");
    EXPECT_EQ(ItemNameUtil::getTestingName(QList<MenuName>{}), "");

    QList<VariantGroupName> groupNames{
        VariantGroupName{std::nullopt, std::nullopt, 1, QStringLiteral("Size"), std::nullopt, std::nullopt}};
    // languageChange() also accepts variant group names, not just menu names.
    EXPECT_EQ(ItemNameUtil::languageChange(groupNames, 1, true), "Size");
}

// --- small helpers ---------------------------------------------------------------------------

TEST(SmallHelpers, PhoneNumbersTagsAndJsonBodies)
{
    EXPECT_EQ(StringUtils::formatPhoneNumber("4155550123"), "415-555-0123");
    // "415555012a" and " 415555012" are ten characters long, so they pass the size check and fail
    // on the character that is no digit. The others already fail on size.
    for (const char* bad : {"415-555-0123", "415555012", "14155550123", "415555012a", " 415555012", ""})
        EXPECT_EQ(StringUtils::formatPhoneNumber(bad), "") << bad;
    // Ten full-width digits: the count is right, but their code units lie outside '0' to '9'.
    EXPECT_EQ(StringUtils::formatPhoneNumber(QString::fromUtf8("４１５５５５０１２３")), "");

    const QList<MenuItemTag> tags{MenuItemTag{"vegan", 1, 2, 3}, MenuItemTag{"spicy", 1, 2, 3}};
    EXPECT_TRUE(TagUtils::containsTag(tags, "spicy"));
    // Tags are matched with case.
    EXPECT_FALSE(TagUtils::containsTag(tags, "Spicy"));
    EXPECT_FALSE(TagUtils::containsTag({}, "spicy"));

    EXPECT_EQ(JsonUtil::convertBodyToJsonMap(R"({"a":1,"b":"x"})").value("b").toString(), "x");
    // "[1,2]" and "3" are valid JSON but not objects, and they throw the same exception as text
    // that does not parse.
    for (const char* bad : {"[1,2]", "3", "not json", ""})
        EXPECT_THROW(JsonUtil::convertBodyToJsonMap(bad), std::invalid_argument) << bad;
}

TEST(SmallHelpers, ReferenceNumbersAreReproducibleAndUnique)
{
    // Version-5 UUIDs of "<microseconds><terminal>" in the DNS namespace, first 16 hex digits.
    EXPECT_EQ(UuidUtils::uuidFor(1700000000000000, "T1"), "ab1a69dc4a025207");
    // One microsecond more gives an unrelated value. These fixed results break if the namespace,
    // the order of stamp and name, or the cut to 16 digits changes.
    EXPECT_EQ(UuidUtils::uuidFor(1700000000000001, "T1"), "59a38ead83cc5e25");

    FixedClock clock(DateTime::fromMicrosecondsSinceEpoch(1800000000000000));
    // The clock is frozen, so each later genUuid() call in the loop has to step past the stamp
    // before it.
    Clock::setCurrent(&clock);
    QSet<QString> seen;
    for (int i = 0; i < 50; ++i) {
        const QString ref = UuidUtils::genUuid("T1");
        EXPECT_EQ(ref.size(), 16);
        EXPECT_FALSE(ref.contains('-'));
        EXPECT_EQ(ref, ref.toLower());
        seen.insert(ref);
    }
    EXPECT_EQ(seen.size(), 50);  // one frozen microsecond, fifty different references
    clock.advanceMicroseconds(1000);
    // The loop used up 50 consecutive stamps and the clock jumps by 1000, so the time is ahead
    // again and is taken as it is. This relies on no later stamp having been issued earlier in the
    // process, because genUuid() keeps its last one in a static.
    EXPECT_EQ(UuidUtils::genUuid("T1"), UuidUtils::uuidFor(1800000000001000, "T1"));
    // `clock` lives in this test's frame, so it must be unset before the test returns.
    Clock::setCurrent(nullptr);
}

}  // namespace
