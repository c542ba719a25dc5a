#pragma once

// The card tender on a counter POS window at its design size, with the full-screen overlay layer
// of the counter POS, a stand-in for the customer-facing pages, a fake PAX terminal and the fake
// order server on 127.0.0.1. The terminal can approve exactly what it was asked for (`echo`), and
// the order server records card payments unless told to fail.

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "flows/pax_sale_frames.h"
#include "local_storage/local_storage.h"
#include "models/orvo/data/data.h"
#include "models/orvo/store_snapshot.h"
#include "providers/pos_terminal_settings.h"
#include "providers/shared_state_providers.h"
#include "providers/taking_order.h"
#include "services/http/api_service/pax_api/pax_api.h"
#include "services/orvo/customer_facing_display_relay.h"
#include "support/card_record.h"
#include "support/fake_order_server.h"
#include "support/fake_pax_terminal.h"
#include "support/json_text.h"
#include "support/store_snapshot_support.h"
#include "support/ui/order_json.h"
#include "support/ui/recording_relay.h"
#include "support/ui/role_ui_test.h"
#include "ui/counter_pos_fixture.h"
#include "ui/general/landscape_pos/widgets/card_tender.h"
#include "ui/general/landscape_pos/widgets/overlay_widget.h"
#include "ui/general/landscape_pos/widgets/payment_process_popup.h"
#include "ui/shared_widgets/status_alerts.h"
#include "ui/ui_fixture.h"
#include "utils/translator.h"

namespace cardtender {

using testutil::compact;
using testutil::parse;

using paxsale::paxAnswer;
using paxsale::readSale;
using paxsale::SaleFrame;
using paxsale::saveRecorded;

// Order o-1: the total and balance, its tips and gratuity, to go unless a table is given.
struct OrderShape {
    double total = 50;
    double tips = 0;
    double gratuity = 0;
    QString table;  // a table makes a "stay" order dine-in
    QString id = QStringLiteral("o-1");
};

inline QJsonObject orderJson(const OrderShape& s)
{
    return OrderJson(s.id)
        .number("12")
        .status("open")
        .taxedTotal(s.total, 2.0)
        .balance(s.total)
        .tips(s.tips)
        .gratuity(s.gratuity)
        .tableOrToGo(s.table);
}

// The open outcome alerts of the window, lowest first, as "FailedAlert: text".
inline QStringList openAlerts(RoleWindow& window)
{
    QStringList out;
    for (auto* o : window.overlays().overlays())
        if (auto* a = qobject_cast<StatusAlert*>(o); a && !a->isFinished())
            out << a->objectName() + ": " + a->message();
    return out;
}
inline void closeAllAlerts(RoleWindow& window)
{
    for (auto* o : window.overlays().overlays())
        if (qobject_cast<StatusAlert*>(o)) o->finish();
    QCoreApplication::processEvents();
}

class CardTenderTest : public CounterPosUiTest {
protected:
    class HostPage : public Page {
    public:
        explicit HostPage(const PageContext& c) : Page(c) { setObjectName(QStringLiteral("CardTenderHost")); }
    };
    class CustomerFacingStandIn : public Page {
    public:
        explicit CustomerFacingStandIn(const PageContext& c) : Page(c)
        {
            setObjectName(QStringLiteral("CustomerFacingStandIn"));
        }
    };

    void SetUp() override
    {
        CounterPosUiTest::SetUp();
        ASSERT_TRUE(terminal.start());
        PaxApi::setPortForTesting(terminal.port());
        // The echo answers once the frame is read, before the fake takes its script.
        QObject::connect(&terminal, &FakePaxTerminal::requestSeen, &terminal, [this] {
            if (echo && terminal.script.isEmpty() && !terminal.frames.isEmpty())
                terminal.script.append({200, echoAnswer(readSale(terminal.frames.last()))});
        });
        server.setHandler([this](const FakeOrderServer::Request& r) -> std::optional<FakeOrderServer::Answer> {
            if (r.rawPath == "/v2/payment/credit-card") {
                if (recordFailures > 0) {
                    --recordFailures;
                    return FakeOrderServer::Answer::json(500, R"({"message":"Order server unavailable"})");
                }
                if (auto lost = saveRecorded(saved, loseRecordAnswers, r)) return lost;
                return FakeOrderServer::Answer::json(200, cardrecord::withCardPayment(compact(paidOrder), r.body));
            }
            // The order's card transactions: those it saved.
            if (r.rawPath == "/api/creditcard/transactions/order") {
                if (lookupFailures > 0) {
                    --lookupFailures;
                    return FakeOrderServer::Answer::json(500, R"({"message":"Order server unavailable"})");
                }
                return FakeOrderServer::Answer::json(200, QJsonDocument(saved).toJson(QJsonDocument::Compact));
            }
            if (r.rawPath == "/api/order" && r.method == "GET")
                return FakeOrderServer::Answer::json(200, compact(paidOrder));
            if (r.rawPath.startsWith("/v2/creditcard/transaction/"))
                return FakeOrderServer::Answer::json(
                    200, R"({"POSReferenceNumber":"R-1","status":"Approved","totalAmount":51.12})");
            return std::nullopt;
        });

        std::vector<RouteEntry> routes{
            {QStringLiteral("/"),
             QStringLiteral("HostRoute"),
             [](const RouteInfo&, const PageContext& c) -> Page* { return new HostPage(c); },
             {},
             true},
            {QStringLiteral("/customer-facing"),
             QStringLiteral("CustomerFacingRoute"),
             [](const RouteInfo&, const PageContext& c) -> Page* { return new CustomerFacingStandIn(c); },
             {},
             false}};
        openWindow<RoleWindow>(Role::Pos, QSizeF(2048, 1536), routes, overlayUiFeedback);
        ASSERT_TRUE(waitFor(QStringLiteral("CardTenderHost")));
        // The counter POS's full-screen overlay, as its root sets it up.
        layer = new OverlayPresenter(window->context(), window.get());

        relay = std::make_shared<RecordingRelay>();
        window->container().set(customerFacingDisplayRelayProvider, std::shared_ptr<CustomerFacingDisplayRelay>(relay));
        setTerminal([](PosTerminalSetting&) {});
        setStore([](TipsSetting&, PrinterSetting&) {});
        tender = new CardTender(window->context(), find<QWidget>(QStringLiteral("CardTenderHost")));
        tender->setReconnectAlertDelayMs(0);
        paidOrder = orderJson({});
        paidOrder["balanceAmount"] = 0.0;
        paidOrder["orderStatus"] = "paid";
    }
    void TearDown() override
    {
        tasks.clear();
        PaxApi::setPortForTesting(0);
        PaxApi::setTimeScaleForTesting(1000);
        PaxApi::setGiveUpForTesting(nullptr);
        CounterPosUiTest::TearDown();
    }

    // PAX at 127.0.0.1 asking for tips and signatures; `change` adjusts it.
    void setTerminal(const std::function<void(PosTerminalSetting&)>& change)
    {
        PosTerminalSetting setting = window->container().read(posTerminalSettingsProvider);
        setting.paymentSetting.terminalType = QStringLiteral("pax");
        setting.paymentSetting.ipAddress = QStringLiteral("127.0.0.1");
        setting.paymentSetting.requestTip = true;
        setting.paymentSetting.requestSignature = true;
        setting.paymentSetting.magtekSetting = QStringLiteral("None");
        setting.deviceSetting.secondDisplaySignature = false;
        change(setting);
        window->container().notifier(posTerminalSettingsProvider)->setPosTerminalSetting(setting);
    }
    // A 3 % card surcharge and card slips printed on their own; `change` adjusts them.
    void setStore(const std::function<void(TipsSetting&, PrinterSetting&)>& change)
    {
        TipsSetting tips;
        tips.paymentAdjustmentType = 0;
        tips.ccSurchargeFlag = 0;
        tips.ccSurchargeValue = 3;
        PrinterSetting printer;
        printer.ccInSalesReceipt = false;
        change(tips, printer);
        auto data = std::make_shared<Data>();
        data->tipsSetting = tips;
        data->printerSetting = printer;
        StoreSnapshot::Parts parts;
        parts.data = data;
        Printer till;
        till.id = QStringLiteral("p1");
        till.name = QStringLiteral("Till");
        parts.printers.insert(till.id, till);
        auto snapshot = std::make_shared<const StoreSnapshot>(std::move(parts));
        // Through the window's own holder once there is one, so its screens and flows hear of it.
        if (window)
            window->container().notifier(storeSnapshotProvider)->swap(std::move(snapshot));
        else
            testutil::swapStoreSnapshot(std::move(snapshot));
    }

    Order hold(const OrderShape& shape)
    {
        const Order order = Order::fromJson(parse(compact(orderJson(shape))));
        EXPECT_TRUE(testutil::runTask(window->container().notifier(takingOrderProvider)->setOrder(order)));
        return order;
    }

    // The approval of exactly what the frame asked for; `duplicate` answers it as already done.
    QByteArray echoAnswer(const SaleFrame& s) const
    {
        return paxAnswer(echoCode, QStringLiteral("APPROVED"), s.amountCents + s.tipCents, s.tipCents,
                         QStringLiteral("T-9"), s.reference);
    }

    struct Run {
        bool done = false;
        bool paid = false;
    };
    // Starts a card payment; the test answers its dialogs while it runs.
    std::shared_ptr<Run> start(const Order& order, double amount)
    {
        auto run = std::make_shared<Run>();
        tasks.push_back([](CardTender* t, Order o, double a, std::shared_ptr<Run> r) -> QCoro::Task<> {
            auto payment = t->doCreditPayment(std::move(o), a);
            r->paid = co_await payment;
            r->done = true;
        }(tender, order, amount, run));
        return run;
    }
    // A card payment to its end; none when it did not end in time.
    std::optional<bool> pay(const Order& order, double amount)
    {
        auto run = start(order, amount);
        if (!testutil::waitUntil([&] { return run->done; }, 10000)) return std::nullopt;
        return run->paid;
    }

    QList<Json> recordBodies() const
    {
        QList<Json> bodies;
        for (const auto& r : server.requests())
            if (r.rawPath == "/v2/payment/credit-card") bodies << parse(r.body);
        return bodies;
    }
    int requestsTo(const QByteArray& prefix) const
    {
        int n = 0;
        for (const auto& r : server.requests()) n += r.rawPath.startsWith(prefix) ? 1 : 0;
        return n;
    }

    // The open outcome alerts, lowest first, as "FailedAlert: text".
    QStringList alerts() const { return openAlerts(*window); }
    void closeAlerts() { closeAllAlerts(*window); }
    // Whether a tap in the middle of the widget reaches it (nothing covers it).
    bool reachable(QWidget* widget) const
    {
        if (!widget || !widget->isVisible()) return false;
        QWidget* hit = window->childAt(window->mapFromGlobal(widget->mapToGlobal(widget->rect().center())));
        return hit && (hit == widget || widget->isAncestorOf(hit));
    }
    std::optional<OverlayRequest> layerState() const { return window->container().read(overlayProvider); }

    FakePaxTerminal terminal;
    bool echo = true;
    QString echoCode = QStringLiteral("000000");
    int recordFailures = 0;
    bool loseRecordAnswers = false;
    int lookupFailures = 0;
    QJsonArray saved;  // the card payments the order server holds
    QJsonObject paidOrder;
    std::shared_ptr<RecordingRelay> relay;
    OverlayPresenter* layer = nullptr;
    CardTender* tender = nullptr;
};

}  // namespace cardtender
