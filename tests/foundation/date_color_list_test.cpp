/*
 * Checks helpers that work on dates, colours and lists, with expected values written out by hand.
 * The date tests rely on the New York time zone: days of 23 and 25 hours tell calendar arithmetic
 * apart from adding seconds. The colour tests cover reading hexadecimal text and changing the
 * alpha value. The list tests run over small data whose sums and order can be checked by eye, and
 * show which helpers change the list they are given.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include <QList>
#include <QLocale>

#include "extensions/color_extension.h"
#include "extensions/date_time_extension.h"
#include "extensions/list_extension.h"

namespace DTE = DateTimeExtension;

namespace {

// The result of fromParts is dereferenced unchecked, so pass only dates that exist.
DateTime local(int y, int mo, int d, int h = 0, int mi = 0, int s = 0)
{
    return *DateTime::fromParts(y, mo, d, h, mi, s);
}

// The test programs run with TZ=America/New_York: 2026-03-08 has 23 hours, 2026-11-01 has 25.
TEST(DateHelpers, NextAndPreviousDayKeepTheWallTimeAcrossDaylightSaving)
{
    // Each pair is checked in both directions. Adding 86,400 seconds instead would turn midnight
    // on 8 March into 01:00 on 9 March, and midnight on 1 November into 23:00 of the same day.
    const struct {
        DateTime from;
        DateTime next;
    } cases[] = {
        {local(2026, 3, 7, 0, 0), local(2026, 3, 8, 0, 0)},
        {local(2026, 3, 8, 0, 0), local(2026, 3, 9, 0, 0)},    // a 23-hour day
        {local(2026, 11, 1, 0, 0), local(2026, 11, 2, 0, 0)},  // a 25-hour day
        {local(2026, 10, 31, 23, 30), local(2026, 11, 1, 23, 30)},
        {local(2026, 12, 31, 9, 15), local(2027, 1, 1, 9, 15)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DTE::nextDay(c.from), c.next) << c.from.toIso8601String().toStdString();
        EXPECT_EQ(DTE::previousDay(c.next), c.from) << c.next.toIso8601String().toStdString();
    }
    const DateTime utc = *DateTime::fromParts(2026, 3, 8, 5, 0, 0, 0, 0, true);
    // UTC has no clock changes, so even on this date the step is exactly 24 hours. The LL matters:
    // 86,400,000,000 microseconds do not fit in 32 bits.
    EXPECT_EQ(DTE::nextDay(utc).microsecondsSinceEpoch() - utc.microsecondsSinceEpoch(), 86400LL * 1000000);
    EXPECT_TRUE(DTE::nextDay(utc).isUtc());
}

TEST(DateHelpers, DateWithTimeAndSameDay)
{
    const DateTime t = *DateTime::fromParts(2026, 11, 1, 22, 45, 12, 345, 678);
    EXPECT_EQ(DTE::date(t), local(2026, 11, 1));
    EXPECT_EQ(DTE::withTime(t, {6, 30}), local(2026, 11, 1, 6, 30));
    EXPECT_EQ(DTE::dayofTime(t), (TimeOfDay{22, 45}));
    EXPECT_TRUE(DTE::isSameDay(t, local(2026, 11, 1, 0, 5)));
    EXPECT_FALSE(DTE::isSameDay(t, local(2026, 11, 2)));
    // In New York this instant is still 22:30 on 31 October. The expected 1 November shows that
    // the date is taken in the value's own kind, not in local time.
    const DateTime u = *DateTime::fromParts(2026, 11, 1, 2, 30, 0, 0, 0, true);
    EXPECT_TRUE(DTE::date(u).isUtc());
    EXPECT_EQ(DTE::date(u).toIso8601String(), QStringLiteral("2026-11-01T00:00:00.000Z"));
}

TEST(DateHelpers, IsWithinHoursCountsWholeHours)
{
    const DateTime t = local(2026, 5, 1, 8);
    // 23 hours, 59 minutes and 59 seconds count as 23 whole hours; one second more makes 24 and is
    // out.
    EXPECT_TRUE(DTE::isWithinHours(t, t.addSeconds(23 * 3600 + 3599)));
    EXPECT_FALSE(DTE::isWithinHours(t, t.addSeconds(24 * 3600)));
    // The difference is signed and has no lower bound, so a time 100 hours earlier counts as
    // within.
    EXPECT_TRUE(DTE::isWithinHours(t, t.addSeconds(-100 * 3600)));
    // Across the fall-back night, 24 real hours is not "within" even though the wall clock shows 23.
    const DateTime night = local(2026, 10, 31, 12);
    // Noon on 31 October plus 24 real hours is 11:00 on 1 November, because the clock goes back
    // one hour in between.
    EXPECT_FALSE(DTE::isWithinHours(night, night.addSeconds(24 * 3600)));
}

TEST(DateHelpers, FormatWithCommonPatterns)
{
    // Fixes the locale so that the English names below do not depend on the machine. The default
    // belongs to the whole process and stays set after this test.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    const DateTime t = *DateTime::fromParts(2024, 3, 5, 14, 7, 9, 123, 456);
    // Text between single quotes is copied as it is, and a doubled quote inside it gives one
    // apostrophe: 'o''clock' becomes o'clock.
    const std::pair<const char*, const char*> cases[] = {
        {"MM/dd/yyyy hh:mm a", "03/05/2024 02:07 PM"},
        {"EEE, MMM d", "Tue, Mar 5"},
        {"EEEE MMMM yy", "Tuesday March 24"},
        {"HH:mm:ss.SSS", "14:07:09.123"},
        {"h 'o''clock' a", "2 o'clock PM"},
        {"yyyy-MM-dd'T'HH", "2024-03-05T14"},
    };
    for (const auto& [pattern, text] : cases)
        EXPECT_EQ(DTE::format(t, QString::fromUtf8(pattern)).toStdString(), text) << pattern;
    // Hour 0 is written as 12 on the twelve-hour clock.
    EXPECT_EQ(DTE::format(local(2024, 3, 5, 0, 5), QStringLiteral("h:mm a")), QStringLiteral("12:05 AM"));
}

struct HexCase {
    const char* text;
    QRgb argb;
};

class FromHex : public ::testing::TestWithParam<HexCase> {};

TEST_P(FromHex, ReadsSixAndEightDigitColours)
{
    EXPECT_EQ(HexColor::fromHex(QString::fromUtf8(GetParam().text)).rgba(), GetParam().argb) << GetParam().text;
}

// Six digits get a full alpha of FF; with eight, the first two are the alpha, and 00 is kept as
// fully transparent. Of more than eight digits the last eight count: 1F801895E7 reads as 801895E7.
INSTANTIATE_TEST_SUITE_P(Cases, FromHex,
                         ::testing::Values(HexCase{"#1895E7", 0xFF1895E7}, HexCase{"1895E7", 0xFF1895E7},
                                           HexCase{"801895E7", 0x801895E7}, HexCase{"#801895E7", 0x801895E7},
                                           HexCase{"#1895e7", 0xFF1895E7}, HexCase{"00FFFFFF", 0x00FFFFFF},
                                           HexCase{"1F801895E7", 0x801895E7}));

TEST(FromHex, NonHexadecimalTextThrows)
{
    // Length alone does not decide: "-18954" and "12 456" have six characters, but a sign or a
    // space is no hexadecimal digit.
    for (const char* bad : {"", "#", "#GG0000", "xyz123", "#12 456", "-18954"})
        EXPECT_THROW(HexColor::fromHex(QString::fromUtf8(bad)), std::invalid_argument) << bad;
}

TEST(ColorHelpers, WithAlphaOpacityKeepsTheColour)
{
    const QColor base = HexColor::fromHex(QStringLiteral("#1895E7"));
    const QColor half = ColorExtension::withAlphaOpacity(base, 0.5);
    EXPECT_EQ(half.alpha(), 128);  // 127.5 rounds away from zero
    // QColor::rgb() reports an opaque alpha whatever the colour holds, so this compares red, green
    // and blue only.
    EXPECT_EQ(half.rgb(), base.rgb());
    EXPECT_EQ(ColorExtension::withAlphaOpacity(base, 0).alpha(), 0);
    EXPECT_EQ(ColorExtension::withAlphaOpacity(base, 1).alpha(), 255);
}

struct Item {
    QString name;
    int qty;
    double price;
    bool operator==(const Item&) const = default;
};

TEST(ListHelpers, SumDistinctOrderAndTakeLast)
{
    const QList<Item> items{{QStringLiteral("b"), 2, 1.25}, {QStringLiteral("a"), 3, 0.5}, {QStringLiteral("c"), 1, 2}};
    const auto qty = ListExtension::sum(items, [](const Item& i) { return i.qty; });
    // The sum keeps the type the selector returns: whole quantities add up to an integer, 2 + 3 +
    // 1 = 6.
    static_assert(std::is_integral_v<decltype(qty)>);
    EXPECT_EQ(qty, 6);
    // A std::vector works as well as a QList. The total is 2 × 1.25 + 3 × 0.5 + 1 × 2 = 6.
    const auto total = IterableExtension::sum(std::vector<Item>(items.begin(), items.end()),
                                              [](const Item& i) { return i.price * i.qty; });
    static_assert(std::is_floating_point_v<decltype(total)>);
    EXPECT_DOUBLE_EQ(total, 6.0);
    EXPECT_EQ(ListExtension::sum(QList<Item>(), [](const Item& i) { return i.price; }), 0.0);

    QList<int> ids{3, 1, 3, 2, 1, 3};
    // The same address shows that the list is changed in place and returned by reference. The
    // first of each value stays where it was, so the result is 3, 1, 2 and not sorted.
    EXPECT_EQ(&ListExtension::distinct(ids), &ids);
    EXPECT_EQ(ids, (QList<int>{3, 1, 2}));

    // Sorting changes the list itself, so it works on a copy of the constant items.
    QList<Item> sorted = items;
    ListExtension::orderBy(sorted, [](const Item& i) { return i.name; });
    EXPECT_EQ(sorted.first().name, QStringLiteral("a"));
    ListExtension::orderByDescending(sorted, [](const Item& i) { return i.qty; });
    EXPECT_EQ(sorted.first().qty, 3);

    const QList<int> list{1, 2, 3};
    EXPECT_EQ(ListExtension::takeLast(list, 2), (QList<int>{2, 3}));
    // A count above the length gives the whole list; zero or less gives an empty one.
    EXPECT_EQ(ListExtension::takeLast(QList<int>{1, 2}, 5), (QList<int>{1, 2}));
    EXPECT_TRUE(ListExtension::takeLast(list, 0).isEmpty());
    EXPECT_TRUE(ListExtension::takeLast(list, -1).isEmpty());
}

}  // namespace
