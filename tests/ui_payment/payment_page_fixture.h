#pragma once

// The payment page in a counter POS window on a fake order server and a fake receipt printer
// (both on 127.0.0.1). The routes the page leaves to are plain stand-in pages named after their
// route, so a test reads where the page went. The server holds one order (`held`), answers its
// reload, the split group, the schedule question, the party, the card transactions and the
// send, and keeps every request.

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QVBoxLayout>

#include "local_storage/local_storage.h"
#include "models/general/pos_terminal_setting/pos_terminal_setting.h"
#include "models/orvo/data/data.h"
#include "models/orvo/store_snapshot.h"
#include "providers/pos_terminal_settings.h"
#include "providers/shared_state_providers.h"
#include "providers/taking_order.h"
#include "providers/udp_event_manager.h"
#include "receipts/receipt_pool.h"
#include "services/flows/order_completion.h"
#include "support/escpos_decoder.h"
#include "support/event_frame_encoder.h"
#include "support/fake_printer.h"
#include "support/json_text.h"
#include "support/store_snapshot_support.h"
#include "support/ui/order_json.h"
#include "support/ui/role_ui_test.h"
#include "ui/counter_pos_fixture.h"
#include "ui/general/landscape_pos/pages/payment_page/payment_page.h"
#include "ui/general/landscape_pos/pages/payment_page/widgets/payment_page_state.h"
#include "ui/general/landscape_pos/widgets/landscape_pos_routes.h"
#include "ui/general/landscape_pos/widgets/overlay_widget.h"
#include "ui/general/landscape_pos/widgets/payment_complete_dialog.h"
#include "ui/shared_widgets/status_alerts.h"
#include "ui/ui_fixture.h"
#include "ui_payment/payment_page_store.h"
#include "utils/log_service.h"
#include "utils/test_hosts.h"
#include "utils/translator.h"

namespace paypage {

using testutil::compact;
using testutil::parse;

// A page standing in for a route the payment page leaves to.
class RouteStandIn : public Page {
public:
    RouteStandIn(const PageContext& c, const QString& name) : Page(c)
    {
        setObjectName(name + QStringLiteral("StandIn"));
        auto* column = new QVBoxLayout(this);
        column->addWidget(new QLabel(name, this));
    }
};

// An order of a split group as the group's list gives it.
inline QJsonObject splitOrder(const QString& id, const QString& status, const QString& group = QStringLiteral("g-1"))
{
    return OrderJson(id)
        .status(status)
        .group(group)
        .total(10.0)
        .created("2026-12-15T10:00:00.000")
        .set("createdTimeForDisplay", "2026-12-15T10:00:00.000");
}

inline QJsonObject payment(const QString& type, double amount, const QString& reference = {})
{
    QJsonObject p{{"paymentType", type}, {"amount", amount}};
    if (!reference.isEmpty()) p["posReferenceNumber"] = reference;
    return p;
}

// Order o-1: "to go", number 57, two lines (one unsent), paid 25.00 of 23.50 in cash.
inline QJsonObject paidOrder()
{
    const QJsonArray lines{QJsonObject{{"id", "d-1"},
                                       {"menuItemID", 1},
                                       {"menuItemName", "Wings"},
                                       {"quantity", 2},
                                       {"price", 8.0},
                                       {"sendStatus", "sent"}},
                           QJsonObject{{"id", "d-2"},
                                       {"menuItemID", 2},
                                       {"menuItemName", "Cola"},
                                       {"quantity", 1},
                                       {"price", 7.5},
                                       {"sendStatus", "new"}}};
    return OrderJson("o-1")
        .number("57")
        .type("to go")
        .status("paid")
        .subtotal(23.5)
        .total(23.5)
        .set("paidAmount", 25.0)
        .set("changeAmount", 1.5)
        .balance(0.0)
        .created("2026-12-15T10:00:00.000")
        .payments(QJsonArray{payment("cash", 25.0)})
        .lines(lines);
}

class PaymentPageTest : public CounterPosUiTest {
protected:
    PaymentPageTest() : CounterPosUiTest(false) {}
    // The address the settings give the printer; the fake listens behind it.
    static constexpr const char* kPrinterIp = "10.0.0.9";

    void SetUp() override
    {
        CounterPosUiTest::SetUp();
        ASSERT_TRUE(printer.isListening());
        Translator::setLanguage(QStringLiteral("en_US"));
        LocalStorage::setIsDemoMode(false);
        OrderCompletion::setLocalPrintDelayForTesting(0);
        receipttest::pool();
        receipttest::printerPorts().insert(QString::fromLatin1(kPrinterIp), printer.port());
        testhosts::mapForTests(QString::fromLatin1(kPrinterIp), printer.port());
        applyStore();
        terminal([](PosTerminalSetting&) {});
        held = paidOrder();
        server.setHandler([this](const FakeOrderServer::Request& r) { return serve(r); });
        LogService::setSink([](const QString&, const QString& line) {
            if (qEnvironmentVariableIsSet("PP_DEBUG")) qWarning("%s", qPrintable(line));
        });
    }
    void TearDown() override
    {
        CounterPosUiTest::TearDown();
        LogService::setSink({});
        testhosts::clearForTests();
        Clock::setCurrent(nullptr);
        OrderCompletion::setLocalPrintDelayForTesting(1000);
        LocalStorage::setIsDemoMode(false);
    }

    // The store with the printer setting and the other setting as the test made them.
    void applyStore()
    {
        // Through the window's own holder once there is one, so its screens and flows hear of it.
        if (window)
            window->container().notifier(storeSnapshotProvider)->swap(printingStore(printerSetting, otherSetting));
        else
            testutil::swapStoreSnapshot(printingStore(printerSetting, otherSetting));
    }

    // The terminal's settings: the fake printer as its sales printer, then the test's change.
    void terminal(const std::function<void(PosTerminalSetting&)>& change)
    {
        PosTerminalSetting setting;
        setting.localPrinterSetting.printByServer = false;
        setting.localPrinterSetting.isBOPrinterFormat = false;
        setting.localPrinterSetting.salesPrinters = {
            receipttest::option(QStringLiteral("p1"), QString::fromLatin1(kPrinterIp))};
        setting.localPrinterSetting.runnerPrinters = {};
        setting.localPrinterSetting.packerPrinters = {};
        change(setting);
        LocalStorage::setPosTerminalSetting(setting);
        if (window) window->container().notifier(posTerminalSettingsProvider)->setPosTerminalSetting(setting);
    }

    // ---- the fake order server ----
    std::optional<FakeOrderServer::Answer> serve(const FakeOrderServer::Request& r)
    {
        using A = FakeOrderServer::Answer;
        const QString path = QString::fromUtf8(r.rawPath);
        if (onRequest) onRequest(r);
        if (r.method == "GET" && path == "/api/order") {
            ++reloads;
            return held.isEmpty() ? A::empty(404) : A::json(200, compact(held));
        }
        if (path.startsWith("/v2/order/split/")) return A::json(200, compact(splitOrders));
        if (path == "/api/order/schedule")
            return scheduled
                       ? A::json(200, compact(QJsonObject{{"orderId", "o-1"}, {"sendTime", "2026-12-15T18:00:00.000"}}))
                       : A::empty(404);
        if (path == "/v2/details/send/unsent") return A::json(200, compact(held));
        if (path.startsWith("/v2/order/party/")) return party.isEmpty() ? A::empty(404) : A::json(200, compact(party));
        if (path == "/v2/party/clear" || path == "/v2/party/bar/clear") return A::json(200, "true");
        if (path.startsWith("/v2/creditcard/transaction/"))
            return transaction.isEmpty() ? A::empty(404) : A::json(200, compact(transaction));
        if (path == "/api/creditcard/transactions/order") return A::json(200, compact(transactions));
        if (path.startsWith("/api/order/lock/")) {
            const QString id = path.mid(16);
            return others.contains(id) ? A::json(200, compact(others[id])) : A::empty(404);
        }
        if (path == "/api/order/unlock") return A::empty(200);
        if (r.method == "POST" && path == "/api/order") return A::json(200, compact(createdOrder));
        return std::nullopt;
    }
    QStringList requestsTo(const QString& prefix) const
    {
        QStringList out;
        for (const auto& r : server.requests())
            if (QString::fromUtf8(r.rawPath).startsWith(prefix)) out << QString::fromUtf8(r.method + ' ' + r.target());
        return out;
    }
    int countOf(const QString& prefix) const { return int(requestsTo(prefix).size()); }

    // ---- the window ----
    void openPaymentPage()
    {
        std::vector<RouteEntry> routes;
        auto standIn = [](const QString& name) {
            return [name](const RouteInfo&, const PageContext& c) -> Page* { return new RouteStandIn(c, name); };
        };
        for (const auto& [path, name] :
             std::vector<std::pair<QString, QString>>{{"/", "MainRoute"},
                                                      {"/taking-order", "TakingOrderRoute"},
                                                      {"/dine-in", "DineInRoute"},
                                                      {"/customer-info", "CustomerInfoRoute"},
                                                      {"/split-check", "SplitCheckRoute2"},
                                                      {"/online-order", "OnlineOrderRoute"}})
            routes.push_back({path, name, standIn(name), {}, path == QLatin1String("/")});
        routes.push_back({QStringLiteral("/payment"),
                          QStringLiteral("PaymentRoute"),
                          [](const RouteInfo&, const PageContext& c) -> Page* { return new PaymentPage(c); },
                          {},
                          false});
        openWindow<RoleWindow>(Role::Pos, QSizeF(2048, 1536), routes, overlayUiFeedback);
        window->container()
            .notifier(posTerminalSettingsProvider)
            ->setPosTerminalSetting(*LocalStorage::posTerminalSetting());
        window->container().set(displayWindowListenersProvider, display);
        ASSERT_TRUE(counterpostest::signInAs(window->container(), QStringLiteral("Ann")));
        if (receiptChoiceBeforeOpen)
            window->container().notifier(isNoReceiptProvider)->setState(*receiptChoiceBeforeOpen);
        hold(held);
        for (const QString& path : pathsBelow) ASSERT_TRUE(window->router().push(path));
        ASSERT_TRUE(window->router().push(QStringLiteral("/payment")));
        ASSERT_TRUE(waitForRoute(QStringLiteral("/payment")));
        page = qobject_cast<PaymentPage*>(window->router().currentPage());
        ASSERT_NE(page, nullptr);
        // The start-up refresh of the split group has been asked.
        ASSERT_TRUE(testutil::waitUntil(
            [&] { return countOf("/v2/order/split/") > 0 || LocalStorage::isDemoMode() || held.isEmpty(); }));
        QCoreApplication::processEvents();
    }
    void hold(const QJsonObject& order)
    {
        if (order.isEmpty()) return;
        ASSERT_TRUE(testutil::runTask(
            window->container().notifier(takingOrderProvider)->setOrder(Order::fromJson(parse(compact(order))))));
    }
    OrderPtr heldOrder() const { return window->container().read(takingOrderProvider); }

    // Starts the completion as a tender does; the flag turns true when it has ended.
    std::shared_ptr<bool> startCompletion()
    {
        auto done = std::make_shared<bool>(false);
        tasks.push_back([](PaymentPageState* state, std::shared_ptr<bool> done) -> QCoro::Task<> {
            auto completing = state->onOrderCompleted();
            co_await completing;
            *done = true;
        }(page->state(), done));
        return done;
    }
    // Runs the completion and waits for its end, answering the dialog with that button as soon
    // as it opens (none: the completion is expected to end without a dialog).
    void completeAndAnswer(std::optional<QString> answerWith = QStringLiteral("PaymentCompleteDoneButton"))
    {
        const auto done = startCompletion();
        if (answerWith) {
            ASSERT_TRUE(waitForOverlay(QStringLiteral("PaymentCompleteDialog"), 10000)) << "no completion dialog";
            ASSERT_TRUE(answer(QStringLiteral("PaymentCompleteDialog"), *answerWith));
        }
        ASSERT_TRUE(testutil::waitUntil([&] { return *done; }, 10000)) << "the completion did not end";
    }
    PaymentCompleteDialog* completeDialog() const
    {
        for (auto* o : window->overlays().overlays())
            if (auto* d = qobject_cast<PaymentCompleteDialog*>(o); d && !d->isFinished()) return d;
        return nullptr;
    }
    int openDialogs(const QString& name) const
    {
        int n = 0;
        for (auto* o : window->overlays().overlays())
            if (o->objectName() == name && !o->isFinished()) ++n;
        return n;
    }
    QStringList alerts() const
    {
        QStringList out;
        for (auto* o : window->overlays().overlays())
            if (auto* a = qobject_cast<StatusAlert*>(o); a && !a->isFinished()) out << a->message();
        return out;
    }

    // An order-server event addressed to this terminal.
    static void event(const QString& kind, const QString& data)
    {
        UdpEventManager::_decodeMessage(eventframetest::frame(
            eventframetest::eventRecord(QStringLiteral("co-1"), kind, data, {QStringLiteral("till-7")})));
    }

    // Every value the full-screen overlay took while the test watched, none as "".
    void recordOverlay()
    {
        window->container().watch(
            overlayProvider, &overlayWatcher,
            std::function<void(const std::optional<OverlayRequest>&)>([this](const std::optional<OverlayRequest>& r) {
                overlayShown << (r ? r->arguments.value("label").toString() : QString());
            }));
    }

    // ---- the printer ----
    // The jobs the printer received since the last look, once there are `expected` of them
    // (queued ones are delivered), sorted: "drawer" for a job that only opens the drawer, else
    // "receipt: " or "drawer+receipt: " and its printed lines. (The drawer is kicked on a
    // connection of its own, which may end after a receipt sent later.)
    QStringList printedJobs(int expected)
    {
        EXPECT_TRUE(testutil::waitUntil([&] {
            receipttest::pool().doPrintJobs();  // the ticks of the queue
            return printer.received().size() >= seenJobs + expected && !receipttest::pool().hasRunningPasses();
        })) << "jobs delivered: "
            << printer.received().size() - seenJobs;
        QStringList out;
        for (; seenJobs < printer.received().size(); ++seenJobs) out << describe(printer.received()[seenJobs]);
        out.sort();
        return out;
    }
    // Connections the printer took and jobs still queued for it, whether looked at or not.
    qsizetype jobsMade() const { return printer.acceptedCount() + queuedJobs(); }
    static QString describe(const QByteArray& bytes)
    {
        namespace esc = testutil::escpos;
        const esc::Decoded decoded = esc::decode(bytes);
        const QStringList texts = decoded.texts();
        const bool drawer = !decoded.all<esc::Drawer>().isEmpty();
        QStringList shown;
        for (const QString& t : texts)
            if (!t.trimmed().isEmpty()) shown << t.simplified();
        if (shown.isEmpty()) return drawer ? QStringLiteral("drawer") : QStringLiteral("empty");
        return (drawer ? QStringLiteral("drawer+receipt: ") : QStringLiteral("receipt: ")) +
               shown.join(QStringLiteral(" | "));
    }
    qsizetype queuedJobs() const { return receipttest::pool().queuedJobIds(QString::fromLatin1(kPrinterIp)).size(); }

    testutil::FakeEscPosPrinter printer{QHostAddress(QStringLiteral("127.0.0.1"))};
    std::shared_ptr<DisplayWindowListeners> display = std::make_shared<DisplayWindowListeners>();
    PrinterSetting printerSetting = [] {
        PrinterSetting s;
        s.autoSalesReceipt = true;
        return s;
    }();
    PosOtherSetting otherSetting;
    QJsonObject held;
    QJsonObject createdOrder = OrderJson("o-new").type("to go").status("open");
    QJsonArray splitOrders;
    QJsonObject party;
    QJsonObject transaction;
    QJsonArray transactions;
    QHash<QString, QJsonObject> others;
    bool scheduled = false;
    int reloads = 0;
    std::optional<bool> receiptChoiceBeforeOpen;  // left by an earlier payment
    QStringList pathsBelow;                       // routes pushed between the home page and the payment page
    std::function<void(const FakeOrderServer::Request&)> onRequest;
    QPointer<PaymentPage> page;
    qsizetype seenJobs = 0;
    QObject overlayWatcher;
    QStringList overlayShown;
};

}  // namespace paypage
