/*
 * Maps order types, statuses and platform names to ids, translated words, icon code points and
 * colours. Table lookups match the exact text, while the third-party check ignores case. Unknown
 * input is answered differently from function to function: an exception, the text itself, a
 * fallback value or nullopt, so check which one applies before adding a caller. The
 * OrderStatusText overloads fetch the text through OrderStatusWire and hand it to the string
 * versions or reshape it directly.
 */
#include "constants/order_constants.h"

#include <stdexcept>

#include <QHash>
#include <QStringList>

#include "utils/translator.h"

int OrderConstants::getOrderTypeID(const QString& orderType)
{
    // The position in this list makes the id: "to go" sits at index 2 and returns 3. Reordering or
    // inserting entries would change the ids of existing types.
    static const QStringList types{QStringLiteral("delivery"), QStringLiteral("pickup"), QStringLiteral("to go"),
                                   QStringLiteral("bar"),      QStringLiteral("stay"),   QStringLiteral("sale")};
    const auto i = types.indexOf(orderType);
    if (i < 0) throw std::invalid_argument("Not a valid order type");
    return int(i) + 1;
}

QString OrderConstants::translateOrderType(const QString& orderType, bool dineInWording)
{
    // Most types serve as their own translation key. "to go" is the exception, with the key
    // "togo", and "stay" switches to "dineIn" when the caller asks for that wording.
    if (orderType == QLatin1String("to go")) return Translator::tr(QStringLiteral("togo"));
    if (orderType == QLatin1String("stay"))
        return Translator::tr(dineInWording ? QStringLiteral("dineIn") : QStringLiteral("stay"));
    if (orderType == QLatin1String("delivery") || orderType == QLatin1String("pickup") ||
        orderType == QLatin1String("bar") || orderType == QLatin1String("sale"))
        return Translator::tr(orderType);
    return orderType;
}

QString OrderConstants::translateOrderStatus(const QString& status)
{
    // An open order is worded as unpaid. Statuses not listed here, "closed" among them, come back
    // untranslated.
    if (status == QLatin1String("open")) return Translator::tr(QStringLiteral("unpaid"));
    if (status == QLatin1String("paid") || status == QLatin1String("void") || status == QLatin1String("combined") ||
        status == QLatin1String("deposit"))
        return Translator::tr(status);
    return status;
}

QString OrderConstants::translateOrderStatus(const OrderStatusText& status)
{
    return translateOrderStatus(OrderStatusWire::text(status));
}

QString OrderConstants::shownOrderStatus(const OrderStatusText& status)
{
    const QString& text = OrderStatusWire::text(status);
    // Only the first letter changes: "paid" is split into "p" and "aid" and becomes "Paid". The
    // word is not translated.
    return text.isEmpty() ? text : text.left(1).toUpper() + text.mid(1);
}

QString OrderConstants::shownOrderStatus(const std::optional<OrderStatusText>& status)
{
    return status ? shownOrderStatus(*status) : QString();
}

QString OrderConstants::translateOriginStatus(const QString& status)
{
    // These two keys are in camel case while the statuses are all lower case, so they are mapped
    // by hand. Any other status is appended to the prefix unchanged and has to equal its key.
    if (status == QLatin1String("inprogress")) return Translator::tr(QStringLiteral("onlineOrderPage.inProgress"));
    if (status == QLatin1String("allactive")) return Translator::tr(QStringLiteral("onlineOrderPage.allActive"));
    return Translator::tr(QStringLiteral("onlineOrderPage.") + status);
}

bool OrderConstants::isThirdPartyOnlineOrderPlatform(const std::optional<QString>& platform)
{
    if (!platform || platform->isEmpty()) return false;
    const QString p = platform->toUpper();
    // This is a list of exclusions, so a platform name that nobody has listed counts as third
    // party.
    return p != QLatin1String("KORVESSA") && p != QLatin1String("QR ORDER") && p != QLatin1String("CATERING");
}

char32_t OrderConstants::getPlatformIconValue(const QString& platform)
{
    // Keys are matched without upper-casing, unlike in isThirdPartyOnlineOrderPlatform: "CATERING"
    // gives 0xF3E5, but "catering" gives the fallback glyph.
    static const QHash<QString, char32_t> icons{
        {QStringLiteral("KORVESSA"), 0xF355},       {QStringLiteral("QR ORDER"), 0xF355},
        {QStringLiteral("UBER_EATS"), 0xF399},      {QStringLiteral("POSTMATES"), 0xF39D},
        {QStringLiteral("UBER_POSTMATES"), 0xF39D}, {QStringLiteral("CATERING"), 0xF3E5},
        {QStringLiteral("GRUBHUB"), 0xF39A},        {QStringLiteral("SEAMLESS"), 0xF39B},
        {QStringLiteral("DOORDASH"), 0xF39E},       {QStringLiteral("FANTUAN"), 0xF3F1},
        {QStringLiteral("HUNGRY_PANDA"), 0xF3F2},
    };
    return icons.value(platform, 0xF3F3);
}

std::optional<QString> TableStatusColor::fromValue(const QString& status)
{
    // Table tiles, order badges and party cards each have their own palette: "paid" is 56D02B
    // here, 757575 in OrderStatusColor and 9E9E9E in PartyOrderStatusColor. A colour changed in
    // one does not carry over to the others.
    static const QHash<QString, QString> colours{
        {QStringLiteral("sent"), QStringLiteral("FF6B00")},     {QStringLiteral("seated"), QStringLiteral("FFE600")},
        {QStringLiteral("check"), QStringLiteral("1895E7")},    {QStringLiteral("paid"), QStringLiteral("56D02B")},
        {QStringLiteral("reserved"), QStringLiteral("DA144F")}, {QStringLiteral("share"), QStringLiteral("742BD0")},
        {QStringLiteral("open"), QStringLiteral("FFE600")},     {QStringLiteral("available"), QStringLiteral("6BBDBE")},
    };
    if (auto it = colours.constFind(status); it != colours.constEnd()) return *it;
    return std::nullopt;
}

std::optional<QString> OrderStatusColor::fromValue(const QString& status)
{
    // The "closed" value has a leading "#" and the others have none, so code that reads these must
    // accept both forms.
    static const QHash<QString, QString> colours{
        {QStringLiteral("open"), QStringLiteral("71C9CA")},
        {QStringLiteral("closed"), QStringLiteral("#E2E8F0")},
        {QStringLiteral("void"), QStringLiteral("5599AE")},
        {QStringLiteral("deleted"), QStringLiteral("5599AE")},
        {QStringLiteral("partialVoid"), QStringLiteral("5599aa")},
        {QStringLiteral("all"), QStringLiteral("056584")},
        {QStringLiteral("paid"), QStringLiteral("757575")},
        {QStringLiteral("combined"), QStringLiteral("BABABA")},
    };
    if (auto it = colours.constFind(status); it != colours.constEnd()) return *it;
    return std::nullopt;
}

QString PartyOrderStatusColor::fromValue(const QString& status)
{
    if (status == QLatin1String("check")) return QStringLiteral("1895E7");
    if (status == QLatin1String("paid")) return QStringLiteral("9E9E9E");
    if (status == QLatin1String("seated")) return QStringLiteral("B58A00");
    // Unlike the two lookups above, this one has a colour for unknown text too, so its callers
    // need no fallback.
    return QStringLiteral("18B85B");
}
