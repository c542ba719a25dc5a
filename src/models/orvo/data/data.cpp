/*
 * Names the members of Data that form its record and picks the special handling two of them need.
 * The catalogue and message codec headers are included for the field types and codecs used in the
 * list.
 */
#include "models/orvo/data/data.h"

#include "models/general/menu/catalogue_codecs.h"
#include "models/orvo/codecs/message_codecs.h"
#include "models/record_impl.h"

// The fields stand in the order in which the struct declares them. orderTypes goes through
// ObjectListCodec, which refuses a value that is not a list and any element that is not an object,
// giving the element's position: a string in third place is reported under "[2]". The hidden mark
// on googleMapKey keeps the key out of the text form while it remains a field of the record.
KV_RECORD(Data, KV_FIELD(menus), KV_FIELD(menuCategories), KV_FIELD(menuItems), KV_FIELD(modificationGroups),
          KV_FIELD(variantGroups), KV_FIELD(salesCategories), KV_FIELD(specialRequestPrefixes), KV_FIELD(staffTypes),
          KV_FIELD(staffs), KV_FIELD(shifts), KV_FIELD(compositions), KV_FIELD(inventoryItems),
          KV_FIELD(posDisplaySetting), KV_FIELD(posOtherSetting), KV_FIELD(posHomeSetting),
          KV_FIELD(posDeliverySetting), KV_FIELD(tipsSetting), KV_FIELD(printerSetting), KV_FIELD(selfOrderSetting),
          KV_FIELD(tableOrderSetting), KV_FIELD(pickupScreenSetting), KV_FIELD(surchargeSetting),
          KV_FIELD(discountSetting), KV_FIELD(clockInOutSettings), KV_FIELD(virtualReceipts), KV_FIELD(salesReceipt),
          KV_FIELD(packerReceipt), KV_FIELD(kitchenReceipt), KV_FIELD(labelFormat), KV_FIELD(closeOutReportSetting),
          KV_FIELD(voidReasons), KV_FIELD(payoutCategories), KV_FIELD(paymentTypes), KV_FIELD(paymentTypesBranch),
          KV_FIELD(paymentTypesCustom), KV_FIELD(orderTypes).codec<kv::ObjectListCodec>(), KV_FIELD(images),
          KV_FIELD(company), KV_FIELD(branches), KV_FIELD(promotions), KV_FIELD(taxes), KV_FIELD(taxSection),
          KV_FIELD(printers), KV_FIELD(shiftSlots), KV_FIELD(certificates), KV_FIELD(floorSections),
          KV_FIELD(floorSectionTableTypes), KV_FIELD(surchargeSuggestionSettingSurcharge),
          KV_FIELD(surchargeSuggestionSettingDiscount), KV_FIELD(korOnlineOrderSettings), KV_FIELD(deliverectSetting),
          KV_FIELD(onlineOrderSettings), KV_FIELD(posBarTabSetting), KV_FIELD(isRewardCompany),
          KV_FIELD(isOnlineOrderBranch), KV_FIELD(googleMapKey).hidden(), KV_FIELD(deleteItemReasons),
          KV_FIELD(membershipPriceSetting), KV_FIELD(dispatchSetting))
