// The order preview dialog: its three requests in turn, closing when there is no order, the
// header by source, the customer block and its sending-in text, note, authorisation line,
// totals, stamps, and the action buttons of both panels by status, type, source and party.
#include <QAbstractButton>
#include <QScrollArea>

#include "order_preview_fixture.h"
#include "ui/general/landscape_pos/widgets/order_preview/order_detail_preview.h"
#include "ui/general/landscape_pos/widgets/order_preview/order_preview.h"
#include "ui/general/landscape_pos/widgets/order_preview/order_stamps.h"
#include "ui/general/landscape_pos/widgets/payment_info_view.h"
#include "ui/kit/spinner.h"

namespace orderpreviewtest {

// The order the dialog tests start from; they change keys in the returned JSON before storing it.
// Its lines add up to the subtotal, 3 + 9 = 12, and it names a table, so its stay type is labelled
// Dine In.
QJsonObject anOrder(const QString& id = QStringLiteral("o-1"))
{
    return OrderJson(id)
        .number("17")
        .type("stay")
        .status("open")
        .table("12")
        .guests(3)
        .server("Ann")
        .created("2026-12-15T09:05:00")
        .subtotal(12)
        .total(13)
        .balance(13)
        .lines(QJsonArray{line("d-1", 10, 1, 3, "sent"), line("d-2", 11, 2, 9)});
}

// A test opens one preview at a time with open() and ends it with close() or a button tap. `shown`
// follows the latest one, so a preview has to be finished before the next is opened, or the
// helpers lose track of it.
class OrderPreviewDialogTest : public OrderPreviewTest {
protected:
    // Returns the loaded preview, or null if it closed by itself on the way, so callers assert on
    // the result before they use it.
    OrderPreview* open(OrderPreview::Inputs inputs)
    {
        // Tests that store their order under the usual id can leave it out of the inputs.
        if (inputs.orderId.isEmpty()) inputs.orderId = QStringLiteral("o-1");
        auto* made = new OrderPreview(window->context(), std::move(inputs));
        shown = show(made);
        // The new preview on top and loaded, or closed (`made` is only looked at while on top).
        testutil::waitUntil([&] { return shown->closed || (window->overlays().top() == made && made->isLoaded()); });
        return shown->closed ? nullptr : made;
    }
    // Closes the preview on top without an answer.
    void close()
    {
        // A failure alert would lie above the preview, and finish() below would then close the
        // alert instead.
        dismissAlerts();
        if (Overlay* top = window->overlays().top()) top->finish();
        // A failed ASSERT returns from this helper alone; the test is marked as failed but goes on
        // after the call.
        ASSERT_TRUE(testutil::waitUntil([&] { return shown->closed; }));
    }
    // The order status and the party keep their defaults here, unlike in floorInputs().
    OrderPreview::Inputs listInputs(bool actions = true) const
    {
        OrderPreview::Inputs in;
        in.source = QStringLiteral("all_order");
        in.showActions = actions;
        return in;
    }
    OrderPreview::Inputs floorInputs(const QString& status = QStringLiteral("sent"), int partyOrders = 1) const
    {
        OrderPreview::Inputs in;
        in.source = QStringLiteral("floor_plan");
        in.showActions = true;
        // This is the status the caller passes in, separate from the orderStatus of the order the
        // server returns. Greying out split follows this one, while the choice of buttons follows
        // the loaded order.
        in.orderStatus = status;
        // Zero leaves the party unset, rather than giving a party without orders.
        if (partyOrders > 0) {
            Party party;
            // Blank entries will do, since the panel cases depend on how many orders the party
            // has.
            for (int i = 0; i < partyOrders; ++i) party.orders.append(PartyOrder{});
            in.party = party;
        }
        return in;
    }
    // The shown action buttons, top to bottom, by the value name.
    QStringList buttons(OrderPreview* preview) const
    {
        QList<QAbstractButton*> found;
        for (auto* b : preview->findChildren<QAbstractButton*>())
            if (b->objectName().startsWith("OrderPreviewActionButton_")) found << b;
        // findChildren() follows the object tree, not what the user sees, so the buttons are
        // sorted by their height on the screen. Global coordinates keep them comparable even if
        // their parents differ.
        std::sort(found.begin(), found.end(),
                  [](auto* a, auto* b) { return a->mapToGlobal(QPoint()).y() < b->mapToGlobal(QPoint()).y(); });
        QStringList names;
        for (auto* b : found) names << b->objectName().mid(QStringLiteral("OrderPreviewActionButton_").size());
        return names;
    }
    // No value can mean two things: the preview didn't close within the wait, or it closed without
    // an answer. Callers that need an answer assert on it first.
    std::optional<OrderPreviewResult> answered()
    {
        if (!testutil::waitUntil([&] { return shown->closed; })) return std::nullopt;
        return OrderPreview::answerIn(shown->result);
    }
    // True says that the button was found and clicked, not that it reacted: a greyed-out button
    // gives true as well.
    bool tapButton(OrderPreview* preview, const QString& name)
    {
        auto* b = preview->findChild<QAbstractButton*>(QStringLiteral("OrderPreviewActionButton_") + name);
        if (!b) return false;
        // The floor plan panel scrolls, so a button far down may lie outside the visible part and
        // is brought into view before the click. The list panel has no such scroll area and skips
        // this step.
        if (auto* list = preview->findChild<QScrollArea*>(QStringLiteral("OrderPreviewActionList")))
            list->ensureWidgetVisible(b);
        // Lets the scrolling take effect, so that the click lands on the button where it now is.
        QCoreApplication::processEvents();
        QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
        return true;
    }

    // The state of the latest preview: whether it has closed, and with what result. It is held
    // apart from the widget, so it can be read after the preview is gone.
    std::shared_ptr<Shown> shown;
};

// ---- loading ----

TEST_F(OrderPreviewDialogTest, TheScheduleTheOrderAndTheAuthorisationAreAskedForOneAfterAnother)
{
    QJsonObject tab = anOrder();
    // The reference arrives with the order, which is why the transaction request can come no
    // earlier than third.
    tab["barTabAuthRef"] = "tx-9";
    orders["o-1"] = tab;
    sendTimes["o-1"] = "2026-12-15T12:45:00";
    transactions["tx-9"] = QJsonObject{{"cardType", "visa"}, {"cardNum", "4242"}, {"saleAmount", 50.0}};
    // Makes waiting measurable: if the order were asked for alongside the schedule, the gap
    // between the two requests would fall short of these 150 ms.
    scheduleDelayMs = 150;
    auto* preview = open(listInputs());
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(paths(), (QStringList{"/api/order/schedule", "/api/order/o-1", "/v2/creditcard/transaction/tx-9"}));
    EXPECT_EQ(server.requests()[0].rawQuery, "order_id=o-1");
    const auto& r = server.requests();
    EXPECT_GE(r[1].receivedMs - r[0].receivedMs, scheduleDelayMs)
        << "the order is asked for once the schedule answered";
    // The send time 12:45 less the fixed clock's 12:00.
    EXPECT_EQ(preview->minutesUntilSend(), 45);
    // The card type is shown in capitals and the amount with two decimals, so "visa" and 50.0
    // become VISA and $50.00.
    EXPECT_EQ(labelText("OrderPreviewAuth"), "VISA (4242) Authorized $50.00");
}

TEST_F(OrderPreviewDialogTest, WithoutAnOrderThePreviewClosesAtOnceWithNothing)
{
    // The order is stored in both rounds, but route() looks at orderStatus first, so the request
    // fails all the same. An unknown order and a server error must end alike.
    for (int status : {404, 500}) {
        SCOPED_TRACE(status);
        orderStatus = status;
        orders["o-1"] = anOrder();
        EXPECT_EQ(open(listInputs()), nullptr);
        ASSERT_TRUE(shown->closed);
        // There is no answer to read, so the caller can't take the failure for a choice the user
        // made.
        EXPECT_FALSE(OrderPreview::answerIn(shown->result));
        server.clear();
    }
}

TEST_F(OrderPreviewDialogTest, AFailedScheduleOrAnUnknownAuthorisationOnlyLeavesItsTextOut)
{
    QJsonObject tab = anOrder();
    // This reference isn't in `transactions`, and no send time is stored either, so the fake
    // answers both requests with 404 and just the order loads.
    tab["barTabAuthRef"] = "tx-gone";
    tab["timeDue"] = "2026-12-15T13:30:00";
    orders["o-1"] = tab;
    auto* preview = open(listInputs());
    ASSERT_NE(preview, nullptr);
    EXPECT_FALSE(preview->minutesUntilSend());
    // The sending-in text follows the due time after a space; without a send time that space stays
    // at the end.
    EXPECT_EQ(labelText("OrderPreviewTimeDue"), "Time Due: 12/15/26 1:30 PM ");
    EXPECT_EQ(inTop("OrderPreviewAuth"), nullptr);
    EXPECT_NE(inTop<OrderDetailPreview>("OrderDetailPreview"), nullptr);

    // An empty reference asks for no transaction.
    server.clear();
    // An empty reference has to count as none, so the path list below ends with the order.
    tab["barTabAuthRef"] = "";
    orders["o-1"] = tab;
    close();
    // Cleared after the close as well, so paths() starts with the requests of the second preview.
    server.clear();
    ASSERT_NE(open(listInputs()), nullptr);
    EXPECT_EQ(paths(), (QStringList{"/api/order/schedule", "/api/order/o-1"}));
}

TEST_F(OrderPreviewDialogTest, AnUnansweredRequestKeepsTheSpinnerUntilATapOutside)
{
    orders["o-1"] = anOrder();
    sendTimes["o-1"] = "2026-12-15T12:45:00";
    // Keeps the schedule request open while the test looks at the spinner.
    scheduleDelayMs = 60000;
    OrderPreview::Inputs in = listInputs();
    in.orderId = QStringLiteral("o-1");
    // Shown directly, because open() would wait for a load that doesn't finish.
    shown = show(new OrderPreview(window->context(), in));
    auto* preview = qobject_cast<OrderPreview*>(waitForOverlay(QStringLiteral("OrderPreview")));
    ASSERT_NE(preview, nullptr);
    // Makes sure that the schedule request has reached the server, so the spinner is checked with
    // a request under way.
    ASSERT_TRUE(server.waitForRequests(1));
    EXPECT_TRUE(preview->findChild<QWidget*>(QStringLiteral("LoadStateSpinner"))->isVisible());
    EXPECT_TRUE(preview->isDismissible()) << "a tap outside closes it";
    // This ends the overlay through finish() and not by a tap; the check above covers the tap by
    // asking whether the overlay allows it.
    close();
    // Closing during the first request also has to end the chain: the request for the order must
    // not follow.
    EXPECT_EQ(server.requests().size(), 1);
}

// ---- what it shows ----

TEST_F(OrderPreviewDialogTest, TheSendingInTextFollowsTheMinutesUntilTheSend)
{
    // Seconds become whole minutes with the fraction dropped towards zero: -30 gives 0 and still
    // reads as sending, while -90 gives -1 and leaves just the space. 90 minutes are shown as 90 /
    // 60 = 1.5 hours, and 3000 minutes are 50 hours, which is past two days.
    struct Case {
        const char* name;
        qint64 secondsFromNow;
        QString text;
    };
    const Case cases[] = {
        {"under a minute ahead", 30, " (Sending in <1 min)"},
        {"30 seconds past is still 0", -30, " (Sending in <1 min)"},
        {"a minute or more past", -90, " "},
        {"minutes", 45 * 60, " (Sending in 45 min(s))"},
        {"hours", 90 * 60, " (Sending in 1.5 hr(s))"},
        {"days", 3000 * 60, " (Sending in >2 day(s))"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QJsonObject o = anOrder();
        o["timeDue"] = "2026-12-15T13:30:00";
        orders["o-1"] = o;
        // Counted from noon(), where the fixture's clock stands, so the distance is exact however
        // long the test runs.
        sendTimes["o-1"] = noon().addSeconds(c.secondsFromNow).toIso8601String();
        auto* preview = open(listInputs(false));
        ASSERT_NE(preview, nullptr);
        EXPECT_EQ(labelText("OrderPreviewTimeDue"), "Time Due: 12/15/26 1:30 PM" + c.text);
        close();
    }
}

TEST_F(OrderPreviewDialogTest, TheHeaderFollowsTheSource)
{
    QJsonObject o = anOrder();
    // The leading space matters. The floor plan turns each space into a +, which gives 12+14+15;
    // the list puts one + in front and keeps the text, which gives 12+ 14 15.
    o["combinedFromTables"] = " 14 15";
    o["orderGroupID"] = "g-1";
    // With a group, the header number is made of the parent and the sequence number, and the
    // order's own number 17 isn't shown.
    o["orderGroupParent"] = "P-3";
    o["orderGroupSequenceNumber"] = 2;
    orders["o-1"] = o;

    ASSERT_NE(open(floorInputs()), nullptr);
    EXPECT_EQ(labelText("OrderPreviewHeaderNumber"), "# P-3 - 2");
    EXPECT_EQ(labelText("OrderPreviewHeaderTable"), "Table: 12+14+15") << "every space a +";
    EXPECT_EQ(labelText("OrderPreviewHeaderTime"), "9:05 AM");
    EXPECT_EQ(labelText("OrderPreviewHeaderGuests"), "Guest 3");
    EXPECT_EQ(labelText("OrderPreviewHeaderServer"), "Server Ann");
    EXPECT_EQ(inTop("OrderPreviewHeaderType"), nullptr);
    close();

    // The same order again, so the differences come from the source alone: the list adds the type,
    // writes guests and date in another format and drops the word before the server's name.
    ASSERT_NE(open(listInputs()), nullptr);
    EXPECT_EQ(labelText("OrderPreviewHeaderTable"), "Table: 12+ 14 15") << "one + before the tables as they are";
    EXPECT_EQ(labelText("OrderPreviewHeaderType"), "Dine In");
    EXPECT_EQ(labelText("OrderPreviewHeaderGuests"), "Guest(s): 3");
    EXPECT_EQ(labelText("OrderPreviewHeaderTime"), "12-15-2026 09:05 AM");
    EXPECT_EQ(labelText("OrderPreviewHeaderServer"), "Ann");
    close();

    // Without a table: no table or guest line, the server in a fourth column.
    o.remove("tableName");
    orders["o-1"] = o;
    ASSERT_NE(open(listInputs()), nullptr);
    EXPECT_EQ(inTop("OrderPreviewHeaderTable"), nullptr);
    EXPECT_EQ(inTop("OrderPreviewHeaderGuests"), nullptr);
    // The table decides this label too: the order that read Dine In above is Stay once its table
    // is gone.
    EXPECT_EQ(labelText("OrderPreviewHeaderType"), "Stay");
    EXPECT_EQ(labelText("OrderPreviewHeaderServer"), "Ann");
}

// getOrderType() is called on a bare Order, without a window or a server, so this is a plain TEST.
// It sets the language itself, since the expected labels are the English ones.
TEST(OrderPreviewRules, TheOrderTypeLabel)
{
    const struct {
        const char* type;
        const char* table;
        const char* label;
    } cases[] = {{"stay", "4", "Dine In"},     {"stay", "", "Stay"}, {"to go", "", "To Go"}, {"pickup", "", "Pickup"},
                 {"delivery", "", "Delivery"}, {"bar", "", "Bar"},   {"sale", "", "Sale"}};
    Translator::setLanguage(QStringLiteral("en_US"));
    for (const auto& c : cases) {
        Order o;
        o.orderType = QString::fromLatin1(c.type);
        // Set just for the case that names a table; the others keep the tableName of a new Order.
        if (*c.table) o.tableName = QString::fromLatin1(c.table);
        EXPECT_EQ(OrderPreview::getOrderType(o), QString::fromLatin1(c.label)) << c.type;
    }
}

TEST_F(OrderPreviewDialogTest, TheCustomerBlockShowsForANameAPhoneOrADueTimeAndAnswersCustomerWhenItMay)
{
    struct Case {
        const char* name;
        QJsonObject fields;
        bool actions;
        QStringList lines;  // empty: no block
        bool underlined;
    };
    const QJsonObject full{{"customerID", "c-1"},
                           {"customerName", "Kim"},
                           {"customerPhone", "555-0100"},
                           {"customerAddress", "1 Main St"}};
    // A tap needs both the actions and a customer id that isn't empty: the second case has the
    // two, and the third and fourth lack one each. The first has no name, phone or due time, and
    // an address is not enough for a block.
    const Case cases[] = {
        {"an address alone shows nothing", {{"customerAddress", "1 Main St"}}, true, {}, false},
        {"a customer of the cloud can be tapped", full, true, {"Kim", "555-0100", "1 Main St"}, true},
        {"without actions it cannot", full, false, {"Kim", "555-0100", "1 Main St"}, false},
        {"a typed name without a customer id cannot",
         {{"customerName", "Walk-in"}, {"customerID", ""}},
         true,
         {"Walk-in"},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QJsonObject o = anOrder();
        for (auto it = c.fields.begin(); it != c.fields.end(); ++it) o[it.key()] = it.value();
        orders["o-1"] = o;
        auto* preview = open(listInputs(c.actions));
        ASSERT_NE(preview, nullptr);
        auto* block = preview->findChild<QWidget*>(QStringLiteral("OrderPreviewCustomerBlock"));
        if (c.lines.isEmpty()) {
            EXPECT_EQ(block, nullptr);
        } else {
            ASSERT_NE(block, nullptr);
            QStringList texts;
            for (const char* name :
                 {"OrderPreviewCustomerName", "OrderPreviewCustomerPhone", "OrderPreviewCustomerAddress"})
                if (auto* l = block->findChild<QLabel*>(QString::fromLatin1(name))) {
                    texts << l->text();
                    // The underline tells the user that the block can be tapped, so it has to
                    // agree with what the click below does.
                    EXPECT_EQ(l->font().underline(), c.underlined);
                }
            EXPECT_EQ(texts, c.lines);
            // Clicked in each case that has a block, tappable or not, so the cases that must stay
            // open are put to the test as well.
            QTest::mouseClick(block, Qt::LeftButton, {}, block->rect().center());
            QCoreApplication::processEvents();
        }
        if (c.underlined) {
            // The click closes the preview, so this branch waits for the answer and leaves close()
            // out; the other cases still have an open preview to close.
            const auto result = answered();
            ASSERT_TRUE(result);
            EXPECT_EQ(*result, OrderPreviewResult(OrderPreviewAction::customer));
            continue;
        }
        EXPECT_FALSE(shown->closed);
        close();
    }
}

TEST_F(OrderPreviewDialogTest, NoteTotalsAndStampsFollowTheLoadedOrder)
{
    struct Case {
        const char* name;
        QString status;
        QJsonObject extra;
        double paid, voided, combined;
        QString voidReason;  // the void stamp's second line, none when empty
        QString combinedText;
    };
    // Opacity 0 hides a stamp, so at most one of the three is visible in a case. An empty void
    // reason counts as none and adds no line. The combined stamp puts the orders after the # and
    // the tables in brackets; without either, the # and its space remain.
    const Case cases[] = {
        {"open", "open", {}, 0, 0, 0, "", "# "},
        {"paid", "paid", {}, 0.7, 0, 0, "", "# "},
        {"void with a reason", "void", {{"voidReason", "Wrong table"}}, 0, 0.9, 0, "Wrong table", "# "},
        {"void without one", "void", {{"voidReason", ""}}, 0, 0.9, 0, "", "# "},
        {"combined",
         "combined",
         {{"combinedOrders", "21, 22"}, {"combinedTables", "5 6"}},
         0,
         0,
         0.7,
         "",
         "#21, 22 (5 6)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QJsonObject o = anOrder();
        o["orderStatus"] = c.status;
        for (auto it = c.extra.begin(); it != c.extra.end(); ++it) o[it.key()] = it.value();
        orders["o-1"] = o;
        auto* preview = open(listInputs());
        ASSERT_NE(preview, nullptr);
        auto* paid = preview->findChild<PaidStamp*>();
        auto* voided = preview->findChild<VoidStamp*>();
        auto* combined = preview->findChild<CombinedStamp*>();
        ASSERT_TRUE(paid && voided && combined) << "every stamp is always placed";
        // The opacity of each stamp is checked in each round, so one that appears for the wrong
        // status fails too.
        EXPECT_DOUBLE_EQ(paid->opacity(), c.paid);
        EXPECT_DOUBLE_EQ(paid->angle(), -15);
        EXPECT_DOUBLE_EQ(voided->opacity(), c.voided);
        EXPECT_DOUBLE_EQ(voided->angle(), 15);
        EXPECT_DOUBLE_EQ(combined->opacity(), c.combined);
        EXPECT_EQ(voided->lines().size(), c.voidReason.isEmpty() ? 1 : 2);
        // The second line exists just for a case with a reason, so the index is used under that
        // condition.
        if (!c.voidReason.isEmpty()) {
            EXPECT_EQ(voided->lines()[1].text, c.voidReason);
        }
        EXPECT_EQ(combined->lines()[1].text, c.combinedText);
        close();
    }

    // The note between its rules; the totals with the balance for the list source only.
    QJsonObject o = anOrder();
    o["note"] = "No peanuts";
    orders["o-1"] = o;
    auto* preview = open(listInputs());
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(labelText("OrderPreviewNote"), "No peanuts");
    auto rowsOf = [](OrderPreview* p) {
        auto* totals = p->findChild<PaymentInfoView*>();
        // The totals may be filled in after the preview counts as loaded, so wait for rows. If
        // none come, the comparison fails against an empty list.
        testutil::waitUntil([&] { return !totals->rows().isEmpty(); });
        QStringList out;
        for (const auto& row : totals->rows()) out << row.label + "=" + row.amount;
        return out;
    };
    EXPECT_EQ(rowsOf(preview), (QStringList{"Subtotal=$12.00", "Total=$13.00", "Balance=$13.00"}));
    close();
    // The same order opened from the floor plan: its balance is still 13, but the Balance row is
    // left out.
    ASSERT_NE(preview = open(floorInputs()), nullptr);
    EXPECT_EQ(rowsOf(preview), (QStringList{"Subtotal=$12.00", "Total=$13.00"}));
    EXPECT_EQ(inTop("OrderPreviewNote")->text(), "No peanuts");
}

// ---- the action panels ----

struct PanelCase {
    // Becomes part of the test's name, so it must be unique among the cases and made of letters,
    // digits and underscores, as GoogleTest requires.
    const char* name;
    const char* source;  // "all_order" or "floor_plan"
    const char* status;  // the loaded order's
    const char* type;
    QJsonObject extra;
    int partyOrders;  // floor plan: 0 for no party
    QStringList buttons;
};

// Takes open(), buttons() and the input helpers from the dialog fixture, and one PanelCase per
// test from GoogleTest's parameter interface.
class OrderPreviewPanels : public OrderPreviewDialogTest, public ::testing::WithParamInterface<PanelCase> {};

TEST_P(OrderPreviewPanels, ButtonsFollowStatusTypeSourceAndParty)
{
    const PanelCase& c = GetParam();
    QJsonObject o = anOrder();
    o["orderStatus"] = c.status;
    o["orderType"] = c.type;
    for (auto it = c.extra.begin(); it != c.extra.end(); ++it) o[it.key()] = it.value();
    orders["o-1"] = o;
    const bool list = QLatin1String(c.source) == QLatin1String("all_order");
    // The floor plan passes "sent" in each of its cases, so a difference between the open and the
    // paid ones must come from the status of the loaded order.
    auto* preview = open(list ? listInputs() : floorInputs("sent", c.partyOrders));
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(buttons(preview), c.buttons);
    // Checks both ways: the floor plan panel must have the scrolling list, and the list source
    // must not.
    EXPECT_EQ(preview->findChild<QScrollArea*>(QStringLiteral("OrderPreviewActionList")) != nullptr, !list);
}

// Stands above the table that uses it, as objects at namespace level in one file are initialised
// in the order they are defined. An order like this is left with print as its one action, whether
// it is open or paid.
const QJsonObject kOtherPlatform{{"origin", "Online Order"}, {"originPlatform", "DOORDASH"}};
// Paid online through the own platform: a paid order keeps void, reopen and print but loses the
// tip button.
const QJsonObject kOwnPaidOnline{
    {"origin", "Online Order"}, {"originPlatform", "KORVESSA"}, {"originPayment", "Online"}};
// Differs from the one above in the place of payment alone, and the tip button is back.
const QJsonObject kOwnPaidInStore{
    {"origin", "Online Order"}, {"originPlatform", "KORVESSA"}, {"originPayment", "In Store"}};

// In the list, combine is offered for open to go and pickup orders but not for stay. On the floor
// plan, bar orders have neither shareTable nor combine; a party of two orders takes away
// switchTable, and clearTable from a paid order; no party gives the same buttons as a party of
// one. The strings stand from top to bottom, so a changed button order fails as well.
INSTANTIATE_TEST_SUITE_P(
    Cases, OrderPreviewPanels,
    ::testing::Values(
        PanelCase{"list_open_togo",
                  "all_order",
                  "open",
                  "to go",
                  {},
                  0,
                  {"load", "void_order", "reopen", "print", "pay", "combine"}},
        PanelCase{"list_open_pickup",
                  "all_order",
                  "open",
                  "pickup",
                  {},
                  0,
                  {"load", "void_order", "reopen", "print", "pay", "combine"}},
        PanelCase{
            "list_open_stay", "all_order", "open", "stay", {}, 0, {"load", "void_order", "reopen", "print", "pay"}},
        PanelCase{"list_paid", "all_order", "paid", "stay", {}, 0, {"void_order", "reopen", "print", "tip"}},
        PanelCase{"list_paid_online_own",
                  "all_order",
                  "paid",
                  "pickup",
                  kOwnPaidOnline,
                  0,
                  {"void_order", "reopen", "print"}},
        PanelCase{"list_paid_online_in_store",
                  "all_order",
                  "paid",
                  "pickup",
                  kOwnPaidInStore,
                  0,
                  {"void_order", "reopen", "print", "tip"}},
        PanelCase{"list_other_platform", "all_order", "paid", "delivery", kOtherPlatform, 0, {"print"}},
        PanelCase{"list_other_platform_open", "all_order", "open", "delivery", kOtherPlatform, 0, {"print"}},
        PanelCase{"list_void", "all_order", "void", "stay", {}, 0, {"reopen", "print"}},
        PanelCase{"list_combined", "all_order", "combined", "to go", {}, 0, {"print"}},
        PanelCase{"floor_open_stay",
                  "floor_plan",
                  "open",
                  "stay",
                  {},
                  1,
                  {"load", "send", "discount", "split", "check", "pay", "shareTable", "void_order", "tip", "combine",
                   "switchTable", "changeServer", "orderType"}},
        PanelCase{"floor_open_stay_no_party",
                  "floor_plan",
                  "open",
                  "stay",
                  {},
                  0,
                  {"load", "send", "discount", "split", "check", "pay", "shareTable", "void_order", "tip", "combine",
                   "switchTable", "changeServer", "orderType"}},
        PanelCase{"floor_open_two_orders",
                  "floor_plan",
                  "open",
                  "stay",
                  {},
                  2,
                  {"load", "send", "discount", "split", "check", "pay", "shareTable", "void_order", "tip", "combine",
                   "changeServer", "orderType"}},
        PanelCase{"floor_open_bar",
                  "floor_plan",
                  "open",
                  "bar",
                  {},
                  1,
                  {"load", "send", "discount", "split", "check", "pay", "void_order", "tip", "switchTable",
                   "changeServer", "orderType"}},
        PanelCase{"floor_paid_stay",
                  "floor_plan",
                  "paid",
                  "stay",
                  {},
                  1,
                  {"print", "shareTable", "clearTable", "void_order", "tip", "combine", "switchTable"}},
        PanelCase{"floor_paid_bar",
                  "floor_plan",
                  "paid",
                  "bar",
                  {},
                  1,
                  {"print", "clearTable", "void_order", "tip", "switchTable"}},
        PanelCase{"floor_paid_bar_two_orders", "floor_plan", "paid", "bar", {}, 2, {"print", "void_order", "tip"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(OrderPreviewDialogTest, SplitIsGreyedOutForASeatedOrCombinedTableAndEveryOtherButtonAnswersItsValue)
{
    orders["o-1"] = anOrder();
    // The order on the server stays open throughout. What changes is the status the floor plan
    // passes in, and split must follow that one.
    for (const char* status : {"seated", "combined", "sent"}) {
        SCOPED_TRACE(status);
        auto* preview = open(floorInputs(QString::fromLatin1(status)));
        ASSERT_NE(preview, nullptr);
        for (auto* b : preview->findChildren<QAbstractButton*>()) {
            if (!b->objectName().startsWith("OrderPreviewActionButton_")) continue;
            const bool split = b->objectName().endsWith("_split");
            // In words: a button is enabled unless it is split and the status is something other
            // than sent.
            EXPECT_EQ(b->isEnabled(), !split || QLatin1String(status) == QLatin1String("sent"))
                << b->objectName().toStdString();
        }
        if (QLatin1String(status) == QLatin1String("seated")) {
            ASSERT_TRUE(tapButton(preview, "split"));
            // Gives a wrong reaction the chance to close the preview before the check. The tap
            // comes before changeServer, while the preview has to be open anyway.
            QCoreApplication::processEvents();
            EXPECT_FALSE(shown->closed) << "a greyed-out button does nothing";
            screenshot(QStringLiteral("order_preview_dine_in_panel"));
        }
        // Ends the round: the tap closes the preview with a value, so no close() is needed before
        // the next status is opened.
        ASSERT_TRUE(tapButton(preview, "changeServer"));
        const auto result = answered();
        ASSERT_TRUE(result);
        // The floor plan panel answers with OrderPreviewDineinActionButton and the list panel
        // below with OrderPreviewAction; the one result type can be made from either.
        EXPECT_EQ(*result, OrderPreviewResult(OrderPreviewDineinActionButton::changeServer));
    }

    // The list panel answers its own values.
    auto* preview = open(listInputs());
    ASSERT_NE(preview, nullptr);
    ASSERT_TRUE(tapButton(preview, "reopen"));
    const auto result = answered();
    ASSERT_TRUE(result);
    EXPECT_EQ(*result, OrderPreviewResult(OrderPreviewAction::reopen));
}

TEST_F(OrderPreviewDialogTest, WithoutActionsThereIsNoPanel)
{
    orders["o-1"] = anOrder();
    OrderPreview::Inputs in = listInputs(false);
    // Must reach the line list as the colour of its quantities, which colourOf() shows below.
    in.detailColor = QColor(0x11, 0x22, 0x33);
    auto* preview = open(in);
    ASSERT_NE(preview, nullptr);
    EXPECT_TRUE(buttons(preview).isEmpty());
    // The panel itself has to be missing, not just be empty of buttons.
    EXPECT_EQ(preview->findChild<QWidget*>(QStringLiteral("OrderPreviewActions")), nullptr);
    auto* lines = preview->findChild<OrderDetailPreview*>();
    ASSERT_NE(lines, nullptr);
    EXPECT_EQ(lines->colourOf(OrderDetailPreview::Row::Ink::Quantity), QColor(0x11, 0x22, 0x33));
    // The size is given in design units and goes through the same scaling and rounding as the
    // screen, so the expected value follows the scale of the window.
    EXPECT_EQ(preview->size(), QSize(qRound(ScreenScaling::r(450)), qRound(ScreenScaling::r(650))));
}

// ---- pictures for review ----

TEST_F(OrderPreviewDialogTest, Screenshots)
{
    // Puts several kinds of line in one picture: a sent one, one with a modifier and a discount,
    // and one with a note.
    QJsonArray lines{line("d-1", 10, 1, 3, "sent"),
                     line("d-2", 11, 2, 9)
                         .set("modifierList",
                              QJsonArray{QJsonObject{{"modifierItemID", 70}, {"quantity", 1}, {"subtotalAmount", 1.0}}})
                         .set("discountList", QJsonArray{named("Staff", 1)}),
                     line("d-3", 30, 1, 2.5).set("note", "no salt")};
    // Starts from anOrder() and replaces its seats with two, so the pictures show seat titles. The
    // tax fits the base amounts: 12 + 1 = 13.
    auto base = [&](const QString& status) {
        QJsonObject o = anOrder();
        o["orderStatus"] = status;
        o["seatList"] = QJsonArray{seatOf(1, lines), seatOf(2, QJsonArray{line("d-4", 20, 1, 11)})};
        o["customerID"] = "c-1";
        o["customerName"] = "Kim Lee";
        o["customerPhone"] = "555-0100";
        o["timeDue"] = "2026-12-15T13:30:00";
        o["note"] = "Birthday at table 12";
        o["taxList"] = QJsonArray{QJsonObject{{"name", "Tax"}, {"amount", 1.0}}};
        return o;
    };
    // 45 minutes after the fixed clock, so the sending-in text in the pictures is the same on each
    // run.
    sendTimes["o-1"] = "2026-12-15T12:45:00";
    const struct {
        const char* name;
        const char* status;
        QJsonObject extra;
        bool floor;
    } shots[] = {
        {"order_preview_list_panel", "open", {}, false},
        {"order_preview_paid",
         "paid",
         {{"paymentList", QJsonArray{QJsonObject{{"paymentType", "cash"}, {"paidAmount", 13.0}}}}},
         false},
        {"order_preview_void", "void", {{"voidReason", "Customer left"}}, false},
        {"order_preview_combined", "combined", {{"combinedOrders", "21, 22"}, {"combinedTables", "5 6"}}, false},
        {"order_preview_floor_plan", "open", {{"barTabAuthRef", "tx-1"}}, true},
    };
    // Used by the floor plan picture, whose order is the one that carries this reference.
    transactions["tx-1"] = QJsonObject{{"cardType", "visa"}, {"cardNum", "4242"}, {"saleAmount", 50.0}};
    for (const auto& s : shots) {
        QJsonObject o = base(QString::fromLatin1(s.status));
        // The extras go in last, so they can add to the base order or replace one of its keys.
        for (auto it = s.extra.begin(); it != s.extra.end(); ++it) o[it.key()] = it.value();
        orders["o-1"] = o;
        auto* preview = open(s.floor ? floorInputs() : listInputs());
        ASSERT_NE(preview, nullptr);
        // Taken once open() has seen the preview loaded, so the picture shows the order and not
        // the spinner.
        screenshot(QString::fromLatin1(s.name));
        close();
    }
}

}  // namespace orderpreviewtest
