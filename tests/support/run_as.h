#pragma once

#include <QString>

#include "local_storage/device_policy.h"
#include "local_storage/local_storage.h"

namespace testutil {

// The device set up as the program's start sets it up for a role's mode ("pos", "handpos", ...):
// the stored mode and the core services' policy.
inline void runAs(const QString& mode)
{
    LocalStorage::setPosMode(mode);
    setDevicePolicy(DevicePolicy::forRole(roleFromMode(mode)));
}

}  // namespace testutil
