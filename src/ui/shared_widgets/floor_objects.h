#pragma once

// What the counter POS and the handheld floor plans draw alike: the picture of each kind of floor
// object, the kinds that are plain colour boxes, and the colour of a table's status.

#include <optional>

#include <QColor>
#include <QPixmap>
#include <QSize>
#include <QString>

namespace floorobjects {

// "floorPlan/<file>" of a table or decoration kind (a missing kind counts as 0).
QString assetName(std::optional<int> sectionObjectId);
// The decoration kinds drawn as a box filled with their colour: 6, 9, 12, 16, 19.
bool isColourBox(std::optional<int> sectionObjectId);
// "#RRGGBB" (or "RRGGBB") as an opaque colour; none for any other text.
std::optional<QColor> hexColour(const QString& text);
// The colour of a table or party status; none for a status without one (also "available").
std::optional<QColor> statusColour(const QString& status);
// The asset scaled to fit `size` with its proportions kept, drawn once per size.
QPixmap image(const QString& asset, QSize size);

}  // namespace floorobjects
