// The dialogs that list orders of the business day or of the seated parties: combining orders,
// temporary tables, and the name entry beside them.
#include <QLineEdit>

#include "entry_dialogs_fixture.h"
#include "ui/general/landscape_pos/widgets/dialogs/combine_dine_in_order_dialog.h"
#include "ui/general/landscape_pos/widgets/dialogs/combine_order_dialog.h"
#include "ui/general/landscape_pos/widgets/dialogs/enter_name.h"
#include "ui/general/landscape_pos/widgets/dialogs/temporary_table_dialog.h"
#include "ui/kit/load_state.h"

using namespace entrytest;

namespace {

// Builds an order as the server lists it. The extra fields are merged last, so a test can override
// a default such as the total or add fields like isStandingOrder. The id also goes into the
// number, "a" giving "Na", which ties a cell on the screen to its row.
QJsonObject row(const QString& id, const QString& type, const QString& status, QJsonObject extra = {})
{
    return OrderJson(id)
        .type(type)
        .status(status)
        .number("N" + id)
        .server("Ann")
        .total(12.5)
        .createdShown("2026-12-16T08:00:00")
        .merge(extra);
}

// Gives every test a last close-out at 04:00, the start of the time window the combine and
// temporary table dialogs ask orders for. A test that needs another reply sets its own after
// SetUp.
class OrderListsTest : public EntryDialogTest {
protected:
    void SetUp() override
    {
        EntryDialogTest::SetUp();
        // The reply body is a JSON string, so the quotes belong to it.
        answerText("/api/report/last-closeout-time", "\"2026-12-16T04:00:00\"");
    }
    // Taps the rows at these positions, in turn.
    static void tapRows(QWidget* dialog, const QList<int>& rows)
    {
        // ASSERT returns only from this helper. A row that cannot be tapped is reported and ends
        // the tapping, but the calling test carries on, so its later checks may fail as a result.
        for (const int i : rows) ASSERT_TRUE(tapIn(dialog, CombineListView::rowName(i))) << i;
    }
    std::shared_ptr<Shown> shown;
};

// ---- combining orders of one type ----

TEST_F(OrderListsTest, CombineOffersOtherOpenOrdersOfTheTypeFromTheLastCloseOut)
{
    // One row for each reason to be left out: o-1 is the order itself, b has another type, and c,
    // d and e are not open. Only a and f remain.
    answerJson("/api/order/date",
               QJsonArray{row("o-1", "to go", "open"), row("a", "to go", "open"), row("b", "pickup", "open"),
                          row("c", "to go", "paid"), row("d", "to go", "void"), row("e", "to go", "combined"),
                          row("f", "to go", "open", {{"totalAmount", 1234.5}})});
    const Order order = orderOf(OrderJson("o-1").number("31").status("open").type("to go"));
    shown = show(new CombineOrderDialog(window->context(), order));
    auto* dialog = qobject_cast<CombineOrderDialog*>(waitForOverlay(QStringLiteral("CombineOrderDialog")));
    ASSERT_NE(dialog, nullptr);
    // The rows come from requests answered later, so nothing about the list can be checked before
    // the dialog reports itself loaded.
    ASSERT_TRUE(testutil::waitUntil([&] { return dialog->isLoaded(); }));
    QStringList ids;
    for (const SimpleOrder& o : dialog->offeredRows()) ids << o.id;
    EXPECT_EQ(ids, (QStringList{"a", "f"})) << "not itself, not another type, only open ones, in the server's order";
    // The window: the last close-out to 24 hours from now.
    EXPECT_EQ(queryOf("/api/order/date", "start"), "2026-12-16 04:00:00.000");
    // 24 hours on from 10:00 on the 16th, the current time the tests run at. A changed test clock
    // moves this text and the one in the temporary tables test.
    EXPECT_EQ(queryOf("/api/order/date", "end"), "2026-12-17 10:00:00.000");
    EXPECT_EQ(labelIn(dialog, QStringLiteral("CombineOrderDialogIntro")),
              Translator::tr("selectCombineOrder") + " #31");
    // Row positions count the offered orders, not the server's rows: f is seventh in the reply but
    // second here, so its index is 1.
    auto* f = dialog->findChild<ColumnRow*>(CombineListView::rowName(1));
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->cells(), (QStringList{"Nf", "Ann", "$1,234.50"}));

    // Chosen in tap order; a second tap takes a row out.
    tapRows(dialog, {1, 0});
    EXPECT_TRUE(f->isChosen());
    screenshot(QStringLiteral("combine_order_dialog"));
    // The first taps chose f, then a. Tapping f twice more takes it out and puts it back at the
    // end, so the answer is a, f, the reverse of the first choice.
    tapRows(dialog, {1, 1});
    ASSERT_TRUE(tapIn(dialog, QStringLiteral("CombineOrderDialogDoneButton")));
    const auto answer = answerOf<CombineOrderDialog>(shown);
    ASSERT_TRUE(answer);
    ASSERT_EQ(answer->size(), 2);
    EXPECT_EQ((*answer)[0].id, "a");
    EXPECT_EQ((*answer)[1].id, "f");
}

TEST_F(OrderListsTest, CombineChoosingAThenBThenAAgainAnswersBAlone)
{
    answerJson("/api/order/date", QJsonArray{row("a", "stay", "open"), row("b", "stay", "open")});
    shown = show(new CombineOrderDialog(window->context(), orderOf(OrderJson("o-1").status("open").type("stay"))));
    auto* dialog = qobject_cast<CombineOrderDialog*>(waitForOverlay(QStringLiteral("CombineOrderDialog")));
    ASSERT_NE(dialog, nullptr);
    // Waits for the rows themselves, as the taps below address them by position.
    ASSERT_TRUE(testutil::waitUntil([&] { return dialog->rowCount() == 2; }));
    // Step by step the choice is a, then a and b, then b alone.
    tapRows(dialog, {0, 1, 0});
    ASSERT_TRUE(tapIn(dialog, QStringLiteral("CombineOrderDialogDoneButton")));
    const auto answer = answerOf<CombineOrderDialog>(shown);
    ASSERT_TRUE(answer);
    ASSERT_EQ(answer->size(), 1);
    EXPECT_EQ(answer->first().id, "b");
}

TEST_F(OrderListsTest, CombineAfterAFailedLoadAnswersAnEmptyList)
{
    // Takes the place of the close-out time set in SetUp, so the first of the two requests fails.
    answers.insert("/api/report/last-closeout-time", FakeOrderServer::Answer::empty(500));
    shown = show(new CombineOrderDialog(window->context(), orderOf(OrderJson("o-1").status("open").type("stay"))));
    auto* dialog = qobject_cast<CombineOrderDialog*>(waitForOverlay(QStringLiteral("CombineOrderDialog")));
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(testutil::waitUntil([&] { return dialog->isLoaded(); }));
    // Without a close-out time there is no start for the window, so the orders are never asked
    // for.
    EXPECT_EQ(requestTo("/api/order/date"), nullptr);
    // The failure alert of the order-server client may be on top; the dialog stays usable.
    ASSERT_TRUE(tapIn(dialog, QStringLiteral("CombineOrderDialogDoneButton")));
    const auto answer = answerOf<CombineOrderDialog>(shown);
    ASSERT_TRUE(answer);
    // An answer that is present but empty: Done was pressed with nothing chosen, which is not the
    // same as a dialog closed without an answer.
    EXPECT_TRUE(answer->isEmpty());
}

// ---- combining orders of the seated parties ----

TEST_F(OrderListsTest, DineInCombineOffersTheUnpaidOrdersOfEverySeatedParty)
{
    auto partyOrder = [](const QString& id, const QString& status, int size) {
        return QJsonObject{
            {"orderID", id}, {"orderNum", "N" + id}, {"staffName", "Bo"}, {"partySize", size}, {"orderStatus", status}};
    };
    // The first party has two tables and three orders, of which o-1 is the order being combined
    // and y is paid. The second has no table and one order. That leaves x and z, one from each
    // party, so the list must reach across parties.
    answerJson(
        "/v2/party",
        QJsonArray{
            QJsonObject{{"id", "p-1"},
                        {"tables", QJsonArray{"5", "6"}},
                        {"orders", QJsonArray{partyOrder("o-1", "sent", 2), partyOrder("x", "seated", 2),
                                              partyOrder("y", "paid", 2)}}},
            QJsonObject{{"id", "p-2"}, {"tables", QJsonArray{}}, {"orders", QJsonArray{partyOrder("z", "check", 4)}}},
        });
    const Order order = orderOf(OrderJson("o-1").number("44").status("open").type("stay").table("5"));
    shown = show(new CombineDineInOrderDialog(window->context(), order));
    auto* dialog = qobject_cast<CombineDineInOrderDialog*>(waitForOverlay(QStringLiteral("CombineDineInOrderDialog")));
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(testutil::waitUntil([&] { return dialog->isLoaded(); }));
    // "seated" and "check" both count as unpaid here; the status need not be "open" as in the
    // other combine dialog.
    ASSERT_EQ(dialog->offeredRows().size(), 2);
    // The party's table names are joined with a comma into one cell, and a party without tables
    // gets an empty cell rather than losing its row. The rows keep the order of the parties.
    EXPECT_EQ(dialog->findChild<ColumnRow*>(CombineListView::rowName(0))->cells(),
              (QStringList{"5,6", "Nx", "Bo", "2"}));
    EXPECT_EQ(dialog->findChild<ColumnRow*>(CombineListView::rowName(1))->cells(), (QStringList{"", "Nz", "Bo", "4"}));
    EXPECT_EQ(labelIn(dialog, QStringLiteral("CombineDineInOrderDialogIntro")),
              Translator::tr("selectCombineOrder") + "\n" + "Table 5, Order #44");
    // Tapped from the bottom up, so the answer has to be z, x. An answer in list order would fail
    // below.
    tapRows(dialog, {1, 0});
    screenshot(QStringLiteral("combine_dine_in_order_dialog"));
    ASSERT_TRUE(tapIn(dialog, QStringLiteral("CombineDineInOrderDialogDoneButton")));
    const auto answer = answerOf<CombineDineInOrderDialog>(shown);
    ASSERT_TRUE(answer);
    ASSERT_EQ(answer->size(), 2);
    EXPECT_EQ((*answer)[0].orderID, "z");
    EXPECT_EQ((*answer)[1].orderID, "x");
    // The table names belong to the party in the reply, not to the order, so the dialog has to
    // copy them onto each order it answers with.
    EXPECT_EQ((*answer)[1].tableNames, "5,6");
    EXPECT_EQ((*answer)[1].partySize, 2);
}

TEST_F(OrderListsTest, DineInCombineWithTheRequestFailingAnswersAnEmptyList)
{
    answers.insert("/v2/party", FakeOrderServer::Answer::empty(500));
    shown =
        show(new CombineDineInOrderDialog(window->context(), orderOf(OrderJson("o-1").status("open").type("stay"))));
    auto* dialog = qobject_cast<CombineDineInOrderDialog*>(waitForOverlay(QStringLiteral("CombineDineInOrderDialog")));
    ASSERT_NE(dialog, nullptr);
    // isLoaded() turns true after a failed request as well; it means that loading has ended, not
    // that there are rows.
    ASSERT_TRUE(testutil::waitUntil([&] { return dialog->isLoaded(); }));
    ASSERT_TRUE(tapIn(dialog, QStringLiteral("CombineDineInOrderDialogDoneButton")));
    const auto answer = answerOf<CombineDineInOrderDialog>(shown);
    ASSERT_TRUE(answer);
    EXPECT_TRUE(answer->isEmpty());
}

// ---- temporary tables ----

TEST_F(OrderListsTest, TemporaryTablesAreTheOpenStandingOrdersOldestFirst)
{
    // "late" stands before "early" in the reply, so the expected order can only come from sorting
    // by creation time. "plain" is open but not a standing order, and "paid" is a standing order
    // but not open, so each condition is tested alone.
    answerJson(
        "/api/order/date",
        QJsonArray{row("late", "stay", "open",
                       {{"isStandingOrder", true}, {"tableName", "TT2"}, {"created", "2026-12-16T09:30:00"}}),
                   row("plain", "stay", "open", {{"created", "2026-12-16T07:00:00"}}),
                   row("paid", "stay", "paid", {{"isStandingOrder", true}}),
                   row("early", "stay", "open", {{"isStandingOrder", true}, {"created", "2026-12-16T06:15:00"}})});
    shown = show(new TemporaryTableDialog(window->context()));
    auto* dialog = qobject_cast<TemporaryTableDialog*>(waitForOverlay(QStringLiteral("TemporaryTableDialog")));
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(testutil::waitUntil([&] { return !dialog->isLoading(); }));
    // From the last close-out to an hour from now, as ISO texts.
    EXPECT_EQ(queryOf("/api/order/date", "start"), "2026-12-16T04:00:00.000");
    // One hour after the 10:00 the tests run at. The text has a "T" between date and time where
    // the combine dialog sends a space, so the expected values of the two dialogs are not
    // interchangeable.
    EXPECT_EQ(queryOf("/api/order/date", "end"), "2026-12-16T11:00:00.000");
    QStringList ids;
    for (const SimpleOrder& o : dialog->orders()) ids << o.id;
    EXPECT_EQ(ids, (QStringList{"early", "late"}));
    auto* early = dialog->findChild<ColumnRow*>(TemporaryTableDialog::rowName("early"));
    ASSERT_NE(early, nullptr);
    // The time comes from the 06:15 creation time given for this row, not from the 08:00 that
    // row() fills in.
    EXPECT_EQ(early->cells(), (QStringList{"Nearly", "", "Ann", "6:15 AM", "$12.50"}))
        << "no table name: an empty cell";
    EXPECT_EQ(dialog->width(), 960);
    screenshot(QStringLiteral("temporary_tables"));
    // A click on a row closes the dialog with that order at once; there is no choosing first and
    // confirming after.
    QTest::mouseClick(early, Qt::LeftButton);
    const auto answer = answerOf<TemporaryTableDialog>(shown);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->id, "early");
}

TEST_F(OrderListsTest, TemporaryTablesShowTheEmptyTextOrTheFailureWithRetry)
{
    // The reply does hold an order, but not a standing one, so the empty text has to depend on the
    // filtered list and not on the reply.
    answerJson("/api/order/date", QJsonArray{row("plain", "stay", "open")});
    shown = show(new TemporaryTableDialog(window->context()));
    auto* dialog = qobject_cast<TemporaryTableDialog*>(waitForOverlay(QStringLiteral("TemporaryTableDialog")));
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(testutil::waitUntil([&] { return !dialog->isLoading(); }));
    auto* empty = dialog->findChild<QLabel*>(QStringLiteral("TemporaryTableEmpty"));
    ASSERT_NE(empty, nullptr);
    // findChild also finds hidden widgets, so finding the label proves nothing yet; it has to
    // become visible.
    EXPECT_TRUE(testutil::waitUntil([&] { return empty->isVisible(); }));
    ASSERT_TRUE(tapIn(dialog, QStringLiteral("TemporaryTableDialogCloseButton")));
    ASSERT_TRUE(closedWithNothing(shown));

    server.clear();
    answers.insert("/api/order/date", FakeOrderServer::Answer::empty(500));
    shown = show(new TemporaryTableDialog(window->context()));
    dialog = qobject_cast<TemporaryTableDialog*>(waitForOverlay(QStringLiteral("TemporaryTableDialog")));
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(waitForRequest("/api/order/date"));
    // The failure takes the list's place, with Retry, and no spinner stays.
    ASSERT_TRUE(testutil::waitUntil([&] { return dialog->loadState()->hasFailed(); }));
    auto* spinner = dialog->findChild<QWidget*>(QStringLiteral("LoadStateSpinner"));
    EXPECT_FALSE(spinner->isVisible());
    auto* failure = dialog->findChild<QLabel*>(QStringLiteral("LoadStateFailedText"));
    ASSERT_NE(failure, nullptr);
    EXPECT_TRUE(testutil::waitUntil([&] { return failure->isVisible(); }));
    // The status code of the reply must not reach the text shown to the user.
    EXPECT_FALSE(failure->text().contains(QStringLiteral("500")));
    // The failing reply is taken away before Retry is tapped, so the second request from the same
    // dialog gets the new list. The row is a standing order, as it would be filtered out
    // otherwise.
    answers.remove("/api/order/date");
    answerJson("/api/order/date", QJsonArray{row("again", "stay", "open", {{"isStandingOrder", true}})});
    ASSERT_TRUE(tapIn(dialog, QStringLiteral("LoadStateRetry")));
    ASSERT_TRUE(testutil::waitUntil([&] { return dialog->orders().size() == 1; }));
    // A successful retry has to leave the failed state, not just fill the list behind the failure
    // text.
    EXPECT_EQ(dialog->loadState()->phase(), LoadState::Phase::Loaded);
    EXPECT_NE(dialog->findChild<ColumnRow*>(TemporaryTableDialog::rowName("again")), nullptr);
    dialog->finish();
    ASSERT_TRUE(closedWithNothing(shown));
}

// ---- a name ----

TEST_F(OrderListsTest, EnterNameHoldsTheNameAndAnswersTheFieldAsItStands)
{
    // The title is passed as a translation key and shown translated; the last argument is the name
    // the field starts with.
    shown = show(new EnterName(window->context(), QStringLiteral("editFloor.enterName"), QStringLiteral("T1")));
    auto* dialog = qobject_cast<EnterName*>(waitForOverlay(QStringLiteral("EnterNameDialog")));
    ASSERT_NE(dialog, nullptr);
    auto* field = dialog->findChild<QLineEdit*>(QStringLiteral("EnterNameTextInputField"));
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->text(), "T1");
    EXPECT_EQ(labelIn(dialog, QStringLiteral("EnterNameDialogTitle")), Translator::tr("editFloor.enterName"));
    ASSERT_TRUE(testutil::waitUntil([&] { return field->hasFocus(); }));
    screenshot(QStringLiteral("enter_name"));
    field->clear();
    ASSERT_TRUE(tapIn(dialog, QStringLiteral("EnterNameDialogConfirmButton")));
    auto answer = answerOf<EnterName>(shown);
    ASSERT_TRUE(answer);
    // Confirming a cleared field answers an empty text. The old name "T1" does not come back, and
    // the answer is still present.
    EXPECT_EQ(*answer, "");

    shown = show(new EnterName(window->context(), QStringLiteral("barArea.customerName")));
    dialog = qobject_cast<EnterName*>(waitForOverlay(QStringLiteral("EnterNameDialog")));
    ASSERT_NE(dialog, nullptr);
    field = dialog->findChild<QLineEdit*>(QStringLiteral("EnterNameTextInputField"));
    // The field gets the focus by itself, some time after the dialog is shown, so the test waits
    // for that before it types.
    ASSERT_TRUE(testutil::waitUntil([&] { return field->hasFocus(); }));
    QTest::keyClicks(field, QStringLiteral(" Kim "));
    ASSERT_TRUE(tapIn(dialog, QStringLiteral("EnterNameDialogConfirmButton")));
    answer = answerOf<EnterName>(shown);
    ASSERT_TRUE(answer);
    EXPECT_EQ(*answer, " Kim ") << "not trimmed";

    shown = show(new EnterName(window->context(), QStringLiteral("barArea.customerName")));
    ASSERT_NE(waitForOverlay(QStringLiteral("EnterNameDialog")), nullptr);
    tapOutside();
    // A tap beside the dialog gives no answer at all, which callers can tell apart from the empty
    // text a confirmed empty field gives.
    EXPECT_TRUE(closedWithNothing(shown));
}

}  // namespace
