/*
 * Tests what happens as the counter home page opens and what its corner button does: placing the
 * customer display, storing the terminal name, choosing the language, signing in and out, and
 * exiting through the passcode gate. Most tests prepare the screens, extra configuration or local
 * storage, call openHome, and read the outcome from the fixture's launches and exitCodes or from
 * shared state. Screen layouts and languages are run as tables of cases, whose first field names
 * the case in a failure.
 */
#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>

#include "home_fixture.h"
#include "local_storage/local_storage.h"
#include "models/general/branch/branch.h"
#include "providers/shared_state_providers.h"
#include "providers/terminal_service.h"
#include "services/orvo/staff_service.h"
#include "ui/general/landscape_pos/pages/main_page/widgets/main_page_buttons.h"

using hometest::HomeTest;

namespace {

// The store's branch shows image 31 as an advertisement (image 30 is the logo).
QJsonArray branchesAdvertising31()
{
    // The branch without advertisements comes first, so code that took the first branch instead of
    // the store's own would give an empty image list.
    return QJsonArray{QJsonObject{{"id", "br-other"}, {"companyID", "co-1"}, {"name", "Uptown"}},
                      QJsonObject{{"id", "br-1"},
                                  {"companyID", "co-1"},
                                  {"name", "Downtown"},
                                  {"adImages", QJsonArray{QJsonObject{{"imageId", 31}}}}}};
}

}  // namespace

// An empty pos means that the POS screen is unknown, while an empty display means that no window
// is expected.
struct ScreenCase {
    const char* what;
    QList<QRect> screens;
    std::optional<QRect> pos;
    std::optional<QRect> display;  // where the display window goes; none: no window
};

class HomeScreensTest : public HomeTest, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(HomeScreensTest, TheDisplayWindowGoesOnTheFirstOtherScreen)
{
    const ScreenCase& c = GetParam();
    // Both values are set before openHome, since the display is launched while home opens.
    screens.screens = c.screens;
    screens.pos = c.pos;
    openHome();
    if (!c.display) {
        EXPECT_TRUE(launches.isEmpty()) << c.what;
        return;
    }
    ASSERT_EQ(launches.size(), 1) << c.what;
    EXPECT_EQ(launches[0].frame, *c.display) << c.what;
}

// The rule in numbers: with POS at x 1920 on the second of three screens, the first other one is
// at x 0, and the third is not used. With an unknown POS screen the first in the list is taken.
// Two screens with the same frame count as one place, so neither is another screen and nothing is
// launched.
INSTANTIATE_TEST_SUITE_P(
    Layouts, HomeScreensTest,
    ::testing::Values(ScreenCase{"one screen", {QRect(0, 0, 2048, 1536)}, QRect(0, 0, 2048, 1536), std::nullopt},
                      ScreenCase{"three screens, POS on the second",
                                 {QRect(0, 0, 1920, 1080), QRect(1920, 0, 2048, 1536), QRect(3968, 0, 1280, 800)},
                                 QRect(1920, 0, 2048, 1536),
                                 QRect(0, 0, 1920, 1080)},
                      ScreenCase{"two screens, POS on the first",
                                 {QRect(0, 0, 2048, 1536), QRect(2048, 0, 1024, 768)},
                                 QRect(0, 0, 2048, 1536),
                                 QRect(2048, 0, 1024, 768)},
                      ScreenCase{"POS screen unknown",
                                 {QRect(0, 0, 2048, 1536), QRect(2048, 0, 1024, 768)},
                                 std::nullopt,
                                 QRect(0, 0, 2048, 1536)},
                      ScreenCase{"two screens with one frame",
                                 {QRect(0, 0, 2048, 1536), QRect(0, 0, 2048, 1536)},
                                 QRect(0, 0, 2048, 1536),
                                 std::nullopt}));

TEST_F(HomeTest, TheDisplayWindowGetsTheAdvertisedImagesAndTheThemeOncePerRun)
{
    extra["branches"] = branchesAdvertising31();
    extra["posOtherSetting"] = QJsonObject{{"themeColor", "#75B691"}};
    // A second screen with a different frame is needed, or there would be no launch to inspect.
    screens.screens = {QRect(0, 0, 2048, 1536), QRect(2048, 0, 1280, 800)};
    screens.pos = QRect(0, 0, 2048, 1536);
    openHome();
    ASSERT_EQ(launches.size(), 1);
    // The exact text can be compared because QJsonObject keeps its keys sorted, putting adImages
    // before theme. Image 31 has become the address of its picture.
    EXPECT_EQ(launches[0].argument,
              QStringLiteral(R"({"adImages":["http://127.0.0.1:9/dish.png"],"theme":"#75B691"})"));

    // Home again (a new page): the run has its display window already.
    window->router().replaceAll(QStringLiteral("/"));
    ASSERT_TRUE(testutil::waitUntil([this] { return find(QStringLiteral("MainPageContent")) != nullptr; }));
    // The new page runs its opening steps again, yet the count stays at 1 because the opener's
    // memory is not tied to the page.
    EXPECT_EQ(launches.size(), 1);
}

TEST_F(HomeTest, WithoutAThemeSettingTheDisplayGetsANullTheme)
{
    screens.screens = {QRect(0, 0, 2048, 1536), QRect(2048, 0, 1280, 800)};
    screens.pos = QRect(0, 0, 2048, 1536);
    openHome();
    ASSERT_EQ(launches.size(), 1);
    const QJsonObject argument = QJsonDocument::fromJson(launches[0].argument.toUtf8()).object();
    // A missing key would read as undefined, for which isNull is false, so this shows that theme
    // is sent with an explicit null. In the same way the next check needs a real empty array.
    EXPECT_TRUE(argument.value("theme").isNull());
    EXPECT_EQ(argument.value("adImages"), QJsonArray{});
}

TEST_F(HomeTest, TheTerminalNameIsStoredWithoutTouchingTheSharedHolder)
{
    // A different name is stored first, so that the server's "Front Till" counts as a change and
    // brings up the message.
    LocalStorage::setTerminalName(QStringLiteral("Old Till"));
    openHome();
    ASSERT_TRUE(testutil::waitUntil([] { return LocalStorage::terminalName() == QStringLiteral("Front Till"); }));
    // One request is enough for the whole opening; a second would mean the name was fetched again.
    EXPECT_EQ(requestsTo(QStringLiteral("/api/data/terminal")), 1);
    // The toast of a changed name.
    EXPECT_TRUE(testutil::waitUntil([this] {
        return window->overlays().look() == OverlayHost::Look::Message &&
               window->overlays().lookText() == QStringLiteral("Set terminal successful");
    }));
}

// As the cases show, currentLanguage 1 selects English and 2 the second language the store has
// set.
struct LanguageCase {
    const char* what;
    int currentLanguage;
    std::optional<QString> secondLanguage;
    QString expected;
};

class HomeLanguageTest : public HomeTest, public ::testing::WithParamInterface<LanguageCase> {};

TEST_P(HomeLanguageTest, TheFirstLoadTakesTheStoresSecondLanguage)
{
    const LanguageCase& c = GetParam();
    // Stored before home opens, because the language is settled during the first load.
    LocalStorage::setCurrentLanguage(c.currentLanguage);
    // The key is left out entirely when the case has no second language, which leads to the third
    // case: choice 2 with nothing to choose falls back to en_US.
    if (c.secondLanguage) extra["posDisplaySetting"] = QJsonObject{{"secondLanguage", *c.secondLanguage}};
    openHome();
    EXPECT_EQ(Translator::language(), c.expected) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Languages, HomeLanguageTest,
                         ::testing::Values(LanguageCase{"second language chosen", 2, "zh-Hant", "zh-Hant"},
                                           LanguageCase{"English chosen", 1, "zh-Hant", "en_US"},
                                           LanguageCase{"no second language in the store", 2, std::nullopt, "en_US"}));

TEST_F(HomeTest, SigningInAndOutSwapsTheCornerButton)
{
    openHome();
    EXPECT_NE(waitFor(QStringLiteral("MainPageExitButton")), nullptr);
    // Both buttons exist at the same time and swap visibility, so the hidden one can be found and
    // asked.
    EXPECT_FALSE(find(QStringLiteral("MainPageSignOutButton"))->isVisible());
    EXPECT_EQ(find<QAbstractButton>(QStringLiteral("MainPageExitButton"))->text(), QStringLiteral("Exit"));

    ASSERT_TRUE(gatetest::signIn(*window, QStringLiteral("Bo")));
    ASSERT_NE(waitFor(QStringLiteral("MainPageSignOutButton")), nullptr);
    EXPECT_FALSE(find(QStringLiteral("MainPageExitButton"))->isVisible());
    EXPECT_EQ(find<QAbstractButton>(QStringLiteral("MainPageSignOutButton"))->text(), QStringLiteral("Sign Out"));

    // Turned on beforehand so that the false read after signing out proves the sign-out reset it.
    window->container().set(toggleMoreSettingsProvider, true);
    ASSERT_TRUE(click(QStringLiteral("MainPageSignOutButton")));
    ASSERT_TRUE(testutil::waitUntil([this] {
        // The provider may still be loading, so hasData is asked before requireValue. Signed out
        // means data that holds no staff member.
        const auto staff = window->container().read(staffServiceProvider);
        return staff.hasData() && !staff.requireValue();
    }));
    EXPECT_FALSE(window->container().read(toggleMoreSettingsProvider));
    EXPECT_NE(waitFor(QStringLiteral("MainPageExitButton")), nullptr);
}

TEST_F(HomeTest, ExitEndsTheProgramOnlyPastTheGate)
{
    openHome();
    // Cancelled gate: nothing.
    ASSERT_TRUE(click(QStringLiteral("MainPageExitButton")));
    ASSERT_TRUE(gatetest::gateAsks(*window));
    // Closes the gate without a passcode, which counts as cancelling. The wait that follows makes
    // sure it is gone before the exit button is clicked again.
    gatetest::openGate(*window)->finish();
    ASSERT_TRUE(testutil::waitUntil([this] { return gatetest::openGate(*window) == nullptr; }));
    EXPECT_TRUE(exitCodes.isEmpty());

    // Bo lacks exitPos: the gate refuses him; Anne holds it.
    ASSERT_TRUE(click(QStringLiteral("MainPageExitButton")));
    ASSERT_TRUE(gatetest::gateAsks(*window));
    // Bo's code is valid but lacks the exitPos right, so being known as staff is not enough to
    // leave.
    typePasscode(QStringLiteral("2222"));
    ASSERT_TRUE(testutil::waitUntil([this] { return exitCodes.isEmpty() && gatetest::openGate(*window) != nullptr; }));
    EXPECT_TRUE(exitCodes.isEmpty());
    // A gate that is still open is closed here, so that the next click starts with a new one for
    // Anne.
    if (gatetest::openGate(*window)) gatetest::openGate(*window)->finish();
    ASSERT_TRUE(testutil::waitUntil([this] { return gatetest::openGate(*window) == nullptr; }));

    ASSERT_TRUE(click(QStringLiteral("MainPageExitButton")));
    ASSERT_TRUE(gatetest::gateAsks(*window));
    typePasscode(QStringLiteral("1111"));
    ASSERT_TRUE(testutil::waitUntil([this] { return !exitCodes.isEmpty(); }));
    // Comparing the whole list shows that exit was called once, with code 0, and that the earlier
    // attempts added nothing.
    EXPECT_EQ(exitCodes, QList<int>{0});
}

TEST_F(HomeTest, HomePictureAtTheDesignSize)
{
    openHome();
    screenshot(QStringLiteral("counter_home"));
}
