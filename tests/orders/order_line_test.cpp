/*
 * Tests a single order line and the records inside it: combo parts, modifiers, special requests,
 * taxes, discounts and surcharges. Most cases build a record from a short JSON text and check one
 * getter, so a missing key stands for its default. Names need a store, which the OrderNames
 * fixture builds; send texts need a fixed time, which DelaySend installs. The clock and the
 * translator's language are shared state, so tests that change them put them back.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "models/general/menu/item_name_util.h"
#include "models/general/menu/menu_item.h"
#include "models/general/menu/special_request_prefix.h"
#include "models/general/order/order_detail.h"
#include "models/orvo/store_snapshot.h"
#include "order_fixture.h"
#include "utils/translator.h"

namespace {

// A value of the wrong kind in the text makes this throw, which ends the calling test.
OrderDetail line(const char* text)
{
    return OrderDetail::fromJson(Json::parse(text));
}

// The defaults are values that other getters act on: a quantity of 0 makes a line count as
// deleted, and a split count of 0 has to be handled when a price is shared out.
TEST(OrderLineJson, MissingKeysReadAsTheirDefaultsAndAllKeysAreWritten)
{
    const OrderDetail d = line("{}");
    EXPECT_EQ(d.quantity, 0);
    EXPECT_EQ(d.splitCount, 0);
    EXPECT_EQ(d.menuItemID, 0);
    EXPECT_EQ(d.index, 0);
    EXPECT_EQ(d.weight, 0.0);
    EXPECT_FALSE(d.breakLine);
    EXPECT_FALSE(d.usingMembershipPrice);
    // A line's id is optional and is written as null when missing, while an order's own id falls
    // back to an empty text.
    EXPECT_FALSE(d.id.has_value());
    const Json out = d.toJson();
    EXPECT_EQ(out.size(), 44u);
    EXPECT_TRUE(out["id"].is_null());
    EXPECT_EQ(out["price"].dump(), "0.0");
    EXPECT_EQ(out["modifierList"], Json::array());
    EXPECT_EQ((--out.end()).key(), "index");
}

// In a combo part, flags, weight and addedBy stay absent when their keys are missing, where a full
// line would fall back to false or 0.
TEST(OrderLineJson, ComboLinesKeepFlagsAndTaxesAbsent)
{
    const auto read = OrderComboDetail::fromJson(Json::object());
    ASSERT_TRUE(read.taxList.has_value());  // reading never leaves the tax list absent
    EXPECT_TRUE(read.taxList->isEmpty());
    const Json out = read.toJson();
    EXPECT_EQ(out.size(), 43u);
    EXPECT_EQ(out["taxList"], Json::array());
    for (const char* key : {"isOpenItem", "breakLine", "weight", "addedBy"}) EXPECT_TRUE(out[key].is_null()) << key;
    // A part built in code keeps its tax list absent and writes null, so it differs here from a
    // part read from an empty object.
    EXPECT_TRUE(OrderComboDetail{}.toJson()["taxList"].is_null());
    EXPECT_EQ(out["modifierList"], Json::array());
    EXPECT_EQ(OrderComboDetail::fromJson(Json::parse(R"({"addedBy":7.9})")).addedBy, 7);
}

// A request on a modifier uses modifierID and totalAmt where a request on a line uses
// orderDetailsID and totalAmount. Reading one as the other raises no error, so the choice of
// record type matters.
TEST(OrderLineJson, SpecialRequestRecordsDifferInTwoKeys)
{
    const Json modifierRequest = Json::parse(R"({"modifierID":5,"id":"r","totalAmt":1.5,"price":1.5})");
    const auto m = OrderModifierSpecialRequest::fromJson(modifierRequest);
    // A modifier's request without a quantity counts as 1, while a modifier without one counts as
    // 0.
    EXPECT_EQ(m.quantity, 1);
    EXPECT_EQ(m.totalAmt, 1.5);
    EXPECT_TRUE(m.toJson().contains("modifierID"));
    EXPECT_FALSE(m.toJson().contains("totalAmount"));
    // read as the other record, the two differing keys are lost
    const auto s = OrderSpecialRequest::fromJson(modifierRequest);
    EXPECT_FALSE(s.orderDetailsID.has_value());
    EXPECT_FALSE(s.totalAmount.has_value());
    EXPECT_EQ(s.id, "r");
    EXPECT_TRUE(s.toJson().contains("orderDetailsID"));
    EXPECT_EQ(s.prefix, "");
    EXPECT_EQ(OrderModifierDetail::fromJson(Json::object()).quantity, 0);
    EXPECT_THROW(OrderModifierSpecialRequest::fromJson(Json::parse(R"({"modifierID":"5"})")), JsonReadError);
}

TEST(OrderLineJson, TaxDiscountAndSurchargeDefaults)
{
    const auto tax = OrderTax::fromJson(Json::object());
    EXPECT_EQ(tax.taxRate, 0.0);
    EXPECT_FALSE(tax.inclusiveTax);
    struct Case {
        const char* json;
        const char* name;
    };
    // A missing name reads as "Tax" but an empty one stays empty. An inclusive tax adds a star to
    // either, so an empty name gives just "*".
    const Case cases[] = {
        {R"({})", "Tax"},
        {R"({"inclusiveTax":true})", "Tax*"},
        {R"({"name":""})", ""},
        {R"({"name":"","inclusiveTax":true})", "*"},
        {R"({"name":"VAT","inclusiveTax":true})", "VAT*"},
    };
    for (const auto& c : cases) EXPECT_EQ(OrderTax::fromJson(Json::parse(c.json)).getName(), c.name) << c.json;
    // The generic word is the user's language; a store's own name stays as the store spells it.
    Translator::setLanguage(QStringLiteral("zh_CH"));
    EXPECT_EQ(OrderTax::fromJson(Json::parse(R"({"name":"Tax"})")).getName(), QStringLiteral("税"));
    EXPECT_EQ(OrderTax::fromJson(Json::object()).getName(), QStringLiteral("税"));
    EXPECT_EQ(OrderTax::fromJson(Json::parse(R"({"name":"VAT"})")).getName(), QStringLiteral("VAT"));
    // The language is shared by the whole test program, so leaving it changed would alter texts in
    // later tests. The checks above use EXPECT, which carries on after a failure, so this line is
    // still reached.
    Translator::setLanguage(QStringLiteral("en_US"));

    EXPECT_EQ(OrderDiscount::fromJson(Json::object()).toJson()["name"], "");
    EXPECT_EQ(OrderSurcharge::fromJson(Json::object()).toJson()["name"], "");
    // An empty identifier counts as none; any other text marks a card surcharge.
    EXPECT_FALSE(OrderSurcharge::fromJson(Json::parse(R"({"creditCardSurchargeIdentifier":""})")).isCardSurcharge());
    EXPECT_TRUE(OrderSurcharge::fromJson(Json::parse(R"({"creditCardSurchargeIdentifier":"x"})")).isCardSurcharge());
}

TEST(OrderLine, Deleted)
{
    struct Case {
        const char* json;
        bool deleted;
    };
    // Either sign is enough: a quantity of 0 or less, or a filled deletedBy. An empty deletedBy
    // does not count.
    const Case cases[] = {
        {R"({"quantity":0})", true},
        {R"({"quantity":2,"deletedBy":""})", false},
        {R"({"quantity":2,"deletedBy":"Maya"})", true},
        {R"({"quantity":-1})", true},
        {R"({"quantity":1})", false},
    };
    for (const auto& c : cases) EXPECT_EQ(line(c.json).isDeleted(), c.deleted) << c.json;
}

TEST(OrderLine, MoneyGetters)
{
    const Order o = orderstest::fixtureOrder();
    const OrderDetail* burger = o.getDetail("l-2");
    // getDetail and getCombo return null for an unknown id, so the test stops here before using
    // the pointer.
    ASSERT_NE(burger, nullptr);
    EXPECT_DOUBLE_EQ(burger->modifiersTotal(), 3.25);
    EXPECT_DOUBLE_EQ(burger->specialRequestTotal(), 0);
    const OrderDetail* combo = o.getDetail("l-3");
    ASSERT_NE(combo, nullptr);
    EXPECT_DOUBLE_EQ(combo->comboTotal(), 3);
    ASSERT_NE(combo->getCombo("c-2"), nullptr);
    EXPECT_EQ(combo->getCombo("c-2")->menuItemID, 341);
    EXPECT_EQ(combo->getCombo("c-9"), nullptr);

    // The null amount adds nothing, so the requests come to 1.25 + 0.5 = 1.75. With options the
    // price is 10 + 2 for the modifier + 4 for the combo part + 1.75 = 17.75. Modifiers count by
    // totalAmount, combo parts by subtotalAmount.
    const OrderDetail requests =
        line(R"({"specialRequestList":[{"totalAmount":1.25},{"totalAmount":null},{"totalAmount":0.5}],
        "originalPrice":10,"modifierList":[{"totalAmount":2}],"comboDetailsList":[{"subtotalAmount":4}]})");
    EXPECT_DOUBLE_EQ(requests.specialRequestTotal(), 1.75);
    EXPECT_DOUBLE_EQ(requests.originalPriceWithOptions(), 17.75);
}

TEST(OrderLine, MembershipSaving)
{
    struct Case {
        const char* json;
        double saving;
    };
    // The saving is the original price less one share of the price, times the quantity, times the
    // weight rounded to two places. The first case gives (10 - 8) * 2 = 4. With a weight of 1.234
    // the factor is 1.23, giving 4.92. A line without a weight uses no factor. Without an original
    // price the saving is 0, not the negative amount the formula would give.
    const Case cases[] = {
        {R"({"usingMembershipPrice":true,"originalPrice":10,"price":8,"splitCount":1,"quantity":2})", 4.0},
        {R"({"usingMembershipPrice":true,"originalPrice":10,"price":8,"splitCount":1,"quantity":2,"weight":1.234})",
         4.92},
        // the weight factor rounds half a cent up: 1.005 is 1.01
        {R"({"usingMembershipPrice":true,"originalPrice":10,"price":8,"splitCount":1,"quantity":1,"weight":1.005})",
         2.02},
        {R"({"usingMembershipPrice":false,"originalPrice":10,"price":8,"splitCount":1,"quantity":2})", 0.0},
        // one share of a line split in two: 12 - 10 / 2
        {R"({"usingMembershipPrice":true,"originalPrice":12,"price":10,"splitCount":2,"quantity":1})", 7.0},
        // no split count counts as one share, never a division by zero
        {R"({"usingMembershipPrice":true,"originalPrice":10,"price":8,"quantity":2})", 4.0},
        {R"({"usingMembershipPrice":true,"originalPrice":10,"price":8,"splitCount":-3,"quantity":2})", 4.0},
        {R"({"usingMembershipPrice":true,"price":8,"quantity":2})", 0.0},
    };
    for (const auto& c : cases) {
        const double saving = line(c.json).membershipDiscountAmount();
        // Dividing by a split count of 0 would give an infinite value, so that is reported on its
        // own.
        EXPECT_TRUE(std::isfinite(saving)) << c.json;
        EXPECT_NEAR(saving, c.saving, 1e-9) << c.json;
    }
    EXPECT_DOUBLE_EQ(line(R"({"price":9,"splitCount":0})").sharePrice(), 9);
    // Three shares of 9 are 3 each. In the check before, a split count of 0 leaves the price
    // whole.
    EXPECT_DOUBLE_EQ(line(R"({"price":9,"splitCount":3})").sharePrice(), 3);
}

// Send texts depend on the current time, so each test here runs with the clock stopped.
class DelaySend : public ::testing::Test {
protected:
    void SetUp() override { Clock::setCurrent(&clock); }
    // The clock is a member of the fixture and ends with it, so the shared pointer must be cleared
    // first.
    void TearDown() override { Clock::setCurrent(nullptr); }
    // 6:00 PM in New York
    FixedClock clock{*DateTime::fromParts(2024, 5, 1, 18, 0)};
};

TEST_F(DelaySend, Texts)
{
    struct Case {
        const char* json;
        const char* text;
    };
    // A held line reads "Hold" even with a send time. Times are shown in New York time, so 21:05
    // UTC reads 5:05 PM. The wait is in whole minutes rounded down: 90 seconds give 1, and 30
    // seconds or a time already past give "<1". 8:15 PM is 135 minutes after 6:00 PM.
    const Case cases[] = {
        {R"({"sendStatus":"hold"})", "Hold"},
        {R"({"sendStatus":"hold","sendTime":"2024-05-01T22:30:00Z"})", "Hold"},
        {R"({"sendStatus":"sent"})", ""},
        {R"({"sendStatus":"sent","sendTime":"2024-05-01T21:05:00.000Z"})", "Sent 5:05 PM"},
        {R"({"sendStatus":"new","sendTime":"2024-05-01T18:01:30"})", "6:01 PM (in 1 mins)"},
        {R"({"sendStatus":"new","sendTime":"2024-05-01T18:00:30"})", "6:00 PM (in <1 mins)"},
        {R"({"sendStatus":"new","sendTime":"2024-05-01T17:50:00"})", "5:50 PM (in <1 mins)"},
        {R"({"sendStatus":"new","sendTime":"2024-05-01T20:15:00"})", "8:15 PM (in 135 mins)"},
    };
    for (const auto& c : cases) EXPECT_EQ(line(c.json).GetDelaySendString(), c.text) << c.json;
}

class OrderNames : public ::testing::Test {
protected:
    void SetUp() override
    {
        StoreSnapshot::Parts parts;
        // Each name is an item id, a language and a text. Calamari has names in languages 1 and 2,
        // the turkey only in language 1, which lets the cases ask for a translation that does not
        // exist.
        parts.menuItemNames = {
            {101, 1, "Calamari"}, {101, 2, "Calamares"}, {410, 1, "Smoked Turkey"}, {900, 1, "Open Food"}};
        parts.variantNames = {{31, 1, "Large"}, {31, 2, "Grande"}};
        parts.modifierItemNames = {{501, 1, "Extra cheese"}, {610, 1, "Onion"}};

        // Two items also have full records: the turkey for its weight unit and the open item for
        // its flag. Item 101 has a name but no record, and line names must work for it as well.
        auto turkey = std::make_shared<MenuItem>();
        turkey->id = 410;
        turkey->unitType = QStringLiteral("lb");
        auto open = std::make_shared<MenuItem>();
        open->id = 900;
        open->isOpenItem = true;
        parts.menuItems = {turkey, open};
        // The map is keyed by item id and shares the same two records with the list above.
        OrderedMap<int, MenuItemPtr> map;
        map.insert(410, turkey);
        map.insert(900, open);
        parts.menuItemMap = map;

        SpecialRequestPrefix no;
        no.type = QStringLiteral("no");
        SpecialRequestPrefixName noName;
        noName.languageID = 1;
        noName.localName = QStringLiteral("No");
        no.nameList = {noName};
        parts.specialRequestPrefixes = {no};
        store.store = std::make_shared<const StoreSnapshot>(std::move(parts));
    }

    StoreLookups store;  // English names unless a case asks for another language
};

TEST_F(OrderNames, LineNames)
{
    // Built through the translator, so the expected prefix follows whatever "to go" reads as in
    // the current language.
    const QString toGo = QLatin1Char('[') + Translator::tr("to go") + QStringLiteral("] ");
    struct Case {
        const char* json;
        std::optional<int> language;
        std::optional<QString> ordersType;
        QString name;
    };
    // The order type is put in front when the line's type differs from the order's. A weight of 2
    // prints as 2.0 and a weight of 0 is left out. A typed menuItemName is used for the open item
    // 900, unless it is empty, and ignored for item 101. An item without any names gives "Not
    // found Item", while one that lacks the language asked for gives "Unknown Item" and does not
    // fall back to English.
    const Case cases[] = {
        {R"({"menuItemID":101,"orderType":"to go"})", std::nullopt, QStringLiteral("to go"), "Calamari"},
        {R"({"menuItemID":101,"orderType":"to go"})", std::nullopt, QStringLiteral("stay"), toGo + "Calamari"},
        {R"({"menuItemID":101,"variantID":31})", 2, std::nullopt, "Calamares (Grande)"},
        {R"({"menuItemID":410,"weight":1.5})", std::nullopt, std::nullopt, "Smoked Turkey (1.5lb)"},
        {R"({"menuItemID":410,"weight":2})", std::nullopt, std::nullopt, "Smoked Turkey (2.0lb)"},
        {R"({"menuItemID":410,"weight":0})", std::nullopt, std::nullopt, "Smoked Turkey"},
        {R"({"menuItemID":900,"menuItemName":"Birthday cake"})", std::nullopt, std::nullopt, "Birthday cake"},
        {R"({"menuItemID":900,"menuItemName":""})", std::nullopt, std::nullopt, "Open Food"},
        {R"({"menuItemID":101,"menuItemName":"Typed"})", std::nullopt, std::nullopt, "Calamari"},
        {R"({"menuItemID":777})", std::nullopt, std::nullopt, "Not found Item"},
        {R"({"menuItemID":410})", 2, std::nullopt, "Unknown Item"},
    };
    for (const auto& c : cases) EXPECT_EQ(line(c.json).getName(store, c.language, c.ordersType), c.name) << c.json;
}

TEST_F(OrderNames, ComboModifierAndRequestTexts)
{
    const auto combo = [](const char* text) { return OrderComboDetail::fromJson(Json::parse(text)); };
    EXPECT_EQ(combo(R"({"menuItemID":410,"weight":0.5})").getName(store), "Smoked Turkey (0.5lb)");
    // Unlike a full line, a combo part shows the menu's name even when it has a typed name and is
    // flagged as open.
    EXPECT_EQ(combo(R"({"menuItemID":900,"menuItemName":"Typed","isOpenItem":true})").getName(store), "Open Food");
    // The amount shown is for one piece: 6 / 2 = 3.00. With a quantity of 0 there is nothing to
    // divide by, and both the amount and the count are left out.
    EXPECT_EQ(combo(R"({"menuItemID":101,"subtotalAmount":6,"quantity":2})").getDetailString(store),
              "Calamari ($3.00) x2");
    EXPECT_EQ(combo(R"({"menuItemID":101,"subtotalAmount":6,"quantity":0})").getDetailString(store), "Calamari");
    EXPECT_EQ(combo(R"({"menuItemID":101,"subtotalAmount":0,"quantity":2})").getDetailString(store), "Calamari x2");

    const auto modifier = [](const char* text) { return OrderModifierDetail::fromJson(Json::parse(text)); };
    // A modifier's subtotal is shown as it stands, 1.50 with a quantity of 3, and is not divided
    // as it is for a combo part.
    EXPECT_EQ(modifier(R"({"modifierItemID":501,"quantity":3,"subtotalAmount":1.5})").getDetailString(store),
              "Extra cheese ($1.50) x3");
    EXPECT_EQ(modifier(R"({"modifierItemID":501,"quantity":3,"subtotalAmount":0})").getDetailString(store),
              "Extra cheese x3");
    EXPECT_EQ(modifier(R"({"note":"on the side","notePrice":0})").getNoteString(), "on the side");
    // A price without a note keeps the space in front of the bracket.
    EXPECT_EQ(modifier(R"({"notePrice":2})").getNoteString(), " (+$2.00)");

    const auto request = OrderSpecialRequest::fromJson(Json::parse(R"({"prefix":"no","requestID":610,"price":0.5})"));
    EXPECT_EQ(request.getDetailString(store), "No Onion ($0.50)");
    const auto noPrefix = OrderModifierSpecialRequest::fromJson(Json::parse(R"({"requestID":610,"quantity":2})"));
    // The text for a missing prefix is asked of ItemNameUtil, so this checks how the parts are
    // joined without fixing that text.
    EXPECT_EQ(noPrefix.getDetailString(store, 1), ItemNameUtil::getPrefixName(*store.store, "", 1) + " Onion x2");
    EXPECT_EQ(line(R"({"note":"No ice","notePrice":1.5})").getNoteString(), "No ice (+$1.50)");
}

TEST(OrderNamesWithoutCaches, LineNameNeedsTheMenuItemCache)
{
    // Without a store, getName throws, whereas orderDetailRows returns an empty list. Code that
    // asks for a name directly has to have a store or handle CacheNotReady.
    EXPECT_THROW(line(R"({"menuItemID":101})").getName(StoreLookups{}), CacheNotReady);
}

}  // namespace
