/*
 * Exercises the kiosk's start page: sign-in without a usable branch, the pictures or the logo, the
 * language row, where Start leads, and the code that guards the settings. Tests edit the fixture's
 * config, then call openHome, which opens the window and waits for the store's load, and then tap
 * controls by object name. Results are read from the current route, the requests the fake server
 * counted, the recorded log and local storage. Config changes come before openHome so that the
 * page's load already carries them.
 */
#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QLabel>
#include <QUrlQuery>

#include "kiosk_fixture.h"
#include "local_storage/sp_util.h"
#include "services/kiosk/kiosk_access_code.h"
#include "ui/general/portrait_kiosk/pages/home_page/kiosk_home_page.h"
#include "ui/general/portrait_kiosk/widgets/kiosk_ad_carousel.h"
#include "ui/general/portrait_kiosk/widgets/kiosk_setting/kiosk_setting_page.h"
#include "ui/general/portrait_kiosk/widgets/portrait_kiosk_routes.h"
#include "ui/shared_widgets/passcode_widget.h"

using namespace kiosktest;

namespace {

// The type tells pictures apart: the tests below expect type 1 in the home carousel and type 2
// left out.
QJsonObject adImage(const char* url, int type)
{
    return QJsonObject{{"url", url}, {"type", type}};
}

class Home : public KioskTest {
protected:
    KioskHomePage* openHome()
    {
        openKiosk();
        auto* home = page<KioskHomePage>();
        // EXPECT is used because ASSERT needs a function returning void; the wait below therefore
        // checks `home` itself before using it.
        EXPECT_NE(home, nullptr);
        EXPECT_TRUE(testutil::waitUntil([&] { return home && !home->isLoading(); }));
        return home;
    }
    void selfOrder(const char* key, QJsonValue value)
    {
        // toObject() returns a copy, so the changed object has to be written back into config; the
        // setting's other keys keep their values.
        QJsonObject setting = config["selfOrderSetting"].toObject();
        setting[key] = value;
        config["selfOrderSetting"] = setting;
        applyConfig();
    }
    // An empty string presses Enter alone, which is how the case without a code is entered.
    void typeCode(const QString& digits)
    {
        for (const QChar d : digits) ASSERT_TRUE(click(QStringLiteral("PinpadNumber-") + d));
        ASSERT_TRUE(click(QStringLiteral("PasscodeWidgetEnter")));
    }
};

TEST_F(Home, WithoutABranchTheKioskSignsInFirst)
{
    // No stored branch and a branch without an id must both lead to sign-in. openWindow is used
    // since openKiosk waits for /home, which these starts do not reach.
    for (const bool withBranch : {false, true}) {
        if (withBranch) {
            Branch noId;
            noId.name = QStringLiteral("Nameless");
            LocalStorage::setBranch(noId);
        } else {
            LocalStorage::setBranch(std::nullopt);
        }
        openWindow<PortraitKiosk>();
        EXPECT_TRUE(waitForRoute(QStringLiteral("/login"))) << withBranch;
        EXPECT_EQ(window->router().stackNames(), QStringList{"LoginRoute"});
        window.reset();
    }
}

TEST_F(Home, ShowsTheHomeImagesInOrderAndTurnsEveryThreeSeconds)
{
    // The two types alternate, so the expected a, b, c proves both the filtering and that the rest
    // keep their order.
    selfOrder("kioskADImagesList",
              QJsonArray{adImage("http://127.0.0.1:9/a.png", 1), adImage("http://127.0.0.1:9/s1.png", 2),
                         adImage("http://127.0.0.1:9/b.png", 1), adImage("http://127.0.0.1:9/s2.png", 2),
                         adImage("http://127.0.0.1:9/c.png", 1)});
    openHome();
    auto* ad = waitFor<KioskHomePageAdImage>(QStringLiteral("KioskHomePageAdImage"));
    ASSERT_NE(ad, nullptr);
    ASSERT_NE(ad->carousel(), nullptr);
    EXPECT_EQ(ad->carousel()->urls(),
              (QStringList{"http://127.0.0.1:9/a.png", "http://127.0.0.1:9/b.png", "http://127.0.0.1:9/c.png"}));
    const QList<int> turns = clock->intervals(KioskAdCarousel::kTurnTimer);
    // Without this check an empty list would let the loop below pass with nothing compared.
    ASSERT_FALSE(turns.isEmpty());
    for (int ms : turns) EXPECT_EQ(ms, 3000);
    EXPECT_TRUE(ad->carousel()->isTurning());
}

TEST_F(Home, WithoutHomeImagesTheLogoShowsWithForwardSlashes)
{
    // A lone type 2 picture counts as no home picture, so there is no carousel. The logo's address
    // in baseConfig has backslashes, which the page must turn into forward slashes.
    selfOrder("kioskADImagesList", QJsonArray{adImage("http://127.0.0.1:9/s1.png", 2)});
    openHome();
    auto* ad = waitFor<KioskHomePageAdImage>(QStringLiteral("KioskHomePageAdImage"));
    ASSERT_NE(ad, nullptr);
    EXPECT_EQ(ad->carousel(), nullptr);
    EXPECT_EQ(ad->logoUrl(), "http://127.0.0.1:9/logo/k.png");
    screenshot(QStringLiteral("kiosk_home"));
}

TEST_F(Home, TheLanguageRowSwitchesWithoutStoringThePreference)
{
    openHome();
    EXPECT_EQ(waitFor<QAbstractButton>(QStringLiteral("KioskHomePageSecondLanguage"))->text(), "繁體");
    ASSERT_TRUE(click(QStringLiteral("KioskHomePageSecondLanguage")));
    EXPECT_EQ(Translator::language(), "zh-Hant");
    EXPECT_EQ(languageIndex(), 2);
    // The running index is 2 but the stored preference stays 1, so a guest's choice does not
    // become the kiosk's own.
    EXPECT_EQ(LocalStorage::currentLanguage(), 1);
    ASSERT_TRUE(click(QStringLiteral("KioskHomePageEnglish")));
    EXPECT_EQ(Translator::language(), "en_US");
    EXPECT_EQ(languageIndex(), 1);
}

// `creates` is the number of orders Start must make itself; a non-zero value also turns on the
// checks of that order's request.
struct StartRow {
    const char* name;
    bool showStayToGo;
    bool enableRewards;
    const char* path;
    int creates;
};

class StartTable : public Home, public ::testing::WithParamInterface<StartRow> {};

TEST_P(StartTable, StartGoesWhereTheSettingSays)
{
    const StartRow row = GetParam();
    selfOrder("showStayToGo", row.showStayToGo);
    selfOrder("enableRewards", row.enableRewards);
    route("POST /api/order", json(orderJson("o-9")));
    openHome();
    ASSERT_TRUE(click(QStringLiteral("KioskHomePageStart")));
    ASSERT_TRUE(waitForRoute(QString::fromLatin1(row.path)));
    EXPECT_EQ(requestsTo("POST /api/order"), row.creates);
    if (row.creates) {
        // The order's fields are read from the query string, not the body; full decoding gives
        // back the space in "to go".
        const QUrlQuery query(QString::fromUtf8(requestsOf("POST /api/order").first().rawQuery));
        EXPECT_EQ(query.queryItemValue("order_type", QUrl::FullyDecoded), "to go");
        EXPECT_EQ(query.queryItemValue("guests"), "1");
        EXPECT_TRUE(infoLog.contains("start page new order"));
    }
    // Start has made no order on this way, so the order type has to travel in the route's
    // arguments.
    if (QLatin1String(row.path) == QLatin1String("/membership")) {
        const auto* args = window->router().current()->argsAs<KioskMembershipRouteArgs>();
        ASSERT_NE(args, nullptr);
        EXPECT_EQ(args->orderType, "to go");
    }
}

// The first row has both flags on and still goes to /stay-togo, so that setting wins over rewards.
// With both off, Start makes a to-go order and opens the menu directly.
INSTANTIATE_TEST_SUITE_P(Kiosk, StartTable,
                         ::testing::Values(StartRow{"StayToGoFirst", true, true, "/stay-togo", 0},
                                           StartRow{"Rewards", false, true, "/membership", 0},
                                           StartRow{"ToGoOrder", false, false, "/menu", 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Home, ATapOnThePicturesStartsToo)
{
    route("POST /api/order", json(orderJson("o-9")));
    openHome();
    ASSERT_TRUE(click(QStringLiteral("KioskHomePageAdImage")));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/menu")));
    EXPECT_EQ(requestsTo("POST /api/order"), 1);
}

TEST_F(Home, WithoutASelfOrderSettingStartAsksToCheckTheNetwork)
{
    // With the whole setting gone Start must stay on /home, show the toast and make no order.
    config.remove("selfOrderSetting");
    applyConfig();
    openHome();
    ASSERT_TRUE(click(QStringLiteral("KioskHomePageStart")));
    EXPECT_TRUE(testutil::waitUntil([&] { return lastToast() == "Please check your network."; }));
    EXPECT_EQ(currentPath(), "/home");
    EXPECT_EQ(requestsTo("POST /api/order"), 0);
}

TEST_F(Home, OnlyTheExactAccessCodeOpensTheSettings)
{
    openHome();
    // A code with a digit added, one with its last digit changed, and none at all; matching by
    // prefix, in one direction or the other, would let the first or the last in.
    for (const QString code : {"40711", "4070", ""}) {
        ASSERT_TRUE(click(QStringLiteral("KioskHomePageSetting")));
        ASSERT_NE(waitForOverlay(QStringLiteral("PasscodeDialog")), nullptr);
        typeCode(code);
        settle();
        EXPECT_EQ(find<KioskSettingPage>(QStringLiteral("KioskSettingPage")), nullptr) << code.toStdString();
    }
    ASSERT_TRUE(click(QStringLiteral("KioskHomePageSetting")));
    typeCode(QStringLiteral("4071"));
    EXPECT_NE(waitForOverlay(QStringLiteral("KioskSettingPage")), nullptr);
}

TEST_F(Home, TheAccessCodeIsAPreference)
{
    EXPECT_EQ(kioskaccess::accessCode(), "4071");
    // The stored value replaces the default rather than adding to it: the former code stops
    // matching, and the new one fails with a digit more or less.
    ASSERT_EQ(testutil::runTask(SpUtil::putString(kioskaccess::kPreferenceKey, QStringLiteral("2580"))), true);
    EXPECT_TRUE(kioskaccess::matches(QStringLiteral("2580")));
    EXPECT_FALSE(kioskaccess::matches(QStringLiteral("4071")));
    EXPECT_FALSE(kioskaccess::matches(QStringLiteral("25800")));
    EXPECT_FALSE(kioskaccess::matches(QStringLiteral("258")));
}

}  // namespace

// Three quick taps while a slow order server makes the order: one order, and busy to see at once.
TEST_F(Home, OrderTypeButtonsOnASlowServerMakeOneOrderAndShowTheyAreBusy)
{
    struct Case {
        const char* name;
        bool stayToGoFirst;
        const char* button;
    };
    for (const Case& c : {Case{"start", false, "KioskHomePageStart"}, Case{"to go", true, "KioskStayTogoPageToGo"},
                          Case{"eat in", true, "KioskStayTogoPageStay"}}) {
        SCOPED_TRACE(c.name);
        selfOrder("showStayToGo", c.stayToGoFirst);
        selfOrder("enableRewards", false);
        // The delayed answer keeps the request open while the three taps land.
        route("POST /api/order", json(orderJson("o-9")).after(1500));
        openHome();
        // Start makes no order when the /stay-togo page comes first, so the one order counted
        // belongs to the button under test.
        if (c.stayToGoFirst) {
            ASSERT_TRUE(click(QStringLiteral("KioskHomePageStart")));
            ASSERT_TRUE(waitForRoute(QStringLiteral("/stay-togo")));
        }
        threeQuickTapsMakeOneOrder(QString::fromLatin1(c.button), QStringLiteral("/menu"));
    }
}
