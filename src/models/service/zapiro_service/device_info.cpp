/*
 * Names every DeviceInfo member for the record macros; a new member has to be added here as well.
 */
#include "models/service/zapiro_service/device_info.h"

#include "models/record_impl.h"

KV_RECORD(DeviceInfo, KV_FIELD(companyId), KV_FIELD(branchId), KV_FIELD(macAddress), KV_FIELD(productType),
          KV_FIELD(terminalName), KV_FIELD(deviceId), KV_FIELD(version), KV_FIELD(osVersion), KV_FIELD(ipAddress),
          KV_FIELD(lastUpdate), KV_FIELD(creditTerminal))
