#pragma once

// Damps repeated taps. A request under a tag starts its action a fixed time later; another
// request under the same tag before then replaces the waiting one, so only the last one runs.
//
//   Debouncer::run(QStringLiteral("setIp"), 500, this, [this, ip] { choose(ip); });

#include <functional>

#include <QObject>
#include <QString>

class Debouncer {
public:
    // Runs `action` `ms` after this request unless another request under `tag` comes first. The
    // action runs only while `owner` lives.
    static void run(const QString& tag, int ms, QObject* owner, std::function<void()> action);
    // Drops the request waiting under `tag`, if any.
    static void cancel(const QString& tag);
    static bool isPending(const QString& tag);
};

// Lets the first request under a tag run at once and drops every other one for a window after it.
//
//   if (Throttle::allow(QStringLiteral("send"), 2000)) send();
class Throttle {
public:
    // True when nothing under `tag` was allowed in the last `ms`; the window then starts anew.
    static bool allow(const QString& tag, int ms);
    // True while the window of the last request allowed under `tag` lasts.
    static bool isBlocking(const QString& tag);
    // Ends the window under `tag` (tests start each case clean).
    static void reset(const QString& tag);
};
