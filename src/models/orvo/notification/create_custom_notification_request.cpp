#include "models/orvo/notification/create_custom_notification_request.h"

#include "models/record_impl.h"

KV_WRITER(CreateCustomNotificationRequest,
          KV_FIELD(title, "title"),
          KV_FIELD(description, "description"),
          KV_FIELD(playSound, "playSound"),
          KV_FIELD(orderId, "orderId"),
          KV_FIELD(posIDs, "posIDs"),
          KV_FIELD(notificationType, "notificationType"))
