/*
 * Runs the customer-facing route in a real window whose outside partners are local fakes and whose
 * UI clock moves only when a test advances it. SetUp starts the fakes, points the static service
 * settings at their ports, opens the window on an empty host page and then loads terminal and
 * store settings. A test holds an order first, then calls open(), which pushes the route in a
 * coroutine and keeps its result in a shared Route. From there it clicks through the pages and
 * reads what the fakes received. TearDown puts the static settings back, since they would
 * otherwise carry over into the next test.
 */
#pragma once

// The customer-facing pages on a counter POS window at its design size, with the full-screen
// overlay layer, the fake order server, the fake MagTek bridge and gateway, and the fake Codepay
// hub, all on 127.0.0.1. The route is opened the way the card tender opens it and its result kept.

#include <gtest/gtest.h>

#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>

#include "models/general/staff/staff.h"
#include "providers/payment_adjustments.h"
#include "services/http/api_service/codepay_api/codepay_config.h"
#include "services/http/api_service/codepay_api/codepay_service.h"
#include "services/http/api_service/codepay_api/ecr_hub_ws_client.h"
#include "services/http/api_service/magtek_api/magtek_api.h"
#include "services/http/api_service/magtek_api/magtek_bridge.h"
#include "services/http/api_service/send_e_receipt/send_e_receipt.h"
#include "support/card_record.h"
#include "support/fake_ecr_hub.h"
#include "support/fake_http_peer.h"
#include "support/manual_event_clock.h"
#include "support/test_keys.h"
#include "ui/general/landscape_pos/pages/customer_facing_page/customer_facing_page.h"
#include "ui/general/landscape_pos/pages/customer_facing_page/pages/customer_facing_run.h"
#include "ui/general/landscape_pos/pages/customer_facing_page/pages/signature_page.h"
#include "ui/general/landscape_pos/pages/customer_facing_page/pages/tip_selection_page.h"
#include "ui/general/landscape_pos/widgets/pos_staff_passcode.h"
#include "ui/kit/debounce.h"
#include "ui/kit/ui_clock.h"
#include "ui/shared_widgets/signature_widget.h"
#include "ui/shell/route_args.h"
#include "ui_payment/card_tender_fixture.h"

namespace customerfacingtest {

using cardtender::compact;
using cardtender::orderJson;
using cardtender::OrderShape;
using cardtender::parse;

class CustomerFacingTest : public CounterPosUiTest {
protected:
    // An empty page at "/", there so that the customer-facing route has something to lie on and
    // return to. SetUp waits for its object name to know the window is up.
    class HostPage : public Page {
    public:
        explicit HostPage(const PageContext& c) : Page(c) { setObjectName(QStringLiteral("CustomerFacingHost")); }
    };

    // A failed ASSERT in here ends SetUp and skips the test body, but TearDown still runs, so it
    // must cope with a window or fake that never came up.
    void SetUp() override
    {
        CounterPosUiTest::SetUp();
        // Installed before the window opens, so that timers started by its pages already run on
        // the manual clock.
        clock = std::make_shared<ManualEventClock>();
        setUiClock(clock);
        // Short waits keep the silent reader retries from slowing the tests; TearDown passes zeros
        // again.
        TipSelectionPage::setRetryTimingsForTesting(1, 1);

        // Answers the record, signature and receipt calls here and returns nullopt for other
        // paths. The flags and the paid order are read through `this` at each request, so a test
        // may change them after SetUp.
        server.setHandler([this](const FakeOrderServer::Request& r) -> std::optional<FakeOrderServer::Answer> {
            if (r.rawPath == "/v2/payment/credit-card") {
                // Answered, but without the payment: the order as it was.
                if (recordWithoutPayment) return FakeOrderServer::Answer::json(200, compact(orderJson({})));
                // The answer is built from the request body, so the recorded payment matches what
                // the page sent for that sale.
                return FakeOrderServer::Answer::json(200, cardrecord::withCardPayment(compact(paidOrder), r.body));
            }
            if (r.rawPath.endsWith("/signature")) return FakeOrderServer::Answer::json(200, "{}");
            if (r.rawPath.endsWith("/receipt/send")) return FakeOrderServer::Answer::json(200, "{}");
            return std::nullopt;
        });
        const QString local = QStringLiteral("http://127.0.0.1:%1").arg(server.port());
        SendEReceipt::setHosts(local, local);

        ASSERT_TRUE(bridge.start());
        ASSERT_TRUE(proxy.start());
        proxy.expectedBranch = "br-1";
        MagtekBridge::setPortForTesting(bridge.port());
        // The fake gateway's own certificate is handed over with its port, because the client has
        // to accept a certificate made for the test.
        MagtekApi::setGatewayForTesting(QStringLiteral("127.0.0.1"), proxy.port(), {proxy.certificate()});

        ASSERT_TRUE(hub.start());
        ECRHubWsClient::setPortForTesting(hub.port());
        // The Codepay settings come from a file named in the environment, so one is written into a
        // temporary directory that goes away with the fixture.
        ASSERT_TRUE(keyDir.isValid());
        QFile key(keyDir.filePath(QStringLiteral("codepay_key")));
        ASSERT_TRUE(key.open(QIODevice::WriteOnly));
        key.write("app_id=tt1a2b3c4d5e6f7a8b\ngateway=https://127.0.0.1:9\n" + testkeys::rsaPair().pkcs8Pem);
        // Closed before anyone reads it, so the buffered text is on disk by the time the path is
        // published.
        key.close();
        key.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        // The environment belongs to the whole process, which is why TearDown unsets the variable
        // again.
        qputenv(CodepayConfig::kFileEnvironment, key.fileName().toLocal8Bit());

        // Just two routes: the host at "/" and the page under test, which gets its amount through
        // the typed route arguments.
        std::vector<RouteEntry> routes{{QStringLiteral("/"),
                                        QStringLiteral("HostRoute"),
                                        [](const RouteInfo&, const PageContext& c) -> Page* { return new HostPage(c); },
                                        {},
                                        true},
                                       {QStringLiteral("/customer-facing"),
                                        QStringLiteral("CustomerFacingRoute"),
                                        route_args::pageWith<CustomerFacingPage, CustomerFacingRouteArgs>(),
                                        {},
                                        false}};
        openWindow<RoleWindow>(Role::Pos, QSizeF(2048, 1536), routes, overlayUiFeedback);
        ASSERT_TRUE(waitFor(QStringLiteral("CustomerFacingHost")));
        layer = new OverlayPresenter(window->context(), window.get());

        // These need the window: setTerminal reads and writes through its container, and setStore
        // uses the container once there is a window.
        setTerminal(QStringLiteral("magtek"));
        setStore([](TipsSetting&) {});
        // The order as the server returns it after a full payment: nothing left to pay and marked
        // paid.
        paidOrder = orderJson({});
        paidOrder["balanceAmount"] = 0.0;
        paidOrder["orderStatus"] = "paid";
    }
    void TearDown() override
    {
        // The coroutines from open() hold a plain pointer to the window's router, so they are
        // dropped before the base class tears down.
        tasks.clear();
        // Debounced actions are kept by tag outside the pages. One still pending from this test
        // could fire in, or swallow a tap of, the next one.
        for (const QString& tag : {TipSelectionPage::kDoneTag, TipSelectionPage::kRetryTag, SignaturePage::kDoneTag,
                                   QStringLiteral("sendTextReceipt"), PosStaffPasscode::kDebounceTag})
            Debouncer::cancel(tag);
        TipSelectionPage::setRetryTimingsForTesting(0, 0);
        MagtekBridge::setPortForTesting(0);
        MagtekApi::setGatewayForTesting(QString(), 0, {});
        CodepayService::resetForTesting();
        ECRHubWsClient::setPortForTesting(0);
        ECRHubWsClient::setGiveUpForTesting(nullptr);
        qunsetenv(CodepayConfig::kFileEnvironment);
        CounterPosUiTest::TearDown();
        // Cleared after the base class is done, so the manual clock stays in place for as long as
        // pages may still stop their timers on it.
        setUiClock(nullptr);
    }

    void setTerminal(const QString& type)
    {
        // Reads the current setting, changes a few fields and writes the whole back, so the other
        // terminal settings keep their values.
        PosTerminalSetting setting = window->container().read(posTerminalSettingsProvider);
        setting.paymentSetting.terminalType = type;
        setting.paymentSetting.ipAddress = QStringLiteral("127.0.0.1");
        setting.paymentSetting.magtekSetting = QStringLiteral("Current Screen");
        setting.deviceSetting.secondDisplaySignature = false;
        window->container().notifier(posTerminalSettingsProvider)->setPosTerminalSetting(setting);
    }
    // Staff Ann may open the payment page, Bo may not; a 3 % card surcharge unless changed.
    void setStore(const std::function<void(TipsSetting&)>& change)
    {
        // The two staff entries differ in accessPaymentPage, the right that decides whether a
        // passcode lets the sale be cancelled.
        auto staff = [](int id, const char* nick, const char* pin, bool payment) {
            return QJsonObject{{"id", id},
                               {"nickName", nick},
                               {"posPin", pin},
                               {"permissionsList",
                                QJsonArray{QJsonObject{
                                    {"staffType", QJsonObject{{"takeOrder", true}, {"accessPaymentPage", payment}}}}}}};
        };
        const QJsonObject json{{"staffs", QJsonArray{staff(1, "Ann", "1111", true), staff(2, "Bo", "2222", false)}}};
        auto data = std::make_shared<Data>(Data::fromJson(parse(compact(json))));
        TipsSetting tips;
        tips.paymentAdjustmentType = 0;
        tips.ccSurchargeFlag = 0;
        tips.ccSurchargeValue = 3;
        // Runs after the defaults are filled in, so a test can override any of them.
        change(tips);
        data->tipsSetting = tips;
        PrinterSetting printer;
        data->printerSetting = printer;
        StoreSnapshot::Parts parts;
        parts.data = data;
        // The staff list goes into the snapshot twice, inside the data and as a part of its own;
        // both come from the same parsed JSON.
        parts.staffs = data->staffs;
        auto snapshot = std::make_shared<const StoreSnapshot>(std::move(parts));
        // Through the window's own holder once there is one, so its screens and flows hear of it.
        if (window)
            window->container().notifier(storeSnapshotProvider)->swap(std::move(snapshot));
        else
            testutil::swapStoreSnapshot(std::move(snapshot));
    }
    Order hold(const OrderShape& shape)
    {
        // Going through text makes the held order one that has been parsed, as an order from the
        // server would be.
        const Order order = Order::fromJson(parse(compact(orderJson(shape))));
        // EXPECT rather than ASSERT, here and in open(), because a fatal assertion can't be used
        // in a function that returns a value. The test goes on after a failure.
        EXPECT_TRUE(testutil::runTask(window->container().notifier(takingOrderProvider)->setOrder(order)));
        return order;
    }
    // Two suggestions, 15 % (the default) and 20 % of a base of 50.
    void offerTips()
    {
        // The amounts are written out, not computed: 15 % of 50 is 7.50 and 20 % is 10.00. They
        // fit a held order of 50, and must be set before open() for the default to count from the
        // start.
        TipSelection fifteen{15.0, 7.5, 0, true};
        TipSelection twenty{20.0, 10.0, 1, false};
        window->container().notifier(tipSelectProvider)->setState(QList<TipSelection>{fifteen, twenty});
    }

    // Shared by the coroutine and the test, so it lives until both have let go of it.
    struct Route {
        bool done = false;
        RouteResult result;
    };
    // Opens "/customer-facing" for `amount` as the card tender does and waits for the tip page.
    std::shared_ptr<Route> open(double amount)
    {
        auto route = std::make_shared<Route>();
        // Everything the coroutine needs is passed as a parameter, which is copied into its frame.
        // Captures would live in this temporary lambda, which is gone by the time the route closes
        // and the coroutine resumes.
        tasks.push_back([](Router* router, double a, std::shared_ptr<Route> r) -> QCoro::Task<> {
            auto pushed = router->pushForResult(CustomerFacingRoute(a));
            r->result = co_await pushed;
            // Set last, so a test that sees done can read the result at once.
            r->done = true;
        }(&window->router(), amount, route));
        EXPECT_TRUE(waitFor(QStringLiteral("TipSelectionPage")));
        return route;
    }

    CustomerFacingPage* host() const { return find<CustomerFacingPage>(QStringLiteral("CustomerFacingPage")); }
    // Looked up afresh at each call and null once the route has closed, so tests use it while the
    // page is open.
    CustomerFacingRun* run() const { return host() ? host()->findChild<CustomerFacingRun*>() : nullptr; }
    // The held order's sale of unknown outcome, kept by its CardSale in the window.
    std::optional<CardSale::Sale> unsettledSale() const
    {
        const OrderPtr order = window->container().read(takingOrderProvider);
        return order ? cardSaleFor(window->container(), order->id)->unsettledSale() : std::nullopt;
    }
    // -1 stands for no page and matches none of the run's page constants, so waitForIndex keeps
    // waiting instead of failing on a null host.
    int index() const { return host() ? host()->currentIndex() : -1; }
    bool waitForIndex(int i, int ms = 10000) const
    {
        return testutil::waitUntil([&] { return index() == i; }, ms);
    }

    // A stroke on the pad; whether the pad can export it yet.
    bool sign()
    {
        auto* page = find<SignaturePage>(QStringLiteral("SignaturePage"));
        if (!page) return false;
        page->controller()->addPoint({10, 10}, true);
        page->controller()->addPoint({60, 30}, false);
        // The Done button needs an exportable picture, so tests assert this result before they
        // click it.
        return page->controller()->toPngBytes().has_value();
    }

    QList<Json> bodiesTo(const QByteArray& suffix) const
    {
        // Matches the end of the path, so ids in front of "/signature" don't matter. Bodies keep
        // the order of arrival: first() is the earliest call.
        QList<Json> out;
        for (const auto& r : server.requests())
            if (r.rawPath.endsWith(suffix)) out << parse(r.body);
        return out;
    }
    int cardReads() const
    {
        int n = 0;
        for (const auto& r : bridge.requests) n += r.path == "/device/pay" ? 1 : 0;
        return n;
    }
    QStringList alerts() const { return cardtender::openAlerts(*window); }
    void closeAlerts() { cardtender::closeAllAlerts(*window); }
    std::optional<OverlayRequest> layerState() const { return window->container().read(overlayProvider); }
    PosStaffPasscode* gate() const
    {
        // A gate that has finished may still be listed among the overlays, so it is passed over.
        for (auto* o : window->overlays().overlays())
            if (auto* g = qobject_cast<PosStaffPasscode*>(o); g && !g->isFinished()) return g;
        return nullptr;
    }
    void enterPasscode(const QString& digits)
    {
        // A failed ASSERT here leaves just this helper, not the calling test, which then fails at
        // its own next check.
        ASSERT_TRUE(testutil::waitUntil([&] {
            auto* g = gate();
            auto* field = g ? g->findChild<QLineEdit*>(QStringLiteral("PosPasscodeField")) : nullptr;
            return field && field->isVisible();
        }));
        PosStaffPasscode* g = gate();
        // The whole list of button names is built first: "1111" becomes four taps on the button
        // for 1 and then Enter.
        for (const QString& name : [&] {
                 QStringList names;
                 for (const QChar d : digits) names << QStringLiteral("PosPasscodeNumberButton_") + d;
                 names << QStringLiteral("PosPasscodeEnterButton");
                 return names;
             }()) {
            auto* b = g->findChild<QAbstractButton*>(name);
            ASSERT_NE(b, nullptr) << name.toStdString();
            QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
        }
    }
    QString labelText(const QString& name) const
    {
        // A missing label gives a text no page shows, so a comparison fails with a readable
        // message instead of a crash.
        auto* l = find<QLabel>(name);
        return l ? l->text() : QStringLiteral("<none>");
    }

    FakeMagtekBridge bridge;
    FakeMagensaProxy proxy;
    FakeEcrHub hub;
    QTemporaryDir keyDir;
    // Shared with the UI clock set in SetUp; advancing it here is what makes a page's timer fire.
    std::shared_ptr<ManualEventClock> clock;
    // When true, the server answers the record call with success but returns an order that lacks
    // the payment.
    bool recordWithoutPayment = false;
    QJsonObject paidOrder;
    OverlayPresenter* layer = nullptr;
};

}  // namespace customerfacingtest
