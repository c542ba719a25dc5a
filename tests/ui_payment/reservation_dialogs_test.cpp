/*
 * Drives the two reservation dialogs in a POS window with a loopback order server behind them and
 * the clock held at May 17, 2025, 15:30. A test first fills `answers` with the lists the server is
 * to give, then shows a dialog, waits for its rows, and taps them by object name. The `Shown`
 * record tells whether the dialog closed and which ids it returned. The handler also records every
 * reservation request in `paths`, so that a test can check which day or order was asked for.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <QCalendarWidget>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

#include "ui/general/landscape_pos/pages/payment_page/dialog/reservation_dialogs.h"
#include "ui/loopback_ui_test.h"
#include "utils/date_time.h"

namespace {

DateTime local(int y, int m, int d)
{
    // The result is dereferenced unchecked, so the parts must form a real calendar day.
    return *DateTime::fromParts(y, m, d);
}
QByteArray secondsOf(int y, int m, int d)
{
    // The division drops the fraction of a second: 1747440000000000 microseconds become
    // 1747440000, the form the range path carries.
    return QByteArray::number(local(y, m, d).microsecondsSinceEpoch() / 1000000);
}

QByteArray reservation(const char* id, const char* name, double deposit, const char* status = "new")
{
    // The texts go into the JSON unescaped, so an id or name must hold no quote, backslash or
    // percent marker such as %3, which a later `arg` would fill. The number keeps its short form:
    // 10.5 stays 10.5 and 25 stays 25. The reservation time is the same for every row, even one
    // served under another day, because the day is picked by the request path alone.
    return QStringLiteral(
               R"({"id":"%1","name":"%2","deposit":%3,"status":"%4","reservationTime":"2025-05-17T19:00:00"})")
        .arg(QString::fromLatin1(id), QString::fromUtf8(name))
        .arg(deposit)
        .arg(QString::fromLatin1(status))
        .toUtf8();
}

class ReservationDialogsTest : public LoopbackUiTest {
protected:
    void SetUp() override
    {
        LoopbackUiTest::SetUp();
        // Set before the window opens, so that whatever is built from here on sees the fixed day.
        // The clock is a member passed by address, which is why TearDown has to take it out again
        // before the fixture is destroyed.
        Clock::setCurrent(&clock);
        // Day lists by the day's first second; anything else of the reservation family by path.
        server.setHandler([this](const FakeOrderServer::Request& r) -> std::optional<FakeOrderServer::Answer> {
            if (r.rawPath.startsWith("/v2/reservation/")) {
                // The record keeps the whole target with its query, while the lookup below uses
                // the bare path. Keys of `answers` therefore carry no "?query_period=day", but the
                // texts given to waitForRequest do.
                paths.append(r.target());
                const auto answer = answers.constFind(r.rawPath);
                if (answer != answers.constEnd()) return *answer;
                // A day or order without a prepared answer counts as one with no reservations, not
                // as an error.
                return FakeOrderServer::Answer::json(200, "[]");
            }
            return std::nullopt;
        });
        // One plain page is enough: the dialogs only need its context, which contextOfHome
        // fetches.
        std::vector<RouteEntry> routes{{QStringLiteral("/"),
                                        QStringLiteral("HomeRoute"),
                                        [](const RouteInfo&, const PageContext& c) -> Page* { return new Page(c); },
                                        {},
                                        true}};
        openWindow<RoleWindow>(Role::Pos, QSizeF(2048, 1536), routes, overlayUiFeedback);
    }
    void TearDown() override
    {
        LoopbackUiTest::TearDown();
        Clock::setCurrent(nullptr);
    }

    // Call it before the dialog asks for that day. The rows are finished JSON objects that are
    // joined into an array here; a second call for the same day replaces the first.
    void answerDay(int y, int m, int d, const QList<QByteArray>& rows)
    {
        answers.insert("/v2/reservation/range/" + secondsOf(y, m, d),
                       FakeOrderServer::Answer::json(200, "[" + rows.join(',') + "]"));
    }

    PageContext contextOfHome() const { return window->findChild<Page*>()->context(); }

    static QString row(const char* id)
    {
        return QString::fromLatin1(ReservationSelectList::kRowPrefix) + QString::fromLatin1(id);
    }
    // The row once the list drawn after the last change shows it.
    QWidget* rowOf(const char* id) { return waitFor(row(id)); }
    // Clicks the row, then waits until its "chosen" property has the wanted value. The row is
    // looked up afresh on every poll, so a redraw that replaces the row widgets leaves no stale
    // pointer behind.
    bool tapRow(const char* id, bool chosenAfter)
    {
        if (!click(row(id))) return false;
        return testutil::waitUntil([&] {
            auto* w = find(row(id));
            return w && w->isVisible() && w->property("chosen").toBool() == chosenAfter;
        });
    }
    // Gives the ids in the order of the widget tree, with the name prefix cut off. Hidden rows are
    // skipped.
    QStringList listedIds() const
    {
        QStringList ids;
        for (auto* w : window->findChildren<QWidget*>()) {
            if (w->isVisible() && w->objectName().startsWith(QString::fromLatin1(ReservationSelectList::kRowPrefix)))
                ids.append(w->objectName().mid(int(qstrlen(ReservationSelectList::kRowPrefix))));
        }
        return ids;
    }
    // Presses a button of the dialog directly: the client's failure toast may lie above it.
    bool press(const QString& name)
    {
        // True means only that a visible button got the click. A disabled button also gives true,
        // and the test of the failed lists relies on that.
        auto* button = find<QPushButton>(name);
        if (!button || !button->isVisible()) return false;
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
        return true;
    }
    // The shown dialog closed, and gone: its day and lists go with it.
    bool waitClosed(const std::shared_ptr<Shown>& shown, QPointer<Overlay> dialog)
    {
        return testutil::waitUntil([&] {
            // Objects given to deleteLater are freed by a deferred event that a nested wait may
            // not deliver, so it is pushed through here. The QPointer turns null once the dialog
            // is really destroyed.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return shown->closed && !dialog;
        });
    }
    // Compares the exact target, query included, against everything recorded since the last
    // `paths.clear()`.
    bool waitForRequest(const QByteArray& target)
    {
        return testutil::waitUntil([&] { return paths.contains(target); });
    }

    // The time is mid-afternoon on purpose of the check: the dialog must still ask for the day by
    // its first second, not by the current time.
    FixedClock clock{*DateTime::fromParts(2025, 5, 17, 15, 30)};
    // Keyed by path without the query; inserting under the same path replaces the answer.
    QHash<QByteArray, FakeOrderServer::Answer> answers;
    QList<QByteArray> paths;
};

TEST_F(ReservationDialogsTest, SelectListsOnlyUnusedDepositsOfTheDayAndReturnsThemInTheOrderChosen)
{
    // Five rows go in and two may come out: "z0" has no deposit, "c1" is cancelled and "d1" is
    // completed.
    answerDay(
        2025, 5, 17,
        {reservation("aaaa-1111-bbbb", "Ann", 25), reservation("b2", "Bob", 10.5), reservation("z0", "No deposit", 0),
         reservation("c1", "Cancelled", 5, "cancelled"), reservation("d1", "Done", 5, "completed")});
    struct Case {
        const char* what;
        QList<const char*> taps;
        QStringList result;
    };
    // The result follows the order of the taps, not that of the list. In the last case the second
    // tap on the first row takes it out again, which leaves only "b2".
    const QList<Case> cases{
        {"A then B", {"aaaa-1111-bbbb", "b2"}, {"aaaa-1111-bbbb", "b2"}},
        {"B then A", {"b2", "aaaa-1111-bbbb"}, {"b2", "aaaa-1111-bbbb"}},
        {"A, B, A again", {"aaaa-1111-bbbb", "b2", "aaaa-1111-bbbb"}, {"b2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this, the request of the previous case would satisfy waitForRequest at once.
        paths.clear();
        QPointer<Overlay> dialog = new SelectReservationDialog(contextOfHome());
        auto shown = show(dialog);
        ASSERT_TRUE(waitForOverlay(QStringLiteral("SelectReservationDialog")));
        ASSERT_TRUE(waitForRequest("/v2/reservation/range/" + secondsOf(2025, 5, 17) + "?query_period=day"));
        ASSERT_TRUE(rowOf("b2"));
        EXPECT_EQ(listedIds(), (QStringList{"aaaa-1111-bbbb", "b2"}));
        EXPECT_EQ(find<QPushButton>(QStringLiteral("ReservationDateLabel"))->text(), "May 17, 2025");
        // The short id, the name and the money text of the deposit.
        QStringList cells;
        for (auto* label : rowOf("aaaa-1111-bbbb")->findChildren<QLabel*>()) cells.append(label->text());
        // For the id "aaaa-1111-bbbb" the cell shows eight characters in capitals without the
        // dash, and the deposit 25 is shown with two decimals.
        EXPECT_EQ(cells, (QStringList{"AAAA1111", "Ann", "$25.00"}));

        auto* done = find<QPushButton>(QStringLiteral("ReservationDoneButton"));
        ASSERT_TRUE(done);
        EXPECT_FALSE(done->isEnabled());
        for (const char* id : c.taps) {
            // Read before the tap, so one loop serves both choosing and taking back: the third tap
            // of the last case starts from true and expects false.
            const bool wasChosen = find(row(id))->property("chosen").toBool();
            ASSERT_TRUE(tapRow(id, !wasChosen)) << id;
        }
        // Every case ends with at least one row chosen, so the button must be enabled now.
        EXPECT_TRUE(find<QPushButton>(QStringLiteral("ReservationDoneButton"))->isEnabled());
        ASSERT_TRUE(press(QStringLiteral("ReservationDoneButton")));
        ASSERT_TRUE(waitClosed(shown, dialog));
        ASSERT_TRUE(shown->result.has_value());
        EXPECT_EQ(shown->result->toStringList(), c.result);
    }
}

TEST_F(ReservationDialogsTest, ChoicesStayAcrossDaysAndEachOpeningStartsAtToday)
{
    answerDay(2025, 5, 17, {reservation("a1", "Ann", 25)});
    answerDay(2025, 5, 18, {reservation("c3", "Cy", 40)});
    QPointer<Overlay> dialog = new SelectReservationDialog(contextOfHome());
    auto shown = show(dialog);
    ASSERT_TRUE(rowOf("a1"));
    ASSERT_TRUE(tapRow("a1", true));
    ASSERT_TRUE(click(QStringLiteral("ReservationNextDayButton")));
    ASSERT_TRUE(waitForRequest("/v2/reservation/range/" + secondsOf(2025, 5, 18) + "?query_period=day"));
    ASSERT_TRUE(rowOf("c3"));
    EXPECT_EQ(find<QPushButton>(QStringLiteral("ReservationDateLabel"))->text(), "May 18, 2025");
    ASSERT_TRUE(tapRow("c3", true));
    // Back to the first day: its row is still chosen.
    ASSERT_TRUE(click(QStringLiteral("ReservationPreviousDayButton")));
    // Polled rather than checked once, since the list of the first day may have to be fetched and
    // drawn again before its row is there.
    ASSERT_TRUE(testutil::waitUntil([&] {
        auto* w = find(row("a1"));
        return w && w->isVisible() && w->property("chosen").toBool();
    }));
    ASSERT_TRUE(click(QStringLiteral("ReservationNextDayButton")));
    ASSERT_TRUE(rowOf("c3"));
    ASSERT_TRUE(press(QStringLiteral("ReservationDoneButton")));
    ASSERT_TRUE(waitClosed(shown, dialog));
    // "a1" comes back although the dialog was closed on the day of "c3": choices of days not on
    // show are kept, in the order they were made.
    EXPECT_EQ(shown->result->toStringList(), (QStringList{"a1", "c3"}));

    // The day was the dialog's own: the next opening is at today again.
    auto again = show(new SelectReservationDialog(contextOfHome()));
    ASSERT_TRUE(rowOf("a1"));
    EXPECT_EQ(find<QPushButton>(QStringLiteral("ReservationDateLabel"))->text(), "May 17, 2025");
    // The choices belonged to the first dialog too, so the same row starts unchosen.
    EXPECT_FALSE(find(row("a1"))->property("chosen").toBool());
    ASSERT_TRUE(press(QStringLiteral("ReservationDialogCloseButton")));
    ASSERT_TRUE(testutil::waitUntil([&] { return again->closed; }));
    // Leaving by the close button gives no result at all, which a caller can tell apart from a
    // list of ids.
    EXPECT_FALSE(again->result.has_value());
}

TEST_F(ReservationDialogsTest, CalendarIsBoundedWhileTheArrowsAreNot)
{
    auto shown = show(new SelectReservationDialog(contextOfHome()));
    ASSERT_TRUE(waitForOverlay(QStringLiteral("SelectReservationDialog")));
    ASSERT_TRUE(click(QStringLiteral("ReservationDateLabel")));
    auto* calendar = waitFor<QCalendarWidget>(QStringLiteral("ReservationCalendar"));
    ASSERT_TRUE(calendar);
    EXPECT_EQ(calendar->selectedDate(), QDate(2025, 5, 17));
    EXPECT_EQ(calendar->minimumDate(), QDate(2000, 1, 1));
    EXPECT_EQ(calendar->maximumDate(), QDate(2100, 12, 31));
    screenshot(QStringLiteral("reservation_dialogs_calendar"));

    // A day chosen in the calendar: the first day it offers, then one step before it.
    calendar->setSelectedDate(QDate(2000, 1, 1));
    // Setting the date by code does not raise `clicked`, which Qt sends for a mouse click, so the
    // signal is emitted by hand.
    emit calendar->clicked(QDate(2000, 1, 1));
    ASSERT_TRUE(testutil::waitUntil([&] { return !calendar->isVisible(); }));
    ASSERT_TRUE(waitForRequest("/v2/reservation/range/" + secondsOf(2000, 1, 1) + "?query_period=day"));
    // The day of the month is padded to two digits.
    EXPECT_EQ(find<QPushButton>(QStringLiteral("ReservationDateLabel"))->text(), "January 01, 2000");
    ASSERT_TRUE(click(QStringLiteral("ReservationPreviousDayButton")));
    // The arrow steps from January 1, 2000 to December 31, 1999, a day below the calendar's
    // minimum, and the dialog asks for it like any other.
    ASSERT_TRUE(waitForRequest("/v2/reservation/range/" + secondsOf(1999, 12, 31) + "?query_period=day"));
    EXPECT_EQ(find<QPushButton>(QStringLiteral("ReservationDateLabel"))->text(), "December 31, 1999");
    // No answer was prepared for this day, so the handler's empty array leads to the empty-list
    // text.
    ASSERT_TRUE(waitFor(QStringLiteral("ReservationListEmpty")));
    EXPECT_FALSE(find<QPushButton>(QStringLiteral("ReservationDoneButton"))->isEnabled());
}

TEST_F(ReservationDialogsTest, UnassignListsTheOrdersReservationsAndReturnsThoseChosen)
{
    answers.insert(
        "/v2/reservation/order/o-7",
        FakeOrderServer::Answer::json(200, "[" + reservation("e5e5-f6", "Eve Long-Named Guest Of Honour", 30) + "," +
                                               reservation("g7", "Gus", 12.25) + "]"));
    auto shown = show(new UnassignReservationDialog(contextOfHome(), QStringLiteral("o-7")));
    ASSERT_TRUE(waitForOverlay(QStringLiteral("UnassignReservationDialog")));
    ASSERT_TRUE(rowOf("g7"));
    // An exact match, so the order's list is asked for without a query.
    EXPECT_TRUE(paths.contains("/v2/reservation/order/o-7"));
    EXPECT_EQ(listedIds(), (QStringList{"e5e5-f6", "g7"}));
    EXPECT_FALSE(find<QPushButton>(QStringLiteral("ReservationRemoveButton"))->isEnabled());
    ASSERT_TRUE(tapRow("g7", true));
    ASSERT_TRUE(tapRow("e5e5-f6", true));
    screenshot(QStringLiteral("reservation_dialogs_unassign"));
    ASSERT_TRUE(press(QStringLiteral("ReservationRemoveButton")));
    ASSERT_TRUE(testutil::waitUntil([&] { return shown->closed; }));
    // "g7" was tapped first and so comes first, though it is listed second.
    EXPECT_EQ(shown->result->toStringList(), (QStringList{"g7", "e5e5-f6"}));
}

TEST_F(ReservationDialogsTest, FailedAndRefusedListsLeaveNothingToChoose)
{
    struct Case {
        const char* what;
        FakeOrderServer::Answer answer;
        QString shows;
    };
    const QList<Case> cases{
        // The client raises statuses outside 2xx; another 2xx than 200 is an empty list.
        {"server error", FakeOrderServer::Answer::json(500, "{}"), QStringLiteral("LoadStateFailedText")},
        {"accepted, not answered", FakeOrderServer::Answer::json(202, "[]"), QStringLiteral("ReservationListEmpty")},
        {"connection dropped", FakeOrderServer::Answer::drop(), QStringLiteral("LoadStateFailedText")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case overwrites the answer of the one before under the same path.
        answers.insert("/v2/reservation/order/o-9", c.answer);
        QPointer<Overlay> dialog = new UnassignReservationDialog(contextOfHome(), QStringLiteral("o-9"));
        auto shown = show(dialog);
        ASSERT_TRUE(waitFor(c.shows, 10000));
        EXPECT_FALSE(find<QPushButton>(QStringLiteral("ReservationRemoveButton"))->isEnabled());
        // A press of the disabled button closes nothing.
        ASSERT_TRUE(press(QStringLiteral("ReservationRemoveButton")));
        // Lets queued events run first; a close that was merely posted would otherwise go
        // unnoticed by the next check.
        QCoreApplication::processEvents();
        EXPECT_FALSE(shown->closed);
        ASSERT_TRUE(press(QStringLiteral("ReservationDialogCloseButton")));
        // The old dialog has to be gone before the next case, whose widgets bear the same names.
        ASSERT_TRUE(waitClosed(shown, dialog));
        EXPECT_FALSE(shown->result.has_value());
    }
}

TEST_F(ReservationDialogsTest, AReservationWithoutAnIdCannotBeChosen)
{
    answers.insert("/v2/reservation/order/o-8",
                   FakeOrderServer::Answer::json(
                       200, R"([{"name":"Walk-in","deposit":15,"reservationTime":"2025-05-17T19:00:00"}])"));
    auto shown = show(new UnassignReservationDialog(contextOfHome(), QStringLiteral("o-8")));
    // With no id in the JSON the row's name is the bare prefix, which is what `row("")` builds.
    auto* nameless = waitFor(row(""));
    ASSERT_TRUE(nameless);
    ASSERT_TRUE(click(row("")));
    // There is no change to wait for here, so pending events are run before checking that nothing
    // was chosen.
    QCoreApplication::processEvents();
    EXPECT_FALSE(find(row(""))->property("chosen").toBool());
    EXPECT_FALSE(find<QPushButton>(QStringLiteral("ReservationRemoveButton"))->isEnabled());
}

TEST_F(ReservationDialogsTest, SelectDialogScreenshot)
{
    // The rows vary what the layout has to hold: a dashed id, a long accented name, and deposits
    // of two and three digits.
    answerDay(2025, 5, 17,
              {reservation("a1b2-c3d4-e5", "Ann Lee", 25), reservation("b2", "Bob Marsh", 10.5),
               reservation("c3", "Carla Jiménez-Rodríguez de la Fuente", 100)});
    auto shown = show(new SelectReservationDialog(contextOfHome()));
    ASSERT_TRUE(rowOf("c3"));
    ASSERT_TRUE(tapRow("b2", true));
    screenshot(QStringLiteral("reservation_dialogs_select"));
}

}  // namespace
