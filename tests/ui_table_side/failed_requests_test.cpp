// The table side's menu load (the store configuration, on its home) with the order server failing
// it: one message, on the load's strip over the start screen in the page's language, no spinner
// past the bound, and the menu once Retry finds the server back.
#include <gtest/gtest.h>

#include <QPushButton>

#include "../ui/failed_requests.h"
#include "table_side_fixture.h"
#include "ui/general/tablet_order/pages/tablet_order_home_page.h"
#include "ui/kit/failure_notice.h"

using namespace tablettest;

namespace {

class TableSideStart : public TableSideTest {
protected:
    TabletOrderHomePage* home() const { return qobject_cast<TabletOrderHomePage*>(window->router().currentPage()); }
    // The home page's load once the home shows and the load's request went out; none otherwise.
    LoadState* homeLoad()
    {
        if (!waitForRoute(QStringLiteral("/home")) || !home()) return nullptr;
        auto* state = home()->findChild<LoadState*>(QStringLiteral("TabletOrderHomeLoad"));
        if (!state || !testutil::waitUntil([&] { return requestsTo("GET /api/data") > 0; })) return nullptr;
        return state;
    }
};

class TableSideFailedRequests : public TableSideStart, public ::testing::WithParamInterface<failedrequests::Failure> {};

TEST_P(TableSideFailedRequests, TheMenuLoadSaysSoOnceAndRetries)
{
    const failedrequests::Failure& f = GetParam();
    const QString language = failedrequests::languageOf(f);
    Translator::setLanguage(language);
    failure_notice::reset();
    failConfiguration(f.answer);
    openWindow<TabletOrder>();
    failedrequests::Messages messages(window->overlays(), window.get());
    auto* state = homeLoad();
    ASSERT_NE(state, nullptr);
    ASSERT_TRUE(failedrequests::failsWithin(state, f.hangs, [this](int ms) { clock->advance(ms); }));
    failedrequests::expectToldOnceInPlace(messages, window.get(), language);
    if (f.hangs) screenshot(QStringLiteral("failed_table_side_menu_load"));

    failing.reset();
    ASSERT_TRUE(failedrequests::pressRetry(state));
    ASSERT_TRUE(testutil::waitUntil([&] { return state->phase() == LoadState::Phase::Loaded && currentStoreData(); }));
    EXPECT_TRUE(waitFor(QStringLiteral("TabletOrderHomeStart")));
    EXPECT_TRUE(messages.all().isEmpty()) << "the failure gave way to the data";
}

// A start whose load ran out of time: the failure takes the start screen's place, but the
// settings gear stays in sight and takes a tap, so staff can reach the settings.
TEST_F(TableSideStart, ATimedOutStartLeavesTheSettingsGearWithinReach)
{
    failure_notice::reset();
    failConfiguration(FakeOrderServer::Answer::hang());
    openWindow<TabletOrder>();
    auto* state = homeLoad();
    ASSERT_NE(state, nullptr);
    ASSERT_TRUE(failedrequests::failsWithin(state, true, [this](int ms) { clock->advance(ms); }));
    EXPECT_TRUE(state->findChild<QWidget*>(QStringLiteral("LoadStateRetry"))->isVisible());
    ASSERT_TRUE(failedrequests::tapWhereShown(home()->findChild<QWidget*>(QStringLiteral("TabletOrderHomeGear")), window.get()));
    EXPECT_TRUE(waitForRoute(QStringLiteral("/password")));
}

INSTANTIATE_TEST_SUITE_P(TableSide, TableSideFailedRequests, ::testing::ValuesIn(failedrequests::kFailures),
                         failedrequests::rowName);

}  // namespace
