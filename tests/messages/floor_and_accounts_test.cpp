/*
 * Covers floor sections with their tables and orders, gift cards, house accounts, delivery
 * dispatch and reservations. Each group reads short JSON texts or builds objects directly, then
 * checks fields, written keys and failures. Tables are held through shared pointers, which affects
 * both editing and equality. Several cases also check that log text leaves out card digits or
 * personal details.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "models/general/floor_section/floor_section.h"
#include "models/general/gift_card/gift_card.h"
#include "models/general/house_account/house_account.h"
#include "models/general/reservation/reservation.h"
#include "models/service/delivery_dispatch/delivery_dispatch.h"

namespace {

TEST(FloorSection, SecondIdentifierKeysAndWriting)
{
    struct Case {
        const char* json;
        std::optional<QString> company;
    };
    // companyId wins whenever it holds a value, whichever key comes first in the text. companyID
    // is used when the other is absent or null, so the second case gives C2 and the fourth gives
    // C1. Writing then uses companyId alone.
    const Case cases[] = {
        {R"({"companyID":"C2"})", QString("C2")},
        {R"({"companyId":null,"companyID":"C2"})", QString("C2")},
        {R"({"companyId":"C1","companyID":"C2"})", QString("C1")},
        {R"({"companyID":"C2","companyId":"C1"})", QString("C1")},
        {R"({"companyId":null})", std::nullopt},
    };
    for (const auto& k : cases) {
        const auto s = FloorSection::fromJson(Json::parse(k.json));
        EXPECT_EQ(s.companyId, k.company) << k.json;
        const Json out = s.toJson();
        EXPECT_FALSE(out.contains("companyID"));
        EXPECT_EQ(out.size(), 12u);
    }
    // table types have no second keys
    EXPECT_FALSE(FloorSectionTableType::fromJson(Json::parse(R"({"companyID":"C"})")).companyId.has_value());
}

TEST(FloorSection, TablesReadAndRoundTrip)
{
    const Json in = Json::parse(R"({"id":"s1","orderIndex":2.9,"width":300,"tableList":[
        {"id":"t1","sectionID":"s1","tableTypeID":"tt","sectionObjectID":3,"seatTime":null,
         "tableType":{"id":"tt","name":"Booth"},"chairs":[{"x":1},2],
         "orderList":[{"orderId":"o1","seatTime":"2024-03-05T18:00:00","floorTable":{"id":"t1"}}]}],
        "decorationList":[{"sectionObjectID":17,"color":"#FF0000"}]})");
    auto s = FloorSection::fromJson(in);
    EXPECT_EQ(s.orderIndex, 2);
    EXPECT_EQ(s.toJson()["width"].dump(), "300.0");
    ASSERT_EQ(s.tableList.size(), 1);
    // Tables sit behind pointers while decorations are plain values, hence the dereference here.
    // The reference stays valid only as long as s keeps that table.
    const auto& t = *s.tableList[0];
    EXPECT_EQ(t.sectionId, "s1");
    EXPECT_EQ(t.tableTypeId, "tt");
    EXPECT_EQ(t.sectionObjectId, 3);
    EXPECT_FALSE(t.seatTime.has_value());
    EXPECT_EQ(s.decorationList[0].sectionObjectId, 17);
    const Json table = t.toJson();
    EXPECT_EQ(table.size(), 25u);
    EXPECT_TRUE(table["seatTime"].is_null());
    EXPECT_EQ(table["tableType"].dump(), R"({"id":"tt","companyId":null,"branchId":null,"name":"Booth"})");
    // Chairs pass through as raw JSON, so an object and a bare number can share the list
    // unchanged.
    EXPECT_EQ(table["chairs"], in["tableList"][0]["chairs"]);
    EXPECT_EQ(table["orderList"][0].size(), 16u);
    // the editor edits tables in place and adds new ones to a section read without any
    auto empty = FloorSection::fromJson(Json::object());
    // t is copied into a new object, so setting x below alters the copy and leaves the table in s
    // as it was read.
    empty.tableList.push_back(std::make_shared<FloorSectionTable>(t));
    empty.tableList[0]->x = 12.5;
    EXPECT_EQ(empty.toJson()["tableList"][0]["x"].dump(), "12.5");
    EXPECT_EQ(FloorSection::fromJson(s.toJson()).toJson().dump(), s.toJson().dump());
}

TEST(FloorSection, BadValuesFail)
{
    // A list entry must be an object, so null and 1 both fail, and an error deep in a table fails
    // the whole section. The number 1 is not accepted as a boolean.
    for (const char* text : {R"({"tableList":[null]})", R"({"tableList":[1]})", R"({"name":5})",
                             R"({"tableList":[{"seatTime":"yesterday"}]})", R"({"tableList":[{"hasQROrder":1}]})"}) {
        EXPECT_THROW(FloorSection::fromJson(Json::parse(text)), JsonReadError) << text;
    }
}

TEST(FloorSectionTableOrder, NestedTableComparesByIdentity)
{
    // Both tables have the same default content, so a and b can differ only because the pointers
    // are compared. Sharing one pointer makes them equal.
    FloorSectionTableOrder a, b;
    a.floorTable = std::make_shared<FloorSectionTable>();
    b.floorTable = std::make_shared<FloorSectionTable>();
    EXPECT_FALSE(a == b);
    b.floorTable = a.floorTable;
    EXPECT_TRUE(a == b);
}

TEST(GiftCard, DefaultsAndNumbers)
{
    // The whole-valued 7.0 is accepted for an integer field and written as 7, while the integer
    // balance 25 is written as 25.0.
    const auto g = GiftCard::fromJson(Json::parse(R"({"cardNumber":"6000123412341234","balance":25,"issuedBy":7.0})"));
    EXPECT_EQ(g.companyID, "");
    EXPECT_EQ(g.issuedBy, 7);
    EXPECT_EQ(g.toJson().dump(),
              R"({"cardNumber":"6000123412341234","companyID":"","balance":25.0,"issuedBy":7,"issuedDate":null})");
    // The searched digits are the first eight of the card number, which must not reach the log
    // text.
    EXPECT_FALSE(g.toString().contains("60001234"));
}

TEST(HouseAccount, DefaultsDifferBetweenSummaryAndDetails)
{
    const auto dto = HouseAccountDTO::fromJson(Json::object());
    EXPECT_EQ(dto.toJson().dump(), R"({"customerId":"","houseAccountNumber":"","creditLimit":0.0,"currentBalance":0.0,)"
                                   R"("currentAvailableCredit":0.0,"customerName":"","email":"","phones":[]})");
    // An absent phone list stays null in this type, whereas the one above turns it into an empty
    // list.
    EXPECT_TRUE(HouseAccountInfo::fromJson(Json::object()).toJson()["phones"].is_null());
    EXPECT_EQ(HouseAccountInfo::fromJson(Json::object()).toJson().size(), 20u);
    const auto h = HouseAccountHistory::fromJson(Json::parse(R"({"transactionType":2.0})"));
    EXPECT_EQ(h.transactionType, 2);
    EXPECT_EQ(h.transactionLocation, "N/A");
    // One entry that is not a string fails the whole list; it is neither skipped nor converted.
    EXPECT_THROW(HouseAccountDTO::fromJson(Json::parse(R"({"phones":["1",2]})")), JsonReadError);
    const auto two = HouseAccountDTO::fromJson(Json::parse(R"({"phones":["555","666"]})"));
    // The newline goes between numbers only, so an empty list gives an empty string.
    EXPECT_EQ(two.getPhoneString(), "555\n666");
    EXPECT_EQ(dto.getPhoneString(), "");
}

TEST(DeliveryDispatch, AcceptanceAlwaysWritesNestedObjects)
{
    // Address, coordinates and payment are never set here, yet each is written as an object filled
    // with empty strings and zeros, not as null.
    DispatchAcceptQuote q;
    q.id = "o1";
    DispatchItem item;
    item.id = 4;
    item.basePrice = item.price = 3.5;
    q.orderItems = {item};
    const Json out = q.toJson();
    EXPECT_EQ(out.size(), 14u);
    EXPECT_EQ(out["coordinates"].dump(), R"({"longitude":0.0,"latitude":0.0})");
    EXPECT_EQ(out["deliveryAddress"].dump(), R"({"address1":"","address2":"","city":"","state":"","zipcode":""})");
    EXPECT_EQ(out["payment"].dump(), R"({"type":"","prepaidAmount":0.0})");
    // Writing does not work out a total: the item has a price of 3.5, but its unset total stays
    // 0.0.
    EXPECT_EQ(out["orderItems"][0]["total"].dump(), "0.0");
    EXPECT_TRUE(out.contains("pickUpDate"));
}

TEST(DeliveryDispatch, StatusReading)
{
    const auto s = DispatchStatus2::fromJson(Json::parse(R"({"channelOrderId":"o1"})"));
    EXPECT_FALSE(s.courier.has_value());
    EXPECT_TRUE(s.toJson()["courier"].is_null());
    // 76.0 is a whole number and reads as 76, while the quoted "76" below is refused. An absent
    // courier is allowed, but one that is present must be an object with valid fields.
    EXPECT_EQ(DispatchStatus2::fromJson(Json::parse(R"({"courier":{"status":76.0}})")).courier->status, 76);
    for (const char* text : {R"({"courier":"x"})", R"({"courier":{"status":"76"}})", R"({"orderId":1})",
                             R"({"courier":{"pickupTime":"soon"}})"}) {
        EXPECT_THROW(DispatchStatus2::fromJson(Json::parse(text)), JsonReadError) << text;
    }
}

TEST(Reservation, ReadingAndShortId)
{
    const Json in = Json::parse(R"({"id":"3f2a9c1e-77b0-4d1e-9a5b-0c1d2e3f4a5b","reservationTime":"2026-03-05T19:30:00",
        "name":"Jane Guest","customerPhone":"5550100","customerEmail":"jane@example.com","status":"Completed",
        "auditRecords":[{"oldValue":12,"newValue":"14"}]})");
    const auto r = Reservation::fromJson(in);
    // The short form drops hyphens, takes at most eight characters and upper-cases them. An
    // identifier that is too short is not padded, so q-7r gives Q7R.
    EXPECT_EQ(ReservationDisplayX::shortId(r), "3F2A9C1E");
    // A status of Completed satisfies none of the three checks, isCompleted included.
    EXPECT_FALSE(ReservationDisplayX::isCompleted(r) || ReservationDisplayX::isNew(r) ||
                 ReservationDisplayX::isCancelled(r));
    const Json out = r.toJson();
    EXPECT_EQ(out.size(), 21u);
    EXPECT_EQ(out["deposit"].dump(), "0.0");
    // Audit values keep their JSON kind, so the number 12 and the string "14" are written back
    // differently.
    EXPECT_EQ(out["auditRecords"][0]["oldValue"].dump(), "12");
    EXPECT_EQ(out["auditRecords"][0]["newValue"].dump(), R"("14")");
    // the log form names the reservation by identifier only
    const QString text = r.toString();
    EXPECT_TRUE(text.contains("3f2a9c1e"));
    // The 14 comes from the audit record, so those values must stay out of the log as well. The
    // check relies on the fixture's id containing none of these strings.
    for (const char* personal : {"Jane", "5550100", "jane@", "14"}) EXPECT_FALSE(text.contains(personal)) << personal;

    Reservation shortOne;
    shortOne.id = "q-7r";
    EXPECT_EQ(ReservationDisplayX::shortId(shortOne), "Q7R");
    shortOne.id = "";
    EXPECT_EQ(ReservationDisplayX::shortId(shortOne), "");
    EXPECT_TRUE(Reservation::fromJson(Json::parse(R"({"reservationTime":"2026-03-05T19:30:00Z"})"))
                    .toJson()["auditRecords"]
                    .is_null());
}

TEST(Reservation, TimeIsRequiredAndStrict)
{
    // reservationTime is the one key a reservation cannot do without: missing, null, numeric and
    // slash-formatted values all fail. The last text has a valid time and fails on its audit entry
    // instead.
    for (const char* text : {R"({})", R"({"reservationTime":null})", R"({"reservationTime":5})",
                             R"({"reservationTime":"03/05/2026 19:30:00"})",
                             R"({"reservationTime":"2026-03-05T19:30:00","auditRecords":[1]})"}) {
        EXPECT_THROW(Reservation::fromJson(Json::parse(text)), JsonReadError) << text;
    }
}

}  // namespace
