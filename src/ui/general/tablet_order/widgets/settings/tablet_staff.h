#pragma once

// Staff checks of the table-side screens: the master settings passcode and the staff member a
// typed PIN or a stored id names.

#include <optional>

#include <QString>

#include "constants/staff_permission.h"
#include "models/general/staff/staff.h"

struct Data;
class OverlayHost;
class QLineEdit;

namespace tablet_staff {
// The preference that holds the master settings passcode; the build's access code when none is stored.
inline constexpr auto kMasterPasscodeKey = "tabletSettingsPasscode";

// True when `typed` is the master passcode; the comparison takes the same time wherever the
// texts differ.
bool isMasterPasscode(const QString& typed);
// The one staff member whose PIN is `pin`; none when nobody or several hold it.
std::optional<Staff> soleHolderOfPin(const Data* data, const QString& pin);
// The one staff member with this id; none when nobody or several have it.
std::optional<Staff> soleStaffWithId(const Data* data, std::optional<int> id);
// The staff member of `data` who approves with the PIN typed into `entry`: its one holder, when they hold
// `permission`. Nobody or several holders: none, and the digits stay. A holder without the
// permission: none, the toast "noPermission" and the field cleared.
std::optional<Staff> approverOfPin(const Data* data, OverlayHost* overlays, QLineEdit* entry,
                                   StaffPermission permission);
}  // namespace tablet_staff
