#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include <QList>
#include <QString>

#include "models/record.h"
#include "models/record_impl.h"

namespace {

struct KitLine {
    QString name;
    double price = 0;
    int qty = 1;
    bool operator==(const KitLine&) const = default;
    KV_RECORD_DECL(KitLine)
};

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
    std::shared_ptr<KitLine> shared;
    bool operator==(const KitRecord&) const = default;
    KV_RECORD_DECL(KitRecord)
};

}  // namespace

KV_RECORD(KitLine, KV_FIELD(name, "name").required(), KV_FIELD(price, "price"), KV_FIELD(qty, "qty"))

KV_RECORD(KitRecord,
          KV_FIELD(id, "ID"),
          KV_FIELD(seq, "seq"),
          KV_FIELD(title, "title").orElse(QStringLiteral("untitled")),
          KV_FIELD(amount, "amount"),
          KV_FIELD(flag, "flag"),
          KV_FIELD(rate, "rate").omitIfAbsent(),
          KV_FIELD(lines, "lines"),
          KV_FIELD(at, "at"),
          KV_FIELD(cardNumber, "cardNumber").last4(),
          KV_FIELD(pin, "pin").hidden(),
          KV_FIELD(shared, "shared"))

namespace {

Json parse(const char* text) { return Json::parse(text); }

TEST(RecordKit, MissingAndNullKeysGiveEachFieldsDefault)
{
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

TEST_P(RecordKitNumbers, IntegersCutTowardZeroAndRealsTakeIntegers)
{
    const auto& c = GetParam();
    const auto r = KitRecord::fromJson(parse(c.json));
    EXPECT_EQ(r.id, c.id);
    EXPECT_DOUBLE_EQ(r.amount, c.amount);
}

INSTANTIATE_TEST_SUITE_P(Cases, RecordKitNumbers,
                         ::testing::Values(NumberCase{R"({"ID":7,"amount":5})", 7, 5.0},
                                           NumberCase{R"({"ID":7.9,"amount":2.5})", 7, 2.5},
                                           NumberCase{R"({"ID":-7.9,"amount":-0.1})", -7, -0.1},
                                           NumberCase{R"({"ID":1e3,"amount":1e-2})", 1000, 0.01}));

TEST(RecordKit, WrongKindFailsTheReadWithItsPath)
{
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
    const std::string text = r.toJson().dump();
    EXPECT_EQ(text,
              R"({"ID":3,"seq":null,"title":"","amount":5.0,"flag":true,"lines":[{"name":"Pho","price":12.0,"qty":2}],)"
              R"("at":null,"cardNumber":"","pin":"","shared":null})");
}

TEST(RecordKit, RoundTripKeepsTextAndUnknownKeysAreIgnored)
{
    const char* text =
        R"({"ID":9,"seq":4,"title":"Table 5","amount":12.5,"flag":false,"rate":0.08,"lines":[],)"
        R"("at":"2024-03-05T10:20:30.123456Z","cardNumber":"4111111111111111","pin":"1234","shared":{"name":"x","price":1.0,"qty":1}})";
    Json j = parse(text);
    j["somethingNew"] = 1;
    const auto r = KitRecord::fromJson(j);
    EXPECT_EQ(r.toJson().dump(), std::string(text));
    EXPECT_EQ(KitRecord::fromJson(r.toJson()).toJson(), r.toJson());
}

TEST(RecordKit, TextFormNamesFieldsAndKeepsSecretsOut)
{
    KitRecord r;
    r.title = QStringLiteral("T");
    r.cardNumber = QStringLiteral("4111111111111111");
    r.pin = QStringLiteral("9876");
    const QString text = r.toString();
    EXPECT_TRUE(text.startsWith(QStringLiteral("KitRecord(id: 0, seq: null, title: T, amount: 0.0, flag: true"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("cardNumber: ****1111")));
    EXPECT_FALSE(text.contains(QStringLiteral("9876")));
    EXPECT_FALSE(text.contains(QStringLiteral("pin")));
}

TEST(RecordKit, SharedRecordsCompareByIdentity)
{
    const char* text = R"({"shared":{"name":"x"}})";
    const auto a = KitRecord::fromJson(parse(text));
    const auto b = KitRecord::fromJson(parse(text));
    EXPECT_NE(a, b);
    EXPECT_EQ(a, a);
}

}  // namespace
