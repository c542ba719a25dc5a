#pragma once

#include <optional>

#include <QString>
#include <QUrl>

// Where the store's help lives. The help centre, the chat link and the telephone are build
// settings (KORVESSA_HELP_CENTER_URL, KORVESSA_SUPPORT_CHAT_URL, KORVESSA_SUPPORT_PHONE), empty
// by default; what is empty is not shown.
namespace support {
struct Contacts {
    QString helpCenter;
    QString chatLink;
    QString telephone;
};
Contacts contacts();
// Tests give their own; none goes back to the build settings.
void setContactsForTesting(std::optional<Contacts> contacts);

QUrl helpCenterAddress();
QUrl backOfficeAddress(bool uat);
QString chatLink();
QString telephone();
}  // namespace support
