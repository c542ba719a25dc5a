#pragma once

// Build settings compiled into one small generated file (see src/CMakeLists.txt), so that a
// change rebuilds that file only.

// The password of the demo sign-in ("demo-only"): six digits.
const char* buildDemoPassword();

// The host of the brevano payments API (production, or the test host of a uat build).
const char* buildBrevanoPaymentsHost(bool uat);
