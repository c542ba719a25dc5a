/*
 * Follows a payment from JSON to the texts shown for it, and a card terminal's response to the
 * records made from it. PaymentDetail is checked for defaults, masking and naming; PaymentResponse
 * is turned into a transaction directly and into a summary or a balance through its own JSON. Both
 * tests that depend on the present time install a fixed Clock and remove it before checking
 * anything, so a failed check cannot leave it behind.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "models/general/order/credit_card_transaction.h"
#include "models/general/order/payment_detail.h"
#include "models/general/order/payment_type_sort.h"
#include "models/orvo/payment/payment_response.h"

namespace {

PaymentDetail payment(const char* text)
{
    return PaymentDetail::fromJson(Json::parse(text));
}

TEST(PaymentJson, EmptyMapAndIntegers)
{
    const PaymentDetail p = payment("{}");
    // Absent texts read as empty strings here, while the fields listed further down stay unset and
    // are written as null. Which of the two a field does is part of its format.
    EXPECT_EQ(p.paymentType, "");
    EXPECT_EQ(p.cardNumber, "");
    EXPECT_FALSE(p.paymentTime.has_value());
    EXPECT_FALSE(p.customerID.has_value());
    EXPECT_EQ(p.getPaymentName(), "");
    EXPECT_EQ(p.getCapitalizedPaymentType(), "Payment");
    const Json out = p.toJson();
    ASSERT_EQ(out.size(), 23u);
    for (const char* key : {"paymentTime", "eBTType", "customerID", "couponType", "reservationId"})
        EXPECT_TRUE(out[key].is_null()) << key;
    EXPECT_EQ(out["giftCardNumber"], "");
    EXPECT_EQ(out["isDeposit"], false);
    // An integer is accepted for an amount and written back as a floating-point number.
    EXPECT_EQ(payment(R"({"paidAmount":12})").toJson()["paidAmount"].dump(), "12.0");
    // Types are not converted: a number given as text is refused, and so is a card number given as
    // a number.
    EXPECT_THROW(payment(R"({"paidAmount":"12"})"), JsonReadError);
    EXPECT_THROW(payment(R"({"cardNumber":4242})"), JsonReadError);
}

TEST(PaymentJson, TextFormShowsOnlyTheLastFourOfCards)
{
    const PaymentDetail p = payment(R"({"paymentType":"gift card","giftCardNumber":"6035000012345678",
        "cardNumber":"4111111111111111"})");
    const QString text = p.toString();
    EXPECT_FALSE(text.contains("6035000012345678"));
    EXPECT_FALSE(text.contains("4111111111111111"));
    EXPECT_TRUE(text.contains("giftCardNumber: ****5678"));
    EXPECT_TRUE(text.contains("cardNumber: ****1111"));
    // Masking belongs to toString alone; the JSON carries the full number, so it must not be
    // logged in place of the text form.
    EXPECT_EQ(p.toJson()["giftCardNumber"], "6035000012345678");
}

TEST(PaymentNames, DisplayNameByType)
{
    struct Case {
        const char* json;
        // Name built from type, note and number. For credit, notes such as "QR Order" are dropped
        // and others kept; a filled eBTType removes the "Credit Card" prefix, so "EBT" and "99"
        // give "EBT 99", and a dropped note without a number leaves nothing. Gift cards show at
        // most four digits. A percent coupon's rate is a fraction, 0.125 giving "12.5%", with one
        // or two decimals; an amount shows as money; a zero rate or missing coupon type adds
        // nothing.
        const char* name;
        // Depends on the type in its exact lower-case spelling, so "Cash" gives "Payment", as
        // unknown types do, while the name above simply repeats such a type. A third-party account
        // is the exception: it takes its note, and is empty without one.
        const char* capitalized;
    };
    const Case cases[] = {
        {R"({"paymentType":"cash"})", "Cash", "Cash"},
        {R"({"paymentType":"Cash"})", "Cash", "Payment"},
        {R"({"paymentType":"CREDIT"})", "CREDIT", "Payment"},
        {R"({"paymentType":"credit","paymentTypeNote":"QR Order","cardNumber":"1234"})", "Credit Card - 1234",
         "Credit Card"},
        {R"({"paymentType":"credit"})", "Credit Card", "Credit Card"},
        {R"({"paymentType":"credit","paymentTypeNote":"VISA","cardNumber":"***4242"})", "Credit Card - VISA ***4242",
         "Credit Card"},
        {R"({"paymentType":"credit","paymentTypeNote":"Online Order","eBTType":"food"})", "", "Credit Card"},
        {R"({"paymentType":"credit","paymentTypeNote":"EBT","eBTType":"cash","cardNumber":"99"})", "EBT 99",
         "Credit Card"},
        {R"({"paymentType":"credit","paymentTypeNote":"MC","eBTType":""})", "Credit Card - MC", "Credit Card"},
        {R"({"paymentType":"gift card","giftCardNumber":"77"})", "Gift Card - 77", "Gift Card"},
        {R"({"paymentType":"gift card","giftCardNumber":"6035000012345678"})", "Gift Card - 5678", "Gift Card"},
        {R"({"paymentType":"gift card"})", "Gift Card", "Gift Card"},
        {R"({"paymentType":"coupon","rate":0.1,"couponType":"percent"})", "Coupon - 10.0%", "Coupon"},
        {R"({"paymentType":"coupon","rate":0.125,"couponType":"percent"})", "Coupon - 12.5%", "Coupon"},
        {R"({"paymentType":"coupon","rate":0.33333,"couponType":"percent"})", "Coupon - 33.33%", "Coupon"},
        {R"({"paymentType":"coupon","rate":5,"couponType":"amount"})", "Coupon - $5.00", "Coupon"},
        {R"({"paymentType":"coupon","rate":0,"couponType":"amount"})", "Coupon", "Coupon"},
        {R"({"paymentType":"coupon","rate":5})", "Coupon", "Coupon"},
        {R"({"paymentType":"house account","paymentTypeNote":"A-17"})", "House Account - A-17", "House Account"},
        {R"({"paymentType":"membership"})", "Membership", "Membership"},
        {R"({"paymentType":"house comp","paymentTypeNote":"Manager"})", "House Comp - Manager", "House Comp"},
        {R"({"paymentType":"third party account"})", "Third Party Account", ""},
        {R"({"paymentType":"third party account","paymentTypeNote":"Grubhub"})", "Grubhub", "Grubhub"},
        {R"({"paymentType":"certificate"})", "Gift-Certificate", "Certificate"},
        {R"({"paymentType":"voucher","paymentTypeNote":"V-9"})", "V-9", "Voucher"},
        {R"({"paymentType":"ebt"})", "ebt", "Payment"},
    };
    for (const auto& c : cases) {
        const PaymentDetail p = payment(c.json);
        EXPECT_EQ(p.getPaymentName(), c.name) << c.json;
        EXPECT_EQ(p.getCapitalizedPaymentType(), c.capitalized) << c.json;
    }
}

TEST(PaymentJson, DemoPaymentIsTakenNow)
{
    FixedClock clock(*DateTime::fromParts(2024, 5, 1, 12, 0));
    Clock::setCurrent(&clock);
    // demo reads the time from the current Clock, so it has to run between the two setCurrent
    // calls; the fixed clock can still be asked for the same instant afterwards.
    const PaymentDetail p = PaymentDetail::demo("cash", 20);
    Clock::setCurrent(nullptr);
    EXPECT_EQ(p.paymentTime, clock.now());
    EXPECT_EQ(p.paidAmount, 20.0);
    EXPECT_EQ(p.paymentType, "cash");
}

PaymentResponse response(const char* text)
{
    return PaymentResponse::fromJson(Json::parse(text));
}

TEST(CardTransaction, FromPaymentResponse)
{
    const PaymentResponse r = response(R"({"saleAmount":20,"feeAmount":0,"totalAmount":23.5,"tipAmount":2,
        "ecrRefNum":"ecr-1","transactionNumber":"T-77","cardNum":"4111111111111111","nameOnCard":"JANE DOE","expDate":"1229",
        "status":"Approved","transactionTime":"2024-05-01T18:30:00Z","terminalPort":"10009","cardType":"VISA"})");
    // The surcharge is included in the response's sale amount and is split off: 20 - 1.5 = 18.5,
    // with 1.5 kept in its own field.
    const auto t = CreditCardTransaction::fromPaymentResponse(r, 1.5);
    EXPECT_DOUBLE_EQ(t.saleAmount, 18.5);
    EXPECT_EQ(t.creditCardSurchargeCharge, 1.5);
    // The terminal's ecrRefNum fills both ID and id, which are separate fields, and
    // transactionNumber likewise fills two.
    EXPECT_EQ(t.ID, "ecr-1");
    EXPECT_EQ(t.id, "ecr-1");
    EXPECT_EQ(t.refNum, "T-77");
    EXPECT_EQ(t.transactionNumber, "T-77");
    EXPECT_EQ(t.transactionTime, DateTime::parse("2024-05-01T18:30:00Z"));

    const auto plain = CreditCardTransaction::fromPaymentResponse(r, 0);
    EXPECT_DOUBLE_EQ(plain.saleAmount, 20);
    EXPECT_EQ(plain.creditCardSurchargeCharge, 0.0);

    const Json out = t.toJson();
    ASSERT_EQ(out.size(), 39u);
    // Key order is part of the check: ID must be the first key written.
    EXPECT_EQ(out.begin().key(), "ID");
    // The response has no source for these fields; they must appear as null, not be left out.
    for (const char* key : {"companyID", "branchID", "paymentId", "invoiceId", "invoiceNumber", "orderIndex", "staffId",
                            "invoiceType", "tableName", "serverID", "guestNum", "cardTypeID", "isBatchClosed",
                            "statusID", "taxAmount", "posName", "lastModified"})
        EXPECT_TRUE(out[key].is_null()) << key;
    EXPECT_EQ(out["cardNum"], "1111") << "the masked card number: its last four digits";
    EXPECT_EQ(out["terminalPort"], "10009");

    const QString text = t.toString();
    // The cardholder's name and the expiry date must stay out of the text form as well, not just
    // the card number.
    for (const char* secret : {"4111111111111111", "JANE", "1229"}) EXPECT_FALSE(text.contains(secret)) << secret;
}

TEST(CardTransaction, TransactionTimeFallsBackToNowOrNull)
{
    FixedClock clock(*DateTime::fromParts(2024, 5, 1, 12, 0));
    Clock::setCurrent(&clock);
    // Without a transactionTime the present moment is used, so the fixed clock has to be in place
    // during this call.
    const auto now = CreditCardTransaction::fromPaymentResponse(response("{}"), 0);
    Clock::setCurrent(nullptr);
    EXPECT_EQ(now.transactionTime, clock.now());
    // A time that is present but unreadable becomes null and neither throws nor falls back to now,
    // so a bad time cannot pass for a real one.
    const auto bad = CreditCardTransaction::fromPaymentResponse(response(R"({"transactionTime":"soon"})"), 0);
    EXPECT_TRUE(bad.toJson()["transactionTime"].is_null());
}

TEST(CardTransaction, SummaryAndBalanceFromAResponse)
{
    const auto summary = CreditCardSummary::fromJson(Json::object());
    EXPECT_EQ(summary, CreditCardSummary{});
    EXPECT_EQ(summary.terminalIP, "");
    EXPECT_EQ(CreditCardSummary::fromJson(Json::parse(R"({"count":3.0})")).count, 3);
    // the dispatcher reads the terminal's response JSON as a summary
    const auto fromResponse = CreditCardSummary::fromJson(
        response(R"({"saleAmount":120,"returnAmount":5,"count":7,"terminalIP":"127.0.0.1"})").toJson());
    EXPECT_EQ(fromResponse.count, 7);
    EXPECT_EQ(fromResponse.saleAmount, 120.0);
    EXPECT_EQ(fromResponse.terminalPort, "");

    const auto balance = EbtBalanceInquiry::fromJson(Json::object());
    EXPECT_FALSE(balance.isSuccess);
    EXPECT_EQ(balance.ebtFoodBalance, 0.0);
    // Takes the same path as the summary above: through the response's JSON, not from the
    // terminal's text directly.
    const auto answered =
        EbtBalanceInquiry::fromJson(response(R"({"isSuccess":true,"ebtFoodBalance":42.1,"account":"****9"})").toJson());
    EXPECT_TRUE(answered.isSuccess);
    EXPECT_EQ(answered.ebtFoodBalance, 42.1);
}

TEST(PaymentTypes, RowsAndCustomTypes)
{
    const auto row = PaymentTypeSort::fromJson(Json::object());
    EXPECT_EQ(row.name, "");
    EXPECT_EQ(row.unicode, "0030");
    EXPECT_EQ(row.paymentType(), "cash");
    // The type follows from typeID alone. Neither 0 nor 13 is refused; both give "cash", so an id
    // without its own mapping can look like cash.
    const std::pair<int, const char*> types[] = {
        {0, "cash"},    {1, "cash"}, {2, "voucher"}, {3, "credit"}, {8, "third party account"},
        {11, "citcon"}, {12, "ebt"}, {13, "cash"}};
    for (const auto& [id, type] : types) {
        PaymentTypeSort r;
        r.typeID = id;
        EXPECT_EQ(r.paymentType(), type) << id;
    }
    // The id is cut to its whole part, 5.9 to 5, and a null unicode is accepted.
    EXPECT_EQ(PaymentTypeSort::fromJson(Json::parse(R"({"typeID":5.9,"unicode":null})")).typeID, 5);

    const auto custom = CustomPaymentType::fromJson(Json::object());
    EXPECT_EQ(custom, CustomPaymentType{});
    // Comparing the whole text pins the key names, their order and the explicit nulls at once.
    EXPECT_EQ(custom.toJson().dump(), R"({"name":null,"icon":null,"unicode":null,"index":null})");
}

}  // namespace
