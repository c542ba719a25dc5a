/*
 * Names the fields of the reload presets for the record macros.
 */
#include "models/service/zapiro_service/reward_setting.h"

#include "models/record_impl.h"

KV_RECORD(RewardSettingCredit, KV_FIELD(id), KV_FIELD(title), KV_FIELD(amount), KV_FIELD(points))

KV_RECORD(RewardSetting, KV_FIELD(rewardCredits))
