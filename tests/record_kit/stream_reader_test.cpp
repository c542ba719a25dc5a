// The stream reader against the DOM reader: the same records, or the same failure, for every
// text; failures stay short whatever the text quotes.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include <sys/mman.h>
#include <unistd.h>

#include <QList>
#include <QRunnable>
#include <QSemaphore>
#include <QString>
#include <QThreadPool>

#include "models/general/menu/catalogue_codecs.h"
#include "models/general/menu/record_refs.h"
#include "models/record.h"
#include "models/record_impl.h"
#include "support/busy_pool.h"
#include "support/piece_sizes.h"
#include "utils/date_time.h"
#include "utils/work_pool.h"

namespace {

// Only `name` is required, so a line such as {"price":1} fails while {"name":"Tea"} reads. Failure
// texts quote this type's field names, and StreamRecord's own name too, so a rename changes the
// strings the tests below expect.
struct StreamLine {
    QString name;
    double price = 0;
    int qty = 1;
    KV_RECORD_DECL(StreamLine)
};

// One record with a field for each kind of value the tests compare: whole and real numbers, flags,
// texts, dates, lists, maps, raw JSON, and values that may be absent. Several initial values
// differ from zero or empty (`flag` is true), so a field the text leaves out can be told from one
// that was set to false.
struct StreamRecord {
    int id = 0;
    std::optional<int> seq;
    QString title;
    double amount = 0;
    bool flag = true;
    std::optional<double> rate;
    QList<StreamLine> lines;
    std::optional<DateTime> at;
    std::shared_ptr<StreamLine> shared;
    Json extra;
    QList<Json> raws;
    std::optional<QList<QString>> tags;
    // Its range is the narrow one the tests probe: 65535 is among the readable texts, while 65536
    // and -1 are refused rather than wrapped.
    std::uint16_t small = 0;
    qint64 big = 0;
    std::map<QString, int> counts;
    // Read from either of two keys, "linkId" or "linkID". The cases below put the two in both
    // orders, with a null or an unreadable value in one of them.
    std::optional<int> linkId;
    OptionalText note;
    KV_RECORD_DECL(StreamRecord)
};

// A tree: lists of one record type inside lists of it.
struct StreamNode {
    QString name;
    QList<StreamNode> children;
    // A second list of the same type, held through pointers, so a tree can switch between both
    // kinds of list at each level.
    QList<std::shared_ptr<StreamNode>> shared;
    KV_RECORD_DECL(StreamNode)
};

// Nested records held in a box or a reference.
struct StreamHolder {
    ValueBox<StreamLine> box;
    LinkedRef<StreamLine> ref;
    KV_RECORD_DECL(StreamHolder)
};

}  // namespace

KV_RECORD(StreamLine, KV_FIELD(name).required(), KV_FIELD(price), KV_FIELD(qty))

KV_RECORD_JSON(StreamRecord, KV_FIELD(id, "ID"), KV_FIELD(seq), KV_FIELD(title).orElse(QStringLiteral("untitled")),
               KV_FIELD(amount), KV_FIELD(flag), KV_FIELD(rate).omitIfAbsent(), KV_FIELD(lines), KV_FIELD(at),
               KV_FIELD(shared), KV_FIELD(extra), KV_FIELD(raws), KV_FIELD(tags), KV_FIELD(small), KV_FIELD(big),
               KV_FIELD(counts), KV_FIELD(linkId).orKey("linkID"), KV_FIELD(note))

KV_RECORD_JSON(StreamHolder, KV_FIELD(box), KV_FIELD(ref))

KV_RECORD(StreamNode, KV_FIELD(name).required(), KV_FIELD(children), KV_FIELD(shared))

namespace {

// In bytes. A text of 4,000,000 letters is among the malformed cases, so a message that quoted its
// input whole would go far over this.
constexpr std::size_t kMaxError = 512;

// What one reader made of a text: the written record, or the failure.
struct Outcome {
    // False has two meanings: with an empty `error` the reader returned without a record, and with
    // a filled one it threw.
    bool object = false;
    std::string written;
    std::string error;
    // Set by viaStream() alone. An outcome from viaDom() keeps false, so this is compared with the
    // flag of the test case or with another stream outcome, never with the DOM one.
    bool byDom = false;
};

// `capacity`: the bytes readable from `data`.
Outcome viaStream(const char* data, std::size_t size, std::size_t capacity)
{
    // A failed read leaves `written` empty, so comparing `written` as well as `error` also catches
    // one reader that succeeds where the other fails.
    Outcome o;
    StreamRecord r;
    try {
        // Both readers are passed because readText() may hand a text over to the DOM one, for
        // instance when a record's key is written twice.
        o.object = kv::readText(data, size, capacity, &kv::streamInto<StreamRecord>, &kv::domInto<StreamRecord>, &r);
        if (o.object) o.written = r.toJson().dump();
    } catch (const JsonReadError& e) {
        o.error = e.what();
    }
    // Asked after the catch, so that failed reads are covered too, and before another read, since
    // the answer is about the last text only.
    o.byDom = kv::lastTextReadByDom();
    return o;
}

Outcome viaStream(const std::string& text)
{
    // The room past the end is whatever the string happens to have allocated. A caller that wants
    // a certain amount must reserve it first, as the equivalence test does.
    return viaStream(text.data(), text.size(), text.capacity());
}

// The yardstick for the other outcomes: it never tries the stream reader and takes no capacity.
Outcome viaDom(const std::string& text)
{
    Outcome o;
    StreamRecord r;
    try {
        o.object = kv::readTextDom(text.data(), text.size(), &kv::domInto<StreamRecord>, &r);
        if (o.object) o.written = r.toJson().dump();
    } catch (const JsonReadError& e) {
        o.error = e.what();
    }
    return o;
}

struct TextCase {
    const char* what;
    std::string text;
    // The expected answer of lastTextReadByDom(), the same for a whole read, a read in pieces and
    // a read on threads. Leaving it false asserts that the stream reader settled the text itself,
    // even when the outcome is a failure.
    bool settledByDom = false;  // texts the stream reader hands to the DOM reader
};

// GoogleTest prints parameters through this operator. Giving only the short name keeps texts of up
// to millions of bytes out of the test log.
std::ostream& operator<<(std::ostream& os, const TextCase& c)
{
    return os << c.what;
}

class StreamReaderEquivalence : public ::testing::TestWithParam<TextCase> {};

// One text is read by the DOM reader once and by the stream reader in several ways, and each way
// must give the DOM outcome. No case states the record it expects, so a mistake shared by both
// readers would pass here; the tests further down with literal strings cover some of that.
TEST_P(StreamReaderEquivalence, GivesWhatTheDomReaderGives)
{
    const auto& c = GetParam();
    const Outcome dom = viaDom(c.text);
    const Outcome stream = viaStream(c.text);
    EXPECT_EQ(stream.error, dom.error);
    EXPECT_EQ(stream.object, dom.object);
    EXPECT_EQ(stream.written, dom.written);
    EXPECT_EQ(stream.byDom, c.settledByDom);
    EXPECT_LE(stream.error.size(), kMaxError);

    // With room past the end the parser reads the text in place; the outcome is the same.
    std::string roomy = c.text;
    // The copy has the same bytes but at least 128 more to spare: "{}" has size 2 and a capacity
    // of 130 or more. The reserve must come before the read, because viaStream() passes on
    // capacity().
    roomy.reserve(roomy.size() + 128);
    const Outcome inPlace = viaStream(roomy);
    EXPECT_EQ(inPlace.error, dom.error);
    EXPECT_EQ(inPlace.written, dom.written);

    // Read in pieces, as a large text is: its top-level lists of objects element by element.
    const testutil::ReadInPieces pieces;
    // The cast is needed: `c` is const and `roomy` is not, and a braced list in a range-for must
    // have elements of one type.
    for (const std::string* text : {&c.text, static_cast<const std::string*>(&roomy)}) {
        const Outcome piecewise = viaStream(*text);
        EXPECT_EQ(piecewise.error, dom.error);
        EXPECT_EQ(piecewise.object, dom.object);
        EXPECT_EQ(piecewise.written, dom.written);
        EXPECT_EQ(piecewise.byDom, c.settledByDom);
    }
    // And those lists on several threads, however short.
    const testutil::ReadOnThreads threads;
    for (const std::string* text : {&c.text, static_cast<const std::string*>(&roomy)}) {
        const Outcome onThreads = viaStream(*text);
        EXPECT_EQ(onThreads.error, dom.error);
        EXPECT_EQ(onThreads.object, dom.object);
        EXPECT_EQ(onThreads.written, dom.written);
        EXPECT_EQ(onThreads.byDom, c.settledByDom);
    }
}

// All the opening marks come first, then all the closing ones: nested("[", "]", 3) gives "[[[]]]",
// and a depth of 0 gives an empty string.
std::string nested(const char* open, const char* close, int depth)
{
    std::string s;
    for (int i = 0; i < depth; ++i) s += open;
    for (int i = 0; i < depth; ++i) s += close;
    return s;
}

// Far longer than any failure may quote.
const std::string kHuge(4'000'000, 'a');

// Elements longer than the scan's 64-byte blocks, whose texts put escapes, quotes and brackets at
// every place of a block, its edges among them.
std::string acrossBlockEdges(bool closed)
{
    std::string t = R"({"lines":[)";
    // Each name has one more x than the one before, so the awkward characters move along the
    // blocks from element to element. The last has 129 of them, enough to span two whole blocks.
    for (int i = 0; i < 130; ++i) {
        if (i) t += ',';
        // Chosen in turn by i % 3, and each must be a complete run of JSON escapes. The first ends
        // in two backslashes, an even run, so the quote after it closes the text. The last has
        // five before its quote, an odd run, so that quote belongs to the text and the next one
        // closes it. The middle one has brackets and separators but no escapes.
        const char* tricky = i % 3 == 0 ? R"(]}\"[{\\)" : i % 3 == 1 ? R"(}]{[,:)" : R"(\\\\\")";
        t += R"({"name":")" + std::string(std::size_t(i), 'x') + tricky + R"(","qty":)" + std::to_string(i) + "}";
    }
    // This name lacks its closing quote, so its "]}" is still text. The next quote, the one that
    // opens "ID" below, ends it, and the bare letters after that are a syntax error. A scan that
    // lost track of quotes would take the brackets for real ones.
    if (!closed) t += R"(,{"name":")" + std::string(100, 'y') + "]}";
    return t + R"(],"ID":3})";
}

// The flag marks where the stream reader gives way: a key written twice in a record, an unreadable
// value under the second key, and a raw value nested 1500 deep. A key twice inside a raw value is
// not such a case and must be read without the DOM reader. Some texts here still fail, such as a
// list given for `note`; both readers must then fail alike.
INSTANTIATE_TEST_SUITE_P(
    Readable, StreamReaderEquivalence,
    ::testing::Values(
        TextCase{"empty object", "{}"}, TextCase{"an optional text that is null", R"({"note":null})"},
        TextCase{"an optional text that is empty", R"({"note":""})"},
        TextCase{"an optional text, escaped and not ASCII", R"({"note":"caf\u00e9 \"x\" Ã©"})"},
        TextCase{"an optional text of the wrong kind", R"({"note":[1]})"},
        TextCase{"every field",
                 R"({"ID":9,"seq":4,"title":"Table 5","amount":12.5,"flag":false,"rate":0.08,)"
                 R"("lines":[{"name":"Pho","price":12,"qty":2},{"name":"Tea"}],"at":"2024-03-05T10:20:30.123456Z",)"
                 R"("shared":{"name":"x","price":1.0},"extra":{"z":1,"a":[true,null,1.5e300]},"raws":[{"k":1},2],)"
                 R"("tags":["a","b"],"small":65535,"big":-9223372036854775808,"counts":{"b":2,"a":1},"linkId":3})"},
        TextCase{"nulls everywhere",
                 R"({"ID":null,"seq":null,"title":null,"amount":null,"flag":null,"rate":null,"lines":null,)"
                 R"("at":null,"shared":null,"extra":null,"raws":null,"tags":null,"small":null,"linkId":null})"},
        TextCase{"numbers cut and widened",
                 R"({"ID":-7.9,"seq":1e3,"amount":123456789012345678901234567890,"small":0.9,"big":5000000000.7})"},
        TextCase{"raw values keep kinds and order",
                 R"({"extra":{"z":-0,"y":0,"x":-0.0,"w":18446744073709551615,"v":1E+2}})"},
        TextCase{"escapes", R"({"title":"\"\\\/\b\f\n\r\t\u20ac\ud83d\ude00\u0000","tags":["\u00e9"]})"},
        TextCase{"escaped keys", R"({"\u0049D":4,"ti\u0074le":"x","lin\u006bID":5,"line\u0073":[{"n\u0061me":"a"}]})"},
        TextCase{"texts that end in an escape or hold quotes",
                 R"({"title":"a\\","tags":["\"","x\\\"y","\\\\","",""],"lines":[{"name":"\"q\""}]})"},
        TextCase{
            "short texts repeated, and the same text escaped and not",
            R"({"tags":["Tea","Pho","Tea","T\u0065a","Tea","a text of thirty-three bytes long","a text of thirty-three bytes long"],)"
            R"("lines":[{"name":"Tea"},{"name":"Pho"},{"name":"Te"},{"name":"Tea"},{"name":"é"},{"name":"é"}]})"},
        TextCase{"unknown keys at any depth",
                 R"({"zzz":{"a":[1,{"b":null,"c":"\u1234"}],"d":-1e-5},"ID":3,"lines":[{"name":"a","new":[true]}]})"},
        TextCase{"white space", " \n\t{ \"ID\" : 3 , \"tags\" : [ ] }\r\n "},
        TextCase{"negative zeros",
                 R"({"amount":-0,"rate":-0.0,"ID":-0,"lines":[{"name":"a","price":-0},{"name":"b","price":-0.0}]})"},
        TextCase{
            "records of one kind with their keys in changing orders",
            R"({"lines":[{"name":"a","qty":1,"price":2},{"qty":3,"name":"b"},{"nam":"x","name":"c","qtyy":1,"qty":4},)"
            R"({"name":"d","q":5,"price":1.5,"qty":6},{"n\u0061me":"e","qty":7},{"name\"":"f","name":"g"},)"
            R"({"name":"h","qty":8,"price":0},{"name":"i"},{"name":"j","qty":9,"price":3,"zzz":1}],"ID":1})"},
        TextCase{"second key only", R"({"linkID":5})"},
        TextCase{"second key after a null first", R"({"linkId":null,"linkID":5})"},
        TextCase{"first key after the second", R"({"linkID":5,"linkId":6})"},
        TextCase{"second key unreadable, first key after it", R"({"linkID":"five","linkId":6})", true},
        TextCase{"second key unreadable alone", R"({"linkID":"five"})", true},
        TextCase{"a key written twice", R"({"ID":1,"ID":2})", true},
        TextCase{"a key written twice in a later record of a list",
                 R"({"lines":[{"name":"a","qty":1},{"name":"b","qty":2,"qty":3}]})", true},
        TextCase{"a key written twice, the second null", R"({"title":"a","title":null})", true},
        TextCase{"a key twice in a raw value", R"({"extra":{"a":1,"b":2,"a":3}})"}, TextCase{"a list", "[1,2]"},
        TextCase{"a scalar", "5"}, TextCase{"deep raw value", "{\"extra\":" + nested("[", "]", 1500) + "}", true},
        TextCase{"a long text", "{\"title\":\"" + std::string(1'000'000, 'x') + "\"}"}));

// No case sets the flag, so lastTextReadByDom() must be false even though the reads are expected
// to match the DOM reader's failures word for word. Order matters in {"ID":true,"zzz":[1,,2]}: the
// wrong kind comes first, but a reader that parses the whole text before filling the record meets
// the syntax error first. The range cases sit just outside a limit where they can: 65536 for 16
// bits, and -9223372036854775809 for 64.
INSTANTIATE_TEST_SUITE_P(
    Malformed, StreamReaderEquivalence,
    ::testing::Values(
        TextCase{"truncated in a text", R"({"ID":1,"title":"abc)"},
        TextCase{"truncated in a list", R"({"lines":[{"name":"a"})"}, TextCase{"truncated after a key", R"({"ID")"},
        TextCase{"empty", ""}, TextCase{"not JSON", "<html>busy</html>"}, TextCase{"a comma too many", R"({"ID":1,})"},
        TextCase{"a colon missing", R"({"ID" 1})"}, TextCase{"a bad literal", R"({"flag":tru})"},
        TextCase{"a bad number", R"({"ID":01})"}, TextCase{"a number too large for a real", R"({"amount":1e999})"},
        TextCase{"a control character in a text", "{\"title\":\"a\tb\"}"},
        TextCase{"bad UTF-8", "{\"title\":\"\xff\"}"}, TextCase{"a lone surrogate", R"({"title":"\ud800"})"},
        TextCase{"text after the object", R"({"ID":1} x)"},
        TextCase{"a wrong kind before a syntax error", R"({"ID":true,"zzz":[1,,2]})"},
        TextCase{"a syntax error in an unknown key", R"({"ID":1,"zzz":{"a":[1 2]}})"},
        TextCase{"a flag for a number", R"({"ID":true})"}, TextCase{"a text for a number", R"({"amount":"5"})"},
        TextCase{"a number for a flag", R"({"flag":1})"}, TextCase{"an object for a list", R"({"lines":{}})"},
        TextCase{"a null in a record list", R"({"lines":[null]})"},
        TextCase{"a list for a record", R"({"shared":[1]})"},
        TextCase{"a number in a text list", R"({"tags":["a",1]})"}, TextCase{"a bad date", R"({"at":"yesterday"})"},
        TextCase{"a required key missing", R"({"lines":[{"name":"a"},{"price":1}]})"},
        TextCase{"a whole number out of range", R"({"small":65536})"},
        TextCase{"a whole number out of range of 64 bits", R"({"big":18446744073709551615})"},
        TextCase{"a real out of range", R"({"ID":1e30})"}, TextCase{"below 64 bits", R"({"ID":-9223372036854775809})"},
        TextCase{"a map value of the wrong kind", R"({"counts":{"a":"x"}})"},
        TextCase{"deep nesting where a record goes", "{\"lines\":" + nested("[", "]", 1500) + "}"},
        TextCase{"deep nesting, unclosed", "{\"extra\":" + std::string(1500, '[')},
        TextCase{"a huge text of the wrong kind", "{\"ID\":\"" + kHuge + "\"}"},
        TextCase{"a huge unclosed text", "{\"title\":\"" + kHuge},
        TextCase{"a huge bad literal", "{\"ID\":" + kHuge + "}"},
        TextCase{"a huge key in a map", "{\"counts\":{\"" + kHuge + "\":true}}"}));

// Texts whose top-level lists a large text's read splits at their elements: what the scan steps
// over inside texts, and the separators it checks itself.
INSTANTIATE_TEST_SUITE_P(
    Split, StreamReaderEquivalence,
    ::testing::Values(
        TextCase{"escapes and brackets across the scan's blocks", acrossBlockEdges(true)},
        TextCase{"an unclosed text across the scan's blocks", acrossBlockEdges(false)},
        TextCase{"brackets, braces and quotes in listed texts",
                 R"({"lines":[{"name":"]}\"[{,"},{"name":"\\"},{"name":"a\\\"]"}],"ID":2,"tags":["]"]})"},
        TextCase{"white space around every element",
                 " {\n \"lines\" : [\n {\"name\":\"a\"} ,\r\n\t{\"name\":\"b\"} ] , \"raws\" : [ ] } "},
        TextCase{"lists of lists and of objects and values",
                 R"({"raws":[[1],{"a":[{}]}],"extra":[{"a":1},[2]],"lines":[]})"},
        TextCase{"a list after an escaped key", R"({"\u006cines":[{"name":"a"},{"name":"b"}],"ID":1})"},
        TextCase{"a split list written twice", R"({"lines":[{"name":"a"}],"lines":[{"name":"b"}]})", true},
        TextCase{"deep nesting in a listed object",
                 "{\"lines\":[{\"name\":\"a\",\"zzz\":" + nested("[", "]", 1500) + "}]}", true},
        TextCase{"a value before listed objects", R"({"lines":[1,{"name":"a"}]})"},
        TextCase{"lists inside objects",
                 R"({"extra":{"k":{"deep":[{"a":1},{"b":[{}]}]},"z":[{"c":2}]},"lines":[{"name":"a"}]})"},
        TextCase{"a list deeper than the scan goes",
                 R"({"extra":{"a":{"b":{"c":{"d":{"e":[{"x":1}]}}}}},"lines":[{"name":"b"}]})"},
        TextCase{"a list in an unknown object",
                 R"({"zzz":{"l":[{"a":1}],"m":{"n":[[1]]}},"lines":[{"name":"b"}],"ID":4})"},
        TextCase{"an element closed by a bracket inside an object", R"({"extra":{"l":[{"a":1]]}})"},
        TextCase{"a comma missing between elements", R"({"lines":[{"name":"a"} {"name":"b"}]})"},
        TextCase{"a comma too many in a list", R"({"lines":[{"name":"a"},]})"},
        TextCase{"a list closed by a brace", R"({"lines":[{"name":"a"}}})"},
        TextCase{"an element closed by a bracket", R"({"lines":[{"name":"a"]]})"},
        TextCase{"an element with a colon missing", R"({"lines":[{"name" "a"}],"ID":1})"},
        TextCase{"an unclosed text in an element", R"({"lines":[{"name":"a}]})"},
        TextCase{"bad UTF-8 in an element", "{\"lines\":[{\"name\":\"\xff\"}]}"},
        TextCase{"a comma too many after a list", R"({"lines":[{"name":"a"}],})"},
        TextCase{"text after an object with a list", R"({"lines":[{"name":"a"}]} x)"},
        TextCase{"a wrong kind in a later element", R"({"lines":[{"name":"a"},{"name":"b","qty":"x"}]})"}));

// Pins the size at which a text starts to be read in pieces, by moving the limit around one fixed
// text instead of building texts of different sizes.
TEST(StreamReader, ReadsALargeTextsListsElementByElement)
{
    std::string text = R"({"ID":7,"lines":[)";
    for (int i = 0; i < 3000; ++i)
        text += (i ? ",{\"name\":\"line " : "{\"name\":\"line ") + std::to_string(i) + "\",\"qty\":2}";
    text += R"(],"title":"after"})";
    // The 3000 elements come to roughly 86,000 bytes. Only the limit for a text is moved below,
    // while the one for a list keeps its set value, so the text has to be long enough by itself.
    ASSERT_GE(text.size(), kv::pieceSizes().list);
    const Outcome dom = viaDom(text);
    // A reference to the settings the reads use, not a copy, so a change made through it counts
    // for the next read. The copy on the next line is what gets put back.
    kv::PieceSizes& sizes = kv::pieceSizes();
    const kv::PieceSizes saved = sizes;
    // Equal to the size, so the limit is inclusive: a text of exactly this many bytes is read in
    // pieces.
    sizes.text = text.size();
    const Outcome pieces = viaStream(text);
    EXPECT_TRUE(kv::lastTextReadInPieces());
    // One byte more than the text has, which must bring back the whole read.
    sizes.text = text.size() + 1;
    const Outcome whole = viaStream(text);
    EXPECT_FALSE(kv::lastTextReadInPieces());
    // Must be reached, or later tests would run with the changed limit. The checks since the
    // change are EXPECTs, which go on after a failure; an ASSERT among them would return before
    // this line.
    sizes = saved;
    // Rules out that the comparisons below merely match empty strings from failed reads.
    EXPECT_EQ(pieces.error, "");
    EXPECT_EQ(pieces.written, dom.written);
    EXPECT_EQ(whole.written, dom.written);
}

TEST(StreamReader, TheScanFindsElementsWhoseTextsCrossItsBlocks)
{
    // A scan that lost its place would hand the text to the whole read: it must be cut.
    const std::string text = acrossBlockEdges(true);
    const Outcome dom = viaDom(text);
    const testutil::ReadInPieces pieces;
    const Outcome piecewise = viaStream(text);
    EXPECT_TRUE(kv::lastTextReadInPieces());
    EXPECT_EQ(piecewise.error, "");
    EXPECT_EQ(piecewise.written, dom.written);
}

TEST(StreamReader, ListsKeepNoRoomBeyondTheirElements)
{
    std::string text = R"({"tags":[)";
    // The tags run t0 to t4 over and over, so the one at index 36 is "t1", as 36 % 5 is 1. A list
    // of 37 grown by doubling would end with room to spare, which the capacity checks would show.
    for (int i = 0; i < 37; ++i) text += (i ? ",\"t" : "\"t") + std::to_string(i % 5) + "\"";
    text += R"(],"lines":[{"name":"a"},{"name":"b"},{"name":"c"}]})";
    StreamRecord r;
    ASSERT_TRUE(kv::readText(text.data(), text.size(), text.size(), &kv::streamInto<StreamRecord>,
                             &kv::domInto<StreamRecord>, &r));
    // Has to stop the test on failure, since the lines below look inside the optional.
    ASSERT_TRUE(r.tags);
    EXPECT_EQ(r.tags->size(), 37);
    EXPECT_EQ(r.tags->capacity(), r.tags->size());
    EXPECT_EQ(r.tags->at(36), QStringLiteral("t1"));
    EXPECT_EQ(r.lines.size(), 3);
    EXPECT_EQ(r.lines.capacity(), r.lines.size());
}

// What the stream and the DOM reader make of a tree, written back, or the failure.
std::pair<std::string, std::string> readTree(const std::string& text)
{
    std::pair<std::string, std::string> written;
    // The first turn fills `first` from the stream reader, the second fills `second` from the DOM
    // reader. Each turn has its own node, so nothing a failed read left behind reaches the other.
    for (const bool stream : {true, false}) {
        std::string& out = stream ? written.first : written.second;
        StreamNode n;
        try {
            if (stream)
                kv::readText(text.data(), text.size(), text.size(), &kv::streamInto<StreamNode>,
                             &kv::domInto<StreamNode>, &n);
            else
                kv::readTextDom(text.data(), text.size(), &kv::domInto<StreamNode>, &n);
            out = n.toJson().dump();
        } catch (const JsonReadError& e) {
            // A failure takes the place of the JSON, so one comparison covers both results. The
            // caller must then make sure by other means which of the two it got.
            out = e.what();
        }
    }
    return written;
}

TEST(StreamReader, ListsOfOneTypeInsideListsOfItReadAsTheDomReaderReadsThem)
{
    // Each list's elements are read before it is sized: an inner list of the same type must not
    // take the outer one's, nor a failed read leave one taken.
    const std::string tree =
        R"({"name":"root","children":[{"name":"a","children":[{"name":"a1"},{"name":"a2","children":[{"name":"a2x"}]}]},)"
        R"({"name":"b","shared":[{"name":"b1","children":[{"name":"b1x"},{"name":"b1y"}]},{"name":"b2"}]},{"name":"c"}],)"
        R"("shared":[{"name":"s","shared":[{"name":"s1"}]}]})";
    // The order is the point: a good tree, then one that fails, then the good one again.
    const auto [stream, dom] = readTree(tree);
    EXPECT_EQ(stream, dom);
    // Equal failures would pass the check above. Finding the name of the deepest node shows that
    // the tree was really read and written.
    EXPECT_NE(stream.find("a2x"), std::string::npos);
    // The empty object lacks `name` two lists down, so the read breaks off while the outer list
    // and the inner one are both unfinished. That is when elements could be left behind.
    const auto [failed, domFailed] = readTree(R"({"name":"r","children":[{"name":"a","children":[{"name":"x"},{}]}]})");
    EXPECT_EQ(failed, domFailed);
    EXPECT_EQ(failed, "StreamNode.children[0].children[1].name: missing required key");
    // Were anything kept from the failed read, it would show up here as extra or missing nodes.
    const auto [again, domAgain] = readTree(tree);
    EXPECT_EQ(again, dom);
    EXPECT_EQ(domAgain, dom);
}

TEST(StreamReader, FailuresNameThePathAsTheDomReaderDoes)
{
    // The literal strings in this test fix the wording itself; the equivalence cases only say that
    // both readers agree. Indexes count from 0, so the second line is lines[1].
    const Outcome o = viaStream(R"({"lines":[{"name":"a"},{"name":"b","qty":"x"}]})");
    EXPECT_EQ(o.error, R"(StreamRecord.lines[1].qty: expected a number, got a text "x")");
    const Outcome range = viaStream(R"({"small":-1})");
    EXPECT_EQ(range.error, "StreamRecord.small: expected a whole number from 0 to 65535, got -1");
}

TEST(StreamReader, BoxedAndReferencedRecordsReadAsTheDomReaderReadsThem)
{
    const std::string texts[] = {
        R"({"box":{"name":"Pho","price":12,"qty":2},"ref":{"name":"Tea","zzz":[1]}})",
        R"({"box":null,"ref":null})",
        "{}",
        R"({"box":{"name":"a"},"box":null})",  // the last one counts
        R"({"box":[{"name":"a"}]})",
        R"({"ref":"Tea"})",
        R"({"box":{"name":"a","qty":"x"}})",
        R"({"ref":{"price":1}})",
        R"({"box":{"name":"a")",
    };
    for (const std::string& text : texts) {
        // Fresh holders for each text, declared outside the try blocks because they are compared
        // even after a failure.
        StreamHolder dom, stream;
        std::string domError, streamError;
        try {
            kv::readTextDom(text.data(), text.size(), &kv::domInto<StreamHolder>, &dom);
        } catch (const JsonReadError& e) {
            domError = e.what();
        }
        try {
            kv::readText(text.data(), text.size(), text.size(), &kv::streamInto<StreamHolder>,
                         &kv::domInto<StreamHolder>, &stream);
        } catch (const JsonReadError& e) {
            streamError = e.what();
        }
        EXPECT_EQ(streamError, domError) << text;
        // Holds for failing texts too: whatever was filled in before the failure must be the same
        // in both holders.
        EXPECT_EQ(stream.toJson().dump(), dom.toJson().dump()) << text;
        // Whether the box and the reference hold anything is asked directly, so the comparison
        // does not rest on how an empty one is written.
        EXPECT_EQ(bool(stream.box), bool(dom.box)) << text;
        EXPECT_EQ(bool(stream.ref), bool(dom.ref)) << text;
    }
}

// A text whose last byte is the last readable byte before a page the process may not touch: a
// read past its end ends the test with a fault, whether or not the parser is instrumented.
class GuardedText {
public:
    explicit GuardedText(const std::string& text)
    {
        const auto page = std::size_t(sysconf(_SC_PAGESIZE));
        // Room for the text plus one closed page at the end. With pages of 4096 bytes, a text of
        // 100 gets 0 + 2 pages and one of 4096 gets 1 + 2, so the pages before the closed one can
        // always take the text.
        m_size = (text.size() / page + 2) * page;
        void* block = mmap(nullptr, m_size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        // A constructor cannot return a failure, so m_block and m_text stay null: data() then
        // gives null, which the test checks, and the destructor unmaps nothing.
        if (block == MAP_FAILED) return;
        m_block = static_cast<char*>(block);
        // The address given to mprotect() must lie on a page boundary. It does, because mmap()
        // returns such an address and m_size is a whole number of pages.
        mprotect(m_block + m_size - page, page, PROT_NONE);
        // Set back from the closed page by exactly the text's length. With 8192 bytes mapped and a
        // text of 100, it starts at 3996 and its last byte is at 4095.
        m_text = m_block + m_size - page - text.size();
        // Copies the characters without a closing null, for which there is no room. The result
        // must be used with its size, never as a C string.
        text.copy(m_text, text.size());
    }
    ~GuardedText()
    {
        if (m_block) munmap(m_block, m_size);
    }
    // A copy would unmap the same block a second time.
    GuardedText(const GuardedText&) = delete;
    GuardedText& operator=(const GuardedText&) = delete;
    const char* data() const { return m_text; }

private:
    char* m_block = nullptr;
    char* m_text = nullptr;
    std::size_t m_size = 0;
};

TEST(StreamReader, ReadsNothingPastTheEndOfATextWithoutRoom)
{
    // The texts end in different places: after a closing brace, inside a text, in the middle of a
    // number and inside an unclosed list. After "1." a parser wants another digit, so it is
    // tempted to look one byte too far.
    const std::string cases[] = {
        R"({"title":"ends in a text","lines":[{"name":"a","price":1.5}],"ID":12345})",
        R"({"extra":{"a":[1,2.5e-3,"x",null,true]},"title":")" + std::string(5000, 'y') + R"("})",
        R"({"ID":1,"title":"truncated)",
        R"({"amount":1.)",
        R"({"ID":3,"lines":[{"name":"a","price":1.5},{"name":"ends the text"}]})",
        R"({"lines":[{"name":"a"},{"name":"unclosed"})",
    };
    for (const std::string& text : cases) {
        const GuardedText guarded(text);
        ASSERT_NE(guarded.data(), nullptr);
        const Outcome dom = viaDom(text);
        // Capacity equals size, which tells the reader that nothing past the end may be read. The
        // DOM outcome comes from the ordinary string, since only the stream reader is on trial
        // here.
        const Outcome stream = viaStream(guarded.data(), text.size(), text.size());
        // Only the start of the text is shown on failure, as one of them has 5000 letters in its
        // title.
        EXPECT_EQ(stream.error, dom.error) << text.substr(0, 80);
        EXPECT_EQ(stream.written, dom.written) << text.substr(0, 80);
        // Lives inside the loop, so it ends with each turn and the next text's first read is a
        // whole one again.
        const testutil::ReadInPieces pieces;
        const Outcome piecewise = viaStream(guarded.data(), text.size(), text.size());
        EXPECT_EQ(piecewise.error, dom.error) << text.substr(0, 80);
        EXPECT_EQ(piecewise.written, dom.written) << text.substr(0, 80);
        const testutil::ReadOnThreads threads;
        const Outcome onThreads = viaStream(guarded.data(), text.size(), text.size());
        EXPECT_EQ(onThreads.error, dom.error) << text.substr(0, 80);
        EXPECT_EQ(onThreads.written, dom.written) << text.substr(0, 80);
    }
}

// A record with `count` lines, line i written by `line(i)` (null: a plain one).
std::string withLines(int count, const std::function<std::string(int)>& line = {})
{
    std::string t = R"({"ID":5,"lines":[)";
    for (int i = 0; i < count; ++i) {
        if (i) t += ',';
        // Calling an empty std::function would throw, hence the test first. An empty string from
        // `line` also means a plain line, which lets a caller replace a few lines and leave the
        // rest alone.
        std::string l = line ? line(i) : std::string();
        t += l.empty()
                 ? R"({"name":"line )" + std::to_string(i) + R"(","price":1.5,"qty":)" + std::to_string(i % 7) + "}"
                 : l;
    }
    return t + R"(],"title":"after"})";
}

// What a read of `text` on `threads` threads makes of it (each list cut whatever its size).
Outcome onThreads(const std::string& text, int threads)
{
    // Must be a named object that lasts until the return, so that it still holds while viaStream()
    // runs.
    const testutil::ReadOnThreads on(threads);
    return viaStream(text);
}

TEST(StreamReader, ALongListOnSeveralThreadsFailsAsOneThreadFailsFirst)
{
    // 400 lines in four chunks of 100: failures planted in the first and the last, alone and
    // together, of each kind the read tells apart.
    const auto planted = [](std::map<int, std::string> at) {
        // The map is captured by value and is const inside the lambda, so at() is used instead of
        // []. Any index not in it gives an empty string and so a plain line.
        return withLines(400, [at](int i) { return at.count(i) ? at.at(i) : std::string(); });
    };
    const std::string wrongKind = R"({"name":"x","qty":"many"})";
    const std::string missing = R"({"price":2})";
    const std::string keyTwice = R"({"name":"x","qty":1,"qty":2})";
    const std::string badSyntax = R"({"name":"x","qty":1 2})";
    const std::string badUtf8 = "{\"name\":\"\xff\"}";
    const struct {
        // `says` is a part of the message that must be found. An empty one is found in any string,
        // so the case of a key twice late relies on the comparisons with the other readers alone.
        const char* what;
        std::string text;
        const char* says;
    } cases[] = {
        {"a wrong kind early", planted({{3, wrongKind}}), "StreamRecord.lines[3].qty: expected a number"},
        {"a wrong kind late", planted({{377, wrongKind}}), "StreamRecord.lines[377].qty: expected a number"},
        {"a missing key early, a wrong kind late", planted({{20, missing}, {390, wrongKind}}),
         "StreamRecord.lines[20].name: missing required key"},
        {"a wrong kind at the last element of one chunk, another at the first of the next",
         planted({{99, wrongKind}, {100, missing}}), "StreamRecord.lines[99].qty"},
        {"one in each chunk", planted({{350, missing}, {250, missing}, {150, missing}, {50, wrongKind}}),
         "StreamRecord.lines[50].qty"},
        {"a wrong kind early, a key twice late", planted({{7, wrongKind}, {399, keyTwice}}),
         "StreamRecord.lines[7].qty"},
        {"a key twice late", planted({{398, keyTwice}}), ""},
        {"a key twice early, a wrong kind late", planted({{1, keyTwice}, {300, wrongKind}}),
         "StreamRecord.lines[300].qty"},
        {"a wrong kind early, bad syntax late", planted({{10, wrongKind}, {310, badSyntax}}), "parse error"},
        {"bad UTF-8 late", planted({{333, badUtf8}}), "parse error"},
        {"bad syntax early, a wrong kind late", planted({{2, badSyntax}, {380, wrongKind}}), "parse error"},
    };
    for (const auto& c : cases) {
        const Outcome dom = viaDom(c.text);
        const Outcome one = onThreads(c.text, 1);
        const Outcome four = onThreads(c.text, 4);
        EXPECT_EQ(four.error, one.error) << c.what;
        EXPECT_EQ(four.error, dom.error) << c.what;
        EXPECT_EQ(four.written, dom.written) << c.what;
        // Compared with the read on one thread, because a DOM outcome never sets this.
        EXPECT_EQ(four.byDom, one.byDom) << c.what;
        EXPECT_NE(four.error.find(c.says), std::string::npos) << c.what << ": " << four.error;
    }
    // A read after a failed one starts afresh on every thread.
    const std::string good = withLines(400);
    // The good text follows all the failing ones, so state left by them would change its result.
    EXPECT_EQ(onThreads(good, 4).written, viaDom(good).written);
}

TEST(StreamReader, ALongListIsReadWhenThePoolCannotHelp)
{
    const std::string text = withLines(300);
    const Outcome dom = viaDom(text);
    {
        // Every thread of the pool held: the read does it all on its own thread.
        const testutil::BusyPool busy;
        // Without this a thread that is still free could help, and the test would pass without
        // showing what it is meant to show.
        ASSERT_TRUE(busy.allStarted());
        const Outcome o = onThreads(text, 4);
        EXPECT_EQ(o.error, "");
        EXPECT_EQ(o.written, dom.written);
    }
    // A pool of one thread.
    QThreadPool* pool = workPool();
    const int threads = pool->maxThreadCount();
    pool->setMaxThreadCount(1);
    // Asks for 8 threads where the pool allows one: the wish is no promise, and the result must
    // not depend on how many really come.
    const Outcome o = onThreads(text, 8);
    pool->setMaxThreadCount(threads);
    EXPECT_EQ(o.written, dom.written);
}

}  // namespace

TEST(StreamReader, TextsOutliveTheirRecordAndChangeOnTheirOwn)
{
    std::string text = R"({"title":"kept","lines":[)";
    for (int i = 0; i < 40; ++i) text += (i ? ",{\"name\":\"line " : "{\"name\":\"line ") + std::to_string(i) + "\"}";
    text += R"(],"note":"a note"})";
    // Declared outside the block below so that they outlive the record they are copied from.
    QString first, second, title;
    OptionalText note;
    {
        StreamRecord r;
        ASSERT_TRUE(kv::readText(text.data(), text.size(), text.size(), &kv::streamInto<StreamRecord>,
                                 &kv::domInto<StreamRecord>, &r));
        first = r.lines.at(0).name;
        second = r.lines.at(1).name;
        title = r.title;
        note = r.note;
        // Each text ends where its characters do, for callers that take utf16().
        for (const StreamLine& line : r.lines) EXPECT_EQ(line.name.utf16()[line.name.size()], u'\0');
    }
    // The new content has the same length, so the string can reuse its buffer and the old bytes
    // are overwritten. A QString still pointing there would now read as spaces.
    text.assign(text.size(), ' ');  // nothing may still point into the text read
    EXPECT_EQ(first, QStringLiteral("line 0"));
    EXPECT_EQ(title, QStringLiteral("kept"));
    ASSERT_TRUE(note.has_value());
    EXPECT_EQ(*note, QStringLiteral("a note"));

    // A change to one text leaves the others as they were, and the changed one whole.
    QString copy = second;
    second.append(QStringLiteral(" and more"));
    second[0] = u'L';
    EXPECT_EQ(second, QStringLiteral("Line 1 and more"));
    EXPECT_EQ(copy, QStringLiteral("line 1"));
    EXPECT_EQ(first, QStringLiteral("line 0"));
    EXPECT_EQ(title, QStringLiteral("kept"));
    EXPECT_EQ(*note, QStringLiteral("a note"));

    // The last holder of the texts' block grows in place, over texts no one holds any more.
    copy = QString();
    title = QString();
    note.reset();
    // constData() does not detach, unlike data() on a shared string, so taking the address changes
    // nothing. The same address after the append proves that no new block was made.
    const QChar* at = first.constData();
    first.append(QStringLiteral("!!"));
    EXPECT_EQ(first.constData(), at);
    EXPECT_EQ(first, QStringLiteral("line 0!!"));
    EXPECT_EQ(first.utf16()[first.size()], u'\0');
    // Squeezing may move the text to a smaller block, so only its content is checked from here on.
    first.squeeze();
    EXPECT_EQ(first, QStringLiteral("line 0!!"));
}

TEST(OptionalText, KeepsAbsentEmptyAndTextApartAsAStandardOptionalDoes)
{
    // Four states, of which the second and third compare equal as QStrings although only the
    // second is null. That is why isNull() is checked separately below.
    const std::optional<QString> cases[] = {std::nullopt, QString(), QStringLiteral(""), QStringLiteral("x")};
    for (const auto& c : cases) {
        SCOPED_TRACE(c ? ("\"" + c->toStdString() + "\"" + (c->isNull() ? " null" : "")) : std::string("absent"));
        const OptionalText t(c);
        EXPECT_EQ(t.has_value(), c.has_value());
        EXPECT_EQ(std::optional<QString>(t), c);
        EXPECT_TRUE(t == c);
        EXPECT_EQ(t == std::nullopt, !c);
        if (c) {
            EXPECT_EQ(t->isNull(), c->isNull());
            EXPECT_TRUE(t == *c);
        }
        // Only the absent state may give "none"; a null or an empty text counts as a value and is
        // returned as it is.
        EXPECT_EQ(t.value_or(QStringLiteral("none")), c.value_or(QStringLiteral("none")));
        EXPECT_EQ(kv::Codec<OptionalText>::write(t).dump(), kv::Codec<std::optional<QString>>::write(c).dump());

        // Copies and moves keep the state; a moved-from one keeps whether it had a text.
        OptionalText copied = t;
        EXPECT_TRUE(copied == t);
        OptionalText moved = std::move(copied);
        EXPECT_TRUE(moved == t);
        // A std::optional still has a value after it is moved from, and OptionalText is held to
        // the same. Only has_value() is asked, since what the text itself has become is not fixed.
        EXPECT_EQ(copied.has_value(), c.has_value());
        OptionalText assigned(QStringLiteral("old"));
        // Assigned over an existing text, so that an absent source must also clear the old one.
        assigned = moved;
        EXPECT_TRUE(assigned == t);
        assigned.reset();
        EXPECT_FALSE(assigned.has_value());
        assigned.emplace(QStringLiteral("new"));
        EXPECT_TRUE(assigned == QStringLiteral("new"));
        // None of the four cases is "new", so this holds in each turn and shows that emplace()
        // after reset() left `t` untouched.
        EXPECT_FALSE(assigned == t);
    }
}
