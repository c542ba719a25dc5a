#include "models/orvo/summary/summary_order.h"

#include "constants/order_status.h"
#include "models/record_impl.h"

KV_RECORD(SummaryOrder, KV_FIELD(orderNumber), KV_FIELD(server), KV_FIELD(orderType), KV_FIELD(orderStatus),
          KV_FIELD(payments), KV_FIELD(tableName), KV_FIELD(terminal), KV_FIELD(orderTime), KV_FIELD(subtotal),
          KV_FIELD(tax), KV_FIELD(tip), KV_FIELD(discount), KV_FIELD(surcharge), KV_FIELD(total), KV_FIELD(paid),
          KV_FIELD(amountDue), KV_FIELD(orders), KV_FIELD(guestNum), KV_FIELD(id), KV_FIELD(platform),
          KV_FIELD(paymentsDic))

KV_WRITER(Summary, KV_FIELD(allOrderCount), KV_FIELD(closeOrderCount), KV_FIELD(openOrderCount),
          KV_FIELD(voidOrderCount), KV_FIELD(stayOrderCount), KV_FIELD(dineInOrderCount), KV_FIELD(barOrderCount),
          KV_FIELD(togoOrderCount), KV_FIELD(pickupOrderCount), KV_FIELD(deliveryOrderCount), KV_FIELD(numberOfGuests),
          KV_FIELD(orderTotals), KV_FIELD(paidAmount), KV_FIELD(tipsAmount), KV_FIELD(unpaidAmount),
          KV_FIELD(voidAmount), KV_FIELD(surchargeAmount))

KV_WRITER(PrintOrderSummaryDetail, KV_FIELD(orderNumber), KV_FIELD(server), KV_FIELD(subtotal), KV_FIELD(tax),
          KV_FIELD(tips), KV_FIELD(discount), KV_FIELD(total), KV_FIELD(payment))

KV_WRITER(PrintOrderSummaryReq, KV_FIELD(staff), KV_FIELD(count), KV_FIELD(total), KV_FIELD(paid), KV_FIELD(unpaid),
          KV_FIELD(printOrderSummaryReqVoid, "void"), KV_FIELD(surcharge), KV_FIELD(tips), KV_FIELD(cash),
          KV_FIELD(credit), KV_FIELD(server), KV_FIELD(details))

namespace {

double paidBy(const SummaryOrder& row, const char* kind)
{
    if (!row.paymentsDic) return 0;
    const auto it = row.paymentsDic->find(QString::fromLatin1(kind));
    return it == row.paymentsDic->end() ? 0 : it->second;
}

bool countsForTender(const SummaryOrder& row)
{
    if (orderStatusOf(row) == OrderStatus::Void || orderStatusOf(row) == OrderStatus::Combined) return false;
    return row.payments && !row.payments->isEmpty();
}

QString joinedPayments(const SummaryOrder& row)
{
    return row.payments ? QStringList(*row.payments).join(QStringLiteral(", ")) : QString();
}

PrintOrderSummaryDetail lineOf(const SummaryOrder& row, const QString& number,
                               QString (*paymentText)(const SummaryOrder&))
{
    return PrintOrderSummaryDetail{
        number,  row.server,   row.subtotal, row.tax,
        row.tip, row.discount, row.total,    paymentText ? paymentText(row) : joinedPayments(row)};
}

}  // namespace

double SummaryOrder::getCashTotal() const
{
    return paidBy(*this, "cash");
}
double SummaryOrder::getCreditTotal() const
{
    return paidBy(*this, "credit");
}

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

QList<PrintOrderSummaryDetail> PrintOrderSummaryReq::buildDetails(const QList<SummaryOrder>& rows,
                                                                  QString (*paymentText)(const SummaryOrder&))
{
    QList<PrintOrderSummaryDetail> lines;
    for (const auto& row : rows) {
        if (orderStatusOf(row) == OrderStatus::Void || orderStatusOf(row) == OrderStatus::Combined) continue;
        const QString number = row.orderNumber.value_or(QString());
        if (row.orders && row.orders->size() >= 2) {
            for (qsizetype i = 0; i < row.orders->size(); ++i)
                lines.push_back(
                    lineOf((*row.orders)[i], number + QLatin1Char('-') + QString::number(i + 1), paymentText));
        } else {
            lines.push_back(lineOf(row, number, paymentText));
        }
    }
    return lines;
}
