#include "models/general/qr_code_login_info/qr_code_login_info.h"

#include "models/record_impl.h"

KV_RECORD(QRCodeLoginInfo,
          KV_FIELD(sessionId, "sessionId").required(),
          KV_FIELD(customerId, "customerId"),
          KV_FIELD(branchId, "branchId").required(),
          KV_FIELD(tableName, "tableName").required(),
          KV_FIELD(createTime, "createTime").required(),
          KV_FIELD(expiredTime, "expiredTime").required())
