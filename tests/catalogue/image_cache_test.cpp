/*
 * Tests the image cache against a real HTTP server on the loopback address and a temporary folder.
 * The server counts requests per picture, which is how a test tells a file served from disk from
 * one fetched again. A fixed clock is moved forward by hand to make files stale or to order their
 * last use. The tests cover naming, reuse through the index, eviction, refused addresses, shipped
 * pictures and a failed refresh.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHttpServer>
#include <QHttpServerResponse>
#include <QTemporaryDir>

#include "support/test_util.h"
#include "utils/assets.h"
#include "utils/date_time.h"
#include "utils/image_cache_manager.h"

namespace {

class ImageCache : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The body carries the picture's name, so a test can check that it got the right file. A
        // query string is not part of the route argument, so the count stays under the plain name.
        server.route("/img/<arg>", [this](const QString& name) {
            ++hits[name];
            return QHttpServerResponse("image/png", QByteArray("PNG:") + name.toUtf8());
        });
        server.route("/huge", [] { return QHttpServerResponse("image/png", QByteArray(11 * 1024 * 1024, 'x')); });
        server.route("/missing", [] { return QHttpServerResponse(QHttpServerResponder::StatusCode::NotFound); });
        // Without a port number the system picks a free one, and 0 means that listening failed.
        port = server.listen(QHostAddress::LocalHost);
        ASSERT_NE(port, 0);
        Clock::setCurrent(&clock);
    }
    void TearDown() override { Clock::setCurrent(nullptr); }

    // Caches built from this share the fixture's folder, so a second one can pick up what the
    // first stored. The stale period is one day in seconds.
    ImageCacheManager::Config config(int maxFiles = 3)
    {
        ImageCacheManager::Config c;
        c.cacheKey = QStringLiteral("menuImageCache");
        c.stalePeriodSeconds = 86400;
        c.maxNrOfCacheObjects = maxFiles;
        c.directory = dir.path();
        return c;
    }
    QString url(const char* path) const { return QStringLiteral("http://127.0.0.1:%1%2").arg(port).arg(path); }
    QString fetch(ImageCacheManager& cache, const QString& u)
    {
        // A task that does not finish yields a marker text, so a timeout cannot pass for the empty
        // path that means refusal.
        return testutil::runTask(cache.getSingleFile(u)).value_or(QStringLiteral("<timeout>"));
    }
    static QByteArray contents(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QHttpServer server;
    quint16 port = 0;
    QHash<QString, int> hits;
    QTemporaryDir dir;
    FixedClock clock{DateTime::fromMillisecondsSinceEpoch(1700000000000)};
};

TEST_F(ImageCache, StoresUnderAHashedNameAndServesFromDisk)
{
    ImageCacheManager cache(config());
    // The query tries to climb out of the folder. The stored file must still lie directly in it,
    // under a 64-character name.
    const QString u = url("/img/a.png") + QStringLiteral("?../../etc/passwd");
    const QString path = fetch(cache, u);
    ASSERT_FALSE(path.isEmpty());
    EXPECT_EQ(contents(path), "PNG:a.png");
    EXPECT_EQ(QFileInfo(path).absolutePath(), QDir(dir.path()).absolutePath());
    EXPECT_EQ(QFileInfo(path).fileName(), ImageCacheManager::fileNameFor(u));
    EXPECT_EQ(QFileInfo(path).fileName().size(), 64);

    EXPECT_EQ(fetch(cache, u), path);
    EXPECT_EQ(hits.value("a.png"), 1);

    // A new cache on the same folder finds the file through its index.
    ImageCacheManager again(config());
    EXPECT_EQ(again.cachedFilePath(u), path);
    EXPECT_EQ(fetch(again, u), path);
    EXPECT_EQ(hits.value("a.png"), 1);
}

TEST_F(ImageCache, RefetchesAfterTheStalePeriod)
{
    ImageCacheManager cache(config());
    const QString u = url("/img/b.png");
    ASSERT_FALSE(fetch(cache, u).isEmpty());
    // One second short of the period the file is still served from disk. Two more seconds make it
    // 86401 seconds old, and the read in between has not renewed it, so the next fetch reaches the
    // server.
    clock.set(clock.now().addSeconds(86399));
    fetch(cache, u);
    EXPECT_EQ(hits.value("b.png"), 1);
    clock.set(clock.now().addSeconds(2));
    EXPECT_FALSE(cache.isFresh(u));
    EXPECT_FALSE(fetch(cache, u).isEmpty());
    EXPECT_EQ(hits.value("b.png"), 2);
    EXPECT_TRUE(cache.isFresh(u));
}

TEST_F(ImageCache, EvictsTheLeastRecentlyUsedAndOutOfDateFiles)
{
    // With room for two files, a is stored at 0 s, b at 10 s, a is read again at 20 s and c is
    // stored at 30 s. That last store has to push out b, although a was stored earlier.
    ImageCacheManager cache(config(2));
    const QString a = url("/img/1"), b = url("/img/2"), c = url("/img/3"), d = url("/img/4");
    const QString pathA = fetch(cache, a);
    clock.set(clock.now().addSeconds(10));
    fetch(cache, b);
    clock.set(clock.now().addSeconds(10));
    fetch(cache, a);  // touched again: b is now the least recently used
    clock.set(clock.now().addSeconds(10));
    fetch(cache, c);
    EXPECT_EQ(cache.fileCount(), 2);
    EXPECT_TRUE(cache.cachedFilePath(b).isEmpty());
    EXPECT_EQ(cache.cachedFilePath(a), pathA);

    // A day later every older file is out of date and goes when the next one is stored.
    clock.set(clock.now().addSeconds(86400));
    // Now a was stored 86430 seconds ago and c exactly 86400. Both go, although d and c together
    // would fit the limit of two, so a file aged exactly one period already counts as out of date
    // here.
    fetch(cache, d);
    EXPECT_EQ(cache.fileCount(), 1);
    EXPECT_FALSE(QFile::exists(pathA));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 2);  // d and the index
}

TEST_F(ImageCache, RefusesWhatItCannotKeep)
{
    ImageCacheManager cache(config());
    // An 11 MiB body, a 404 answer, a scheme other than HTTP and a text that is no address all
    // give an empty path and leave no entry behind.
    EXPECT_EQ(fetch(cache, url("/huge")), "");
    EXPECT_EQ(fetch(cache, url("/missing")), "");
    EXPECT_EQ(fetch(cache, QStringLiteral("file:///etc/hostname")), "");
    EXPECT_EQ(fetch(cache, QStringLiteral("not a url")), "");
    EXPECT_EQ(cache.fileCount(), 0);
}

// A shipped picture is given where it lies, and nothing outside the shipped images, however the
// address is written.
TEST_F(ImageCache, GivesShippedPicturesOnlyFromTheImagesFolder)
{
    ImageCacheManager cache(config());
    EXPECT_EQ(fetch(cache, QStringLiteral("asset:images/cash.png")), assetPath(QStringLiteral("images/cash.png")));
    // A ".." is accepted as long as the resolved path stays inside the images folder, and the
    // result is the plain path.
    EXPECT_EQ(fetch(cache, QStringLiteral("asset:images/tags/../cash.png")),
              assetPath(QStringLiteral("images/cash.png")));
    // The refused addresses are a missing picture, two ways out of the folder (plain and
    // percent-encoded), places outside it, an empty path and the folder itself.
    for (const char* refused : {"asset:images/none.png", "asset:images/../demo_data/demo_data.json",
                                "asset:images/%2E%2E/demo_data/demo_data.json", "asset:/etc/hostname",
                                "asset:translations/en_US.json", "asset:", "asset:images"})
        EXPECT_EQ(fetch(cache, QString::fromLatin1(refused)), "") << refused;
    EXPECT_EQ(cache.fileCount(), 0) << "a shipped picture is not copied into the cache";
}

TEST_F(ImageCache, KeepsTheOldFileWhenTheRefreshFails)
{
    quint16 deadPort = 0;
    QString u;
    {
        // Server and first cache live only in this block. After it nothing answers on the port,
        // and the second cache knows the picture only from the folder.
        QHttpServer temp;
        temp.route("/pic", [] { return QHttpServerResponse("image/png", QByteArray("OLD")); });
        deadPort = temp.listen(QHostAddress::LocalHost);
        u = QStringLiteral("http://127.0.0.1:%1/pic").arg(deadPort);
        ImageCacheManager cache(config());
        ASSERT_FALSE(fetch(cache, u).isEmpty());
    }
    // 90000 seconds is past the one-day period, so the second cache has cause to refresh and must
    // fall back on the old file when that fails.
    clock.set(clock.now().addSeconds(90000));
    ImageCacheManager cache(config());
    const QString path = fetch(cache, u);
    EXPECT_EQ(contents(path), "OLD");
}

}  // namespace
