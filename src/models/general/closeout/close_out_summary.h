/*
 * Holds the money and count blocks of a close-out report as plain values. Nothing here computes or
 * checks a figure: totals, counts and detail lists are stored side by side, and whoever fills a
 * struct keeps them consistent. Closeout gathers these blocks, and closeout_sections.cpp reads
 * their counts and amounts to decide what prints.
 */
#pragma once

#include <QList>
#include <QString>

#include "models/general/closeout/order_summary.h"
#include "models/record.h"

struct CloseOutSummary {
    double grossSales = 0;
    double netSales = 0;
    double totalSales = 0;
    double paid = 0;
    double unpaid = 0;
    double tax = 0;
    double tips = 0;
    double serviceCharge = 0;
    double creditCardFees = 0;
    double payout = 0;
    double discount = 0;
    double comp = 0;
    double refund = 0;
    /* Capitalised because return is a reserved word. */
    double Return = 0;
    double itemSales = 0;
    double giftCardSales = 0;
    double certificateSales = 0;
    double membershipSales = 0;
    double deliveryFee = 0;
    /* Either this or grossSales above zero lets the Totals section print. */
    double total = 0;
    double salesAtBottom = 0;
    /* Its count decides whether the order type breakdown prints under the totals. */
    OrderSummary orderTypeSales;

    bool operator==(const CloseOutSummary&) const = default;
    KV_RECORD_DECL(CloseOutSummary)
};

struct CashPaymentSummary {
    int count = 0;
    double cashIn = 0;
    double tips = 0;
    double deliveryFee = 0;
    double sale = 0;
    double payout = 0;
    double giftCardCash = 0;
    double certificateCash = 0;
    double memberCash = 0;
    /* The Cash block prints when this or cashIn is above zero; count is not consulted. */
    double cashRemain = 0;
    double tax = 0;
    double serviceCharge = 0;

    bool operator==(const CashPaymentSummary&) const = default;
    KV_RECORD_DECL(CashPaymentSummary)
};

struct CreditCardPaymentSummaryDetail {
    QString name;
    int count = 0;
    double amount = 0;
    double tips = 0;
    double tax = 0;
    double fees = 0;
    double deliveryFee = 0;
    double total = 0;

    bool operator==(const CreditCardPaymentSummaryDetail&) const = default;
    KV_RECORD_DECL(CreditCardPaymentSummaryDetail)
};

/* Keeps online payments in a count and detail list of their own, next to the general ones. */
struct CreditCardPaymentSummary {
    int count = 0;
    int onlineCount = 0;
    double amount = 0;
    double totalAmt = 0;
    double tips = 0;
    double tax = 0;
    double creditCardFees = 0;
    double deliveryFee = 0;
    double creditCardSale = 0;
    double giftCardCC = 0;
    double certificateCC = 0;
    double totalCC = 0;
    double totalRefund = 0;
    QList<CreditCardPaymentSummaryDetail> details;
    /* A non-empty list makes the credit card block print even when count is 0; onlineCount plays
       no part in that choice. */
    QList<CreditCardPaymentSummaryDetail> onlineDetails;

    bool operator==(const CreditCardPaymentSummary&) const = default;
    KV_RECORD_DECL(CreditCardPaymentSummary)
};

struct CreditCardTipSummary {
    int count = 0;
    double processingFeePercentage = 0;
    double processingFee = 0;
    double total = 0;
    double tips = 0;
    QList<BasicSummary> details;

    bool operator==(const CreditCardTipSummary&) const = default;
    KV_RECORD_DECL(CreditCardTipSummary)
};

struct PaymentSummary {
    QString name;
    int count = 0;
    double total = 0;
    int voidedCount = 0;
    double voidedTotal = 0;
    QList<BasicSummary> details;

    bool operator==(const PaymentSummary&) const = default;
    KV_RECORD_DECL(PaymentSummary)
};

/* Same shape as PaymentSummary except for the detail type: these entries carry a total, those of
   PaymentSummary an amount. The two are therefore not interchangeable. */
struct CardOrderSummary {
    QString name;
    int count = 0;
    double total = 0;
    /* Counts as content by itself, so a block with count 0 and voidedCount 1 can still print. */
    int voidedCount = 0;
    double voidedTotal = 0;
    QList<TotalSummary> details;

    bool operator==(const CardOrderSummary&) const = default;
    KV_RECORD_DECL(CardOrderSummary)
};
