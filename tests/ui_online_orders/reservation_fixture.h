/*
 * Answers the reservation calls of the page from plain members and lets a test read back what the
 * page sent. A test fills list, single, transaction or the refusal switches and calls openBook,
 * which stores the staff, opens the window, signs in and pushes the page; route then reads those
 * members when a request arrives, so an answer can be changed between two taps. requests, count
 * and waitForRequest look only at what came after the last forget, while bodyOf searches the whole
 * record.
 */
#pragma once

// The reservation book in a counter POS window at 2048 x 1536 on a fake order server: the
// reservations it lists for a range, the bookings, changes, completions and cancellations it
// takes, the card transaction of a deposit. The clock stands at noon of 17 December 2026.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include "local_storage/local_storage.h"
#include "models/general/pos_terminal_setting/pos_terminal_setting.h"
#include "models/orvo/data/data.h"
#include "support/event_loop_idle.h"
#include "support/fake_order_server.h"
#include "support/json_text.h"
#include "support/store_snapshot_support.h"
#include "ui/counter_pos_fixture.h"
#include "ui/general/landscape_pos/pages/reservation_page/reservation_form_dialog.h"
#include "ui/general/landscape_pos/pages/reservation_page/reservation_page.h"
#include "ui/general/landscape_pos/pages/reservation_page/reservation_preview_dialog.h"
#include "ui/general/landscape_pos/widgets/overlay_widget.h"
#include "ui/shared_widgets/status_alerts.h"
#include "ui/shell/route_args.h"
#include "ui/staff_gate_support.h"
#include "ui/ui_fixture.h"
#include "ui_online_orders/board_test_support.h"
#include "utils/date_time.h"
#include "utils/log_service.h"

namespace reservationtest {

using testutil::compact;
using testutil::parse;

// Keys in `extra` are written last and win over the defaults: {"status", "completed"} replaces
// "new", and a key the defaults lack is added.
inline QJsonObject reservation(const QString& id, const QString& name, const QString& time, QJsonObject extra = {})
{
    QJsonObject r{{"id", id},        {"name", name}, {"reservationTime", time},
                  {"status", "new"}, {"deposit", 0}, {"customerPhone", "(555) 123-4567"}};
    for (auto it = extra.begin(); it != extra.end(); ++it) r[it.key()] = it.value();
    return r;
}

// QDateTime without a zone means local time, so the seconds for one day differ between machines in
// different time zones. Expected values have to come from here, not from a fixed number.
inline qint64 midnightSeconds(const QDate& day)
{
    return QDateTime(day, QTime(0, 0)).toSecsSinceEpoch();
}

class ReservationTest : public boardtest::CounterBoardTest {
protected:
    void SetUp() override
    {
        CounterBoardTest::SetUp();
        server.setHandler([this](const FakeOrderServer::Request& r) { return route(r); });
    }

    // An empty `staff` skips the sign-in. A failed ASSERT leaves only this method, not the calling
    // test, and `page` is still null if the route was not reached by then.
    void openBook(const QString& staff = QStringLiteral("Ann"))
    {
        QJsonArray staffs{gatetest::staffJson(1, "Ann", "1111", {}), gatetest::staffJson(2, "", "2222", {})};
        // toObject gives a copy, so the edited staff has to be written back to slot 1 to take
        // effect.
        QJsonObject second = staffs[1].toObject();
        second["firstName"] = "Bea";
        second["lastName"] = "Cole";
        staffs[1] = second;
        // customTypes is read here once; a test has to fill it before openBook.
        QJsonObject json{{"staffs", staffs}, {"paymentTypesCustom", customTypes}};
        testutil::applyStoreData(std::make_shared<Data>(Data::fromJson(parse(compact(json)))));
        std::vector<RouteEntry> routes{
            {"/", "MainRoute", marker("HomeMarker"), {}, true},
            {"/reservation", "ReservationRoute", route_args::page<ReservationPage>(), {}, false}};
        openWindow<RoleWindow>(Role::Pos, QSizeF(2048, 1536), routes, overlayUiFeedback);
        ASSERT_TRUE(waitFor(QStringLiteral("HomeMarker")));
        if (!staff.isEmpty()) ASSERT_TRUE(counterpostest::signInAs(window->container(), staff));
        window->router().push(QStringLiteral("/reservation"));
        ASSERT_TRUE(waitForRoute(QStringLiteral("/reservation")));
        page = qobject_cast<ReservationPage*>(window->router().currentPage());
        ASSERT_NE(page, nullptr);
        ASSERT_TRUE(waitForLoaded());
    }
    // Any state other than "loading" ends the wait, so true does not say that the list arrived.
    bool waitForLoaded() const
    {
        return testutil::waitUntil([&] { return page->state() != "loading"; });
    }

    // The order of the checks matters: range, cancel, complete and unassign come before the
    // general GET, which would take the rest of such a path for an id. A PUT below
    // /v2/reservation/ is taken before cancel and complete are looked at.
    std::optional<FakeOrderServer::Answer> route(const FakeOrderServer::Request& r)
    {
        using Answer = FakeOrderServer::Answer;
        const QString path = QString::fromUtf8(r.rawPath);
        const QString method = QString::fromLatin1(r.method);
        if (path.startsWith("/v2/reservation/range/")) {
            if (rangeDrop) return Answer::drop();
            return Answer::json(200, compact(list));
        }
        if (path == "/v2/reservation" && method == "POST") {
            // Each POST uses up one entry of saveStatuses. With {500, 200} the first save is
            // refused with 500, the second removes the 200 and succeeds, and from then on the
            // empty list means success.
            if (!saveStatuses.isEmpty() && saveStatuses.first() != 200) {
                const int status = saveStatuses.takeFirst();
                return Answer::json(status, compact(QJsonObject{{"message", "Refused"}}));
            }
            if (!saveStatuses.isEmpty()) saveStatuses.removeFirst();
            // The answer is the posted body plus id and status, so the page gets back just what it
            // sent. Only a "credit" payment gets a transaction id.
            QJsonObject made = QJsonDocument::fromJson(r.body).object();
            made["id"] = "9f8e7d6c-1111-2222-3333-444455556666";
            made["status"] = "new";
            if (made.value("paymentType") == "credit") made["creditPaymentId"] = "tx-1";
            return Answer::json(200, compact(made));
        }
        if (path.startsWith("/v2/reservation/") && method == "PUT")
            return Answer::json(200, compact(QJsonDocument::fromJson(r.body).object()));
        for (const char* step : {"/v2/reservation/cancel/", "/v2/reservation/complete/"})
            if (path.startsWith(step)) {
                if (refuseChange) return Answer::json(400, compact(QJsonObject{{"message", "No"}}));
                // What follows the prefix is the id: "/v2/reservation/cancel/r-1" gives "r-1".
                // Name and time are fixed and do not come from `list`.
                QJsonObject done = reservation(path.mid(QString(step).size()), "Done", "2026-12-17T19:30:00.000");
                done["status"] = QString(step).contains("cancel") ? "cancelled" : "completed";
                return Answer::json(200, compact(done));
            }
        if (path.startsWith("/v2/reservation/unassign/")) return Answer::json(refuseChange ? 400 : 200, "true");
        if (path.startsWith("/v2/reservation/") && method == "GET") {
            // "/v2/reservation/" has 16 characters, so "/v2/reservation/r-1" gives "r-1".
            const QString id = path.mid(16);
            return single.contains(id) ? Answer::json(200, compact(single[id])) : Answer::empty(404);
        }
        if (path.contains("/creditcard") && path.contains("/transaction/"))
            return transaction.isEmpty() ? Answer::empty(404) : Answer::json(200, compact(transaction));
        if (path == "/v2/creditcard/void" || path == "/api/creditcard/refund")
            return Answer::json(200, compact(recorded));
        return std::nullopt;
    }

    // Lines have the form "POST /v2/reservation". Notification requests are left out, so they
    // cannot upset a comparison of the whole list.
    QStringList requests() const
    {
        QStringList out;
        for (qsizetype i = seenFrom; i < server.requests().size(); ++i) {
            const auto& r = server.requests()[i];
            const QString line = QString::fromLatin1(r.method) + " " + QString::fromUtf8(r.target());
            if (line.startsWith("GET /v2/notification")) continue;
            out << line;
        }
        return out;
    }
    // The prefix starts with the method and is open at its end: "GET /v2/reservation/r-1" counts
    // r-10 as well.
    int count(const QString& prefix) const
    {
        int n = 0;
        for (const QString& r : requests()) n += r.startsWith(prefix) ? 1 : 0;
        return n;
    }
    bool waitForRequest(const QString& prefix, int n = 1) const
    {
        return testutil::waitUntil([&] { return count(prefix) >= n; });
    }
    // Moves the starting index only; the server keeps its record.
    void forget() { seenFrom = server.requests().size(); }
    // The loop runs on after a match, so the latest matching request wins, even one from before
    // forget. With no match the object is empty.
    QJsonObject bodyOf(const QString& method, const QString& prefix) const
    {
        QJsonObject out;
        for (const auto& r : server.requests())
            if (QString::fromLatin1(r.method) == method && QString::fromUtf8(r.rawPath).startsWith(prefix))
                out = QJsonDocument::fromJson(r.body).object();
        return out;
    }
    bool alertSays(const QString& text) const
    {
        return testutil::waitUntil([&] {
            for (auto* alert : window->findChildren<StatusAlert*>())
                if (alert->message() == text) return true;
            return false;
        });
    }

    // Taps in a row: its middle, or one of its buttons.
    void tapRow(int index, const char* where = "row")
    {
        ReservationTable* table = page->table();
        ASSERT_LT(index, table->rows().size());
        const auto& row = table->rows()[index];
        const QRect r = QString(where) == "order" ? row.orderRect : QString(where) == "edit" ? row.editRect : row.rect;
        // A row tap lands 40 pixels in from the left edge at half height; a button is hit at its
        // center.
        QTest::mouseClick(table, Qt::LeftButton, {},
                          QString(where) == "row" ? QPoint(r.left() + 40, r.center().y()) : r.center());
    }

    QJsonArray list;
    QJsonArray customTypes;
    // Answers for a GET by id; an id that is not in here gets 404.
    QHash<QString, QJsonObject> single;
    QJsonObject transaction;
    QJsonObject recorded{{"POSReferenceNumber", "adj-1"}};
    QList<int> saveStatuses;
    // Turns cancel, complete and unassign into a 400; saves and PUT changes are not affected.
    bool refuseChange = false;
    // Drops the connection of a range request instead of answering with an error status.
    bool rangeDrop = false;
    qsizetype seenFrom = 0;
    ReservationPage* page = nullptr;
};

}  // namespace reservationtest
