/*
 * Holds the building blocks shared by the close-out summaries: small name and count rows, and
 * summaries that own a list of such rows. They are plain values with zero defaults, and a
 * summary's figures are stored independently of its details. The counts matter beyond display,
 * since closeout_sections.cpp uses several of them to decide whether a section prints.
 */
#pragma once

#include <QList>
#include <QString>

#include "models/record.h"

// A row with an amount, used for tax, payment and credit card tip details.
struct BasicSummary {
    QString name;
    int count = 0;
    double amount = 0;

    bool operator==(const BasicSummary&) const = default;
    KV_RECORD_DECL(BasicSummary)
};

// The card order summaries use this row instead of BasicSummary; its figure is called total.
struct TotalSummary {
    QString name;
    int count = 0;
    double total = 0;

    bool operator==(const TotalSummary&) const = default;
    KV_RECORD_DECL(TotalSummary)
};

struct OrderSummaryDetail {
    QString name;
    int count = 0;
    double discount = 0;
    double deliveryFee = 0;
    double serviceCharge = 0;
    double subtotal = 0;
    double tax = 0;
    double tips = 0;
    double total = 0;

    bool operator==(const OrderSummaryDetail&) const = default;
    KV_RECORD_DECL(OrderSummaryDetail)
};

// Serves several purposes: an order type block, an order channel block, or a payment summary such
// as otherPaymentSummary. Only in the first case do the special names "stay", "to go", "delivery",
// "pickup" and "bar" steer the printing.
struct OrderSummary {
    // Acts as a key as well as a label, so changing its case or wording changes which report
    // switches apply.
    QString name;
    int count = 0;
    double discount = 0;
    double deliveryFee = 0;
    double serviceCharge = 0;
    double subtotal = 0;
    double tax = 0;
    double tips = 0;
    double total = 0;
    // Copies of the summary share this list until one is modified, as Qt containers are copied on
    // write.
    QList<OrderSummaryDetail> details;

    // True for the block named exactly "stay".
    bool isStay() const { return name == QLatin1String("stay"); }

    bool operator==(const OrderSummary&) const = default;
    KV_RECORD_DECL(OrderSummary)
};

struct FoodSaleDetail {
    QString name;
    int count = 0;
    double tax = 0;
    double subtotal = 0;
    double itemDiscount = 0;
    double total = 0;

    bool operator==(const FoodSaleDetail&) const = default;
    KV_RECORD_DECL(FoodSaleDetail)
};

struct FoodSales {
    // Decides whether the section prints, so subtotals filled in with a count of 0 stay off the
    // report.
    int count = 0;
    double subtotal = 0;
    double itemDiscount = 0;
    double orderDisount = 0;
    double total = 0;
    double tax = 0;
    double tips = 0;
    double totalNetSales = 0;
    QList<FoodSaleDetail> details;

    bool operator==(const FoodSales&) const = default;
    KV_RECORD_DECL(FoodSales)
};

struct TaxSummary {
    int count = 0;
    double total = 0;
    QList<BasicSummary> details;

    bool operator==(const TaxSummary&) const = default;
    KV_RECORD_DECL(TaxSummary)
};

// Has no overall count; the report adds the taxable and non-taxable counts to see whether there is
// anything to show.
struct TaxInfo {
    int taxableCount = 0;
    double taxableAmount = 0;
    int nonTaxableCount = 0;
    double nonTaxableAmount = 0;

    bool operator==(const TaxInfo&) const = default;
    KV_RECORD_DECL(TaxInfo)
};

struct AverageSales {
    // Must be above zero for the averages to print; dineinCount is not checked there.
    int orderCount = 0;
    double perOrder = 0;
    int dineinCount = 0;
    double perDinein = 0;

    bool operator==(const AverageSales&) const = default;
    KV_RECORD_DECL(AverageSales)
};

struct CakeDetail {
    // A number here, whereas DiscountDetail keeps its orderNum as text, so the two can't be
    // compared without a conversion.
    int orderNum = 0;
    QString item;
    double amount = 0;
    double deposit = 0;

    bool operator==(const CakeDetail&) const = default;
    KV_RECORD_DECL(CakeDetail)
};

struct CakeSummary {
    // The cake sections test this count, not the length of details.
    int count = 0;
    double total = 0;
    double deposit = 0;
    QList<CakeDetail> details;

    bool operator==(const CakeSummary&) const = default;
    KV_RECORD_DECL(CakeSummary)
};

struct DiscountDetail {
    QString type;
    QString orderNum;
    double subtotal = 0;
    double discount = 0;

    bool operator==(const DiscountDetail&) const = default;
    KV_RECORD_DECL(DiscountDetail)
};
