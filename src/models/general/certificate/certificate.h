/*
 * Describes a certificate as a value record in which only the company may be absent.
 */
#pragma once

#include <optional>

#include <QString>

#include "models/record.h"

struct Certificate {
    int id = 0;
    std::optional<QString> companyID;
    QString name;
    double price = 0;

    bool operator==(const Certificate&) const = default;
    KV_RECORD_DECL(Certificate)
};
