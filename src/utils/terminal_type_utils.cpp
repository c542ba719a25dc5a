/*
 * Turns terminal-type keys into display names through one linear lookup shared by two static
 * tables, one per kind of screen. The tables differ in keys and wording, so a type known to one,
 * such as "clover", can give an empty text from the other.
 */
#include "utils/terminal_type_utils.h"

#include <utility>

namespace {
// N is deduced from the array reference, so a table can grow with no count to update. Case matters
// in the comparison: "Pax" does not match "pax".
template <std::size_t N>
QString lookup(const std::pair<const char*, const char*> (&names)[N], const QString& key)
{
    for (const auto& [k, name] : names)
        if (key == QLatin1String(k)) return QString::fromLatin1(name);
    return {};
}
}  // namespace

QString TerminalTypeUtils::getPosDisplayTerminalType(const QString& key)
{
    static const std::pair<const char*, const char*> names[] = {{"none", "None"},
                                                                {"pax", "Pax"},
                                                                {"dejavoo", "Dejavoo"},
                                                                {"clover", "Clover"},
                                                                {"cardconnect", "CardConnect"},
                                                                {"adyenTerminal", "Adyen"},
                                                                {"magtek", "Magtek"},
                                                                {"spin", "SPin"},
                                                                {"local", "Local"},
                                                                {"codepay", "Codepay"}};
    return lookup(names, key);
}

QString TerminalTypeUtils::getSelfOrderDisplayTerminalType(const QString& key)
{
    // "adyenTerminal" reads "Adyen Terminal" here, not "Adyen" as in the other table, since this
    // one also lists a card reader to tell it from.
    static const std::pair<const char*, const char*> names[] = {{"pax", "Pax"},
                                                                {"dejavoo", "Dejavoo"},
                                                                {"adyenCardReader", "Adyen Card Reader"},
                                                                {"adyenTerminal", "Adyen Terminal"},
                                                                {"magtek", "Magtek"}};
    return lookup(names, key);
}

// co_return makes this a coroutine although it awaits nothing; callers still have to co_await the
// task to get the bool.
QCoro::Task<bool> TerminalTypeUtils::supportAdyenCardReader()
{
    co_return false;
}
