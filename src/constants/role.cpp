/*
 * Translates between roles and stored mode texts with one shared table, so the two directions
 * cannot disagree.
 */
#include "constants/role.h"

namespace {
struct Named {
    Role role;
    const char* mode;
};
// None has no row: unknown text falls through to None, and None to an empty string. A role added
// without a row would do the same.
constexpr Named kModes[] = {
    {Role::Pos, "pos"}, {Role::HandPos, "handpos"}, {Role::Kiosk, "kiosk"}, {Role::TabletOrder, "tablet_order"}};
}  // namespace

Role roleFromMode(QStringView mode)
{
    for (const Named& n : kModes)
        if (mode == QLatin1String(n.mode)) return n.role;
    return Role::None;
}

QString modeOf(Role role)
{
    for (const Named& n : kModes)
        if (n.role == role) return QString::fromLatin1(n.mode);
    return {};
}
