#pragma once

#include <optional>

#include <QList>
#include <QString>

#include "models/general/order/order_combo_detail.h"
#include "models/general/order/order_modifier_detail.h"
#include "models/general/order/order_promotion_detail.h"
#include "models/general/order/order_tax.h"
#include "models/record.h"
#include "utils/date_time.h"

struct StoreLookups;

// One line of an order. Compared by identity only: a changed line is a new copy taken from the
// order the server returns.
struct OrderDetail {
    std::optional<QString> id;
    std::optional<QString> orderType;
    std::optional<int> menuID;
    int menuItemID = 0;
    std::optional<QString> menuCategory;
    std::optional<QString> salesCategory;
    std::optional<int> variantID;
    int quantity = 0;
    int splitCount = 0;
    double weight = 0;
    std::optional<QString> note;
    bool breakLine = false;
    std::optional<QString> menuName;
    std::optional<QString> variantName;
    std::optional<QString> menuItemName;
    double price = 0;
    double notePrice = 0;
    std::optional<double> priceOverride;
    std::optional<double> originalPrice;
    bool usingMembershipPrice = false;
    std::optional<QString> rewardLvId;
    double subtotalAmount = 0;
    std::optional<double> taxAmount;
    std::optional<double> totalAmount;
    std::optional<QString> addedBy;
    std::optional<double> itemCost;
    std::optional<double> totalDiscountAmount;
    std::optional<DateTime> addedTime;
    std::optional<QString> sendStatus;  // "new", "modified", "sent", "hold", "no print"
    std::optional<DateTime> sendTime;
    QList<OrderComboDetail> comboDetailsList;
    QList<OrderTax> taxList;
    QList<OrderDiscount> discountList;
    QList<OrderSurcharge> surchargeList;
    QList<OrderSpecialRequest> specialRequestList;
    QList<OrderPromotionDetail> promotionList;
    QList<OrderModifierDetail> modifierList;
    std::optional<QString> deletedReason;
    std::optional<QString> deletedBy;
    std::optional<double> splitRatio;
    std::optional<DateTime> updateTime;
    std::optional<DateTime> lastAddedTime;
    std::optional<QString> displayName;
    int index = 0;

    // The display name; a line of another type than `ordersType` is prefixed with its type.
    QString getName(const StoreLookups& store, std::optional<int> language = std::nullopt,
                    const std::optional<QString>& ordersType = std::nullopt) const;
    QString getNoteString() const;
    // "Hold", "Sent 6:05 PM", "6:30 PM (in 12 mins)" or the empty text.
    QString GetDelaySendString() const;
    bool isDeleted() const;
    const OrderComboDetail* getCombo(const QString& comboId) const;

    double modifiersTotal() const;
    double specialRequestTotal() const;
    double comboTotal() const;
    double originalPriceWithOptions() const;  // price stands in for an absent originalPrice
    double membershipDiscountAmount() const;
    // The split count used as a divisor: below 1 counts as 1.
    int shareDivisor() const { return splitCount < 1 ? 1 : splitCount; }
    // The unit price of one share of a split line.
    double sharePrice() const { return price / shareDivisor(); }

    KV_RECORD_DECL(OrderDetail)
};
