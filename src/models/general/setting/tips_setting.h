#pragma once

#include <memory>
#include <optional>

#include <QList>
#include <QString>

#include "models/general/printer/printer.h"
#include "models/record.h"

struct SpecificTipSuggestion {
    int id = 0;
    int specificTipId = 0;
    QList<int> orderTypeIds;
    double tip1Perc = 0;
    double tip2Perc = 0;
    double tip3Perc = 0;
    double tip4Perc = 0;
    double tip1Amt = 0;
    double tip2Amt = 0;
    double tip3Amt = 0;
    double tip4Amt = 0;
    int defaultTipPercIndex = 1;
    int defaultTipAmtIndex = 1;

    QList<double> getPercentTipsList() const;
    QList<double> getAmountTipsList() const;
    // The order-type text as 0 (empty) to 6, -1 for any other text, looked up in orderTypeIds.
    bool containsOrderType(const QString& orderType) const;

    KV_RECORD_DECL(SpecificTipSuggestion)
};

// The four tip slots a picker offers (values in slot order; a value not above 0 is not offered)
// and the slot it starts on.
struct TipSlots {
    QList<double> values;
    int defaultIndex = 1;

    // The pre-selected slot of the tip pickers: the default slot when it is offered.
    std::optional<int> preselected() const;
    // The one default tip of the customer display: slot 2, 3 or 4 when named, else slot 1.
    int displayDefault() const { return defaultIndex >= 2 && defaultIndex <= 4 ? defaultIndex : 1; }

    bool operator==(const TipSlots&) const = default;
};

struct TipsSetting {
    std::optional<int> id;
    std::optional<QString> branchId;
    std::optional<QString> companyId;
    double tipsThreshold = 0;
    bool isTipBeforeTax = false;
    bool isTipAfterOrderDiscount = false;
    double tip1Perc = 0;
    double tip2Perc = 0;
    double tip3Perc = 0;
    double tip4Perc = 0;
    double tip1Amt = 0;
    double tip2Amt = 0;
    double tip3Amt = 0;
    double tip4Amt = 0;
    std::optional<double> creditCardTipRate;
    std::optional<int> serviceChargeCondition;
    std::optional<double> serviceChargePercentage;
    std::optional<int> gratutityCondition;
    std::optional<double> gratutityPercentage;
    // 0 card surcharge, 1 cash discount, 2 none; a setting that does not say adjusts nothing.
    int paymentAdjustmentType = 2;
    QString ccSurchargeDisplayName;
    QString cashDiscountDisplayName;
    double ccSurchargeValue = 0;
    int ccSurchargeFlag = 0;
    double cashDiscountValue = 0;
    int cashDiscountFlag = 0;
    bool ccSurchargeDisplayOnly = false;
    QList<QString> branchIds;
    QList<std::shared_ptr<const SpecificTipSuggestion>> specificTipSuggestionList;
    int defaultTipPercIndex = 1;
    int defaultTipAmtIndex = 1;
    std::optional<QString> tipSharingType;

    // The suggestion that replaces this setting's own values for the order type, if any.
    const SpecificTipSuggestion* specificTipSuggestionFor(const QString& orderType) const;
    QList<double> getPercentTipsList(const QString& orderType) const;
    QList<double> getAmountTipsList(const QString& orderType) const;
    TipSlots percentSlots(const QString& orderType) const;
    TipSlots amountSlots(const QString& orderType) const;

    // The card surcharge on a base in cents (below 0 counts as 0): the fixed value, or the
    // percentage applied to the cents exactly, cut to the cent; none in a store that adjusts
    // otherwise. `shown`: also a surcharge that is only displayed, never charged. The one rule
    // of every role: flows reach it as CardSale::surchargeCents.
    qint64 cardSurchargeCents(qint64 baseCents, bool shown = false) const;
    // The cash discount on a subtotal: fixed under cashDiscountFlag, else its percentage,
    // rounded to the cent.
    qint64 cashDiscountCents(qint64 subtotalCents) const;

    bool operator==(const TipsSetting&) const = default;
    KV_RECORD_DECL(TipsSetting)
};
