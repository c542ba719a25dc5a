#include "models/service/house_account/house_account_transaction.h"

#include "local_storage/local_storage.h"
#include "models/general/branch/branch.h"
#include "models/record_impl.h"

KV_WRITER(HouseAccountTransaction,
          KV_FIELD(purchaseDate),
          KV_FIELD(year),
          KV_FIELD(month),
          KV_FIELD(day),
          KV_FIELD(customerID),
          KV_FIELD(companyID),
          KV_FIELD(branchID),
          KV_FIELD(branchName),
          KV_FIELD(activity),
          KV_FIELD(orderID),
          KV_FIELD(invoiceNumber),
          KV_FIELD(creditAdjustment))

void HouseAccountTransaction::stamp()
{
    const DateTime now = Clock::current().now().toLocal();
    purchaseDate = now;
    year = now.year();
    month = now.month();
    day = now.day();
    companyID = LocalStorage::companyId();
    branchID = LocalStorage::branchId();
    const auto branch = LocalStorage::branch();
    branchName = branch && branch->name ? *branch->name : QString();
}

HouseAccountTransaction HouseAccountTransaction::refundTransaction(const QString& customerId, const QString& orderId,
                                                                   const QString& invoiceNumber, double amount)
{
    HouseAccountTransaction t(customerId, orderId, amount);
    t.stamp();
    t.invoiceNumber = invoiceNumber;
    t.activity = 3;
    return t;
}

void HouseAccountTransaction::payOffTransaction()
{
    stamp();
    activity = 1;
}
