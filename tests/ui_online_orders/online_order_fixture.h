/*
 * Drives the real online-order page against an in-process fake server and gives tests the means to
 * seed that server, tap the page and inspect the traffic. addOrder fills two stores, the full
 * order by id and a row in a status bucket, and route answers from those stores and from the
 * refusal fields, so a test changes the server's behaviour by changing fields between taps.
 * openBoard applies the store data, signs a staff member in, pushes the page and waits for the
 * first load, so orders and extraData have to be in place before it. The request counters start at
 * seenFrom, which forget moves forward, while bodyOf and lastLocked read the whole log.
 */
#pragma once

// The online-order board in a counter POS window at 2048 x 1536 on a fake order server: the
// buckets it serves, the orders it locks by id, the status changes it takes and the requests it
// saw. The clock stands at noon of 17 December 2026 (the tests run in New York time).

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QScopeGuard>
#include <QScrollArea>
#include <QSet>
#include <QTest>

#include "local_storage/local_storage.h"
#include "models/general/pos_terminal_setting/pos_terminal_setting.h"
#include "models/orvo/data/data.h"
#include "providers/online_order.h"
#include "providers/udp_event_manager.h"
#include "support/event_frame_encoder.h"
#include "support/event_loop_idle.h"
#include "support/fake_order_server.h"
#include "support/json_text.h"
#include "support/store_snapshot_support.h"
#include "support/ui/order_json.h"
#include "ui/counter_pos_fixture.h"
#include "ui/general/landscape_pos/pages/online_order_page/online_order_dialogs.h"
#include "ui/general/landscape_pos/pages/online_order_page/online_order_lists.h"
#include "ui/general/landscape_pos/pages/online_order_page/online_order_page.h"
#include "ui/general/landscape_pos/pages/online_order_page/online_order_preview.h"
#include "ui/general/landscape_pos/widgets/landscape_pos_routes.h"
#include "ui/staff_gate_support.h"
#include "ui/ui_fixture.h"
#include "ui_online_orders/board_test_support.h"
#include "utils/date_time.h"
#include "utils/log_service.h"

namespace onlineordertest {

using testutil::compact;
using testutil::parse;

// Local text of noon, 17 December 2026, moved by `seconds`.
inline QString localStamp(qint64 seconds)
{
    // The text carries no zone and so stands for local time: -600 gives "2026-12-17T11:50:00.000".
    return QDateTime(QDate(2026, 12, 17), QTime(12, 0))
        .addSecs(seconds)
        .toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
}

// The number is the id without its first two characters, so "o-1" becomes "1" and ids need a
// two-character prefix. Fields in extra are merged last and replace the defaults.
inline QJsonObject row(const QString& id, const QString& originStatus, const QString& orderStatus,
                       QJsonObject extra = {})
{
    QJsonObject r{{"id", id},
                  {"platform", "KORVESSA"},
                  {"orderNumber", id.mid(2)},
                  {"orderType", "pickup"},
                  {"orderStatus", orderStatus},
                  {"originStatus", originStatus},
                  {"customerName", "Guest " + id},
                  {"customerPhone", "555-000-0000"},
                  {"itemCount", 2},
                  {"totalAmount", 21.5}};
    for (auto it = extra.begin(); it != extra.end(); ++it) r[it.key()] = it.value();
    return r;
}

// Google Test builds a new fixture for each test, so the server starts out with no orders and
// refuses nothing.
class OnlineOrderTest : public boardtest::CounterBoardTest {
protected:
    void SetUp() override
    {
        CounterBoardTest::SetUp();
        // The handler reads the fixture's fields at the time of a request, so changes made after
        // SetUp still count.
        server.setHandler([this](const FakeOrderServer::Request& r) { return route(r); });
    }

    void applyStore()
    {
        // Ann gets voidOrders and Bob gets no rights, so the choice of who signs in decides
        // whether voiding is allowed.
        QJsonArray staffs{gatetest::staffJson(1, "Ann", "1111", QJsonObject{{"voidOrders", true}}),
                          gatetest::staffJson(2, "Bob", "2222", {})};
        // Pickup and delivery have different prep times, so a mix-up of the two shows as 40
        // instead of 25.
        QJsonObject json{
            {"staffs", staffs},
            {"posDeliverySetting", QJsonObject{{"defaultPickupPrepTime", 25}, {"defaultDeliveryPrepTime", 40}}},
            {"voidReasons", QJsonArray{QJsonObject{{"name", "Guest left"}, {"default", true}}}}};
        // Whole top-level keys are replaced: an extra posDeliverySetting drops both prep times
        // unless it repeats them.
        for (auto it = extraData.begin(); it != extraData.end(); ++it) json[it.key()] = it.value();
        testutil::applyStoreData(std::make_shared<Data>(Data::fromJson(parse(compact(json)))));
    }

    // The store, Ann signed in, then the board (for one order when given).
    void openBoard(std::optional<QString> orderId = std::nullopt, const QString& staff = QStringLiteral("Ann"))
    {
        // The staff come from the store data, so it is applied before the sign-in. An empty staff
        // name skips the sign-in.
        applyStore();
        // Home and payment are mere markers; a test sees that the board was left by waiting for
        // the marker.
        std::vector<RouteEntry> routes{
            {"/", "MainRoute", marker("HomeMarker"), {}, true},
            {"/online-order",
             "OnlineOrderRoute",
             [](const RouteInfo& r, const PageContext& c) -> Page* {
                 return new OnlineOrderPage(c, argsOrDefault<OnlineOrderRouteArgs>(r));
             },
             {},
             false},
            {"/payment", "PaymentRoute", marker("PaymentMarker"), {}, false},
        };
        openWindow<RoleWindow>(Role::Pos, QSizeF(2048, 1536), routes, overlayUiFeedback);
        ASSERT_TRUE(waitFor(QStringLiteral("HomeMarker")));
        if (!staff.isEmpty()) ASSERT_TRUE(counterpostest::signInAs(window->container(), staff));
        window->router().push(OnlineOrderRoute(orderId));
        ASSERT_TRUE(waitForRoute(QStringLiteral("/online-order")));
        // The cast gives null for any other page type, so the check below also proves that the
        // route built the real page.
        page = qobject_cast<OnlineOrderPage*>(window->router().currentPage());
        ASSERT_NE(page, nullptr);
        // A logged request does not mean that its answer has arrived, hence the second wait on the
        // provider. That wait is skipped for empty buckets, because an empty answer cannot be told
        // from the provider's initial value.
        ASSERT_TRUE(waitForRequest("GET /v2/external-order"));
        // The first load has been drawn.
        if (!buckets.isEmpty())
            ASSERT_TRUE(testutil::waitUntil(
                [&] { return !(window->container().read(onlineOrderProvider) == OnlineOrders{}); }));
    }

    // An order the server locks and reads by id, and its row in the bucket of its status.
    void addOrder(const QString& id, const QString& originStatus, const QString& orderStatus, QJsonObject order = {},
                  QJsonObject rowExtra = {})
    {
        // The extra fields in order change the full copy and those in rowExtra change the row. A
        // second call with the same id replaces the order but appends another row.
        QJsonObject o = OrderJson(id).number(id.mid(2)).status(orderStatus).type("pickup").json();
        o["originStatus"] = originStatus;
        o["originPlatform"] = "KORVESSA";
        o["created"] = localStamp(-600);
        for (auto it = order.begin(); it != order.end(); ++it) o[it.key()] = it.value();
        orders[id] = o;
        QJsonObject r = row(id, originStatus, orderStatus, rowExtra);
        // This runs after rowExtra is merged, so a platform given there is overwritten; pass
        // originPlatform in order instead.
        if (o.contains("originPlatform")) r["platform"] = o["originPlatform"];
        const QString key = originStatus + "Orders";
        // toArray returns a copy, so the longer list has to be stored back. A bucket not seen
        // before reads as an empty list.
        QJsonArray list = buckets[key].toArray();
        list.append(r);
        buckets[key] = list;
    }

    // The order of the checks matters: refusals of void and due time come before the shared 200
    // answer, and the plain read by id comes last because lock and unlock share its prefix.
    std::optional<FakeOrderServer::Answer> route(const FakeOrderServer::Request& r)
    {
        using Answer = FakeOrderServer::Answer;
        const QString path = QString::fromUtf8(r.rawPath);
        const QString method = QString::fromLatin1(r.method);
        if (path == "/v2/external-order") return Answer::json(200, compact(buckets));
        if (path.startsWith("/api/order/lock/")) {
            // 16 is the length of "/api/order/lock/". An id missing from orders gets 404, so
            // removing an order makes its lock fail.
            const QString id = path.mid(16);
            return orders.contains(id) ? Answer::json(200, compact(orders[id])) : Answer::empty(404);
        }
        if (path == "/api/order/unlock") return Answer::empty(200);
        if (path.startsWith("/v2/external-order/status/")) {
            const QString step = path.mid(26);
            return Answer::json(refused.contains(step) ? 400 : 200, "{}");
        }
        if (path == "/v2/details/send/unsent") {
            // One status is used up per send: a list of {500} fails the first send and lets the
            // next one through.
            const int status = sendStatuses.isEmpty() ? 200 : sendStatuses.takeFirst();
            if (status != 200) return Answer::json(status, compact(QJsonObject{{"message", "Kitchen down"}}));
            // The answer is the order locked last, since nothing here reads an id from the send
            // request.
            return Answer::json(200, compact(orders.value(lastLocked())));
        }
        // A status of 0 drops the connection: no answer.
        if (path == "/api/order/void" && voidStatus != 200)
            return voidStatus == 0 ? Answer::drop() : Answer::json(voidStatus, R"({"message":"Refused"})");
        if (path == "/v2/order/due-time" && dueTimeStatus != 200)
            return dueTimeStatus == 0 ? Answer::drop() : Answer::json(dueTimeStatus, R"({"message":"Refused"})");
        if (path == "/v2/order/print" || path == "/v2/order/due-time" || path == "/api/order/void" ||
            path == "/v2/notification")
            return Answer::json(200, "true");
        if (path.startsWith("/api/order/") && method == "GET") {
            const QString id = path.mid(11);
            return orders.contains(id) ? Answer::json(200, compact(orders[id])) : Answer::empty(404);
        }
        return std::nullopt;
    }

    QString lastLocked() const
    {
        // Reads the log from its beginning, so a lock made before forget() is still found. A lock
        // that was answered with 404 counts too.
        QString id;
        for (const auto& r : server.requests())
            if (r.rawPath.startsWith("/api/order/lock/")) id = QString::fromUtf8(r.rawPath.mid(16));
        return id;
    }

    // The requests' "METHOD path?query", in the order they came, without the list reloads.
    QStringList requests(bool withReloads = false) const
    {
        QStringList out;
        for (qsizetype i = seenFrom; i < server.requests().size(); ++i) {
            const auto& r = server.requests()[i];
            // The method is part of the line, so the filter on the notification GET below still
            // lets POST /v2/notification through to be counted.
            const QString line = QString::fromLatin1(r.method) + " " + QString::fromUtf8(r.target());
            // The frame's notification list reads on its own.
            if (line.startsWith("GET /v2/notification")) continue;
            if (withReloads || line != "GET /v2/external-order") out << line;
        }
        return out;
    }
    int count(const QString& prefix) const
    {
        int n = 0;
        // Matches by prefix and includes the list reloads that requests() leaves out by default.
        for (const QString& r : requests(true)) n += r.startsWith(prefix) ? 1 : 0;
        return n;
    }
    bool waitForRequest(const QString& prefix, int timeoutMs = 5000) const
    {
        // A matching request already logged since seenFrom ends the wait at once, so call forget()
        // before repeating an action.
        return testutil::waitUntil([&] { return count(prefix) > 0; }, timeoutMs);
    }
    bool waitForCount(const QString& prefix, int n, int timeoutMs = 5000) const
    {
        // n is the total since seenFrom, not a number of further requests.
        return testutil::waitUntil([&] { return count(prefix) >= n; }, timeoutMs);
    }
    // The body of the last request to that path.
    QJsonObject bodyOf(const QString& path) const
    {
        // Searches the whole log whatever the method, and gives an empty object when no request
        // matches.
        QJsonObject out;
        for (const auto& r : server.requests())
            if (QString::fromUtf8(r.rawPath) == path) out = QJsonDocument::fromJson(r.body).object();
        return out;
    }

    OnlineOrderListCanvas* canvas() const { return page->right()->canvas(); }
    // Taps a point of the list canvas.
    void tapCanvas(const QRect& where)
    {
        ASSERT_FALSE(where.isEmpty());
        auto* scroll = find<QScrollArea>(QStringLiteral("OnlineOrderListScroll"));
        // The point is in canvas coordinates and may lie outside the visible part, so it is
        // scrolled into view and pending events run before the click.
        if (scroll) scroll->ensureVisible(where.center().x(), where.center().y());
        QCoreApplication::processEvents();
        QTest::mouseClick(canvas(), Qt::LeftButton, {}, where.center());
    }
    // Cutting half the canvas width off the right moves the tap into the left part: a row from 0
    // to 1000 on a canvas 1000 wide is tapped near x = 250.
    void tapRow(const QString& id) { tapCanvas(canvas()->rowRect(id).adjusted(0, 0, -canvas()->width() / 2, 0)); }
    void tapQuickAction(const QString& id) { tapCanvas(canvas()->actionRect(id)); }
    void tapQuickMark(const QString& bucket) { tapCanvas(canvas()->quickMarkRect(bucket)); }
    // Quick mark of a bucket ticking only "void the unpaid", with the first reason; true once the
    // board has loaded again after the run.
    bool quickMarkVoidUnpaid(const QString& bucket)
    {
        tapQuickMark(bucket);
        auto* dialog = qobject_cast<OnlineOrderQuickMarkDialog*>(waitForOverlay("OnlineOrderQuickMarkDialog"));
        if (!dialog) return false;
        dialog->first()->setChecked(false);
        dialog->second()->setChecked(true);
        if (!boardtest::pressIn(dialog, "OnlineOrderQuickMarkConfirm")) return false;
        if (!boardtest::pressIn(waitForOverlay("DeleteReasonView"), "DeleteReasonViewOk")) return false;
        // The opening load is the first request and the reload after the run the second, so this
        // must not follow a forget() or an earlier reload.
        return waitForCount("GET /v2/external-order", 2);
    }
    // The row ids the canvas shows, top to bottom, with block titles and day headings as "[title]".
    QStringList shown() const
    {
        QStringList out;
        for (const auto& e : canvas()->entries())
            out << (e.kind == OnlineOrderListCanvas::Entry::Kind::Row ? e.order.id : "[" + e.title + "]");
        return out;
    }
    bool waitForPreview(const QString& id) const
    {
        // The pane is null while closed. Comparing the id makes a switch from one order to another
        // wait for the new one.
        return testutil::waitUntil(
            [&] { return page->preview() && page->preview()->isVisible() && page->preview()->order().id == id; });
    }
    void event(const char* kind)
    {
        // The encoded record goes straight into the decoder, so no socket takes part.
        UdpEventManager::_decodeMessage(eventframetest::frame(eventframetest::eventRecord("co-1", kind)));
    }

    // Keyed by origin status plus "Orders", such as "newOrders", and served as it stands.
    QJsonObject buckets;
    QHash<QString, QJsonObject> orders;
    QJsonObject extraData;
    QSet<QString> refused;  // status steps the server refuses
    QList<int> sendStatuses;
    // 200 accepts, 0 drops the connection, and another value is sent as the status with a
    // "Refused" message; dueTimeStatus works alike.
    int voidStatus = 200;
    int dueTimeStatus = 200;
    qsizetype seenFrom = 0;  // requests() starts here
    // The log itself is kept; just the starting index moves.
    void forget() { seenFrom = server.requests().size(); }
    // Null until openBoard has run; canvas(), the taps and waitForPreview() dereference it.
    OnlineOrderPage* page = nullptr;
};

}  // namespace onlineordertest
