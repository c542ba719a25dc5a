#include "models/general/shift/schedule_shift.h"

#include "models/record_impl.h"

namespace {

using KvSelf = ScheduleShift;

const kv::FieldTable& fields()
{
    static const kv::FieldTable t(
        "ScheduleShift",
        {KV_FIELD(id), KV_FIELD(start), KV_FIELD(end), KV_FIELD(title), KV_FIELD(color), KV_FIELD(allDay),
         KV_FIELD(customValue), KV_FIELD(staffTypeID), KV_FIELD(staffID), KV_FIELD(branchID), KV_FIELD(shiftTypeID)});
    return t;
}

}  // namespace

ScheduleShift ScheduleShift::fromJson(const Json& json)
{
    ScheduleShift r;
    kv::detail::readRecord(json, r, fields());
    return r;
}

Json ScheduleShift::toJson() const
{
    return kv::detail::writeRecord(*this, fields());
}

// The text form goes by the shorter name the rest of the log lines use.
QString ScheduleShift::toString() const
{
    return kv::detail::textRecord(*this, fields(), "Shift");
}
