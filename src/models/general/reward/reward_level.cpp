/*
 * Registers a reward level and its two kinds of list entry as records in a namespace of their own.
 * Each entry names the member and then gives a quoted name, and here the two are spelled alike
 * throughout. Since the quoted name is separate text, renaming a member does not change it, so the
 * two must be kept in step on purpose.
 */
#include "models/general/reward/reward_level.h"

#include "models/record_impl.h"

namespace reward_level {

// Entries here carry the rewardLvId of a level and no limit, unlike the type of the same name in
// reward_customer_info.
KV_RECORD(InStoreBenefit,
          KV_FIELD(id, "id"),
          KV_FIELD(rewardLvId, "rewardLvId"),
          KV_FIELD(description, "description"))

KV_RECORD(BdayRewardDiscItem, KV_FIELD(rewardLvId, "rewardLvId"), KV_FIELD(menuItemId, "menuItemId"))

KV_RECORD(RewardLevel,
          KV_FIELD(id, "id"),
          KV_FIELD(companyID, "companyID"),
          KV_FIELD(name, "name"),
          KV_FIELD(minPoints, "minPoints"),
          KV_FIELD(color, "color"),
          KV_FIELD(discount, "discount"),
          KV_FIELD(discountDesc, "discountDesc"),
          KV_FIELD(discountPerc, "discountPerc"),
          KV_FIELD(multiplyPoints, "multiplyPoints"),
          KV_FIELD(pointMultiplierDesc, "pointMultiplierDesc"),
          KV_FIELD(pointMultiplier, "pointMultiplier"),
          KV_FIELD(bdayReward, "bdayReward"),
          KV_FIELD(bdayRewardDesc, "bdayRewardDesc"),
          KV_FIELD(bdayRewardItemDisc, "bdayRewardItemDisc"),
          KV_FIELD(bdayRewardItemDiscPerc, "bdayRewardItemDiscPerc"),
          KV_FIELD(bdayRewardItemDiscMax, "bdayRewardItemDiscMax"),
          KV_FIELD(bdayRewardItemLimit, "bdayRewardItemLimit"),
          KV_FIELD(bdayRewardOrderDisc, "bdayRewardOrderDisc"),
          KV_FIELD(bdayRewardOrderDiscPerc, "bdayRewardOrderDiscPerc"),
          KV_FIELD(bdayRewardOrderDiscMax, "bdayRewardOrderDiscMax"),
          KV_FIELD(bdayRewardPoint, "bdayRewardPoint"),
          KV_FIELD(bdayRewardPointMultiplier, "bdayRewardPointMultiplier"),
          KV_FIELD(inStoreBenefit, "inStoreBenefit"),
          KV_FIELD(bdayRewardDiscItems, "bdayRewardDiscItems"),
          KV_FIELD(inStoreBenefits, "inStoreBenefits"))

}  // namespace reward_level
