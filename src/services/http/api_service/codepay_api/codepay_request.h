#pragma once

#include <optional>

#include <QString>

#include "models/record.h"

// The body of a Codepay gateway request: every key is written, in this order, an absent value
// as null.
struct CodepayRequest {
    std::optional<QString> sign;
    std::optional<QString> app_id;
    std::optional<QString> merchant_order_no;
    std::optional<QString> trans_no;
    std::optional<double> trans_amount;
    std::optional<double> tip_amount;
    std::optional<double> order_amount;
    std::optional<double> surcharge_amount;
    std::optional<double> sales_tax_amount;
    std::optional<double> service_charge_amount;
    std::optional<QString> merchant_no;
    std::optional<QString> store_no;

    KV_WRITER_DECL(CodepayRequest)
};
