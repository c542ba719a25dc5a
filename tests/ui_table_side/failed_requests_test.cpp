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

class TableSideFailedRequests : public TableSideTest, public ::testing::WithParamInterface<failedrequests::Failure> {};

TEST_P(TableSideFailedRequests, TheMenuLoadSaysSoOnceAndRetries)
{
    const failedrequests::Failure& f = GetParam();
    const QString language = failedrequests::languageOf(f);
    Translator::setLanguage(language);
    failure_notice::reset();
    failConfiguration(f.answer);
    openWindow<TabletOrder>();
    failedrequests::Messages messages(window->overlays(), window.get());
    ASSERT_TRUE(waitForRoute(QStringLiteral("/home")));
    auto* home = qobject_cast<TabletOrderHomePage*>(window->router().currentPage());
    ASSERT_NE(home, nullptr);
    auto* state = home->findChild<LoadState*>(QStringLiteral("TabletOrderHomeLoad"));
    ASSERT_NE(state, nullptr);
    ASSERT_TRUE(testutil::waitUntil([&] { return requestsTo("GET /api/data") > 0; }));
    ASSERT_TRUE(failedrequests::failsWithin(state, f.hangs, [this](int ms) { clock->advance(ms); }));
    failedrequests::expectToldOnceInPlace(messages, window.get(), language);
    if (f.hangs) screenshot(QStringLiteral("failed_table_side_menu_load"));

    failing.reset();
    ASSERT_TRUE(failedrequests::pressRetry(state));
    ASSERT_TRUE(testutil::waitUntil([&] { return state->phase() == LoadState::Phase::Loaded && currentStoreData(); }));
    EXPECT_TRUE(waitFor(QStringLiteral("TabletOrderHomeStart")));
    EXPECT_TRUE(messages.all().isEmpty()) << "the failure gave way to the data";
}

INSTANTIATE_TEST_SUITE_P(TableSide, TableSideFailedRequests, ::testing::ValuesIn(failedrequests::kFailures),
                         failedrequests::rowName);

}  // namespace
