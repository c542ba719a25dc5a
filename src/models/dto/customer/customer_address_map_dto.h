#pragma once

#include <optional>

#include "models/record.h"

// State of the address-map panel: shown or not, and the point shown.
struct CustomerAddressMapDto {
    bool toggleMap = false;
    std::optional<double> lng;
    std::optional<double> lat;

    bool operator==(const CustomerAddressMapDto&) const = default;
    KV_WRITER_DECL(CustomerAddressMapDto)
};
