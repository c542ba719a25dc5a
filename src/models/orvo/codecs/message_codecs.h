#pragma once

// Field codecs shared by the order-server and cloud records. Include from .cpp files only,
// after models/record_impl.h.

#include <optional>

#include "models/record_impl.h"
#include "utils/date_time.h"

namespace kv {

// A value that must be a JSON object (text keys, any values).
struct ObjectCodec {
    static void read(const Json& j, Json& out)
    {
        if (!j.is_object()) failKind("an object", j);
        out = j;
    }
    static void read(const Json& j, std::optional<Json>& out)
    {
        if (j.is_null()) {
            out.reset();
            return;
        }
        Json v;
        read(j, v);
        out = std::move(v);
    }
    static Json write(const Json& v) { return v; }
    static Json write(const std::optional<Json>& v) { return v ? *v : Json(nullptr); }
    static QString text(const Json& v) { return jsonText(v); }
    static QString text(const std::optional<Json>& v) { return v ? jsonText(*v) : QStringLiteral("null"); }
};

// A list whose every element is a JSON object.
struct ObjectListCodec {
    static void read(const Json& j, QList<Json>& out)
    {
        if (!j.is_array()) failKind("a list", j);
        out.clear();
        out.reserve(qsizetype(j.size()));
        std::size_t i = 0;
        for (const auto& e : j) {
            if (!e.is_object()) {
                try {
                    failKind("an object", e);
                } catch (const JsonReadError& err) {
                    detail::rethrowUnder(err, nullptr, "[" + std::to_string(i) + "]");
                }
            }
            out.push_back(e);
            ++i;
        }
    }
    static Json write(const QList<Json>& v)
    {
        Json arr = Json::array();
        for (const auto& e : v) arr.push_back(e);
        return arr;
    }
    static QString text(const QList<Json>& v) { return Codec<QList<Json>>::text(v); }
};

// Reward rows carry their time either as ISO-8601 or as "MM/dd/yyyy HH:mm:ss"; the second form
// has no zone and stands for UTC when `usFormIsUtc`, else for local time.
std::optional<DateTime> parseUsDateTime(const QString& text, bool isUtc);
std::optional<DateTime> parseEitherDateTime(const QString& text, bool usFormIsUtc);

}  // namespace kv
