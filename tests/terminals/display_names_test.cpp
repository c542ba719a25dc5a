/*
 * Pins the display texts that two key lookups give, one for payment types and one for terminal
 * types, by running a table of keys and expected names through each. Keys match exactly, so a
 * change of case makes a key unknown.
 */
#include <gtest/gtest.h>

#include "support/test_util.h"
#include "utils/payment_type_utils.h"
#include "utils/terminal_type_utils.h"

namespace {

TEST(DisplayNames, PaymentTypes)
{
    const std::pair<const char*, const char*> cases[] = {
        {"cash", "Cash"},
        {"credit", "Credit Card"},
        {"gift card", "Gift Card"},
        {"coupon", "Coupon"},
        {"house comp", "Comp"},
        {"voucher", "Voucher"},
        {"certificate", "Gift Certificate"},
        {"Cash", "Cash"},
        {"CASH", "CASH"},
        {"", ""},  // exact keys only, others unchanged
        {"ebt", "ebt"},
    };
    for (const auto& [key, name] : cases) EXPECT_EQ(PaymentTypeUtils::getPaymentType(key), name) << key;
}

// An unknown key gives an empty text here, while payment types hand the key back. The
// point-of-sale and self-order names are separate lookups, so one key can be known to only one of
// them, as "clover" is.
TEST(DisplayNames, TerminalTypes)
{
    struct Case {
        const char* key;
        const char* pos;
        const char* selfOrder;
    } cases[] = {
        {"none", "None", ""},
        {"pax", "Pax", "Pax"},
        {"dejavoo", "Dejavoo", "Dejavoo"},
        {"clover", "Clover", ""},
        {"cardconnect", "CardConnect", ""},
        {"adyenTerminal", "Adyen", "Adyen Terminal"},
        {"adyenCardReader", "", "Adyen Card Reader"},
        {"magtek", "Magtek", "Magtek"},
        {"spin", "SPin", ""},
        {"local", "Local", ""},
        {"codepay", "Codepay", ""},
        {"Pax", "", ""},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TerminalTypeUtils::getPosDisplayTerminalType(c.key), c.pos) << c.key;
        EXPECT_EQ(TerminalTypeUtils::getSelfOrderDisplayTerminalType(c.key), c.selfOrder) << c.key;
    }
    EXPECT_EQ(testutil::runTask(TerminalTypeUtils::supportAdyenCardReader()), std::optional<bool>(false));
}

}  // namespace
