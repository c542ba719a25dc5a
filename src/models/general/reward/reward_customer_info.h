/*
 * Models a reward account from the inside out: small benefit entries, then the level that lists
 * them, then the account that holds the level. Nearly every member is optional, so a value that
 * was not sent stays distinct from zero or false. The two using lines at the end bring only the
 * account and the level into the global namespace.
 */
#pragma once

#include <optional>

#include <QList>
#include <QString>

#include "models/record.h"
#include "utils/date_time.h"

// A customer's loyalty account as the cloud reward service sends it, with its current level.
namespace reward_customer_info {

// Its equality is needed by RewardLv, whose defaulted comparison compares lists of these entries.
struct InStoreBenefit {
    std::optional<QString> id;
    std::optional<QString> description;
    std::optional<int> limit;

    bool operator==(const InStoreBenefit&) const = default;
    KV_RECORD_DECL(InStoreBenefit)
};

struct BdayRewardDiscItem {
    std::optional<QString> rewardLvId;
    std::optional<QString> menuItemId;

    bool operator==(const BdayRewardDiscItem&) const = default;
    KV_RECORD_DECL(BdayRewardDiscItem)
};

struct RewardLv {
    std::optional<QString> id;
    std::optional<QString> companyID;
    // The one member that is not optional, so it can be read without a check, but an empty name
    // may mean none was sent.
    QString name;  // empty when the service sends none
    std::optional<int> minPoints;
    std::optional<QString> color;
    std::optional<bool> discount;
    std::optional<QString> discountDesc;
    // Unset and 0 compare unequal, so two levels that differ only in this way are different.
    std::optional<double> discountPerc;
    std::optional<bool> multiplyPoints;
    std::optional<QString> pointMultiplierDesc;
    std::optional<double> pointMultiplier;
    std::optional<bool> bdayReward;
    std::optional<QString> bdayRewardDesc;
    std::optional<bool> bdayRewardItemDisc;
    std::optional<double> bdayRewardItemDiscPerc;
    std::optional<double> bdayRewardItemDiscMax;
    std::optional<int> bdayRewardItemLimit;
    std::optional<bool> bdayRewardOrderDisc;
    std::optional<double> bdayRewardOrderDiscPerc;
    std::optional<double> bdayRewardOrderDiscMax;
    std::optional<bool> bdayRewardPoint;
    std::optional<double> bdayRewardPointMultiplier;
    std::optional<bool> inStoreBenefit;
    // An unset list and an empty one are also two distinct values; test for presence before
    // iterating.
    std::optional<QList<BdayRewardDiscItem>> bdayRewardDiscItems;
    std::optional<QList<InStoreBenefit>> inStoreBenefits;

    bool operator==(const RewardLv&) const = default;
    KV_RECORD_DECL(RewardLv)
};

struct RewardCustomerInfo {
    std::optional<QString> customerID;
    std::optional<QString> referralID;
    std::optional<QString> referralReference;
    std::optional<QString> companyID;
    std::optional<QString> branchID;
    std::optional<double> points;
    std::optional<double> prepaidAmt;
    std::optional<double> lifetimePoints;
    std::optional<double> lifetimePrepaidAmt;
    std::optional<double> giftCardAmt;
    std::optional<double> lifetimeGiftCardAmt;
    // Stored independently of rewardLv: nothing here keeps this id equal to rewardLv->id, and
    // either can be present without the other.
    std::optional<QString> rewardLvId;
    std::optional<DateTime> createDate;
    std::optional<DateTime> lastPurchaseDate;
    std::optional<RewardLv> rewardLv;
    std::optional<int> freeItemOpportunities;

    bool operator==(const RewardCustomerInfo&) const = default;
    KV_RECORD_DECL(RewardCustomerInfo)
};

}  // namespace reward_customer_info

using reward_customer_info::RewardCustomerInfo;
using reward_customer_info::RewardLv;
