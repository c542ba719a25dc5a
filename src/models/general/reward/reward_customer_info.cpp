/*
 * Registers the customer's reward account, its level and the level's benefit lists as records. The
 * types nest: an account carries a level, and a level carries lists of birthday items and in-store
 * benefits. No field is marked required.
 */
#include "models/general/reward/reward_customer_info.h"

#include "models/record_impl.h"

namespace reward_customer_info {

// The enclosing namespace matters, since reward_level registers types with the same names. This
// InStoreBenefit has a limit, while the one there has a rewardLvId instead, so the two are not
// interchangeable.
KV_RECORD(InStoreBenefit, KV_FIELD(id), KV_FIELD(description), KV_FIELD(limit))

KV_RECORD(BdayRewardDiscItem, KV_FIELD(rewardLvId), KV_FIELD(menuItemId))

KV_RECORD(RewardLv, KV_FIELD(id), KV_FIELD(companyID), KV_FIELD(name), KV_FIELD(minPoints), KV_FIELD(color),
          KV_FIELD(discount), KV_FIELD(discountDesc), KV_FIELD(discountPerc), KV_FIELD(multiplyPoints),
          KV_FIELD(pointMultiplierDesc), KV_FIELD(pointMultiplier), KV_FIELD(bdayReward), KV_FIELD(bdayRewardDesc),
          KV_FIELD(bdayRewardItemDisc), KV_FIELD(bdayRewardItemDiscPerc), KV_FIELD(bdayRewardItemDiscMax),
          KV_FIELD(bdayRewardItemLimit), KV_FIELD(bdayRewardOrderDisc), KV_FIELD(bdayRewardOrderDiscPerc),
          KV_FIELD(bdayRewardOrderDiscMax), KV_FIELD(bdayRewardPoint), KV_FIELD(bdayRewardPointMultiplier),
          KV_FIELD(inStoreBenefit), KV_FIELD(bdayRewardDiscItems), KV_FIELD(inStoreBenefits))

KV_RECORD(RewardCustomerInfo, KV_FIELD(customerID), KV_FIELD(referralID), KV_FIELD(referralReference),
          KV_FIELD(companyID), KV_FIELD(branchID), KV_FIELD(points), KV_FIELD(prepaidAmt), KV_FIELD(lifetimePoints),
          KV_FIELD(lifetimePrepaidAmt), KV_FIELD(giftCardAmt), KV_FIELD(lifetimeGiftCardAmt), KV_FIELD(rewardLvId),
          KV_FIELD(createDate), KV_FIELD(lastPurchaseDate), KV_FIELD(rewardLv), KV_FIELD(freeItemOpportunities))

}  // namespace reward_customer_info
