#pragma once

#include <optional>

#include <QString>

#include "models/record.h"

// The {code, message, data} envelope some calls answer with. Only code 200 is success.
struct CustomResponse {
    int code = 0;
    std::optional<QString> message;
    std::optional<Json> data;  // a JSON object when present

    bool isSuccess() const { return code == 200; }

    bool operator==(const CustomResponse&) const = default;
    KV_RECORD_DECL(CustomResponse)
};
