// The counter's list pages on an order server that fails their first load: each failure shows
// once, where the data would be, in the page's language; no spinner outlives the load's bound;
// Retry loads once the server answers again.
#include <optional>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "reports_fixture.h"
#include "services/http/api_service/tip_pool_api/tip_pool_api.h"
#include "support/event_loop_idle.h"
#include "support/manual_event_clock.h"
#include "support/short_time_out.h"
#include "ui/general/landscape_pos/pages/payout_page/payout_page.h"
#include "ui/general/landscape_pos/widgets/landscape_pos_routes.h"
#include "ui/kit/failure_notice.h"
#include "ui/kit/load_state.h"
#include "ui/kit/ui_clock.h"
#include "ui/shared_widgets/status_alerts.h"
#include "ui/shell/overlay_host.h"

using namespace reportstest;

namespace {

struct LoadPage {
    const char* path;
    const char* load;  // the request of its first load, "METHOD /path"
    const char* good;  // a good answer to it
    const char* loadStateName;
    // How the page is reached when pushing its path is not all (arguments, a tab).
    std::function<void(Router&)> reach = {};
    // The page draws placeholder rows of its own in place of the spinner while it loads.
    bool placeholders = false;
};

void payoutHistory(Router& router)
{
    router.push(QStringLiteral("/payout"));
    if (auto* payouts = qobject_cast<PayoutPage*>(router.currentPage())) payouts->selectTab(PayoutTab::history);
}

void customerHistory(Router& router)
{
    Customer customer;
    customer.id = QStringLiteral("c-1");
    customer.fName = QStringLiteral("Ann");
    router.push(OrderHistoryRoute(customer));
}

const LoadPage kPages[] = {
    {"/summary", "GET /api/report/summary/orders", "[]", "SummaryLoad"},
    {"/cc-transaction", "GET /v2/creditcard/transactions/unbatched", "[]", "CcTransactionLoad"},
    {"/tip-pool", "GET /v2/tippooling", "[]", "TipPoolListLoad"},
    {"/online-order", "GET /v2/external-order", "{}", "OnlineOrderLoad"},
    {"/payout", "GET /api/payout", "[]", "PayoutHistoryLoad", payoutHistory},
    {"/customer-order-history", "GET /api/order/customer", "[]", "OrderHistoryLoad", customerHistory},
    {"/dispatch", "GET /v3/order/dispatch", "[]", "DispatchLoad", {}, true},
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

class CounterFailures : public ReportsTest {
public:
    using ReportsTest::click;
    using ReportsTest::shown;
    bool formOpen() const
    {
        for (QWidget* w : window->findChildren<QWidget*>(QStringLiteral("TipPoolFormName")))
            if (w->isVisible()) return true;
        return false;
    }

protected:
    void TearDown() override
    {
        setUiClock(nullptr);
        ReportsTest::TearDown();
    }

    // The home page, the manager signed in, the test clock in place, then the page.
    void openOnClock(const QString& path, const std::function<void(Router&)>& reach = {})
    {
        openWindow<LandscapePOS>();
        ASSERT_TRUE(testutil::waitUntil([this] {
            auto* content = find(QStringLiteral("MainPageContent"));
            return content && content->isVisible() && currentStoreData();
        }));
        window->container().set(cardTerminalOperationsProvider, std::shared_ptr<CardTerminalOperations>(terminals));
        ASSERT_TRUE(gatetest::signIn(*window, QStringLiteral("Anne")));
        setUiClock(clock);
        if (reach)
            reach(window->router());
        else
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

class FailedLoadsTest : public CounterFailures, public ::testing::WithParamInterface<LoadPage> {};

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
            if (QLatin1String(page.load) != QLatin1String("GET /api/payout"))
                routeJson("GET /api/payout", QJsonArray{});
            const int asked = countOf(QString::fromLatin1(page.load));
            openOnClock(QString::fromLatin1(page.path), page.reach);
            auto* state = shown<LoadState>(QString::fromLatin1(page.loadStateName));
            ASSERT_NE(state, nullptr);
            ASSERT_TRUE(testutil::waitUntil([&] { return countOf(QString::fromLatin1(page.load)) > asked; }));
            if (failure.waitsForTheBound) {
                // Unanswered: the spinner turns until the bound runs out.
                EXPECT_TRUE(state->isLoading());
                EXPECT_NE(state->findChild<QWidget*>(QStringLiteral("LoadStateSpinner"))->isVisible(),
                          page.placeholders);
                EXPECT_EQ(state->content()->isVisible(), page.placeholders);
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
            if (row == 2)
                screenshot(QStringLiteral("failed_load_counter_%1").arg(QString::fromLatin1(page.path).mid(1)));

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

// A page's main action on a failing order server: one readable message in the page's language
// (in place for a reload, an alert for a save), no spinner or mask once it is over, and the same
// action works once the server answers again.
struct PageAction {
    const char* name;
    const char* path;
    const char* load;  // the page's first load, answered well
    const char* good;
    const char* request;   // what the action sends
    const char* answered;  // a good answer to it
    // Opens what the action needs and starts it.
    std::function<void(CounterFailures&)> start;
    // The failure as said: a toast's key, or none when it shows in place (a load state's strip).
    const char* toastKey;
};

class FailedActionsTest : public CounterFailures, public ::testing::WithParamInterface<PageAction> {
protected:
    bool visible(const QString& name) const
    {
        for (QWidget* w : window->findChildren<QWidget*>(name))
            if (w->isVisible()) return true;
        return false;
    }
};

void pressRefresh(CounterFailures& t)
{
    ASSERT_TRUE(t.click(QStringLiteral("OrdersOverviewRefresh")));
}

void createPool(CounterFailures& t)
{
    if (!t.formOpen()) {
        ASSERT_TRUE(t.click(QStringLiteral("TipPoolCreateButton")));
        auto* name = t.shown<QLineEdit>(QStringLiteral("TipPoolFormName"));
        ASSERT_NE(name, nullptr);
        name->setText(QStringLiteral("Patio"));
    }
    ASSERT_TRUE(t.click(QStringLiteral("TipPoolFormSubmit")));
}

const PageAction kActions[] = {
    {"OverviewRefresh", "/orders-overview", "GET /api/order/date", "[]", "GET /api/order/date", "[]", pressRefresh,
     nullptr},
    {"TipPoolCreate", "/tip-pool", "GET /v2/tippooling", "[]", "POST /v2/tippooling",
     R"({"id": "tp-9", "name": "Patio", "description": "", "created": "2026-03-07T14:05:09", "enabled": true,
         "contributions": []})",
     createPool, "tipPoolPage.createFailed"},
};

TEST_P(FailedActionsTest, OneReadableMessageNoMaskAfterwardsThenItWorks)
{
    const PageAction& action = GetParam();
    int row = 0;
    for (const Failure& failure : kFailures) {
        const QString language = QString::fromLatin1(kLanguages[row++ % std::size(kLanguages)]);
        SCOPED_TRACE(std::string(action.name) + ", " + failure.name + ", " + language.toStdString());
        failure_notice::reset();
        Translator::setLanguage(language);
        routes.clear();
        route(QString::fromLatin1(action.load), Answer::json(200, action.good));
        route("GET /api/report/last-closeout-time", Answer::text(200, "2026-03-09T23:00:00"));
        openOnClock(QString::fromLatin1(action.path));
        // An unanswered save runs into the client's time-out; a reload into the load's bound. Only
        // then is the time-out short: on a loaded machine it would also cut answers that come.
        std::optional<ShortTimeOut> saves;
        if (failure.waitsForTheBound) saves.emplace(TipPoolApi().client(), 300);
        ASSERT_TRUE(testutil::waitUntil([&] { return countOf(QString::fromLatin1(action.load)) > 0; }));
        ASSERT_TRUE(testutil::waitUntilIdle());

        route(QString::fromLatin1(action.request), failure.answer);
        const int asked = countOf(QString::fromLatin1(action.request));
        action.start(*this);
        ASSERT_TRUE(testutil::waitUntil([&] { return countOf(QString::fromLatin1(action.request)) > asked; }));
        LoadState* state = action.toastKey ? nullptr : shown<LoadState>(QStringLiteral("OrdersOverviewLoad"));
        if (failure.waitsForTheBound && state) clock->advance(state->boundMs());
        auto& host = window->overlays();
        QString said;
        if (state) {
            ASSERT_TRUE(testutil::waitUntil([&] { return state->hasFailed(); }));
            said = state->findChild<QLabel*>(QStringLiteral("LoadStateStripText"))->text();
        } else {
            ASSERT_TRUE(testutil::waitUntil([&] { return host.look() == OverlayHost::Look::Message; }, 10000));
            said = host.lookText();
        }
        ASSERT_TRUE(testutil::waitUntilIdle());

        // Exactly one message, readable, in the page's language; no mask and no spinner left.
        EXPECT_EQ(openAlerts(), 0) << "the client's alert gave way";
        const QString expected = action.toastKey ? Translator::tr(QString::fromLatin1(action.toastKey), language)
                                                 : Translator::tr(QStringLiteral("loadState.failed"), language);
        EXPECT_EQ(said, expected);
        EXPECT_FALSE(said.contains(QStringLiteral("500")));
        EXPECT_FALSE(said.contains(QStringLiteral("not served")));
        EXPECT_NE(host.look(), OverlayHost::Look::Loading);
        EXPECT_EQ(host.busyHolds(), 0);
        if (state) EXPECT_FALSE(state->findChild<QWidget*>(QStringLiteral("LoadStateSpinner"))->isVisible());
        if (row == 2) screenshot(QStringLiteral("failed_action_counter_%1").arg(QString::fromLatin1(action.name)));

        // Back: the same action goes through.
        route(QString::fromLatin1(action.request), Answer::json(200, action.answered));
        host.dismiss();
        const int before = countOf(QString::fromLatin1(action.request));
        if (state) {
            ASSERT_TRUE(click(QStringLiteral("LoadStateStripRetry")));
            ASSERT_TRUE(testutil::waitUntil([&] { return !state->isLoading() && !state->hasFailed(); }));
        } else {
            action.start(*this);
            ASSERT_TRUE(testutil::waitUntil([&] { return !visible(QStringLiteral("TipPoolFormDialog")); }, 10000));
        }
        EXPECT_GT(countOf(QString::fromLatin1(action.request)), before);
        EXPECT_EQ(openAlerts(), 0);
        EXPECT_EQ(host.busyHolds(), 0);
        setUiClock(nullptr);
        window.reset();
    }
}

INSTANTIATE_TEST_SUITE_P(CounterActions, FailedActionsTest, ::testing::ValuesIn(kActions),
                         [](const ::testing::TestParamInfo<PageAction>& info) { return std::string(info.param.name); });

}  // namespace
