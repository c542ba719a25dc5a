#include <gtest/gtest.h>

#include <concepts>

#include <QStringList>

#include "settings_test_util.h"

#include "models/general/printer/printer.h"
#include "services/orvo/log_service.h"

namespace {

using settingstest::parse;

static_assert(!std::equality_comparable<Printer>, "printers are told apart by identity only");

class LogRecorder {
public:
    LogRecorder()
    {
        LogService::setSink([this](const QString& level, const QString& line) { lines << level + ": " + line; });
    }
    ~LogRecorder() { LogService::setSink(nullptr); }
    QStringList lines;
};

TEST(Printer, AbsentKeysTakeTheirDefaults)
{
    const auto p = Printer::fromJson(parse("{}"));
    EXPECT_EQ(p.id, QString());
    EXPECT_FALSE(p.printToLocal);
    EXPECT_FALSE(p.selfOrderPrinter.has_value());
    EXPECT_FALSE(p.virtualReceipt.has_value());
    EXPECT_TRUE(p.languages.isEmpty());
    EXPECT_TRUE(p.orderTypes.isEmpty());

    const auto lang = PrinterLanguage::fromJson(parse(R"({"printerID":"p1"})"));
    EXPECT_EQ(lang.languageID, 0);
    EXPECT_EQ(lang.toJson()["languageID"], 0);
}

TEST(Printer, MalformedPartsFailTheWholePrinter)
{
    for (const char* text : {R"({"languages":[1]})", R"({"orderTypes":["stay"]})", R"({"virtualReceipt":"vr1"})",
                             R"({"orderTypes":{}})", R"({"orderTypes":[{"orderTypeID":"5"}]})"}) {
        EXPECT_THROW(Printer::fromJson(parse(text)), JsonReadError) << text;
    }
}

struct OrderTypeCase {
    const char* orderTypes;
    const char* asked;
    bool served;
    bool logged;
};

class PrinterOrderTypes : public ::testing::TestWithParam<OrderTypeCase> {};

TEST_P(PrinterOrderTypes, Answers)
{
    const auto& c = GetParam();
    const auto p = Printer::fromJson(Json{{"id", "p1"}, {"orderTypes", parse(c.orderTypes)}});
    LogRecorder log;
    EXPECT_EQ(p.hasOrderType(QString::fromUtf8(c.asked)), c.served);
    EXPECT_EQ(!log.lines.isEmpty(), c.logged) << log.lines.join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Printer, PrinterOrderTypes,
    ::testing::Values(OrderTypeCase{R"([{"orderTypeID":5}])", "stay", true, false},
                      OrderTypeCase{R"([{"orderTypeID":3}])", "stay", false, false},
                      OrderTypeCase{R"([{"orderTypeID":null}])", "stay", false, false},
                      OrderTypeCase{R"([{"orderTypeID":1},{"orderTypeID":3}])", "to go", true, false},
                      OrderTypeCase{R"([{"orderTypeID":6.0}])", "sale", true, false},
                      // unknown or empty texts are no match, and are reported
                      OrderTypeCase{R"([{"orderTypeID":5}])", "Stay", false, true},
                      OrderTypeCase{R"([{"orderTypeID":5}])", "", false, true},
                      OrderTypeCase{R"([{"orderTypeID":5}])", "dine in", false, true},
                      // no entries: never looked up
                      OrderTypeCase{"[]", "stay", false, false}, OrderTypeCase{"[]", "nonsense", false, false}));

TEST(OrderTypeIds, ExactTextsOnly)
{
    EXPECT_EQ(orderTypeIdOf(QStringLiteral("delivery")), 1);
    EXPECT_EQ(orderTypeIdOf(QStringLiteral("sale")), 6);
    EXPECT_FALSE(orderTypeIdOf(QStringLiteral("To Go")).has_value());
    EXPECT_FALSE(orderTypeIdOf(QString()).has_value());
}

}  // namespace

namespace {

TEST(PrinterChoice, PrintersByBundleKindAndPage)
{
    QList<VirtualReceipt> bundles;
    for (int kind = 1; kind <= 5; ++kind) {
        VirtualReceipt b;
        b.id = QStringLiteral("vr%1").arg(kind);
        b.receiptTypeID = kind;
        bundles << b;
    }
    bundles << bundles[0];  // a later bundle with a taken id is never reached
    bundles.back().receiptTypeID = 4;

    QList<Printer> printers;
    for (int kind = 1; kind <= 5; ++kind) {
        for (bool local : {false, true}) {
            Printer p;
            p.id = QStringLiteral("p%1%2").arg(kind).arg(local ? "L" : "S");
            p.virtualReceiptID = QStringLiteral("vr%1").arg(kind);
            p.printToLocal = local;
            printers << p;
        }
    }
    Printer orphan;
    orphan.id = QStringLiteral("orphan");
    orphan.virtualReceiptID = QStringLiteral("missing");
    printers << orphan;

    auto ids = [&](int kind, PrinterSettingsPage page) {
        QStringList out;
        for (const Printer* p : printersForBundleKind(printers, bundles, kind, page)) out << p->id;
        return out;
    };
    using P = PrinterSettingsPage;
    EXPECT_EQ(ids(1, P::Local), QStringList{"p1S"});
    EXPECT_EQ(ids(1, P::Shared), QStringList{"p1S"});
    EXPECT_EQ(ids(2, P::Local), QStringList{"p2L"});
    EXPECT_EQ(ids(2, P::Shared), QStringList{"p2S"});
    EXPECT_EQ(ids(3, P::Local), QStringList{"p3S"});
    EXPECT_TRUE(ids(3, P::Shared).isEmpty());
    EXPECT_TRUE(ids(4, P::Local).isEmpty());
    EXPECT_EQ(ids(4, P::Shared), QStringList{"p4S"});
    EXPECT_EQ(ids(5, P::Local), QStringList{"p5L"});
    EXPECT_EQ(ids(5, P::Shared), QStringList{"p5S"});
    EXPECT_TRUE(ids(6, P::Shared).isEmpty());

    EXPECT_EQ(findVirtualReceipt(bundles, QStringLiteral("vr1")), &bundles[0]);
    EXPECT_EQ(findVirtualReceipt(bundles, std::nullopt), nullptr);
}

}  // namespace
