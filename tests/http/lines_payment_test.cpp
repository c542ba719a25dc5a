/*
 * Checks what ApiService's order-line, modifier, combo, line-history and payment calls put on the
 * wire, and what the caller gets back when the answer is not a plain 200. Request tests hand
 * checkAll a table whose rows pair one call with the method, path, raw query and body it must
 * produce. Failure tests set the fake server's fallback first, run the call through attempt, then
 * compare its value or error with the alerts recorded in ui. PaymentTest derives from LinesTest,
 * so both start from the same one-field order as the server's answer. Calls on one ApiService
 * object can influence each other, as the staff test shows, so most calls here build a fresh one.
 */
#include <gtest/gtest.h>

#include <QElapsedTimer>

#include "http_test_fixture.h"
#include "services/http/api_service/api_service.h"
#include "services/http/api_service/combo_detail_api/combo_detail_api.h"
#include "services/http/api_service/detail_history_api/detail_history_api.h"
#include "services/http/api_service/modifier_api/modifier_api.h"
#include "services/http/api_service/order_detail_api/order_detail_api.h"
#include "services/http/api_service/order_payment_api/order_payment_api.h"
#include "services/http/api_service/staff_api/staff_api.h"

using namespace httptest;
using Answer = FakeOrderServer::Answer;

namespace {

const char* kLineOrder = R"({"id":"o1"})";

class LinesTest : public WireTest {
protected:
    // The base set-up runs first and the fallback is set after it, so a test that needs another
    // answer just calls setFallback again in its own body.
    void SetUp() override
    {
        WireTest::SetUp();
        server.setFallback(Answer::json(200, kLineOrder));
    }
};

TEST_F(LinesTest, OrderLineRequests)
{
    // Price override, weight, seat, note and index stay unset. The expected body tells the two
    // kinds of absence apart: the two numbers go out as 0.0, the others as null.
    AddItemRequest add;
    add.staffName = "Ann";
    add.menuId = 3;
    add.menuItemId = 41;
    add.quantity = 1;
    add.name = "Soup";
    // The price of 1.5 is set so that the remove row can prove it is left out: its query holds the
    // detail, the modifier and the combo flag and nothing else.
    ModifierRequest mod;
    mod.detailId = "d1";
    mod.modifierId = 7;
    mod.isCombo = false;
    mod.price = 1.5;
    // No price is set here. The query must then end in a bare item_value with no equals sign,
    // while addComboItem without a price drops the key altogether and with 2.0 writes
    // item_value=2.0.
    AddComboItemRequest combo;
    combo.detailId = "d1";
    combo.comboSectionId = "s1";
    combo.menuItemId = 9;
    // Queries are compared in their raw, encoded form, so a row also pins the escaping and the key
    // order: the id d/1 must arrive as d%2F1. Rows that use add, mod or combo capture them by
    // copy.
    checkAll({
        {"addItem writes 0.0 for no open price or weight",
         [=] { return ignoreResult(ApiService().orderDetail().addItem(add)); }, "POST", "/v3/details", "",
         QByteArray(R"({"staff":"Ann","menuId":3,"itemId":41,"priceOverride":0.0,"weight":0.0,"seat":null,)"
                    R"("ignoreGroupProductSetting":null,"name":"Soup","quantity":1,"note":null,"index":null})")},
        {"setQuantity", [] { return ignoreResult(ApiService().orderDetail().setQuantity(3, "d/1")); }, "POST",
         "/api/details/quantity", "detail_id=d%2F1&quantity=3", std::nullopt},
        {"setOrderType makes lines to go",
         [] {
             // The call passes ids alone; the order type "to go" in the expected body is supplied
             // by the method itself.
             return ignoreResult(ApiService().orderDetail().setOrderType({"d1", "d2"}));
         },
         "POST", "/v2/details/order-type", "", QByteArray(R"({"orderType":"to go","detailIDs":["d1","d2"]})")},
        {"setNote", [] { return ignoreResult(ApiService().orderDetail().setNote("extra hot", "d1")); }, "PATCH",
         "/v2/order/update/notes", "",
         QByteArray(R"([{"itemID":"d1","itemType":"detail","note":"extra hot","price":0.0}])")},
        {"deleteBreakLineV2", [] { return ignoreResult(ApiService().orderDetail().deleteBreakLineV2("b1")); }, "DELETE",
         "/v2/order/delete/items", "", QByteArray(R"([{"itemID":"b1","itemType":"detail"}])")},
        {"sendSelected", [] { return ignoreResult(ApiService().orderDetail().sendSelected({"d1"})); }, "POST",
         "/api/details/send", "synchronous=true&has_local=true", QByteArray(R"(["d1"])")},
        {"sendNew", [] { return ignoreResult(ApiService().orderDetail().sendNew()); }, "POST", "/v2/details/send/new",
         "has_local=true", std::nullopt},
        {"toggleModifier", [] { return ignoreResult(ApiService().modifier().toggleModifier("d1", 7, true)); }, "POST",
         "/api/modifier/toggle", "detail_id=d1&modifier_id=7&is_combo=true", std::nullopt},
        {"modifier remove does not send the price", [=] { return ignoreResult(ApiService().modifier().remove(mod)); },
         "DELETE", "/api/modifier", "detail_id=d1&modifier_id=7&is_combo=false", std::nullopt},
        {"addComboItem without price",
         [] { return ignoreResult(ApiService().comboDetail().addComboItem("d1", 9, "s1")); }, "POST",
         "/api/combodetail", "detail_id=d1&combo_section_id=s1&item_id=9", std::nullopt},
        {"addComboItem with price",
         [] { return ignoreResult(ApiService().comboDetail().addComboItem("d1", 9, "s1", 2.0)); }, "POST",
         "/api/combodetail", "detail_id=d1&combo_section_id=s1&item_id=9&item_value=2.0", std::nullopt},
        {"combo addItem always sends item_value",
         [=] { return ignoreResult(ApiService().comboDetail().addItem(combo)); }, "POST", "/api/combodetail",
         "detail_id=d1&combo_section_id=s1&item_id=9&item_value", std::nullopt},
        {"getHistory", [] { return ignoreResult(ApiService().detailHistory().getHistory("o1")); }, "GET",
         "/v2/detailhistory/order/o1", "", std::nullopt},
    });
}

TEST_F(LinesTest, HasLocalOnlyOnTheCounter)
{
    // std::pair deduces const char* for both members here, so the three entries have one type and
    // can share a braced list although their texts differ in length.
    for (const auto& [mode, expected] : {std::pair{"pos", "has_local=true"}, std::pair{"kiosk", "has_local=false"},
                                         std::pair{"handpos", "has_local=false"}}) {
        // The mode is changed before the ApiService of this pass is built. The outcome of the call
        // is dropped, since just the query is of interest.
        env->set("posMode", mode);
        attempt(ApiService().orderDetail().sendUnsent());
        EXPECT_EQ(lastCall().rawQuery, expected) << mode;
    }
}

// The same refusal ends differently by family. An order-line call fails with the status itself,
// while a modifier call gets the 404 text handed to its method and fails on decoding it. The user
// sees one refusal alert in both cases.
TEST_F(LinesTest, OnlyTwoHundredsAreAnswersForOrderLines)
{
    server.setFallback(Answer::text(404, "No such line"));
    auto line = attempt(ApiService().orderDetail().setQuantity(2, "d1"));
    ASSERT_TRUE(line.error);
    EXPECT_EQ(line.error->kind(), HttpError::Kind::Status);
    EXPECT_EQ(ui->alertTexts(), QStringList{refusedText()});
    ASSERT_TRUE(waitForLogUploads(1));

    // Clearing the alerts lets the later comparison with a one-element list speak for the modifier
    // call alone.
    ui->alerts.clear();
    ModifierQuantityRequest q;
    q.detailId = "d1";
    q.modifierId = 1;
    q.quantity = 2;
    auto modifier = attempt(ApiService().modifier().setQuantity(q));
    ASSERT_TRUE(modifier.error);
    EXPECT_EQ(modifier.error->kind(), HttpError::Kind::Decode);  // reached the method
    EXPECT_EQ(ui->alertTexts(), QStringList{refusedText()});

    // A 204 brings no order. sendNew accepts that and gives none, whereas sendUnsent treats the
    // same answer as a failure.
    server.setFallback(Answer::empty(204));
    EXPECT_TRUE(answeredNone(attempt(ApiService().orderDetail().sendNew())));
    EXPECT_TRUE(attempt(ApiService().orderDetail().sendUnsent()).failed());
}

// A dropped connection comes back as a value, not as an error, so a caller of getHistory cannot
// tell a failed read from a line history with no entries.
TEST_F(LinesTest, HistoryFailuresGiveAnEmptyList)
{
    server.setFallback(Answer::drop());
    auto out = attempt(ApiService().detailHistory().getHistory("o1"));
    ASSERT_TRUE(out.value);
    EXPECT_TRUE(out.value->isEmpty());
}

TEST_F(LinesTest, StaffAccessorSilencesLaterFamiliesOfTheSameService)
{
    server.setFallback(Answer::text(400, "Oops"));
    // One named object has to serve both calls: the effect of staff() stays with this ApiService
    // and would be gone with a temporary.
    ApiService api;
    // The returned accessor is not needed. Asking for it is enough to keep the later modifier
    // failure on this object from raising an alert.
    api.staff();
    attempt(api.modifier().toggleModifier("d1", 1, false));
    EXPECT_TRUE(ui->alerts.isEmpty());
    attempt(ApiService().modifier().toggleModifier("d1", 1, false));
    // The count covers both calls. The first added nothing, so the one alert comes from the fresh
    // ApiService, which met the same 400.
    EXPECT_EQ(ui->alerts.size(), 1);
}

class PaymentTest : public LinesTest {};

TEST_F(PaymentTest, PaymentRequests)
{
    CreditCardTransaction card;
    card.ecrRefNum = "E1";
    card.refNum = "R1";
    card.saleAmount = 20;
    card.totalAmount = 22;
    // The expected body starts from the card's own JSON and adds two keys, so E1 and R1 each
    // appear a second time under another name. A field added to toJson enters the expectation by
    // itself.
    Json cardBody = card.toJson();
    cardBody["POSReferenceNumber"] = "E1";
    cardBody["RefNum"] = "R1";
    // Amounts keep a decimal part even when whole: 12.5 is written 12.5, and 10 becomes 10.0. The
    // voucher V#1 must go out as V%231, since a bare # would start the URL's fragment and cut the
    // query short.
    checkAll({
        {"cash 12.5", [] { return ignoreResult(ApiService().orderPayment().cash(12.5)); }, "POST", "/v2/payment/cash",
         "paid_amount=12.5", std::nullopt},
        {"cash 10", [] { return ignoreResult(ApiService().orderPayment().cash(10)); }, "POST", "/v2/payment/cash",
         "paid_amount=10.0", std::nullopt},
        {"creditCard names both reference numbers twice",
         [=] { return ignoreResult(ApiService().orderPayment().creditCard(card)); }, "POST", "/v2/payment/credit-card",
         "", QByteArray::fromStdString(cardBody.dump())},
        {"giftCard never adds to a duplicate",
         [] { return ignoreResult(ApiService().orderPayment().giftCard("6006 1234", 5)); }, "POST",
         "/v2/payment/gift-card", "",
         QByteArray(R"({"giftCardNumber":"6006 1234","paidAmount":5.0,"addPaidAmountIfGiftCardIsDuplicate":false})")},
        {"houseAccount", [] { return ignoreResult(ApiService().orderPayment().houseAccount("c1", 4, 30)); }, "POST",
         "/v2/payment/house-account", "", QByteArray(R"({"customerId":"c1","paidAmount":30.0,"staffId":4})")},
        {"removeVoucher", [] { return ignoreResult(ApiService().orderPayment().removeVoucher("V#1")); }, "DELETE",
         "/v2/payment/voucher", "voucher=V%231", std::nullopt},
        {"reservation deposits", [] { return ignoreResult(ApiService().orderPayment().reservation({"r1"}, "Ann")); },
         "POST", "/v3/payment/reservation", "", QByteArray(R"({"reservationIds":["r1"],"staff":"Ann"})")},
    });
}

TEST_F(PaymentTest, CardPaymentWithoutInterceptorLeavesTheSharedClientReporting)
{
    // Listening for a moment makes the system hand out a free port. The number is read before
    // close(), because a closed QTcpServer reports port 0; afterwards a connection to it is
    // refused.
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    const quint16 port = closed.serverPort();
    closed.close();
    orderserver::setPortOverrideForTests(orderserver::kOrderPort, port);
    // The second argument, true, selects the form that fails without an alert. The error still
    // reaches the caller, who has to deal with it.
    auto silent = attempt(ApiService().orderPayment().creditCard(CreditCardTransaction(), true));
    ASSERT_TRUE(silent.error);
    EXPECT_TRUE(ui->alerts.isEmpty());
    // The same refusal on an ordinary payment must be shown. Since the alert list holds one text
    // at the end, the silent call did not add one late or switch reporting off for others.
    auto loud = attempt(ApiService().orderPayment().cash(1));
    ASSERT_TRUE(loud.error);
    EXPECT_EQ(ui->alertTexts(), QStringList{unreachableText()});
}

TEST_F(PaymentTest, SlowPaymentFailsAfterFifteenSeconds)
{
    // The payment requests' bound is fifteen seconds; what a bound does is run here with a short
    // one on the same client, so the event loop, not the wall clock, ends the wait.
    const std::shared_ptr<HttpClient> client = ApiService().orderPayment().client();
    EXPECT_EQ(HttpClient::transferTimeoutFor(client->options(), HttpRequest::post("/v2/payment/cash")), 15000);
    // ASSERT_TRUE leaves the test by returning, so the old options are put back by a destructor,
    // which runs on that path too. Without it the short bound would stay on a client that later
    // ApiService objects also use. The options are copied before setOptions replaces them.
    struct Restore {
        std::shared_ptr<HttpClient> client;
        HttpClientOptions options;
        ~Restore() { client->setOptions(options); }
    } restore{client, client->options()};
    auto shorter = client->options();
    shorter.connectTimeoutMs = shorter.sendTimeoutMs = shorter.receiveTimeoutMs = 300;
    client->setOptions(shorter);

    // The answer is held back by 20000 against a bound of 300, so the client's own limit ends the
    // call long before an answer could.
    server.setFallback(Answer::json(200, kLineOrder).after(20000));
    auto out = attempt(ApiService().orderPayment().cash(1), 10000);
    ASSERT_TRUE(out.error);
    EXPECT_EQ(out.error->kind(), HttpError::Kind::Timeout);
    EXPECT_EQ(ui->alertTexts(), QStringList{unreachableText()});
}

// Two payment calls meet the same 400. giftCard turns it into none after one alert; voucher tries
// to read the text as a record and fails with a decode error.
TEST_F(PaymentTest, RecordIff200Forms)
{
    server.setFallback(Answer::text(400, "Card declined"));
    EXPECT_TRUE(answeredNone(attempt(ApiService().orderPayment().giftCard("1", 1))));
    EXPECT_EQ(ui->alertTexts(), QStringList{refusedText()});
    auto record = attempt(ApiService().orderPayment().voucher("V1"));
    ASSERT_TRUE(record.error);
    EXPECT_EQ(record.error->kind(), HttpError::Kind::Decode);
}

}  // namespace
