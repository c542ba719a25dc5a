/*
 * Drives two flows of the order screen through their real widgets and checks both what is drawn
 * and what reaches the test server. The transfer tests put parties and a second order into the
 * fixture, hold the standard order, then go from the order chooser to the two-list step and read
 * the posted body. The special-request tests select a line, open the panel and compare its tiles
 * with the rows it has sent. Dialogs open and close asynchronously, so each step waits for the
 * overlay or widget it needs before going on. A last test takes a picture of the action strip with
 * a line selected.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QJsonArray>

#include "support/event_loop_idle.h"
#include "support/ui/order_json.h"
#include "ui/general/landscape_pos/pages/taking_order_page/dialog/transfer_item_dialog.h"
#include "ui/general/landscape_pos/widgets/input/input_dialogs.h"
#include "ui/general/landscape_pos/widgets/tiles/selectable_tile.h"
#include "ui_order_entry/order_actions_fixture.h"

using namespace ordertest;
using OA = OrderActions;

namespace {

// Tables are plain names in an array, because one party can sit at several: p-2 has T7 and T8,
// which the chooser joins into "T7, T8".
QJsonObject party(const QString& id, QJsonArray tables, QJsonArray orders)
{
    return QJsonObject{{"id", id}, {"tables", tables}, {"orders", orders}};
}
QJsonObject partyOrder(const QString& id, const QString& number, const QString& staff, std::optional<int> size)
{
    QJsonObject o{{"orderID", id}, {"orderNum", number}, {"staffName", staff}};
    // Without a size the key is left out rather than sent as 0, which is how o-2 comes to have an
    // empty last column in the rows expected below.
    if (size) o["partySize"] = *size;
    return o;
}

class TransferTest : public OrderActionsTest {
protected:
    void SetUp() override
    {
        OrderActionsTest::SetUp();
        // The held order o-1 shares party p-1 and table T4 with o-2. Leaving out the held order
        // must therefore drop one order and not its whole party, or o-2 would vanish from the
        // chooser too.
        parties = QJsonArray{
            party("p-1", {"T4"}, {partyOrder("o-1", "12", "Ann", 2), partyOrder("o-2", "13", "Bo", std::nullopt)}),
            party("p-2", {"T7", "T8"}, {partyOrder("o-3", "14", "Cy", 4)})};
        // The lines of o-3 fill the other side of step two. Their x- ids keep them apart from the
        // d- lines of the held order when the lists are compared.
        others["o-3"] = OrderJson("o-3").type("stay").table("T7").lines(
            {actionLine("x-1", 1, "sent"), actionLine("x-2", 2, "sent")});
        hold(standardOrder());
    }

    // Opens step one through the strip (the check passes, Ann has the right).
    TransferItemDialog* openStepOne()
    {
        if (!press(OA::TransferItem)) return nullptr;
        auto* dialog = qobject_cast<TransferItemDialog*>(waitForOverlay(QStringLiteral("TransferItemDialog")));
        if (!dialog) return nullptr;
        // The dialog can be up before its rows are. o-3 is the last row, so once it can be found
        // the earlier ones can be tapped too.
        testutil::waitUntil(
            [&] { return dialog->findChild<QAbstractButton*>(QStringLiteral("TransferItemDialogOrder_o-3")); });
        return dialog;
    }
    // Goes through step one with o-3 chosen, so the other list starts as x-1, x-2. A step that
    // fails gives nullptr instead of asserting, since gtest's fatal assertions work only in
    // functions that return void; callers check the pointer with ASSERT_NE.
    SelectTransferItems* openStepTwo()
    {
        if (!openStepOne()) return nullptr;
        if (!answer(QStringLiteral("TransferItemDialog"), QStringLiteral("TransferItemDialogOrder_o-3")))
            return nullptr;
        if (!answer(QStringLiteral("TransferItemDialog"), QStringLiteral("TransferItemDialogTransferButton")))
            return nullptr;
        auto* step = qobject_cast<SelectTransferItems*>(waitForOverlay(QStringLiteral("SelectTransferItems")));
        if (!step) return nullptr;
        testutil::waitUntil(
            [&] { return step->findChild<QAbstractButton*>(QStringLiteral("SelectTransferItemsLine_x-1")); });
        return step;
    }
    // The tile's name holds the line id and no side, so the same call finds a line again after it
    // has been shifted to the other list.
    bool tapLine(const QString& id)
    {
        return answer(QStringLiteral("SelectTransferItems"), QStringLiteral("SelectTransferItemsLine_") + id);
    }
    static QStringList ids(const QList<OrderDetail>& lines)
    {
        QStringList out;
        // A line without an id becomes an empty string instead of being skipped, so the result
        // keeps the length and order of the list and a stray line makes the comparison fail.
        for (const auto& l : lines) out.append(l.id.value_or(QString()));
        return out;
    }
    Json transferBody() const { return bodyOf("/v2/order/transfer-items"); }
};

TEST_F(TransferTest, StepOneListsEveryOtherOrderWithItsTables)
{
    QList<Party> records;
    // The party array goes through JSON text, because the fixture holds Qt's JSON type while
    // Party::fromJson reads the type that parse() returns.
    for (const auto& p : parse(QJsonDocument(parties).toJson())) records.append(Party::fromJson(p));
    // The row builder is checked on its own before any dialog exists. A row is order id, joined
    // tables, order number, staff name and party size, in that order.
    EXPECT_EQ(TransferItemDialog::rowsOf(records, QStringLiteral("o-1")),
              (QList<TransferItemDialog::Row>{{"o-2", "T4", "13", "Bo", ""}, {"o-3", "T7, T8", "14", "Cy", "4"}}));

    TransferItemDialog* dialog = openStepOne();
    ASSERT_NE(dialog, nullptr);
    // The header is put together from the held order's party: table T4, order number 12 and, in
    // brackets, party size 2.
    EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("TransferItemDialogHeldOrder"))->text(), "T4 - #12(2)");
    EXPECT_EQ(dialog->findChild<QAbstractButton*>(QStringLiteral("TransferItemDialogOrder_o-1")), nullptr)
        << "the held order is never listed";
    auto* row = dialog->findChild<SelectableTile*>(QStringLiteral("TransferItemDialogOrder_o-3"));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->columnText(0), "T7, T8");
    // Two taps in a row show that the choice is single: the second replaces the first. Column 4
    // carries the tick, so it must be set on o-3 and empty again on o-2.
    ASSERT_TRUE(answer(QStringLiteral("TransferItemDialog"), QStringLiteral("TransferItemDialogOrder_o-2")));
    ASSERT_TRUE(answer(QStringLiteral("TransferItemDialog"), QStringLiteral("TransferItemDialogOrder_o-3")));
    EXPECT_EQ(dialog->chosen(), "o-3");
    EXPECT_EQ(row->columnText(4), QStringLiteral("\u2713"));
    EXPECT_EQ(dialog->findChild<SelectableTile*>(QStringLiteral("TransferItemDialogOrder_o-2"))->columnText(4), "");
    screenshot(QStringLiteral("order_actions_transfer_choose_order"));

    // No choice: the dialog just closes.
    dialog->finish();
    // Wait for the first dialog to go before opening another. Overlays are looked up by name, so
    // the next lookup could otherwise return the one that is closing.
    ASSERT_TRUE(testutil::waitUntil([&] { return !overlayOpen("TransferItemDialog"); }));
    ASSERT_NE(openStepOne(), nullptr);
    // Transfer is tapped on a fresh dialog with no order chosen. It has to close step one just as
    // finishing it does, without leading on to step two.
    ASSERT_TRUE(answer(QStringLiteral("TransferItemDialog"), QStringLiteral("TransferItemDialogTransferButton")));
    ASSERT_TRUE(testutil::waitUntil([&] { return !overlayOpen("TransferItemDialog"); }));
    // The next check is for something that must not happen. Without letting the event loop go idle
    // first, it could pass merely because step two had not opened yet.
    ASSERT_TRUE(testutil::waitUntilIdle());
    EXPECT_FALSE(overlayOpen("SelectTransferItems"));
}

TEST_F(TransferTest, ShiftsBothWaysAndSendsOnlyWhatMoved)
{
    SelectTransferItems* step = openStepTwo();
    ASSERT_NE(step, nullptr);
    EXPECT_EQ(ids(step->currentList()), (QStringList{"d-1", "d-2", "d-3"}));
    EXPECT_EQ(ids(step->otherList()), (QStringList{"x-1", "x-2"}));

    // Two on the left, then one on the right: only the right one stays picked and moves left.
    ASSERT_TRUE(tapLine("d-1"));
    ASSERT_TRUE(tapLine("d-2"));
    ASSERT_TRUE(tapLine("x-2"));
    // The pick lives in a dynamic property of the tile, so it is read by name. Tapping x-2 must
    // have cleared d-1, which was picked on the other side.
    EXPECT_TRUE(step->findChild<SelectableTile*>("SelectTransferItemsLine_x-2")->property("picked").toBool());
    EXPECT_FALSE(step->findChild<SelectableTile*>("SelectTransferItemsLine_d-1")->property("picked").toBool());
    ASSERT_TRUE(answer(QStringLiteral("SelectTransferItems"), QStringLiteral("SelectTransferItemsShiftButton")));
    // A shifted line goes to the end of the list that receives it, so x-2 stands after d-3 and is
    // not sorted in among the others.
    EXPECT_EQ(ids(step->currentList()), (QStringList{"d-1", "d-2", "d-3", "x-2"}));

    // A line shifted right and back is in neither list; the break line moves like any line.
    ASSERT_TRUE(tapLine("d-1"));
    ASSERT_TRUE(answer(QStringLiteral("SelectTransferItems"), QStringLiteral("SelectTransferItemsShiftButton")));
    ASSERT_TRUE(tapLine("d-1"));
    ASSERT_TRUE(answer(QStringLiteral("SelectTransferItems"), QStringLiteral("SelectTransferItemsShiftButton")));
    ASSERT_TRUE(tapLine("d-3"));
    ASSERT_TRUE(answer(QStringLiteral("SelectTransferItems"), QStringLiteral("SelectTransferItemsShiftButton")));
    EXPECT_EQ(ids(step->otherList()), (QStringList{"x-1", "d-3"}));
    screenshot(QStringLiteral("order_actions_transfer_shift_lines"));

    // A refused transfer keeps the dialog and its shifts.
    transferStatus = 500;
    ASSERT_TRUE(answer(QStringLiteral("SelectTransferItems"), QStringLiteral("SelectTransferItemsTransferButton")));
    ASSERT_TRUE(waitForChange("/v2/order/transfer-items"));
    const Json body = transferBody();
    // The body names the other order and the net change seen from the held order: d-3 left it and
    // x-2 came to it. d-1 went over and back, and d-2 was picked but not shifted, so neither is
    // listed.
    EXPECT_EQ(body["transferOrderID"], "o-3") << body.dump();
    EXPECT_EQ(body["transferedItems"], Json::array({"d-3"})) << body.dump();
    EXPECT_EQ(body["receivedItems"], Json::array({"x-2"})) << body.dump();
    // The button is back once the refusal has been handled; a tap before that is no transfer.
    auto* transfer = step->findChild<QAbstractButton*>(QStringLiteral("SelectTransferItemsTransferButton"));
    ASSERT_NE(transfer, nullptr);
    ASSERT_TRUE(testutil::waitUntil([&] { return transfer->isEnabled(); }));
    EXPECT_TRUE(overlayOpen("SelectTransferItems"));
    // The lists must still be as they were before the refusal. A step that reloaded its lines
    // would show x-1, x-2 here and lose what the user had moved.
    EXPECT_EQ(ids(step->otherList()), (QStringList{"x-1", "d-3"}));

    transferStatus = 200;
    server.clear();
    // Nothing is shifted again before this second try: it is tapped in the same step object, which
    // has to be usable after a refusal. Success shows in the step closing.
    tapIn(step, QStringLiteral("SelectTransferItemsTransferButton"));
    ASSERT_TRUE(testutil::waitUntil([&] { return !overlayOpen("SelectTransferItems"); }));
}

TEST_F(TransferTest, NothingShiftedStillSendsAndReselectStartsAgain)
{
    SelectTransferItems* step = openStepTwo();
    ASSERT_NE(step, nullptr);
    // Shifts one line first, so that there is something to lose when Reselect goes back to step
    // one.
    ASSERT_TRUE(tapLine("d-2"));
    ASSERT_TRUE(answer(QStringLiteral("SelectTransferItems"), QStringLiteral("SelectTransferItemsShiftButton")));
    ASSERT_TRUE(answer(QStringLiteral("SelectTransferItems"), QStringLiteral("SelectTransferItemsReselectButton")));
    auto* again = qobject_cast<TransferItemDialog*>(waitForOverlay(QStringLiteral("TransferItemDialog")));
    ASSERT_NE(again, nullptr);
    // The chooser that comes back is a new one and does not remember o-3, so the order has to be
    // picked again before Transfer leads on.
    EXPECT_EQ(again->chosen(), "");
    testutil::waitUntil(
        [&] { return again->findChild<QAbstractButton*>(QStringLiteral("TransferItemDialogOrder_o-3")); });
    ASSERT_TRUE(answer(QStringLiteral("TransferItemDialog"), QStringLiteral("TransferItemDialogOrder_o-3")));
    ASSERT_TRUE(answer(QStringLiteral("TransferItemDialog"), QStringLiteral("TransferItemDialogTransferButton")));
    // The pointer is taken anew, because the earlier step was closed by Reselect and must not be
    // used any more.
    step = qobject_cast<SelectTransferItems*>(waitForOverlay(QStringLiteral("SelectTransferItems")));
    ASSERT_NE(step, nullptr);
    testutil::waitUntil(
        [&] { return step->findChild<QAbstractButton*>(QStringLiteral("SelectTransferItemsLine_x-1")); });
    EXPECT_EQ(ids(step->otherList()), (QStringList{"x-1", "x-2"})) << "the earlier shift is lost";
    ASSERT_TRUE(answer(QStringLiteral("SelectTransferItems"), QStringLiteral("SelectTransferItemsTransferButton")));
    ASSERT_TRUE(waitForChange("/v2/order/transfer-items"));
    const Json body = transferBody();
    EXPECT_EQ(body["transferOrderID"], "o-3") << body.dump();
    // An untouched transfer is still posted, with both lists present as empty arrays. A null would
    // not compare equal to Json::array().
    EXPECT_EQ(body["transferedItems"], Json::array()) << body.dump();
    EXPECT_EQ(body["receivedItems"], Json::array()) << body.dump();
}

// ---- the special-request panel ----

class SpecialRequestTest : public OrderActionsTest {
protected:
    // The selection comes before the press, because the panel's requests are made for the selected
    // entries. A fatal failure here stops gtest from running the test body, so the tests can use
    // panel without checking it first.
    void SetUp() override
    {
        OrderActionsTest::SetUp();
        hold(standardOrder());
        select({lineEntry("d-1")});
        ASSERT_TRUE(press(OA::SpecialRequest));
        panel = waitFor<SpecialRequestView>(QStringLiteral("SpecialRequestView"));
        ASSERT_NE(panel, nullptr);
    }
    // Returns false when the panel has no button of that name, so ASSERT_TRUE(tap(...)) also
    // proves that the tile is there. True means only that the click was delivered; its effect has
    // to be checked separately.
    bool tap(const QString& name)
    {
        auto* b = panel->findChild<QAbstractButton*>(name);
        if (!b) return false;
        QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
        return true;
    }
    // Keeps the panel's own order, so comparing with a list of ids checks the sorting as well as
    // the filtering.
    QList<int> shown() const
    {
        QList<int> ids;
        for (const auto& i : panel->shownItems()) ids.append(i.id);
        return ids;
    }
    // A tile counts as marked when its look has a border. A tile that does not exist also gives
    // false, so a negative check says something only while the tile is on the panel.
    bool marked(const QString& name) const
    {
        auto* t = panel->findChild<SelectableTile*>(name);
        return t && t->look().border.has_value();
    }
    // The rows of the special-request requests sent so far.
    QList<Json> sentRows() const
    {
        // One request body is an array with a row for each target, and the rows of all requests
        // are joined. Counts therefore grow through a test: two rows, then two more, are awaited
        // as four.
        QList<Json> rows;
        for (const auto& r : server.requests())
            if (r.rawPath == "/v2/specialrequest")
                for (const auto& row : parse(r.body)) rows.append(row);
        return rows;
    }
    // A QPointer turns null by itself when the view is deleted, which lets tests tell a closed
    // panel from one that was redrawn in place.
    QPointer<SpecialRequestView> panel;
};

TEST_F(SpecialRequestTest, OpensOnTheFirstGroupsItemsWithLettersAndNoMarks)
{
    EXPECT_EQ(shown(), (QList<int>{501, 502, 503, 504}));
    // The first group's items are shown because nothing has been chosen yet, not because that
    // group was picked, so its tile carries no mark.
    EXPECT_FALSE(marked(QStringLiteral("SpecialRequestGroup_50")));
    // Lower-case b and upper-case B share one letter; the item without a name gives none.
    QStringList letters;
    for (auto* t : panel->findChildren<SelectableTile*>())
        if (t->objectName().startsWith("SpecialRequestLetter_")) letters.append(t->columnText(0));
    // findChildren promises no reading order, hence the sort. Duplicates are kept, so a second
    // tile for the lower-case b would make the list B, B, C and fail.
    letters.sort();
    EXPECT_EQ(letters, (QStringList{"B", "C"}));
    // The letter works as a toggle: the first tap narrows the four items to 502 and 503, the
    // second brings all four back.
    ASSERT_TRUE(tap(QStringLiteral("SpecialRequestLetter_B")));
    EXPECT_EQ(shown(), (QList<int>{502, 503}));
    ASSERT_TRUE(tap(QStringLiteral("SpecialRequestLetter_B")));
    EXPECT_EQ(shown(), (QList<int>{501, 502, 503, 504}));

    // Another group clears the letter and the marked item.
    ASSERT_TRUE(tap(QStringLiteral("SpecialRequestLetter_C")));
    ASSERT_TRUE(tap(QStringLiteral("SpecialRequestItem_501")));
    ASSERT_TRUE(tap(QStringLiteral("SpecialRequestGroup_60")));
    EXPECT_EQ(shown(), (QList<int>{601, 602}));
    EXPECT_TRUE(marked(QStringLiteral("SpecialRequestGroup_60")));
    EXPECT_FALSE(panel->findChild<QAbstractButton*>(QStringLiteral("SpecialRequestLetter_C")));
    // Item 501 belongs to group 50, so its tile has to be brought back before its missing mark
    // means anything.
    ASSERT_TRUE(tap(QStringLiteral("SpecialRequestGroup_50")));
    EXPECT_FALSE(marked(QStringLiteral("SpecialRequestItem_501")));
}

TEST_F(SpecialRequestTest, AnApplyDrawsTheNewGroupsAndStartsTheChoicesOver)
{
    // Sets a prefix, a group and a letter, so that the swap below has a choice of each kind to
    // clear.
    ASSERT_TRUE(tap(QStringLiteral("SpecialRequestPrefix_1")));
    ASSERT_TRUE(tap(QStringLiteral("SpecialRequestGroup_60")));
    ASSERT_TRUE(tap(QStringLiteral("SpecialRequestLetter_O")));

    // The next configuration has one prefix and one group, neither of them the old ones.
    auto name = [](const QString& en) { return QJsonArray{QJsonObject{{"languageID", 1}, {"localName", en}}}; };
    StoreSnapshot::Parts parts;
    // Only the general data is carried over from the live snapshot. The prefix and group lists
    // start empty and get just the entries appended here, so the old ones are gone after the swap.
    parts.data = window->container().read(storeSnapshotProvider)->data();
    parts.specialRequestPrefixes.append(SpecialRequestPrefix::fromJson(
        parse(compact(QJsonObject{{"type", "3"}, {"enabled", true}, {"nameList", name("Light")}}))));
    parts.specialRequestGroups.append(ModifierGroup::fromJson(parse(compact(QJsonObject{
        {"id", 70},
        {"type", "2"},
        {"isActive", true},
        {"nameList", name("Herbs")},
        {"modifierItems", QJsonArray{QJsonObject{{"id", 701}, {"orderIndex", 1}, {"nameList", name("Dill")}}}}}))));
    // The checks that follow do not wait, so the panel has to be redrawn by the time this returns.
    // parts has been moved from and must not be read afterwards.
    testutil::swapStoreSnapshot(std::make_shared<const StoreSnapshot>(std::move(parts)));

    // Still set, so the same view took the new configuration and was not closed and replaced.
    ASSERT_TRUE(panel);
    // Group 60 was chosen and no longer exists, so the panel falls back to the first group of the
    // new configuration, unmarked as on a fresh opening.
    EXPECT_EQ(shown(), (QList<int>{701}));
    EXPECT_FALSE(panel->findChild<QAbstractButton*>(QStringLiteral("SpecialRequestGroup_60")));
    EXPECT_FALSE(panel->findChild<QAbstractButton*>(QStringLiteral("SpecialRequestPrefix_1")));
    EXPECT_FALSE(marked(QStringLiteral("SpecialRequestGroup_70")));
    EXPECT_EQ(panel->findChild<SelectableTile*>(QStringLiteral("SpecialRequestGroup_70"))->columnText(0), "Herbs");
    EXPECT_FALSE(panel->findChild<QAbstractButton*>(QStringLiteral("SpecialRequestLetter_O")));
    // The letters are worked out again from the new items: "Dill" gives D.
    EXPECT_TRUE(panel->findChild<QAbstractButton*>(QStringLiteral("SpecialRequestLetter_D")));

    // A tap sends the new prefix with the new request.
    ASSERT_TRUE(tap(QStringLiteral("SpecialRequestItem_701")));
    ASSERT_TRUE(testutil::waitUntil([&] { return !sentRows().isEmpty(); }));
    const std::string row = sentRows().last().dump();
    // The search includes the quotes, because the type is sent as a string. A bare 3 could also
    // match a digit inside some other number.
    EXPECT_NE(row.find("\"3\""), std::string::npos) << "the new prefix's type: " << row;
    EXPECT_NE(row.find("701"), std::string::npos) << row;
}

TEST_F(SpecialRequestTest, EachTapSendsTheRequestWithTheChosenPrefixAndPrice)
{
    // Default price: no amount. A line and its modifier: one row each.
    select({lineEntry("d-1"), entry("modifier", "m-1", QStringLiteral("d-1"))});
    ASSERT_TRUE(tap(QStringLiteral("SpecialRequestPrefix_1")));
    ASSERT_TRUE(tap(QStringLiteral("SpecialRequestItem_502")));
    ASSERT_TRUE(testutil::waitUntil([&] { return sentRows().size() == 2; })) << sent();
    QList<Json> rows = sentRows();
    // An amount that is absent and one that is null are both accepted as "default price".
    EXPECT_EQ(rows[0].dump().find("amount") == std::string::npos || rows[0]["amount"].is_null(), true)
        << rows[0].dump();
    // The rows follow the order of the selection: the line first, then its modifier, each with its
    // own kind of request.
    EXPECT_NE(rows[0].dump().find("\"special_request\""), std::string::npos) << rows[0].dump();
    EXPECT_NE(rows[1].dump().find("\"modifier_special_request\""), std::string::npos) << rows[1].dump();
    // Tile names count from zero, so SpecialRequestPrefix_1 is the second prefix, whose type is
    // "2".
    EXPECT_NE(rows[0].dump().find("\"2\""), std::string::npos)
        << "prefix type of the second prefix: " << rows[0].dump();
    EXPECT_TRUE(marked(QStringLiteral("SpecialRequestItem_502")));

    // $0.00 sends an amount of 0; the same item again sends again.
    select({lineEntry("d-1")});
    ASSERT_TRUE(tap(QStringLiteral("SpecialRequestPrice_1")));
    ASSERT_TRUE(tap(QStringLiteral("SpecialRequestItem_502")));
    ASSERT_TRUE(tap(QStringLiteral("SpecialRequestItem_502")));
    // With one line selected each tap adds one row, so two taps on the same item take the total
    // from 2 to 4. A second tap that merely cleared the mark would leave it at 3.
    ASSERT_TRUE(testutil::waitUntil([&] { return sentRows().size() == 4; })) << sent();
    rows = sentRows();
    EXPECT_NE(rows[2].dump().find("0"), std::string::npos);
    EXPECT_TRUE(rows[2].contains("amount") || rows[2].contains("price")) << rows[2].dump();
}

TEST_F(SpecialRequestTest, CustomAmountComesFromThePopupAndResetsWhenChosenAgain)
{
    ASSERT_TRUE(tap(QStringLiteral("SpecialRequestPrice_4")));
    auto* pad = qobject_cast<AmountKeypadDialog*>(waitForOverlay(QStringLiteral("AmountKeypadDialog")));
    ASSERT_NE(pad, nullptr);
    // Closing the keypad without an answer keeps the Custom choice and leaves the amount at 0; it
    // does not fall back to the default price.
    pad->finish();
    ASSERT_TRUE(testutil::waitUntil([&] { return !overlayOpen("AmountKeypadDialog"); }));
    EXPECT_EQ(panel->amount(), 0);
    EXPECT_EQ(panel->priceChoice(), SpecialRequestView::Custom);

    ASSERT_TRUE(tap(QStringLiteral("SpecialRequestPrice_4")));
    pad = qobject_cast<AmountKeypadDialog*>(waitForOverlay(QStringLiteral("AmountKeypadDialog")));
    ASSERT_NE(pad, nullptr);
    pad->answer(3.5);
    ASSERT_TRUE(testutil::waitUntil([&] { return panel->amount() == 3.5; }));
    EXPECT_TRUE(
        panel->findChild<SelectableTile*>(QStringLiteral("SpecialRequestPrice_4"))->columnText(0).contains("($3.50)"));
    // The || stops at the first tap that succeeds, so just one request goes out. 601 is in the
    // second group, so while the first group is open the tap lands on 501.
    ASSERT_TRUE(tap(QStringLiteral("SpecialRequestItem_601")) || tap(QStringLiteral("SpecialRequestItem_501")));
    ASSERT_TRUE(testutil::waitUntil([&] { return sentRows().size() == 1; })) << sent();
    EXPECT_NE(sentRows()[0].dump().find("3.5"), std::string::npos) << sentRows()[0].dump();
    screenshot(QStringLiteral("order_actions_special_request_panel"));

    ASSERT_TRUE(tap(QStringLiteral("SpecialRequestPrice_4")));
    // Read before the keypad is answered: choosing Custom again drops the 3.50 at once, not when a
    // new amount is entered.
    EXPECT_EQ(panel->amount(), 0);
    ASSERT_NE(waitForOverlay(QStringLiteral("AmountKeypadDialog")), nullptr);
}

TEST_F(SpecialRequestTest, DoneClosesThePanelAndReopeningStartsAgain)
{
    // Leaves the first group on purpose, so that finding 501 to 504 after reopening proves the
    // choice was not kept.
    ASSERT_TRUE(tap(QStringLiteral("SpecialRequestGroup_60")));
    ASSERT_TRUE(tap(QStringLiteral("SpecialRequestDoneButton")));
    auto* host = find<OrderActionsHost>(QStringLiteral("OrderActionsHost"));
    // Waits for the host's flag and for the view's deletion. If the old view were still alive, the
    // lookup by name after the next press could return it.
    ASSERT_TRUE(testutil::waitUntil([&] { return !host->state->isSpecialRequestOpen() && !panel; }));
    ASSERT_TRUE(press(OA::SpecialRequest));
    panel = waitFor<SpecialRequestView>(QStringLiteral("SpecialRequestView"));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(shown(), (QList<int>{501, 502, 503, 504}));
    EXPECT_EQ(panel->priceChoice(), SpecialRequestView::Default);
}

// ---- the strip beside a selection ----

TEST_F(OrderActionsTest, ScreenshotOfTheStripBesideASelection)
{
    hold(standardOrder());
    select({lineEntry("d-1")});
    // The button becomes enabled some time after the selection, so the picture is taken only once
    // the strip has caught up.
    EXPECT_TRUE(testutil::waitUntil([&] { return button(OA::Delete)->isEnabled(); }));
    screenshot(QStringLiteral("order_actions_strip"));
}

}  // namespace
