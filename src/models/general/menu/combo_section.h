#pragma once

#include <optional>

#include <QList>
#include <QString>

#include "models/general/menu/catalogue_fwd.h"
#include "models/general/menu/record_refs.h"
#include "models/record.h"

// The price of a combo choice in one variant of the offered item.
struct ComboItemPrice {
    std::optional<int> menuItemId;
    std::optional<QString> sectionId;
    std::optional<QString> variantName;
    std::optional<int> variantId;
    std::optional<double> price;
    std::optional<int> orderIndex;
    std::optional<bool> enabled;
    bool operator==(const ComboItemPrice&) const = default;
    KV_RECORD_DECL(ComboItemPrice)
};

// One choice of a combo section: another menu item with its price. Shared: compared by identity.
struct ComboItem {
    std::optional<QString> sectionId;
    std::optional<int> menuItemId;
    std::optional<double> price;
    QList<ComboItemPrice> prices;
    std::optional<int> orderIndex;
    // Read nested from JSON it is owned here; the configuration loader links it to the
    // configuration's own item instead (weakly, see LinkedRef).
    LinkedRef<MenuItem> menuItem;
    bool isDefault = false;
    bool isOpenItem = false;
    bool isOpenPrice = false;
    bool useScale = false;

    QList<ComboItemPrice> getEnabledPrices() const;
    // No default option that self order cannot offer.
    bool isAvailableInSelfOrder() const;
    QList<MenuItemModifierGroupPtr> modifierGroupForSelfOrder() const;

    KV_RECORD_DECL(ComboItem)
};

// A section of a combo item. Shared: compared by identity.
struct ComboSection {
    std::optional<QString> id;
    std::optional<QString> dollarId;  // written as "$id"
    std::optional<int> menuItemId;
    std::optional<QString> sectionName;
    std::optional<QString> sectionDescription;
    int minSelections = 0;
    int maxSelections = 0;
    std::optional<bool> allowSameOption;
    std::optional<int> orderIndex;
    QList<ComboItemPtr> items;

    QString getRequirementsString() const;
    // The first choice offering that item, or none.
    ComboItemPtr getComboItem(int menuItemId) const;

    KV_RECORD_DECL(ComboSection)
};
