#include "models/general/house_account/house_account.h"

#include "extensions/date_time_extension.h"
#include "models/record_impl.h"

KV_RECORD(HouseAccountDTO,
          KV_FIELD(customerId, "customerId"),
          KV_FIELD(houseAccountNumber, "houseAccountNumber"),
          KV_FIELD(creditLimit, "creditLimit"),
          KV_FIELD(currentBalance, "currentBalance"),
          KV_FIELD(currentAvailableCredit, "currentAvailableCredit"),
          KV_FIELD(customerName, "customerName"),
          KV_FIELD(email, "email"),
          KV_FIELD(phones, "phones"))

KV_RECORD(HouseAccountInfo,
          KV_FIELD(customerName, "customerName"),
          KV_FIELD(email, "email"),
          KV_FIELD(phones, "phones"),
          KV_FIELD(customerId, "customerId"),
          KV_FIELD(houseAccountNumber, "houseAccountNumber"),
          KV_FIELD(companyId, "companyId"),
          KV_FIELD(branchId, "branchId"),
          KV_FIELD(creditLimit, "creditLimit"),
          KV_FIELD(paymentDueDate, "paymentDueDate"),
          KV_FIELD(reportDate, "reportDate"),
          KV_FIELD(previousBalance, "previousBalance"),
          KV_FIELD(currentBalance, "currentBalance"),
          KV_FIELD(currentAvailableCredit, "currentAvailableCredit"),
          KV_FIELD(totalConsumptions, "totalConsumptions"),
          KV_FIELD(paymentStatus, "paymentStatus"),
          KV_FIELD(accountStatus, "accountStatus"),
          KV_FIELD(overduePaymentCount, "overduePaymentCount"),
          KV_FIELD(totalPurchaseCount, "totalPurchaseCount"),
          KV_FIELD(createDate, "createDate"),
          KV_FIELD(lastPurchaseDate, "lastPurchaseDate"))

KV_RECORD(HouseAccountHistory,
          KV_FIELD(transactionType, "transactionType"),
          KV_FIELD(transactionTime, "transactionTime"),
          KV_FIELD(transactionLocation, "transactionLocation"),
          KV_FIELD(transactionAmount, "transactionAmount"),
          KV_FIELD(balance, "balance"))

QString HouseAccountDTO::getPhoneString() const { return QStringList(phones).join(QLatin1Char('\n')); }

QString HouseAccountHistory::getTransactionTimeString() const
{
    if (!transactionTime) return {};
    return DateTimeExtension::format(*transactionTime, QStringLiteral("MM/dd/yyyy hh:mm a"));
}
