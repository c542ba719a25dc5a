#include "models/dto/order/split_tracker_dto.h"

QList<SplitItemTrackerDto> SplitItemTrackerDto::fromDetail(const OrderDetail& detail)
{
    if (detail.splitCount >= 2) return {SplitItemTrackerDto{detail, detail.splitCount}};
    QList<SplitItemTrackerDto> units;
    for (int i = 0; i < detail.quantity; ++i) units.push_back(SplitItemTrackerDto{detail, 0});
    return units;
}
