#pragma once

// Implementation side of the record kit. Include only from .cpp files: it pulls in nlohmann-json
// and the field machinery.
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
// A record reads from a JSON value (`fromJson(const Json&)`) or straight from the parser's stream
// (kv::readStreamed, texts through kv::readText) by the same table and rules. The
// stream reader reads keys in written order; a key written twice sends the document to the DOM
// reader, where the last one counts.
// Writing: every field in list order, absent optionals as null (unless `omitIfAbsent()`),
// reals always as reals ("5.0").
// Text form: "Name(field: value, ...)"; `hidden()` fields are left out, `last4()` fields show
// only their last four characters.
// A record that can reach itself through loader-filled references puts KV_GUARDED first in its
// list: while it is being written, a second visit writes null (JSON) or "Name(...)" (text).
//
// Build cost: a record's .cpp holds a table of plain field entries. The codecs of the common
// member types (numbers, flags, texts, date-times, JSON values, their optionals and lists) are
// compiled once in the library (record_codecs.cpp); so are reading, writing and the text form
// of a whole record. Only nested records and custom codecs are instantiated per file.

#include "constants/order_status.h"
#include "models/record.h"
#include "models/record_part.h"

#include <nlohmann/json.hpp>

#include <bit>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <initializer_list>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

class DateTime;  // its codec is compiled in the library; records that hold one include it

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

struct StreamPieces;  // a large text read a piece at a time (record_codecs.cpp)

// One value of a document read straight from the parser, in document order: each value is read
// once (a scalar, a text, its elements or members, or skipped), and nothing is left unchecked.
// The parser lives in the library; errors of the text itself end the read (see kv::readText).
class StreamValue {
public:
    enum class Kind : std::uint8_t { Null, Flag, Number, Text, List, Object };

    StreamValue();
    StreamValue(const StreamValue&) = delete;
    StreamValue& operator=(const StreamValue&) = delete;

    Kind kind()
    {
        // Asked two or three times per value: kept once known.
        if (m_cut < 0 && m_storage[kKindByte] != kKindUnknown) return Kind(m_storage[kKindByte]);
        return findKind();
    }
    // True, and read, when the value is null.
    bool isNull() { return kind() == Kind::Null && readNull(); }
    // A null, flag or number as its JSON value. Another kind gives a small JSON value of that kind
    // for failure messages (a text's first characters, an empty list or object).
    Json scalar();
    // The text, unescaped; valid until the document is done. Fails with "expected <what>" when
    // the value is another kind.
    std::string_view text(const char* what);
    // The whole value as a JSON value, keys in written order.
    Json tree();
    // Reads the value and drops it.
    void skip();

    template <class F>
    void forEachElement(F&& each)  // each(StreamValue&)
    {
        elements([](StreamValue& v, void* f) { (*static_cast<std::remove_reference_t<F>*>(f))(v); }, &each);
    }
    template <class F>
    void forEachMember(F&& each)  // each(std::string_view key, StreamValue&)
    {
        members(
            [](std::string_view k, StreamValue& v, void* f) { (*static_cast<std::remove_reference_t<F>*>(f))(k, v); },
            &each);
    }

    // The parser's value; only the library knows its type.
    void* raw() { return m_storage; }

    // The byte of the storage that keeps the kind (the parser's value leaves it free).
    static constexpr std::size_t kKindByte = 31;
    static constexpr unsigned char kKindUnknown = 0xff;

private:
    friend struct StreamPieces;
    friend struct StreamAccess;  // the record reader's walk over members (record_codecs.cpp)
    Kind findKind();
    bool readNull();
    void elements(void (*each)(StreamValue&, void*), void* context);
    void members(void (*each)(std::string_view, StreamValue&, void*), void* context);

    alignas(8) unsigned char m_storage[32];
    // Set on the objects of a text read in pieces and on the lists of it read element by
    // element (m_cut is then the list's number).
    StreamPieces* m_pieces = nullptr;
    int m_cut = -1;
};

[[noreturn]] void failKind(const char* expected, const Json& got);
[[noreturn]] void failKind(const char* expected, StreamValue& got);

using StreamReadFn = void (*)(StreamValue& from, void* out);
using DomReadFn = void (*)(const Json& from, void* out);

// Reads a JSON text straight from the parser's stream into `out` (no DOM). The text needs
// `capacity` readable bytes from `data` (the parser reads a little past the end: with too few it
// copies the text first). Failures are JsonReadError, the same as the DOM reader's (`readTextDom`)
// for the same text, with the same lenient rules. A text that is JSON but not an object reads
// nothing and gives false.
bool readText(const char* data, std::size_t size, std::size_t capacity, StreamReadFn stream, DomReadFn dom, void* out);
// The same through a DOM: parse, then read.
bool readTextDom(const char* data, std::size_t size, DomReadFn dom, void* out);
// readText for a record of the given type by its field table, the result in `out` (a fresh
// record of that type); `dom` reads it from a DOM where the stream cannot. False when the type
// has no field table (it reads by hand) or the text is not an object.
bool readRecordText(const char* data, std::size_t size, std::size_t capacity, const std::type_info& type, DomReadFn dom,
                    void* out);
// The bytes from the start of `text` that are its own to read, which a text read can pad into:
// capacity() counts from the start of the block, ahead of the text once bytes left its front.
std::size_t readableBytes(const QByteArray& text);
// From how many bytes readText reads a text in pieces, and from how many bytes a top-level list
// of it is read element by element; tests lower them to read small texts so.
// A long list of such a text is read on several threads, each taking at least `chunk` bytes of
// its elements, on at most `threads` (0: as many as the machine has cores, 1: this one only).
struct PieceSizes {
    std::size_t text = std::size_t(1) << 20;
    std::size_t list = std::size_t(64) << 10;
    std::size_t chunk = std::size_t(256) << 10;
    int threads = 0;
};
PieceSizes& pieceSizes();
// Whether the last readText on this thread handed its text to the DOM reader (a key written
// twice, nesting deeper than the stream reader goes).
bool lastTextReadByDom();
// Whether the last readText on this thread read its text in pieces.
bool lastTextReadInPieces();

template <class T>
void readStreamed(StreamValue& s, T& out);
template <class T>
void streamInto(StreamValue& from, void* out)
{
    readStreamed(from, *static_cast<T*>(out));
}
template <class T>
void domInto(const Json& from, void* out)
{
    *static_cast<T*>(out) = T::fromJson(from);
}
QString realText(double v);       // shortest round-trip text, "5.0" for whole numbers
QString jsonText(const Json& j);  // compact JSON text

// Whole numbers from any JSON number, reals cut toward zero. A value outside [lo, hi] fails the
// read rather than wrapping.
std::int64_t readSigned(const Json& j, std::int64_t lo, std::int64_t hi);
std::uint64_t readUnsigned(const Json& j, std::uint64_t hi);

inline QString fromStd(const std::string& s)
{
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

namespace detail {
// Rethrows a nested failure with its place in the outer value: `record` (when given) becomes the
// outermost record name, `prefix` is put before the path.
[[noreturn]] void rethrowUnder(const JsonReadError& e, const char* record, const std::string& prefix);

// Out-of-line pieces the generic codecs below are made of, so that a record's .cpp does not
// instantiate the JSON value's machinery.
void expectObject(const Json& j);
void expectObject(StreamValue& s);
bool isNull(const Json& j);
inline bool isNull(StreamValue& s)
{
    return s.isNull();
}
Json nullJson();

// A list read element by element: `start` gets the list and the element count (from the stream
// 0, and again at its first element the count when the pieces of a large text know it), `add`
// reads one element onto its end, `fit` gives back the
// room a list read from the stream grew beyond its elements. A failure gains the element's
// index. `noNulls`: a null element fails.
// A list whose count is known may be read on several threads: `resize` gives it that many fresh
// elements and their first, and `readAt` reads one of them in place (null when it cannot).
struct ListReader {
    void (*start)(void* list, std::size_t count);
    void (*add)(const Json& element, void* list);
    void (*addStream)(StreamValue& element, void* list);
    void (*fit)(void* list);
    bool noNulls;
    void* (*resize)(void* list, std::size_t count) = nullptr;
    void (*readAt)(StreamValue& element, void* elements, std::size_t i) = nullptr;
};
void readList(const Json& j, void* list, const ListReader& reader);
void readList(StreamValue& s, void* list, const ListReader& reader);
// The element count of a list the pieces of a large text know without walking it, else 0.
std::size_t knownListSize(const StreamValue& s);

// The elements of a list of T being read from the stream on this thread, before the list is
// sized: sized once, a list takes one block, where growing it and fitting it took two or three.
// A buffer per nesting level of lists of one type; each keeps a few kilobytes between reads.
template <class T>
class ListScratch {
public:
    ListScratch()
    {
        Levels& l = levels();
        if (l.depth == l.buffers.size()) l.buffers.emplace_back();
        m_buffer = &l.buffers[l.depth++];
    }
    ~ListScratch()
    {
        m_buffer->clear();
        if (m_buffer->capacity() * sizeof(T) > kKeptBytes) std::vector<T>().swap(*m_buffer);
        --levels().depth;
    }
    ListScratch(const ListScratch&) = delete;
    ListScratch& operator=(const ListScratch&) = delete;
    std::vector<T>& elements() { return *m_buffer; }

private:
    static constexpr std::size_t kKeptBytes = 4096;
    struct Levels {
        std::deque<std::vector<T>> buffers;  // a deque: a deeper level added moves no buffer
        std::size_t depth = 0;
    };
    static Levels& levels()
    {
        thread_local Levels l;
        return l;
    }
    std::vector<T>* m_buffer;
};
Json writeList(const void* list, std::size_t count, Json (*at)(const void* list, std::size_t i));
QString textList(const void* list, std::size_t count, QString (*at)(const void* list, std::size_t i));
}  // namespace detail

template <class T, class = void>
struct Codec;

// A member type whose codec reads (records that are only sent have a writer only).
template <class T>
concept Readable = requires(const Json& j, T& v)
{
    Codec<T>::read(j, v);
};

class FieldTable;
namespace detail {
const FieldTable* tableOf(const std::type_info& type);
void readRecord(StreamValue& s, void* record, const FieldTable& table);
}  // namespace detail

// A record read from the stream by its field table; a record that reads by hand reads from a
// JSON value of its subtree.
template <class T>
void readStreamed(StreamValue& s, T& out)
{
    static const auto* const table = detail::tableOf(typeid(T));
    if (!table) {
        const Json j = s.tree();
        out = T::fromJson(j);
        return;
    }
    T r{};
    detail::readRecord(s, static_cast<void*>(&r), *table);
    out = std::move(r);
}

// The same into a record that is freshly default-constructed: read in place.
template <class T>
void readStreamedFresh(StreamValue& s, T& fresh)
{
    static const auto* const table = detail::tableOf(typeid(T));
    if (!table) return readStreamed(s, fresh);
    detail::readRecord(s, static_cast<void*>(&fresh), *table);
}

// Reads with the codec's stream reader, or through a JSON value of the subtree where the codec
// has none (custom codecs of small values).
template <class C, class M>
void streamRead(StreamValue& s, M& m)
{
    if constexpr (requires { C::read(s, m); }) {
        C::read(s, m);
    } else {
        const Json j = s.tree();
        C::read(j, m);
    }
}

// streamRead into a member that is freshly default-constructed, which a record's codec reads in
// place.
template <class C, class M>
void streamReadFresh(StreamValue& s, M& fresh)
{
    if constexpr (requires { C::readFresh(s, fresh); })
        C::readFresh(s, fresh);
    else
        streamRead<C>(s, fresh);
}

template <class T, class = void>
struct IsRecord : std::false_type {
};
template <class T>
struct IsRecord<T, std::void_t<decltype(T::fromJson(std::declval<const Json&>()))>> : std::true_type {
};

// The codecs of single values, compiled in the library.
template <>
struct Codec<bool> {
    static void read(const Json& j, bool& out);
    static void read(StreamValue& s, bool& out);
    static Json write(bool v);
    static QString text(bool v);
};

// Defined in the library for every standard integer type.
template <class I>
struct IntegerCodec {
    static void read(const Json& j, I& out);
    static void read(StreamValue& s, I& out);
    static Json write(I v);
    static QString text(I v);
};

template <class I>
struct Codec<I, std::enable_if_t<std::is_integral_v<I> && !std::is_same_v<I, bool>>> : IntegerCodec<I> {
};

template <>
struct Codec<double> {
    static void read(const Json& j, double& out);
    static void read(StreamValue& s, double& out);
    static Json write(double v);
    static QString text(double v);
};

template <>
struct Codec<QString> {
    static void read(const Json& j, QString& out);
    static void read(StreamValue& s, QString& out);
    static Json write(const QString& v);
    static QString text(const QString& v);
};

template <>
struct Codec<Json> {
    static void read(const Json& j, Json& out);
    static void read(StreamValue& s, Json& out);
    static Json write(const Json& v);
    static QString text(const Json& v);
};

template <>
struct Codec<DateTime> {
    static void read(const Json& j, DateTime& out);
    static void read(StreamValue& s, DateTime& out);
    static Json write(const DateTime& v);
    static QString text(const DateTime& v);
};

template <class T>
struct Codec<T, std::enable_if_t<IsRecord<T>::value>> {
    static void read(const Json& j, T& out)
    {
        detail::expectObject(j);
        out = T::fromJson(j);
    }
    static void read(StreamValue& s, T& out)
    {
        detail::expectObject(s);
        readStreamed(s, out);
    }
    static void readFresh(StreamValue& s, T& fresh)
    {
        detail::expectObject(s);
        readStreamedFresh(s, fresh);
    }
    static Json write(const T& v) { return v.toJson(); }
    static QString text(const T& v) { return v.toString(); }
};

// Records that are only sent nest in other records the same way, writer only.
template <class T, class = void>
struct IsWriterOnly : std::false_type {
};
template <class T>
struct IsWriterOnly<T, std::void_t<decltype(std::declval<const T&>().toJson())>>
    : std::bool_constant<!IsRecord<T>::value> {
};

template <class T>
struct Codec<T, std::enable_if_t<IsWriterOnly<T>::value>> {
    static Json write(const T& v) { return v.toJson(); }
    static QString text(const T& v) { return v.toString(); }
};

namespace detail {

// An optional read as std::optional<T> reads it: null is absent, and a failed read leaves none.
template <class T, class O>
void readOptional(const Json& j, O& out)
{
    if (detail::isNull(j)) {
        out.reset();
        return;
    }
    T v{};
    Codec<T>::read(j, v);
    out = std::move(v);
}
template <class T, class O>
void readOptional(StreamValue& s, O& out)
{
    if (s.isNull()) {
        out.reset();
        return;
    }
    try {
        streamReadFresh<Codec<T>>(s, out.emplace());
    } catch (...) {
        out.reset();
        throw;
    }
}

}  // namespace detail

template <class T>
struct Codec<std::optional<T>> {
    static void read(const Json& j, std::optional<T>& out) requires Readable<T> { detail::readOptional<T>(j, out); }
    static void read(StreamValue& s, std::optional<T>& out) requires Readable<T> { detail::readOptional<T>(s, out); }
    static Json write(const std::optional<T>& v) { return v ? Codec<T>::write(*v) : detail::nullJson(); }
    static QString text(const std::optional<T>& v) { return v ? Codec<T>::text(*v) : QStringLiteral("null"); }
};

// An optional text in a text's own size: read and written as std::optional<QString>.
template <>
struct Codec<OptionalText> {
    static void read(const Json& j, OptionalText& out) { detail::readOptional<QString>(j, out); }
    static void read(StreamValue& s, OptionalText& out) { detail::readOptional<QString>(s, out); }
    static Json write(const OptionalText& v) { return v ? Codec<QString>::write(*v) : detail::nullJson(); }
    static QString text(const OptionalText& v) { return v ? Codec<QString>::text(*v) : QStringLiteral("null"); }
};

// An order's status: read and written as its text.
template <>
struct Codec<OrderStatusText> {
    static void read(const Json& j, OrderStatusText& out)
    {
        QString text;
        Codec<QString>::read(j, text);
        out = OrderStatusText(std::move(text));
    }
    static void read(StreamValue& s, OrderStatusText& out)
    {
        QString text;
        Codec<QString>::read(s, text);
        out = OrderStatusText(std::move(text));
    }
    static Json write(const OrderStatusText& v) { return Codec<QString>::write(OrderStatusWire::text(v)); }
    static QString text(const OrderStatusText& v) { return Codec<QString>::text(OrderStatusWire::text(v)); }
};

// Shared records (compared by identity). A null reads as no object.
template <class T>
struct Codec<std::shared_ptr<T>> {
    static void read(const Json& j, std::shared_ptr<T>& out) requires Readable<T>
    {
        if (detail::isNull(j)) {
            out.reset();
            return;
        }
        auto v = std::make_shared<T>();
        Codec<T>::read(j, *v);
        out = std::move(v);
    }
    static void read(StreamValue& s, std::shared_ptr<T>& out) requires Readable<T>
    {
        if (s.isNull()) {
            out.reset();
            return;
        }
        auto v = std::make_shared<T>();
        streamReadFresh<Codec<T>>(s, *v);
        out = std::move(v);
    }
    static Json write(const std::shared_ptr<T>& v) { return v ? Codec<T>::write(*v) : detail::nullJson(); }
    static QString text(const std::shared_ptr<T>& v) { return v ? Codec<T>::text(*v) : QStringLiteral("null"); }
};

template <class T>
struct IsSharedPtr : std::false_type {
};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {
};

template <class List>
struct ListCodec {
    using T = typename List::value_type;
    static void start(void* list, std::size_t count)
    {
        auto& l = *static_cast<List*>(list);
        l.clear();
        l.reserve(static_cast<qsizetype>(count));
    }
    static void add(const Json& e, void* list)
    {
        T v{};
        Codec<T>::read(e, v);
        static_cast<List*>(list)->push_back(std::move(v));
    }
    static void addStream(StreamValue& e, void* list)
    {
        auto& l = *static_cast<List*>(list);
        l.emplace_back();
        try {
            streamReadFresh<Codec<T>>(e, l.back());
        } catch (...) {
            l.pop_back();
            throw;
        }
    }
    static void fit(void* list)
    {
        auto& l = *static_cast<List*>(list);
        if constexpr (requires { l.squeeze(); })
            l.squeeze();
        else
            l.shrink_to_fit();
    }
    static void* resize(void* list, std::size_t count)
    {
        auto& l = *static_cast<List*>(list);
        l.resize(static_cast<qsizetype>(count));
        return l.data();
    }
    static void readAt(StreamValue& e, void* elements, std::size_t i)
    {
        streamReadFresh<Codec<T>>(e, static_cast<T*>(elements)[i]);
    }
    // Elements in one block (not std::vector<bool>'s bits): they can be read in place.
    static constexpr bool kInPlace = requires(List & l)
    {
        {
            l.data()
            } -> std::same_as<T*>;
    };
    static constexpr auto resizeFn()
    {
        if constexpr (kInPlace)
            return &resize;
        else
            return static_cast<void* (*)(void*, std::size_t)>(nullptr);
    }
    static constexpr auto readAtFn()
    {
        if constexpr (kInPlace)
            return &readAt;
        else
            return static_cast<void (*)(StreamValue&, void*, std::size_t)>(nullptr);
    }
    // A list holds no empty slots.
    static constexpr detail::ListReader kReader{&start,     &add,      &addStream, &fit, IsSharedPtr<T>::value,
                                                resizeFn(), readAtFn()};
    static void read(const Json& j, List& out) requires Readable<T> { detail::readList(j, &out, kReader); }
    static void startScratch(void* scratch, std::size_t) { static_cast<std::vector<T>*>(scratch)->clear(); }
    static void addScratch(StreamValue& e, void* scratch)
    {
        auto& l = *static_cast<std::vector<T>*>(scratch);
        l.emplace_back();
        streamReadFresh<Codec<T>>(e, l.back());
    }
    static void keepScratch(void*) {}
    static constexpr detail::ListReader kScratchReader{&startScratch,         &add,    &addScratch, &keepScratch,
                                                       IsSharedPtr<T>::value, nullptr, nullptr};
    static void read(StreamValue& s, List& out) requires Readable<T>
    {
        // The pieces of a large text know the count: read straight into the list.
        if (detail::knownListSize(s)) return detail::readList(s, &out, kReader);
        detail::ListScratch<T> scratch;
        auto& elements = scratch.elements();
        detail::readList(s, &elements, kScratchReader);
        out.clear();
        if (elements.empty()) return;
        out.reserve(static_cast<qsizetype>(elements.size()));
        for (T& e : elements) out.push_back(std::move(e));
        fit(&out);  // only clears the mark a reserved list keeps, as for a list read in pieces
    }
    static Json write(const List& v)
    {
        return detail::writeList(&v, std::size_t(v.size()), [](const void* l, std::size_t i) {
            return Codec<T>::write((*static_cast<const List*>(l))[i]);
        });
    }
    static QString text(const List& v)
    {
        return detail::textList(&v, std::size_t(v.size()), [](const void* l, std::size_t i) {
            return Codec<T>::text((*static_cast<const List*>(l))[i]);
        });
    }
};

// Lists of single values have their codecs in the library.
template <class T>
struct Codec<QList<T>> : ListCodec<QList<T>> {
};
template <class T>
struct Codec<std::vector<T>> : ListCodec<std::vector<T>> {
};

// Text-keyed map written as a JSON object in key order.
template <class V>
struct Codec<std::map<QString, V>> {
    static void read(const Json& j, std::map<QString, V>& out) requires Readable<V>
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

// What a field table does with a member of one type, behind plain function pointers.
struct FieldOps {
    void (*read)(const Json& from, void* member);         // null for types that are only written
    void (*readStream)(StreamValue& from, void* member);  // null with `read`
    Json (*write)(const void* member);
    QString (*text)(const void* member);
    bool (*isAbsent)(const void* member);  // null for types without an absent value
};

template <class M, class C>
struct FieldOpsOf {
    static void read(const Json& j, void* m) { C::read(j, *static_cast<M*>(m)); }
    static void readStream(StreamValue& s, void* m) { streamRead<C>(s, *static_cast<M*>(m)); }
    static Json write(const void* m) { return C::write(*static_cast<const M*>(m)); }
    static QString text(const void* m) { return C::text(*static_cast<const M*>(m)); }
    static bool isAbsent(const void* m)
    {
        const M& v = *static_cast<const M*>(m);
        if constexpr (kHasValue)
            return !v.has_value();
        else
            return v == nullptr;
    }
    static constexpr bool kHasValue = requires(const M& m)
    {
        static_cast<bool>(m);
        m.has_value();
    };
    // Told by type, not by comparing the functions' addresses: under the sanitizers an address is
    // not a constant.
    static constexpr bool kReads = requires(const Json& j, M& m) { C::read(j, m); };
    static constexpr bool kMayBeAbsent = kHasValue || requires(const M& m) { m == nullptr; };
    static constexpr auto readFn()
    {
        if constexpr (kReads)
            return &read;
        else
            return static_cast<void (*)(const Json&, void*)>(nullptr);
    }
    static constexpr auto readStreamFn()
    {
        if constexpr (kReads)
            return &readStream;
        else
            return static_cast<void (*)(StreamValue&, void*)>(nullptr);
    }
    static constexpr auto isAbsentFn()
    {
        if constexpr (kMayBeAbsent)
            return &isAbsent;
        else
            return static_cast<bool (*)(const void*)>(nullptr);
    }
    static constexpr FieldOps ops{readFn(), readStreamFn(), &write, &text, isAbsentFn()};
};

template <class M, class C = Codec<M>>
const FieldOps* fieldOps()
{
    return &FieldOpsOf<M, C>::ops;
}

// The member types most fields have: their operations are compiled once, in the library.
// clang-format off
#define KV_COMMON_FIELD_TYPES(X)                                                                   \
    X(bool) X(int) X(long long) X(double) X(QString) X(DateTime) X(Json)                          \
    X(std::optional<bool>) X(std::optional<int>) X(std::optional<long long>)                       \
    X(std::optional<double>) X(std::optional<QString>) X(std::optional<DateTime>)                  \
    X(std::optional<Json>) X(QList<int>) X(QList<double>) X(QList<QString>) X(QList<Json>)         \
    X(std::optional<QList<int>>) X(std::optional<QList<QString>>) X(OptionalText)
// clang-format on
#define KV_DECLARE_FIELD_OPS(M) \
    template <>                 \
    const FieldOps* fieldOps<M, Codec<M>>();
KV_COMMON_FIELD_TYPES(KV_DECLARE_FIELD_OPS)
#undef KV_DECLARE_FIELD_OPS

enum class TextMode : std::uint8_t { Plain, Hidden, Last4 };

QString lastFour(const QString& s);

// One entry of a record's field table.
struct FieldEntry {
    const char* key = nullptr;
    const char* name = nullptr;    // in the text form
    const char* altKey = nullptr;  // read when `key` is missing or null
    std::size_t offset = 0;        // of the member in the record
    const FieldOps* ops = nullptr;
    bool isRequired = false;
    bool omitAbsent = false;
    bool guardMarker = false;  // KV_GUARDED: not a field, an option of the table
    TextMode textMode = TextMode::Plain;
    std::shared_ptr<const void> missing;  // the `orElse` value
    void (*assignMissing)(void* member, const void* value) = nullptr;
};

// A record's fields, their keys and the options of the whole record.
class FieldTable {
public:
    FieldTable(const char* record, std::initializer_list<FieldEntry> fields)
        : FieldTable(record, fields.begin(), fields.size())
    {
    }
    FieldTable(const char* record, const FieldEntry* fields, std::size_t count);
    FieldTable(const FieldTable&) = delete;
    FieldTable& operator=(const FieldTable&) = delete;
    ~FieldTable();

    const char* record() const { return m_record; }
    const std::vector<FieldEntry>& fields() const { return m_fields; }
    bool guarded() const { return m_guarded; }
    // The field with this key (-1 when none), trying `hint` first: keys mostly come in list order.
    int find(std::string_view key, int hint) const;
    int findAlt(std::string_view key) const;
    // The first field with this key (-1 when none).
    int findFirst(std::string_view key) const;
    bool hasAltKeys() const { return !m_byAltKey.empty(); }
    bool uniqueKeys() const { return m_uniqueKeys; }

private:
    const char* m_record;
    std::vector<FieldEntry> m_fields;
    std::vector<std::string_view> m_keys;
    std::unordered_map<std::string_view, int> m_byKey;
    std::unordered_map<std::string_view, int> m_byAltKey;  // second keys of `orKey` fields
    bool m_guarded = false;
    bool m_uniqueKeys = true;
};

// A record made once to measure where its members lie.
template <class R>
const R& probeOf()
{
    static const R probe{};
    return probe;
}

// The place of a member in its record.
template <class R, class M>
std::size_t offsetOf(M R::*member)
{
    if constexpr (std::is_default_constructible_v<R>) {
        const R& probe = probeOf<R>();
        return std::size_t(reinterpret_cast<const char*>(&(probe.*member)) - reinterpret_cast<const char*>(&probe));
    } else {
        // Records that are only sent may lack a default constructor. In the Itanium C++ ABI a
        // data member pointer is the member's offset in bytes.
        static_assert(sizeof(member) == sizeof(std::ptrdiff_t));
        return std::size_t(std::bit_cast<std::ptrdiff_t>(member));
    }
}

template <class M>
void assignFrom(void* member, const void* value)
{
    *static_cast<M*>(member) = *static_cast<const M*>(value);
}

// The options of one field, as written in the field list.
template <class R, class M, class C = Codec<M>>
struct FieldBuilder {
    M R::*member;
    FieldEntry entry;

    // Absence or null fails the read.
    FieldBuilder required() const
    {
        FieldBuilder f = *this;
        f.entry.isRequired = true;
        return f;
    }
    // Absence or null gives this value instead of the record's default member value.
    FieldBuilder orElse(M v) const
    {
        FieldBuilder f = *this;
        f.entry.missing = std::make_shared<const M>(std::move(v));
        f.entry.assignMissing = &assignFrom<M>;
        return f;
    }
    // The key is left out of the written JSON when the value is absent (null).
    FieldBuilder omitIfAbsent() const
    {
        FieldBuilder f = *this;
        f.entry.omitAbsent = true;
        return f;
    }
    // Secrets and personal data: left out of the text form.
    FieldBuilder hidden() const
    {
        FieldBuilder f = *this;
        f.entry.textMode = TextMode::Hidden;
        return f;
    }
    // Card and gift-card numbers: only the last four characters in the text form.
    FieldBuilder last4() const
    {
        FieldBuilder f = *this;
        f.entry.textMode = TextMode::Last4;
        return f;
    }
    // Another codec for this field (a second date form, a number sent as text, ...).
    template <class C2>
    FieldBuilder<R, M, C2> codec() const
    {
        return {member, entry};
    }
    // A second key read when the first is missing or null (identifiers sent as "...Id" or "...ID").
    // The writer always uses the first key.
    FieldBuilder orKey(const char* second) const
    {
        FieldBuilder f = *this;
        f.entry.altKey = second;
        return f;
    }

    operator FieldEntry() const  // NOLINT: the field list converts on purpose
    {
        FieldEntry s = entry;
        s.ops = fieldOps<M, C>();
        s.offset = offsetOf(member);
        return s;
    }
};

template <class R, class M>
FieldBuilder<R, M> makeField(M R::*m, const char* key, const char* name)
{
    FieldBuilder<R, M> f{m, {}};
    f.entry.key = key;
    f.entry.name = name;
    return f;
}

// What a field table does with a member kept in a RecordPart<P>: the entry's offset is the
// holder's, and reading makes the part where a value is read (a null reads as absent: no part).
template <class P, auto Member, class M, class C>
struct PartFieldOpsOf {
    static const M& shown(const void* holder) { return (**static_cast<const RecordPart<P>*>(holder)).*Member; }
    static M& set(void* holder) { return static_cast<RecordPart<P>*>(holder)->edit().*Member; }
    static void read(const Json& j, void* h) { C::read(j, set(h)); }
    static void readStream(StreamValue& s, void* h) { streamRead<C>(s, set(h)); }
    static Json write(const void* h) { return C::write(shown(h)); }
    static QString text(const void* h) { return C::text(shown(h)); }
    static bool isAbsent(const void* h) { return FieldOpsOf<M, C>::isAbsent(&shown(h)); }
    // The same operations as the member's own in place, each taking the holder.
    static constexpr FieldOps makeOps()
    {
        FieldOps o{nullptr, nullptr, &write, &text, nullptr};
        if constexpr (FieldOpsOf<M, C>::kReads) {
            o.read = &read;
            o.readStream = &readStream;
        }
        if constexpr (FieldOpsOf<M, C>::kMayBeAbsent) o.isAbsent = &isAbsent;
        return o;
    }
    static constexpr FieldOps ops = makeOps();
};

template <class T>
struct MemberOf;
template <class P, class M>
struct MemberOf<M P::*> {
    using Type = M;
};

// A field kept in the record's RecordPart `part`, read, written and shown in its place in the
// list. It takes no options (required or orElse would make every record's part).
template <auto Member, class R, class P>
FieldEntry makePartField(RecordPart<P> R::*part, const char* key, const char* name)
{
    using M = typename MemberOf<decltype(Member)>::Type;
    FieldEntry e;
    e.key = key;
    e.name = name;
    e.offset = offsetOf(part);
    e.ops = &PartFieldOpsOf<P, Member, M, Codec<M>>::ops;
    return e;
}

FieldEntry guardMarker();

namespace detail {
// The field tables of the records defined with KV_RECORD_FIELDS, by type, for the stream reader;
// none for records that read by hand.
bool registerTable(const std::type_info& type, const FieldTable& (*table)());
const FieldTable* tableOf(const std::type_info& type);

// Reading, writing and the text form of a whole record, in the library.
void readRecord(const Json& j, void* record, const FieldTable& table);
void readRecord(StreamValue& s, void* record, const FieldTable& table);
Json writeRecord(const void* record, const FieldTable& table);
QString textRecord(const void* record, const FieldTable& table, const char* name);

template <class R>
void readRecord(const Json& j, R& r, const FieldTable& table)
{
    readRecord(j, static_cast<void*>(&r), table);
}
template <class R>
void readRecord(StreamValue& s, R& r, const FieldTable& table)
{
    readRecord(s, static_cast<void*>(&r), table);
}
template <class R>
Json writeRecord(const R& r, const FieldTable& table)
{
    return writeRecord(static_cast<const void*>(&r), table);
}
template <class R>
QString textRecord(const R& r, const FieldTable& table, const char* name)
{
    return textRecord(static_cast<const void*>(&r), table, name);
}
}  // namespace detail
}  // namespace kv

// One field of a record, for use inside KV_RECORD: KV_FIELD(member) uses the member's name as
// its key, KV_FIELD(member, "key") another key.
#define KV_FIELD_1(member) ::kv::makeField(&KvSelf::member, #member, #member)
#define KV_FIELD_2(member, key) ::kv::makeField(&KvSelf::member, key, #member)
#define KV_FIELD_PICK(a, b, chosen, ...) chosen
#define KV_FIELD(...) KV_FIELD_PICK(__VA_ARGS__, KV_FIELD_2, KV_FIELD_1, unused)(__VA_ARGS__)

// A field of the record's RecordPart member `part`: KV_PART_FIELD(part, member[, "key"]). With a
// key of its own the text form shows it under the key (a part's member may be named for the part).
#define KV_PART_FIELD_2(part, member) \
    ::kv::makePartField<&decltype(KvSelf::part)::Part::member>(&KvSelf::part, #member, #member)
#define KV_PART_FIELD_3(part, member, key) \
    ::kv::makePartField<&decltype(KvSelf::part)::Part::member>(&KvSelf::part, key, key)
#define KV_PART_FIELD_PICK(a, b, c, chosen, ...) chosen
#define KV_PART_FIELD(...) \
    KV_PART_FIELD_PICK(__VA_ARGS__, KV_PART_FIELD_3, KV_PART_FIELD_2, unused, unused)(__VA_ARGS__)

// First in a field list: the record may be reached again while it is being written.
#define KV_GUARDED ::kv::guardMarker()

// The field table of a record, shared by the definers below.
#define KV_RECORD_FIELDS(T, ...)                                                                        \
    namespace kv_record_##T                                                                             \
    {                                                                                                   \
        using KvSelf = T;                                                                               \
        [[maybe_unused]] static const ::kv::FieldTable& table()                                         \
        {                                                                                               \
            static const ::kv::FieldTable t(#T, {__VA_ARGS__});                                         \
            return t;                                                                                   \
        }                                                                                               \
        [[maybe_unused]] static const bool registered = ::kv::detail::registerTable(typeid(T), &table); \
    }

// T::fromJson over the field table of KV_RECORD_FIELDS.
#define KV_RECORD_READER(T)                                        \
    T T::fromJson(const Json& json)                                \
    {                                                              \
        T r{};                                                     \
        ::kv::detail::readRecord(json, r, kv_record_##T::table()); \
        return r;                                                  \
    }

#define KV_RECORD_WRITER(T)                                              \
    Json T::toJson() const                                               \
    {                                                                    \
        return ::kv::detail::writeRecord(*this, kv_record_##T::table()); \
    }

#define KV_RECORD_TEXT(T)                                                   \
    QString T::toString() const                                             \
    {                                                                       \
        return ::kv::detail::textRecord(*this, kv_record_##T::table(), #T); \
    }

// Defines T::fromJson and T::toJson from one list of fields, for records whose text form is
// written by hand. T must be a plain name (declare nested types at namespace scope).
#define KV_RECORD_JSON(T, ...)       \
    KV_RECORD_FIELDS(T, __VA_ARGS__) \
    KV_RECORD_READER(T)              \
    KV_RECORD_WRITER(T)

// Defines T::fromJson, T::toJson and T::toString from one list of fields.
// T must be a plain name (declare nested types at namespace scope).
#define KV_RECORD(T, ...)          \
    KV_RECORD_JSON(T, __VA_ARGS__) \
    KV_RECORD_TEXT(T)

// Defines T::toJson and T::toString only, for records that are sent and never read.
#define KV_WRITER(T, ...)            \
    KV_RECORD_FIELDS(T, __VA_ARGS__) \
    KV_RECORD_WRITER(T)              \
    KV_RECORD_TEXT(T)
