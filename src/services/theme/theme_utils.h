#pragma once

#include <optional>

#include <QColor>
#include <QList>
#include <QString>

// The colours and font of a role's look. Screens take colours from here, never literals.
struct AppTheme {
    QString fontFamily;
    QColor primary;
    QList<QColor> primarySwatch;  // the primary colour at rising opacity (10% .. 100%)
    QColor primaryLight;
    QColor primaryDark;
    QColor secondary;
    QColor tertiary;
    QColor surfaceContainer;
    QColor primaryContainer;
    QColor background;
    QColor dialogBackground;
    QColor pageBackground;
    QColor textCursor;
    QColor textSelection;
    QColor selectionHandle;

    bool operator==(const AppTheme&) const = default;
};

class ThemeUtils {
public:
    // "YaHei" or "JhengHei" when item names show in a Chinese second language, else "Roboto".
    static QString getLanguageFontFamily();
    // The counter POS and handheld theme for a theme colour ("#75B691"; none: the store's).
    static AppTheme getPosTheme(const std::optional<QString>& colorString = std::nullopt);
    // The fixed theme of the kiosk and table-side roles.
    static AppTheme themeData();
    // The handheld's fixed colours, in the font of the current language.
    static AppTheme handheldTheme();
};
