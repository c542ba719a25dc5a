/*
 * Maps floor plan data to what is drawn: an object's kind to a picture file, a table's status to a
 * colour, and a picture file to a scaled pixmap. Missing or unknown values give a fallback picture
 * or no colour instead of an error.
 */
#include "ui/shared_widgets/floor_objects.h"

#include <QPixmapCache>

#include "constants/order_constants.h"
#include "extensions/color_extension.h"
#include "utils/assets.h"

namespace floorobjects {

QString assetName(std::optional<int> kind)
{
    // No kind counts as 0 and, like any number outside the ranges below, gives empty.png. Each
    // range is numbered from 1: 8 gives chair2.png, 14 gives bar2.png.
    const int k = kind.value_or(0);
    QString name = QStringLiteral("empty.png");
    if (k >= 1 && k <= 5)
        name = QStringLiteral("table%1.png").arg(k);
    else if (k == 7 || k == 8)
        name = QStringLiteral("chair%1.png").arg(k - 6);
    else if (k >= 10 && k <= 12)
        name = QStringLiteral("door%1.png").arg(k - 9);
    else if (k >= 13 && k <= 15)
        name = QStringLiteral("bar%1.png").arg(k - 12);
    else if (k == 17 || k == 18)
        name = QStringLiteral("decor%1.png").arg(k - 16);
    return QStringLiteral("floorPlan/") + name;
}

bool isColourBox(std::optional<int> kind)
{
    return kind && (*kind == 6 || *kind == 9 || *kind == 12 || *kind == 16 || *kind == 19);
}

// Turns a parse exception into no colour, so callers need no try block.
std::optional<QColor> hexColour(const QString& text)
{
    try {
        return HexColor::fromHex(text);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::optional<QColor> statusColour(const QString& status)
{
    if (status.isEmpty() || status == QLatin1String("available")) return std::nullopt;
    const std::optional<QString> hex = TableStatusColor::fromValue(status);
    return hex ? hexColour(*hex) : std::nullopt;
}

QPixmap image(const QString& asset, QSize size)
{
    if (asset.isEmpty() || size.isEmpty()) return {};
    // The size is part of the key, since each size is scaled and cached separately.
    const QString key = QStringLiteral("floorObject|%1|%2x%3").arg(asset).arg(size.width()).arg(size.height());
    QPixmap pixmap;
    if (QPixmapCache::find(key, &pixmap)) return pixmap;
    // The picture keeps its proportions, so the result may be smaller than asked: a square one in
    // 200x100 becomes 100x100.
    pixmap = QPixmap(assetPath(asset)).scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QPixmapCache::insert(key, pixmap);
    return pixmap;
}

}  // namespace floorobjects
