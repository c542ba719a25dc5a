#pragma once

#include <functional>

#include <QString>

// Who is reporting, for the crash-report and usage wrappers: the terminal and its branch. The
// preferences live above this layer, so the program installs the source at start; until then
// every text is empty.
struct ReportOrigin {
    QString terminalName;
    QString branchName;
    QString branchId;
};

using ReportOriginSource = std::function<ReportOrigin()>;

// Read at every report, so a changed preference shows in the next one.
void setReportOriginSource(ReportOriginSource source);
ReportOrigin reportOrigin();
