#pragma once

#include <compare>
#include <optional>

#include <QDateTime>
#include <QString>
#include <QtGlobal>

// A point in time with microseconds and a kind (UTC or local wall time), as the order server
// writes it. QDateTime keeps milliseconds only, so this type carries the full stamp.
class DateTime {
public:
    DateTime() = default;  // the epoch, UTC

    static DateTime fromMicrosecondsSinceEpoch(qint64 us, bool isUtc = false);
    static DateTime fromMillisecondsSinceEpoch(qint64 ms, bool isUtc = false);
    // Local wall time (or UTC when isUtc). Fields outside their ranges give no value.
    static std::optional<DateTime> fromParts(int year, int month = 1, int day = 1, int hour = 0, int minute = 0,
                                             int second = 0, int millisecond = 0, int microsecond = 0,
                                             bool isUtc = false);
    static DateTime fromQDateTime(const QDateTime& dt);

    // Any ISO-8601 form: "2024-03-05", "2024-03-05T10:20", "20240305T102030", a space for "T",
    // a fraction of any length (cut to microseconds), "Z" or an offset (both give UTC).
    // Without a zone the text is local wall time. Anything else gives no value.
    static std::optional<DateTime> parse(const QString& text);

    qint64 microsecondsSinceEpoch() const { return m_us; }
    qint64 millisecondsSinceEpoch() const;
    bool isUtc() const { return m_utc; }

    DateTime toUtc() const { return DateTime(m_us, true); }
    DateTime toLocal() const { return DateTime(m_us, false); }
    QDateTime toQDateTime() const;  // milliseconds only

    // The fields in this value's own kind.
    int year() const;
    int month() const;
    int day() const;
    int hour() const;
    int minute() const;
    int second() const;
    int millisecond() const;
    int microsecond() const;
    int weekday() const;  // 1 Monday .. 7 Sunday
    QDate date() const;

    DateTime addMicroseconds(qint64 us) const { return DateTime(m_us + us, m_utc); }
    DateTime addMilliseconds(qint64 ms) const { return DateTime(m_us + ms * 1000, m_utc); }
    DateTime addSeconds(qint64 s) const { return DateTime(m_us + s * 1000000, m_utc); }
    // Calendar days: the same wall time n days later, right across daylight-saving changes.
    DateTime addDays(int days) const;

    // "2024-03-05T10:20:30.000Z" (UTC) or "2024-03-05T10:20:30.000" (local); microseconds
    // are added ("…30.000123") when they are not zero.
    QString toIso8601String() const;

    // Equal when the instant and the kind are equal; ordered by instant.
    bool operator==(const DateTime& o) const = default;
    std::strong_ordering operator<=>(const DateTime& o) const { return m_us <=> o.m_us; }
    bool isBefore(const DateTime& o) const { return m_us < o.m_us; }
    bool isAfter(const DateTime& o) const { return m_us > o.m_us; }
    bool isAtSameMomentAs(const DateTime& o) const { return m_us == o.m_us; }

private:
    DateTime(qint64 us, bool utc) : m_us(us), m_utc(utc) {}
    QDateTime wall() const;  // the millisecond QDateTime in this value's kind

    qint64 m_us = 0;
    bool m_utc = true;
};

// The clock behind everything whose behaviour depends on the time. Tests install a fixed one.
class Clock {
public:
    virtual ~Clock() = default;
    virtual DateTime now() const = 0;  // local time

    static const Clock& current();
    // Installs a clock for the process (nullptr restores the system clock). Not thread-safe:
    // set it before work starts.
    static void setCurrent(const Clock* clock);
};

// The time card terminals' results carry: the clock's local time as "yyyy-MM-dd HH:mm:ss.mmm",
// with three more digits of microseconds unless they are zero, and no zone.
QString deviceTimeText();

class FixedClock : public Clock {
public:
    explicit FixedClock(DateTime t) : m_t(t) {}
    DateTime now() const override { return m_t; }
    void set(DateTime t) { m_t = t; }
    void advanceMicroseconds(qint64 us) { m_t = m_t.addMicroseconds(us); }

private:
    DateTime m_t;
};
