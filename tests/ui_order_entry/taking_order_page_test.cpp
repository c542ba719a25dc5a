/*
 * Runs the taking-order page in a window against a fake order server and checks sending, holding,
 * paying, the order list, seats, events and the demo store. The JSON order in held is both what a
 * test shapes and what the server answers with; a send marks its lines as sent, so later fetches
 * see them that way. A test changes held and the terminal's settings before openPage, which
 * fetches the order, or fetches it again afterwards. Throttles, debounces and dialog delays are
 * static and outlive a window, so SetUp and TearDown put them back. The demo tests at the end use
 * another fixture.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>

#include "../ui/counter_pos_fixture.h"
#include "../ui/ui_fixture.h"
#include "demo_window_fixture.h"
#include "local_storage/local_storage.h"
#include "models/orvo/data/data.h"
#include "providers/pos_terminal_settings.h"
#include "providers/selected_order_items.h"
#include "providers/shared_state_providers.h"
#include "providers/taking_order.h"
#include "providers/udp_event_manager.h"
#include "route_config/landscape_pos_config/landscape_pos.h"
#include "services/orvo/data_service.h"
#include "services/orvo/staff_service.h"
#include "support/event_frame_encoder.h"
#include "support/fake_order_server.h"
#include "support/test_paths.h"
#include "support/ui/order_json.h"
#include "support/ui/role_ui_test.h"
#include "ui/general/landscape_pos/pages/main_page/main_page.h"
#include "ui/general/landscape_pos/pages/taking_order_page/dialog/order_number_dialog.h"
#include "ui/general/landscape_pos/pages/taking_order_page/taking_order_page.h"
#include "ui/general/landscape_pos/pages/taking_order_page/widgets/order_detail_list.h"
#include "ui/general/landscape_pos/pages/taking_order_page/widgets/order_seat_panel.h"
#include "ui/general/landscape_pos/pages/taking_order_page/widgets/taking_order_page_bottom_left.h"
#include "ui/general/landscape_pos/pages/taking_order_page/widgets/taking_order_page_state.h"
#include "ui/general/landscape_pos/widgets/landscape_pos_app_bar.h"
#include "ui/general/landscape_pos/widgets/landscape_pos_routes.h"
#include "ui/general/landscape_pos/widgets/pos_staff_passcode.h"
#include "ui/kit/debounce.h"
#include "ui/kit/palette.h"
#include "ui/shared_pages/login_page.h"
#include "ui/shared_widgets/number_input_popup.h"
#include "ui/shared_widgets/status_alerts.h"
#include "utils/math_utils.h"
#include "utils/translator.h"

namespace {

using Row = OrderDetailList::Row;

// Flags sit inside permissionsList under staffType. A permission that is not listed counts as not
// granted, which is how Bo ends up at the gate for payment and for lowering a quantity.
QJsonObject member(int id, const QString& nick, const QString& pin, QJsonObject flags)
{
    return QJsonObject{{"id", id},
                       {"nickName", nick},
                       {"posPin", pin},
                       {"permissionsList", QJsonArray{QJsonObject{{"staffType", flags}}}}};
}

// Builds a to-go line. The extra fields are merged last and so win over the defaults; the
// screenshot test uses that to turn its lines into stay lines.
QJsonObject pricedLine(const QString& id, int item, int quantity, double subtotal, const QString& status,
                       QJsonObject extra = {})
{
    return LineJson(id).item(item).quantity(quantity).subtotal(subtotal).status(status).type("to go").merge(extra);
}

// Seat 0 holds the shared lines, which the list shows under Share; the higher numbers are the
// guests' seats.
QJsonObject seat(int number, QJsonArray lines)
{
    return QJsonObject{{"seat", number}, {"detailsList", lines}};
}

// The order-entry page on the counter POS against a fake order server: the store fixture with
// Anne (every permission used here) and Bo (may only take orders), one held order "o-1" whose
// JSON the tests shape, and the server answers the page's flows need.
class TakingOrderPageTest : public CounterPosUiTest {
protected:
    TakingOrderPageTest() : CounterPosUiTest(false) {}
    void SetUp() override
    {
        // The base fixture has to be up first, as the handler and the window below rely on it.
        CounterPosUiTest::SetUp();
        // Button texts and messages are compared in English, so the language is fixed here and not
        // left to what an earlier test chose.
        Translator::setLanguage(QStringLiteral("en_US"));
        // The throttle is found by a static tag. Without the reset a send in the test before could
        // make it drop the first send of this one.
        Throttle::reset(TakingOrderPage::kSendThrottleTag);
        // A minute, so the number dialog stays until the test finishes it itself. TearDown sets
        // the normal delay again.
        OrderNumberDialog::setCloseDelayForTesting(60000);

        QFile file(testutil::testDataPath(QStringLiteral("data_service/store_config.json")));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        QJsonObject config = QJsonDocument::fromJson(file.readAll()).object();
        // Only the staff is replaced; the menu items and their names still come from the file, and
        // some tests rely on those names.
        config["staffs"] = QJsonArray{
            member(1, "Anne", "1111", {{"takeOrder", true}, {"accessPaymentPage", true}, {"qtyReduction", true}}),
            member(2, "Bo", "2222", {{"takeOrder", true}})};
        configJson = QJsonDocument(config).toJson(QJsonDocument::Compact);

        // The amounts fit together: 5.00 and 10.00 make 15.00, and with 1.33 tax 16.33.
        held = OrderJson("o-1")
                   .type("to go")
                   .status("open")
                   .number("A-17")
                   .server("Anne")
                   .guests(1)
                   .subtotal(15.0)
                   .tax(1.33)
                   .total(16.33)
                   .seats(QJsonArray{seat(
                       0, QJsonArray{pricedLine("d-1", 10, 1, 5.0, "new"), pricedLine("d-2", 11, 2, 10.0, "new")})});

        // The handler reads held, invalidAnswer and leaveUnsent when a request arrives, so a test
        // can change them while the page is open and the next answer follows.
        server.setHandler([this](const FakeOrderServer::Request& r) -> std::optional<FakeOrderServer::Answer> {
            const QString path = QString::fromUtf8(r.rawPath);
            auto order = [](const QJsonObject& o) {
                return FakeOrderServer::Answer::json(200, QJsonDocument(o).toJson(QJsonDocument::Compact));
            };
            if (path == "/api/data") return FakeOrderServer::Answer::json(200, configJson);
            // The method is not looked at here, so creating an order also returns held: the new
            // order has the id o-1 and the lines as they stand at that moment.
            if (path == "/api/order/lock/o-1" || path == "/api/order") return order(held);
            if (path == "/api/order/unlock") return FakeOrderServer::Answer::empty(200);
            if (path == "/api/order/is-valid") {
                // Three outcomes: empty means valid and gives 204, the word down gives 500, and
                // any other text is returned with 200 as the reason for the refusal.
                if (invalidAnswer.isEmpty()) return FakeOrderServer::Answer::empty(204);
                if (invalidAnswer == "down") return FakeOrderServer::Answer::empty(500);
                return FakeOrderServer::Answer::json(200, invalidAnswer);
            }
            if (path == "/v2/order/sequence-number") return order(held);
            if (path == "/v2/details/send/new" || path == "/api/details/send") {
                // Answers as if the send had gone through while the lines stay unsent, which the
                // page has to notice from the lines themselves.
                if (leaveUnsent) return order(held);
                QJsonObject sent = held;
                QJsonArray seats = sent["seatList"].toArray();
                for (int s = 0; s < seats.size(); ++s) {
                    QJsonObject seatObject = seats[s].toObject();
                    QJsonArray lines = seatObject["detailsList"].toArray();
                    for (int i = 0; i < lines.size(); ++i) {
                        QJsonObject l = lines[i].toObject();
                        // The v2 address sends every line. The other one gets the ids in its body,
                        // so for a body with d-2 alone, d-1 keeps its status.
                        const bool chosen = path.startsWith("/v2") || r.body.contains(l["id"].toString().toUtf8());
                        if (chosen) l["sendStatus"] = "sent";
                        lines[i] = l;
                    }
                    // The arrays and objects are copies; without writing them back at each level
                    // the answer would still show the lines as new.
                    seatObject["detailsList"] = lines;
                    seats[s] = seatObject;
                }
                sent["seatList"] = seats;
                // Kept for later requests, so a refetch after the send does not turn the lines
                // back into unsent ones.
                held = sent;
                return order(held);
            }
            if (path == "/api/order" && r.method == "POST") return order(held);
            if (path == "/v2/detail-history" || path.startsWith("/api/detail-history"))
                return FakeOrderServer::Answer::json(200, "[]");
            if (path.startsWith("/api/staff/is-shift-in/")) return FakeOrderServer::Answer::empty(404);
            // The order comes back with its old quantities, so a test that changes one several
            // times starts from the same number each time.
            if (path == "/v2/order/update/quantities") return order(held);
            if (path == "/v2/creditcard/transaction/tx-9")
                return FakeOrderServer::Answer::json(200, R"({"saleAmount":50.0,"cardNum":"4242","cardType":"visa"})");
            return std::nullopt;
        });

        counterpostest::freshHomePage();
        openWindow<LandscapePOS>();
        ASSERT_TRUE(waitFor<QLabel>(QStringLiteral("MainPageStoreName")));
        // The page takes the names of its lines from the store data, so no test may start before
        // that has arrived.
        ASSERT_TRUE(testutil::waitUntil([] { return currentStoreData() != nullptr; }));
    }
    void TearDown() override
    {
        // A debounce still waiting would fire after its window is gone, or in the middle of the
        // next test. They are cancelled while the window still exists.
        Debouncer::cancel(TakingOrderPageBottomLeft::kSendDebounceTag);
        Debouncer::cancel(PosStaffPasscode::kDebounceTag);
        Debouncer::cancel(AppBarLeading::kBackDebounceTag);
        OrderNumberDialog::setCloseDelayForTesting(OrderNumberDialog::kCloseMs);
        // The base class goes last, after the timers and the delay have been put in order.
        CounterPosUiTest::TearDown();
    }

    // A failed ASSERT ends only this helper and not the test that called it, so after a failed
    // sign-in the test goes on and may report further errors.
    void signIn(const QString& nick)
    {
        ASSERT_TRUE(counterpostest::signInAs(window->container(), nick)) << nick.toStdString();
    }
    // Holds "o-1" as the server has it now and opens the page.
    void openPage()
    {
        // The task may end without a result or with a refusal; both have to be ruled out before
        // the page is opened.
        const auto taken =
            testutil::runTask(window->container().notifier(takingOrderProvider)->subscribeToOrder("o-1"));
        ASSERT_TRUE(taken && *taken);
        ASSERT_TRUE(window->router().push(QStringLiteral("/taking-order")));
        ASSERT_TRUE(waitForRoute(QStringLiteral("/taking-order")));
        // The rows are drawn on this canvas and have no widgets of their own, so taps need it to
        // exist.
        ASSERT_NE(waitFor(QStringLiteral("OrderDetailListCanvas")), nullptr);
    }
    // Null when the current page is of another kind, for example after a send has moved on to the
    // floor plan.
    TakingOrderPage* page() const { return qobject_cast<TakingOrderPage*>(window->router().currentPage()); }
    // Null when the order page is not the current one. row, headers and tapRow use the result
    // unchecked, so they need the page to be open.
    OrderDetailList* list() const
    {
        return page() ? page()->findChild<OrderDetailList*>(QStringLiteral("OrderDetailList")) : nullptr;
    }
    // The pointer leads into the list's own rows and is good only until they are rebuilt. That is
    // why tests look the row up again after each change and do not keep it. Headers and discounts
    // have no entry and are passed over.
    const Row* row(const QString& entryId) const
    {
        for (const Row& r : list()->rows())
            if (r.entry && r.entry->id == entryId) return &r;
        return nullptr;
    }
    // The header texts in drawing order. Empty for an order with a single seat, which is drawn
    // without headers.
    QStringList headers() const
    {
        QStringList out;
        for (const Row& r : list()->rows())
            if (r.kind == Row::Kind::SeatHeader) out << r.text;
        return out;
    }
    // Clicks at the row's position on the canvas. The middle of the row changes the selection,
    // while the quantity cell opens the number entry.
    void tapRow(const QString& entryId, bool onQuantity = false)
    {
        const Row* r = row(entryId);
        ASSERT_NE(r, nullptr) << entryId.toStdString();
        const QPoint at = onQuantity ? r->quantityRect.center() : QPoint(r->rect.center().x(), r->rect.center().y());
        QWidget* canvas = list()->canvas();
        // Brings the point into view first, so rows further down a long list can be tapped too.
        list()->scrollArea()->ensureVisible(at.x(), at.y());
        QTest::mouseClick(canvas, Qt::LeftButton, {}, at);
    }
    // In the order of the selection, so comparing with a list also checks which entry came first.
    QStringList selectedIds() const
    {
        QStringList ids;
        for (const auto& e : window->container().read(selectedOrderItemsProvider)) ids << e.id;
        return ids;
    }
    // A missing button gives an empty text, which fails a comparison with a clear message and does
    // not crash.
    QString buttonText(const QString& name) const
    {
        auto* b = page()->findChild<QAbstractButton*>(name);
        return b ? b->text() : QString();
    }
    // Looks for the button inside the current page, not in dialogs. True says that the click was
    // delivered, not that the button acted on it: a throttled or refused press returns true as
    // well.
    bool tap(const QString& name)
    {
        auto* b = page() ? page()->findChild<QAbstractButton*>(name) : nullptr;
        if (!b) return false;
        QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
        return true;
    }
    // Counts exact matches of the path, whatever the method and without the query. The record
    // grows through the whole test, so some tests note the count first and compare with that.
    int requestsTo(const QString& path) const
    {
        int n = 0;
        for (const auto& r : server.requests()) n += QString::fromUtf8(r.rawPath) == path ? 1 : 0;
        return n;
    }
    // Starts from a copy of the present settings, so the others in the same block are kept.
    // Leaving out the second argument switches stay-on-order off.
    void setDestination(const QString& destination, bool stayOnOrder = false)
    {
        auto settings = window->container().notifier(posTerminalSettingsProvider);
        PosTerminalGeneralSettingOther other = settings->state().generalSetting.other;
        other.destinationAfterOrder = destination;
        other.stayOnOrderAfterSend = stayOnOrder;
        settings->setGeneralSettingOther(other);
        settings->savePosTerminalSetting();
    }
    // Waits for the alert to appear and gives null if it does not, so callers check the result
    // before reading the message.
    StatusAlert* alert() { return qobject_cast<StatusAlert*>(waitForOverlay(QStringLiteral("FailedAlert"))); }
    // Builds an encoded frame and hands it to the decoder, so the decoding is covered as well and
    // no network is needed.
    void event(const QString& kind, const QString& data)
    {
        UdpEventManager::_decodeMessage(eventframetest::frame(
            eventframetest::eventRecord(QStringLiteral("co-1"), kind, data, {QStringLiteral("till-7")})));
    }

    // Kept as text, because one test replaces item names in it and applies the result as a new
    // configuration.
    QByteArray configJson;
    // The server's copy of the order. A change here reaches the page only with its next fetch.
    QJsonObject held;
    QByteArray invalidAnswer;  // empty: the order is valid; "down": no answer
    bool leaveUnsent = false;  // the server answers a send with the lines as they were
};

// ---- send, hold and pay ----

TEST_F(TakingOrderPageTest, SendOfAToGoOrderShowsItsNumberAndStartsANewOrderOfTheSameType)
{
    signIn("Anne");
    setDestination("New Order");
    openPage();
    EXPECT_EQ(buttonText("TakingOrderSendButton"), "Send All");
    ASSERT_TRUE(tap("TakingOrderSendButton"));
    Overlay* dialog = waitForOverlay(QStringLiteral("OrderNumberDialog"));
    ASSERT_NE(dialog, nullptr);
    // The object's name was matched by the wait, and that is what this cast relies on.
    EXPECT_EQ(static_cast<OrderNumberDialog*>(dialog)->number(), "A-17");
    EXPECT_EQ(dialog->findChild<QLabel*>("OrderNumberDialogTitle")->text(), "Order Sent");
    EXPECT_EQ(requestsTo("/v2/details/send/new"), 1);
    EXPECT_EQ(window->overlays().look(), OverlayHost::Look::Hidden) << "the sending mask is gone";
    EXPECT_TRUE(row("d-1")->sent);

    // A second tap within the throttle's window sends nothing.
    dialog->finish();
    // The new order is created after the dialog has closed and not when the send is answered, so
    // the number can be read in peace.
    ASSERT_TRUE(testutil::waitUntil([&] {
        for (const auto& r : server.requests())
            if (r.rawPath == "/api/order" && r.method == "POST") return true;
        return false;
    })) << "the dialog closed: a new to-go order is created";
    // The type travels in the query, where its space may be written as %20 or as a plus sign;
    // either is accepted.
    bool typed = false;
    for (const auto& r : server.requests())
        if (r.rawPath == "/api/order" && r.method == "POST")
            typed = r.rawQuery.contains("to%20go") || r.rawQuery.contains("to+go");
    EXPECT_TRUE(typed);
    EXPECT_EQ(currentPath(), "/taking-order");
    ASSERT_TRUE(tap("TakingOrderSendButton"));
    // The tap is debounced before it reaches the throttle. While the debounce is pending the count
    // is 1 in any case, so it has to run out before the count proves anything.
    ASSERT_TRUE(testutil::waitUntil([] { return !Debouncer::isPending(TakingOrderPageBottomLeft::kSendDebounceTag); }));
    QCoreApplication::processEvents();
    EXPECT_EQ(requestsTo("/v2/details/send/new"), 1) << "dropped by the 2-second throttle";
}

TEST_F(TakingOrderPageTest, ATableOrderSendGoesToTheFloorPlanWithoutANumberAndStayOnOrderKeepsThePage)
{
    signIn("Anne");
    // Changed before openPage, because opening fetches the order as it stands then.
    held["orderType"] = "stay";
    held["tableName"] = "T4";
    setDestination("New Order");
    openPage();
    ASSERT_TRUE(tap("TakingOrderSendButton"));
    ASSERT_TRUE(waitForRoute("/dine-in"));
    // The floor plan takes the place of the order page. Going back from it leads home and not to
    // the order just sent.
    EXPECT_EQ(window->router().stackNames(), (QStringList{"MainRoute", "DineInRoute"}));
    // There may be no overlay at all, so the pointer is tested before its name is read.
    EXPECT_FALSE(window->overlays().top() && window->overlays().top()->objectName() == "OrderNumberDialog");

    // A counter order with the stay-on-order setting: the number, then the page stays.
    Throttle::reset(TakingOrderPage::kSendThrottleTag);
    // The first send marked the lines of held as sent, so this round also shows that the number
    // appears for an order without new lines.
    held["orderType"] = "to go";
    held.remove("tableName");
    setDestination("Home", true);
    openPage();
    ASSERT_TRUE(tap("TakingOrderSendButton"));
    Overlay* dialog = waitForOverlay(QStringLiteral("OrderNumberDialog"));
    ASSERT_NE(dialog, nullptr);
    dialog->finish();
    // Waits for the dialog to be gone, as a move to another page would come only after that.
    ASSERT_TRUE(testutil::waitUntil([&] { return window->overlays().top() == nullptr; }));
    QCoreApplication::processEvents();
    EXPECT_EQ(currentPath(), "/taking-order");
}

TEST_F(TakingOrderPageTest, MultiSelectSendsOnlyTheSelectedLinesAndStaysOnTheOrder)
{
    signIn("Anne");
    setDestination("Home");
    openPage();
    ASSERT_TRUE(tap("TakingOrderSelectModeButton"));
    EXPECT_EQ(buttonText("TakingOrderSelectModeButton"), "Single Select");
    // The button's text follows the mode, telling staff that only the marked lines will go.
    EXPECT_EQ(buttonText("TakingOrderSendButton"), "Send Selected");
    tapRow("d-2");
    ASSERT_TRUE(tap("TakingOrderSendButton"));
    ASSERT_TRUE(testutil::waitUntil([&] { return requestsTo("/api/details/send") == 1; }));
    // The list is rebuilt with the server's answer, so the row may be missing for a moment; it is
    // checked before it is read.
    ASSERT_TRUE(testutil::waitUntil([&] { return row("d-2") && row("d-2")->sent; }));
    EXPECT_FALSE(row("d-1")->sent);
    QByteArray body;
    for (const auto& r : server.requests())
        if (r.rawPath == "/api/details/send") body = r.body;
    // The exact body: a JSON array with the one selected id. A longer array would mean that
    // unselected lines had gone to the kitchen too.
    EXPECT_EQ(body, R"(["d-2"])");
    // Gives a wrongly queued move or dialog the chance to happen before the checks that nothing
    // did.
    QCoreApplication::processEvents();
    EXPECT_EQ(currentPath(), "/taking-order");
    EXPECT_EQ(window->overlays().top(), nullptr) << "no order number in multi-select mode";
}

TEST_F(TakingOrderPageTest, HoldNumbersTheOrderShowsItAndAlwaysNavigates)
{
    signIn("Anne");
    // Stay-on-order is switched on deliberately: it holds a send on the page but must not hold
    // back this flow.
    setDestination("Home", true);
    openPage();
    ASSERT_TRUE(tap("TakingOrderHoldButton"));
    Overlay* dialog = waitForOverlay(QStringLiteral("OrderNumberDialog"));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->findChild<QLabel*>("OrderNumberDialogTitle")->text(), "Order Held");
    EXPECT_EQ(static_cast<OrderNumberDialog*>(dialog)->number(), "A-17");
    // Hold gets its number from an address of its own, since no send takes place that could bring
    // one.
    EXPECT_EQ(requestsTo("/v2/order/sequence-number"), 1);
    EXPECT_EQ(requestsTo("/v2/details/send/new"), 0) << "hold sends nothing to the kitchen";
    dialog->finish();
    ASSERT_TRUE(waitForRoute("/")) << "hold navigates even with stay-on-order";
    // Leaving the order gives it back to the other terminals, exactly once.
    EXPECT_TRUE(testutil::waitUntil([&] { return requestsTo("/api/order/unlock") == 1; }));
}

TEST_F(TakingOrderPageTest, PayOpensThePaymentPageOnlyPastTheGate)
{
    // Bo lacks the permission: the gate asks, and closing it leaves the page.
    signIn("Bo");
    openPage();
    // Set to another seat than the shared one, so the reset to 0 checked at the end is a real
    // change.
    window->container().notifier(seatNumberProvider)->setState(1);
    ASSERT_TRUE(tap("TakingOrderPayButton"));
    Overlay* gate = waitForOverlay(QStringLiteral("PosStaffPasscode"));
    ASSERT_NE(gate, nullptr);
    // Closing the gate without a passcode is a refusal, and the flow has to end there.
    gate->finish();
    ASSERT_TRUE(testutil::waitUntil([&] { return window->overlays().top() == nullptr; }));
    QCoreApplication::processEvents();
    EXPECT_EQ(currentPath(), "/taking-order");

    signIn("Anne");
    // A line is selected so that the empty selection on the payment page shows that paying cleared
    // it.
    tapRow("d-1");
    ASSERT_TRUE(tap("TakingOrderPayButton"));
    ASSERT_TRUE(waitForRoute("/payment"));
    EXPECT_EQ(window->container().read(seatNumberProvider), 0);
    EXPECT_TRUE(window->container().read(selectedOrderItemsProvider).isEmpty());
}

TEST_F(TakingOrderPageTest, AFailedCheckMarksTheLineRedAndStopsEveryFlow)
{
    signIn("Anne");
    openPage();
    // Set after the page is open, as the check is made on each press and not while loading.
    invalidAnswer = R"({"detailID":"d-2","reason":"Noodles are sold out"})";
    for (const char* button : {"TakingOrderSendButton", "TakingOrderHoldButton", "TakingOrderPayButton"}) {
        SCOPED_TRACE(button);
        // The three buttons are pressed in quick succession; without the reset a send could be
        // dropped before it reached the check.
        Throttle::reset(TakingOrderPage::kSendThrottleTag);
        ASSERT_TRUE(tap(button));
        StatusAlert* a = alert();
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->message(), "Noodles are sold out");
        a->answer(QStringLiteral("ok"));
        EXPECT_TRUE(row("d-2")->invalid);
        // The mark is kept as a flag on the row and shown as its text colour, so both are checked.
        EXPECT_EQ(row("d-2")->textColor, kit::red700);
        EXPECT_FALSE(row("d-1")->invalid);
    }
    // The order check comes first in each flow, so neither the kitchen nor the numbering may have
    // heard of this order.
    EXPECT_EQ(requestsTo("/v2/details/send/new"), 0);
    EXPECT_EQ(requestsTo("/v2/order/sequence-number"), 0);
    EXPECT_FALSE(window->overlays().top()) << "pay never opened the gate";

    // Selected, the invalid line keeps its red text on the selection colour.
    tapRow("d-2");
    // Selecting a row normally changes its colours; the red text has to survive that, or the
    // faulty line would look normal while it is being corrected.
    EXPECT_TRUE(row("d-2")->selected);
    EXPECT_EQ(row("d-2")->textColor, kit::red700);

    // No answer: "Oops" and no line marked.
    invalidAnswer = "down";
    ASSERT_TRUE(tap("TakingOrderHoldButton"));
    StatusAlert* oops = nullptr;
    // Looks through every overlay, since alerts from the loop may still be there while they close.
    // Finished ones are skipped and the text decides.
    ASSERT_TRUE(testutil::waitUntil([&] {
        for (auto* o : window->overlays().overlays())
            if (auto* s = qobject_cast<StatusAlert*>(o); s && !s->isFinished() && s->message() == "Oops") oops = s;
        return oops != nullptr;
    }));
    // Without an answer there is no line to blame, so the mark left by the earlier check must be
    // gone too.
    EXPECT_FALSE(row("d-2")->invalid);
    for (auto* o : window->overlays().overlays()) o->finish();

    // A passing check clears the mark.
    invalidAnswer.clear();
    // Marks a good line by hand, so that its disappearance can be put down to the passing check
    // alone.
    page()->state()->setInvalidDetailId("d-1");
    ASSERT_TRUE(tap("TakingOrderHoldButton"));
    ASSERT_TRUE(testutil::waitUntil([&] { return page() && page()->state()->invalidDetailId().isEmpty(); }));
}

TEST_F(TakingOrderPageTest, AnEmptyOrderIsNeitherSentHeldNorPaid)
{
    signIn("Anne");
    // A seat without lines: the order counts as empty by its lines, not by its seats.
    held["seatList"] = QJsonArray{seat(0, {})};
    openPage();
    for (const char* button : {"TakingOrderSendButton", "TakingOrderHoldButton", "TakingOrderPayButton"}) {
        SCOPED_TRACE(button);
        ASSERT_TRUE(tap(button));
        StatusAlert* a = alert();
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->message(), "Order is empty");
        a->answer(QStringLiteral("ok"));
    }
    // The page refuses an empty order itself, before the server is asked whether it is valid.
    EXPECT_EQ(requestsTo("/api/order/is-valid"), 0);
}

// Where a send in single-selection mode ends, by order type and the terminal's destination.
struct DestinationCase {
    // Used as the last part of the test's name, so it must be unique and free of spaces.
    const char* name;
    QString orderType;
    QString table;        // empty: no table
    QString destination;  // destinationAfterOrder
    QString below;        // a page under the order page besides the home page, empty: none
    QString number;       // the order number shown, empty: no number dialog
    bool newOrder;        // a new order of the same type is started on the page
    QStringList stack;    // the routes afterwards
    // Has a default, so only the one row about an unsent answer needs to mention it.
    bool unsent = false;  // the server answers with the lines still unsent
};

// Adds the table row to the page fixture; every row gets a new window and a new held order.
class SendDestinationTest : public TakingOrderPageTest, public ::testing::WithParamInterface<DestinationCase> {};

// Defined before the table on purpose, as the rows copy it during static initialisation.
const QStringList kOnOrder{"MainRoute", "TakingOrderRoute"};
// The number is shown for to-go orders and for stay orders without a table. After New Order those
// two start again on the page, table and bar orders go to the floor plan, and delivery and pickup
// go to the customer page. Home and Previous Page create no order.
const DestinationCase kDestinations[] = {
    {"ToGoNewOrder", "to go", "", "New Order", "", "A-17", true, kOnOrder},
    {"StayWithoutTableNewOrder", "stay", "", "New Order", "", "A-17", true, kOnOrder},
    {"StayAtTableNewOrder", "stay", "T4", "New Order", "", "", false, {"MainRoute", "DineInRoute"}},
    {"BarNewOrder", "bar", "", "New Order", "", "", false, {"MainRoute", "DineInRoute"}},
    {"DeliveryNewOrder", "delivery", "", "New Order", "", "", false, {"MainRoute", "CustomerInfoRoute"}},
    {"PickupNewOrder", "pickup", "", "New Order", "", "", false, {"MainRoute", "CustomerInfoRoute"}},
    {"ToGoHome", "to go", "", "Home", "", "A-17", false, {"MainRoute"}},
    {"DeliveryHome", "delivery", "", "Home", "", "", false, {"MainRoute"}},
    {"ToGoPreviousPage", "to go", "", "Previous Page", "", "A-17", false, {"MainRoute"}},
    {"StayAtTablePreviousPage", "stay", "T4", "Previous Page", "/dine-in", "", false, {"MainRoute", "DineInRoute"}},
    {"PickupPreviousPage", "pickup", "", "Previous Page", "", "", false, {"MainRoute"}},
    {"UnsentAnswerStaysWithAnAlert", "to go", "", "New Order", "", "", false, kOnOrder, true},
};

// Sends once and follows the dialogs the row announces, then compares the whole route stack, so a
// page left behind underneath is noticed as well.
TEST_P(SendDestinationTest, LandsWhereTheOrderTypeAndSettingSay)
{
    const DestinationCase& c = GetParam();
    signIn("Anne");
    held["orderType"] = c.orderType;
    // Without a table the field is left out of the order altogether and not sent as an empty text.
    if (!c.table.isEmpty()) held["tableName"] = c.table;
    leaveUnsent = c.unsent;
    setDestination(c.destination);
    // The page pushed here is the floor plan in any case, so a row can use /dine-in or nothing;
    // another path would fail at the wait.
    if (!c.below.isEmpty()) {
        ASSERT_TRUE(window->router().push(DineInRoute(QStringLiteral("dinein"))));
        ASSERT_TRUE(waitForRoute(c.below));
    }
    openPage();
    ASSERT_TRUE(tap("TakingOrderSendButton"));
    if (c.unsent) {
        StatusAlert* a = alert();
        ASSERT_NE(a, nullptr) << "an answer with the lines unsent is not a silent stop";
        // The alert lists the lines still unsent by their store names, in the order of the list.
        EXPECT_EQ(a->message(), "Not sent to the kitchen: Tea, Noodles");
        a->answer(QStringLiteral("ok"));
    }
    if (!c.number.isEmpty()) {
        Overlay* dialog = waitForOverlay(QStringLiteral("OrderNumberDialog"));
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(static_cast<OrderNumberDialog*>(dialog)->number(), c.number);
        // The flow waits for the dialog to close, so the routes are compared after this.
        dialog->finish();
    }
    ASSERT_TRUE(testutil::waitUntil([&] { return window->router().stackNames() == c.stack; }))
        << window->router().stackNames().join(", ").toStdString();
    // Tells a created order from a fetched one by the method, as both use the same path.
    auto created = [&] {
        for (const auto& r : server.requests())
            if (r.rawPath == "/api/order" && r.method == "POST") return true;
        return false;
    };
    // An expected order may still be on its way, so it is waited for. The check two lines further
    // down covers the opposite case, an order nobody asked for.
    if (c.newOrder) EXPECT_TRUE(testutil::waitUntil(created));
    QCoreApplication::processEvents();
    EXPECT_EQ(created(), c.newOrder);
    // One request even when the lines come back unsent: the page reports it and does not try again
    // by itself.
    EXPECT_EQ(requestsTo("/v2/details/send/new"), 1);
    if (c.number.isEmpty()) {
        for (auto* o : window->overlays().overlays()) EXPECT_NE(o->objectName(), "OrderNumberDialog");
    }
}

INSTANTIATE_TEST_SUITE_P(TakingOrderPage, SendDestinationTest, ::testing::ValuesIn(kDestinations),
                         [](const ::testing::TestParamInfo<DestinationCase>& info) {
                             // Shows the row's name and not its number in the test report.
                             return std::string(info.param.name);
                         });

// ---- the order list ----

TEST_F(TakingOrderPageTest, SelectionFollowsTheModeAndSwitchingBackToSingleEmptiesAManySelection)
{
    openPage();
    tapRow("d-1");
    EXPECT_EQ(selectedIds(), QStringList{"d-1"});
    EXPECT_TRUE(row("d-1")->selected);
    // A selected row takes the theme's main colour, compared with the page's own theme so that a
    // changed theme does not break the test.
    EXPECT_EQ(row("d-1")->background, page()->theme().primary);
    tapRow("d-2");
    EXPECT_EQ(selectedIds(), QStringList{"d-2"}) << "single mode moves the selection";
    tapRow("d-2");
    EXPECT_TRUE(selectedIds().isEmpty()) << "a tap on a selected line unselects it";

    ASSERT_TRUE(tap("TakingOrderSelectModeButton"));
    tapRow("d-1");
    tapRow("d-2");
    // In multi mode a tap adds to the selection or takes away from it, and the entries stand in
    // the order of the taps.
    EXPECT_EQ(selectedIds(), (QStringList{"d-1", "d-2"}));
    tapRow("d-1");
    EXPECT_EQ(selectedIds(), QStringList{"d-2"});
    // Makes it two again, because the switch back treats one entry and several differently.
    tapRow("d-1");
    ASSERT_TRUE(tap("TakingOrderSelectModeButton"));
    EXPECT_TRUE(selectedIds().isEmpty()) << "two selected: single mode empties the selection";
    EXPECT_EQ(buttonText("TakingOrderSelectModeButton"), "Multi Select");
    ASSERT_TRUE(tap("TakingOrderSelectModeButton"));
    tapRow("d-1");
    ASSERT_TRUE(tap("TakingOrderSelectModeButton"));
    EXPECT_EQ(selectedIds(), QStringList{"d-1"}) << "one selected: it stays";
}

TEST_F(TakingOrderPageTest, LinesAreGroupedBySeatAndSubRowsFollowTheirLine)
{
    QJsonObject modifier{{"id", "m-1"}, {"modifierItemID", 52}, {"quantity", 1}, {"price", 0.5}};
    // The seats arrive as 2, 0, 1 deliberately. The list has to sort them itself, with the shared
    // seat first.
    held["seatList"] = QJsonArray{
        seat(2, QJsonArray{pricedLine("d-5", 13, 1, 6.0, "new")}),
        seat(0, QJsonArray{pricedLine(
                    "d-1", 10, 1, 5.0, "sent",
                    {{"modifierList", QJsonArray{modifier}},
                     {"discountList", QJsonArray{QJsonObject{{"name", "Happy hour"}, {"amount", 1.0}}}}})}),
        seat(1, QJsonArray{pricedLine("d-3", 11, 2, 9.0, "new",
                                      {{"usingMembershipPrice", true}, {"originalPrice", 4.5}, {"price", 4.5}}),
                           QJsonObject{{"id", "b-1"}, {"breakLine", true}, {"sendStatus", "new"}}})};
    openPage();
    EXPECT_EQ(headers(), (QStringList{"Share", "Seat 1", "Seat 2"}));
    ASSERT_NE(page()->findChild<OrderSeatPanel*>(), nullptr);
    EXPECT_TRUE(page()->findChild<OrderSeatPanel*>()->isVisible());
    // The rows in drawing order, seat by seat.
    QStringList order;
    // Headers and discounts carry no entry, so what remains is the selectable rows: each line
    // directly followed by its modifier.
    for (const Row& r : list()->rows())
        if (r.entry) order << r.entry->id;
    EXPECT_EQ(order, (QStringList{"d-1", "m-1", "d-3", "b-1", "d-5"}));

    // A sent line and its sub-rows are grey; its discount is red on grey and not selectable.
    EXPECT_EQ(row("d-1")->background, kit::grey400);
    EXPECT_EQ(row("m-1")->background, kit::grey400);
    // Begin and end come from separate calls, which works because both give the same list; nothing
    // may rebuild it in between.
    auto discount = std::find_if(list()->rows().begin(), list()->rows().end(),
                                 [](const Row& r) { return r.kind == Row::Kind::Amount; });
    ASSERT_NE(discount, list()->rows().end());
    EXPECT_EQ(discount->text, "Happy hour");
    EXPECT_EQ(discount->right, "-$1.00");
    // Without an entry the row cannot be selected, so a tap on a discount has nothing to act on.
    EXPECT_FALSE(discount->entry);
    EXPECT_EQ(row("d-3")->right, "$9.00") << "membership price: 4.50 times 2";

    // A selected modifier highlights only its row; a tap on a seat header makes it current and
    // empties the selection.
    tapRow("m-1");
    // The line stays grey while its modifier is highlighted, so staff can see which of the two an
    // action will change.
    EXPECT_TRUE(row("m-1")->selected);
    EXPECT_FALSE(row("d-1")->selected);
    EXPECT_EQ(row("d-1")->background, kit::grey400);
    // Points into the list's rows, so it is used at once, before the click below can cause them to
    // be rebuilt.
    const Row* seatTwo = nullptr;
    for (const Row& r : list()->rows())
        if (r.kind == Row::Kind::SeatHeader && r.text == "Seat 2") seatTwo = &r;
    ASSERT_NE(seatTwo, nullptr);
    QTest::mouseClick(list()->canvas(), Qt::LeftButton, {}, seatTwo->rect.center());
    EXPECT_EQ(window->container().read(seatNumberProvider), 2);
    EXPECT_TRUE(selectedIds().isEmpty());

    // One seat: no headers, no seat panel.
    held["seatList"] = QJsonArray{seat(0, QJsonArray{pricedLine("d-1", 10, 1, 5.0, "new")})};
    // Fetches the order again. Changing held does nothing to the open page until this runs.
    ASSERT_TRUE(testutil::runTask(window->container().notifier(takingOrderProvider)->getOrderFromOrvo()));
    EXPECT_TRUE(headers().isEmpty());
    EXPECT_FALSE(page()->findChild<OrderSeatPanel*>()->isVisible());
}

// The order list names lines from the window's store configuration: applying a new one while
// the page is open names them again (and a stale list would keep the old names).
TEST_F(TakingOrderPageTest, ApplyingANewConfigurationRenamesTheLinesOnScreen)
{
    openPage();
    // A missing row yields a readable placeholder, so the comparison reports it and does not
    // follow a null pointer.
    auto names = [&] {
        QStringList out;
        for (const QString id : {"d-1", "d-2"}) out << (row(id) ? row(id)->text : QStringLiteral("(no row)"));
        return out;
    };
    EXPECT_EQ(names(), (QStringList{"Tea", "Noodles"}));

    QByteArray renamed = configJson;
    // This works on the text itself and needs the compact form, without a space after the colon.
    // The check below catches a fixture in which neither name is found any more.
    renamed.replace("\"localName\":\"Tea\"", "\"localName\":\"Green Tea\"");
    renamed.replace("\"localName\":\"Noodles\"", "\"localName\":\"Rice Noodles\"");
    ASSERT_NE(renamed, configJson) << "the fixture still names the items Tea and Noodles";
    ASSERT_TRUE(testutil::runTask(window->container().notifier(dataServiceProvider)->applyFetchedText(renamed)));
    // Read straight after the task, with no event pass in between: the list must be up to date by
    // the time the configuration counts as applied.
    EXPECT_EQ(names(), (QStringList{"Green Tea", "Rice Noodles"}));
    screenshot(QStringLiteral("taking_order_page_after_a_new_configuration"));
}

TEST_F(TakingOrderPageTest, SeatPanelButtonsChooseTheSeatAndAddSeatAsksForOneGuestMore)
{
    // Two guests give the seats 1 and 2 beside the shared one, so the next seat is number 3.
    held["numOfGuest"] = 2;
    held["seatList"] = QJsonArray{seat(0, QJsonArray{pricedLine("d-1", 10, 1, 5.0, "new")}), seat(1, {}), seat(2, {})};
    openPage();
    auto* panel = page()->findChild<OrderSeatPanel*>();
    ASSERT_TRUE(panel && panel->isVisible());
    EXPECT_NE(panel->findChild<QAbstractButton*>("OrderSeatPanelSeat_1"), nullptr);
    EXPECT_NE(panel->findChild<QAbstractButton*>("OrderSeatPanelSeat_2"), nullptr);
    EXPECT_EQ(panel->findChild<QAbstractButton*>("OrderSeatPanelSeat_3"), nullptr);
    ASSERT_TRUE(tap("OrderSeatPanelSeat_2"));
    // The button changes the current seat; the held order keeps its lines where they are.
    EXPECT_EQ(window->container().read(seatNumberProvider), 2);
    ASSERT_TRUE(tap("OrderSeatPanelShared"));
    EXPECT_EQ(window->container().read(seatNumberProvider), 0);
    ASSERT_TRUE(tap("OrderSeatPanelAdd"));
    // The new seat becomes the current one at once, before the server has confirmed the extra
    // guest.
    EXPECT_EQ(window->container().read(seatNumberProvider), 3);
    ASSERT_TRUE(server.waitForRequests(1));
    // Looks for an address about guests with a 3 in its query or body: the two guests from before
    // and one more.
    ASSERT_TRUE(testutil::waitUntil([&] {
        for (const auto& r : server.requests())
            if (QString::fromUtf8(r.rawPath).contains("guest") && (r.rawQuery + r.body).contains("3")) return true;
        return false;
    }));
}

TEST(SeatPreviewLayout, ThreeSeatsSitAQuarterTurnApartOthersEvenly)
{
    // The positions may come from sines and cosines, so they are compared with a tiny tolerance
    // and not for equality.
    auto near = [](QPointF a, QPointF b) { return std::abs(a.x() - b.x()) < 1e-9 && std::abs(a.y() - b.y()) < 1e-9; };
    // Spread evenly, three seats would be 120 degrees apart. They are placed at 0, 90 and 180
    // degrees instead, on a circle of radius 150, which leaves the top free. Y grows downwards, so
    // (0, 150) is below the centre.
    const QList<QPointF> three = SeatPreview::seatPositions(3);
    ASSERT_EQ(three.size(), 3);
    EXPECT_TRUE(near(three[0], {150, 0}));   // right
    EXPECT_TRUE(near(three[1], {0, 150}));   // below
    EXPECT_TRUE(near(three[2], {-150, 0}));  // left
    // Four seats spread evenly are 90 degrees apart, so the fourth lands at 270 degrees, which is
    // the top.
    const QList<QPointF> four = SeatPreview::seatPositions(4);
    EXPECT_TRUE(near(four[3], {0, -150}));
}

TEST_F(TakingOrderPageTest, TheTabsCardAuthorisationShowsInTheBanner)
{
    openPage();
    auto* banner = page()->findChild<QLabel*>("TakingOrderPageAuthBanner");
    ASSERT_NE(banner, nullptr);
    EXPECT_FALSE(banner->isVisible()) << "no reference, no banner";
    // Without a reference on the order the page must not even ask about a card.
    EXPECT_EQ(requestsTo("/v2/creditcard/transaction/tx-9"), 0);

    // Becomes null by itself when the page is destroyed, so it can be asked about a page that may
    // no longer exist.
    QPointer<QWidget> popped(page());
    window->router().pop();
    ASSERT_TRUE(testutil::waitUntil([&] {
        // Deferred deletes are handled explicitly here, since a plain pass through the event loop
        // does not always get to them.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return popped.isNull();
    })) << "the popped page is deleted later";
    held["barTabAuthRef"] = "tx-9";
    openPage();
    // Looked up again, because the earlier banner was destroyed together with its page.
    banner = page()->findChild<QLabel*>("TakingOrderPageAuthBanner");
    ASSERT_TRUE(testutil::waitUntil([&] { return banner->isVisible(); }));
    // The answer holds visa, 4242 and 50.0; the banner puts the type in capitals and shows the
    // amount with two decimals.
    EXPECT_EQ(banner->text(), "VISA (4242) Authorized $50.00");
}

TEST_F(TakingOrderPageTest, LoweringASentLinesQuantityAsksForTheReductionPermission)
{
    signIn("Bo");
    // Five pieces already sent, the mark that the typed numbers are measured against.
    held["seatList"] = QJsonArray{seat(0, QJsonArray{pricedLine("d-1", 10, 5, 25.0, "sent")})};
    openPage();
    struct Case {
        const char* typed;
        bool asks;
    };
    // Against the 5 that were sent, 6 is a raise and passes, while 3 and 0 go below and ask. The
    // server's answers leave the line at 5, so each round starts from there.
    for (const Case& c : {Case{"6", false}, Case{"3", true}, Case{"0", true}}) {
        SCOPED_TRACE(c.typed);
        // Taps the quantity cell. Unlike a tap on the row it leaves the line selected when it
        // already was, as the second and third round show.
        tapRow("d-1", true);
        EXPECT_EQ(selectedIds(), QStringList{"d-1"});
        // Typed on the keypad, as on a touch-only terminal.
        Overlay* entry = waitForOverlay(QStringLiteral("NumberInputDialog"));
        ASSERT_NE(entry, nullptr);
        // Finds the key by its digit, so the typed values have to be single digits.
        auto* key = entry->findChild<QAbstractButton*>(NumberInputPopup::keyName(QString::fromLatin1(c.typed)));
        ASSERT_NE(key, nullptr);
        QTest::mouseClick(key, Qt::LeftButton);
        EXPECT_EQ(entry->findChild<QLabel*>(QStringLiteral("NumberInputDisplay"))->text(),
                  QString::fromLatin1(c.typed));
        QTest::mouseClick(entry->findChild<QAbstractButton*>(QStringLiteral("NumberInputConfirmButton")),
                          Qt::LeftButton);
        if (c.asks) {
            Overlay* gate = waitForOverlay(QStringLiteral("PosStaffPasscode"));
            ASSERT_NE(gate, nullptr) << "Bo may not lower a quantity";
            // Closes the gate as a refusal, so the quantity stays as it was for the next round.
            gate->finish();
        } else {
            // No gate may follow a raise, so the wait is for the entry to disappear and the queued
            // events are run before looking.
            ASSERT_TRUE(testutil::waitUntil([&] { return window->overlays().top() == nullptr; }));
            QCoreApplication::processEvents();
            EXPECT_FALSE(window->overlays().top() && window->overlays().top()->objectName() == "PosStaffPasscode");
        }
        // Everything has to be closed before the next round, or its tap would meet an overlay.
        ASSERT_TRUE(testutil::waitUntil([&] { return window->overlays().top() == nullptr; }));
    }
}

// ---- events ----

TEST_F(TakingOrderPageTest, OrderEventsRefetchOnlyTheHeldOrderAndRemovalGoesHome)
{
    openPage();
    // Opening the page may already have fetched the order, so the later counts are compared with
    // this one and not with zero.
    const int before = requestsTo("/api/order");
    event("ORDER", "paid");
    event("ORDER_SAVED", "o-other");

    // The refetch of an "open" event is the mark: the events before it asked for nothing.
    held["note"] = "No onions";
    event("ORDER", "open");
    // The changed note makes the refetch visible on the page, not just in the server's record.
    auto* note = page()->findChild<QLabel*>("TakingOrderPageOrderNote");
    ASSERT_TRUE(testutil::waitUntil([&] { return note->isVisible() && note->text() == "No onions"; }));
    // Exactly one more request. If either of the two earlier events had caused a fetch, the count
    // would be higher by now.
    EXPECT_EQ(requestsTo("/api/order"), before + 1) << "other data and other orders change nothing";
    event("ORDER_SAVED", "o-1");
    ASSERT_TRUE(testutil::waitUntil([&] { return requestsTo("/api/order") == before + 2; }));

    // The page must really be destroyed, not just hidden, because a living page would go on
    // listening for events.
    QPointer<TakingOrderPage> leaving(page());
    event("REMOVED_FROM_ORDER", "");
    ASSERT_TRUE(waitForRoute("/"));
    ASSERT_TRUE(testutil::waitUntil([&] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return leaving.isNull();
    })) << "the page is deleted later";
    EXPECT_EQ(window->router().depth(), 1);
    // The order was taken away from this terminal, so there is nothing left for it to release.
    EXPECT_EQ(requestsTo("/api/order/unlock"), 0) << "the order is not unlocked from here";
    const int after = requestsTo("/api/order");
    // A listener of the test's own comes after the page's would: once it has run, a page
    // handler left behind would have started its refetch.
    QObject mark;
    bool marked = false;
    // Bound to a local object that stays alive to the end of the test, so the flag is not written
    // after it is gone.
    UdpEventManager::AddUpdateOrderEventHandler(&mark, [&](const QString&) { marked = true; });
    event("ORDER", "open");
    ASSERT_TRUE(testutil::waitUntil([&] { return marked; }));
    // Runs whatever a leftover page handler might have queued, so that its request would be
    // counted.
    QCoreApplication::processEvents();
    EXPECT_EQ(requestsTo("/api/order"), after) << "the page took its handlers with it";
}

TEST_F(TakingOrderPageTest, OpeningClearsTheMenuSearchAndTheModifierPanel)
{
    // Both are left over as if from an earlier order, before the page exists.
    window->container().set(menuSearchQueryProvider, QStringLiteral("tea"));
    window->container().set(modifierToggleProvider, true);
    openPage();
    EXPECT_FALSE(window->container().read(modifierToggleProvider));
    // The query is waited for and the modifier switch above is not: the first may be cleared a
    // little later, while the second has to be off as soon as the page is open.
    ASSERT_TRUE(testutil::waitUntil([&] { return window->container().read(menuSearchQueryProvider).isEmpty(); }));
}

// ---- pictures ----

TEST_F(TakingOrderPageTest, ScreenshotOfAnOrderOfSeveralSeatsWithAnInvalidLine)
{
    signIn("Anne");
    QJsonObject modifier{{"id", "m-1"}, {"modifierItemID", 52}, {"quantity", 1}, {"price", 0.5}};
    held["orderType"] = "stay";
    held["tableName"] = "12";
    held["combinedFromTables"] = "14 15";
    held["numOfGuest"] = 2;
    held["customerName"] = "Mei Chen";
    held["note"] = "Birthday - bring the cake out last";
    held["seatList"] = QJsonArray{
        seat(0, QJsonArray{pricedLine("d-1", 10, 2, 10.0, "sent",
                                      {{"modifierList", QJsonArray{modifier}}, {"orderType", "stay"}}),
                           pricedLine("d-2", 13, 1, 6.0, "new", {{"note", "extra sauce"}, {"orderType", "stay"}})}),
        seat(1, QJsonArray{pricedLine(
                    "d-3", 11, 1, 8.0, "new",
                    {{"orderType", "stay"},
                     {"discountList", QJsonArray{QJsonObject{{"name", "Staff 10%"}, {"amount", 0.8}}}}})}),
        seat(2, QJsonArray{pricedLine("d-4", 12, 1, 12.0, "new", {{"orderType", "stay"}})})};
    // The lines come to 10, 6, 8 and 12, which is 36.00; less the 0.80 discount that is 35.20, and
    // with 3.12 tax 38.32.
    held["subtotalAmount"] = 35.2;
    held["totalTaxAmount"] = 3.12;
    held["totalAmount"] = 38.32;
    openPage();
    // The hold is refused for this reason, which keeps the page open and marks d-3 for the
    // picture.
    invalidAnswer = R"({"detailID":"d-3","reason":"Noodles are sold out"})";
    ASSERT_TRUE(tap("TakingOrderHoldButton"));
    StatusAlert* a = alert();
    ASSERT_NE(a, nullptr);
    a->answer(QStringLiteral("ok"));
    // Selects another line than the invalid one, so the picture shows both kinds of highlight side
    // by side.
    tapRow("d-2");
    auto* list = page()->findChild<OrderDetailList*>();
    ASSERT_NE(list, nullptr);
    // The list may still be scrolling to the selected row; taken earlier, the picture would differ
    // from run to run.
    ASSERT_TRUE(testutil::waitUntil([&] { return !list->keepInViewPending(); }));
    screenshot(QStringLiteral("taking_order_page_seats"));
    EXPECT_TRUE(row("d-3")->invalid);
}

// ---- the demo road ----

class TakingOrderDemoTest : public DemoWindowTest {
protected:
    // Signed in to the demo store, on a new order's page as the home page opens one.
    bool openADemoOrder()
    {
        // Each step runs only if the one before it worked. The helper returns false and does not
        // assert, so the ASSERT_TRUE in the calling test can end that test.
        if (!type(QStringLiteral("LoginUserFieldEdit"), QStringLiteral("demo-only")) ||
            !type(QStringLiteral("LoginPasswordFieldEdit"), DataService::shippedStorePassword()) ||
            !click(QStringLiteral("LoginButton")) || !waitForRoute(QStringLiteral("/")))
            return false;
        // The home page can be there before the menu is, and a demo order needs menu items to add.
        if (!testutil::waitUntil(
                [] { return currentStoreSnapshot() && !currentStoreSnapshot()->menuBookItems().isEmpty(); }))
            return false;
        // The demo order is created on the terminal itself, then its page is opened on top of the
        // home page.
        auto order = window->container().notifier(takingOrderProvider);
        return testutil::runTask(order->createDemoOrder()) && window->router().push(QStringLiteral("/taking-order")) &&
               waitForRoute(QStringLiteral("/taking-order"));
    }
};

TEST_F(TakingOrderDemoTest, SignInOpenAnOrderAddItemsSendAndSeeDemoNumberOne)
{
    ASSERT_TRUE(openADemoOrder());
    auto order = window->container().notifier(takingOrderProvider);
    const auto rows = currentStoreSnapshot()->menuBookItems();
    // Adds three items at most, so a smaller demo menu does not run past its end. The type is
    // spelled out for std::min because an int and a qsizetype do not match.
    for (int i = 0; i < std::min<qsizetype>(3, rows.size()); ++i)
        ASSERT_TRUE(testutil::runTask(order->addDemoItem(*rows[i])));
    auto* list = window->router().currentPage()->findChild<OrderDetailList*>(QStringLiteral("OrderDetailList"));
    ASSERT_NE(list, nullptr);
    int lines = 0;
    // Counts lines alone; modifiers and other sub-rows would make the number depend on the items
    // in the menu.
    for (const Row& r : list->rows()) lines += r.kind == Row::Kind::Line ? 1 : 0;
    EXPECT_EQ(lines, std::min<qsizetype>(3, rows.size()));
    auto* total = window->router().currentPage()->findChild<QLabel*>(QStringLiteral("PaymentInfoViewTotal"));
    ASSERT_NE(total, nullptr);
    // Formats the order's own total with the shared function, so the test does not depend on the
    // prices in the demo menu.
    EXPECT_EQ(total->text(), MathUtils::currencyFormat(window->container().read(takingOrderProvider)->totalAmount));

    ASSERT_TRUE(click(QStringLiteral("TakingOrderSendButton")));
    Overlay* dialog = waitForOverlay(QStringLiteral("OrderNumberDialog"));
    ASSERT_NE(dialog, nullptr);
    // Demo orders get a number of their own, here the first one, in place of the server's order
    // number.
    EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("OrderNumberDialogNumber"))->text(), "Demo #1");
    EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("OrderNumberDialogTitle"))->text(), "Order Sent");
    screenshot(QStringLiteral("taking_order_page_demo_sent"));
    // Without a server's answer the lines still have to be marked as sent; modifiers and headers
    // are left out of the check.
    for (const Row& r : list->rows())
        if (r.kind == Row::Kind::Line) {
            EXPECT_TRUE(r.sent);
        }

    // The dialog closes by itself; the page stays on the order.
    OrderNumberDialog::setCloseDelayForTesting(OrderNumberDialog::kCloseMs);
    dialog->finish();
    EXPECT_EQ(currentPath(), "/taking-order");
}

// Send on a demo order with no lines says the order is empty, as with an order server, and
// shows no sent order.
TEST_F(TakingOrderDemoTest, AnEmptyDemoOrderIsNotShownAsSent)
{
    ASSERT_TRUE(openADemoOrder());
    ASSERT_TRUE(click(QStringLiteral("TakingOrderSendButton")));
    auto* alert = qobject_cast<StatusAlert*>(waitForOverlay(QStringLiteral("FailedAlert")));
    ASSERT_NE(alert, nullptr) << "an empty send said nothing";
    EXPECT_EQ(alert->message(), "Order is empty");
    // Looked for after the alert has appeared, when the flow has already decided, and searched in
    // the whole window, as the dialog does not belong to the page.
    EXPECT_EQ(window->findChild<Overlay*>(QStringLiteral("OrderNumberDialog")), nullptr)
        << "an empty order shown as sent";
    alert->answer(QStringLiteral("ok"));
    EXPECT_EQ(currentPath(), "/taking-order");
}

}  // namespace
