#pragma once

// What every role root does once its window exists: its name, its route table and its look.

#include <vector>

#include <QString>

#include "services/theme/theme_utils.h"
#include "ui/shell/router.h"

class RoleWindow;

void setUpRoleRoot(RoleWindow& root, const QString& objectName, std::vector<RouteEntry> routes, const AppTheme& theme);
