// The record kit's compiled half: codecs of the common member types and the reading, writing and
// text form of whole records over their field tables.

#include "models/read_way.h"
#include "models/record_impl.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cmath>
#include <cstring>
#include <exception>
#include <limits>
#include <new>
#include <optional>
#include <typeindex>
#include <unordered_set>
#include <utility>

#include <simdjson.h>

#include <QThread>
#include <QThreadPool>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#if defined(__GLIBC__)
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>
#endif

#include "utils/date_time.h"
#include "utils/task_beside.h"
#include "utils/work_pool.h"

namespace kv {

namespace od = simdjson::ondemand;

namespace {

// The text is not JSON as the stream parser reads it, or goes beyond what it reads (nesting
// deeper than kMaxDepth, integers wider than 64 bits): the DOM parser settles it.
struct StreamSyntaxError {};
// A key written twice in one object: the DOM reader, where the last one counts, settles it.
struct StreamNeedsDom {};

constexpr int kMaxDepth = 1000;

static_assert(sizeof(od::value) <= 32 && alignof(od::value) <= 8);
static_assert(std::is_trivially_destructible_v<od::value>);

od::value& parserValue(StreamValue& s)
{
    return *std::launder(static_cast<od::value*>(s.raw()));
}

// A value's kind is asked for several times as it is read (null or not, then by its codec); the
// parser's value leaves room in the storage for the answer.
static_assert(sizeof(od::value) <= StreamValue::kKindByte);
unsigned char& kindSlot(StreamValue& s)
{
    return static_cast<unsigned char*>(s.raw())[StreamValue::kKindByte];
}

void check(simdjson::error_code e)
{
    if (e) throw StreamSyntaxError{};
}

// Open lists and objects of the value being read on this thread.
class Nesting {
public:
    Nesting()
    {
        if (++depth() > kMaxDepth) {
            --depth();
            throw StreamSyntaxError{};
        }
    }
    ~Nesting() { --depth(); }
    Nesting(const Nesting&) = delete;
    Nesting& operator=(const Nesting&) = delete;

    static int& depth()
    {
        thread_local int d = 0;
        return d;
    }
};

// A thread that reads part of a list for another starts at that reader's depth.
class AtDepth {
public:
    explicit AtDepth(int depth) : m_outer(std::exchange(Nesting::depth(), depth)) {}
    ~AtDepth() { Nesting::depth() = m_outer; }
    AtDepth(const AtDepth&) = delete;
    AtDepth& operator=(const AtDepth&) = delete;

private:
    int m_outer;
};

// The sample texts of failure messages quote no more than this.
constexpr std::size_t kSampleText = 40;

// The content of a JSON text that starts at `from` (just past its opening quote), when it holds
// no escape: the text is then its own unescaped form and needs no copy into the parser's buffer.
// The text has been checked whole before the walk, so a closing quote follows.
std::optional<std::string_view> plainText(const char* from)
{
    const char* p = from;
    while (*p != '"' && *p != '\\') ++p;
    if (*p == '\\') return std::nullopt;
    return std::string_view(from, std::size_t(p - from));
}

// The same for a text's whole token (its quotes, and the white space up to the next token): the
// parser's index bounds it, so the escape is looked for in one pass over the content.
std::optional<std::string_view> plainToken(std::string_view token)
{
    std::size_t close = token.size();
    while (close > 1 && token[close - 1] != '"') --close;
    if (close < 2) return plainText(token.data() + 1);
    const std::string_view content = token.substr(1, close - 2);
    if (std::memchr(content.data(), '\\', content.size())) return std::nullopt;
    return content;
}

// The texts of one read in shared blocks: a text of its own took a heap block with a 16-byte
// header for a dozen characters, and a store's configuration holds a hundred thousand names.
// Each QString points into a block and holds a reference to it (Qt's own count), so a copy, a
// change (copy on write; the last holder may grow in place, past texts no one holds any more) and
// utf16() (each text ends in a 0) behave as for a text of its own. A text kept after its
// configuration keeps one block alive, not the configuration's texts.
class TextBlocks {
public:
    static constexpr std::size_t kMaxBytes = 512;  // longer texts take their own block

    // Blocks of up to 4 KiB, no larger than the read's text: a text kept for long (an order line's
    // name) keeps a few kilobytes, a small answer no more than its own size.
    explicit TextBlocks(std::size_t textSize) : m_units(qsizetype(std::clamp<std::size_t>(textSize, 64, 2048))) {}

    QString text(std::string_view utf8)
    {
        const auto n = qsizetype(utf8.size());
        if (utf8.size() > kMaxBytes || n + 1 > m_units || !isAscii(utf8)) return QString::fromUtf8(utf8.data(), n);
        if (!m_block.d || m_used + n + 1 > m_units) {
            auto [d, data] = QTypedArrayData<char16_t>::allocate(m_units);
            m_block = QString::DataPointer(d, data, 0);
            m_used = 0;
        }
        char16_t* at = m_block.data() + m_used;
        for (qsizetype i = 0; i < n; ++i) at[i] = char16_t(static_cast<unsigned char>(utf8[std::size_t(i)]));
        at[n] = 0;
        m_used += n + 1;
        m_block.d->ref();
        return QString(QString::DataPointer(m_block.d, at, n));
    }

private:
    static bool isAscii(std::string_view t)
    {
        std::uint64_t bits = 0;
        std::size_t i = 0;
        for (; i + 8 <= t.size(); i += 8) {
            std::uint64_t w;
            std::memcpy(&w, t.data() + i, 8);
            bits |= w;
        }
        for (; i < t.size(); ++i) bits |= static_cast<unsigned char>(t[i]);
        return (bits & 0x8080808080808080ull) == 0;
    }

    QString::DataPointer m_block;  // the block being filled; holds one reference
    qsizetype m_used = 0;
    qsizetype m_units;
};

// Short texts of one read: the same id, code or label is met thousands of times in a store's
// configuration, and each would otherwise hold its own heap block. A fixed table of the last
// text per slot keeps it bounded; texts only share data (QString copies on write). A slot keeps
// its bytes: a piece's parser reuses its buffer for the next piece.
class TextCache {
public:
    static constexpr std::size_t kMaxBytes = 32;

    // A slot per 256 bytes of text, from 64 to 4,096: an order's answer needs no table the size of
    // a store configuration's, and every read makes its own.
    explicit TextCache(std::size_t textSize)
        : m_blocks(textSize), m_slots(std::clamp<std::size_t>(std::bit_ceil(textSize / 256 + 1), 64, kMaxSlots))
    {
    }

    QString text(std::string_view utf8)
    {
        const std::size_t hash = hashOf(utf8);
        Slot& slot = m_slots[hash & (m_slots.size() - 1)];
        if (!slot.text.isNull() && std::string_view(slot.utf8, slot.size) == utf8) return slot.text;
        QString made = m_blocks.text(utf8);
        // A text takes a held slot only when met again: most texts of a store (names) are met
        // once, and replacing a slot's text on each of them let go of the old one, a cold block.
        const auto mark = std::uint32_t(hash >> 32);
        if (slot.text.isNull() || slot.candidate == mark) {
            std::memcpy(slot.utf8, utf8.data(), utf8.size());
            slot.size = std::uint8_t(utf8.size());
            slot.text = made;
        } else {
            slot.candidate = mark;
        }
        return made;
    }

    // A text met once or too long for a slot.
    QString plain(std::string_view utf8) { return m_blocks.text(utf8); }

    // The cache of the read running on this thread, if any.
    static TextCache*& current()
    {
        thread_local TextCache* cache = nullptr;
        return cache;
    }

private:
    static constexpr std::size_t kMaxSlots = 4096;
    // A short text's hash a word at a time (the standard one goes byte by byte).
    static std::size_t hashOf(std::string_view t)
    {
        std::uint64_t h = 0x9e3779b97f4a7c15ull ^ t.size();
        const auto mix = [&h](std::uint64_t w) {
            h = (h ^ w) * 0xbf58476d1ce4e5b9ull;
            h ^= h >> 31;
        };
        std::size_t i = 0;
        for (; i + 8 <= t.size(); i += 8) {
            std::uint64_t w;
            std::memcpy(&w, t.data() + i, 8);
            mix(w);
        }
        if (i < t.size()) {
            std::uint64_t w = 0;
            std::memcpy(&w, t.data() + i, t.size() - i);
            mix(w);
        }
        return std::size_t(h ^ (h >> 29));
    }
    struct Slot {
        QString text;
        char utf8[kMaxBytes];
        std::uint8_t size = 0;
        std::uint32_t candidate = 0;  // the last text met here that did not take the slot
    };
    TextBlocks m_blocks;
    std::vector<Slot> m_slots;  // a power of two
};

// Makes `cache` the current one for a read; reads nest (a subtree read by hand), so the outer
// one comes back after.
class UseTextCache {
public:
    explicit UseTextCache(TextCache* cache) : m_outer(TextCache::current()) { TextCache::current() = cache; }
    ~UseTextCache() { TextCache::current() = m_outer; }
    UseTextCache(const UseTextCache&) = delete;
    UseTextCache& operator=(const UseTextCache&) = delete;

private:
    TextCache* m_outer;
};

}  // namespace

// A large text read a piece at a time. The parser's index of a text takes about the text's size
// again, so a light scan splits it: the large lists of objects met along its objects are read
// element by element, each element parsed on its own, and the rest of the text, with those
// lists left empty, parsed whole. The scan only finds the pieces; the parser checks each.
struct StreamPieces {
    struct Cut {
        std::size_t at = 0;  // where the emptied list stands in the rest
        std::vector<std::string_view> elements;
    };
    simdjson::padded_string rest;
    std::vector<Cut> cuts;              // in text order
    const char* readableEnd = nullptr;  // of the whole text: the parser reads past a piece's end
    od::parser parser;                  // the elements'
    std::optional<simdjson::padded_string> tail;

    void attach(StreamValue& root) { root.m_pieces = this; }

    // The number of the emptied list that stands at `token` in the rest, or -1.
    int cutAt(const char* token) const
    {
        if (*token != '[') return -1;
        const auto at = std::size_t(token - rest.data());
        const auto cut =
            std::lower_bound(cuts.begin(), cuts.end(), at, [](const Cut& c, std::size_t a) { return c.at < a; });
        return cut != cuts.end() && cut->at == at ? int(cut - cuts.begin()) : -1;
    }

    // `copy` holds the piece when it lies too near the end of a text with no room after it.
    simdjson::padded_string_view view(std::string_view piece, std::optional<simdjson::padded_string>& copy) const
    {
        if (std::size_t(readableEnd - piece.data()) >= piece.size() + simdjson::SIMDJSON_PADDING)
            return simdjson::padded_string_view(piece.data(), piece.size(), std::size_t(readableEnd - piece.data()));
        copy.emplace(piece.data(), piece.size());
        return *copy;
    }
};

namespace {

bool isSpace(char c)
{
    return c == ' ' || c == '\n' || c == '\r' || c == '\t';
}

const char* skipSpace(const char* p, const char* end)
{
    while (p < end && isSpace(*p)) ++p;
    return p;
}

// Past the closing quote of the text that opens at p, or null. A quote closes it unless an odd
// run of backslashes comes before it.
const char* skipString(const char* p, const char* end)
{
    const char* from = p + 1;
    for (;;) {
        const auto* quote = static_cast<const char*>(std::memchr(from, '"', std::size_t(end - from)));
        if (!quote) return nullptr;
        const char* run = quote;
        while (run > from && run[-1] == '\\') --run;
        if ((quote - run) % 2 == 0) return quote + 1;
        from = quote + 1;
    }
}

// The bytes of a 64-byte block that the scan looks at, one bit each, lowest bit first. '[' and
// '{' (and ']' and '}') differ only in the bit 0x20, so each pair is found by one comparison.
struct BlockBits {
    std::uint64_t backslash = 0;
    std::uint64_t quote = 0;
    std::uint64_t open = 0;
    std::uint64_t close = 0;
};

BlockBits classify(const char* block)
{
    BlockBits bits;
#if defined(__SSE2__)
    const __m128i backslash = _mm_set1_epi8('\\');
    const __m128i quote = _mm_set1_epi8('"');
    const __m128i open = _mm_set1_epi8('{');
    const __m128i close = _mm_set1_epi8('}');
    const __m128i caseBit = _mm_set1_epi8(0x20);
    for (int i = 0; i < 4; ++i) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block + 16 * i));
        const __m128i folded = _mm_or_si128(chunk, caseBit);
        const auto mask = [](__m128i m) { return std::uint64_t(std::uint32_t(_mm_movemask_epi8(m))); };
        bits.backslash |= mask(_mm_cmpeq_epi8(chunk, backslash)) << (16 * i);
        bits.quote |= mask(_mm_cmpeq_epi8(chunk, quote)) << (16 * i);
        bits.open |= mask(_mm_cmpeq_epi8(folded, open)) << (16 * i);
        bits.close |= mask(_mm_cmpeq_epi8(folded, close)) << (16 * i);
    }
#else
    for (int i = 0; i < 64; ++i) {
        const char c = block[i];
        const char folded = char(c | 0x20);
        bits.backslash |= std::uint64_t(c == '\\') << i;
        bits.quote |= std::uint64_t(c == '"') << i;
        bits.open |= std::uint64_t(folded == '{') << i;
        bits.close |= std::uint64_t(folded == '}') << i;
    }
#endif
    return bits;
}

// Each bit the xor of itself and every lower one: the bytes from an opening quote to before its
// closing one.
std::uint64_t prefixXor(std::uint64_t x)
{
    x ^= x << 1;
    x ^= x << 2;
    x ^= x << 4;
    x ^= x << 8;
    x ^= x << 16;
    x ^= x << 32;
    return x;
}

// Past the object or list that opens at p (brackets counted, texts stepped over), or null.
// Blocks of 64 bytes without a backslash are read by their bits: which bytes lie inside texts
// (from the quotes), and of the brackets outside them only the depth's changes; the rest byte by
// byte.
const char* skipNested(const char* p, const char* end)
{
    std::size_t depth = 0;
    bool inText = false;
    while (end - p >= 64) {
        const BlockBits bits = classify(p);
        if (bits.backslash) {
            if (inText) break;  // an escape inside a text: the bytes settle it
            const char* q = p;
            for (; q < p + 64; ++q) {
                if (*q == '"') break;
                if (*q == '{' || *q == '[')
                    ++depth;
                else if ((*q == '}' || *q == ']') && --depth == 0)
                    return q + 1;
            }
            if (q == p + 64) {
                p = q;
                continue;
            }
            const char* after = skipString(q, end);
            if (!after) return nullptr;
            p = after;
            continue;
        }
        const std::uint64_t inside = prefixXor(bits.quote) ^ (inText ? ~std::uint64_t(0) : 0);
        const std::uint64_t opens = bits.open;
        std::uint64_t brackets = (bits.open | bits.close) & ~inside;
        while (brackets) {
            const int at = std::countr_zero(brackets);
            brackets &= brackets - 1;
            if (opens >> at & 1)
                ++depth;
            else if (--depth == 0)
                return p + at + 1;
        }
        inText = inside >> 63;
        p += 64;
    }
    if (inText) {
        // Finish the open text from its last quote, so the bytes below start outside any text.
        const char* back = p;
        while (*--back != '"') {
        }
        p = skipString(back, end);
        if (!p) return nullptr;
    }
    for (; p < end; ++p) {
        switch (*p) {
            case '"':
                p = skipString(p, end);
                if (!p) return nullptr;
                --p;
                break;
            case '{':
            case '[':
                ++depth;
                break;
            case '}':
            case ']':
                if (--depth == 0) return p + 1;
                break;
            default:
                break;
        }
    }
    return nullptr;
}

const char* skipValue(const char* p, const char* end)
{
    if (p == end) return nullptr;
    if (*p == '"') return skipString(p, end);
    if (*p == '{' || *p == '[') return skipNested(p, end);
    while (p < end && !isSpace(*p) && *p != ',' && *p != '}' && *p != ']') ++p;
    return p;
}

// The list that opens at p: its end, and its elements when each is an object or a list.
const char* scanList(const char* p, const char* end, std::vector<std::string_view>& elements, bool& nested)
{
    nested = true;
    const char* q = skipSpace(p + 1, end);
    if (q < end && *q == ']') return q + 1;
    for (;;) {
        if (q == end) return nullptr;
        if (*q != '{' && *q != '[') {
            nested = false;
            return skipNested(p, end);
        }
        const char* e = skipNested(q, end);
        if (!e) return nullptr;
        elements.emplace_back(q, std::size_t(e - q));
        q = skipSpace(e, end);
        if (q == end) return nullptr;
        if (*q == ']') return q + 1;
        if (*q != ',') return nullptr;
        q = skipSpace(q + 1, end);
    }
}

// The large lists of objects in a text, found along its objects (a configuration may be wrapped
// in another object), in text order.
class ListFinder {
public:
    struct Found {
        const char* open;
        const char* close;
        std::vector<std::string_view> elements;
    };

    explicit ListFinder(const char* end) : m_end(end) {}

    // Past the object that opens at p, or null when the scan is not sure of it.
    const char* object(const char* p, int depth)
    {
        p = skipSpace(p + 1, m_end);
        if (p < m_end && *p == '}') return p + 1;
        for (;;) {
            if (p == m_end || *p != '"' || !(p = skipString(p, m_end))) return nullptr;
            p = skipSpace(p, m_end);
            if (p == m_end || *p != ':') return nullptr;
            p = skipSpace(p + 1, m_end);
            if (p < m_end && *p == '[')
                p = list(p);
            else if (p < m_end && *p == '{' && depth < kObjectDepth)
                p = object(p, depth + 1);
            else
                p = skipValue(p, m_end);
            if (!p || (p = skipSpace(p, m_end)) == m_end) return nullptr;
            if (*p == '}') return p + 1;
            if (*p != ',') return nullptr;
            p = skipSpace(p + 1, m_end);
        }
    }

    std::vector<Found> found;

private:
    static constexpr int kObjectDepth = 4;

    const char* list(const char* p)
    {
        m_elements.clear();
        bool nested = false;
        const char* after = scanList(p, m_end, m_elements, nested);
        if (after && nested && !m_elements.empty() && std::size_t(after - p) >= pieceSizes().list)
            found.push_back({p, after - 1, std::move(m_elements)});
        return after;
    }

    const char* m_end;
    std::vector<std::string_view> m_elements;
};

// The pieces of a text, or nothing when it has no list to cut or the scan is not sure of it:
// the text is then read whole, which settles what it is.
std::unique_ptr<StreamPieces> splitText(const char* data, std::size_t size, std::size_t capacity)
{
    const char* end = data + size;
    const char* p = skipSpace(data, end);
    if (p == end || *p != '{') return nullptr;
    ListFinder finder(end);
    p = finder.object(p, 1);
    if (!p || skipSpace(p, end) != end || finder.found.empty()) return nullptr;
    std::vector<ListFinder::Found>& found = finder.found;

    auto pieces = std::make_unique<StreamPieces>();
    std::size_t restSize = size;
    for (const auto& f : found) restSize -= std::size_t(f.close - f.open - 1);
    pieces->rest = simdjson::padded_string(restSize);
    char* out = pieces->rest.data();
    const char* from = data;
    for (auto& f : found) {
        const std::size_t head = std::size_t(f.open + 1 - from);
        std::memcpy(out, from, head);
        out += head;
        pieces->cuts.push_back({std::size_t(out - 1 - pieces->rest.data()), std::move(f.elements)});
        from = f.close;
    }
    std::memcpy(out, from, std::size_t(end - from));
    pieces->readableEnd = data + std::max(size, capacity);
    return pieces;
}

}  // namespace

StreamValue::StreamValue()
{
    new (m_storage) od::value();
    kindSlot(*this) = kKindUnknown;
}

StreamValue::Kind StreamValue::findKind()
{
    if (m_cut >= 0) return Kind::List;
    unsigned char& known = kindSlot(*this);
    od::json_type t{};
    check(parserValue(*this).type().get(t));
    Kind k;
    switch (t) {
        case od::json_type::array:
            k = Kind::List;
            break;
        case od::json_type::object:
            k = Kind::Object;
            break;
        case od::json_type::number:
            k = Kind::Number;
            break;
        case od::json_type::string:
            k = Kind::Text;
            break;
        case od::json_type::boolean:
            k = Kind::Flag;
            break;
        case od::json_type::null:
            k = Kind::Null;
            break;
        default:
            throw StreamSyntaxError{};
    }
    known = static_cast<unsigned char>(k);
    return k;
}

bool StreamValue::readNull()
{
    bool null = false;
    check(parserValue(*this).is_null().get(null));
    if (!null) throw StreamSyntaxError{};  // "nul", "nullx"
    return true;
}

namespace {
Json numberOf(od::value& v)
{
    od::number_type type{};
    if (v.get_number_type().get(type)) type = od::number_type::floating_point_number;
    if (type == od::number_type::signed_integer) {
        std::int64_t i = 0;
        if (!v.get_int64().get(i)) {
            // As the DOM parser: non-negative integers unsigned, "-0" signed.
            if (i > 0) return Json(std::uint64_t(i));
            if (i < 0) return Json(i);
            const std::string_view token = v.raw_json_token();
            return token.starts_with('-') ? Json(std::int64_t(0)) : Json(std::uint64_t(0));
        }
    } else if (type == od::number_type::unsigned_integer) {
        std::uint64_t u = 0;
        if (!v.get_uint64().get(u)) return Json(u);
    }
    // Reals, and integers wider than 64 bits, which the DOM parser reads as reals too.
    double d = 0;
    check(v.get_double().get(d));
    return Json(d);
}
}  // namespace

Json StreamValue::scalar()
{
    od::value& v = parserValue(*this);
    switch (kind()) {
        case Kind::Null:
            isNull();
            return Json(nullptr);
        case Kind::Flag: {
            bool b = false;
            check(v.get_bool().get(b));
            return Json(b);
        }
        case Kind::Number:
            return numberOf(v);
        case Kind::Text: {
            std::string_view t;
            check(v.get_string().get(t));
            return Json(std::string(t.substr(0, kSampleText)));
        }
        case Kind::List:
            return Json::array();
        case Kind::Object:
            return Json::object();
    }
    throw StreamSyntaxError{};
}

std::string_view StreamValue::text(const char* what)
{
    if (kind() != Kind::Text) failKind(what, *this);
    od::value& v = parserValue(*this);
    if (const auto plain = plainToken(v.raw_json_token())) {
        od::raw_json_string raw;
        check(v.get_raw_json_string().get(raw));  // steps over it
        return *plain;
    }
    std::string_view t;
    check(v.get_string().get(t));  // unescapes, and fails a bad escape
    return t;
}

Json StreamValue::tree()
{
    switch (kind()) {
        case Kind::Object: {
            Json o = Json::object();
            // operator[] as the DOM parser: a repeated key keeps its first place and its last value.
            forEachMember([&](std::string_view key, StreamValue& v) { o[std::string(key)] = v.tree(); });
            return o;
        }
        case Kind::List: {
            Json a = Json::array();
            forEachElement([&](StreamValue& v) { a.push_back(v.tree()); });
            return a;
        }
        case Kind::Text:
            return Json(std::string(text("a text")));
        default:
            return scalar();
    }
}

void StreamValue::skip()
{
    switch (kind()) {
        case Kind::Object:
            forEachMember([](std::string_view, StreamValue& v) { v.skip(); });
            return;
        case Kind::List:
            forEachElement([](StreamValue& v) { v.skip(); });
            return;
        case Kind::Text:
            text("a text");
            return;
        default:
            scalar();
            return;
    }
}

void StreamValue::elements(void (*each)(StreamValue&, void*), void* context)
{
    const Nesting nesting;
    if (m_cut >= 0) {
        for (const std::string_view element : m_pieces->cuts[std::size_t(m_cut)].elements) {
            od::document doc;
            check(m_pieces->parser.iterate(m_pieces->view(element, m_pieces->tail)).get(doc));
            StreamValue e;
            check(doc.get_value().get(parserValue(e)));
            each(e, context);
            if (doc.current_location().error() != simdjson::OUT_OF_BOUNDS) throw StreamSyntaxError{};
        }
        return;
    }
    od::array list;
    check(parserValue(*this).get_array().get(list));
    for (auto element : list) {
        StreamValue e;
        check(std::move(element).get(parserValue(e)));
        each(e, context);
    }
}

void StreamValue::members(void (*each)(std::string_view, StreamValue&, void*), void* context)
{
    const Nesting nesting;
    od::object object;
    check(parserValue(*this).get_object().get(object));
    for (auto member : object) {
        od::field field;
        check(std::move(member).get(field));
        std::string_view key;
        if (const auto plain = plainText(field.key().raw()))
            key = *plain;
        else
            check(field.unescaped_key().get(key));
        StreamValue v;
        parserValue(v) = field.value();
        if (m_pieces) {
            v.m_pieces = m_pieces;  // a cut list may stand in an object inside
            v.m_cut = m_pieces->cutAt(parserValue(v).raw_json_token().data());
        }
        each(key, v, context);
    }
}

namespace {
// The keys of each record type in the order the last object of that type wrote them, on this
// thread: objects of one type repeat one key order, so a key is mostly matched by one comparison
// of the text with the key met at its place last time, without finding its end or its field.
class KeyOrders {
public:
    // Keys learned are plain (no escape, no quote) and short: compared straight against the text,
    // which the parser's padding lets run that far past a shorter key.
    static constexpr std::size_t kMaxKey = 48;
    static_assert(kMaxKey + 8 < simdjson::SIMDJSON_PADDING);

    struct Key {
        // Zeros after the key, so that it is compared by whole words.
        std::array<char, kMaxKey + 8> text{};
        std::uint8_t size = 0;
        int field = -1;
        int alt = -1;

        void set(std::string_view key, int f, int a)
        {
            text.fill(0);
            std::memcpy(text.data(), key.data(), key.size());
            size = std::uint8_t(key.size());
            field = f;
            alt = a;
        }
        // Whether the key text that starts at `raw` (past its quote) is this key.
        bool at(const char* raw) const
        {
            std::size_t i = 0;
            for (; i + 8 <= size; i += 8)
                if (word(raw + i) != word(text.data() + i)) return false;
            if (const std::size_t rest = size - i) {
                // The bytes of the word that lie in the key.
                const std::uint64_t mask = std::endian::native == std::endian::little
                                               ? (std::uint64_t(1) << (8 * rest)) - 1
                                               : ~(~std::uint64_t(0) >> (8 * rest));
                if ((word(raw + i) ^ word(text.data() + i)) & mask) return false;
            }
            return raw[size] == '"';
        }
        static std::uint64_t word(const char* p)
        {
            std::uint64_t w;
            std::memcpy(&w, p, sizeof w);
            return w;
        }
    };
    struct Order {
        const FieldTable* table = nullptr;
        std::vector<Key> keys;
    };

    // The order of a table; a nested read of another table may take its slot (check `table`).
    static Order& of(const FieldTable& table)
    {
        thread_local std::vector<Order> orders(kSlots);
        Order& o = orders[(std::uintptr_t(&table) >> 4) & (kSlots - 1)];
        if (o.table != &table) {
            o.table = &table;
            o.keys.clear();
        }
        return o;
    }

private:
    static constexpr std::size_t kSlots = 512;  // a power of two
};
}  // namespace

// The members of a record's object with their fields found, for readRecord.
struct StreamAccess {
    // each(key, field, alt, value): the field of the key (-1 when none) and, when none, the field
    // whose second key it is (-1 when none).
    template <class Each>
    static void fields(StreamValue& s, const FieldTable& table, Each&& each)
    {
        const Nesting nesting;
        od::object object;
        check(parserValue(s).get_object().get(object));
        // With keys two fields share, the field found depends on the one before: not learned.
        KeyOrders::Order* order = table.uniqueKeys() ? &KeyOrders::of(table) : nullptr;
        const bool alt = table.hasAltKeys();
        std::size_t at = 0;
        int hint = 0;
        for (auto member : object) {
            od::field field;
            check(std::move(member).get(field));
            const char* raw = field.key().raw();
            std::string_view key;
            int f = -1;
            int a = -1;
            bool found = false;
            if (order && order->table == &table && at < order->keys.size()) {
                const KeyOrders::Key& k = order->keys[at];
                if (k.at(raw)) {
                    key = std::string_view(raw, k.size);  // the text outlives a nested read's changes
                    f = k.field;
                    a = k.alt;
                    found = true;
                }
            }
            if (!found) {
                const auto plain = plainText(raw);
                if (plain)
                    key = *plain;
                else
                    check(field.unescaped_key().get(key));
                f = table.find(key, hint);
                if (f < 0 && alt) a = table.findAlt(key);
                if (plain && order && order->table == &table && key.size() <= KeyOrders::kMaxKey &&
                    at <= order->keys.size()) {
                    if (at == order->keys.size()) order->keys.emplace_back();
                    order->keys[at].set(key, f, a);
                }
            }
            if (f >= 0) hint = f + 1;
            ++at;
            StreamValue v;
            parserValue(v) = field.value();
            if (s.m_pieces) {
                v.m_pieces = s.m_pieces;  // a cut list may stand in an object inside
                v.m_cut = s.m_pieces->cutAt(parserValue(v).raw_json_token().data());
            }
            each(key, f, a, v);
        }
    }

    // How many elements a list holds when that is known without walking it, else 0.
    static std::size_t knownCount(const StreamValue& s)
    {
        return s.m_cut >= 0 ? s.m_pieces->cuts[std::size_t(s.m_cut)].elements.size() : 0;
    }
    static const StreamPieces* pieces(const StreamValue& s) { return s.m_cut >= 0 ? s.m_pieces : nullptr; }
    static StreamPieces::Cut& cut(const StreamValue& s) { return s.m_pieces->cuts[std::size_t(s.m_cut)]; }
    static od::parser& parser(const StreamValue& s) { return s.m_pieces->parser; }
};

namespace {

// A long list of a large text read on several threads: its elements cut into contiguous chunks,
// each read in place into the list's own slots by whichever thread claims it first. The calling
// thread claims chunks too, so the read ends whether or not the pool ever starts a task.
class ListOnThreads {
public:
    // How a list is read: in `chunks` parts on up to `threads` threads (this one among them).
    struct Split {
        std::size_t chunks = 1;
        std::size_t threads = 1;
    };

    // A split of one chunk: the list is read on this thread alone.
    static Split splitFor(const StreamPieces::Cut& cut)
    {
        const PieceSizes& sizes = pieceSizes();
        std::size_t threads = sizes.threads > 0 ? std::size_t(sizes.threads) : 0;
        if (!threads) {
            static const int ideal = QThread::idealThreadCount();
            threads = std::size_t(std::max(1, std::min(ideal, workPool()->maxThreadCount() + 1)));
        }
        const std::size_t bytes =
            std::size_t(cut.elements.back().data() + cut.elements.back().size() - cut.elements.front().data());
        if (threads == 1 || (sizes.chunk && bytes / sizes.chunk < 2)) return {};
        // More chunks than threads: a thread the machine holds up leaves its share to the others.
        std::size_t chunks = threads * kChunksPerThread;
        if (sizes.chunk) chunks = std::min(chunks, bytes / sizes.chunk);
        chunks = std::min(chunks, cut.elements.size());
        return {chunks, std::min(threads, chunks)};
    }

    static void read(StreamValue& s, void* list, const detail::ListReader& reader, Split split)
    {
        const std::size_t chunks = split.chunks;
        const StreamPieces::Cut& cut = StreamAccess::cut(s);
        const Nesting nesting;
        auto run = std::make_shared<Run>();
        run->pieces = StreamAccess::pieces(s);
        run->cut = &cut;
        run->reader = &reader;
        run->depth = Nesting::depth();
        const std::size_t n = cut.elements.size();
        for (std::size_t c = 0; c <= chunks; ++c) run->bounds.push_back(n * c / chunks);
        run->failures.resize(chunks);
        reader.start(list, n);
        run->elements = reader.resize(list, n);

        // Helpers claim chunks beside this thread; one the pool never started is run here once
        // this thread is done and finds nothing left to claim.
        std::vector<std::unique_ptr<TaskBeside>> helpers;
        helpers.reserve(split.threads - 1);
        for (std::size_t k = 0; k + 1 < split.threads; ++k)
            helpers.push_back(std::make_unique<TaskBeside>([run] { run->claim(nullptr, nullptr); }));
        run->claim(&StreamAccess::parser(s), TextCache::current());
        for (const auto& helper : helpers) helper->join();
        // The failure a read on one thread meets first: the earliest element's.
        const Failure* first = nullptr;
        for (const Failure& f : run->failures)
            if (f.error && (!first || f.at < first->at)) first = &f;
        if (first) std::rethrow_exception(first->error);
        reader.fit(list);
    }

private:
    static constexpr std::size_t kChunksPerThread = 4;

    struct Failure {
        std::size_t at = 0;
        std::exception_ptr error;
    };
    // What the threads of one list share; each helper holds it too.
    struct Run {
        const StreamPieces* pieces = nullptr;
        const StreamPieces::Cut* cut = nullptr;
        const detail::ListReader* reader = nullptr;
        void* elements = nullptr;
        int depth = 0;
        std::vector<std::size_t> bounds;  // chunk c: elements [bounds[c], bounds[c + 1])
        std::vector<Failure> failures;    // by chunk
        std::atomic<std::size_t> next{0};
        std::atomic<std::size_t> firstFailure{std::numeric_limits<std::size_t>::max()};

        // Reads chunks until none is left; `parser` and `texts` are the caller's, else this
        // thread's own for the chunks it takes.
        void claim(od::parser* parser, TextCache* texts)
        {
            const std::size_t chunks = failures.size();
            std::optional<od::parser> ownParser;
            std::optional<TextCache> ownTexts;
            for (std::size_t c; (c = next.fetch_add(1)) < chunks;) {
                try {
                    if (!parser) parser = &ownParser.emplace();
                    if (!texts) {
                        const std::string_view from = cut->elements[bounds[c]];
                        const std::string_view last = cut->elements[bounds[c + 1] - 1];
                        texts = &ownTexts.emplace(std::size_t(last.data() + last.size() - from.data()));
                    }
                    readChunk(c, *parser, texts);
                } catch (...) {
                    fail(c, bounds[c]);
                }
            }
        }

        void readChunk(std::size_t c, od::parser& parser, TextCache* texts)
        {
            const AtDepth depthOfList(depth);
            const UseTextCache useTexts(texts);
            std::optional<simdjson::padded_string> copy;
            for (std::size_t i = bounds[c]; i < bounds[c + 1]; ++i) {
                if (firstFailure.load(std::memory_order_relaxed) < i) return;  // one thread would not get here
                try {
                    try {
                        od::document doc;
                        check(parser.iterate(pieces->view(cut->elements[i], copy)).get(doc));
                        StreamValue e;
                        check(doc.get_value().get(parserValue(e)));
                        if (reader->noNulls && e.kind() == StreamValue::Kind::Null) failKind("an object", e);
                        reader->readAt(e, elements, i);
                        if (doc.current_location().error() != simdjson::OUT_OF_BOUNDS) throw StreamSyntaxError{};
                    } catch (const JsonReadError& err) {
                        detail::rethrowUnder(err, nullptr, "[" + std::to_string(i) + "]");
                    }
                } catch (...) {
                    fail(c, i);
                    return;
                }
            }
        }

        // Inside a catch: element i of chunk c failed so.
        void fail(std::size_t c, std::size_t i)
        {
            failures[c] = {i, std::current_exception()};
            for (std::size_t seen = firstFailure.load(); i < seen && !firstFailure.compare_exchange_weak(seen, i);) {
            }
        }
    };
};

}  // namespace

// Flags and numbers are taken from the parser when they are what the field wants; anything else
// goes through its JSON value, whose codec reads it and words the failure.
void Codec<bool>::read(StreamValue& s, bool& out)
{
    if (s.kind() == StreamValue::Kind::Flag && !parserValue(s).get_bool().get(out)) return;
    read(s.scalar(), out);
}
void Codec<double>::read(StreamValue& s, double& out)
{
    if (s.kind() == StreamValue::Kind::Number) {
        od::value& v = parserValue(s);
        // Whole numbers and reals alike round to the nearest real; only a negative zero needs
        // its form: "-0" is a whole number, 0.0 in the DOM.
        if (!v.get_double().get(out) && (out != 0 || !std::signbit(out))) return;
        // As numberOf: a whole number as an integer first.
        od::number_type type{};
        std::int64_t i = 0;
        if (!v.get_number_type().get(type)) {
            if (type == od::number_type::floating_point_number && !v.get_double().get(out)) return;
            if (type == od::number_type::signed_integer && !v.get_int64().get(i)) {
                out = double(i);
                return;
            }
        }
    }
    read(s.scalar(), out);
}
template <class I>
void IntegerCodec<I>::read(StreamValue& s, I& out)
{
    if (s.kind() == StreamValue::Kind::Number) {
        od::value& v = parserValue(s);
        std::int64_t i = 0;
        // A whole number is read in one pass; a real, or one wider than 64 bits, below.
        if (!v.get_int64().get(i)) {
            // Read now: one that does not fit fails through the JSON codec, as the DOM reader's.
            if constexpr (std::is_signed_v<I>) {
                if (i >= std::int64_t(std::numeric_limits<I>::min()) &&
                    i <= std::int64_t(std::numeric_limits<I>::max())) {
                    out = static_cast<I>(i);
                    return;
                }
            } else if (i >= 0 && std::uint64_t(i) <= std::uint64_t(std::numeric_limits<I>::max())) {
                out = static_cast<I>(i);
                return;
            }
            read(i > 0 ? Json(std::uint64_t(i)) : Json(i), out);
            return;
        }
    }
    read(s.scalar(), out);
}
void Codec<QString>::read(StreamValue& s, QString& out)
{
    const std::string_view t = s.text("a text");
    TextCache* cache = TextCache::current();
    if (!cache || t.empty())
        out = QString::fromUtf8(t.data(), qsizetype(t.size()));
    else if (t.size() <= TextCache::kMaxBytes)
        out = cache->text(t);
    else
        out = cache->plain(t);
}
void Codec<Json>::read(StreamValue& s, Json& out)
{
    out = s.tree();
}
void Codec<DateTime>::read(StreamValue& s, DateTime& out)
{
    const std::string_view t = s.text("a date-time text");
    auto parsed = DateTime::parse(QString::fromUtf8(t.data(), qsizetype(t.size())));
    if (!parsed) failKind("an ISO-8601 date-time", Json(std::string(t.substr(0, kSampleText))));
    out = *parsed;
}

void Codec<bool>::read(const Json& j, bool& out)
{
    if (!j.is_boolean()) failKind("a flag", j);
    out = j.get<bool>();
}
Json Codec<bool>::write(bool v)
{
    return v;
}
QString Codec<bool>::text(bool v)
{
    return v ? QStringLiteral("true") : QStringLiteral("false");
}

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
Json Codec<double>::write(double v)
{
    return v;
}
QString Codec<double>::text(double v)
{
    return realText(v);
}

void Codec<QString>::read(const Json& j, QString& out)
{
    if (!j.is_string()) failKind("a text", j);
    out = fromStd(j.get_ref<const std::string&>());
}
Json Codec<QString>::write(const QString& v)
{
    return v.toStdString();
}
QString Codec<QString>::text(const QString& v)
{
    return v;
}

void Codec<Json>::read(const Json& j, Json& out)
{
    out = j;
}
Json Codec<Json>::write(const Json& v)
{
    return v;
}
QString Codec<Json>::text(const Json& v)
{
    return jsonText(v);
}

void Codec<DateTime>::read(const Json& j, DateTime& out)
{
    if (!j.is_string()) failKind("a date-time text", j);
    auto parsed = DateTime::parse(fromStd(j.get_ref<const std::string&>()));
    if (!parsed) failKind("an ISO-8601 date-time", j);
    out = *parsed;
}
Json Codec<DateTime>::write(const DateTime& v)
{
    return v.toIso8601String().toStdString();
}
QString Codec<DateTime>::text(const DateTime& v)
{
    return v.toIso8601String();
}

#define KV_DEFINE_FIELD_OPS(M)                \
    template <>                               \
    const FieldOps* fieldOps<M, Codec<M>>()   \
    {                                         \
        return &FieldOpsOf<M, Codec<M>>::ops; \
    }
KV_COMMON_FIELD_TYPES(KV_DEFINE_FIELD_OPS)
#undef KV_DEFINE_FIELD_OPS

namespace detail {

void expectObject(const Json& j)
{
    if (!j.is_object()) failKind("an object", j);
}

void expectObject(StreamValue& s)
{
    if (s.kind() != StreamValue::Kind::Object) failKind("an object", s);
}

bool isNull(const Json& j)
{
    return j.is_null();
}

Json nullJson()
{
    return Json(nullptr);
}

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

std::size_t knownListSize(const StreamValue& s)
{
    return StreamAccess::knownCount(s);
}

void readList(StreamValue& s, void* list, const ListReader& reader)
{
    if (s.kind() != StreamValue::Kind::List) failKind("a list", s);
    if (reader.resize && StreamAccess::pieces(s)) {
        if (const auto split = ListOnThreads::splitFor(StreamAccess::cut(s)); split.chunks > 1)
            return ListOnThreads::read(s, list, reader, split);
    }
    reader.start(list, 0);
    // A list read element by element has room for all of them from the first; others grow (in
    // the codec's scratch buffer, which keeps its room between lists).
    const std::size_t known = StreamAccess::knownCount(s);
    std::size_t i = 0;
    s.forEachElement([&](StreamValue& e) {
        if (i == 0 && known) reader.start(list, known);
        try {
            if (reader.noNulls && e.kind() == StreamValue::Kind::Null) failKind("an object", e);
            reader.addStream(e, list);
        } catch (const JsonReadError& err) {
            rethrowUnder(err, nullptr, "[" + std::to_string(i) + "]");
        }
        ++i;
    });
    // Lists grow by doubling: a store's thousands of short lists would keep up to half again
    // their size unused.
    reader.fit(list);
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
        if (seen[std::size_t(f)]) continue;    // a repeated key: the first one counts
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

namespace {
void readValue(const FieldEntry& f, StreamValue& v, char* record)
{
    if (v.isNull()) {
        if (f.isRequired) throw JsonReadError("missing required key");
        if (f.assignMissing) f.assignMissing(record + f.offset, f.missing.get());
        return;
    }
    if (!f.ops->readStream) throw JsonReadError("a field that is only written");
    f.ops->readStream(v, record + f.offset);
}

// What the stream reader has met of one field.
enum : std::uint8_t { kKeyMet = 1, kSecondKeyMet = 2, kHasValue = 4 };
}  // namespace

// The DOM reader's rules over keys in written order: a value read now may still be replaced by
// the first key of an `orKey` field, and a key met twice goes to the DOM reader.
void readRecord(StreamValue& s, void* record, const FieldTable& table)
{
    const char* recordName = table.record();
    if (s.kind() != StreamValue::Kind::Object) {
        try {
            failKind("an object", s);
        } catch (const JsonReadError& e) {
            rethrowUnder(e, recordName, "");
        }
    }
    const auto& fields = table.fields();
    const std::size_t n = fields.size();
    char* base = static_cast<char*>(record);
    const bool alt = table.hasAltKeys();
    const bool unique = table.uniqueKeys();
    ReadMarks<std::uint8_t> marks(n);
    StreamAccess::fields(s, table, [&](std::string_view key, int f, int a, StreamValue& v) {
        if (f < 0) {
            if (a < 0) return v.skip();
            auto& m = marks[std::size_t(a)];
            if (m & kSecondKeyMet) throw StreamNeedsDom{};
            m |= kSecondKeyMet;
            if (m & kHasValue) return v.skip();  // the first key's value counts
            if (v.isNull()) return;
            try {
                fields[std::size_t(a)].ops->readStream(v, base + fields[std::size_t(a)].offset);
            } catch (const JsonReadError&) {
                throw StreamNeedsDom{};  // unless the first key follows: the DOM reader knows
            }
            m |= kHasValue;
            return;
        }
        auto& met = marks[std::size_t(unique ? f : table.findFirst(key))];
        if (met & kKeyMet) throw StreamNeedsDom{};
        met |= kKeyMet;
        if (alt && v.isNull()) return;  // the second key may still hold a value
        try {
            readValue(fields[std::size_t(f)], v, base);
        } catch (const JsonReadError& e) {
            rethrowUnder(e, recordName, "." + std::string(key));
        }
        marks[std::size_t(f)] |= kHasValue;
    });
    // Absent fields, as a null reads.
    for (std::size_t f = 0; f < n; ++f) {
        if (marks[f] & kHasValue) continue;
        const FieldEntry& field = fields[f];
        if (field.isRequired)
            rethrowUnder(JsonReadError("missing required key"), recordName, std::string(".") + field.key);
        if (field.assignMissing) field.assignMissing(base + field.offset, field.missing.get());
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

namespace detail {
namespace {
std::unordered_map<std::type_index, const FieldTable& (*)()>& tables()
{
    static std::unordered_map<std::type_index, const FieldTable& (*)()> byType;
    return byType;
}
}  // namespace

bool registerTable(const std::type_info& type, const FieldTable& (*table)())
{
    tables().emplace(type, table);
    return true;
}

const FieldTable* tableOf(const std::type_info& type)
{
    const auto it = tables().find(type);
    return it == tables().end() ? nullptr : &it->second();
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
        if (f->guardMarker)
            m_guarded = true;
        else
            m_fields.push_back(*f);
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
    // Keys come in list order with some fields absent: the next few are looked at before the
    // hash of the key is taken.
    constexpr int kLookAhead = 4;
    const int n = int(m_keys.size());
    for (int i = std::max(hint, 0), last = std::min(n, std::max(hint, 0) + kLookAhead); i < last; ++i)
        if (m_keys[std::size_t(i)] == key) {
            if (i == hint || m_uniqueKeys) return i;
            break;  // a key two fields share: the first of them, as below
        }
    auto it = m_byKey.find(key);
    return it == m_byKey.end() ? -1 : it->second;
}

int FieldTable::findFirst(std::string_view key) const
{
    auto it = m_byKey.find(key);
    return it == m_byKey.end() ? -1 : it->second;
}

int FieldTable::findAlt(std::string_view key) const
{
    auto it = m_byAltKey.find(key);
    return it == m_byAltKey.end() ? -1 : it->second;
}

namespace {

// Reads a whole text with nlohmann's parser and no DOM: throws its parse error (bounded, as the
// DOM reader's) when the text is not JSON, and tells whether an object repeats a key.
class TextCheck {
public:
    using string_t = Json::string_t;
    using binary_t = Json::binary_t;

    bool null() { return true; }
    bool boolean(bool) { return true; }
    bool number_integer(Json::number_integer_t) { return true; }
    bool number_unsigned(Json::number_unsigned_t) { return true; }
    bool number_float(Json::number_float_t, const string_t&) { return true; }
    bool string(string_t&) { return true; }
    bool binary(binary_t&) { return true; }
    bool start_object(std::size_t)
    {
        m_keys.emplace_back();
        return true;
    }
    bool key(string_t& k)
    {
        if (!m_keys.back().insert(k).second) repeatedKey = true;
        return true;
    }
    bool end_object()
    {
        m_keys.pop_back();
        return true;
    }
    bool start_array(std::size_t) { return true; }
    bool end_array() { return true; }
    [[noreturn]] bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e)
    {
        throw JsonReadError(e.what());
    }

    bool repeatedKey = false;

private:
    std::vector<std::unordered_set<std::string>> m_keys;
};

// True when the text repeats a key somewhere; throws when it is not JSON.
bool checkText(const char* data, std::size_t size)
{
    TextCheck check;
    Json::sax_parse(data, data + size, &check);
    return check.repeatedKey;
}

}  // namespace

bool readTextDom(const char* data, std::size_t size, DomReadFn dom, void* out)
{
    Json json;
    try {
        json = Json::parse(data, data + size);
    } catch (const Json::exception& e) {
        throw JsonReadError(e.what());  // bounded: a parse error may quote a whole text
    }
    if (!json.is_object()) return false;
    dom(json, out);
    return true;
}

namespace {
// How the last readText on this thread went.
ReadWay& lastRead()
{
    thread_local ReadWay last;
    return last;
}
}  // namespace

bool lastTextReadByDom()
{
    return lastRead().byDom;
}
bool lastTextReadInPieces()
{
    return lastRead().inPieces;
}
ReadWay lastReadWay()
{
    return lastRead();
}
void takeOverReadWay(ReadWay way)
{
    lastRead() = way;
}

PieceSizes& pieceSizes()
{
    static PieceSizes sizes;
    return sizes;
}

namespace {
// The records of a large text take about twice its size of fresh heap, each page first touched
// as they are made, one fault per 4 KB page. For the read the heap grows by that much at once
// and is advised for huge pages (this kernel gives them on advice only): a fault then takes
// 2 MB. The top pad stays raised for the read, so that no free in it gives the room back.
class HeapAhead {
public:
    explicit HeapAhead(std::size_t bytes)
    {
#if defined(__GLIBC__) && defined(MADV_HUGEPAGE)
        constexpr std::size_t kMaxPad = std::size_t(512) << 20;
        const struct mallinfo2 info = mallinfo2();
        if (info.keepcost >= bytes) return;  // room enough at the top already
        m_raised = mallopt(M_TOP_PAD, int(std::min(bytes, kMaxPad))) == 1;
        if (!m_raised) return;
        // Blocks too large for the top, below the size glibc maps on its own, until the heap
        // grows: free blocks of the heap may take the first ones.
        constexpr std::size_t kPush = std::size_t(120) << 10;
        auto* const from = static_cast<char*>(sbrk(0));
        std::array<void*, 16> pushes{};
        std::size_t n = 0;
        while (n < pushes.size() && sbrk(0) == from) pushes[n++] = std::malloc(std::max(kPush, info.keepcost + 64));
        auto* const to = static_cast<char*>(sbrk(0));
        for (std::size_t i = 0; i < n; ++i) std::free(pushes[i]);
        const auto page = std::uintptr_t(2) << 20;
        const auto start = (std::uintptr_t(from) + page - 1) & ~(page - 1);
        const auto end = std::uintptr_t(to) & ~(page - 1);
        if (from != reinterpret_cast<char*>(-1) && end > start)
            madvise(reinterpret_cast<void*>(start), end - start, MADV_HUGEPAGE);
#else
        (void)bytes;
#endif
    }
    ~HeapAhead()
    {
#if defined(__GLIBC__) && defined(MADV_HUGEPAGE)
        if (m_raised) mallopt(M_TOP_PAD, kDefaultTopPad);
#endif
    }
    HeapAhead(const HeapAhead&) = delete;
    HeapAhead& operator=(const HeapAhead&) = delete;

private:
    static constexpr int kDefaultTopPad = 128 << 10;  // glibc's
    bool m_raised = false;
};
}  // namespace

bool readText(const char* data, std::size_t size, std::size_t capacity, StreamReadFn stream, DomReadFn dom, void* out)
{
    lastRead().byDom = false;
    enum class Settle { Syntax, Dom, ReadError };
    Settle settle = Settle::Syntax;
    std::exception_ptr readError;
    {
        std::optional<HeapAhead> heap;
        if (size >= pieceSizes().text) heap.emplace(2 * size);
        std::unique_ptr<StreamPieces> pieces;
        if (size >= pieceSizes().text) pieces = splitText(data, size, capacity);
        lastRead().inPieces = bool(pieces);
        // The parser reads up to SIMDJSON_PADDING bytes past the end.
        std::optional<simdjson::padded_string> copy;
        simdjson::padded_string_view text;
        if (pieces) {
            text = pieces->rest;
        } else if (capacity >= size + simdjson::SIMDJSON_PADDING) {
            text = simdjson::padded_string_view(data, size, capacity);
        } else {
            copy.emplace(data, size);
            text = *copy;
        }
        od::parser parser;  // per read: its buffers, as large as the text, go with it
        TextCache texts(size);
        const UseTextCache useTexts(&texts);
        try {
            od::document doc;
            check(parser.iterate(text).get(doc));
            od::json_type type{};
            check(doc.type().get(type));
            if (type != od::json_type::object) {
                // A scalar or a list: JSON or not, nothing of it is read.
                copy.reset();
                checkText(data, size);
                return false;
            }
            StreamValue root;
            check(doc.get_value().get(parserValue(root)));
            if (pieces) pieces->attach(root);
            stream(root, out);
            if (doc.current_location().error() != simdjson::OUT_OF_BOUNDS) throw StreamSyntaxError{};
            return true;
        } catch (const StreamSyntaxError&) {
            settle = Settle::Syntax;
        } catch (const StreamNeedsDom&) {
            settle = Settle::Dom;
        } catch (const JsonReadError&) {
            settle = Settle::ReadError;
            readError = std::current_exception();
        }
    }
    // The parser is gone: only failures and texts beyond it come here.
    if (settle != Settle::Dom) {
        const bool repeatedKey = checkText(data, size);  // a text that is not JSON fails here, as in the DOM reader
        if (settle == Settle::ReadError && !repeatedKey) std::rethrow_exception(readError);
    }
    lastRead().byDom = true;
    return readTextDom(data, size, dom, out);
}

namespace {
// A record read in place by its table, for a caller that knows its type only at run time.
struct ByTable {
    const FieldTable* table;
    DomReadFn dom;
    void* record;
};
void streamByTable(StreamValue& from, void* by)
{
    const auto& b = *static_cast<const ByTable*>(by);
    detail::readRecord(from, b.record, *b.table);
}
void domByTable(const Json& from, void* by)
{
    const auto& b = *static_cast<const ByTable*>(by);
    b.dom(from, b.record);
}
}  // namespace

bool readRecordText(const char* data, std::size_t size, std::size_t capacity, const std::type_info& type, DomReadFn dom,
                    void* out)
{
    const FieldTable* table = detail::tableOf(type);
    if (!table) return false;
    ByTable by{table, dom, out};
    return readText(data, size, capacity, &streamByTable, &domByTable, &by);
}

std::size_t readableBytes(const QByteArray& text)
{
    // Qt 6.4 has no const data_ptr(); reading the free space neither detaches nor writes.
    return std::size_t(text.capacity() - const_cast<QByteArray&>(text).data_ptr().freeSpaceAtBegin());
}

}  // namespace kv
