/*
 * Tests the lookups and small rules of the catalogue records: names, variants, modifiers, combo
 * choices, prices, self-order availability and menu schedules. Most cases build a record from a
 * short JSON text and ask it one question, so keys left out of the text test how unset fields
 * behave. Schedule tests read the process-wide clock, and others change the translation folder or
 * the log sink; each puts that state back before the next test. The last group covers shared
 * against value equality, and items that refer back to themselves.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <memory>

#include "catalogue_test_util.h"
#include "models/general/menu/combo_section.h"
#include "models/general/menu/menu.h"
#include "models/general/menu/menu_item.h"
#include "models/general/menu/modifier_group.h"
#include "models/general/menu/option_page_data.h"
#include "models/general/menu/special_request_prefix.h"
#include "models/general/menu/variant_group.h"
#include "models/orvo/store_snapshot.h"
#include "models/temporary/menu_menu_item_price.h"
#include "services/orvo/log_service.h"
#include "utils/date_time.h"
#include "utils/translator.h"

namespace {

using cattest::parse;

// Gives a shared item, as the catalogue holds its items by shared pointer and linking a combo
// choice needs one.
MenuItemPtr item(const std::string& text)
{
    return std::make_shared<MenuItem>(MenuItem::fromJson(parse(text)));
}

// Gives the row that places an item in a menu book, held by value, so a test can copy it and
// change one field.
MenuMenuItem link(const std::string& text)
{
    return MenuMenuItem::fromJson(parse(text));
}

TEST(MenuItemRecord, BlankItemWritesNullForTheListsAReadItemHas)
{
    // The item is default-built and not read from JSON. Three of its lists are then written as
    // null and the others checked here as empty arrays, so a reader of the output has to accept
    // both forms.
    const Json j = MenuItem{}.toJson();
    EXPECT_EQ(j.size(), 46u);
    for (const char* key : {"promotionList", "taxes", "askForQuantity"}) EXPECT_TRUE(j[key].is_null()) << key;
    for (const char* key : {"nameList", "modifierGroups", "printers", "variantGroups", "priceList", "comboSections",
                            "menuBookItemPrices", "menuBookItem"})
        EXPECT_EQ(j[key], Json::array()) << key;
    EXPECT_EQ(j["isOpenItem"], false);
}

TEST(MenuItemRecord, GetNameByLanguageAndShortFlag)
{
    // Language 1 has two rows and the first one counts. Its short name is empty but present, while
    // the row for language 2 has no short name at all.
    const auto it = item(R"({"nameList":[{"languageID":2,"localName":"Pho Bo"},)"
                         R"({"languageID":1,"localName":"Beef Pho","shortName":""},)"
                         R"({"languageID":1,"localName":"Second"}]})");
    EXPECT_EQ(it->getName(1, false), "Beef Pho");
    EXPECT_EQ(it->getName(1, true), "");  // an empty short name is still taken
    // With no short name in the row, the local name is used in its place.
    EXPECT_EQ(it->getName(2, true), "Pho Bo");
    // A language without any row falls back to a fixed text.
    EXPECT_EQ(it->getName(3, false), "Misc Item");
    EXPECT_TRUE(it->hasMatchingEnglishName("Beef Pho"));
    EXPECT_FALSE(it->hasMatchingEnglishName("beef pho"));
    // The name matches, but it belongs to language 2, and only rows of language 1 count as
    // English.
    EXPECT_FALSE(item(R"({"nameList":[{"languageID":2,"localName":"X"}]})")->hasMatchingEnglishName("X"));
}

TEST(MenuItemRecord, VariantsOrRequiredModifiers)
{
    // One variant group is enough, while a modifier group counts only with a minimum of at least
    // 1. A link that carries just the group's id has no minimum to look at and does not count.
    const struct {
        const char* json;
        bool expected;
    } cases[] = {
        {R"({"variantGroups":[{"variantGroupID":1}]})", true},
        {R"({"modifierGroups":[{"modifierGroup":{"minSelections":0}}]})", false},
        {R"({"modifierGroups":[{"modifierGroup":{"minSelections":1}}]})", true},
        {R"({"modifierGroups":[{"modifierGroupID":4}]})", false},
        {R"({})", false},
    };
    for (const auto& c : cases) EXPECT_EQ(item(c.json)->hasVariantsOrRequiredModifiers(), c.expected) << c.json;
}

TEST(MenuItemRecord, ModifierGroupsForSelfOrder)
{
    // Group 1 is switched off itself, so its visible modifier does not help. Group 2 leaves the
    // flag unset and one visible modifier is enough. Group 3 has only hidden modifiers, group 4
    // has none and is kept, and group 5 is a link without its group.
    const auto it = item(
        R"({"modifierGroups":[)"
        R"({"modifierGroupID":1,"modifierGroup":{"id":1,"isSelfOrder":false,"modifierItems":[{"isSelfOrder":true}]}},)"
        R"({"modifierGroupID":2,"modifierGroup":{"id":2,"modifierItems":[{"isSelfOrder":false},{"isSelfOrder":true}]}},)"
        R"({"modifierGroupID":3,"modifierGroup":{"id":3,"modifierItems":[{"isSelfOrder":false}]}},)"
        R"({"modifierGroupID":4,"modifierGroup":{"id":4,"isSelfOrder":true}},)"
        R"({"modifierGroupID":5}]})");
    QList<int> ids;
    // The id is dereferenced without a check, so every link in the text above must have one.
    for (const auto& l : it->modifierGroupForSelfOrder()) ids.push_back(*l->modifierGroupID);
    EXPECT_EQ(ids, (QList<int>{2, 4}));
}

TEST(MenuItemRecord, VariantItemsComeFromTheFirstGroupOnly)
{
    const auto it = item(R"({"variantGroups":[)"
                         R"({"variantGroupID":1,"variantGroup":{"variantList":[{"id":10},{"id":11},{"id":12}]}},)"
                         R"({"variantGroupID":2,"variantGroup":{"variantList":[{"id":20}]}}]})");
    // The result follows the group's own order, 10 then 12, and not the order asked for. Id 20 is
    // dropped because it belongs to the second group.
    const auto found = it->getVariantItems({12, 10, 20});
    ASSERT_EQ(found.size(), 2);
    EXPECT_EQ(found[0]->id, 10);
    EXPECT_EQ(found[1]->id, 12);
    EXPECT_TRUE(it->getVariantItems({20}).isEmpty());
    // A first group that is only named by id has no variants to search, which gives an empty list
    // and not a failure.
    EXPECT_TRUE(item(R"({"variantGroups":[{"variantGroupID":1}]})")->getVariantItems({1}).isEmpty());
}

TEST(MenuItemRecord, ComboSectionAndPrinterLookUps)
{
    // Id b appears twice and the first section is returned. The check compares pointers, so it
    // also proves that the item's own section comes back and not a copy.
    const auto it = item(R"({"comboSections":[{"id":"a"},{"id":"b"},{"id":"b"}],)"
                         R"("printers":[{"printerID":"k1"}]})");
    EXPECT_EQ(it->getComboSection("b"), it->comboSections[1]);
    EXPECT_EQ(it->getComboSection("c"), nullptr);
    EXPECT_TRUE(it->hasPrinter("k1"));
    // Printer ids are compared with regard to case.
    EXPECT_FALSE(it->hasPrinter("K1"));
    EXPECT_FALSE(item("{}")->hasPrinter("k1"));
}

TEST(MenuItemRecord, DefaultPriceRowNamesOneVariant)
{
    // One id gives a number, so "12" becomes 12. A list such as "12,13" names no single variant,
    // and a row without the field names none either; both give nullopt.
    const auto it = item(R"({"priceList":[{"variantIds":"12","isDefault":true},{"variantIds":"12,13"},{}]})");
    EXPECT_EQ(it->priceList[0].variantId(), 12);
    EXPECT_EQ(it->priceList[1].variantId(), std::nullopt);
    EXPECT_EQ(it->priceList[2].variantId(), std::nullopt);
}

// One pair of selection bounds and the text expected for it. Zero or less means that the bound is
// not set.
struct RuleCase {
    int min;
    int max;
    const char* text;
};

class SelectionRules : public ::testing::TestWithParam<RuleCase> {};

TEST_P(SelectionRules, GroupAndSectionShareTheRuleText)
{
    // Both record types get the same bounds, so a change to the wording in one of them alone fails
    // here.
    const auto& c = GetParam();
    ModifierGroup group;
    group.minSelections = c.min;
    group.maxSelections = c.max;
    ComboSection section;
    section.minSelections = c.min;
    section.maxSelections = c.max;
    // Without translation tables the keys stand for their texts.
    QTemporaryDir noTables;
    // The folder is process-wide state and noTables deletes its folder when the test ends, so the
    // setting is cleared again below.
    Translator::setDirectory(noTables.path());
    EXPECT_EQ(group.getRequirementsString().toStdString(), c.text);
    EXPECT_EQ(section.getRequirementsString().toStdString(), c.text);
    Translator::setDirectory(QString());
}

// With both bounds unset there is no text. One bound gives "up to" or "at least", equal bounds
// give a single number, and different bounds give a range. Bounds in the wrong order, such as 3
// and 1, are printed as they stand.
INSTANTIATE_TEST_SUITE_P(Cases, SelectionRules,
                         ::testing::Values(RuleCase{0, 0, ""}, RuleCase{-1, 0, ""}, RuleCase{0, 3, "(chooseUpTo 3)"},
                                           RuleCase{2, 0, "(chooseAtLeast 2)"}, RuleCase{2, 2, "(choose 2)"},
                                           RuleCase{1, 3, "(choose 1 - 3)"}, RuleCase{3, 1, "(choose 3 - 1)"}));

TEST(ModifierGroupRecord, Colour)
{
    // Six digits get full opacity, so 1E90FF becomes ff1e90ff. A blank or a minus sign also makes
    // up six characters after the "#", yet must be refused, although number parsers often accept
    // them. The last text fails on its length.
    const struct {
        std::optional<QString> text;
        std::optional<QRgb> argb;
    } cases[] = {
        {QStringLiteral("#1E90FF"), 0xff1e90ff},   {QStringLiteral("1E90FF"), 0xff1e90ff},
        {QStringLiteral("1E#90FF"), 0xff1e90ff},    // the first "#" goes wherever it stands
        {QStringLiteral("#801E90FF"), 0x801e90ff},  // eight digits carry the alpha
        {QStringLiteral(""), std::nullopt},        {std::nullopt, std::nullopt},
        {QStringLiteral("#12345G"), std::nullopt}, {QStringLiteral("# 12345"), std::nullopt},
        {QStringLiteral("#-12345"), std::nullopt}, {QStringLiteral("#1234567890123456789"), std::nullopt},
    };
    for (const auto& c : cases) {
        ModifierGroup g;
        g.color = c.text;
        const auto colour = g.getColor();
        // This has to be an ASSERT, because the line after it dereferences the expected value
        // whenever a colour was returned.
        ASSERT_EQ(colour.has_value(), c.argb.has_value()) << c.text.value_or("none").toStdString();
        if (colour) EXPECT_EQ(colour->rgba(), *c.argb) << c.text->toStdString();
    }
}

TEST(ModifierItemRecord, FirstCharOfTheEnglishName)
{
    // The first row of language 1 decides. If it has no name the result is empty, and the later
    // row with a name is not tried. A row without a language is not taken for English.
    const struct {
        const char* json;
        const char* expected;
    } cases[] = {
        {R"({"nameList":[{"languageID":2,"localName":"Zz"},{"languageID":1,"localName":"Onion"}]})", "O"},
        {R"({"nameList":[{"languageID":1},{"languageID":1,"localName":"Later"}]})", ""},
        {R"({"nameList":[{"languageID":2,"localName":"Zz"}]})", ""},
        {R"({"nameList":[{"localName":"NoLanguage"}]})", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ModifierItem::fromJson(parse(c.json)).getNameFirstChar().toStdString(), c.expected) << c.json;
}

TEST(ComboRecords, ChoiceLookUpAndEnabledPrices)
{
    // Two choices offer item 5 at prices 1 and 2, so the price shows that the first one is
    // returned.
    const auto section = ComboSection::fromJson(
        parse(R"({"items":[{"menuItemId":5,"price":1},{"menuItemId":5,"price":2},{"price":3}]})"));
    ASSERT_NE(section.getComboItem(5), nullptr);
    EXPECT_EQ(section.getComboItem(5)->price, 1.0);
    EXPECT_EQ(section.getComboItem(6), nullptr);
    EXPECT_EQ(section.getComboItem(0), nullptr);  // a choice without an item never matches

    // Only a price with enabled set to true is kept; a missing flag counts as off.
    const auto choice = ComboItem::fromJson(
        parse(R"({"prices":[{"variantId":1,"enabled":true},{"variantId":2,"enabled":false},{"variantId":3}]})"));
    const auto enabled = choice.getEnabledPrices();
    ASSERT_EQ(enabled.size(), 1);
    EXPECT_EQ(enabled[0].variantId, 1);
}

TEST(ComboRecords, ChoiceAvailableInSelfOrder)
{
    // A choice is ruled out only by a default modifier that is hidden from self-order, since the
    // guest would get it without being able to see it. A hidden modifier that is not a default
    // does no harm, and a missing item or an unloaded group leaves the choice available.
    const struct {
        const char* json;
        bool expected;
    } cases[] = {
        {R"({})", true},
        {R"({"menuItem":{}})", true},
        {R"({"menuItem":{"modifierGroups":[{"modifierGroup":{"modifierItems":[{"isDefault":true,"isSelfOrder":true}]}}]}})",
         true},
        {R"({"menuItem":{"modifierGroups":[{"modifierGroup":{"modifierItems":[{"isDefault":true,"isSelfOrder":false}]}}]}})",
         false},
        {R"({"menuItem":{"modifierGroups":[{"modifierGroup":{"modifierItems":[{"isSelfOrder":false}]}}]}})", true},
        {R"({"menuItem":{"modifierGroups":[{"modifierGroupID":1}]}})", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ComboItem::fromJson(parse(c.json)).isAvailableInSelfOrder(), c.expected) << c.json;
}

TEST(MenuBookItem, PriceRulesWithoutMemberPricing)
{
    // The member rows cost 1 and 2, so either number in a result would mean that member pricing
    // was applied by mistake. Variant 6 has two rows, the first without a price.
    const auto row = link(R"({"menuId":1,"menuItemId":2,"defaultPrice":9,"multiPrice":true,)"
                          R"("membershipPrices":[{"rewardLvId":"","price":1},{"rewardLvId":"G","price":2}],)"
                          R"("prices":[{"variantId":5,"price":12},{"variantId":6},{"variantId":6,"price":99}]})");
    // No configuration is applied here, so member prices are skipped.
    const StoreLookups none;
    EXPECT_EQ(row.getPrice(none, std::nullopt, std::nullopt), 9.0);
    // An empty level behaves like no level, although the row has a member price stored under the
    // empty id.
    EXPECT_EQ(row.getPrice(none, QString(), std::nullopt), 9.0);
    EXPECT_EQ(row.getPrice(none, QStringLiteral("G"), std::nullopt), 9.0);
    EXPECT_EQ(row.getPrice(none, std::nullopt, 5), 12.0);
    EXPECT_EQ(row.getPrice(none, std::nullopt, 6), 9.0);  // the first row of the variant has no price
    EXPECT_EQ(row.getPrice(none, std::nullopt, 7), 9.0);

    auto single = row;
    // With multiPrice off the variant rows are ignored, so variant 5 costs the default 9 and not
    // 12.
    single.multiPrice = false;
    EXPECT_EQ(single.getPrice(none, std::nullopt, 5), 9.0);
}

TEST(MenuBookItem, EnabledPricesKeepOrderAndObjects)
{
    // Of the four rows only 1 and 4 are switched on; row 3 has no flag and counts as off.
    const auto row = link(R"({"prices":[{"variantId":1,"isActived":true},{"variantId":2,"isActived":false},)"
                          R"({"variantId":3},{"variantId":4,"isActived":true}]})");
    const auto enabled = row.getEnabledPrices();
    ASSERT_EQ(enabled.size(), 2);
    // Pointers are compared here: the list must share the row's own price objects, so that changes
    // made through one are seen through the other.
    EXPECT_EQ(enabled[0], row.prices[0]);
    EXPECT_EQ(enabled[1], row.prices[3]);
}

TEST(MenuBookItem, SelfOrderAvailability)
{
    // A group that is shown while its default modifier is hidden. It is used below once on the
    // item itself and once on the item inside a combo choice.
    const char* hiddenDefault = R"({"modifierGroupID":1,"modifierGroup":{"isSelfOrder":true,)"
                                R"("modifierItems":[{"isDefault":true,"isSelfOrder":false}]}})";
    // An item is available only when its own flag is true and both the modifier check and the
    // combo check pass. An unset flag counts as no, while an item without modifiers or sections
    // passes those two checks. A default combo choice needs an item that is itself flagged for
    // self-order and has no hidden default modifier; a choice that is not a default is not looked
    // at, even without an item.
    const struct {
        std::string json;
        bool available;
        bool modifiers;
        bool combo;
    } cases[] = {
        {R"({})", false, true, true},
        {R"({"menuItem":{"isForSelfOrder":true}})", true, true, true},
        {R"({"menuItem":{"isForSelfOrder":false}})", false, true, true},
        {std::string(R"({"menuItem":{"isForSelfOrder":true,"modifierGroups":[)") + hiddenDefault + "]}}", false, false,
         true},
        {R"({"menuItem":{"isForSelfOrder":true,"comboSections":[{"items":[)"
         R"({"isDefault":true,"menuItem":{"isForSelfOrder":true}},{"isDefault":false}]}]}})",
         true, true, true},
        {R"({"menuItem":{"isForSelfOrder":true,"comboSections":[{"items":[{"isDefault":true}]}]}})", false, true,
         false},
        {R"({"menuItem":{"isForSelfOrder":true,"comboSections":[{"items":[{"isDefault":true,"menuItem":{}}]}]}})",
         false, true, false},
        {std::string(R"({"menuItem":{"isForSelfOrder":true,"comboSections":[{"items":[{"isDefault":true,)"
                     R"("menuItem":{"isForSelfOrder":true,"modifierGroups":[)") +
             hiddenDefault + "]}}]}]}}",
         false, true, false},
    };
    for (const auto& c : cases) {
        const auto row = link(c.json);
        // The three answers are checked separately, so a failure shows which part of the rule went
        // wrong.
        EXPECT_EQ(row.isAvailableInSelfOrder(), c.available) << c.json;
        EXPECT_EQ(row.isModifiersAvailableInSelfOrder(), c.modifiers) << c.json;
        EXPECT_EQ(row.isComboAvailableInSelfOrder(), c.combo) << c.json;
    }
}

// --- schedules -------------------------------------------------------------------------------

struct ScheduleCase {
    // A schedule day with one period, a moment in local time, and whether the schedule should be
    // active then. A null start or end leaves that field of the period unset.
    const char* day;
    const char* start;
    const char* end;
    int y, mo, d, h, mi, s, ms;
    bool active;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ScheduleCase. Without it a failing case would be shown as raw bytes.
void PrintTo(const ScheduleCase& c, std::ostream* os)
{
    *os << c.day << " " << (c.start ? c.start : "null") << "-" << (c.end ? c.end : "null") << " at " << c.d << " "
        << c.h << ":" << c.mi << ":" << c.s << "." << c.ms;
}

// The clock is a local of the test body, so the process must not keep its address once the test is
// over. TearDown also runs when a check has failed.
class ScheduleActive : public ::testing::TestWithParam<ScheduleCase> {
protected:
    void TearDown() override { Clock::setCurrent(nullptr); }
};

// Both ends are exclusive: 11:30 to 14:00 is inactive at 11:30:00.000 and at 14:00, and active at
// 11:30:00.001. A Friday period from 22:00 to 02:00 covers Saturday 01:00 but not Friday 01:00,
// which would belong to Thursday. One ending at 00:00 is still active at 23:59:58 and over by
// 23:59:59.500. Day names must be in lower case, and a missing or malformed time makes the period
// inactive.
TEST_P(ScheduleActive, AdmitsTheLocalTime)
{
    const auto& c = GetParam();
    // The clock must be current before isActive is called, because the schedule is given no time
    // of its own and reads the current one.
    FixedClock clock(*DateTime::fromParts(c.y, c.mo, c.d, c.h, c.mi, c.s, c.ms));
    Clock::setCurrent(&clock);
    MenuSchedule schedule;
    schedule.dayOfWeek = QString::fromLatin1(c.day);
    TimePeriod period;
    // Assigned only when given, so that the null case tests an unset time and not an empty text.
    if (c.start) period.startTime = QString::fromLatin1(c.start);
    if (c.end) period.endTime = QString::fromLatin1(c.end);
    schedule.timePeriods = QList<TimePeriod>{period};
    EXPECT_EQ(MenuScheduleExtension::isActive(schedule), c.active);
}

// 2024-03-04 is a Monday, 2024-03-08 a Friday.
INSTANTIATE_TEST_SUITE_P(Cases, ScheduleActive,
                         ::testing::Values(ScheduleCase{"monday", "11:30", "14:00", 2024, 3, 4, 12, 0, 0, 0, true},
                                           ScheduleCase{"monday", "11:30", "14:00", 2024, 3, 4, 11, 30, 0, 0, false},
                                           ScheduleCase{"monday", "11:30", "14:00", 2024, 3, 4, 11, 30, 0, 1, true},
                                           ScheduleCase{"monday", "11:30", "14:00", 2024, 3, 4, 14, 0, 0, 0, false},
                                           ScheduleCase{"Monday", "11:30", "14:00", 2024, 3, 4, 12, 0, 0, 0, false},
                                           ScheduleCase{"tuesday", "11:30", "14:00", 2024, 3, 4, 12, 0, 0, 0, false},
                                           ScheduleCase{"monday", "12:00", "12:00", 2024, 3, 4, 12, 0, 0, 0, false},
                                           ScheduleCase{"friday", "22:00", "02:00", 2024, 3, 8, 23, 30, 0, 0, true},
                                           ScheduleCase{"friday", "22:00", "02:00", 2024, 3, 8, 21, 59, 0, 0, false},
                                           // past midnight the Friday period goes on into Saturday until its end
                                           ScheduleCase{"friday", "22:00", "02:00", 2024, 3, 9, 1, 0, 0, 0, true},
                                           ScheduleCase{"friday", "22:00", "02:00", 2024, 3, 9, 2, 0, 0, 0, false},
                                           ScheduleCase{"friday", "22:00", "02:00", 2024, 3, 8, 1, 0, 0, 0, false},
                                           ScheduleCase{"saturday", "22:00", "02:00", 2024, 3, 9, 1, 0, 0, 0, false},
                                           ScheduleCase{"sunday", "22:00", "02:00", 2024, 3, 4, 0, 30, 0, 0, true},
                                           ScheduleCase{"friday", "22:00", "00:00", 2024, 3, 8, 23, 59, 58, 0, true},
                                           ScheduleCase{"friday", "22:00", "00:00", 2024, 3, 8, 23, 59, 59, 500, false},
                                           ScheduleCase{"friday", "22:00", "00:00", 2024, 3, 9, 0, 0, 0, 0, false},
                                           ScheduleCase{"monday", "9:5", "14:00:30", 2024, 3, 4, 9, 6, 0, 0, true},
                                           ScheduleCase{"monday", nullptr, "14:00", 2024, 3, 4, 12, 0, 0, 0, false},
                                           ScheduleCase{"monday", "noon", "14:00", 2024, 3, 4, 12, 0, 0, 0, false},
                                           ScheduleCase{"monday", "11", "14:00", 2024, 3, 4, 12, 0, 0, 0, false},
                                           ScheduleCase{"monday", "11:30", "25:00", 2024, 3, 4, 12, 0, 0, 0, false},
                                           ScheduleCase{"monday", "+11:30", "14:00", 2024, 3, 4, 12, 0, 0, 0, false}));

TEST(Schedule, NoPeriodsOrUnknownDayIsInactive)
{
    FixedClock clock(*DateTime::fromParts(2024, 3, 4, 12, 0));
    Clock::setCurrent(&clock);
    MenuSchedule schedule;
    schedule.dayOfWeek = QStringLiteral("monday");
    // The list of periods has not been set at all here; the next check uses a list that is set but
    // empty. Both must come out inactive.
    EXPECT_FALSE(MenuScheduleExtension::isActive(schedule));
    schedule.timePeriods = QList<TimePeriod>{};
    EXPECT_FALSE(MenuScheduleExtension::isActive(schedule));
    schedule.dayOfWeek = QStringLiteral("funday");
    // The period contains the clock's 12:00, so only the unknown day name can make the schedule
    // inactive.
    schedule.timePeriods = QList<TimePeriod>{TimePeriod{QStringLiteral("00:00"), QStringLiteral("23:00")}};
    EXPECT_FALSE(MenuScheduleExtension::isActive(schedule));
    Clock::setCurrent(nullptr);
}

TEST(Schedule, MalformedPeriodIsLoggedOnceAndLaterPeriodsStillCount)
{
    QStringList lines;
    // The sink writes into a local list by reference, so it has to be removed before the test
    // returns.
    LogService::setSink([&](const QString& level, const QString& message) { lines << level + ": " + message; });
    FixedClock clock(*DateTime::fromParts(2024, 3, 4, 12, 0));
    Clock::setCurrent(&clock);
    MenuSchedule schedule;
    schedule.dayOfWeek = QStringLiteral("monday");
    // The malformed period comes first and the good one, 11:00 to 13:00, contains 12:00. The
    // schedule is active only if the bad period is skipped and does not end the search.
    schedule.timePeriods = QList<TimePeriod>{TimePeriod{QStringLiteral("lunch"), QStringLiteral("14:00")},
                                             TimePeriod{QStringLiteral("11:00"), QStringLiteral("13:00")}};
    EXPECT_TRUE(MenuScheduleExtension::isActive(schedule));
    // The second call meets the same bad period again but must add no line; otherwise each check
    // of a menu would repeat the message.
    EXPECT_TRUE(MenuScheduleExtension::isActive(schedule));
    EXPECT_EQ(lines, QStringList{"error: Menu schedule period is not valid: lunch-14:00"});
    LogService::setSink(nullptr);
    Clock::setCurrent(nullptr);
}

// --- identity, value equality and cycles -----------------------------------------------------

TEST(CatalogueIdentity, SharedRecordsEqualOnlyThemselvesValuesByFields)
{
    // Read twice to get two sections with the same content but different addresses.
    const Json section = parse(R"({"id":"s","items":[{"menuItemId":1}]})");
    auto a = std::make_shared<ComboSection>(ComboSection::fromJson(section));
    auto b = std::make_shared<ComboSection>(ComboSection::fromJson(section));
    MenuItem x;
    x.comboSections = {a};
    MenuItem y;
    y.comboSections = {b};
    // The lists hold shared pointers and compare addresses, so equal content is not enough. Once
    // both lists hold section a, they are equal.
    EXPECT_NE(x.comboSections, y.comboSections);
    y.comboSections = {a};
    EXPECT_EQ(x.comboSections, y.comboSections);

    const Json prefix = parse(R"({"type":"1","orderIndex":1,"nameList":[{"languageID":1,"localName":"No"}]})");
    // This record is compared field by field instead: two separate reads are equal until
    // orderIndex changes from 1 to 2.
    auto p = SpecialRequestPrefix::fromJson(prefix);
    EXPECT_EQ(p, SpecialRequestPrefix::fromJson(prefix));
    p.orderIndex = 2;
    EXPECT_NE(p, SpecialRequestPrefix::fromJson(prefix));

    // Two value rows that hold an item are equal only when they hold the same item.
    const Json promo = parse(R"({"promotionID":1,"menuItem":{"id":1}})");
    // Each read creates an item of its own, so the two rows hold different objects although their
    // text is the same.
    EXPECT_NE(MenuItemPromotion::fromJson(promo), MenuItemPromotion::fromJson(promo));
    auto promoRow = MenuItemPromotion::fromJson(promo);
    EXPECT_EQ(promoRow, promoRow);
}

TEST(CatalogueIdentity, OptionPagesCompareObjectsAndGroupsByValue)
{
    auto it = item(R"({"id":1})");
    auto group = std::make_shared<VariantGroup>(VariantGroup::fromJson(parse(R"({"id":3})")));
    auto price = std::make_shared<MenuMenuItemPrice>();
    OptionPageData a{it, group, QList<MenuMenuItemPricePtr>{price}, std::nullopt, nullptr, QStringLiteral("variant")};
    // The copy shares the item, the group and the price with a, so it is equal to a. Only the
    // replaced group below makes it differ.
    OptionPageData b = a;
    EXPECT_EQ(a, b);
    b.variantGroup = std::make_shared<VariantGroup>(VariantGroup::fromJson(parse(R"({"id":3})")));
    // The variant group is held by pointer, so another object with the same id 3 is a different
    // group.
    EXPECT_NE(a, b);

    OptionPageData m{
        it, nullptr, std::nullopt, ModifierGroup::fromJson(parse(R"({"id":2})")), nullptr, QStringLiteral("modifier")};
    OptionPageData m2 = m;
    // The modifier group is held by value, so a freshly read group with the same content still
    // compares equal, unlike the variant group above.
    m2.modifierGroup = ModifierGroup::fromJson(parse(R"({"id":2})"));
    EXPECT_EQ(m, m2);
    const Json j = m.toJson();
    // The unset members are still written, as null, so the number of keys stays at six whatever
    // kind of page it is.
    EXPECT_EQ(j.size(), 6u);
    EXPECT_TRUE(j["variantGroup"].is_null());
    EXPECT_TRUE(j["priceList"].is_null());
    EXPECT_TRUE(!j.contains("comboSections") || j["comboSections"].is_null());
    EXPECT_TRUE(j["comboSection"].is_null());
    EXPECT_EQ(j["type"], "modifier");
    EXPECT_FALSE(a.priceList == std::nullopt);
}

TEST(CatalogueIdentity, LinkedComboChoiceCycleEndsWritingAndIsFreed)
{
    // A weak pointer does not keep the item alive, so it can show after the block whether anything
    // else still does.
    std::weak_ptr<MenuItem> watch;
    {
        // The combo's only choice will point back at the combo itself, while the side item's
        // choice points at the combo from outside. That gives one direct cycle and one that is
        // reached through another item.
        auto combo = item(R"({"id":1,"comboSections":[{"id":"s","items":[{"menuItemId":1}]}]})");
        auto side = item(R"({"id":2,"comboSections":[{"id":"t","items":[{"menuItemId":1}]}]})");
        // As the configuration loader does: each choice points at the configuration's item.
        combo->comboSections[0]->items[0]->menuItem.link(combo);
        // A link must not own its item. If it did, the combo would keep itself alive through its
        // section and choice and would not be freed at the end of the block.
        side->comboSections[0]->items[0]->menuItem.link(combo);
        watch = combo;

        const Json j = combo->toJson();
        // Writing stops where an item would appear inside itself: the combo's choice has null in
        // place of the combo.
        EXPECT_TRUE(j["comboSections"][0]["items"][0]["menuItem"].is_null());
        const Json k = side->toJson();
        // Starting from the side item, the combo is not yet being written and so appears in full
        // once, with id 1. Null comes one level further down, where the combo would contain
        // itself.
        EXPECT_EQ(k["comboSections"][0]["items"][0]["menuItem"]["id"], 1);
        EXPECT_TRUE(
            k["comboSections"][0]["items"][0]["menuItem"]["comboSections"][0]["items"][0]["menuItem"].is_null());
        EXPECT_FALSE(combo->toString().isEmpty());
        // The null exists only in the written JSON; the record's own link still leads to the
        // combo.
        EXPECT_EQ(combo->comboSections[0]->items[0]->menuItem.get(), combo);
    }
    // The last owning pointers went with the block, so an item still alive here would mean that
    // the cycle holds itself.
    EXPECT_TRUE(watch.expired());
}

TEST(CatalogueIdentity, NestedChoiceItemReadFromJsonIsOwned)
{
    // An item nested in the JSON has no other owner, so the choice must keep it itself. A link to
    // it would have nothing left to point at once reading is done.
    const auto choice = ComboItem::fromJson(parse(R"({"menuItemId":4,"menuItem":{"id":4,"isForSelfOrder":true}})"));
    ASSERT_TRUE(choice.menuItem);
    EXPECT_EQ(choice.menuItem->id, 4);
    EXPECT_FALSE(choice.menuItem.isLinked());
    // The nested item is not inside itself, so it is written out and not replaced by null.
    EXPECT_EQ(choice.toJson()["menuItem"]["id"], 4);
}

}  // namespace
