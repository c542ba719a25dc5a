/*
 * Gives the routes two ways to read a request. The members of the call struct turn a missing or
 * wrongly typed value into an empty string or zero, for routes that need no distinction. The free
 * functions work on any JSON object and return nullopt instead, so that a value not sent stays
 * apart from one sent empty or as zero. The line-edit reader is built on the second kind.
 */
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

#include "models/orvo/order_detail/update_detail_request.h"
#include "support/standin_order_server.h"

// Holds the request by reference, so it must not outlive the request it was made from.
struct StandinOrderServer::Call {
    const FakeOrderServer::Request& request;
    QByteArray path;
    QUrlQuery query;
    Json body;
    QString terminal;

    // Empty both for a missing key and for an empty value; has() tells the two apart.
    QString arg(const char* key) const { return query.queryItemValue(QString::fromLatin1(key), QUrl::FullyDecoded); }
    bool has(const char* key) const { return query.hasQueryItem(QString::fromLatin1(key)); }
    // Zero when the parameter is missing or is not a number.
    double number(const char* key) const { return arg(key).toDouble(); }
    // The path after the prefix, decoded.
    QString tail(const char* prefix) const { return QUrl::fromPercentEncoding(path.mid(qsizetype(qstrlen(prefix)))); }
    QString text(const char* key) const
    {
        // A body that is not an object is treated as one without the key, so routes need not check
        // its shape first.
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

inline QByteArray dump(const Json& json)
{
    return QByteArray::fromStdString(json.dump());
}

inline QByteArray message(const QString& text)
{
    return dump(Json{{"message", text.toStdString()}});
}

// Nullopt for a missing key, a non-string value or a `j` that is not an object; an empty string
// that was sent comes back as an empty string.
inline std::optional<QString> textOf(const Json& j, const char* key)
{
    const auto it = j.is_object() ? j.find(key) : j.end();
    if (it == j.end() || !it->is_string()) return std::nullopt;
    return QString::fromStdString(it->get<std::string>());
}

// Takes JSON numbers only: 12 is read, while "12" in quotes gives nullopt.
inline std::optional<double> numberOf(const Json& j, const char* key)
{
    const auto it = j.is_object() ? j.find(key) : j.end();
    if (it == j.end() || !it->is_number()) return std::nullopt;
    return it->get<double>();
}

// One entry of a line edit, as the terminals send it.
inline UpdateDetailRequest entryOf(const Json& j)
{
    UpdateDetailRequest e;
    e.itemID = textOf(j, "itemID");
    e.itemType = textOf(j, "itemType");
    e.detailParentID = textOf(j, "detailParentID");
    e.requestType = textOf(j, "requestType");
    e.note = textOf(j, "note");
    e.price = numberOf(j, "price");
    // Set only when a number was sent, otherwise the request's own default stays. The cast drops
    // any fraction, so 2.9 becomes 2; seat and requestID are read the same way.
    if (const auto q = numberOf(j, "quantity")) e.quantity = int(*q);
    if (const auto seat = numberOf(j, "seat")) e.seat = int(*seat);
    e.name = textOf(j, "name");
    e.prefix = textOf(j, "prefix");
    if (const auto id = numberOf(j, "requestID")) e.requestID = int(*id);
    e.discountType = textOf(j, "discountType");
    e.value = numberOf(j, "value");
    e.surchargeName = textOf(j, "surchargeName");
    e.surchargeType = textOf(j, "surchargeType");
    e.staff = textOf(j, "staff");
    e.ptn = numberOf(j, "ptn");
    return e;
}

}  // namespace standin
