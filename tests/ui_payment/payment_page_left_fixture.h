/*
 * Turns small JSON builders into a live order on screen: lines nest into seats, seats into an
 * order, and hold() parses the result and sets it on the taking-order provider of the window.
 * SetUp puts the store's names in place first, then the server handler, then the window, whose
 * single route builds the host with the column. The handler reads the fixture's members at the
 * moment a request arrives, so a test fills them before it triggers the request. The lookup
 * helpers then read back what the column drew, by line id.
 */
#pragma once

// The payment page's order column on a counter POS window at its design size, in a host page of
// its own with the page state the column reads; the order server is a fake on 127.0.0.1 that
// locks the orders of `orders` (the held one by default) and answers card transactions from
// `transactions` (a reference listed in `hanging` never gets an answer).

#include <gtest/gtest.h>

#include <QHBoxLayout>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QSet>

#include "local_storage/local_storage.h"
#include "models/general/order/simple_order.h"
#include "models/orvo/data/data.h"
#include "models/orvo/store_snapshot.h"
#include "providers/taking_order.h"
#include "support/fake_order_server.h"
#include "support/json_text.h"
#include "support/store_snapshot_support.h"
#include "support/ui/order_json.h"
#include "support/ui/payment_column_host.h"
#include "support/ui/role_ui_test.h"
#include "ui/counter_pos_fixture.h"
#include "ui/general/landscape_pos/pages/payment_page/widgets/payment_page_left.h"
#include "ui/general/landscape_pos/pages/payment_page/widgets/payment_page_state.h"
#include "ui/general/landscape_pos/pages/payment_page/widgets/payment_split_view.h"
#include "ui/ui_fixture.h"
#include "utils/translator.h"

namespace paymentleft {

using testutil::compact;
using testutil::parse;

// A line of menu item `item` ("Tea" 10, "Noodles" 11, "Bento" 20, "Rice" 30).
inline QJsonObject line(const QString& id, int item, int quantity, double subtotal, const QString& status = "new",
                        QJsonObject extra = {})
{
    QJsonObject o{{"id", id},
                  {"menuItemID", item},
                  {"quantity", quantity},
                  {"subtotalAmount", subtotal},
                  {"sendStatus", status},
                  {"orderType", "to go"}};
    // Extras are copied over the defaults, so a key given twice takes the extra's value:
    // {{"orderType", "stay"}} replaces "to go".
    for (auto it = extra.begin(); it != extra.end(); ++it) o[it.key()] = it.value();
    return o;
}

inline QJsonObject seat(int number, QJsonArray lines, QJsonObject extra = {})
{
    QJsonObject o{{"seat", number}, {"detailsList", lines}};
    // As in line(), an extra wins over a default of the same name; in practice it adds keys such
    // as the seat's name.
    for (auto it = extra.begin(); it != extra.end(); ++it) o[it.key()] = it.value();
    return o;
}

inline QJsonObject order(const QString& id, QJsonArray seats, QJsonObject extra = {})
{
    return OrderJson(id).type("to go").status("open").number("A-17").server("Anne").guests(1).seats(seats).merge(extra);
}

inline SimpleOrder simple(const QString& id, const QString& status, double total, QJsonObject extra = {})
{
    // An order for the split strip. Its number is the id in capitals, so o-1 carries the number
    // O-1.
    const QJsonObject o = OrderJson(id)
                              .status(status)
                              .number(id.toUpper())
                              .total(total)
                              .server("Anne")
                              .table("T4")
                              .created("2026-03-05T15:05:00")
                              .set("createdTimeForDisplay", "2026-03-05T15:05:00")
                              .merge(extra);
    // The document is written out as text and read back, so the model is built from parsed JSON,
    // as it would be from a server answer.
    return SimpleOrder::fromJson(parse(compact(o)));
}

class PaymentLeftHost : public PaymentColumnHost {
public:
    explicit PaymentLeftHost(const PageContext& c)
        : PaymentColumnHost(c, QStringLiteral("PaymentLeftHost"), {.spacing = -1})
    {
        // The page state and the row layout belong to the base class, so the column can only be
        // made once the base has been constructed.
        left = new PaymentPageLeft(c, state, this);
        left->setFixedWidth(340);
        row->addWidget(left);
        // The stretch takes the rest of the width, which keeps the column of 340 pixels at the
        // left edge.
        row->addStretch(1);
    }
    PaymentPageLeft* left;
};

class PaymentLeftTest : public CounterPosUiTest {
protected:
    void SetUp() override
    {
        CounterPosUiTest::SetUp();
        // There is no window yet, so this first call swaps the snapshot in through the test
        // helper; the window then starts with the names already present.
        applyStore();
        server.setHandler([this](const FakeOrderServer::Request& r) -> std::optional<FakeOrderServer::Answer> {
            const QString path = QString::fromUtf8(r.rawPath);
            static const QString lock = QStringLiteral("/api/order/lock/");
            if (path.startsWith(lock)) {
                const QString id = path.mid(lock.size());
                // An id missing from `orders` is answered with the held order, whatever id was
                // asked for. A test that needs a different document for an id has to enter it
                // there.
                return FakeOrderServer::Answer::json(200, compact(orders.value(id, held)));
            }
            static const QString transaction = QStringLiteral("/v2/creditcard/transaction/");
            if (path.startsWith(transaction)) {
                const QString ref = path.mid(transaction.size());
                // The order of the checks matters: a reference in `hanging` gets no answer even if
                // it also has a transaction, and one known to neither gets a 404.
                if (hanging.contains(ref)) return FakeOrderServer::Answer::hang();
                if (!transactions.contains(ref)) return FakeOrderServer::Answer::empty(404);
                return FakeOrderServer::Answer::json(200, compact(transactions[ref]));
            }
            return std::nullopt;
        });
        std::vector<RouteEntry> routes{
            {QStringLiteral("/"),
             QStringLiteral("HostRoute"),
             [](const RouteInfo&, const PageContext& c) -> Page* { return new PaymentLeftHost(c); },
             {},
             true}};
        openWindow<RoleWindow>(Role::Pos, QSizeF(2048, 1536), routes, overlayUiFeedback);
        // Tests reach the column through host() and left(), which do not check for null, so the
        // host has to exist before a test body runs.
        ASSERT_TRUE(waitFor(QStringLiteral("PaymentLeftHost")));
    }
    // Names of the items, modifiers and request prefix the lines use; `change` edits the document.
    void applyStore(std::function<void(QJsonObject&)> change = {})
    {
        QJsonObject data{{"posDisplaySetting", QJsonObject{{"displayDiscount", false}}}};
        // The default argument is an empty std::function, and calling one throws, hence the check.
        if (change) change(data);
        auto parsed = std::make_shared<Data>(Data::fromJson(parse(compact(data))));
        StoreSnapshot::Parts parts;
        parts.data = parsed;
        auto names = [](auto& table, std::initializer_list<std::pair<int, const char*>> rows) {
            // Names are stored under language 1, the same languageID the request prefix below
            // uses.
            for (const auto& [id, en] : rows) table.add(id, 1, QString::fromUtf8(en));
        };
        names(parts.menuItemNames, {{10, "Tea"}, {11, "Noodles"}, {20, "Bento"}, {30, "Rice"}});
        names(parts.modifierItemNames, {{70, "Cheese"}, {71, "Bacon"}, {72, "Egg"}, {80, "Onion"}, {81, "Salt"}});
        // Requests refer to this prefix by its type: prefix "1" with request 80 is drawn as "No
        // Onion".
        parts.specialRequestPrefixes.append(SpecialRequestPrefix::fromJson(parse(
            compact(QJsonObject{{"type", "1"},
                                {"enabled", true},
                                {"nameList", QJsonArray{QJsonObject{{"languageID", 1}, {"localName", "No"}}}}}))));
        auto snapshot = std::make_shared<const StoreSnapshot>(std::move(parts));
        // Through the window's own holder once there is one, so its screens hear of it.
        if (window)
            window->container().notifier(storeSnapshotProvider)->swap(std::move(snapshot));
        else
            testutil::swapStoreSnapshot(std::move(snapshot));
    }

    void hold(const QJsonObject& o)
    {
        // `held` is replaced before the provider is told, so a lock request sent while setOrder
        // runs is already answered with the new document.
        held = o;
        // A failed ASSERT leaves only this function; the calling test goes on with the order that
        // was there before.
        ASSERT_TRUE(testutil::runTask(
            window->container().notifier(takingOrderProvider)->setOrder(Order::fromJson(parse(compact(o))))));
        // Lets queued updates run before the test looks at the widgets. A long order may need more
        // turns than this.
        QCoreApplication::processEvents();
    }
    OrderPtr heldOrder() const { return window->container().read(takingOrderProvider); }

    PaymentLeftHost* host() const { return find<PaymentLeftHost>(QStringLiteral("PaymentLeftHost")); }
    PaymentPageLeft* left() const { return host()->left; }
    // The seat whose list holds the line, and the line; none when it is not drawn.
    PaymentPageOrderSeat* seatOf(const QString& id) const
    {
        for (auto* seat : left()->findChildren<PaymentPageOrderSeat*>())
            if (seat->line(id)) return seat;
        return nullptr;
    }
    const PaymentPageOrderDetail* detail(const QString& id) const
    {
        auto* seat = seatOf(id);
        return seat ? seat->line(id) : nullptr;
    }
    // The line as its list painted it.
    QImage lineImage(const QString& id) const
    {
        auto* seat = seatOf(id);
        // The seat paints its lines, so the picture is cut out of the seat at the line's
        // rectangle.
        return seat ? seat->grab(seat->lineRect(id)).toImage() : QImage();
    }
    // The centre texts of the line's rows, top to bottom.
    QStringList centres(const QString& id) const
    {
        QStringList out;
        // A row without a centre text gives a null string instead of being skipped, so positions
        // in the list match those in rows().
        if (auto* d = detail(id))
            for (const auto& row : d->rows()) out.append(row.center.isEmpty() ? QString() : row.center.first().text);
        return out;
    }

    int requestsTo(const QString& path) const
    {
        int n = 0;
        // The whole raw path has to match; a longer path that merely starts the same is not
        // counted.
        for (const auto& r : server.requests()) n += QString::fromUtf8(r.rawPath) == path ? 1 : 0;
        return n;
    }

    QJsonObject held;
    QHash<QString, QJsonObject> orders;        // by id, for the lock route
    QHash<QString, QJsonObject> transactions;  // by reference
    QSet<QString> hanging;
};

}  // namespace paymentleft
