/*
 * Checks how staff records are read from JSON and how they answer permission, passcode and
 * equality questions. Permission tests mostly build a member through staffWith, which goes through
 * Staff::fromJson, so a misread key fails here as surely as a wrong lookup. The table in
 * flagPositions is the expected side of two sweeps over positions 0 to 63; positions 39 and 40
 * come from the numeric accessOrdersPage level instead and have a test of their own. The tests
 * share no changing state, so their order does not matter.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "settings_test_util.h"

#include "models/general/staff/staff.h"

namespace {

using settingstest::parse;

// Builds member 1 with one or two permission entries, in argument order. A null secondType means
// no second entry at all, so an entry whose staffType is null has to be written as literal JSON
// instead.
Staff staffWith(const Json& firstType, const Json& secondType = nullptr)
{
    Json list = Json::array();
    list.push_back({{"staffId", 1}, {"staffTypeID", 2}, {"staffType", firstType}});
    if (!secondType.is_null()) list.push_back({{"staffId", 1}, {"staffTypeID", 3}, {"staffType", secondType}});
    return Staff::fromJson({{"id", 1}, {"permissionsList", list}});
}

TEST(Staff, AbsentKeysKeepTheirOwnDefaults)
{
    const auto s = Staff::fromJson(parse("{}"));
    EXPECT_EQ(s.nickName, QString());
    EXPECT_TRUE(s.permissionsList.isEmpty());
    // An absent isDeleted must stay unset rather than become false, so a reader can tell "not
    // said" from "no".
    EXPECT_FALSE(s.isDeleted.has_value());
    EXPECT_FALSE(s.isNeedClockIn.has_value());

    const auto t = StaffType::fromJson(parse("{}"));
    EXPECT_EQ(t, StaffType{});
    EXPECT_FALSE(t.takeOrder || t.exitPos || t.printUnsentReceipt);
    EXPECT_FALSE(t.accessOrdersPage.has_value());
    EXPECT_TRUE(t.paymentPermissions.isEmpty());

    EXPECT_FALSE(StaffStaffType::fromJson(parse("{}")).staffType.has_value());
    // The text form says staffTypeId although the JSON key is staffTypeID, and a missing nested
    // type prints as null.
    EXPECT_EQ(StaffStaffType::fromJson(parse(R"({"staffId":1,"staffTypeID":2})")).toString(),
              QStringLiteral("StaffStaffType(staffId: 1, staffTypeId: 2, staffType: null)"));
}

TEST(Staff, FullName)
{
    // The space belongs between two present names; a single name must come out without a leading
    // or trailing blank.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"firstName":"Ann","lastName":"Lee"})", "Ann Lee"},
        {R"({"firstName":"Ann"})", "Ann"},
        {R"({"lastName":"Lee"})", "Lee"},
        {"{}", ""},
    };
    for (const auto& [json, name] : cases) EXPECT_EQ(Staff::fromJson(parse(json)).getFullName(), name) << json;
}

// Where each StaffType key answers, written out independently of the code's table.
const std::map<std::string, int>& flagPositions()
{
    // A value of -1 marks a flag that grants no position: the sweep compares against 0 to 63, so
    // it expects false throughout. Positions 39 and 40 are left out because a level, not a
    // boolean, decides them. When a flag gains or moves a position, this table must be edited by
    // hand, since deriving it from the code would make the comparison prove nothing.
    static const std::map<std::string, int> m = {
        {"takeOrder", 0},
        {"openDrawer", 1},
        {"giftCardSell", 2},
        {"certificateSell", 3},
        {"payout", 4},
        {"voidOrders", 5},
        {"tipAdjust", 6},
        {"tipAdjustBatchClose", 7},
        {"customerInfo", 8},
        {"accessSummary", 9},
        {"discountEmployee", 10},
        {"rewardReload", 11},
        {"rewardRedeem", 12},
        {"priceOverride", 13},
        {"priceOverrideMarkup", 14},
        {"reopenOrders", 15},
        {"closeOut", 16},
        {"closeOutHistory", 17},
        {"discountAll", 18},
        {"tipAdjustRefund", 19},
        {"terminalSetting", 20},
        {"viewTransactions", 21},
        {"viewAllTransactions", 22},
        {"voidTransactions", 23},
        {"floorPlanEdit", 24},
        {"changeServer", 25},
        {"taxExempt", 26},
        {"houseComp", 27},
        {"approveOT", 28},
        {"surcharge", 29},
        {"modifyPayout", 30},
        {"acceptCash", 31},
        {"removeLocks", 32},
        {"isForSelfOrderUser", 33},
        {"creditCardOnly", 34},
        {"voidSide", 35},
        {"deleteItem", 36},
        {"splitOrder", 37},
        {"changeGuestNumber", 38},
        {"switchTable", 41},
        {"comp", 42},
        {"combineOrder", 43},
        {"accessPaymentPage", 44},
        {"allowDoPayment", 45},
        {"transferItem", 46},
        {"shareTable", 47},
        {"reprint", 48},
        {"priceReduction", 49},
        {"qtyReduction", 50},
        {"createHouseAccount", 51},
        {"editHouseAccountCreditLimit", 52},
        {"editHouseAccountBillingDate", 53},
        {"editHouseAccountNumber", 54},
        {"enableExistingHouseAccount", 55},
        {"disableHouseAccount", 56},
        {"printUnsentReceipt", 60},
        // read by the staff service's own check only
        {"changeItemInfo", -1},
        {"barTab", -1},
        {"exitPos", -1},
    };
    return m;
}

TEST(StaffPermissionCheck, EachFlagAnswersExactlyItsOwnPosition)
{
    // Setting one flag at a time catches both a flag that fails to grant its position and one that
    // leaks into another. With voidOrders alone, for example, position 5 must be true and the
    // other 63 false.
    for (const auto& [key, position] : flagPositions()) {
        const Staff s = staffWith({{key, true}});
        for (int p = 0; p < 64; ++p) {
            EXPECT_EQ(s.hasPermissionAt(p), p == position) << key << " at position " << p;
        }
    }
}

TEST(StaffPermissionCheck, EveryPositionIsGrantedByAFullStaffTypeExceptTheServiceOnlyOnes)
{
    Json all = Json::object();
    for (const auto& [key, position] : flagPositions()) all[key] = true;
    // Level 2 is needed here because it grants 39 and 40 together; level 1 would leave 40 refused
    // and fail the sweep.
    all["accessOrdersPage"] = 2;
    const Staff s = staffWith(all);
    for (int p = 0; p < 64; ++p) {
        // Six positions stay refused even with the whole table switched on: 57, 58, 59, 61, 62 and
        // 63. Position 60 lies between them and is granted by printUnsentReceipt.
        const bool serviceOnly = (p >= 57 && p <= 59) || p >= 61;
        EXPECT_EQ(s.hasPermissionAt(p), !serviceOnly) << p;
    }
    // Positions just outside the range must be refused, not wrapped or treated as an error.
    EXPECT_FALSE(s.hasPermissionAt(-1));
    EXPECT_FALSE(s.hasPermissionAt(64));
}

TEST(StaffPermissionCheck, OrderPageLevel)
{
    struct Case {
        Json level;
        bool orderPage;
        bool fullAccess;
    };
    // Position 39 needs a level above zero, while 40 needs exactly 2. Level 3 therefore opens 39
    // but not 40, which a "2 or higher" comparison would get wrong.
    const Case cases[] = {
        {0, false, false}, {1, true, false},   {2, true, true},
        {3, true, false},  {-1, false, false}, {nullptr, false, false},  // no level: refused
    };
    for (const auto& c : cases) {
        const Staff s = staffWith({{"accessOrdersPage", c.level}, {"takeOrder", true}});
        EXPECT_EQ(s.hasPermissionAt(39), c.orderPage) << c.level.dump();
        EXPECT_EQ(s.hasPermissionAt(40), c.fullAccess) << c.level.dump();
    }
}

TEST(StaffPermissionCheck, OnlyTheFirstStaffTypeCountsAndNoneMeansNothing)
{
    // Permissions are not merged across entries: the second type grants positions 0 and 5, yet the
    // first one decides and refuses both.
    const Staff later = staffWith({{"takeOrder", false}}, {{"takeOrder", true}, {"voidOrders", true}});
    EXPECT_FALSE(later.hasPermissionAt(0));
    EXPECT_FALSE(later.hasPermissionAt(5));

    // A null first type is not skipped in favour of the next entry. The second entry here would
    // grant 0, 39 and 40, so any true answer means the lookup moved past the first.
    const Staff noType = Staff::fromJson(parse(R"({"id":4,"permissionsList":[
        {"staffId":4,"staffTypeID":1,"staffType":null},
        {"staffId":4,"staffTypeID":2,"staffType":{"takeOrder":true,"accessOrdersPage":2}}]})"));
    const Staff noEntries = Staff::fromJson(parse(R"({"id":5})"));
    for (int p = 0; p < 64; ++p) {
        EXPECT_FALSE(noType.hasPermissionAt(p)) << p;
        EXPECT_FALSE(noEntries.hasPermissionAt(p)) << p;
    }
    EXPECT_EQ(noType.firstStaffType(), nullptr);
}

TEST(StaffPermissionCheck, TableSideTakesTheFirstMemberWhoseFirstTypeTakesOrders)
{
    QList<Staff> staffs;
    staffs << staffWith({{"takeOrder", false}}, {{"takeOrder", true}});  // only a later type grants it
    staffs << Staff::fromJson(parse(R"({"id":2})"));
    Staff taker = staffWith({{"takeOrder", true}});
    // staffWith gives its members id 1, so the expected one needs a different id to be told apart
    // from the first.
    taker.id = 3;
    staffs << taker;
    const Staff* picked = Staff::firstOrderTaker(staffs);
    ASSERT_NE(picked, nullptr);
    EXPECT_EQ(picked->id, 3);
    EXPECT_EQ(Staff::firstOrderTaker({}), nullptr);
}

TEST(StaffPasscode, OneMemberPerPasscodeAndNeverAnEmptyOne)
{
    // Members 2 and 3 share a passcode on purpose: an ambiguous match must return null rather than
    // whoever comes first. Members 4 and 5 cover an empty and an absent passcode.
    const auto staffs = QList<Staff>{
        Staff::fromJson(parse(R"({"id":1,"posPin":"1234"})")),
        Staff::fromJson(parse(R"({"id":2,"posPin":"5555"})")),
        Staff::fromJson(parse(R"({"id":3,"posPin":"5555"})")),
        Staff::fromJson(parse(R"({"id":4,"posPin":""})")),
        Staff::fromJson(parse(R"({"id":5})")),
    };
    const Staff* ann = Staff::findByPin(staffs, QStringLiteral("1234"));
    ASSERT_NE(ann, nullptr);
    EXPECT_EQ(ann->id, 1);
    // Matching is exact, with no prefix match and no trimming, so "123", "12345" and "1234 " all
    // fail. The text "null" must not match the member without a passcode.
    for (const char* typed : {"5555", "", "123", "12345", "1234 ", "null"}) {
        EXPECT_EQ(Staff::findByPin(staffs, QString::fromUtf8(typed)), nullptr) << typed;
    }
    // matchesPin has to refuse empty input by itself, because comparing an empty stored passcode
    // with empty text would otherwise succeed.
    EXPECT_FALSE(staffs[3].matchesPin(QString()));
    EXPECT_FALSE(staffs[4].matchesPin(QString()));
}

TEST(StaffPasscode, NeverInTheTextForm)
{
    // Text forms tend to end up in logs, so neither the passcode nor its key may appear there,
    // while the nickname shows that the text is not simply empty.
    const auto s = Staff::fromJson(parse(R"({"id":1,"nickName":"Ann","posPin":"908172"})"));
    EXPECT_FALSE(s.toString().contains(QStringLiteral("908172")));
    EXPECT_FALSE(s.toString().contains(QStringLiteral("posPin")));
    EXPECT_TRUE(s.toString().contains(QStringLiteral("Ann")));
    EXPECT_EQ(s.toJson()["posPin"], "908172");  // the configuration document keeps it
}

TEST(Staff, EqualityFollowsListOrder)
{
    // The same two entries in swapped order make unequal members. This matters because the first
    // entry decides the permissions.
    const char* a = R"({"id":1,"permissionsList":[{"staffTypeID":1},{"staffTypeID":2}]})";
    const char* b = R"({"id":1,"permissionsList":[{"staffTypeID":2},{"staffTypeID":1}]})";
    EXPECT_EQ(Staff::fromJson(parse(a)), Staff::fromJson(parse(a)));
    EXPECT_FALSE(Staff::fromJson(parse(a)) == Staff::fromJson(parse(b)));
    // Reading does not convert between kinds: a quoted number is no id, and 1 is no boolean.
    EXPECT_THROW(Staff::fromJson(parse(R"({"id":"7"})")), JsonReadError);
    EXPECT_THROW(StaffType::fromJson(parse(R"({"takeOrder":1})")), JsonReadError);
}

}  // namespace

namespace {

TEST(StaffPermissionCheck, NamedPermissionsReadTheirOwnFlags)
{
    // Neighbouring flags get opposite values, so a name wired to the wrong one shows up: closeOut
    // is true beside closeOutHistory false, and viewTransactions true beside viewAllTransactions
    // false.
    const Staff s = staffWith({{"closeOut", true},
                               {"closeOutHistory", false},
                               {"viewTransactions", true},
                               {"viewAllTransactions", false},
                               {"exitPos", true},
                               {"barTab", true},
                               {"changeItemInfo", true},
                               {"discountEmployee", true},
                               {"giftCardSell", true}});
    EXPECT_TRUE(s.hasPermission(StaffPermission::closeOutAccess));
    EXPECT_FALSE(s.hasPermission(StaffPermission::reserved17));
    EXPECT_TRUE(s.hasPermission(StaffPermission::viewTransactions));
    EXPECT_FALSE(s.hasPermission(StaffPermission::reserved22));
    EXPECT_TRUE(s.hasPermission(StaffPermission::reserved10));
    EXPECT_TRUE(s.hasPermission(StaffPermission::giftCardSell));
    // These names are refused although exitPos, barTab, changeItemInfo and discountEmployee are
    // true in the record. The discountEmployee flag is answered through reserved10 above, not
    // through employeeDiscount.
    for (auto p : {StaffPermission::employeeDiscount, StaffPermission::changeItemInfo, StaffPermission::barTab,
                   StaffPermission::cardOrder, StaffPermission::exitPos}) {
        EXPECT_FALSE(s.hasPermission(p)) << static_cast<int>(p);
    }
}

}  // namespace
