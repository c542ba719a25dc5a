#pragma once

#include <QString>

// The crash-report service. No device has one set up, so reaching it fails on every call.
class FirebaseCrashlyticsUtils {
public:
    // Reports a non-fatal failure without waiting. Reaching the service fails; that failure is
    // caught and written, with the report, to the order server's log: it never reaches the
    // caller and never ends the process.
    static void recordError(const QString& message);
    // Adds a breadcrumb. Throws UsageServiceUnavailable (from usage_analytics.h) to its caller,
    // which handles it in its own failure path.
    static void log(const QString& message);

    // "T(<terminalName>), Branch(<branch name>, <branchId>), <message>".
    static QString reportText(const QString& message);
};
