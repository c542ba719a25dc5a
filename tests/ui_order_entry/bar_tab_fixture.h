/*
 * Opens a signed-in counter window whose order calls end in serve and whose card calls end in the
 * fake terminal. A test seeds orders and transactions, sets the status members, calls openOrder
 * and taps send; serve changes the stored orders as it answers, so a later answer shows what
 * earlier requests did. `locked` ties the calls together: the lock request sets it, and calls
 * without an order id act on that order. requestsTo, paths, bodyOf and terminal.frames then tell
 * what was sent, and nextCase empties these records but keeps the orders and the scripted
 * statuses.
 */
#pragma once

// The order-entry page of the counter POS sending bar orders against a fake order server and a
// fake PAX terminal, both on 127.0.0.1. The server keeps the orders by id (the locked one is the
// held order), card transactions by id, and the business day's order list; the tests script its
// failures (the pre-authorisation record, the increment record, the line move).

#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QUrlQuery>

#include "../ui/counter_pos_fixture.h"
#include "../ui/ui_fixture.h"
#include "local_storage/local_storage.h"
#include "models/general/pos_terminal_setting/pos_terminal_setting.h"
#include "models/orvo/data/data.h"
#include "models/orvo/store_snapshot.h"
#include "providers/pos_terminal_settings.h"
#include "providers/selected_order_items.h"
#include "providers/taking_order.h"
#include "route_config/landscape_pos_config/landscape_pos.h"
#include "services/http/api_service/pax_api/pax_api.h"
#include "services/http/api_service/pax_api/pax_utils.h"
#include "services/orvo/store_snapshot_provider.h"
#include "support/fake_order_server.h"
#include "support/fake_pax_terminal.h"
#include "support/json_text.h"
#include "support/test_paths.h"
#include "support/ui/order_json.h"
#include "support/ui/role_ui_test.h"
#include "ui/general/landscape_pos/pages/main_page/main_page.h"
#include "ui/general/landscape_pos/pages/taking_order_page/dialog/order_number_dialog.h"
#include "ui/general/landscape_pos/pages/taking_order_page/taking_order_page.h"
#include "ui/general/landscape_pos/pages/taking_order_page/widgets/taking_order_page_bottom_left.h"
#include "ui/general/landscape_pos/widgets/landscape_pos_app_bar.h"
#include "ui/general/landscape_pos/widgets/pos_staff_passcode.h"
#include "ui/kit/debounce.h"
#include "ui/shared_widgets/status_alerts.h"
#include "utils/translator.h"

namespace bartabtest {

using testutil::compact;

// A line of `amount` (its totalAmount) in the given send status.
inline QJsonObject tabLine(const QString& id, double amount, const QString& status)
{
    // Price, subtotal and total are the same at quantity 1, so there is no tax or discount in a
    // test's sums. The item id is 7 for each line; only `id` tells lines apart.
    return LineJson(id)
        .item(7)
        .name("Item " + id)
        .quantity(1)
        .price(amount)
        .subtotal(amount)
        .total(amount)
        .status(status);
}

// `total` is not added up from the lines: a test that depends on the amount has to pass it,
// otherwise the order says 0.
inline QJsonObject order(const QString& id, const QString& type, QJsonArray lines, double total = 0)
{
    return OrderJson(id)
        .type(type)
        .status("open")
        .number("B-" + id)
        .server("Anne")
        .guests(1)
        .total(total)
        .subtotal(total)
        .lines(lines);
}

// The PAX answer of an approval for `cents`, with the terminal's reference and transaction number.
inline QByteArray paxApproval(int cents, const QString& reference = "ecr-new", const QString& number = "77")
{
    // The unit separator joins the parts inside one field. Empty parts have to stay in the lists,
    // because a part is found by its position.
    const QChar us(char16_t(0x1f));
    const QStringList amount = {QString::number(cents), "0", "0", "0", "0", "0", "", ""};
    const QStringList account = {"4242", "0", "1226", "", "", "", "01", "KIM", "", "", "1"};
    return FakePaxTerminal::answerFrame(
        {"0", "T01", "1.28", "000000", "APPROVED", QStringList{"00", "OK", "AUTH42", "H1"}.join(us), "01",
         amount.join(us), account.join(us), QStringList{number, reference, ""}.join(us), "", "", "", "EDCTYPE=CREDIT"});
}
// A decline ends after the message: it has no amount, account or reference fields.
inline QByteArray paxDecline()
{
    return FakePaxTerminal::answerFrame({"0", "T01", "1.28", "100023", "DECLINE"});
}

// The fields of a command frame the terminal received: [2] the transaction type, [3] the amount
// in cents, [5] the trace (reference, "", "", transaction number).
inline QList<QByteArray> frameFields(const QByteArray& frame)
{
    // Cuts one framing byte in front and two at the end, so a frame of 20 bytes leaves 17 to split
    // at the field separator.
    return frame.mid(1, frame.size() - 3).split(PaxUtils::kFs);
}
inline QByteArray frameType(const QByteArray& frame)
{
    // value gives an empty array when the frame has too few fields, so a comparison fails instead
    // of reading past the end.
    return frameFields(frame).value(2);
}
inline QByteArray typeCode(const char* name)
{
    // Gives the code for a transaction type's name in the same form as frameType, so the two can
    // be compared directly.
    return PaxUtils::transactionTypeCode(QString::fromLatin1(name)).toLatin1();
}

class BarTabTest : public CounterPosUiTest {
protected:
    BarTabTest() : CounterPosUiTest(false) {}
    void SetUp() override
    {
        CounterPosUiTest::SetUp();
        Translator::setLanguage(QStringLiteral("en_US"));
        // The throttle is kept by tag outside the page, so a send in an earlier test could
        // otherwise swallow the first tap of this one.
        Throttle::reset(TakingOrderPage::kSendThrottleTag);
        // Keeps the order number dialog from closing by itself for a minute, long enough for a
        // test to look at it. TearDown puts the normal delay back.
        OrderNumberDialog::setCloseDelayForTesting(60000);

        ASSERT_TRUE(terminal.start());
        // The port is known only after the terminal has started. It is a static setting of PaxApi
        // and outlives the test, so TearDown sets it back to 0.
        PaxApi::setPortForTesting(terminal.port());
        PosTerminalSetting terminalSetting;
        terminalSetting.paymentSetting.terminalType = QStringLiteral("pax");
        terminalSetting.paymentSetting.ipAddress = QStringLiteral("127.0.0.1");
        // A bar order stays on the page after a send, so the page can be looked at.
        terminalSetting.generalSetting.other.stayOnOrderAfterSend = true;
        LocalStorage::setPosTerminalSetting(terminalSetting);

        QFile file(testutil::testDataPath(QStringLiteral("data_service/store_config.json")));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        QJsonObject config = QJsonDocument::fromJson(file.readAll()).object();
        config["staffs"] = QJsonArray{
            QJsonObject{{"id", 1},
                        {"nickName", "Anne"},
                        {"posPin", "1111"},
                        {"permissionsList", QJsonArray{QJsonObject{{"staffType", QJsonObject{{"takeOrder", true}}}}}}}};
        config["posBarTabSetting"] =
            QJsonObject{{"enableBarTabPreAuthorization", true}, {"initailPreAuthorization", "first"}};
        // The text is made once and /api/data answers with it from then on; setRules changes the
        // rules in the window, not here.
        configJson = compact(config);

        // The handler and configJson have to be ready before the window opens, because the store
        // data awaited below comes from this server.
        server.setHandler([this](const FakeOrderServer::Request& r) { return serve(r); });
        counterpostest::freshHomePage();
        openWindow<LandscapePOS>();
        ASSERT_TRUE(waitFor<QLabel>(QStringLiteral("MainPageStoreName")));
        ASSERT_TRUE(testutil::waitUntil([] { return currentStoreData() != nullptr; }));
        ASSERT_TRUE(counterpostest::signInAs(window->container(), QStringLiteral("Anne")));
    }
    // A debounce still pending would fire after this test's page is gone, so all three are
    // cancelled before the base class takes the window down.
    void TearDown() override
    {
        Debouncer::cancel(TakingOrderPageBottomLeft::kSendDebounceTag);
        Debouncer::cancel(PosStaffPasscode::kDebounceTag);
        Debouncer::cancel(AppBarLeading::kBackDebounceTag);
        OrderNumberDialog::setCloseDelayForTesting(OrderNumberDialog::kCloseMs);
        PaxApi::setPortForTesting(0);
        CounterPosUiTest::TearDown();
    }

    // ---- the fake order server ----
    std::optional<FakeOrderServer::Answer> serve(const FakeOrderServer::Request& r)
    {
        using A = FakeOrderServer::Answer;
        const QString path = QString::fromUtf8(r.rawPath);
        // Reads the order at the moment of the call, so changes made just before are in the
        // answer. QHash's operator[] creates an empty entry for an unknown id, which is why the
        // lock branch asks contains first.
        auto held = [this] { return A::json(200, compact(orders[locked])); };
        if (path == "/api/data") return A::json(200, configJson);
        if (path.startsWith("/api/order/lock/")) {
            // "/api/order/lock/" has 16 characters; the rest is the id. It is kept even when the
            // order is unknown and the answer is 404.
            locked = path.mid(16);
            if (!orders.contains(locked)) return A::empty(404);
            return held();
        }
        if (path == "/api/order" && r.method == "GET") return held();
        // Unlocking leaves `locked` as it is, so later calls still act on the last order that was
        // locked.
        if (path == "/api/order/unlock") return A::empty(200);
        if (path == "/api/order/is-valid") return A::empty(204);
        if (path == "/v2/details/send/new" || path == "/api/details/send") {
            sentOrders.append(locked);
            // /v2/details/send/new marks each line of the order as sent; /api/details/send passes
            // its body along, and only lines named in it are marked.
            markSent(locked, path == "/api/details/send" ? std::optional<QByteArray>(r.body) : std::nullopt);
            return held();
        }
        if (path == "/v2/order/auth") {
            // A scripted failure returns before the order is changed, so the order gets no
            // barTabAuthRef.
            if (authStatus != 200) return A::empty(authStatus);
            orders[locked]["barTabAuthRef"] = "tx-new";
            return held();
        }
        if (path.startsWith("/v2/creditcard/transaction/")) {
            // "/v2/creditcard/transaction/" has 27 characters; the rest is the transaction id.
            const QString id = path.mid(27);
            if (!transactions.contains(id)) return A::empty(404);
            return A::json(200, compact(transactions[id]));
        }
        if (path == "/v2/creditcard/incremental-auth") {
            // With recordFailures at 2 the first two requests get 500 and the third succeeds. The
            // success answers with the transaction stored as "tx-tab", or an empty object if the
            // test stored none.
            if (recordFailures > 0) {
                --recordFailures;
                return A::empty(500);
            }
            return A::json(200, compact(transactions.value("tx-tab")));
        }
        if (path == "/v2/order/bar-tab-transfer-items") {
            if (transferStatus != 200) return A::empty(transferStatus);
            moveLines(QJsonDocument::fromJson(r.body).object());
            return A::empty(200);
        }
        if (path == "/api/order/customer") {
            // The name comes from the query with its escapes resolved: name=Kim%20Lee is stored as
            // "Kim Lee".
            orders[locked]["customerName"] =
                QUrlQuery(QString::fromUtf8(r.rawQuery)).queryItemValue("name", QUrl::FullyDecoded);
            return held();
        }
        // closeoutStatus and dayOrdersStatus are separate, so a test can fail either of the two
        // lookups while the other still answers.
        if (path == "/api/report/last-closeout-time")
            return closeoutStatus == 200 ? A::text(200, "2026-12-15T06:00:00") : A::empty(closeoutStatus);
        if (path == "/api/order/date")
            return dayOrdersStatus == 200 ? A::json(200, QJsonDocument(dayOrders).toJson(QJsonDocument::Compact))
                                          : A::empty(dayOrdersStatus);
        if (path == "/v2/detail-history" || path.startsWith("/api/detail-history")) return A::json(200, "[]");
        if (path.startsWith("/api/staff/is-shift-in/")) return A::empty(404);
        return std::nullopt;
    }
    void markSent(const QString& id, const std::optional<QByteArray>& chosen)
    {
        // Qt's JSON values are copies, so a changed line has to be written back level by level:
        // line, seat, seat list, order. Skipping one step would lose the change.
        QJsonObject o = orders[id];
        QJsonArray seats = o["seatList"].toArray();
        for (int s = 0; s < seats.size(); ++s) {
            QJsonObject seat = seats[s].toObject();
            QJsonArray lines = seat["detailsList"].toArray();
            for (int i = 0; i < lines.size(); ++i) {
                QJsonObject l = lines[i].toObject();
                // The id is looked for as plain text anywhere in the body, so "d-1" is also found
                // in "d-10"; ids in a test should not be contained in one another.
                if (!chosen || chosen->contains(l["id"].toString().toUtf8())) l["sendStatus"] = "sent";
                lines[i] = l;
            }
            seat["detailsList"] = lines;
            seats[s] = seat;
        }
        o["seatList"] = seats;
        orders[id] = o;
    }
    // The lines named in the move request go from the locked order to the tab, still new.
    void moveLines(const QJsonObject& request)
    {
        // With a and b in the locked order, x in the tab and b requested, the locked order keeps a
        // and the tab holds x, b. Only the first seat of each order is read and both are rebuilt
        // with a single seat 0, so both need at least one seat. The totals stay as they were
        // seeded.
        QStringList ids;
        for (const auto& v : request["transferedItems"].toArray()) ids << v.toString();
        const QString tab = request["transferOrderID"].toString();
        QJsonObject from = orders[locked];
        QJsonObject to = orders[tab];
        QJsonArray kept, moved = to["seatList"].toArray()[0].toObject()["detailsList"].toArray();
        for (const auto& v : from["seatList"].toArray()[0].toObject()["detailsList"].toArray())
            (ids.contains(v.toObject()["id"].toString()) ? moved : kept).append(v);
        from["seatList"] = QJsonArray{QJsonObject{{"seat", 0}, {"detailsList", kept}}};
        to["seatList"] = QJsonArray{QJsonObject{{"seat", 0}, {"detailsList", moved}}};
        orders[locked] = from;
        orders[tab] = to;
    }

    // ---- the store's bar-tab rules, applied as a configuration apply does ----
    void setRules(const QJsonObject& rules)
    {
        // Pre-authorisation is on unless the rules say otherwise. The rest is replaced, not
        // merged: what SetUp configured is gone unless it is named again.
        QJsonObject withSwitch = rules;
        if (!withSwitch.contains("enableBarTabPreAuthorization")) withSwitch["enableBarTabPreAuthorization"] = true;
        const StoreSnapshotPtr now = currentStoreSnapshot();
        ASSERT_TRUE(now);
        StoreSnapshot::Parts parts = now->parts();
        // The current snapshot may be in use elsewhere, so Data is copied, changed and put into a
        // new snapshot, which then takes the old one's place.
        auto data = std::make_shared<Data>(*parts.data);
        data->posBarTabSetting = BarTabSetting::fromJson(Json::parse(compact(withSwitch).toStdString()));
        parts.data = data;
        window->container()
            .notifier(storeSnapshotProvider)
            ->swap(std::make_shared<const StoreSnapshot>(std::move(parts)));
    }

    // ---- the page ----
    // Holds the order as the server has it and shows the order-entry page.
    void openOrder(const QJsonObject& o)
    {
        // Stored before subscribing, because a lock request for an id the server does not know
        // gets 404.
        orders[o["id"].toString()] = o;
        const auto taken =
            testutil::runTask(window->container().notifier(takingOrderProvider)->subscribeToOrder(o["id"].toString()));
        ASSERT_TRUE(taken && *taken);
        // The page is pushed only once; a second openOrder in the same test changes the order
        // under the open page.
        if (currentPath() != "/taking-order") {
            ASSERT_TRUE(window->router().push(QStringLiteral("/taking-order")));
            ASSERT_TRUE(waitForRoute(QStringLiteral("/taking-order")));
        }
        ASSERT_NE(waitFor(QStringLiteral("OrderDetailListCanvas")), nullptr);
    }
    // Starts the next case clean: no overlay, no throttle window, no requests recorded.
    void nextCase()
    {
        // Only overlays, throttle and records are reset. sentOrders, the stored orders and the
        // status members carry over, so a case that needs other values sets them itself.
        window->overlays().closeAll();
        window->overlays().dismiss();
        Throttle::reset(TakingOrderPage::kSendThrottleTag);
        server.clear();
        terminal.frames.clear();
        QCoreApplication::processEvents();
    }
    TakingOrderPage* page() const { return qobject_cast<TakingOrderPage*>(window->router().currentPage()); }
    bool tapSend()
    {
        // The button is missing when another page is current, and false tells that apart. True
        // means only that the click was delivered, not that a send started.
        auto* b = page() ? page()->findChild<QAbstractButton*>(QStringLiteral("TakingOrderSendButton")) : nullptr;
        if (!b) return false;
        QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
        return true;
    }
    // Multi-select mode with exactly these lines selected.
    void selectLines(const QStringList& ids)
    {
        // An order has to be held, as it is read without a null check. An id that is not in it is
        // skipped silently, so a mistyped one just leaves fewer lines selected.
        auto store = window->container().notifier(selectedOrderItemsProvider);
        store->setSelectionMode(SelectionMode::MULTI);
        store->clearSelection();
        const OrderPtr held = window->container().read(takingOrderProvider);
        for (const OrderDetail& d : held->getDetails())
            if (ids.contains(d.id.value_or(QString()))) store->addToSelection(SelectedOrderItem::fromOrderDetail(0, d));
        QCoreApplication::processEvents();
    }
    QString heldId() const
    {
        const OrderPtr held = window->container().read(takingOrderProvider);
        return held ? held->id : QString();
    }

    // ---- what happened ----
    int requestsTo(const QString& path) const
    {
        int n = 0;
        for (const auto& r : server.requests()) n += QString::fromUtf8(r.rawPath) == path ? 1 : 0;
        return n;
    }
    // Paths in order of arrival, without the log uploads, which would otherwise get between the
    // calls a test compares.
    QList<QString> paths() const
    {
        QList<QString> out;
        for (const auto& r : server.requests())
            if (!r.rawPath.startsWith("/api/log")) out << QString::fromUtf8(r.rawPath);
        return out;
    }
    QJsonObject bodyOf(const QString& path) const
    {
        // The first request to the path wins, so nextCase has to clear the record before the body
        // of a later one can be read.
        for (const auto& r : server.requests())
            if (QString::fromUtf8(r.rawPath) == path) return QJsonDocument::fromJson(r.body).object();
        return {};
    }
    // The open status alert of that kind with that text.
    bool alertShown(StatusAlert::Kind kind, const QString& message, int timeoutMs = 5000) const
    {
        return testutil::waitUntil(
            [&] {
                // A finished alert may still be among the overlays, so it is passed over.
                for (auto* o : window->overlays().overlays())
                    if (auto* a = qobject_cast<StatusAlert*>(o);
                        a && !a->isFinished() && a->kind() == kind && a->message() == message)
                        return true;
                return false;
            },
            timeoutMs);
    }
    // Looks at the present state without waiting, which suits a check that an alert is absent.
    bool anyAlert(StatusAlert::Kind kind, const QString& message) const { return alertShown(kind, message, 0); }
    bool waitForFrames(int count) const
    {
        return testutil::waitUntil([&] { return terminal.frames.size() >= count; }, 20000);
    }
    // Lets every started flow settle: no mask, no pending debounce.
    void settle()
    {
        // The debounce is checked as well as the mask: right after a tap no mask is up yet, and
        // the mask alone would pass before the flow had begun. The result is not returned, so a
        // timeout here does not fail the test.
        testutil::waitUntil([&] {
            return !Debouncer::isPending(TakingOrderPageBottomLeft::kSendDebounceTag) &&
                   window->overlays().look() == OverlayHost::Look::Hidden;
        });
        QCoreApplication::processEvents();
    }

    FakePaxTerminal terminal;
    QByteArray configJson;
    QHash<QString, QJsonObject> orders;
    // Set by the last lock request; serve reads and changes orders[locked] for calls that name no
    // order.
    QString locked;
    QHash<QString, QJsonObject> transactions;
    QJsonArray dayOrders;
    int closeoutStatus = 200;   // the last close-out time's answer
    int dayOrdersStatus = 200;  // the business day's orders' answer
    QStringList sentOrders;
    int authStatus = 200;
    // How many increment records are still to be refused; it counts down with each refusal.
    int recordFailures = 0;
    int transferStatus = 200;
};

}  // namespace bartabtest
