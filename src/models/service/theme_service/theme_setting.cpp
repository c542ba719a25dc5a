/*
 * Names the theme fields for the record macros, allowOverride included.
 */
#include "models/service/theme_service/theme_setting.h"

#include "models/record_impl.h"

KV_RECORD(ThemeSetting, KV_FIELD(onlineOrdering), KV_FIELD(onlineCatering), KV_FIELD(qrTable), KV_FIELD(queuing),
          KV_FIELD(tablet), KV_FIELD(allowOverride))
