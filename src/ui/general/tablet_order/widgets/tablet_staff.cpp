/*
 * Checks typed passcodes and finds the staff member behind a pin or id. The lookups scan the
 * loaded staff list and give a result only when exactly one entry matches. approverOfPin builds on
 * the pin lookup and adds the permission check.
 */
#include "ui/general/tablet_order/widgets/tablet_staff.h"

#include <QLineEdit>

#include "local_storage/sp_util.h"
#include "models/orvo/data/data.h"
#include "services/orvo/staff_service.h"
#include "ui/shell/overlay_host.h"
#include "utils/translator.h"

namespace tablet_staff {

bool isMasterPasscode(const QString& typed)
{
    const QByteArray expected =
        SpUtil::getString(QLatin1String(kMasterPasscodeKey), QLatin1String(kDefaultMasterPasscode)).toUtf8();
    const QByteArray given = typed.toUtf8();
    // An empty expected value matches nothing; returning here also keeps the modulo below from
    // dividing by zero.
    if (expected.isEmpty()) return false;
    // Every byte is looked at whatever matched before it.
    unsigned char diff = given.size() == expected.size() ? 0 : 1;
    for (qsizetype i = 0; i < given.size(); ++i)
        diff |= static_cast<unsigned char>(given[i] ^ expected[i % expected.size()]);
    return diff == 0;
}

std::optional<Staff> soleHolderOfPin(const Data* data, const QString& pin)
{
    if (!data || pin.isEmpty()) return std::nullopt;
    std::optional<Staff> found;
    for (const Staff& staff : data->staffs) {
        if (staff.posPin.value_or(QString()) != pin) continue;
        // A second match makes the pin ambiguous, so nobody is returned rather than the first
        // holder.
        if (found) return std::nullopt;
        found = staff;
    }
    return found;
}

std::optional<Staff> soleStaffWithId(const Data* data, std::optional<int> id)
{
    if (!data || !id) return std::nullopt;
    std::optional<Staff> found;
    for (const Staff& staff : data->staffs) {
        if (staff.id != id) continue;
        if (found) return std::nullopt;
        found = staff;
    }
    return found;
}

std::optional<Staff> approverOfPin(const Data* data, OverlayHost* overlays, QLineEdit* entry, StaffPermission permission)
{
    if (!entry) return std::nullopt;
    const std::optional<Staff> staff = soleHolderOfPin(data, entry->text());
    // An unknown or shared pin ends quietly, with the entry left as typed; only a known holder
    // lacking the permission gets the message and a cleared entry.
    if (!staff) return std::nullopt;
    if (StaffService::hasPermission(staff, permission)) return staff;
    if (overlays) overlays->showMessage(Translator::tr(QStringLiteral("noPermission")));
    entry->clear();
    return std::nullopt;
}

}  // namespace tablet_staff
