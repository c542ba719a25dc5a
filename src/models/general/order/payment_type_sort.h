#pragma once

#include <optional>

#include <QString>

#include "models/record.h"

// One payment-type button of the branch. Compared by identity only.
struct PaymentTypeSort {
    std::optional<QString> branchID;
    std::optional<QString> companyID;
    QString name;
    std::optional<QString> icon;
    QString unicode = QStringLiteral("0030");  // glyph code point, hexadecimal
    int typeID = 0;
    int index = 0;

    // The payment type text of the row's typeID ("cash" for unknown numbers).
    QString paymentType() const;

    KV_RECORD_DECL(PaymentTypeSort)
};

// A custom tender defined by the store.
struct CustomPaymentType {
    std::optional<QString> name;
    std::optional<QString> icon;
    std::optional<QString> unicode;
    std::optional<int> index;

    bool operator==(const CustomPaymentType&) const = default;
    KV_RECORD_DECL(CustomPaymentType)
};
