#pragma once

// What one gift-card payment on the handheld comes to once the card's balance is known, in cents.

#include <optional>

#include <QString>

#include "models/general/order/order.h"

struct HandheldGiftCardCharge {
    static constexpr int kGiftCard = 5;  // the payment type staff need

    QString toast;                       // empty: no message
    qint64 chargeCents = 0;              // 0: nothing is paid
    std::optional<qint64> earlierCents;  // this card paid on the order before: ask, replace or add

    // `amountCents` is the entered amount capped at the order's balance.
    static HandheldGiftCardCharge of(const Order& order, const QString& cardNumber, qint64 amountCents,
                                     qint64 balanceCents);
    // The question when the card paid on the order before.
    static QString earlierPaymentQuestion(qint64 amountCents);
};
