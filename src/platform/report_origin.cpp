/*
 * Holds one process-wide callable and calls it afresh for each origin asked for.
 */
#include "platform/report_origin.h"

namespace {
ReportOriginSource& source()
{
    static ReportOriginSource s;
    return s;
}
}  // namespace

void setReportOriginSource(ReportOriginSource s)
{
    source() = std::move(s);
}

ReportOrigin reportOrigin()
{
    return source() ? source()() : ReportOrigin{};
}
