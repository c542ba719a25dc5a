/*
 * Names payment types through three tables: type text to English name, English name to translation
 * key, and numeric id to translation key. shownName looks up English names spelled as
 * getPaymentString gives them, so a name changed in only one of those two tables would no longer
 * be translated. The numeric lookup is independent of both.
 */
#include "constants/payment_constants.h"

#include <QHash>

#include "utils/translator.h"

QString PaymentConstants::getPaymentString(const QString& paymentType)
{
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
    return names.value(paymentType, paymentType);
}

QString PaymentConstants::shownName(const QString& englishName)
{
    // "Multi-Payment" and "Free" have no type text in getPaymentString; they are known only by
    // their English names.
    static const QHash<QString, QString> keys{
        {QStringLiteral("Cash"), QStringLiteral("paymentName.cash")},
        {QStringLiteral("Credit Card"), QStringLiteral("paymentName.credit")},
        {QStringLiteral("Gift Card"), QStringLiteral("paymentName.giftCard")},
        {QStringLiteral("Coupon"), QStringLiteral("paymentName.coupon")},
        {QStringLiteral("House Comp"), QStringLiteral("paymentName.comp")},
        {QStringLiteral("Third Party Account"), QStringLiteral("paymentName.3rdParty")},
        {QStringLiteral("House Account"), QStringLiteral("paymentName.houseAccount")},
        {QStringLiteral("Membership"), QStringLiteral("paymentName.membership")},
        {QStringLiteral("Citcon"), QStringLiteral("paymentName.citcon")},
        {QStringLiteral("Voucher"), QStringLiteral("paymentName.voucher")},
        {QStringLiteral("Gift-Certificate"), QStringLiteral("paymentName.certificate")},
        {QStringLiteral("Multi-Payment"), QStringLiteral("paymentName.multiPayment")},
        {QStringLiteral("Free"), QStringLiteral("free")},
    };
    // The names are already in English, so this language skips the lookup. The comparison is with
    // the exact code "en_US"; any other code goes on to the table.
    if (Translator::language() == QLatin1String("en_US")) return englishName;
    // The spaces are part of the separator, so the hyphen in "Gift-Certificate" does not split it.
    // For "Credit Card - 1234" the cut is at 11: "Credit Card" is looked up, and " - 1234" is put
    // back after the translation.
    const qsizetype cut = englishName.indexOf(QLatin1String(" - "));
    const QString type = cut < 0 ? englishName : englishName.left(cut);
    const auto key = keys.constFind(type);
    // An unknown type returns the full name, with whatever followed the separator.
    if (key == keys.constEnd()) return englishName;
    return Translator::tr(*key) + (cut < 0 ? QString() : englishName.mid(cut));
}

QString PaymentConstants::getTranslate(int paymentTypeId)
{
    static const QHash<int, QString> keys{
        {2, QStringLiteral("paymentName.voucher")},       {3, QStringLiteral("paymentName.credit")},
        {4, QStringLiteral("paymentName.certificate")},   {5, QStringLiteral("paymentName.giftCard")},
        {6, QStringLiteral("paymentName.coupon")},        {7, QStringLiteral("paymentName.comp")},
        {8, QStringLiteral("paymentName.3rdParty")},      {9, QStringLiteral("paymentName.membership")},
        {10, QStringLiteral("paymentName.houseAccount")}, {11, QStringLiteral("paymentName.citcon")},
        {12, QStringLiteral("paymentName.ebt")},
    };
    // Ids outside 2 to 12 are named as cash, so a new payment type without an entry above would be
    // shown as cash.
    return Translator::tr(keys.value(paymentTypeId, QStringLiteral("paymentName.cash")));
}
