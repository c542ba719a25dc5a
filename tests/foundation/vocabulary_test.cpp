/*
 * Pins down the fixed words the program shares between stored data, code and screens: order and
 * payment texts, enum names with their indexes, action lists and translations. Tests with many
 * cases walk a table of inputs and expected results, so a new case is usually a new row.
 * Translator::setLanguage is a static call, so the tests that compare translated text choose the
 * language themselves before reading any.
 */
#include <gtest/gtest.h>

#include "foundation_fixtures.h"

#include <stdexcept>

#include "constants/enums.h"
#include "constants/order_actions.h"
#include "constants/order_constants.h"
#include "constants/order_status.h"
#include "constants/payment_constants.h"
#include "constants/staff_permission.h"
#include "extensions/string_extension.h"
#include "utils/translator.h"

namespace {

// The status texts read once into the type; what is paid, and where a closed order counts.
TEST(OrderStatuses, TextsReadOnceAndOnePaidRule)
{
    // The column paid is the answer with orderPaid's default argument, paidWhenClosedCounts the
    // answer with ClosedCounts::Yes. Only the "closed" row differs between the two.
    struct Row {
        const char* text;
        OrderStatus status;
        bool paid;
        bool paidWhenClosedCounts;
    };
    // Text is matched exactly, case included. "Paid" with a capital, the empty text and "all"
    // become Other, which is not paid under either rule, so an unknown status is no error.
    const Row rows[] = {
        {"open", OrderStatus::Open, false, false},         {"paid", OrderStatus::Paid, true, true},
        {"closed", OrderStatus::Closed, false, true},      {"void", OrderStatus::Void, false, false},
        {"combined", OrderStatus::Combined, false, false}, {"deposit", OrderStatus::Deposit, false, false},
        {"Paid", OrderStatus::Other, false, false},        {"", OrderStatus::Other, false, false},
        {"all", OrderStatus::Other, false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        const QString text = QString::fromLatin1(row.text);
        EXPECT_EQ(orderStatusOf(text), row.status);
        EXPECT_EQ(orderPaid(orderStatusOf(text)), row.paid);
        EXPECT_EQ(orderPaid(orderStatusOf(text), ClosedCounts::Yes), row.paidWhenClosedCounts);
        // orderPaid also takes a record that carries an optional orderStatus. It must give the
        // same answer as the call with the bare status, whatever type the record is.
        struct Record {
            std::optional<QString> orderStatus;
        };
        EXPECT_EQ(orderPaid(Record{text}, ClosedCounts::Yes), row.paidWhenClosedCounts);
    }
    // A record whose status was never set reads as Other, just like an unknown text.
    struct NoStatus {
        std::optional<QString> orderStatus;
    };
    EXPECT_EQ(orderStatusOf(NoStatus{}), OrderStatus::Other);
}

TEST(StaffPermissions, EveryNamedPermissionKeepsItsIndex)
{
    // The table pairs index and name. Indexes missing here, such as 10, 12 and 17, belong to the
    // enum too, but only the count below covers them.
    const std::pair<int, const char*> named[] = {
        {0, "takeOrder"},
        {1, "openDrawer"},
        {2, "giftCardSell"},
        {3, "certificateSell"},
        {4, "payout"},
        {5, "voidOrders"},
        {6, "tipAdjust"},
        {7, "tipAdjustBatchClose"},
        {8, "customerInfo"},
        {9, "accessSummary"},
        {11, "rewardReload"},
        {13, "priceOverride"},
        {14, "priceOverrideMarkup"},
        {15, "reopenOrders"},
        {16, "closeOutAccess"},
        {18, "discountAll"},
        {19, "tipAdjustRefund"},
        {20, "terminalSetting"},
        {21, "viewTransactions"},
        {23, "voidTransactions"},
        {24, "floorPlanEdit"},
        {25, "changeServer"},
        {26, "taxExempt"},
        {28, "approveOT"},
        {29, "surcharge"},
        {30, "modifyPayout"},
        {36, "deleteItem"},
        {37, "splitOrder"},
        {38, "changeGuestNumber"},
        {39, "accessOrderPage"},
        {40, "fullAccessOrder"},
        {41, "switchTable"},
        {42, "comp"},
        {43, "combineOrder"},
        {44, "accessPaymentPage"},
        {46, "transferItem"},
        {47, "shareTable"},
        {48, "reprint"},
        {50, "qtyReduction"},
        {51, "createHouseAccount"},
        {52, "editHouseAccountCreditLimit"},
        {53, "editHouseAccountBillingDate"},
        {54, "editHouseAccountNumber"},
        {57, "employeeDiscount"},
        {59, "changeItemInfo"},
        {60, "printUnsentReceipt"},
        {61, "barTab"},
        {62, "cardOrder"},
        {63, "exitPos"},
    };
    // With 64 entries the last index is 63, that of exitPos. The count catches an entry added or
    // removed, the loop one that moved: a new entry before index 11 would push rewardReload to 12
    // and fail its row.
    ASSERT_EQ(enumCount<StaffPermission>(), 64);
    for (const auto& [index, name] : named) {
        // The lookup by name gives an optional, so it is asserted before the next check
        // dereferences it.
        const auto byName = enumByName<StaffPermission>(q(name));
        ASSERT_TRUE(byName.has_value()) << name;
        EXPECT_EQ(int(*byName), index) << name;
    }
    EXPECT_EQ(int(StaffPermission::exitPos), 63);
    EXPECT_EQ(int(StaffPermission::priceOverrideMarkup), 14);
    EXPECT_EQ(int(StaffPermission::accessPaymentPage), 44);
    // The passcode dialog shows a permission's name in words.
    EXPECT_EQ(StringExtension::unCamelCase(enumName(StaffPermission::priceOverrideMarkup)), q("Price override markup"));
}

TEST(Enumerations, TextFormAndFixedIndexes)
{
    // The text form is the type's name, a dot and the enumerator. ReportOrderTye is spelled this
    // way in the type itself, so renaming the type would change the text as well.
    EXPECT_EQ(enumText(OrderActions::Comp), q("OrderActions.Comp"));
    EXPECT_EQ(enumText(MoreActions::TipPool), q("MoreActions.TipPool"));
    EXPECT_EQ(enumText(ReportOrderTye::voidOrders), q("ReportOrderTye.voidOrders"));
    EXPECT_EQ(enumCount<OrderActions>(), 18);
    EXPECT_EQ(enumCount<MoreActions>(), 10);
    EXPECT_EQ(enumCount<ActionType>(), 8);
    // The enum counts from zero: sunday is 6, and adding one gives 7 in a numbering of days from 1
    // to 7.
    EXPECT_EQ(int(DayOfWeek::sunday) + 1, 7);
    EXPECT_EQ(int(DeviceBrand::sunmi), 3);
    EXPECT_EQ(int(NumberType::price), 0);
    EXPECT_EQ(DurationConstants::DAY(), std::chrono::hours(24));
}

TEST(ActionCustomization, ParseActiveCsv)
{
    using OA = OrderActions;
    // Blanks around a name are trimmed, the second Comp is dropped, and Bogus and the empty part
    // after the last comma are skipped. Comp and Note remain, in the order they first appear.
    EXPECT_EQ(OrderActionsCustomization::parseActiveCsv(q(" Comp ,Note,Comp,Bogus,")), (QList<OA>{OA::Comp, OA::Note}));
    // Text made only of blanks counts as no setting at all and gives the eight default actions.
    const auto defaults = OrderActionsCustomization::parseActiveCsv(q("   "));
    EXPECT_EQ(defaults, (QList<OA>{OA::SpecialRequest, OA::QuantityUp, OA::QuantityDown, OA::Delete, OA::DelaySend,
                                   OA::DueTime, OA::AssignSeat, OA::Discount}));
    // Text that is not blank but names no known action gives an empty list, not the defaults:
    // "comp" fails on its case, and ",," holds only empty parts.
    EXPECT_TRUE(OrderActionsCustomization::parseActiveCsv(q("comp")).isEmpty());
    EXPECT_TRUE(OrderActionsCustomization::parseActiveCsv(q(",,")).isEmpty());
    EXPECT_FALSE(OrderActionsCustomization::parseAndFindAction(QString()));
    EXPECT_TRUE(OrderActionsCustomization::parseAndFindAction(q("Modifier")));
    EXPECT_TRUE(OrderActionsCustomization::parseAndFindAction(q("Search, Modifier")));

    // Null text gives the defaults here too: nine of the ten MoreActions. TipPool is left out, and
    // appears only when the text names it, as in the last check.
    const auto more = MoreActionsCustomization::parseActiveCsv(QString());
    ASSERT_EQ(more.size(), 9);
    EXPECT_FALSE(more.contains(MoreActions::TipPool));
    EXPECT_EQ(MoreActionsCustomization::parseActiveCsv(q("TipPool,Help")),
              (QList<MoreActions>{MoreActions::TipPool, MoreActions::Help}));
}

TEST(OrderTypes, IdsAndTheOneFailure)
{
    const std::pair<const char*, int> ids[] = {{"delivery", 1}, {"pickup", 2}, {"to go", 3},
                                               {"bar", 4},      {"stay", 5},   {"sale", 6}};
    for (const auto& [type, id] : ids) EXPECT_EQ(OrderConstants::getOrderTypeID(q(type)), id) << type;
    // The match is exact: "togo" lacks the blank of "to go", and "Stay" has the wrong case. An
    // unknown type throws instead of returning some default id.
    for (const char* bad : {"togo", "Stay", "", "dine in"}) {
        try {
            OrderConstants::getOrderTypeID(q(bad));
            // Reached only when nothing was thrown. It records the failure and lets the loop go on
            // to the next text.
            ADD_FAILURE() << bad;
        } catch (const std::invalid_argument& e) {
            EXPECT_STREQ(e.what(), "Not a valid order type");
        }
    }
}

TEST(OrderTypes, TranslationsInEnglish)
{
    // Expected labels are fetched through tr() by key, so these checks fix which key each word
    // leads to and leave the wording free to change.
    Translator::setLanguage(q("en_US"));
    EXPECT_EQ(OrderConstants::translateOrderType(q("to go")), Translator::tr(q("togo")));
    EXPECT_EQ(OrderConstants::translateOrderType(q("stay"), true), Translator::tr(q("dineIn")));
    EXPECT_EQ(OrderConstants::translateOrderType(q("stay"), false), Translator::tr(q("stay")));
    // Without this difference the two checks above could not show that the flag has an effect.
    EXPECT_NE(Translator::tr(q("dineIn")), Translator::tr(q("stay")));
    // An order type without a translation comes back as it was given.
    EXPECT_EQ(OrderConstants::translateOrderType(q("catering")), q("catering"));
    EXPECT_EQ(OrderConstants::translateOrderStatus(q("open")), Translator::tr(q("unpaid")));
    EXPECT_EQ(OrderConstants::translateOrderStatus(q("refunded")), q("refunded"));
    EXPECT_EQ(OrderConstants::translateOriginStatus(q("inprogress")), Translator::tr(q("onlineOrderPage.inProgress")));
    EXPECT_EQ(OrderConstants::translateOriginStatus(q("allactive")), Translator::tr(q("onlineOrderPage.allActive")));
    EXPECT_EQ(OrderConstants::translateOriginStatus(q("ready")), Translator::tr(q("onlineOrderPage.ready")));
    // An unknown origin status still gets the page prefix, and since tr() returns a key it cannot
    // find, the whole key is the result.
    EXPECT_EQ(OrderConstants::translateOriginStatus(q("nosuch")), q("onlineOrderPage.nosuch"));
}

TEST(Translations, EveryTableHasTheEnglishKeysAndFallsBack)
{
    Translator::setLanguage(q("zh-Hant"));
    EXPECT_EQ(Translator::tr(q("paymentName.cash")), q("現金"));
    EXPECT_EQ(Translator::tr(q("unit.ptn")), q("份"));
    Translator::setLanguage(q("xx-XX"));  // no table: English
    EXPECT_EQ(Translator::tr(q("paymentName.cash")), q("Cash"));
    Translator::setLanguage(q("en_US"));
    // A key that is in no table comes back unchanged.
    EXPECT_EQ(Translator::tr(q("no.such.key")), q("no.such.key"));
}

// Stay (eaten here, no table) and dine in (served at a table) are two buttons on the home page
// and two rows of the summary: no language may give them one label.
TEST(Translations, StayAndDineInReadDifferentlyInEveryLanguage)
{
    // The label is looked up under both spellings, dinein and dineIn, and both must differ from
    // stay.
    const std::pair<const char*, const char*> pairs[] = {
        {"stay", "dinein"}, {"stay", "dineIn"}, {"pos.summaryPage.orderType.stay", "pos.summaryPage.orderType.dineIn"}};
    for (const char* language : {"en_US", "es-MX", "zh_CH", "zh-Hans", "zh-Hant"}) {
        Translator::setLanguage(QString::fromLatin1(language));
        for (const auto& [stay, dineIn] : pairs)
            EXPECT_NE(Translator::tr(QString::fromLatin1(stay)), Translator::tr(QString::fromLatin1(dineIn)))
                << language << ": " << stay << " and " << dineIn;
    }
    // The loop ends on zh-Hant, so English is set again for whatever runs next.
    Translator::setLanguage(q("en_US"));
}

TEST(OnlinePlatforms, ThirdPartyAndIcons)
{
    EXPECT_FALSE(OrderConstants::isThirdPartyOnlineOrderPlatform(std::nullopt));
    EXPECT_FALSE(OrderConstants::isThirdPartyOnlineOrderPlatform(QString()));
    EXPECT_FALSE(OrderConstants::isThirdPartyOnlineOrderPlatform(q("catering")));
    EXPECT_FALSE(OrderConstants::isThirdPartyOnlineOrderPlatform(q("Qr Order")));
    EXPECT_TRUE(OrderConstants::isThirdPartyOnlineOrderPlatform(q("doordash")));
    // Case matters in this lookup: "catering" and "CATERING" have different icons, so folding the
    // case before the lookup would merge them.
    EXPECT_EQ(OrderConstants::getPlatformIconValue(q("catering")), char32_t(0xF3F3));
    EXPECT_EQ(OrderConstants::getPlatformIconValue(q("CATERING")), char32_t(0xF3E5));
    EXPECT_EQ(OrderConstants::getPlatformIconValue(q("UBER_POSTMATES")), char32_t(0xF39D));
    EXPECT_EQ(OrderConstants::getPlatformIconValue(q("QR ORDER")), char32_t(0xF355));
}

TEST(Payments, NamesAndTranslatedIds)
{
    EXPECT_EQ(PaymentConstants::getPaymentString(q("credit")), q("Credit Card"));
    EXPECT_EQ(PaymentConstants::getPaymentString(q("certificate")), q("Gift-Certificate"));
    EXPECT_EQ(PaymentConstants::getPaymentString(q("Cash")), q("Cash"));
    EXPECT_EQ(PaymentConstants::getPaymentString(q("ebt")), q("ebt"));
    Translator::setLanguage(q("en_US"));
    const QString cash = Translator::tr(q("paymentName.cash"));
    // Ids 0, 1, 13 and -4 all give the cash label, so an id out of range does not fail. The last
    // check shows that 12 still has a label of its own.
    for (int id : {0, 1, 13, -4}) EXPECT_EQ(PaymentConstants::getTranslate(id), cash) << id;
    EXPECT_EQ(PaymentConstants::getTranslate(8), Translator::tr(q("paymentName.3rdParty")));
    EXPECT_NE(PaymentConstants::getTranslate(12), cash);
}

TEST(TableStatus, Colours)
{
    // Colours are hex digits without a leading mark. "Check" with a capital has no colour, and the
    // caller gets an empty optional rather than a default.
    EXPECT_EQ(TableStatusColor::fromValue(q("check")), q("1895E7"));
    EXPECT_EQ(TableStatusColor::fromValue(q("open")), TableStatusColor::fromValue(q("seated")));
    EXPECT_EQ(TableStatusColor::fromValue(q("Check")), std::nullopt);
}

}  // namespace
