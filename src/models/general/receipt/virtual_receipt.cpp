#include "models/general/receipt/virtual_receipt.h"

#include "models/record_impl.h"

KV_RECORD(VirtualReceipt,
          KV_FIELD(id, "id"),
          KV_FIELD(companyID, "companyID"),
          KV_FIELD(name, "name"),
          KV_FIELD(salesReceiptID, "salesReceiptID"),
          KV_FIELD(kitchenReceiptID, "kitchenReceiptID"),
          KV_FIELD(closeOutReportID, "closeOutReportID"),
          KV_FIELD(labelFormatID, "labelFormatID"),
          KV_FIELD(packerReceiptID, "packerReceiptID"),
          KV_FIELD(receiptTypeID, "receiptTypeID"),
          KV_FIELD(orderIndex, "orderIndex"))
