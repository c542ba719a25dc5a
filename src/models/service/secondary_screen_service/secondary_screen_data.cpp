/*
 * Names the fields of the customer display's envelope, page payloads and tip choices for the
 * record macros, and marks the required ones. In the payment payload the terminal's name, type and
 * address, the store and staff ids and the two flags for signature and surcharge are required,
 * while the order, the surcharge amount and the tips are not. The order page's payload requires
 * nothing.
 */
#include "models/service/secondary_screen_service/secondary_screen_data.h"

#include "models/record_impl.h"

// The page name is required because it selects what to show; the payload may be absent.
KV_RECORD(SecondaryScreenRouteData, KV_FIELD(routeName).required(), KV_FIELD(data))

KV_RECORD(SecondaryScreenData, KV_FIELD(currentRouterName), KV_FIELD(hasSecondaryScreen), KV_FIELD(adImageUrls),
          KV_FIELD(order), KV_FIELD(themeColor), KV_FIELD(requestCancelPayment),
          KV_FIELD(displayDiscountBeforeSubtotal))

KV_RECORD(PaymentDataTipSelection, KV_FIELD(percentage), KV_FIELD(amount), KV_FIELD(index),
          KV_FIELD(isDefaultTip).required())

KV_RECORD(SecondaryScreenPaymentData, KV_FIELD(order), KV_FIELD(ccSurcharge), KV_FIELD(themeColor),
          KV_FIELD(tipsSetting), KV_FIELD(terminalName).required(), KV_FIELD(posId).required(),
          KV_FIELD(serverIp).required(), KV_FIELD(versionNumber), KV_FIELD(companyId).required(),
          KV_FIELD(branchId).required(), KV_FIELD(terminalType).required(), KV_FIELD(terminalIp).required(),
          KV_FIELD(hardwareSerialNumber), KV_FIELD(requiredSignature).required(),
          KV_FIELD(requireCCSurcharge).required(), KV_FIELD(staffId).required())

KV_RECORD(SecondaryScreenReceiptData, KV_FIELD(order), KV_FIELD(themeColor), KV_FIELD(terminalName).required(),
          KV_FIELD(posId).required(), KV_FIELD(serverIp).required(), KV_FIELD(versionNumber),
          KV_FIELD(companyId).required(), KV_FIELD(branchId).required(), KV_FIELD(branchName).required(),
          KV_FIELD(salesPrinterId).required())
