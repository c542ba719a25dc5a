#pragma once

#include <optional>

#include <QColor>
#include <QString>

#include "services/theme/theme_utils.h"

// The table-side theme painted in the store's tablet colour `color`; `tabletText` is the colour
// text the store set ("#B82A23"), which picks the light shade too.
AppTheme tabletTheme(const QColor& color, const std::optional<QString>& tabletText);
