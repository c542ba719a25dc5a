/*
 * Lists the members of the tips, unpaid, retired and payout records for the record macros.
 */
#include "models/general/closeout/tips_summary.h"

#include "models/record_impl.h"

// Each name must match its member letter for letter. VoidPayoutSummaryDetail ends in Amount with a
// capital, PayoutSummaryDetail in amount, so an entry copied from one to the other would not
// compile unchanged.
KV_RECORD(TipsSummaryDetail, KV_FIELD(name), KV_FIELD(deliveryFee), KV_FIELD(tips), KV_FIELD(serviceCharge),
          KV_FIELD(total))

KV_RECORD(TipsSummary, KV_FIELD(deliveryFee), KV_FIELD(tips), KV_FIELD(serviceCharge), KV_FIELD(total),
          KV_FIELD(details))

KV_RECORD(TipsSharingAdjustments, KV_FIELD(staff), KV_FIELD(tips))

KV_RECORD(TipsSharingSummary, KV_FIELD(staff), KV_FIELD(originalTips), KV_FIELD(adjustedTips), KV_FIELD(total),
          KV_FIELD(adjustments))

KV_RECORD(UnpaidSummaryDetail, KV_FIELD(seq), KV_FIELD(name), KV_FIELD(total), KV_FIELD(unpaid))

KV_RECORD(UnpaidSummary, KV_FIELD(total), KV_FIELD(unpaid), KV_FIELD(details))

KV_RECORD(RetiredSummary, KV_FIELD(seq), KV_FIELD(name), KV_FIELD(name2), KV_FIELD(comment), KV_FIELD(amount))

KV_RECORD(PayoutSummaryDetail, KV_FIELD(staff), KV_FIELD(name), KV_FIELD(description), KV_FIELD(amount))

KV_RECORD(VoidPayoutSummaryDetail, KV_FIELD(staff), KV_FIELD(category), KV_FIELD(deletedBy), KV_FIELD(Amount))
