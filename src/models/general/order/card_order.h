#pragma once

#include <optional>

#include <QList>
#include <QString>

#include "constants/order_status.h"
#include "models/general/order/payment_detail.h"
#include "models/record.h"
#include "utils/date_time.h"

// One card sold or reloaded on a card order. Compared by identity only.
struct CardOrderDetail {
    QString id;
    QString cardNumber;  // the full number
    QString displayedCardNumber;
    int quantity = 1;
    double subtotalAmount = 0;
    double totalAmount = 0;
    double cardBalance = 0;
    double accountBalance = 0;
    bool isNewCard = false;

    KV_RECORD_DECL(CardOrderDetail)
};

// A sale of stored-value cards (gift cards, certificates, house-account pay-offs, membership
// reloads), kept by the order server beside the orders. Compared by identity only.
struct CardOrder {
    std::optional<QString> id;
    std::optional<QString> customerID;
    QString cardOrderType;  // "gift card", "certificate", "house account" or "membership"
    QString createdBy;
    QString terminal;
    std::optional<QString> voidBy;
    std::optional<QString> voidReason;
    std::optional<QString> customerName;
    std::optional<QString> customerPhone;
    double subtotalAmount = 0;
    double tipsAmount = 0;
    double totalAmount = 0;
    double paidAmount = 0;
    double changeAmount = 0;
    double balanceAmount = 0;
    OrderStatusText orderStatus = OrderStatus::Open;
    std::optional<DateTime> created;
    QList<PaymentDetail> paymentList;
    QList<CardOrderDetail> detailsList;

    QString getPaymentString() const;
    QString getCardNumbers() const;  // full numbers, joined with ", "
    bool hasCashPayment() const;
    bool doesPaymentOfTypeExist() const { return hasCashPayment(); }
    double getTipsRemaining() const;

    KV_RECORD_DECL(CardOrder)
};
