#pragma once

#include <optional>

#include <QString>

#include "models/general/order/credit_card_transaction.h"
#include "models/record.h"
#include "utils/date_time.h"

// Bodies of the reservation requests. Texts are trimmed and blanks sent as null when the body is
// made. The text forms leave guests' details out of logs.

struct NewReservationRequest {
    QString staff;
    DateTime reservationTime;
    QString name;
    std::optional<QString> phone;
    std::optional<QString> email;
    std::optional<QString> note;
    double deposit = 0;
    // Set while the deposit is collected.
    std::optional<QString> paymentType;                // "cash", "third party account", "credit"
    std::optional<QString> paymentTypeNote;            // the custom payment type's name, "N/A" without one
    std::optional<CreditCardTransaction> transaction;  // the card transaction of a card deposit

    NewReservationRequest(QString staff, DateTime reservationTime, const QString& name, const QString& phone,
                          const QString& email, const QString& note, double deposit = 0);

    KV_WRITER_DECL(NewReservationRequest)
};

struct UpdateReservationRequest {
    QString staff;
    DateTime reservationTime;
    QString name;
    std::optional<QString> phone;
    std::optional<QString> email;
    std::optional<QString> note;

    UpdateReservationRequest(QString staff, DateTime reservationTime, const QString& name, const QString& phone,
                             const QString& email, const QString& note);

    KV_WRITER_DECL(UpdateReservationRequest)
};

struct CancelReservationRequest {
    QString staff;
    QString cancelReason;
    double depositWithheld = 0;
    std::optional<QString> creditAdjustmentId;

    KV_WRITER_DECL(CancelReservationRequest)
};

struct CompleteReservationRequest {
    QString staff;

    KV_WRITER_DECL(CompleteReservationRequest)
};
