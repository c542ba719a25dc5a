/*
 * Lists the record fields of the display settings and works out how many order-card lines the
 * busiest order type needs. Each entry in orderDetailDisplayFormats counts as one line for its
 * order type.
 */
#include "models/general/pos_setting/pos_display_setting.h"

#include "models/record_impl.h"

#include <algorithm>

KV_RECORD(BranchOrderDetailDisplayFormat, KV_FIELD(orderDetailDisplayFormatId), KV_FIELD(posDisplaySettingId),
          KV_FIELD(orderTypeId))

KV_RECORD(PosDisplaySetting, KV_FIELD(branchId), KV_FIELD(companyId), KV_FIELD(displayFontSize),
          KV_FIELD(groupSameProduct), KV_FIELD(id), KV_FIELD(orderNumbers), KV_FIELD(payByGiftCard),
          KV_FIELD(payByOthers), KV_FIELD(payByVoucher), KV_FIELD(slideshowSpeed), KV_FIELD(orderBySeat),
          KV_FIELD(skipTablePin), KV_FIELD(editFloorPlan), KV_FIELD(delaySend), KV_FIELD(customerDisplayType),
          KV_FIELD(signatureType), KV_FIELD(dineIn), KV_FIELD(stay), KV_FIELD(toGo), KV_FIELD(noSale),
          KV_FIELD(clockIn), KV_FIELD(pickUp), KV_FIELD(delivery), KV_FIELD(driveThru), KV_FIELD(bar),
          KV_FIELD(creditCardTypes), KV_FIELD(amex), KV_FIELD(discover), KV_FIELD(mastercard), KV_FIELD(visa),
          KV_FIELD(wechat), KV_FIELD(venmo), KV_FIELD(alipay), KV_FIELD(googlePay), KV_FIELD(applePay),
          KV_FIELD(showItemPrice), KV_FIELD(showItemImage), KV_FIELD(orderDetailDisplayFormats), KV_FIELD(branchIds),
          KV_FIELD(secondLanguage), KV_FIELD(displayDiscount))

int PosDisplaySetting::getMaxDisplayFormatLines() const
{
    // Seven slots let the ids 1 to 6 index directly; slot 0 stays 0.
    std::array<int, 7> counts{};
    for (const auto& f : orderDetailDisplayFormats) {
        // The range check keeps an id outside 1 to 6 from indexing past the array. Ids 1, 1, 3 and
        // 9 give two lines for type 1 and one for type 3, so the result is 2.
        if (f.orderTypeId >= 1 && f.orderTypeId <= 6) ++counts[std::size_t(f.orderTypeId)];
    }
    // An empty list gives 0.
    return *std::max_element(counts.begin(), counts.end());
}
