#include "models/general/gift_card/gift_card.h"

#include "models/record_impl.h"

KV_RECORD(GiftCard,
          KV_FIELD(cardNumber, "cardNumber").last4(),
          KV_FIELD(companyID, "companyID"),
          KV_FIELD(balance, "balance"),
          KV_FIELD(issuedBy, "issuedBy"),
          KV_FIELD(issuedDate, "issuedDate"))
