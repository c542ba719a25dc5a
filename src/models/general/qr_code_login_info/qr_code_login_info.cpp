/*
 * Lists the fields of QRCodeLoginInfo for the record macros; all but customerId are marked
 * required.
 */
#include "models/general/qr_code_login_info/qr_code_login_info.h"

#include "models/record_impl.h"

KV_RECORD(QRCodeLoginInfo, KV_FIELD(sessionId).required(), KV_FIELD(customerId), KV_FIELD(branchId).required(),
          KV_FIELD(tableName).required(), KV_FIELD(createTime).required(), KV_FIELD(expiredTime).required())
