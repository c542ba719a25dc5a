/*
 * Pins the JSON form of the payment messages, with PaymentResponse tested most closely. Objects
 * are built in memory or through fromJson, written with toJson and then compared as values, as
 * dumped text or by key count. Dumped text matters where a value comparison would miss key order
 * or the difference between 0 and 0.0. The log form, the status lookup and the EBT type check are
 * exercised on the same structs without JSON input.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "models/orvo/payment/payment_response.h"

namespace {

TEST(PaymentResponse, EmptyMapReadsZeroAmountsAndWritesEveryKey)
{
    const auto r = PaymentResponse::fromJson(Json::object());
    EXPECT_EQ(r.totalAmount, 0.0);
    EXPECT_FALSE(r.statusID.has_value());
    const Json out = r.toJson();
    ASSERT_EQ(out.size(), 31u);
    // In a sorted object "ebtFoodBalance" would come before "message", so this shows that keys
    // keep the order in which they are written.
    EXPECT_EQ(out.begin().key(), "message");
    EXPECT_EQ((--out.end()).key(), "voidAmount");
    EXPECT_TRUE(out["message"].is_null());
    // JSON numbers 0 and 0.0 compare equal, so the dumped text is what shows that amounts stay
    // floating point.
    EXPECT_EQ(out["voidAmount"].dump(), "0.0");
    EXPECT_EQ(out["ebtFoodBalance"].dump(), "0.0");
}

TEST(PaymentResponse, IntegersTruncateAndRoundTrip)
{
    const Json in = Json::parse(R"({"statusID":5.7,"count":3.0,"totalAmount":12,"cardNum":"4111111111111111",
        "nameOnCard":"JANE DOE","expDate":"1229","isSuccess":true})");
    const auto r = PaymentResponse::fromJson(in);
    // The fraction is cut off, not rounded: 5.7 reads as 5, not 6.
    EXPECT_EQ(r.statusID, 5);
    EXPECT_EQ(r.count, 3);
    EXPECT_EQ(r.toJson()["totalAmount"].dump(), "12.0");
    // The second writing is compared with the first, not with the input, because the first already
    // adds absent keys and has turned 5.7 into 5.
    EXPECT_EQ(PaymentResponse::fromJson(r.toJson()).toJson(), r.toJson());
    // the log form never carries the card, the holder or the expiry
    const QString text = r.toString();
    EXPECT_TRUE(text.startsWith("PaymentResponse(message: null, transactionTime: null"));
    EXPECT_FALSE(text.contains("4111111111111111"));
    EXPECT_TRUE(text.contains("****1111"));
    EXPECT_FALSE(text.contains("JANE"));
    EXPECT_FALSE(text.contains("1229"));
}

TEST(PaymentResponse, WrongKindsFailTheWholeRead)
{
    for (const char* text :
         {R"({"message":5})", R"({"totalAmount":"5"})", R"({"isSuccess":"true"})", R"({"statusID":true})"}) {
        EXPECT_THROW(PaymentResponse::fromJson(Json::parse(text)), JsonReadError) << text;
    }
}

TEST(PaymentResponse, TransactionStatusMatchesWholeTextOnly)
{
    // Case and surrounding spaces count, so "sale" and " Sale" miss "Sale". An unmatched, empty or
    // absent type gives 0, not an empty statusID.
    const std::pair<std::optional<QString>, int> cases[] = {
        {"Purchase", 5},  {"Sale", 5}, {"Return", 4}, {"TipAdjust", 2}, {"Void", 3},
        {"Duplicate", 6}, {"sale", 0}, {" Sale", 0},  {"", 0},          {std::nullopt, 0},
    };
    for (const auto& [type, id] : cases) {
        PaymentResponse r;
        // Marker values set beforehand show that the call leaves transactionType and status alone,
        // even when the given type is unknown.
        r.transactionType = "Keep";
        r.status = "Approved";
        r.setTransactionStatus(type);
        EXPECT_EQ(r.statusID, id) << type.value_or("<none>").toStdString();
        EXPECT_EQ(r.transactionType, "Keep");
        EXPECT_EQ(r.status, "Approved");
    }
}

TEST(PaymentTerminalRequest, EbtTypeAndDefaultWriting)
{
    PaymentTerminalRequest req(12.5);
    EXPECT_FALSE(req.hasValidEbtType());
    // Case is ignored here, but the whole word must match: "Food" passes and "foods" does not.
    for (const char* t : {"food", "CASH", "Food"}) {
        req.ebtType = QString(t);
        EXPECT_TRUE(req.hasValidEbtType()) << t;
    }
    for (const char* t : {"", "foods", "credit"}) {
        req.ebtType = QString(t);
        EXPECT_FALSE(req.hasValidEbtType()) << t;
    }
    EXPECT_EQ(
        PaymentTerminalRequest(12.5).toJson().dump(),
        R"({"hsn":null,"tip":0.0,"amount":12.5,"terminalIP":null,"terminalPort":null,"ecrRefNum":null,)"
        R"("transactionNum":null,"ebtType":null,"requestTip":false,"requestSignature":false,"invoiceNumber":null})");
}

TEST(CardconnectRequest, VoidWritesNullsAndReference)
{
    CardconnectRequest req;
    req.transactionID = "POS-77";
    EXPECT_EQ(req.toJson().dump(),
              R"({"amount":null,"dateTime":null,"hsn":null,"merchantID":null,"transactionID":"POS-77"})");
}

TEST(PaymentProcessResult, WritesNestedResponseOrNull)
{
    PaymentProcessResult ok{true, std::nullopt, nullptr};
    EXPECT_EQ(ok.toJson().dump(), R"({"isSuccess":true,"message":null,"data":null})");
    auto resp = std::make_shared<PaymentResponse>();
    PaymentProcessResult a{false, QString("Declined"), resp};
    PaymentProcessResult b{false, QString("Declined"), std::make_shared<PaymentResponse>()};
    EXPECT_FALSE(a == b);  // the response compares by identity
    // The nested response is written in full, with the same 31 keys as on its own.
    EXPECT_EQ(a.toJson()["data"].size(), 31u);
}

}  // namespace
