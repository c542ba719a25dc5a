#pragma once

// The payment page's action column in a host page of its own on a counter POS window, with the
// page state whose completion and split-order reload the test counts. The order server is a fake
// on 127.0.0.1 answering every order change with the held order (or a canned answer by path);
// sales receipts go to a fake ESC/POS printer on 127.0.0.1.

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "local_storage/local_storage.h"
#include "models/general/menu/menu_item.h"
#include "models/general/menu/menu_item_links.h"
#include "models/general/pos_terminal_setting/pos_terminal_setting.h"
#include "models/orvo/data/data.h"
#include "models/orvo/store_snapshot.h"
#include "providers/shared_state_providers.h"
#include "providers/taking_order.h"
#include "providers/udp_event_manager.h"
#include "receipts/receipt_pool.h"
#include "services/orvo/staff_service.h"
#include "support/escpos_decoder.h"
#include "support/fake_printer.h"
#include "support/json_text.h"
#include "support/store_snapshot_support.h"
#include "support/ui/order_json.h"
#include "support/ui/payment_column_host.h"
#include "support/ui/role_ui_test.h"
#include "ui/counter_pos_fixture.h"
#include "ui/general/landscape_pos/pages/payment_page/widgets/payment_page_middle.h"
#include "ui/general/landscape_pos/pages/payment_page/widgets/payment_page_state.h"
#include "ui/general/landscape_pos/widgets/pos_staff_passcode.h"
#include "ui/kit/debounce.h"
#include "ui/staff_gate_support.h"
#include "ui/ui_fixture.h"
#include "utils/translator.h"

namespace paytest {

using testutil::compact;
using testutil::parse;

class ActionsHost : public PaymentColumnHost {
public:
    explicit ActionsHost(const PageContext& c)
        : PaymentColumnHost(c, QStringLiteral("PaymentActionsHost"), {.pageBackground = true})
    {
        state->fetchSplitOrders = [this](QString groupId) -> QCoro::Task<> {
            fetched.append(groupId);
            co_return;
        };
        auto* left = new QLabel(QStringLiteral("order column"), this);
        left->setAlignment(Qt::AlignCenter);
        left->setFixedWidth(w(420));
        row->addWidget(left);
        middle = new PaymentPageMiddle(c, state, this);
        middle->setFixedWidth(w(72));
        row->addWidget(middle);
        row->addSpacing(w(12));
        auto* right = new QLabel(QStringLiteral("tender column"), this);
        right->setAlignment(Qt::AlignCenter);
        row->addWidget(right, 1);
    }
    PaymentPageMiddle* middle;
    QStringList fetched;
};

class PaymentActionsTest : public CounterPosUiTest {
protected:
    void SetUp() override
    {
        CounterPosUiTest::SetUp();
        PaymentPageMiddle::printNoticeMs = 1000;
        applyStore();
        useSalesPrinter();
        server.setFallback(FakeOrderServer::Answer::json(200, "true"));
        server.setHandler([this](const FakeOrderServer::Request& r) -> std::optional<FakeOrderServer::Answer> {
            const QString path = QString::fromUtf8(r.rawPath);
            if (const auto it = answers.constFind(path); it != answers.constEnd()) return *it;
            if (path.startsWith("/api/order") || path.startsWith("/v2/order") || path.startsWith("/v2/details") ||
                path.startsWith("/api/details") || path.startsWith("/v3/payment") || path.contains("promo"))
                return FakeOrderServer::Answer::json(200, compact(held));
            return std::nullopt;
        });
        std::vector<RouteEntry> routes{
            {QStringLiteral("/"),
             QStringLiteral("HostRoute"),
             [](const RouteInfo&, const PageContext& c) -> Page* { return new ActionsHost(c); },
             {},
             true},
            {QStringLiteral("/split-check"),
             QStringLiteral("SplitRoute"),
             [](const RouteInfo&, const PageContext& c) -> Page* {
                 auto* p = new Page(c);
                 p->setObjectName(QStringLiteral("SplitStandIn"));
                 return p;
             },
             {},
             false}};
        openWindow<RoleWindow>(Role::Pos, QSizeF(2048, 1536), routes, overlayUiFeedback);
        ASSERT_TRUE(waitFor(QStringLiteral("PaymentActionsHost")));
        signIn(QStringLiteral("Ann"));
    }
    void TearDown() override
    {
        Debouncer::cancel(PosStaffPasscode::kDebounceTag);
        CounterPosUiTest::TearDown();
        UdpEventManager::resetForTesting();
        LocalStorage::setIsDemoMode(false);
        qunsetenv(eventframe::kKeyEnvironment);
    }

    static QJsonObject staffJson(int id, const QString& nick, const QString& pin, QJsonObject flags)
    {
        return gatetest::staffJson(id, nick, pin, std::move(flags));
    }

    // Staff Ann (every right used here), Bo (only orders, but an employee discount); one discount
    // and one surcharge preset; a sales printer "p1" with its receipt format.
    void applyStore()
    {
        const QJsonObject all{{"discountAll", true},  {"discountEmployee", true},  {"employeeDiscount", 15},
                              {"surcharge", true},    {"tipAdjust", true},         {"taxExempt", true},
                              {"combineOrder", true}, {"printUnsentReceipt", true}};
        QJsonObject data{
            {"staffs",
             QJsonArray{staffJson(1, "Ann", "1111", all), staffJson(2, "Bo", "2222", {{"employeeDiscount", 15}})}},
            {"discountSetting",
             QJsonArray{QJsonObject{{"id", "ds-1"}, {"name", "Happy Hour"}, {"rate", 10}, {"rateType", 1}}}},
            {"surchargeSetting",
             QJsonArray{QJsonObject{{"id", "ss-1"}, {"name", "Patio"}, {"rate", 2}, {"rateType", 0}}}},
            {"printers",
             QJsonArray{QJsonObject{{"id", "p1"},
                                    {"name", "Front"},
                                    {"virtualReceiptID", "vr"},
                                    {"printToLocal", true},
                                    {"languages", QJsonArray{QJsonObject{{"languageID", 1}, {"orderIndex", 1}}}}}}},
            {"virtualReceipts", QJsonArray{QJsonObject{{"id", "vr"}, {"salesReceiptID", "s1"}}}},
            {"salesReceipt", QJsonArray{QJsonObject{{"id", "s1"},
                                                    {"showOrder", true},
                                                    {"orderItemSize", 12},
                                                    {"showPaymentInfo", true},
                                                    {"subtotalSize", 10},
                                                    {"totalAmtSize", 12}}}}};
        auto parsed = std::make_shared<Data>(Data::fromJson(parse(compact(data))));
        StoreSnapshot::Parts parts;
        parts.data = parsed;
        parts.staffs = parsed->staffs;
        for (const Printer& p : parsed->printers) parts.printers.insert(p.id, p);
        for (const auto& [id, name] : {std::pair{7, "Wings"}, std::pair{8, "Fries"}}) {
            auto item = std::make_shared<MenuItem>();
            item->id = id;
            MenuItemName row;
            row.languageID = 1;
            row.localName = QString::fromLatin1(name);
            item->nameList << row;
            parts.menuItemMap.insert(id, item);
        }
        auto snapshot = std::make_shared<const StoreSnapshot>(std::move(parts));
        // Through the window's own holder once there is one, so its screens and flows hear of it.
        if (window)
            window->container().notifier(storeSnapshotProvider)->swap(std::move(snapshot));
        else
            testutil::swapStoreSnapshot(std::move(snapshot));
    }
    void useSalesPrinter()
    {
        receipttest::printerPorts().insert(printer.host(), printer.port());
        receipttest::pool();
        PosTerminalSetting setting;
        setting.localPrinterSetting.printByServer = false;
        setting.localPrinterSetting.isBOPrinterFormat = false;
        setting.localPrinterSetting.salesPrinters = {receipttest::option(QStringLiteral("p1"), printer.host())};
        LocalStorage::setPosTerminalSetting(setting);
    }

    void signIn(const QString& nick) { ASSERT_TRUE(gatetest::signIn(*window, nick)); }

    static QJsonObject line(const QString& id, int itemId, const QString& status, int quantity = 1)
    {
        return QJsonObject{{"id", id},
                           {"menuItemID", itemId},
                           {"quantity", quantity},
                           {"price", 10.0},
                           {"subtotalAmount", 10.0 * quantity},
                           {"sendStatus", status}};
    }
    // Order o-1 (stay, open) with the lines given; by default one sent line of Wings.
    static QJsonObject order(QJsonArray lines = {}, QJsonObject extra = {})
    {
        if (lines.isEmpty()) lines.append(line("d-1", 7, "sent", 2));
        return OrderJson("o-1")
            .number("12")
            .status("open")
            .type("stay")
            .table("T4")
            .guests(2)
            .subtotal(20.0)
            .set("preDiscountSubtotalAmount", 20.0)
            .total(20.0)
            .created("2024-03-14T18:00:00Z")
            .lines(lines)
            .merge(extra);
    }
    static QJsonObject splitOrder(const QString& id, int sequence, const QString& status = "open")
    {
        return OrderJson(id)
            .group("g-1")
            .set("orderGroupSequenceNumber", sequence)
            .status(status)
            .type("stay")
            .created("2024-03-14T18:00:00Z")
            .set("createdTimeForDisplay", "2024-03-14T18:00:00Z");
    }
    void hold(const QJsonObject& o)
    {
        held = o;
        ASSERT_TRUE(testutil::runTask(
            window->container().notifier(takingOrderProvider)->setOrder(Order::fromJson(parse(compact(o))))));
        QCoreApplication::processEvents();
    }
    void setSplits(const QList<QJsonObject>& orders)
    {
        QList<SimpleOrder> list;
        for (const auto& o : orders) list.append(SimpleOrder::fromJson(parse(compact(o))));
        host()->state->setSplitOrders(list);
        QCoreApplication::processEvents();
    }
    ActionsHost* host() const { return find<ActionsHost>(QStringLiteral("PaymentActionsHost")); }

    // ---- the column ----
    bool press(const QString& key)
    {
        QCoreApplication::processEvents();
        return click(PaymentPageMiddle::buttonName(key));
    }
    QStringList shownButtons() const
    {
        QList<QWidget*> buttons;
        for (auto* b : find<QWidget>(QStringLiteral("PaymentPageMiddleButtons"))
                           ->findChildren<QAbstractButton*>(Qt::FindDirectChildrenOnly))
            if (!b->objectName().isEmpty() && !b->isHidden()) buttons.append(b);
        std::sort(buttons.begin(), buttons.end(), [](auto* a, auto* b) { return a->y() < b->y(); });
        QStringList names;
        for (auto* b : buttons) names.append(b->objectName().mid(QStringLiteral("PaymentPageMiddle_").size()));
        return names;
    }

    // ---- the passcode gate ----
    PosStaffPasscode* gate() const { return gatetest::openGate(*window); }
    bool gateAsks() const { return gatetest::gateAsks(*window); }
    void closeGate()
    {
        ASSERT_TRUE(gateAsks());
        gate()->finish();
    }
    Overlay* openOverlay(const QString& name) const
    {
        for (auto* o : window->overlays().overlays())
            if (o->objectName() == name && !o->isFinished()) return o;
        return nullptr;
    }
    bool tapIn(const QString& overlay, const QString& button)
    {
        if (!waitForOverlay(overlay)) return false;
        return answer(overlay, button);
    }

    // ---- the fake server ----
    const FakeOrderServer::Request* requestTo(const QByteArray& path) const
    {
        for (const auto& r : server.requests())
            if (r.rawPath == path) return &r;
        return nullptr;
    }
    bool waitForRequest(const QByteArray& path, int timeoutMs = 5000) const
    {
        return testutil::waitUntil([&] { return requestTo(path) != nullptr; }, timeoutMs);
    }
    Json bodyOf(const QByteArray& path) const
    {
        const auto* r = requestTo(path);
        return r && !r->body.isEmpty() ? parse(r->body) : Json();
    }
    // The requests that change or print something, as "METHOD path".
    QStringList changes() const
    {
        QStringList out;
        for (const auto& r : server.requests())
            if (!r.rawPath.startsWith("/api/log")) out.append(QString::fromUtf8(r.method + ' ' + r.rawPath));
        return out;
    }
    // Runs what is queued, for checks that something did NOT happen after a decision made at once.
    static void settle(int rounds = 20)
    {
        for (int i = 0; i < rounds; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }

    // ---- the fake printer ----
    // Runs the pool until the printer has `count` receipts, and gives every printed line.
    QStringList printedLines(int count = 1)
    {
        testutil::waitUntil([&] {
            receipttest::pool().doPrintJobs();
            return printer.received().size() >= count && !receipttest::pool().hasRunningPasses();
        });
        QStringList out;
        for (const QByteArray& bytes : printer.received())
            for (QString t : testutil::escpos::decode(bytes).texts()) out << t.trimmed();
        return out;
    }

    testutil::FakeEscPosPrinter printer{QHostAddress(QStringLiteral("127.0.0.1"))};
    QJsonObject held;
    QHash<QString, FakeOrderServer::Answer> answers;
};

}  // namespace paytest
