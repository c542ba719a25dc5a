#include "ui/shared_widgets/input/cents_entry.h"

namespace cents_entry {

qint64 append(qint64 cents, const QString& key, qint64 maxCents, Overflow overflow)
{
    qint64 value = cents;
    for (const QChar c : key) {
        if (!c.isDigit() || c.unicode() > '9') continue;
        const qint64 next = value * 10 + (c.unicode() - '0');
        if (next > maxCents) return overflow == Overflow::Ignore ? cents : maxCents;
        value = next;
    }
    return value;
}

}  // namespace cents_entry
