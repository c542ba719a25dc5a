/*
 * Names the fields of the dispatch structs for the record macros: the four parts of a quote
 * acceptance and the acceptance itself as writers, the courier and the status as records. A member
 * added to one of the structs has to be listed here too, since the macros know only the fields
 * named to them.
 */
#include "models/service/delivery_dispatch/delivery_dispatch.h"

#include "models/record_impl.h"

KV_WRITER(Coordinates, KV_FIELD(longitude), KV_FIELD(latitude))

KV_WRITER(DispatchAddress, KV_FIELD(address1), KV_FIELD(address2), KV_FIELD(city), KV_FIELD(state), KV_FIELD(zipcode))

KV_WRITER(DispatchPayment, KV_FIELD(type), KV_FIELD(prepaidAmount))

KV_WRITER(DispatchItem, KV_FIELD(id), KV_FIELD(name), KV_FIELD(basePrice), KV_FIELD(price), KV_FIELD(total),
          KV_FIELD(quantity))

KV_WRITER(DispatchAcceptQuote, KV_FIELD(id), KV_FIELD(branchId), KV_FIELD(companyId), KV_FIELD(validationId),
          KV_FIELD(orderType), KV_FIELD(taxes), KV_FIELD(subtotal), KV_FIELD(total), KV_FIELD(createDate),
          KV_FIELD(pickUpDate), KV_FIELD(coordinates), KV_FIELD(deliveryAddress), KV_FIELD(payment),
          KV_FIELD(orderItems))

KV_RECORD(DispatchCourier, KV_FIELD(status), KV_FIELD(pickupTime), KV_FIELD(deliveryTime), KV_FIELD(courierName),
          KV_FIELD(dispatchPartner), KV_FIELD(reason))

KV_RECORD(DispatchStatus2, KV_FIELD(channelOrderId), KV_FIELD(orderId), KV_FIELD(location), KV_FIELD(reason),
          KV_FIELD(courier))
