#include <gtest/gtest.h>

#include "foundation_fixtures.h"

#include "extensions/string_extension.h"

namespace SE = StringExtension;

namespace {

TEST(StringConversions, ToIntAndToDoubleNeverFail)
{
    const std::pair<const char*, qint64> ints[] = {
        {"12.99", 12}, {"-5", 5}, {"xyz", 0}, {"", 0}, {"$1,234", 1234}, {".5", 0}, {"99999999999999999999", 0}};
    for (const auto& [s, v] : ints) EXPECT_EQ(SE::toInt(q(s)), v) << s;

    const std::pair<const char*, double> reals[] = {{"$12.50", 12.5}, {"1.2.3", 0},    {"", 0},
                                                    {"abc", 0},       {"-3.25", 3.25}, {"1,000.5", 1000.5}};
    for (const auto& [s, v] : reals) EXPECT_EQ(SE::toDouble(q(s)), v) << s;
}

TEST(StringConversions, Filters)
{
    EXPECT_EQ(SE::toNumeric(q("(212) 555-01x")), q("21255501"));
    EXPECT_EQ(SE::toNumericAndDecimal(q("$1,234.50")), q("1234.50"));
    EXPECT_EQ(SE::toNumericAndDecimalComma(q("$1,234.50")), q("1,234.50"));
    EXPECT_EQ(SE::toAlpha(q("a1-b2 Ç")), q("ab"));
    EXPECT_EQ(SE::toAlphaNumberic(q("a1-b2 Ç")), q("a1b2"));
    EXPECT_EQ(SE::removeWhiteSpaces(q(" a \t b\nc ")), q("abc"));
    EXPECT_TRUE(SE::isNumeric(q("Table 7")));
    EXPECT_FALSE(SE::isNumeric(q("Table seven")));
    // Digits outside ASCII are not digits here.
    EXPECT_FALSE(SE::isNumeric(q("٣")));
}

TEST(StringParts, FirstLastAndCapitalize)
{
    EXPECT_EQ(SE::first(q("ab"), 3), q("ab"));
    EXPECT_EQ(SE::first(q("abc"), 0), QString());
    EXPECT_EQ(SE::first(q("abc"), -2), QString());
    EXPECT_EQ(SE::last(q("xyz"), 0), QString());
    EXPECT_EQ(SE::last(q("4111111111111234"), 4), q("1234"));
    EXPECT_EQ(SE::capitalizeFirstLetter(q("hELLO wORLD")), q("Hello world"));
    EXPECT_EQ(SE::capitalizeFirstLetter(QString()), QString());
}

TEST(StringParts, FormatPhoneNumber)
{
    const std::pair<const char*, const char*> cases[] = {
        {"(212) 555-01", "212-555-01"},
        {"12", "12"},
        {"12345", "123-45"},
        {"", ""},
        {"2125550123", "212-555-0123"},
        {"12345678901", "123-456-78901"},
        {"1234", "123-4"},
        {"abc", ""},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(SE::formatPhoneNumber(q(in)), q(out)) << in;
}

TEST(StringCase, UnCamelCaseAndToCamelCase)
{
    const std::pair<const char*, const char*> words[] = {
        {"priceOverrideMarkup", "Price override markup"},
        {"approveOT", "Approve OT"},
        {"PDFReport", "PDF report"},
        {"takeOrder", "Take order"},
        {"exitPos", "Exit pos"},
        {"", ""},
        {"a", "A"},
    };
    for (const auto& [in, out] : words) EXPECT_EQ(SE::unCamelCase(q(in)), q(out)) << in;

    const std::pair<const char*, const char*> camel[] = {
        {"GiftCard", "giftCard"},
        {"tip_pool-SETTING", "tipPoolSetting"},
        {"  ", ""},
        {"gift card 2go", "giftCard2go"},
        {"tip2Pool", "tip2Pool"},
        {"--a--b", "aB"},
    };
    for (const auto& [in, out] : camel) EXPECT_EQ(SE::toCamelCase(q(in)), q(out)) << in;
}

struct IpCase {
    const char* text;
    bool ip;
};

class IsIpAddress : public ::testing::TestWithParam<IpCase> {};

TEST_P(IsIpAddress, WholeTextIsOneAddress)
{
    EXPECT_EQ(SE::isIpAddress(q(GetParam().text)), GetParam().ip) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, IsIpAddress,
    ::testing::Values(IpCase{"10.0.0.1", true}, IpCase{"192.168.1.256", false}, IpCase{" 10.0.0.1", false},
                      IpCase{"10.0.0.1 ", false}, IpCase{"010.001.0.00", true}, IpCase{"1.2.3", false},
                      IpCase{"1.2.3.4.5", false}, IpCase{"1234.1.1.1", false}, IpCase{"255.255.255.255", true},
                      IpCase{"::1", true}, IpCase{"::", true}, IpCase{"2001:db8::ff00:42:8329", true},
                      IpCase{"2001:0DB8:85a3:0000:0000:8A2E:0370:7334", true}, IpCase{"1:2:3:4:5:6:7::", true},
                      IpCase{"1:2:3:4:5:6:7:8:9", false}, IpCase{"12345::1", false}, IpCase{"1::2::3", false},
                      IpCase{"fe80::7:8%eth0", true}, IpCase{"FE80::7:8%eth0", false}, IpCase{"fe80::1%", false},
                      IpCase{"::ffff:192.168.1.10", true}, IpCase{"::FFFF:192.168.1.10", false},
                      IpCase{"64:ff9b::192.0.2.33", true}, IpCase{"::ffff:192.168.1.300", false}, IpCase{"", false},
                      IpCase{"localhost", false}, IpCase{"10.0.0.1\n", false}));

TEST(NullableString, EmptyAndAbsent)
{
    EXPECT_TRUE(NullableStringExtension::isNullOrEmpty(std::nullopt));
    EXPECT_TRUE(NullableStringExtension::isNullOrEmpty(QString()));
    EXPECT_FALSE(NullableStringExtension::isNullOrEmpty(q("x")));
    EXPECT_FALSE(NullableStringExtension::isNotNullOrEmpty(std::nullopt));
    EXPECT_TRUE(NullableStringExtension::isNotNullOrEmpty(q(" ")));
    EXPECT_TRUE(SE::isNullOrEmpty(QString()));
}

}  // namespace
