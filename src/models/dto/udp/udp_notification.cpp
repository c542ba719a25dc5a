/*
 * Defines the notification's record code; Beep and Timestamp are not marked as required.
 */
#include "models/dto/udp/udp_notification.h"

#include "models/record_impl.h"

KV_RECORD(UDPNotification, KV_FIELD(CompanyID).required(), KV_FIELD(Targets).required(),
          KV_FIELD(UpdateType).required(), KV_FIELD(Data).required(), KV_FIELD(Beep), KV_FIELD(Timestamp))
