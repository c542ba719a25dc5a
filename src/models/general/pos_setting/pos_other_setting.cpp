/*
 * Lists the record fields of the remaining general settings and of the language rows nested in
 * them.
 */
#include "models/general/pos_setting/pos_other_setting.h"

#include "models/record_impl.h"

KV_RECORD(PosLanguage, KV_FIELD(posOtherSettingId), KV_FIELD(languageId))

KV_RECORD(PosOtherSetting, KV_FIELD(id), KV_FIELD(branchId), KV_FIELD(companyId), KV_FIELD(allowPayout),
          KV_FIELD(autoLogout), KV_FIELD(resetOrderNum), KV_FIELD(themeColor), KV_FIELD(timeClock), KV_FIELD(languages),
          KV_FIELD(branchIds), KV_FIELD(autoCleanTable), KV_FIELD(creditCardDeviceBatchCloseSetting))
