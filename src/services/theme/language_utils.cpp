/*
 * Answers questions about language and theme colour from two sources: the store configuration now
 * applied and the translator's current language. The second-language label rests on
 * storeSecondLanguage(), and the header width rests on the normalised interface code. Nothing is
 * kept between calls, so each one asks its source again.
 */
#include "services/theme/language_utils.h"

#include <QHash>

#include "models/orvo/data/data.h"
#include "services/orvo/store_snapshot_provider.h"
#include "utils/screen_scaling.h"
#include "utils/translator.h"

QString LanguageUtils::getSecondLanguage()
{
    const QString code = storeSecondLanguage().value_or(QStringLiteral("zh-Hant"));
    if (code == QLatin1String("zh-Hans")) return QStringLiteral("简体");
    if (code == QLatin1String("es-MX")) return QStringLiteral("Español");
    return QStringLiteral("繁體");
}

QString LanguageUtils::getCurrentLanguageCode()
{
    static const QHash<QString, QString> deprecated{
        {QStringLiteral("in"), QStringLiteral("id")}, {QStringLiteral("iw"), QStringLiteral("he")},
        {QStringLiteral("ji"), QStringLiteral("yi")}, {QStringLiteral("jw"), QStringLiteral("jv")},
        {QStringLiteral("mo"), QStringLiteral("ro")}, {QStringLiteral("tl"), QStringLiteral("fil")},
    };
    const QString code = Translator::language();
    // Only the part before the first "_" or "-" is looked up, and the rest goes back unchanged:
    // "iw_IL" splits at 2 and gives "he_IL". With no separator, end reaches the size and mid()
    // adds nothing.
    qsizetype end = 0;
    while (end < code.size() && code[end] != QLatin1Char('_') && code[end] != QLatin1Char('-')) ++end;
    const QString language = code.left(end);
    return deprecated.value(language, language) + code.mid(end);
}

double LanguageUtils::getTabletHeaderButtonWidth()
{
    // The match is exact, so "es" or "es_MX" gets 300.
    return ScreenScaling::sp(getCurrentLanguageCode() == QLatin1String("es-MX") ? 460 : 300);
}

std::optional<QString> LanguageUtils::storeSecondLanguage()
{
    const auto data = currentStoreData();
    if (!data || !data->posDisplaySetting) return std::nullopt;
    return data->posDisplaySetting->secondLanguage;
}

std::optional<QString> LanguageUtils::storeThemeColor()
{
    const auto data = currentStoreData();
    if (!data || !data->posOtherSetting) return std::nullopt;
    return data->posOtherSetting->themeColor;
}
