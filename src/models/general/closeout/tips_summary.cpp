#include "models/general/closeout/tips_summary.h"

#include "models/record_impl.h"

KV_RECORD(TipsSummaryDetail,
          KV_FIELD(name, "name"),
          KV_FIELD(deliveryFee, "deliveryFee"),
          KV_FIELD(tips, "tips"),
          KV_FIELD(serviceCharge, "serviceCharge"),
          KV_FIELD(total, "total"))

KV_RECORD(TipsSummary,
          KV_FIELD(deliveryFee, "deliveryFee"),
          KV_FIELD(tips, "tips"),
          KV_FIELD(serviceCharge, "serviceCharge"),
          KV_FIELD(total, "total"),
          KV_FIELD(details, "details"))

KV_RECORD(TipsSharingAdjustments,
          KV_FIELD(staff, "staff"),
          KV_FIELD(tips, "tips"))

KV_RECORD(TipsSharingSummary,
          KV_FIELD(staff, "staff"),
          KV_FIELD(originalTips, "originalTips"),
          KV_FIELD(adjustedTips, "adjustedTips"),
          KV_FIELD(total, "total"),
          KV_FIELD(adjustments, "adjustments"))

KV_RECORD(UnpaidSummaryDetail,
          KV_FIELD(seq, "seq"),
          KV_FIELD(name, "name"),
          KV_FIELD(total, "total"),
          KV_FIELD(unpaid, "unpaid"))

KV_RECORD(UnpaidSummary,
          KV_FIELD(total, "total"),
          KV_FIELD(unpaid, "unpaid"),
          KV_FIELD(details, "details"))

KV_RECORD(RetiredSummary,
          KV_FIELD(seq, "seq"),
          KV_FIELD(name, "name"),
          KV_FIELD(name2, "name2"),
          KV_FIELD(comment, "comment"),
          KV_FIELD(amount, "amount"))

KV_RECORD(PayoutSummaryDetail,
          KV_FIELD(staff, "staff"),
          KV_FIELD(name, "name"),
          KV_FIELD(description, "description"),
          KV_FIELD(amount, "amount"))

KV_RECORD(VoidPayoutSummaryDetail,
          KV_FIELD(staff, "staff"),
          KV_FIELD(category, "category"),
          KV_FIELD(deletedBy, "deletedBy"),
          KV_FIELD(Amount, "Amount"))
