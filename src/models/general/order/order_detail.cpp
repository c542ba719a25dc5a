#include "models/general/order/order_detail.h"

#include "models/general/order/order_text_support.h"
#include "models/record_impl.h"

KV_RECORD(OrderDetail,
          KV_FIELD(id, "id"),
          KV_FIELD(orderType, "orderType"),
          KV_FIELD(menuID, "menuID"),
          KV_FIELD(menuItemID, "menuItemID"),
          KV_FIELD(menuCategory, "menuCategory"),
          KV_FIELD(salesCategory, "salesCategory"),
          KV_FIELD(variantID, "variantID"),
          KV_FIELD(quantity, "quantity"),
          KV_FIELD(splitCount, "splitCount"),
          KV_FIELD(weight, "weight"),
          KV_FIELD(note, "note"),
          KV_FIELD(breakLine, "breakLine"),
          KV_FIELD(menuName, "menuName"),
          KV_FIELD(variantName, "variantName"),
          KV_FIELD(menuItemName, "menuItemName"),
          KV_FIELD(price, "price"),
          KV_FIELD(notePrice, "notePrice"),
          KV_FIELD(priceOverride, "priceOverride"),
          KV_FIELD(originalPrice, "originalPrice"),
          KV_FIELD(usingMembershipPrice, "usingMembershipPrice"),
          KV_FIELD(rewardLvId, "rewardLvId"),
          KV_FIELD(subtotalAmount, "subtotalAmount"),
          KV_FIELD(taxAmount, "taxAmount"),
          KV_FIELD(totalAmount, "totalAmount"),
          KV_FIELD(addedBy, "addedBy"),
          KV_FIELD(itemCost, "itemCost"),
          KV_FIELD(totalDiscountAmount, "totalDiscountAmount"),
          KV_FIELD(addedTime, "addedTime"),
          KV_FIELD(sendStatus, "sendStatus"),
          KV_FIELD(sendTime, "sendTime"),
          KV_FIELD(comboDetailsList, "comboDetailsList"),
          KV_FIELD(taxList, "taxList"),
          KV_FIELD(discountList, "discountList"),
          KV_FIELD(surchargeList, "surchargeList"),
          KV_FIELD(specialRequestList, "specialRequestList"),
          KV_FIELD(promotionList, "promotionList"),
          KV_FIELD(modifierList, "modifierList"),
          KV_FIELD(deletedReason, "deletedReason"),
          KV_FIELD(deletedBy, "deletedBy"),
          KV_FIELD(splitRatio, "splitRatio"),
          KV_FIELD(updateTime, "updateTime"),
          KV_FIELD(lastAddedTime, "lastAddedTime"),
          KV_FIELD(displayName, "displayName"),
          KV_FIELD(index, "index"))

namespace {
const QString kTimePattern = QStringLiteral("h:mm AP");
}

QString OrderDetail::GetDelaySendString() const
{
    if (sendStatus == QLatin1String("hold")) return QStringLiteral("Hold");
    if (!sendTime) return QString();
    const QString at = order_text::formatLocal(*sendTime, kTimePattern);
    if (sendStatus != QLatin1String("new")) return QStringLiteral("Sent ") + at;
    const qint64 minutes =
        (sendTime->microsecondsSinceEpoch() - Clock::current().now().microsecondsSinceEpoch()) / 60000000;
    const QString count = minutes < 1 ? QStringLiteral("<1") : QString::number(minutes);
    return at + QStringLiteral(" (in ") + count + QStringLiteral(" mins)");
}

bool OrderDetail::isDeleted() const { return (deletedBy && !deletedBy->isEmpty()) || quantity < 1; }

const OrderComboDetail* OrderDetail::getCombo(const QString& comboId) const
{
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
    return originalPrice.value_or(price) + modifiersTotal() + specialRequestTotal() + comboTotal();
}

double OrderDetail::membershipDiscountAmount() const
{
    // Without a regular price there is no saving to show.
    const double perUnit = usingMembershipPrice && originalPrice ? *originalPrice - sharePrice() : 0;
    const double weightFactor = order_text::roundToPrecision(weight > 0 ? weight : 1);
    return perUnit * quantity * weightFactor;
}
