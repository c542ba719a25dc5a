/*
 * Lists the fields of VirtualReceipt for the record macros, with none marked required or hidden.
 */
#include "models/general/receipt/virtual_receipt.h"

#include "models/record_impl.h"

KV_RECORD(VirtualReceipt, KV_FIELD(id), KV_FIELD(companyID), KV_FIELD(name), KV_FIELD(salesReceiptID),
          KV_FIELD(kitchenReceiptID), KV_FIELD(closeOutReportID), KV_FIELD(labelFormatID), KV_FIELD(packerReceiptID),
          KV_FIELD(receiptTypeID), KV_FIELD(orderIndex))
