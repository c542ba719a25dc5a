#pragma once

// An on-disk cache of downloaded pictures: files are fetched over HTTP(S), kept under a name
// made from a hash of their address, counted out of date after a stale period and evicted
// beyond a maximum count (least recently used first).

#include <optional>

#include <QDir>
#include <QHash>
#include <QObject>
#include <QString>

#include <qcorotask.h>

class QNetworkAccessManager;

class ImageCacheManager : public QObject {
    Q_OBJECT
public:
    struct Config {
        QString cacheKey;  // also the name of the index file
        qint64 stalePeriodSeconds = 86400;
        int maxNrOfCacheObjects = 400;
        QString directory;                         // where the files and the index live
        qint64 maxFileBytes = 10LL * 1024 * 1024;  // larger pictures are not kept
        int transferTimeoutMs = 30000;
    };

    explicit ImageCacheManager(Config config, QObject* parent = nullptr);
    ~ImageCacheManager() override;

    // The local file of the picture at the address, fetched when it is missing or out of date.
    // The empty text when it cannot be had (bad address, network failure, too large); an out of
    // date file is still given when refreshing it fails. "asset:images/..." names a picture the
    // program ships (the demo store's): its file under the assets folder, never fetched.
    QCoro::Task<QString> getSingleFile(QString url);

    // The kept file of the address, fresh or not, without fetching; the empty text when none.
    QString cachedFilePath(const QString& url) const;
    bool isFresh(const QString& url) const;
    int fileCount() const { return int(m_entries.size()); }
    void removeFile(const QString& url);
    void emptyCache();

    const Config& config() const { return m_config; }
    // The file name a picture address is kept under.
    static QString fileNameFor(const QString& url);

private:
    struct Entry {
        QString file;
        qint64 fetchedMs = 0;
        qint64 touchedMs = 0;
    };

    QCoro::Task<std::optional<QByteArray>> download(const QString& url);
    void store(const QString& url, const QByteArray& bytes);
    void evict(const QString& keep);
    void loadIndex();
    void saveIndex() const;
    QString indexPath() const;
    QString pathOf(const Entry& e) const { return m_dir.filePath(e.file); }

    Config m_config;
    QDir m_dir;
    QHash<QString, Entry> m_entries;
    QNetworkAccessManager* m_network = nullptr;
};

class MenuItemImageManagerUtils {
public:
    // The process-wide picture cache ("menuImageCache": one day, 400 files), made on first use.
    static ImageCacheManager& instance();
};
