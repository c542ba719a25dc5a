/*
 * Provides the maps side of a test: canned replies, a fake server in place of the maps host and a
 * key file that the program finds through an environment variable. start must succeed before a
 * page or service uses maps, and stop must follow, because the overrides and the variable outlast
 * the struct.
 */
#pragma once

// The maps web services as a fake on 127.0.0.1 (HTTPS with the test certificate), the
// program's suggestion key in a file of the test's own, and the store's key in the applied
// configuration.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <memory>

#include <QFile>
#include <QTemporaryDir>

#include "models/orvo/data/data.h"
#include "services/cloud/cloud_client.h"
#include "services/maps/maps_service.h"
#include "support/fake_cloud.h"
#include "support/store_snapshot_support.h"
#include "support/test_util.h"

namespace mapstest {

inline FakeOrderServer::Answer json(const Json& body, int status = 200)
{
    return FakeOrderServer::Answer::json(status, QByteArray::fromStdString(body.dump()));
}

// A reply with a single match; the coordinates sit at results[0].geometry.location.
inline Json geocodeAnswer(double lat, double lng)
{
    return {{"results", Json::array({{{"geometry", {{"location", {{"lat", lat}, {"lng", lng}}}}}}})}, {"status", "OK"}};
}

struct MapsSetUp {
    FakeCloud maps;
    QTemporaryDir dir;

    bool start()
    {
        if (!maps.start() || !dir.isValid()) return false;
        cloud::setBaseUrlOverride(cloud::Host::Maps, maps.url());
        // The site host gets a made-up address, not the fake's, so that links to it have a fixed,
        // predictable start.
        cloud::setBaseUrlOverride(cloud::Host::MapsSite, QStringLiteral("https://maps.example"));
        return writeKey(QStringLiteral("auto-key"));
    }
    void stop()
    {
        cloud::setBaseUrlOverride(cloud::Host::Maps, std::nullopt);
        cloud::setBaseUrlOverride(cloud::Host::MapsSite, std::nullopt);
        qunsetenv(maps::kKeyFileEnvironment);
    }
    // Can be called again to replace the key. The permissions are a parameter so that a test can
    // also write a file that others may read.
    bool writeKey(const QString& key,
                  QFileDevice::Permissions permissions = QFileDevice::ReadOwner | QFileDevice::WriteOwner)
    {
        const QString path = dir.filePath(QStringLiteral("maps_key"));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
        file.write(key.toUtf8() + "\n");
        file.close();
        // Set after writing, so that a mode without write permission does not stop the write
        // itself.
        file.setPermissions(permissions);
        qputenv(maps::kKeyFileEnvironment, path.toUtf8());
        return true;
    }
    // The store configuration with this maps key (none: without one).
    static void useStoreKey(std::optional<QString> key)
    {
        // Starts from an empty Data, so staff and other settings applied earlier are gone
        // afterwards.
        auto data = std::make_shared<Data>();
        data->googleMapKey = std::move(key);
        testutil::applyStoreData(data);
    }
    // Compares the path exactly and keeps the order in which the requests were recorded.
    QList<FakeOrderServer::Request> requestsTo(const QByteArray& path) const
    {
        QList<FakeOrderServer::Request> out;
        for (const auto& r : maps.requests())
            if (r.rawPath == path) out << r;
        return out;
    }
};

}  // namespace mapstest
