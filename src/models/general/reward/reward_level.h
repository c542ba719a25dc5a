/*
 * Plain data records for the steps of a reward scheme: a level carries its own fields and may hold
 * two nested lists, its birthday items and its in-store benefits. Nearly everything is optional,
 * so a missing value stays distinct from false, zero or an empty text, and equality keeps that
 * distinction. Code that reads a level must pick its own fallback.
 */
#pragma once

#include <optional>

#include <QList>
#include <QString>

#include "models/record.h"
#include "utils/date_time.h"

// An entry of the company's list of reward levels, as the cloud reward service sends it.
namespace reward_level {

struct InStoreBenefit {
    std::optional<QString> id;
    std::optional<QString> rewardLvId;
    std::optional<QString> description;

    bool operator==(const InStoreBenefit&) const = default;
    KV_RECORD_DECL(InStoreBenefit)
};

struct BdayRewardDiscItem {
    std::optional<QString> rewardLvId;
    std::optional<QString> menuItemId;

    bool operator==(const BdayRewardDiscItem&) const = default;
    KV_RECORD_DECL(BdayRewardDiscItem)
};

struct RewardLevel {
    std::optional<QString> id;
    std::optional<QString> companyID;
    std::optional<QString> name;
    // Unset is not the same as 0 here; the progress functions treat it as 0.
    std::optional<int> minPoints;
    std::optional<QString> color;
    std::optional<bool> discount;
    std::optional<QString> discountDesc;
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
    // An unset list and an empty list compare as different, here and for inStoreBenefits.
    std::optional<QList<BdayRewardDiscItem>> bdayRewardDiscItems;
    std::optional<QList<InStoreBenefit>> inStoreBenefits;

    bool operator==(const RewardLevel&) const = default;
    KV_RECORD_DECL(RewardLevel)
};

}  // namespace reward_level

using reward_level::RewardLevel;
