/*
 * Serves pictures by address from disk, with an in-memory table of entries that a JSON index file
 * mirrors. getSingleFile answers at once for a shipped picture or a fresh kept file; otherwise
 * download fetches the bytes, then store writes the file, records the entry, runs evict and saves
 * the index. The index is read once, in the constructor, and from then on the table decides what
 * is cached: a downloaded file without an entry is not served. The table has no lock, so an
 * instance belongs to one thread.
 */
#include "utils/image_cache_manager.h"
#include "utils/test_hosts.h"

#include <memory>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QSaveFile>
#include <QStandardPaths>
#include <QUrl>

#include <qcoronetworkreply.h>

#include "utils/assets.h"
#include "utils/date_time.h"
#include "utils/log_service.h"
#include "utils/outbound_gate.h"

namespace {
qint64 nowMs()
{
    return Clock::current().now().millisecondsSinceEpoch();
}

// A shipped picture: only what lies under the assets' images folder, whatever the address says.
QString shippedPicture(const QUrl& address)
{
    // Decoding and cleaning come before the prefix test, so "images/%2e%2e/x.png" turns into
    // "x.png" and is refused, as is a path that starts with a slash.
    const QString relative = QDir::cleanPath(address.path(QUrl::FullyDecoded));
    if (QDir::isAbsolutePath(relative) || !relative.startsWith(QLatin1String("images/"))) return {};
    const QString file = assetPath(relative);
    return QFile::exists(file) ? file : QString();
}
}  // namespace

ImageCacheManager::ImageCacheManager(Config config, QObject* parent)
    : QObject(parent),
      m_config(std::move(config)),
      m_dir(m_config.directory),
      m_network(new QNetworkAccessManager(this))
{
    m_dir.mkpath(QStringLiteral("."));
    loadIndex();
}

ImageCacheManager::~ImageCacheManager() = default;

// The SHA-256 in hex gives 64 characters that suit a file name whatever the address holds;
// loadIndex computes it again to check entries.
QString ImageCacheManager::fileNameFor(const QString& url)
{
    return QString::fromLatin1(QCryptographicHash::hash(url.toUtf8(), QCryptographicHash::Sha256).toHex());
}

QString ImageCacheManager::indexPath() const
{
    return m_dir.filePath(m_config.cacheKey + QStringLiteral(".json"));
}

// An entry alone is not enough: the file may have been deleted outside the program, and the empty
// text then makes getSingleFile fetch it again.
QString ImageCacheManager::cachedFilePath(const QString& url) const
{
    const auto it = m_entries.constFind(url);
    if (it == m_entries.constEnd()) return {};
    const QString path = pathOf(*it);
    return QFile::exists(path) ? path : QString();
}

bool ImageCacheManager::isFresh(const QString& url) const
{
    const auto it = m_entries.constFind(url);
    return it != m_entries.constEnd() && nowMs() - it->fetchedMs < m_config.stalePeriodSeconds * 1000;
}

// The address is taken by value because the coroutine and the download it awaits, which only holds
// a reference, still need it after suspending.
QCoro::Task<QString> ImageCacheManager::getSingleFile(QString url)
{
    const QUrl parsed(url);
    if (parsed.isValid() && parsed.scheme() == QLatin1String("asset")) co_return shippedPicture(parsed);
    if (!parsed.isValid() || (parsed.scheme() != QLatin1String("http") && parsed.scheme() != QLatin1String("https")))
        co_return QString();

    QString kept = cachedFilePath(url);
    if (!kept.isEmpty() && isFresh(url)) {
        // The new touch time orders evictions, but it reaches the disk only with the next
        // saveIndex.
        m_entries[url].touchedMs = nowMs();
        co_return kept;
    }

    // The manager can be destroyed while the download is awaited; its members may be used again
    // only if this pointer still holds.
    QPointer<ImageCacheManager> self(this);
    const std::optional<QByteArray> bytes = co_await download(url);
    if (!self) co_return QString();
    // A failed refresh falls back to the out of date file, if storing another picture has not
    // evicted it.
    if (!bytes) co_return cachedFilePath(url);
    store(url, *bytes);
    co_return cachedFilePath(url);
}

QCoro::Task<std::optional<QByteArray>> ImageCacheManager::download(const QString& url)
{
    if (!outboundgate::admit(QStringLiteral("image ") + QUrl(url).host())) co_return std::nullopt;
    QNetworkRequest request{testhosts::dialled(QUrl(url))};
    request.setTransferTimeout(m_config.transferTimeoutMs);
    QNetworkReply* reply = m_network->get(request);
    const qint64 cap = m_config.maxFileBytes;
    auto tooLarge = std::make_shared<bool>(false);
    connect(reply, &QNetworkReply::downloadProgress, reply, [reply, cap, tooLarge](qint64 received, qint64 total) {
        // total is -1 while the size is unknown, so received is tested too. The abort ends the
        // await, and the flag tells this case from a network error.
        if (received > cap || total > cap) {
            *tooLarge = true;
            reply->abort();
        }
    });
    co_await qCoro(reply).waitForFinished();
    reply->deleteLater();
    if (*tooLarge) {
        LogService::info(QStringLiteral("Image not cached, larger than the cache allows: ") + url);
        co_return std::nullopt;
    }
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply->error() != QNetworkReply::NoError || status < 200 || status >= 300) co_return std::nullopt;
    QByteArray body = reply->readAll();
    if (body.size() > cap) co_return std::nullopt;
    co_return body;
}

void ImageCacheManager::store(const QString& url, const QByteArray& bytes)
{
    Entry entry;
    entry.file = fileNameFor(url);
    QSaveFile file(pathOf(entry));
    // QSaveFile replaces its target only on commit, so after a failed write the earlier file and
    // its entry still stand.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        LogService::error(QStringLiteral("Image cache could not write a file: ") + file.errorString());
        return;
    }
    entry.fetchedMs = entry.touchedMs = nowMs();
    m_entries.insert(url, entry);
    evict(url);
    saveIndex();
}

// Drops out of date entries first, then the least recently touched ones down to the limit; keep,
// the entry just stored, survives both passes. With a limit of 400, a 401st entry costs the one
// with the smallest touchedMs.
void ImageCacheManager::evict(const QString& keep)
{
    const qint64 now = nowMs();
    const qint64 staleMs = m_config.stalePeriodSeconds * 1000;
    for (auto it = m_entries.begin(); it != m_entries.end();) {
        if (it.key() != keep && now - it->fetchedMs >= staleMs) {
            QFile::remove(pathOf(*it));
            it = m_entries.erase(it);
        } else {
            ++it;
        }
    }
    // A limit of zero or less counts as one, which leaves room for keep.
    while (m_entries.size() > qMax(1, m_config.maxNrOfCacheObjects)) {
        auto oldest = m_entries.end();
        for (auto it = m_entries.begin(); it != m_entries.end(); ++it) {
            if (it.key() == keep) continue;
            if (oldest == m_entries.end() || it->touchedMs < oldest->touchedMs) oldest = it;
        }
        if (oldest == m_entries.end()) break;
        QFile::remove(pathOf(*oldest));
        m_entries.erase(oldest);
    }
}

void ImageCacheManager::removeFile(const QString& url)
{
    const auto it = m_entries.find(url);
    if (it == m_entries.end()) return;
    QFile::remove(pathOf(*it));
    m_entries.erase(it);
    saveIndex();
}

void ImageCacheManager::emptyCache()
{
    for (const auto& e : std::as_const(m_entries)) QFile::remove(pathOf(e));
    m_entries.clear();
    saveIndex();
}

// A missing or unparsable index leaves the table empty. Nothing is evicted here: old entries wait
// for the next store.
void ImageCacheManager::loadIndex()
{
    QFile file(indexPath());
    if (!file.open(QIODevice::ReadOnly)) return;
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll());
    for (const QJsonValue& v : doc.array()) {
        const QJsonObject o = v.toObject();
        Entry e;
        e.file = o.value(QStringLiteral("file")).toString();
        e.fetchedMs = qint64(o.value(QStringLiteral("fetched")).toDouble());
        e.touchedMs = qint64(o.value(QStringLiteral("touched")).toDouble());
        const QString url = o.value(QStringLiteral("url")).toString();
        // Only names this cache makes: an edited index must not point at other files.
        if (url.isEmpty() || e.file != fileNameFor(url)) continue;
        m_entries.insert(url, e);
    }
}

// A failed write is silent and leaves the former index in place, while the table in memory goes on
// serving.
void ImageCacheManager::saveIndex() const
{
    QJsonArray arr;
    for (auto it = m_entries.constBegin(); it != m_entries.constEnd(); ++it) {
        arr.append(QJsonObject{{QStringLiteral("url"), it.key()},
                               {QStringLiteral("file"), it->file},
                               {QStringLiteral("fetched"), double(it->fetchedMs)},
                               {QStringLiteral("touched"), double(it->touchedMs)}});
    }
    QSaveFile file(indexPath());
    if (!file.open(QIODevice::WriteOnly)) return;
    file.write(QJsonDocument(arr).toJson(QJsonDocument::Compact));
    file.commit();
}

ImageCacheManager& MenuItemImageManagerUtils::instance()
{
    // Made once and never deleted, so it lasts as long as the process. CacheLocation depends on
    // the application name, which must therefore be set before the first call.
    static ImageCacheManager* cache = [] {
        ImageCacheManager::Config config;
        config.cacheKey = QStringLiteral("menuImageCache");
        config.stalePeriodSeconds = 86400;
        config.maxNrOfCacheObjects = 400;
        config.directory =
            QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/menuImageCache");
        return new ImageCacheManager(config);
    }();
    return *cache;
}
