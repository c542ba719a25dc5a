#pragma once

#include <chrono>

#include "constants/enum_names.h"

// Menu schedules: index + 1 is the weekday number, Monday being 1.
enum class DayOfWeek { monday, tuesday, wednesday, thursday, friday, saturday, sunday };

// The order filter of the handheld reports.
enum class ReportOrderTye { allOrders, openOrders, closedOrders, voidOrders };

// Order actions of the handheld payment and split-check pages.
enum class ActionType { viewAll, print, split, undoSplit, discount, surcharge, taxExempt, promoCode };

// Kinds of number input.
enum class NumberType { price };

// Handheld brands; only sunmi is compared against, at its fixed index.
enum class DeviceBrand { pax, wiseasy, amazon, sunmi };

template <>
struct EnumNames<DayOfWeek> {
    static constexpr const char* type = "DayOfWeek";
    static constexpr std::array<std::string_view, 7> names{"monday", "tuesday",  "wednesday", "thursday",
                                                           "friday", "saturday", "sunday"};
};

template <>
struct EnumNames<ReportOrderTye> {
    static constexpr const char* type = "ReportOrderTye";
    static constexpr std::array<std::string_view, 4> names{"allOrders", "openOrders", "closedOrders", "voidOrders"};
};

template <>
struct EnumNames<ActionType> {
    static constexpr const char* type = "ActionType";
    static constexpr std::array<std::string_view, 8> names{"viewAll",  "print",     "split",     "undoSplit",
                                                           "discount", "surcharge", "taxExempt", "promoCode"};
};

template <>
struct EnumNames<NumberType> {
    static constexpr const char* type = "NumberType";
    static constexpr std::array<std::string_view, 1> names{"price"};
};

template <>
struct EnumNames<DeviceBrand> {
    static constexpr const char* type = "DeviceBrand";
    static constexpr std::array<std::string_view, 4> names{"pax", "wiseasy", "amazon", "sunmi"};
};

static_assert(int(DeviceBrand::sunmi) == 3);

namespace DurationConstants {
inline std::chrono::hours DAY()
{
    return std::chrono::hours(24);
}
inline std::chrono::hours HOUR()
{
    return std::chrono::hours(1);
}
}  // namespace DurationConstants
