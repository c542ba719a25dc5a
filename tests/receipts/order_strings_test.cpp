// Order-type, platform and price labels in the printer languages.
#include <gtest/gtest.h>

#include "receipt_generator/helper/language_helper.h"
#include "tillprint/print_test_util.h"
#include "tillprint/strings/receipt_order_strings.h"

using tillprint::ReceiptOrderStrings;

// Pins the wording of receipt labels: ReceiptOrderStrings for order types and platforms,
// LanguageHelper for the two price labels, each asked with a plain language number. The calls are
// static and get their input as arguments, so neither test needs a fixture. Fallbacks are checked
// next to the translations, because a missing label still has to yield readable text.
TEST(ReceiptOrderStrings, OrderTypesAndPlatforms)
{
    struct TypeCase {
        std::optional<QString> type;
        bool table;
        int language;
        QString label;
    };
    // "stay" depends on the table flag: in language 1 it reads "Dine-in" with a table and "Stay"
    // without. Types without a label, such as "dinein" in 2, come back unchanged, and no type
    // gives "N/A".
    for (const TypeCase& c : QList<TypeCase>{{"to go", false, 3, "Llevar"},
                                             {"stay", true, 1, "Dine-in"},
                                             {"stay", false, 1, "Stay"},
                                             {"stay", false, 4, "堂食"},
                                             {"sale", false, 2, "零售"},
                                             {"Delivery", false, 1, "Delivery"},
                                             {"dinein", false, 2, "dinein"},
                                             {"pickup", false, 5, "pickup"},
                                             {std::nullopt, false, 1, "N/A"}})
        EXPECT_EQ(ReceiptOrderStrings::getOrderTypeString(c.type, c.table, c.language), c.label)
            << c.type.value_or("none").toStdString() << " " << c.language;

    EXPECT_EQ(ReceiptOrderStrings::getPlatformString(QStringLiteral("catering"), 4), "团餐");
    EXPECT_EQ(ReceiptOrderStrings::getPlatformString(QStringLiteral("Korvessa"), 3), "Pedido en línea");
    EXPECT_EQ(ReceiptOrderStrings::getPlatformString(QStringLiteral("web"), 1), "WEB");
    EXPECT_EQ(ReceiptOrderStrings::getPlatformString(QStringLiteral("catering"), 0), "CATERING");
    EXPECT_EQ(ReceiptOrderStrings::getPlatformString(std::nullopt, 1), "N/A");
}

TEST(LanguageHelper, PriceLabelsUseThePrinterLanguageNumbers)
{
    // The printer records' numbering: 2 traditional, 3 Spanish, 4 simplified Chinese.
    EXPECT_EQ(LanguageHelper::getCashPriceString(2), "現金費用");
    EXPECT_EQ(LanguageHelper::getCreditPriceString(2), "信用卡費用");
    EXPECT_EQ(LanguageHelper::getCashPriceString(4), "现金支出");
    EXPECT_EQ(LanguageHelper::getCreditPriceString(4), "信用卡费用");
    // 3 is in the loop although Spanish has its own order labels: the price labels are English
    // there, as for 0 and 5.
    for (int other : {0, 1, 3, 5}) {
        EXPECT_EQ(LanguageHelper::getCashPriceString(other), "Cash Price");
        EXPECT_EQ(LanguageHelper::getCreditPriceString(other), "Credit Card Price");
    }
}
