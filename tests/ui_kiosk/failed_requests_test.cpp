// The kiosk with its order server failing the menu's load (the store configuration): one
// message, the kiosk's toast (or the failure in place once the load's bound ran out), no spinner
// left after the bound, and the menu loads once the server is back.
#include <gtest/gtest.h>

#include <QPushButton>

#include "../ui/failed_requests.h"
#include "kiosk_fixture.h"
#include "providers/config_sync.h"
#include "support/event_loop_idle.h"
#include "ui/general/portrait_kiosk/pages/home_page/kiosk_home_page.h"
#include "ui/kit/failure_notice.h"

using namespace kiosktest;

namespace {

class KioskStart : public KioskTest {
protected:
    // The home page's load once the home shows and the load's request went out; none otherwise.
    LoadState* homeLoad()
    {
        if (!waitForRoute(QStringLiteral("/home")) || !page<KioskHomePage>()) return nullptr;
        auto* load = page<KioskHomePage>()->findChild<LoadState*>(QStringLiteral("KioskHomePageLoad"));
        if (!load || !testutil::waitUntil([&] { return requestsTo("GET /api/data") > 0; })) return nullptr;
        return load;
    }
};

class KioskFailedRequests : public KioskStart, public ::testing::WithParamInterface<failedrequests::Failure> {};

TEST_P(KioskFailedRequests, TheMenuLoadSaysSoOnceAndLoadsOnceTheServerIsBack)
{
    const failedrequests::Failure& failure = GetParam();
    const QString language = failedrequests::languageOf(failure);
    Translator::setLanguage(language);
    failure_notice::reset();
    route("GET /api/data", failure.answer);
    openWindow<PortraitKiosk>();
    failedrequests::Messages messages(window->overlays(), window.get());
    auto* load = homeLoad();
    ASSERT_NE(load, nullptr);
    if (failure.hangs) ASSERT_TRUE(failedrequests::failsWithin(load, true, [this](int ms) { advance(ms); }));
    ASSERT_TRUE(testutil::waitUntil([&] { return !load->isLoading() && !messages.all().isEmpty(); }));
    ASSERT_TRUE(testutil::waitUntilIdle());
    ASSERT_NO_FATAL_FAILURE(failedrequests::expectToldOnce(messages, language));
    EXPECT_FALSE(failedrequests::anySpinner(window.get()));
    if (failure.hangs) screenshot(QStringLiteral("failed_kiosk_menu_load"));

    // The server is back: Retry in place, or the kiosk's reload for a home that shows.
    routes.erase("GET /api/data");
    if (load->hasFailed()) {
        ASSERT_TRUE(failedrequests::pressRetry(load));
    } else {
        window->container().invalidate(kioskHomeInitialLoadProvider);  // as the kiosk does on a reload event
    }
    ASSERT_TRUE(testutil::waitUntil([&] { return currentStoreData() != nullptr && !load->isLoading(); }));
    EXPECT_FALSE(load->hasFailed());
    // Nothing more was said; a failure in place gave way to the data.
    EXPECT_EQ(messages.all().size(), failure.hangs ? 0 : 1);
}

// A start whose load ran out of time: the failure takes the page, but the settings gear stays in
// sight and takes a tap, so staff can reach the settings.
TEST_F(KioskStart, ATimedOutStartLeavesTheSettingsGearWithinReach)
{
    failure_notice::reset();
    route("GET /api/data", FakeOrderServer::Answer::hang());
    openWindow<PortraitKiosk>();
    auto* load = homeLoad();
    ASSERT_NE(load, nullptr);
    ASSERT_TRUE(failedrequests::failsWithin(load, true, [this](int ms) { advance(ms); }));
    EXPECT_TRUE(load->findChild<QWidget*>(QStringLiteral("LoadStateRetry"))->isVisible());
    screenshot(QStringLiteral("failed_kiosk_start_gear"));
    ASSERT_TRUE(failedrequests::tapWhereShown(
        page<KioskHomePage>()->findChild<QWidget*>(QStringLiteral("KioskHomePageSetting")), window.get()));
    EXPECT_NE(waitForOverlay(QStringLiteral("PasscodeDialog")), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Kiosk, KioskFailedRequests, ::testing::ValuesIn(failedrequests::kFailures),
                         failedrequests::rowName);

}  // namespace
