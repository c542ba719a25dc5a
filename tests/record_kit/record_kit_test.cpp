/*
 * Checks how structs listed field by field in KV_RECORD or KV_WRITER are read from JSON, written
 * back, shown as text and refused with the path of the bad value. The structs come first with a
 * declaration macro inside, their field tables follow outside the unnamed namespace, and the tests
 * then go through fromJson, toJson and toString. Key order, defaults and masking come from those
 * tables, so a change there shows up in the exact texts the tests compare. The later tests also
 * build a table by hand and run a record with an out-of-line part through the streaming reader,
 * comparing it with a flat record.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>

#include <QList>
#include <QString>

#include "models/record.h"
#include "models/record_impl.h"
#include "utils/date_time.h"

namespace {

// Serves as list element and as shared record. Its table makes name required, so a line without
// one fails the read, while price and qty fall back to 0 and 1.
struct KitLine {
    QString name;
    double price = 0;
    int qty = 1;
    bool operator==(const KitLine&) const = default;
    KV_RECORD_DECL(KitLine)
};

// Brings the field kinds and options together in one record. flag starts as true so that a missing
// key can be told from one read as false.
struct KitRecord {
    int id = 0;
    std::optional<int> seq;
    QString title;
    double amount = 0;
    bool flag = true;
    std::optional<double> rate;
    QList<KitLine> lines;
    std::optional<DateTime> at;
    QString cardNumber;
    QString pin;
    // The defaulted comparison compares this pointer, not the line behind it, so two records read
    // from the same text differ as soon as it is set.
    std::shared_ptr<KitLine> shared;
    bool operator==(const KitRecord&) const = default;
    KV_RECORD_DECL(KitRecord)
};

// One field per whole-number target the records use, and a narrower one.
struct KitWhole {
    int asInt = 0;
    qint64 asInt64 = 0;
    std::uint16_t asUint16 = 0;
    // A null or missing value is allowed here, but a number that is present has to fit an int just
    // as in asInt.
    std::optional<int> maybeInt;
    QList<int> ints;
    bool operator==(const KitWhole&) const = default;
    KV_RECORD_DECL(KitWhole)
};

// Reaches itself through `next` once a test links it so.
struct KitLoop {
    int id = 0;
    // Two records that point at each other keep each other alive, so a test that links a loop has
    // to break it again.
    std::shared_ptr<KitLoop> next;
    bool operator==(const KitLoop&) const = default;
    KV_RECORD_DECL(KitLoop)
};

// Sent only, and made only from its values.
struct KitRequest {
    // There is no default constructor, so a reader would have nothing to fill; the struct gets the
    // writer macro alone.
    KitRequest(QString who_, double amount_) : who(std::move(who_)), amount(amount_) {}
    int tag = 7;
    QString who;
    double amount;
    std::optional<int> table;
    KV_WRITER_DECL(KitRequest)
};

// Two fields under one key.
struct KitTwice {
    int first = 0;
    int second = 0;
    KV_RECORD_DECL(KitTwice)
};

// The same fields, some kept in a part out of line, and the flat record they must read,
// write and show exactly as.
struct KitFlat {
    int id = 0;
    OptionalText barcode;
    std::optional<int> parentLineId;
    QString title;
    QList<KitLine> extras;
    std::optional<double> fee;
    bool operator==(const KitFlat&) const = default;
    KV_RECORD_DECL(KitFlat)
};

// Has no table of its own: its members are listed in the table of the record that holds it.
// parentId is named differently from the flat record's parentLineId and is tied to the same key
// there.
struct KitSeldom {
    OptionalText barcode;
    std::optional<int> parentId;
    QList<KitLine> extras;
    std::optional<double> fee;
    bool operator==(const KitSeldom&) const = default;
};

// The part is made when a value for one of its fields is read, and missing or null keys do not
// make it. Reading through seldom works either way; writing goes through seldom.edit().
struct KitParted {
    int id = 0;
    QString title;
    RecordPart<KitSeldom> seldom;
    bool operator==(const KitParted&) const = default;
    KV_RECORD_DECL(KitParted)
};

}  // namespace

// Keys are written in the order listed here, not in that of the members. This table and the one
// for KitParted must keep the same keys in the same order, or the two records would no longer
// write the same text.
KV_RECORD(KitFlat, KV_FIELD(id), KV_FIELD(barcode), KV_FIELD(parentLineId), KV_FIELD(title), KV_FIELD(extras),
          KV_FIELD(fee))

KV_RECORD(KitParted, KV_FIELD(id), KV_PART_FIELD(seldom, barcode), KV_PART_FIELD(seldom, parentId, "parentLineId"),
          KV_FIELD(title), KV_PART_FIELD(seldom, extras), KV_PART_FIELD(seldom, fee))

KV_RECORD(KitLoop, KV_GUARDED, KV_FIELD(id), KV_FIELD(next))

KV_WRITER(KitRequest, KV_FIELD(who), KV_FIELD(amount), KV_FIELD(table), KV_FIELD(tag, "kind"))

KV_RECORD(KitTwice, KV_FIELD(first, "n"), KV_FIELD(second, "n"))

KV_RECORD(KitWhole, KV_FIELD(asInt), KV_FIELD(asInt64), KV_FIELD(asUint16), KV_FIELD(maybeInt), KV_FIELD(ints))

KV_RECORD(KitLine, KV_FIELD(name).required(), KV_FIELD(price), KV_FIELD(qty))

KV_RECORD(KitRecord, KV_FIELD(id, "ID"), KV_FIELD(seq), KV_FIELD(title).orElse(QStringLiteral("untitled")),
          KV_FIELD(amount), KV_FIELD(flag), KV_FIELD(rate).omitIfAbsent(), KV_FIELD(lines), KV_FIELD(at),
          KV_FIELD(cardNumber).last4(), KV_FIELD(pin).hidden(), KV_FIELD(shared))

namespace {

Json parse(const char* text)
{
    return Json::parse(text);
}

TEST(RecordKit, MissingAndNullKeysGiveEachFieldsDefault)
{
    // A null key has to act like a missing one. The title becomes "untitled" through orElse, not
    // the empty text the member starts with, and flag keeps its true.
    for (const char* text : {R"({})", R"({"ID":null,"seq":null,"title":null,"flag":null,"lines":null,"at":null})"}) {
        const auto r = KitRecord::fromJson(parse(text));
        EXPECT_EQ(r.id, 0) << text;
        EXPECT_FALSE(r.seq.has_value());
        EXPECT_EQ(r.title, "untitled");
        EXPECT_TRUE(r.flag);
        EXPECT_TRUE(r.lines.isEmpty());
        EXPECT_FALSE(r.at.has_value());
        EXPECT_EQ(r.shared, nullptr);
    }
}

struct NumberCase {
    const char* json;
    int id;
    double amount;
};

class RecordKitNumbers : public ::testing::TestWithParam<NumberCase> {};

// Cutting toward zero matters below zero: -7.9 gives -7, where rounding down would give -8.
TEST_P(RecordKitNumbers, IntegersCutTowardZeroAndRealsTakeIntegers)
{
    const auto& c = GetParam();
    const auto r = KitRecord::fromJson(parse(c.json));
    EXPECT_EQ(r.id, c.id);
    EXPECT_DOUBLE_EQ(r.amount, c.amount);
}

// 1e3 is written as a real but still fills an int with 1000, and the whole number 5 fills a
// double.
INSTANTIATE_TEST_SUITE_P(Cases, RecordKitNumbers,
                         ::testing::Values(NumberCase{R"({"ID":7,"amount":5})", 7, 5.0},
                                           NumberCase{R"({"ID":7.9,"amount":2.5})", 7, 2.5},
                                           NumberCase{R"({"ID":-7.9,"amount":-0.1})", -7, -0.1},
                                           NumberCase{R"({"ID":1e3,"amount":1e-2})", 1000, 0.01}));

// A whole number read into `target` (a key of KitWhole): the value it gives, or the failure.
struct WholeCase {
    // A case sets either value or failure. The test looks at value first and uses failure when
    // there is none.
    Json input;
    const char* target;
    std::optional<long long> value;
    // Just a pointer is kept, so the text behind it has to live until the tests run.
    const char* failure = nullptr;
};

// GoogleTest finds this operator through the type's namespace and uses it to print the parameter
// when a case fails; without it the report would show raw bytes.
std::ostream& operator<<(std::ostream& os, const WholeCase& c)
{
    return os << c.input.dump() << " into " << c.target;
}

// Widens whichever field is named to long long so that one comparison serves them all. The odd
// number -12345 marks an absent value and is one that no case expects.
long long wholeAt(const KitWhole& r, std::string_view target)
{
    if (target == "asInt") return r.asInt;
    if (target == "asInt64") return r.asInt64;
    if (target == "asUint16") return r.asUint16;
    if (target == "maybeInt") return r.maybeInt.value_or(-12345);
    return r.ints.isEmpty() ? -12345 : r.ints.last();
}

class RecordKitWholeNumbers : public ::testing::TestWithParam<WholeCase> {};

TEST_P(RecordKitWholeNumbers, FitOrFailWithThePath)
{
    const auto& c = GetParam();
    // With a value the read must succeed. Without one it must throw, and the whole message is
    // compared, so path, range and the number shown all have to match.
    if (c.value) {
        const auto r = KitWhole::fromJson(c.input);
        EXPECT_EQ(wholeAt(r, c.target), *c.value);
        return;
    }
    try {
        const auto r = KitWhole::fromJson(c.input);
        ADD_FAILURE() << "read as " << wholeAt(r, c.target);
    } catch (const JsonReadError& e) {
        EXPECT_EQ(std::string(e.what()), c.failure);
    }
}

const char* const kIntRange = "expected a whole number from -2147483648 to 2147483647, got ";
const char* const kInt64Range = "expected a whole number from -9223372036854775808 to 9223372036854775807, got ";

// Joins the pieces to texts such as "KitWhole.asInt: expected a whole number from -2147483648 to
// 2147483647, got 2147483648".
std::string failAt(const char* path, const char* range, const char* got)
{
    return std::string("KitWhole.") + path + ": " + range + got;
}

// These strings are objects of the whole program because the cases keep their c_str() pointers; a
// temporary would be gone before the tests run.
const std::string kIntTooBig = failAt("asInt", kIntRange, "2147483648");
const std::string kIntTooSmall = failAt("asInt", kIntRange, "-2147483649");
const std::string kIntReal = failAt("asInt", kIntRange, "1e+30");
const std::string kIntRealNegative = failAt("asInt", kIntRange, "-2147483649.5");
// The input -9223372036854775809 is one below the 64-bit range, so it is held as a real and the
// message shows it in that form.
const std::string kIntBelow64 = failAt("asInt", kIntRange, "-9.223372036854776e+18");
// 18446744073709551615 is 2^64 - 1. It has to be refused with its own digits and must not wrap
// round to -1.
const std::string kInt64Unsigned = failAt("asInt64", kInt64Range, "18446744073709551615");
// 2^63 is one more than the largest 64-bit value, which a double cannot hold exactly. A check
// against that limit turned into a double would let this number through; -2^63 is exact and is
// accepted.
const std::string kInt64Real = failAt("asInt64", kInt64Range, "9.223372036854776e+18");
const std::string kUint16Negative = failAt("asUint16", "expected a whole number from 0 to 65535, got ", "-1");
const std::string kUint16TooBig = failAt("asUint16", "expected a whole number from 0 to 65535, got ", "65536");
const std::string kMaybeTooBig = failAt("maybeInt", kIntRange, "4294967296");
// Positions in a path count from zero, so [2] is the third number of the list.
const std::string kListTooBig = failAt("ints[2]", kIntRange, "5000000000");

// The fraction is dropped before the range is checked: 2147483647.9 still gives 2147483647 and
// -0.9 fits an unsigned field as 0, but -2147483649.5 is cut to -2147483649 and refused. NaN and
// the infinities have no whole part, so their message names a real instead of a range.
INSTANTIATE_TEST_SUITE_P(
    Cases, RecordKitWholeNumbers,
    ::testing::Values(
        WholeCase{Json::parse(R"({"asInt":2147483647})"), "asInt", 2147483647},
        WholeCase{Json::parse(R"({"asInt":-2147483648})"), "asInt", -2147483648LL},
        WholeCase{Json::parse(R"({"asInt":2147483647.9})"), "asInt", 2147483647},
        WholeCase{Json::parse(R"({"asInt":-2147483648.9})"), "asInt", -2147483648LL},
        WholeCase{Json::parse(R"({"asInt":-0.5})"), "asInt", 0},
        WholeCase{Json::parse(R"({"asInt":2147483648})"), "asInt", std::nullopt, kIntTooBig.c_str()},
        WholeCase{Json::parse(R"({"asInt":-2147483649})"), "asInt", std::nullopt, kIntTooSmall.c_str()},
        WholeCase{Json::parse(R"({"asInt":1e30})"), "asInt", std::nullopt, kIntReal.c_str()},
        WholeCase{Json::parse(R"({"asInt":-2147483649.5})"), "asInt", std::nullopt, kIntRealNegative.c_str()},
        WholeCase{Json::parse(R"({"asInt":-9223372036854775809})"), "asInt", std::nullopt, kIntBelow64.c_str()},
        WholeCase{Json{{"asInt", std::nan("")}}, "asInt", std::nullopt,
                  "KitWhole.asInt: expected a whole number, got a real"},
        WholeCase{Json{{"asInt", HUGE_VAL}}, "asInt", std::nullopt,
                  "KitWhole.asInt: expected a whole number, got a real"},
        WholeCase{Json{{"asInt", -HUGE_VAL}}, "asInt", std::nullopt,
                  "KitWhole.asInt: expected a whole number, got a real"},
        WholeCase{Json::parse(R"({"asInt64":9223372036854775807})"), "asInt64", std::numeric_limits<long long>::max()},
        WholeCase{Json::parse(R"({"asInt64":-9223372036854775808})"), "asInt64", std::numeric_limits<long long>::min()},
        WholeCase{Json::parse(R"({"asInt64":5000000000.7})"), "asInt64", 5000000000LL},
        WholeCase{Json::parse(R"({"asInt64":-9.223372036854775808e18})"), "asInt64",
                  std::numeric_limits<long long>::min()},
        WholeCase{Json::parse(R"({"asInt64":18446744073709551615})"), "asInt64", std::nullopt, kInt64Unsigned.c_str()},
        WholeCase{Json::parse(R"({"asInt64":9.223372036854775808e18})"), "asInt64", std::nullopt, kInt64Real.c_str()},
        WholeCase{Json::parse(R"({"asUint16":65535})"), "asUint16", 65535},
        WholeCase{Json::parse(R"({"asUint16":-0.9})"), "asUint16", 0},
        WholeCase{Json::parse(R"({"asUint16":-1})"), "asUint16", std::nullopt, kUint16Negative.c_str()},
        WholeCase{Json::parse(R"({"asUint16":65536})"), "asUint16", std::nullopt, kUint16TooBig.c_str()},
        WholeCase{Json::parse(R"({"maybeInt":4294967296})"), "maybeInt", std::nullopt, kMaybeTooBig.c_str()},
        WholeCase{Json::parse(R"({"maybeInt":-7.5})"), "maybeInt", -7},
        WholeCase{Json::parse(R"({"ints":[1,2,5000000000]})"), "ints", std::nullopt, kListTooBig.c_str()},
        WholeCase{Json::parse(R"({"ints":[1,2,3e9,4]})"), "ints", std::nullopt,
                  "KitWhole.ints[2]: expected a whole number from -2147483648 to 2147483647, got 3000000000.0"},
        WholeCase{Json::parse(R"({"asInt64":true})"), "asInt64", std::nullopt,
                  "KitWhole.asInt64: expected a number, got a flag"}));

TEST(RecordKit, WholeNumbersAtTheirTypesLimitsWriteBackExactly)
{
    // Passing 9223372036854775807 through a double on the way would change its last digits, so
    // equal text shows that it stayed an integer. An empty optional is written as null.
    const char* text =
        R"({"asInt":-2147483648,"asInt64":9223372036854775807,"asUint16":65535,"maybeInt":null,"ints":[2147483647]})";
    const auto r = KitWhole::fromJson(Json::parse(text));
    EXPECT_EQ(r.toJson().dump(), text);
    EXPECT_EQ(r.toString(),
              QStringLiteral("KitWhole(asInt: -2147483648, asInt64: 9223372036854775807, asUint16: 65535, "
                             "maybeInt: null, ints: [2147483647])"));
}

TEST(RecordKit, WrongKindFailsTheReadWithItsPath)
{
    // Each text is searched for inside the message, so it may be just the beginning of it, as with
    // qty, where what was found is left out. The path runs through lists and nested records down
    // to the field.
    const struct {
        const char* json;
        const char* where;
    } cases[] = {
        {R"({"ID":true})", "KitRecord.ID: expected a number, got a flag"},
        {R"({"amount":"5"})", "KitRecord.amount: expected a number, got a text"},
        {R"({"flag":1})", "KitRecord.flag: expected a flag"},
        {R"({"title":3})", "KitRecord.title: expected a text"},
        {R"({"lines":{}})", "KitRecord.lines: expected a list"},
        {R"({"lines":[{"name":"a"},{"name":"b","qty":"x"}]})", "KitRecord.lines[1].qty: expected a number"},
        {R"({"lines":[{"price":1}]})", "KitRecord.lines[0].name: missing required key"},
        {R"({"at":"yesterday"})", "KitRecord.at: expected an ISO-8601 date-time"},
        {R"([1,2])", "KitRecord: expected an object, got a list"},
    };
    for (const auto& c : cases) {
        try {
            KitRecord::fromJson(parse(c.json));
            // Reached when nothing was thrown. It does not throw itself, so the loop goes on to
            // the next case.
            ADD_FAILURE() << "no failure for " << c.json;
        } catch (const JsonReadError& e) {
            EXPECT_NE(std::string(e.what()).find(c.where), std::string::npos) << e.what() << " / " << c.where;
        }
    }
}

TEST(RecordKit, WritesEveryKeyInFieldOrderWithRealsAsReals)
{
    KitRecord r;
    r.id = 3;
    r.amount = 5;
    r.lines = {KitLine{QStringLiteral("Pho"), 12, 2}};
    // An empty seq is written as null, while rate is left out because of omitIfAbsent. The title
    // stays empty, since orElse applies when reading, and amount 5 is written as 5.0 to remain a
    // real.
    const std::string text = r.toJson().dump();
    EXPECT_EQ(text,
              R"({"ID":3,"seq":null,"title":"","amount":5.0,"flag":true,"lines":[{"name":"Pho","price":12.0,"qty":2}],)"
              R"("at":null,"cardNumber":"","pin":"","shared":null})");
}

TEST(RecordKit, RoundTripKeepsTextAndUnknownKeysAreIgnored)
{
    // The keys stand in table order and the numbers in the form the writer uses, so the text can
    // be compared as a whole. Card number and pin come back in full: masking belongs to toString,
    // not to the JSON.
    const char* text =
        R"({"ID":9,"seq":4,"title":"Table 5","amount":12.5,"flag":false,"rate":0.08,"lines":[],)"
        R"("at":"2024-03-05T10:20:30.123456Z","cardNumber":"4111111111111111","pin":"1234","shared":{"name":"x","price":1.0,"qty":1}})";
    Json j = parse(text);
    j["somethingNew"] = 1;
    const auto r = KitRecord::fromJson(j);
    EXPECT_EQ(r.toJson().dump(), std::string(text));
    // The JSON is compared rather than the records, because shared points to a different object
    // after each read and the records would count as unequal.
    EXPECT_EQ(KitRecord::fromJson(r.toJson()).toJson(), r.toJson());
}

TEST(RecordKit, TextFormNamesFieldsAndKeepsSecretsOut)
{
    KitRecord r;
    r.title = QStringLiteral("T");
    r.cardNumber = QStringLiteral("4111111111111111");
    r.pin = QStringLiteral("9876");
    // The text form uses member names, so the key "ID" appears as id. last4 leaves ****1111 of the
    // card number, and hidden drops the pin's name along with its value.
    const QString text = r.toString();
    EXPECT_TRUE(text.startsWith(QStringLiteral("KitRecord(id: 0, seq: null, title: T, amount: 0.0, flag: true")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("cardNumber: ****1111")));
    EXPECT_FALSE(text.contains(QStringLiteral("9876")));
    EXPECT_FALSE(text.contains(QStringLiteral("pin")));
}

TEST(RecordKit, AGuardedRecordMetAgainWhileWrittenIsCutShort)
{
    auto a = std::make_shared<KitLoop>();
    auto b = std::make_shared<KitLoop>();
    a->id = 1;
    b->id = 2;
    a->next = b;
    b->next = a;
    for (int round = 0; round < 2; ++round) {  // the second round shows the first left no visit behind
        // Writing starts at a, goes on to b and meets a again while a is still being written, so
        // that inner link becomes null. The text form marks the same spot with KitLoop(...).
        EXPECT_EQ(a->toJson().dump(), R"({"id":1,"next":{"id":2,"next":null}})");
        EXPECT_EQ(b->toString(), QStringLiteral("KitLoop(id: 2, next: KitLoop(id: 1, next: KitLoop(...)))"));
    }
    // Breaks the loop, since the two shared pointers would otherwise keep both records alive for
    // good. It has to wait until the checks above are done.
    b->next.reset();
    // The same record twice side by side is no loop.
    KitLoop pair{3, std::make_shared<KitLoop>(KitLoop{4, nullptr})};
    // The guard concerns a record that is still being written, so the second, separate writing of
    // the same pair has to come out in full.
    const Json twice = Json::array({pair.toJson(), pair.toJson()});
    EXPECT_EQ(twice.dump(), R"([{"id":3,"next":{"id":4,"next":null}},{"id":3,"next":{"id":4,"next":null}}])");
}

TEST(RecordKit, RecordsWithoutADefaultConstructorWriteTheirOwnValues)
{
    KitRequest r(QStringLiteral("Ann"), 12.5);
    r.table = 4;
    // tag is the first member but is listed last in the table, and so it is written last, under
    // its key "kind". The text form below keeps the member name.
    EXPECT_EQ(r.toJson().dump(), R"({"who":"Ann","amount":12.5,"table":4,"kind":7})");
    EXPECT_EQ(r.toString(), QStringLiteral("KitRequest(who: Ann, amount: 12.5, table: 4, tag: 7)"));
}

TEST(RecordKit, TwoFieldsUnderOneKeyWriteAndReadTheFirst)
{
    KitTwice t;
    t.first = 1;
    t.second = 2;
    // The key appears once, with the first field's value. The text form goes by member names and
    // therefore shows both fields, and on reading the second one keeps its default.
    EXPECT_EQ(t.toJson().dump(), R"({"n":1})");
    EXPECT_EQ(t.toString(), QStringLiteral("KitTwice(first: 1, second: 2)"));
    const auto back = KitTwice::fromJson(Json::parse(R"({"n":5})"));
    EXPECT_EQ(back.first, 5);
    EXPECT_EQ(back.second, 0);
}

// Wider than the reader keeps on its stack: a table built at run time over an array of ints.
TEST(RecordKit, WideRecordsReadWriteAndFailLikeNarrowOnes)
{
    constexpr int kWide = 300;
    std::vector<std::string> keys;
    // All keys have to be in place before the loop below takes their c_str() pointers: a vector
    // that grows moves its strings, and the pointers to short ones would then be lost.
    for (int i = 0; i < kWide; ++i) keys.push_back("f" + std::to_string(i));
    std::vector<kv::FieldEntry> specs(kWide);
    for (int i = 0; i < kWide; ++i) {
        specs[std::size_t(i)].key = specs[std::size_t(i)].name = keys[std::size_t(i)].c_str();
        // The record's memory is simply a run of ints, so field i starts i * sizeof(int) bytes in.
        specs[std::size_t(i)].offset = std::size_t(i) * sizeof(int);
        specs[std::size_t(i)].ops = kv::fieldOps<int>();
    }
    // Set before the table is built. Just the last field is required, which makes f299 the one
    // whose absence must fail.
    specs.back().isRequired = true;
    const kv::FieldTable table("Wide", specs.data(), specs.size());

    Json j = Json::object();
    Json inFieldOrder = Json::object();
    // Puts f299 first with 299 * 3 = 897 and f0 last, so a reader that relied on the position of a
    // key instead of its name would be caught.
    for (int i = kWide - 1; i >= 0; --i) j[keys[std::size_t(i)]] = i * 3;  // out of field order
    for (int i = 0; i < kWide; ++i) inFieldOrder[keys[std::size_t(i)]] = i * 3;
    // No key carries a negative number, so a field that was never read would still show -1.
    std::vector<int> values(kWide, -1);
    kv::detail::readRecord(j, static_cast<void*>(values.data()), table);
    for (int i = 0; i < kWide; ++i) ASSERT_EQ(values[std::size_t(i)], i * 3) << i;
    EXPECT_EQ(kv::detail::writeRecord(static_cast<const void*>(values.data()), table), inFieldOrder);

    j.erase(keys.back());
    try {
        kv::detail::readRecord(j, static_cast<void*>(values.data()), table);
        ADD_FAILURE() << "no failure for a missing required key";
    } catch (const JsonReadError& e) {
        EXPECT_EQ(std::string(e.what()), "Wide.f299: missing required key");
    }
}

TEST(RecordKit, SharedRecordsCompareByIdentity)
{
    const char* text = R"({"shared":{"name":"x"}})";
    // Each read makes its own line object, so a and b differ although their content is the same; a
    // equals itself because the pointer is the same.
    const auto a = KitRecord::fromJson(parse(text));
    const auto b = KitRecord::fromJson(parse(text));
    EXPECT_NE(a, b);
    EXPECT_EQ(a, a);
}

}  // namespace

namespace {

template <class T>
T readStream(const std::string& text)
{
    T r;
    // Runs the streaming path on a default-made record. A bad value leaves this function as
    // JsonReadError, which the tests below rely on when they compare both ways of reading.
    EXPECT_TRUE(kv::readText(text.data(), text.size(), text.size(), &kv::streamInto<T>, &kv::domInto<T>, &r));
    return r;
}

}  // namespace

TEST(RecordKit, FieldsInAPartReadWriteAndFailAsFieldsInPlace)
{
    // partMade tells whether reading had to create the part. Missing and null keys do not create
    // it, but an empty barcode text does, because it is a value and not the same as none.
    const struct {
        const char* json;
        bool partMade;
    } cases[] = {
        {R"({"id":1,"title":"Pho"})", false},
        {R"({"id":1,"barcode":null,"parentLineId":null,"title":"Pho","extras":null,"fee":null})", false},
        {R"({"id":2,"barcode":"","title":"Pho"})", true},
        {R"({"parentLineId":7})", true},
        {R"({"fee":0.5,"id":3,"extras":[{"name":"egg","price":1.0}]})", true},
        {R"({"id":4,"barcode":"0042","parentLineId":-1,"title":"Bun","extras":[],"fee":2})", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        const KitFlat flat = KitFlat::fromJson(parse(c.json));
        // The same text is read once from parsed JSON and once from the stream, and both results
        // have to match the flat record.
        for (const KitParted& parted : {KitParted::fromJson(parse(c.json)), readStream<KitParted>(c.json)}) {
            EXPECT_EQ(parted.seldom.made(), c.partMade);
            EXPECT_EQ(parted.toJson().dump(), flat.toJson().dump());
            // The record's name is the sole difference allowed. The member parentId is therefore
            // shown as parentLineId, its key, whereas KV_FIELD with a key of its own shows the
            // member name, as tag does in KitRequest.
            EXPECT_EQ(parted.toString(),
                      flat.toString().replace(QStringLiteral("KitFlat("), QStringLiteral("KitParted(")));
            EXPECT_EQ(parted.id, flat.id);
            // Reading through the arrow is allowed even when no part was made; it then gives the
            // default values, as the flat record has them.
            EXPECT_TRUE(parted.seldom->barcode == flat.barcode);
            EXPECT_EQ(parted.seldom->parentId, flat.parentLineId);
            EXPECT_EQ(parted.seldom->extras, flat.extras);
            EXPECT_EQ(parted.seldom->fee, flat.fee);
        }
    }

    // The paths name the key directly under the record, without "seldom", so a message does not
    // reveal where a field is kept.
    const char* failing[][2] = {
        {R"({"barcode":5})", "KitParted.barcode: expected a text"},
        {R"({"extras":[{"name":"a"},{"price":1}]})", "KitParted.extras[1].name: missing required key"},
        {R"({"parentLineId":"x"})", "KitParted.parentLineId: expected a number"},
    };
    for (const auto& f : failing) {
        SCOPED_TRACE(f[0]);
        for (const bool stream : {false, true}) {
            try {
                if (stream)
                    readStream<KitParted>(f[0]);
                else
                    KitParted::fromJson(parse(f[0]));
                ADD_FAILURE() << "no failure";
            } catch (const JsonReadError& e) {
                EXPECT_NE(std::string(e.what()).find(f[1]), std::string::npos) << e.what();
            }
        }
    }
}

TEST(RecordKit, APartIsCopiedWithItsRecordAndComparedByValue)
{
    KitParted a = KitParted::fromJson(parse(R"({"id":1,"fee":2.5})"));
    KitParted b = a;
    // edit() gives access for writing. The copy has a part of its own, so this change must not
    // show in a.
    b.seldom.edit().fee = 3.0;
    EXPECT_EQ(a.seldom->fee, 2.5);
    EXPECT_EQ(b.seldom->fee, 3.0);
    EXPECT_FALSE(a == b);
    b.seldom.edit().fee = 2.5;
    EXPECT_TRUE(a == b);

    // A part of default values is the same record as none.
    KitParted none;
    KitParted made;
    // Calling edit() is enough to make the part, even if nothing is set in it.
    made.seldom.edit();
    EXPECT_FALSE(none.seldom.made());
    EXPECT_TRUE(made.seldom.made());
    EXPECT_TRUE(none == made);
    EXPECT_EQ(none.toJson().dump(), made.toJson().dump());

    // Assigning over a made part replaces it; a moved record takes its part along.
    made = a;
    EXPECT_EQ(made.seldom->fee, 2.5);
    // made is not read after this, since its part has gone over to the new record.
    const KitParted moved = std::move(made);
    EXPECT_EQ(moved.seldom->fee, 2.5);
    // Here the target had no part before and has to gain one from the assignment.
    none = moved;
    EXPECT_TRUE(none == a);
}
