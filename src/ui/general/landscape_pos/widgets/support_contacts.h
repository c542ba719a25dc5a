#pragma once

#include <QString>
#include <QUrl>

// Where the store's help lives; the hosts are this program's settings.
namespace support {
QUrl helpCenterAddress();
QUrl backOfficeAddress(bool uat);
QString chatLink();
QString telephone();
}  // namespace support
