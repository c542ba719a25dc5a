#pragma once

#include <optional>

#include <QColor>
#include <QList>
#include <QString>

#include "models/general/menu/catalogue_small_records.h"
#include "models/general/menu/name_rows.h"
#include "models/record.h"

// One option of a modifier group (or, in a special-request group, one request).
struct ModifierItem {
    int id = 0;
    std::optional<QString> branchId;
    std::optional<int> modifierGroupID;
    std::optional<double> price;
    std::optional<double> price2;
    std::optional<bool> isMandatory;
    std::optional<bool> isDefault;
    bool isSelfOrder = false;
    std::optional<bool> enabled;
    std::optional<bool> isDeleted;
    std::optional<int> orderIndex;
    std::optional<bool> isParent;
    std::optional<int> parentId;
    std::optional<bool> noteRequired;
    std::optional<int> imageID;
    std::optional<Image> image;
    QList<ModifierItemName> nameList;

    // First character of the English local name, or the empty text.
    QString getNameFirstChar() const;

    bool operator==(const ModifierItem&) const = default;
    KV_RECORD_DECL(ModifierItem)
};

// A set of options added to an order line, with bounds on how many are chosen. A group of type
// "2" that is active is a special-request group.
struct ModifierGroup {
    int id = 0;
    std::optional<int> parentId;
    std::optional<QString> branchId;
    std::optional<QString> companyID;
    int minSelections = 0;
    int maxSelections = 0;
    std::optional<QString> icon;
    std::optional<QString> color;
    std::optional<bool> isDisplayAmt;
    std::optional<bool> allowSameOption;
    std::optional<QString> unicode;
    std::optional<bool> isSelfOrder;
    std::optional<bool> isDeleted;
    std::optional<bool> isParent;
    std::optional<bool> isActive;
    std::optional<int> orderIndex;
    std::optional<QString> type;
    QList<ModifierGroupName> nameList;
    QList<ModifierItem> modifierItems;

    // The short rule text shown beside the group's name, e.g. "(Choose 1 - 3)".
    QString getRequirementsString() const;
    // The group colour; none when it is absent, empty or not a hexadecimal number.
    std::optional<QColor> getColor() const;
    bool isSpecialRequestGroup() const { return type == QLatin1String("2") && isActive == true; }

    bool operator==(const ModifierGroup&) const = default;
    KV_RECORD_DECL(ModifierGroup)
};

// The selection-rule text of a group or combo section with these bounds.
QString selectionRequirementsText(int minSelections, int maxSelections);
