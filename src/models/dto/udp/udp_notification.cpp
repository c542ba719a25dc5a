#include "models/dto/udp/udp_notification.h"

#include "models/record_impl.h"

KV_RECORD(UDPNotification,
          KV_FIELD(CompanyID, "CompanyID").required(),
          KV_FIELD(Targets, "Targets").required(),
          KV_FIELD(UpdateType, "UpdateType").required(),
          KV_FIELD(Data, "Data").required(),
          KV_FIELD(Beep, "Beep"),
          KV_FIELD(Timestamp, "Timestamp"))
