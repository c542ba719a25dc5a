#pragma once

#include <functional>

#include <QString>

// Money as the system's currency formatter shows it; the caller hands its formatter in.
using MoneyFormatter = std::function<QString(double)>;

// Labels and values of the ready-made discounts and surcharges (and of the employee discount):
// a percent rate shows as applied ("12.5 %") and applies as a fraction (0.125).
QString percentRateText(double rate);
QString presetRateText(double rate, bool percent, const MoneyFormatter& money);
QString presetLabel(const QString& name, double rate, bool percent, const MoneyFormatter& money);
double presetAppliedValue(double rate, bool percent);
