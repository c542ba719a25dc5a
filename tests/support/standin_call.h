#pragma once

// One request as the stand-in's routes read it, and the small readers and writers they share.
// Only the stand-in's own sources include this.

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <QUrlQuery>

#include "support/standin_order_server.h"

struct StandinOrderServer::Call {
    const FakeOrderServer::Request& request;
    QByteArray path;
    QUrlQuery query;
    Json body;
    QString terminal;

    QString arg(const char* key) const { return query.queryItemValue(QString::fromLatin1(key), QUrl::FullyDecoded); }
    bool has(const char* key) const { return query.hasQueryItem(QString::fromLatin1(key)); }
    double number(const char* key) const { return arg(key).toDouble(); }
    // The path after the prefix, decoded.
    QString tail(const char* prefix) const
    {
        return QUrl::fromPercentEncoding(path.mid(qsizetype(qstrlen(prefix))));
    }
    QString text(const char* key) const
    {
        const auto it = body.is_object() ? body.find(key) : body.end();
        return it != body.end() && it->is_string() ? QString::fromStdString(it->get<std::string>()) : QString();
    }
    double real(const char* key) const
    {
        const auto it = body.is_object() ? body.find(key) : body.end();
        return it != body.end() && it->is_number() ? it->get<double>() : 0.0;
    }
};

namespace standin {

inline QByteArray dump(const Json& json) { return QByteArray::fromStdString(json.dump()); }

inline QByteArray message(const QString& text) { return dump(Json{{"message", text.toStdString()}}); }

inline std::optional<QString> textOf(const Json& j, const char* key)
{
    const auto it = j.is_object() ? j.find(key) : j.end();
    if (it == j.end() || !it->is_string()) return std::nullopt;
    return QString::fromStdString(it->get<std::string>());
}

inline std::optional<double> numberOf(const Json& j, const char* key)
{
    const auto it = j.is_object() ? j.find(key) : j.end();
    if (it == j.end() || !it->is_number()) return std::nullopt;
    return it->get<double>();
}

}  // namespace standin
