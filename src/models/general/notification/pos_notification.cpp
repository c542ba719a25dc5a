/*
 * Lists the notification's fields for the record macro, marking time as required.
 */
#include "models/general/notification/pos_notification.h"

#include "models/record_impl.h"

KV_RECORD(PosNotification, KV_FIELD(id), KV_FIELD(title), KV_FIELD(description), KV_FIELD(time).required(),
          KV_FIELD(isRead), KV_FIELD(notificationType), KV_FIELD(orderID))
