#pragma once

// The sheet of one role's window: the rules every window takes and those of the screens that
// role shows, so a window matches no other role's rules.

#include <QString>

#include "constants/role.h"

struct AppTheme;

QString styleSheetFor(const AppTheme& theme, Role role);
