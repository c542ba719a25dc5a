#pragma once

#include <functional>

#include <QString>

// The system's one log: every diagnostic line goes to the installed sink (in the program, the
// order server's log). Calls return at once and never fail. Card data and customer contact
// fields are masked before a line leaves (see log_redaction.h); still, never pass secrets (PINs,
// keys, tokens) to it.
class LogService {
public:
    static void info(const QString& message);
    static void error(const QString& message);

    // Where lines go (level "info" or "error"). The order-server sender installs itself here;
    // until then lines go to the Qt message log. Tests install a recorder. A line logged while
    // the sink runs goes to the Qt message log, so a failing sender never logs into itself.
    using Sink = std::function<void(const QString& level, const QString& message)>;
    static void setSink(Sink sink);
    // Whether the same line was offered less than a minute ago (by the installed clock): the
    // order server's log takes a line at most once a minute, so a failure in a loop does not
    // flood it. A new sink starts afresh.
    static bool repeatedWithinAMinute(const QString& line);
};
