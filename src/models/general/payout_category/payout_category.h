#pragma once

#include <optional>

#include <QString>

#include "models/record.h"

#include <QStringList>

struct PayoutCategory {
    std::optional<QString> branchId;
    std::optional<QString> companyId;
    std::optional<int> id;
    std::optional<bool> isDeleted;
    std::optional<QString> name;
    std::optional<bool> isSystemRequired;
    std::optional<bool> isTips;
    std::optional<bool> isParent;
    std::optional<int> parentId;

    // The names the payout page offers: each distinct name once, in order of first appearance.
    static QStringList distinctNames(const QList<PayoutCategory>& categories);

    bool operator==(const PayoutCategory&) const = default;
    KV_RECORD_DECL(PayoutCategory)
};
