#pragma once

#include <optional>

#include <QHostAddress>
#include <QString>

namespace tillprint {

// A printer address is a full IPv4 dotted quad (four parts of 1 to 3 decimal digits, 0 to 255;
// "010" is ten) or an IPv6 address text. Qt's own parser takes "1.2.3", hex and octal parts, so
// it is not used for IPv4.
bool isIpAddress(const QString& text);

// The socket address for a printer key; none when the key is no address.
std::optional<QHostAddress> printerHostAddress(const QString& text);

}  // namespace tillprint
