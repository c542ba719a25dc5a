/*
 * Exercises the number, time and date pickers, the overlay placement they hang on, the flex box
 * and panel painting, and a few small dialogs. Dialogs are opened through the fixture's show,
 * worked by taps on object names, and their answer is read from shown->result once waitClosed
 * reports them gone. The date tests swap the UI clock for a hand-moved one, so now is known to the
 * minute, and the anchored tests add helpers that measure widgets in window coordinates. The
 * layout and painting tests need no window: they call static functions and compare the returned
 * geometry or pixels.
 */
#include <gtest/gtest.h>

#include <QCalendarWidget>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QTableView>

#include "controls_fixture.h"
#include "support/manual_event_clock.h"
#include "ui/general/landscape_pos/widgets/flexbox/flex_box.h"
#include "ui/general/landscape_pos/widgets/pickers/number_picker.h"
#include "ui/general/landscape_pos/widgets/pickers/time_picker.h"
#include "ui/general/landscape_pos/widgets/rounded_panel.h"
#include "ui/general/tablet_order/widgets/primary_color_button.h"
#include "ui/general/tablet_order/widgets/tables/enter_guest_number.h"
#include "ui/kit/ui_clock.h"
#include "ui/shared_widgets/custom_dropdown_overlay.h"
#include "ui/shared_widgets/exit_warning_view.h"
#include "ui/shared_widgets/layout_helpers.h"
#include "ui/shared_widgets/pickers/date_picker.h"
#include "utils/screen_scaling.h"

namespace {

class PickersTest : public ControlsTest {};

TEST_F(PickersTest, NumberPickerPagesOfSixteen)
{
    // The two last fields pin the page borders. For 2..99 there are 98 numbers: six full pages
    // take 96 of them, up to 97, so the seventh page starts at 98.
    struct Case {
        int first, last;
        int count, pages;
        int lastOnFirstPage, firstOnLastPage;
    };
    // The last two ranges cover a page that is not full (0..5) and one that is exactly full
    // (1..16), which must not be followed by an empty second page.
    for (const auto& c :
         {Case{1, 24, 24, 2, 16, 17}, Case{2, 99, 98, 7, 17, 98}, Case{0, 5, 6, 1, 5, 0}, Case{1, 16, 16, 1, 16, 1}}) {
        SCOPED_TRACE(testing::Message() << c.first << ".." << c.last);
        const auto pages = NumberPicker::pages(c.first, c.last);
        EXPECT_EQ(NumberPicker::numbers(c.first, c.last).size(), c.count);
        EXPECT_EQ(NumberPicker::numbers(c.first, c.last).front(), c.first);
        EXPECT_EQ(NumberPicker::numbers(c.first, c.last).back(), c.last);
        // Asserted, not just expected, because front() and back() below may only be called on a
        // list that has elements; the expected page counts are at least one.
        ASSERT_EQ(pages.size(), c.pages);
        EXPECT_EQ(pages.front().back(), c.lastOnFirstPage);
        EXPECT_EQ(pages.back().front(), c.firstOnLastPage);
    }
}

TEST_F(PickersTest, NumberPickerPagesAndClosesWithTheTappedNumber)
{
    auto* picker = show(new NumberPicker(context(), QStringLiteral("Guests"), 1, 24));
    EXPECT_EQ(picker->page(), 0);
    // Previous on the first page and, below, a second next on the last page leave the page where
    // it is: 1..24 has two pages, so the index stays between 0 and 1.
    ASSERT_TRUE(tap(picker, QStringLiteral("NumberPickerPrevButton")));
    EXPECT_EQ(picker->page(), 0);
    ASSERT_TRUE(tap(picker, QStringLiteral("NumberPickerNextButton")));
    ASSERT_TRUE(tap(picker, QStringLiteral("NumberPickerNextButton")));
    EXPECT_EQ(picker->page(), 1);
    // 20 belongs to the second page, which holds 17 to 24, so the paging above has to come first.
    ASSERT_TRUE(tap(picker, QStringLiteral("NumberPicketButton_20")));
    ASSERT_TRUE(waitClosed());
    // The dialog closes with the tapped number as an int, not as its text.
    EXPECT_EQ(shown->result, QVariant(20));
}

// The dial keeps a 24-hour time but shows it as 1 to 12 with a period. Choosing an hour or minute
// on an empty dial fills in the rest with zeros and AM, while the period alone is not enough to
// make a time.
TEST_F(PickersTest, TimePickerTwelveHourDial)
{
    const QDateTime at1305(QDate(2026, 3, 4), QTime(13, 5));
    const QDateTime midnight(QDate(2026, 3, 4), QTime(0, 40));
    struct Case {
        const char* what;
        std::optional<QDateTime> initial;
        std::function<void(ThreeSectionTimePicker&)> act;
        QString hourShown, minuteShown, period;
        // No value here means that the callback must not have been called at all.
        std::optional<QTime> reported;
    };
    // Twelve is the special hour: 12 with AM is hour 0, so 00:30 shows as 12:30 AM, and 12 with PM
    // stays hour 12 instead of becoming 24. Toggling the period moves the time by twelve hours and
    // keeps the minute, 13:05 to 1:05.
    const QList<Case> cases{
        {"no initial time: a minute first", std::nullopt, [](auto& p) { p.chooseMinute(30); }, "12", "30", "AM",
         QTime(0, 30)},
        {"no initial time: an hour first", std::nullopt, [](auto& p) { p.chooseHour(7); }, "7", "00", "AM",
         QTime(7, 0)},
        {"no initial time: the period alone reports nothing", std::nullopt, [](auto& p) { p.togglePeriod(); }, "", "",
         "PM", std::nullopt},
        {"13:05 to the morning", at1305, [](auto& p) { p.togglePeriod(); }, "1", "05", "AM", QTime(1, 5)},
        {"12 PM is noon", at1305, [](auto& p) { p.chooseHour(12); }, "12", "05", "PM", QTime(12, 5)},
        {"00:40 shows 12 AM", midnight, [](auto& p) { p.chooseMinute(41); }, "12", "41", "AM", QTime(0, 41)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Declared inside the loop so that a time reported in one case cannot pass for the next,
        // and before the picker, whose callback writes to it by reference.
        std::optional<QTime> reported;
        // The picker is a local with a parent. It is destroyed at the end of the round, which
        // takes it out of the window's children, so the window does not delete it a second time.
        ThreeSectionTimePicker picker([&](QTime t) { reported = t; }, 34, 1, c.initial, window.get());
        c.act(picker);
        // Lets anything the change has queued run before the texts are read.
        QCoreApplication::processEvents();
        EXPECT_EQ(picker.findChild<QComboBox*>(QStringLiteral("ThreeSectionTimePickerHour"))->currentText(),
                  c.hourShown);
        EXPECT_EQ(picker.findChild<QComboBox*>(QStringLiteral("ThreeSectionTimePickerMinute"))->currentText(),
                  c.minuteShown);
        EXPECT_EQ(picker.findChild<QAbstractButton*>(QStringLiteral("ThreeSectionTimePickerPeriod"))->text(), c.period);
        EXPECT_EQ(reported, c.reported);
    }
    // The period button itself switches.
    std::optional<QTime> reported;
    ThreeSectionTimePicker picker([&](QTime t) { reported = t; }, 34, 1, at1305, window.get());
    // The cases above call the picker's methods directly; this one goes through a mouse click, for
    // which the picker is shown first.
    picker.show();
    ASSERT_TRUE(tap(&picker, QStringLiteral("ThreeSectionTimePickerPeriod")));
    EXPECT_EQ(reported, QTime(1, 5));
}

// Date picker tests under a clock that moves only when told to. The picker caps dates at now, so
// expected values can be exact only while time stands still.
class DatePickerTest : public ControlsTest {
protected:
    void SetUp() override
    {
        ControlsTest::SetUp();
        // Puts now at 15:30 on 20 May 2026 local time. The latest date of the calendar and the
        // results of the arrows below follow from it.
        clock->jump(QDateTime(QDate(2026, 5, 20), QTime(15, 30)).toMSecsSinceEpoch());
        setUiClock(clock);
    }
    void TearDown() override
    {
        // The UI clock is set through a free function and so is not tied to this fixture; it is
        // cleared here so that the manual clock does not stay in use after the test.
        setUiClock(nullptr);
        ControlsTest::TearDown();
    }
    // Read anew at each call, so after a jump it gives the moved time. Expectations that use it
    // have to be checked before the clock moves again.
    QDateTime now() const { return QDateTime::fromMSecsSinceEpoch(clock->nowMs()); }
    std::shared_ptr<ManualEventClock> clock = std::make_shared<ManualEventClock>();
};

TEST_F(DatePickerTest, ArrowsStepADayWithinTheBounds)
{
    PopOverDatePickerOptions arrows;
    arrows.showArrowNavigation = true;
    const QDateTime first(QDate(2026, 1, 1), QTime(0, 0));
    QList<std::optional<QDateTime>> calls;
    // Builds a picker whose reports are appended to calls. The callback outlives this lambda, but
    // it refers only to calls, which belongs to the test and is declared before the picker that
    // uses it.
    auto make = [&](std::optional<QDateTime> initial, std::optional<QDateTime> minDate) {
        PopOverDatePickerOptions o = arrows;
        o.minDate = minDate;
        return new PopOverDatePicker(
            initial, [&](std::optional<QDateTime> d) { calls << d; }, o, window.get());
    };

    // No date, no bounds: forward is capped at now; back is yesterday at this time.
    std::unique_ptr<PopOverDatePicker> picker(make(std::nullopt, std::nullopt));
    // With no date the step starts from now. Tomorrow lies past the cap, so now itself is
    // reported; the step back then gives 19 May at 15:30, with the time of day kept.
    picker->addDaysClick(1);
    picker->addDaysClick(-1);
    EXPECT_EQ(calls, (QList<std::optional<QDateTime>>{now(), now().addDays(-1)}));
    EXPECT_EQ(picker->shownText(), QStringLiteral("5/19/2026"));

    // At the first day, back calls nothing.
    calls.clear();
    // The date equals the lower bound, so a day back would fall below it. The click must be
    // swallowed entirely, without even repeating the current date.
    picker.reset(make(first, first));
    picker->show();
    ASSERT_TRUE(tap(picker.get(), QStringLiteral("PopOverDatePickerBack")));
    EXPECT_TRUE(calls.isEmpty());

    // At now, forward keeps selecting the moving now.
    calls.clear();
    picker.reset(make(now(), std::nullopt));
    // The picker holds 15:30 while now becomes 15:31. A day forward is capped at the new now, so
    // the value still moves by the minute that has passed; the next round does the same with
    // 15:32.
    clock->jump(60'000);
    picker->addDaysClick(1);
    EXPECT_EQ(calls, (QList<std::optional<QDateTime>>{now()}));
    clock->jump(60'000);
    picker->addDaysClick(1);
    EXPECT_EQ(calls.size(), 2);
    EXPECT_EQ(calls.back(), now());
}

TEST_F(DatePickerTest, CalendarPicksAndClears)
{
    PopOverDatePickerOptions o;
    o.showClearButton = true;
    QList<std::optional<QDateTime>> calls;
    PopOverDatePicker picker(
        QDateTime(QDate(2026, 5, 1), QTime(0, 0)), [&](auto d) { calls << d; }, o, window.get());
    picker.show();
    EXPECT_EQ(picker.shownText(), QStringLiteral("5/1/2026"));
    picker.openCalendar();
    ASSERT_TRUE(picker.isCalendarOpen());
    // No latest date was set in the options, yet the calendar ends at the clock's today.
    EXPECT_EQ(picker.calendar()->maximumDate(), QDate(2026, 5, 20));
    // Picking a day closes the calendar and reports that day at midnight, as the first of the two
    // recorded calls shows.
    picker.pick(QDate(2026, 5, 3));
    EXPECT_FALSE(picker.isCalendarOpen());
    EXPECT_EQ(picker.shownText(), QStringLiteral("5/3/2026"));
    picker.openCalendar();
    // The search starts at the calendar's parent, so it also covers what stands around the
    // calendar and not only what is inside it.
    auto* clear =
        picker.calendar()->parentWidget()->findChild<QAbstractButton*>(QStringLiteral("PopOverDatePickerClear"));
    ASSERT_TRUE(clear);
    QTest::mouseClick(clear, Qt::LeftButton, {}, clear->rect().center());
    // Clearing is reported as a call with no date, which differs from no call at all; the field
    // then falls back to its prompt.
    EXPECT_EQ(calls, (QList<std::optional<QDateTime>>{QDateTime(QDate(2026, 5, 3), QTime(0, 0)), std::nullopt}));
    EXPECT_EQ(picker.shownText(), QStringLiteral("Select Date"));
}

// Works out the rectangle of an anchored overlay from its size, its anchor and the window bounds,
// with no widget involved.
TEST(AnchoredPlacement, UnderTheAnchorAboveItOrClampedInside)
{
    const QRect window(0, 0, 1000, 800);
    struct Case {
        const char* what;
        QSize size;
        QRect anchor;
        QRect expected;
    };
    // The window is 1000 by 800 and the overlay mostly 300 by 200. An anchor ending at 600 leaves
    // exactly 200 below, which is enough; one ending at 740 does not, so the overlay goes to 700 -
    // 200 = 500. An anchor from 100 to 650 leaves 100 above and 150 below: neither fits, the
    // larger side wins and the top is pulled up to 800 - 200 = 600. Sideways, 900 + 300 passes the
    // edge, so the left becomes 700.
    const QList<Case> cases{
        {"room below: under it, left edges lined up", {300, 200}, {100, 100, 250, 40}, {100, 140, 300, 200}},
        {"exactly the room below stays below", {300, 200}, {100, 560, 250, 40}, {100, 600, 300, 200}},
        {"no room below: flipped above", {300, 200}, {100, 700, 250, 40}, {100, 500, 300, 200}},
        {"more room below than above: stays below, pushed up inside",
         {300, 200},
         {100, 100, 250, 550},
         {100, 600, 300, 200}},
        {"past the right edge: pulled in", {300, 200}, {900, 100, 80, 40}, {700, 140, 300, 200}},
        {"past the left edge: pulled in", {300, 200}, {-50, 100, 80, 40}, {0, 140, 300, 200}},
        {"larger than the window: the whole window", {1200, 900}, {100, 100, 80, 40}, {0, 0, 1000, 800}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Overlay::anchoredGeometry(c.size, c.anchor, window), c.expected);
    }
    // The left bound is now 50, so an anchor at 10 is pulled to 50 and not to 0.
    const QRect offset(50, 20, 1000, 800);
    EXPECT_EQ(Overlay::anchoredGeometry({300, 200}, {10, 100, 80, 40}, offset), QRect(50, 140, 300, 200))
        << "bounds need not start at the origin";
}

// Counts the presses a widget itself receives.
struct PressCounter : QObject {
    // An event filter sees events before the widget does, which lets the count be taken without
    // subclassing the widget.
    explicit PressCounter(QWidget* widget) { widget->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonPress) ++presses;
        // False passes the event on, so the watched widget still handles its press as usual.
        return false;
    }
    int presses = 0;
};

// The calendar and the drop-down open through the window's overlay host, hang under their field
// (or above it), follow it and close like every other overlay.
class AnchoredDropdownTest : public DatePickerTest {
protected:
    QWidget* page() const { return window->router().currentPage(); }
    // The rectangle in window coordinates, whatever the widget's parent is. Overlay and field have
    // different parents, so their own geometries could not be compared directly.
    QRect inWindow(const QWidget* widget) const { return {widget->mapTo(window.get(), QPoint(0, 0)), widget->size()}; }
    // The picker is a child of the current page, yet the tests delete it themselves, through a
    // unique_ptr or by hand; deleting a child removes it from its parent, so the two kinds of
    // ownership do not clash.
    PopOverDatePicker* picker(QPoint at, PopOverDatePickerOptions options = {})
    {
        auto* made = new PopOverDatePicker(
            QDateTime(QDate(2026, 5, 1), QTime(0, 0)), [this](auto d) { changes << d; }, options, page());
        made->move(at);
        made->show();
        return made;
    }
    static QWidget* fieldOf(PopOverDatePicker* picker)
    {
        return picker->findChild<QWidget*>(QStringLiteral("PopOverDatePickerField"));
    }
    // Looks only at the topmost overlay. It gives null when none is open and also when something
    // else lies on top of the calendar.
    Overlay* calendarOverlay() const
    {
        Overlay* top = window->overlays().top();
        return top && top->objectName() == QStringLiteral("PopOverDatePickerCalendar") ? top : nullptr;
    }
    // A tap at a point of the window, delivered to whatever is there as a real one would be.
    void tapAt(QPoint point) { QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, point); }
    // A button of the page, away from the fields, that counts its taps.
    QPushButton* pageButton()
    {
        auto* button = new QPushButton(QStringLiteral("Elsewhere"), page());
        button->setGeometry(1500, 1000, 200, 80);
        button->show();
        // The button is also the context of the connection, so the link ends with the button.
        QObject::connect(button, &QPushButton::clicked, button, [this] { ++pageTaps; });
        return button;
    }
    QPoint centreOf(const QWidget* widget) const { return inWindow(widget).center(); }
    int pageTaps = 0;
    QList<std::optional<QDateTime>> changes;
};

TEST_F(AnchoredDropdownTest, CalendarHangsUnderItsFieldAboveItOrInsideTheWindow)
{
    PopOverDatePickerOptions narrow;
    narrow.width = 100;
    struct Case {
        const char* what;
        QPoint at;
        PopOverDatePickerOptions options;
        std::function<QPoint(const QRect& field, const QSize& calendar)> expected;
    };
    // QRect::bottom() is the last row inside the rectangle, top + height - 1, so one more is the
    // first row under the field. Above the field no such correction is needed, as top() - height()
    // already ends the calendar one row before it. The third case uses a narrow field, so that the
    // field starts near the right edge while the wider calendar has to shift left.
    const QList<Case> cases{
        {"under the field", {100, 100}, {}, [](const QRect& f, const QSize&) { return f.bottomLeft() + QPoint(0, 1); }},
        {"above it near the bottom",
         {100, 1400},
         {},
         [](const QRect& f, const QSize& c) { return QPoint(f.left(), f.top() - c.height()); }},
        {"pulled in at the right edge",
         {1980, 100},
         narrow,
         [this](const QRect& f, const QSize& c) { return QPoint(window->width() - c.width(), f.bottom() + 1); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<PopOverDatePicker> p(picker(c.at, c.options));
        p->openCalendar();
        Overlay* calendar = calendarOverlay();
        ASSERT_TRUE(calendar) << "opened through the window's overlay host";
        EXPECT_EQ(calendar->placement(), Overlay::Placement::Anchored);
        // The calendar keeps its own size: the 100 wide field of the third case does not narrow
        // it.
        EXPECT_EQ(calendar->size(), QSize(300, 332));
        const QRect field = inWindow(fieldOf(p.get()));
        EXPECT_EQ(inWindow(calendar).topLeft(), c.expected(field, calendar->size()));
        EXPECT_TRUE(window->rect().contains(inWindow(calendar)));
        // Deletes the picker while its calendar is open. The overlay lives in the window, not
        // under the picker, so it has to be taken down along with it.
        p.reset();
        EXPECT_EQ(window->overlays().top(), nullptr) << "the calendar goes with its picker";
    }
}

TEST_F(AnchoredDropdownTest, CalendarFollowsItsFieldAndGoesOutOfSightWithIt)
{
    auto* p = picker({100, 100});
    p->openCalendar();
    Overlay* calendar = calendarOverlay();
    ASSERT_TRUE(calendar);
    // The calendar is not opened again after the move, so its new place comes from following the
    // field.
    p->move(400, 300);
    EXPECT_EQ(inWindow(calendar).topLeft(), inWindow(fieldOf(p)).bottomLeft() + QPoint(0, 1));
    p->hide();
    EXPECT_FALSE(calendar->isVisible());
    // The overlay's parent is the layer that takes taps beside it. If it stayed visible when the
    // calendar is hidden, the page underneath would seem dead.
    EXPECT_FALSE(calendar->parentWidget()->isVisible()) << "no invisible barrier left catching taps";
    p->show();
    EXPECT_TRUE(calendar->isVisible());
    // Hiding is not closing: the calendar counts as open throughout and returns by itself when the
    // picker is shown.
    EXPECT_TRUE(p->isCalendarOpen());
    delete p;
}

// Covers the two ways out of the calendar: a tap beside it, which closes without a report, and a
// tap on a day cell, which closes with that day.
TEST_F(AnchoredDropdownTest, ATappedDayIsTheAnswerATapOutsideChangesNothing)
{
    std::unique_ptr<PopOverDatePicker> p(picker({100, 100}));
    QPushButton* elsewhere = pageButton();
    p->openCalendar();
    ASSERT_TRUE(calendarOverlay());
    // The button is covered by the open popover's layer. Had the tap reached it, pageTaps would be
    // 1.
    tapAt(centreOf(elsewhere));
    EXPECT_FALSE(p->isCalendarOpen());
    EXPECT_EQ(pageTaps, 0) << "the tap that closes the popover goes no further";
    EXPECT_TRUE(changes.isEmpty());
    EXPECT_EQ(p->shownText(), QStringLiteral("5/1/2026"));
    EXPECT_EQ(window->overlays().top(), nullptr);

    p->openCalendar();
    QCoreApplication::processEvents();  // the month laid out
    // QCalendarWidget draws its month in an inner table view; its model is searched for the cell
    // by its text.
    auto* view = p->calendar()->findChild<QTableView*>();
    ASSERT_TRUE(view);
    QModelIndex fifteenth;
    for (int row = 0; row < view->model()->rowCount(); ++row)
        for (int column = 0; column < view->model()->columnCount(); ++column) {
            const QModelIndex index = view->model()->index(row, column);
            // The number 15 stands for one day only: the grid fills its spare cells with the last
            // days of the month before and the first days of the month after, and six weeks leave
            // too few of these to reach a second 15.
            if (index.data().toString() == QStringLiteral("15")) fifteenth = index;
        }
    ASSERT_TRUE(fifteenth.isValid());
    // visualRect gives viewport coordinates, which is why the press and the release go to the
    // viewport and not to the view.
    const QPoint cell = view->visualRect(fifteenth).center();
    QTest::mousePress(view->viewport(), Qt::LeftButton, {}, cell);
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, cell);
    EXPECT_FALSE(p->isCalendarOpen());
    EXPECT_EQ(changes, (QList<std::optional<QDateTime>>{QDateTime(QDate(2026, 5, 15), QTime(0, 0))}));
    EXPECT_EQ(p->shownText(), QStringLiteral("5/15/2026"));
}

TEST_F(AnchoredDropdownTest, TheBusyLayerStaysAboveTheCalendar)
{
    std::unique_ptr<PopOverDatePicker> p(picker({100, 100}));
    // Tells whether the loading layer is what a tap in the middle of the calendar would meet.
    // childAt gives the innermost widget at that point, so the walk goes up through the parents
    // until it finds the layer or runs out.
    auto busyOver = [&] {
        QWidget* calendar = calendarOverlay();
        if (!calendar) return false;
        QWidget* hit = window->childAt(inWindow(calendar).center());
        for (; hit; hit = hit->parentWidget())
            if (hit->objectName() == QStringLiteral("LoadingOverlay")) return true;
        return false;
    };
    // Opened under a showing busy layer, and a busy layer shown over an open calendar.
    window->overlays().showLoading({std::nullopt, LoadingMask::Black, std::nullopt});
    // The calendar is opened second here and must still end up below. busyOver finds it through
    // the topmost overlay, so the loading layer does not count as one of the overlays.
    p->openCalendar();
    EXPECT_TRUE(busyOver());
    window->overlays().dismiss();
    EXPECT_FALSE(busyOver());
    window->overlays().showLoading({std::nullopt, LoadingMask::Black, std::nullopt});
    // This also shows that dismiss removed only the loading layer: with the calendar closed,
    // busyOver would return false.
    EXPECT_TRUE(busyOver());
    window->overlays().dismiss();
}

TEST_F(AnchoredDropdownTest, CloseAllClosesThemWithTheOtherDialogs)
{
    std::unique_ptr<PopOverDatePicker> p(picker({100, 100}));
    DropdownController controller;
    auto* list = new QLabel(QStringLiteral("12 Main St"));
    list->setFixedSize(300, 120);
    auto* dropdown = new CustomDropdownOverlay(&controller, new QLineEdit, list, page());
    dropdown->setGeometry(600, 100, 250, 40);
    dropdown->show();
    // A routed dialog joins the calendar and the drop-down, which makes the three overlays counted
    // below.
    show(new NumberPicker(context(), QStringLiteral("Guests"), 1, 24));
    p->openCalendar();
    controller.show();
    ASSERT_EQ(window->overlays().overlays().size(), 3);

    window->overlays().closeAll();
    EXPECT_TRUE(window->overlays().overlays().isEmpty());
    EXPECT_FALSE(p->isCalendarOpen());
    ASSERT_TRUE(waitClosed());
    // Closed from outside, the number picker ends without a value, just as if nobody had answered.
    EXPECT_FALSE(shown->result.has_value());
    EXPECT_FALSE(controller.isShowing()) << "the controller hears of it";
    // While open, the list is lent to an overlay of the window. Closing has to hand it back, or
    // the drop-down would have nothing to show the next time.
    EXPECT_EQ(list->parentWidget(), dropdown) << "the drop-down is back with its control";
    EXPECT_TRUE(changes.isEmpty());
    // The drop-down belongs to the page, while its controller is a local of this test. Deleting it
    // here keeps it from outliving the controller it was given.
    delete dropdown;
}

TEST_F(AnchoredDropdownTest, CustomDropdownHangsUnderItsFieldAndFollowsIt)
{
    auto* panel = new QWidget(page());
    panel->setGeometry(50, 40, 400, 300);
    DropdownController controller;
    auto* field = new QLineEdit;
    auto* list = new QLabel(QStringLiteral("12 Main St"));
    list->setFixedSize(300, 120);
    // Becomes null when the label is deleted, which the end of the test relies on.
    const QPointer<QLabel> alive(list);
    auto* overlay = new CustomDropdownOverlay(&controller, field, list, panel);
    overlay->setGeometry(20, 30, 250, 40);
    panel->show();

    // The lower left corner of the field in the window, worked out again at each call so that it
    // follows the field's moves.
    auto corner = [&] { return field->mapTo(window.get(), QPoint(0, field->height())); };
    EXPECT_FALSE(list->isVisible());
    controller.show();
    ASSERT_TRUE(list->isVisible());
    // This local hides the fixture's member of the same name, which holds the answers of routed
    // dialogs in other tests.
    Overlay* shown = window->overlays().top();
    ASSERT_TRUE(shown) << "in the window's overlays, not clipped by the panel";
    EXPECT_EQ(overlay->opened(), shown);
    EXPECT_TRUE(shown->isAncestorOf(list));
    EXPECT_FALSE(panel->isAncestorOf(list));
    EXPECT_EQ(list->mapTo(window.get(), QPoint(0, 0)), corner());
    // Moves the panel, not the field. The field's position inside its parent does not change, so
    // the list has to notice moves of the widgets further up.
    panel->move(120, 90);
    EXPECT_EQ(list->mapTo(window.get(), QPoint(0, 0)), corner()) << "follows when the field moves";
    panel->hide();
    EXPECT_FALSE(list->isVisible()) << "goes with its field";
    panel->show();
    EXPECT_TRUE(list->isVisible());
    controller.hide();
    EXPECT_FALSE(list->isVisible());
    EXPECT_EQ(window->overlays().top(), nullptr);

    // Taps outside the list reach the page and the field; the list stays open meanwhile.
    QPushButton* elsewhere = pageButton();
    controller.show();
    ASSERT_TRUE(list->isVisible());
    // Unlike the calendar, the drop-down lets taps beside it through, so a user can go on typing
    // in the field while the list is open.
    tapAt(centreOf(elsewhere));
    EXPECT_EQ(pageTaps, 1);
    PressCounter fieldPresses(field);
    tapAt(centreOf(field));
    EXPECT_EQ(fieldPresses.presses, 1);
    EXPECT_TRUE(controller.isShowing());
    EXPECT_TRUE(list->isVisible());
    // The list is open in the window's overlay at this moment, no longer a child of the control,
    // and must still be destroyed together with it.
    delete overlay;
    EXPECT_TRUE(alive.isNull()) << "the drop-down goes with the control";
    EXPECT_EQ(window->overlays().top(), nullptr);
}

TEST(FlexBoxLayout, WidthsFromSizeTexts)
{
    // Equal design and screen sizes make the scale 1, so that pixel texts come out unchanged in
    // the expected widths.
    ScreenScaling::setDesignSize(QSizeF(2048, 1536));
    ScreenScaling::setScreenSize(QSizeF(2048, 1536));
    // Gives every child a natural size of 7 by 7, so a width of 7 in a result shows that the size
    // text was not used.
    auto widths = [](const QList<FlexBoxItem>& items, FlexBoxOptions options, double available) {
        QList<double> result;
        for (const QRectF& r :
             FlexBox::arrange(items, QList<QSizeF>(items.size(), QSizeF(7, 7)), options, {available, 100}))
            result << r.width();
        return result;
    };
    // The last field says whether the child may shrink: the fixed one may not, the halves may.
    const FlexBoxItem fixed{QStringLiteral("300px"), std::nullopt, false};
    const FlexBoxItem half{QStringLiteral("50%"), std::nullopt, true};
    struct Case {
        const char* what;
        QList<FlexBoxItem> items;
        FlexBoxOptions options;
        double available;
        QList<double> expected;
    };
    // 300 + 500 + 500 is 300 too wide for 1000, and the two halves that may shrink give up 150
    // each. Spacing is charged differently: two gaps of 30 make 60, and all three children lose
    // 20, the fixed one too, so 280 + 330 + 330 + 60 fills the box. With wrapping neither
    // reduction happens.
    const QList<Case> cases{
        {"shrinkable children give way", {fixed, half, half}, {}, 1000, {300, 350, 350}},
        {"spacing narrows every child", {fixed, half, half}, {.spacing = 30}, 1000, {280, 330, 330}},
        {"a percentage of the box", {{QStringLiteral("16%")}}, {}, 500, {80}},
        {"no digits: the child's own width", {{QStringLiteral("px")}}, {}, 500, {7}},
        {"a bare number is pixels", {{QStringLiteral("120")}}, {}, 500, {120}},
        {"wrapping keeps full widths", {fixed, half, half}, {.wrap = true, .spacing = 30}, 1000, {300, 500, 500}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(widths(c.items, c.options, c.available), c.expected);
    }
    // A height of zero and no height at all are different answers: the first is a real size, the
    // second leaves the height open.
    EXPECT_EQ(FlexBox::height(QStringLiteral("0px"), 100), 0.0);
    EXPECT_EQ(FlexBox::height(std::nullopt, 100), std::nullopt);
    EXPECT_EQ(toString(JustifyContent::spaceBetween), QStringLiteral("JustifyContent.spaceBetween"));
}

TEST(FlexBoxLayout, PlacementAlongAndAcross)
{
    const FlexBoxItem a{QStringLiteral("100px"), QStringLiteral("20px"), false};
    const FlexBoxItem b{QStringLiteral("200px"), QStringLiteral("40px"), false};
    struct Case {
        const char* what;
        FlexBoxOptions options;
        double width;
        QList<QPointF> tops;
    };
    // The children take 300 of 1000, which leaves 700. At the end they start at 700; space evenly
    // cuts the 700 into three gaps, so the second starts at 2 * 700/3 + 100. Across a height of
    // 100, the 20 high child is centred at 40 and ends at 80. In 250 the line would need 100 + 10
    // + 200, so the second child wraps to 20 + 10 = 30.
    const QList<Case> cases{
        {"start", {}, 1000, {{0, 0}, {100, 0}}},
        {"end, centred across",
         {.justifyContent = JustifyContent::end, .alignItems = AlignItems::center},
         1000,
         {{700, 40}, {800, 30}}},
        {"space between",
         {.justifyContent = JustifyContent::spaceBetween, .alignItems = AlignItems::end},
         1000,
         {{0, 80}, {800, 60}}},
        {"space evenly",
         {.justifyContent = JustifyContent::spaceEvenly},
         1000,
         {{700.0 / 3, 0}, {100 + 1400.0 / 3, 0}}},
        {"wrapped onto a second line", {.wrap = true, .spacing = 10}, 250, {{0, 0}, {0, 30}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The natural sizes are left at their defaults, since both children state their width and
        // height as texts.
        const auto rects = FlexBox::arrange({a, b}, {{}, {}}, c.options, {c.width, 100});
        ASSERT_EQ(rects.size(), 2);
        // Compared with a tolerance because the thirds of 700 have no exact binary value.
        EXPECT_NEAR(rects[0].left(), c.tops[0].x(), 1e-6);
        EXPECT_NEAR(rects[0].top(), c.tops[0].y(), 1e-6);
        EXPECT_NEAR(rects[1].left(), c.tops[1].x(), 1e-6);
        EXPECT_NEAR(rects[1].top(), c.tops[1].y(), 1e-6);
    }
}

TEST(LayoutHelpers, DashesAndPaymentLines)
{
    // The screen is half the design size, so a scaled font step such as sp(5) is not simply 5.
    ScreenScaling::setDesignSize(QSizeF(2048, 1536));
    ScreenScaling::setScreenSize(QSizeF(1024, 768));
    EXPECT_EQ(DashedLine::dashCount(95), 4);
    // The dashes are spread to touch both ends: the first starts at 0, the last at 85, which is 10
    // before the end, and the others at equal steps of 85/3. A width of 19 is too short for any
    // dash.
    EXPECT_EQ(DashedLine::dashStarts(95), (QList<double>{0, 85.0 / 3, 170.0 / 3, 85}));
    EXPECT_TRUE(DashedLine::dashStarts(19).isEmpty());
    struct Case {
        bool emphasised;
        std::optional<double> size;
        double fontSize;
        QFont::Weight weight;
    };
    // Without a size, emphasis chooses between 14 and 18. With a size given, it adds a scaled 5 to
    // that size instead. The weight depends on emphasis alone.
    for (const auto& c : {Case{false, std::nullopt, 14, QFont::Normal}, Case{true, std::nullopt, 18, QFont::Bold},
                          Case{true, 20, 20 + ScreenScaling::sp(5), QFont::Bold}, Case{false, 20, 20, QFont::Normal}}) {
        const TextStyle style = PaymentInfoText::styleFor(c.emphasised, Qt::black, c.size);
        EXPECT_DOUBLE_EQ(style.fontSize, c.fontSize);
        EXPECT_EQ(style.weight, c.weight);
    }
}

class ConfirmAndGuestsTest : public ControlsTest {};

TEST_F(ConfirmAndGuestsTest, ConfirmDialogAnswers)
{
    struct Case {
        const char* what;
        std::optional<QString> note;
        QString tapped;  // none: outside
        // A tap outside gives no value, which callers can tell apart from the explicit false of
        // the No button.
        RouteResult result;
        bool noteShown;
    };
    const QList<Case> cases{
        {"yes", QStringLiteral("Cannot be undone"), "ConfirmDialogYesButton", QVariant(true), true},
        {"no", std::nullopt, "ConfirmDialogNoButton", QVariant(false), false},
        {"outside, empty note", QString(), "", std::nullopt, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto* dialog = show(new ConfirmDialog(context(), QStringLiteral("Void"), QStringLiteral("Void it?"), c.note));
        EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("ConfirmDialogNote")) != nullptr, c.noteShown);
        // The dialog's parent is the layer behind it, and its corner at (5, 5) lies clear of the
        // dialog.
        if (c.tapped.isEmpty())
            QTest::mouseClick(dialog->parentWidget(), Qt::LeftButton, {}, QPoint(5, 5));
        else
            ASSERT_TRUE(tap(dialog, c.tapped));
        ASSERT_TRUE(waitClosed());
        EXPECT_EQ(shown->result, c.result);
    }
}

// The entry is returned as text, not as a number, so a leading zero survives and an empty entry
// stays empty. Closing answers "0" and drops what was typed, even after a 4.
TEST_F(ConfirmAndGuestsTest, GuestCountEntry)
{
    struct Case {
        const char* what;
        QStringList taps;
        QString result;
    };
    const QList<Case> cases{
        {"confirm with nothing", {"EnterGuestNumberConfirmButton"}, ""},
        {"close button", {"PinpadNumber-4", "EnterGuestNumberCloseButton"}, "0"},
        {"leading zero kept", {"PinpadNumber-0", "PinpadNumber-5", "EnterGuestNumberConfirmButton"}, "05"},
        {"backspace on empty, then digits",
         {"BackSpaceButton", "PinpadNumber-1", "PinpadNumber-2", "BackSpaceButton", "EnterGuestNumberConfirmButton"},
         "1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto* dialog = show(new EnterGuestNumber(context()));
        // The dialog cannot be left by a tap beside it, so its answer comes from its own buttons.
        EXPECT_FALSE(dialog->isDismissible());
        for (const QString& name : c.taps) ASSERT_TRUE(tap(dialog, name)) << name.toStdString();
        ASSERT_TRUE(waitClosed());
        EXPECT_EQ(shown->result, QVariant(c.result));
    }
}

TEST_F(ConfirmAndGuestsTest, DisabledPrimaryButtonIgnoresPresses)
{
    // The enabled round proves that the click does reach the button, without which the zero of the
    // disabled round would mean nothing. The size is the same in both states.
    for (const bool disabled : {false, true}) {
        int presses = 0;
        PrimaryColorButton button(
            QStringLiteral("Start"), [&] { ++presses; }, {.disabled = disabled}, window.get());
        button.show();
        QTest::mouseClick(&button, Qt::LeftButton, {}, button.rect().center());
        EXPECT_EQ(presses, disabled ? 0 : 1);
        EXPECT_EQ(button.size(), QSize(280, 50));
    }
}

TEST_F(ConfirmAndGuestsTest, ExitWarningQuitsOnlyOnExit)
{
    int quits = 0;
    // quitAction gives a reference to one shared function. It is saved, replaced by a counter so
    // that the test program does not really quit, and put back at the end.
    auto saved = ExitWarningView::quitAction();
    ExitWarningView::quitAction() = [&] { ++quits; };
    auto* view = show(new ExitWarningView(context()));
    ASSERT_TRUE(tap(view, QStringLiteral("ExitWarningViewExitButton")));
    EXPECT_EQ(quits, 1);
    // The view is still open after the exit tap, because the replaced action only counts. Cancel
    // then closes it without running the action again.
    ASSERT_TRUE(tap(view, QStringLiteral("ExitWarningViewCancelButton")));
    ASSERT_TRUE(waitClosed());
    EXPECT_EQ(quits, 1);
    ExitWarningView::quitAction() = saved;
}

// The rounded corners are left clear and everything else is filled, whichever corners are asked.
TEST(RoundedPanelFill, ClearsOnlyTheRoundedCorners)
{
    const struct {
        int corners;
        // True means that the corner is rounded, so its outermost pixel must be clear.
        bool topLeft, topRight, bottomLeft, bottomRight;
    } cases[] = {
        {RoundedPanel::AllCorners, true, true, true, true},
        {RoundedPanel::TopLeft | RoundedPanel::BottomLeft, true, false, true, false},
        {RoundedPanel::TopRight | RoundedPanel::BottomRight, false, true, false, true},
        {0, false, false, false, false},
    };
    for (const auto& c : cases) {
        QImage image(100, 60, QImage::Format_ARGB32_Premultiplied);
        // A QImage made from a size has undefined contents, so it is emptied first; otherwise a
        // clear corner could not be told from leftover memory.
        image.fill(Qt::transparent);
        {
            // The inner block ends the painter before the pixels are read.
            QPainter p(&image);
            RoundedPanel::paint(p, image.rect(), 10, c.corners, Qt::white);
        }
        // Full opacity is required, so a half-covered edge pixel counts as not filled. The probe
        // at (5, 5) is less than 10 from the arc's centre at (10, 10) and has to be filled even at
        // a rounded corner, while (10, 0) is where the arc has met the straight edge.
        const auto filled = [&](int x, int y) { return qAlpha(image.pixel(x, y)) == 255; };
        EXPECT_NE(filled(0, 0), c.topLeft) << c.corners;
        EXPECT_NE(filled(99, 0), c.topRight) << c.corners;
        EXPECT_NE(filled(0, 59), c.bottomLeft) << c.corners;
        EXPECT_NE(filled(99, 59), c.bottomRight) << c.corners;
        // The edges between the corners, the corners' inner halves and the middle.
        for (const QPoint at : {QPoint(50, 0), QPoint(50, 59), QPoint(0, 30), QPoint(99, 30), QPoint(5, 5),
                                QPoint(94, 54), QPoint(50, 30), QPoint(10, 0), QPoint(89, 59)})
            EXPECT_TRUE(filled(at.x(), at.y())) << c.corners << " at " << at.x() << "," << at.y();
    }
}

}  // namespace
