#pragma once

#include <nlohmann/json.hpp>

#include <QString>

#include "models/record.h"

// What the number popup returns instead of a number below its minimum, so the caller can ask
// a supervisor.
struct FailedAlertMessage {
    Json value;
    QString message;

    bool operator==(const FailedAlertMessage&) const = default;
    KV_WRITER_DECL(FailedAlertMessage)
};
