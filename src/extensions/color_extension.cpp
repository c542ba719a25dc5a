/*
 * Turns hexadecimal text into a QColor and sets a colour's alpha from a fraction.
 */
#include "extensions/color_extension.h"

#include <cmath>
#include <stdexcept>

QColor HexColor::fromHex(const QString& text)
{
    QString hex;
    // Lengths 6 and 7 are "RRGGBB" and "#RRGGBB", which carry no alpha, so an opaque one goes in
    // front.
    if (text.size() == 6 || text.size() == 7) hex = QStringLiteral("ff");
    QString rest = text;
    if (const auto hash = rest.indexOf(QLatin1Char('#')); hash >= 0) rest.remove(hash, 1);
    hex += rest;
    // Sixteen digits are the most that fit the 64-bit conversion below.
    bool ok = !hex.isEmpty() && hex.size() <= 16;
    for (QChar c : hex)
        ok = ok && ((c >= QLatin1Char('0') && c <= QLatin1Char('9')) ||
                    (c.toLower() >= QLatin1Char('a') && c.toLower() <= QLatin1Char('f')));
    if (!ok) throw std::invalid_argument("not a hexadecimal colour: " + text.left(40).toStdString());
    const auto argb = static_cast<quint32>(hex.toULongLong(nullptr, 16));  // the low 32 bits
    return QColor::fromRgba(argb);
}

QColor ColorExtension::withAlphaOpacity(const QColor& color, double opacity)
{
    QColor c = color;
    // 0.5 gives 127.5, which rounds to 128; opacities outside 0 to 1 are clamped first.
    c.setAlpha(int(std::lround(qBound(0.0, opacity, 1.0) * 255)));
    return c;
}
