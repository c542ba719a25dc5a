/*
 * Collects order lines and their histories in two maps and copies them out as lists.
 */
#include "models/dto/printing/print_history.h"

void PrintHistory::addRecord(const OrderDetail& line, const std::optional<OrderDetailHistory>& history)
{
    if (!line.id) return;
    details.insert(*line.id, line);
    // Filed under the history's own id, not the line's, so the two maps need not have the same
    // keys.
    if (history) detailHistories.insert(history->id, *history);
}

QList<OrderDetail> PrintHistory::getDetails() const
{
    QList<OrderDetail> out;
    for (const auto& entry : details) out << entry.second;
    return out;
}

QList<OrderDetailHistory> PrintHistory::getHistories() const
{
    QList<OrderDetailHistory> out;
    for (const auto& entry : detailHistories) out << entry.second;
    return out;
}
