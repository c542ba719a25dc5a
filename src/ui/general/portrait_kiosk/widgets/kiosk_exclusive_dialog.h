#pragma once

// The kiosk keeps at most one of its dialogs on screen: opening one closes the one before with
// the answer false, and the kiosk can close the current one the same way (its idle reset does).
// A dialog pushed aside therefore never answers true, and callers act only on true.

#include <optional>

#include <qcorotask.h>

#include "ui/shell/overlay_of.h"

using KioskExclusiveDialog = OverlayOf<bool>;

// Closes the current exclusive dialog, shows `dialog` (a tap outside does not close it) and
// completes with its answer; none when it could not be shown or closed without an answer.
QCoro::Task<std::optional<bool>> showPortraitKioskExclusiveDialog(KioskExclusiveDialog* dialog);
// Closes the current exclusive dialog with false; nothing when none is shown.
void dismissPortraitKioskExclusiveDialog();
// The exclusive dialog shown now, if any.
KioskExclusiveDialog* currentPortraitKioskExclusiveDialog();
