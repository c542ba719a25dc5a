/*
 * Keeps typed settings in one JSON file and serves them from memory. The static calls of SpUtil
 * share one process-wide Store, which has no file until getInstance() has loaded it on a worker.
 * Reads touch only the map in memory. A write changes that map, then under a lock file merges in
 * what other processes have saved and replaces the whole file. A file that does not parse is moved
 * or copied aside and the map starts empty.
 */
#include "local_storage/sp_util.h"

#include <nlohmann/json.hpp>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSaveFile>
#include <QStandardPaths>
#include <QThread>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

#include "tillprint/builder/worker_task.h"
#include "utils/async_lock.h"
#include "utils/date_time.h"
#include "utils/log_service.h"

namespace {

// A write holds the lock for a few milliseconds; a writer that waits longer than this gives up.
constexpr int kLockWaitMs = 2000;

// QLockFile's own wait doubles its sleep from 100 ms, so it tries only five times in two seconds and
// a writer that writes in a row can win every one of them; a short steady poll gets its turn.
bool lockWithin(QLockFile& lock, int ms)
{
    const QDeadlineTimer deadline(ms);
    // LockFailedError means another holder has the lock, which is worth waiting for; any other
    // error ends the wait at once. The deadline is checked after a try, so even 0 ms makes one
    // attempt.
    while (!lock.tryLock(0)) {
        if (lock.error() != QLockFile::LockFailedError || deadline.hasExpired()) return false;
        QThread::msleep(2);
    }
    return true;
}

constexpr QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// The case numbers are the positions in PreferenceFile::Value (text 0, integer 1, flag 2), so
// reordering or extending that variant needs a change here too.
const char* kindName(const PreferenceFile::Value& v)
{
    switch (v.index()) {
        case 0:
            return "text";
        case 1:
            return "integer";
        default:
            return "flag";
    }
}

struct Store {
    QString path;
    std::shared_ptr<PreferenceFile> file;  // set once the store is open
    SpUtil* instance = nullptr;
    AsyncLock lock;
};

Store& store()
{
    static Store s;
    return s;
}

template <class T>
T typedRead(const QString& key, const T& defValue)
{
    const auto* file = store().file.get();
    if (!file) return defValue;
    const auto* v = file->find(key);
    if (!v) return defValue;
    // The type must match exactly: an integer 1 read with getBool() throws instead of giving true.
    if (const T* typed = std::get_if<T>(v)) return *typed;
    throw PreferenceTypeError(
        QStringLiteral("Preference \"%1\" holds a %2, not a %3")
            .arg(key, QLatin1String(kindName(*v)), QLatin1String(kindName(PreferenceFile::Value(T{}))))
            .toStdString());
}

QCoro::Task<bool> typedWrite(const QString& key, PreferenceFile::Value value)
{
    // Nothing is awaited here, so the wait for the lock (up to about two seconds) and the file
    // write both run on the caller's thread.
    auto* file = store().file.get();
    co_return file ? file->put(key, std::move(value)) : false;
}

}  // namespace

// --- PreferenceFile ---

std::unique_ptr<PreferenceFile> PreferenceFile::open(const QString& path)
{
    std::unique_ptr<PreferenceFile> f(new PreferenceFile(path));
    f->load();
    return f;
}

void PreferenceFile::load()
{
    const QFileInfo info(m_path);
    // Only a folder made here gets its rights narrowed; an existing one keeps its own. The owner
    // needs the execute right to reach files inside.
    if (!QFileInfo::exists(info.absolutePath()) && QDir().mkpath(info.absolutePath()))
        QFile::setPermissions(info.absolutePath(), kOwnerOnly | QFileDevice::ExeOwner);
    if (!info.exists()) return;

    QFile in(m_path);
    if (!in.open(QIODevice::ReadOnly)) {
        setAside(QStringLiteral("cannot be read (%1)").arg(in.errorString()));
        return;
    }
    QFile::setPermissions(m_path, kOwnerOnly);  // an older file may have been readable by others
    const QByteArray bytes = in.readAll();
    in.close();
    QString problem;
    auto values = parseValues(bytes, problem);
    if (!values) {
        setAside(problem);
        return;
    }
    m_values = std::move(*values);
}

std::optional<std::map<QString, PreferenceFile::Value>> PreferenceFile::parseValues(const QByteArray& bytes,
                                                                                    QString& problem)
{
    // With exceptions off, broken or empty input gives a discarded value, which is not an object
    // and so fails the next check.
    const auto j = nlohmann::json::parse(bytes.constBegin(), bytes.constEnd(), nullptr, false);
    if (!j.is_object()) {
        problem = QStringLiteral("is not a JSON object");
        return std::nullopt;
    }
    std::map<QString, Value> values;
    for (auto it = j.begin(); it != j.end(); ++it) {
        const QString key = QString::fromStdString(it.key());
        if (it->is_string())
            values.emplace(key, QString::fromStdString(it->get<std::string>()));
        else if (it->is_boolean())
            values.emplace(key, it->get<bool>());
        else if (it->is_number_integer())
            values.emplace(key, it->get<qint64>());
        else {
            // One value of another kind, such as 1.5, null or a list, rejects the whole file,
            // including the values already read.
            problem = QStringLiteral("holds a value of an unknown kind under \"%1\"").arg(key);
            return std::nullopt;
        }
    }
    return values;
}

void PreferenceFile::setAside(const QString& why)
{
    const QString stamp = Clock::current().now().toUtc().toQDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString target = m_path + QStringLiteral(".bad-") + stamp;
    // A second bad file within the same second gets a number: when the plain stamped name exists,
    // the same name with -1 is tried, then -2.
    for (int n = 1; QFileInfo::exists(target); ++n) target = m_path + QStringLiteral(".bad-%1-%2").arg(stamp).arg(n);
    // A copy may still work where a rename fails; the bad file then also stays at m_path until a
    // later write replaces it.
    if (QFile::rename(m_path, target) || (QFile::copy(m_path, target))) {
        m_setAside = target;
        m_problem = QStringLiteral("The preference file %1 %2; it was kept as %3 and the defaults are used")
                        .arg(m_path, why, target);
    } else {
        m_problem = QStringLiteral(
                        "The preference file %1 %2 and could not be moved aside; the defaults are used "
                        "and the next saved setting replaces it")
                        .arg(m_path, why);
    }
}

const PreferenceFile::Value* PreferenceFile::find(const QString& key) const
{
    const auto it = m_values.find(key);
    // The pointer leads into the map, so a later put() can change the value behind it, even a
    // put() to another key, through the merge.
    return it == m_values.end() ? nullptr : &it->second;
}

bool PreferenceFile::put(const QString& key, Value value)
{
    // Memory changes before the lock is tried, so this process sees the new value even when the
    // save fails and gives false.
    m_values[key] = value;
    // The customer display runs as a second process over the same file. Under a lock shared by
    // every writer, take the other keys as they are on disk now and change only this one: a late
    // write by one process never puts back a value the other has changed since.
    QLockFile lock(m_path + QStringLiteral(".lock"));
    if (!lockWithin(lock, kLockWaitMs)) {
        LogService::error(QStringLiteral("The preference file %1 is locked by another writer; \"%2\" was not saved")
                              .arg(m_path, key));
        return false;
    }
    // With a=1, b=1 in memory and a=1, b=2 on disk, putting a=5 keeps 5 for a, takes 2 for b and
    // writes both. Keys absent from the disk stay as they are in memory.
    if (auto onDisk = readValues()) {
        for (auto& [diskKey, diskValue] : *onDisk)
            if (diskKey != key) m_values[diskKey] = std::move(diskValue);
    }
    return write();
}

std::optional<std::map<QString, PreferenceFile::Value>> PreferenceFile::readValues() const
{
    QFile in(m_path);
    if (!in.exists() || !in.open(QIODevice::ReadOnly)) return std::nullopt;
    QString problem;
    return parseValues(in.readAll(), problem);
}

bool PreferenceFile::write() const
{
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    for (const auto& [key, value] : m_values) {
        auto& slot = j[key.toStdString()];
        if (const auto* s = std::get_if<QString>(&value))
            slot = s->toStdString();
        else if (const auto* i = std::get_if<qint64>(&value))
            slot = *i;
        else
            slot = std::get<bool>(value);
    }
    const std::string text = j.dump(2);

    // QSaveFile writes to a temporary file and commit() renames it into place, so a failure midway
    // leaves the old file whole.
    QSaveFile out(m_path);
    if (!out.open(QIODevice::WriteOnly)) return false;
#ifdef Q_OS_UNIX
    // The rights are narrowed while the temporary file is still empty, before any value is in it;
    // if that fails, nothing is saved.
    if (::fchmod(out.handle(), S_IRUSR | S_IWUSR) != 0) {
        out.cancelWriting();
        return false;
    }
#else
    out.setPermissions(kOwnerOnly);
#endif
    if (out.write(text.data(), qint64(text.size())) != qint64(text.size())) {
        out.cancelWriting();
        return false;
    }
    return out.commit();
}

// --- SpUtil ---

QCoro::Task<SpUtil*> SpUtil::getInstance()
{
    auto& s = store();
    if (s.instance) co_return s.instance;
    co_await s.lock.lock();
    // Checked again after the wait: another caller may have opened the store meanwhile.
    if (!s.instance) {
        auto* instance = new SpUtil;  // lives for the process
        co_await instance->_init();
        // Set only once _init() is done, so the early return above cannot hand out a store that is
        // still loading.
        s.instance = instance;
    }
    s.lock.unlock();
    co_return s.instance;
}

QCoro::Task<> SpUtil::_init()
{
    const QString path = storePath();
    // Reading the file may be slow on a device's flash storage: keep it off the UI thread.
    // (Awaiting a QThread's "finished" can miss it: the signal may come before isFinished() turns true.)
    std::function<std::shared_ptr<PreferenceFile>()> read = [path] {
        return std::shared_ptr<PreferenceFile>(PreferenceFile::open(path));
    };
    auto reading = tillprint::runOnWorker(std::move(read));
    auto opened = co_await reading;
    if (!opened->problem().isEmpty()) LogService::error(opened->problem());
    store().file = std::move(opened);
}

QString SpUtil::getString(const QString& key, const QString& defValue)
{
    return typedRead<QString>(key, defValue);
}

bool SpUtil::getBool(const QString& key, bool defValue)
{
    return typedRead<bool>(key, defValue);
}

qint64 SpUtil::getInt(const QString& key, qint64 defValue)
{
    return typedRead<qint64>(key, defValue);
}

std::optional<Json> SpUtil::getObjectAwait(const QString& key)
{
    // Checked first because getString() gives empty text on a closed store, which would look like
    // an absent record.
    if (!store().file) return Json::object();
    const QString text = getString(key);
    if (text.isEmpty()) return std::nullopt;
    Json j = Json::parse(text.toStdString());
    if (!j.is_object())
        throw PreferenceTypeError(
            QStringLiteral("Preference \"%1\" does not hold a JSON object").arg(key).toStdString());
    return j;
}

QCoro::Task<bool> SpUtil::putString(const QString& key, const QString& value)
{
    return typedWrite(key, value);
}

QCoro::Task<bool> SpUtil::putBool(const QString& key, bool value)
{
    return typedWrite(key, value);
}

QCoro::Task<bool> SpUtil::putInt(const QString& key, qint64 value)
{
    return typedWrite(key, value);
}

QCoro::Task<bool> SpUtil::putObjectText(const QString& key, const QString& jsonText)
{
    return typedWrite(key, jsonText);
}

QString SpUtil::jsonText(const Json& j)
{
    return QString::fromStdString(j.dump());
}

// Takes effect at the next opening; a file already open keeps the path it was opened with.
void SpUtil::setStorePath(const QString& path)
{
    store().path = path;
}

QString SpUtil::storePath()
{
    if (!store().path.isEmpty()) return store().path;
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/preferences.json");
}

bool SpUtil::isOpen()
{
    return store().file != nullptr;
}

const PreferenceFile* SpUtil::file()
{
    return store().file.get();
}

// Keeps the path, so the same file is read again. Pointers obtained earlier from getInstance()
// must not be used afterwards.
void SpUtil::resetForTesting()
{
    auto& s = store();
    delete s.instance;
    s.instance = nullptr;
    s.file.reset();
}
