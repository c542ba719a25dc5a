/*
 * Drives the order-entry action strip through its buttons: a test holds an order built as JSON,
 * selects entries, presses an action, answers the permission gate or dialog that follows, and
 * reads the request that reached the fake server. An order must be held before anything is
 * selected, and the body the server is to answer with has to be set before the press. Checks that
 * something was not sent come after the event loop has gone idle. Two tables feed parameterised
 * tests, one for which buttons are enabled and one for where the selection goes after a delete.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QJsonArray>

#include "support/event_loop_idle.h"
#include "support/ui/order_json.h"
#include "ui/general/landscape_pos/widgets/discount_surcharge_view.h"
#include "ui/general/landscape_pos/widgets/input/input_dialogs.h"
#include "ui/shared_widgets/status_alerts.h"
#include "ui_order_entry/order_actions_fixture.h"

using namespace ordertest;
using OA = OrderActions;

namespace {

// ---- which buttons are enabled, by what is selected ----

struct MaskCase {
    // Becomes the last part of the test's name, so it has to be unique in the table and made of
    // letters, digits or underscores.
    const char* name;
    QList<std::pair<QString, QString>> entries;  // kind, id (parents: "d-1" for nested kinds)
    // Handed to standardOrder. It matters when nothing is selected: AssignSeat is enabled with one
    // seat and disabled with two.
    int seats;
    // The complete list: a button missing here is expected to be disabled, so a new action has to
    // be added to each row where it applies.
    QList<OA> enabled;
};

// Sixteen of the seventeen buttons. The one left out is TransferItem, which is enabled only in the
// two rows without a selection. This list must stay above kMasks, which copies it during static
// initialisation.
const QList<OA> kLineActions{OA::SpecialRequest, OA::QuantityUp, OA::QuantityDown,  OA::Delete,
                             OA::DelaySend,      OA::AssignSeat, OA::Discount,      OA::Comp,
                             OA::Breakline,      OA::Note,       OA::PriceOverride, OA::MarkStay,
                             OA::Scale,          OA::Surcharge,  OA::Modifier,      OA::Search};

// A mixed selection keeps only what suits each of its entries. A line allows sixteen actions and a
// break line Delete and Search, so the two together leave Delete and Search.
const MaskCase kMasks[] = {
    {"nothing",
     {},
     1,
     {OA::DelaySend, OA::AssignSeat, OA::Discount, OA::Comp, OA::Breakline, OA::Note, OA::TransferItem, OA::Surcharge,
      OA::Search}},
    {"nothingTwoSeats",
     {},
     2,
     {OA::DelaySend, OA::Discount, OA::Comp, OA::Breakline, OA::Note, OA::TransferItem, OA::Surcharge, OA::Search}},
    {"sentLine", {{"detail", "d-1"}}, 1, kLineActions},
    {"unsentLine", {{"detail", "d-2"}}, 1, kLineActions},
    {"voidLine", {{"detail", "d-4"}}, 1, kLineActions},
    {"severalLines", {{"detail", "d-1"}, {"detail", "d-2"}}, 2, kLineActions},
    {"breakLineOnly", {{"breakline", "d-3"}}, 1, {OA::Delete, OA::Search}},
    {"lineAndBreakLine", {{"detail", "d-2"}, {"breakline", "d-3"}}, 1, {OA::Delete, OA::Search}},
    {"specialRequestOnly",
     {{"special_request", "sr-1"}},
     1,
     {OA::QuantityUp, OA::QuantityDown, OA::Delete, OA::PriceOverride, OA::Search}},
    {"lineAndModifier",
     {{"detail", "d-1"}, {"modifier", "m-1"}},
     1,
     {OA::SpecialRequest, OA::QuantityUp, OA::QuantityDown, OA::Delete, OA::Note, OA::PriceOverride, OA::Modifier,
      OA::Search}},
};

// Gives each table row its own fixture, so no order or selection carries over from one row to the
// next.
class ActionMasks : public OrderActionsTest, public ::testing::WithParamInterface<MaskCase> {};

// Selects the row's entries on an order that also has a voided line, then compares every button's
// enabled state with membership in the row's list, so a button wrongly enabled fails as surely as
// one wrongly disabled.
TEST_P(ActionMasks, EnabledExactlyWhereTheSelectionFitsTheMask)
{
    const MaskCase& c = GetParam();
    QJsonObject order = standardOrder(c.seats);
    // A voided line stays a line of the order.
    QJsonObject seat = order["seatList"].toArray()[0].toObject();
    // Qt's JSON getters return copies. The changed lines therefore go back into the seat, the seat
    // into the seat list and the list into the order; leave out one step and d-4 is missing from
    // the held order.
    QJsonArray lines = seat["detailsList"].toArray();
    lines.append(actionLine("d-4", 1, "void"));
    seat["detailsList"] = lines;
    QJsonArray seats = order["seatList"].toArray();
    seats[0] = seat;
    order["seatList"] = seats;
    hold(order);
    QList<SelectedOrderItem> entries;
    // Details and break lines stand on their own, while the other kinds need a parent line, which
    // in this table is d-1 throughout.
    for (const auto& [kind, id] : c.entries)
        entries.append(kind == "detail" || kind == "breakline" ? entry(kind, id)
                                                               : entry(kind, id, QStringLiteral("d-1")));
    select(entries);
    // The mode goes by the number of entries: none or one gives SINGLE, two give MULTI.
    EXPECT_EQ(window->container().notifier(selectedOrderItemsProvider)->mode(),
              entries.size() > 1 ? SelectionMode::MULTI : SelectionMode::SINGLE);

    int checked = 0;
    // Casting the index to the enum relies on the enumerators running from zero without gaps. An
    // action added with its name is picked up here without a change to the loop.
    for (int i = 0; i < int(EnumNames<OA>::names.size()); ++i) {
        const OA action = OA(i);
        if (action == OA::DueTime) {
            EXPECT_EQ(button(action), nullptr) << "DueTime never has a button";
            continue;
        }
        QAbstractButton* b = button(action);
        ASSERT_NE(b, nullptr) << enumName(action).toStdString();
        EXPECT_EQ(b->isEnabled(), c.enabled.contains(action)) << c.name << ": " << enumName(action).toStdString();
        ++checked;
    }
    // Eighteen names less DueTime. A new action breaks this count, which is the reminder to go
    // through the table above.
    EXPECT_EQ(checked, 17);
}

// The lambda puts the row's name in place of a number, so a failure reads as .../sentLine.
INSTANTIATE_TEST_SUITE_P(Selections, ActionMasks, ::testing::ValuesIn(kMasks),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(OrderActionsTest, DisabledButtonsIgnorePresses)
{
    // d-3 is the break line, for which the table above enables only Delete and Search, so both
    // buttons pressed below are disabled.
    hold(standardOrder());
    select({lineEntry("d-3")});
    server.clear();
    // press returns true for a disabled button as well, so the proof lies in the missing gate and
    // the missing change requests.
    ASSERT_TRUE(press(OA::QuantityUp));
    ASSERT_TRUE(press(OA::Comp));
    // Without this wait the checks below could run before a late request had been sent, and pass
    // for the wrong reason.
    ASSERT_TRUE(testutil::waitUntilIdle());
    EXPECT_FALSE(gate());
    EXPECT_TRUE(changes().isEmpty()) << sent();
}

// ---- which buttons are there ----

TEST_F(OrderActionsTest, ShownButtonsFollowTheSettingTheOrderAndTheStore)
{
    EXPECT_TRUE(shownActions().isEmpty()) << "no order held: an empty strip";
    hold(standardOrder());
    // The setting is a comma-separated list typed with stray spaces, a repeat and an unknown name.
    // Names are trimmed, the repeat and Bogus are dropped, and the order of the text is kept:
    // Search, then Delete.
    setActions(QStringLiteral("Search, Delete ,Delete,Bogus"));
    QCoreApplication::processEvents();
    EXPECT_EQ(shownActions(), (QStringList{"Search", "Delete"}));

    setActions(allActions());
    QCoreApplication::processEvents();
    QStringList all = shownActions();
    EXPECT_EQ(all.size(), 17);
    EXPECT_FALSE(all.contains("DueTime"));

    // A to-go order has no dine-in actions.
    QJsonObject togo = standardOrder();
    // Changes only the type of a standard order, so a button that disappears does so because of
    // the type and nothing else.
    togo["orderType"] = "to go";
    hold(togo);
    for (const char* dineIn : {"DelaySend", "AssignSeat", "TransferItem", "MarkStay"})
        EXPECT_FALSE(shownActions().contains(dineIn)) << dineIn;
    EXPECT_TRUE(shownActions().contains("Discount"));

    // Seats and delayed sending switched off, no special-request groups.
    applyStore([](QJsonObject& data) { data["posDisplaySetting"] = QJsonObject{}; });
    // The snapshot is rebuilt from the changed store data, and the order is held again after that,
    // so the strip below is read with both in place.
    testutil::swapStoreSnapshot(testutil::snapshotOf(currentStoreData()));
    hold(standardOrder());
    all = shownActions();
    for (const char* gone : {"DelaySend", "AssignSeat", "SpecialRequest"}) EXPECT_FALSE(all.contains(gone)) << gone;
    // TransferItem needs a dine-in order but neither of the switched-off settings, so it stays.
    EXPECT_TRUE(all.contains("TransferItem"));
}

TEST_F(OrderActionsTest, DemoModeOffersOnlyQuantitiesAndDeleteAndDeletesLocally)
{
    // Switched on before the order is held, because the strip is read straight after the hold.
    LocalStorage::setIsDemoMode(true);
    hold(standardOrder());
    EXPECT_EQ(shownActions(), (QStringList{"QuantityUp", "QuantityDown", "Delete"}));
    select({lineEntry("d-1")});
    server.clear();
    ASSERT_TRUE(press(OA::QuantityUp));
    // d-1 starts at 3, so one press makes it 4. The change is read from the held order because
    // demo mode sends no request to watch for.
    ASSERT_TRUE(testutil::waitUntil([&] { return heldOrder()->getDetail("d-1")->quantity == 4; }));
    select({lineEntry("d-1")});
    ASSERT_TRUE(press(OA::Delete));
    // getDetail gives a null pointer once the line is gone, which is what shows the local delete.
    ASSERT_TRUE(testutil::waitUntil([&] { return heldOrder()->getDetail("d-1") == nullptr; }));
    EXPECT_FALSE(gate()) << "no permission asked in demo mode";
    EXPECT_TRUE(changes().isEmpty()) << sent();
}

// ---- quantities and the reduction right ----

TEST_F(OrderActionsTest, QuantityButtonsSendTheNewQuantities)
{
    hold(standardOrder());
    // A line and a modifier of another line are raised together: one request with one row for each
    // selected entry.
    select({lineEntry("d-2"), entry("modifier", "m-1", QStringLiteral("d-1"))});
    ASSERT_TRUE(press(OA::QuantityUp));
    ASSERT_TRUE(waitForChange("/v2/order/update/quantities")) << sent();
    const Json rows = bodyOf("/v2/order/update/quantities");
    ASSERT_EQ(rows.size(), 2u) << rows.dump();
    // Rows carry the resulting quantity and not the step, so entries that stood at 1 are sent as
    // 2.
    EXPECT_EQ(rows[0].value("quantity", 0), 2) << rows.dump();
    EXPECT_EQ(rows[1].value("quantity", 0), 2) << rows.dump();
    EXPECT_FALSE(gate());
}

TEST_F(OrderActionsTest, LoweringASentLineBelowWhatWasSentNeedsTheReductionRight)
{
    QJsonObject order = standardOrder();
    hold(order);
    // Taken while d-1 stands at 3. The first press below would go from 3 to 2, under that mark,
    // while the later one goes from 4 to 3 and only comes back to it.
    window->container().notifier(takingOrderProvider)->takeSnapshotOfOrderDetails();
    // Bo lacks the reduction right, so the gate has a reason to appear; with a staff member who
    // has it the test would show nothing.
    signIn(QStringLiteral("Bo"));

    // Sent 3, now 3: minus asks; refused, nothing is sent.
    select({lineEntry("d-1")});
    ASSERT_TRUE(press(OA::QuantityDown));
    ASSERT_TRUE(gateAsks());
    EXPECT_EQ(gatePermissions(), "(Qty reduction)");
    closeGate();
    // Closing the gate counts as a refusal. The idle wait gives a wrongly sent request the time to
    // show up.
    ASSERT_TRUE(testutil::waitUntilIdle());
    EXPECT_EQ(requestTo("/v2/order/update/quantities"), nullptr) << sent();

    // Raised to 4 since the send: one press asks nothing.
    QJsonArray seats = order["seatList"].toArray();
    // The nested objects are copies, so the new quantity is written back level by level before the
    // order is held again.
    QJsonObject seat = seats[0].toObject();
    QJsonArray lines = seat["detailsList"].toArray();
    QJsonObject first = lines[0].toObject();
    first["quantity"] = 4;
    lines[0] = first;
    seat["detailsList"] = lines;
    seats[0] = seat;
    order["seatList"] = seats;
    hold(order);
    select({lineEntry("d-1")});
    ASSERT_TRUE(press(OA::QuantityDown));
    ASSERT_TRUE(waitForChange("/v2/order/update/quantities")) << sent();
    EXPECT_EQ(bodyOf("/v2/order/update/quantities")[0].value("quantity", 0), 3);
    EXPECT_FALSE(gate());

    // An unsent line is lowered freely.
    server.clear();
    // The earlier quantities request has just been cleared from the server's record; otherwise the
    // wait below would be met by that old one.
    select({lineEntry("d-2")});
    ASSERT_TRUE(press(OA::QuantityDown));
    ASSERT_TRUE(waitForChange("/v2/order/update/quantities")) << sent();
    EXPECT_FALSE(gate());
}

// ---- delete and where the selection goes ----

TEST_F(OrderActionsTest, DeletingASentLineAsksTheRightAndAReason)
{
    // The steps come in a fixed order: the gate for the right, then the dialog for the reason,
    // then the request. A change that asks for the reason first fails at the gate check.
    hold(standardOrder());
    signIn(QStringLiteral("Bo"));
    select({lineEntry("d-1")});
    ASSERT_TRUE(press(OA::Delete));
    ASSERT_TRUE(gateAsks());
    EXPECT_EQ(gatePermissions(), "(Delete item)");
    enter(QStringLiteral("1111"));
    ASSERT_TRUE(waitForOverlay(QStringLiteral("SelectionDialog")));
    // Picking an option does not finish the dialog; the OK button has to follow.
    ASSERT_TRUE(answer(QStringLiteral("SelectionDialog"), QStringLiteral("SelectionDialogOption_0")));
    ASSERT_TRUE(answer(QStringLiteral("SelectionDialog"), QStringLiteral("SelectionDialogOkButton")));
    ASSERT_TRUE(waitForChange("/v2/order/delete/items")) << sent();
    // The text of the chosen option must travel in the request. An index of -1 means it was not
    // found.
    EXPECT_NE(requestTo("/v2/order/delete/items")->body.indexOf("Wrong item"), -1)
        << requestTo("/v2/order/delete/items")->body.toStdString();
}

TEST_F(OrderActionsTest, DeletingUnsentLinesAndModifiersOfSentLinesAsksNothing)
{
    hold(standardOrder());
    signIn(QStringLiteral("Bo"));
    // The modifier hangs from the sent line d-1, yet removing it needs neither the right nor a
    // reason.
    select({entry("modifier", "m-1", QStringLiteral("d-1"))});
    ASSERT_TRUE(press(OA::Delete));
    ASSERT_TRUE(waitForChange("/v2/order/delete/items")) << sent();
    EXPECT_FALSE(gate());
    // A removed modifier hands the selection to its line.
    ASSERT_TRUE(testutil::waitUntil([&] { return selection().size() == 1 && selection()[0].id == "d-1"; }));
    EXPECT_EQ(selection()[0].type, "detail");
}

// One deletion from an order of the lines a, b and c: which line goes, what the server answers
// with, and where the selection has to land.
struct MoveCase {
    const char* name;
    QString removed;
    QStringList left;       // the lines of the answer
    QString selectedAfter;  // empty: no selection
};

// Runs the rows of kMoves, each on a freshly set up fixture.
class SelectionAfterDelete : public OrderActionsTest, public ::testing::WithParamInterface<MoveCase> {};

// The request alone changes nothing here; the held order takes its lines from the server's answer,
// and the selection is judged after that answer has been applied.
TEST_P(SelectionAfterDelete, MovesToTheLineBeforeOrClears)
{
    const MoveCase& c = GetParam();
    QJsonArray lines;
    for (const char* id : {"a", "b", "c"}) lines.append(actionLine(id, 1, "new"));
    QJsonObject order = OrderJson("o-1").type("stay").table("T4").lines(lines);
    hold(order);
    QJsonArray remaining;
    for (const QString& id : c.left) remaining.append(actionLine(id, 1, "new"));
    QJsonObject after = order;
    // Replaces the whole seat list by one seat with the remaining lines, leaving the rest of the
    // order as it was.
    after["seatList"] = QJsonArray{QJsonObject{{"seat", 0}, {"detailsList", remaining}}};
    // Has to be set before the press, since the delete request is answered with it.
    reply = compact(after);
    select({entry("detail", c.removed)});
    ASSERT_TRUE(press(OA::Delete));
    ASSERT_TRUE(waitForChange("/v2/order/delete/items")) << sent();
    // Waits until the held order has as many lines as the answer, so the selection is not judged
    // on the order from before the delete.
    ASSERT_TRUE(testutil::waitUntil([&] { return heldOrder()->detailList().size() == c.left.size(); }));
    if (c.selectedAfter.isEmpty()) {
        EXPECT_TRUE(testutil::waitUntil([&] { return selection().isEmpty(); }));
    } else {
        // The size is tested before the index, as element 0 of an empty list is out of range; the
        // failure text takes the same care.
        EXPECT_TRUE(testutil::waitUntil([&] {
            return selection().size() == 1 && selection()[0].id == c.selectedAfter;
        })) << (selection().isEmpty() ? "none" : selection()[0].id.toStdString());
    }
}

// After c the selection goes back to b. Nothing stands before a, so it goes to b, the new first
// line. With no line left it is cleared; in that row the server answers with an empty order
// although three lines were held.
const MoveCase kMoves[] = {
    {"first", "a", {"b", "c"}, "b"},
    {"third", "c", {"a", "b"}, "b"},
    {"onlyLine", "a", {}, ""},
};
INSTANTIATE_TEST_SUITE_P(Lines, SelectionAfterDelete, ::testing::ValuesIn(kMoves),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(OrderActionsTest, LoweringOneLineToZeroMovesTheSelectionButNotForSeveral)
{
    // Both lines have quantity 1, so a single press on minus takes a line to zero, which removes
    // it.
    QJsonArray lines{actionLine("a", 1, "new"), actionLine("b", 1, "new")};
    QJsonObject order = OrderJson("o-1").type("stay").table("T4").lines(lines);
    hold(order);
    QJsonObject after = order;
    // The server's answer to lowering b: only a is left, so the selection must go there.
    after["seatList"] = QJsonArray{QJsonObject{{"seat", 0}, {"detailsList", QJsonArray{actionLine("a", 1, "new")}}}};
    reply = compact(after);
    select({entry("detail", "b")});
    ASSERT_TRUE(press(OA::QuantityDown));
    ASSERT_TRUE(testutil::waitUntil([&] { return selection().size() == 1 && selection()[0].id == "a"; }));

    hold(order);
    select({entry("detail", "a"), entry("detail", "b")});
    server.clear();
    ASSERT_TRUE(press(OA::QuantityDown));
    ASSERT_TRUE(waitForChange("/v2/order/update/quantities"));
    // The selection must still hold both entries once everything has settled; read earlier, it
    // might simply not have moved yet.
    ASSERT_TRUE(testutil::waitUntilIdle());
    EXPECT_EQ(selection().size(), 2);
}

// ---- the payment guard ----

TEST_F(OrderActionsTest, APaidOrderOnlyShowsTheMessageForTheGuardedActions)
{
    QJsonObject order = standardOrder();
    // A single payment entry is enough for the guard to step in.
    order["paymentList"] = QJsonArray{QJsonObject{{"id", "p-1"}, {"amount", 5.0}}};
    hold(order);
    select({lineEntry("d-1")});
    for (OA guarded : {OA::Discount, OA::Surcharge, OA::Note, OA::PriceOverride, OA::Scale}) {
        ASSERT_TRUE(press(guarded));
        auto* alert = qobject_cast<StatusAlert*>(waitForOverlay(QStringLiteral("FailedAlert")));
        ASSERT_NE(alert, nullptr) << enumName(guarded).toStdString();
        EXPECT_EQ(alert->message(), "Order already paid. Reopen to continue.");
        // Each alert is finished and the loop left to settle before the next press, so the next
        // wait cannot find the alert of the action before.
        alert->finish();
        ASSERT_TRUE(testutil::waitUntilIdle());
    }
    EXPECT_TRUE(changes().isEmpty()) << sent();
    // Comp is not guarded.
    ASSERT_TRUE(press(OA::Comp));
    // With a line selected, comp goes to the address for lines; with nothing selected it would go
    // to the one for the order.
    ASSERT_TRUE(waitForChange("/v2/order/update/comps")) << sent();
}

// ---- discount, surcharge, comp ----

TEST_F(OrderActionsTest, DiscountAsksTheRightAfterTheDialogByItsName)
{
    hold(standardOrder());
    signIn(QStringLiteral("Bo"));
    // Nothing is selected, so the discount is for the whole order and ends at the order's own
    // address.
    ASSERT_TRUE(press(OA::Discount));
    auto* dialog = qobject_cast<DiscountSurchargeView*>(waitForOverlay(QStringLiteral("DiscountSurchargeDialog")));
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(gate()) << "the right is asked only after the dialog";
    // The discount's name decides which right is asked for: this one needs the employee right,
    // while Manager in the second half needs the right for all discounts. That is why the gate can
    // come only after the dialog.
    dialog->answer(DiscountSurchargeChoice{DiscountSurcharge{"percent", 0.1, "Employee Discount (10%)"}});
    ASSERT_TRUE(gateAsks());
    EXPECT_EQ(gatePermissions(), "(Employee discount)");
    enter(QStringLiteral("1111"));
    ASSERT_TRUE(waitForChange("/api/order/discount")) << sent();

    server.clear();
    select({lineEntry("d-2")});
    // Signs Bo in again, so the second gate does not depend on what the first passcode left
    // behind.
    signIn(QStringLiteral("Bo"));
    ASSERT_TRUE(press(OA::Discount));
    dialog = qobject_cast<DiscountSurchargeView*>(waitForOverlay(QStringLiteral("DiscountSurchargeDialog")));
    ASSERT_NE(dialog, nullptr);
    dialog->answer(DiscountSurchargeChoice{DiscountSurcharge{"amount", 2.0, "Manager"}});
    ASSERT_TRUE(gateAsks());
    EXPECT_EQ(gatePermissions(), "(Discount all)");
    closeGate();
    ASSERT_TRUE(testutil::waitUntilIdle());
    // The discount chosen in the dialog is dropped when the gate is closed.
    EXPECT_EQ(requestTo("/v2/order/update/discounts"), nullptr) << sent();
}

TEST_F(OrderActionsTest, SurchargeAsksTheRightBeforeTheDialog)
{
    hold(standardOrder());
    signIn(QStringLiteral("Bo"));
    ASSERT_TRUE(press(OA::Surcharge));
    // The reverse of the discount flow: the right for a surcharge does not depend on what is
    // chosen, so the gate comes first and the dialog opens after the passcode.
    ASSERT_TRUE(gateAsks());
    EXPECT_EQ(gatePermissions(), "(Surcharge)");
    enter(QStringLiteral("1111"));
    auto* dialog = qobject_cast<DiscountSurchargeView*>(waitForOverlay(QStringLiteral("DiscountSurchargeDialog")));
    ASSERT_NE(dialog, nullptr);
    dialog->answer(DiscountSurchargeChoice{DiscountSurcharge{"amount", 3.0, "Late night"}});
    ASSERT_TRUE(waitForChange("/v2/order/surcharge")) << sent();
}

TEST_F(OrderActionsTest, CompWorksOnTheWholeOrderOrTheSelectedLines)
{
    hold(standardOrder());
    ASSERT_TRUE(press(OA::Comp));
    ASSERT_TRUE(waitForChange("/api/order/discount/comp")) << sent();
    // The selection alone switches comp from the order's address to the one for lines.
    select({lineEntry("d-2")});
    ASSERT_TRUE(press(OA::Comp));
    ASSERT_TRUE(waitForChange("/v2/order/update/comps")) << sent();
}

// ---- notes, break lines, to go, seats ----

TEST_F(OrderActionsTest, NoteEditorStartsFromTheCurrentNote)
{
    hold(standardOrder());
    ASSERT_TRUE(press(OA::Note));
    auto* editor = qobject_cast<TextInputDialog*>(waitForOverlay(QStringLiteral("TextInputDialog")));
    ASSERT_NE(editor, nullptr);
    // With nothing selected the editor works on the note of the order; with one line selected it
    // works on that line's note.
    EXPECT_EQ(editor->input()->text(), "birthday");
    editor->input()->setText(QStringLiteral("anniversary"));
    ASSERT_TRUE(answer(QStringLiteral("TextInputDialog"), QStringLiteral("TextInputDialogConfirmButton")));
    ASSERT_TRUE(waitForChange("/api/order/note")) << sent();

    select({lineEntry("d-1")});
    ASSERT_TRUE(press(OA::Note));
    editor = qobject_cast<TextInputDialog*>(waitForOverlay(QStringLiteral("TextInputDialog")));
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->input()->text(), "no salt");
    // Confirmed without an edit, and the request is still sent.
    ASSERT_TRUE(answer(QStringLiteral("TextInputDialog"), QStringLiteral("TextInputDialogConfirmButton")));
    ASSERT_TRUE(waitForChange("/v2/order/update/notes")) << sent();

    select({lineEntry("d-1"), lineEntry("d-2")});
    ASSERT_TRUE(press(OA::Note));
    editor = qobject_cast<TextInputDialog*>(waitForOverlay(QStringLiteral("TextInputDialog")));
    ASSERT_NE(editor, nullptr);
    // Two lines have no single note to start from, so the field is empty.
    EXPECT_EQ(editor->input()->text(), "");
    editor->finish();
    // The keyboard goes back to the page.
    ASSERT_TRUE(testutil::waitUntil([&] { return find(QStringLiteral("TakingOrderPageMiddleFocus"))->hasFocus(); }));
}

TEST_F(OrderActionsTest, BreakLineSelectsTheNewestBreakLine)
{
    hold(standardOrder());
    QJsonObject after = standardOrder();
    QJsonArray seats = after["seatList"].toArray();
    QJsonObject seat = seats[0].toObject();
    QJsonArray lines = seat["detailsList"].toArray();
    // Takes the break line already on the order and gives it a known, earlier time.
    QJsonObject older = lines[2].toObject();
    older["updateTime"] = "2026-12-15T10:00:00Z";
    lines[2] = older;
    // Two break lines now compete: 10:00 and 12:00 on the same day. The later time wins, so d-9 is
    // selected and not d-3.
    lines.append(actionLine("d-9", 1, "new", {{"breakLine", true}, {"updateTime", "2026-12-15T12:00:00Z"}}));
    seat["detailsList"] = lines;
    seats[0] = seat;
    after["seatList"] = seats;
    reply = compact(after);
    select({lineEntry("d-2")});
    ASSERT_TRUE(press(OA::Breakline));
    ASSERT_TRUE(waitForChange("/v2/details/break-line")) << sent();
    ASSERT_TRUE(testutil::waitUntil([&] { return selection().size() == 1 && selection()[0].id == "d-9"; }));
    // A break line is selected under its own type, which is what narrows the enabled buttons to
    // Delete and Search.
    EXPECT_EQ(selection()[0].type, "breakline");
}

TEST_F(OrderActionsTest, MarkStayAndModifierAndSpecialRequestToggles)
{
    hold(standardOrder());
    select({lineEntry("d-2")});
    ASSERT_TRUE(press(OA::MarkStay));
    ASSERT_TRUE(waitForChange("/v2/details/order-type")) << sent();
    // The request asks for to go: the button turns the selected dine-in line round.
    EXPECT_NE(requestTo("/v2/details/order-type")->body.indexOf("to go"), -1);

    EXPECT_FALSE(window->container().read(modifierToggleProvider));
    ASSERT_TRUE(press(OA::Modifier));
    EXPECT_TRUE(window->container().read(modifierToggleProvider));

    auto* host = find<OrderActionsHost>(QStringLiteral("OrderActionsHost"));
    ASSERT_TRUE(press(OA::SpecialRequest));
    // The same button opens and closes the panel. The state belongs to the host, so it is read
    // there and not from a request.
    EXPECT_TRUE(host->state->isSpecialRequestOpen());
    ASSERT_TRUE(press(OA::SpecialRequest));
    EXPECT_FALSE(host->state->isSpecialRequestOpen());
}

TEST_F(OrderActionsTest, AssignSeatOffersTheSeatsOrTurnsOnOrderingBySeat)
{
    hold(standardOrder());
    reply = compact(standardOrder(2));  // the server now orders by seat
    ASSERT_TRUE(press(OA::AssignSeat));
    ASSERT_TRUE(waitForChange("/v2/order/order-by-seat")) << sent();
    // The answer with two seats replaces the held order, which is what makes the next press offer
    // seats.
    ASSERT_TRUE(testutil::waitUntil([&] { return heldOrder()->seatList.size() == 2; }));

    hold(standardOrder(2));
    select({lineEntry("d-2")});
    ASSERT_TRUE(press(OA::AssignSeat));
    auto* dialog = waitForOverlay(QStringLiteral("SelectionDialog"));
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(answer(QStringLiteral("SelectionDialog"), QStringLiteral("SelectionDialogOption_1")));
    ASSERT_TRUE(answer(QStringLiteral("SelectionDialog"), QStringLiteral("SelectionDialogOkButton")));
    ASSERT_TRUE(waitForChange("/v2/order/update/seats")) << sent();
    const Json rows = bodyOf("/v2/order/update/seats");
    EXPECT_NE(rows.dump().find("1"), std::string::npos) << rows.dump();
}

TEST_F(OrderActionsTest, AFailedOrderCheckMarksTheLineAndStops)
{
    hold(standardOrder());
    // An answer of 200 with a line and a reason means the check failed; the 204 without a body
    // further down means it passed.
    validAnswer = FakeOrderServer::Answer::json(200, R"({"detailID":"d-2","reason":"Choose a side"})");
    ASSERT_TRUE(press(OA::TransferItem));
    auto* alert = qobject_cast<StatusAlert*>(waitForOverlay(QStringLiteral("FailedAlert")));
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->message(), "Choose a side");
    auto* host = find<OrderActionsHost>(QStringLiteral("OrderActionsHost"));
    // The page keeps the id from the answer, so the line can be marked after the alert has gone.
    EXPECT_EQ(host->state->invalidDetailId(), "d-2");
    EXPECT_FALSE(gate());
    alert->finish();

    // The next check passes: the mark goes and the flow goes on to the right.
    validAnswer = FakeOrderServer::Answer::empty(204);
    signIn(QStringLiteral("Bo"));
    ASSERT_TRUE(press(OA::TransferItem));
    ASSERT_TRUE(gateAsks());
    // The passing check clears the mark before the gate is answered.
    EXPECT_EQ(host->state->invalidDetailId(), "");
    EXPECT_EQ(gatePermissions(), "(Transfer item)");
    closeGate();
    ASSERT_TRUE(testutil::waitUntilIdle());
    EXPECT_FALSE(overlayOpen("TransferItemDialog"));
}

// ---- price override and weight ----

TEST_F(OrderActionsTest, MarkupRightRaisesOneEntryAndLoweringNeedsTheFullRight)
{
    hold(standardOrder());
    // Mark may raise the price of a single entry but not lower one, which is the right this test
    // is about.
    signIn(QStringLiteral("Mark"));
    select({lineEntry("d-2")});
    ASSERT_TRUE(press(OA::PriceOverride));
    auto* pad = qobject_cast<AmountKeypadDialog*>(waitForOverlay(QStringLiteral("AmountKeypadDialog")));
    ASSERT_NE(pad, nullptr);
    // Whether the price goes up or down is known only after a number is typed, so no gate can come
    // before the keypad.
    EXPECT_FALSE(gate());
    pad->answer(12.0);
    ASSERT_TRUE(waitForChange("/v2/order/update/prices")) << sent();
    EXPECT_FALSE(gate());

    server.clear();
    ASSERT_TRUE(press(OA::PriceOverride));
    pad = qobject_cast<AmountKeypadDialog*>(waitForOverlay(QStringLiteral("AmountKeypadDialog")));
    ASSERT_NE(pad, nullptr);
    // For d-2 the 12.0 above counts as a raise and passes, while 8.0 counts as lowering and needs
    // the full right.
    pad->answer(8.0);
    ASSERT_TRUE(gateAsks());
    EXPECT_EQ(gatePermissions(), "(Price override)");
    closeGate();
    ASSERT_TRUE(testutil::waitUntilIdle());
    EXPECT_EQ(requestTo("/v2/order/update/prices"), nullptr) << sent();

    // Two entries: the full right before the number.
    select({lineEntry("d-1"), lineEntry("d-2")});
    ASSERT_TRUE(press(OA::PriceOverride));
    ASSERT_TRUE(gateAsks());
    // For several entries the gate stands before the keypad, so the keypad must not be open yet.
    EXPECT_FALSE(overlayOpen("AmountKeypadDialog"));
    enter(QStringLiteral("1111"));
    pad = qobject_cast<AmountKeypadDialog*>(waitForOverlay(QStringLiteral("AmountKeypadDialog")));
    ASSERT_NE(pad, nullptr);
    pad->answer(5.0);
    // The record was cleared and the refused lowering sent nothing, so only the request for the
    // two entries can satisfy this wait.
    ASSERT_TRUE(waitForChange("/v2/order/update/prices")) << sent();
}

TEST_F(OrderActionsTest, ScaleAsksTheRightThenTheWeight)
{
    hold(standardOrder());
    select({lineEntry("d-2")});
    ASSERT_TRUE(press(OA::Scale));
    // The weight is typed on the same keypad dialog as an overridden price; only the address of
    // the request tells them apart.
    auto* pad = qobject_cast<AmountKeypadDialog*>(waitForOverlay(QStringLiteral("AmountKeypadDialog")));
    ASSERT_NE(pad, nullptr);
    pad->answer(1.25);
    ASSERT_TRUE(waitForChange("/v2/order/update/ptn")) << sent();
    EXPECT_NE(requestTo("/v2/order/update/ptn")->body.indexOf("1.25"), -1)
        << requestTo("/v2/order/update/ptn")->body.toStdString();
}

// ---- search ----

TEST_F(OrderActionsTest, SearchPopoverSetsTheMenuQuery)
{
    hold(standardOrder());
    // Set before the popover opens, to show that the field starts from the current query and not
    // empty.
    window->container().set(menuSearchQueryProvider, QStringLiteral("bu"));
    ASSERT_TRUE(press(OA::Search));
    auto* field = waitFor<QLineEdit>(QStringLiteral("MenuSearchField"));
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->text(), "bu");
    // Both positions are turned into screen coordinates, as the two widgets need not share a
    // parent. The field has to begin more than 60 pixels to the right of the button's left edge.
    EXPECT_GT(field->mapToGlobal(QPoint(0, 0)).x(), button(OA::Search)->mapToGlobal(QPoint(0, 0)).x() + 60);
    // Typing adds to the text already there: bu and rg give burg, and the provider follows without
    // a confirming key.
    QTest::keyClicks(field, QStringLiteral("rg"));
    EXPECT_EQ(window->container().read(menuSearchQueryProvider), "burg");
    field->clear();
    // Clearing the field counts as a change too, so the menu is no longer filtered.
    EXPECT_EQ(window->container().read(menuSearchQueryProvider), "");
}

}  // namespace
