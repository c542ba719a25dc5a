/*
 * Names the fields that the writer of CodepayRequest puts out, in the order in which the struct
 * declares them.
 */
#include "services/http/api_service/codepay_api/codepay_request.h"

#include "models/record_impl.h"

KV_WRITER(CodepayRequest, KV_FIELD(sign), KV_FIELD(app_id), KV_FIELD(merchant_order_no), KV_FIELD(trans_no),
          KV_FIELD(trans_amount), KV_FIELD(tip_amount), KV_FIELD(order_amount), KV_FIELD(surcharge_amount),
          KV_FIELD(sales_tax_amount), KV_FIELD(service_charge_amount), KV_FIELD(merchant_no), KV_FIELD(store_no))
