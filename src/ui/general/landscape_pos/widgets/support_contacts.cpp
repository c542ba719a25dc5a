/*
 * Answers where help is found from one set of contacts. An override kept in a function-local
 * static replaces the build settings as a whole, so a field left empty in it stays empty instead
 * of falling back. The back-office address depends on the build and the uat flag alone.
 */
#include "ui/general/landscape_pos/widgets/support_contacts.h"

#include "build_settings.h"

namespace {
std::optional<support::Contacts>& override()
{
    static std::optional<support::Contacts> contacts;
    return contacts;
}
}  // namespace

support::Contacts support::contacts()
{
    if (override()) return *override();
    return {QString::fromLatin1(buildHelpCenterUrl()), QString::fromLatin1(buildSupportChatUrl()),
            QString::fromLatin1(buildSupportPhone())};
}

void support::setContactsForTesting(std::optional<Contacts> contacts)
{
    override() = std::move(contacts);
}

QUrl support::helpCenterAddress()
{
    const QString address = contacts().helpCenter;
    return address.isEmpty() ? QUrl() : QUrl(address);
}

QUrl support::backOfficeAddress(bool uat)
{
    return QUrl(QString::fromLatin1(buildBackOfficeUrl(uat)) + QStringLiteral("/passport/login"));
}

QString support::chatLink()
{
    return contacts().chatLink;
}

QString support::telephone()
{
    return contacts().telephone;
}
