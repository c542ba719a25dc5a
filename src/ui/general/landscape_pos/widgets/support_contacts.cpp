#include "ui/general/landscape_pos/widgets/support_contacts.h"

#include "build_settings.h"

QUrl support::helpCenterAddress() { return QUrl(QStringLiteral("https://help.korvessa.com/en/knowledge")); }

QUrl support::backOfficeAddress(bool uat)
{
    return QUrl(QString::fromLatin1(buildBackOfficeUrl(uat)) + QStringLiteral("/passport/login"));
}

QString support::chatLink() { return QStringLiteral("https://support.korvessa.com/chat/join"); }

QString support::telephone() { return QStringLiteral("+1 (888) 555-0142"); }
