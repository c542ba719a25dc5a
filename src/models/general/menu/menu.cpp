/*
 * Lists the record fields of a menu book and its parts, decides whether a schedule admits the
 * current time, and answers price and self-order questions for an item row. A schedule check
 * matches the weekday against the schedule's day and the day after, then hands each parsed period
 * to the test for that day. Prices are sought in the member rows, then the variant rows, then the
 * default. Only the set of logged period texts outlives a call.
 */
#include "models/general/menu/menu.h"

#include <array>

#include <QMutex>
#include <QSet>

#include "models/general/menu/catalogue_codecs.h"
#include "models/general/menu/combo_section.h"
#include "models/general/menu/menu_item.h"
#include "models/general/setting/membership_price_setting.h"
#include "models/orvo/data/data.h"
#include "models/orvo/store_snapshot.h"
#include "models/temporary/menu_menu_item_price.h"
#include "utils/date_time.h"
#include "utils/log_service.h"

// Fields are marked required only in MembershipPrice and MenuItemTag, where the plain members
// could not tell an absent value from 0 or empty text.
KV_RECORD(MenuName, KV_FIELD(id), KV_FIELD(menuID), KV_FIELD(languageID), KV_FIELD(localName), KV_FIELD(onlineName),
          KV_FIELD(shortName), KV_FIELD(orderIndex))

KV_RECORD(TimePeriod, KV_FIELD(startTime), KV_FIELD(endTime))

KV_RECORD(MenuSchedule, KV_FIELD(menuId), KV_FIELD(dayOfWeek), KV_FIELD(timePeriods))

KV_RECORD(MembershipPrice, KV_FIELD(rewardLvId).required(), KV_FIELD(variantId), KV_FIELD(price).required())

KV_RECORD(MenuItemTag, KV_FIELD(tagId).required(), KV_FIELD(menuId).required(), KV_FIELD(menuCategoryId).required(),
          KV_FIELD(menuItemId).required())

KV_RECORD(MenuMenuItem, KV_FIELD(menuId), KV_FIELD(menuItemId), KV_FIELD(orderIndex), KV_FIELD(parentMenuId),
          KV_FIELD(parentMenuItemId), KV_FIELD(menuCategoryId), KV_FIELD(tags), KV_FIELD(defaultPrice),
          KV_FIELD(multiPrice), KV_FIELD(menuItem), KV_FIELD(membershipPrices), KV_FIELD(prices))

KV_RECORD(MenuMenuCategory, KV_FIELD(menuID), KV_FIELD(menuCategoryID), KV_FIELD(orderIndex), KV_FIELD(parentMenuId),
          KV_FIELD(parentMenuCategoryId), KV_FIELD(menuCategory), KV_FIELD(items))

KV_RECORD(Menu, KV_FIELD(id), KV_FIELD(parentId), KV_FIELD(isParent), KV_FIELD(onlineVisible), KV_FIELD(localVisible),
          KV_FIELD(active), KV_FIELD(isDeleted), KV_FIELD(isForSelfOrder), KV_FIELD(branchID), KV_FIELD(companyID),
          KV_FIELD(orderIndex), KV_FIELD(colorCode), KV_FIELD(icon), KV_FIELD(isUsingSchedule), KV_FIELD(is3LevelMenu),
          KV_FIELD(unicode), KV_FIELD(nameList), KV_FIELD(schedules), KV_FIELD(menuCategories), KV_FIELD(menuItems))

namespace {

// The 64-bit type matters: an end of 02:00 is 120 minutes, or 7,200,000,000 microseconds, which is
// more than a 32-bit int holds.
constexpr qint64 kMinuteUs = 60LL * 1000 * 1000;

struct HourMinute {
    int hour = 0;
    int minute = 0;
};

// Stricter than toInt(), which would also take a sign or surrounding spaces.
bool isDecimal(const QString& s)
{
    if (s.isEmpty()) return false;
    for (const QChar c : s)
        if (c.unicode() < u'0' || c.unicode() > u'9') return false;
    return true;
}

// Gives nothing for absent or malformed text and for times out of range, so "24:00" is refused.
// Parts after the minutes are ignored: "08:30:15" reads as 08:30.
std::optional<HourMinute> parseHourMinute(const std::optional<QString>& text)
{
    if (!text) return std::nullopt;
    const QStringList parts = text->split(QLatin1Char(':'));
    if (parts.size() < 2 || !isDecimal(parts[0]) || !isDecimal(parts[1])) return std::nullopt;
    HourMinute hm{parts[0].toInt(), parts[1].toInt()};
    if (hm.hour > 23 || hm.minute > 59) return std::nullopt;
    return hm;
}

// A bad period shows up on every menu refresh; one log line per distinct text is enough.
void logBadPeriodOnce(const TimePeriod& period)
{
    static QMutex mutex;
    static QSet<QString> logged;
    const QString text = period.startTime.value_or(QStringLiteral("null")) + QLatin1Char('-') +
                         period.endTime.value_or(QStringLiteral("null"));
    {
        // The lock covers only the look-up and the insertion, so other threads do not wait while
        // the line is logged.
        QMutexLocker lock(&mutex);
        if (logged.contains(text)) return;
        logged.insert(text);
    }
    LogService::error(QStringLiteral("Menu schedule period is not valid: ") + text);
}

std::optional<qint64> atTime(const QDate& day, int hour, int minute, int second = 0)
{
    const auto dt = DateTime::fromParts(day.year(), day.month(), day.day(), hour, minute, second);
    if (!dt) return std::nullopt;
    return dt->microsecondsSinceEpoch();
}

// Monday is 1 and Sunday 7, to match the weekday of the clock; 0 means absent or unknown. The
// match is exact, so "Monday" with a capital gives 0.
int weekdayOfName(const std::optional<QString>& name)
{
    static const std::array<const char*, 7> names{"monday", "tuesday",  "wednesday", "thursday",
                                                  "friday", "saturday", "sunday"};
    if (!name) return 0;
    for (std::size_t i = 0; i < names.size(); ++i)
        if (*name == QLatin1String(names[i])) return int(i) + 1;
    return 0;
}

// The evening part of an overnight period and any plain period, on the schedule's own day.
bool admitsOnItsDay(const DateTime& now, const HourMinute& s, const HourMinute& e)
{
    const QDate today = now.date();
    const auto start = atTime(today, s.hour, s.minute);
    const auto end = atTime(today, e.hour, e.minute);
    if (!start || !end) return false;
    const qint64 nowUs = now.microsecondsSinceEpoch();
    // An overnight period is tested with its end moved back to midnight. For 22:00 to 02:00 all
    // times shift by two hours: the lower bound becomes 20:00, and 23:00 is tested as 21:00 and
    // admitted. At 01:00 the shifted time falls on the day before and fails, since those hours
    // belong to the previous day's schedule.
    if (*start > *end) {
        const qint64 endDuration = (e.hour * 60LL + e.minute) * kMinuteUs;
        const DateTime shiftedStart = DateTime::fromMicrosecondsSinceEpoch(*start - endDuration);
        const auto lower = atTime(today, shiftedStart.hour(), shiftedStart.minute());
        const auto upper = atTime(today, 23, 59, 59);
        const qint64 shiftedNow = nowUs - endDuration;
        if (lower && upper && shiftedNow > *lower && shiftedNow < *upper) return true;
    }
    // Both bounds are exclusive, so a period with equal start and end admits nothing. An overnight
    // period that failed above fails here too, because its start lies after its end.
    return nowUs > *start && nowUs < *end;
}

// The hours after midnight of an overnight period that began the day before.
bool admitsAfterMidnight(const DateTime& now, const HourMinute& s, const HourMinute& e)
{
    // Only an end earlier than the start reaches into the next day. No lower bound is needed then:
    // for 22:00 to 02:00 the whole time from midnight up to 02:00 counts.
    if (s.hour * 60 + s.minute <= e.hour * 60 + e.minute) return false;
    const auto end = atTime(now.date(), e.hour, e.minute);
    return end && now.microsecondsSinceEpoch() < *end;
}

}  // namespace

bool MenuScheduleExtension::isActive(const MenuSchedule& schedule)
{
    // Read once, so that the weekday and the time of day come from the same instant for all
    // periods.
    const DateTime now = Clock::current().now().toLocal();
    const int day = weekdayOfName(schedule.dayOfWeek);
    if (day == 0 || !schedule.timePeriods) return false;
    const bool isToday = day == now.weekday();
    // The day after the schedule's day, wrapping at the week's end: Sunday gives 7 % 7 + 1 = 1,
    // Monday.
    const bool isYesterday = day % 7 + 1 == now.weekday();
    if (!isToday && !isYesterday) return false;
    for (const auto& period : *schedule.timePeriods) {
        const auto start = parseHourMinute(period.startTime);
        const auto end = parseHourMinute(period.endTime);
        if (!start || !end) {
            logBadPeriodOnce(period);
            // A bad period is skipped on its own; the other periods of the schedule still count.
            continue;
        }
        if (isToday && admitsOnItsDay(now, *start, *end)) return true;
        if (isYesterday && admitsAfterMidnight(now, *start, *end)) return true;
    }
    return false;
}

double MenuMenuItem::getPrice(const StoreLookups& store, const std::optional<QString>& rewardLevelId,
                              std::optional<int> variantId) const
{
    // Without multiPrice the variant is ignored throughout, and member rows are then matched by
    // level alone.
    const bool byVariant = variantId.has_value() && multiPrice;
    const Data* data = store.data();
    // Member prices need a level, both ids and a loaded setting that covers this row. If no member
    // row matches, the search goes on below as for a guest.
    if (rewardLevelId && !rewardLevelId->isEmpty() && menuId && menuItemId && data && data->membershipPriceSetting &&
        data->membershipPriceSetting->isMemberShipPriceAvailableForItem(*menuId, *menuItemId)) {
        for (const auto& row : membershipPrices) {
            if (row.rewardLvId != *rewardLevelId) continue;
            if (byVariant && row.variantId != variantId) continue;
            return row.price;
        }
    }
    if (!byVariant) return defaultPrice;
    for (const auto& row : prices) {
        // With a default of 10 and variant 3 at 12, variant 3 costs 12 and variant 4 costs 10. A
        // matching row without a price also falls back to the default. Whether the row is active
        // is not checked here, unlike in getEnabledPrices.
        if (row && row->variantId == variantId) return row->price.value_or(defaultPrice);
    }
    return defaultPrice;
}

QList<MenuMenuItemPricePtr> MenuMenuItem::getEnabledPrices() const
{
    QList<MenuMenuItemPricePtr> out;
    for (const auto& row : prices)
        if (row && row->isActived == true) out.push_back(row);
    return out;
}

bool MenuMenuItem::isModifiersAvailableInSelfOrder() const
{
    if (!menuItem || menuItem->modifierGroups.isEmpty()) return true;
    // Only default options can block the item; a hidden option that is not preselected does not.
    return !menuItem->hasDefaultOptionHiddenFromSelfOrder();
}

bool MenuMenuItem::isComboAvailableInSelfOrder() const
{
    if (!menuItem) return true;
    for (const auto& section : menuItem->comboSections) {
        if (!section) continue;
        for (const auto& choice : section->items) {
            // Choices that are not default are passed over. A default one blocks the item when its
            // offered item is not linked, is not marked for self order, or has a blocking default
            // of its own.
            if (!choice || !choice->isDefault) continue;
            const MenuItemPtr offered = choice->menuItem.get();
            if (!offered || offered->isForSelfOrder != true || !choice->isAvailableInSelfOrder()) return false;
        }
    }
    return true;
}

bool MenuMenuItem::isAvailableInSelfOrder() const
{
    // The item is tested first because both helpers answer true when it is missing; without this
    // test an unlinked row would count as available.
    return menuItem && menuItem->isForSelfOrder == true && isModifiersAvailableInSelfOrder() &&
           isComboAvailableInSelfOrder();
}

QList<MenuItemModifierGroupPtr> MenuMenuItem::modifierGroupForSelfOrder() const
{
    return menuItem ? menuItem->modifierGroupForSelfOrder() : QList<MenuItemModifierGroupPtr>{};
}
