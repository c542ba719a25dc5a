#pragma once

#include <optional>

#include <QList>
#include <QString>

#include "models/general/menu/catalogue_fwd.h"
#include "models/general/menu/name_rows.h"
#include "models/record.h"

// One version of an item (a size, a flavour). Shared: compared by identity.
struct VariantItem {
    int id = 0;
    std::optional<bool> isParent;
    std::optional<int> parentId;
    std::optional<QString> branchId;
    std::optional<int> variantGroupID;
    std::optional<bool> isEnabled;
    std::optional<QString> companyID;
    std::optional<bool> isDeleted;
    std::optional<int> orderIndex;
    QList<VariantItemName> nameList;
    KV_RECORD_DECL(VariantItem)
};

// A set of mutually exclusive variants. Shared: compared by identity.
struct VariantGroup {
    std::optional<int> id;
    std::optional<int> parentId;
    std::optional<QString> branchId;
    std::optional<QString> companyID;
    std::optional<bool> isDeleted;
    std::optional<QString> icon;
    std::optional<QString> unicode;
    std::optional<bool> isParent;
    std::optional<bool> isActive;
    std::optional<int> orderIndex;
    QList<VariantItemPtr> variantList;
    QList<VariantGroupName> nameList;
    KV_RECORD_DECL(VariantGroup)
};
