#pragma once

#include <optional>

#include <QList>
#include <QString>

#include "models/general/menu/name_rows.h"
#include "models/record.h"

// A word put before a special request ("No", "Extra"); `type` is the code an order line stores.
struct SpecialRequestPrefix {
    std::optional<int> id;
    std::optional<QString> companyID;
    std::optional<QString> branchID;
    std::optional<QString> type;
    std::optional<bool> enabled;
    std::optional<int> orderIndex;
    QList<SpecialRequestPrefixName> nameList;
    bool operator==(const SpecialRequestPrefix&) const = default;
    KV_RECORD_DECL(SpecialRequestPrefix)
};
