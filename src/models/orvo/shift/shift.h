#pragma once

#include <optional>

#include <QList>
#include <QString>

#include "models/record.h"
#include "utils/date_time.h"

// The time-clock records. Logged by identifier only: staff names stay out of log lines.

// A staff member's shift on the order server (not the store's schedule entry).
struct Shift {
    std::optional<QString> id;
    std::optional<DateTime> start;
    std::optional<DateTime> end;
    std::optional<int> staffId;
    std::optional<int> staffTypeId;
    std::optional<QString> shiftTypeID;
    std::optional<int> lunchBreak;
    std::optional<int> duration;  // minutes

    // "03/05/2024 09:00 AM to 03/05/2024 05:00 PM (8.0 hr(s))", dates as stored.
    QString getActiveShift() const;
    // "9:00 AM - 5:00 PM", dates as stored.
    QString getShiftRange() const;

    KV_RECORD_DECL(Shift)
};

struct Attendance {
    std::optional<QString> id;
    std::optional<QString> shiftId;
    std::optional<DateTime> start;
    std::optional<DateTime> end;
    std::optional<QString> staffName;
    std::optional<int> staffId;
    std::optional<int> staffTypeId;
    std::optional<DateTime> date;
    std::optional<bool> isLate;
    std::optional<bool> isOverTime;
    std::optional<bool> isLeaveEarly;
    std::optional<int> overMins;
    std::optional<int> otRequestStatus;
    std::optional<int> mins;

    // Whole minutes from the start to now (the process clock).
    int getDuration() const;
    // Clock-in to clock-out in local time, with the minutes worked.
    QString getClockIO() const;

    KV_RECORD_DECL(Attendance)
};

struct TipSharingResponse {
    int staffId = 0;
    std::optional<QString> staffName;
    double tips = 0;

    KV_RECORD_DECL(TipSharingResponse)
};

struct ShiftResponse {
    std::optional<Attendance> attendance;
    std::optional<Shift> shift;
    std::optional<QList<TipSharingResponse>> tipShare;

    KV_RECORD_DECL(ShiftResponse)
};

struct ClockedInResponse {
    QString staffName;
    int staffId = 0;
    int staffTypeId = 0;

    KV_RECORD_DECL(ClockedInResponse)
};

struct TipSharing {
    int staffId = 0;
    double amount = 0;
    KV_WRITER_DECL(TipSharing)
};

struct TipPoolSharing {
    QString tipPoolId;
    double amount = 0;
    KV_WRITER_DECL(TipPoolSharing)
};

struct TipPoolDistributionDetails {
    int staffId = 0;
    QString staff;
    double amount = 0;
    KV_WRITER_DECL(TipPoolDistributionDetails)
};

struct TipPoolDistributionRequest {
    int staffId = 0;
    QList<TipPoolDistributionDetails> distributions;
    KV_WRITER_DECL(TipPoolDistributionRequest)
};
