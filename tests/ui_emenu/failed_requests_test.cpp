// The e-menu's menu load (the store configuration, on its home) with the order server failing
// it: one message, on the load's strip above the start button in the page's language, no spinner
// past the bound, and the menu once Retry finds the server back.
#include <gtest/gtest.h>

#include <QPushButton>

#include "../ui/failed_requests.h"
#include "emenu_fixture.h"
#include "ui/kit/failure_notice.h"

using namespace emenutest;

namespace {

class EMenuFailedRequests : public EMenuTest, public ::testing::WithParamInterface<failedrequests::Failure> {};

TEST_P(EMenuFailedRequests, TheMenuLoadSaysSoOnceAndRetries)
{
    const failedrequests::Failure& f = GetParam();
    const QString language = failedrequests::languageOf(f);
    Translator::setLanguage(language);
    failure_notice::reset();
    LocalStorage::setCompanyId(kPelMora);
    setMode(QStringLiteral("useTableSide"), [](TabletOrderSetting& s) { s.staffId = 9; });
    failConfiguration(f.answer);
    openWindow<TabletOrder>();
    failedrequests::Messages messages(window->overlays(), window.get());
    ASSERT_TRUE(waitForRoute(QStringLiteral("/em-v1-home")));
    ASSERT_NE(home(), nullptr);
    auto* state = home()->findChild<LoadState*>(QStringLiteral("EMenuHomeLoad"));
    ASSERT_NE(state, nullptr);
    ASSERT_TRUE(testutil::waitUntil([&] { return requestsTo("GET /api/data") > 0; }));
    ASSERT_TRUE(failedrequests::failsWithin(state, f.hangs, [this](int ms) { clock->advance(ms); }));
    failedrequests::expectToldOnceInPlace(messages, window.get(), language);
    if (f.hangs) screenshot(QStringLiteral("failed_emenu_menu_load"));

    failing.reset();
    ASSERT_TRUE(failedrequests::pressRetry(state));
    ASSERT_TRUE(testutil::waitUntil([&] { return state->phase() == LoadState::Phase::Loaded && currentStoreData(); }));
    EXPECT_TRUE(waitFor(QStringLiteral("EMenuHomeStart")));
    EXPECT_TRUE(messages.all().isEmpty()) << "the failure gave way to the data";
}

INSTANTIATE_TEST_SUITE_P(EMenu, EMenuFailedRequests, ::testing::ValuesIn(failedrequests::kFailures),
                         failedrequests::rowName);

}  // namespace
