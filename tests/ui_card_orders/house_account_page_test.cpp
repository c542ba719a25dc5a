/*
 * Checks the house account page from the code typed in its first dialog to the pay-off and the
 * history. The fake cloud serves the account and its transactions, while the fake order server
 * records what a pay-off sends. Most page tests begin with findAccount(), which loads the account
 * and empties the recorded requests, so the lists compared later hold only what the test itself
 * caused. The row texts and the date range of the history are checked as plain functions, without
 * a window.
 */
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QUrlQuery>

#include "card_orders_fixture.h"
#include "support/event_loop_idle.h"
#include "ui/general/landscape_pos/pages/card_order_house_account_page/card_order_house_account_page.h"
#include "ui/shared_widgets/buttons.h"
#include "utils/screen_scaling.h"
#include "utils/translator.h"

namespace {

using namespace cardordertest;

// The amounts fit together: a limit of 500 less a balance of 120.5 leaves 379.5 of credit. The
// phones are a parameter because the page's text and the order sent both depend on them.
QJsonObject account(QJsonArray phones)
{
    return QJsonObject{{"customerId", "c-9"},
                       {"houseAccountNumber", "HA-1001"},
                       {"creditLimit", 500.0},
                       {"currentBalance", 120.5},
                       {"currentAvailableCredit", 379.5},
                       {"customerName", "Ray Ortiz"},
                       {"email", "ray@example.com"},
                       {"phones", phones}};
}

TEST(HouseAccountHistoryRows, LabelsAndAmounts)
{
    const struct {
        int type;
        // Types 1 to 3 have a label of their own; 0 and a number outside the list, such as 7, both
        // read None.
        const char* label;
    } types[] = {{1, "Credit"}, {2, "Payment"}, {3, "Refund"}, {0, "None"}, {7, "None"}};
    for (const auto& c : types) {
        HouseAccountHistory line;
        line.transactionType = c.type;
        line.transactionTime = DateTime::fromParts(2026, 3, 5, 14, 7);
        line.transactionLocation = QStringLiteral("Downtown");
        line.transactionAmount = 20;
        line.balance = 1234.5;
        EXPECT_EQ(CardOrderHouseAccountHistory::generateHistoryDataRow(line),
                  (QStringList{c.label, "03/05/2026 02:07 PM", "Downtown", "$20.00", "$1,234.50"}))
            << c.type;
    }
    // A transaction without a time must give an empty cell, not a made-up date.
    HouseAccountHistory timeless;
    EXPECT_EQ(CardOrderHouseAccountHistory::generateHistoryDataRow(timeless).value(1), QString());
}

TEST(HouseAccountHistoryRange, NinetyDaysOrTheChosenDayUpToADayLater)
{
    const DateTime now = *DateTime::fromParts(2026, 3, 29, 15, 30);
    // Without a chosen day the range starts 90 days back: from 29 March that is 28 February after
    // 29 days, 31 January after 57, 31 December after 88 and 29 December after 90. It ends on the
    // day after now.
    const auto [from, to] = CardOrderHouseAccountHistory::rangeFor(std::nullopt, now);
    EXPECT_EQ(from.date(), QDate(2025, 12, 29));
    EXPECT_EQ(to.date(), QDate(2026, 3, 30));
    // A chosen day replaces the 90 days and the range no longer depends on now: 7 March runs to 8
    // March.
    const auto [dayFrom, dayTo] =
        CardOrderHouseAccountHistory::rangeFor(QDateTime(QDate(2026, 3, 7), QTime(0, 0)), now);
    EXPECT_EQ(dayFrom.date(), QDate(2026, 3, 7));
    EXPECT_EQ(dayTo.date(), QDate(2026, 3, 8));
}

class HouseAccountPageTest : public CardOrdersTest {
protected:
    // The routes and answers are in place before the hub opens. Each test then starts on the house
    // account page with its first question still to be answered.
    void SetUp() override
    {
        CardOrdersTest::SetUp();
        cloudRoute = [this](const FakeOrderServer::Request& r) -> std::optional<FakeOrderServer::Answer> {
            // An empty optional means this route does not handle the request, so the transactions
            // path is left to the answers inserted below.
            if (QString::fromUtf8(r.rawPath) != "/api/v1/house-account/pos") return std::nullopt;
            const QString term = QUrlQuery(QString::fromUtf8(r.rawQuery)).queryItemValue("searchTerm");
            // Dropping the connection stands for a look-up without an answer, whereas the 404
            // below is a clear answer that no account has the code. The page must word the two
            // differently.
            if (term == "down") return FakeOrderServer::Answer::drop();
            if (term != "HA1001") return FakeCloud::envelope(404, nullptr, QStringLiteral("none"), 404);
            // The account is read when the request comes, so a test may replace found up to the
            // moment it types the code.
            return cloudServer.ok(asJson(found));
        };
        // The older transaction is listed first on purpose for the history test: the page has to
        // turn the order round to show the newest on top.
        cloudAnswers.insert("/api/v1/house-account/pos/transactions",
                            cloudServer.ok(Json::array({Json{{"transactionType", 2},
                                                             {"transactionTime", "2026-03-01T10:00:00"},
                                                             {"transactionLocation", "Downtown"},
                                                             {"transactionAmount", 50.0},
                                                             {"balance", 70.5}},
                                                        Json{{"transactionType", 1},
                                                             {"transactionTime", "2026-03-04T12:30:00"},
                                                             {"transactionLocation", "Uptown"},
                                                             {"transactionAmount", 20.0},
                                                             {"balance", 120.5}}})));
        openHubAs({{"createHouseAccount", true}});
        ASSERT_TRUE(click("CardOrderHubButton_houseAccount"));
        ASSERT_TRUE(waitForRoute("/card-order-house-account"));
    }
    CardOrderHouseAccountDetails* details()
    {
        return find<CardOrderHouseAccountDetails>("CardOrderHouseAccountDetails");
    }
    // Types the code into the open dialog and waits until the page holds the account. It returns a
    // bool so that callers can assert it.
    bool findAccount()
    {
        if (!typeCode("HA-1001") || !testutil::waitUntil([&] { return details()->account().has_value(); }))
            return false;
        cardCalls.clear();  // the hub's release
        // Requests and bodies are emptied together, because the tests use the same index for a
        // request and its body.
        cardBodies.clear();
        return true;
    }

    QJsonObject found = account({"2125550199", "2125550123"});
};

// A look-up that got no answer is never told as a code no account has.
TEST_F(HouseAccountPageTest, ALookUpWithoutAnAnswerSaysSoAndAsksAgain)
{
    auto* first = waitForOverlay("TextInputDialog");
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(typeCode("down"));
    // The question mark in the prefix keeps requests to the longer transactions path out of the
    // count.
    ASSERT_TRUE(testutil::waitUntil([&] { return cloudCallsTo("/api/v1/house-account/pos?").size() == 1; }));
    QLabel* message = nullptr;
    ASSERT_TRUE(testutil::waitUntil(
        [&] {
            // Called with no wait of its own, since the surrounding waitUntil does the repeating.
            // The first dialog is ruled out so that its message is not mistaken for that of the
            // new one.
            auto* again = waitForOverlay("TextInputDialog", 0);
            message = again && again != first ? again->findChild<QLabel*>("TextInputDialogMessage") : nullptr;
            return message != nullptr;
        },
        20000));
    EXPECT_EQ(message->text(), Translator::tr(QStringLiteral("cardOrderPage.houseAccountLookupFailed")));
    EXPECT_NE(message->text(), Translator::tr(QStringLiteral("cardOrderPage.houseAccountNotFound")));
    // The failure must not block the page: the dialog that came back still accepts a good code.
    ASSERT_TRUE(findAccount());
}

TEST_F(HouseAccountPageTest, AnUnknownCodeAsksAgainSayingSoUntilAnAccountIsFound)
{
    auto* first = waitForOverlay("TextInputDialog");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->findChild<QLabel*>("TextInputDialogMessage")->text(), "Scan, swipe or type the code");
    ASSERT_TRUE(typeCode("nobody"));
    ASSERT_TRUE(testutil::waitUntil([&] { return cloudCallsTo("/api/v1/house-account/pos?").size() == 1; }));
    auto* again = waitForOverlay("TextInputDialog");
    ASSERT_NE(again, nullptr);
    ASSERT_TRUE(testutil::waitUntil([&] { return again != first || !first->isVisible(); }));
    EXPECT_EQ(again->findChild<QLabel*>("TextInputDialogMessage")->text(),
              Translator::tr(QStringLiteral("cardOrderPage.houseAccountNotFound")));
    ASSERT_TRUE(findAccount());
    // The hyphen typed in HA-1001 is gone from the search term, although the page goes on showing
    // the number as the account spells it.
    EXPECT_EQ(cloudCallsTo("/api/v1/house-account/pos?").last(), "GET /api/v1/house-account/pos?searchTerm=HA1001");

    EXPECT_EQ(find<Button>("HouseAccountNumber")->options().label, "HA-1001");
    EXPECT_EQ(find<QLabel>("HouseAccountName")->text(), "Ray Ortiz");
    // Several phones are shown one below the other, in the order the account lists them.
    EXPECT_EQ(find<QLabel>("HouseAccountPhone")->text(), "2125550199\n2125550123");
    EXPECT_EQ(find<QLabel>("HouseAccountCreditLimit")->text(), "$500.00");
    EXPECT_EQ(find<QLabel>("HouseAccountCurrentBalance")->text(), "$120.50");
    EXPECT_EQ(find<QLabel>("HouseAccountAvailableCredit")->text(), "$379.50");
    // The number button keeps its width and stays inside the summary's column, with its caption.
    auto* number = find<Button>("HouseAccountNumber");
    EXPECT_EQ(number->width(), ScreenScaling::r(260));
    EXPECT_TRUE(number->parentWidget()->rect().contains(number->geometry()))
        << number->geometry().x() << "+" << number->width();
    screenshot("counter_card_order_house_account");

    // A later question that is cancelled keeps the account and the page.
    ASSERT_TRUE(click("HouseAccountNumber"));
    // A null string is how these tests cancel the question. Here an account is already loaded, so
    // the page stays; with none loaded, the same step leads back to the hub.
    ASSERT_TRUE(typeCode(QString()));
    ASSERT_TRUE(testutil::waitUntil([&] { return window->overlays().overlays().isEmpty(); }));
    EXPECT_EQ(currentPath(), "/card-order-house-account");
    EXPECT_TRUE(details()->account().has_value());
}

TEST_F(HouseAccountPageTest, CancellingTheFirstQuestionGoesBackToTheHub)
{
    ASSERT_TRUE(typeCode(QString()));
    ASSERT_TRUE(waitForRoute("/card-order-hub"));
}

TEST_F(HouseAccountPageTest, APayOffIsSentAsEnteredAndThePaymentPageTakesThePagesPlace)
{
    // Replaced before the look-up, so the loaded account has no phone and the order's
    // customerPhone can be checked as empty.
    found = account({});
    ASSERT_TRUE(findAccount());
    ASSERT_TRUE(click("HouseAccountPayoff"));
    // Confirmed with no key pressed, so the amount is 0. The check that nothing was sent waits
    // until the dialog has closed.
    ASSERT_TRUE(answer("AmountKeypadDialog", "AmountKeypadDialogConfirmButton"));
    ASSERT_TRUE(testutil::waitUntil([&] { return window->overlays().overlays().isEmpty(); }));
    EXPECT_TRUE(cardCalls.isEmpty()) << "a pay-off of 0 is ignored";

    // More than the balance goes as it was typed.
    ASSERT_TRUE(click("HouseAccountPayoff"));
    // The keys make 200.00, above the balance of 120.5. The amount is not cut down to the balance:
    // the request carries reload_amount=200.0 beside balance=120.5.
    ASSERT_TRUE(enterAmount({"2", "0", "0", "0", "0"}));
    ASSERT_TRUE(waitForRoute("/card-order-payment"));
    EXPECT_EQ(
        cardCalls,
        (QStringList{"POST /api/cardorder/unlock", "POST /api/cardorder",
                     "POST /api/cardorder/detail/house-account?balance=120.5&reload_amount=200.0&credit_limit=500.0"}))
        << cardCalls.join(" | ").toStdString();
    // Index 1 is the body of the second request, the one that creates the card order after the
    // unlock.
    const QJsonObject order = QJsonDocument::fromJson(cardBodies[1]).object();
    EXPECT_EQ(order["cardOrderType"].toString(), "house account");
    EXPECT_EQ(order["customerId"].toString(), "c-9");
    EXPECT_EQ(order["customerName"].toString(), "Ray Ortiz");
    EXPECT_EQ(order["customerPhone"].toString(), "") << "no phone: an empty one";

    // The payment page holds the card order: nothing releases it, and back leads to the hub.
    EXPECT_EQ(cardCalls.count("POST /api/cardorder/unlock"), 1);
    window->router().pop();
    ASSERT_TRUE(waitForRoute("/card-order-hub"));
}

TEST_F(HouseAccountPageTest, LeavingWithAnUnpaidPayOffReleasesItsCardOrder)
{
    // Makes the third request fail, so the card order has been created but the page never moves on
    // to payment.
    detailAnswer = FakeOrderServer::Answer::empty(500);
    ASSERT_TRUE(findAccount());
    ASSERT_TRUE(click("HouseAccountPayoff"));
    ASSERT_TRUE(enterAmount({"5", "0", "0"}));
    // The three requests are the unlock, the creation and the failed detail. Waiting for them
    // makes sure the order exists before the page is left.
    ASSERT_TRUE(testutil::waitUntil([&] { return cardCalls.size() == 3; }));
    EXPECT_EQ(currentPath(), "/card-order-house-account");
    window->router().pop();
    ASSERT_TRUE(waitForRoute("/card-order-hub"));
    // The popped page goes on the loop's next turn, which an idle loop reaches.
    ASSERT_TRUE(testutil::waitUntilIdle());
    ASSERT_TRUE(testutil::waitUntil([&] { return cardCalls.size() == 4; }));
    // The page that is left behind must release the order itself, since no payment page took it
    // over.
    EXPECT_EQ(cardCalls.last(), "POST /api/cardorder/unlock");
}

TEST_F(HouseAccountPageTest, TheHistoryListsTheLast90DaysNewestFirst)
{
    ASSERT_TRUE(findAccount());
    ASSERT_TRUE(click("IndividualToggleButton_1"));
    // Looks the table up anew each time, as it may not exist until the history tab has been drawn.
    auto table = [&] { return find<ReportTable>("HouseAccountHistoryTable"); };
    ASSERT_TRUE(testutil::waitUntil([&] { return table() && table()->rowCount() > 1; }));
    const QString query = cloudCallsTo("/api/v1/house-account/pos/transactions").value(0);
    const QDate today = QDate::currentDate();
    // The search uses the customer's id, not the account number. The prefix ends at the T, so only
    // the date is compared and the time of day is free.
    EXPECT_TRUE(query.startsWith("GET /api/v1/house-account/pos/transactions?SearchTerm=c-9&SDate=" +
                                 today.addDays(-90).toString(Qt::ISODate) + "T"))
        << query.toStdString();
    EXPECT_TRUE(query.contains("&EDate=" + today.addDays(1).toString(Qt::ISODate) + "T")) << query.toStdString();
    // The credit of 4 March comes before the payment of 1 March, the reverse of the order served.
    // Column 4 is the balance, the last of the five cells in a row.
    EXPECT_EQ(table()->cellText(0, 0), "Credit");
    EXPECT_EQ(table()->cellText(0, 4), "$120.50");
    EXPECT_EQ(table()->cellText(1, 0), "Payment");
    screenshot("counter_card_order_house_account_history");
}

}  // namespace
