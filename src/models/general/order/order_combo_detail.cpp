/*
 * Lists the fields of a combo's component line for the record macro, which ties each name to the
 * struct member of the same name.
 */
#include "models/general/order/order_combo_detail.h"

#include "models/record_impl.h"

// taxList is the one entry with an orElse value, an empty list of the member's own element type;
// modifierList and specialRequestList are plain entries. Keep that value attached to taxList when
// the entries are rearranged.
KV_RECORD(OrderComboDetail, KV_FIELD(id), KV_FIELD(menuItemID), KV_FIELD(orderDetailsID), KV_FIELD(comboSectionID),
          KV_FIELD(orderType), KV_FIELD(seat), KV_FIELD(addedBy), KV_FIELD(canceledBy), KV_FIELD(modifiedBy),
          KV_FIELD(deletedReason), KV_FIELD(priceOverride), KV_FIELD(itemCost), KV_FIELD(isOpenItem),
          KV_FIELD(addedTime), KV_FIELD(taxAmt), KV_FIELD(totalDiscountAmt), KV_FIELD(isCakeOrder),
          KV_FIELD(isUsingDesignFee), KV_FIELD(designFee), KV_FIELD(menuGroupId), KV_FIELD(weight),
          KV_FIELD(sendStatus), KV_FIELD(deletedBy), KV_FIELD(taxList).orElse(QList<OrderTax>{}),
          KV_FIELD(modifierList), KV_FIELD(specialRequestList), KV_FIELD(isNotOriginalOrderType), KV_FIELD(quantity),
          KV_FIELD(price), KV_FIELD(note), KV_FIELD(notePrice), KV_FIELD(subtotalAmount), KV_FIELD(totalAmount),
          KV_FIELD(orderIndex), KV_FIELD(breakLine), KV_FIELD(menuItemName), KV_FIELD(menuCategoryId),
          KV_FIELD(menuCategoryName), KV_FIELD(salesCategoryId), KV_FIELD(salesCategoryName), KV_FIELD(variantID),
          KV_FIELD(variantName), KV_FIELD(displayName))
