#include "models/general/reward/reward_customer_info.h"

#include "models/record_impl.h"

namespace reward_customer_info {

KV_RECORD(InStoreBenefit,
          KV_FIELD(id, "id"),
          KV_FIELD(description, "description"),
          KV_FIELD(limit, "limit"))

KV_RECORD(BdayRewardDiscItem, KV_FIELD(rewardLvId, "rewardLvId"), KV_FIELD(menuItemId, "menuItemId"))

KV_RECORD(RewardLv,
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

KV_RECORD(RewardCustomerInfo,
          KV_FIELD(customerID, "customerID"),
          KV_FIELD(referralID, "referralID"),
          KV_FIELD(referralReference, "referralReference"),
          KV_FIELD(companyID, "companyID"),
          KV_FIELD(branchID, "branchID"),
          KV_FIELD(points, "points"),
          KV_FIELD(prepaidAmt, "prepaidAmt"),
          KV_FIELD(lifetimePoints, "lifetimePoints"),
          KV_FIELD(lifetimePrepaidAmt, "lifetimePrepaidAmt"),
          KV_FIELD(giftCardAmt, "giftCardAmt"),
          KV_FIELD(lifetimeGiftCardAmt, "lifetimeGiftCardAmt"),
          KV_FIELD(rewardLvId, "rewardLvId"),
          KV_FIELD(createDate, "createDate"),
          KV_FIELD(lastPurchaseDate, "lastPurchaseDate"),
          KV_FIELD(rewardLv, "rewardLv"),
          KV_FIELD(freeItemOpportunities, "freeItemOpportunities"))

}  // namespace reward_customer_info
