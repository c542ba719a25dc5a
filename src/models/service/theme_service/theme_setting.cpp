#include "models/service/theme_service/theme_setting.h"

#include "models/record_impl.h"

KV_RECORD(ThemeSetting,
          KV_FIELD(onlineOrdering, "onlineOrdering"),
          KV_FIELD(onlineCatering, "onlineCatering"),
          KV_FIELD(qrTable, "qrTable"),
          KV_FIELD(queuing, "queuing"),
          KV_FIELD(tablet, "tablet"),
          KV_FIELD(allowOverride, "allowOverride"))
