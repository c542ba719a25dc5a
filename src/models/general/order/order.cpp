/*
 * Lists the order's fields for the record macro and derives answers from a received order: its
 * lines, its shown number and type, its payments and its sums. The methods are const and compute
 * afresh on each call, so nothing has to be kept in step with the stored fields. Answers about
 * lines mostly walk getDetails, which runs through seatList, while answers about payments loop
 * over paymentList or hand it to PaymentDetail. The table checks build on getOrderType, not on the
 * raw orderType.
 */
#include "models/general/order/order.h"

#include "constants/order_constants.h"
#include "extensions/cents.h"
#include "extensions/date_time_extension.h"
#include "extensions/double_extension.h"
#include "models/orvo/data/data.h"
#include "models/orvo/store_snapshot.h"
#include "models/record_impl.h"

// The list is kept by hand: a field added to the struct is not covered here until it is named.
KV_RECORD(Order, KV_FIELD(id), KV_FIELD(sequenceNumber), KV_FIELD(orderNumber), KV_FIELD(numOfGuest),
          KV_FIELD(orderType), KV_FIELD(orderStatus), KV_FIELD(serverName), KV_FIELD(terminal), KV_FIELD(isTaxExempt),
          KV_FIELD(printCount), KV_FIELD(isReprint), KV_FIELD(originPlatform), KV_FIELD(originOrderNumber),
          KV_FIELD(completedBy), KV_FIELD(tableName), KV_FIELD(taxExemptID), KV_FIELD(voidedByName),
          KV_FIELD(authorizedVoidName), KV_FIELD(voidReason), KV_FIELD(note), KV_FIELD(combinedFromTables),
          KV_FIELD(serviceChargeRate), KV_FIELD(gratuityRate), KV_FIELD(depositAmount), KV_FIELD(orderDiscountAmount),
          KV_FIELD(paidAmount), KV_FIELD(tipsAmount), KV_FIELD(gratutityAmount), KV_FIELD(totalAmount),
          KV_FIELD(subtotalAmount), KV_FIELD(deliveryFee), KV_FIELD(changeAmount), KV_FIELD(serviceChargeAmount),
          KV_FIELD(balanceAmount), KV_FIELD(totalCost), KV_FIELD(totalTaxAmount), KV_FIELD(totalDiscountAmount),
          KV_FIELD(totalSurchargeAmount), KV_FIELD(taxList), KV_FIELD(discountList), KV_FIELD(surchargeList),
          KV_FIELD(created), KV_FIELD(lastModified), KV_FIELD(orderGroupID), KV_FIELD(orderGroupParent),
          KV_FIELD(orderGroupSequenceNumber), KV_FIELD(timeDue), KV_FIELD(originPayment), KV_FIELD(originStatus),
          KV_FIELD(origin), KV_FIELD(originMetaData), KV_FIELD(combinedTables), KV_FIELD(combinedOrders),
          KV_FIELD(promotionCode), KV_FIELD(isCustom), KV_FIELD(customerEmail).hidden(), KV_FIELD(customerID),
          KV_FIELD(customerName).hidden(), KV_FIELD(customerPhone).hidden(), KV_FIELD(customerAddress).hidden(),
          KV_FIELD(customerRewardLvId), KV_FIELD(seatList), KV_FIELD(paymentList), KV_FIELD(promotionList),
          KV_FIELD(trackingNumber), KV_FIELD(barTabAuthRef), KV_FIELD(itemDiscountAmount),
          KV_FIELD(preDiscountSubtotalAmount), KV_FIELD(remainingSubtotalAmount),
          KV_FIELD(membershipPriceDiscountAmount), KV_FIELD(dispatchValidationId), KV_FIELD(dispatchExpiresAt),
          KV_FIELD(adjustmentList))

namespace {

// Treats an unset text and an empty one alike, which the table and platform checks rely on.
bool present(const std::optional<QString>& s)
{
    return s && !s->isEmpty();
}

const QString kDatePattern = QStringLiteral("MMM dd - hh:mm a");

// Converts to local time before formatting, since the pattern shows no zone. It shows no year
// either.
QString dateOrAsap(const std::optional<DateTime>& at)
{
    return at ? DateTimeExtension::format((*at).toLocal(), kDatePattern) : QStringLiteral("ASAP");
}

}  // namespace

// Copies each line into a list of its own, which stays usable after the order is gone; getDetails
// avoids the copies but depends on the order.
QList<OrderDetail> Order::detailList() const
{
    QList<OrderDetail> lines;
    for (const auto& d : getDetails()) lines.push_back(d);
    return lines;
}

// Returns the first line with this id as a pointer into seatList, or null if there is none. The
// loop variable must stay a reference, because a copy would leave the pointer dangling.
const OrderDetail* Order::getDetail(const QString& detailId) const
{
    for (const auto& d : getDetails())
        if (d.id == detailId) return &d;
    return nullptr;
}

// Seats may exist without lines, so a non-empty seatList alone proves nothing.
bool Order::hasDetails() const
{
    for (const auto& s : seatList)
        if (!s.detailsList.isEmpty()) return true;
    return false;
}

// One "new" or "modified" line makes the answer false. Any other status counts as sent, and an
// order without lines gives true.
bool Order::areItemsSent() const
{
    for (const auto& d : getDetails())
        if (d.sendStatus == QLatin1String("new") || d.sendStatus == QLatin1String("modified")) return false;
    return true;
}

QString Order::getOrderNumber() const
{
    if (!orderGroupID) return orderNumber;
    // The server sends the group fields together; a check missing them shows its own number.
    if (!orderGroupParent || !orderGroupSequenceNumber) return orderNumber;
    // A parent of "12" with sequence number 2 gives "12 - 2".
    return *orderGroupParent + QStringLiteral(" - ") + QString::number(*orderGroupSequenceNumber);
}

// A "stay" order becomes "dinein" once it has a non-empty table name and otherwise keeps its type;
// "sale" is shown as "retail".
QString Order::getOrderType() const
{
    if (orderType == QLatin1String("stay")) return present(tableName) ? QStringLiteral("dinein") : orderType;
    if (orderType == QLatin1String("sale")) return QStringLiteral("retail");
    return orderType;
}

// Because it uses the mapped type, a "stay" order without a table is no table order, whereas a
// "bar" order is one even without a table name.
bool Order::isTableOrder() const
{
    const QString type = getOrderType();
    return type == QLatin1String("dinein") || type == QLatin1String("bar");
}

bool Order::isDineIn() const
{
    return getOrderType() == QLatin1String("dinein");
}

bool Order::isOnlineOrderPlatform() const
{
    return present(originPlatform);
}

bool Order::isThirdPartyOnlineOrderPlatform() const
{
    return OrderConstants::isThirdPartyOnlineOrderPlatform(originPlatform);
}

bool Order::isKORVESSAOnlineOrderPlatform() const
{
    // present comes first because it guards the dereference; upper-casing makes the comparison
    // ignore case.
    return present(originPlatform) && originPlatform->toUpper() == QLatin1String("KORVESSA");
}

QString Order::getPaymentString() const
{
    return PaymentDetail::summaryOf(orderStatus.status(), paymentList);
}

bool Order::hasPayment(const QString& type) const
{
    return PaymentDetail::anyOfType(paymentList, type);
}

bool Order::containsPaymentType() const
{
    return hasPayment(QStringLiteral("cash"));
}

bool Order::hasCreditCardPayment(const QString& reference) const
{
    return PaymentDetail::holdsCard(paymentList, reference);
}

namespace {
// Shared by the house account and membership lookups. Type and customer must both match; the first
// hit in list order is returned as a pointer into the caller's list, so that list must outlive it.
// Null means no match.
const PaymentDetail* firstOfCustomer(const QList<PaymentDetail>& payments, QLatin1String type,
                                     const QString& customerId)
{
    for (const auto& p : payments)
        if (p.paymentType == type && p.customerID == customerId) return &p;
    return nullptr;
}
}  // namespace

const PaymentDetail* Order::getHouseAccountPayment(const QString& customerId) const
{
    return firstOfCustomer(paymentList, QLatin1String("house account"), customerId);
}

const PaymentDetail* Order::getMembershipPayment(const QString& customerId) const
{
    return firstOfCustomer(paymentList, QLatin1String("membership"), customerId);
}

double Order::getTipsRemaining() const
{
    return tipsAmount - PaymentDetail::tipsOf(paymentList);
}

// With a gratuity of 18.00 and payments carrying 10.00 and 5.00, 3.00 remains.
double Order::getGratuityRemaining() const
{
    double paid = 0;
    for (const auto& p : paymentList) paid += p.gratuityAmount;
    return gratutityAmount - paid;
}

double Order::getChargeAmount() const
{
    if (depositAmount > 0 && orderType == QLatin1String("open")) return depositAmount - paidAmount;
    return balanceAmount;
}

double Order::tipSuggestionBaseAmount(const StoreLookups& store) const
{
    const Data* data = store.data();
    // Missing data or a missing tips setting leaves both flags false, which gives subtotal plus
    // tax.
    const bool beforeTax = data && data->tipsSetting && data->tipsSetting->isTipBeforeTax;
    const bool afterDiscount = data && data->tipsSetting && data->tipsSetting->isTipAfterOrderDiscount;
    // For a subtotal of 40.00, tax of 4.00 and order discount of 5.00, the base is 44.00 with
    // neither flag, 40.00 before tax, 39.00 after discount and 35.00 with both.
    double base = subtotalAmount;
    if (!beforeTax) base += totalTaxAmount;
    if (afterDiscount) base -= orderDiscountAmount;
    return base;
}

// Undoes what depends on how the guest pays: card surcharges come off, cash discounts go back on,
// and so does the tax belonging to those discounts. A total of 105.00 with a card surcharge of
// 3.00 gives 102.00.
double Order::getTotalWithoutPostPaymentModifiers() const
{
    double cardSurcharge = 0;
    for (const auto& s : surchargeList)
        if (s.isCardSurcharge()) cardSurcharge += s.amount;
    double cashDiscount = 0;
    for (const auto& d : discountList)
        if (d.discountCategory == QLatin1String("cash_discount")) cashDiscount += d.amount;
    // Each tax takes its share of the discount separately, in cents; rows named "Service Tax" are
    // left out. A total of 96.00 with a cash discount of 4.00 and a share of 0.40 gives 100.40.
    double taxOnDiscount = 0;
    for (const auto& t : taxList)
        if (t.name != QLatin1String("Service Tax"))
            taxOnDiscount += Cents::toAmount(Cents::shareOf(Cents::fromAmount(cashDiscount), t.taxRate));
    return ((totalAmount - cardSurcharge) + cashDiscount) + taxOnDiscount;
}

double Order::getItemSubtotalAmount() const
{
    double sum = 0;
    for (const auto& d : getDetails()) sum += d.subtotalAmount;
    return sum;
}

double Order::getItemSurchargeAmount() const
{
    double sum = 0;
    for (const auto& d : getDetails())
        for (const auto& s : d.surchargeList) sum += s.amount;
    return sum;
}

double Order::getItemPromotionAmount() const
{
    double sum = 0;
    for (const auto& d : getDetails())
        for (const auto& p : d.promotionList) sum += p.amount;
    return sum;
}

double Order::getMemberPriceDiscountAmount() const
{
    double sum = 0;
    for (const auto& d : getDetails())
        for (const auto& x : d.discountList)
            if (x.discountCategory == QLatin1String("member_price_discount")) sum += x.amount;
    return sum;
}

// Sums every item discount, then takes the member price part off: 7.00 in all with 3.00 of member
// price gives 4.00. Discounts on the order itself, in the order's own discountList, are not
// counted.
double Order::getNonMemberItemDiscountAmount() const
{
    double sum = 0;
    for (const auto& d : getDetails())
        for (const auto& x : d.discountList) sum += x.amount;
    return sum - getMemberPriceDiscountAmount();
}

QString Order::getCreatedString() const
{
    return dateOrAsap(created);
}

QString Order::getDueTimeString() const
{
    return dateOrAsap(timeDue);
}
