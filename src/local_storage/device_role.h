#pragma once

#include "constants/role.h"

// The role the stored mode ("posMode") names; the program writes it from the build at start.
Role deviceRole();
// The role the build flavor names (FlavorUtils::getMode).
Role flavorRole();
