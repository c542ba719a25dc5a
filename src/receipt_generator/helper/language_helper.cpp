/*
 * Maps an id to a label fixed in the code, so an unlisted id, zero included, yields the English
 * text rather than an empty one.
 */
#include "receipt_generator/helper/language_helper.h"

QString LanguageHelper::getCashPriceString(int languageId)
{
    if (languageId == 2) return QStringLiteral("現金費用");
    if (languageId == 4) return QStringLiteral("现金支出");
    return QStringLiteral("Cash Price");
}

QString LanguageHelper::getCreditPriceString(int languageId)
{
    if (languageId == 2) return QStringLiteral("信用卡費用");
    if (languageId == 4) return QStringLiteral("信用卡费用");
    return QStringLiteral("Credit Card Price");
}
