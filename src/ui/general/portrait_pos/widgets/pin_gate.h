#pragma once

// The handheld's permission gate, as every handheld screen asks it: the staff PIN page opened on
// top of the current page, which closes at once for a signed-in staff member holding every
// permission and otherwise asks for a PIN.

#include <optional>

#include <QList>

#include <qcorotask.h>

#include "constants/staff_permission.h"
#include "models/general/staff/staff.h"
#include "ui/kit/page_context.h"

namespace handpos {

// The staff member who authorised, or none when the page was left without one.
QCoro::Task<std::optional<Staff>> askStaff(PageContext context, QList<StaffPermission> permissions,
                                           bool skipPopup = false);
// True exactly when the page closed with a staff member.
QCoro::Task<bool> checkPermission(PageContext context, QList<StaffPermission> permissions, bool skipPopup = false);

}  // namespace handpos
