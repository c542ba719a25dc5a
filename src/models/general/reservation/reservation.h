#pragma once

#include <optional>

#include <QList>
#include <QString>

#include "models/record.h"
#include "utils/date_time.h"

// One change of a reservation.
struct AuditRecord {
    std::optional<DateTime> created;
    std::optional<QString> action;
    std::optional<QString> performedBy;
    std::optional<QString> field;
    std::optional<Json> oldValue;  // kept exactly as read
    std::optional<Json> newValue;
    std::optional<QString> details;

    KV_RECORD_DECL(AuditRecord)
};

// A table reservation as the order server keeps it. The text form names it by identifier only:
// guests' names, phones and e-mails stay out of logs.
struct Reservation {
    std::optional<QString> id;
    std::optional<DateTime> created;
    std::optional<QString> staffName;
    std::optional<QString> completedByStaffName;
    DateTime reservationTime;
    std::optional<DateTime> reservationCompletedTime;
    std::optional<QString> name;
    std::optional<QString> customerPhone;
    std::optional<QString> customerEmail;
    double deposit = 0;
    double depositWithheld = 0;
    std::optional<QString> orderId;
    std::optional<QString> orderNumber;
    std::optional<QString> paymentType;
    std::optional<QString> paymentTypeNote;
    std::optional<QString> creditPaymentId;
    std::optional<QString> creditAdjustmentId;
    std::optional<QString> note;
    std::optional<QString> status;  // "new", "completed", "cancelled"
    std::optional<QString> cancelReason;
    std::optional<QList<AuditRecord>> auditRecords;

    KV_RECORD_DECL(Reservation)
};

// Display helpers of a reservation.
namespace ReservationDisplayX {
// The first eight characters of the identifier without "-", upper-cased.
QString shortId(const Reservation& r);
bool isNew(const Reservation& r);
bool isCompleted(const Reservation& r);
bool isCancelled(const Reservation& r);
}  // namespace ReservationDisplayX
