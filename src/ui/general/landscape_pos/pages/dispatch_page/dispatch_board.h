#pragma once

// The rules of the dispatch board: the bucket of a courier status, the counts, the search, the
// grouping and order of the rows, the progress steps and the delivery platforms' names.

#include <optional>

#include <QHash>
#include <QList>
#include <QMap>
#include <QString>

#include "models/general/order/order.h"
#include "models/general/order/simple_order.h"
#include "models/orvo/store_snapshot.h"
#include "models/service/delivery_dispatch/delivery_dispatch.h"

enum class DispatchBucket { allActive, newOrder, awaitingCourier, outForDelivery, delivered, issues };

using DispatchStatuses = QHash<QString, std::optional<DispatchStatus2>>;

namespace dispatchboard {

QList<DispatchBucket> allBuckets();
// "allActive", "new", ... : the end of its label key and of its control key.
QString nameOf(DispatchBucket bucket);
QString labelOf(DispatchBucket bucket);

// The courier's status code; 0 without status, courier or code.
int courierCode(const std::optional<DispatchStatus2>& status);
DispatchBucket dispatchBucketForStatus(const std::optional<DispatchStatus2>& status);
std::optional<DispatchStatus2> statusOf(const DispatchStatuses& statuses, const QString& orderId);

QMap<DispatchBucket, int> computeCounts(const QList<SimpleOrder>& rows, const DispatchStatuses& statuses);

QString normalizeForSearch(const std::optional<QString>& text);
bool dispatchOrderMatchesQuery(const SimpleOrder& order, const QString& query);
// Matching rows by bucket, each bucket's rows in the section's order.
QMap<DispatchBucket, QList<SimpleOrder>> groupOrders(const QList<SimpleOrder>& rows, const DispatchStatuses& statuses,
                                                     const QString& query);
QList<DispatchBucket> bucketsToShow(DispatchBucket selected);
void sortSection(DispatchBucket bucket, QList<SimpleOrder>& rows, const DispatchStatuses& statuses);

QString formatDispatchSourceTag(const std::optional<QString>& partner);
QString formatDispatchSourceDisplayName(const std::optional<QString>& partner);
QList<bool> dispatchProgressSteps(const std::optional<DispatchStatus2>& status);
QStringList progressStepNames();

// The row texts.
QString dueText(const SimpleOrder& row, const std::optional<DispatchStatus2>& status, DispatchBucket section);
QString summaryText(const SimpleOrder& row);
// Empty when no en-route line shows.
QString enRouteText(const std::optional<DispatchStatus2>& status);
QString issueText(const std::optional<DispatchStatus2>& status);
// "$1,234.50".
QString usMoney(double amount);

// One item line of the detail pane with its indented sub-lines (level, text).
struct DispatchItemLine {
    QString quantity;
    QString name;
    QString amount;
    QList<std::pair<int, QString>> subLines;
};
QList<DispatchItemLine> itemLines(const Order& order, const StoreLookups& store);

// The placeholders shown while the first load runs.
const QList<SimpleOrder>& skeletonOrders();
const DispatchStatuses& skeletonDispatchStatuses();

}  // namespace dispatchboard
