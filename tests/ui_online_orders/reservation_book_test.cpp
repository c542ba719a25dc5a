/*
 * Drives the reservation page and its form dialog with simulated clicks and typing, then checks
 * both what the widgets show and which requests go out. A test sets the answers it needs, such as
 * list or saveStatuses, ahead of the action that asks for them, then opens the book, acts, and
 * waits for a request, an overlay or a state before it compares. The deposit fixtures build on
 * each other: DepositTest fills the form and picks a tender, CardDepositTest adds a local card
 * terminal, and CardDepositCloseTest starts from a charged card whose booking was refused. The
 * calendar steps and the terminal reference are plain functions, so their tests run from tables
 * without a page.
 */
#include "ui_online_orders/reservation_fixture.h"

#include <QCalendarWidget>
#include <QLabel>
#include <QPointer>

#include "providers/shared_state_providers.h"
#include "services/flows/card_journal.h"
#include "services/http/api_service/pax_api/pax_api.h"
#include "support/fake_pax_terminal.h"
#include "ui/general/landscape_pos/widgets/input/input_dialogs.h"

using namespace reservationtest;
using boardtest::pressIn;

// ---- the book ----

TEST_F(ReservationTest, TheDayAndTheMonthAreFetchedAndLabelledAsTheyStep)
{
    // All three are dated in March 2027, the month shown when the month screenshot is taken, and
    // they cover a booking with an order, a completed one and a cancelled one.
    list = {
        reservation("0c1d2e3f-aaaa", "Dana Reyes", "2027-03-02T19:30:00.000", {{"deposit", 25}, {"orderId", "o-1"}}),
        reservation("1a2b3c4d-bbbb", "Ed Moss", "2027-03-09T18:00:00.000", {{"status", "completed"}}),
        reservation("5e6f7a8b-cccc", "Flo Park", "2027-03-21T12:15:00.000",
                    {{"status", "cancelled"}, {"deposit", 10}})};
    openBook();
    const QString day = QStringLiteral("GET /v2/reservation/range/%1?query_period=day");
    const QString month = QStringLiteral("GET /v2/reservation/range/%1?query_period=month");
    // Comparing the whole filtered list, not just looking for one entry, also proves that opening
    // the book loads the day once and not twice.
    EXPECT_EQ(requests().filter("/range/"), QStringList({day.arg(midnightSeconds(QDate(2026, 12, 17)))}));
    EXPECT_EQ(page->shownDate(), "December 17, 2026");
    ASSERT_TRUE(click("ReservationDateForward"));
    EXPECT_EQ(page->shownDate(), "December 18, 2026");
    // The label is checked before this wait because it changes with the click itself, while the
    // request follows in its own time.
    ASSERT_TRUE(waitForRequest(day.arg(midnightSeconds(QDate(2026, 12, 18)))));

    ASSERT_TRUE(click("ReservationDateLabel"));
    ASSERT_TRUE(testutil::waitUntil([&] { return page->popover() != nullptr; }));
    screenshot(QStringLiteral("reservation_popover"));
    ASSERT_TRUE(pressIn(page->popover(), "ReservationModeMonth"));
    EXPECT_EQ(page->shownDate(), "December 2026");
    // A month is asked for by its first day: with 18 December chosen, the request carries midnight
    // of 1 December.
    ASSERT_TRUE(waitForRequest(month.arg(midnightSeconds(QDate(2026, 12, 1)))));
    // Back by day the date is the one chosen before.
    ASSERT_TRUE(pressIn(page->popover(), "ReservationModeDay"));
    EXPECT_EQ(page->shownDate(), "December 18, 2026");
    // The popover is still there to be pressed after each change of mode. Choosing a month is what
    // closes it, as the wait below shows.
    ASSERT_TRUE(pressIn(page->popover(), "ReservationModeMonth"));
    page->popover()->showYear(2027);
    ASSERT_TRUE(pressIn(page->popover(), "ReservationMonth_3"));
    // The popover may already be deleted or may just be marked finished when this runs, so either
    // one counts as closed.
    ASSERT_TRUE(testutil::waitUntil([&] { return !page->popover() || page->popover()->isFinished(); }));
    EXPECT_EQ(page->shownDate(), "March 2027");
    ASSERT_TRUE(waitForRequest(month.arg(midnightSeconds(QDate(2027, 3, 1)))));
    ASSERT_TRUE(waitForLoaded());
    screenshot(QStringLiteral("reservation_month"));
    ASSERT_TRUE(click("ReservationDateBack"));
    EXPECT_EQ(page->shownDate(), "February 2027");
}

// A day step must land on local midnight of the next date, not 24 hours later. Where the clocks go
// forward on 8 March 2026 that day has 23 hours, so adding 24 to its midnight would give 01:00 on
// the 9th. A month step drops the day and lands on the first: 14 December plus one month is 1
// January 2027, and 20 January minus one month is 1 December 2026.
TEST(ReservationBookSteps, StepsMoveByCalendarDaysAndWholeMonths)
{
    struct Case {
        QDate from;
        ReservationViewMode mode;
        int step;
        QDate to;
    };
    const Case cases[] = {
        {{2026, 12, 31}, ReservationViewMode::day, 1, {2027, 1, 1}},
        {{2027, 1, 1}, ReservationViewMode::day, -1, {2026, 12, 31}},
        {{2026, 3, 7}, ReservationViewMode::day, 1, {2026, 3, 8}},  // the clocks go forward on the 8th
        {{2026, 3, 8}, ReservationViewMode::day, 1, {2026, 3, 9}},
        {{2026, 11, 1}, ReservationViewMode::day, -1, {2026, 10, 31}},  // and back on 1 November
        {{2026, 12, 14}, ReservationViewMode::month, 1, {2027, 1, 1}},
        {{2027, 1, 20}, ReservationViewMode::month, -1, {2026, 12, 1}},
        {{2026, 3, 14}, ReservationViewMode::month, 1, {2026, 4, 1}},
        {{2100, 12, 31}, ReservationViewMode::day, 1, {2101, 1, 1}},  // the arrows have no bounds
    };
    for (const Case& c : cases) {
        // The result is turned back to local time before comparing, so an hour lost or gained at a
        // clock change shows up as a wrong time of day.
        const DateTime next = reservationbook::step(reservationbook::localMidnight(c.from), c.mode, c.step);
        EXPECT_EQ(next.toLocal().toQDateTime(), QDateTime(c.to, QTime(0, 0))) << c.from.toString().toStdString();
    }
}

TEST_F(ReservationTest, RowsShowTheirCellsAndOnlyTheButtonsTheyHave)
{
    // The times are out of order on purpose for the reader of the checks below: 19:30, 09:05,
    // 12:00 come back as rows 0, 1 and 2, so the table keeps the order it was given and does not
    // sort by time.
    list = {reservation("9f8e7d6c-aaaa-bbbb", "Dana Reyes", "2026-12-17T19:30:00.000",
                        {{"deposit", 25}, {"orderId", "o-1"}}),
            reservation("x", "Ed", "2026-12-17T09:05:00.000", {{"status", "completed"}, {"orderId", ""}}),
            reservation("", "", "2026-12-17T12:00:00.000",
                        {{"status", QJsonValue::Null}, {"customerPhone", QJsonValue::Null}})};
    openBook();
    ASSERT_EQ(page->state(), "rows");
    const auto& rows = page->table()->rows();
    ASSERT_EQ(rows.size(), 3);
    // The id cell holds the first block of the id in capitals, the time is on a 12-hour clock
    // without a leading zero, and the deposit has two decimals.
    EXPECT_EQ(rows[0].cells, QStringList({"9F8E7D6C", "7:30 PM", "Dana Reyes", "(555) 123-4567", "$25.00", "new"}));
    EXPECT_TRUE(rows[0].hasOrder);
    EXPECT_TRUE(rows[0].editable);
    EXPECT_EQ(rows[1].cells, QStringList({"X", "9:05 AM", "Ed", "(555) 123-4567", "$0.00", "completed"}));
    // An orderId that is present but empty counts as no order, so the row gets no order button.
    EXPECT_FALSE(rows[1].hasOrder);
    // A completed reservation cannot be edited, while the "new" one in row 0 can.
    EXPECT_FALSE(rows[1].editable);
    // Null status and phone and an empty id give empty cells, but a missing deposit is still
    // written out as $0.00.
    EXPECT_EQ(rows[2].cells, QStringList({"", "12:00 PM", "", "", "$0.00", ""}));
    // The cells stay in their columns whatever buttons a row has.
    EXPECT_EQ(rows[0].editRect.left() - rows[0].orderRect.left(), rows[1].editRect.left() - rows[1].orderRect.left());
    screenshot(QStringLiteral("reservation_day"));
}

// The search ignores case, treats a blank text as no filter, and looks for the text inside the
// stored values. "cccc" therefore finds Ed Moss by a part of the id that the table does not show,
// and "999-0" finds 555-999-0000 because the dash is part of the stored phone.
TEST_F(ReservationTest, TheSearchMatchesNamePhoneAndIdAsStored)
{
    list = {reservation("9f8e7d6c-aaaa-bbbb", "Dana Reyes", "2026-12-17T19:30:00.000"),
            reservation("12345678-cccc", "Ed Moss", "2026-12-17T20:00:00.000", {{"customerPhone", "555-999-0000"}})};
    openBook();
    struct Case {
        const char* search;
        QStringList names;
    };
    const Case cases[] = {{"   ", {"Dana Reyes", "Ed Moss"}},
                          {"DANA", {"Dana Reyes"}},
                          {"9990", {}},  // digits split by "-"
                          {"999-0", {"Ed Moss"}},
                          {"9F8E7D6C", {"Dana Reyes"}},
                          {"cccc", {"Ed Moss"}}};
    auto* search = find<QLineEdit>("ReservationSearchField");
    for (const Case& c : cases) {
        // The rows are read straight after this call, so the filter has to be applied while the
        // text is being set and not after a delay or a new request.
        search->setText(c.search);
        QStringList names;
        for (const auto& row : page->table()->rows()) names << row.cells[2];
        // Without a match the page leaves its "rows" state, so the state is checked here and not
        // the row list.
        if (c.names.isEmpty())
            EXPECT_EQ(page->state(), "empty") << c.search;
        else
            EXPECT_EQ(names, c.names) << c.search;
    }
}

TEST_F(ReservationTest, ALoadThatFailsSaysSoAndAnEmptyDaySaysSo)
{
    openBook();
    EXPECT_EQ(page->state(), "empty");
    EXPECT_EQ(find<QLabel>("ReservationTableMessage")->text(), "No reservations");
    // Set after the first load, so the opening day is truly empty and the step to the next day is
    // the load that fails. A page that treated a failed load as an empty one would pass the first
    // check and fail the second.
    rangeDrop = true;
    ASSERT_TRUE(click("ReservationDateForward"));
    ASSERT_TRUE(testutil::waitUntil([&] { return page->state() == "failed"; }, 8000));
    EXPECT_EQ(find<QLabel>("LoadStateFailedText")->text(), "Failed to load reservations");
}

// ---- the form ----

TEST_F(ReservationTest, ABookingSendsItsTrimmedFieldsAndClosesWithTheReservation)
{
    openBook();
    ASSERT_TRUE(click("ReservationNewButton"));
    auto* form = qobject_cast<ReservationFormDialog*>(waitForOverlay("ReservationFormDialog"));
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(type("ReservationFormName", "  Dana Reyes "));
    ASSERT_TRUE(type("ReservationFormPhone", "   "));
    ASSERT_TRUE(type("ReservationFormEmail", " dana@example.com "));
    form->chooseDate(QDate(2026, 12, 24));
    form->chooseTime(QTime(19, 30));
    screenshot(QStringLiteral("reservation_form"));
    // Opening the book already made a range request. Clearing the record here is what lets the
    // last wait of this test prove a reload after the booking.
    forget();
    ASSERT_TRUE(pressIn(form, "ReservationFormSubmit"));
    ASSERT_TRUE(waitForRequest("POST /v2/reservation"));
    // Text is trimmed, and a field left blank or holding just spaces goes out as null, not as an
    // empty string. With a deposit of 0 no tender is asked for, so the three payment fields are
    // null too. The time is sent as it was entered, without a zone suffix.
    EXPECT_EQ(compact(bodyOf("POST", "/v2/reservation")),
              compact(QJsonObject{{"staff", "Ann"},
                                  {"reservationTime", "2026-12-24T19:30:00.000"},
                                  {"name", "Dana Reyes"},
                                  {"phone", QJsonValue::Null},
                                  {"email", "dana@example.com"},
                                  {"note", QJsonValue::Null},
                                  {"deposit", 0.0},
                                  {"paymentType", QJsonValue::Null},
                                  {"paymentTypeNote", QJsonValue::Null},
                                  {"transaction", QJsonValue::Null}}));
    // The stack may be empty or may have something else on top by now, so the top is tested for
    // null before its name is read.
    ASSERT_TRUE(testutil::waitUntil([&] {
        return window->overlays().top() == nullptr || window->overlays().top()->objectName() != "ReservationFormDialog";
    }));
    // The book reloads after the booking.
    ASSERT_TRUE(waitForRequest("GET /v2/reservation/range/"));
}

TEST_F(ReservationTest, TheFormChecksNameAndDateAndASignedInStaffMember)
{
    openBook(QString());
    ASSERT_TRUE(click("ReservationNewButton"));
    auto* form = qobject_cast<ReservationFormDialog*>(waitForOverlay("ReservationFormDialog"));
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(type("ReservationFormName", "   "));
    ASSERT_TRUE(pressIn(form, "ReservationFormSubmit"));
    // Both errors show after one press: the name check does not stop the date check, and a name
    // made of spaces counts as missing.
    EXPECT_TRUE(form->nameError());
    EXPECT_TRUE(form->dateError());
    form->chooseDate(QDate(2026, 12, 24));  // the date error goes at once, the name error stays
    EXPECT_FALSE(form->dateError());
    EXPECT_TRUE(form->nameError());
    ASSERT_TRUE(type("ReservationFormName", "Dana"));
    ASSERT_TRUE(pressIn(form, "ReservationFormSubmit"));
    EXPECT_FALSE(form->nameError());
    // The staff check speaks up once name and date are in order, and it still comes before
    // anything is sent.
    EXPECT_TRUE(alertSays("Please sign in as a staff member first"));
    EXPECT_EQ(count("POST /v2/reservation"), 0);
}

TEST_F(ReservationTest, AStaffMemberWithoutNicknameIsRecordedByFullName)
{
    openBook(QStringLiteral(""));
    Staff bea;
    for (const Staff& s : currentStoreData()->staffs)
        if (s.firstName == QStringLiteral("Bea")) bea = s;
    // The staff member is set after the book is open, so the form has to take the name from the
    // current state and not from the time the page was built.
    ASSERT_TRUE(testutil::runTask(window->container().notifier(staffServiceProvider)->setStaff(bea)));
    ASSERT_TRUE(click("ReservationNewButton"));
    auto* form = qobject_cast<ReservationFormDialog*>(waitForOverlay("ReservationFormDialog"));
    ASSERT_TRUE(type("ReservationFormName", "Dana"));
    form->chooseDate(QDate(2026, 12, 24));
    ASSERT_TRUE(pressIn(form, "ReservationFormSubmit"));
    ASSERT_TRUE(waitForRequest("POST /v2/reservation"));
    EXPECT_EQ(bodyOf("POST", "/v2/reservation").value("staff").toString(), "Bea Cole");
    // No time was chosen in this test, and the booking then goes out with midnight of the chosen
    // date.
    EXPECT_EQ(bodyOf("POST", "/v2/reservation").value("reservationTime").toString(), "2026-12-24T00:00:00.000");
}

TEST_F(ReservationTest, EditingSendsNoDepositAndTheEntryCannotChange)
{
    list = {reservation("r-1", "Dana", "2026-12-20T18:45:00.000", {{"deposit", 30}, {"note", "Window"}})};
    openBook();
    tapRow(0, "edit");
    auto* form = qobject_cast<ReservationFormDialog*>(waitForOverlay("ReservationFormDialog"));
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->isEdit());
    EXPECT_EQ(form->date(), QDate(2026, 12, 20));
    EXPECT_EQ(form->time(), QTime(18, 45));
    auto* deposit = find<DepositEntry>("ReservationFormDeposit");
    EXPECT_EQ(deposit->text(), "$ 30.00");
    EXPECT_FALSE(deposit->isEnabled());
    // Spaces in place of the stored "Window" are sent as a null note, so this is how an edit
    // clears the remarks.
    find<QPlainTextEdit>("ReservationFormRemarks")->setPlainText("  ");
    forget();
    ASSERT_TRUE(pressIn(form, "ReservationFormSubmit"));
    ASSERT_TRUE(waitForRequest("PUT /v2/reservation/r-1"));
    // The body has no deposit, paymentType or transaction key at all. Sending them as null or 0
    // would also fail here, since the whole object is compared.
    EXPECT_EQ(compact(bodyOf("PUT", "/v2/reservation/r-1")),
              compact(QJsonObject{{"staff", "Ann"},
                                  {"reservationTime", "2026-12-20T18:45:00.000"},
                                  {"name", "Dana"},
                                  {"phone", "(555) 123-4567"},
                                  {"email", QJsonValue::Null},
                                  {"note", QJsonValue::Null}}));
}

// ---- the deposit ----

class DepositTest : public ReservationTest {
protected:
    // Opens the book and a new form with name, date and deposit filled in, ready to submit. The
    // digits are typed as cents, so "500" means $5.00. It returns null on failure because gtest's
    // ASSERT macros need a void function; callers assert on the result.
    ReservationFormDialog* openFormWithDeposit(const QString& digits)
    {
        openBook();
        if (!click("ReservationNewButton")) return nullptr;
        auto* form = qobject_cast<ReservationFormDialog*>(waitForOverlay("ReservationFormDialog"));
        if (!form) return nullptr;
        type("ReservationFormName", "Dana");
        form->chooseDate(QDate(2026, 12, 24));
        auto* entry = find<DepositEntry>("ReservationFormDeposit");
        entry->setFocus();
        QTest::keyClicks(entry, digits);
        return form;
    }
    // Answers the tender dialog that a submit with a deposit brings up. A failed ASSERT in here
    // ends this helper but not the test that called it.
    void chooseTender(const char* option)
    {
        Overlay* dialog = waitForOverlay("ReservationPaymentTypeDialog");
        ASSERT_NE(dialog, nullptr);
        ASSERT_TRUE(pressIn(dialog, "ReservationPaymentOk"));  // nothing chosen yet: stays
        EXPECT_EQ(window->overlays().top(), dialog);
        ASSERT_TRUE(pressIn(dialog, option));
        ASSERT_TRUE(pressIn(dialog, "ReservationPaymentOk"));
    }
};

TEST_F(DepositTest, TheEntryShiftsInCentsAndCashIsRecordedAsCash)
{
    ReservationFormDialog* form = openFormWithDeposit("1250");
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(find<DepositEntry>("ReservationFormDeposit")->text(), "$ 12.50");
    ASSERT_TRUE(pressIn(form, "ReservationFormSubmit"));
    chooseTender("ReservationPaymentCash");
    ASSERT_TRUE(waitForRequest("POST /v2/reservation"));
    const QJsonObject body = bodyOf("POST", "/v2/reservation");
    // The entry works in cents but the body carries dollars: the keys 1, 2, 5, 0 become 12.50 in
    // the field and 12.5 in the request.
    EXPECT_EQ(body.value("deposit").toDouble(), 12.5);
    EXPECT_EQ(body.value("paymentType").toString(), "cash");
    EXPECT_TRUE(body.value("paymentTypeNote").isNull());
}

TEST_F(DepositTest, AnAccountDepositNamesItsPaymentTypeAndNaWithoutAName)
{
    // The second type has no name, which is the case that must come out as "N/A" in the note.
    customTypes = {QJsonObject{{"name", "House"}}, QJsonObject{{"icon", "x"}}};
    ReservationFormDialog* form = openFormWithDeposit("500");
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(pressIn(form, "ReservationFormSubmit"));
    chooseTender("ReservationPaymentAccount");
    auto* picker = qobject_cast<SelectionDialog*>(waitForOverlay("SelectionDialog"));
    ASSERT_NE(picker, nullptr);
    // The picker must be answered: once the account tender is confirmed, it cannot be dismissed
    // without a choice.
    EXPECT_FALSE(picker->isDismissible());
    // The index counts from zero, so this picks the nameless type and not "House".
    picker->answer(1);
    ASSERT_TRUE(waitForRequest("POST /v2/reservation"));
    const QJsonObject body = bodyOf("POST", "/v2/reservation");
    EXPECT_EQ(body.value("paymentType").toString(), "third party account");
    EXPECT_EQ(body.value("paymentTypeNote").toString(), "N/A");
}

TEST_F(DepositTest, ClosingTheTenderDialogBooksNothingAndAskingAgainStartsOver)
{
    ReservationFormDialog* form = openFormWithDeposit("100");
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(pressIn(form, "ReservationFormSubmit"));
    Overlay* dialog = waitForOverlay("ReservationPaymentTypeDialog");
    // Choosing an option is not enough to book. Cash is selected here, and the booking still has
    // to wait for OK.
    ASSERT_TRUE(pressIn(dialog, "ReservationPaymentCash"));
    dialog->finish();  // closed without OK
    // Waiting for idle before counting gives a wrongly sent booking the time to appear.
    ASSERT_TRUE(testutil::waitUntilIdle());
    EXPECT_EQ(count("POST /v2/reservation"), 0);
    ASSERT_TRUE(pressIn(form, "ReservationFormSubmit"));
    EXPECT_NE(waitForOverlay("ReservationPaymentTypeDialog"), nullptr);
}

// This fixture sets up no terminal, unlike CardDepositTest. The deposit is then booked as credit
// with a transaction marked "Offline Payment", whose sale and total are both the typed 40.00 and
// which has no authorisation code.
TEST_F(DepositTest, WithoutATerminalACardDepositIsRecordedOffline)
{
    ReservationFormDialog* form = openFormWithDeposit("4000");
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(pressIn(form, "ReservationFormSubmit"));
    chooseTender("ReservationPaymentCredit");
    ASSERT_TRUE(waitForRequest("POST /v2/reservation"));
    const QJsonObject body = bodyOf("POST", "/v2/reservation");
    EXPECT_EQ(body.value("paymentType").toString(), "credit");
    const QJsonObject tx = body.value("transaction").toObject();
    EXPECT_EQ(tx.value("cardType").toString(), "Offline Payment");
    EXPECT_EQ(tx.value("saleAmount").toDouble(), 40.0);
    EXPECT_EQ(tx.value("totalAmount").toDouble(), 40.0);
    EXPECT_TRUE(tx.value("authCode").isNull() || tx.value("authCode").toString().isEmpty());
}

TEST_F(DepositTest, ARefusedBookingKeepsTheTakenDepositForTheNextTry)
{
    // One answer per save: the first booking is refused and the second accepted.
    saveStatuses = {400, 200};
    ReservationFormDialog* form = openFormWithDeposit("2500");
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(pressIn(form, "ReservationFormSubmit"));
    chooseTender("ReservationPaymentCredit");
    ASSERT_TRUE(waitForRequest("POST /v2/reservation"));
    EXPECT_TRUE(alertSays("The reservation could not be created"));
    // The form must have finished the refused attempt before it is pressed again.
    ASSERT_TRUE(testutil::waitUntil([&] { return !form->isSubmitting(); }));
    // Kept before the second press so that the later body can be compared with it. An equal
    // transaction means the deposit was reused and not taken again.
    const QJsonObject first = bodyOf("POST", "/v2/reservation");
    // The second press sends the same deposit without asking for it again.
    ASSERT_TRUE(pressIn(form, "ReservationFormSubmit"));
    ASSERT_TRUE(waitForRequest("POST /v2/reservation", 2));
    EXPECT_EQ(bodyOf("POST", "/v2/reservation").value("transaction"), first.value("transaction"));
    // An unfinished tender dialog here would mean that the second press had asked for the payment
    // again.
    for (auto* o : window->findChildren<ReservationPaymentTypeDialog*>()) EXPECT_TRUE(o->isFinished());
}

// The reference drops the first digit and the last three of a 16-digit microsecond time, which
// leaves milliseconds modulo 10 to the 12th. The largest value, 999999999999, is E8D4A50FFF, so a
// reference has at most ten hex digits. Values repeat after 10 to the 12th milliseconds, a little
// under 32 years.
TEST(ReservationTerminalReference, TakesDigitsTwoToThirteenAsHex)
{
    struct Case {
        qint64 micros;
        const char* reference;
    };
    const Case cases[] = {{1734000000123456, "AAE5CF2C7B"},  // 734000000123
                          {1000000000000999, "0"},           // 000000000000: no leading zeros
                          {1000000000016999, "10"}};         // 000000000016
    for (const Case& c : cases) EXPECT_EQ(ReservationFormDialog::referenceFor(c.micros), c.reference) << c.micros;
    // Within one millisecond the reference stays; a millisecond later it moves.
    EXPECT_EQ(ReservationFormDialog::referenceFor(1734000000123000),
              ReservationFormDialog::referenceFor(1734000000123999));
    EXPECT_NE(ReservationFormDialog::referenceFor(1734000000123999),
              ReservationFormDialog::referenceFor(1734000000124000));
}

class CardDepositTest : public DepositTest {
protected:
    void SetUp() override
    {
        DepositTest::SetUp();
        // The terminal has to be started before its port is read on the next line. A failed ASSERT
        // in SetUp makes gtest skip the test body.
        ASSERT_TRUE(terminal.start());
        PaxApi::setPortForTesting(terminal.port());
        PosTerminalSetting pax;
        pax.paymentSetting.terminalType = QStringLiteral("pax");
        pax.paymentSetting.ipAddress = QStringLiteral("127.0.0.1");
        // Stored before a test opens the book, so a card deposit finds a terminal and does not
        // fall back to the offline record.
        LocalStorage::setPosTerminalSetting(pax);
    }
    void TearDown() override
    {
        // The port was set through a static call and would outlast this fixture, so it is put back
        // before the next test runs.
        PaxApi::setPortForTesting(0);
        DepositTest::TearDown();
    }
    // gtest builds a new fixture for each test, so frames and script start afresh, and the
    // terminal outlives TearDown.
    FakePaxTerminal terminal;
};

// Nothing is scripted here, and the fake terminal then approves the sale.
TEST_F(CardDepositTest, AnApprovedSaleOnTheTerminalGoesWithTheBooking)
{
    ReservationFormDialog* form = openFormWithDeposit("2000");
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(pressIn(form, "ReservationFormSubmit"));
    chooseTender("ReservationPaymentCredit");
    ASSERT_TRUE(waitForRequest("POST /v2/reservation"));
    // One frame means one charge. The amount in it is in cents, while the booking carries dollars.
    EXPECT_EQ(terminal.frames.size(), 1);
    EXPECT_TRUE(terminal.frames[0].contains("2000")) << "20.00 is charged";
    const QJsonObject body = bodyOf("POST", "/v2/reservation");
    EXPECT_EQ(body.value("paymentType").toString(), "credit");
    EXPECT_NE(body.value("transaction").toObject().value("cardType").toString(), "Offline Payment");
    // The card overlay is gone once the terminal answered.
    EXPECT_FALSE(window->container().read(overlayProvider).has_value());
}

TEST_F(CardDepositTest, ADeclinedSaleSaysWhyAndBooksNothing)
{
    // The decline is queued before the form is submitted, so it answers the sale itself.
    terminal.script.append({200, FakePaxTerminal::answerFrame({"0", "T01", "1.28", "100023", "DECLINE"})});
    ReservationFormDialog* form = openFormWithDeposit("2000");
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(pressIn(form, "ReservationFormSubmit"));
    chooseTender("ReservationPaymentCredit");
    ASSERT_TRUE(testutil::waitUntil([&] { return !window->findChildren<StatusAlert*>().isEmpty(); }, 10000));
    ASSERT_TRUE(testutil::waitUntilIdle());
    EXPECT_EQ(count("POST /v2/reservation"), 0);
    // The form stays open after a decline, so what was typed is kept and another tender can be
    // tried.
    EXPECT_FALSE(form->isFinished());
}

// A card deposit whose booking was refused: the message names the money on the card, and closing
// the form asks first, then voids the deposit (or keeps it listed in the card journal).
class CardDepositCloseTest : public CardDepositTest {
protected:
    // Compares just the start of the message, because the reference that follows differs from sale
    // to sale. It keeps looking until an alert matches or the wait runs out, so it can be called
    // before the alert is up.
    bool alertStarts(const QString& text) const
    {
        return testutil::waitUntil([&] {
            for (auto* alert : window->findChildren<StatusAlert*>())
                if (alert->message().startsWith(text)) return true;
            return false;
        });
    }
    // Takes a $20.00 deposit on the terminal and has the booking refused. The form it returns is
    // open and idle, with the charge listed in the card journal and the failure alert possibly
    // still on top.
    ReservationFormDialog* chargedWithoutBooking()
    {
        saveStatuses = {400};
        ReservationFormDialog* form = openFormWithDeposit("2000");
        if (!form || !pressIn(form, "ReservationFormSubmit")) return nullptr;
        chooseTender("ReservationPaymentCredit");
        if (!waitForRequest("POST /v2/reservation")) return nullptr;
        if (!testutil::waitUntil([&] { return !form->isSubmitting(); })) return nullptr;
        return form;
    }
    // Alerts are finished first, until something else or nothing is on top, so that the close
    // button is reached with the form uncovered. The loop relies on finish() taking an alert off
    // the top at once. The result is the prompt that asks what to do with the deposit.
    Overlay* askToClose(ReservationFormDialog* form)
    {
        while (auto* alert = qobject_cast<StatusAlert*>(window->overlays().top())) alert->finish();
        if (!pressIn(form, "ReservationFormDialogCloseButton")) return nullptr;
        return waitForOverlay("NoticeDialog");
    }
};

TEST_F(CardDepositCloseTest, KeepEditingKeepsTheDepositAndVoidingItClosesTheForm)
{
    ReservationFormDialog* form = chargedWithoutBooking();
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(alertStarts("The reservation was not saved, but the card was charged $20.00 (ref "));
    // The charge is listed while no booking covers it, which is what the void further down has to
    // clear.
    ASSERT_EQ(CardJournal::shared()->load().size(), 1);

    Overlay* asked = askToClose(form);
    ASSERT_NE(asked, nullptr);
    bool named = false;
    for (auto* label : asked->findChildren<QLabel*>())
        named = named || label->text().startsWith("The card was charged $20.00 for the deposit (ref ");
    EXPECT_TRUE(named) << "the prompt names the money on the card";
    screenshot(QStringLiteral("reservation_deposit_close_prompt"));
    ASSERT_TRUE(pressIn(asked, "NoticeDialogCancelButton"));  // keep editing
    ASSERT_TRUE(testutil::waitUntilIdle());
    EXPECT_FALSE(form->isFinished());
    // Still the one sale: neither asking nor choosing to keep editing sends anything to the
    // terminal.
    EXPECT_EQ(terminal.frames.size(), 1);

    asked = askToClose(form);
    ASSERT_NE(asked, nullptr);
    // Closing may delete the form, and a plain pointer would then dangle. QPointer turns null
    // instead, so the wait below can accept either a deleted or a finished form.
    QPointer<ReservationFormDialog> alive(form);
    ASSERT_TRUE(pressIn(asked, "NoticeDialogConfirmButton"));  // void the deposit
    ASSERT_TRUE(testutil::waitUntil([&] { return !alive || alive->isFinished(); }, 10000));
    EXPECT_EQ(terminal.frames.size(), 2) << "the sale and its void";
    EXPECT_TRUE(CardJournal::shared()->load().isEmpty());
    // Just the refused booking from the setup: voiding the deposit must not try to book again.
    EXPECT_EQ(count("POST /v2/reservation"), 1);
}

TEST_F(CardDepositCloseTest, AVoidTheTerminalRefusesIsSaidAndTheDepositStaysListed)
{
    ReservationFormDialog* form = chargedWithoutBooking();
    ASSERT_NE(form, nullptr);
    Overlay* asked = askToClose(form);
    ASSERT_NE(asked, nullptr);
    // Queued after the sale has gone through, so the decline answers the void. Added any earlier,
    // it would refuse the sale and there would be no deposit to void.
    terminal.script.append({200, FakePaxTerminal::answerFrame({"0", "T01", "1.28", "100023", "DECLINE"})});
    ASSERT_TRUE(pressIn(asked, "NoticeDialogConfirmButton"));
    EXPECT_TRUE(alertStarts("The deposit of $20.00 (ref "));
    const QList<CardJournal::Entry> kept = CardJournal::shared()->load();
    ASSERT_EQ(kept.size(), 1);
    // The entry keeps its kind and its full amount, 2000 cents for $20.00, so the charge can still
    // be found after the refused void.
    EXPECT_EQ(kept[0].kind, CardJournal::Kind::DepositTaken);
    EXPECT_EQ(kept[0].amountCents, 2000);
}
