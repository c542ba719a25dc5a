#include "models/service/delivery_dispatch/delivery_dispatch.h"

#include "models/record_impl.h"

KV_WRITER(Coordinates, KV_FIELD(longitude, "longitude"), KV_FIELD(latitude, "latitude"))

KV_WRITER(DispatchAddress,
          KV_FIELD(address1, "address1"),
          KV_FIELD(address2, "address2"),
          KV_FIELD(city, "city"),
          KV_FIELD(state, "state"),
          KV_FIELD(zipcode, "zipcode"))

KV_WRITER(DispatchPayment, KV_FIELD(type, "type"), KV_FIELD(prepaidAmount, "prepaidAmount"))

KV_WRITER(DispatchItem,
          KV_FIELD(id, "id"),
          KV_FIELD(name, "name"),
          KV_FIELD(basePrice, "basePrice"),
          KV_FIELD(price, "price"),
          KV_FIELD(total, "total"),
          KV_FIELD(quantity, "quantity"))

KV_WRITER(DispatchAcceptQuote,
          KV_FIELD(id, "id"),
          KV_FIELD(branchId, "branchId"),
          KV_FIELD(companyId, "companyId"),
          KV_FIELD(validationId, "validationId"),
          KV_FIELD(orderType, "orderType"),
          KV_FIELD(taxes, "taxes"),
          KV_FIELD(subtotal, "subtotal"),
          KV_FIELD(total, "total"),
          KV_FIELD(createDate, "createDate"),
          KV_FIELD(pickUpDate, "pickUpDate"),
          KV_FIELD(coordinates, "coordinates"),
          KV_FIELD(deliveryAddress, "deliveryAddress"),
          KV_FIELD(payment, "payment"),
          KV_FIELD(orderItems, "orderItems"))

KV_RECORD(DispatchCourier,
          KV_FIELD(status, "status"),
          KV_FIELD(pickupTime, "pickupTime"),
          KV_FIELD(deliveryTime, "deliveryTime"),
          KV_FIELD(courierName, "courierName"),
          KV_FIELD(dispatchPartner, "dispatchPartner"),
          KV_FIELD(reason, "reason"))

KV_RECORD(DispatchStatus2,
          KV_FIELD(channelOrderId, "channelOrderId"),
          KV_FIELD(orderId, "orderId"),
          KV_FIELD(location, "location"),
          KV_FIELD(reason, "reason"),
          KV_FIELD(courier, "courier"))
