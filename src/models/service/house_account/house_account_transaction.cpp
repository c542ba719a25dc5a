/*
 * Prepares house account transactions for a refund or a pay-off. Both ways go through stamp for
 * the store's identity and the date, then set their own activity code.
 */
#include "models/service/house_account/house_account_transaction.h"

#include "models/general/branch/branch.h"
#include "models/orvo/store_snapshot.h"
#include "models/record_impl.h"

KV_WRITER(HouseAccountTransaction, KV_FIELD(purchaseDate), KV_FIELD(year), KV_FIELD(month), KV_FIELD(day),
          KV_FIELD(customerID), KV_FIELD(companyID), KV_FIELD(branchID), KV_FIELD(branchName), KV_FIELD(activity),
          KV_FIELD(orderID), KV_FIELD(invoiceNumber), KV_FIELD(creditAdjustment))

void HouseAccountTransaction::stamp(const StoreLookups& store)
{
    // Read once, so purchaseDate and the three date parts describe the same moment even around
    // midnight. They follow the local calendar: 23:30 on the 5th at UTC-5 gives day 5, though it
    // is the 6th in UTC.
    const DateTime now = Clock::current().now().toLocal();
    purchaseDate = now;
    year = now.year();
    month = now.month();
    day = now.day();
    companyID = store.companyId;
    branchID = store.branchId;
    branchName = store.branchName;
}

HouseAccountTransaction HouseAccountTransaction::refundTransaction(const StoreLookups& store, const QString& customerId,
                                                                   const QString& orderId, const QString& invoiceNumber,
                                                                   double amount)
{
    HouseAccountTransaction t(customerId, orderId, amount);
    t.stamp(store);
    t.invoiceNumber = invoiceNumber;
    t.activity = 3;
    return t;
}

void HouseAccountTransaction::payOffTransaction(const StoreLookups& store)
{
    // Customer, order, amount and invoice number stay as they were.
    stamp(store);
    activity = 1;
}
