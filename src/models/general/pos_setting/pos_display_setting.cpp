#include "models/general/pos_setting/pos_display_setting.h"

#include "models/record_impl.h"

#include <algorithm>

KV_RECORD(BranchOrderDetailDisplayFormat,
          KV_FIELD(orderDetailDisplayFormatId, "orderDetailDisplayFormatId"),
          KV_FIELD(posDisplaySettingId, "posDisplaySettingId"),
          KV_FIELD(orderTypeId, "orderTypeId"))

KV_RECORD(PosDisplaySetting,
          KV_FIELD(branchId, "branchId"),
          KV_FIELD(companyId, "companyId"),
          KV_FIELD(displayFontSize, "displayFontSize"),
          KV_FIELD(groupSameProduct, "groupSameProduct"),
          KV_FIELD(id, "id"),
          KV_FIELD(orderNumbers, "orderNumbers"),
          KV_FIELD(payByGiftCard, "payByGiftCard"),
          KV_FIELD(payByOthers, "payByOthers"),
          KV_FIELD(payByVoucher, "payByVoucher"),
          KV_FIELD(slideshowSpeed, "slideshowSpeed"),
          KV_FIELD(orderBySeat, "orderBySeat"),
          KV_FIELD(skipTablePin, "skipTablePin"),
          KV_FIELD(editFloorPlan, "editFloorPlan"),
          KV_FIELD(delaySend, "delaySend"),
          KV_FIELD(customerDisplayType, "customerDisplayType"),
          KV_FIELD(signatureType, "signatureType"),
          KV_FIELD(dineIn, "dineIn"),
          KV_FIELD(stay, "stay"),
          KV_FIELD(toGo, "toGo"),
          KV_FIELD(noSale, "noSale"),
          KV_FIELD(clockIn, "clockIn"),
          KV_FIELD(pickUp, "pickUp"),
          KV_FIELD(delivery, "delivery"),
          KV_FIELD(driveThru, "driveThru"),
          KV_FIELD(bar, "bar"),
          KV_FIELD(creditCardTypes, "creditCardTypes"),
          KV_FIELD(amex, "amex"),
          KV_FIELD(discover, "discover"),
          KV_FIELD(mastercard, "mastercard"),
          KV_FIELD(visa, "visa"),
          KV_FIELD(wechat, "wechat"),
          KV_FIELD(venmo, "venmo"),
          KV_FIELD(alipay, "alipay"),
          KV_FIELD(googlePay, "googlePay"),
          KV_FIELD(applePay, "applePay"),
          KV_FIELD(showItemPrice, "showItemPrice"),
          KV_FIELD(showItemImage, "showItemImage"),
          KV_FIELD(orderDetailDisplayFormats, "orderDetailDisplayFormats"),
          KV_FIELD(branchIds, "branchIds"),
          KV_FIELD(secondLanguage, "secondLanguage"),
          KV_FIELD(displayDiscount, "displayDiscount"))

int PosDisplaySetting::getMaxDisplayFormatLines() const
{
    std::array<int, 7> counts{};
    for (const auto& f : orderDetailDisplayFormats) {
        if (f.orderTypeId >= 1 && f.orderTypeId <= 6) ++counts[std::size_t(f.orderTypeId)];
    }
    return *std::max_element(counts.begin(), counts.end());
}
