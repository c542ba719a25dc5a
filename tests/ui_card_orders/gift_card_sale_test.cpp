/*
 * Drives the gift card sale through the application window against two fake servers: one answers
 * the card look-ups, the other plays the order server and records the requests it gets. The
 * fixture signs a staff member in and stops at the card order hub. A test then opens the sale,
 * types a number, answers the amount dialog and compares the recorded requests with what the page
 * shows. The handlers read the fixture's fields when a request arrives, so a test shapes an answer
 * by setting a field before the step that sends the request. The cleaning of typed numbers is
 * checked alone, without a window.
 */
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QUrl>

#include "../ui_home/home_fixture.h"
#include "services/cloud/cloud_client.h"
#include "support/fake_cloud.h"
#include "support/ui/order_json.h"
#include "ui/general/landscape_pos/pages/card_order_gift_card_page/card_order_gift_card_page.h"
#include "ui/general/landscape_pos/widgets/input/input_dialogs.h"
#include "ui/shared_widgets/buttons.h"
#include "ui/shared_widgets/number_input_popup.h"
#include "ui/shared_widgets/status_alerts.h"

namespace {

QByteArray compact(const QJsonObject& o)
{
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

// Builds one order line as the order server would send it. The shown number keeps the last four
// characters, so 601234567890 becomes ****7890. A new card has a balance of 0, a known one 12.5,
// the same balance the fake card look-up gives.
QJsonObject line(const QString& id, const QString& number, double amount, bool isNew)
{
    return QJsonObject{{"id", id},
                       {"cardNumber", number},
                       {"displayedCardNumber", "****" + number.right(4)},
                       {"subtotalAmount", amount},
                       {"totalAmount", amount},
                       {"cardBalance", isNew ? 0.0 : 12.5},
                       {"isNewCard", isNew}};
}

QJsonObject cardOrder(QJsonArray lines)
{
    return CardOrderJson("co-9").type("gift card").cardsTotalled(lines);
}

}  // namespace

TEST(GiftCardNumber, OnlyLettersAndDigitsStay)
{
    // Only ASCII letters and digits survive: the accented letters of the last case are dropped,
    // which leaves n42. Blanks alone give an empty number.
    const std::pair<const char*, const char*> cases[] = {
        {"6012-3456 7890", "601234567890"}, {"%B6012ab?;", "B6012ab"}, {"  ", ""}, {"Ünï-42", "n42"}};
    for (const auto& [typed, kept] : cases) EXPECT_EQ(CardOrderPageGiftCardOrder::cardNumberOf(typed), kept) << typed;
}

class GiftCardSaleTest : public hometest::HomeTest {
protected:
    // The fake cloud must be listening before its address is set as the override, and both
    // handlers stand before the home opens and starts asking. A failed ASSERT here keeps the test
    // body from running, but TearDown still runs.
    void SetUp() override
    {
        HomeTest::SetUp();
        ASSERT_TRUE(cloudServer.start());
        cloud::setBaseUrlOverride(cloud::Host::BackOffice, cloudServer.url());
        // A card is known when the last part of the path is in knownCards. Any other request gets
        // a 404, which the page takes as a new card and so asks for its amount.
        cloudServer.setHandler([this](const FakeOrderServer::Request& r) -> std::optional<FakeOrderServer::Answer> {
            if (r.rawPath.startsWith("/api/v1/gift-cards/") &&
                knownCards.contains(QString::fromUtf8(r.rawPath).section('/', -1)))
                return cloudServer.ok(Json{{"cardNumber", QString::fromUtf8(r.rawPath).section('/', -1).toStdString()},
                                           {"balance", 12.5}});
            return FakeCloud::envelope(404, nullptr, QStringLiteral("not found"));
        });
        server.setHandler([this](const FakeOrderServer::Request& r) -> std::optional<FakeOrderServer::Answer> {
            const QString path = QString::fromUtf8(r.rawPath);
            // The query is recorded percent-decoded, so the tests can compare it as plain text.
            // Recording comes before the answer is chosen, so requests that end up in homeAnswer()
            // are listed too.
            calls << QString::fromLatin1(r.method) + ' ' + path +
                         (r.hasQuery ? '?' + QUrl::fromPercentEncoding(r.rawQuery) : QString());
            if (path == "/api/cardorder/unlock") return FakeOrderServer::Answer::json(200, "true");
            if (r.method == "POST" && path == "/api/cardorder") return created;
            if (path == "/v2/cardorder/detail/gift-card") {
                // From card_number=1111&reload_amount=0.0 the first cut drops the name and the
                // second ends at the ampersand, leaving 1111.
                const QString number =
                    QUrl::fromPercentEncoding(r.rawQuery).section("card_number=", 1).section('&', 0, 0);
                // Ids count up from d-1. The line is answered with amount 0 whatever reload_amount
                // was sent, so a test of the loaded amount has to look at the recorded request.
                lines.append(
                    line(QStringLiteral("d-%1").arg(lines.size() + 1), number, 0, !knownCards.contains(number)));
                return FakeOrderServer::Answer::json(200, compact(cardOrder(lines)));
            }
            // Changes the first line whichever detail_id is sent, which is enough for a sale of
            // one card. The check for an empty array protects the access to lines[0].
            if (path == "/api/cardorder/detail/reload_amount" && !lines.isEmpty()) {
                QJsonObject first = lines[0].toObject();
                first["subtotalAmount"] = first["totalAmount"] =
                    QUrl::fromPercentEncoding(r.rawQuery).section("amount=", 1).toDouble();
                lines[0] = first;
                return FakeOrderServer::Answer::json(200, compact(cardOrder(lines)));
            }
            // This answer comes from its own array, not from lines, so a test decides what is left
            // after the clean-up. Left unset, it is an order without lines.
            if (path == "/api/cardorder/detail/extraneous")
                return FakeOrderServer::Answer::json(200, compact(cardOrder(afterExtraneous)));
            return homeAnswer(r);
        });
        extra["staffs"] = QJsonArray{gatetest::staffJson(1, "Anne", "1111", {{"giftCardSell", true}})};
        openHome();
        ASSERT_TRUE(gatetest::signIn(*window, "Anne"));
        window->router().push("/card-order-hub");
        ASSERT_TRUE(waitForRoute("/card-order-hub"));
    }
    void TearDown() override
    {
        // The override is set through a free function and would outlive the fixture, so it is
        // cleared here. Otherwise a later test in the same process would ask a server that is
        // gone.
        HomeTest::TearDown();
        cloud::setBaseUrlOverride(cloud::Host::BackOffice, std::nullopt);
    }

    // Gives null when a step fails, because ASSERT macros cannot be used in a function that
    // returns a value. Callers check the pointer before they type into it.
    NumberInputPopup* openSale()
    {
        if (!click("CardOrderHubButton_giftCard")) return nullptr;
        if (!waitForRoute("/card-order-gift-card")) return nullptr;
        return qobject_cast<NumberInputPopup*>(waitForOverlay("NumberInputDialog"));
    }
    // The scanner types the number on the hardware keyboard and ends it with Enter.
    void scan(NumberInputPopup* popup, const QString& number)
    {
        QTest::keyClicks(popup, number);
        QTest::keyClick(popup, Qt::Key_Return);
    }
    // The keys fill the amount from the cents up: 2, 5, 0, 0 is 25.00. An ASSERT that fails here
    // leaves this helper only, and the calling test goes on.
    void answerAmount(const QStringList& keys)
    {
        auto* dialog = qobject_cast<AmountKeypadDialog*>(waitForOverlay("AmountKeypadDialog"));
        ASSERT_NE(dialog, nullptr);
        for (const QString& k : keys) dialog->inputNumber(k);
        ASSERT_TRUE(answer("AmountKeypadDialog", "AmountKeypadDialogConfirmButton"));
    }
    // Keeps the requests that concern card orders, in the order they came, so the traffic of the
    // home page does not disturb the comparisons.
    QStringList cardCalls() const
    {
        QStringList out;
        for (const QString& c : calls)
            if (c.contains("cardorder")) out << c;
        return out;
    }

    FakeCloud cloudServer;
    QStringList knownCards;
    QJsonArray lines;
    QJsonArray afterExtraneous;
    // The answer to the request that creates the card order. By default it is an order without
    // lines; a test replaces it to make the creation fail.
    FakeOrderServer::Answer created = FakeOrderServer::Answer::json(200, compact(cardOrder({})));
    QStringList calls;
};

TEST_F(GiftCardSaleTest, AScannedNewCardIsAskedItsAmountThenSoldInOneCardOrder)
{
    auto* popup = openSale();
    ASSERT_NE(popup, nullptr);
    scan(popup, "6012-3456-7890");
    auto* amount = waitForOverlay("AmountKeypadDialog");
    ASSERT_NE(amount, nullptr);
    EXPECT_EQ(amount->findChild<QLabel*>("AmountKeypadDialogTitle")->text(), "Load Balance ****7890");
    answerAmount({"2", "5", "0", "0"});
    ASSERT_TRUE(testutil::waitUntil([&] { return find("GiftCardLine_0") && find("GiftCardLine_0")->isVisible(); }));
    // The whole list is compared, so a missing, extra or reordered request fails the test. The
    // card order must exist before the card is added, the number goes without its hyphens, and the
    // 2500 cents typed go as 25.0.
    EXPECT_EQ(cardCalls(),
              (QStringList{"POST /api/cardorder/unlock", "POST /api/cardorder/unlock", "POST /api/cardorder",
                           "POST /v2/cardorder/detail/gift-card?card_number=601234567890&reload_amount=25.0"}))
        << cardCalls().join(" | ").toStdString();
    screenshot("counter_card_order_gift_card_sale");

    // Pay: the extraneous lines go first; an order left without lines is not paid.
    afterExtraneous = QJsonArray{};
    ASSERT_TRUE(click("GiftCardPay"));
    EXPECT_EQ(qobject_cast<StatusAlert*>(waitForOverlay("InfoAlert"))->message(), "The order is empty.");
    EXPECT_EQ(cardCalls().last(), "DELETE /api/cardorder/detail/extraneous");
    EXPECT_EQ(currentPath(), "/card-order-gift-card");
}

TEST_F(GiftCardSaleTest, PayHandsTheCleanedOrderToThePaymentPage)
{
    auto* popup = openSale();
    ASSERT_NE(popup, nullptr);
    scan(popup, "1111");
    answerAmount({"1", "0", "0", "0"});
    ASSERT_TRUE(testutil::waitUntil([&] { return find("GiftCardLine_0") && find("GiftCardLine_0")->isVisible(); }));
    // One line survives the clean-up, so the order is not empty and Pay moves on to the payment
    // page.
    afterExtraneous = QJsonArray{line("d-1", "1111", 10, true)};
    ASSERT_TRUE(click("GiftCardPay"));
    ASSERT_TRUE(waitForRoute("/card-order-payment"));
}

TEST_F(GiftCardSaleTest, AFailedCardOrderStopsTheSaleBeforeAnyLine)
{
    // Set before the scan, since the card order is created only once the first card has its number
    // and amount.
    created = FakeOrderServer::Answer::empty(500);
    auto* popup = openSale();
    ASSERT_NE(popup, nullptr);
    scan(popup, "1111");
    answerAmount({"5", "0", "0"});
    ASSERT_TRUE(testutil::waitUntil([&] {
        // Looks through all open overlays, as the alert need not be the only one or lie on top.
        for (Overlay* o : window->overlays().overlays())
            if (auto* a = qobject_cast<StatusAlert*>(o);
                a && a->message() == "The card order could not be started. Nothing was added.")
                return true;
        return false;
    }));
    // The failed creation must end the sale: a card added now would have no order to belong to.
    for (const QString& c : calls) EXPECT_FALSE(c.contains("/detail/gift-card")) << c.toStdString();
}

TEST_F(GiftCardSaleTest, AnEmptyNumberOnAnEmptySaleGoesBackToTheHub)
{
    auto* popup = openSale();
    ASSERT_NE(popup, nullptr);
    // Confirms the popup with nothing typed. With no line in the sale there is nothing to stay
    // for, so the page is left.
    ASSERT_TRUE(answer("NumberInputDialog", "NumberInputConfirmButton"));
    ASSERT_TRUE(waitForRoute("/card-order-hub"));
}

TEST_F(GiftCardSaleTest, TheFirstVisitOffersTheOrderHistory)
{
    ASSERT_NE(openSale(), nullptr);
    ASSERT_TRUE(answer("NumberInputDialog", "GiftCardOrderHistoryButton"));
    ASSERT_TRUE(testutil::waitUntil(
        [&] { return qobject_cast<CardOrderGiftCardPage*>(find("CardOrderGiftCardPage"))->showsHistory(); }));
    // After a tab switch the popup no longer offers it.
    ASSERT_TRUE(click("GiftCardSaleTab"));
    auto* again = waitForOverlay("NumberInputDialog");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->findChild<QWidget*>("GiftCardOrderHistoryButton"), nullptr);
}

TEST_F(GiftCardSaleTest, AKnownCardJoinsTheSaleAtZeroAndTheFirstCardIsAddedEvenWithoutAnAmount)
{
    // Makes the look-up of 2222 succeed, while 1111 stays unknown and is asked its amount.
    knownCards << "2222";
    auto* popup = openSale();
    ASSERT_NE(popup, nullptr);
    scan(popup, "1111");
    // Closing the amount dialog of the first card still adds it, at 0.
    ASSERT_TRUE(answer("AmountKeypadDialog", "AmountKeypadDialogCloseButton"));
    ASSERT_TRUE(testutil::waitUntil([&] { return find("GiftCardLine_0") && find("GiftCardLine_0")->isVisible(); }));
    EXPECT_TRUE(cardCalls().last().endsWith("card_number=1111&reload_amount=0.0")) << cardCalls().last().toStdString();

    ASSERT_TRUE(click("GiftCardAddCard"));
    auto* second = qobject_cast<NumberInputPopup*>(waitForOverlay("NumberInputDialog"));
    ASSERT_NE(second, nullptr);
    scan(second, "2222");
    ASSERT_TRUE(testutil::waitUntil([&] { return find("GiftCardLine_1") && find("GiftCardLine_1")->isVisible(); }));
    EXPECT_TRUE(cardCalls().last().endsWith("card_number=2222&reload_amount=0.0")) << cardCalls().last().toStdString();
    // The count compares whole strings, so the unlock requests, which only begin alike, are not
    // included.
    EXPECT_EQ(cardCalls().count("POST /api/cardorder"), 1) << "one card order for the whole sale";
    for (Overlay* o : window->overlays().overlays()) EXPECT_NE(o->objectName(), "AmountKeypadDialog");

    // A new card on an existing sale whose amount dialog is closed is dropped.
    ASSERT_TRUE(click("GiftCardAddCard"));
    auto* third = qobject_cast<NumberInputPopup*>(waitForOverlay("NumberInputDialog"));
    ASSERT_NE(third, nullptr);
    // Counted before the scan and compared after all overlays have closed, so a request sent for
    // the dropped card would show up as a difference.
    const int before = int(cardCalls().size());
    scan(third, "3333");
    ASSERT_TRUE(answer("AmountKeypadDialog", "AmountKeypadDialogCloseButton"));
    ASSERT_TRUE(testutil::waitUntil([&] { return window->overlays().overlays().isEmpty(); }));
    EXPECT_EQ(cardCalls().size(), before);
    EXPECT_EQ(currentPath(), "/card-order-gift-card");
}

TEST_F(GiftCardSaleTest, ALinesAmountIsChangedAndTheLineRemovedOnTheServer)
{
    auto* popup = openSale();
    ASSERT_NE(popup, nullptr);
    scan(popup, "1111");
    answerAmount({"5", "0", "0"});
    ASSERT_TRUE(testutil::waitUntil([&] { return find("GiftCardLine_0") && find("GiftCardLine_0")->isVisible(); }));
    auto* lineWidget = find("GiftCardLine_0");
    auto* edit = lineWidget->findChild<QAbstractButton*>("GiftCardEdit");
    QTest::mouseClick(edit, Qt::LeftButton, {}, edit->rect().center());
    answerAmount({"7", "5", "0"});
    ASSERT_TRUE(
        testutil::waitUntil([&] { return cardCalls().last().startsWith("POST /api/cardorder/detail/reload_amount"); }));
    EXPECT_EQ(cardCalls().last(), "POST /api/cardorder/detail/reload_amount?detail_id=d-1&amount=7.5");
    // The line is drawn again from the order the server answered.
    ASSERT_TRUE(testutil::waitUntil([&] {
        // The redraw can leave the old line beside the new one under the same name, so the visible
        // one is picked. The pointer found here is used below for the delete button; the one from
        // before the redraw must not be.
        lineWidget = nullptr;
        for (QWidget* w : window->findChildren<QWidget*>("GiftCardLine_0"))
            if (w->isVisible()) lineWidget = w;
        auto* b = lineWidget ? lineWidget->findChild<Button*>("GiftCardEdit") : nullptr;
        return b && b->options().label.startsWith("$7.50");
    }));
    auto* remove = lineWidget->findChild<QAbstractButton*>("GiftCardDelete");
    QTest::mouseClick(remove, Qt::LeftButton, {}, remove->rect().center());
    ASSERT_TRUE(
        testutil::waitUntil([&] { return cardCalls().last().startsWith("POST /api/cardorder/detail/quantity"); }));
    // Removing a line is sent as a change of its quantity to 0, not as a DELETE request.
    EXPECT_EQ(cardCalls().last(), "POST /api/cardorder/detail/quantity?detail_id=d-1&quantity=0");
}
