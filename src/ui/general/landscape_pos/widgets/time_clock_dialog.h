#pragma once

// The time clock as the home grid opens it: a dialog for one staff member that completes once it
// has closed. The route table puts the time clock's page in; until then there is none.

#include <functional>

#include <qcorotask.h>

#include "models/general/staff/staff.h"
#include "ui/kit/page_context.h"

using TimeClockDialog = std::function<QCoro::Task<>(PageContext context, Staff staff)>;

inline TimeClockDialog& timeClockDialog()
{
    static TimeClockDialog dialog;
    return dialog;
}
