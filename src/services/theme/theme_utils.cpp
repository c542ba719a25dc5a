/*
 * Builds AppTheme values for the different roles from fixed hex colours. getPosTheme() starts from
 * defaults and lays a matching row of kRows over them, while handheldTheme() starts from
 * themeData() and overwrites most of it. The font of the POS and handheld themes follows the
 * current language and the store's second language. In each builder the swatch is derived from
 * primary, so it has to be made after primary has its final value.
 */
#include "services/theme/theme_utils.h"

#include "local_storage/local_storage.h"
#include "services/theme/language_utils.h"

namespace {

QColor rgb(const char* hex)
{
    return QColor(QLatin1String(hex));
}

QList<QColor> swatch(const QColor& c)
{
    QList<QColor> out;
    for (int step = 1; step <= 10; ++step) {
        QColor s = c;
        // Dividing by 10.0 matters, as integer division would give 0 for steps 1 to 9. The alpha
        // is set, not multiplied, so step 10 is opaque even for a translucent input.
        s.setAlphaF(step / 10.0);
        out.append(s);
    }
    return out;
}

// One selectable store colour: key is the text the setting is matched against, the rest are the
// colours it brings.
struct ThemeRow {
    const char* key;
    const char* primary;
    const char* light;
    const char* dark;
    const char* secondary;
    const char* tertiary;
    const char* surface;
};

constexpr ThemeRow kRows[] = {
    {"#75B691", "#75B691", "#DBEDE3", "#20543C", "#75B691", "#B2EBCB", "#E7F8EE"},
    {"#89B333", "#89B333", "#E0ECCC", "#03561D", "#89B333", "#D2EF97", "#F2F9EF"},
    {"#6CBEBF", "#6CBEBF", "#E9F5F5", "#137391", "#6CBEBF", "#9BD0D1", "#EBF4F4"},
    {"#2E4371", "#2E4371", "#CBCFDB", "#0D0E47", "#2E4371", "#829DDA", "#E9EEFA"},
    {"#E592A8", "#E592A8", "#FCF3F6", "#A02C50", "#E592A8", "#FFD2DE", "#FCEFF3"},
    {"#4A4A4A", "#4A4A4A", "#FCF3F6", "#000000", "#545454", "#D2D2D2", "#F1F1F1"},
};

}  // namespace

QString ThemeUtils::getLanguageFontFamily()
{
    if (LocalStorage::currentLanguage() != 1) {
        // An absent second language equals neither code, so it falls through to "Roboto", as
        // "es-MX" does.
        const auto second = LanguageUtils::storeSecondLanguage();
        if (second == QLatin1String("zh-Hans")) return QStringLiteral("YaHei");
        if (second == QLatin1String("zh-Hant")) return QStringLiteral("JhengHei");
    }
    return QStringLiteral("Roboto");
}

AppTheme ThemeUtils::getPosTheme(const std::optional<QString>& colorString)
{
    // A colour passed in wins over the store's, even when it matches no row; the store's is not
    // tried after that.
    const std::optional<QString> colour = colorString ? colorString : LanguageUtils::storeThemeColor();
    AppTheme t;
    t.fontFamily = getLanguageFontFamily();
    t.primary = rgb("#6CBEBF");
    t.primaryLight = rgb("#E9F5F5");
    t.primaryDark = rgb("#137391");
    t.secondary = rgb("#137391");
    t.tertiary = rgb("#9BD0D1");
    t.surfaceContainer = rgb("#EBF4F4");
    t.textCursor = rgb("#8A8A8A");
    t.textSelection = rgb("#4A4A4A");
    t.selectionHandle = rgb("#6CBEBF");
    t.dialogBackground = Qt::white;
    t.pageBackground = Qt::white;
    t.background = Qt::white;
    if (colour) {
        for (const ThemeRow& row : kRows) {
            // The match is exact text, so "#75b691" in lower case finds no row and the defaults
            // stay. Having no colour is not the same as "#6CBEBF": the default secondary is
            // #137391, that row's is #6CBEBF.
            if (*colour != QLatin1String(row.key)) continue;
            t.primary = rgb(row.primary);
            t.primaryLight = rgb(row.light);
            t.primaryDark = rgb(row.dark);
            t.secondary = rgb(row.secondary);
            t.tertiary = rgb(row.tertiary);
            t.surfaceContainer = rgb(row.surface);
            break;
        }
    }
    // Comes after the row lookup, or the swatch would hold shades of the default primary.
    t.primarySwatch = swatch(t.primary);
    return t;
}

AppTheme ThemeUtils::themeData()
{
    AppTheme t;
    t.fontFamily = QStringLiteral("Roboto");
    t.primary = rgb("#6CBEBF");
    t.primarySwatch = swatch(t.primary);
    t.primaryLight = rgb("#E2F2F2");
    t.primaryDark = rgb("#056584");
    t.background = rgb("#F3F5F5");
    t.pageBackground = t.background;
    t.dialogBackground = Qt::white;
    t.secondary = rgb("#2389A9");
    t.primaryContainer = rgb("#F0F8F8");
    t.textCursor = rgb("#8A8A8A");
    t.textSelection = rgb("#4A4A4A");
    t.selectionHandle = rgb("#2E4371");
    return t;
}

AppTheme ThemeUtils::handheldTheme()
{
    AppTheme t = themeData();
    t.fontFamily = getLanguageFontFamily();
    t.primary = rgb("#71C9CA");
    // themeData() already made a swatch for its own primary, so it is rebuilt for the new one.
    t.primarySwatch = swatch(t.primary);
    t.primaryLight = rgb("#E9F5F5");
    t.primaryDark = rgb("#011B56");
    t.secondary = rgb("#137391");
    t.tertiary = rgb("#9BD0D1");
    t.surfaceContainer = rgb("#EBF4F4");
    t.background = rgb("#F5FCFC");
    // pageBackground is a copy, so it has to be assigned again after background changes.
    t.pageBackground = t.background;
    t.dialogBackground = Qt::white;
    t.textCursor = rgb("#8A8A8A");
    t.textSelection = rgb("#4A4A4A");
    t.selectionHandle = rgb("#6CBEBF");
    return t;
}
