/*
 * Fills a gift card transaction for one of three operations, each passing its own type number to
 * stamp, which sets the times, the store's ids and the type. The card number, amounts and issuer
 * are not touched, so the caller has to set them.
 */
#include "models/general/gift_card/gift_card_transaction.h"

#include "models/orvo/store_snapshot.h"
#include "models/record_impl.h"

KV_WRITER(GiftCardTransaction, KV_FIELD(companyId), KV_FIELD(branchId), KV_FIELD(cardNumber).last4(),
          KV_FIELD(tranType), KV_FIELD(amt), KV_FIELD(balance), KV_FIELD(issueBy), KV_FIELD(isActivated),
          KV_FIELD(tranDate), KV_FIELD(issuedDate), KV_FIELD(lastRefill))

KV_RECORD(GiftCardTransactionHistory, KV_FIELD(branch), KV_FIELD(amt), KV_FIELD(balance), KV_FIELD(tranDate),
          KV_FIELD(tranType))

void GiftCardTransaction::stamp(const StoreLookups& store, int type)
{
    tranDate = Clock::current().now();
    issuedDate = Clock::current().now();
    lastRefill = Clock::current().now();
    // Ids set on the transaction earlier are replaced by those of the store passed in.
    companyId = store.companyId;
    branchId = store.branchId;
    isActivated = true;
    tranType = type;
}

void GiftCardTransaction::addNewCard(const StoreLookups& store)
{
    stamp(store, 1);
}
void GiftCardTransaction::topUpCard(const StoreLookups& store)
{
    stamp(store, 2);
}
void GiftCardTransaction::voidCard(const StoreLookups& store)
{
    stamp(store, 5);
}
