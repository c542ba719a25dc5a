#pragma once

#include <optional>

#include <QString>

// Item names come in English and one second language of the store ("zh-Hans", "zh-Hant",
// "es-MX", from the applied configuration's display setting).
class LanguageUtils {
public:
    // "简体", "Español" or "繁體" (also when no configuration or second language is set).
    static QString getSecondLanguage();
    // The interface language code, with deprecated language subtags replaced ("iw" -> "he").
    static QString getCurrentLanguageCode();
    // 460 scaled units for Spanish, else 300.
    static double getTabletHeaderButtonWidth();

    // The applied configuration's second language and theme colour, none without one.
    static std::optional<QString> storeSecondLanguage();
    static std::optional<QString> storeThemeColor();
};
