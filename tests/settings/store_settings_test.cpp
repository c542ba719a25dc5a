/*
 * Checks the store-wide settings: when a member price applies, which tips are suggested for an
 * order type, and how the channel and display settings fill in missing values. Settings are read
 * from JSON and then asked for an answer, such as a price's availability or a list of tips. Member
 * price tests measure dates against the fixed moment kNow, passed in directly or installed as the
 * current clock. That clock is the one piece of global state changed here, and its test must put
 * it back.
 */
#include <gtest/gtest.h>

#include "settings_test_util.h"

#include "models/general/pos_setting/pos_display_setting.h"
#include "models/general/pos_setting/pos_home_setting.h"
#include "models/general/setting/membership_price_setting.h"
#include "models/general/setting/self_order_setting.h"
#include "models/general/setting/tips_setting.h"

namespace {

using settingstest::parse;

// ---- member prices

const DateTime kNow = *DateTime::fromParts(2026, 6, 15, 12, 0);

// A null date leaves its key out altogether, which stands for an open start or end.
Json priceItem(int menuBookId, int menuItemId, const char* start, const char* end)
{
    Json item = {{"menuBookId", menuBookId}, {"menuItemId", menuItemId}};
    if (start) item["startDate"] = start;
    if (end) item["endDate"] = end;
    return item;
}

struct MemberPriceCase {
    // Becomes the last part of the generated test's name, so it must be unique in the table and
    // hold just letters, digits or underscores.
    const char* name;
    bool enabled;
    Json items;
    bool available;
};

class MemberPriceAvailability : public ::testing::TestWithParam<MemberPriceCase> {};

TEST_P(MemberPriceAvailability, AroundItsDates)
{
    const auto& c = GetParam();
    const auto s = MembershipPriceSetting::fromJson({{"enabled", c.enabled}, {"items", c.items}});
    // The lookup is fixed at menu book 7 and item 42, so table rows vary the items around that
    // pair, not the question.
    EXPECT_EQ(s.isMemberShipPriceAvailableForItem(7, 42, kNow), c.available);
}

// The start is inclusive and the end exclusive: at noon, StartsNow is available and EndsNow is
// not. An end with a trailing Z has to be compared as an instant; four hours behind UTC, 16:00:01Z
// is one second past noon. Two items for the same pair refuse the price even though each would
// grant it alone, while an item for another menu does not count as a second match.
INSTANTIATE_TEST_SUITE_P(
    MembershipPriceSetting, MemberPriceAvailability,
    ::testing::Values(
        MemberPriceCase{"EndsTomorrow", true, {priceItem(7, 42, nullptr, "2026-06-16T12:00:00")}, true},
        MemberPriceCase{"EndedYesterday", true, {priceItem(7, 42, nullptr, "2026-06-14T12:00:00")}, false},
        MemberPriceCase{"EndsNow", true, {priceItem(7, 42, nullptr, "2026-06-15T12:00:00")}, false},
        MemberPriceCase{"EndsLaterAsUtcInstant", true, {priceItem(7, 42, nullptr, "2026-06-15T16:00:01Z")}, true},
        MemberPriceCase{"NoEndIsPermanent", true, {priceItem(7, 42, nullptr, nullptr)}, true},
        MemberPriceCase{
            "StartedAndEndsLater", true, {priceItem(7, 42, "2026-06-01T00:00:00", "2026-07-01T00:00:00")}, true},
        MemberPriceCase{"StartsNow", true, {priceItem(7, 42, "2026-06-15T12:00:00", nullptr)}, true},
        MemberPriceCase{"NotStartedYet", true, {priceItem(7, 42, "2026-06-20T00:00:00", "2026-07-01T00:00:00")}, false},
        MemberPriceCase{"SettingDisabled", false, {priceItem(7, 42, nullptr, "2026-07-01T00:00:00")}, false},
        MemberPriceCase{"TwoItemsForOneMenuItem",
                        true,
                        {priceItem(7, 42, nullptr, "2026-07-01T00:00:00"), priceItem(7, 42, nullptr, nullptr)},
                        false},
        MemberPriceCase{"OtherMenu", true, {priceItem(8, 42, nullptr, "2026-07-01T00:00:00")}, false},
        MemberPriceCase{"OtherMenuBesideTheMatch",
                        true,
                        {priceItem(8, 42, nullptr, nullptr), priceItem(7, 42, nullptr, nullptr)},
                        true},
        MemberPriceCase{"NullIds", true, {{{"menuBookId", nullptr}, {"menuItemId", nullptr}}}, false},
        MemberPriceCase{"NoItems", true, Json::array(), false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MembershipPriceSetting, UsesTheInstalledClock)
{
    const auto s = MembershipPriceSetting::fromJson(
        {{"enabled", true}, {"items", {priceItem(7, 42, nullptr, "2026-06-16T12:00:00")}}});
    // The two-argument call takes its time from the installed clock. Moving that clock changes the
    // answer without reading the setting again.
    FixedClock clock(kNow);
    Clock::setCurrent(&clock);
    EXPECT_TRUE(s.isMemberShipPriceAvailableForItem(7, 42));
    // Two days on is 17 June, past the end on the 16th.
    clock.set(kNow.addDays(2));
    EXPECT_FALSE(s.isMemberShipPriceAvailableForItem(7, 42));
    // The installed clock is a local object, so it must be removed before the test returns, or
    // later code would use a dangling pointer. A failed EXPECT does not leave the function, so
    // this line is still reached.
    Clock::setCurrent(nullptr);
}

TEST(MembershipPriceSetting, ReadRules)
{
    // "enabled" has no default, so both a missing and a null value are refused. The other texts
    // are valid up to one nested item, showing that a single unreadable or incomplete price entry
    // refuses the whole setting.
    for (const char* text : {"{}", R"({"enabled":null})", R"({"enabled":true,"items":[{"endDate":"tomorrow"}]})",
                             R"({"enabled":true,"items":[{"customMembershipPrices":[{"price":3.5}]}]})",
                             R"({"enabled":true,"items":[{"customMembershipPrices":[{"rewardLvId":"gold"}]}]})",
                             R"({"enabled":true,"items":[{"dynamicMembershipPrices":[{}]}]})"}) {
        EXPECT_THROW(MembershipPriceSetting::fromJson(parse(text)), JsonReadError) << text;
    }
    const auto s = MembershipPriceSetting::fromJson(
        parse(R"({"enabled":false,"items":[{"menuCategoryId":3},{"menuCatetoryId":4}]})"));
    // The data key is spelled "menuCatetoryId"; the regular spelling is ignored like an unknown
    // key.
    EXPECT_FALSE(s.items[0].menuCatetoryId.has_value());
    EXPECT_EQ(s.items[1].menuCatetoryId, 4);
    EXPECT_TRUE(MembershipPriceSetting::fromJson(parse(R"({"enabled":true})")).items.isEmpty());
}

// ---- tips

TipsSetting tips(const char* text)
{
    return TipsSetting::fromJson(parse(text));
}

TEST(TipsSetting, OwnSuggestionsArePositiveAndAscending)
{
    // Zero and negative slots are dropped and the rest sorted: 20, 15, 0, 18 becomes 15, 18, 20.
    const auto s = tips(R"({"tip1Perc":20,"tip2Perc":15,"tip3Perc":0,"tip4Perc":18,"tip1Amt":2,"tip2Amt":-1})");
    EXPECT_EQ(s.getPercentTipsList(QStringLiteral("stay")), (QList<double>{15, 18, 20}));
    EXPECT_EQ(s.getAmountTipsList(QStringLiteral("stay")), (QList<double>{2}));
    // Equal values are kept, so the result may repeat a suggestion.
    EXPECT_EQ(tips(R"({"tip1Perc":15,"tip2Perc":15,"tip3Perc":-5,"tip4Perc":10})").getPercentTipsList(QString()),
              (QList<double>{10, 15, 15}));
}

TEST(TipsSetting, TheFirstMatchingSuggestionReplacesTheOwnValues)
{
    // The order type's name is turned into a number and looked up in orderTypeIds, and the first
    // suggestion listing it wins. Both the second and the third list 2, so the third is never used
    // for "pickup".
    const auto s = tips(R"({"tip1Perc":20,"tip2Perc":15,"specificTipSuggestionList":[
        {"id":1,"specificTipId":1,"orderTypeIds":[5],"tip1Amt":3,"tip2Amt":1},
        {"id":2,"specificTipId":1,"orderTypeIds":[2,0],"tip1Perc":10},
        {"id":3,"specificTipId":1,"orderTypeIds":[2.7],"tip1Perc":12}]})");
    // The matching suggestion replaces the setting's values completely. It has no percentages, so
    // the list is empty instead of falling back to 20 and 15.
    EXPECT_TRUE(s.getPercentTipsList(QStringLiteral("stay")).isEmpty());
    EXPECT_EQ(s.getAmountTipsList(QStringLiteral("stay")), (QList<double>{1, 3}));
    EXPECT_EQ(s.getPercentTipsList(QStringLiteral("pickup")), (QList<double>{10}));
    EXPECT_EQ(s.getPercentTipsList(QString()), (QList<double>{10}));
    // "Stay" is unknown because names are case-sensitive, and "bar" is known but listed by no
    // suggestion; both use the setting's own values.
    EXPECT_EQ(s.getPercentTipsList(QStringLiteral("Stay")), (QList<double>{15, 20}));
    EXPECT_EQ(s.getPercentTipsList(QStringLiteral("bar")), (QList<double>{15, 20}));
    EXPECT_EQ(s.specificTipSuggestionList[2]->orderTypeIds, (QList<int>{2}));
}

TEST(SpecificTipSuggestion, OrderTypePositions)
{
    // Listing -1 makes unknown names match, since they map to -1. Without it, "Sale" would be
    // refused like "stay", which maps to 5.
    const auto s = SpecificTipSuggestion::fromJson(parse(R"({"id":1,"specificTipId":2,"orderTypeIds":[0,6,-1]})"));
    const std::pair<const char*, bool> cases[] = {
        {"", true},
        {"sale", true},
        {"stay", false},
        {"Sale", true /* unknown gives -1, listed here */},
    };
    for (const auto& [text, contained] : cases)
        EXPECT_EQ(s.containsOrderType(QString::fromUtf8(text)), contained) << text;
}

TEST(TipsSetting, DefaultsRequiredKeysAndIdentity)
{
    const auto s = tips("{}");
    EXPECT_EQ(s.paymentAdjustmentType, 2) << "a setting that does not say adjusts no payment";
    EXPECT_EQ(s.defaultTipPercIndex, 1);
    EXPECT_EQ(s.defaultTipAmtIndex, 1);
    EXPECT_EQ(s.ccSurchargeDisplayName, QString());
    EXPECT_FALSE(s.tipSharingType.has_value());
    // Each suggestion needs both ids, and a null entry in the list is an error, not a gap to skip.
    for (const char* text : {R"({"specificTipSuggestionList":[{"id":1}]})",
                             R"({"specificTipSuggestionList":[{"specificTipId":1,"id":null}]})",
                             R"({"specificTipSuggestionList":[null]})"}) {
        EXPECT_THROW(tips(text), JsonReadError) << text;
    }
    const char* text = R"({"specificTipSuggestionList":[{"id":1,"specificTipId":1}]})";
    // Equality compares which suggestion objects are held, not their contents, so reading the same
    // text twice gives unequal settings. Do not use it to detect changes between two reads.
    EXPECT_FALSE(tips(text) == tips(text));  // suggestions are distinct objects
    const auto one = tips(text);
    EXPECT_EQ(one, one);
}

TEST(TipsSetting, SlotsAndTheirDefaults)
{
    const auto s = tips(R"({"tip1Perc":15,"tip2Perc":0,"tip3Perc":20,"tip4Perc":25,"defaultTipPercIndex":2,
        "tip1Amt":1,"tip2Amt":2,"defaultTipAmtIndex":5,"specificTipSuggestionList":[
        {"id":1,"specificTipId":1,"orderTypeIds":[4],"tip1Perc":18,"tip2Perc":22,"defaultTipPercIndex":2}]})");
    // "stay" has no suggestion here, so the setting's own slots apply. Unlike the tip lists, slots
    // keep their order and their zeros, because the default index refers to a position.
    const auto own = s.percentSlots(QStringLiteral("stay"));
    EXPECT_EQ(own.values, (QList<double>{15, 0, 20, 25}));
    // Indexes count from 1, so default 2 means tip2Perc, which is 0. Nothing is preselected then,
    // yet displayDefault still reports 2.
    EXPECT_FALSE(own.preselected().has_value());  // slot 2 is not offered
    EXPECT_EQ(own.displayDefault(), 2);
    const auto bar = s.percentSlots(QStringLiteral("bar"));
    // A suggestion brings its own default along with its values; slots it leaves out are filled
    // with 0, so there are still four.
    EXPECT_EQ(bar.values, (QList<double>{18, 22, 0, 0}));
    EXPECT_EQ(bar.preselected(), 2);
    const auto amounts = s.amountSlots(QString());
    // The stored default 5 lies beyond the four slots, so nothing is preselected and
    // displayDefault falls back to 1.
    EXPECT_FALSE(amounts.preselected().has_value());
    EXPECT_EQ(amounts.displayDefault(), 1);
    EXPECT_EQ(tips("{}").amountSlots(QString()).defaultIndex, 1);
}

// ---- ordering channels, store display

TEST(OrderingChannels, FlagDefaults)
{
    // Null counts as absent for these flags. Plain ones become false, while directSendKitchen
    // stays unset.
    const auto s = SelfOrderSetting::fromJson(parse(R"({"printUnpaidReceiptOnFail":null})"));
    EXPECT_FALSE(s.printUnpaidReceiptOnFail);
    EXPECT_FALSE(s.directSendKitchen.has_value());
    EXPECT_FALSE(DispatchSetting::fromJson(parse(R"({"enableDispatch":null})")).enableDispatch);
    EXPECT_FALSE(PickupScreenSetting::fromJson(parse(R"({"usePickupScreen":null})")).usePickupScreen);

    const auto opts = SelfOrderSetting::fromJson(parse(R"({"receiptOptions":[{"receiptOption":1,"x":[1]}]})"));
    // Receipt options are carried through as raw JSON, unknown keys included, so saving loses
    // nothing. An entry must still be an object, which is why a bare number throws.
    EXPECT_EQ(opts.toJson()["receiptOptions"].dump(), R"([{"receiptOption":1,"x":[1]}])");
    EXPECT_THROW(SelfOrderSetting::fromJson(parse(R"({"receiptOptions":[1]})")), JsonReadError);
}

TEST(PosDisplaySetting, DefaultsAndLines)
{
    const auto s = PosDisplaySetting::fromJson(parse("{}"));
    EXPECT_EQ(s.displayFontSize, 16.0);
    EXPECT_FALSE(s.displayDiscount);
    EXPECT_FALSE(s.orderBySeat.has_value());
    EXPECT_FALSE(s.id.has_value());
    EXPECT_EQ(s.getMaxDisplayFormatLines(), 0);

    const auto lines = PosDisplaySetting::fromJson(parse(R"({"orderDetailDisplayFormats":[
        {"orderTypeId":1,"orderDetailDisplayFormatId":1},{"orderTypeId":1,"orderDetailDisplayFormatId":6},
        {"orderTypeId":5,"orderDetailDisplayFormatId":1},{"orderTypeId":9},{"orderTypeId":9},{"orderTypeId":9}]})"));
    // The result is the largest number of formats for one order type. Type 1 has two and type 5
    // one; the three entries of type 9 name no format and do not count, otherwise the answer would
    // be 3.
    EXPECT_EQ(lines.getMaxDisplayFormatLines(), 2);

    const auto home = PosHomeSetting::fromJson(parse(R"({"typeId":12})"));
    EXPECT_EQ(home.x, 0);
    EXPECT_EQ(home.y, 0);
}

}  // namespace
