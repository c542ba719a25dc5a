#include "models/record.h"

#include "models/record_impl.h"

namespace {
std::string compose(const std::string& record, const std::string& path, const std::string& reason)
{
    if (record.empty() && path.empty()) return reason;
    return record + path + ": " + reason;
}

const char* kindName(const Json& j)
{
    switch (j.type()) {
    case Json::value_t::null: return "null";
    case Json::value_t::boolean: return "a flag";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned: return "an integer";
    case Json::value_t::number_float: return "a real";
    case Json::value_t::string: return "a text";
    case Json::value_t::array: return "a list";
    case Json::value_t::object: return "an object";
    default: return "another kind";
    }
}
}  // namespace

JsonReadError::JsonReadError(std::string record, std::string path, std::string reason)
    : std::runtime_error(compose(record, path, reason)),
      m_record(std::move(record)),
      m_path(std::move(path)),
      m_reason(std::move(reason))
{
}

namespace kv {

void failKind(const char* expected, const Json& got)
{
    std::string reason = std::string("expected ") + expected + ", got " + kindName(got);
    if (got.is_string()) reason += " \"" + got.get_ref<const std::string&>().substr(0, 40) + "\"";
    throw JsonReadError(std::move(reason));
}

QString realText(double v)
{
    if (!std::isfinite(v)) return std::isnan(v) ? QStringLiteral("NaN") : (v > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity"));
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, v);
    QString s = QString::fromLatin1(buf, res.ptr - buf);
    if (!s.contains(QLatin1Char('.')) && !s.contains(QLatin1Char('e')) && !s.contains(QLatin1Char('n')))
        s += QStringLiteral(".0");
    return s;
}

QString jsonText(const Json& j) { return fromStd(j.dump()); }

QString lastFour(const QString& s)
{
    if (s == QLatin1String("null") || s.isEmpty()) return s;
    return QStringLiteral("****") + s.right(4);
}

namespace detail {
void rethrowUnder(const JsonReadError& e, const char* record, const std::string& prefix)
{
    throw JsonReadError(record ? std::string(record) : e.record(), prefix + e.path(), e.reason());
}
}  // namespace detail

}  // namespace kv
