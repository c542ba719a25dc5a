/*
 * Counts what callers reported and remembers the last failure text shown, in one process-wide
 * record.
 */
#include "ui/kit/failure_notice.h"

#include "providers/event_clock.h"
#include "ui/kit/ui_clock.h"

namespace {
struct Shown {
    quint64 spoken = 0;
    QString text;
    qint64 at = 0;
    bool any = false;
};
Shown& shown()
{
    static Shown s;
    return s;
}
}  // namespace

namespace failure_notice {

void spoke()
{
    ++shown().spoken;
}

quint64 spokenCount()
{
    return shown().spoken;
}

bool repeatsRecent(const QString& text)
{
    Shown& s = shown();
    const qint64 now = uiClock()->nowMs();
    // Folding leaves the time unchanged: shown at 0 ms, a repeat at 3000 folds, one at 4500 shows.
    if (s.any && s.text == text && now - s.at < kFoldMs) return true;
    s.text = text;
    s.at = now;
    s.any = true;
    return false;
}

void reset()
{
    shown() = Shown{};
}

}  // namespace failure_notice
