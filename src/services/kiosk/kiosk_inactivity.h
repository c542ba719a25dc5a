#pragma once

// What the kiosk does with a guest who walked away: which pages ask whether the guest is still
// there, and what becomes of the guest's order before the kiosk starts over.

#include <QString>

#include <qcorotask.h>

#include "services/flows/self_order_card.h"

enum class KioskIdleGroup {
    NoPrompt,   // start, sign-in and pages the guest waits on: no presence question
    Signature,  // an approved card payment waits for its signature: recorded without one
    Ordering,   // the guest's order is open: voided when nothing was paid, else released
    Finished,   // receipt and completion pages: the order is done and released
    ResetOnly,  // anything else: the kiosk starts over; a held order is released, never voided
};

KioskIdleGroup kioskIdleGroup(const QString& path);

// Logs the inactivity and settles the guest's order in the kiosk's window as the page's group
// says (a waiting card approval is recorded, or printed and staff told by `tellStaff`, first);
// each request is awaited. Never fails: the caller starts over whatever the order server answered.
QCoro::Task<> kioskSettleAbandonedOrder(selforder::Window window, QString path, selforder::TellStaff tellStaff);
