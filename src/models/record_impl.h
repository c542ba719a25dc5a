#pragma once

// Implementation side of the record kit. Include only from .cpp files: it pulls in the whole of
// nlohmann-json and the field machinery.
//
//   // order_tax.cpp
//   #include "models/general/order/order_tax.h"
//   #include "models/record_impl.h"
//
//   KV_RECORD(OrderTax,
//             KV_FIELD(id).required(),
//             KV_FIELD(taxName, "tax_name"),      // a key that is not the member's name
//             KV_FIELD(amount).orElse(0.0),
//             KV_FIELD(cardNumber).last4())
//
// Reading: an absent key and a JSON null read alike; the field then keeps the value the
// default-constructed record gives it (or the `orElse` value), and a `required()` field fails
// the read. A value of the wrong JSON kind fails the read. Integer fields accept any number and
// cut it toward zero; a number their type cannot hold fails the read. Real fields accept
// integers. Unknown keys are ignored.
// Writing: every field in list order, absent optionals as null (unless `omitIfAbsent()`),
// reals always as reals ("5.0").
// Text form: "Name(field: value, ...)"; `hidden()` fields are left out, `last4()` fields show
// only their last four characters.

#include "models/record.h"

#include <nlohmann/json.hpp>

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include <QList>
#include <QString>
#include <QStringList>

#include "utils/date_time.h"

namespace nlohmann {
template <>
struct adl_serializer<QString> {
    static void to_json(ordered_json& j, const QString& s) { j = s.toStdString(); }
    static void to_json(json& j, const QString& s) { j = s.toStdString(); }
    static void from_json(const ordered_json& j, QString& s)
    {
        const auto& str = j.get_ref<const std::string&>();
        s = QString::fromUtf8(str.data(), qsizetype(str.size()));
    }
    static void from_json(const json& j, QString& s)
    {
        const auto& str = j.get_ref<const std::string&>();
        s = QString::fromUtf8(str.data(), qsizetype(str.size()));
    }
};
}  // namespace nlohmann

namespace kv {

[[noreturn]] void failKind(const char* expected, const Json& got);
QString realText(double v);     // shortest round-trip text, "5.0" for whole numbers
QString jsonText(const Json& j);  // compact JSON text

// Whole numbers from any JSON number, reals cut toward zero. A value outside [lo, hi] fails the
// read rather than wrapping.
std::int64_t readSigned(const Json& j, std::int64_t lo, std::int64_t hi);
std::uint64_t readUnsigned(const Json& j, std::uint64_t hi);

inline QString fromStd(const std::string& s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }

template <class T, class = void>
struct Codec;

template <class T, class = void>
struct IsRecord : std::false_type {};
template <class T>
struct IsRecord<T, std::void_t<decltype(T::fromJson(std::declval<const Json&>()))>> : std::true_type {};

template <>
struct Codec<bool> {
    static void read(const Json& j, bool& out)
    {
        if (!j.is_boolean()) failKind("a flag", j);
        out = j.get<bool>();
    }
    static Json write(bool v) { return v; }
    static QString text(bool v) { return v ? QStringLiteral("true") : QStringLiteral("false"); }
};

template <class I>
struct Codec<I, std::enable_if_t<std::is_integral_v<I> && !std::is_same_v<I, bool>>> {
    static void read(const Json& j, I& out)
    {
        if constexpr (std::is_signed_v<I>)
            out = static_cast<I>(readSigned(j, std::numeric_limits<I>::min(), std::numeric_limits<I>::max()));
        else
            out = static_cast<I>(readUnsigned(j, std::numeric_limits<I>::max()));
    }
    static Json write(I v) { return v; }
    static QString text(I v) { return QString::number(v); }
};

template <>
struct Codec<double> {
    static void read(const Json& j, double& out)
    {
        if (!j.is_number()) failKind("a number", j);
        out = j.get<double>();
    }
    static Json write(double v) { return v; }
    static QString text(double v) { return realText(v); }
};

template <>
struct Codec<QString> {
    static void read(const Json& j, QString& out)
    {
        if (!j.is_string()) failKind("a text", j);
        const auto& s = j.get_ref<const std::string&>();
        out = QString::fromUtf8(s.data(), qsizetype(s.size()));
    }
    static Json write(const QString& v) { return v.toStdString(); }
    static QString text(const QString& v) { return v; }
};

template <>
struct Codec<Json> {
    static void read(const Json& j, Json& out) { out = j; }
    static Json write(const Json& v) { return v; }
    static QString text(const Json& v) { return jsonText(v); }
};

template <>
struct Codec<DateTime> {
    static void read(const Json& j, DateTime& out)
    {
        if (!j.is_string()) failKind("a date-time text", j);
        auto parsed = DateTime::parse(fromStd(j.get_ref<const std::string&>()));
        if (!parsed) failKind("an ISO-8601 date-time", j);
        out = *parsed;
    }
    static Json write(const DateTime& v) { return v.toIso8601String().toStdString(); }
    static QString text(const DateTime& v) { return v.toIso8601String(); }
};

template <class T>
struct Codec<T, std::enable_if_t<IsRecord<T>::value>> {
    static void read(const Json& j, T& out)
    {
        if (!j.is_object()) failKind("an object", j);
        out = T::fromJson(j);
    }
    static Json write(const T& v) { return v.toJson(); }
    static QString text(const T& v) { return v.toString(); }
};

// Records that are only sent nest in other records the same way, writer only.
template <class T, class = void>
struct IsWriterOnly : std::false_type {};
template <class T>
struct IsWriterOnly<T, std::void_t<decltype(std::declval<const T&>().toJson())>>
    : std::bool_constant<!IsRecord<T>::value> {};

template <class T>
struct Codec<T, std::enable_if_t<IsWriterOnly<T>::value>> {
    static Json write(const T& v) { return v.toJson(); }
    static QString text(const T& v) { return v.toString(); }
};

template <class T>
struct Codec<std::optional<T>> {
    static void read(const Json& j, std::optional<T>& out)
    {
        if (j.is_null()) {
            out.reset();
            return;
        }
        T v{};
        Codec<T>::read(j, v);
        out = std::move(v);
    }
    static Json write(const std::optional<T>& v) { return v ? Codec<T>::write(*v) : Json(nullptr); }
    static QString text(const std::optional<T>& v) { return v ? Codec<T>::text(*v) : QStringLiteral("null"); }
};

// Shared records (compared by identity). A null reads as no object.
template <class T>
struct Codec<std::shared_ptr<T>> {
    static void read(const Json& j, std::shared_ptr<T>& out)
    {
        if (j.is_null()) {
            out.reset();
            return;
        }
        auto v = std::make_shared<T>();
        Codec<T>::read(j, *v);
        out = std::move(v);
    }
    static Json write(const std::shared_ptr<T>& v) { return v ? Codec<T>::write(*v) : Json(nullptr); }
    static QString text(const std::shared_ptr<T>& v) { return v ? Codec<T>::text(*v) : QStringLiteral("null"); }
};

namespace detail {
// Rethrows a nested failure with its place in the outer value: `record` (when given) becomes the
// outermost record name, `prefix` is put before the path.
[[noreturn]] void rethrowUnder(const JsonReadError& e, const char* record, const std::string& prefix);
}  // namespace detail

template <class T>
struct IsSharedPtr : std::false_type {};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};

template <class List>
struct ListCodec {
    using T = typename List::value_type;
    static void read(const Json& j, List& out)
    {
        if (!j.is_array()) failKind("a list", j);
        out.clear();
        out.reserve(static_cast<qsizetype>(j.size()));
        std::size_t i = 0;
        for (const auto& e : j) {
            try {
                if constexpr (IsSharedPtr<T>::value) {
                    if (e.is_null()) failKind("an object", e);  // a list holds no empty slots
                }
                T v{};
                Codec<T>::read(e, v);
                out.push_back(std::move(v));
            } catch (const JsonReadError& err) {
                detail::rethrowUnder(err, nullptr, "[" + std::to_string(i) + "]");
            }
            ++i;
        }
    }
    static Json write(const List& v)
    {
        Json arr = Json::array();
        for (const auto& e : v) arr.push_back(Codec<T>::write(e));
        return arr;
    }
    static QString text(const List& v)
    {
        QString s = QStringLiteral("[");
        bool first = true;
        for (const auto& e : v) {
            if (!first) s += QStringLiteral(", ");
            first = false;
            s += Codec<T>::text(e);
        }
        return s + QLatin1Char(']');
    }
};

template <class T>
struct Codec<QList<T>> : ListCodec<QList<T>> {};
template <class T>
struct Codec<std::vector<T>> : ListCodec<std::vector<T>> {};

// Text-keyed map written as a JSON object in key order.
template <class V>
struct Codec<std::map<QString, V>> {
    static void read(const Json& j, std::map<QString, V>& out)
    {
        if (!j.is_object()) failKind("an object", j);
        out.clear();
        for (auto it = j.begin(); it != j.end(); ++it) {
            V v{};
            try {
                Codec<V>::read(it.value(), v);
            } catch (const JsonReadError& err) {
                detail::rethrowUnder(err, nullptr, "." + it.key());
            }
            out.emplace(fromStd(it.key()), std::move(v));
        }
    }
    static Json write(const std::map<QString, V>& v)
    {
        Json o = Json::object();
        for (const auto& [k, e] : v) o[k.toStdString()] = Codec<V>::write(e);
        return o;
    }
    static QString text(const std::map<QString, V>& v)
    {
        QString s = QStringLiteral("{");
        bool first = true;
        for (const auto& [k, e] : v) {
            if (!first) s += QStringLiteral(", ");
            first = false;
            s += k + QStringLiteral(": ") + Codec<V>::text(e);
        }
        return s + QLatin1Char('}');
    }
};

enum class TextMode : std::uint8_t { Plain, Hidden, Last4 };

QString lastFour(const QString& s);

template <class R, class M, class C = Codec<M>>
struct Field {
    using Record = R;
    using Member = M;
    using CodecType = C;

    M R::*member;
    const char* key;
    const char* name;
    bool isRequired = false;
    bool omitAbsent = false;
    TextMode textMode = TextMode::Plain;
    std::optional<M> missing;
    const char* altKey = nullptr;

    // Absence or null fails the read.
    Field required() const
    {
        Field f = *this;
        f.isRequired = true;
        return f;
    }
    // Absence or null gives this value instead of the record's default member value.
    Field orElse(M v) const
    {
        Field f = *this;
        f.missing = std::move(v);
        return f;
    }
    // The key is left out of the written JSON when the value is absent (null).
    Field omitIfAbsent() const
    {
        Field f = *this;
        f.omitAbsent = true;
        return f;
    }
    // Secrets and personal data: left out of the text form.
    Field hidden() const
    {
        Field f = *this;
        f.textMode = TextMode::Hidden;
        return f;
    }
    // Card and gift-card numbers: only the last four characters in the text form.
    Field last4() const
    {
        Field f = *this;
        f.textMode = TextMode::Last4;
        return f;
    }
    // Another codec for this field (a second date form, a number sent as text, ...).
    template <class C2>
    Field<R, M, C2> codec() const
    {
        return Field<R, M, C2>{member, key, name, isRequired, omitAbsent, textMode, missing, altKey};
    }
    // A second key read when the first is missing or null (identifiers sent as "...Id" or "...ID").
    // The writer always uses the first key.
    Field orKey(const char* second) const
    {
        Field f = *this;
        f.altKey = second;
        return f;
    }

    void readValue(const Json& v, R& r) const
    {
        if (v.is_null()) {
            readMissing(r);
            return;
        }
        C::read(v, r.*member);
    }
    void readMissing(R& r) const
    {
        if (isRequired) throw JsonReadError("missing required key");
        if (missing) r.*member = *missing;
        // otherwise the freshly constructed record keeps its default member value
    }
    bool isAbsent(const R& r) const
    {
        if constexpr (requires(const M& m) { static_cast<bool>(m); m.has_value(); }) return !(r.*member).has_value();
        else if constexpr (requires(const M& m) { m == nullptr; }) return r.*member == nullptr;
        else return false;
    }
};

template <class R, class M>
Field<R, M> makeField(M R::*m, const char* key, const char* name)
{
    Field<R, M> f{m, key, name, false, false, TextMode::Plain, std::nullopt, nullptr};
    return f;
}

namespace detail {

struct KeyIndex {
    std::vector<std::string_view> keys;
    std::unordered_map<std::string_view, int> byKey;
    std::unordered_map<std::string_view, int> byAltKey;  // second keys of `orKey` fields
    int find(std::string_view key, int hint) const
    {
        if (hint >= 0 && hint < int(keys.size()) && keys[std::size_t(hint)] == key) return hint;
        auto it = byKey.find(key);
        return it == byKey.end() ? -1 : it->second;
    }
};

template <class Tup, std::size_t... I>
KeyIndex makeIndex(const Tup& t, std::index_sequence<I...>)
{
    KeyIndex idx;
    idx.keys = {std::string_view(std::get<I>(t).key)...};
    for (std::size_t i = 0; i < idx.keys.size(); ++i) idx.byKey.emplace(idx.keys[i], int(i));
    const std::array<const char*, sizeof...(I)> alts{std::get<I>(t).altKey...};
    for (std::size_t i = 0; i < alts.size(); ++i)
        if (alts[i]) idx.byAltKey.emplace(std::string_view(alts[i]), int(i));
    return idx;
}

template <std::size_t I, class Tup, class R>
void readAt(const Tup& t, const Json& v, R& r)
{
    std::get<I>(t).readValue(v, r);
}
template <std::size_t I, class Tup, class R>
void missingAt(const Tup& t, R& r)
{
    std::get<I>(t).readMissing(r);
}

template <class Tup, class R, std::size_t... I>
void readRecordImpl(const Json& j, R& r, const Tup& t, const KeyIndex& idx, const char* recordName,
                    std::index_sequence<I...>)
{
    constexpr std::size_t N = sizeof...(I);
    using ReadFn = void (*)(const Tup&, const Json&, R&);
    using MissFn = void (*)(const Tup&, R&);
    static constexpr std::array<ReadFn, N> readers{&readAt<I, Tup, R>...};
    static constexpr std::array<MissFn, N> missers{&missingAt<I, Tup, R>...};
    if (!j.is_object()) {
        try {
            failKind("an object", j);
        } catch (const JsonReadError& e) {
            rethrowUnder(e, recordName, "");
        }
    }
    std::array<bool, N> seen{};
    std::array<const Json*, N> second{};
    int hint = 0;
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& key = it.key();
        const int f = idx.find(key, hint);
        if (f < 0) {
            if (!idx.byAltKey.empty()) {
                auto a = idx.byAltKey.find(key);
                if (a != idx.byAltKey.end() && !second[std::size_t(a->second)]) second[std::size_t(a->second)] = &it.value();
            }
            continue;
        }
        hint = f + 1;
        if (seen[std::size_t(f)]) continue;  // a repeated key: the first one counts
        if (it.value().is_null() && !idx.byAltKey.empty()) continue;  // the second key may still hold a value
        seen[std::size_t(f)] = true;
        try {
            readers[std::size_t(f)](t, it.value(), r);
        } catch (const JsonReadError& e) {
            rethrowUnder(e, recordName, "." + key);
        }
    }
    for (std::size_t f = 0; f < N; ++f) {
        if (seen[f]) continue;
        if (second[f] && !second[f]->is_null()) {
            try {
                readers[f](t, *second[f], r);
            } catch (const JsonReadError& e) {
                rethrowUnder(e, recordName, "." + std::string(idx.keys[f]));
            }
            continue;
        }
        try {
            missers[f](t, r);
        } catch (const JsonReadError& e) {
            rethrowUnder(e, recordName, std::string(".") + idx.keys[f].data());
        }
    }
}

template <class R, class Tup>
void readRecord(const Json& j, R& r, const Tup& t, const KeyIndex& idx, const char* recordName)
{
    readRecordImpl(j, r, t, idx, recordName, std::make_index_sequence<std::tuple_size_v<Tup>>{});
}

template <class R, class Tup>
Json writeRecord(const R& r, const Tup& t)
{
    Json o = Json::object();
    std::apply(
        [&](const auto&... f) {
            (
                [&] {
                    if (f.omitAbsent && f.isAbsent(r)) return;
                    o.emplace(f.key, std::decay_t<decltype(f)>::CodecType::write(r.*(f.member)));
                }(),
                ...);
        },
        t);
    return o;
}

template <class R, class Tup>
QString textRecord(const R& r, const Tup& t, const char* recordName)
{
    QString s = QString::fromLatin1(recordName) + QLatin1Char('(');
    bool first = true;
    std::apply(
        [&](const auto&... f) {
            (
                [&] {
                    if (f.textMode == TextMode::Hidden) return;
                    if (!first) s += QStringLiteral(", ");
                    first = false;
                    s += QString::fromLatin1(f.name) + QStringLiteral(": ");
                    QString v = std::decay_t<decltype(f)>::CodecType::text(r.*(f.member));
                    s += f.textMode == TextMode::Last4 ? lastFour(v) : v;
                }(),
                ...);
        },
        t);
    return s + QLatin1Char(')');
}

}  // namespace detail
}  // namespace kv

// One field of a record, for use inside KV_RECORD: KV_FIELD(member) uses the member's name as
// its key, KV_FIELD(member, "key") another key.
#define KV_FIELD_1(member) ::kv::makeField(&KvSelf::member, #member, #member)
#define KV_FIELD_2(member, key) ::kv::makeField(&KvSelf::member, key, #member)
#define KV_FIELD_PICK(a, b, chosen, ...) chosen
#define KV_FIELD(...) KV_FIELD_PICK(__VA_ARGS__, KV_FIELD_2, KV_FIELD_1, unused)(__VA_ARGS__)

// The field table of a record (and its key index), shared by the definers below.
#define KV_RECORD_FIELDS(T, ...)                                                                   \
    namespace kv_record_##T {                                                                      \
    using KvSelf = T;                                                                              \
    [[maybe_unused]] static const auto& fields()                                                   \
    {                                                                                              \
        static const auto f = std::make_tuple(__VA_ARGS__);                                        \
        return f;                                                                                  \
    }                                                                                              \
    [[maybe_unused]] static const ::kv::detail::KeyIndex& index()                                  \
    {                                                                                              \
        static const auto idx = ::kv::detail::makeIndex(                                           \
            fields(), std::make_index_sequence<std::tuple_size_v<std::decay_t<decltype(fields())>>>{}); \
        return idx;                                                                                \
    }                                                                                              \
    }

// T::fromJson over the field table of KV_RECORD_FIELDS.
#define KV_RECORD_READER(T)                                                                        \
    T T::fromJson(const Json& json)                                                                \
    {                                                                                              \
        T r{};                                                                                     \
        ::kv::detail::readRecord(json, r, kv_record_##T::fields(), kv_record_##T::index(), #T);   \
        return r;                                                                                  \
    }

// Defines T::fromJson and T::toJson from one list of fields, for records whose text form is
// written by hand. T must be a plain name (declare nested types at namespace scope).
#define KV_RECORD_JSON(T, ...)                                                                     \
    KV_RECORD_FIELDS(T, __VA_ARGS__)                                                               \
    KV_RECORD_READER(T)                                                                            \
    Json T::toJson() const { return ::kv::detail::writeRecord(*this, kv_record_##T::fields()); }

// Defines T::fromJson, T::toJson and T::toString from one list of fields.
// T must be a plain name (declare nested types at namespace scope).
#define KV_RECORD(T, ...)                                                                          \
    KV_RECORD_JSON(T, __VA_ARGS__)                                                                 \
    QString T::toString() const                                                                    \
    {                                                                                              \
        return ::kv::detail::textRecord(*this, kv_record_##T::fields(), #T);                       \
    }

// Defines T::toJson and T::toString only, for records that are sent and never read.
#define KV_WRITER(T, ...)                                                                          \
    KV_RECORD_FIELDS(T, __VA_ARGS__)                                                               \
    Json T::toJson() const { return ::kv::detail::writeRecord(*this, kv_record_##T::fields()); }  \
    QString T::toString() const                                                                    \
    {                                                                                              \
        return ::kv::detail::textRecord(*this, kv_record_##T::fields(), #T);                       \
    }
