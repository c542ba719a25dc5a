#pragma once

// Staff and the staff passcode gate for counter POS window tests: a staff record with a role of
// the given rights, signing a member in, and the gate while it is open.

#include <optional>

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonObject>
#include <QLineEdit>

#include "models/orvo/data/data.h"
#include "services/orvo/staff_service.h"
#include "services/orvo/store_snapshot_provider.h"
#include "support/test_util.h"
#include "ui/general/landscape_pos/widgets/pos_staff_passcode.h"
#include "ui/shell/overlay_host.h"
#include "ui/shell/role_window.h"

namespace gatetest {

// A staff member who may take orders, with the rights given.
inline QJsonObject staffJson(int id, const QString& nick, const QString& pin, QJsonObject flags)
{
    flags["takeOrder"] = true;
    return QJsonObject{{"id", id},
                       {"nickName", nick},
                       {"posPin", pin},
                       {"permissionsList", QJsonArray{QJsonObject{{"staffType", flags}}}}};
}

// Signs in the staff member of the applied store with that nick name.
inline bool signIn(RoleWindow& window, const QString& nick)
{
    std::optional<Staff> found;
    for (const Staff& s : currentStoreData()->staffs)
        if (s.nickName == nick) found = s;
    return found && testutil::runTask(window.container().notifier(staffServiceProvider)->setStaff(found));
}

// The gate while it is open.
inline PosStaffPasscode* openGate(const RoleWindow& window)
{
    for (auto* o : window.overlays().overlays())
        if (auto* g = qobject_cast<PosStaffPasscode*>(o); g && !g->isFinished()) return g;
    return nullptr;
}

// True once the gate shows its passcode entry (bounded wait).
inline bool gateAsks(const RoleWindow& window)
{
    return testutil::waitUntil([&] {
        auto* g = openGate(window);
        auto* field = g ? g->findChild<QLineEdit*>(QStringLiteral("PosPasscodeField")) : nullptr;
        return field && field->isVisible();
    });
}

}  // namespace gatetest
