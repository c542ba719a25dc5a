#pragma once

#include <nlohmann/json_fwd.hpp>

#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <variant>

#include <QString>

#include <qcorotask.h>

using Json = nlohmann::ordered_json;

// The device's preference file: a JSON object of texts, integers and flags, so each value keeps
// its type across restarts. Written whole and atomically, owner-only (mode 0600), because it
// holds secrets (tokens, API keys). A file that cannot be read as ours is moved aside and the
// store starts empty: the program always starts, and nothing is lost without a log line.
class PreferenceFile {
public:
    using Value = std::variant<QString, qint64, bool>;

    // Never fails. Reads the file at `path` when there is one; see problem() and setAsidePath().
    static std::unique_ptr<PreferenceFile> open(const QString& path);

    const Value* find(const QString& key) const;
    // Updates the value at once, then writes the file; false when the file could not be written.
    bool put(const QString& key, Value value);

    const QString& path() const { return m_path; }
    // What went wrong while opening (empty when nothing did), and where a bad file was moved.
    const QString& problem() const { return m_problem; }
    const QString& setAsidePath() const { return m_setAside; }

private:
    explicit PreferenceFile(QString path) : m_path(std::move(path)) {}
    void load();
    // The file's values as they are on disk now; none when it cannot be read as ours.
    std::optional<std::map<QString, Value>> readValues() const;
    static std::optional<std::map<QString, Value>> parseValues(const QByteArray& bytes, QString& problem);
    void setAside(const QString& why);
    bool write() const;

    QString m_path;
    std::map<QString, Value> m_values;
    QString m_problem;
    QString m_setAside;
};

// A typed read found a value of another type under the key (values are never converted).
class PreferenceTypeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The one gateway to the preference store. Open it once with getInstance() before reading
// settings; until then reads give their defaults and writes do nothing and give false.
class SpUtil {
public:
    static QCoro::Task<SpUtil*> getInstance();
    QCoro::Task<> _init();

    static QString getString(const QString& key, const QString& defValue = QString());
    static bool getBool(const QString& key, bool defValue = false);
    static qint64 getInt(const QString& key, qint64 defValue = 0);

    // Not open: an empty object. Absent or empty text: none. Otherwise the stored text read as
    // JSON, which must be an object (throws nlohmann::json::exception or PreferenceTypeError).
    static std::optional<Json> getObjectAwait(const QString& key);

    // The decoder's record of getObjectAwait(key), or defValue when that gives none.
    template <class Decoder, class T = std::decay_t<std::invoke_result_t<Decoder, const Json&>>>
    static std::optional<T> getObj(const QString& key, Decoder decoder, std::optional<T> defValue = std::nullopt)
    {
        // Looked up where the decoder is known, so this header needs only the JSON declarations.
        const auto map = DependentOn<Decoder, SpUtil>::type::getObjectAwait(key);
        if (!map) return defValue;
        return decoder(*map);
    }

    static QCoro::Task<bool> putString(const QString& key, const QString& value);
    static QCoro::Task<bool> putBool(const QString& key, bool value);
    static QCoro::Task<bool> putInt(const QString& key, qint64 value);
    // A record as the JSON text of its toJson(); none stores the empty text ("no record").
    template <class T>
    static QCoro::Task<bool> putObject(const QString& key, const std::optional<T>& record)
    {
        return putObjectText(key, record ? jsonText(record->toJson()) : QString());
    }
    static QCoro::Task<bool> putObjectText(const QString& key, const QString& jsonText);

    // The file the store opens (the application data folder by default). Set before opening.
    static void setStorePath(const QString& path);
    static QString storePath();
    static bool isOpen();
    static const PreferenceFile* file();
    // Closes the store so the next getInstance() opens it again, as a restart would. Tests only.
    static void resetForTesting();

private:
    template <class, class S>
    struct DependentOn {
        using type = S;
    };

    SpUtil() = default;
    static QString jsonText(const Json& j);
};
