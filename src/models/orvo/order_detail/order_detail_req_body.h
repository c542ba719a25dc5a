#pragma once

#include <optional>

#include <QList>
#include <QString>

#include "models/record.h"

struct ComboItem;

// Element types of two lists that are always sent empty.
struct OrderDetailReqBodySpecialRequest {
    bool operator==(const OrderDetailReqBodySpecialRequest&) const = default;
    KV_WRITER_DECL(OrderDetailReqBodySpecialRequest)
};

struct OrderDetailReqBodyDiscount {
    bool operator==(const OrderDetailReqBodyDiscount&) const = default;
    KV_WRITER_DECL(OrderDetailReqBodyDiscount)
};

// One chosen modifier option of a line or combo item.
struct OrderDetailReqBodyModifier {
    int modifierId = 0;
    int quantity = 0;
    std::optional<double> priceOverride;
    std::optional<double> total;    // display only
    std::optional<int> orderIndex;  // display only

    bool operator==(const OrderDetailReqBodyModifier&) const = default;
    KV_WRITER_DECL(OrderDetailReqBodyModifier)
};

// Sum of the rows' totals, an absent total counting 0.
double modifierRowsTotal(const QList<OrderDetailReqBodyModifier>& rows);

// One chosen item of a combo section.
struct OrderDetailReqBodyComboDetail {
    int menuItemId = 0;
    std::optional<int> variantId;
    int quantity = 1;
    double weight = 0;
    std::optional<double> priceOverride;
    std::optional<double> basePrice;  // display only
    std::optional<double> total;      // display only
    std::optional<QString> note;
    QList<OrderDetailReqBodySpecialRequest> specialRequestList;
    QList<OrderDetailReqBodyModifier> modifierList;
    std::optional<QString> comboSectionId;
    std::optional<int> orderIndex;  // display only

    // (base + modifiers) x quantity, with any of the three replaced.
    double calculateTotal(std::optional<double> variantPrice = std::nullopt,
                          const std::optional<QList<OrderDetailReqBodyModifier>>& newModifierList = std::nullopt,
                          std::optional<int> newQuantity = std::nullopt) const;
    static double calculateModifierTotal(const QList<OrderDetailReqBodyModifier>& rows)
    {
        return modifierRowsTotal(rows);
    }

    // The combo item for a choice of the catalogue, with the default and mandatory options of its
    // menu item. None when the choice has no menu item (or no menu item identifier).
    static std::optional<OrderDetailReqBodyComboDetail> genComboDetailByComboItem(
        const ComboItem& choice, std::optional<int> index = std::nullopt);

    bool operator==(const OrderDetailReqBodyComboDetail&) const = default;
    KV_WRITER_DECL(OrderDetailReqBodyComboDetail)
};

// The order line being composed in an options panel. Prices serve the display only.
struct OrderDetailReqBody {
    int seat = 0;
    std::optional<QString> modifiedBy;
    std::optional<QString> orderType;
    std::optional<int> variantId;
    std::optional<QString> name;
    int quantity = 1;
    std::optional<double> weight;
    std::optional<double> priceOverride;
    std::optional<double> basePrice;
    double modifierTotal = 0;
    double comboTotal = 0;
    double total = 0;
    std::optional<int> menuId;
    std::optional<int> menuItemId;
    std::optional<QString> note;
    QList<OrderDetailReqBodySpecialRequest> specialRequestList;
    QList<OrderDetailReqBodyModifier> modifierList;
    QList<OrderDetailReqBodyComboDetail> comboDetailsList;
    QList<OrderDetailReqBodyDiscount> discountList;

    // Unit price of the line with any of the parts replaced; the quantity takes no part.
    double calculateTotal(
        std::optional<double> variantPrice = std::nullopt,
        const std::optional<QList<OrderDetailReqBodyModifier>>& newModifierList = std::nullopt,
        const std::optional<QList<OrderDetailReqBodyComboDetail>>& newComboDetailsList = std::nullopt) const;
    static double calculateModifierTotal(const QList<OrderDetailReqBodyModifier>& rows)
    {
        return modifierRowsTotal(rows);
    }

    bool operator==(const OrderDetailReqBody&) const = default;
    KV_WRITER_DECL(OrderDetailReqBody)
};

// One complete new line for the line-create request.
struct FullDetailRequest {
    std::optional<QString> name;
    int menuItemId = 0;
    std::optional<int> variantId;
    int quantity = 1;
    std::optional<double> weight;
    std::optional<double> priceOverride;
    std::optional<QString> note;
    QList<OrderDetailReqBodySpecialRequest> specialRequestList;
    QList<OrderDetailReqBodyModifier> modifierList;
    int seat = 0;
    std::optional<QString> orderType;
    int menuId = 0;
    std::optional<QString> addedBy;
    QList<OrderDetailReqBodyComboDetail> comboDetailsList;
    QList<OrderDetailReqBodyDiscount> discountList;

    // Rows of the same option merged into one: the first row's identifier and position, summed
    // quantities, and summed totals rounded to cents.
    static QList<OrderDetailReqBodyModifier> mergeModifiers(const QList<OrderDetailReqBodyModifier>& rows);

    bool operator==(const FullDetailRequest&) const = default;
    KV_WRITER_DECL(FullDetailRequest)
};

// Quick add of a menu item without an options panel.
struct AddItemRequest {
    std::optional<QString> staffName;
    std::optional<int> menuId;
    std::optional<int> menuItemId;
    std::optional<double> openFoodPrice;
    std::optional<int> seatNumber;
    std::optional<bool> ignoreGrouping;
    std::optional<QString> name;
    std::optional<int> quantity;
    std::optional<double> weight;
    std::optional<int> index;
    std::optional<QString> note;

    KV_WRITER_DECL(AddItemRequest)
};

// Opens a new order; sent as query parameters.
struct CreateOrderRequest {
    std::optional<QString> staff;
    QString orderType;
    int guests = 1;
    std::optional<QString> terminal;
    std::optional<QString> tableName;
    std::optional<QString> customerId;
    std::optional<QString> customerName;
    std::optional<QString> customerPhone;
    std::optional<QString> customerAddress;
    double deliveryFee = 0;

    bool operator==(const CreateOrderRequest&) const = default;
    KV_WRITER_DECL(CreateOrderRequest)
};
