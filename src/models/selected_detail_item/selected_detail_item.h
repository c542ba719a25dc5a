#pragma once

#include <optional>

#include <QString>

#include "models/general/order/order_detail.h"

// The line or combo line chosen on the kiosk, table-side and handheld order flows.
struct SelectedDetailItem {
    QString detailId;
    OrderDetail detail;  // as it was when chosen
    std::optional<QString> comboDetailId;
    std::optional<int> quantity;
    QString type;  // "detail" or "combo_detail"
};
