/*
 * Checks what the program derives from its build flavor, its stored preferences and the applied
 * store configuration: device role, service addresses, theme colours, fonts and language labels.
 * Flavor, language, screen size and store data are set through static or free functions and
 * outlive a single test, so tests put values back where others depend on the defaults. The theme
 * and language tests in the middle expect that no configuration is applied; the last test applies
 * several and then removes them.
 */
#include <gtest/gtest.h>

#include <memory>

#include "foundation_fixtures.h"
#include "local_storage/device_role.h"
#include "local_storage/local_storage.h"
#include "models/orvo/data/data.h"
#include "services/theme/language_utils.h"
#include "services/theme/theme_utils.h"
#include "support/store_snapshot_support.h"
#include "utils/flavor_utils.h"
#include "utils/screen_scaling.h"
#include "utils/translator.h"

namespace {

// A flavor text and what it must yield; empty texts mean that the flavor names no role.
struct FlavorCase {
    const char* flavor;
    const char* mode;
    const char* deviceType;
    bool uat;
};

class Flavor : public ::testing::TestWithParam<FlavorCase> {
protected:
    // Runs after a failed assertion too, so no flavor leaks into the next test.
    void TearDown() override { FlavorUtils::setFlavor(QString()); }
};

TEST_P(Flavor, RoleDeviceTypeAndEnvironment)
{
    const auto c = GetParam();
    FlavorUtils::setFlavor(q(c.flavor));
    EXPECT_EQ(FlavorUtils::getMode(), q(c.mode)) << c.flavor;
    // Reaches the mode through the role as well, so that the two ways of reading a flavor cannot
    // drift apart.
    EXPECT_EQ(modeOf(flavorRole()), q(c.mode)) << c.flavor;
    EXPECT_EQ(FlavorUtils::getDeviceType(), q(c.deviceType)) << c.flavor;
    EXPECT_EQ(FlavorUtils::isUAT(), c.uat) << c.flavor;
    for (const QString& url :
         {FlavorUtils::getBrevanoBaseUrl(), FlavorUtils::getZapiroBaseUrl(), FlavorUtils::getLogoBaseUrl()}) {
        EXPECT_TRUE(url.startsWith(q("https://"))) << url.toStdString();
        // Checked in both directions: a test flavor must not reach a production address, nor the
        // other way round.
        EXPECT_EQ(url.contains(q("uat")), c.uat) << url.toStdString();
    }
}

// "handpos" and "tablet_order_pos" both contain "pos" but are roles of their own, so a plain
// search for "pos" would get them wrong. A handpos still has the device type "Pos". An unknown or
// empty flavor has no role and counts as production.
INSTANTIATE_TEST_SUITE_P(Cases, Flavor,
                         ::testing::Values(FlavorCase{"pos_prod", "pos", "Pos", false},
                                           FlavorCase{"kiosk_uat", "kiosk", "Kiosk", true},
                                           FlavorCase{"tablet_order_pos_prod", "tablet_order", "Tablet", false},
                                           FlavorCase{"handpos_prod", "handpos", "Pos", false},
                                           FlavorCase{"handpos_uat", "handpos", "Pos", true},
                                           FlavorCase{"demo_prod", "", "", false}, FlavorCase{"", "", "", false}));

using RoleModes = PreferenceTest;

TEST_F(RoleModes, EachModeTextNamesOneRoleAndNothingElseDoes)
{
    // The store has to be open before the preference is written and read below.
    open();
    for (const Role role : {Role::Pos, Role::HandPos, Role::Kiosk, Role::TabletOrder}) {
        EXPECT_FALSE(modeOf(role).isEmpty());
        // The round trip fails if two roles ever share a mode text.
        EXPECT_EQ(roleFromMode(modeOf(role)), role) << modeOf(role).toStdString();
    }
    EXPECT_EQ(modeOf(Role::None), QString());
    // Only the exact text counts: capitals, spaces around it or a flavor ending such as "_prod"
    // give no role.
    for (const char* text : {"", "POS", "tablet", " pos", "handpos ", "kiosk_prod", "customer_display"})
        EXPECT_EQ(roleFromMode(q(text)), Role::None) << text;
    // The stored preference reads as a role.
    LocalStorage::setPosMode(q("handpos"));
    EXPECT_EQ(deviceRole(), Role::HandPos);
    LocalStorage::setPosMode(q("unknown"));
    EXPECT_EQ(deviceRole(), Role::None);
}

TEST(Theme, PosThemeRowsAndTheBaseTheme)
{
    // Without a colour argument the colour comes from the applied configuration, and without that
    // the base theme is used.
    const AppTheme base = ThemeUtils::getPosTheme(std::nullopt);  // no configuration applied
    EXPECT_EQ(base.primary, QColor(q("#6CBEBF")));
    EXPECT_EQ(base.secondary, QColor(q("#137391")));
    EXPECT_EQ(base.dialogBackground, QColor(Qt::white));
    EXPECT_EQ(ThemeUtils::getPosTheme(q("#75b691")), base);  // only the exact upper-case text matches
    // An unknown colour gives the base theme; it is not used as a primary colour.
    EXPECT_EQ(ThemeUtils::getPosTheme(q("#123456")), base);

    const AppTheme green = ThemeUtils::getPosTheme(q("#75B691"));
    EXPECT_EQ(green.primary, QColor(q("#75B691")));
    EXPECT_EQ(green.primaryLight, QColor(q("#DBEDE3")));
    EXPECT_EQ(green.primaryDark, QColor(q("#20543C")));
    EXPECT_EQ(green.tertiary, QColor(q("#B2EBCB")));
    EXPECT_EQ(green.primarySwatch.last(), green.primary);
    // A colour row replaces only part of the theme; this value is carried over from the base.
    EXPECT_EQ(green.selectionHandle, base.selectionHandle);

    AppTheme teal = ThemeUtils::getPosTheme(q("#6CBEBF"));
    EXPECT_EQ(teal.secondary, QColor(q("#6CBEBF")));
    teal.secondary = base.secondary;
    EXPECT_EQ(teal, base);  // differs from the base theme only in its secondary colour

    const AppTheme grey = ThemeUtils::getPosTheme(q("#4A4A4A"));
    EXPECT_EQ(grey.secondary, QColor(q("#545454")));
    EXPECT_EQ(grey.primaryDark, QColor(q("#000000")));
}

TEST(Theme, KioskThemeAndFonts)
{
    const AppTheme kiosk = ThemeUtils::themeData();
    EXPECT_EQ(kiosk.fontFamily, q("Roboto"));
    EXPECT_EQ(kiosk.primaryDark, QColor(q("#056584")));
    EXPECT_EQ(kiosk.selectionHandle, QColor(q("#2E4371")));
    // Without a configuration there is no Chinese second language to pick a font for.
    EXPECT_EQ(ThemeUtils::getLanguageFontFamily(), q("Roboto"));
}

TEST(Languages, SecondLanguageAndInterfaceCode)
{
    EXPECT_EQ(LanguageUtils::getSecondLanguage(), q("繁體"));
    // "iw" and "in" are the old codes for Hebrew and Indonesian and are replaced by "he" and "id",
    // with any region kept: iw_IL becomes he_IL. The others pass through unchanged, with hyphen or
    // underscore as given.
    const std::pair<const char*, const char*> codes[] = {
        {"en_US", "en_US"}, {"zh-Hans", "zh-Hans"}, {"es-MX", "es-MX"}, {"iw_IL", "he_IL"}, {"in", "id"}};
    for (const auto& [set, code] : codes) {
        Translator::setLanguage(q(set));
        EXPECT_EQ(LanguageUtils::getCurrentLanguageCode(), q(code)) << set;
    }
    // The width depends on both language and screen, so the size is fixed first: 460 for Spanish
    // against 300 for English, which falls to 150 on the smaller screen.
    ScreenScaling::setScreenSize(ScreenScaling::kCounterPosDesignSize);
    Translator::setLanguage(q("es-MX"));
    EXPECT_EQ(LanguageUtils::getTabletHeaderButtonWidth(), 460);
    Translator::setLanguage(q("en_US"));
    EXPECT_EQ(LanguageUtils::getTabletHeaderButtonWidth(), 300);
    ScreenScaling::setScreenSize(QSizeF(1024, 768));
    EXPECT_EQ(LanguageUtils::getTabletHeaderButtonWidth(), 150);
    // Clears the size again, as it would otherwise stay set for later tests.
    ScreenScaling::setScreenSize({});
}

using AppliedConfiguration = PreferenceTest;

TEST_F(AppliedConfiguration, ChoosesSecondLanguageFontAndTheme)
{
    open();
    struct Case {
        const char* second;
        const char* label;
        const char* font;
    };
    // The font follows the configured code, not the label shown: fr-FR falls back to the
    // traditional Chinese label but keeps Roboto.
    const Case cases[] = {{"zh-Hans", "简体", "YaHei"},
                          {"zh-Hant", "繁體", "JhengHei"},
                          {"es-MX", "Español", "Roboto"},
                          {"fr-FR", "繁體", "Roboto"}};
    LocalStorage::setCurrentLanguage(2);
    for (const Case& c : cases) {
        // New data for each case, so nothing is left from the one before. Each setting must be
        // assigned before its fields are written through the arrow.
        auto data = std::make_shared<Data>();
        data->posDisplaySetting = PosDisplaySetting{};
        data->posDisplaySetting->secondLanguage = q(c.second);
        data->posOtherSetting = PosOtherSetting{};
        data->posOtherSetting->themeColor = q("#75B691");
        testutil::applyStoreData(data);
        EXPECT_EQ(LanguageUtils::getSecondLanguage(), q(c.label)) << c.second;
        EXPECT_EQ(ThemeUtils::getLanguageFontFamily(), q(c.font)) << c.second;
        // Again no colour is passed, but now the configured one is found, so the result is the
        // green row and not the base theme.
        EXPECT_EQ(ThemeUtils::getPosTheme(std::nullopt).primary, QColor(q("#75B691")));
    }
    // A configuration without a display setting falls back like no configuration at all.
    testutil::applyStoreData(std::make_shared<Data>());
    EXPECT_EQ(LanguageUtils::getSecondLanguage(), q("繁體"));
    EXPECT_EQ(ThemeUtils::getPosTheme(std::nullopt).primary, QColor(q("#6CBEBF")));
    // Removes the configuration, because other tests in this program expect the defaults that
    // apply without one.
    testutil::applyStoreData(nullptr);
}

}  // namespace
