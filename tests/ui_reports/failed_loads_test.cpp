// The counter's list pages on an order server that fails their first load: each failure shows
// once, where the data would be, in the page's language; no spinner outlives the load's bound;
// Retry loads once the server answers again.
#include <QLabel>
#include <QPushButton>

#include "reports_fixture.h"
#include "support/event_loop_idle.h"
#include "support/manual_event_clock.h"
#include "ui/kit/failure_notice.h"
#include "ui/kit/load_state.h"
#include "ui/kit/ui_clock.h"
#include "ui/shell/overlay_host.h"
#include "ui/shared_widgets/status_alerts.h"

using namespace reportstest;

namespace {

struct LoadPage {
    const char* path;
    const char* load;  // the request of its first load, "METHOD /path"
    const char* good;  // a good answer to it
    const char* loadStateName;
};

const LoadPage kPages[] = {
    {"/summary", "GET /api/report/summary/orders", "[]", "SummaryLoad"},
    {"/cc-transaction", "GET /v2/creditcard/transactions/unbatched", "[]", "CcTransactionLoad"},
    {"/tip-pool", "GET /v2/tippooling", "[]", "TipPoolListLoad"},
    {"/online-order", "GET /v2/external-order", "{}", "OnlineOrderLoad"},
};

struct Failure {
    const char* name;
    Answer answer;
    bool waitsForTheBound;
};

const Failure kFailures[] = {
    {"the connection dropped", Answer::drop(), false},
    {"a 500 with the server's own text", Answer::text(500, "fake order server: not served"), false},
    {"no answer in time", Answer::hang(), true},
    {"a cut reply", Answer::cut(200, R"([{"id": "t-1", "amount": 12.5}, {"id": "t-)"), false},
};

const char* const kLanguages[] = {"en_US", "es-MX", "zh-Hans"};

class FailedLoadsTest : public ReportsTest, public ::testing::WithParamInterface<LoadPage> {
protected:
    void TearDown() override
    {
        setUiClock(nullptr);
        ReportsTest::TearDown();
    }

    // The home page, the manager signed in, the test clock in place, then the page.
    void openOnClock(const QString& path)
    {
        openWindow<LandscapePOS>();
        ASSERT_TRUE(testutil::waitUntil([this] {
            auto* content = find(QStringLiteral("MainPageContent"));
            return content && content->isVisible() && currentStoreData();
        }));
        window->container().set(cardTerminalOperationsProvider, std::shared_ptr<CardTerminalOperations>(terminals));
        ASSERT_TRUE(gatetest::signIn(*window, QStringLiteral("Anne")));
        setUiClock(clock);
        window->router().push(path);
        ASSERT_TRUE(waitForRoute(path));
    }

    // The failure alerts open on the window now.
    int openAlerts() const
    {
        int n = 0;
        for (Overlay* o : window->overlays().overlays()) {
            auto* alert = qobject_cast<StatusAlert*>(o);
            if (alert && !alert->isFinished() && alert->kind() == StatusAlert::Kind::Failed) ++n;
        }
        return n;
    }

    std::shared_ptr<ManualEventClock> clock = std::make_shared<ManualEventClock>();
};

TEST_P(FailedLoadsTest, OneReadableFailureInItsPlaceThenRetry)
{
    const LoadPage& page = GetParam();
    int row = 0;
    {
        for (const Failure& failure : kFailures) {
            const QString language = QString::fromLatin1(kLanguages[row++ % std::size(kLanguages)]);
            SCOPED_TRACE(std::string(page.path) + ", " + failure.name + ", " + language.toStdString());
            failure_notice::reset();
            Translator::setLanguage(language);
            routes.clear();
            route(QString::fromLatin1(page.load), failure.answer);
            route("GET /api/report/last-closeout-time", Answer::text(200, "2026-03-09T23:00:00"));
            routeJson("GET /api/payout", QJsonArray{});
            const int asked = countOf(QString::fromLatin1(page.load));
            openOnClock(QString::fromLatin1(page.path));
            auto* state = shown<LoadState>(QString::fromLatin1(page.loadStateName));
            ASSERT_NE(state, nullptr);
            ASSERT_TRUE(testutil::waitUntil([&] { return countOf(QString::fromLatin1(page.load)) > asked; }));
            if (failure.waitsForTheBound) {
                // Unanswered: the spinner turns until the bound runs out.
                EXPECT_TRUE(state->isLoading());
                EXPECT_TRUE(state->findChild<QWidget*>(QStringLiteral("LoadStateSpinner"))->isVisible());
                clock->advance(state->boundMs());
            }
            ASSERT_TRUE(testutil::waitUntil([&] { return state->hasFailed(); }));
            // The client's report had its turn: it gave way to the failure in place.
            ASSERT_TRUE(testutil::waitUntilIdle());
            EXPECT_EQ(openAlerts(), 0);
            auto* spinner = state->findChild<QWidget*>(QStringLiteral("LoadStateSpinner"));
            EXPECT_FALSE(spinner->isVisible());
            auto* message = state->findChild<QLabel*>(QStringLiteral("LoadStateFailedText"));
            ASSERT_TRUE(message->isVisible());
            EXPECT_EQ(message->text(), Translator::tr(QStringLiteral("loadState.failed"), language));
            EXPECT_FALSE(message->text().contains(QStringLiteral("500")));
            EXPECT_FALSE(message->text().contains(QStringLiteral("not served")));
            if (row == 2) screenshot(QStringLiteral("failed_load_counter_%1").arg(QString::fromLatin1(page.path).mid(1)));

            route(QString::fromLatin1(page.load), Answer::json(200, page.good));
            const int before = countOf(QString::fromLatin1(page.load));
            auto* retry = state->findChild<QPushButton*>(QStringLiteral("LoadStateRetry"));
            ASSERT_TRUE(retry->isVisible());
            QTest::mouseClick(retry, Qt::LeftButton);
            ASSERT_TRUE(testutil::waitUntil([&] { return !state->isLoading() && !state->hasFailed(); }));
            EXPECT_GT(countOf(QString::fromLatin1(page.load)), before);
            EXPECT_EQ(openAlerts(), 0);
            setUiClock(nullptr);
            window.reset();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(CounterPages, FailedLoadsTest, ::testing::ValuesIn(kPages),
                         [](const ::testing::TestParamInfo<LoadPage>& info) {
                             std::string name;
                             for (const char* c = info.param.path + 1; *c; ++c)
                                 if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                             return name;
                         });

}  // namespace
