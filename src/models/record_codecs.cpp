// The record kit's compiled half: codecs of the common member types and the reading, writing and
// text form of whole records over their field tables.

#include "models/record_impl.h"

#include <algorithm>
#include <optional>

#include "utils/date_time.h"

namespace kv {

void Codec<bool>::read(const Json& j, bool& out)
{
    if (!j.is_boolean()) failKind("a flag", j);
    out = j.get<bool>();
}
Json Codec<bool>::write(bool v) { return v; }
QString Codec<bool>::text(bool v) { return v ? QStringLiteral("true") : QStringLiteral("false"); }

template <class I>
void IntegerCodec<I>::read(const Json& j, I& out)
{
    if constexpr (std::is_signed_v<I>)
        out = static_cast<I>(readSigned(j, std::numeric_limits<I>::min(), std::numeric_limits<I>::max()));
    else
        out = static_cast<I>(readUnsigned(j, std::numeric_limits<I>::max()));
}
template <class I>
Json IntegerCodec<I>::write(I v)
{
    return v;
}
template <class I>
QString IntegerCodec<I>::text(I v)
{
    return QString::number(v);
}

template struct IntegerCodec<char>;
template struct IntegerCodec<signed char>;
template struct IntegerCodec<unsigned char>;
template struct IntegerCodec<short>;
template struct IntegerCodec<unsigned short>;
template struct IntegerCodec<int>;
template struct IntegerCodec<unsigned>;
template struct IntegerCodec<long>;
template struct IntegerCodec<unsigned long>;
template struct IntegerCodec<long long>;
template struct IntegerCodec<unsigned long long>;

void Codec<double>::read(const Json& j, double& out)
{
    if (!j.is_number()) failKind("a number", j);
    out = j.get<double>();
}
Json Codec<double>::write(double v) { return v; }
QString Codec<double>::text(double v) { return realText(v); }

void Codec<QString>::read(const Json& j, QString& out)
{
    if (!j.is_string()) failKind("a text", j);
    out = fromStd(j.get_ref<const std::string&>());
}
Json Codec<QString>::write(const QString& v) { return v.toStdString(); }
QString Codec<QString>::text(const QString& v) { return v; }

void Codec<Json>::read(const Json& j, Json& out) { out = j; }
Json Codec<Json>::write(const Json& v) { return v; }
QString Codec<Json>::text(const Json& v) { return jsonText(v); }

void Codec<DateTime>::read(const Json& j, DateTime& out)
{
    if (!j.is_string()) failKind("a date-time text", j);
    auto parsed = DateTime::parse(fromStd(j.get_ref<const std::string&>()));
    if (!parsed) failKind("an ISO-8601 date-time", j);
    out = *parsed;
}
Json Codec<DateTime>::write(const DateTime& v) { return v.toIso8601String().toStdString(); }
QString Codec<DateTime>::text(const DateTime& v) { return v.toIso8601String(); }

#define KV_DEFINE_FIELD_OPS(M)                                                                     \
    template <>                                                                                    \
    const FieldOps* fieldOps<M, Codec<M>>()                                                        \
    {                                                                                              \
        return &FieldOpsOf<M, Codec<M>>::ops;                                                      \
    }
KV_COMMON_FIELD_TYPES(KV_DEFINE_FIELD_OPS)
#undef KV_DEFINE_FIELD_OPS

namespace detail {

void expectObject(const Json& j)
{
    if (!j.is_object()) failKind("an object", j);
}

bool isNull(const Json& j) { return j.is_null(); }

Json nullJson() { return Json(nullptr); }

void readList(const Json& j, void* list, const ListReader& reader)
{
    if (!j.is_array()) failKind("a list", j);
    const auto& elements = j.get_ref<const Json::array_t&>();
    reader.start(list, elements.size());
    std::size_t i = 0;
    for (const auto& e : elements) {
        try {
            if (reader.noNulls && e.is_null()) failKind("an object", e);
            reader.add(e, list);
        } catch (const JsonReadError& err) {
            rethrowUnder(err, nullptr, "[" + std::to_string(i) + "]");
        }
        ++i;
    }
}

Json writeList(const void* list, std::size_t count, Json (*at)(const void* list, std::size_t i))
{
    Json arr = Json::array();
    auto& elements = arr.get_ref<Json::array_t&>();
    elements.reserve(count);
    for (std::size_t i = 0; i < count; ++i) elements.push_back(at(list, i));
    return arr;
}

QString textList(const void* list, std::size_t count, QString (*at)(const void* list, std::size_t i))
{
    QString s = QStringLiteral("[");
    for (std::size_t i = 0; i < count; ++i) {
        if (i) s += QStringLiteral(", ");
        s += at(list, i);
    }
    return s + QLatin1Char(']');
}

namespace {

// Records that can reach themselves through loader-filled references: while one is being
// written, a second visit is told so, and writing ends.
class VisitGuard {
public:
    explicit VisitGuard(const void* p)
    {
        auto& s = stack();
        m_reentered = std::find(s.begin(), s.end(), p) != s.end();
        if (!m_reentered) s.push_back(p);
    }
    ~VisitGuard()
    {
        if (!m_reentered) stack().pop_back();
    }
    VisitGuard(const VisitGuard&) = delete;
    VisitGuard& operator=(const VisitGuard&) = delete;
    bool reentered() const { return m_reentered; }

private:
    static std::vector<const void*>& stack()
    {
        thread_local std::vector<const void*> s;
        return s;
    }
    bool m_reentered = false;
};

void readValue(const FieldEntry& f, const Json& v, char* record)
{
    if (v.is_null()) {
        if (f.isRequired) throw JsonReadError("missing required key");
        if (f.assignMissing) f.assignMissing(record + f.offset, f.missing.get());
        // otherwise the freshly constructed record keeps its default member value
        return;
    }
    if (!f.ops->read) throw JsonReadError("a field that is only written");
    f.ops->read(v, record + f.offset);
}

// Per-field flags of one read: on the stack for all but the widest records.
template <class T>
class ReadMarks {
public:
    explicit ReadMarks(std::size_t n)
    {
        if (n > kOnStack) {
            m_heap.reset(new T[n]());
            m_marks = m_heap.get();
        } else {
            std::fill_n(m_stack, n, T{});
            m_marks = m_stack;
        }
    }
    T& operator[](std::size_t i) { return m_marks[i]; }

private:
    static constexpr std::size_t kOnStack = 128;
    T m_stack[kOnStack];
    std::unique_ptr<T[]> m_heap;
    T* m_marks;
};

}  // namespace

void readRecord(const Json& j, void* record, const FieldTable& table)
{
    const char* recordName = table.record();
    if (!j.is_object()) {
        try {
            failKind("an object", j);
        } catch (const JsonReadError& e) {
            rethrowUnder(e, recordName, "");
        }
    }
    const auto& fields = table.fields();
    const std::size_t n = fields.size();
    char* base = static_cast<char*>(record);
    const bool alt = table.hasAltKeys();
    ReadMarks<bool> seen(n);
    ReadMarks<const Json*> second(alt ? n : 0);
    int hint = 0;
    for (const auto& [key, value] : j.get_ref<const Json::object_t&>()) {
        const int f = table.find(key, hint);
        if (f < 0) {
            if (alt) {
                const int a = table.findAlt(key);
                if (a >= 0 && !second[std::size_t(a)]) second[std::size_t(a)] = &value;
            }
            continue;
        }
        hint = f + 1;
        if (seen[std::size_t(f)]) continue;  // a repeated key: the first one counts
        if (alt && value.is_null()) continue;  // the second key may still hold a value
        seen[std::size_t(f)] = true;
        try {
            readValue(fields[std::size_t(f)], value, base);
        } catch (const JsonReadError& e) {
            rethrowUnder(e, recordName, "." + key);
        }
    }
    static const Json null;
    for (std::size_t f = 0; f < n; ++f) {
        if (seen[f]) continue;
        const Json* v = alt && second[f] ? second[f] : &null;
        try {
            readValue(fields[f], *v, base);
        } catch (const JsonReadError& e) {
            rethrowUnder(e, recordName, std::string(".") + fields[f].key);
        }
    }
}

Json writeRecord(const void* record, const FieldTable& table)
{
    std::optional<VisitGuard> guard;
    if (table.guarded()) {
        guard.emplace(record);
        if (guard->reentered()) return Json(nullptr);
    }
    const char* base = static_cast<const char*>(record);
    Json o = Json::object();
    auto& members = o.get_ref<Json::object_t&>();
    members.reserve(table.fields().size());
    for (const auto& f : table.fields()) {
        const void* member = base + f.offset;
        if (f.omitAbsent && f.ops->isAbsent && f.ops->isAbsent(member)) continue;
        // With keys known to differ, append without the object's search for an equal key.
        if (table.uniqueKeys())
            static_cast<Json::object_t::Container&>(members).emplace_back(f.key, f.ops->write(member));
        else
            members.emplace(f.key, f.ops->write(member));
    }
    return o;
}

QString textRecord(const void* record, const FieldTable& table, const char* name)
{
    std::optional<VisitGuard> guard;
    if (table.guarded()) {
        guard.emplace(record);
        if (guard->reentered()) return QString::fromLatin1(name) + QStringLiteral("(...)");
    }
    const char* base = static_cast<const char*>(record);
    QString s = QString::fromLatin1(name) + QLatin1Char('(');
    bool first = true;
    for (const auto& f : table.fields()) {
        if (f.textMode == TextMode::Hidden) continue;
        if (!first) s += QStringLiteral(", ");
        first = false;
        s += QString::fromLatin1(f.name) + QStringLiteral(": ");
        const QString v = f.ops->text(base + f.offset);
        s += f.textMode == TextMode::Last4 ? lastFour(v) : v;
    }
    return s + QLatin1Char(')');
}

}  // namespace detail

FieldEntry guardMarker()
{
    FieldEntry s;
    s.guardMarker = true;
    return s;
}

FieldTable::FieldTable(const char* record, const FieldEntry* fields, std::size_t count) : m_record(record)
{
    m_fields.reserve(count);
    for (const FieldEntry* f = fields; f != fields + count; ++f) {
        if (f->guardMarker) m_guarded = true;
        else m_fields.push_back(*f);
    }
    for (std::size_t i = 0; i < m_fields.size(); ++i) {
        m_keys.emplace_back(m_fields[i].key);
        if (!m_byKey.emplace(m_keys.back(), int(i)).second) m_uniqueKeys = false;
        if (m_fields[i].altKey) m_byAltKey.emplace(std::string_view(m_fields[i].altKey), int(i));
    }
}

FieldTable::~FieldTable() = default;

int FieldTable::find(std::string_view key, int hint) const
{
    if (hint >= 0 && hint < int(m_keys.size()) && m_keys[std::size_t(hint)] == key) return hint;
    auto it = m_byKey.find(key);
    return it == m_byKey.end() ? -1 : it->second;
}

int FieldTable::findAlt(std::string_view key) const
{
    auto it = m_byAltKey.find(key);
    return it == m_byAltKey.end() ? -1 : it->second;
}

}  // namespace kv
