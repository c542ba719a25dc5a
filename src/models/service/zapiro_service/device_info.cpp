#include "models/service/zapiro_service/device_info.h"

#include "models/record_impl.h"

KV_RECORD(DeviceInfo,
          KV_FIELD(companyId, "companyId"),
          KV_FIELD(branchId, "branchId"),
          KV_FIELD(macAddress, "macAddress"),
          KV_FIELD(productType, "productType"),
          KV_FIELD(terminalName, "terminalName"),
          KV_FIELD(deviceId, "deviceId"),
          KV_FIELD(version, "version"),
          KV_FIELD(osVersion, "osVersion"),
          KV_FIELD(ipAddress, "ipAddress"),
          KV_FIELD(lastUpdate, "lastUpdate"),
          KV_FIELD(creditTerminal, "creditTerminal"))
