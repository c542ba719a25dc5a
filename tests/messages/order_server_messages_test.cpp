/*
 * Checks the messages exchanged for notifications, order summaries, printing, order lines, delayed
 * items, card payments, payouts, shifts and reservations. Many cases fix the exact JSON text or
 * number of keys, because field names and written keys do not always agree. Others follow small
 * amounts through the totals, merges and batch sums, where the choice of rows matters more than
 * the arithmetic. Defaults vary from type to type, with an absent value becoming empty, zero or
 * null, so each is tested on its own.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "models/dto/udp/udp_notification.h"
#include "models/orvo/order_detail/delay_send.h"
#include "models/orvo/order_detail/order_detail_req_body.h"
#include "models/orvo/order_detail/order_history.h"
#include "models/orvo/order_detail/update_detail_request.h"
#include "models/orvo/payment/cc_transaction_response.h"
#include "models/orvo/payment/payment_response.h"
#include "models/orvo/payout/payout.h"
#include "models/orvo/print/print_request.h"
#include "models/orvo/reservation/reservation_requests.h"
#include "models/orvo/shift/shift.h"
#include "models/orvo/summary/summary_order.h"

namespace {

TEST(UDPNotification, WireFormRoundTrip)
{
    // The output must equal this text character for character, including all six digits of the
    // fractional second. An UpdateType such as SOMETHING_NEW is carried as plain text and not
    // rejected.
    const char* text = R"({"CompanyID":"C1","Targets":["pos-1","pos-2"],"UpdateType":"SOMETHING_NEW","Data":"",)"
                       R"("Beep":false,"Timestamp":"2024-03-05T10:20:30.123456Z"})";
    const auto n = UDPNotification::fromJson(Json::parse(text));
    EXPECT_EQ(n.Targets, (QList<QString>{"pos-1", "pos-2"}));
    EXPECT_EQ(n.Beep, false);
    EXPECT_EQ(n.toJson().dump(), text);
    const auto bare =
        UDPNotification::fromJson(Json::parse(R"({"CompanyID":"C1","Targets":[],"UpdateType":"ORDER","Data":"x"})"));
    EXPECT_TRUE(bare.Targets.isEmpty());
    EXPECT_EQ(bare.toJson().dump(),
              R"({"CompanyID":"C1","Targets":[],"UpdateType":"ORDER","Data":"x","Beep":null,"Timestamp":null})");
}

TEST(UDPNotification, MissingOrWrongKeysFail)
{
    // The first text shows that companyId is not accepted in place of CompanyID. An empty Targets
    // list is valid, but a null or missing one is not. Beep and Timestamp may be left out, yet
    // must have the right kind when present.
    for (const char* text : {
             R"({"companyId":"C1","Targets":[],"UpdateType":"ORDER","Data":""})",
             R"({"CompanyID":"C1","UpdateType":"ORDER","Data":""})",
             R"({"CompanyID":"C1","Targets":null,"UpdateType":"ORDER","Data":""})",
             R"({"CompanyID":"C1","Targets":[1],"UpdateType":"ORDER","Data":""})",
             R"({"CompanyID":"C1","Targets":[],"UpdateType":"ORDER"})",
             R"({"CompanyID":"C1","Targets":[],"UpdateType":"ORDER","Data":"","Beep":"yes"})",
             R"({"CompanyID":"C1","Targets":[],"UpdateType":"ORDER","Data":"","Timestamp":"now"})",
         }) {
        EXPECT_THROW(UDPNotification::fromJson(Json::parse(text)), JsonReadError) << text;
    }
}

TEST(SummaryOrder, RowsAndPrintedTotals)
{
    const auto empty = SummaryOrder::fromJson(Json::object());
    EXPECT_EQ(empty.toJson().size(), 21u);
    EXPECT_EQ(empty.getCashTotal(), 0.0);
    EXPECT_EQ(SummaryOrder::fromJson(Json::parse(R"({"guestNum":2.7})")).guestNum, 2);
    EXPECT_THROW(SummaryOrder::fromJson(Json::parse(R"({"paymentsDic":{"cash":"5"}})")), JsonReadError);
    EXPECT_THROW(SummaryOrder::fromJson(Json::parse(R"({"orders":[3]})")), JsonReadError);

    // Amounts come from paymentsDic, not from the payments list. Credit is 10 + 12 + 30 = 52: row
    // 3 names credit twice but counts its 30 once, and the void row 4 is left out.
    const Json rows = Json::parse(R"([
        {"orderNumber":"1","orderStatus":"paid","total":10,"payments":["credit"],"paymentsDic":{"credit":10}},
        {"orderNumber":"2","orderStatus":"paid","total":20,"payments":["credit","cash"],"paymentsDic":{"credit":12,"cash":8}},
        {"orderNumber":"3","orderStatus":"paid","total":30,"payments":["credit","credit"],"paymentsDic":{"credit":30}},
        {"orderNumber":"4","orderStatus":"void","total":40,"payments":["credit"],"paymentsDic":{"credit":40}},
        {"orderNumber":"5","orderStatus":"combined","total":50,"payments":["cash"],"paymentsDic":{"cash":50}},
        {"orderNumber":"6","orderStatus":"paid","orders":[{"server":"A","total":3},{"server":"B","total":4}],
         "payments":["cash"],"paymentsDic":{"cash":7}},
        {"orderNumber":"7","orderStatus":"open","orders":[{"server":"C"}]}])");
    QList<SummaryOrder> list;
    for (const auto& r : rows) list.push_back(SummaryOrder::fromJson(r));
    // every order's card amount counts, as cash does
    EXPECT_DOUBLE_EQ(PrintOrderSummaryReq::creditTotal(list), 52.0);
    // Cash is 8 from row 2 plus 7 from row 6. The 50 of row 5 is left out because that order was
    // combined.
    EXPECT_DOUBLE_EQ(PrintOrderSummaryReq::cashTotal(list), 15.0);

    // Void and combined orders get no line. Row 6 has two sub-orders and becomes 6-1 and 6-2, each
    // with its own server; row 7 has a single one and keeps its plain number.
    const auto lines = PrintOrderSummaryReq::buildDetails(list);
    QStringList numbers;
    for (const auto& l : lines) numbers << l.orderNumber;
    EXPECT_EQ(numbers, (QStringList{"1", "2", "3", "6-1", "6-2", "7"}));
    EXPECT_EQ(lines[3].server, "A");
    EXPECT_EQ(lines[1].payment, "credit, cash");

    PrintOrderSummaryReq req;
    // The key is void, which is a C++ keyword and cannot name a field, so the two names differ.
    // The log text uses the field name.
    req.printOrderSummaryReqVoid = 40;
    req.details = lines;
    const Json out = req.toJson();
    EXPECT_EQ(out["void"].dump(), "40.0");
    EXPECT_TRUE(out["staff"].is_null());
    EXPECT_EQ(out["details"][0].size(), 8u);
    EXPECT_TRUE(req.toString().contains("printOrderSummaryReqVoid: 40.0"));
}

TEST(SummaryData, CopyWithKeepsUnnamedParts)
{
    SummaryData d;
    d.summary = Summary{};
    d.summary->allOrderCount = 3;
    d.payouts = QList<Payout>{Payout{}};
    // An unset argument means keep, not clear: the summary is passed as nullopt and the payouts
    // are omitted, and both survive while orders is replaced. A part therefore cannot be emptied
    // by passing nullopt.
    const auto next = d.copyWith(std::nullopt, QList<SummaryOrder>{SummaryOrder{}});
    EXPECT_EQ(next.summary, d.summary);
    EXPECT_EQ(next.payouts, d.payouts);
    EXPECT_EQ(next.orders->size(), 1);
    EXPECT_EQ(Summary{}.toJson().size(), 17u);
}

TEST(PrinterMapper, SizesKeepTheirMillimetres)
{
    const auto m = PrinterMapper::fromJson(Json::parse(R"({"heightmm":79.9})"));
    EXPECT_EQ(m.heightmm, 79);
    EXPECT_EQ(m.printerId, "");
    EXPECT_EQ(PrinterMapper::fromJson(Json::object()).toJson().dump(),
              R"({"printerId":"","printerIp":"","heightmm":0,"widthmm":0,"beeps":0,"commandSet":""})");
    struct Case {
        std::optional<double> size;
        int mm;
    };
    // The cases fit 25 millimetres to one unit of size, with the fraction cut off: 3.15 times 25
    // is 78.75 and gives 78. In double arithmetic 1.16 times 25 lands just below 29, so a bare
    // truncation would give 28; the expected 29 guards against that. An absent size counts as 0.
    for (const auto& k :
         {Case{3.2, 80}, Case{3.15, 78}, Case{2.32, 58}, Case{1.16, 29}, Case{std::nullopt, 0}, Case{0.0, 0}})
        EXPECT_EQ(PrinterMapper::toMillimetres(k.size), k.mm);
    // a size read back from the server and saved again keeps its millimetres
    for (int mm : {48, 58, 72, 76, 80, 210, 297})
        EXPECT_EQ(PrinterMapper::toMillimetres(PrinterMapper::fromMillimetres(mm)), mm) << mm;
    EXPECT_THROW(PrinterMapper::fromJson(Json::parse(R"({"widthmm":"80"})")), JsonReadError);
    // A value that is not a string is replaced by a fixed text; the 5 is not converted to "5".
    EXPECT_EQ(RegistryKeyValuePair::fromValue("Port", QVariant(5)).data, "Non-string content.");
    EXPECT_EQ(RegistryKeyValuePair::fromValue("Id", QVariant(QString("123"))).data, "123");
    EXPECT_EQ((PrintRequest{"10.0.0.5", "p1", std::nullopt}.toJson().dump()),
              R"({"printerIp":"10.0.0.5","printerId":"p1","content":null})");
}

TEST(OrderDetailReqBody, TotalsAndWriting)
{
    OrderDetailReqBody body;
    body.quantity = 3;
    body.basePrice = 10.0;
    body.menuId = 1;
    body.menuItemId = 2;
    body.modifierList = {OrderDetailReqBodyModifier{5, 1, std::nullopt, 1.5}};
    OrderDetailReqBodyComboDetail combo;
    combo.basePrice = 2.0;
    combo.quantity = 2;
    body.comboDetailsList = {combo};
    // The total is for one unit: 10 for the base, 1.5 for the modifier and 2 times 2.0 for the
    // combo make 15.5. The body's own quantity of 3 is not multiplied in.
    EXPECT_DOUBLE_EQ(body.calculateTotal(), 15.5);
    EXPECT_DOUBLE_EQ(body.calculateTotal(12.0), 17.5);
    // An argument replaces the stored value for this call. Passing an empty modifier list
    // therefore removes the 1.5 and gives 14, whereas nullopt keeps the stored base price.
    EXPECT_DOUBLE_EQ(body.calculateTotal(std::nullopt, QList<OrderDetailReqBodyModifier>{}), 14.0);
    // A quantity of 0 is a real value here and not a sign to use the stored 2, so the result is 0.
    EXPECT_DOUBLE_EQ(combo.calculateTotal(std::nullopt, std::nullopt, 0), 0.0);
    const Json out = body.toJson();
    EXPECT_EQ(out.size(), 13u);
    // These fields serve the local calculation and are not sent. The modifier's own total is
    // likewise missing from its written form below.
    for (const char* key : {"total", "basePrice", "menuId", "menuItemId"}) EXPECT_FALSE(out.contains(key)) << key;
    EXPECT_EQ(out["seat"], 0);
    EXPECT_EQ(out["specialRequestList"].dump(), "[]");
    EXPECT_EQ(out["comboDetailsList"][0]["weight"].dump(), "0.0");
    EXPECT_EQ(out["modifierList"][0].dump(), R"({"modifierId":5,"quantity":1,"priceOverride":null})");

    CreateOrderRequest create;
    create.orderType = "stay";
    EXPECT_EQ(create.toJson()["guests"], 1);
    EXPECT_EQ(create.toJson()["delivery_fee"].dump(), "0.0");
    FullDetailRequest full;
    const Json f = full.toJson();
    for (const char* key : {"name", "weight", "priceOverride"}) EXPECT_TRUE(f[key].is_null()) << key;
    EXPECT_TRUE(f.contains("menuItemID") && f.contains("variantID") && f.contains("menuID"));
}

TEST(FullDetailRequest, MergesRowsOfTheSameOption)
{
    // Rows with the same modifierId fold into the first one seen, so option 5 stays ahead of
    // option 6. Its quantity becomes 1 + 2 = 3 and it keeps the order index 0 of its first row,
    // not the 3 of the later one.
    const QList<OrderDetailReqBodyModifier> rows{
        {5, 1, std::nullopt, 0.1, 0}, {6, 1, std::nullopt, std::nullopt, 1}, {5, 2, std::nullopt, 0.2, 3}};
    const auto merged = FullDetailRequest::mergeModifiers(rows);
    ASSERT_EQ(merged.size(), 2);
    EXPECT_EQ(merged[0].modifierId, 5);
    EXPECT_EQ(merged[0].quantity, 3);
    EXPECT_EQ(merged[0].orderIndex, 0);
    // The comparison is exact on purpose. In doubles 0.1 + 0.2 gives 0.30000000000000004, so this
    // passes only if the merged total is rounded.
    EXPECT_EQ(*merged[0].total, 0.3);
    // A row without a total ends up with 0.0 after merging, not unset.
    EXPECT_EQ(*merged[1].total, 0.0);
}

TEST(LineEdits, WireKeys)
{
    EXPECT_EQ(UpdateDetailRequest{}.toJson().size(), 19u);
    OrderTransferDetailRequest transfer;
    transfer.transferOrderID = "o2";
    transfer.transferedItems = {"d1"};
    // The key is spelled transferedItems on the wire, like the field. A list left empty is still
    // written as [].
    EXPECT_EQ(transfer.toJson().dump(), R"({"transferOrderID":"o2","transferedItems":["d1"],"receivedItems":[]})");
    EXPECT_EQ(BreakLineRequest{}.toJson().dump(), R"({"detailId":null,"seat":0})");
    EXPECT_EQ(DeleteItemRequest{}.toJson().dump(), R"({"detailIDs":null,"deletedBy":null,"deleteReason":null})");
}

TEST(DelaySend, CategoriesSortedAndOnlyChangesSent)
{
    DelaySendItemList list;
    // Drinks is added first but must come out second, as categories are ordered by name. The
    // second Drinks entry joins the existing category, and adding does not mark an entry as
    // changed.
    list.add("Drinks", DelaySendReq{std::nullopt, QString(""), "d1", 1, "Cola"});
    list.add("Appetizers", DelaySendReq{std::nullopt, QString("hold"), "d2", 2, "Wings"});
    list.add("Drinks", DelaySendReq{std::nullopt, QString("sent"), "d3", 1, "Tea"});
    ASSERT_EQ(list.menuCategories.size(), 2);
    EXPECT_EQ(list.menuCategories[0].name, "Appetizers");
    EXPECT_EQ(list.menuCategories[1].list.size(), 2);
    EXPECT_TRUE(list.dirtyEntries().isEmpty());

    // Entries are picked by detailId and replaced by what the function returns. withDelay sets the
    // time and drops the earlier hold type; cleared sets the type to clear and leaves no time.
    // Both mark the entry as changed, while the untouched d1 is not reported.
    list.apply({"d2"}, [](const DelaySendReq& r) { return r.withDelay(15); });
    list.apply({"d3"}, [](const DelaySendReq& r) { return r.cleared(); });
    const auto dirty = list.dirtyEntries();
    ASSERT_EQ(dirty.size(), 2);
    // Changed entries come out in category order, so d2 from Appetizers precedes d3 from Drinks.
    EXPECT_EQ(dirty[0].toJson().dump(),
              R"({"delayTime":15,"delayType":null,"detailId":"d2","quantity":2,"name":"Wings","isDirty":true})");
    EXPECT_EQ(dirty[1].toJson()["delayType"], "clear");
    EXPECT_TRUE(dirty[1].toJson()["delayTime"].is_null());
}

TEST(OrderDetailHistory, SecondKeysAndRequiredKeys)
{
    const char* base = R"("id":"d","modelType":"detail","objectInMenuId":1,"quantity":2,"children":[])";
    struct Case {
        std::string extra;
        std::optional<int> variant;
    };
    // variantId is preferred and variantID fills in when it is absent or null: the cases give 5, 5
    // and 3. Only variantId is written back, which is why the row still survives a round trip.
    for (const auto& k : {Case{R"("variantID":5)", 5}, Case{R"("variantId":null,"variantID":5)", 5},
                          Case{R"("variantId":3,"variantID":5)", 3}}) {
        const auto row = OrderDetailHistory::fromJson(Json::parse("{" + std::string(base) + "," + k.extra + "}"));
        EXPECT_EQ(row.variantId, k.variant) << k.extra;
        EXPECT_FALSE(row.toJson().contains("variantID"));
        EXPECT_EQ(OrderDetailHistory::fromJson(row.toJson()), row);
    }
    // The second spelling is enough to satisfy a required key.
    EXPECT_EQ(OrderDetailHistory::fromJson(
                  Json::parse(R"({"id":"d","modelType":"m","objectInMenuID":9,"quantity":1,"children":[]})"))
                  .objectInMenuId,
              9);
    // Each text breaks one requirement: no id, no children, null children, and no menu object
    // under either spelling. An empty children list would be accepted, as the rows above show.
    for (const char* text : {R"({"modelType":"m","objectInMenuId":1,"quantity":1,"children":[]})",
                             R"({"id":"d","modelType":"m","objectInMenuId":1,"quantity":1})",
                             R"({"id":"d","modelType":"m","objectInMenuId":1,"quantity":1,"children":null})",
                             R"({"id":"d","modelType":"m","quantity":1,"children":[]})"}) {
        EXPECT_THROW(OrderDetailHistory::fromJson(Json::parse(text)), JsonReadError) << text;
    }
    const auto h = OrderHistory::fromJson(
        Json::parse(R"({"totalAmount":12,"sequenceNumber":7.9,"created":"2024-03-05T10:20:30Z"})"));
    EXPECT_EQ(h.sequenceNumber, 7);
    EXPECT_EQ(h.toJson()["totalAmount"].dump(), "12.0");
    EXPECT_EQ(h.toJson()["created"], "2024-03-05T10:20:30.000Z");
}

TEST(CcTransaction, EmptyReadsAndTerminalStatus)
{
    // Nothing is required here, but absent fields differ: the reference number becomes empty, the
    // tax amount stays unset and transactionInfo is written as {} instead of null.
    const auto t = CcTransactionResponse::fromJson(Json::object());
    EXPECT_EQ(t.posReferenceNumber, "");
    EXPECT_FALSE(t.taxAmount.has_value());
    const Json out = t.toJson();
    EXPECT_EQ(out.size(), 39u);
    EXPECT_EQ(out["transactionInfo"].dump(), "{}");
    EXPECT_TRUE(out.contains("POSReferenceNumber") && out.contains("RefNum"));
    EXPECT_TRUE(TransactionResponse::fromJson(Json::object()).toJson()["saleAmount"].is_null());
    EXPECT_THROW(CcTransactionResponse::fromJson(Json::parse(R"({"transactionInfo":{"n":1}})")), JsonReadError);

    struct Case {
        std::optional<QString> status;
        const char* expected;
    };
    // A missing status is taken as Approved; a given one passes through unchanged, so a declined
    // payment stays declined.
    for (const auto& k : {Case{std::nullopt, "Approved"}, Case{QString("Declined"), "Declined"},
                          Case{QString("Pending Adjust"), "Pending Adjust"}}) {
        PaymentResponse r;
        r.status = k.status;
        // An unreadable time must not make the conversion throw; the result just has no time. This
        // is more lenient than the JSON readers, which reject bad dates.
        r.transactionTime = "not a date";
        r.ecrRefNum = "E1";
        r.transactionNumber = "T9";
        r.feeAmount = 0.5;
        const auto made = CcTransactionResponse::fromPaymentResponse(r);
        EXPECT_EQ(made.status, k.expected);
        EXPECT_FALSE(made.transactionTime.has_value());
        // Names change in the conversion: ecrRefNum feeds posReferenceNumber, transactionNumber
        // feeds refNum and feeAmount feeds the surcharge. The distinct values E1 and T9 would
        // expose a swap.
        EXPECT_EQ(made.posReferenceNumber, "E1");
        EXPECT_EQ(made.refNum, "T9");
        EXPECT_EQ(made.creditCardSurchargeCharge, 0.5);
    }
}

TEST(CcTransaction, BatchDetailByStatus)
{
    QList<std::shared_ptr<const CcTransactionResponse>> rows;
    for (const auto& [status, sale, total] :
         std::initializer_list<std::tuple<const char*, double, double>>{{"Approved", 10, 11},
                                                                        {"Void", 20, 21},
                                                                        {"Refund", 5, 6},
                                                                        {"Return", 3, 4},
                                                                        {"Pending Adjust", 7, 8},
                                                                        {"void", 1, 1}}) {
        auto r = std::make_shared<CcTransactionResponse>();
        r->status = status;
        r->cardType = "VISA";
        r->saleAmount = sale;
        r->tipAmount = 1;
        r->totalAmount = total;
        rows.push_back(r);
    }
    const BatchSummaryDetail d(rows);
    EXPECT_EQ(d.name, "VISA");
    // Six rows go in and the one marked Void drops out. The test is case-sensitive, so the
    // lower-case void row still counts.
    EXPECT_EQ(d.count, 5);
    EXPECT_DOUBLE_EQ(d.saleAmount, 18);  // Approved, Pending Adjust and the lower-case void
    EXPECT_DOUBLE_EQ(d.tipAmount, 3);
    // Returns add up the total amounts of Refund and Return, 6 + 4 = 10; their sale amounts would
    // give 8. Their tips stay out of the tip sum, which is why that is 3 and not 5.
    EXPECT_DOUBLE_EQ(d.returnAmount, 10);
    // With no rows there is no card type to take a name from, so the name falls back to Other.
    const BatchSummaryDetail none(QList<std::shared_ptr<const CcTransactionResponse>>{});
    EXPECT_EQ(none.name, "Other");
    EXPECT_EQ(none.count, 0);
}

TEST(Payout, EmptyAndEquality)
{
    const auto p = Payout::fromJson(Json::object());
    EXPECT_FALSE(p.isDeleted);
    EXPECT_EQ(p.toJson().size(), 12u);
    EXPECT_EQ(Payout::fromJson(Json::parse(R"({"amount":20})")).toJson()["amount"].dump(), "20.0");
    Payout q = p;
    // Equality has to include the deletion flag, or a deleted payout would compare equal to its
    // earlier state.
    q.isDeleted = true;
    EXPECT_FALSE(p == q);
}

TEST(Shift, IdentifierKeysAndDefaults)
{
    EXPECT_EQ(Shift::fromJson(Json::parse(R"({"staffID":7})")).staffId, 7);
    EXPECT_EQ(Attendance::fromJson(Json::parse(R"({"staffId":3,"staffID":7,"shiftID":"s"})")).staffId, 3);
    EXPECT_EQ(Attendance::fromJson(Json::parse(R"({"shiftID":"s"})")).toJson()["shiftId"], "s");
    EXPECT_EQ(ClockedInResponse::fromJson(Json::object()).toJson().dump(),
              R"({"staffName":"","staffId":0,"staffTypeId":0})");
    // This type does not accept the staffID spelling that Shift and Attendance do, so the value is
    // ignored and staffId keeps its default of 0.
    EXPECT_EQ(TipSharingResponse::fromJson(Json::parse(R"({"staffID":4})")).staffId, 0);
    const auto r = ShiftResponse::fromJson(Json::parse(R"({"attendance":{"id":"a1","staffName":"Jo Server"}})"));
    EXPECT_TRUE(r.toJson()["tipShare"].is_null());
    // The log text identifies the attendance by its id and must not carry the staff name.
    EXPECT_FALSE(r.toString().contains("Jo Server"));
    EXPECT_TRUE(r.toString().contains("a1"));
    EXPECT_THROW(ShiftResponse::fromJson(Json::parse(R"({"tipShare":[1]})")), JsonReadError);
}

TEST(ReservationRequests, TrimmedBodies)
{
    const auto at = *DateTime::fromParts(2026, 3, 5, 19, 30);
    // Text fields are trimmed, and one left with nothing is written as null: the phone is three
    // spaces and the note is empty, so both become null. The time has no zone and is written
    // without a Z.
    NewReservationRequest req("Kim", at, "  Jane  ", "   ", " a@b.c ", "");
    EXPECT_EQ(req.toJson().dump(), R"({"staff":"Kim","reservationTime":"2026-03-05T19:30:00.000","name":"Jane",)"
                                   R"("phone":null,"email":"a@b.c","note":null,"deposit":0.0,"paymentType":null,)"
                                   R"("paymentTypeNote":null,"transaction":null})");
    EXPECT_FALSE(req.toString().contains("Jane"));
    // An update writes six keys, so the deposit and payment keys of a new reservation are not
    // among them.
    EXPECT_EQ(UpdateReservationRequest("Kim", at, "Jane", "", "", "").toJson().size(), 6u);
    // The whole number 5 is stored as a double and written as 5.0, and the adjustment id is
    // written as null when left out.
    EXPECT_EQ((CancelReservationRequest{"Kim", "No show", 5}.toJson().dump()),
              R"({"staff":"Kim","cancelReason":"No show","depositWithheld":5.0,"creditAdjustmentId":null})");
}

}  // namespace
