/*
 * Tests lookups that need a store's configuration: member prices on a menu book row, and image
 * addresses found by image or item id. Each test builds a Data object, and apply() installs it for
 * the whole process and also turns it into the StoreLookups passed to getPrice. The image helpers
 * take no such argument and depend on the process-wide data. A fixed clock decides which
 * membership periods are running.
 */
#include <gtest/gtest.h>

#include <memory>

#include "catalogue_test_util.h"
#include "models/general/menu/menu.h"
#include "models/general/menu/menu_item.h"
#include "models/general/setting/membership_price_setting.h"
#include "models/orvo/data/data.h"
#include "services/orvo/image_utils.h"
#include "support/store_snapshot_support.h"
#include "utils/date_time.h"

namespace {

// The data and the clock are both process-wide, so TearDown clears both. The clock is a member of
// the fixture and would otherwise leave a dangling pointer behind for the next test.
class WithConfiguration : public ::testing::Test {
protected:
    void SetUp() override { Clock::setCurrent(&clock); }
    void TearDown() override
    {
        testutil::applyStoreData(nullptr);
        Clock::setCurrent(nullptr);
    }
    // Current for the process (image addresses) and handed to the records (prices).
    void apply(std::shared_ptr<Data> data)
    {
        testutil::applyStoreData(data);
        // The pointer is moved from only after applyStoreData has received it; with the two lines
        // swapped, the process would get an empty pointer.
        lookups = testutil::lookupsOf(std::move(data));
    }

    StoreLookups lookups;

    // Noon on 1 June 2024 lies between the May and July dates used below, so a period from May to
    // July is running and one from July has not begun.
    FixedClock clock{*DateTime::fromParts(2024, 6, 1, 12, 0)};
};

// An end date of nullopt makes the entry open-ended.
MembershipPriceSettingItem entry(int menuId, int itemId, std::optional<DateTime> start, std::optional<DateTime> end)
{
    MembershipPriceSettingItem e;
    e.menuBookId = menuId;
    e.menuItemId = itemId;
    e.startDate = start;
    e.endDate = end;
    return e;
}

TEST_F(WithConfiguration, MemberPricesFollowTheStoreSetting)
{
    // The prices all differ, so a result shows which row it came from: 9 is the default, 7 the G
    // level without a variant, 6 the G level for variant 5, and 12 and 13 the book's variant
    // prices. The row with an empty level costs 1, which no case may return.
    const auto row = MenuMenuItem::fromJson(cattest::parse(
        R"({"menuId":1,"menuItemId":2,"defaultPrice":9,"multiPrice":true,)"
        R"("membershipPrices":[{"rewardLvId":"","price":1},{"rewardLvId":"G","price":7},)"
        R"({"rewardLvId":"G","variantId":5,"price":6}],"prices":[{"variantId":5,"price":12},{"variantId":8,"price":13}]})"));
    const DateTime may = *DateTime::fromParts(2024, 5, 1);
    const DateTime july = *DateTime::fromParts(2024, 7, 1);
    const struct {
        bool enabled;
        std::optional<DateTime> start;
        std::optional<DateTime> end;
        std::optional<QString> level;
        std::optional<int> variant;
        double price;
    } cases[] = {
        {true, may, july, QStringLiteral("G"), std::nullopt, 7},
        {true, may, july, QStringLiteral("G"), 5, 6},
        {true, may, july, QStringLiteral("G"), 8, 13},  // no member row for the variant: the book price
        {true, may, std::nullopt, QStringLiteral("G"), std::nullopt, 7},   // no end date: permanent
        {true, july, std::nullopt, QStringLiteral("G"), std::nullopt, 9},  // not started yet
        {true, may, may, QStringLiteral("G"), std::nullopt, 9},            // ended
        {false, may, july, QStringLiteral("G"), std::nullopt, 9},          // setting switched off
        {true, may, july, QString(), std::nullopt, 9},                     // an empty level is no member
        {true, may, july, QStringLiteral("S"), std::nullopt, 9},
    };
    for (const auto& c : cases) {
        auto data = std::make_shared<Data>();
        MembershipPriceSetting setting;
        setting.enabled = c.enabled;
        // The entry names menu 1 and item 2, the same pair as the row, so only the switch, the
        // dates, the level and the variant decide the outcome.
        setting.items = {entry(1, 2, c.start, c.end)};
        data->membershipPriceSetting = setting;
        apply(data);
        EXPECT_EQ(row.getPrice(lookups, c.level, c.variant), c.price)
            << c.enabled << " " << c.level.value_or("none").toStdString() << " " << c.variant.value_or(-1);
    }

    // Two entries for the same item make the setting ambiguous: no member price.
    auto data = std::make_shared<Data>();
    MembershipPriceSetting setting;
    setting.enabled = true;
    setting.items = {entry(1, 2, may, july), entry(1, 2, may, july)};
    data->membershipPriceSetting = setting;
    apply(data);
    EXPECT_EQ(row.getPrice(lookups, QStringLiteral("G"), std::nullopt), 9.0);
}

TEST_F(WithConfiguration, ImageAddresses)
{
    // These three checks must come before apply(). Without applied data a missing id still gives
    // an empty address, while a real id throws std::logic_error.
    EXPECT_EQ(DataImageUtils::getImageUrl(std::nullopt), "");
    EXPECT_THROW(DataImageUtils::getImageUrl(7), std::logic_error);
    EXPECT_THROW(DataImageUtils::getMenuItemImageUrl(1), std::logic_error);

    auto data = std::make_shared<Data>();
    // Id 7 appears twice and the first address is the one expected. Image 8 exists but has a null
    // address, which has to come out as an empty string.
    data->images = {Image::fromJson(cattest::parse(R"({"id":7,"imageUrl":"http://127.0.0.1/a.png"})")),
                    Image::fromJson(cattest::parse(R"({"id":8,"imageUrl":null})")),
                    Image::fromJson(cattest::parse(R"({"id":7,"imageUrl":"http://127.0.0.1/second.png"})"))};
    // Item 1 has a usable image, item 2 names an image that does not exist, item 3 names none, and
    // item 4 names the one with the null address. Item 5, asked for below, is not in the list at
    // all.
    for (const char* json :
         {R"({"id":1,"imageID":7})", R"({"id":2,"imageID":9})", R"({"id":3})", R"({"id":4,"imageID":8})"})
        data->menuItems.push_back(std::make_shared<MenuItem>(MenuItem::fromJson(cattest::parse(json))));
    apply(data);
    EXPECT_EQ(DataImageUtils::getMenuItemImageUrl(1), "http://127.0.0.1/a.png");
    EXPECT_EQ(DataImageUtils::getMenuItemImageUrl(2), "");
    EXPECT_EQ(DataImageUtils::getMenuItemImageUrl(3), "");
    EXPECT_EQ(DataImageUtils::getMenuItemImageUrl(4), "");
    EXPECT_EQ(DataImageUtils::getMenuItemImageUrl(5), "");
    EXPECT_EQ(DataImageUtils::getImageUrl(7), "http://127.0.0.1/a.png");
    EXPECT_EQ(DataImageUtils::getImageUrl(8), "");
    EXPECT_EQ(DataImageUtils::getImageUrl(99), "");
}

}  // namespace
