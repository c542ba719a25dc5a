#pragma once

#include <optional>

#include <QList>
#include <QString>

#include "constants/order_status.h"
#include "models/record.h"
#include "utils/date_time.h"

// One tender taken on an order or a card order.
struct PaymentDetail {
    std::optional<DateTime> paymentTime;
    QString paymentType;  // "cash", "credit", "gift card", ...
    QString paymentTypeNote;
    QString note;
    QString posReferenceNumber;
    QString cardNumber;
    double orderAmount = 0;
    std::optional<QString> eBTType;
    double paidAmount = 0;
    double taxAmount = 0;
    double tipsAmount = 0;
    double gratuityAmount = 0;
    double serviceChargeAmount = 0;
    bool isDeposit = false;
    double membershipBalanceSnapshot = 0;
    std::optional<QString> customerID;
    QString giftCardNumber;
    double giftCardBalance = 0;
    double usedCreditSnapshot = 0;
    double remainingCreditSnapshot = 0;
    double rate = 0;
    std::optional<QString> couponType;  // "percent" or "amount"
    std::optional<QString> reservationId;

    // A payment made on this device in demo mode: the tender and the amount, taken now.
    static PaymentDetail demo(const QString& paymentType, double paidAmount);

    QString getPaymentName() const;
    QString getCapitalizedPaymentType() const;

    // How an order or card order was paid: empty while "open", else "Multi-Payment", the one
    // payment's type name or "Free".
    static QString summaryOf(OrderStatus status, const QList<PaymentDetail>& payments);
    static double tipsOf(const QList<PaymentDetail>& payments);
    static bool anyOfType(const QList<PaymentDetail>& payments, const QString& paymentType);
    // Whether a card payment of this POS reference is among the payments.
    static bool holdsCard(const QList<PaymentDetail>& payments, const QString& reference);

    bool operator==(const PaymentDetail&) const = default;
    KV_RECORD_DECL(PaymentDetail)
};
