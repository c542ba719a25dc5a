#include "utils/date_time.h"

#include <QRegularExpression>
#include <QTimeZone>

namespace {

constexpr qint64 kUsPerMs = 1000;
constexpr qint64 kUsPerDay = 86400LL * 1000000;

qint64 floorDiv(qint64 a, qint64 b)
{
    qint64 q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}
qint64 floorMod(qint64 a, qint64 b)
{
    return a - floorDiv(a, b) * b;
}

class SystemClock : public Clock {
public:
    DateTime now() const override
    {
        return DateTime::fromMillisecondsSinceEpoch(QDateTime::currentMSecsSinceEpoch(), false);
    }
};

const SystemClock kSystemClock;
const Clock* gClock = &kSystemClock;

}  // namespace

DateTime DateTime::fromMicrosecondsSinceEpoch(qint64 us, bool isUtc)
{
    return DateTime(us, isUtc);
}

DateTime DateTime::fromMillisecondsSinceEpoch(qint64 ms, bool isUtc)
{
    return DateTime(ms * kUsPerMs, isUtc);
}

DateTime DateTime::fromQDateTime(const QDateTime& dt)
{
    return DateTime(dt.toMSecsSinceEpoch() * kUsPerMs, dt.timeSpec() == Qt::UTC || dt.timeSpec() == Qt::OffsetFromUTC);
}

std::optional<DateTime> DateTime::fromParts(int year, int month, int day, int hour, int minute, int second,
                                            int millisecond, int microsecond, bool isUtc)
{
    const QDate d(year, month, day);
    if (!d.isValid() || hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 ||
        millisecond < 0 || millisecond > 999 || microsecond < 0 || microsecond > 999)
        return std::nullopt;
    const QTime t(hour, minute, second, millisecond);
    const QDateTime q(d, t, isUtc ? Qt::UTC : Qt::LocalTime);
    return DateTime(q.toMSecsSinceEpoch() * kUsPerMs + microsecond, isUtc);
}

std::optional<DateTime> DateTime::parse(const QString& text)
{
    static const QRegularExpression re(QStringLiteral(
        R"(^([+-]?\d{4,6})-?(\d\d)-?(\d\d)(?:[ T](\d\d)(?::?(\d\d)(?::?(\d\d)(?:[.,](\d+))?)?)?( ?[zZ]| ?([-+])(\d\d)(?::?(\d\d))?)?)?$)"));
    const auto m = re.match(text.trimmed());
    if (!m.hasMatch()) return std::nullopt;
    auto num = [&](int i, int def) { return m.capturedLength(i) ? m.captured(i).toInt() : def; };
    const int year = num(1, 0);
    const int month = num(2, 1);
    const int day = num(3, 1);
    int hour = num(4, 0);
    const int minute = num(5, 0);
    const int second = num(6, 0);
    int ms = 0;
    int us = 0;
    if (m.capturedLength(7)) {
        const QString frac = (m.captured(7) + QStringLiteral("000000")).left(6);
        ms = frac.left(3).toInt();
        us = frac.mid(3, 3).toInt();
    }
    const bool hasZone = m.capturedLength(8) > 0;
    // "24:00:00" is the end of the day: the next midnight.
    bool endOfDay = false;
    if (hour == 24 && minute == 0 && second == 0 && ms == 0 && us == 0) {
        hour = 0;
        endOfDay = true;
    }
    auto base = fromParts(year, month, day, hour, minute, second, ms, us, hasZone);
    if (!base) return std::nullopt;
    if (endOfDay) base = base->addDays(1);
    if (hasZone && m.capturedLength(9)) {
        const int sign = m.captured(9) == QLatin1String("-") ? -1 : 1;
        const int oh = num(10, 0);
        const int om = num(11, 0);
        if (oh > 23 || om > 59) return std::nullopt;
        // The text's wall time minus its offset is UTC.
        base = DateTime(base->m_us - sign * (oh * 3600LL + om * 60LL) * 1000000LL, true);
    }
    return base;
}

qint64 DateTime::millisecondsSinceEpoch() const
{
    return floorDiv(m_us, kUsPerMs);
}

QDateTime DateTime::wall() const
{
    return QDateTime::fromMSecsSinceEpoch(millisecondsSinceEpoch(), m_utc ? Qt::UTC : Qt::LocalTime);
}

QDateTime DateTime::toQDateTime() const
{
    return wall();
}

int DateTime::year() const
{
    return wall().date().year();
}
int DateTime::month() const
{
    return wall().date().month();
}
int DateTime::day() const
{
    return wall().date().day();
}
int DateTime::hour() const
{
    return wall().time().hour();
}
int DateTime::minute() const
{
    return wall().time().minute();
}
int DateTime::second() const
{
    return wall().time().second();
}
int DateTime::millisecond() const
{
    return int(floorMod(millisecondsSinceEpoch(), 1000));
}
int DateTime::microsecond() const
{
    return int(floorMod(m_us, kUsPerMs));
}
int DateTime::weekday() const
{
    return wall().date().dayOfWeek();
}
QDate DateTime::date() const
{
    return wall().date();
}

DateTime DateTime::addDays(int days) const
{
    if (m_utc) return DateTime(m_us + days * kUsPerDay, true);
    const QDateTime w = wall();
    const QDateTime moved(w.date().addDays(days), w.time(), Qt::LocalTime);
    return DateTime(moved.toMSecsSinceEpoch() * kUsPerMs + microsecond(), false);
}

QString DateTime::toIso8601String() const
{
    const QDateTime w = wall();
    const QDate d = w.date();
    const QTime t = w.time();
    const int y = d.year();
    QString year;
    if (y >= 0 && y <= 9999)
        year = QStringLiteral("%1").arg(y, 4, 10, QLatin1Char('0'));
    else
        year = (y < 0 ? QStringLiteral("-") : QStringLiteral("+")) +
               QStringLiteral("%1").arg(qAbs(y), 6, 10, QLatin1Char('0'));
    QString s = QStringLiteral("%1-%2-%3T%4:%5:%6.%7")
                    .arg(year)
                    .arg(d.month(), 2, 10, QLatin1Char('0'))
                    .arg(d.day(), 2, 10, QLatin1Char('0'))
                    .arg(t.hour(), 2, 10, QLatin1Char('0'))
                    .arg(t.minute(), 2, 10, QLatin1Char('0'))
                    .arg(t.second(), 2, 10, QLatin1Char('0'))
                    .arg(t.msec(), 3, 10, QLatin1Char('0'));
    if (const int us = microsecond(); us != 0) s += QStringLiteral("%1").arg(us, 3, 10, QLatin1Char('0'));
    if (m_utc) s += QLatin1Char('Z');
    return s;
}

const Clock& Clock::current()
{
    return *gClock;
}

void Clock::setCurrent(const Clock* clock)
{
    gClock = clock ? clock : &kSystemClock;
}

QString deviceTimeText()
{
    return Clock::current().now().toLocal().toIso8601String().replace(QLatin1Char('T'), QLatin1Char(' '));
}
