/*
 * Binds the GiftCard fields by name, with cardNumber marked last4.
 */
#include "models/general/gift_card/gift_card.h"

#include "models/record_impl.h"

KV_RECORD(GiftCard, KV_FIELD(cardNumber).last4(), KV_FIELD(companyID), KV_FIELD(balance), KV_FIELD(issuedBy),
          KV_FIELD(issuedDate))
