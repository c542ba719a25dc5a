/*
 * Formats amounts, times, payment types and order types for the display texts of orders. The
 * functions keep no changing state, so they can be called in any order. currencyFormat builds on
 * roundToPrecision, and translateOrderType passes the types it knows to translate. Lookups return
 * unknown input as it came.
 */
#include "models/general/order/order_text_support.h"

#include <cmath>

#include <QLocale>
#include <QRegularExpression>

#include "models/record_impl.h"

namespace order_text {

double roundToPrecision(double x)
{
    // The small addition lifts halves that binary storage puts just below .5: 1.005 * 100 is
    // slightly under 100.5, yet rounds to 101 and gives 1.01.
    const double r = std::round(x * 100 + 0.000000001) / 100;
    return QString::number(r, 'f', 2).toDouble();
}

QString currencyFormat(double x)
{
    double r = roundToPrecision(x);
    if (r == 0) r = 0;  // no "-$0.00"
    // The fixed US locale keeps separators independent of the device: 1234.5 reads "$1,234.50".
    // The sign is dropped here and put before the dollar sign below, so -3.5 reads "-$3.50".
    const QString digits = QLocale(QLocale::English, QLocale::UnitedStates).toString(std::fabs(r), 'f', 2);
    return (r < 0 ? QStringLiteral("-$") : QStringLiteral("$")) + digits;
}

QString paymentString(const QString& paymentType)
{
    // Static, so the table is built once, on the first call.
    static const QHash<QString, QString> names{
        {QStringLiteral("cash"), QStringLiteral("Cash")},
        {QStringLiteral("credit"), QStringLiteral("Credit Card")},
        {QStringLiteral("gift card"), QStringLiteral("Gift Card")},
        {QStringLiteral("coupon"), QStringLiteral("Coupon")},
        {QStringLiteral("house comp"), QStringLiteral("House Comp")},
        {QStringLiteral("third party account"), QStringLiteral("Third Party Account")},
        {QStringLiteral("house account"), QStringLiteral("House Account")},
        {QStringLiteral("membership"), QStringLiteral("Membership")},
        {QStringLiteral("citcon"), QStringLiteral("Citcon")},
        {QStringLiteral("voucher"), QStringLiteral("Voucher")},
        {QStringLiteral("certificate"), QStringLiteral("Gift-Certificate")},
    };
    // The second argument is the default: a type not in the table is shown as it is.
    return names.value(paymentType, paymentType);
}

bool isThirdPartyOnlineOrderPlatform(const std::optional<QString>& platform)
{
    if (!platform || platform->isEmpty()) return false;
    // Upper-casing makes the comparison ignore case, so "qr order" is excluded too. A name not
    // listed below counts as third party.
    const QString p = platform->toUpper();
    return p != QLatin1String("KORVESSA") && p != QLatin1String("QR ORDER") && p != QLatin1String("CATERING");
}

QString translate(const QString& key) { return key; }

QString translateOrderType(const QString& orderType, bool dineIn)
{
    if (orderType == QLatin1String("to go")) return translate(QStringLiteral("togo"));
    // Only "stay" depends on dineIn; the other types ignore it.
    if (orderType == QLatin1String("stay")) return translate(dineIn ? QStringLiteral("dineIn") : QStringLiteral("stay"));
    for (const char* t : {"delivery", "pickup", "bar", "sale"})
        if (orderType == QLatin1String(t)) return translate(orderType);
    // An unlisted type is returned without going through translate.
    return orderType;
}

int currentLanguage() { return 1; }

// Explicit ranges, since Qt's own letter test also accepts accented and non-Latin letters: "A-1
// é2" gives "A12".
QString alphaNumeric(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text)
        if ((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z')) out += c;
    return out;
}

bool isNumeric(const QString& text)
{
    for (QChar c : text)
        if (c >= u'0' && c <= u'9') return true;
    return false;
}

// 125 gives 2 hours and 5 minutes, "2:05". Hours are not wrapped at 24.
QString minutesToTimeString(double minutes)
{
    const double hours = std::floor(minutes / 60);
    double rest = std::fmod(minutes, 60);
    // fmod keeps the sign of its input while floor rounds down, so this makes hours * 60 + rest
    // equal minutes again: -30 splits into -1 and 30.
    if (rest < 0) rest += 60;
    return QString::number(qint64(hours)) + QLatin1Char(':') +
           QString::number(qint64(std::round(rest))).rightJustified(2, QLatin1Char('0'));
}

QString realText(double value) { return kv::realText(value); }

QString formatLocal(const DateTime& at, const QString& pattern)
{
    return QLocale().toString(at.toLocal().toQDateTime(), pattern);
}

}  // namespace order_text
