#include "models/general/pos_setting/pos_other_setting.h"

#include "models/record_impl.h"

KV_RECORD(PosLanguage,
          KV_FIELD(posOtherSettingId, "posOtherSettingId"),
          KV_FIELD(languageId, "languageId"))

KV_RECORD(PosOtherSetting,
          KV_FIELD(id, "id"),
          KV_FIELD(branchId, "branchId"),
          KV_FIELD(companyId, "companyId"),
          KV_FIELD(allowPayout, "allowPayout"),
          KV_FIELD(autoLogout, "autoLogout"),
          KV_FIELD(resetOrderNum, "resetOrderNum"),
          KV_FIELD(themeColor, "themeColor"),
          KV_FIELD(timeClock, "timeClock"),
          KV_FIELD(languages, "languages"),
          KV_FIELD(branchIds, "branchIds"),
          KV_FIELD(autoCleanTable, "autoCleanTable"),
          KV_FIELD(creditCardDeviceBatchCloseSetting, "creditCardDeviceBatchCloseSetting"))
