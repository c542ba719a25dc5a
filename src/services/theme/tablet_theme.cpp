/*
 * Builds the table-side theme by taking ThemeUtils::themeData() and overwriting the colours and
 * font that depend on the store's tablet colour; fields not assigned here keep the base values.
 */
#include "services/theme/tablet_theme.h"

namespace {

QColor hexColour(const char* hex)
{
    return QColor(QLatin1String(hex));
}

}  // namespace

AppTheme tabletTheme(const QColor& color, const std::optional<QString>& tabletText)
{
    AppTheme t = ThemeUtils::themeData();
    // Compares alpha too, so a translucent version of this red does not match.
    const bool pelMora = color.rgba() == hexColour("#AF0D21").rgba();
    t.primary = color;
    // The base theme arrives with ten shades of its own primary; without clearing, the new ones
    // would be appended after them.
    t.primarySwatch.clear();
    for (int step = 1; step <= 10; ++step) {
        QColor shade = color;
        shade.setAlphaF(step / 10.0);
        t.primarySwatch.append(shade);
    }
    t.secondary = hexColour("#DF3632");
    t.primaryContainer = hexColour("#F0F8F8");
    const bool redTablet = tabletText && tabletText->compare(QLatin1String("#B82A23"), Qt::CaseInsensitive) == 0;
    t.primaryLight = redTablet || pelMora ? hexColour("#FFD6D6") : hexColour("#D1EAEA");
    t.primaryDark = hexColour("#056584");
    t.fontFamily = pelMora ? QStringLiteral("CronosPro") : QStringLiteral("Roboto");
    t.textCursor = hexColour("#8A8A8A");
    t.textSelection = hexColour("#4A4A4A");
    t.selectionHandle = hexColour("#2E4371");
    return t;
}
