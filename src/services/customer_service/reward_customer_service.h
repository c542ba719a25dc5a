#pragma once

// Reward programme enrolment and look-ups, and the house-account look-up, on the zapiro service.

#include <optional>

#include <QList>
#include <QString>

#include <qcorotask.h>

#include "models/custom_response/custom_response.h"
#include "models/general/house_account/house_account.h"
#include "models/general/reward/reward_customer_info.h"
#include "models/general/reward/reward_level.h"
#include "platform/provider/provider.h"

class RewardCustomerService : public AsyncNotifier<bool> {
public:
    QCoro::Task<bool> build() override { co_return true; }

    // {code 200} only for status 204; every failure is {code 500, kTryLater}.
    static QCoro::Task<CustomResponse> createRewardCustomer(QString customerId);
    static QCoro::Task<std::optional<RewardCustomerInfo>> getRewardCustomerById(QString customerId);
    // Ascending by minimum points; empty (and reported) on any failure.
    static QCoro::Task<QList<RewardLevel>> getRewardLevels();

    static constexpr auto kTryLater = "Something wrong, please try later";
};

class HouseAccountService : public AsyncNotifier<bool> {
public:
    QCoro::Task<bool> build() override { co_return true; }
    static QCoro::Task<std::optional<HouseAccountInfo>> getHouseAccountById(QString searchTerm);
};

extern const AsyncNotifierProvider<RewardCustomerService> rewardCustomerServiceProvider;
extern const AsyncNotifierProvider<HouseAccountService> houseAccountServiceProvider;
