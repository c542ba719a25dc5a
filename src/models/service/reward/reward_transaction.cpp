/*
 * Completes reward transactions and interprets stored ones. The two setAs methods check for a
 * customer before they change anything, so a refused transaction keeps its values. creationTime
 * and activityLabel turn the stored date and type code into what a history can show.
 */
#include "models/service/reward/reward_transaction.h"

#include <QUuid>

#include "models/general/branch/branch.h"
#include "models/orvo/codecs/message_codecs.h"
#include "models/orvo/store_snapshot.h"
#include "models/record_impl.h"

KV_RECORD(RewardTransaction, KV_FIELD(id), KV_FIELD(customerID), KV_FIELD(companyID), KV_FIELD(branchID),
          KV_FIELD(branchName), KV_FIELD(activityTypeID), KV_FIELD(deviceTypeID), KV_FIELD(points),
          KV_FIELD(pointsSnapshot), KV_FIELD(prepaidAmt), KV_FIELD(prepaidAmtSnapshot), KV_FIELD(creationDate),
          KV_FIELD(creationDateTime).omitIfAbsent(), KV_FIELD(staffID), KV_FIELD(orderID))

KV_RECORD(RewardTransactionHistory, KV_FIELD(Count), KV_FIELD(rewardTransactions))

bool RewardTransaction::setAsProcessFill(const StoreLookups& store)
{
    if (customerID.isEmpty()) return false;
    // A new id on each call: completing the same reload twice gives it a second identity.
    id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    companyID = store.companyId;
    branchID = store.branchId;
    branchName = store.branchName;
    deviceTypeID = 1;
    // Text in UTC that creationTime can parse later. creationDateTime is not touched, and
    // creationTime prefers it when it is set.
    creationDate = Clock::current().now().toUtc().toIso8601String();
    activityTypeID = 4;
    return true;
}

bool RewardTransaction::setAsProcessRedeem()
{
    if (customerID.isEmpty()) return false;
    // Only the type is set here; id, store, device type and date stay as the caller left them.
    activityTypeID = 1;
    return true;
}

std::optional<DateTime> RewardTransaction::creationTime() const
{
    if (creationDateTime) return creationDateTime;
    return kv::parseEitherDateTime(creationDate, true);
}

QString RewardTransaction::activityLabel(int activityTypeID)
{
    switch (activityTypeID) {
        case 1:
            return QStringLiteral("Redemption");
        case 2:
            return QStringLiteral("Earned");
        case 3:
            return QStringLiteral("Payment");
        case 4:
            return QStringLiteral("Reload");
        case 5:
            return QStringLiteral("Adjustment");
        // Also the answer for 0, the value a new transaction starts with.
        default:
            return QStringLiteral("None");
    }
}
