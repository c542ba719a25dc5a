/*
 * Holds one item chosen in a combo, with its amounts, taxes, modifiers and special requests, and
 * turns it into display text. The owning OrderDetail keeps these records in comboDetailsList,
 * finds one by id and sums their subtotalAmount. getName takes item and variant names from the
 * store tables, and getDetailString adds the price of one and the quantity to that name. The names
 * stored in the record serve the texts built without store tables.
 */
#pragma once

#include <optional>

#include <QList>
#include <QString>

#include "models/general/order/order_modifier_detail.h"
#include "models/general/order/order_tax.h"
#include "models/record.h"
#include "utils/date_time.h"

struct StoreLookups;

// One item chosen for a section of a combo line.
struct OrderComboDetail {
    // OrderDetail::getCombo searches by this id, so an item without one is never found that way.
    std::optional<QString> id;
    int menuItemID = 0;
    std::optional<QString> orderDetailsID;
    std::optional<QString> comboSectionID;
    std::optional<QString> orderType;
    std::optional<int> seat;
    std::optional<int> addedBy;
    std::optional<int> canceledBy;
    std::optional<int> modifiedBy;
    std::optional<QString> deletedReason;
    std::optional<double> priceOverride;
    std::optional<double> itemCost;
    std::optional<bool> isOpenItem;
    std::optional<DateTime> addedTime;
    std::optional<double> taxAmt;
    std::optional<double> totalDiscountAmt;
    std::optional<bool> isCakeOrder;
    std::optional<bool> isUsingDesignFee;
    std::optional<double> designFee;
    std::optional<int> menuGroupId;
    // Part of the name only when present and above 0.
    std::optional<double> weight;
    std::optional<QString> sendStatus;
    std::optional<QString> deletedBy;
    std::optional<QList<OrderTax>> taxList;  // absent only on a combo line built in code
    QList<OrderModifierDetail> modifierList;
    QList<OrderSpecialRequest> specialRequestList;
    std::optional<bool> isNotOriginalOrderType;
    int quantity = 0;
    double price = 0;
    std::optional<QString> note;
    double notePrice = 0;
    // Covers the whole quantity: getDetailString divides it by quantity, so 9 for 3 pieces shows
    // as 3 each.
    double subtotalAmount = 0;
    std::optional<double> totalAmount;
    std::optional<int> orderIndex;
    std::optional<bool> breakLine;
    std::optional<QString> menuItemName;
    std::optional<int> menuCategoryId;
    std::optional<QString> menuCategoryName;
    std::optional<int> salesCategoryId;
    std::optional<QString> salesCategoryName;
    std::optional<int> variantID;
    std::optional<QString> variantName;
    // carried::detailString prefers this to menuItemName unless it is absent or empty.
    std::optional<QString> displayName;

    // Without a language the device's current language is used.
    QString getName(const StoreLookups& store, std::optional<int> language = std::nullopt) const;
    QString getDetailString(const StoreLookups& store, std::optional<int> language = std::nullopt) const;
    QString getNoteString() const;

    // Compares the nested lists as well, so their element types need an operator== of their own.
    bool operator==(const OrderComboDetail&) const = default;
    KV_RECORD_DECL(OrderComboDetail)
};
