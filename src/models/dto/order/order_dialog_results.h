#pragma once

#include <optional>

#include <QString>

#include "utils/date_time.h"

// The tip-adjust dialog's answer: the tip in money, the rate it was entered at (0 for an amount
// suggestion) and the card payment it goes on (none: a cash tip).
struct TipAdjustDialogResult {
    double amount = 0;
    double rate = 0;
    std::optional<QString> posReferenceNumber;

    bool operator==(const TipAdjustDialogResult&) const = default;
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
