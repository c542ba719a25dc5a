/*
 * Looks texts up in per-language tables, each read from JSON on first use, flattened to dotted
 * keys and kept in one static state. tr() tries the wanted language, then en_US, then hands back
 * the key, while table() does the loading and caching. setLanguage() only switches the code;
 * setDirectory() also drops the cached tables, so the next lookup reads from the new folder.
 */
#include "utils/translator.h"

#include <nlohmann/json.hpp>

#include <QFile>
#include <QHash>

#include "utils/assets.h"
#include "utils/log_service.h"

namespace {

const QString kEnglish = QStringLiteral("en_US");

struct State {
    QString language = kEnglish;
    QString directory;
    QHash<QString, QHash<QString, QString>> tables;  // language -> dotted key -> text
};

State& state()
{
    static State s;
    return s;
}

QString directory()
{
    return state().directory.isEmpty() ? assetPath(QStringLiteral("translations")) : state().directory;
}

// {"paymentName":{"cash":"Cash"}} becomes "paymentName.cash" with the text "Cash". Numbers,
// arrays, booleans and nulls are skipped, so their keys fall back as missing ones do.
void flatten(const nlohmann::json& j, const std::string& prefix, QHash<QString, QString>& out)
{
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string key = prefix.empty() ? it.key() : prefix + "." + it.key();
        if (it->is_object())
            flatten(*it, key, out);
        else if (it->is_string())
            out.insert(QString::fromStdString(key), QString::fromStdString(it->get<std::string>()));
    }
}

const QHash<QString, QString>& table(const QString& language)
{
    auto& tables = state().tables;
    if (auto it = tables.constFind(language); it != tables.constEnd()) return *it;
    QHash<QString, QString> t;
    QFile f(directory() + QLatin1Char('/') + language + QStringLiteral(".json"));
    if (f.open(QIODevice::ReadOnly)) {
        const QByteArray bytes = f.readAll();
        // The final false turns exceptions off: broken JSON gives a discarded value, which fails
        // is_object() and is logged.
        const auto j = nlohmann::json::parse(bytes.constBegin(), bytes.constEnd(), nullptr, false);
        if (j.is_object())
            flatten(j, {}, t);
        else
            LogService::error(QStringLiteral("Translation table %1 is not a JSON object").arg(f.fileName()));
    }
    // An empty table is cached as well, so a missing or broken file is not read again until
    // setDirectory() clears the cache.
    return *tables.insert(language, t);
}

}  // namespace

QString Translator::tr(const QString& key)
{
    return tr(key, state().language);
}

QString Translator::tr(const QString& key, const QString& language)
{
    const QString wanted = language.isEmpty() ? state().language : language;
    const auto& current = table(wanted);
    if (auto it = current.constFind(key); it != current.constEnd()) return *it;
    if (wanted != kEnglish) {
        // This call may insert into the outer hash and move its tables, so the reference `current`
        // must not be used after it.
        const auto& english = table(kEnglish);
        if (auto it = english.constFind(key); it != english.constEnd()) return *it;
    }
    return key;
}

QString Translator::language()
{
    return state().language;
}

QLocale Translator::locale()
{
    const QString& code = state().language;
    if (code == QLatin1String("zh_CH") || code == QLatin1String("zh-Hans"))
        return QLocale(QLocale::Chinese, QLocale::SimplifiedChineseScript, QLocale::China);
    if (code == QLatin1String("zh-Hant"))
        return QLocale(QLocale::Chinese, QLocale::TraditionalChineseScript, QLocale::Taiwan);
    if (code == QLatin1String("es-MX")) return QLocale(QLocale::Spanish, QLocale::Mexico);
    // Any code not matched above, "en_US" included, gets US English.
    return QLocale(QLocale::English, QLocale::UnitedStates);
}

void Translator::setLanguage(const QString& code)
{
    state().language = code.isEmpty() ? kEnglish : code;
}

void Translator::setDirectory(const QString& dir)
{
    state().directory = dir;
    state().tables.clear();
}
