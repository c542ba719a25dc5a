/*
 * Names the request's fields for writing; nothing here reads one back.
 */
#include "models/orvo/notification/create_custom_notification_request.h"

#include "models/record_impl.h"

KV_WRITER(CreateCustomNotificationRequest, KV_FIELD(title), KV_FIELD(description), KV_FIELD(playSound),
          KV_FIELD(orderId), KV_FIELD(posIDs), KV_FIELD(notificationType))
