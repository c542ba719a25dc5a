/*
 * Binds the house account structs to their record keys and prepares two of their values for
 * display, the phone list and the transaction time.
 */
#include "models/general/house_account/house_account.h"

#include "extensions/date_time_extension.h"
#include "models/record_impl.h"

KV_RECORD(HouseAccountDTO, KV_FIELD(customerId), KV_FIELD(houseAccountNumber), KV_FIELD(creditLimit),
          KV_FIELD(currentBalance), KV_FIELD(currentAvailableCredit), KV_FIELD(customerName), KV_FIELD(email),
          KV_FIELD(phones))

KV_RECORD(HouseAccountInfo, KV_FIELD(customerName), KV_FIELD(email), KV_FIELD(phones), KV_FIELD(customerId),
          KV_FIELD(houseAccountNumber), KV_FIELD(companyId), KV_FIELD(branchId), KV_FIELD(creditLimit),
          KV_FIELD(paymentDueDate), KV_FIELD(reportDate), KV_FIELD(previousBalance), KV_FIELD(currentBalance),
          KV_FIELD(currentAvailableCredit), KV_FIELD(totalConsumptions), KV_FIELD(paymentStatus),
          KV_FIELD(accountStatus), KV_FIELD(overduePaymentCount), KV_FIELD(totalPurchaseCount), KV_FIELD(createDate),
          KV_FIELD(lastPurchaseDate))

KV_RECORD(HouseAccountHistory, KV_FIELD(transactionType), KV_FIELD(transactionTime), KV_FIELD(transactionLocation),
          KV_FIELD(transactionAmount), KV_FIELD(balance))

QString HouseAccountDTO::getPhoneString() const
{
    // The line break goes only between entries: two phones give two lines with no trailing break,
    // and an empty list gives an empty string.
    return QStringList(phones).join(QLatin1Char('\n'));
}

QString HouseAccountHistory::getTransactionTimeString() const
{
    // Dereferencing an empty optional is undefined, so this test must stay ahead of the
    // formatting.
    if (!transactionTime) return {};
    // Case matters in the pattern: MM is the month and mm the minutes. With the a marker present,
    // hh counts on the 12-hour clock, so 15:05 appears as 03:05.
    return DateTimeExtension::format(*transactionTime, QStringLiteral("MM/dd/yyyy hh:mm a"));
}
