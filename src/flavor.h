#pragma once

// The build flavor of this program ("pos_prod", "kiosk_prod", ...), compiled into one small
// translation unit per program so that a flavor change rebuilds one file.
const char* buildFlavor();
