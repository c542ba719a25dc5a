#include "support/standin_order_server.h"

#include <cmath>

#include "extensions/cents.h"
#include "models/orvo/data/data.h"
#include "services/orvo/demo_order.h"

namespace {

QByteArray refusal(const char* text)
{
    return QByteArray::fromStdString(Json{{"message", text}}.dump());
}

// `cents` in parts of the weights' proportions, rounded, the last part taking the rest.
QList<qint64> partsOf(qint64 cents, const QList<qint64>& weights)
{
    qint64 whole = 0;
    for (qint64 w : weights) whole += w;
    QList<qint64> parts;
    qint64 given = 0;
    for (qsizetype i = 0; i < weights.size(); ++i) {
        const qint64 part = i + 1 < weights.size() && whole > 0
                                ? std::llround(double(cents) * double(weights[i]) / double(whole))
                                : cents - given;
        parts << part;
        given += part;
    }
    return parts;
}

// The lines a check's figures come from: not a rule between lines, not deleted.
template <class Each>
void eachDish(Order& check, Each each)
{
    int at = 0;
    for (OrderSeat& seat : check.seatList)
        for (OrderDetail& line : seat.detailsList)
            if (!line.breakLine && !line.deletedBy) each(line, at++);
}

// The checks of an even split made over into checks of the amounts asked: each check's tax is
// its amount's share of the order's tax, its subtotal the rest of its amount (the order's
// discounts and surcharges are in it), and every line stands on every check at that share, so
// a check's lines add up to its subtotal and its subtotal and tax to its amount.
QList<Order> byAmounts(const Order& order, QList<Order> checks, const QList<qint64>& amounts)
{
    const int count = int(checks.size());
    const QList<qint64> taxes = partsOf(Cents::fromAmount(order.totalTaxAmount), amounts);
    // Each line's whole subtotal and tax, from its shares on the even checks.
    QList<qint64> lineSubtotals;
    QList<qint64> lineTaxes;
    for (Order& check : checks)
        eachDish(check, [&](OrderDetail& line, int at) {
            if (at >= lineSubtotals.size()) {
                lineSubtotals << 0;
                lineTaxes << 0;
            }
            lineSubtotals[at] += Cents::fromAmount(line.subtotalAmount);
            lineTaxes[at] += Cents::fromAmount(line.taxAmount.value_or(0));
        });
    for (int c = 0; c < count; ++c) {
        Order& check = checks[c];
        const qint64 tax = taxes.value(c);
        const qint64 subtotal = amounts.value(c) - tax;
        qint64 linesSubtotal = 0;
        qint64 linesTax = 0;
        eachDish(check, [&](OrderDetail& line, int at) {
            const qint64 sub = partsOf(lineSubtotals.value(at), amounts).value(c);
            const qint64 lineTax = partsOf(lineTaxes.value(at), amounts).value(c);
            line.subtotalAmount = Cents::toAmount(sub);
            line.taxAmount = Cents::toAmount(lineTax);
            line.totalAmount = Cents::toAmount(sub + lineTax);
            linesSubtotal += sub;
            linesTax += lineTax;
        });
        // The odd cents between the lines and the check on its first line.
        eachDish(check, [&](OrderDetail& line, int at) {
            if (at != 0) return;
            const qint64 sub = Cents::fromAmount(line.subtotalAmount) + subtotal - linesSubtotal;
            const qint64 lineTax = Cents::fromAmount(line.taxAmount.value_or(0)) + tax - linesTax;
            line.subtotalAmount = Cents::toAmount(sub);
            line.taxAmount = Cents::toAmount(lineTax);
            line.totalAmount = Cents::toAmount(sub + lineTax);
        });
        QList<qint64> rates;
        for (const OrderTax& t : order.taxList) rates << Cents::fromAmount(t.amount);
        const QList<qint64> taxParts = partsOf(tax, rates);
        check.taxList = order.taxList;
        for (qsizetype t = 0; t < check.taxList.size(); ++t)
            check.taxList[t].amount = Cents::toAmount(taxParts.value(t));
        check.discountList.clear();
        check.surchargeList.clear();
        check.orderDiscountAmount = check.totalDiscountAmount = 0;
        check.totalSurchargeAmount = 0.0;
        check.subtotalAmount = Cents::toAmount(subtotal);
        check.totalTaxAmount = Cents::toAmount(tax);
        check.isCustom = true;
    }
    return checks;
}

}  // namespace

// The split by amount: the order's checks as an even split makes them (the group, the places,
// the first keeping the order), each owing the amount asked of it, its figures the amount's
// share of the order's (above). The amounts must add up to the order's balance.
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
        const QList<Order> checks = byAmounts(*held, demoorder::splitEvenly(*held, int(amounts.size())), amounts);
        Json list = Json::array();
        for (int i = 0; i < checks.size(); ++i) {
            Order check = checks[i];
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
    if (!order.paymentList.isEmpty() && Cents::fromAmount(order.balanceAmount) <= 0 &&
        order.orderStatus == OrderStatus::Open)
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
