/*
 * Answers who may act on a typed code, from the stored master passcode or from the staff list in
 * the store data. The lookups scan the whole list and give a result only when the match is unique;
 * approverOfPin builds on the PIN lookup and adds the permission check and the feedback on screen.
 */
#include "ui/general/tablet_order/widgets/settings/tablet_staff.h"

#include <QLineEdit>

#include "local_storage/sp_util.h"
#include "models/orvo/data/data.h"
#include "services/kiosk/kiosk_access_code.h"
#include "services/orvo/staff_service.h"
#include "ui/shell/overlay_host.h"
#include "utils/translator.h"

namespace tablet_staff {

bool isMasterPasscode(const QString& typed)
{
    const QString expected = SpUtil::getString(QLatin1String(kMasterPasscodeKey), kioskaccess::defaultCode());
    // With an empty expected code, an empty entry would otherwise compare as equal.
    if (expected.isEmpty()) return false;
    return kioskaccess::equalInConstantTime(typed, expected);
}

std::optional<Staff> soleHolderOfPin(const Data* data, const QString& pin)
{
    if (!data || pin.isEmpty()) return std::nullopt;
    std::optional<Staff> found;
    for (const Staff& staff : data->staffs) {
        // Staff without a PIN read as empty here and cannot match, since an empty `pin` was turned
        // away above.
        if (staff.posPin.value_or(QString()) != pin) continue;
        // A second match makes the holder ambiguous, so the first one is dropped as well.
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

std::optional<Staff> approverOfPin(const Data* data, OverlayHost* overlays, QLineEdit* entry,
                                   StaffPermission permission)
{
    if (!entry) return std::nullopt;
    const std::optional<Staff> staff = soleHolderOfPin(data, entry->text());
    if (!staff) return std::nullopt;
    if (StaffService::hasPermission(staff, permission)) return staff;
    if (overlays) overlays->showMessage(Translator::tr(QStringLiteral("noPermission")));
    // Clearing lets the next person start from an empty field.
    entry->clear();
    return std::nullopt;
}

}  // namespace tablet_staff
