#include "models/service/secondary_screen_service/secondary_screen_data.h"

#include "models/record_impl.h"

KV_RECORD(SecondaryScreenRouteData, KV_FIELD(routeName, "routeName").required(), KV_FIELD(data, "data"))

KV_RECORD(SecondaryScreenData,
          KV_FIELD(currentRouterName, "currentRouterName"),
          KV_FIELD(hasSecondaryScreen, "hasSecondaryScreen"),
          KV_FIELD(adImageUrls, "adImageUrls"),
          KV_FIELD(order, "order"),
          KV_FIELD(themeColor, "themeColor"),
          KV_FIELD(requestCancelPayment, "requestCancelPayment"),
          KV_FIELD(displayDiscountBeforeSubtotal, "displayDiscountBeforeSubtotal"))

KV_RECORD(PaymentDataTipSelection,
          KV_FIELD(percentage, "percentage"),
          KV_FIELD(amount, "amount"),
          KV_FIELD(index, "index"),
          KV_FIELD(isDefaultTip, "isDefaultTip").required())

KV_RECORD(SecondaryScreenPaymentData,
          KV_FIELD(order, "order"),
          KV_FIELD(ccSurcharge, "ccSurcharge"),
          KV_FIELD(themeColor, "themeColor"),
          KV_FIELD(tipsSetting, "tipsSetting"),
          KV_FIELD(terminalName, "terminalName").required(),
          KV_FIELD(posId, "posId").required(),
          KV_FIELD(serverIp, "serverIp").required(),
          KV_FIELD(versionNumber, "versionNumber"),
          KV_FIELD(companyId, "companyId").required(),
          KV_FIELD(branchId, "branchId").required(),
          KV_FIELD(terminalType, "terminalType").required(),
          KV_FIELD(terminalIp, "terminalIp").required(),
          KV_FIELD(hardwareSerialNumber, "hardwareSerialNumber"),
          KV_FIELD(requiredSignature, "requiredSignature").required(),
          KV_FIELD(requireCCSurcharge, "requireCCSurcharge").required(),
          KV_FIELD(staffId, "staffId").required())

KV_RECORD(SecondaryScreenReceiptData,
          KV_FIELD(order, "order"),
          KV_FIELD(themeColor, "themeColor"),
          KV_FIELD(terminalName, "terminalName").required(),
          KV_FIELD(posId, "posId").required(),
          KV_FIELD(serverIp, "serverIp").required(),
          KV_FIELD(versionNumber, "versionNumber"),
          KV_FIELD(companyId, "companyId").required(),
          KV_FIELD(branchId, "branchId").required(),
          KV_FIELD(branchName, "branchName").required(),
          KV_FIELD(salesPrinterId, "salesPrinterId").required())
