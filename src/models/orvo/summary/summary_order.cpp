#include "models/orvo/summary/summary_order.h"

#include "models/record_impl.h"

KV_RECORD(SummaryOrder,
          KV_FIELD(orderNumber, "orderNumber"),
          KV_FIELD(server, "server"),
          KV_FIELD(orderType, "orderType"),
          KV_FIELD(orderStatus, "orderStatus"),
          KV_FIELD(payments, "payments"),
          KV_FIELD(tableName, "tableName"),
          KV_FIELD(terminal, "terminal"),
          KV_FIELD(orderTime, "orderTime"),
          KV_FIELD(subtotal, "subtotal"),
          KV_FIELD(tax, "tax"),
          KV_FIELD(tip, "tip"),
          KV_FIELD(discount, "discount"),
          KV_FIELD(surcharge, "surcharge"),
          KV_FIELD(total, "total"),
          KV_FIELD(paid, "paid"),
          KV_FIELD(amountDue, "amountDue"),
          KV_FIELD(orders, "orders"),
          KV_FIELD(guestNum, "guestNum"),
          KV_FIELD(id, "id"),
          KV_FIELD(platform, "platform"),
          KV_FIELD(paymentsDic, "paymentsDic"))

KV_WRITER(Summary,
          KV_FIELD(allOrderCount, "allOrderCount"),
          KV_FIELD(closeOrderCount, "closeOrderCount"),
          KV_FIELD(openOrderCount, "openOrderCount"),
          KV_FIELD(voidOrderCount, "voidOrderCount"),
          KV_FIELD(stayOrderCount, "stayOrderCount"),
          KV_FIELD(dineInOrderCount, "dineInOrderCount"),
          KV_FIELD(barOrderCount, "barOrderCount"),
          KV_FIELD(togoOrderCount, "togoOrderCount"),
          KV_FIELD(pickupOrderCount, "pickupOrderCount"),
          KV_FIELD(deliveryOrderCount, "deliveryOrderCount"),
          KV_FIELD(numberOfGuests, "numberOfGuests"),
          KV_FIELD(orderTotals, "orderTotals"),
          KV_FIELD(paidAmount, "paidAmount"),
          KV_FIELD(tipsAmount, "tipsAmount"),
          KV_FIELD(unpaidAmount, "unpaidAmount"),
          KV_FIELD(voidAmount, "voidAmount"),
          KV_FIELD(surchargeAmount, "surchargeAmount"))

KV_WRITER(OrderSummaryDetail,
          KV_FIELD(orderNumber, "orderNumber"),
          KV_FIELD(server, "server"),
          KV_FIELD(subtotal, "subtotal"),
          KV_FIELD(tax, "tax"),
          KV_FIELD(tips, "tips"),
          KV_FIELD(discount, "discount"),
          KV_FIELD(total, "total"),
          KV_FIELD(payment, "payment"))

KV_WRITER(PrintOrderSummaryReq,
          KV_FIELD(staff, "staff"),
          KV_FIELD(count, "count"),
          KV_FIELD(total, "total"),
          KV_FIELD(paid, "paid"),
          KV_FIELD(unpaid, "unpaid"),
          KV_FIELD(printOrderSummaryReqVoid, "void"),
          KV_FIELD(surcharge, "surcharge"),
          KV_FIELD(tips, "tips"),
          KV_FIELD(cash, "cash"),
          KV_FIELD(credit, "credit"),
          KV_FIELD(server, "server"),
          KV_FIELD(details, "details"))

namespace {

double paidBy(const SummaryOrder& row, const char* kind)
{
    if (!row.paymentsDic) return 0;
    const auto it = row.paymentsDic->find(QString::fromLatin1(kind));
    return it == row.paymentsDic->end() ? 0 : it->second;
}

bool countsForTender(const SummaryOrder& row)
{
    if (row.orderStatus == QLatin1String("void") || row.orderStatus == QLatin1String("combined")) return false;
    return row.payments && !row.payments->isEmpty();
}

QString joinedPayments(const SummaryOrder& row)
{
    return row.payments ? QStringList(*row.payments).join(QStringLiteral(", ")) : QString();
}

OrderSummaryDetail lineOf(const SummaryOrder& row, const QString& number, QString (*paymentText)(const SummaryOrder&))
{
    return OrderSummaryDetail{number, row.server, row.subtotal, row.tax, row.tip, row.discount, row.total,
                              paymentText ? paymentText(row) : joinedPayments(row)};
}

}  // namespace

double SummaryOrder::getCashTotal() const { return paidBy(*this, "cash"); }
double SummaryOrder::getCreditTotal() const { return paidBy(*this, "credit"); }

SummaryData SummaryData::copyWith(std::optional<Summary> summary_, std::optional<QList<SummaryOrder>> orders_,
                                  std::optional<QList<Payout>> payouts_) const
{
    SummaryData d = *this;
    if (summary_) d.summary = std::move(summary_);
    if (orders_) d.orders = std::move(orders_);
    if (payouts_) d.payouts = std::move(payouts_);
    return d;
}

double PrintOrderSummaryReq::cashTotal(const QList<SummaryOrder>& rows)
{
    double sum = 0;
    for (const auto& row : rows)
        if (countsForTender(row)) sum += row.getCashTotal();
    return sum;
}

double PrintOrderSummaryReq::creditTotal(const QList<SummaryOrder>& rows)
{
    double sum = 0;
    for (const auto& row : rows)
        if (countsForTender(row)) sum += row.getCreditTotal();
    return sum;
}

QList<OrderSummaryDetail> PrintOrderSummaryReq::buildDetails(const QList<SummaryOrder>& rows,
                                                             QString (*paymentText)(const SummaryOrder&))
{
    QList<OrderSummaryDetail> lines;
    for (const auto& row : rows) {
        if (row.orderStatus == QLatin1String("void") || row.orderStatus == QLatin1String("combined")) continue;
        const QString number = row.orderNumber.value_or(QString());
        if (row.orders && row.orders->size() >= 2) {
            for (qsizetype i = 0; i < row.orders->size(); ++i)
                lines.push_back(lineOf((*row.orders)[i], number + QLatin1Char('-') + QString::number(i + 1), paymentText));
        } else {
            lines.push_back(lineOf(row, number, paymentText));
        }
    }
    return lines;
}
