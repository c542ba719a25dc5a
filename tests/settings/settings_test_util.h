/*
 * Gives the settings tests parsed JSON literals and raw fixture bytes from settings/; malformed
 * literals throw.
 */
#pragma once

#include "support/test_paths.h"

#include <nlohmann/json.hpp>

#include <QFile>
#include <QString>

#include "models/record.h"
#include "support/test_paths.h"

namespace settingstest {

inline Json parse(const char* text)
{
    return Json::parse(text);
}

inline QString fixturePath(const QString& name)
{
    return testutil::testDataPath(QStringLiteral("settings/") + name);
}

inline QByteArray readFixture(const QString& name)
{
    QFile f(fixturePath(name));
    // An unopenable file yields the same empty bytes as an empty one.
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

}  // namespace settingstest
