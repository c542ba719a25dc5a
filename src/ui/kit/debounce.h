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
