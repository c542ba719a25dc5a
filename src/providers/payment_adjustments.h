#pragma once

// Money rules the payment screens compute themselves: tip suggestions, the card surcharge or
// cash discount, and the payment holders beside them.

#include <memory>
#include <optional>

#include <QList>
#include <QString>

#include "models/general/order/credit_card_transaction.h"
#include "models/general/order/order.h"
#include "models/general/setting/tips_setting.h"
#include "platform/provider/provider.h"
#include "services/orvo/order_entry_state.h"

// One tip suggestion. `isDefault` takes no part in equality.
struct TipSelection {
    std::optional<double> percentage;  // none for a fixed amount
    double amount = 0;
    int index = 0;
    bool isDefault = false;

    bool operator==(const TipSelection& o) const
    {
        return percentage == o.percentage && amount == o.amount && index == o.index;
    }
};

class TipSelect : public Notifier<QList<TipSelection>> {
public:
    // The suggestions for the order of the counter POS, or else of the self-order holder.
    QList<TipSelection> build() override;

    // The per-order-type list when one applies, else the store-wide one; empty without tip
    // settings.
    static QList<TipSelection> getTipsSuggestion(std::optional<QString> orderType, double baseAmount);
    // None when no per-order-type entry applies.
    static std::optional<QList<TipSelection>> getTipsSuggestionByOrderType(const QString& orderType, double baseAmount);

private:
    QList<TipSelection> _getTipsSelections();
};

struct SurchargeDiscountAmount {
    double discount = 0;
    double surcharge = 0;

    bool operator==(const SurchargeDiscountAmount&) const = default;
};

struct SurchargeDiscountResponse {
    QString label;
    double amount = 0;

    bool operator==(const SurchargeDiscountResponse&) const = default;
};

class SurchargeDiscountNotifier : public Notifier<SurchargeDiscountAmount> {
public:
    SurchargeDiscountAmount build() override { return {}; }
    // The label ("Fee (3.0%)") and amount the payment page shows; keeps the amounts as state.
    SurchargeDiscountResponse discountOrCharge(const Order& order);
};

extern const NotifierProvider<TipSelect> tipSelectProvider;
extern const NotifierProvider<SurchargeDiscountNotifier> surchargeDiscountNotifierProvider;
// The last card transaction of the self-order payment flow.
extern const StateProvider<std::optional<CreditCardTransaction>> creditCardTransactionProvider;
