#pragma once

#include <QString>

#include <qcorotask.h>

// The English names the settings screens show for card-terminal types; unknown keys (compared
// exactly) give an empty text.
class TerminalTypeUtils {
public:
    static QString getPosDisplayTerminalType(const QString& key);
    static QString getSelfOrderDisplayTerminalType(const QString& key);
    // Whether the kiosk and table-side settings may offer the Adyen card reader: never here.
    static QCoro::Task<bool> supportAdyenCardReader();
};
