#pragma once

#include <QString>

#include "models/record.h"

// The paired MagTek card reader.
struct MagtekDevice {
    QString name;
    QString macAddress;

    bool operator==(const MagtekDevice&) const = default;
    KV_RECORD_DECL(MagtekDevice)
};
