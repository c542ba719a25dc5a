#pragma once

#include <QString>

// Labels of the cash and card price lines, by the printer language's id (the printer records'
// numbering: 2 traditional Chinese, 4 simplified Chinese, English otherwise).
class LanguageHelper {
public:
    static QString getCashPriceString(int languageId);
    static QString getCreditPriceString(int languageId);
};
