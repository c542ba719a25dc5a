#include "utils/log_service.h"

#include <mutex>

#include <QDebug>
#include <QHash>

#include "utils/bounded_text.h"
#include "utils/date_time.h"
#include "utils/log_redaction.h"

namespace {

LogService::Sink& sink()
{
    static LogService::Sink s;
    return s;
}

bool& insideSink()
{
    static bool inside = false;
    return inside;
}

// When each line was last offered to the order server's log. A failure in a loop (a redraw
// asking a missing setting) would otherwise flood it with the same line many times a second.
struct RecentLines {
    std::mutex lock;
    QHash<QString, DateTime> sentAt;
};

RecentLines& recentLines()
{
    static RecentLines recent;
    return recent;
}

constexpr qint64 kRepeatGapUs = 60LL * 1000 * 1000;
constexpr qsizetype kMaxRememberedLines = 512;

bool repeatedTooSoon(const QString& key)
{
    const DateTime now = Clock::current().now();
    auto& recent = recentLines();
    const std::lock_guard guard(recent.lock);
    const auto it = recent.sentAt.constFind(key);
    if (it != recent.sentAt.cend() && now.isBefore(it->addMicroseconds(kRepeatGapUs)) && !now.isBefore(*it))
        return true;
    if (recent.sentAt.size() >= kMaxRememberedLines) {
        // Lines older than the gap may go again anyway; forget them first, everything if none is.
        recent.sentAt.removeIf(
            [&](const auto& entry) { return !now.isBefore(entry.value().addMicroseconds(kRepeatGapUs)); });
        if (recent.sentAt.size() >= kMaxRememberedLines) recent.sentAt.clear();
    }
    recent.sentAt.insert(key, now);
    return false;
}

void emitLine(const QString& level, const QString& message)
{
    // Cut before masking: masking a 50 MB line would take seconds, and the cut leaves no partial
    // card number behind.
    const QString line = redactLogText(boundedText(message, kMaxLogLineChars));
    auto& s = sink();
    if (!s || insideSink()) {
        qInfo().noquote() << level << line;
        return;
    }
    insideSink() = true;
    try {
        s(level, line);
    } catch (...) {
        // logging never fails its caller
    }
    insideSink() = false;
}

}  // namespace

void LogService::info(const QString& message)
{
    emitLine(QStringLiteral("info"), message);
}

void LogService::error(const QString& message)
{
    emitLine(QStringLiteral("error"), message);
}

bool LogService::repeatedWithinAMinute(const QString& line)
{
    return repeatedTooSoon(line);
}

void LogService::setSink(Sink sink)
{
    ::sink() = std::move(sink);
    // A new listener hears every line afresh.
    auto& recent = recentLines();
    const std::lock_guard guard(recent.lock);
    recent.sentAt.clear();
}
