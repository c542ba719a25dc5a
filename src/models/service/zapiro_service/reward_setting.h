/*
 * Holds a list of reload presets, each pairing an amount with points; equality compares them by
 * value and in list order.
 */
#pragma once

#include <QList>
#include <QString>

#include "models/record.h"

struct RewardSettingCredit {
    QString id;
    QString title;
    double amount = 0;
    int points = 0;

    bool operator==(const RewardSettingCredit&) const = default;
    KV_RECORD_DECL(RewardSettingCredit)
};

struct RewardSetting {
    QList<RewardSettingCredit> rewardCredits;

    bool operator==(const RewardSetting&) const = default;
    KV_RECORD_DECL(RewardSetting)
};
