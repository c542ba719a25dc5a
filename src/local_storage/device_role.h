#pragma once

#include "constants/role.h"
#include "platform/provider/provider.h"

// The role the stored mode ("posMode") names; the program writes it from the build at start.
Role deviceRole();
// The role the build flavor names (FlavorUtils::getMode).
Role flavorRole();

// The role a role window set on its container; None where no window did.
extern const StateProvider<Role> windowRoleProvider;
// The role of the window the container serves, so services that behave by role read it from the
// container they work for; a container no window set up (a test's, a second program's) has the
// stored mode's role.
Role roleOf(ProviderContainer& container);
