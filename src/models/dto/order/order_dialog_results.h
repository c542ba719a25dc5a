#pragma once

#include <optional>

#include <QString>

#include "utils/date_time.h"

// The tip-adjust dialog's answer: a cash tip without a reference, else the tip of that card
// transaction.
struct TipAdjustDialogResult {
    double tipAmount = 0;
    std::optional<QString> transactionReference;
};

// The reject-online-order dialog's answer; only a confirmed one rejects.
struct RejectOrderEventArgs {
    bool confirmed = false;
    QString reason;  // "ITEM_AVAILABILITY", ...
    std::optional<QString> explanation;
};

// The due-time dialog's answer for an online order.
struct TimeEditEventArgs {
    DateTime dueTime;
    int prepMinutes = 0;
};
