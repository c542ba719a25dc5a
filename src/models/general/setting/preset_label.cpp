/*
 * Builds the texts and values shared by the discount and surcharge presets.
 */
#include "models/general/setting/preset_label.h"

QString percentRateText(double rate)
{
    if (rate == 0) rate = 0;  // no "-0 %"
    // Drops trailing zeros: 12.50 shows as "12.5 %".
    return QString::number(rate, 'g', 15) + QStringLiteral(" %");
}

QString presetRateText(double rate, bool percent, const MoneyFormatter& money)
{
    if (percent) return percentRateText(rate);
    // Calling an empty std::function would throw, so without a formatter 3.5 shows as "3.50".
    return money ? money(rate) : QString::number(rate, 'f', 2);
}

QString presetLabel(const QString& name, double rate, bool percent, const MoneyFormatter& money)
{
    return name + QStringLiteral(" (") + presetRateText(rate, percent, money) + QLatin1Char(')');
}

double presetAppliedValue(double rate, bool percent)
{
    return percent ? rate / 100.0 : rate;
}
