#pragma once

#include <optional>

#include <QList>
#include <QString>

#include "models/general/menu/catalogue_fwd.h"
#include "models/general/menu/modifier_group.h"
#include "models/record.h"

// One page of the table-side options flow: the item and one subject, a variant group with its
// prices ("variant"), a modifier group ("modifier") or a combo section ("combo"). Made by the
// program only; it has a writer but no reader.
struct OptionPageData {
    MenuItemPtr menuItem;
    VariantGroupPtr variantGroup;
    std::optional<QList<MenuMenuItemPricePtr>> priceList;
    std::optional<ModifierGroup> modifierGroup;
    ComboSectionPtr comboSection;
    QString type;

    bool operator==(const OptionPageData&) const = default;
    Json toJson() const;
    QString toString() const;
};
