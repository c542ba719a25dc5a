/*
 * Turns address text into a socket address, trying a strict dotted-quad parser first and IPv6
 * second. Host names are never looked up; they simply give no address.
 */
#include "tillprint/network_printer/printer_address.h"

#include <QStringList>

namespace tillprint {

namespace {
std::optional<quint32> parseIpv4(const QString& text)
{
    const QStringList parts = text.split(QLatin1Char('.'));
    if (parts.size() != 4) return std::nullopt;
    quint32 value = 0;
    for (const QString& part : parts) {
        // Three digits at most keep n below 1000, so it cannot overflow before the range check.
        if (part.isEmpty() || part.size() > 3) return std::nullopt;
        int n = 0;
        for (QChar c : part) {
            if (c < QLatin1Char('0') || c > QLatin1Char('9')) return std::nullopt;
            n = n * 10 + (c.unicode() - '0');
        }
        if (n > 255) return std::nullopt;
        // The first part ends up in the highest byte: parts 1, 2, 3, 4 give 0x01020304.
        value = (value << 8) | quint32(n);
    }
    return value;
}

std::optional<QHostAddress> parseIpv6(const QString& text)
{
    // Without a colon the text could still be read as a loose IPv4 form by setAddress below.
    if (!text.contains(QLatin1Char(':'))) return std::nullopt;
    // This character set also shuts out scope suffixes, which start with a percent sign.
    for (QChar c : text) {
        const bool ok = c.isDigit() || (c >= QLatin1Char('a') && c <= QLatin1Char('f')) ||
                        (c >= QLatin1Char('A') && c <= QLatin1Char('F')) || c == QLatin1Char(':') ||
                        c == QLatin1Char('.');
        if (!ok) return std::nullopt;
    }
    QHostAddress address;
    if (!address.setAddress(text) || address.protocol() != QAbstractSocket::IPv6Protocol) return std::nullopt;
    return address;
}
}  // namespace

bool isIpAddress(const QString& text)
{
    return printerHostAddress(text).has_value();
}

std::optional<QHostAddress> printerHostAddress(const QString& text)
{
    if (const auto v4 = parseIpv4(text)) return QHostAddress(*v4);
    return parseIpv6(text);
}

}  // namespace tillprint
