// The e-menu's menu load (the store configuration, on its home) with the order server failing
// it: the home page says nothing of it in place and shows its start button, which works with the
// data already held.
#include <gtest/gtest.h>

#include "../ui/failed_requests.h"
#include "emenu_fixture.h"
#include "ui/kit/failure_notice.h"

using namespace emenutest;

namespace {

class EMenuFailedRequests : public EMenuTest, public ::testing::WithParamInterface<failedrequests::Failure> {};

TEST_P(EMenuFailedRequests, TheStartButtonShowsWithoutAFailureLine)
{
    const failedrequests::Failure& f = GetParam();
    const QString language = failedrequests::languageOf(f);
    Translator::setLanguage(language);
    failure_notice::reset();
    LocalStorage::setCompanyId(kPelMora);
    setMode(QStringLiteral("useTableSide"), [](TabletOrderSetting& s) { s.staffId = 9; });
    failConfiguration(f.answer);
    openWindow<TabletOrder>();
    ASSERT_TRUE(waitForRoute(QStringLiteral("/em-v1-home")));
    ASSERT_NE(home(), nullptr);
    auto* state = home()->findChild<LoadState*>(QStringLiteral("EMenuHomeLoad"));
    ASSERT_NE(state, nullptr);
    ASSERT_TRUE(testutil::waitUntil([&] { return requestsTo("GET /api/data") > 0; }));
    if (f.hangs) {
        // The spinner stays until the fetch has ended, past the kit's usual bound too.
        clock->advance(LoadState::kDefaultBoundMs + 1000);
        settle();
        EXPECT_EQ(state->phase(), LoadState::Phase::Loading);
        screenshot(QStringLiteral("failed_emenu_menu_load"));
        return;
    }
    // Then the start button shows, with no failure line.
    ASSERT_TRUE(testutil::waitUntil([&] { return state->phase() != LoadState::Phase::Loading; }));
    EXPECT_EQ(state->phase(), LoadState::Phase::Loaded);
    EXPECT_TRUE(waitFor(QStringLiteral("EMenuHomeStart")));
}

INSTANTIATE_TEST_SUITE_P(EMenu, EMenuFailedRequests, ::testing::ValuesIn(failedrequests::kFailures),
                         failedrequests::rowName);

}  // namespace
