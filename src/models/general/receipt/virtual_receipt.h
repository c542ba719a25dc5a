/*
 * Groups the ids of several receipt formats under one id, with receiptTypeID telling
 * printersForBundleKind what kind the bundle is. Every member is optional, and an unset
 * receiptTypeID matches no kind.
 */
#pragma once

#include <optional>

#include <QString>

#include "models/record.h"

struct VirtualReceipt {
    std::optional<QString> id;
    std::optional<QString> companyID;
    std::optional<QString> name;
    std::optional<QString> salesReceiptID;
    std::optional<QString> kitchenReceiptID;
    std::optional<QString> closeOutReportID;
    std::optional<QString> labelFormatID;
    std::optional<QString> packerReceiptID;
    std::optional<int> receiptTypeID;
    std::optional<int> orderIndex;

    bool operator==(const VirtualReceipt&) const = default;
    KV_RECORD_DECL(VirtualReceipt)
};
