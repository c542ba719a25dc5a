/*
 * Checks how date-times are read from ISO text, written back, moved by days and compared. Text
 * with a zone becomes a UTC value and text without one a local value, which shows in the output as
 * a trailing Z or its absence. The tests with local times depend on the program running in the New
 * York time zone.
 */
#include <gtest/gtest.h>

#include "utils/date_time.h"

namespace {

struct ParseCase {
    const char* text;
    const char* iso;  // nullptr: not a date-time
};

class DateTimeParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(DateTimeParse, ReadsIsoFormsAndWritesTheCanonicalOne)
{
    const auto& c = GetParam();
    const auto d = DateTime::parse(QString::fromUtf8(c.text));
    // Cases without an expected text end here, since there is no value to dereference.
    if (!c.iso) {
        EXPECT_FALSE(d.has_value()) << c.text;
        return;
    }
    ASSERT_TRUE(d.has_value()) << c.text;
    EXPECT_EQ(d->toIso8601String().toStdString(), c.iso) << c.text;
}

// Offsets are applied and the result is UTC: 23:00 at -02 becomes 01:00 on the next day. Digits
// after the sixth decimal are dropped, not rounded: .1234567891 gives .123456, not .123457.
// Microseconds are written only when they are not zero. A day such as 30 February is refused
// instead of rolling over into March.
INSTANTIATE_TEST_SUITE_P(Cases, DateTimeParse,
                         ::testing::Values(ParseCase{"2024-03-05T10:20:30.123Z", "2024-03-05T10:20:30.123Z"},
                                           ParseCase{"2024-03-05T10:20:30Z", "2024-03-05T10:20:30.000Z"},
                                           ParseCase{"2024-03-05T10:20:30.123456Z", "2024-03-05T10:20:30.123456Z"},
                                           ParseCase{"2024-03-05T10:20:30.1234567891Z", "2024-03-05T10:20:30.123456Z"},
                                           ParseCase{"2024-03-05T10:20:30.5", "2024-03-05T10:20:30.500"},
                                           ParseCase{"2024-03-05 10:20", "2024-03-05T10:20:00.000"},
                                           ParseCase{"20240305T102030", "2024-03-05T10:20:30.000"},
                                           ParseCase{"2024-03-05", "2024-03-05T00:00:00.000"},
                                           ParseCase{"2024-03-05T10:20:30+02:00", "2024-03-05T08:20:30.000Z"},
                                           ParseCase{"2024-03-05T01:20:30-0530", "2024-03-05T06:50:30.000Z"},
                                           ParseCase{"2024-03-05T23:00:00-02", "2024-03-06T01:00:00.000Z"},
                                           ParseCase{"2024-02-30T10:00:00", nullptr}, ParseCase{"2024-13-01", nullptr},
                                           ParseCase{"", nullptr}, ParseCase{"03/05/2024 10:20:30", nullptr},
                                           ParseCase{"2024-03-05T10:61:00", nullptr}));

TEST(DateTime, LocalAddDaysKeepsWallTimeAcrossDaylightSaving)
{
    // Tests run with TZ=America/New_York: 2024-03-10 has 23 hours.
    const auto d = DateTime::parse(QStringLiteral("2024-03-09T12:00:00"));
    ASSERT_TRUE(d);
    const auto next = d->addDays(1);
    EXPECT_EQ(next.toIso8601String(), QStringLiteral("2024-03-10T12:00:00.000"));
    // Noon to noon is only 23 real hours here, so addDays moves the calendar day and not the
    // instant by 24 hours.
    EXPECT_EQ(next.microsecondsSinceEpoch() - d->microsecondsSinceEpoch(), 23LL * 3600 * 1000000);
}

TEST(DateTime, KindsCompareByInstantButEqualityNeedsTheSameKind)
{
    const auto utc = *DateTime::parse(QStringLiteral("2024-03-05T10:00:00Z"));
    const auto local = utc.toLocal();
    EXPECT_TRUE(utc.isAtSameMomentAs(local));
    // Same instant, different kind: code that looks for equal moments has to use isAtSameMomentAs,
    // not ==.
    EXPECT_NE(utc, local);
    EXPECT_EQ(local.toUtc(), utc);
    EXPECT_TRUE(utc.addMicroseconds(1).isAfter(utc));
}

TEST(DateTime, FieldsBeforeTheEpochFloorCorrectly)
{
    // One microsecond before 1970 must round down to the previous second with a fraction of
    // .999999. Division towards zero would give 00:00:00 and a negative fraction.
    const auto d = DateTime::fromMicrosecondsSinceEpoch(-1, true);
    EXPECT_EQ(d.toIso8601String(), QStringLiteral("1969-12-31T23:59:59.999999Z"));
    // Only the last three of the six decimals; the first three are the milliseconds.
    EXPECT_EQ(d.microsecond(), 999);
}

}  // namespace
