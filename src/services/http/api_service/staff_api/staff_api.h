#pragma once

#include <optional>

#include <QList>
#include <QString>

#include <qcorotask.h>

#include "models/general/staff/staff.h"
#include "models/general/tip_sharing/tip_distribution.h"
#include "models/orvo/shift/shift.h"
#include "services/http/api_service/api_family.h"

// The outcome of looking up a staff member's open shift. A failed look-up is not "no open
// shift": the time clock must not offer a second clock-in because the server was unreachable.
struct ShiftLookup {
    enum class Status { Found, NoOpenShift, Failed };
    Status status = Status::Failed;
    std::optional<ShiftResponse> shift;  // with Found
    QString error;                       // with Failed
    // With Failed: refused here, unasked, while nothing may leave; `error` is the user's words.
    bool refused = false;
};

// The time clock. Runs without the failure alert; every method but clockin answers a fallback
// value on failure.
class StaffApi : public ApiFamily {
public:
    explicit StaffApi(std::shared_ptr<HttpClient> client) : ApiFamily(std::move(client)) {}

    // Failures reach the caller.
    QCoro::Task<bool> clockin(int staffId, std::optional<QString> shiftId = std::nullopt);
    // Any failure gives none.
    QCoro::Task<std::optional<ShiftResponse>> clockout(int staffId, std::optional<QList<TipDistribution>> distributions,
                                                       std::optional<int> transferOrdersToStaffId,
                                                       QString clockOutType);
    QCoro::Task<ShiftLookup> getShift(QString staffId);
    QCoro::Task<QList<Shift>> getAvailableShift(int staffId);
    QCoro::Task<std::optional<Attendance>> getLastShift(int staffId);
    QCoro::Task<QList<ClockedInResponse>> getClockedInStaff();
    QCoro::Task<QList<Staff>> getWorkingStaff();
    QCoro::Task<bool> isStaffClockedIn(QString staffId);
};
