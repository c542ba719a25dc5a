/*
 * Names the program's role from the stored mode or the build flavor, and a window's role from its
 * container.
 */
#include "local_storage/device_role.h"

#include "local_storage/local_storage.h"
#include "utils/flavor_utils.h"

Role deviceRole()
{
    return roleFromMode(LocalStorage::posMode());
}

Role flavorRole()
{
    return roleFromMode(FlavorUtils::getMode());
}

const StateProvider<Role> windowRoleProvider(QStringLiteral("windowRoleProvider"), Role::None);

Role roleOf(ProviderContainer& container)
{
    const Role set = container.read(windowRoleProvider);
    // None counts as not set, so it falls back to the stored mode.
    return set == Role::None ? deviceRole() : set;
}
