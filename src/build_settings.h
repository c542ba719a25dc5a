#pragma once

// Build settings compiled into one small generated file (see src/CMakeLists.txt), so that a
// change rebuilds that file only.

// The password of the demo sign-in ("demo-only"): six digits.
const char* buildDemoPassword();

// Base address of the brevano payments API ("https://host"), for the test flavors or the others.
const char* buildBrevanoUrl(bool uat);

// The back office and the table-side guest verification service: the address for the test
// flavors (`uat`) or for the others.
const char* buildBackOfficeUrl(bool uat);
const char* buildVerificationUrl(bool uat);

// The maps web services and the public maps site ("https://host").
const char* buildMapsApiUrl();
const char* buildMapsSiteUrl();

// The kiosk's and table-side's settings access code until the device stores its own.
const char* buildAccessCode();

// The promotion-code service ("https://host"); empty when the store has none.
const char* buildPromotionUrl();

// The support contacts shown on the help and device pages; each empty when not set.
const char* buildHelpCenterUrl();
const char* buildSupportChatUrl();
const char* buildSupportPhone();
