#include "models/dto/order/split_tracker_dto.h"

#include <algorithm>
#include <cstdlib>
#include <map>

QList<SplitItemTrackerDto> SplitItemTrackerDto::fromDetail(const OrderDetail& detail)
{
    if (detail.splitCount >= 2) return {SplitItemTrackerDto{detail, detail.splitCount}};
    QList<SplitItemTrackerDto> units;
    for (int i = 0; i < detail.quantity; ++i) units.push_back(SplitItemTrackerDto{detail, 0});
    return units;
}

namespace splitunits {

QList<qint64> evenParts(qint64 cents, int parts)
{
    QList<qint64> out;
    if (parts < 1) return out;
    const qint64 whole = cents / parts;
    const qint64 odd = cents % parts;  // carries the sign of cents
    const qint64 step = odd < 0 ? -1 : 1;
    for (int i = 0; i < parts; ++i) out.append(whole + (i < std::llabs(odd) ? step : 0));
    return out;
}

QList<QList<qint64>> entryParts(const Order& order, const QList<QList<SplitItemRequest>>& checks,
                                const std::function<qint64(const OrderDetail&)>& amount)
{
    // Each line's cents over its units; the units are taken by the checks in the order placed.
    std::map<QString, QList<qint64>> unitsLeft;
    for (const OrderDetail& line : order.getDetails())
        unitsLeft[line.id.value_or(QString())] +=
            evenParts(amount(line), int(SplitItemTrackerDto::fromDetail(line).size()));
    // A unit on s checks has s entries, each carrying s: every s entries of a line with that
    // count take one unit and share it out in turn.
    struct Sharing {
        QList<qint64> parts;
        int next = 0;
    };
    std::map<std::pair<QString, int>, Sharing> sharing;
    QList<QList<qint64>> out;
    for (const QList<SplitItemRequest>& check : checks) {
        QList<qint64> parts;
        for (const SplitItemRequest& entry : check) {
            const QString id = entry.id.value_or(QString());
            const int shares = std::max(1, entry.splits.value_or(0));
            Sharing& unit = sharing[{id, shares}];
            if (unit.next == unit.parts.size()) {
                QList<qint64>& left = unitsLeft[id];
                unit.parts = evenParts(left.isEmpty() ? 0 : left.takeFirst(), shares);
                unit.next = 0;
            }
            parts.append(unit.parts[unit.next++]);
        }
        out.append(parts);
    }
    return out;
}

}  // namespace splitunits
