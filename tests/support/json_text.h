#pragma once

// JSON text for the fakes and fixtures: documents written compact, and read back as the
// program's own JSON value.

#include <nlohmann/json.hpp>

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>

#include "models/record.h"

namespace testutil {

inline QByteArray compact(const QJsonObject& o)
{
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}
inline QByteArray compact(const QJsonArray& a)
{
    return QJsonDocument(a).toJson(QJsonDocument::Compact);
}
inline QByteArray compact(const QJsonValue& v)
{
    return v.isArray() ? compact(v.toArray()) : compact(v.toObject());
}
inline Json parse(const QByteArray& text)
{
    return Json::parse(text.toStdString());
}

}  // namespace testutil
