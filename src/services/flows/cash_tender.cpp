#include "services/flows/cash_tender.h"

#include <algorithm>
#include <cmath>

#include "extensions/cents.h"
#include "models/general/setting/tips_setting.h"
#include "services/flows/held_order.h"
#include "services/flows/order_tender.h"

namespace {

constexpr qint64 kNotes[] = {1, 5, 10, 20, 50, 100};

// Integer division rounded toward plus infinity.
qint64 ceilDiv(qint64 a, qint64 b)
{
    const qint64 q = a / b;
    return (a % b != 0 && (a > 0) == (b > 0)) ? q + 1 : q;
}

}  // namespace

qint64 CashTender::takenCents(int tender, qint64 enteredCents, const Order& order)
{
    if (tender == kCash || tender == kThirdParty || tender == kCitcon) return enteredCents;
    return std::min(enteredCents, Cents::fromAmount(order.balanceAmount));
}

qint64 CashTender::cashDiscountPriceCents(const Order& order, const TipsSetting* tips)
{
    qint64 price = 0;
    if (tips && tips->paymentAdjustmentType == 1) {
        // The same rule as the discount the order is priced with: fixed under the flag, else a
        // percentage of the subtotal.
        const qint64 discount = tips->cashDiscountCents(Cents::fromAmount(order.subtotalAmount));
        qint64 shares = 0;
        for (const OrderTax& tax : order.taxList) {
            if (tax.name == QStringLiteral("Service Tax")) continue;
            shares += Cents::shareOf(discount, tax.taxRate);
        }
        price = std::max<qint64>(0, Cents::fromAmount(order.totalAmount) - discount - shares);
    }
    return std::min(price, Cents::fromAmount(order.balanceAmount));
}

QList<qint64> CashTender::quickCashCents(qint64 balanceCents, int limit)
{
    QList<qint64> amounts;
    for (const qint64 note : kNotes) {
        if (amounts.size() >= limit) break;
        const qint64 noteCents = note * 100;
        qint64 c = balanceCents / noteCents * noteCents;
        if (c < balanceCents) c += noteCents;
        if (!amounts.contains(c)) amounts.append(c);
    }
    return amounts;
}

QList<qint64> CashTender::cardOrderQuickCashCents(qint64 balanceCents)
{
    const qint64 dollars = ceilDiv(balanceCents, 100);
    QList<qint64> amounts;
    qint64 last = 0;
    for (const qint64 note : kNotes) {
        const qint64 c = note * std::max<qint64>(1, ceilDiv(dollars, note)) * 100;
        if (c > last && amounts.size() < 5) {
            amounts.append(c);
            last = c;
        }
    }
    return amounts;
}

QCoro::Task<bool> CashTender::pay(std::shared_ptr<HeldOrder> held, qint64 cents)
{
    // Without an order server the order worked out here takes the payment itself.
    if (held->workedOutHere()) {
        auto paying = held->payHere(QStringLiteral("cash"), cents, 0);
        co_await paying;
        co_return true;
    }
    // The held order refuses it, with the user told, while the order's card money is out.
    try {
        auto paying = held->payCash(cents);
        co_return co_await paying;
    } catch (const OrderTender::Refused&) {
        co_return false;
    }
}
