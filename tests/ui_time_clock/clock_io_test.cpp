/*
 * Drives the clock-in/clock-out page through its real overlays, with scripted server replies and a
 * settable wall clock. A test first puts store settings into `extra` and registers replies, then
 * opens the page, answers the dialogs by object name and compares the request body that was sent.
 * The page starts its look-ups when it is shown, so the settings, the time and the replies must be
 * in place before openClock(). An open attendance in the shift look-up leads to the clock-out
 * path, with its early, overtime and open-order questions; without one the page goes on to the
 * available shifts and clocks in.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLabel>

#include "time_clock_fixture.h"
#include "ui/general/landscape_pos/pages/clockIO_page/clock_io_page.h"
#include "ui/general/landscape_pos/widgets/input/input_dialogs.h"

using timeclocktest::at;
using timeclocktest::kOrders;
using timeclocktest::kShiftOut;
using timeclocktest::TimeClockTest;

namespace {

// Replies and call counts are keyed by method and path. The staff id is part of the path, so these
// two look-ups serve Anne, id 1; a test about Bo has to register the paths that end in 2.
const QString kShiftOf1 = QStringLiteral("GET /v2/staff/shift/1");
const QString kShiftsOf1 = QStringLiteral("GET /v2/staff/available-shifts/1");
const QString kShiftIn = QStringLiteral("POST /v2/staff/shift-in");

// Builds a shift on the fixed test day from whole hours, padded to two digits so the timestamps
// stay valid ISO text: shift("s-1", 9, 17) runs from 09:00 to 17:00 with a duration of 480
// minutes. endHour has to be the later one, or the duration turns negative.
QJsonObject shift(const QString& id, int startHour, int endHour, int staffType = 7)
{
    return QJsonObject{{"id", id},
                       {"start", QStringLiteral("2026-03-05T%1:00:00").arg(startHour, 2, 10, QLatin1Char('0'))},
                       {"end", QStringLiteral("2026-03-05T%1:00:00").arg(endHour, 2, 10, QLatin1Char('0'))},
                       {"staffId", 1},
                       {"staffTypeId", staffType},
                       {"duration", (endHour - startHour) * 60}};
}

// The server's record of a finished clock-out. Its end is 17:05 whatever the test's clock says, so
// the greeting shows the same times and the same 485 minutes in each case that uses it.
QJsonObject clockedOut()
{
    return QJsonObject{
        {"attendance", QJsonObject{{"start", "2026-03-05T09:00:00"}, {"end", "2026-03-05T17:05:00"}, {"mins", 485}}},
        {"tipShare", QJsonArray{}}};
}

}  // namespace

// Shared set-up for the clock-in and clock-out tests. The defaults let a clock-out run to its
// greeting without an open-order question; a test that needs something else registers another
// reply under the same key.
class ClockIOTest : public TimeClockTest {
protected:
    void SetUp() override
    {
        TimeClockTest::SetUp();
        reply(kShiftOut, clockedOut());
        reply(kOrders, QJsonArray{});
        reply("GET /v2/staff/clocked-in", QJsonObject{{"staffs", QJsonArray{}}});
    }

    // Anne is clocked in on the 09:00-17:00 shift since 09:00.
    void clockedInOnShift(int durationMinutes = 480)
    {
        // The duration is set apart from the start and end, so a test can claim a longer shift
        // than the hours span and check which of the two the page goes by.
        QJsonObject s = shift("s-1", 9, 17);
        s["duration"] = durationMinutes;
        reply(kShiftOf1,
              QJsonObject{{"attendance", QJsonObject{{"id", "a-1"}, {"start", "2026-03-05T09:00:00"}, {"staffId", 1}}},
                          {"shift", s}});
    }
    // Replaces the whole clockInOutSettings object, so it cannot be combined with another setting
    // written there before. Call it before start(), because the configuration is read when the
    // store opens.
    void threshold(int minutes) { extra["clockInOutSettings"] = QJsonObject{{"threshold", minutes}}; }
    // The home page loads the store's configuration, with what the test put into `extra`.
    void start()
    {
        // Opens the store once. A test that must sign somebody in first calls start() itself, and
        // the later call from openClock() then leaves that window and its session alone.
        if (!window) openStore();
    }

    // Opens the page for the given member, who need not be the one signed in at the window. The
    // returned record outlives the call so the test can watch its closed flag.
    std::shared_ptr<Shown> openClock(const QString& nick = QStringLiteral("Anne"))
    {
        start();
        return show(new ClockIOPage(window->context(), member(nick)));
    }
    bool closed(const std::shared_ptr<Shown>& shown)
    {
        // Closing may follow a reply or a button press with a delay, so the flag is polled instead
        // of being read once.
        return testutil::waitUntil([&] { return shown->closed; });
    }

    // The clock-out request expected for Anne. Tests compare the whole object, so an unexpected
    // extra key fails them as surely as a wrong value does.
    static QJsonObject body(const QString& type, QJsonArray staffShares = {}, QJsonArray poolShares = {})
    {
        return QJsonObject{
            {"staffID", 1}, {"clockOutType", type}, {"tipShare", staffShares}, {"tipPoolShare", poolShares}};
    }
};

// ---- clock-out on a 09:00-17:00 shift with a threshold of 10 minutes ----

struct ClockOutCase {
    // One visit to the page on the 09:00-17:00 shift: the time, the question it must raise, the
    // answer given and what is sent. `what` is printed with a failed check to tell which case
    // broke.
    const char* what;
    int hour, minute;
    int shiftMinutes;      // the shift's duration
    const char* question;  // the overlay that asks
    const char* button;    // what the test presses in it
    const char* sentType;  // the clock-out type sent; none: nothing sent
    // The default serves the cases that send nothing; they return before the greeting is checked,
    // so the text is not compared there.
    const char* activeShift = "03/05/2026 09:00 AM to 03/05/2026 05:00 PM (8.0 hr(s))";
    const char* screenshot = nullptr;
};

class ClockOutRulesTest : public ClockIOTest, public ::testing::WithParamInterface<ClockOutCase> {};

// Runs the page up to its question, answers it, then checks either that nothing was sent or that
// the right clock-out type and greeting follow.
TEST_P(ClockOutRulesTest, EarlyAndOvertimeFollowTheShiftEndAndThreshold)
{
    const ClockOutCase& c = GetParam();
    threshold(10);
    start();
    // Anne may approve overtime herself, so the approval goes straight to the request without a
    // passcode prompt in between.
    ASSERT_TRUE(gatetest::signIn(*window, "Anne"));
    wall.set(at(c.hour, c.minute));
    clockedInOnShift(c.shiftMinutes);
    auto shown = openClock();
    ASSERT_NE(waitForOverlay(c.question), nullptr) << c.what;
    if (QString(c.question) == "NoticeDialog") {
        EXPECT_EQ(labelText("NoticeDialogMessage"), "Your shift has not ended yet. Clock out early?") << c.what;
    }
    if (c.screenshot) picture(QStringLiteral("counter_clock_out_") + c.screenshot);
    ASSERT_TRUE(answer(c.question, c.button)) << c.what;
    // Waiting for the page to close comes first: only then does a count of zero show that no
    // request is still to come.
    if (!c.sentType) {
        ASSERT_TRUE(closed(shown)) << c.what;
        EXPECT_EQ(count(kShiftOut), 0) << c.what;
        return;
    }
    ASSERT_TRUE(waitForCall(kShiftOut)) << c.what;
    EXPECT_EQ(lastBody(kShiftOut), body(c.sentType)) << c.what;
    ASSERT_NE(waitFor("ClockIOView"), nullptr) << c.what;
    EXPECT_EQ(labelText("ClockIOGreeting"), "Goodbye, Anne Archer") << c.what;
    EXPECT_EQ(labelText("ClockIOSalutation"), "See you next time!") << c.what;
    // The times come from the server's reply, not from the wall clock, so a clock-out at 17:15
    // also reads 05:05 PM. The reply's 485 minutes divided by 60 give 8.08 hours.
    EXPECT_EQ(labelText("ClockIOTimes"), "03/05/2026 09:00 AM to 03/05/2026 05:05 PM (8.08 hr(s))") << c.what;
    // The hours in brackets come from the shift's duration field: 600 minutes read as 10.0
    // although the start and end are eight hours apart.
    EXPECT_EQ(labelText("ClockIOActiveShift"), c.activeShift) << c.what;
    if (c.screenshot) picture(QStringLiteral("counter_clock_out_greeting_after_") + c.screenshot);
}

// With the shift ending at 17:00 and a threshold of 10, the dividing line is 17:10. 17:05 lies
// before it and gets the early notice; 17:15 lies after it and gets the overtime request. In the
// last case 17:15 is only 495 minutes after the 09:00 clock-in, short of the 600 in the shift, so
// the early notice wins over overtime.
INSTANTIATE_TEST_SUITE_P(
    Times, ClockOutRulesTest,
    ::testing::Values(ClockOutCase{"17:05, inside the threshold: early notice, Yes", 17, 5, 480, "NoticeDialog",
                                   "NoticeDialogConfirmButton", "clock out",
                                   "03/05/2026 09:00 AM to 03/05/2026 05:00 PM (8.0 hr(s))", "early"},
                      ClockOutCase{"17:05, early notice, No sends nothing", 17, 5, 480, "NoticeDialog",
                                   "NoticeDialogCancelButton", nullptr},
                      ClockOutCase{"17:15, past it: overtime request, approved", 17, 15, 480, "OtRequestView",
                                   "OtRequestApprove", "request overtime",
                                   "03/05/2026 09:00 AM to 03/05/2026 05:00 PM (8.0 hr(s))", "overtime"},
                      ClockOutCase{"17:15, overtime request, Not OT sends nothing", 17, 15, 480, "OtRequestView",
                                   "OtRequestNotOt", nullptr},
                      ClockOutCase{"17:15 but the shift's length not worked: early notice", 17, 15, 600, "NoticeDialog",
                                   "NoticeDialogConfirmButton", "clock out",
                                   "03/05/2026 09:00 AM to 03/05/2026 05:00 PM (10.0 hr(s))"}));

// 17:10 is exactly the 17:00 end plus the 10 minutes. It counts neither as early nor as overtime,
// so the plain type goes out with no dialog to answer.
TEST_F(ClockIOTest, AtTheLimitExactlyClocksOutWithoutAsking)
{
    threshold(10);
    wall.set(at(17, 10));
    clockedInOnShift();
    openClock();
    ASSERT_TRUE(waitForCall(kShiftOut));
    EXPECT_EQ(lastBody(kShiftOut), body("clock out"));
}

// Without a shift there is no end to measure against, so neither question can arise whatever the
// time is.
TEST_F(ClockIOTest, AnOpenAttendanceWithoutAShiftClocksOutAtOnce)
{
    reply(kShiftOf1, QJsonObject{{"attendance", QJsonObject{{"id", "a-1"}, {"start", "2026-03-05T09:00:00"}}}});
    openClock();
    ASSERT_TRUE(waitForCall(kShiftOut));
    EXPECT_EQ(lastBody(kShiftOut), body("clock out"));
    ASSERT_NE(waitFor("ClockIOView"), nullptr);
    // Checked after the greeting has appeared, so a missing label means that it was left out, not
    // that it is still to be built.
    EXPECT_EQ(find<QLabel>("ClockIOActiveShift"), nullptr);
}

// The approval right is that of the member signed in at the window, here Bo, not that of Anne who
// is clocking out.
TEST_F(ClockIOTest, OvertimeApprovalAsksASupervisorWhenTheSignedInMemberMayNot)
{
    threshold(10);
    start();
    ASSERT_TRUE(gatetest::signIn(*window, "Bo"));
    wall.set(at(17, 15));
    clockedInOnShift();
    openClock();
    ASSERT_TRUE(answer("OtRequestView", "OtRequestApprove"));
    ASSERT_TRUE(gatetest::gateAsks(*window));
    // The request must wait for the passcode. Checking this between the prompt and the typing
    // catches a page that sends first and asks afterwards.
    EXPECT_EQ(count(kShiftOut), 0);
    typePasscode("1111");
    ASSERT_TRUE(waitForCall(kShiftOut));
    EXPECT_EQ(lastBody(kShiftOut), body("request overtime"));
}

// A refused clock-out must not end in the goodbye greeting, which would make the member believe it
// was recorded. The test presses nothing on the alert, so the page has to close by itself.
TEST_F(ClockIOTest, AClockOutTheServerRefusesSaysSoAndSendsNothingMore)
{
    reply(kShiftOf1, QJsonObject{{"attendance", QJsonObject{{"id", "a-1"}, {"start", "2026-03-05T09:00:00"}}}});
    replyStatus(kShiftOut, 500);
    auto shown = openClock();
    EXPECT_EQ(alertText("FailedAlert"), "Clock out failed: the order server did not record it.");
    EXPECT_TRUE(closed(shown));
    EXPECT_EQ(find("ClockIOView"), nullptr);
}

TEST_F(ClockIOTest, AShiftLookUpThatFailsIsNoReasonToClockIn)
{
    replyStatus(kShiftOf1, 500);
    // A shift is on offer on purpose: had the page taken the failed look-up for "not clocked in",
    // it could clock Anne in on s-1 and the count below would not be zero.
    reply(kShiftsOf1, QJsonArray{shift("s-1", 9, 17)});
    auto shown = openClock();
    EXPECT_EQ(alertText("FailedAlert"), "Could not check this staff member's shift. Nothing was sent.");
    EXPECT_TRUE(closed(shown));
    EXPECT_EQ(count(kShiftIn), 0);
}

// A look-up the server refuses (no record for this staff member) is not a failure: the clock-in
// goes on to the shifts.
TEST_F(ClockIOTest, AShiftLookUpRefusedIsNoOpenShift)
{
    // Status 404 is an answer, unlike the 500 in the test before: it says there is no open shift,
    // so the single available shift is taken without a picker.
    replyStatus(kShiftOf1, 404);
    reply(kShiftsOf1, QJsonArray{shift("s-1", 9, 17)});
    openClock();
    ASSERT_TRUE(testutil::waitUntil([&] { return count(kShiftIn) == 1; }));
}

// ---- clock-in ----

struct ClockInCase {
    // One set of available shifts with the choice made among them and the request that must
    // result.
    const char* what;
    QJsonArray shifts;
    bool withoutShift;                      // clockInWithoutShift
    // Counted from zero, as in the row's object name: 1 is the second shift.
    std::optional<int> pick;                // the row chosen in the picker; none: closed
    // Two kinds of nothing differ here. An empty optional means that no request may be sent; a
    // JSON null inside it means that a request is sent whose shiftID is null.
    std::optional<QJsonValue> sentShiftId;  // none: nothing sent
};

class ClockInShiftsTest : public ClockIOTest, public ::testing::WithParamInterface<ClockInCase> {};

// The number of shifts decides the path: one is taken silently, several open the picker, and none
// gives a message unless the store allows clocking in without a shift.
TEST_P(ClockInShiftsTest, TheShiftIsTakenChosenOrMissing)
{
    const ClockInCase& c = GetParam();
    if (c.withoutShift) extra["clockInOutSettings"] = QJsonObject{{"clockInWithoutShift", true}};
    reply(kShiftsOf1, c.shifts);
    reply(kShiftIn, QJsonValue(true));
    auto shown = openClock();
    if (c.shifts.size() > 1) {
        ASSERT_NE(waitForOverlay("ShiftSelectionView"), nullptr) << c.what;
        // OK does nothing while no shift is selected.
        ASSERT_TRUE(answer("ShiftSelectionView", "ShiftSelectionOk"));
        // The picker must still be on top after the premature OK; otherwise the presses that
        // follow would go to something else.
        EXPECT_EQ(window->overlays().top()->objectName(), "ShiftSelectionView") << c.what;
        if (c.pick) {
            ASSERT_TRUE(answer("ShiftSelectionView", QStringLiteral("ShiftSelectionRow-%1").arg(*c.pick)));
            ASSERT_TRUE(answer("ShiftSelectionView", "ShiftSelectionOk"));
        } else {
            ASSERT_TRUE(answer("ShiftSelectionView", "ShiftSelectionViewCloseButton"));
        }
    } else if (c.shifts.isEmpty() && !c.withoutShift) {
        EXPECT_EQ(alertText("InfoAlert"), "No shift is available to clock in on.") << c.what;
        // This message holds the page open until its OK is pressed, so the closed flag is checked
        // before the press and waited for after it.
        EXPECT_FALSE(shown->closed) << c.what << ": closes after OK";
        ASSERT_TRUE(answer("InfoAlert", "StatusAlertOkButton"));
    }
    if (!c.sentShiftId) {
        ASSERT_TRUE(closed(shown)) << c.what;
        EXPECT_EQ(count(kShiftIn), 0) << c.what;
        return;
    }
    ASSERT_TRUE(waitForCall(kShiftIn)) << c.what;
    // The extra parentheses are needed because the macro would otherwise split its arguments at
    // the commas inside the braces.
    EXPECT_EQ(lastBody(kShiftIn), (QJsonObject{{"staffID", 1}, {"shiftID", *c.sentShiftId}})) << c.what;
    ASSERT_NE(waitFor("ClockIOView"), nullptr) << c.what;
    EXPECT_EQ(labelText("ClockIOGreeting"), "Welcome, Anne Archer") << c.what;
    EXPECT_EQ(find<QLabel>("ClockIOActiveShift"), nullptr) << c.what << ": the shift shows after a clock-out only";
}

// Picking row 1 must send s-2, which a page that takes the first shift regardless would get wrong.
// The last case sends an explicit null instead of leaving the key out.
INSTANTIATE_TEST_SUITE_P(Shifts, ClockInShiftsTest,
                         ::testing::Values(ClockInCase{"one shift: no picker", QJsonArray{shift("s-1", 9, 17)}, false,
                                                       std::nullopt, QJsonValue("s-1")},
                                           ClockInCase{"two shifts: the second picked",
                                                       QJsonArray{shift("s-1", 9, 17), shift("s-2", 12, 20, 8)}, false,
                                                       1, QJsonValue("s-2")},
                                           ClockInCase{"two shifts: the picker closed",
                                                       QJsonArray{shift("s-1", 9, 17), shift("s-2", 12, 20)}, false,
                                                       std::nullopt, std::nullopt},
                                           ClockInCase{"no shift", QJsonArray{}, false, std::nullopt, std::nullopt},
                                           ClockInCase{"no shift, clock-in without shift allowed", QJsonArray{}, true,
                                                       std::nullopt, QJsonValue(QJsonValue::Null)}));

TEST_F(ClockIOTest, APickerRowShowsTheHoursAndTheStaffType)
{
    // Two shifts are needed, as a single one would skip the picker. They differ in hours and in
    // staff type, 7 and 8, so the picture shows two unlike rows.
    reply(kShiftsOf1, QJsonArray{shift("s-1", 9, 17, 7), shift("s-2", 12, 20, 8)});
    openClock();
    ASSERT_NE(waitForOverlay("ShiftSelectionView"), nullptr);
    EXPECT_EQ(labelText("ShiftSelectionViewTitle"), "Select Shift");
    picture("counter_clock_in_shift_choice");
}

// The only shift is taken without a picker, so the refusal is the first thing the user sees; the
// page then closes without a press.
TEST_F(ClockIOTest, AClockInTheServerRefusesSaysSo)
{
    reply(kShiftsOf1, QJsonArray{shift("s-1", 9, 17)});
    replyStatus(kShiftIn, 500);
    auto shown = openClock();
    EXPECT_EQ(alertText("FailedAlert"), "Clock in failed: the order server did not record it.");
    EXPECT_TRUE(closed(shown));
}

// ---- the greeting ----

struct GreetingCase {
    // A clock-in time with the salutation and the time text it must produce.
    int hour, minute;
    const char* salutation;
    const char* time;
};

class GreetingTest : public ClockIOTest, public ::testing::WithParamInterface<GreetingCase> {};

// The clock-in reply is a bare true and carries no time, so both the salutation and the time shown
// follow the wall clock. Pressing OK on the greeting must also close the page.
TEST_P(GreetingTest, TheClockInGreetingFollowsTheTimeOfDay)
{
    const GreetingCase& c = GetParam();
    wall.set(at(c.hour, c.minute));
    reply(kShiftsOf1, QJsonArray{shift("s-1", 9, 17)});
    reply(kShiftIn, QJsonValue(true));
    auto shown = openClock();
    ASSERT_NE(waitFor("ClockIOView"), nullptr);
    EXPECT_EQ(labelText("ClockIOSalutation"), c.salutation);
    EXPECT_EQ(labelText("ClockIOTimes"), c.time);
    ASSERT_TRUE(click("ClockIOViewOk"));
    EXPECT_TRUE(closed(shown));
}

// The two minutes on either side of the change: 11:59 is still morning and 12:00 is already
// afternoon, shown as 12:00 PM.
INSTANTIATE_TEST_SUITE_P(Noon, GreetingTest,
                         ::testing::Values(GreetingCase{11, 59, "Good morning!", "03/05/2026 11:59 AM"},
                                           GreetingCase{12, 0, "Good afternoon!", "03/05/2026 12:00 PM"}));

// Starts from the home page instead of building the page directly. Nobody is signed in beforehand,
// so the passcode alone decides who is clocked in: 2222 leads to Bo, and the request must carry
// his id 2.
TEST_F(ClockIOTest, TheHomeGridsClockInButtonOpensTheClockForWhoeverTypedTheirCode)
{
    // The grid's buttons come from the store's configuration, so this entry has to be there before
    // start().
    extra["posHomeSetting"] =
        QJsonArray{QJsonObject{{"id", 1}, {"typeId", 1}, {"x", 0}, {"y", 0}, {"color", "#42A5F5"}}};
    start();
    // An empty object holds no attendance, which the page takes as not clocked in, so it goes on
    // to the available shifts.
    reply("GET /v2/staff/shift/2", QJsonObject{});
    reply("GET /v2/staff/available-shifts/2", QJsonArray{shift("s-1", 9, 17)});
    reply(kShiftIn, QJsonValue(true));
    wall.set(at(9, 0));
    ASSERT_TRUE(click("homeButton_clockin"));
    ASSERT_TRUE(gatetest::gateAsks(*window));
    typePasscode("2222");
    ASSERT_TRUE(waitForCall(kShiftIn));
    EXPECT_EQ(lastBody(kShiftIn), (QJsonObject{{"staffID", 2}, {"shiftID", "s-1"}}));
    ASSERT_NE(waitFor("ClockIOView"), nullptr);
    EXPECT_EQ(labelText("ClockIOGreeting"), "Welcome, Bo Brown");
    picture("counter_clock_in_greeting");
}

// ---- open orders at clock-out ----

struct HandoverCase {
    // One way through the open-order questions: the presses, the colleague who gets the orders and
    // whether the clock-out is sent at all. `transferTo` is empty when it goes out without a
    // handover.
    const char* what;
    QStringList presses;  // after the first question: the buttons pressed, in order
    std::optional<int> transferTo;
    bool sent;
};

class HandoverTest : public ClockIOTest, public ::testing::WithParamInterface<HandoverCase> {};

TEST_P(HandoverTest, OpenOrdersGoToAClockedInColleagueOrStay)
{
    const HandoverCase& c = GetParam();
    // The attendance has no shift, so no early or overtime question comes before the one about the
    // orders.
    reply(kShiftOf1, QJsonObject{{"attendance", QJsonObject{{"id", "a-1"}, {"start", "2026-03-05T09:00:00"}}}});
    using timeclocktest::orderRow;
    // o-1 and o-4 make up the 2 in the message: o-2 is already paid and o-3 belongs to Bo.
    reply(kOrders,
          QJsonArray{orderRow("o-1", "Anne", "open"), orderRow("o-2", "Anne", "paid"), orderRow("o-3", "Bo", "open"),
                     orderRow("o-4", "Anne", "open"), orderRow("", "Anne", "open")});
    // Anne stands in the middle of the list on purpose. Leaving her out moves Cy from place 2 to
    // option 1, so an option number must be matched to the filtered list to reach staff id 3.
    reply("GET /v2/staff/clocked-in",
          QJsonObject{{"staffs", QJsonArray{QJsonObject{{"staffName", "Bo"}, {"staffId", 2}},
                                            QJsonObject{{"staffName", "Anne"}, {"staffId", 1}},
                                            QJsonObject{{"staffName", "Cy"}, {"staffId", 3}}}}});
    auto shown = openClock();
    ASSERT_NE(waitForOverlay("NoticeDialog"), nullptr) << c.what;
    EXPECT_EQ(labelText("NoticeDialogTitle"), "Open Orders");
    EXPECT_EQ(labelText("NoticeDialogMessage"),
              "You have 2 open order(s). Hand them over to a colleague who is clocked in?");
    // The orders from the clock-in to a day ahead.
    EXPECT_EQ(lastQuery(kOrders), "start=2026-03-05T09:00:00.000&end=2026-03-06T17:05:00.000&search=") << c.what;
    // The prefix of the button's name tells which overlay it belongs to, so one list can lead
    // through both the notices and the picker.
    for (const QString& press : c.presses) {
        if (press.startsWith("SelectionDialog")) {
            auto* picker = qobject_cast<SelectionDialog*>(waitForOverlay("SelectionDialog"));
            ASSERT_NE(picker, nullptr) << c.what;
            EXPECT_EQ(labelText("SelectionDialogTitle"), "Hand Orders To");
            // Only the others who are clocked in, in the server's order.
            EXPECT_NE(picker->findChild<QWidget*>("SelectionDialogOption_1"), nullptr);
            EXPECT_EQ(picker->findChild<QWidget*>("SelectionDialogOption_2"), nullptr) << c.what;
            ASSERT_TRUE(answer("SelectionDialog", press)) << c.what;
        } else {
            ASSERT_TRUE(answer("NoticeDialog", press)) << c.what;
        }
    }
    if (!c.sent) {
        ASSERT_TRUE(closed(shown)) << c.what;
        EXPECT_EQ(count(kShiftOut), 0) << c.what;
        return;
    }
    ASSERT_TRUE(waitForCall(kShiftOut)) << c.what;
    QJsonObject expected = body("clock out");
    // The key is added only for a handover. As the whole body is compared, the case without one
    // also proves that the key is absent.
    if (c.transferTo) expected["transferOrdersToStaffID"] = *c.transferTo;
    EXPECT_EQ(lastBody(kShiftOut), expected) << c.what;
}

// The first No brings a second notice. Yes there clocks out and leaves the orders where they are;
// No there gives up the clock-out, as closing the picker does.
INSTANTIATE_TEST_SUITE_P(
    Answers, HandoverTest,
    ::testing::Values(
        HandoverCase{"Yes, then Cy",
                     {"NoticeDialogConfirmButton", "SelectionDialogOption_1", "SelectionDialogOkButton"},
                     3,
                     true},
        HandoverCase{"Yes, then the picker closed",
                     {"NoticeDialogConfirmButton", "SelectionDialogCloseButton"},
                     std::nullopt,
                     false},
        HandoverCase{"No, then No", {"NoticeDialogCancelButton", "NoticeDialogCancelButton"}, std::nullopt, false},
        HandoverCase{"No, then Yes", {"NoticeDialogCancelButton", "NoticeDialogConfirmButton"}, std::nullopt, true}));

// ---- printing at clock-out ----

class ClockOutPrintTest : public ClockIOTest, public ::testing::WithParamInterface<bool> {};

// Runs once with the setting and once without. The print reply is registered both times, so the
// setting alone makes the difference.
TEST_P(ClockOutPrintTest, TheClockOutReportPrintsOnlyWhenTheStoreAsksForIt)
{
    const bool asked = GetParam();
    if (asked) extra["clockInOutSettings"] = QJsonObject{{"printReportAtClockOut", true}};
    useReportPrinterByServer();
    reply(kShiftOf1, QJsonObject{{"attendance", QJsonObject{{"id", "a-1"}, {"start", "2026-03-05T09:00:00"}}}});
    reply("POST /v3/print/attendance", QJsonValue(true));
    openClock();
    // The print request is awaited before it is counted, so the check does not depend on whether
    // it or the greeting comes first.
    if (asked) {
        ASSERT_TRUE(waitForCall("POST /v3/print/attendance"));
    }
    ASSERT_NE(waitFor("ClockIOView"), nullptr);
    EXPECT_EQ(count("POST /v3/print/attendance"), asked ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Setting, ClockOutPrintTest, ::testing::Bool());
