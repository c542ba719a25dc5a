#pragma once

#include <QLocale>
#include <QString>

// User-visible texts by dotted key ("paymentName.cash") from assets/translations/<language>.json.
// A key missing in the current language falls back to English, then to the key itself.
class Translator {
public:
    static QString tr(const QString& key);
    // The same in a language of the caller's (the interface language when empty).
    static QString tr(const QString& key, const QString& language);

    // The interface language: "en_US" (default), "zh_CH", "zh-Hans", "zh-Hant" or "es-MX".
    static QString language();
    static void setLanguage(const QString& code);
    // The locale of the interface language, for the names of days and the AM/PM of times shown.
    static QLocale locale();

    // Where the translation tables are read from (the installed assets by default).
    static void setDirectory(const QString& dir);
};
