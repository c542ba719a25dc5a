/*
 * Writes times as local texts, compares local dates, and from these decides whether a stored
 * period is kept or rebuilt from the last closeout.
 */
#include "services/orvo/business_day.h"

#include "services/orvo/report_service.h"

QString BusinessDay::text(const DateTime& time)
{
    return time.toLocal().toIso8601String().replace(QLatin1Char('T'), QLatin1Char(' '));
}

bool BusinessDay::isValidDateTimeString(const QString& text)
{
    return DateTime::parse(text).has_value();
}

bool BusinessDay::isSameDay(const DateTime& a, const DateTime& b)
{
    const DateTime la = a.toLocal();
    const DateTime lb = b.toLocal();
    // Calendar dates count, not elapsed time: 23:59 and 00:01 are different days though two
    // minutes apart.
    return la.year() == lb.year() && la.month() == lb.month() && la.day() == lb.day();
}

bool BusinessDay::isCurrent(const DateTime& now) const
{
    // A start that does not parse counts as not current, which makes refreshed fetch a new period.
    const std::optional<DateTime> stored = DateTime::parse(start);
    return stored && isSameDay(*stored, now);
}

QCoro::Task<BusinessDay> BusinessDay::refreshed(BusinessDay stored, DateTime now)
{
    if (stored.isCurrent(now)) co_return stored;
    auto asking = ReportService::getLastCloseoutTime();
    const DateTime closeout = co_await asking;  // unguarded: not a member; a static function; touches only its locals
    co_return BusinessDay{text(closeout), text(now.addSeconds(86400))};
}
