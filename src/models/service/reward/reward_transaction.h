#pragma once

#include <memory>
#include <optional>

#include <QList>
#include <QString>

#include "models/record.h"
#include "models/service/zapiro_service/reward_setting.h"
#include "utils/date_time.h"

struct StoreLookups;

// One change of a reward account. Made here for reloads and redemptions, read for the history.
struct RewardTransaction {
    std::optional<QString> id;
    QString customerID;
    QString companyID;
    QString branchID;
    QString branchName;
    int activityTypeID = 0;  // 1 redemption, 2 earned, 3 payment, 4 reload, 5 adjustment
    int deviceTypeID = 0;
    int points = 0;
    int pointsSnapshot = 0;
    double prepaidAmt = 0;
    double prepaidAmtSnapshot = 0;
    QString creationDate;  // ISO-8601 here; the service's own rows use "MM/dd/yyyy HH:mm:ss" (UTC)
    std::optional<DateTime> creationDateTime;
    int staffID = 0;
    std::optional<QString> orderID;

    // Completes a reload; false (and nothing changed) without a customer.
    bool setAsProcessFill(const StoreLookups& store);
    // Completes a redemption; false (and nothing changed) without a customer.
    bool setAsProcessRedeem();

    // When the transaction was made, from either date form; none when neither parses.
    std::optional<DateTime> creationTime() const;
    // "Redemption", "Earned", "Payment", "Reload", "Adjustment" or "None".
    static QString activityLabel(int activityTypeID);

    KV_RECORD_DECL(RewardTransaction)
};

struct RewardTransactionHistory {
    int Count = 0;
    QList<std::shared_ptr<RewardTransaction>> rewardTransactions;

    bool operator==(const RewardTransactionHistory&) const = default;
    KV_RECORD_DECL(RewardTransactionHistory)
};

// One reload preset of the redeem dialog and how many times it is chosen.
struct RewardSelection {
    const RewardSettingCredit credit;
    int count = 0;

    explicit RewardSelection(RewardSettingCredit preset) : credit(std::move(preset)) {}
    void increment() { ++count; }
    void decrement()
    {
        if (count > 0) --count;
    }
};
