#pragma once

#include <functional>

#include <QString>

// The system's one log: every diagnostic line goes to the order server's log. Calls return at
// once and never fail. Never pass secrets (card data, PINs, keys, tokens) to it.
class LogService {
public:
    static void info(const QString& message);
    static void error(const QString& message);

    // Where lines go (level "info" or "error"). The order-server sender installs itself here;
    // until then lines go to the Qt message log. Tests install a recorder.
    using Sink = std::function<void(const QString& level, const QString& message)>;
    static void setSink(Sink sink);
};
