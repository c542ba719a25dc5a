// A cash payment or a kitchen send whose answer is lost after the server read it: the held
// order is read back and decides whether the call was carried out.
#include <gtest/gtest.h>

#include "taking_order/taking_order_fixture.h"
#include "utils/translator.h"

using namespace takingtest;
using Answer = FakeOrderServer::Answer;
using httptest::attempt;

namespace {

const QString kNewLine = R"({"id":"a","menuItemID":1,"quantity":1,"sendStatus":"new"})";
const QString kSentLine = R"({"id":"a","menuItemID":1,"quantity":1,"sendStatus":"sent"})";
const QString kNumber = R"("orderNumber":"57")";
const QString kCash = R"("paymentList":[{"paymentType":"cash","paidAmount":5.0}])";

class LostAnswers : public TakingOrderTest {
protected:
    void SetUp() override
    {
        TakingOrderTest::SetUp();
        server.setHandler([this](const FakeOrderServer::Request& r) -> std::optional<Answer> {
            if (r.rawPath == "/v2/payment/cash" || r.rawPath == "/v2/payment/credit-card" ||
                r.rawPath.startsWith("/v2/details/send"))
                return Answer::drop();
            if (r.rawPath == "/api/order") return readBack ? Answer::json(200, *readBack) : Answer::drop();
            if (r.rawPath.startsWith("/v2/detailhistory/")) return Answer::json(200, "[]");
            return std::nullopt;
        });
    }
    int arrivals(const QByteArray& path) const
    {
        int n = 0;
        for (const auto& r : calls()) n += r.rawPath == path ? 1 : 0;
        return n;
    }

    std::optional<QByteArray> readBack;  // none: reading the order fails too
};

struct Case {
    const char* name;
    std::optional<QByteArray> readBack;
    bool done;
};

TEST_F(LostAnswers, ACashPaymentCountsWhenTheOrderReadBackHoldsIt)
{
    const Case cases[] = {
        {"the payment is on the order", orderJson("o-1", kNewLine, kNumber + "," + kCash + R"(,"orderStatus":"paid")"),
         true},
        {"no payment on the order", orderJson("o-1", kNewLine, kNumber), false},
        {"the order cannot be read", std::nullopt, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        hold(order("o-1", kNewLine, kNumber));
        server.clear();
        readBack = c.readBack;
        ui->alerts.clear();
        const auto out = attempt(taking->payCash(5));
        EXPECT_EQ(out.failed(), !c.done);
        // Once the order is read back, staff read which it was: taken (the payment goes on), not
        // taken, or not known yet. (The lost answer's own report is the window's to leave unsaid.)
        const QStringList said = ui->alertTexts();
        const QString notTaken = Translator::tr(QStringLiteral("failure.cashNotTaken"));
        const QString notKnown = Translator::tr(QStringLiteral("failure.cashNotKnown"));
        if (c.done)
            EXPECT_FALSE(said.contains(notTaken) || said.contains(notKnown)) << said.join('|').toStdString();
        else
            EXPECT_EQ(said.value(said.size() - 1), c.readBack ? notTaken : notKnown) << said.join('|').toStdString();
        EXPECT_EQ(arrivals("/v2/payment/cash"), 1) << "never paid twice";
        // A read the server drops on a kept connection is sent once more, on a new one.
        EXPECT_EQ(arrivals("/api/order"), c.readBack ? 1 : 2);
        EXPECT_EQ(held()->paymentList.size(), c.done ? 1 : 0);
        if (!c.done) {
            ASSERT_TRUE(out.error);
            EXPECT_EQ(out.error->isOutcomeUnknown(), !c.readBack) << "known not taken once the order could tell";
        }
    }
}

// The card's record: found by its reference on the order read back (another card's payment
// does not count), or by one card payment more when the record carries no reference.
TEST_F(LostAnswers, ACardRecordCountsWhenTheOrderReadBackHoldsItsPayment)
{
    const QString card = R"("paymentList":[{"paymentType":"credit","paidAmount":5.0,"posReferenceNumber":"%1"}])";
    struct CardCase {
        const char* name;
        QString reference;
        std::optional<QByteArray> readBack;
        bool done;
    };
    const CardCase cases[] = {
        {"the card's payment is on the order", "R-1", orderJson("o-1", kNewLine, kNumber + "," + card.arg("R-1")),
         true},
        {"another card's payment", "R-1", orderJson("o-1", kNewLine, kNumber + "," + card.arg("R-2")), false},
        {"no payment on the order", "R-1", orderJson("o-1", kNewLine, kNumber), false},
        {"the order cannot be read", "R-1", std::nullopt, false},
        {"no reference, one card payment more", "", orderJson("o-1", kNewLine, kNumber + "," + card.arg("")), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        hold(order("o-1", kNewLine, kNumber));
        server.clear();
        readBack = c.readBack;
        CreditCardTransaction transaction;
        if (!c.reference.isEmpty()) transaction.ecrRefNum = c.reference;
        const auto out = attempt(taking->payCreditCard(transaction));
        EXPECT_EQ(out.failed(), !c.done);
        EXPECT_EQ(arrivals("/v2/payment/credit-card"), 1) << "never recorded twice on its own";
        EXPECT_EQ(held()->paymentList.size(), c.done ? 1 : 0);
    }
}

TEST_F(LostAnswers, AKitchenSendCountsWhenTheOrderReadBackHasItsLinesSent)
{
    const Case cases[] = {
        {"the kitchen has the line", orderJson("o-1", kSentLine, kNumber), true},
        {"the line still waits", orderJson("o-1", kNewLine, kNumber), false},
        // Without the held order nothing tells whether its lines went.
        {"another order read back", orderJson("o-2", kSentLine, kNumber), false},
        {"an empty order read back", QByteArray("{}"), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        hold(order("o-1", kNewLine, kNumber));
        server.clear();
        readBack = c.readBack;
        const auto out = attempt(taking->sendNew());
        EXPECT_EQ(out.failed(), !c.done);
        EXPECT_EQ(arrivals("/v2/details/send/new"), 1);
        EXPECT_EQ(held()->detailList().first().sendStatus, c.done ? "sent" : "new");
    }
}

}  // namespace
