#include "utils/bounded_text.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "foundation_fixtures.h"
#include "utils/log_service.h"

namespace {

// An unterminated JSON text of 50 MB: the parser's message quotes all of it.
const std::string& hugeUnterminatedJson()
{
    static const std::string text = "{\"name\":\"" + std::string(50 * 1024 * 1024, 'a');
    return text;
}

std::string parseErrorOf(const std::string& text)
{
    try {
        (void)nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        return e.what();
    }
    return {};
}

struct Cut {
    const char* name;
    QString text;
    int limit;
    QString want;
};

class BoundedTextTest : public ::testing::TestWithParam<Cut> {};

TEST_P(BoundedTextTest, KeepsTheHead)
{
    EXPECT_EQ(boundedText(GetParam().text, GetParam().limit), GetParam().want);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, BoundedTextTest,
    ::testing::Values(Cut{"short", QStringLiteral("abc"), 5, QStringLiteral("abc")},
                      Cut{"exactly", QStringLiteral("abcde"), 5, QStringLiteral("abcde")},
                      Cut{"long", QStringLiteral("abcdefgh"), 5, QStringLiteral("abcde... (8 characters)")},
                      // No partial card number is left at the end.
                      Cut{"inside digits", QStringLiteral("card 4111 1111 1111 1111"), 12,
                          QStringLiteral("card... (24 characters)")},
                      Cut{"after digits", QStringLiteral("ab 12 cdefgh"), 6, QStringLiteral("ab 12 ... (12 characters)")},
                      Cut{"inside a pair", QStringLiteral("ab\U0001F600cd"), 3, QStringLiteral("ab... (6 characters)")}),
    [](const auto& info) {
        std::string name = info.param.name;
        for (char& c : name)
            if (c == ' ') c = '_';
        return name;
    });

TEST(BoundedText, AParseErrorOfFiftyMegabytesBecomesAFewHundredCharacters)
{
    const std::string what = parseErrorOf(hugeUnterminatedJson());
    ASSERT_GT(what.size(), hugeUnterminatedJson().size()) << "the parser quotes the whole token";
    const QString text = boundedText(what.c_str());
    EXPECT_LT(text.size(), kMaxQuotedChars + 40);
    EXPECT_TRUE(text.startsWith(QStringLiteral("[json.exception.parse_error.101] parse error at line 1"))) << text.toStdString();
    EXPECT_TRUE(text.endsWith(QStringLiteral(" bytes)"))) << text.toStdString();

    try {
        (void)nlohmann::json::parse(hugeUnterminatedJson());
    } catch (const std::exception& e) {
        EXPECT_EQ(exceptionText(e), text);
        EXPECT_EQ(exceptionWhat(e), text.toStdString());
    }
}

TEST(BoundedText, UnicodeIsCutByCharacters)
{
    const std::string text = std::string(1000, 'x') + "é";
    EXPECT_EQ(boundedText(text.c_str(), 1001), QString(1000, QLatin1Char('x')) + QStringLiteral("é"));
    EXPECT_EQ(boundedText("\xc3\xa9\xc3\xa9\xc3\xa9", 2), QStringLiteral("éé... (6 bytes)"));
}

TEST(BoundedText, ALogLineOfFiftyMegabytesArrivesShortAndMasked)
{
    LogRecorder log;
    const std::string what = parseErrorOf(hugeUnterminatedJson());
    LogService::error(QStringLiteral("Get data failed: ") + QString::fromStdString(what));
    // The number straddles the cut: none of its digits may be left.
    LogService::info(QString(kMaxLogLineChars - 8, QLatin1Char('.')) + QStringLiteral(" 4111111111111111 ") +
                     QString(100, QLatin1Char('.')));
    ASSERT_EQ(log.lines.size(), 2);
    EXPECT_LT(log.lines[0].size(), kMaxLogLineChars + 40);
    EXPECT_TRUE(log.lines[0].startsWith(QStringLiteral("error: Get data failed: [json.exception.parse_error.101]")));
    EXPECT_LT(log.lines[1].size(), kMaxLogLineChars + 40);
    EXPECT_FALSE(log.lines[1].contains(QStringLiteral("4111"))) << log.lines[1].right(60).toStdString();
}

}  // namespace
