// The table side with the order server failing its menu load (the store configuration, on its
// home), and its actions that send: the staff's send, the confirm a server's passcode approves,
// and the check-out call. Each failure: one message in the page's language, no spinner past the
// bound and no mask once the request ended, and the load or the action goes through once the
// server is back.
#include <gtest/gtest.h>

#include <optional>

#include <QLineEdit>
#include <QPushButton>

#include "../ui/failed_requests.h"
#include "../ui_table_side_order/order_fixture.h"
#include "services/http/api_service/order_detail_api/order_detail_api.h"
#include "services/orvo/notification_service.h"
#include "support/short_time_out.h"
#include "table_side_fixture.h"
#include "ui/general/tablet_order/pages/home_page/tablet_order_home_page.h"
#include "ui/general/tablet_order/pages/view_order_page/tablet_order_view_order_page.h"
#include "ui/general/tablet_order/widgets/tablet_order_routes.h"
#include "ui/kit/failure_notice.h"
#include "ui/shared_pages/passcode_page.h"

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
    ASSERT_TRUE(failedrequests::tapWhereShown(home()->findChild<QWidget*>(QStringLiteral("TabletOrderHomeGear")),
                                              window.get()));
    EXPECT_TRUE(waitForRoute(QStringLiteral("/password")));
}

INSTANTIATE_TEST_SUITE_P(TableSide, TableSideFailedRequests, ::testing::ValuesIn(failedrequests::kFailures),
                         failedrequests::rowName);

// ---- the actions that send ----

class TableSideActionFailures;

struct SendingAction {
    const char* name;
    const char* mode;
    bool newLines;
    const char* request;
    // Presses the action on the view-order page up to its request.
    bool (*press)(TableSideActionFailures&, TabletOrderViewOrderPage*);
    // Whether the action shows it went through.
    bool (*done)(TableSideActionFailures&, TabletOrderViewOrderPage*);
    // The client the request goes out on.
    std::shared_ptr<HttpClient> (*client)();
};

class TableSideActionFailures
    : public ordertest::TableSideOrderTest,
      public ::testing::WithParamInterface<std::tuple<SendingAction, failedrequests::Failure>> {
public:
    using TableSideOrderTest::click;
    using TableSideOrderTest::current;
    using TableSideOrderTest::waitForOverlay;
    using TableSideOrderTest::waitForRoute;
    using TableSideOrderTest::waitForToast;
    OverlayHost& host() const { return window->overlays(); }

    TabletOrderViewOrderPage* openViewOrder(const SendingAction& a)
    {
        setMode(QLatin1String(a.mode), [](TabletOrderSetting& s) {
            s.staffId = 9;
            s.userLockedTableSection = std::make_shared<FloorSectionTable>();
            s.userLockedTableSection->name = QStringLiteral("14");
        });
        openTablet();
        holdOrder(order(QJsonArray{ordertest::line("d-1", 101, 2, a.newLines ? "new" : "sent")}));
        window->router().push(TabletOrderViewOrderRoute(std::nullopt));
        EXPECT_TRUE(waitForRoute(QStringLiteral("/view-order")));
        return current<TabletOrderViewOrderPage>();
    }
};

bool pressConfirm(TableSideActionFailures& t, TabletOrderViewOrderPage*)
{
    return t.click(QStringLiteral("ViewOrderPageConfirm"));
}

// The confirm asks for a server's code first; a code of one who may take orders sends.
bool pressConfirmWithCode(TableSideActionFailures& t, TabletOrderViewOrderPage* page)
{
    if (t.current<PasscodePage>() == nullptr) {
        if (!t.click(QStringLiteral("ViewOrderPageConfirm")) || !t.waitForRoute(QStringLiteral("/password")))
            return false;
    }
    auto* passcode = t.current<PasscodePage>();
    if (!passcode) return false;
    passcode->entry()->setText(QStringLiteral("3333"));
    page->checkPasscode(passcode->entry());
    return true;
}

bool pressCheckOut(TableSideActionFailures& t, TabletOrderViewOrderPage*)
{
    return t.click(QStringLiteral("ViewOrderPageConfirm")) && t.click(QStringLiteral("ViewOrderPageCheckOutOk"));
}

bool linesSent(TableSideActionFailures& t, TabletOrderViewOrderPage* page)
{
    return testutil::waitUntil([&] { return t.current<TabletOrderViewOrderPage>() == page && page->rows().isEmpty(); });
}

bool sentWithToast(TableSideActionFailures& t, TabletOrderViewOrderPage* page)
{
    return linesSent(t, page) && t.waitForToast(Translator::tr(QStringLiteral("kiosk.tableOrderSentTitle")));
}

// The call has no word of its own once it went out.
bool calledQuietly(TableSideActionFailures& t, TabletOrderViewOrderPage*)
{
    return testutil::waitUntilIdle() && t.host().look() == OverlayHost::Look::Hidden;
}

std::shared_ptr<HttpClient> sendClient()
{
    return OrderDetailApi().client();
}

const SendingAction kSendingActions[] = {
    {"staffSend", "staffOrder", true, "POST /v2/details/send/new", pressConfirm, linesSent, sendClient},
    {"confirmWithCode", "useTableSide", true, "POST /v2/details/send/new", pressConfirmWithCode, sentWithToast,
     sendClient},
    {"checkOut", "useTableSide", false, "POST /v2/notification", pressCheckOut, calledQuietly,
     NotificationService::callClient},
};

TEST_P(TableSideActionFailures, SayOnceLeaveNoMaskAndGoThroughOnceTheServerIsBack)
{
    const auto& [action, f] = GetParam();
    const QString language = failedrequests::languageOf(f);
    Translator::setLanguage(language);
    failure_notice::reset();
    auto* page = openViewOrder(action);
    ASSERT_NE(page, nullptr);
    // Short only for the request that never answers: on a loaded machine it would cut answers too.
    std::optional<ShortTimeOut> quick;
    if (f.hangs) quick.emplace(action.client(), 300);
    const QByteArray request(action.request);
    route(request, f.answer);
    // A lost answer is read back: the server still has the lines unsent.
    const QJsonObject unsent = order(QJsonArray{ordertest::line("d-1", 101, 2, "new")});
    route("GET /api/order", ordertest::json(unsent));
    failedrequests::Messages messages(window->overlays(), window.get());
    ASSERT_TRUE(action.press(*this, page));
    ASSERT_TRUE(testutil::waitUntil([&] { return requestsTo(request) == 1; }));
    ASSERT_TRUE(testutil::waitUntil([&] { return !messages.all().isEmpty(); }, 10000)) << "the failure said nothing";
    ASSERT_TRUE(testutil::waitUntilIdle());
    ASSERT_NO_FATAL_FAILURE(failedrequests::expectToldOnce(messages, language));
    EXPECT_NE(window->overlays().look(), OverlayHost::Look::Loading);
    EXPECT_FALSE(failedrequests::anySpinner(window.get()));
    if (f.hangs) screenshot(QStringLiteral("failed_table_side_") + QLatin1String(action.name));

    // The server is back: the same action goes through.
    quick.reset();
    window->overlays().dismiss();
    const QJsonObject sent = order(QJsonArray{ordertest::line("d-1", 101, 2, "sent")});
    route(request, request.endsWith("notification") ? Answer::json(200, R"({"id":"n-1"})") : ordertest::json(sent));
    route("GET /api/order", ordertest::json(sent));
    serveOrder(sent);
    ASSERT_TRUE(action.press(*this, page));
    ASSERT_TRUE(testutil::waitUntil([&] { return requestsTo(request) == 2; }));
    EXPECT_TRUE(action.done(*this, page));
}

INSTANTIATE_TEST_SUITE_P(TableSide, TableSideActionFailures,
                         ::testing::Combine(::testing::ValuesIn(kSendingActions),
                                            ::testing::ValuesIn(failedrequests::kFailures)),
                         [](const auto& info) {
                             std::string name = std::get<0>(info.param).name;
                             for (const char* c = std::get<1>(info.param).name; *c; ++c)
                                 if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                             return name;
                         });

}  // namespace
