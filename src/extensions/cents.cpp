/*
 * Does money arithmetic in whole cents, so binary fractions do not build up. A percentage first
 * becomes whole millionths in millionthsOf, is multiplied by the cents in 128 bits and is divided
 * by 1e8. percentOf cuts that quotient, while shareOf rounds it.
 */
#include "extensions/cents.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string_view>

namespace Cents {

qint64 fromAmount(double amount)
{
    // At this limit the cents reach 9e15, still below 2^53, so a double can hold each whole cent.
    if (!std::isfinite(amount) || std::fabs(amount) > 9e13) return 0;
    // 1.005 * 100 lands just under 100.5 in binary; the nudge lifts it over the half and gives
    // 101.
    return std::llround(amount * 100 + 0.000000001);
}

double toAmount(qint64 cents)
{
    return double(cents) / 100;
}

qint64 millionthsOf(double value)
{
    if (!std::isfinite(value) || std::fabs(value) > 9e12) return 0;
    char text[64];
    const auto written = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed);
    // Only a value with dozens of zeros after the point outgrows the buffer, and its millionths
    // are 0 anyway.
    if (written.ec != std::errc()) return 0;
    std::string_view digits(text, written.ptr - text);
    const bool negative = !digits.empty() && digits.front() == '-';
    if (negative) digits.remove_prefix(1);
    qint64 whole = 0;
    qint64 fraction = 0;
    int fractionDigits = 0;
    bool afterPoint = false;
    for (const char c : digits) {
        if (c == '.') {
            afterPoint = true;
        } else if (!afterPoint) {
            whole = whole * 10 + (c - '0');
        } else if (fractionDigits < 6) {
            fraction = fraction * 10 + (c - '0');
            ++fractionDigits;
        }
    }
    for (; fractionDigits < 6; ++fractionDigits) fraction *= 10;
    const qint64 out = whole * 1000000 + fraction;
    return negative ? -out : out;
}

qint64 percentOf(qint64 cents, double percent)
{
    // 100 % in millionths is 1e8; the product is kept wide so large sums cannot overflow.
    const __int128 product = static_cast<__int128>(cents) * millionthsOf(percent);
    return static_cast<qint64>(product / 100000000);
}

qint64 shareOf(qint64 cents, double percent)
{
    const __int128 product = static_cast<__int128>(cents) * millionthsOf(percent);
    const __int128 magnitude = product < 0 ? -product : product;
    // Half the divisor is added to the magnitude, so both signs round alike: 14.5 % of -100 is
    // 1450000000 + 50000000, which gives 15, then -15.
    const auto rounded = static_cast<qint64>((magnitude + 50000000) / 100000000);
    return product < 0 ? -rounded : rounded;
}

double shareOfAmount(double amount, double percent)
{
    return toAmount(shareOf(fromAmount(amount), percent));
}

qint64 cutAmount(double amount)
{
    // Going through the decimal text matters: 0.29 * 100 is just under 29 in binary and would cut
    // to 28.
    return millionthsOf(amount) / 10000;
}

}  // namespace Cents
