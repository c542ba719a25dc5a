/*
 * Checks what EMenuFlavorUtils answers for the company id stored in LocalStorage. A table holds
 * the expected answers for each id, and one parameterised test stores the id of a row and then
 * asks for its answers. A second test changes the id several times within one run, so an answer
 * kept from the previous id would fail it. Both run on a fixture that has called open() before the
 * test body starts.
 */
#include <gtest/gtest.h>

#include "emenu_fixture.h"
#include "local_storage/local_storage.h"
#include "services/tablet_order/e_menu_flavor_utils.h"
#include "utils/translator.h"

using namespace emenutest;

namespace {

struct EditionCase {
    const char* name;
    QString companyId;
    const char* assets;
    // A null key skips the translator. The expected name is then a null QString, which compares
    // equal to an empty one.
    const char* companyKey;  // none: ""
    QRgb headerColour;
    // With nullopt the answer has to be an empty optional as well; a width of 0 would not match.
    std::optional<int> iconWidth;
    std::optional<int> iconHeight;
    const char* cart;
    bool tanvolo;
};

// The upper-case rows expect the same as "co-1", because ids match only in their exact letter
// case. PelMora shares its header colour with the companies that have no edition, so its assets,
// name and cart icon tell it apart.
const EditionCase kEditions[] = {
    {"firstTanvolo", kTanvoloA, "tanvolo_house", "tabletOrder.companyName.tanvoloHouse", 0xFF204E35, 38, 30,
     "shopping_cart_1", true},
    {"secondTanvolo", kTanvoloB, "tanvolo_house", "tabletOrder.companyName.tanvoloHouse", 0xFF204E35, 38, 30,
     "shopping_cart_1", true},
    {"pelMora", kPelMora, "pel_mora", "tabletOrder.companyName.pelMora", 0xFF940719, std::nullopt, std::nullopt,
     "shopping_cart_2", false},
    {"noCompany", QString(), "", nullptr, 0xFF940719, std::nullopt, std::nullopt, "shopping_cart_1", false},
    {"upperCasePelMora", kPelMora.toUpper(), "", nullptr, 0xFF940719, std::nullopt, std::nullopt, "shopping_cart_1",
     false},
    {"upperCaseTanvolo", kTanvoloA.toUpper(), "", nullptr, 0xFF940719, std::nullopt, std::nullopt, "shopping_cart_1",
     false},
    {"otherCompany", QStringLiteral("co-1"), "", nullptr, 0xFF940719, std::nullopt, std::nullopt, "shopping_cart_1",
     false},
};

class EditionTest : public PreferenceTest {
protected:
    void SetUp() override
    {
        PreferenceTest::SetUp();
        open();
    }
};

class Editions : public EditionTest, public ::testing::WithParamInterface<EditionCase> {};

TEST_P(Editions, FollowTheStoredCompany)
{
    const EditionCase& c = GetParam();
    LocalStorage::setCompanyId(c.companyId);
    EXPECT_EQ(EMenuFlavorUtils::getAssetsPath(), QLatin1String(c.assets));
    EXPECT_EQ(EMenuFlavorUtils::getCompanyName(),
              c.companyKey ? Translator::tr(QLatin1String(c.companyKey)) : QString());
    EXPECT_EQ(EMenuFlavorUtils::getHeaderButtonColorCode(), c.headerColour);
    EXPECT_EQ(EMenuFlavorUtils::getMenuCategoryIconWidth(), c.iconWidth);
    EXPECT_EQ(EMenuFlavorUtils::getMenuCategoryIconHeight(), c.iconHeight);
    EXPECT_EQ(EMenuFlavorUtils::getCartIconPath(), QLatin1String(c.cart));
    EXPECT_EQ(EMenuFlavorUtils::isTanvoloHouse(), c.tanvolo);
    const QString folder = QLatin1String(c.assets);
    // The slash belongs to the folder: "pel_mora" gives
    // images/em_v1_tablet_order/pel_mora/home_background.jpg, and an empty folder gives
    // images/em_v1_tablet_order/home_background.jpg without a doubled slash.
    EXPECT_EQ(EMenuFlavorUtils::assetFile(QStringLiteral("home_background.jpg")),
              QStringLiteral("images/em_v1_tablet_order/") +
                  (folder.isEmpty() ? QString() : folder + QLatin1Char('/')) + QStringLiteral("home_background.jpg"));
}

INSTANTIATE_TEST_SUITE_P(Companies, Editions, ::testing::ValuesIn(kEditions),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EditionTest, SwitchesReadTheCompanyAtEachCall)
{
    LocalStorage::setCompanyId(kTanvoloA);
    EXPECT_TRUE(EMenuFlavorUtils::isTanvoloHouse());
    LocalStorage::setCompanyId(kPelMora);
    EXPECT_FALSE(EMenuFlavorUtils::isTanvoloHouse());
    EXPECT_EQ(EMenuFlavorUtils::getCartIconPath(), QStringLiteral("shopping_cart_2"));
    // Only PelMora's panel shows the first item, so only there it leaves the cards.
    EXPECT_TRUE(EMenuFlavorUtils::recommendationShowsItem());
    for (const QString& other : {kTanvoloA, kTanvoloB, QStringLiteral("co-1"), QString()}) {
        LocalStorage::setCompanyId(other);
        EXPECT_FALSE(EMenuFlavorUtils::recommendationShowsItem()) << other.toStdString();
    }
}

}  // namespace
