/*
 * Holds the close-out blocks for tips, tip sharing, unpaid orders, retired entries and payouts.
 * The summaries own their detail rows, while the remaining records are listed directly in
 * Closeout. As plain values they do no arithmetic on their figures.
 */
#pragma once

#include <QList>
#include <QString>

#include "models/record.h"

struct TipsSummaryDetail {
    QString name;
    double deliveryFee = 0;
    double tips = 0;
    double serviceCharge = 0;
    double total = 0;

    bool operator==(const TipsSummaryDetail&) const = default;
    KV_RECORD_DECL(TipsSummaryDetail)
};

struct TipsSummary {
    double deliveryFee = 0;
    double tips = 0;
    double serviceCharge = 0;
    double total = 0;
    /* The tips section prints only when this list has entries; filled totals above it are not
       enough. */
    QList<TipsSummaryDetail> details;

    bool operator==(const TipsSummary&) const = default;
    KV_RECORD_DECL(TipsSummary)
};

struct TipsSharingAdjustments {
    QString staff;
    double tips = 0;

    bool operator==(const TipsSharingAdjustments&) const = default;
    KV_RECORD_DECL(TipsSharingAdjustments)
};

/* One staff member's tips before and after sharing, with the adjustments kept as separate rows.
   The struct does not derive one figure from another. */
struct TipsSharingSummary {
    QString staff;
    double originalTips = 0;
    double adjustedTips = 0;
    double total = 0;
    QList<TipsSharingAdjustments> adjustments;

    bool operator==(const TipsSharingSummary&) const = default;
    KV_RECORD_DECL(TipsSharingSummary)
};

struct UnpaidSummaryDetail {
    QString seq;
    QString name;
    double total = 0;
    double unpaid = 0;

    bool operator==(const UnpaidSummaryDetail&) const = default;
    KV_RECORD_DECL(UnpaidSummaryDetail)
};

/* Has no count, so the report looks at details to decide whether the unpaid section prints. */
struct UnpaidSummary {
    double total = 0;
    double unpaid = 0;
    QList<UnpaidSummaryDetail> details;

    bool operator==(const UnpaidSummary&) const = default;
    KV_RECORD_DECL(UnpaidSummary)
};

/* One row shape for voided orders, voided card orders, combined orders and deleted dishes; the
   list in Closeout that holds a row tells which it is. */
struct RetiredSummary {
    QString seq;
    QString name;
    QString name2;
    QString comment;
    double amount = 0;

    bool operator==(const RetiredSummary&) const = default;
    KV_RECORD_DECL(RetiredSummary)
};

struct PayoutSummaryDetail {
    QString staff;
    QString name;
    QString description;
    double amount = 0;

    bool operator==(const PayoutSummaryDetail&) const = default;
    KV_RECORD_DECL(PayoutSummaryDetail)
};

struct VoidPayoutSummaryDetail {
    QString staff;
    QString category;
    QString deletedBy;
    /* Spelled with a capital, unlike the amount of the other rows. */
    double Amount = 0;

    bool operator==(const VoidPayoutSummaryDetail&) const = default;
    KV_RECORD_DECL(VoidPayoutSummaryDetail)
};
