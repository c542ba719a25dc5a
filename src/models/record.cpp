/*
 * Carries the checks and text forms that the record codecs share, and the error they fail with. A
 * failed check throws a JsonReadError that holds only a reason; enclosing lists and records catch
 * it and call rethrowUnder, which puts their own step before the path, so the path grows from the
 * innermost value outwards. The number readers accept a JSON number in whichever form it was
 * stored and return it only when it lies in the caller's range.
 */
#include "models/record.h"

#include "models/record_impl.h"

#include <charconv>
#include <cmath>

#include "utils/bounded_text.h"

namespace {
// The longest path or reason kept: a failure never quotes a whole document.
constexpr std::size_t kMaxPart = 240;

// At most kMaxPart characters, cut as every quoted text is ("... (N bytes)").
std::string bounded(std::string s)
{
    if (s.size() <= kMaxPart) return s;
    return boundedText(s.c_str(), int(kMaxPart)).toStdString();
}

std::string compose(const std::string& record, const std::string& path, const std::string& reason)
{
    if (record.empty() && path.empty()) return reason;
    return record + path + ": " + reason;
}

const char* kindName(const Json& j)
{
    switch (j.type()) {
        case Json::value_t::null:
            return "null";
        case Json::value_t::boolean:
            return "a flag";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
            return "an integer";
        case Json::value_t::number_float:
            return "a real";
        case Json::value_t::string:
            return "a text";
        case Json::value_t::array:
            return "a list";
        case Json::value_t::object:
            return "an object";
        default:
            return "another kind";
    }
}
}  // namespace

// The base class is built before the members, so compose and bounded must work on copies here; the
// arguments are moved only afterwards.
JsonReadError::JsonReadError(std::string record, std::string path, std::string reason)
    : std::runtime_error(compose(record, bounded(path), bounded(reason))),
      m_record(std::move(record)),
      m_path(bounded(std::move(path))),
      m_reason(bounded(std::move(reason)))
{
}

namespace kv {

void failKind(const char* expected, const Json& got)
{
    std::string reason = std::string("expected ") + expected + ", got " + kindName(got);
    if (got.is_string()) reason += " \"" + got.get_ref<const std::string&>().substr(0, 40) + "\"";
    throw JsonReadError(std::move(reason));
}

void failKind(const char* expected, StreamValue& got)
{
    // scalar() gives a list or object as an empty one, which is enough to name its kind.
    failKind(expected, got.scalar());
}

namespace {
[[noreturn]] void failRange(const Json& got, const std::string& lo, const std::string& hi)
{
    throw JsonReadError("expected a whole number from " + lo + " to " + hi + ", got " + got.dump());
}

// A real cut toward zero; NaN and infinities fail.
double wholeOf(const Json& j)
{
    const double d = j.get<double>();
    if (!std::isfinite(d)) failKind("a whole number", j);
    return std::trunc(d);
}
}  // namespace

std::int64_t readSigned(const Json& j, std::int64_t lo, std::int64_t hi)
{
    const auto fail = [&] { failRange(j, std::to_string(lo), std::to_string(hi)); };
    // is_number_integer() is true for unsigned values too: look at those first.
    if (j.is_number_unsigned()) {
        const auto v = j.get<std::uint64_t>();
        if (v > static_cast<std::uint64_t>(hi)) fail();
        return static_cast<std::int64_t>(v);
    }
    if (j.is_number_integer()) {
        const auto v = j.get<std::int64_t>();
        if (v < lo || v > hi) fail();
        return v;
    }
    if (j.is_number_float()) {
        const double t = wholeOf(j);
        // lo is -2^k and hi + 1 is 2^k: both exact, unlike hi itself for 64 bits.
        const double hiExclusive = 2.0 * static_cast<double>(hi / 2 + 1);
        // Compared before the cast, because converting a real beyond 64 bits is undefined. For
        // -128 to 127 the bound is 2 * (63 + 1) = 128: 127.9 was cut to 127 and passes, 128.0
        // fails.
        if (!(t >= static_cast<double>(lo) && t < hiExclusive)) fail();
        const auto v = static_cast<std::int64_t>(t);
        if (v < lo || v > hi) fail();
        return v;
    }
    failKind("a number", j);
}

std::uint64_t readUnsigned(const Json& j, std::uint64_t hi)
{
    const auto fail = [&] { failRange(j, "0", std::to_string(hi)); };
    if (j.is_number_unsigned()) {
        const auto v = j.get<std::uint64_t>();
        if (v > hi) fail();
        return v;
    }
    if (j.is_number_integer()) {
        const auto v = j.get<std::int64_t>();
        // The sign is tested first: with hi at the 64-bit maximum, -1 would cast to that very
        // value and pass.
        if (v < 0 || static_cast<std::uint64_t>(v) > hi) fail();
        return static_cast<std::uint64_t>(v);
    }
    if (j.is_number_float()) {
        const double t = wholeOf(j);
        // hi is halved before 1 is added, as hi + 1 would wrap to 0 at the 64-bit maximum. For 255
        // this gives 2 * (127 + 1) = 256.
        const double hiExclusive = 2.0 * static_cast<double>(hi / 2 + 1);
        if (!(t >= 0.0 && t < hiExclusive)) fail();
        const auto v = static_cast<std::uint64_t>(t);
        if (v > hi) fail();
        return v;
    }
    failKind("a number", j);
}

QString realText(double v)
{
    if (!std::isfinite(v))
        return std::isnan(v) ? QStringLiteral("NaN")
                             : (v > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity"));
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, v);
    QString s = QString::fromLatin1(buf, res.ptr - buf);
    // to_chars writes 2.0 as 2, so .0 is added to keep it recognisable as a real; 1e+30 has an
    // exponent and stays.
    if (!s.contains(QLatin1Char('.')) && !s.contains(QLatin1Char('e')) && !s.contains(QLatin1Char('n')))
        s += QStringLiteral(".0");
    return s;
}

QString jsonText(const Json& j)
{
    return fromStd(j.dump());
}

QString lastFour(const QString& s)
{
    // An empty text and the word null pass unchanged, so a missing value still reads as missing;
    // 123456789 becomes ****6789.
    if (s == QLatin1String("null") || s.isEmpty()) return s;
    return QStringLiteral("****") + s.right(4);
}

namespace detail {
// A null record keeps the name the error already has. An error at .price in a list element becomes
// [2].price, then .seatList[2].price under the name Order.
void rethrowUnder(const JsonReadError& e, const char* record, const std::string& prefix)
{
    throw JsonReadError(record ? std::string(record) : e.record(), prefix + e.path(), e.reason());
}
}  // namespace detail

}  // namespace kv
