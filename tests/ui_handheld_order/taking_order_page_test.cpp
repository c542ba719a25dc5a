/*
 * Runs the handheld's order page against a scripted HTTP server and checks its buttons, banner,
 * rows, selection and navigation. A test usually sets its routes first, then opens the page with
 * an order document, and later swaps in another document with hold() to see the same page react.
 * Answers come back asynchronously, so the checks wait on request counts, widget state or the
 * current route before they compare. Things that must not happen are checked with a short wait
 * that is expected to run out. A few tests call the rule and text helpers directly on parsed
 * orders, without opening a page.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QScrollArea>

#include "../ui/failed_requests.h"
#include "local_storage/local_storage.h"
#include "models/general/terminal/handpos_setting.h"
#include "order_page_fixture.h"
#include "providers/selected_order_items.h"
#include "services/http/api_service/order_detail_api/order_detail_api.h"
#include "services/http/order_server.h"
#include "support/short_time_out.h"
#include "ui/general/portrait_pos/pages/taking_order_page/order_details.h"
#include "ui/general/portrait_pos/widgets/payment_info_details.h"
#include "ui/general/portrait_pos/widgets/table_action_rules.h"
#include "ui/kit/failure_notice.h"

using namespace handheldordertest;

namespace {

// ---- the six buttons and the banner, by order ----

struct StateCase {
    // Goes into the trace of a failing check, since the rows share one test body and one line
    // number.
    const char* name;
    const char* status;
    QJsonArray lines;
    // Sent as the order's paymentList. One entry is enough to turn Split off, as WithAPayment
    // shows against AllSent.
    QJsonArray payments;
    std::optional<QJsonArray> party;  // the statuses of the party's orders; none: no party (404)
    // Send, Menu, Print, Pay, Split, Table actions
    std::array<bool, 6> enabled;
    const char* banner;  // "" for none
};

// Neighbouring rows mostly differ in one input, so they show what drives a button. An unsent or
// modified line turns Send on and Split off. A party of {"paid", "paid"} turns Pay off, while
// {"paid", "sent"} leaves it on. A void order offers Table actions only in the row whose party is
// paid. Combined locks the same buttons as Paid but shows no banner.
const QList<StateCase> kStateCases{
    {"AllSent", "open", {line("d1", 7, "sent", 0)}, {}, QJsonArray{"sent"}, {false, true, true, true, true, true}, ""},
    {"NoneSent", "open", {line("d1", 7, "new", 0)}, {}, QJsonArray{"sent"}, {true, true, true, true, false, true}, ""},
    {"Modified",
     "open",
     {line("d1", 7, "sent", 0), line("d2", 7, "modified", 1)},
     {},
     QJsonArray{"sent"},
     {true, true, true, true, false, true},
     ""},
    {"NoLines", "open", {}, {}, std::nullopt, {false, true, true, true, true, true}, ""},
    {"Paid",
     "paid",
     {line("d1", 7, "sent", 0)},
     {},
     QJsonArray{"paid"},
     {false, false, true, false, false, true},
     "Paid"},
    {"Void", "void", {line("d1", 7, "sent", 0)}, {}, std::nullopt, {false, false, true, false, false, false}, "Void"},
    {"VoidPartyPaid",
     "void",
     {line("d1", 7, "sent", 0)},
     {},
     QJsonArray{"paid"},
     {false, false, true, false, false, true},
     "Void"},
    {"Combined",
     "combined",
     {line("d1", 7, "sent", 0)},
     {},
     std::nullopt,
     {false, false, true, false, false, true},
     ""},
    {"WithAPayment",
     "open",
     {line("d1", 7, "sent", 0)},
     {QJsonObject{{"paidAmount", 5.0}}},
     QJsonArray{"sent"},
     {false, true, true, true, false, true},
     ""},
    {"PartyPaid",
     "open",
     {line("d1", 7, "sent", 0)},
     {},
     QJsonArray{"paid", "paid"},
     {false, true, true, false, true, true},
     ""},
    {"PartyPartlyPaid",
     "open",
     {line("d1", 7, "sent", 0)},
     {},
     QJsonArray{"paid", "sent"},
     {false, true, true, true, true, true},
     ""},
    {"PartyUnknown", "open", {line("d1", 7, "sent", 0)}, {}, std::nullopt, {false, true, true, true, true, true}, ""},
};

// Same order as StateCase::enabled: the test pairs name i with flag i, so a button added or moved
// here has to move in every row of the table too.
const QStringList kButtons{"PortraitPosTakingOrderBottomSend",  "PortraitPosTakingOrderBottomMenu",
                           "PortraitPosTakingOrderBottomPrint", "PortraitPosTakingOrderBottomPay",
                           "PortraitPosTakingOrderBottomSplit", "PortraitPosTakingOrderBottomTableActions"};

// Adds nothing to the fixture and only gives these tests a suite name of their own. The
// parameterized send failures need a separate class, because TEST_P wants the parameter interface
// among its bases.
class TakingOrderPage : public OrderPageTest {};

// Opens the page once and then replaces its order row by row, so a row also fails if something of
// the row before it, such as a banner or a party, stays behind.
TEST_F(TakingOrderPage, ButtonStatesAndBannerByOrder)
{
    ASSERT_NE(openPage(orderDoc("o-start", "open", oneSeat({}))), nullptr);
    int n = 0;
    for (const StateCase& c : kStateCases) {
        SCOPED_TRACE(c.name);
        // The rows get the ids o-1 to o-12. A fresh id gives each row its own party path, so a
        // count of 1 below can only mean the request made for this row.
        const QByteArray id = "o-" + QByteArray::number(++n);
        const QByteArray partyPath = "GET /v2/order/party/" + id;
        // Set before hold(), because the new order is what makes the page ask for its party.
        route(partyPath, c.party ? json(party(*c.party)) : Answer::empty(404));
        hold(orderDoc(id.constData(), c.status, oneSeat(c.lines), {{"paymentList", c.payments}}));
        ASSERT_TRUE(testutil::waitUntil([&] { return requestsTo(partyPath) == 1; }));
        auto* block =
            waitFor<PortraitPosTakingOrderBottomOperations>(QStringLiteral("PortraitPosTakingOrderBottomOperations"));
        ASSERT_NE(block, nullptr);
        // The request count only says that the server was asked. The buttons depend on the answer,
        // so wait until the block agrees with the row on whether there is a party.
        EXPECT_TRUE(testutil::waitUntil([&] { return block->hasParty() == c.party.has_value(); }));
        settle();
        // Comparing the whole array reports all six states in one failure, instead of one button
        // at a time.
        std::array<bool, 6> shown{};
        for (int i = 0; i < 6; ++i) shown[i] = enabled(kButtons[i]);
        EXPECT_EQ(shown, c.enabled);
        auto* banner = find<QLabel>(QStringLiteral("PortraitPosTakingOrderBanner"));
        ASSERT_NE(banner, nullptr);
        // A hidden banner counts as no text, so a row with "" passes whatever text the hidden
        // label still holds.
        EXPECT_EQ(banner->isVisible() ? banner->text() : QString(), QString::fromLatin1(c.banner));
    }
}

TEST_F(TakingOrderPage, AnOverTakenPartyAnswerIsDropped)
{
    // The first order's party answer is slow; the second order's comes first and stays.
    route("GET /v2/order/party/o-slow", json(party({"paid"})).after(400));
    // With this 404 taken in, the right final state is "no party". The late answer for o-slow
    // would turn that into a paid party if it were accepted.
    route("GET /v2/order/party/o-fast", Answer::empty(404));
    ASSERT_NE(openPage(orderDoc("o-slow", "open", oneSeat({line("d1", 7, "sent", 0)}))), nullptr);
    hold(orderDoc("o-fast", "open", oneSeat({line("d1", 7, "sent", 0)})));
    ASSERT_TRUE(testutil::waitUntil([&] { return requestsTo("GET /v2/order/party/o-fast") == 1; }));
    auto* block =
        waitFor<PortraitPosTakingOrderBottomOperations>(QStringLiteral("PortraitPosTakingOrderBottomOperations"));
    // Counts the dropped answer as well. Without waiting for the second one, the checks below
    // could pass simply because the slow answer had not come in yet.
    ASSERT_TRUE(testutil::waitUntil([&] { return block->partyAnswersSeen() == 2; }));
    EXPECT_FALSE(block->hasParty());
    // Had the late party of {"paid"} been kept, Pay would be off, as in the PartyPaid row of the
    // table.
    EXPECT_TRUE(enabled(QStringLiteral("PortraitPosTakingOrderBottomPay")));
}

// Calls the rules directly with an order and a party, so no page is opened and no request is
// scripted.
TEST_F(TakingOrderPage, RulesOfTheTableActions)
{
    const Order open = toOrder(orderDoc("o", "open", oneSeat({})));
    const Order voided = toOrder(orderDoc("o", "void", oneSeat({})));
    const Order paid = toOrder(orderDoc("o", "paid", oneSeat({})));
    // The party helper builds Qt JSON while Party::fromJson takes the other Json type, so the
    // document goes through text to get from one to the other.
    const Party unpaid = Party::fromJson(Json::parse(QJsonDocument(party({"paid", "sent"})).toJson().toStdString()));
    const Party allPaid = Party::fromJson(Json::parse(QJsonDocument(party({"paid"})).toJson().toStdString()));
    const Party empty = Party::fromJson(Json::parse(QJsonDocument(party({})).toJson().toStdString()));
    EXPECT_FALSE(PortraitPosTableActions::isPartyPaid(std::nullopt));
    EXPECT_FALSE(PortraitPosTableActions::isPartyPaid(unpaid));
    EXPECT_TRUE(PortraitPosTableActions::isPartyPaid(allPaid));
    // A party without orders counts as paid, since no order in it is unpaid. Having no party at
    // all is the opposite case and does not count as paid.
    EXPECT_TRUE(PortraitPosTableActions::isPartyPaid(empty));
    using A = PortraitPosTableActionsAvailability;
    // The flags are given by position, so reordering the struct's fields changes what these lines
    // mean. A party adds flags two and four to an open order, and an all-paid party brings flag
    // three for paid and voided orders alike. A voided order with an unpaid party is left with
    // none, while an all-paid one leaves it flag three, which fits Table actions being on in the
    // VoidPartyPaid row.
    EXPECT_EQ(PortraitPosTableActions::availability(open, std::nullopt), (A{true, false, false, false, true}));
    EXPECT_EQ(PortraitPosTableActions::availability(open, unpaid), (A{true, true, false, true, true}));
    EXPECT_EQ(PortraitPosTableActions::availability(paid, allPaid), (A{false, false, true, false, true}));
    EXPECT_EQ(PortraitPosTableActions::availability(voided, unpaid), (A{false, false, false, false, false}));
    EXPECT_EQ(PortraitPosTableActions::availability(voided, allPaid), (A{false, false, true, false, false}));
}

// ---- seats, groups and texts ----

TEST_F(TakingOrderPage, ABreakLineGoesWithTheLineBeforeIt)
{
    // The break lines carry statuses that contradict their neighbours on purpose: b1 and b2 are
    // new after the sent d1, and b3 is sent after the new d2.
    const QList<OrderDetail> seat =
        toOrder(orderDoc("o", "open",
                         oneSeat({line("d1", 7, "sent", 0), breakLine("b1", "new", 1), breakLine("b2", "new", 2),
                                  line("d2", 7, "new", 3), breakLine("b3", "sent", 4)})))
            .seatList[0]
            .detailsList;
    auto ids = [](const QList<OrderDetail>& lines) {
        QStringList out;
        for (const auto& l : lines) out << l.id.value_or(QString());
        return out;
    };
    // The group follows the last ordinary line, not the break line's own status. Walking the seat:
    // d1 is sent and takes b1 and b2 with it, then d2 is new and takes b3. Two break lines in a
    // row both look back to d1.
    EXPECT_EQ(ids(OrderLineGroups::getDetailsForGroup(seat, true)), (QStringList{"d1", "b1", "b2"}));
    EXPECT_EQ(ids(OrderLineGroups::getDetailsForGroup(seat, false)), (QStringList{"d2", "b3"}));
    // A break line at the start of a seat is unsent.
    const QList<OrderDetail> first =
        toOrder(orderDoc("o", "open", oneSeat({breakLine("b0", "sent", 0), line("d1", 7, "sent", 1)})))
            .seatList[0]
            .detailsList;
    // b0 is marked sent itself, which again does not count. The sent d1 after it belongs to the
    // other group, so b0 stands alone here.
    EXPECT_EQ(ids(OrderLineGroups::getDetailsForGroup(first, false)), QStringList{"b0"});
}

TEST_F(TakingOrderPage, SeatsWithSentAndUnsentGroups)
{
    // Three seats for three cases: seat 0 has both groups, seat 1 has unsent lines only and starts
    // with a break line, and seat 2 is empty.
    const QJsonArray seats{
        QJsonObject{
            {"seat", 0},
            {"detailsList", QJsonArray{line("d2", 7, "new", 2), line("d1", 7, "sent", 0), breakLine("b1", "new", 1)}}},
        QJsonObject{{"seat", 1}, {"detailsList", QJsonArray{breakLine("b2", "new", 0), line("d3", 7, "new", 1)}}},
        QJsonObject{{"seat", 2}, {"detailsList", QJsonArray{}}}};
    route("GET /v2/order/party/o-1", Answer::empty(404));
    ASSERT_NE(openPage(orderDoc("o-1", "open", seats, {{"note", "No nuts"}})), nullptr);
    auto* list = lineList();
    ASSERT_NE(list, nullptr);
    // Top edge of the first row with that name, or -1 when there is none. The order of the rows is
    // checked through these positions rather than through their index in the list.
    auto y = [&](const QString& name) {
        const auto rows = list->rowsNamed(name);
        return rows.isEmpty() ? -1 : rows.first().rect.top();
    };
    // Seat 0: unsent d2 under its bar, then the sent bar over d1 and the break line.
    QList<PortraitPosTakingOrderOrderDetails::Row> headers;
    // Picked by kind rather than by name, because a header's name ends in its seat number. Seat 0
    // is the shared one and shows "Share", the others show their number.
    for (const auto& r : list->rows())
        if (r.kind == PortraitPosTakingOrderOrderDetails::Row::Kind::SeatHeader) headers << r;
    ASSERT_EQ(headers.size(), 3);
    EXPECT_EQ(headers[0].name, "PortraitPosTakingOrderSeatHeader-0");
    EXPECT_EQ(headers[0].text, "Share");
    EXPECT_EQ(headers[1].text, "Seat 1");
    const auto unsentBars = list->rowsNamed(QStringLiteral("PortraitPosTakingOrderUnsentBar"));
    const auto sentBars = list->rowsNamed(QStringLiteral("PortraitPosTakingOrderSentBar"));
    ASSERT_EQ(unsentBars.size(), 1);  // seat 1 has unsent lines only: no bar
    ASSERT_EQ(sentBars.size(), 1);
    EXPECT_EQ(unsentBars[0].text, "Unsent");
    EXPECT_EQ(sentBars[0].text, "Sent");
    const int d2 = y(QStringLiteral("PortraitPosTakingOrderOrderDetailCard-d2"));
    const int d1 = y(QStringLiteral("PortraitPosTakingOrderOrderDetailCard-d1"));
    const int b1 = y(QStringLiteral("PortraitPosTakingOrderOrderDetailCard-b1"));
    const int b2 = y(QStringLiteral("PortraitPosTakingOrderOrderDetailCard-b2"));
    const int d3 = y(QStringLiteral("PortraitPosTakingOrderOrderDetailCard-d3"));
    // Together these comparisons fix seat 0 from top to bottom: Unsent bar, d2, Sent bar, d1, b1,
    // then the header of seat 1. b1 is new but stays below the Sent bar, because it goes with d1.
    EXPECT_LT(unsentBars[0].rect.top(), d2);
    EXPECT_LT(d2, sentBars[0].rect.top());
    EXPECT_LT(sentBars[0].rect.top(), d1);
    EXPECT_LT(d1, b1);
    EXPECT_LT(b1, headers[1].rect.top());
    EXPECT_LT(b2, d3);
    // Note and totals after each seat with lines; the empty seat has the placeholder instead.
    EXPECT_EQ(list->rowsNamed(QStringLiteral("PortraitPosTakingOrderOrderNote")).size(), 2);
    EXPECT_EQ(list->rowsNamed(QStringLiteral("PortraitPosTakingOrderOrderNote")).first().text, "No nuts");
    const auto totals = list->totals();
    ASSERT_EQ(totals.size(), 2);
    EXPECT_EQ(list->rowsNamed(QStringLiteral("PortraitPosTakingOrderAddItem")).size(), 1);
    // Each totals block sits in its row, after its seat's lines and before the next seat.
    const auto totalRows = list->rowsNamed(QStringLiteral("PaymentInfoDetails"));
    ASSERT_EQ(totalRows.size(), 2);
    // The totals are widgets of their own, laid over a row that the list keeps free for them. If
    // the two rectangles differ, the block covers neighbouring lines or leaves a gap.
    EXPECT_EQ(totals[0]->geometry(), totalRows[0].rect);
    EXPECT_LT(b1, totalRows[0].rect.top());
    EXPECT_LT(totalRows[0].rect.top(), headers[1].rect.top());
    // The amounts belong to the whole order, not to the seat above the block: seat 0 has three of
    // the five lines, and its block still shows $25.00.
    const auto rows = totals.first()->rows();
    // The subtotal sums the order's lines (five of $5.00), not the order's own field.
    EXPECT_EQ(rows.first(), (std::pair<QString, QString>{"Subtotal", "$25.00"}));
    EXPECT_EQ(rows.last(), (std::pair<QString, QString>{"Total", "$10.89"}));

    // A seat header makes its seat current and empties the selection.
    window->container()
        .notifier(selectedOrderItemsProvider)
        ->replaceSelectionWithOne(SelectedOrderItem::fromOrderDetail(
            0, toOrder(orderDoc("o", "open", oneSeat({line("d1", 7, "sent", 0)}))).seatList[0].detailsList[0]));
    // The selection was filled just before, so finding it empty afterwards proves that the tap
    // cleared it.
    ASSERT_TRUE(tapRow(QStringLiteral("PortraitPosTakingOrderSeatHeader-1")));
    EXPECT_EQ(window->container().read(seatNumberProvider), 1);
    EXPECT_TRUE(window->container().read(selectedOrderItemsProvider).isEmpty());
    screenshot(QStringLiteral("handheld_taking_order_seats"));
}

// Replaces the door that opens the line sheet with a recorder, so the test sees which line and
// seat the page passes on without a real sheet.
TEST_F(TakingOrderPage, ALineTapSelectsItAndOpensItsSheet)
{
    QStringList opened;
    HandposOrderDoors doors;
    // The lambda refers to the local list, so the list has to outlive the page's taps. The task
    // never suspends and a QCoro task starts at once, so the entry is there when the call returns.
    doors.openLineSheet = [&opened](PageContext, QString id, int seat) -> QCoro::Task<> {
        opened << id + QLatin1Char('@') + QString::number(seat);
        co_return;
    };
    window->container().set(handposOrderDoorsProvider, doors);
    const QJsonArray seats{
        QJsonObject{{"seat", 0}, {"detailsList", QJsonArray{line("d1", 7, "new", 0)}}},
        QJsonObject{{"seat", 1}, {"detailsList", QJsonArray{line("d2", 7, "sent", 0), breakLine("b1", "new", 1)}}}};
    route("GET /v2/order/party/o-1", Answer::empty(404));
    ASSERT_NE(openPage(orderDoc("o-1", "open", seats)), nullptr);
    ASSERT_TRUE(tapRow(QStringLiteral("PortraitPosTakingOrderOrderDetailCard-d2")));
    EXPECT_EQ(opened, QStringList{"d2@1"});
    const auto selection = window->container().read(selectedOrderItemsProvider);
    ASSERT_EQ(selection.size(), 1);
    EXPECT_EQ(selection[0].id, "d2");
    EXPECT_EQ(selection[0].type, "detail");
    // The tap on a line also makes that line's seat current, without its header being touched.
    EXPECT_EQ(window->container().read(seatNumberProvider), 1);
    // Besides the id and type in the selection, the notifier must be able to give back the line
    // itself under that id.
    ASSERT_NE(window->container().notifier(selectedOrderItemsProvider)->reference<OrderDetail>(QStringLiteral("d2")),
              nullptr);

    // On a paid order only a break line still opens its sheet; seat headers do nothing.
    hold(orderDoc("o-1", "paid", seats));
    settle();
    // The true result only says that the row was there and got the tap. On a paid order the page
    // may still ignore it, which the checks below settle.
    ASSERT_TRUE(tapRow(QStringLiteral("PortraitPosTakingOrderOrderDetailCard-d1")));
    ASSERT_TRUE(tapRow(QStringLiteral("PortraitPosTakingOrderOrderDetailCard-b1")));
    ASSERT_TRUE(tapRow(QStringLiteral("PortraitPosTakingOrderSeatHeader-0")));
    // Three taps add one entry. The sheet for d1 stays closed, and the tap on header 0 does not
    // count either: the current seat is still 1.
    EXPECT_EQ(opened, (QStringList{"d2@1", "b1@1"}));
    EXPECT_EQ(window->container().read(selectedOrderItemsProvider)[0].type, "breakline");
    EXPECT_EQ(window->container().read(seatNumberProvider), 1);
}

TEST_F(TakingOrderPage, LineTexts)
{
    // One line with everything that adds text: two modifiers, a note price without a note, a
    // discount, an order type of its own and a membership price.
    const Order order = toOrder(orderDoc(
        "o", "open",
        oneSeat({line(
            "d1", 7, "new", 0,
            {{"orderType", "to go"},
             {"notePrice", 1.5},
             {"modifierList", QJsonArray{QJsonObject{{"modifierItemID", 1}, {"quantity", 1}},
                                         QJsonObject{{"modifierItemID", 2}, {"quantity", 3}, {"totalAmount", 1.5}}}},
             {"discountList", QJsonArray{QJsonObject{{"name", "Happy"}, {"amount", 2.0}}}},
             {"usingMembershipPrice", true},
             {"originalPrice", 9.0},
             {"subtotalAmount", 7.0}})})));
    const OrderDetail& l = order.seatList[0].detailsList[0];
    const QString options = OrderLineTexts::optionsText(nullptr, 1, l, false);
    // One separator means two options. The first has quantity 1 and shows no " x"; the second has
    // quantity 3 and an amount of 1.5 and ends in " x3 $1.50".
    EXPECT_EQ(options.count(QStringLiteral(" • ")), 1);
    EXPECT_FALSE(options.section(QStringLiteral(" • "), 0, 0).contains(QStringLiteral(" x")));
    // The price a space apart from the name and quantity it follows.
    EXPECT_TRUE(options.section(QStringLiteral(" • "), 1, 1).endsWith(QStringLiteral(" x3 $1.50")));
    // The order is part of the contract: order type, then note, then discounts. The discount is
    // stored as a positive 2.0 and gets its minus sign only in the text.
    const auto subs = OrderLineTexts::subLines(l);
    ASSERT_EQ(subs.size(), 3);
    EXPECT_EQ(subs[0].first, "To Go");
    // A note price without a note: no space before the suffix.
    EXPECT_EQ(subs[1], (std::pair<QString, QString>{"Note: ", "+$1.50"}));
    EXPECT_EQ(subs[2], (std::pair<QString, QString>{"Happy: ", "-$2.00"}));
    // With the membership price in use the line shows its original 9.0, not the 7.0 of its
    // subtotal.
    EXPECT_EQ(OrderLineTexts::shownPrice(l), 9.0);
}

// ---- the operations ----

TEST_F(TakingOrderPage, SendPrintsTheCheckTheSendReturned)
{
    // Print requests normally go to a port of their own. Pointing it at the test server lets
    // requestsTo() count them along with the other requests.
    orderserver::setPortOverrideForTests(orderserver::kPrintPort, server.port());
    HandposSetting setting;
    setting.printerType = HandposSetting::kPrinterTypeByName;
    setting.printCheckAfterSendToKitchen = true;
    LocalStorage::setHandposSetting(setting);
    LocalStorage::setPrinterId(QStringLiteral("p-1"));
    route("GET /v2/order/party/o-1", Answer::empty(404));
    // A new order gets its number with the send.
    QJsonObject numbered = orderDoc("o-1", "open", oneSeat({line("d1", 7, "new", 0)}), {{"orderNumber", "57"}});
    QJsonObject sent = orderDoc("o-1", "open", oneSeat({line("d1", 7, "sent", 0)}), {{"orderNumber", "57"}});
    route("GET /v2/order/sequence-number", json(numbered));
    route("POST /v2/details/send/new", json(sent));
    // Opened with an empty order number, so a check that carries 57 cannot have been made from the
    // order as it was opened.
    ASSERT_NE(openPage(orderDoc("o-1", "open", oneSeat({line("d1", 7, "new", 0)}), {{"orderNumber", ""}})), nullptr);
    ASSERT_TRUE(click(QStringLiteral("PortraitPosTakingOrderBottomSend")));
    ASSERT_TRUE(testutil::waitUntil([&] { return requestsTo("POST /api/printv2/order-cc") == 1; }));
    // Looks into the body that was sent for printing, since the request count alone would not show
    // which state of the order was printed.
    for (const auto& r : server.requests())
        if (r.rawPath == "/api/printv2/order-cc") {
            const QJsonObject body = QJsonDocument::fromJson(r.body).object();
            EXPECT_EQ(body["order"].toObject()["orderNumber"].toString(), "57");
        }
    EXPECT_EQ(requestsTo("POST /v2/details/send/new"), 1);
    EXPECT_FALSE(enabled(QStringLiteral("PortraitPosTakingOrderBottomSend")));

    // Without the setting nothing prints.
    setting.printCheckAfterSendToKitchen = false;
    // Changed while the page is already open, so this also checks that the setting is read at the
    // time of the send and not kept from when the page was opened.
    LocalStorage::setHandposSetting(setting);
    hold(
        orderDoc("o-1", "open", oneSeat({line("d1", 7, "sent", 0), line("d2", 7, "new", 1)}), {{"orderNumber", "57"}}));
    // The new order with the unsent d2 has to reach the page first, because Send is still off from
    // the send before.
    ASSERT_TRUE(testutil::waitUntil([&] { return enabled(QStringLiteral("PortraitPosTakingOrderBottomSend")); }));
    ASSERT_TRUE(click(QStringLiteral("PortraitPosTakingOrderBottomSend")));
    ASSERT_TRUE(testutil::waitUntil([&] { return requestsTo("POST /v2/details/send/new") == 2; }));
    // The send has only just reached the server, and a print would follow its answer. The check
    // therefore waits 300 for a second print and expects the wait to fail.
    EXPECT_FALSE(testutil::waitUntil([&] { return requestsTo("POST /api/printv2/order-cc") == 2; }, 300));
}

// Send with the order server failing it each way: one readable message in the page's language,
// nothing left busy, Send offered again, and the same send goes through once the server answers.
class TakingOrderSendFailures : public OrderPageTest, public ::testing::WithParamInterface<failedrequests::Failure> {};

// Runs once for each row of the shared failure table. The first half sends into the failure, the
// second half repairs the route and uses the same button again.
TEST_P(TakingOrderSendFailures, SayOnceLeaveNothingBusyAndTheSendGoesThroughAfter)
{
    const failedrequests::Failure& f = GetParam();
    const QString language = failedrequests::languageOf(f);
    // The notice state is not tied to this window, so it is cleared before the failure and again
    // before the repeated send. Otherwise an earlier notice could affect what is shown here.
    failure_notice::reset();
    route("GET /v2/order/party/o-1", Answer::empty(404));
    route("POST /v2/details/send/new", f.answer);
    // A lost answer is checked on the order read back: the kitchen does not have the line.
    route("GET /api/order", json(orderDoc("o-1", "open", oneSeat({line("d1", 7, "new", 0)}))));
    // Set before the page opens, so that the page and its message are both made in the language of
    // this row.
    Translator::setLanguage(language);
    ASSERT_NE(openPage(orderDoc("o-1", "open", oneSeat({line("d1", 7, "new", 0)}))), nullptr);
    failedrequests::Messages messages(window->overlays(), window.get());
    {
        // Only a row whose server never answers needs the shorter time limit. The optional creates
        // it for that row alone, and the block ends its life before the send that is meant to
        // succeed.
        std::optional<ShortTimeOut> bound;
        if (f.hangs) bound.emplace(OrderDetailApi().client(), 300);
        ASSERT_TRUE(testutil::waitUntil([&] { return enabled(QStringLiteral("PortraitPosTakingOrderBottomSend")); }));
        ASSERT_TRUE(click(QStringLiteral("PortraitPosTakingOrderBottomSend")));
        // At least one, not exactly one, because a failed send may reach the server more than
        // once. That is also why the second half counts from a saved number.
        ASSERT_TRUE(testutil::waitUntil([&] { return requestsTo("POST /v2/details/send/new") >= 1; }));
        // Waits for both, since the message and the release of the busy state need not come at the
        // same moment.
        ASSERT_TRUE(
            testutil::waitUntil([&] { return !messages.all().isEmpty() && window->overlays().busyHolds() == 0; }));
        // A second message could still be on its way. Only when nothing is pending does "told
        // once" mean something.
        ASSERT_TRUE(testutil::waitUntilIdle());
    }
    // An ASSERT inside a helper leaves only the helper. This wrapper stops the test as well.
    ASSERT_NO_FATAL_FAILURE(failedrequests::expectToldOnce(messages, language));
    EXPECT_EQ(window->overlays().busyHolds(), 0);
    EXPECT_NE(window->overlays().look(), OverlayHost::Look::Loading);
    if (f.hangs) screenshot(QStringLiteral("failed_handheld_send"));

    // The server is back: the same button sends.
    failure_notice::reset();
    const int before = requestsTo("POST /v2/details/send/new");
    route("POST /v2/details/send/new", json(orderDoc("o-1", "open", oneSeat({line("d1", 7, "sent", 0)}))));
    ASSERT_TRUE(testutil::waitUntil([&] { return enabled(QStringLiteral("PortraitPosTakingOrderBottomSend")); }));
    ASSERT_TRUE(click(QStringLiteral("PortraitPosTakingOrderBottomSend")));
    ASSERT_TRUE(testutil::waitUntil([&] { return requestsTo("POST /v2/details/send/new") == before + 1; }));
    // The count above rises when the request arrives, but the button changes only after the answer
    // has marked the line as sent, so this check has to wait too.
    EXPECT_TRUE(testutil::waitUntil([&] { return !enabled(QStringLiteral("PortraitPosTakingOrderBottomSend")); }))
        << "every line is sent";
}

// rowName turns the failure into part of the test's name, so a failing run shows which kind of
// failure broke it.
INSTANTIATE_TEST_SUITE_P(Handheld, TakingOrderSendFailures, ::testing::ValuesIn(failedrequests::kFailures),
                         failedrequests::rowName);

TEST_F(TakingOrderPage, PrintAsksForTheReprintPermissionOnlyAfterAFirstPrint)
{
    orderserver::setPortOverrideForTests(orderserver::kPrintPort, server.port());
    HandposSetting setting;
    setting.printerType = HandposSetting::kPrinterTypeByName;
    LocalStorage::setHandposSetting(setting);
    route("GET /v2/order/party/o-1", Answer::empty(404));
    ASSERT_NE(openPage(orderDoc("o-1", "paid", oneSeat({line("d1", 7, "sent", 0)}))), nullptr);
    ASSERT_TRUE(click(QStringLiteral("PortraitPosTakingOrderBottomPrint")));
    ASSERT_TRUE(testutil::waitUntil([&] { return requestsTo("POST /api/printv2/order-cc") == 1; }));
    // The first print went through without leaving the page, so no PIN was asked for.
    EXPECT_EQ(currentPath(), "/taking-order");

    // Printed before: Anne may not reprint, so the PIN page asks.
    hold(orderDoc("o-1", "paid", oneSeat({line("d1", 7, "sent", 0)}), {{"printCount", 1}}));
    ASSERT_TRUE(click(QStringLiteral("PortraitPosTakingOrderBottomPrint")));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/password")));
    window->router().pop();  // left without a PIN: nothing prints
    ASSERT_TRUE(waitForRoute(QStringLiteral("/taking-order")));
    // Leaving the PIN page must count as a refusal. The total stays at 1 for the whole wait, and
    // the next click has to ask again.
    EXPECT_FALSE(testutil::waitUntil([&] { return requestsTo("POST /api/printv2/order-cc") == 2; }, 300));
    ASSERT_TRUE(click(QStringLiteral("PortraitPosTakingOrderBottomPrint")));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/password")));
    typePin(QStringLiteral("6666"));
    // The total of 2 is the first print plus the one allowed by the PIN. The attempt that was
    // given up added nothing.
    ASSERT_TRUE(testutil::waitUntil([&] { return requestsTo("POST /api/printv2/order-cc") == 2; }));
}

TEST_F(TakingOrderPage, PayAndSplitOpenTheirPagesWithPermission)
{
    route("GET /v2/order/party/o-1", Answer::empty(404));
    ASSERT_NE(openPage(orderDoc("o-1", "open", oneSeat({line("d1", 7, "sent", 0)}))), nullptr);
    // Anne may not: the PIN page asks, and leaving it opens nothing.
    ASSERT_TRUE(click(QStringLiteral("PortraitPosTakingOrderBottomPay")));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/password")));
    window->router().pop();
    ASSERT_TRUE(waitForRoute(QStringLiteral("/taking-order")));
    // A payment page opened late would otherwise be missed, since the route is already back at
    // /taking-order right after the pop.
    settle();
    EXPECT_EQ(currentPath(), "/taking-order");
    // The first refusal leaves nothing behind: the same click asks for the PIN again, and this
    // time the PIN leads on to the payment page.
    ASSERT_TRUE(click(QStringLiteral("PortraitPosTakingOrderBottomPay")));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/password")));
    typePin(QStringLiteral("6666"));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/payment")));
    window->router().pop();
    ASSERT_TRUE(waitForRoute(QStringLiteral("/taking-order")));
    // Pat signed in now holds the split permission: no PIN asked.
    ASSERT_TRUE(signIn(QStringLiteral("Pat")));
    ASSERT_TRUE(click(QStringLiteral("PortraitPosTakingOrderBottomSplit")));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/split-check")));
}

TEST_F(TakingOrderPage, TableActionsOpenAboveTheBlockWithoutVoid)
{
    // Stays empty until the door is called, which tells "not opened" apart from "opened with
    // default values".
    std::optional<TableActionsOpening> seen;
    HandposOrderDoors doors;
    doors.showTableActions = [&seen](TableActionsOpening opening) -> QCoro::Task<> {
        seen = opening;
        co_return;
    };
    window->container().set(handposOrderDoorsProvider, doors);
    route("GET /v2/order/party/o-1", json(party({"sent"})));
    ASSERT_NE(openPage(orderDoc("o-1", "open", oneSeat({line("d1", 7, "sent", 0)}))), nullptr);
    auto* block =
        waitFor<PortraitPosTakingOrderBottomOperations>(QStringLiteral("PortraitPosTakingOrderBottomOperations"));
    // The opening carries the party the block knows at that moment, so a click before the answer
    // came in would pass none.
    ASSERT_TRUE(testutil::waitUntil([&] { return block->hasParty(); }));
    ASSERT_TRUE(click(QStringLiteral("PortraitPosTakingOrderBottomTableActions")));
    ASSERT_TRUE(seen.has_value());
    EXPECT_FALSE(seen->preferBelow);
    EXPECT_FALSE(seen->showVoidOrder);
    ASSERT_TRUE(seen->party.has_value());
    EXPECT_EQ(seen->party->id, "p-1");
    // The menu is anchored to the very button that was clicked, so it opens next to it.
    EXPECT_EQ(seen->anchor.data(), find<QWidget>(QStringLiteral("PortraitPosTakingOrderBottomTableActions")));
    // Its completion pops the page without releasing the order.
    seen->completion();
    ASSERT_TRUE(waitForRoute(QStringLiteral("/home")));
    settle();
    // Unlike Back, which releases an order locked here, the completion must send no unlock.
    // settle() comes first so that a late request would still be counted.
    EXPECT_EQ(requestsTo("GET /api/order/unlock"), 0);

    // From the header bar: below its table item, with void.
    seen.reset();
    ASSERT_NE(openPage(orderDoc("o-1", "open", oneSeat({line("d1", 7, "sent", 0)}))), nullptr);
    ASSERT_TRUE(click(QStringLiteral("HandposOrderHeaderBarTable")));
    ASSERT_TRUE(seen.has_value());
    EXPECT_TRUE(seen->preferBelow);
    EXPECT_TRUE(seen->showVoidOrder);
    // The header bar passes no party even though the server has one for this order, so whoever
    // shows the menu cannot count on getting it.
    EXPECT_FALSE(seen->party.has_value());
}

TEST_F(TakingOrderPage, BackReleasesOnlyAnOrderThisHandheldLocked)
{
    route("GET /v2/order/party/o-1", Answer::empty(404));
    // The release needs an answer, since the page's order is expected to be gone once Back is
    // done.
    route("GET /api/order/unlock", json(QJsonObject{}));
    ASSERT_NE(openPage(orderDoc("o-1", "open", oneSeat({}))), nullptr);
    ASSERT_TRUE(click(QStringLiteral("HandposHeaderBarBack")));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/home")));
    ASSERT_TRUE(testutil::waitUntil([&] { return requestsTo("GET /api/order/unlock") == 1; }));
    // Besides unlocking on the server, Back also clears the order held in the app. That happens
    // some time after the request, hence the separate wait.
    ASSERT_TRUE(testutil::waitUntil([&] { return window->container().read(takingOrderProvider) == nullptr; }));

    // Opened without the lock: Back leaves it locked where it is.
    ASSERT_NE(openPage(orderDoc("o-1", "open", oneSeat({}))), nullptr);
    window->container().set(handposOrderReadOnlyProvider, true);
    ASSERT_TRUE(click(QStringLiteral("HandposHeaderBarBack")));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/home")));
    // The count stays at the 1 from the first half. The wait gives a wrong unlock time to arrive
    // after the route has changed.
    EXPECT_FALSE(testutil::waitUntil([&] { return requestsTo("GET /api/order/unlock") == 2; }, 300));
}

TEST_F(TakingOrderPage, MenuAndBackMeasureTheBottomArea)
{
    route("GET /v2/order/party/o-1", Answer::empty(404));
    auto* p = openPage(orderDoc("o-1", "open", oneSeat({line("d1", 7, "sent", 0)})));
    ASSERT_NE(p, nullptr);
    auto* bottom = waitFor(QStringLiteral("PortraitPosTakingOrderBottom"));
    // The page learns the height of its bottom area through layout, which runs after the widgets
    // appear, so the two agree only after a moment.
    ASSERT_TRUE(testutil::waitUntil([&] { return p->bottomHeight() == bottom->height(); }));
    const double blockHeight = p->bottomHeight();
    screenshot(QStringLiteral("handheld_taking_order_operations"));
    ASSERT_TRUE(click(QStringLiteral("PortraitPosTakingOrderBottomMenu")));
    ASSERT_TRUE(waitFor(QStringLiteral("PortraitPosTakingOrderMenu")));
    EXPECT_TRUE(p->showMenu());
    // Both conditions are needed. Right after the click the old height could still match the
    // bottom widget, so equality alone might pass before the menu has been laid out.
    ASSERT_TRUE(
        testutil::waitUntil([&] { return p->bottomHeight() != blockHeight && p->bottomHeight() == bottom->height(); }));
    // The lines end where the bottom area starts.
    auto* list = find(QStringLiteral("PortraitPosTakingOrderOrderDetails"));
    // Both edges are mapped to the page, because positions inside different parents cannot be
    // compared directly. The list's lower edge must equal the upper edge of the bottom area, with
    // no overlap and no gap.
    EXPECT_EQ(list->mapTo(p, QPoint(0, list->height())).y(), bottom->mapTo(p, QPoint(0, 0)).y());
    // The order number in the header goes back to the block.
    ASSERT_TRUE(click(QStringLiteral("HandposOrderHeaderBarNumber")));
    ASSERT_TRUE(waitFor(QStringLiteral("PortraitPosTakingOrderBottomOperations")));
    EXPECT_FALSE(p->showMenu());
    // Back at exactly the height saved at the start, so nothing of the menu's size is left over.
    ASSERT_TRUE(testutil::waitUntil([&] { return p->bottomHeight() == blockHeight; }));
}

TEST_F(TakingOrderPage, NoOrderShowsTheSpinnerOnly)
{
    // Pushes the route directly instead of using openPage(), which would bring an order along.
    window->router().push(PortraitPosTakingOrderRoute(false));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/taking-order")));
    auto* body = find(QStringLiteral("PortraitPosTakingOrderBody"));
    // The body exists even without an order and is only hidden, so the test has to look at its
    // visibility, not at whether it can be found.
    ASSERT_NE(body, nullptr);
    EXPECT_FALSE(body->isVisible());
}

}  // namespace
