/*
 * Builds order JSON by hand and drives the page with it. Small functions make lines, seats,
 * parties and whole orders, with extra fields merged over fixed defaults. The fixture's setup
 * changes the store configuration before the window opens and then signs in by PIN, so subclasses
 * add their own data in catalogue(). A test then passes an order to openPage(), which puts it in
 * the order provider, pushes the route and returns the page; row taps and state checks work on
 * that open page.
 */
#pragma once

// The handheld signed in as Anne, on the home page, with helpers to hold an order and open the
// taking-order page on it.

#include <QJsonArray>
#include <QJsonObject>
#include <QScrollArea>

#include "../ui_handheld/handheld_fixture.h"
#include "models/general/order/order.h"
#include "providers/taking_order.h"
#include "support/ui/order_json.h"
#include "ui/general/portrait_pos/pages/taking_order_page/order_details.h"
#include "ui/general/portrait_pos/pages/taking_order_page/portrait_pos_taking_order_page.h"
#include "ui/general/portrait_pos/widgets/order_opening.h"
#include "ui/general/portrait_pos/widgets/portrait_pos_routes.h"

namespace handheldordertest {

using namespace handheldtest;

// A line costs 5.0 and has quantity 1 unless extra says otherwise. The extra fields are copied
// last, so a key given there replaces the default, as breakLine adds its flag to item 0.
inline QJsonObject line(const char* id, int itemId, const char* status, int index, QJsonObject extra = {})
{
    QJsonObject o{{"id", id},       {"menuItemID", itemId}, {"quantity", 1},        {"sendStatus", status},
                  {"index", index}, {"price", 5.0},         {"subtotalAmount", 5.0}};
    for (auto it = extra.begin(); it != extra.end(); ++it) o[it.key()] = it.value();
    return o;
}

inline QJsonObject breakLine(const char* id, const char* status, int index)
{
    return line(id, 0, status, index, {{"breakLine", true}});
}

// The totals are fixed at 10.00 + 0.89 tax = 10.89 and are not worked out from the seats, so a
// test that needs other amounts passes them in extra.
inline OrderJson orderDoc(const char* id, const char* status, QJsonArray seats, QJsonObject extra = {})
{
    return OrderJson(QString::fromLatin1(id))
        .number("12")
        .status(QString::fromLatin1(status))
        .type("stay")
        .table("A1")
        .seats(seats)
        .subtotal(10.0)
        .tax(0.89)
        .total(10.89)
        .merge(extra);
}

// An order as the split and invoice lists give it.
inline QJsonObject simpleOrder(const QString& id, const QString& status = QStringLiteral("open"))
{
    return OrderJson(id).status(status).number("12").type("stay").createdShown("2024-05-01T12:00:00Z");
}

inline QJsonArray oneSeat(QJsonArray lines)
{
    return QJsonArray{QJsonObject{{"seat", 0}, {"detailsList", lines}}};
}

// Ids count from po-1 in the order of the statuses, so {"sent", "paid"} gives po-1 sent and po-2
// paid.
inline QJsonObject party(QJsonArray statuses)
{
    QJsonArray orders;
    int n = 0;
    for (const auto& s : statuses)
        orders.append(QJsonObject{{"orderID", QStringLiteral("po-%1").arg(++n)}, {"orderStatus", s.toString()}});
    return QJsonObject{{"id", "p-1"}, {"tables", QJsonArray{"A1"}}, {"orders", orders}};
}

// Goes through JSON text because the order model reads another JSON type than Qt's.
inline Order toOrder(const QJsonObject& o)
{
    return Order::fromJson(Json::parse(QJsonDocument(o).toJson().toStdString()));
}

class OrderPageTest : public HandheldTest {
protected:
    void SetUp() override
    {
        HandheldTest::SetUp();
        // Pat may reprint, pay, split and delete lines; Anne may not.
        QJsonArray staffs = config["staffs"].toArray();
        staffs.append(member(6, "Pat", "6666",
                             {{"takeOrder", true},
                              {"reprint", true},
                              {"accessPaymentPage", true},
                              {"splitOrder", true},
                              {"deleteItem", true}}));
        // toArray() gave a copy, so the longer list must be written back before applyConfig().
        config["staffs"] = staffs;
        catalogue(config);
        applyConfig();
        openHandheld();
        ASSERT_TRUE(waitForRoute(QStringLiteral("/password")));
        typePin(QStringLiteral("1111"));
        ASSERT_TRUE(waitForRoute(QStringLiteral("/home")));
    }

    // The catalogue of the store configuration, before the window opens.
    virtual void catalogue(QJsonObject&) {}

    // The order held as if this handheld had locked it.
    void hold(const QJsonObject& order)
    {
        ASSERT_TRUE(testutil::runTask(window->container().notifier(takingOrderProvider)->setOrder(toOrder(order))));
        window->container().set(handposOrderReadOnlyProvider, false);
    }
    PortraitPosTakingOrderPage* openPage(const QJsonObject& order, bool showMenu = false)
    {
        // A failed assertion inside hold() leaves hold() alone; the page is still pushed.
        hold(order);
        window->router().push(PortraitPosTakingOrderRoute(showMenu));
        EXPECT_TRUE(waitForRoute(QStringLiteral("/taking-order")));
        return page<PortraitPosTakingOrderPage>();
    }
    PortraitPosTakingOrderOrderDetails* lineList() const
    {
        return waitFor<PortraitPosTakingOrderOrderDetails>(QStringLiteral("PortraitPosTakingOrderOrderDetails"));
    }
    // The list's row of that name scrolled into view and tapped at its middle, as a finger would.
    bool tapRow(const QString& name)
    {
        auto* list = lineList();
        if (!list || !testutil::waitUntil([&] { return !list->rowsNamed(name).isEmpty(); })) return false;
        const QRect r = list->rowsNamed(name).first().rect;
        // The vertical margin is half the row's height plus one, which brings the whole row into
        // view and not just its middle: a row 40 high gets a margin of 21.
        list->scrollArea()->ensureVisible(r.center().x(), r.center().y(), 0, r.height() / 2 + 1);
        QTest::mouseClick(list->canvas(), Qt::LeftButton, {}, r.center());
        return true;
    }
    bool enabled(const QString& name) const
    {
        auto* w = find<QWidget>(name);
        return w && w->isEnabled();
    }
};

}  // namespace handheldordertest
