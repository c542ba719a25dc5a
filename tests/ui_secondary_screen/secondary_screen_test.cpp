// The secondary display at its design size (1280 x 720): which page each route data leaves on
// screen and the theme it keeps, the order page's rows, the thank-you page, and card payments on
// the fake PAX terminal and the fake order server (127.0.0.1).

#include <nlohmann/json.hpp>

#include <QLabel>
#include <QLinearGradient>
#include <QPainter>

#include "app/secondary_display_window.h"
#include "flows/pax_sale_frames.h"
#include "services/http/api_service/pax_api/pax_api.h"
#include "services/secondary_screen/secondary_display_receiver.h"
#include "services/secondary_screen/secondary_screen_log_service.h"
#include "support/fake_order_server.h"
#include "support/fake_pax_terminal.h"
#include "support/json_text.h"
#include "support/ui/order_json.h"
#include "ui/general/landscape_pos/pages/secondary_screen/secondary_screen_page.h"
#include "ui/general/landscape_pos/widgets/customer_display/ad_images.h"
#include "ui/general/landscape_pos/widgets/customer_display/card_alerts.h"
#include "ui/general/landscape_pos/widgets/customer_display/display_headers.h"
#include "ui/general/landscape_pos/widgets/secondary_screen/secondary_screen_credit_card_page.h"
#include "ui/general/landscape_pos/widgets/secondary_screen/secondary_screen_number_input_popup.h"
#include "ui/general/landscape_pos/widgets/secondary_screen/secondary_screen_views.h"
#include "ui/general/landscape_pos/widgets/tip_selection_widget.h"
#include "ui/shared_widgets/signature_widget.h"
#include "ui/ui_fixture.h"
#include "utils/math_utils.h"

// Readable failures.
inline void PrintTo(const SecondaryScreenPreviewRow& r, std::ostream* os)
{
    *os << int(r.kind) << "|" << r.quantity.toStdString() << "|" << r.text.toStdString() << "|"
        << r.amount.toStdString() << "|" << r.level;
}
// GoogleTest finds PrintTo through the namespace of the printed type, so this has to stay outside
// the unnamed namespace below. Moved into it, a failed comparison would fall back to a less
// readable dump.
inline void PrintTo(const SecondaryScreenOrderCalculation::Row& r, std::ostream* os)
{
    *os << r.label.toStdString() << "|" << r.amount.toStdString() << (r.isTotal ? "|total" : "");
}

namespace {

using paxsale::paxAnswer;
using paxsale::readSale;
using Row = SecondaryScreenPreviewRow;
using Kind = SecondaryScreenPreviewRow::Kind;

// Carries an order from Qt's JSON type to the one used for route data by writing it as text and
// parsing that text again.
Json orderJson(const QJsonObject& order)
{
    return testutil::parse(QJsonDocument(order).toJson(QJsonDocument::Compact));
}

// The amount is that of the whole line, and the unit price is derived from it: 2 soups for 30 give
// a price of 15. The quantity must not be 0, as it is the divisor.
QJsonObject line(const QString& id, const QString& name, int quantity, double amount)
{
    return LineJson(id).quantity(quantity).price(amount / quantity).subtotal(amount).set("displayName", name).json();
}

// The base order of the tests: 30 + 15 = 45, plus 5 tax, makes 50. Tip amounts, surcharge totals
// and the cents sent to the terminal are all checked against this 50, and the long id is needed to
// see the reference cut short.
QJsonObject smallOrder()
{
    return OrderJson("order-0123456789abcdef")
        .number("31")
        .status("open")
        .subtotal(45)
        .tax(5)
        .total(50)
        .set("taxList", QJsonArray{QJsonObject{{"name", "Tax"}, {"amount", 5.0}}})
        .lines({line("d-1", "Beef Noodle Soup", 2, 30), line("d-2", "Spring Rolls", 1, 15)})
        .json();
}

// Wraps data in the envelope the receiver expects. Data may be null, as for the swipe card route;
// the routeName is what a message cannot do without.
Json route(const QString& name, Json data)
{
    return Json{{"routeName", name.toStdString()}, {"data", std::move(data)}};
}

Json receiptData(const QJsonObject& order)
{
    return Json{{"order", orderJson(order)}, {"themeColor", "#75B691"}, {"terminalName", "Counter 1"},
                {"posId", "pos-7"},          {"serverIp", "127.0.0.1"}, {"versionNumber", "1.0.0"},
                {"companyId", "c-1"},        {"branchId", "b-1"},       {"branchName", "Main St"},
                {"salesPrinterId", ""}};
}

// An order route brings the theme as well as the order, and the other pages depend on that theme.
// This is why tests of later pages deliver an order first.
Json orderRoute(const QString& theme = QStringLiteral("#75B691"), const QJsonObject& order = smallOrder(),
                QStringList urls = {})
{
    Json data = Json::object();
    data["order"] = orderJson(order);
    data["themeColor"] = theme.toStdString();
    data["adImageUrls"] = Json::array();
    for (const QString& url : urls) data["adImageUrls"].push_back(url.toStdString());
    data["hasSecondaryScreen"] = true;
    return route("order", data);
}

// Builds payment data for the 50.00 order with a 1.50 surcharge. The tip amounts are 15, 18 and 20
// percent of 50, and 18 percent, or 9.00, is the only default, so an untouched page stands at 50 +
// 1.50 + 9 = 60.50.
SecondaryScreenPaymentData paymentData(const QString& terminalType, bool signature)
{
    SecondaryScreenPaymentData data;
    data.order = std::make_shared<Order>(Order::fromJson(orderJson(smallOrder())));
    data.terminalType = terminalType;
    data.terminalIp = QStringLiteral("127.0.0.1");
    data.serverIp = QStringLiteral("127.0.0.1");
    data.posId = QStringLiteral("pos-7");
    data.terminalName = QStringLiteral("Counter 1");
    data.versionNumber = QStringLiteral("1.0.0");
    data.requiredSignature = signature;
    data.ccSurcharge = 1.5;
    data.requireCCSurcharge = true;
    for (const auto& [percentage, amount, isDefault] :
         QList<std::tuple<double, double, bool>>{{15, 7.5, false}, {18, 9, true}, {20, 10, false}}) {
        PaymentDataTipSelection tip;
        tip.percentage = percentage;
        tip.amount = amount;
        tip.isDefaultTip = isDefault;
        data.tipsSetting.append(tip);
    }
    return data;
}

// Runs the real display window against two local fakes: an order server that records every request
// and a card terminal that keeps the frames it got. Tests steer them through the fields at the end
// and check afterwards what reached each side.
class SecondaryScreenTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        ASSERT_TRUE(server.listen());
        // The ports are passed on once the fakes are running and before the window opens, so that
        // the window's requests go to the fakes from the start.
        secondaryscreen::setServerPortForTesting(server.port());
        ASSERT_TRUE(terminal.start());
        PaxApi::setPortForTesting(terminal.port());
        // A test may change answerCode and answerText after SetUp(), as the decline test does, and
        // still expects the terminal to use them. The two fields therefore have to be read at the
        // time of a sale, not here.
        paxsale::answerSales(terminal, answerCode, answerText);
        // Each refused record uses up one of recordFailures and leaves the saved list untouched;
        // after that, records succeed. The refusal has to be tested first, because the next branch
        // has the same path. Other paths, such as logs and notifications, get an empty object so
        // that they do not disturb a payment.
        server.setHandler([this](const FakeOrderServer::Request& r) -> std::optional<FakeOrderServer::Answer> {
            if (r.rawPath == "/v2/payment/credit-card" && recordFailures > 0) {
                --recordFailures;
                return FakeOrderServer::Answer::json(500, R"({"message":"unavailable"})");
            }
            // The record's answer is the order holding the payment; the look-up lists what it holds.
            if (r.rawPath == "/v2/payment/credit-card") return paxsale::recordedOrder(saved, r);
            if (r.rawPath == "/api/creditcard/transactions/order")
                return FakeOrderServer::Answer::json(200, QJsonDocument(saved).toJson(QJsonDocument::Compact));
            return FakeOrderServer::Answer::json(200, "{}");
        });
        openWindow<SecondaryDisplayWindow>();
        window->findChild<SecondaryDisplayWindow*>();
        static_cast<SecondaryDisplayWindow*>(window.get())->showRoute(QStringLiteral("secondScreen"));
        ASSERT_NE(waitFor(QStringLiteral("SecondaryScreenPage")), nullptr);
    }
    // The port settings live outside the fixture and would outlast it. They are reset so that the
    // next test does not start with the ports of fakes that no longer exist.
    void TearDown() override
    {
        secondaryscreen::setServerPortForTesting(0);
        PaxApi::setPortForTesting(0);
        UiTest::TearDown();
    }

    SecondaryScreenPage* page() const { return find<SecondaryScreenPage>(QStringLiteral("SecondaryScreenPage")); }
    std::shared_ptr<SecondaryDisplayReceiver> receiver() const
    {
        return window->container().read(secondaryDisplayReceiverProvider);
    }
    // Sends the value as text, the form in which the receiver takes it, and returns whether it was
    // accepted. Processing events alone does not run deleteLater() requests, so these are sent by
    // hand. Otherwise a replaced page could still be found by its object name, and a test might
    // check the old widgets.
    bool deliver(const Json& value)
    {
        const bool taken = receiver()->deliver(QString::fromStdString(value.dump()));
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return taken;
    }
    // The order comes first because a card payment without a kept theme leaves the empty page. The
    // result is null when any other page is shown, so callers check it before use.
    SecondaryScreenCreditCardPage* startPayment(const SecondaryScreenPaymentData& data)
    {
        deliver(orderRoute());
        deliver(route("creditCard", data.toJson()));
        return qobject_cast<SecondaryScreenCreditCardPage*>(page()->current());
    }
    // Lists every attempt to record a payment, including those the server answered with 500. A
    // size of 2 can therefore mean two refusals and no saved payment.
    QList<Json> records() const
    {
        QList<Json> out;
        for (const auto& r : server.requests())
            if (r.rawPath == "/v2/payment/credit-card") out << testutil::parse(r.body);
        return out;
    }
    // Keeps the order of arrival. Every notification must hold a notificationType that is a
    // string, or get() throws.
    QStringList notifications() const
    {
        QStringList out;
        for (const auto& r : server.requests())
            if (r.rawPath == "/v2/notification")
                out << QString::fromStdString(testutil::parse(r.body)["notificationType"].get<std::string>());
        return out;
    }
    // The body of a log request is a bare JSON string, not an object, so it is read as a string
    // directly.
    QStringList infoLines() const
    {
        QStringList out;
        for (const auto& r : server.requests())
            if (r.rawPath == "/api/log/info") out << QString::fromStdString(testutil::parse(r.body).get<std::string>());
        return out;
    }
    // Compares only the end of a line, so whatever stands before the message does not matter. It
    // waits because the log reaches the server as a separate request, possibly after the step that
    // caused it.
    bool loggedLine(const QString& part) const
    {
        return testutil::waitUntil([&] {
            for (const QString& l : infoLines())
                if (l.endsWith(part)) return true;
            return false;
        });
    }
    // The alert a failed payment opens, with its text; waits for it to close again.
    QString alertText()
    {
        // The cast also gives null when no alert came up, so one check covers both cases. The
        // placeholder text then makes the caller's comparison fail with a readable message.
        auto* alert = qobject_cast<SecondaryScreenCreditCardErrorAlert*>(
            waitForOverlay(QStringLiteral("SecondaryScreenCreditCardErrorAlert"), 10000));
        if (!alert) return QStringLiteral("<no alert>");
        const QString text = alert->messageText();
        // The text is copied before the alert is finished, as the alert may be gone afterwards.
        // Ending it here spares the test the wait and clears the way for the next payment attempt.
        alert->finish();
        QCoreApplication::processEvents();
        return text;
    }

    FakeOrderServer server;
    FakePaxTerminal terminal;
    QString answerCode = QStringLiteral("000000");
    QString answerText = QStringLiteral("APPROVED");
    int recordFailures = 0;
    QJsonArray saved;  // the card payments the order server holds
};

TEST_F(SecondaryScreenTest, RouteDataChoosesThePage)
{
    struct Case {
        const char* name;
        QList<Json> steps;
        QString page;
    };
    // The last three cases show what is needed besides a known route name: card payment and swipe
    // card need a theme from an earlier order, and an order route needs its order. Main needs no
    // theme and works as the first message.
    const QList<Case> cases{
        {"nothing yet", {}, "SecondaryScreenEmptyPage"},
        {"an order", {orderRoute()}, "SecondaryScreenOrderPage"},
        {"a route name nobody knows", {orderRoute(), route("refresh", nullptr)}, "SecondaryScreenEmptyPage"},
        {"main", {route("main", Json::array({"http://127.0.0.1:9/a.png"}))}, "SecondaryScreenMainPage"},
        {"swipe card after an order", {orderRoute(), route("swipeCard", nullptr)}, "SecondaryScreenSwipeAlertPage"},
        {"card payment after an order",
         {orderRoute(), route("creditCard", paymentData("pax", false).toJson())},
         "SecondaryScreenCreditCardPage"},
        {"receipt after an order",
         {orderRoute(), route("receipt", receiptData(smallOrder()))},
         "SecondaryScreenReceiptPage"},
        {"card payment before any order: no theme yet",
         {route("creditCard", paymentData("pax", false).toJson())},
         "SecondaryScreenEmptyPage"},
        {"swipe card before any order", {route("swipeCard", nullptr)}, "SecondaryScreenEmptyPage"},
        {"an order without its order", {route("order", Json{{"themeColor", "#75B691"}})}, "SecondaryScreenEmptyPage"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a new window because the page keeps the theme of its first order. With a
        // shared window, the cases meant to run before any order would find a theme and show
        // another page.
        window.reset();
        openWindow<SecondaryDisplayWindow>();
        static_cast<SecondaryDisplayWindow*>(window.get())->showRoute(QStringLiteral("secondScreen"));
        ASSERT_NE(waitFor(QStringLiteral("SecondaryScreenPage")), nullptr);
        // An unknown route name is accepted as well: deliver() returns true and the page goes
        // empty. Only the malformed messages after the loop are refused.
        for (const Json& step : c.steps) EXPECT_TRUE(deliver(step));
        ASSERT_NE(page()->current(), nullptr);
        EXPECT_EQ(page()->current()->objectName(), c.page);
    }

    // What is no route data is dropped and changes nothing.
    deliver(orderRoute());
    // Three kinds of message are refused: valid JSON that is no object, text that is no JSON, and
    // an object without a routeName. The order page from before must still stand afterwards.
    EXPECT_FALSE(deliver(Json::array({1, 2})));
    EXPECT_FALSE(receiver()->deliver(QStringLiteral("{not json")));
    EXPECT_FALSE(deliver(Json{{"data", 1}}));
    EXPECT_EQ(page()->current()->objectName(), "SecondaryScreenOrderPage");
}

TEST_F(SecondaryScreenTest, TheThemeOfTheFirstOrderIsKept)
{
    deliver(orderRoute("#75B691"));
    ASSERT_TRUE(page()->keptTheme().has_value());
    // The color is copied before the second order arrives, so the later comparison is with the
    // first value and not with whatever the page holds by then.
    const QColor kept = page()->keptTheme()->primary;
    EXPECT_EQ(kept, ThemeUtils::getPosTheme(QStringLiteral("#75B691")).primary);
    deliver(orderRoute("#D32F2F"));
    EXPECT_EQ(page()->keptTheme()->primary, kept);
    // A page other than the order page is opened to show that the kept color is really used, not
    // merely stored.
    deliver(route("swipeCard", nullptr));
    auto* title = find<QLabel>(QStringLiteral("SecondaryScreenSecondaryHeaderTitle"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text(), "Credit Card");
    EXPECT_EQ(title->palette().color(QPalette::WindowText), kept);
}

TEST_F(SecondaryScreenTest, TheMainPageShowsItsPictures)
{
    deliver(route("main", Json::array()));
    EXPECT_EQ(find(QStringLiteral("AdImages")), nullptr) << "a plain white page";
    deliver(route("main",
                  Json::array({"http://127.0.0.1:9/a.png", "http://127.0.0.1:9/b.png", "http://127.0.0.1:9/c.png"})));
    auto* ads = find<AdImages>(QStringLiteral("AdImages"));
    ASSERT_NE(ads, nullptr);
    EXPECT_EQ(ads->urls().size(), 3);
    EXPECT_EQ(ads->intervalMs(), 4000);
    EXPECT_EQ(ads->slideMs(), 800);
    // Turning by hand avoids waiting out the 4000 ms interval. The expected index is i % 3, thus
    // 1, 2 and then 0, which proves that the last picture leads back to the first. The limit of
    // 3000 ms leaves room for the 800 ms slide.
    for (int i = 1; i <= 3; ++i) {
        ads->turn();
        ASSERT_TRUE(testutil::waitUntil([&] { return ads->currentIndex() == i % 3; }, 3000));
    }
}

TEST_F(SecondaryScreenTest, TheOrderPageListsEveryLineWithItsParts)
{
    QJsonObject withParts = smallOrder();
    // The line is built so that each figure has one source. The row shows the original price of
    // 6.00, not the subtotal of 4.00, and the membership price is the price divided by the split
    // count: 10 / 2 = 5.00.
    QJsonObject member = line("d-3", "Tea", 1, 4);
    member["usingMembershipPrice"] = true;
    member["price"] = 10.0;
    member["splitCount"] = 2;
    member["originalPrice"] = 6.0;
    member["note"] = "less ice";
    member["notePrice"] = 0.5;
    member["promotionList"] = QJsonArray{QJsonObject{{"name", "Lunch"}, {"amount", 1.0}}};
    member["discountList"] = QJsonArray{QJsonObject{{"name", "Staff"}, {"amount", 0.5}}};
    // The modifiers are given out of order, with indexes 2, none and 1. The expected rows run
    // None, First, Second, so a missing index sorts before 1.
    QJsonObject combo{
        {"displayName", "Bento"},
        {"modifierList",
         QJsonArray{QJsonObject{{"displayName", "Second"}, {"orderIndex", 2}}, QJsonObject{{"displayName", "None"}},
                    QJsonObject{{"displayName", "First"},
                                {"orderIndex", 1},
                                {"specialRequestList", QJsonArray{QJsonObject{{"displayName", "No Salt"}}}}}}}};
    QJsonObject set = line("d-4", "Lunch Set", 1, 12);
    set["comboDetailsList"] = QJsonArray{combo};
    set["modifierList"] = QJsonArray{QJsonObject{
        {"displayName", "Large"}, {"specialRequestList", QJsonArray{QJsonObject{{"displayName", "Extra Hot"}}}}}};
    // A break line is a detail without a dish. It must give no row at all, which is why the
    // expected list goes straight from Tea's parts to Lunch Set.
    QJsonObject rule = line("d-5", "", 1, 0);
    rule["breakLine"] = true;
    withParts["seatList"] = QJsonArray{QJsonObject{{"seat", 0}, {"detailsList", QJsonArray{member, rule}}},
                                       QJsonObject{{"seat", 1}, {"detailsList", QJsonArray{set}}}};
    const Order order = Order::fromJson(orderJson(withParts));
    // The last number is the depth of indentation. A combo stands at 0, its modifiers at 1 and
    // their special requests at 2, while the line's own modifier starts at 0 again. Combos come
    // before the line's modifiers, and a new seat adds no row of its own.
    const QList<Row> expected{
        {Kind::Line, "1", "Tea", "$6.00", 0},
        {Kind::Part, "", "Note: less ice (+$0.50)", "", 0},
        {Kind::Discount, "", "Membership Price $5.00",
         QStringLiteral("-") + MathUtils::currencyFormat(order.seatList[0].detailsList[0].membershipDiscountAmount()),
         0},
        {Kind::Discount, "", "*Promo* Lunch", "-$1.00", 0},
        {Kind::Discount, "", "Staff", "-$0.50", 0},
        {Kind::Line, "1", "Lunch Set", "$12.00", 0},
        {Kind::Part, "", "Bento", "", 0},
        {Kind::Part, "", "None", "", 1},
        {Kind::Part, "", "First", "", 1},
        {Kind::Part, "", "No Salt", "", 2},
        {Kind::Part, "", "Second", "", 1},
        {Kind::Part, "", "Large", "", 0},
        {Kind::Part, "", "Extra Hot", "", 1},
    };
    EXPECT_EQ(SecondaryScreenOrderPreviewContent::rowsOf(order), expected);

    deliver(orderRoute("#75B691", withParts));
    auto* content = find<SecondaryScreenOrderPreviewContent>(QStringLiteral("SecondaryScreenOrderPreviewContent"));
    ASSERT_NE(content, nullptr);
    // The contents were compared above on the bare function, so the page only has to prove that it
    // was given the same number of rows and draws the first.
    EXPECT_EQ(content->rows().size(), expected.size());
    EXPECT_EQ(find<QLabel>(QStringLiteral("SecondaryScreenOrderRow0Name"))->text(), "Tea");
}

TEST_F(SecondaryScreenTest, TheSumsComeInTheirOrder)
{
    using SumRow = SecondaryScreenOrderCalculation::Row;
    QJsonObject o = smallOrder();
    o["discountList"] = QJsonArray{QJsonObject{{"name", "Happy Hour"}, {"amount", 2.0}}};
    o["promotionList"] = QJsonArray{QJsonObject{{"name", "Lunch Deal"}, {"amount", 1.0}}};
    o["surchargeList"] = QJsonArray{QJsonObject{{"name", "Busy Night"}, {"amount", 0.75}}};
    // The service charge and the tips are set to 0 to show that such amounts give no row. Neither
    // appears in the expected list.
    o["serviceChargeAmount"] = 0.0;
    // The Gratuity row is read from exactly this key, so its spelling has to be kept.
    o["gratutityAmount"] = 3.0;
    o["taxList"] = QJsonArray{QJsonObject{{"name", "State"}, {"amount", 4.0}}, QJsonObject{{"amount", 1.0}}};
    o["deliveryFee"] = 2.5;
    o["tipsAmount"] = 0.0;
    o["preDiscountSubtotalAmount"] = 48.0;
    const Order order = Order::fromJson(orderJson(o));
    // The fixed order is discounts, promotions, surcharges, gratuity, taxes, delivery fee and last
    // the total. Reductions carry a minus sign, and a tax without a name keeps its row with an
    // empty label.
    const QList<SumRow> plain{{"Happy Hour", "-$2.00"},  {"Lunch Deal", "-$1.00"}, {"Busy Night", "$0.75"},
                              {"Gratuity", "$3.00"},     {"State", "$4.00"},       {"", "$1.00"},
                              {"Delivery Fee", "$2.50"}, {"Total", "$50.00", true}};
    EXPECT_EQ(SecondaryScreenOrderCalculation::rowsOf(order, false), plain);
    const QList<SumRow> before = SecondaryScreenOrderCalculation::rowsOf(order, true);
    // The size is asserted before first() and last(), which need a list that is not empty. With
    // the second argument true, the rows begin with the subtotal before discounts, and the total
    // stays at the end.
    ASSERT_GT(before.size(), plain.size());
    EXPECT_EQ(before.first(), (SumRow{"Item Subtotal", "$48.00"}));
    EXPECT_EQ(before.last(), plain.last());
}

TEST_F(SecondaryScreenTest, TheReceiptPageThanksWithTheOrderNumber)
{
    deliver(orderRoute());
    deliver(route("receipt", receiptData(smallOrder())));
    auto* receipt = qobject_cast<SecondaryScreenReceiptPage*>(page()->current());
    ASSERT_NE(receipt, nullptr);
    // A receipt route opens the payment page at its last step, the thank-you view, without passing
    // the tip and signature steps.
    EXPECT_EQ(receipt->step(), 2);
    EXPECT_EQ(find<QLabel>(QStringLiteral("SecondaryScreenThankYouOrderNo"))->text(), "Order No. 31");
    EXPECT_EQ(find<QLabel>(QStringLiteral("SecondaryScreenSecondaryHeaderTitle"))->text(), "Order Complete");
    QJsonObject unnumbered = smallOrder();
    // Without an order number the label keeps its fixed beginning, including the blank at the end,
    // and no other text takes the number's place.
    unnumbered.remove("orderNumber");
    deliver(route("receipt", receiptData(unnumbered)));
    EXPECT_EQ(find<QLabel>(QStringLiteral("SecondaryScreenThankYouOrderNo"))->text(), "Order No. ");
}

TEST_F(SecondaryScreenTest, TheEngineShowsTheDisplayOnlyForItsRoute)
{
    auto* engine = static_cast<SecondaryDisplayWindow*>(window.get());
    engine->showRoute(QStringLiteral("elsewhere"));
    // The replaced page is deleted before the search, so that the lookups see only what the new
    // route built. The same holds for the way back below.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    auto* text = waitFor<QLabel>(QStringLiteral("SecondaryDisplayTextPageText"));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(), "No route defined for elsewhere");
    engine->showRoute(QStringLiteral("secondScreen"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_NE(waitFor(QStringLiteral("SecondaryScreenPage")), nullptr);
}

TEST_F(SecondaryScreenTest, APaymentWithoutSignatureIsRecordedAndThePosTold)
{
    auto* card = startPayment(paymentData("pax", false));
    ASSERT_NE(card, nullptr);
    // No tile has been touched yet, so the tip is the entry marked as default, 9.00, and the total
    // is 50 + 1.50 + 9 = 60.50. After the click on the first tile it is 50 + 1.50 + 7.50 = 59.00.
    EXPECT_EQ(card->selectedTip(), 9.0) << "the one default entry";
    EXPECT_EQ(find<QLabel>(QStringLiteral("SecondaryScreenTipTotal"))->text(), "Total: $60.50");
    ASSERT_TRUE(click(QStringLiteral("SecondaryScreenCreditCardTipSelection-0")));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(card->selectedTip(), 7.5);
    // The tile is looked up again after the click instead of being kept, with pending deletions
    // carried out first, so a tile that was rebuilt does not matter.
    EXPECT_TRUE(find<TipTile>(QStringLiteral("SecondaryScreenCreditCardTipSelection-0"))->isHighlighted());
    EXPECT_EQ(find<QLabel>(QStringLiteral("SecondaryScreenTipTotal"))->text(), "Total: $59.00");
    card->pay();
    ASSERT_TRUE(testutil::waitUntil([&] { return card->step() == 2; }, 10000));
    ASSERT_EQ(terminal.frames.size(), 1);
    const auto sale = readSale(terminal.frames[0]);
    // Amounts travel in cents: 50.00 + 1.50 gives 5150, and the tip of 7.50 goes as 750 in its own
    // field. Adding the tip to the amount as well would charge it twice.
    EXPECT_EQ(sale.amountCents, 5150) << "the surcharge is charged, the tip goes apart";
    EXPECT_EQ(sale.tipCents, 750);
    // The reference is the first 16 characters of the order id, which has 22.
    EXPECT_EQ(sale.reference, "order-0123456789");
    ASSERT_EQ(records().size(), 1);
    EXPECT_EQ(records()[0]["creditCardSurchargeCharge"], 1.5);
    // The list must hold this one notification and nothing else, so a cancel request sent along
    // with it would fail the test.
    EXPECT_TRUE(testutil::waitUntil([&] { return notifications() == QStringList{"REQUEST_TO_REFETCH_ORDER"}; }));
    EXPECT_TRUE(loggedLine("Secondary Screen: paying credit card"));
    EXPECT_TRUE(loggedLine("Secondary Screen: complete credit card payment true"));
}

TEST_F(SecondaryScreenTest, ACustomTipCountsOnlyWhenAboveZero)
{
    auto* card = startPayment(paymentData("pax", false));
    ASSERT_NE(card, nullptr);
    // Finds the tile on each call, since it may be replaced when the tip changes. A missing or
    // empty tile gives a text that matches no expected label.
    auto customText = [&] {
        auto* custom = find<TipTile>(QStringLiteral("SecondaryScreenCreditCardCustomTip"));
        return custom && !custom->lines().isEmpty() ? custom->lines().first().text : QStringLiteral("<none>");
    };
    struct Case {
        const char* name;
        std::optional<double> entered;  // none: closed
        std::optional<double> tip;
        QString label;
        bool custom;
    };
    // The sequence matters: the two cases that leave the default of 9.00 in force come first, and
    // the checks after the loop need the custom 5.00 of the last one.
    for (const Case& c : QList<Case>{{"closed", std::nullopt, 9.0, "Custom", false},
                                     {"$0.00 confirmed", 0.0, 9.0, "Custom", false},
                                     {"$5.00 confirmed", 5.0, 5.0, "$5.00", true}}) {
        SCOPED_TRACE(c.name);
        card->customTip();
        auto* popup = qobject_cast<SecondaryScreenNumberInputPopup*>(
            waitForOverlay(QStringLiteral("SecondaryScreenNumberInputPopup")));
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->displayText(), "$0.00");
        if (!c.entered) {
            ASSERT_TRUE(click(QStringLiteral("SecondaryScreenNumberInputClose")));
        } else {
            // The amount is typed as cents, so 5.00 becomes the keys 5, 0, 0. Rounding avoids a
            // lost cent when the product is not exact in binary.
            for (const QChar digit : QString::number(qRound(*c.entered * 100))) popup->press(digit);
            if (*c.entered == 0) popup->press(QStringLiteral("0"));
            ASSERT_TRUE(click(QStringLiteral("SecondaryScreenNumberInputConfirm")));
        }
        // The popup must be gone before the tip is checked, and the result may reach the page only
        // after that, hence the second wait. The plain checks that follow repeat the values so
        // that a failure prints them.
        ASSERT_TRUE(testutil::waitUntil([&] { return window->overlays().top() == nullptr; }));
        EXPECT_TRUE(testutil::waitUntil([&] { return card->selectedTip() == c.tip && customText() == c.label; }));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(card->selectedTip(), c.tip);
        EXPECT_EQ(card->customTipShown(), c.custom);
        EXPECT_EQ(customText(), c.label);
    }
    EXPECT_FALSE(find<TipTile>(QStringLiteral("SecondaryScreenCreditCardTipSelection-1"))->isHighlighted())
        << "no tile while a custom tip is held";
    // A tile clears the custom amount again.
    ASSERT_TRUE(click(QStringLiteral("SecondaryScreenCreditCardTipSelection-2")));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(card->selectedTip(), 10.0);
    EXPECT_EQ(customText(), "Custom");
}

// The key handling is a function from type, text and key to the new text, so it can be tested
// without a window. Each case feeds its keys one after the other, passing every result into the
// next call.
TEST(SecondaryScreenNumberInput, KeysFormattingAndResults)
{
    using Popup = SecondaryScreenNumberInputPopup;
    struct Case {
        const char* type;
        QString start;
        QStringList keys;
        QString shown;
    };
    // Money and double shift digits in from the right: 1, 2, 3, 4 give $0.01, $0.12, $1.23 and
    // $12.34, and backspace shifts back until zero remains. The "00" key counts as two digits and
    // turns $0.05 into $5.00. Int and text simply append, and phone puts dashes after the third
    // and sixth digit.
    const QList<Case> cases{
        {"money", "$0.00", {"1", "2", "3", "4"}, "$12.34"},
        {"money", "$0.00", {"5", "0", "0"}, "$5.00"},
        {"money", "$0.05", {"00"}, "$5.00"},
        {"money", "$12.34", {"backspace"}, "$1.23"},
        {"money", "$0.01", {"backspace", "backspace"}, "$0.00"},
        {"money", "$9,999.99", {"9"}, "$99,999.99"},
        {"double", "0.00", {"7", "5"}, "0.75"},
        {"int", "", {"4", "2"}, "42"},
        {"phone", "", {"5", "5", "5", "1", "2", "3", "4", "5", "6", "7"}, "555-123-4567"},
        {"phone", "555-123-", {"backspace"}, "555-123"},
        {"text", "", {"0", "0"}, "00"},
        {"int", "", {"backspace"}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.keys.join(",").toStdString());
        QString text = c.start;
        for (const QString& key : c.keys) text = Popup::onPress(QString::fromLatin1(c.type), text, key);
        EXPECT_EQ(text, c.shown);
    }
    // Of these 20 digits 17 are kept, which makes 19 characters with the two dashes.
    EXPECT_EQ(Popup::formatInputText("phone", "12345678901234567890"), "123-456-78901234567");
    EXPECT_EQ(Popup::getInitValue("money", 0.0), "$0.00");
    EXPECT_EQ(Popup::getInitValue("money", {}), "$0.00");
    EXPECT_EQ(Popup::getInitValue("money", 1234.5), "$1,234.50");
    EXPECT_EQ(Popup::getInitValue("double", 3.0), "3.00");
    // Money accepts a missing start value and shows $0.00, and phone starts empty. Double has no
    // such fallback and throws, so a caller must pass a number for that type.
    EXPECT_THROW(Popup::getInitValue("double", {}), std::invalid_argument);
    EXPECT_EQ(Popup::getInitValue("phone", {}), "");
    EXPECT_EQ(Popup::getResult("money", "$1,234.50").number, 1234.5);
    // Text without digits reads as 0 and does not throw, so confirming an empty field is a valid
    // result for money and int.
    EXPECT_EQ(Popup::getResult("money", "$").number, 0.0);
    EXPECT_EQ(Popup::getResult("int", "42").number, 42.0);
    EXPECT_EQ(Popup::getResult("int", "").number, 0.0);
    EXPECT_EQ(Popup::getResult("phone", "555-123-4567").text, "555-123-4567");
}

TEST_F(SecondaryScreenTest, WithSignatureDoneRecordsTheSignedPayment)
{
    auto* card = startPayment(paymentData("pax", true));
    ASSERT_NE(card, nullptr);
    card->pay();
    // Step 1 is the signature. The terminal has already approved the sale at this point, but
    // nothing may be recorded until the signature is there.
    ASSERT_TRUE(testutil::waitUntil([&] { return card->step() == 1; }, 10000));
    EXPECT_TRUE(records().isEmpty());
    EXPECT_EQ(find<SecondaryScreenSecondaryHeader>(QStringLiteral("SecondaryScreenSecondaryHeader"))->title(),
              "Signature");
    EXPECT_EQ(find<QLabel>(QStringLiteral("SecondaryScreenSignatureTotal"))->text(), "Total: $60.50");
    // An empty pad must keep the page on the signature step. Events are processed first so that a
    // wrong move to the next step would have shown.
    card->done();  // nothing signed
    QCoreApplication::processEvents();
    EXPECT_EQ(card->step(), 1);
    card->signature()->addPoint({10, 10}, true);
    card->signature()->addPoint({200, 60}, false);
    card->done();
    ASSERT_TRUE(testutil::waitUntil([&] { return card->step() == 2; }, 10000));
    ASSERT_EQ(records().size(), 1);
    ASSERT_TRUE(records()[0]["signature"].is_string());
    EXPECT_FALSE(records()[0]["signature"].get<std::string>().empty());
    // Signing and recording must not start a second sale, so the terminal has still seen a single
    // frame.
    EXPECT_EQ(terminal.frames.size(), 1);
}

TEST_F(SecondaryScreenTest, EveryDeclineIsShownAndCounted)
{
    // Set before the first payment, this makes the fake terminal decline every sale of the test.
    answerCode = QStringLiteral("100001");
    answerText = QStringLiteral("DECLINE");
    auto* card = startPayment(paymentData("pax", false));
    ASSERT_NE(card, nullptr);
    for (int attempt = 1; attempt <= 3; ++attempt) {
        SCOPED_TRACE(attempt);
        card->pay();
        EXPECT_EQ(alertText(), "DECLINE");
        // The count is waited for because it may change only after the alert has closed. Step 0
        // means the customer is back at the tip page and can pay again, even after the third
        // decline.
        ASSERT_TRUE(testutil::waitUntil([&] { return card->failedAttempts() == attempt; }));
        EXPECT_EQ(card->step(), 0);
    }
    EXPECT_TRUE(loggedLine("Credit card payment retry 2"));
    EXPECT_TRUE(loggedLine("Credit card payment exceed retry limit"));
    // Each attempt is a new sale on the terminal, unlike an approved payment whose record failed.
    // Nothing is recorded for a decline.
    EXPECT_EQ(terminal.frames.size(), 3);
    EXPECT_TRUE(records().isEmpty());
}

TEST_F(SecondaryScreenTest, AnApprovalTheServerRefusesIsRecordedAgainByPayWithoutASecondSale)
{
    // One press of pay tries the record twice before it gives up, so two refusals are needed to
    // reach the alert. With 1, the second try would succeed and no alert would open.
    recordFailures = 2;
    auto* card = startPayment(paymentData("pax", false));
    ASSERT_NE(card, nullptr);
    card->pay();
    EXPECT_EQ(alertText(), "The card was approved, but the payment could not be saved. Please try again.");
    ASSERT_TRUE(
        testutil::waitUntil([&] { return notifications() == QStringList{"REQUEST_TO_CANCEL_CURRENT_PAYMENT"}; }));
    EXPECT_EQ(card->step(), 0);
    // The approval is kept on the page because the card has already been charged. The next pay
    // sends only the record again, which makes three records but leaves a single frame on the
    // terminal.
    EXPECT_TRUE(card->holdsUnrecordedApproval());
    EXPECT_EQ(records().size(), 2);
    card->pay();
    ASSERT_TRUE(testutil::waitUntil([&] { return card->step() == 2; }, 10000));
    EXPECT_EQ(terminal.frames.size(), 1) << "one sale";
    EXPECT_EQ(records().size(), 3);
    EXPECT_TRUE(testutil::waitUntil([&] { return notifications().contains("REQUEST_TO_REFETCH_ORDER"); }));
}

// With the terminal type "none" the payment skips the terminal and is recorded at once. The
// recorded total is the order's 50.00, without the 1.50 surcharge that a sale on the terminal
// adds.
TEST_F(SecondaryScreenTest, WithoutATerminalThePaymentIsOffline)
{
    auto* card = startPayment(paymentData("none", false));
    ASSERT_NE(card, nullptr);
    card->noTip();
    card->pay();
    ASSERT_TRUE(testutil::waitUntil([&] { return card->step() == 2; }, 10000));
    EXPECT_TRUE(terminal.frames.isEmpty());
    ASSERT_EQ(records().size(), 1);
    EXPECT_EQ(records()[0]["cardType"], "Offline Payment");
    EXPECT_EQ(records()[0]["totalAmount"], 50.0);
}

TEST_F(SecondaryScreenTest, Screenshots)
{
    QJsonObject order = smallOrder();
    QJsonObject noodle = line("d-1", "Beef Noodle Soup", 2, 30);
    noodle["modifierList"] = QJsonArray{QJsonObject{{"displayName", "Extra Beef"}}};
    noodle["discountList"] = QJsonArray{QJsonObject{{"name", "Staff"}, {"amount", 3.0}}};
    order["seatList"] = QJsonArray{QJsonObject{
        {"seat", 0},
        {"detailsList", QJsonArray{noodle, line("d-2", "Spring Rolls", 1, 15), line("d-3", "Jasmine Tea", 3, 9)}}}};
    deliver(orderRoute("#75B691", order, {"http://127.0.0.1:9/noodles.png", "http://127.0.0.1:9/tea.png"}));
    // The picture is painted here so that the screenshot does not depend on a download from the
    // addresses given above.
    if (auto* ads = find<AdImages>(QStringLiteral("AdImages"))) {
        QPixmap picture(720, 611);
        QPainter p(&picture);
        QLinearGradient gradient(0, 0, 720, 611);
        gradient.setColorAt(0, QColor(0xEF, 0x6C, 0x00));
        gradient.setColorAt(1, QColor(0xFF, 0xCA, 0x28));
        p.fillRect(picture.rect(), gradient);
        QFont font = p.font();
        font.setPixelSize(64);
        font.setBold(true);
        p.setFont(font);
        p.setPen(Qt::white);
        p.drawText(picture.rect(), Qt::AlignCenter, QStringLiteral("Noodle Week"));
        // Painting has to be finished before the pixmap is passed on, because the painter holds it
        // until end().
        p.end();
        ads->setPicture(0, picture);
    }
    screenshot(QStringLiteral("secondary_display_order"));
    deliver(route("creditCard", paymentData("pax", true).toJson()));
    screenshot(QStringLiteral("secondary_display_card"));
    auto* card = qobject_cast<SecondaryScreenCreditCardPage*>(page()->current());
    ASSERT_NE(card, nullptr);
    card->customTip();
    auto* popup = qobject_cast<SecondaryScreenNumberInputPopup*>(
        waitForOverlay(QStringLiteral("SecondaryScreenNumberInputPopup")));
    ASSERT_NE(popup, nullptr);
    // The keys 4, 5, 0 make the popup show $4.50 in the screenshot. It is then closed without
    // confirming, so no custom tip is set.
    for (const QString key : {"4", "5", "0"}) popup->press(key);
    screenshot(QStringLiteral("secondary_display_custom_tip"));
    popup->close();
}

}  // namespace
