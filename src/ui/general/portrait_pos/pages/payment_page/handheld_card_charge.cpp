/*
 * Turns the held order, the entered amount and the tip into the cents and identifiers of one card
 * sale. amounts() gives what is charged and tipPageTotalCents() what the tip page shows; both
 * build on the same base and surcharge helpers but take different tips off the balance.
 */
#include "ui/general/portrait_pos/pages/payment_page/handheld_card_charge.h"

#include <algorithm>
#include <cmath>

#include <QUuid>

#include "extensions/cents.h"
#include "local_storage/local_storage.h"
#include "models/general/order/order.h"
#include "models/general/setting/tips_setting.h"
#include "utils/date_time.h"

namespace HandheldCardCharge {

namespace {

// An entered amount wins as it is. Otherwise a balance of 50.00 with 5.00 in `tipsOff` gives 4500,
// and never less than 0.
qint64 baseCents(const Order& order, qint64 enteredCents, double tipsOff)
{
    if (enteredCents > 0) return enteredCents;
    return std::max<qint64>(0, Cents::fromAmount(order.balanceAmount) - Cents::fromAmount(tipsOff));
}

// The card surcharge in whole cents, so that 3 % of 15.00 is 0.45 and not a binary 0.4499...
// cut to 0.44; fixed, or the percentage cut to the cent; none when only shown or in a
// cash-discount store.
qint64 surchargeCents(const TipsSetting* tips, qint64 baseCents)
{
    if (!tips || tips->paymentAdjustmentType != 0 || tips->ccSurchargeDisplayOnly) return 0;
    if (tips->ccSurchargeFlag != 0) return CardSale::surchargeCents(tips, baseCents);
    const double cents = double(std::max<qint64>(0, baseCents)) * tips->ccSurchargeValue / 100;
    // The tiny addition saves a cent when the product lands just below a whole number; 3 % of
    // 19.99 is 59.97 and is still cut to 59.
    return qint64(std::floor(cents + 1e-6));
}

}  // namespace

CardSale::Amounts amounts(const TipsSetting* tips, const Order& order, qint64 enteredCents, std::optional<double> tip)
{
    const qint64 remaining = Cents::fromAmount(order.getTipsRemaining());
    const qint64 base = baseCents(order, enteredCents, std::max(0.0, order.getTipsRemaining()));
    CardSale::Amounts out;
    out.baseCents = std::min(base, Cents::fromAmount(order.getChargeAmount()));
    out.surchargeCents = surchargeCents(tips, out.baseCents);
    const qint64 chosen = tip ? Cents::fromAmount(*tip) : 0;
    // A tip of zero counts as none chosen. Open tips of 5.00 on a base of 3.00 then give 300.
    out.tipCents = chosen != 0 ? chosen : std::max<qint64>(0, std::min(out.baseCents, remaining));
    return out;
}

qint64 tipPageTotalCents(const TipsSetting* tips, const Order& order, qint64 enteredCents)
{
    const qint64 base = baseCents(order, enteredCents, order.tipsAmount);
    // The cap limits the surcharge but not the base: 60.00 entered, 50.00 chargeable and 3 % show
    // 61.50.
    return base + surchargeCents(tips, std::min(base, Cents::fromAmount(order.getChargeAmount())));
}

QString invoiceNumber(const Order& order)
{
    QString text = QString::number(order.sequenceNumber.value_or(0));
    if (order.orderGroupSequenceNumber) text += QLatin1Char('-') + QString::number(*order.orderGroupSequenceNumber);
    // Check 2 of order 12 with one earlier credit payment gives "12-2-1"; the first card payment
    // adds no suffix.
    const auto cards = std::count_if(order.paymentList.begin(), order.paymentList.end(),
                                     [](const PaymentDetail& p) { return p.paymentType == QLatin1String("credit"); });
    if (cards >= 1) text += QLatin1Char('-') + QString::number(cards);
    return text;
}

QString reference(qint64 micros, const QString& terminalName)
{
    static const QUuid dns(QStringLiteral("6ba7b810-9dad-11d1-80b4-00c04fd430c8"));
    // Name-based, so the same time and terminal name give the same reference again.
    const QUuid id = QUuid::createUuidV5(dns, QString::number(micros) + terminalName);
    return QString::fromLatin1(id.toByteArray(QUuid::Id128)).toLower().left(16);
}

QString newReference()
{
    // Two sales asked for in the same microsecond (a fixed clock) still differ.
    static qint64 last = 0;
    // Stays ahead of the last value even if the clock is set back.
    last = std::max(Clock::current().now().microsecondsSinceEpoch(), last + 1);
    return reference(last, LocalStorage::terminalName());
}

}  // namespace HandheldCardCharge
