/*
 * Works out in whole cents what a handheld card sale charges and builds the numbers and terminal
 * details that go with it. The sale and the tip page share the same base and cap rules but take
 * different tips off the balance: the sale those still open, the page the order's whole tip.
 */
#include "services/flows/handheld_amounts.h"

#include <algorithm>

#include <QUuid>

#include "extensions/cents.h"
#include "local_storage/local_storage.h"
#include "models/general/order/order.h"
#include "utils/date_time.h"

namespace HandheldCard {

namespace {

qint64 baseCents(const Order& order, qint64 enteredCents, double tipsOff)
{
    // A positive entry wins untouched. Otherwise a balance of 50.00 with 8.00 tips off gives 4200,
    // and tips above the balance give 0.
    if (enteredCents > 0) return enteredCents;
    return std::max<qint64>(0, Cents::fromAmount(order.balanceAmount) - Cents::fromAmount(tipsOff));
}

qint64 cappedCents(const Order& order, qint64 base)
{
    return std::min(base, Cents::fromAmount(order.getChargeAmount()));
}

}  // namespace

CardSale::Amounts amounts(const TipsSetting* tips, const Order& order, qint64 enteredCents,
                          std::optional<qint64> chosenTipCents)
{
    const qint64 remaining = Cents::fromAmount(order.getTipsRemaining());
    CardSale::Amounts out;
    out.baseCents = cappedCents(order, baseCents(order, enteredCents, std::max(0.0, order.getTipsRemaining())));
    out.surchargeCents = CardSale::surchargeCents(tips, out.baseCents);
    const qint64 chosen = chosenTipCents.value_or(0);
    // A chosen tip of 0 counts as none. With a base of 1000 and 1500 still open the tip is 1000.
    out.tipCents = chosen != 0 ? chosen : std::max<qint64>(0, std::min(out.baseCents, remaining));
    return out;
}

qint64 tipPageTotalCents(const TipsSetting* tips, const Order& order, qint64 enteredCents)
{
    const qint64 base = baseCents(order, enteredCents, order.tipsAmount);
    // The base is shown uncapped, while its surcharge is that of the capped amount, as in the
    // sale.
    return base + CardSale::surchargeCents(tips, cappedCents(order, base));
}

QString invoiceNumber(const Order& order)
{
    QString text = QString::number(order.sequenceNumber.value_or(0));
    if (order.orderGroupSequenceNumber) text += QLatin1Char('-') + QString::number(*order.orderGroupSequenceNumber);
    const auto cards = std::count_if(order.paymentList.begin(), order.paymentList.end(),
                                     [](const PaymentDetail& p) { return p.paymentType == QLatin1String("credit"); });
    // Order 12, check 2, with one earlier card payment gives "12-2-1"; the first card payment gets
    // no suffix.
    if (cards >= 1) text += QLatin1Char('-') + QString::number(cards);
    return text;
}

QString reference(qint64 micros, const QString& terminalName)
{
    // The standard DNS namespace; another value would change the reference made from the same
    // input.
    static const QUuid dns(QStringLiteral("6ba7b810-9dad-11d1-80b4-00c04fd430c8"));
    const QUuid id = QUuid::createUuidV5(dns, QString::number(micros) + terminalName);
    return QString::fromLatin1(id.toByteArray(QUuid::Id128)).toLower().left(16);
}

CardSale::ReferenceMaker referenceMaker()
{
    return [] {
        // Two sales asked for in the same microsecond (a fixed clock) still differ.
        static qint64 last = 0;
        // With last at 100 and the clock at 100 or behind, the next value is 101. The static is
        // shared by all makers.
        last = std::max(Clock::current().now().microsecondsSinceEpoch(), last + 1);
        return reference(last, LocalStorage::terminalName());
    };
}

void adjustRecord(CreditCardTransaction& transaction, const QString& terminalType, const QString& deviceIp)
{
    if (!terminalType.isEmpty())
        transaction.creditTerminalType =
            terminalType == QLatin1String("pax") ? QStringLiteral("pax-autobatch") : terminalType;
    else
        transaction.creditTerminalType.reset();
    transaction.terminalIP = deviceIp;
    transaction.terminalPort = QStringLiteral("10009");
}

}  // namespace HandheldCard
