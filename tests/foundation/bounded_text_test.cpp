/*
 * Checks that very long texts are shortened before they are quoted in an error or a log line, and
 * that the shortened text still tells how long the whole was. The first tests call the cutting
 * helpers directly with small texts and with a real parser message of over 50 MB. The later ones
 * throw exceptions of a megabyte and follow them through an async value, the decoding of an answer
 * and a service fallback. Log output is observed through a LogRecorder, which must be alive before
 * the code under test runs.
 */
#include "utils/bounded_text.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <QRegularExpression>

#include "foundation_fixtures.h"
#include "platform/provider/async_value.h"
#include "services/http/api_service/api_result.h"
#include "services/orvo/service_fallback.h"
#include "support/test_util.h"
#include "utils/log_service.h"

namespace {

// An unterminated JSON text of 50 MB: the parser's message quotes all of it.
const std::string& hugeUnterminatedJson()
{
    // Static, so the 50 MB are built once and callers share them by reference. The string value is
    // never closed, so the parser reads to the end before it fails.
    static const std::string text = "{\"name\":\"" + std::string(50 * 1024 * 1024, 'a');
    return text;
}

std::string parseErrorOf(const std::string& text)
{
    try {
        [[maybe_unused]] const auto parsed = nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        return e.what();
    }
    // Reached only when the text parses after all; the caller's size check then fails on the empty
    // string.
    return {};
}

// One text, the limit it is cut to and the exact result. The limit counts UTF-16 units, as QString
// does.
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

// With limit 12 the plain cut would be "card 4111 11", so the cut moves back to "card". With limit
// 6, "ab 12 " ends after a finished number and stays. In the last case the limit of 3 falls
// between the two halves of a surrogate pair, so both go, and the emoji counts as two of the 6
// characters.
INSTANTIATE_TEST_SUITE_P(
    Texts, BoundedTextTest,
    ::testing::Values(
        Cut{"short", QStringLiteral("abc"), 5, QStringLiteral("abc")},
        Cut{"exactly", QStringLiteral("abcde"), 5, QStringLiteral("abcde")},
        Cut{"long", QStringLiteral("abcdefgh"), 5, QStringLiteral("abcde... (8 characters)")},
        // No partial card number is left at the end.
        Cut{"inside digits", QStringLiteral("card 4111 1111 1111 1111"), 12, QStringLiteral("card... (24 characters)")},
        Cut{"after digits", QStringLiteral("ab 12 cdefgh"), 6, QStringLiteral("ab 12 ... (12 characters)")},
        Cut{"inside a pair", QStringLiteral("ab\U0001F600cd"), 3, QStringLiteral("ab... (6 characters)")}),
    [](const auto& info) {
        // GoogleTest accepts only letters, digits and underscores in these names, so "inside a
        // pair" becomes "inside_a_pair".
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
    // The allowance of 40 is for the ending: three dots and an eight-digit byte count in
    // parentheses take about 20 characters.
    EXPECT_LT(text.size(), kMaxQuotedChars + 40);
    EXPECT_TRUE(text.startsWith(QStringLiteral("[json.exception.parse_error.101] parse error at line 1")))
        << text.toStdString();
    EXPECT_TRUE(text.endsWith(QStringLiteral(" bytes)"))) << text.toStdString();

    try {
        // Parsed a second time because the two helpers take a live exception; both have to give
        // the same text as the direct call.
        [[maybe_unused]] const auto parsed = nlohmann::json::parse(hugeUnterminatedJson());
    } catch (const std::exception& e) {
        EXPECT_EQ(exceptionText(e), text);
        EXPECT_EQ(exceptionWhat(e), text.toStdString());
    }
}

TEST(BoundedText, UnicodeIsCutByCharacters)
{
    // This is 1001 characters but 1002 bytes in UTF-8. It comes back whole at limit 1001, so the
    // limit does not count bytes.
    const std::string text = std::string(1000, 'x') + "é";
    EXPECT_EQ(boundedText(text.c_str(), 1001), QString(1000, QLatin1Char('x')) + QStringLiteral("é"));
    // Two of the three characters are kept, while the ending gives the full length in bytes, 3 × 2
    // = 6.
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
    // The allowance covers both the cut's ending and the "error: " that the recorder puts in
    // front.
    EXPECT_LT(log.lines[0].size(), kMaxLogLineChars + 40);
    EXPECT_TRUE(log.lines[0].startsWith(QStringLiteral("error: Get data failed: [json.exception.parse_error.101]")));
    EXPECT_LT(log.lines[1].size(), kMaxLogLineChars + 40);
    // The dots and the space fill the limit but for 7 characters, so a plain cut would leave
    // "4111111" and this search would find it.
    EXPECT_FALSE(log.lines[1].contains(QStringLiteral("4111"))) << log.lines[1].right(60).toStdString();
}

// ---- exceptions of a megabyte, quoted where they are caught

const std::string& megabyteMessage()
{
    static const std::string text(1 << 20, 'm');
    return text;
}

// A record whose reader fails with the given exception.
template <class E>
struct FailingRecord {
    // Only declared here: each exception type needs its own specialization below, or the program
    // does not link.
    static FailingRecord fromJson(const Json&);
};
template <>
FailingRecord<JsonReadError> FailingRecord<JsonReadError>::fromJson(const Json&)
{
    throw JsonReadError("Failing", ".name", megabyteMessage());
}
template <>
FailingRecord<nlohmann::json::exception> FailingRecord<nlohmann::json::exception>::fromJson(const Json&)
{
    // The library puts its own bracketed prefix before the message, so what() is somewhat longer
    // than a megabyte.
    throw nlohmann::json::other_error::create(501, megabyteMessage(), nullptr);
}

template <class E>
QString decodeFailureText()
{
    // A successful status, so that the failure comes from the record's reader.
    HttpResponse answer;
    answer.status = 200;
    try {
        (void)apiresult::read<FailingRecord<E>>(Json::object(), answer);
    } catch (const HttpError& e) {
        EXPECT_EQ(e.kind(), HttpError::Kind::Decode);
        EXPECT_EQ(QString::fromUtf8(e.what()), e.message());
        return e.message();
    }
    // ADD_FAILURE records the failure but does not return, hence the empty text after it.
    ADD_FAILURE() << "the answer was read";
    return {};
}

QCoro::Task<int> failingCall()
{
    throw std::runtime_error(megabyteMessage());
    // Never reached, but it makes this function a coroutine. Without it the exception would leave
    // the call itself instead of being kept in the task for whoever awaits it.
    co_return 1;
}

// The path is held as a function so that it runs inside the test, not while the parameter list is
// built.
struct QuotedPath {
    const char* name;
    std::function<QString()> text;  // what the path makes of the exception
};

class MegabyteExceptionTest : public ::testing::TestWithParam<QuotedPath> {};

TEST_P(MegabyteExceptionTest, IsQuotedBounded)
{
    const QString text = GetParam().text();
    EXPECT_LT(text.size(), kMaxQuotedChars + 60) << text.left(80).toStdString();
    // The cut says how long the whole message was.
    const QRegularExpressionMatch cut =
        QRegularExpression(QStringLiteral("mmm\\.\\.\\. \\((\\d+) bytes\\)")).match(text);
    ASSERT_TRUE(cut.hasMatch()) << text.right(80).toStdString();
    // At least, not exactly: a prefix added before the cut counts towards the reported length.
    EXPECT_GE(cut.captured(1).toLongLong(), qint64(megabyteMessage().size()));
}

INSTANTIATE_TEST_SUITE_P(
    Paths, MegabyteExceptionTest,
    ::testing::Values(QuotedPath{"async_value_error",
                                 [] {
                                     const auto value = AsyncValue<int>::error(
                                         std::make_exception_ptr(std::runtime_error(megabyteMessage())), 4);
                                     return value.errorText();
                                 }},
                      QuotedPath{"answer_record_read_error", [] { return decodeFailureText<JsonReadError>(); }},
                      QuotedPath{"answer_record_json_error",
                                 [] { return decodeFailureText<nlohmann::json::exception>(); }},
                      QuotedPath{"fallback_log_line",
                                 [] {
                                     LogRecorder log;
                                     const std::optional<int> answer = testutil::runTask(
                                         servicefallback::orFallback(failingCall(), 7, QStringLiteral("Tables")));
                                     // The result is the fallback 7, not the call's 1, and the
                                     // failure leaves exactly one log line.
                                     EXPECT_EQ(answer, 7);
                                     EXPECT_EQ(log.lines.size(), 1);
                                     return log.all();
                                 }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
