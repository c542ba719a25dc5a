#include "models/general/notification/pos_notification.h"

#include "models/record_impl.h"

KV_RECORD(PosNotification,
          KV_FIELD(id, "id"),
          KV_FIELD(title, "title"),
          KV_FIELD(description, "description"),
          KV_FIELD(time, "time").required(),
          KV_FIELD(isRead, "isRead"),
          KV_FIELD(notificationType, "notificationType"),
          KV_FIELD(orderID, "orderID"))
