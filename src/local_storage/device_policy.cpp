/*
 * Keeps one policy for the whole process in a function-local static, which setDevicePolicy
 * overwrites whole.
 */
#include "local_storage/device_policy.h"

namespace {
DevicePolicy& current()
{
    static DevicePolicy policy;
    return policy;
}
}  // namespace

// A role other than HandPos and Pos, such as None, gets every flag false.
DevicePolicy DevicePolicy::forRole(Role role)
{
    DevicePolicy p;
    p.printsAs = role;
    p.cardReaderOnDevice = role == Role::HandPos;
    p.handheldSizes = role == Role::HandPos;
    p.stopsSoundOnRequest = role == Role::Pos;
    p.codepayAsksSignature = role == Role::HandPos;
    return p;
}

const DevicePolicy& devicePolicy()
{
    return current();
}

void setDevicePolicy(DevicePolicy policy)
{
    current() = policy;
}
