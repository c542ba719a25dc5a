#pragma once

#include <optional>

#include <QList>
#include <QString>

#include "models/general/menu/catalogue_fwd.h"
#include "models/general/menu/catalogue_small_records.h"
#include "models/general/menu/menu_item_links.h"
#include "models/record.h"
#include "models/record_part.h"

struct PrinterLanguage;

// What few items have (no screen or flow reads these; they are kept for the round trip).
struct MenuItemExtras {
    OptionalText barcode;
    OptionalText sku;
    OptionalText inventoryType;
    QList<MenuMenuItemPricePtr> menuBookItemPrices;
    QList<MenuMenuItemPtr> menuBookItem;
    std::optional<int> parentId;
    std::optional<int> salesCategoryID;
    std::optional<bool> onlineVisible;
    std::optional<bool> isUsingNote;
    std::optional<bool> isUsingPickUpDate;
    std::optional<bool> isMultiPrice;
    std::optional<bool> isUsingDesignFee;
    std::optional<bool> isLinkedToCompostion;
};

// A sellable item of the catalogue. Shared: compared by identity. The configuration loader
// completes items in place (image, sorted modifier-group links, linked groups, printers and
// combo choices).
//
// A blank item (made in code) has no promotion list, tax list or askForQuantity, unlike an item
// read from JSON, where they are empty and false.
struct MenuItem {
    // Grouped by type, widest first, to keep padding out (20,000 items are held at once); the
    // field table keeps the keys' order.
    OptionalText companyID;
    OptionalText branchID;
    OptionalText notes;
    OptionalText description;
    OptionalText colorCode;
    OptionalText unitType;
    QList<MenuItemName> nameList;
    QList<MenuItemModifierGroupPtr> modifierGroups;
    QList<MenuItemPrinterPtr> printers;
    QList<MenuItemVariantGroupPtr> variantGroups;
    QList<MenuItemPrice> priceList;
    QList<ComboSectionPtr> comboSections;
    std::optional<QList<MenuItemPromotion>> promotionList;
    std::optional<QList<MenuItemTax>> taxes;
    ValueBox<Image> image;
    RecordPart<MenuItemExtras> extras;
    std::optional<double> defaultPrice;
    std::optional<int> id;
    std::optional<int> orderIndex;
    std::optional<int> menuCategoryID;
    std::optional<int> imageID;
    std::optional<int> type;
    std::optional<bool> isParent;
    std::optional<bool> localVisible;
    std::optional<bool> active;
    std::optional<bool> isDeleted;
    std::optional<bool> isForSelfOrder;
    std::optional<bool> useScale;
    std::optional<bool> isSoldOut;
    std::optional<bool> isFoodStampItem;
    std::optional<bool> askForQuantity;
    bool isOpenItem = false;
    bool isOpenPrice = false;
    bool isFullScreenModifiers = false;

    // The name for a receipt in the printer's language; "Misc Item" when there is no such row.
    QString getName(const PrinterLanguage& language, bool isShort = false) const;
    QString getName(int languageId, bool isShort = false) const;
    // The English local name equals the text exactly.
    bool hasMatchingEnglishName(const QString& text) const;
    bool hasPrinter(const QString& printerId) const;
    bool hasVariantsOrRequiredModifiers() const;
    // The modifier-group links offered in self order.
    QList<MenuItemModifierGroupPtr> modifierGroupForSelfOrder() const;
    // The variants of the first variant group whose id is among the given ones.
    QList<VariantItemPtr> getVariantItems(const QList<int>& variantIds) const;
    ComboSectionPtr getComboSection(const QString& sectionId) const;

    // A linked group holds a default option that self order cannot offer.
    bool hasDefaultOptionHiddenFromSelfOrder() const;

    KV_RECORD_DECL(MenuItem)
};
