#include "support/standin_order_server.h"

#include "extensions/cents.h"
#include "models/orvo/data/data.h"
#include "services/orvo/demo_order.h"

namespace {

QByteArray refusal(const char* text) { return QByteArray::fromStdString(Json{{"message", text}}.dump()); }

}  // namespace

// The split by amount: the order's checks as an even split makes them (the group, the places,
// the first keeping the order), each owing the amount asked of it. The amounts must add up to
// the order's balance.
void StandinOrderServer::addSplitRoutes()
{
    on("POST", "/v2/order/split/custom", [this](Call& c) {
        const auto held = heldOf(c.terminal);
        if (!held) return Reply{400, refusal("No order is open on this terminal.")};
        QList<qint64> amounts;
        qint64 sum = 0;
        if (c.body.is_array())
            for (const Json& j : c.body) {
                const qint64 cents = j.is_number() ? Cents::fromAmount(j.get<double>()) : 0;
                if (cents <= 0) return Reply{400, refusal("The order cannot be split so.")};
                amounts << cents;
                sum += cents;
            }
        if (amounts.size() < 2 || sum != Cents::fromAmount(held->balanceAmount))
            return Reply{400, refusal("The order cannot be split so.")};
        const QList<Order> checks = demoorder::splitEvenly(*held, int(amounts.size()));
        Json list = Json::array();
        for (int i = 0; i < checks.size(); ++i) {
            Order check = checks[i];
            check.isCustom = true;
            m_amountOf[check.id] = amounts.value(i);
            check = priced(check);
            keep(check);
            list.push_back(check.toJson());
        }
        changed(checks.first());
        return Reply{200, QByteArray::fromStdString(list.dump())};
    });
}

bool StandinOrderServer::pricedByAmount(Order& order) const
{
    const auto amount = m_amountOf.constFind(order.id);
    if (amount == m_amountOf.constEnd()) return false;
    order.totalAmount = Cents::toAmount(*amount);
    order.paidAmount = Cents::toAmount(demoorder::paidCents(order));
    demoorder::settleBalance(order);
    if (!order.paymentList.isEmpty() && Cents::fromAmount(order.balanceAmount) <= 0 && order.orderStatus == QLatin1String("open"))
        order.orderStatus = QStringLiteral("paid");
    return true;
}

bool StandinOrderServer::isStanding(const Order& order) const
{
    const QString table = order.tableName.value_or(QString());
    if (table.isEmpty() || order.orderType.startsWith(QLatin1String("bar")) || !m_store) return false;
    for (const auto& section : m_store->floorSections)
        for (const auto& t : section.tableList)
            if (t && t->name.value_or(QString()) == table) return false;
    return true;
}
