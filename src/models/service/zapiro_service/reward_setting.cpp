#include "models/service/zapiro_service/reward_setting.h"

#include "models/record_impl.h"

KV_RECORD(RewardSettingCredit,
          KV_FIELD(id, "id"),
          KV_FIELD(title, "title"),
          KV_FIELD(amount, "amount"),
          KV_FIELD(points, "points"))

KV_RECORD(RewardSetting,
          KV_FIELD(rewardCredits, "rewardCredits"))
