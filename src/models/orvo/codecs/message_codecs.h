#pragma once

// Field codecs shared by the order-server and cloud records. Include from .cpp files only,
// after models/record_impl.h.

#include <optional>

#include "models/record_impl.h"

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

// A date-time that arrives either as ISO-8601 or as "MM/dd/yyyy HH:mm:ss" (local time).
// Written as ISO-8601.
std::optional<DateTime> parseUsDateTime(const QString& text);
std::optional<DateTime> parseEitherDateTime(const QString& text);

struct EitherDateCodec {
    static void read(const Json& j, DateTime& out)
    {
        if (!j.is_string()) failKind("a date-time text", j);
        auto parsed = parseEitherDateTime(fromStd(j.get_ref<const std::string&>()));
        if (!parsed) failKind("a date-time", j);
        out = *parsed;
    }
    static void read(const Json& j, std::optional<DateTime>& out)
    {
        if (j.is_null()) {
            out.reset();
            return;
        }
        DateTime v;
        read(j, v);
        out = v;
    }
    static Json write(const DateTime& v) { return Codec<DateTime>::write(v); }
    static Json write(const std::optional<DateTime>& v) { return v ? write(*v) : Json(nullptr); }
    static QString text(const DateTime& v) { return Codec<DateTime>::text(v); }
    static QString text(const std::optional<DateTime>& v) { return v ? text(*v) : QStringLiteral("null"); }
};

}  // namespace kv
