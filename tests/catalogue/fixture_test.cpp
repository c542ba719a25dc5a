/*
 * Runs a whole catalogue document from the test data through the record readers and writers. One
 * test demands identical text back; the other damages a single nested value at a time and expects
 * a JsonReadError that names the place.
 */
#include <gtest/gtest.h>

#include "support/test_paths.h"

#include <QFile>

#include "catalogue_test_util.h"
#include "support/test_paths.h"

namespace {

std::string fixtureText()
{
    QFile f(testutil::testDataPath(QStringLiteral("catalogue/catalogue.json")));
    // A file that cannot be opened gives an empty string, which the ASSERT in the first test turns
    // into a clear failure.
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll().toStdString();
}

TEST(CatalogueFixture, RoundTripsToIdenticalText)
{
    const std::string text = fixtureText();
    ASSERT_FALSE(text.empty());
    // The comparison is on text, so the fixture must be indented by two spaces and end in one
    // newline.
    EXPECT_EQ(cattest::rewriteCatalogue(cattest::parse(text)).dump(2) + "\n", text);
}

TEST(CatalogueFixture, ANestedFailureFailsTheWholeReadWithItsPlace)
{
    const struct {
        const char* pointer;
        Json value;
        const char* where;
    } cases[] = {
        {"/menus/0/menuCategories/0/items/0/membershipPrices/0/price", "11", "membershipPrices[0].price"},
        {"/menus/0/menuCategories/0/items/0/tags/0/menuItemId", nullptr, "tags[0].menuItemId"},
        {"/menuItems/0/variantGroups/0/variantGroupID", nullptr, "variantGroups[0].variantGroupID"},
        {"/menuItems/2/comboSections/0/items/0/menuItem/id", "101", "menuItem.id"},
        {"/promotions/0/dayList/0/startTime", "11 o'clock", "dayList[0].startTime"},
        {"/menuItems/0/taxes/0/tax/excludedOrderTypes/0/orderType", Json::array(), "orderType"},
    };
    const Json doc = cattest::parse(fixtureText());
    for (const auto& c : cases) {
        // Each case damages its own copy, so earlier damage cannot cause a later failure.
        Json broken = doc;
        broken[Json::json_pointer(c.pointer)] = c.value;
        try {
            cattest::rewriteCatalogue(broken);
            ADD_FAILURE() << "no failure for " << c.pointer;
        } catch (const JsonReadError& e) {
            // Only the tail of the path is looked for, so the message may carry more around it.
            EXPECT_NE(std::string(e.what()).find(c.where), std::string::npos) << e.what();
        }
    }
}

}  // namespace
