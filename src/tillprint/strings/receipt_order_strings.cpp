/*
 * Turns an order's type and its platform into the label printed for them. Both public methods work
 * alike: a missing value gives "N/A", a known one picks a row of four texts, and the language
 * number picks the text in that row. A value or language that the tables don't hold falls back to
 * the input itself, so the receipt still shows something.
 */
#include "tillprint/strings/receipt_order_strings.h"

#include <array>

namespace tillprint {

namespace {
using Labels = std::array<const char*, 4>;

// Matches the exact lower-case spelling and gives nullptr for any other type. The rows are static,
// so the returned pointer stays valid after the call.
const Labels* orderTypeLabels(const QString& type, bool isTableOrder)
{
    static const Labels delivery{"Delivery", "外送", "Delivery", "外送"};
    static const Labels pickup{"Pickup", "店取", "Pickup", "店取"};
    static const Labels toGo{"To Go", "外帶", "Llevar", "外带"};
    static const Labels bar{"Bar", "酒吧", "Bar", "酒吧"};
    static const Labels dineIn{"Dine-in", "堂食", "Cenar", "堂食"};
    static const Labels stay{"Stay", "堂食", "Cenar", "堂食"};
    static const Labels sale{"Retail", "零售", "Minorista", "零售"};
    if (type == QLatin1String("delivery")) return &delivery;
    if (type == QLatin1String("pickup")) return &pickup;
    if (type == QLatin1String("to go")) return &toGo;
    if (type == QLatin1String("bar")) return &bar;
    // The only type for which a table order prints differently, and only in English: "Dine-in"
    // instead of "Stay".
    if (type == QLatin1String("stay")) return isTableOrder ? &dineIn : &stay;
    if (type == QLatin1String("sale")) return &sale;
    return nullptr;
}

// Expects text already in upper case, as getPlatformString passes it.
const Labels* platformLabels(const QString& upper)
{
    static const Labels catering{"Catering", "團體餐", "Catering", "团餐"};
    static const Labels online{"Online Order", "網單", "Pedido en línea", "线上订单"};
    if (upper == QLatin1String("CATERING")) return &catering;
    if (upper == QLatin1String("KORVESSA")) return &online;
    return nullptr;
}

// Guards the index language - 1 into a row of four: language 3 reads element 2, so "to go" prints
// "Llevar".
bool knownLanguage(int language)
{
    return language >= 1 && language <= 4;
}
}  // namespace

QString ReceiptOrderStrings::getOrderTypeString(const std::optional<QString>& orderType, bool isTableOrder,
                                                int language)
{
    if (!orderType) return QStringLiteral("N/A");
    if (knownLanguage(language))
        if (const Labels* labels = orderTypeLabels(*orderType, isTableOrder))
            return QString::fromUtf8((*labels)[language - 1]);
    return *orderType;
}

QString ReceiptOrderStrings::getPlatformString(const std::optional<QString>& platform, int language)
{
    if (!platform) return QStringLiteral("N/A");
    const QString upper = platform->toUpper();
    if (knownLanguage(language))
        if (const Labels* labels = platformLabels(upper)) return QString::fromUtf8((*labels)[language - 1]);
    // An unlisted platform prints in upper case, not as it was given.
    return upper;
}

}  // namespace tillprint
