/*
 * Computes what can be derived from a single order line: its send status text, whether it is
 * deleted, and the sums over its options. The three option totals each walk one list and feed
 * originalPriceWithOptions. The membership saving instead starts from the unit prices and scales
 * by quantity and weight. Results are worked out anew on each call, so they follow changes to the
 * fields.
 */
#include "models/general/order/order_detail.h"

#include "extensions/date_time_extension.h"
#include "extensions/double_extension.h"
#include "models/record_impl.h"

// Repeats the struct's data members in declaration order; a new member needs an entry here to be
// part of the record.
KV_RECORD(OrderDetail, KV_FIELD(id), KV_FIELD(orderType), KV_FIELD(menuID), KV_FIELD(menuItemID),
          KV_FIELD(menuCategory), KV_FIELD(salesCategory), KV_FIELD(variantID), KV_FIELD(quantity),
          KV_FIELD(splitCount), KV_FIELD(weight), KV_FIELD(note), KV_FIELD(breakLine), KV_FIELD(menuName),
          KV_FIELD(variantName), KV_FIELD(menuItemName), KV_FIELD(price), KV_FIELD(notePrice), KV_FIELD(priceOverride),
          KV_FIELD(originalPrice), KV_FIELD(usingMembershipPrice), KV_FIELD(rewardLvId), KV_FIELD(subtotalAmount),
          KV_FIELD(taxAmount), KV_FIELD(totalAmount), KV_FIELD(addedBy), KV_FIELD(itemCost),
          KV_FIELD(totalDiscountAmount), KV_FIELD(addedTime), KV_FIELD(sendStatus), KV_FIELD(sendTime),
          KV_FIELD(comboDetailsList), KV_FIELD(taxList), KV_FIELD(discountList), KV_FIELD(surchargeList),
          KV_FIELD(specialRequestList), KV_FIELD(promotionList), KV_FIELD(modifierList), KV_FIELD(deletedReason),
          KV_FIELD(deletedBy), KV_FIELD(splitRatio), KV_FIELD(updateTime), KV_FIELD(lastAddedTime),
          KV_FIELD(displayName), KV_FIELD(index))

namespace {
const QString kTimePattern = QStringLiteral("h:mm a");
}

QString OrderDetail::GetDelaySendString() const
{
    // Tested before the send time, so a held line reads "Hold" even when it has a time.
    if (sendStatus == QLatin1String("hold")) return QStringLiteral("Hold");
    if (!sendTime) return QString();
    const QString at = DateTimeExtension::format((*sendTime).toLocal(), kTimePattern);
    // An absent status also differs from "new", so a line with just a send time reads "Sent".
    if (sendStatus != QLatin1String("new")) return QStringLiteral("Sent ") + at;
    // Microseconds to whole minutes, cut toward zero: 12 min 59 s ahead gives 12. Less than a
    // minute ahead, or a time already past, ends up as "<1" below.
    const qint64 minutes =
        (sendTime->microsecondsSinceEpoch() - Clock::current().now().microsecondsSinceEpoch()) / 60000000;
    const QString count = minutes < 1 ? QStringLiteral("<1") : QString::number(minutes);
    return at + QStringLiteral(" (in ") + count + QStringLiteral(" mins)");
}

bool OrderDetail::isDeleted() const
{
    // A deletedBy that is present but empty does not count as deleted; a quantity of 0 does.
    return (deletedBy && !deletedBy->isEmpty()) || quantity < 1;
}

const OrderComboDetail* OrderDetail::getCombo(const QString& comboId) const
{
    // The first match wins. The pointer refers into comboDetailsList, so it must not be kept once
    // that list changes or the line is gone.
    for (const auto& c : comboDetailsList)
        if (c.id == comboId) return &c;
    return nullptr;
}

double OrderDetail::modifiersTotal() const
{
    double sum = 0;
    for (const auto& m : modifierList) sum += m.totalAmount;
    return sum;
}

double OrderDetail::specialRequestTotal() const
{
    double sum = 0;
    // A request without a total adds nothing.
    for (const auto& r : specialRequestList) sum += r.totalAmount.value_or(0);
    return sum;
}

double OrderDetail::comboTotal() const
{
    double sum = 0;
    for (const auto& c : comboDetailsList) sum += c.subtotalAmount;
    return sum;
}

double OrderDetail::originalPriceWithOptions() const
{
    // Neither quantity nor weight is applied here: an original price of 10 with modifiers
    // totalling 1.5 and no other options gives 11.5.
    return originalPrice.value_or(price) + modifiersTotal() + specialRequestTotal() + comboTotal();
}

double OrderDetail::membershipDiscountAmount() const
{
    // Without a regular price there is no saving to show.
    const double perUnit = usingMembershipPrice && originalPrice ? *originalPrice - sharePrice() : 0;
    // A weight of 0 counts as 1, as otherwise a line without a weight would show no saving.
    const double weightFactor = DoubleExtension::roundToPrecision(weight > 0 ? weight : 1);
    // On an unsplit line with original price 10, price 8, quantity 2 and weight 1.5 this is 2 * 2
    // * 1.5 = 6.
    return perUnit * quantity * weightFactor;
}
