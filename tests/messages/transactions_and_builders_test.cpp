/*
 * Covers messages whose content depends on the clock, on stored preferences or on the current
 * selection. StampTest gives each of its tests a private preference file and a fixed clock, so
 * stamped dates, company ids and branch names can be compared exactly. The remaining tests need
 * neither and feed hand-built selections, catalogue entries or orders to factory functions.
 * Expected times assume a local zone five hours behind UTC on the dates used.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <QTemporaryDir>

#include "local_storage/local_storage.h"
#include "local_storage/sp_util.h"
#include "models/general/branch/branch.h"
#include "models/general/gift_card/gift_card_transaction.h"
#include "models/general/house_account/house_account.h"
#include "models/general/menu/combo_section.h"
#include "models/general/order/order.h"
#include "models/orvo/codecs/message_codecs.h"
#include "models/orvo/order_detail/delay_send.h"
#include "models/orvo/order_detail/order_detail_req_body.h"
#include "models/orvo/order_detail/update_detail_request.h"
#include "models/orvo/shift/shift.h"
#include "models/selected_detail_item/selected_order_item.h"
#include "models/service/house_account/house_account_transaction.h"
#include "models/service/reward/reward_transaction.h"
#include "services/orvo/store_snapshot_provider.h"
#include "support/store_snapshot_support.h"
#include "support/test_util.h"

namespace {

// A preference store of its own, with a fixed clock.
class StampTest : public ::testing::Test {
protected:
    // Leftovers of earlier tests are cleared first, then the path is set, and then getInstance
    // opens the store. The path has to come before the opening, so that the preferences live in
    // this test's temporary folder.
    void SetUp() override
    {
        SpUtil::resetForTesting();
        LocalStorage::resetRunStateForTesting();
        ASSERT_TRUE(dir.isValid());
        SpUtil::setStorePath(dir.filePath("prefs.json"));
        ASSERT_TRUE(testutil::runTask(SpUtil::getInstance()).has_value());
        Clock::setCurrent(&clock);
    }
    void TearDown() override
    {
        // The clock is a member of the fixture and is destroyed with it, so the global pointer has
        // to be dropped here or it would dangle.
        Clock::setCurrent(nullptr);
        SpUtil::resetForTesting();
        SpUtil::setStorePath(QString());
    }
    // Passing no name stores a branch that lacks one, which is a different case from storing no
    // branch at all.
    void storeBranch(std::optional<QString> name)
    {
        ASSERT_TRUE(
            testutil::runTask(SpUtil::putObject("branch", std::optional<Branch>(Branch::make("C1", "B1", name))))
                .value_or(false));
    }
    void storeCompany() { ASSERT_TRUE(testutil::runTask(SpUtil::putString("companyId", "C1")).value_or(false)); }

    QTemporaryDir dir;
    // One second before local midnight. In UTC this is already 04:59:59 on March 6, so a stamp
    // that mixes up local time and UTC shows a wrong day as well as a wrong hour.
    FixedClock clock{*DateTime::fromParts(2026, 3, 5, 23, 59, 59)};
};

TEST_F(StampTest, GiftCardOperations)
{
    storeCompany();
    GiftCardTransaction t;
    t.cardNumber = "6000123412341234";
    t.amt = t.balance = 25;
    const Json before = t.toJson();
    EXPECT_EQ(before["tranType"], 0);
    EXPECT_EQ(before["isActivated"], false);
    EXPECT_TRUE(before["tranDate"].is_null());
    t.voidCard(currentStoreLookups());
    EXPECT_EQ(t.companyId, "C1");
    // With no branch stored the id is written as empty text, not left as null.
    EXPECT_EQ(t.branchId, "");
    EXPECT_EQ(t.tranType, 5);
    EXPECT_TRUE(t.isActivated);
    EXPECT_EQ(t.toJson()["tranDate"], "2026-03-05T23:59:59.000");
    t.addNewCard(currentStoreLookups());
    // 1000 microseconds are one millisecond, which moves the stamp from .000 to .001 and shows
    // that the top-up takes a fresh time.
    clock.advanceMicroseconds(1000);
    t.topUpCard(currentStoreLookups());
    EXPECT_EQ(t.tranType, 2);
    EXPECT_EQ(t.toJson()["lastRefill"], "2026-03-05T23:59:59.001");
    EXPECT_EQ(t.toJson().size(), 11u);
    EXPECT_TRUE(t.toJson().contains("issueBy"));

    const auto h = GiftCardTransactionHistory::fromJson(Json::parse(R"({"branch":null,"amt":5})"));
    EXPECT_FALSE(h.branch.has_value());
    // An absent tranType does not count as a debit, while type 3 below does.
    EXPECT_FALSE(h.isDebit());
    EXPECT_TRUE(h.toJson()["branch"].is_null());
    EXPECT_TRUE(GiftCardTransactionHistory::fromJson(Json::parse(R"({"tranType":3})")).isDebit());
    // The branch must be an object or null; a bare id as text fails the read.
    EXPECT_THROW(GiftCardTransactionHistory::fromJson(Json::parse(R"({"branch":"B1"})")), JsonReadError);
}

TEST_F(StampTest, RewardTransactionCompletion)
{
    storeCompany();
    RewardTransaction empty;
    // Both calls refuse a transaction that has no customer or amount, and a refusal leaves the
    // object as it was: no id and activity 0.
    EXPECT_FALSE(empty.setAsProcessFill(currentStoreLookups()));
    EXPECT_FALSE(empty.setAsProcessRedeem());
    EXPECT_FALSE(empty.id.has_value());
    EXPECT_EQ(empty.activityTypeID, 0);

    RewardTransaction fill;
    fill.customerID = "cu1";
    fill.prepaidAmt = 20;
    ASSERT_TRUE(fill.setAsProcessFill(currentStoreLookups()));  // no stored branch: an empty name
    EXPECT_EQ(fill.branchName, "");
    EXPECT_EQ(fill.companyID, "C1");
    EXPECT_EQ(fill.activityTypeID, 4);
    EXPECT_EQ(fill.deviceTypeID, 1);
    // The local 23:59:59 on March 5 is written in UTC, five hours later and so on the next day.
    // The gift card stamps above stay in local time and carry no Z.
    EXPECT_EQ(fill.creationDate, "2026-03-06T04:59:59.000Z");
    const auto firstId = fill.id;
    storeBranch(QString("Downtown"));
    clock.advanceMicroseconds(5);
    ASSERT_TRUE(fill.setAsProcessFill(currentStoreLookups()));
    // Filling the same object again gives it a new id and reads the branch and the clock anew, so
    // a repeated call does not keep the first stamp.
    EXPECT_NE(fill.id, firstId);
    EXPECT_EQ(fill.branchName, "Downtown");
    // The fraction grows to six digits when there are microseconds to show; without them it has
    // three.
    EXPECT_EQ(fill.creationDate, "2026-03-06T04:59:59.000005Z");

    RewardTransaction redeem;
    redeem.customerID = "cu1";
    // A redeem needs no store lookups and no amount. Unlike a fill, it sets neither the id nor the
    // device type.
    ASSERT_TRUE(redeem.setAsProcessRedeem());
    EXPECT_EQ(redeem.activityTypeID, 1);
    EXPECT_EQ(redeem.deviceTypeID, 0);
    EXPECT_FALSE(redeem.id.has_value());

    const auto read =
        RewardTransaction::fromJson(Json::parse(R"({"customerID":"c","activityTypeID":2.9,"prepaidAmt":5})"));
    EXPECT_EQ(read.activityTypeID, 2);
    const Json out = read.toJson();
    EXPECT_EQ(out.size(), 14u);
    // An absent creationDateTime is left out of the written object, not written as null.
    EXPECT_FALSE(out.contains("creationDateTime"));
    EXPECT_EQ(out["prepaidAmt"].dump(), "5.0");
    EXPECT_EQ(RewardTransaction::activityLabel(6), "None");
    EXPECT_EQ(RewardTransaction::activityLabel(4), "Reload");
    const auto history = RewardTransactionHistory::fromJson(Json::object());
    EXPECT_EQ(history.toJson().dump(), R"({"Count":0,"rewardTransactions":[]})");
}

TEST(RewardTransaction, CreationTimeInBothForms)
{
    struct Case {
        const char* text;
        // Empty means that the text can't be read as a time.
        std::optional<qint64> utcMs;
    };
    // The service's form puts the month first, so "13/05/2026" fails on month 13. A date without a
    // time is refused too. Both readable texts name the same instant, 19:30 UTC.
    const Case cases[] = {
        {"03/05/2026 19:30:00", 1772739000000},       // the service's own form, UTC
        {"2026-03-05T19:30:00.000Z", 1772739000000},  // ISO-8601
        {"13/05/2026 19:30:00", std::nullopt},       {"03/05/2026", std::nullopt}, {"", std::nullopt},
    };
    for (const auto& k : cases) {
        RewardTransaction t;
        t.creationDate = k.text;
        const auto at = t.creationTime();
        EXPECT_EQ(at ? std::optional<qint64>(at->millisecondsSinceEpoch()) : std::nullopt, k.utcMs) << k.text;
    }
    RewardTransaction withDate = RewardTransaction::fromJson(
        Json::parse(R"({"creationDate":"junk","creationDateTime":"2026-03-05T19:30:00Z"})"));
    // The creationDate text is unreadable here, so the time can only come from creationDateTime.
    EXPECT_EQ(withDate.creationTime()->millisecondsSinceEpoch(), 1772739000000);
    EXPECT_EQ(withDate.toJson()["creationDateTime"], "2026-03-05T19:30:00.000Z");
    // The service's slashed form is accepted in creationDate but not in creationDateTime, where it
    // fails the whole read.
    EXPECT_THROW(RewardTransaction::fromJson(Json::parse(R"({"creationDateTime":"03/05/2026 19:30:00"})")),
                 JsonReadError);
}

TEST_F(StampTest, HouseAccountTransactions)
{
    storeBranch(std::nullopt);
    const auto refund = HouseAccountTransaction::refundTransaction(currentStoreLookups(), "cu1", "o1", "17", 12.5);
    EXPECT_EQ(refund.activity, 3);
    EXPECT_EQ(refund.branchName, "");
    // The stored branch object does not fill branchID, which stays empty text.
    EXPECT_EQ(refund.branchID, "");
    const Json out = refund.toJson();
    EXPECT_EQ(out.size(), 12u);
    EXPECT_EQ(out["purchaseDate"], "2026-03-05T23:59:59.000");
    // Year, month and day follow the local date. Taken from UTC, the day would be 6.
    EXPECT_EQ(out["year"], 2026);
    EXPECT_EQ(out["month"], 3);
    EXPECT_EQ(out["day"], 5);
    HouseAccountTransaction payOff("cu1", "card-order-1", 40);
    payOff.payOffTransaction(currentStoreLookups());
    EXPECT_EQ(payOff.activity, 1);
    // The amount given to the constructor ends up as the credit adjustment. The invoice number,
    // which was never given, becomes empty text.
    EXPECT_EQ(payOff.creditAdjustment, 40);
    EXPECT_EQ(payOff.orderID, "card-order-1");
    EXPECT_EQ(payOff.invoiceNumber, "");

    HouseAccountHistory line;
    EXPECT_EQ(line.getTransactionTimeString(), "");
    line.transactionTime = *DateTime::fromParts(2024, 3, 5, 14, 7);
    EXPECT_EQ(line.getTransactionTimeString(), "03/05/2024 02:07 PM");
}

// Builds a selection by hand. The id names the record on the order and the option names the
// catalogue entry, so a test can tell which of the two a request uses.
SelectedOrderItem selection(const char* type, const char* id, std::optional<QString> parents,
                            std::optional<int> option = {})
{
    SelectedOrderItem s;
    s.type = type;
    s.id = id;
    s.parentIds = parents;
    s.itemId = option;
    return s;
}

TEST(LineEdits, Factories)
{
    const auto breakLine = selection("breakline", "b1", std::nullopt);
    // Deleting a break line sends it as an ordinary "detail", while a quantity change keeps the
    // type "breakline".
    EXPECT_EQ(UpdateDetailRequest::createDeleteRequest(breakLine, "Kim", "Wrong").itemType, "detail");
    EXPECT_EQ(UpdateDetailRequest::createDeleteRequest(breakLine, "Kim", "Wrong").itemID, "b1");
    EXPECT_EQ(UpdateDetailRequest::createSetQuantityRequest(breakLine, 2).itemType, "breakline");

    const auto modifier = selection("modifier", "m-record", QString("L1"), 42);
    for (const auto& r : {UpdateDetailRequest::createDeleteRequest(modifier, "Kim", "x"),
                          UpdateDetailRequest::createSetQuantityRequest(modifier, 2),
                          UpdateDetailRequest::createPriceOverrideRequest(modifier, 1.5, "Kim")}) {
        // Requests about a modifier carry the option id 42, not the record id "m-record", and name
        // the line through detailParentID.
        EXPECT_EQ(r.itemID, "42");
        EXPECT_EQ(r.detailParentID, "L1");
    }
    struct Case {
        SelectedOrderItem item;
        std::optional<QString> requestType;
        QString parent;
    };
    // The parent path is the selection's own parents followed by its own id: "L1,C1" and "M1" give
    // "L1,C1,M1". Empty or absent parents add no leading comma. The record id is used even for the
    // modifier, whose option id is 9. A special request or a break line gets no request type.
    const Case cases[] = {
        {selection("detail", "L1", QString("")), QString("special_request"), "L1"},
        {selection("combo_detail", "C1", QString("L1")), QString("combo_special_request"), "L1,C1"},
        {selection("combo_modifier", "M1", QString("L1,C1"), 9), QString("combo_modifier_special_request"), "L1,C1,M1"},
        {selection("special_request", "S1", QString("L1")), std::nullopt, "L1,S1"},
        {selection("breakline", "B1", std::nullopt), std::nullopt, "B1"},
    };
    for (const auto& k : cases) {
        const auto r = UpdateDetailRequest::createSetSpecialRequestRequest(k.item, "Extra", 7, std::nullopt);
        EXPECT_EQ(r.requestType, k.requestType) << k.item.type.toStdString();
        EXPECT_EQ(r.detailParentID, k.parent);
        // The target is named by detailParentID alone, so itemID stays empty.
        EXPECT_FALSE(r.itemID.has_value());
        EXPECT_EQ(r.toJson().size(), 19u);
    }
}

TEST(ComboDetail, GeneratedFromACatalogueChoice)
{
    // Variant 7 is the default and costs 7.5. Options are preselected when they are default or
    // mandatory, which leaves out option 2 despite its price, and the null group must be passed
    // over without failing.
    const Json choice = Json::parse(R"({"sectionId":"sec","menuItemId":11,"price":4.0,
        "prices":[{"variantId":5,"price":5.5},{"variantId":7,"price":7.5}],
        "menuItem":{"id":11,"priceList":[{"variantIds":"5","isDefault":false},{"variantIds":"7","isDefault":true}],
          "modifierGroups":[
            {"modifierGroup":{"modifierItems":[{"id":1,"price":0.5,"isDefault":true},{"id":2,"price":9},{"id":3,"isMandatory":true}]}},
            {"modifierGroup":null},
            {"modifierGroup":{"modifierItems":[{"id":4,"price":1.0,"isMandatory":true},{"id":5,"price":2.0,"isDefault":true}]}}]}})");
    const auto d = OrderDetailReqBodyComboDetail::genComboDetailByComboItem(ComboItem::fromJson(choice), 2);
    ASSERT_TRUE(d.has_value());
    EXPECT_EQ(d->variantId, 7);
    EXPECT_EQ(d->basePrice, 7.5);
    ASSERT_EQ(d->modifierList.size(), 4);
    QList<int> ids, positions;
    for (const auto& m : d->modifierList) {
        ids << m.modifierId;
        // A missing index becomes -1, so it can't be mistaken for position 0.
        positions << m.orderIndex.value_or(-1);
    }
    EXPECT_EQ(ids, (QList<int>{1, 3, 4, 5}));
    // Positions restart at 0 in each group and count the options taken, so option 3 gets 1
    // although option 2 stood before it.
    EXPECT_EQ(positions, (QList<int>{0, 1, 0, 1}));
    // Option 3 has no price; its total stays empty and adds nothing to the sum below.
    EXPECT_FALSE(d->modifierList[1].total.has_value());
    // The base price plus the priced options: 7.5 + 0.5 + 1.0 + 2.0 = 11.0.
    EXPECT_DOUBLE_EQ(*d->total, 11.0);
    EXPECT_EQ(d->orderIndex, 2);
    EXPECT_EQ(d->comboSectionId, "sec");

    Json twoVariants = choice;
    // The default entry now names two variants, so no single one can be chosen. The choice's own
    // price of 4.0 then takes the place of a variant price.
    twoVariants["menuItem"]["priceList"][1]["variantIds"] = "5,7";
    const auto plain = OrderDetailReqBodyComboDetail::genComboDetailByComboItem(ComboItem::fromJson(twoVariants));
    EXPECT_FALSE(plain->variantId.has_value());
    EXPECT_EQ(plain->basePrice, 4.0);
    EXPECT_EQ(plain->orderIndex, 0);

    Json noItem = choice;
    noItem.erase("menuItem");
    // Without the menu item nothing can be generated, and the result is empty.
    EXPECT_FALSE(OrderDetailReqBodyComboDetail::genComboDetailByComboItem(ComboItem::fromJson(noItem)).has_value());
}

TEST(DelaySend, InitialListFromTheHeldOrder)
{
    // Line names read the item tables: an applied configuration without these items.
    const StoreLookups store = testutil::lookupsOf(std::make_shared<Data>());
    const auto now = *DateTime::fromParts(2026, 3, 5, 19, 0);
    Json order = Json::parse(R"({"seatList":[{"seat":1,"detailsList":[
        {"id":"d1","menuItemID":1,"quantity":1,"menuCategory":"Drinks","sendStatus":"new","sendTime":"2026-03-05T19:10:30"},
        {"id":"d2","menuItemID":1,"quantity":2,"menuCategory":"Appetizers","sendStatus":"hold"},
        {"id":"b","menuItemID":0,"breakLine":true},
        {"id":"d3","menuItemID":1,"quantity":1,"menuCategory":"Drinks","sendStatus":"new","sendTime":"2026-03-05T18:00:00"}]},
        {"seat":2,"detailsList":[{"id":"d4","menuItemID":1,"quantity":1,"menuCategory":"Drinks","sendStatus":"sent"}]}]})");
    const auto list = DelaySendItemList::fromOrder(store, Order::fromJson(order), now);
    ASSERT_EQ(list.menuCategories.size(), 2);
    // Categories do not follow their first appearance in the order, where Drinks comes first.
    EXPECT_EQ(list.menuCategories[0].name, "Appetizers");
    const auto& drinks = list.menuCategories[1].list;
    // The drinks of both seats are gathered in one category: d1, d3 and d4. The break line is left
    // out.
    ASSERT_EQ(drinks.size(), 3);
    // From 19:00 to 19:10:30 is ten and a half minutes, and the seconds are dropped.
    EXPECT_EQ(drinks[0].delayTime, 10);
    EXPECT_EQ(drinks[0].delayType, "");
    // This is d3, whose send time of 18:00 has already passed, so no delay remains.
    EXPECT_FALSE(drinks[1].delayTime.has_value());
    EXPECT_EQ(drinks[2].delayType, "sent");
    EXPECT_EQ(list.menuCategories[0].list[0].delayType, "hold");
    // Giving a held item a delay takes its hold away: the type is written as null.
    EXPECT_EQ(list.menuCategories[0].list[0].withDelay(5).toJson()["delayType"], nullptr);
}

TEST_F(StampTest, ShiftTexts)
{
    const auto s =
        Shift::fromJson(Json::parse(R"({"start":"2024-03-05T09:00:00","end":"2024-03-05T17:00:00","duration":480})"));
    // Times without a zone are taken as local, and 480 minutes are shown as 8.0 hours.
    EXPECT_EQ(s.getActiveShift(), "03/05/2024 09:00 AM to 03/05/2024 05:00 PM (8.0 hr(s))");
    EXPECT_EQ(s.getShiftRange(), "9:00 AM - 5:00 PM");
    Attendance a;
    a.start = clock.now().addSeconds(-59);
    // Whole minutes are counted, so 59 seconds give 0 and 61 seconds give 1.
    EXPECT_EQ(a.getDuration(), 0);
    a.start = clock.now().addSeconds(-61);
    EXPECT_EQ(a.getDuration(), 1);
    const auto worked =
        Attendance::fromJson(Json::parse(R"({"start":"2024-03-05T14:00:00Z","end":"2024-03-05T14:45:00Z","mins":45})"));
    // These times carry a Z, so 14:00 UTC is shown as 09:00 local. Less than an hour is shown in
    // minutes.
    EXPECT_EQ(worked.getClockIO(), "03/05/2024 09:00 AM to 03/05/2024 09:45 AM (45 min(s))");
}

}  // namespace
