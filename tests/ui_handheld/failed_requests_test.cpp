// The handheld's floor on an order server failing a section's tables, one kind of failure after
// the other through Retry: one message each, over that section's plan, in the page's language,
// no spinner past the bound, and the tables' states once the server answers.
#include <gtest/gtest.h>

#include <QPushButton>

#include "../ui/failed_requests.h"
#include "handheld_fixture.h"
#include "support/manual_event_clock.h"
#include "ui/general/portrait_pos/pages/home_page/home_page_floor_plan.h"
#include "ui/kit/failure_notice.h"
#include "ui/kit/ui_clock.h"

using namespace handheldtest;

namespace {

class FloorFailures : public HandheldTest {
protected:
    // Runs even when an assertion ended the test early, so the manual clock does not stay
    // installed for the next test. It is put back after the base has done its own tear-down.
    void TearDown() override
    {
        HandheldTest::TearDown();
        setUiClock(nullptr);
    }
};

TEST_F(FloorFailures, EachFailedSectionLoadSaysSoOnceInPlaceAndRetries)
{
    // The second section answers normally, so the failures belong to "s1" alone.
    route("GET /api/floor/s2", json(QJsonObject{{"tableList", QJsonArray{}}}));
    // The first failure has to be in place before the window opens, because the floor loads its
    // sections on arrival. That load is row 0, which needs no Retry.
    route("GET /api/floor/s1", failedrequests::kFailures[0].answer);
    openHandheld();
    ASSERT_TRUE(waitForRoute(QStringLiteral("/password")));
    failedrequests::Messages messages(window->overlays(), window.get());
    typePin(QStringLiteral("1111"));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/home")));
    auto uiTime = std::make_shared<ManualEventClock>();
    setUiClock(uiTime);
    auto* floor = waitFor<HomePageFloorPlan>(QStringLiteral("HomePageFloorPlan"));
    ASSERT_NE(floor, nullptr);
    ASSERT_FALSE(floor->sections().isEmpty());
    LoadState* state = floor->sections().first()->findChild<LoadState*>(QStringLiteral("FloorSectionLoad"));
    ASSERT_NE(state, nullptr);
    int row = 0;
    for (const failedrequests::Failure& f : failedrequests::kFailures) {
        SCOPED_TRACE(f.name);
        // The languages take turns by row, starting again from the first when there are more
        // failures than languages. The row is counted up further down, so row 0 uses language 0.
        const QString language =
            QString::fromLatin1(failedrequests::kLanguages[row % std::size(failedrequests::kLanguages)]);
        Translator::setLanguage(language);
        route("GET /api/floor/s1", f.answer);
        // Taken before Retry is pressed, so the wait below sees the new request and not an earlier
        // one.
        const int before = requestsTo("GET /api/floor/s1");
        if (row++ > 0) {
            // Forgets what the previous row reported, so this row's message is counted on its own.
            failure_notice::reset();
            messages.clear();
            ASSERT_TRUE(failedrequests::pressRetry(state));
            ASSERT_TRUE(testutil::waitUntil([&] { return requestsTo("GET /api/floor/s1") > before; }));
        }
        // A request that hangs fails once the manual clock is moved on, so the test does not sit
        // through the real time limit.
        ASSERT_TRUE(failedrequests::failsWithin(state, f.hangs, [&](int ms) { uiTime->advance(ms); }));
        failedrequests::expectToldOnceInPlace(messages, window.get(), language);
        if (f.hangs) screenshot(QStringLiteral("failed_handheld_floor"));
    }
    route("GET /api/floor/s1",
          json(QJsonObject{
              {"tableList", QJsonArray{QJsonObject{{"id", "t1"}, {"name", "A1"}, {"tableStatus", "sent"}}}}}));
    ASSERT_TRUE(failedrequests::pressRetry(state));
    ASSERT_TRUE(testutil::waitUntil([&] { return state->phase() == LoadState::Phase::Loaded; }));
    EXPECT_TRUE(state->content()->isVisible());
}

}  // namespace
