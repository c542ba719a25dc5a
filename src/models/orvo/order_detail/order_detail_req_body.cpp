/*
 * Prepares the bodies of requests that add order lines, and works out their prices. The writer
 * lists decide which members are sent; amounts such as total and basePrice serve the calculations
 * here and are not among the written fields. modifierRowsTotal is the common base of the sums: a
 * combo row adds its base price and applies its quantity, and a whole line adds up its combo rows.
 * genComboDetailByComboItem makes the starting row for a combo choice.
 */
#include "models/orvo/order_detail/order_detail_req_body.h"

#include "extensions/double_extension.h"
#include "models/general/menu/combo_section.h"
#include "models/general/menu/menu_item.h"
#include "models/general/menu/menu_item_links.h"
#include "models/general/menu/modifier_group.h"
#include "models/record_impl.h"

// Writes an empty object whatever the instance holds; the discount type below does the same.
Json OrderDetailReqBodySpecialRequest::toJson() const
{
    return Json::object();
}
QString OrderDetailReqBodySpecialRequest::toString() const
{
    return QStringLiteral("OrderDetailReqBodySpecialRequest()");
}
Json OrderDetailReqBodyDiscount::toJson() const
{
    return Json::object();
}
QString OrderDetailReqBodyDiscount::toString() const
{
    return QStringLiteral("OrderDetailReqBodyDiscount()");
}

KV_WRITER(OrderDetailReqBodyModifier, KV_FIELD(modifierId), KV_FIELD(quantity), KV_FIELD(priceOverride))

KV_WRITER(OrderDetailReqBodyComboDetail, KV_FIELD(menuItemId), KV_FIELD(variantId), KV_FIELD(quantity),
          KV_FIELD(weight), KV_FIELD(priceOverride), KV_FIELD(note), KV_FIELD(specialRequestList),
          KV_FIELD(modifierList), KV_FIELD(comboSectionId))

KV_WRITER(OrderDetailReqBody, KV_FIELD(seat), KV_FIELD(modifiedBy), KV_FIELD(orderType), KV_FIELD(variantId),
          KV_FIELD(name), KV_FIELD(quantity), KV_FIELD(weight), KV_FIELD(priceOverride), KV_FIELD(note),
          KV_FIELD(specialRequestList), KV_FIELD(modifierList), KV_FIELD(comboDetailsList), KV_FIELD(discountList))

KV_WRITER(FullDetailRequest, KV_FIELD(name), KV_FIELD(menuItemId, "menuItemID"), KV_FIELD(variantId, "variantID"),
          KV_FIELD(quantity), KV_FIELD(weight), KV_FIELD(priceOverride), KV_FIELD(note), KV_FIELD(specialRequestList),
          KV_FIELD(modifierList), KV_FIELD(seat), KV_FIELD(orderType), KV_FIELD(menuId, "menuID"), KV_FIELD(addedBy),
          KV_FIELD(comboDetailsList), KV_FIELD(discountList))

KV_WRITER(AddItemRequest, KV_FIELD(staffName), KV_FIELD(menuId), KV_FIELD(menuItemId), KV_FIELD(openFoodPrice),
          KV_FIELD(seatNumber), KV_FIELD(ignoreGrouping), KV_FIELD(name), KV_FIELD(quantity), KV_FIELD(weight),
          KV_FIELD(index), KV_FIELD(note))

KV_WRITER(CreateOrderRequest, KV_FIELD(staff), KV_FIELD(orderType, "order_type"), KV_FIELD(guests), KV_FIELD(terminal),
          KV_FIELD(tableName, "table_name"), KV_FIELD(customerId, "customer_id"),
          KV_FIELD(customerName, "customer_name"), KV_FIELD(customerPhone, "customer_phone"),
          KV_FIELD(customerAddress, "customer_address"), KV_FIELD(deliveryFee, "delivery_fee"))

double modifierRowsTotal(const QList<OrderDetailReqBodyModifier>& rows)
{
    double sum = 0.0;
    // A row without a total counts as 0. The row's quantity is not applied, since total is taken
    // as the amount for the whole row.
    for (const auto& r : rows) sum += r.total.value_or(0.0);
    return sum;
}

double OrderDetailReqBodyComboDetail::calculateTotal(
    std::optional<double> variantPrice, const std::optional<QList<OrderDetailReqBodyModifier>>& newModifierList,
    std::optional<int> newQuantity) const
{
    // A list passed in replaces the stored one entirely, so an empty list means no modifiers,
    // while nullopt falls back to the row's own.
    const double modifiers = modifierRowsTotal(newModifierList ? *newModifierList : modifierList);
    const double base = variantPrice ? *variantPrice : basePrice.value_or(0.0);
    // The quantity covers modifiers too: base 10.00, modifiers 1.50 and quantity 2 give 23.00.
    return (base + modifiers) * (newQuantity ? *newQuantity : quantity);
}

double OrderDetailReqBody::calculateTotal(
    std::optional<double> variantPrice, const std::optional<QList<OrderDetailReqBodyModifier>>& newModifierList,
    const std::optional<QList<OrderDetailReqBodyComboDetail>>& newComboDetailsList) const
{
    const double modifiers = modifierRowsTotal(newModifierList ? *newModifierList : modifierList);
    double combos = 0.0;
    // Each combo row brings its own quantity through its calculateTotal. The line's own quantity
    // does not enter the result: base 10.00, combos 23.00 and modifiers 1.00 give 34.00.
    for (const auto& c : newComboDetailsList ? *newComboDetailsList : comboDetailsList) combos += c.calculateTotal();
    const double base = variantPrice ? *variantPrice : basePrice.value_or(0.0);
    return base + combos + modifiers;
}

QList<OrderDetailReqBodyModifier> FullDetailRequest::mergeModifiers(const QList<OrderDetailReqBodyModifier>& rows)
{
    // Rows of one modifier become one, in order of first appearance, and the first row's other
    // fields are kept. The sums list runs parallel to merged, index for index, so both must grow
    // together.
    QList<OrderDetailReqBodyModifier> merged;
    QList<double> sums;
    for (const auto& r : rows) {
        qsizetype at = -1;
        for (qsizetype i = 0; i < merged.size(); ++i)
            if (merged[i].modifierId == r.modifierId) at = i;
        if (at < 0) {
            merged.push_back(r);
            sums.push_back(r.total.value_or(0.0));
            continue;
        }
        // Quantities and totals add up separately: 1 for 0.50 and 2 for 1.00 of the same modifier
        // become 3 for 1.50.
        merged[at].quantity += r.quantity;
        sums[at] += r.total.value_or(0.0);
    }
    // Rounding waits until all rows are in, so rounding errors do not build up with each addition.
    // A row that came without a total leaves with 0 or the sum of its duplicates.
    for (qsizetype i = 0; i < merged.size(); ++i) merged[i].total = DoubleExtension::roundToPrecision(sums[i]);
    return merged;
}

std::optional<OrderDetailReqBodyComboDetail> OrderDetailReqBodyComboDetail::genComboDetailByComboItem(
    const ComboItem& choice, std::optional<int> index)
{
    // Both the identifier and the loaded item are needed: the first goes into the row, the second
    // supplies the default variant and modifiers.
    if (!choice.menuItemId || !choice.menuItem) return std::nullopt;
    const auto item = choice.menuItem.get();

    std::optional<int> variant;
    // The first price marked as default decides the variant; later defaults are not looked at.
    // With no default the row has no variant.
    for (const auto& price : item->priceList) {
        if (price.isDefault.value_or(false)) {
            variant = price.variantId();
            break;
        }
    }
    std::optional<double> variantPrice;
    if (variant) {
        // The variant comes from the item's own price list, but its price is looked up among the
        // prices of the combo choice.
        for (const auto& p : choice.prices) {
            if (p.variantId == variant) {
                variantPrice = p.price;
                break;
            }
        }
    }

    OrderDetailReqBodyComboDetail d;
    for (const auto& link : item->modifierGroups) {
        if (!link || !link->modifierGroup) continue;
        int position = 0;
        for (const auto& option : link->modifierGroup->modifierItems) {
            // Default and mandatory options are preselected, one of each. Skipped options use up
            // no position: if the second and fourth of four are taken, they get 0 and 1. Counting
            // starts again in each group.
            if (!option.isDefault.value_or(false) && !option.isMandatory.value_or(false)) continue;
            d.modifierList.push_back(OrderDetailReqBodyModifier{option.id, 1, std::nullopt, option.price, position++});
        }
    }
    d.menuItemId = *choice.menuItemId;
    d.variantId = variant;
    d.quantity = 1;
    // The variant's price wins over the general price of the choice: 3.00 for the variant and 2.00
    // for the choice give 3.00.
    d.basePrice = variantPrice ? variantPrice : choice.price;
    // Equals calculateTotal() for a quantity of 1. A missing price counts as 0 here, while
    // basePrice itself stays absent.
    d.total = d.basePrice.value_or(0.0) + modifierRowsTotal(d.modifierList);
    d.comboSectionId = choice.sectionId;
    d.orderIndex = index.value_or(0);
    return d;
}
