/*
 * Checks how amounts are rounded, formatted, cut and turned into whole cents, mostly through
 * tables of input and expected output. RoundCase serves both the rounding helper and
 * Cents::fromAmount, which holds them to one rule: a half cent goes up, toward positive infinity.
 * Percentage shares of cents follow another rule, halves away from zero, so the two must not be
 * swapped for one another.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "extensions/cents.h"
#include "extensions/double_extension.h"
#include "utils/math_utils.h"

namespace {

struct RoundCase {
    double in;
    double out;
};

class RoundToPrecision : public ::testing::TestWithParam<RoundCase> {};

TEST_P(RoundToPrecision, RoundsHalvesUpWithTheNudge)
{
    const auto c = GetParam();
    const double r = DoubleExtension::roundToPrecision(c.in);
    EXPECT_EQ(r, c.out) << c.in;
    // -0.0 == 0.0 is true, so the comparison above cannot see a negative zero; the sign bit has to
    // be tested by itself.
    EXPECT_FALSE(std::signbit(r) && r == 0) << "negative zero for " << c.in;
}

// In binary, 2.675 and 1.005 lie slightly below the half, yet must give 2.68 and 1.01; that is
// what the nudge is for. It must stay small enough to leave 0.004999 at zero. Halves go up below
// zero too, so -2.675 gives -2.67 and -0.005 gives 0.
INSTANTIATE_TEST_SUITE_P(Cases, RoundToPrecision,
                         ::testing::Values(RoundCase{2.675, 2.68}, RoundCase{1.005, 1.01}, RoundCase{-2.675, -2.67},
                                           RoundCase{0.004999, 0.0}, RoundCase{2.30, 2.3}, RoundCase{-0.001, 0.0},
                                           RoundCase{-0.005, 0.0}, RoundCase{-0.006, -0.01}, RoundCase{999.995, 1000.0},
                                           RoundCase{-999.995, -999.99}, RoundCase{0.125, 0.13}, RoundCase{-1.5, -1.5},
                                           RoundCase{123456789.125, 123456789.13}));

struct MoneyCase {
    double in;
    const char* text;
    // Drops the minus along with the dollar sign: -5 becomes "5.00", so a caller has to show the
    // sign by other means.
    const char* noCurrency;
};

class CurrencyFormat : public ::testing::TestWithParam<MoneyCase> {};

TEST_P(CurrencyFormat, RoundsThenGroupsInUsEnglish)
{
    const auto c = GetParam();
    EXPECT_EQ(MathUtils::currencyFormat(c.in).toStdString(), c.text) << c.in;
    EXPECT_EQ(DoubleExtension::toMoney(c.in).toStdString(), c.text) << c.in;
    EXPECT_EQ(DoubleExtension::toMoneyNoCurrency(c.in).toStdString(), c.noCurrency) << c.in;
}

// Rounding comes before grouping and before the sign is chosen: 999.995 gains a thousands
// separator as $1,000.00, and -0.001 becomes $0.00 without a minus.
INSTANTIATE_TEST_SUITE_P(Cases, CurrencyFormat,
                         ::testing::Values(MoneyCase{1000, "$1,000.00", "1,000.00"}, MoneyCase{-5, "-$5.00", "5.00"},
                                           MoneyCase{0, "$0.00", "0.00"}, MoneyCase{999.995, "$1,000.00", "1,000.00"},
                                           MoneyCase{-0.5, "-$0.50", "0.50"}, MoneyCase{-999.995, "-$999.99", "999.99"},
                                           MoneyCase{-0.001, "$0.00", "0.00"}, MoneyCase{-0.0, "$0.00", "0.00"},
                                           MoneyCase{999.99, "$999.99", "999.99"},
                                           MoneyCase{1234567.891, "$1,234,567.89", "1,234,567.89"},
                                           MoneyCase{-100000, "-$100,000.00", "100,000.00"},
                                           MoneyCase{12.3, "$12.30", "12.30"}));

TEST(CurrencyFormat, IntegerMoneyAndNonFiniteAmounts)
{
    // The integer counts whole dollars, not cents.
    EXPECT_EQ(IntExtension::toMoney(1500), QStringLiteral("$1,500.00"));
    EXPECT_EQ(IntExtension::toMoney(-3), QStringLiteral("-$3.00"));
    // Amounts that are not finite get no dollar sign and no decimals.
    EXPECT_EQ(MathUtils::currencyFormat(std::numeric_limits<double>::quiet_NaN()), QStringLiteral("NaN"));
    EXPECT_EQ(MathUtils::currencyFormat(-std::numeric_limits<double>::infinity()), QStringLiteral("-∞"));
}

TEST(TruncateToPrecision, CutsAfterTwoDecimalsOfTheShortestText)
{
    // 1.15 is stored slightly below its written value, and multiplying by 100 gives
    // 114.99999999999999, which would be cut to 1.14. Cutting the shortest text keeps 1.15. 1e-7
    // and 1e21 are usually written with an exponent and must still come out as 0 and unchanged.
    // The sign of the -0.0 is not checked, as it equals 0.0.
    const std::pair<double, double> cases[] = {
        {2.6789, 2.67}, {-2.6789, -2.67}, {1.15, 1.15}, {7, 7},         {2.5, 2.5},
        {0.999, 0.99},  {1e-7, 0.0},      {1e21, 1e21}, {-0.001, -0.0},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(DoubleExtension::truncateToPrecision(in), out) << in;
}

TEST(TimeAndDurationTexts, MinutesAsHoursAndDurations)
{
    // Minutes are rounded before they are split into hours: 119.6 becomes 120 and so "2:00", never
    // "1:60".
    const std::pair<double, const char*> times[] = {{125, "2:05"}, {59, "0:59"},    {0, "0:00"},
                                                    {60, "1:00"},  {119.6, "2:00"}, {90.4, "1:30"}};
    for (const auto& [m, text] : times) EXPECT_EQ(DoubleExtension::toTimeString(m).toStdString(), text) << m;

    // Minutes are shown up to 60, then hours up to 1440, then whole days with the rest cut off. 61
    // / 60 = 1.0167 gives "1.02", 120 keeps one decimal as "2.0", and 4000 / 1440 = 2.78 gives
    // ">2".
    const std::pair<qint64, const char*> durations[] = {
        {0, "<1 min"},     {-5, "<1 min"},     {1, "1 min(s)"},      {60, "60 min(s)"},   {61, "1.02 hr(s)"},
        {90, "1.5 hr(s)"}, {120, "2.0 hr(s)"}, {1440, "24.0 hr(s)"}, {1441, ">1 day(s)"}, {4000, ">2 day(s)"},
    };
    for (const auto& [m, text] : durations) EXPECT_EQ(IntExtension::toDurationString(m).toStdString(), text) << m;
}

TEST(NullableDouble, IsNotNullOrZero)
{
    EXPECT_FALSE(NullableDoubleExtension::isNotNullOrZero(std::nullopt));
    EXPECT_FALSE(NullableDoubleExtension::isNotNullOrZero(0.0));
    EXPECT_FALSE(NullableDoubleExtension::isNotNullOrZero(-0.0));
    EXPECT_TRUE(NullableDoubleExtension::isNotNullOrZero(0.01));
    // NaN is unequal to zero, so it counts as a value; a true result does not promise a usable
    // number.
    EXPECT_TRUE(NullableDoubleExtension::isNotNullOrZero(std::numeric_limits<double>::quiet_NaN()));
}

}  // namespace

namespace {

// Cents agree with the rounding the screens show, cent for cent.
class CentsFromAmount : public ::testing::TestWithParam<RoundCase> {};

TEST_P(CentsFromAmount, MatchesTheRoundingHelper)
{
    const auto c = GetParam();
    const qint64 cents = Cents::fromAmount(c.in);
    // The expected amount times 100 need not be a whole number in binary, so it is rounded to the
    // nearest cent rather than cast.
    EXPECT_EQ(cents, std::llround(c.out * 100)) << c.in;
    EXPECT_EQ(Cents::toAmount(cents), DoubleExtension::roundToPrecision(c.in)) << c.in;
}

INSTANTIATE_TEST_SUITE_P(Cases, CentsFromAmount,
                         ::testing::Values(RoundCase{2.675, 2.68}, RoundCase{1.005, 1.01}, RoundCase{-2.675, -2.67},
                                           RoundCase{2.30, 2.3}, RoundCase{0.1 + 0.2, 0.3}, RoundCase{-0.005, 0.0},
                                           RoundCase{-0.006, -0.01}, RoundCase{999.995, 1000.0},
                                           RoundCase{123456789.125, 123456789.13}));

TEST(CentsFromAmount, NonFiniteAndAbsurdAmountsAreZeroAndSumsAreExact)
{
    // Converting NaN, infinity or a value beyond the range of qint64 to an integer is undefined in
    // C++, so such amounts have to be caught before the conversion.
    EXPECT_EQ(Cents::fromAmount(std::numeric_limits<double>::quiet_NaN()), 0);
    EXPECT_EQ(Cents::fromAmount(std::numeric_limits<double>::infinity()), 0);
    EXPECT_EQ(Cents::fromAmount(1e30), 0);
    // Ten lines of 0.10: a sum of reals drifts, a sum in cents does not.
    const std::vector<double> lines(10, 0.10);
    EXPECT_EQ(Cents::sumOf(lines, [](double x) { return x; }), 100);
}

}  // namespace

namespace {

// A percentage of money in whole cents.
struct ShareCase {
    qint64 cents;
    double percent;
    qint64 share;  // rounded half away from zero
    qint64 cut;    // toward zero
};

class CentsShareOf : public ::testing::TestWithParam<ShareCase> {};

TEST_P(CentsShareOf, RoundsHalvesAwayFromZeroWithoutBinaryError)
{
    const auto c = GetParam();
    EXPECT_EQ(Cents::shareOf(c.cents, c.percent), c.share) << c.cents << " x " << c.percent;
    EXPECT_EQ(Cents::percentOf(c.cents, c.percent), c.cut) << c.cents << " x " << c.percent;
}

// The last row multiplies to 9e16, beyond 2^53, where a double no longer holds every whole number,
// and must still come back exact. 49.999999 % of one cent has to stay below the half, so the
// percentage may not be rounded to a few decimals first.
INSTANTIATE_TEST_SUITE_P(
    Cases, CentsShareOf,
    ::testing::Values(ShareCase{3333, 15, 500, 499},    // 4.9995 withheld of 33.33: 5.00, refund 28.33
                      ShareCase{5000, 20, 1000, 1000},  // 10.00 of 50.00
                      ShareCase{100, 14.5, 15, 14},     // 0.145 is a half cent exactly
                      ShareCase{1000, 1.45, 15, 14},    // 1.45 % is 14.5 cents
                      ShareCase{10000, 0.145, 15, 14},  // 0.145 % of 100.00
                      ShareCase{-100, 14.5, -15, -14},  // halves go away from zero below zero too
                      ShareCase{-3333, 15, -500, -499}, ShareCase{1, 49.999999, 0, 0},  // just under a half cent
                      ShareCase{1, 50, 1, 0}, ShareCase{4000, 25, 1000, 1000}, ShareCase{1500, 3, 45, 45},
                      ShareCase{4500, 3.5, 158, 157},  // 157.5
                      ShareCase{0, 15, 0, 0}, ShareCase{5000, 100, 5000, 5000},
                      ShareCase{900000000000000, 100, 900000000000000, 900000000000000}));

TEST(CentsShareOf, ARateThatIsNotANumberTakesNothing)
{
    // Without this rule, a broken rate would reach the conversion to an integer.
    EXPECT_EQ(Cents::shareOf(5000, std::numeric_limits<double>::quiet_NaN()), 0);
    EXPECT_EQ(Cents::shareOf(5000, std::numeric_limits<double>::infinity()), 0);
}

}  // namespace
