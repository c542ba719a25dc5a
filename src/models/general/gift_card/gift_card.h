/*
 * Holds a gift card as a plain value in which only the issue date can be absent.
 */
#pragma once

#include <optional>

#include <QString>

#include "models/record.h"
#include "utils/date_time.h"

struct GiftCard {
    QString cardNumber;
    QString companyID;
    double balance = 0;
    int issuedBy = 0;
    std::optional<DateTime> issuedDate;

    bool operator==(const GiftCard&) const = default;
    KV_RECORD_DECL(GiftCard)
};
