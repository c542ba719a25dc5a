#include "models/service/reward/reward_transaction.h"

#include <QUuid>

#include "models/orvo/store_snapshot.h"
#include "models/general/branch/branch.h"
#include "models/orvo/codecs/message_codecs.h"
#include "models/record_impl.h"

KV_RECORD(RewardTransaction,
          KV_FIELD(id, "id"),
          KV_FIELD(customerID, "customerID"),
          KV_FIELD(companyID, "companyID"),
          KV_FIELD(branchID, "branchID"),
          KV_FIELD(branchName, "branchName"),
          KV_FIELD(activityTypeID, "activityTypeID"),
          KV_FIELD(deviceTypeID, "deviceTypeID"),
          KV_FIELD(points, "points"),
          KV_FIELD(pointsSnapshot, "pointsSnapshot"),
          KV_FIELD(prepaidAmt, "prepaidAmt"),
          KV_FIELD(prepaidAmtSnapshot, "prepaidAmtSnapshot"),
          KV_FIELD(creationDate, "creationDate"),
          KV_FIELD(creationDateTime, "creationDateTime").omitIfAbsent(),
          KV_FIELD(staffID, "staffID"),
          KV_FIELD(orderID, "orderID"))

KV_RECORD(RewardTransactionHistory, KV_FIELD(Count, "Count"), KV_FIELD(rewardTransactions, "rewardTransactions"))

bool RewardTransaction::setAsProcessFill(const StoreLookups& store)
{
    if (customerID.isEmpty()) return false;
    id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    companyID = store.companyId;
    branchID = store.branchId;
    branchName = store.branchName;
    deviceTypeID = 1;
    creationDate = Clock::current().now().toUtc().toIso8601String();
    activityTypeID = 4;
    return true;
}

bool RewardTransaction::setAsProcessRedeem()
{
    if (customerID.isEmpty()) return false;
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
    case 1: return QStringLiteral("Redemption");
    case 2: return QStringLiteral("Earned");
    case 3: return QStringLiteral("Payment");
    case 4: return QStringLiteral("Reload");
    case 5: return QStringLiteral("Adjustment");
    default: return QStringLiteral("None");
    }
}
