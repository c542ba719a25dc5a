#pragma once

#include "constants/role.h"
#include "platform/provider/provider.h"

// The role the stored mode ("posMode") names; the program writes it from the build at start.
Role deviceRole();
// The role the build flavor names (FlavorUtils::getMode).
Role flavorRole();

// The role of the window a container serves: its role window sets it, so services that behave by
// role read it from the container they work for. A container no window set up (a test's, a
// second program's) has the stored mode's role.
extern const StateProvider<Role> windowRoleProvider;
