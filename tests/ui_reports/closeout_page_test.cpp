#include <gtest/gtest.h>

#include <cmath>

#include <QCheckBox>
#include <QComboBox>
#include <QUrlQuery>

#include "providers/close_out_report.h"
#include "reports_fixture.h"
#include "support/closeout_report_support.h"
#include "support/event_loop_idle.h"
#include "ui/general/landscape_pos/pages/closeout_page/closeout_page.h"
#include "ui/shared_widgets/status_alerts.h"

using namespace reportstest;

namespace {

// Draws a report as as many plain pictures as its "pages" say, so a test can tell reports apart.
class CountingRenderer : public CloseoutImageRenderer {
public:
    // Ignores the report it is given: only the page count and the alternating colours matter. The
    // count is read when the drawing runs, not when the report was asked for.
    QCoro::Task<QList<QImage>> getCloseoutImage(Closeout) override
    {
        QList<QImage> images;
        for (int i = 0; i < pages; ++i) {
            QImage image(576, 900, QImage::Format_RGB32);
            // Even parts are grey and odd ones white, so three pages give grey, white, grey and a
            // swapped or missing part shows in the colours.
            image.fill(i % 2 ? Qt::white : Qt::lightGray);
            images << image;
        }
        co_return images;
    }
    int pages = 2;
};

class CloseoutPageTest : public ReportsTest {
protected:
    // The base class sets up first, since the routes and the handler below are put on what it
    // provides.
    void SetUp() override
    {
        ReportsTest::SetUp();
        CloseOutReport::setImageRenderer(renderer);
        route("GET /api/report/last-closeout-time", Answer::text(200, "2026-03-09T23:00:00"));
        route("GET /v2/staff/shift/1", Answer::empty(200));
        routeJson("GET /api/report/closeout", QJsonObject{});
        // The handler sees each request before the route table does. It answers the closeout
        // report itself, so a test steers that answer through pagesPerLoad and firstLoadDelayMs
        // rather than through a route.
        server.setHandler([this](const FakeOrderServer::Request& r) -> std::optional<Answer> {
            if (r.rawPath == "/api/report/closeout") {
                // Uses loads before it is raised, so it is a zero-based index. With pagesPerLoad
                // {1, 3} the first load draws 1 picture, the second 3, and the third falls back to
                // 2.
                renderer->pages = pagesPerLoad.value(loads, 2);
                ++loads;
                Answer a = Answer::json(
                    200, QByteArray::fromStdString(
                             testutil::emptyCloseoutReport("2026-03-09T23:00:00", "2026-03-10T09:00:00").dump()));
                // loads has been raised by now, so 1 means the first request. Only that one can be
                // held back; later ones are answered at once and can overtake it.
                if (loads == 1 && firstLoadDelayMs) a.after(firstLoadDelayMs);
                return a;
            }
            return reply(r);
        });
    }
    // Clock and renderer are set through static calls and would outlast the test. A failed ASSERT
    // leaves a test before its own clock reset, so the clock is cleared here as well.
    void TearDown() override
    {
        Clock::setCurrent(nullptr);
        CloseOutReport::setImageRenderer(nullptr);
        ReportsTest::TearDown();
    }
    // Signs in as the given person and waits until the page exists and its action view is
    // initialised. It sets page, which the tests use straight afterwards.
    void openCloseout(const QString& nick = QStringLiteral("Anne"))
    {
        openAs(nick, QStringLiteral("/closeout"));
        ASSERT_TRUE(testutil::waitUntil([this] {
            page = find<CloseoutPage>(QStringLiteral("CloseoutPage"));
            return page && page->actionView()->initialised();
        }));
    }
    // Gives one query value of the index-th report request, counted from 0 in the order they were
    // received. An index past the end also gives an empty string, so wait for the load before
    // expecting a value to be empty.
    QString closeoutQuery(int index, const char* key) const
    {
        const auto list = requestsTo(QStringLiteral("GET /api/report/closeout"));
        return index < list.size() ? queryValue(list[index], QString::fromLatin1(key)) : QString();
    }
    int closeoutLoads() const { return countOf(QStringLiteral("GET /api/report/closeout")); }
    // Sets the answers behind the three checklist rows: online orders, the day's orders and
    // unbatched card transactions. Each flag adds one item, so a test can make a single row fail.
    // Call it before pressing the closeout button.
    void answerChecks(bool onlineOpen, bool scheduledOnly, bool orderOpen, bool cardOpen)
    {
        QJsonObject buckets{
            {"newOrders", QJsonArray{}}, {"inprogressOrders", QJsonArray{}}, {"readyOrders", QJsonArray{}}};
        if (onlineOpen) buckets["readyOrders"] = QJsonArray{QJsonObject{{"id", "o1"}, {"originStatus", "ready"}}};
        // A scheduled order goes in a bucket of its own, which is left out altogether when the
        // flag is off.
        if (scheduledOnly)
            buckets["scheduledOrders"] = QJsonArray{QJsonObject{{"id", "o2"}, {"originStatus", "scheduled"}}};
        routeJson("GET /v2/external-order", buckets);
        // A paid order is there in every case, so the orders row has to pass on the order's status
        // and not just on an empty list.
        QJsonArray orders{QJsonObject{{"id", "1"},
                                      {"orderStatus", "paid"},
                                      {"createdTimeForDisplay", "2026-03-10T08:00:00"},
                                      {"created", "2026-03-10T08:00:00"}}};
        if (orderOpen)
            orders.append(QJsonObject{{"id", "2"},
                                      {"orderStatus", "open"},
                                      {"createdTimeForDisplay", "2026-03-10T08:30:00"},
                                      {"created", "2026-03-10T08:30:00"}});
        routeJson("GET /api/order/date", orders);
        routeJson(
            "GET /v2/creditcard/transactions/unbatched",
            cardOpen ? QJsonArray{QJsonObject{{"POSReferenceNumber", "T"}, {"status", "Approved"}}} : QJsonArray{});
    }

    // Shared with CloseOutReport, while the fixture keeps its own hold so that the handler can
    // change the page count between loads.
    std::shared_ptr<CountingRenderer> renderer = std::make_shared<CountingRenderer>();
    // Pictures to draw for each load, in request order; loads past the end get 2.
    QList<int> pagesPerLoad;
    int loads = 0;
    // Milliseconds the first report answer is held back; 0 sends it at once.
    int firstLoadDelayMs = 0;
    // Set by openCloseout. After window.reset() it must be set again by another openCloseout
    // before use.
    CloseoutPage* page = nullptr;
};

// Equal times at midnight mean a whole day: at 09:00 on the 10th that is the 10th to the 11th, at
// 05:00 it is the 9th to the 10th. An end before the start moves to the next day, so 17:00 to
// 02:00 ends on the 11th. The last case runs at 05:00 too and shows that the early hour does not
// shift a forward period.
TEST(CloseoutPeriods, AOneDayRequestIsThatDayOrTheDayBeforeBefore6)
{
    const DateTime midnight = *DateTime::fromParts(2026, 3, 10);
    struct Case {
        const char* name;
        DateTime start, end, now;
        DateTime from, to;
    } cases[] = {
        {"both at 00:00 at 09:00", midnight, midnight, *DateTime::fromParts(2026, 3, 10, 9), midnight,
         *DateTime::fromParts(2026, 3, 11)},
        {"both at 00:00 at 05:00", midnight, midnight, *DateTime::fromParts(2026, 3, 10, 5),
         *DateTime::fromParts(2026, 3, 9), midnight},
        {"both at 00:00 at 00:00", midnight, midnight, midnight, *DateTime::fromParts(2026, 3, 9), midnight},
        {"17:00 to 02:00 at 09:00", *DateTime::fromParts(2026, 3, 10, 17), *DateTime::fromParts(2026, 3, 10, 2),
         *DateTime::fromParts(2026, 3, 10, 9), *DateTime::fromParts(2026, 3, 10, 17),
         *DateTime::fromParts(2026, 3, 11, 2)},
        {"a forward period stays", *DateTime::fromParts(2026, 3, 10, 8), *DateTime::fromParts(2026, 3, 10, 12),
         *DateTime::fromParts(2026, 3, 10, 5), *DateTime::fromParts(2026, 3, 10, 8),
         *DateTime::fromParts(2026, 3, 10, 12)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto [from, to] = CloseOutReport::periodOf(c.start, c.end, c.now);
        EXPECT_EQ(from, c.from);
        EXPECT_EQ(to, c.to);
    }
}

// Someone limited to their own closeout gets the shift report for themselves, with no choice of
// type or employee. The period comes from the clock: at 09:30 it is the current day, at 05:30 and
// 00:30 the day before.
TEST_F(CloseoutPageTest, AnOwnShiftReportRunsOverTheDayAsTheClockSays)
{
    staffs.append(gatetest::staffJson(3, "Cy", "3333", {{"closeOutAccessOption", "own"}}));
    route("GET /v2/staff/shift/3", Answer::empty(200));
    struct Case {
        int hour;
        const char* start;
        const char* end;
    } cases[] = {{9, "2026-03-10 00:00:00.000", "2026-03-11 00:00:00.000"},
                 {5, "2026-03-09 00:00:00.000", "2026-03-10 00:00:00.000"},
                 {0, "2026-03-09 00:00:00.000", "2026-03-10 00:00:00.000"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hour);
        FixedClock clock(*DateTime::fromParts(2026, 3, 10, c.hour, 30));
        // The clock has to be in place before the window opens, because the page works out its
        // period while loading.
        Clock::setCurrent(&clock);
        // Each case starts with a new window and a cleared server, so that request 0 below is the
        // one this case sent.
        window.reset();
        server.clear();
        openCloseout(QStringLiteral("Cy"));
        CloseoutActionView* view = page->actionView();
        EXPECT_EQ(view->reportType(), QStringLiteral("shift"));
        EXPECT_EQ(find(QStringLiteral("CloseoutReportType_eod")), nullptr) << "no report-type choice";
        EXPECT_FALSE(find(QStringLiteral("CloseoutButton"))->isVisible());
        EXPECT_FALSE(shown<QComboBox>(QStringLiteral("CloseoutEmployeeDropdown"))->isEnabled());
        EXPECT_EQ(find(QStringLiteral("CloseoutShowAllEmployees")), nullptr);
        ASSERT_TRUE(testutil::waitUntil([this] { return closeoutLoads() > 0; }));
        EXPECT_EQ(closeoutQuery(0, "start"), QString::fromLatin1(c.start));
        EXPECT_EQ(closeoutQuery(0, "end"), QString::fromLatin1(c.end));
        EXPECT_EQ(closeoutQuery(0, "closeout_by"), QStringLiteral("Cy"));
        EXPECT_EQ(closeoutQuery(0, "closeout_for_staff"), QStringLiteral("Cy"));
        // The fixed clock lives only for this turn of the loop, so the global pointer must let go
        // of it before it is destroyed.
        Clock::setCurrent(nullptr);
    }
}

TEST_F(CloseoutPageTest, TheNewestLoadIsShownAndPrintedWhateverArrivesLast)
{
    // Different counts tell the loads apart: 1 picture for the slow first load, 3 for the second.
    pagesPerLoad = {1, 3};
    firstLoadDelayMs = 600;
    openCloseout();
    EXPECT_EQ(page->actionView()->reportType(), QStringLiteral("eod"));
    // The first request must have reached the server before the click. Otherwise the click's
    // request could be counted as the first and be the one held back.
    ASSERT_TRUE(testutil::waitUntil([this] { return loads == 1; }));
    ASSERT_TRUE(click(QStringLiteral("CloseoutTerminal_this")));
    ASSERT_TRUE(testutil::waitUntil([this] { return loads == 2; }));
    EXPECT_EQ(closeoutQuery(1, "closeout_for_terminal"), QStringLiteral("Front Till"));
    EXPECT_TRUE(closeoutQuery(0, "closeout_for_terminal").isEmpty());
    EXPECT_FALSE(find(QStringLiteral("CloseoutButton"))->isVisible()) << "this terminal alone cannot close out";
    ASSERT_TRUE(testutil::waitUntil([this] { return page->reportView()->imageCount() == 3; }));
    // The slow first answer arrives later and is dropped.
    ASSERT_TRUE(testutil::waitUntil([this] { return server.requests().size() >= 4; }));
    // The repeated check below means something only once the answer held back for 600 ms has had
    // time to arrive.
    testutil::waitUntilIdle(1500);
    EXPECT_EQ(page->reportView()->imageCount(), 3);
    // The picture count alone cannot settle this. The second request has already set the renderer
    // to 3 pages, so a late first report would be drawn with 3 as well; the load number shows
    // which one is on screen.
    EXPECT_EQ(window->container().notifier(closeOutReportProvider)->shownLoad(), 2u);
    // Going back to all terminals brings the closeout button back, since the report then covers
    // the whole store again.
    ASSERT_TRUE(click(QStringLiteral("CloseoutTerminal_all")));
    ASSERT_TRUE(testutil::waitUntil([this] { return find(QStringLiteral("CloseoutButton"))->isVisible(); }));
    testutil::waitUntilIdle(500);
    EXPECT_TRUE(find(QStringLiteral("CloseoutButton"))->isEnabled());
    screenshot(QStringLiteral("counter_closeout"));
}

TEST_F(CloseoutPageTest, TheReportPartsAreStackedAtTheViewsWidth)
{
    pagesPerLoad = {3};
    openCloseout();
    ASSERT_TRUE(testutil::waitUntil([this] { return page->reportView()->imageCount() == 3; }));
    QWidget* pictures = find(QStringLiteral("CloseoutReportImage"));
    ASSERT_NE(pictures, nullptr);
    testutil::waitUntilIdle(500);
    const int width = pictures->width();
    ASSERT_GT(width, 576) << "the parts are shown wider than they are drawn";
    // Taller than the view, they scroll down, and the bar that shows takes none of their width.
    QWidget* place = pictures->parentWidget();
    EXPECT_GT(pictures->height(), place->height());
    EXPECT_LE(pictures->geometry().right(), place->rect().right()) << "the right edge runs under the bar, cut off";
    // Each part keeps its 576 by 900 shape. At a width of 640, for example, a part is 900 * 640 /
    // 576 = 1000 high.
    const int partHeight = int(std::lround(900.0 * width / 576));
    // The height is rounded per part and then multiplied. At a width of 700 a part is 1093.75,
    // rounded to 1094, so three make 3282, while rounding the total would give 3281.
    EXPECT_EQ(pictures->height(), 3 * partHeight);
    // Grey, white, grey from top to bottom, each part over its whole scaled height.
    const QImage shown = pictures->grab().toImage();
    // Samples sit 2 or 3 pixels inside each part's edges, clear of any blending at the seams. With
    // parts 1000 high the rows are 2, 997, 1002, 1997, 2002 and 2997.
    struct Case {
        int y;
        QColor colour;
    } cases[] = {{2, Qt::lightGray},
                 {partHeight - 3, Qt::lightGray},
                 {partHeight + 2, Qt::white},
                 {2 * partHeight - 3, Qt::white},
                 {2 * partHeight + 2, Qt::lightGray},
                 {3 * partHeight - 3, Qt::lightGray}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.y);
        EXPECT_EQ(shown.pixelColor(width / 2, c.y), c.colour);
        // The second sample is near the right edge, to show that the part fills the full width and
        // not just the middle.
        EXPECT_EQ(shown.pixelColor(width - 2, c.y), c.colour);
    }
}

// Each case leaves at most one thing open, so a failing row can be traced to its cause and the
// other two rows must still pass.
TEST_F(CloseoutPageTest, ChecklistRows)
{
    struct Case {
        const char* name;
        bool onlineOpen, scheduledOnly, orderOpen, cardOpen;
        bool allOrders, online, batch;
    } cases[] = {
        {"all done", false, false, false, false, true, true, true},
        {"a scheduled online order does not count", false, true, false, false, true, true, true},
        {"a ready online order", true, false, false, false, true, false, true},
        {"an open order", false, false, true, false, false, true, true},
        {"an open card transaction", false, false, false, true, true, true, false},
    };
    // The page is opened once for all cases. Only the answers change between presses, so the
    // checks have to be asked for again at each press and not remembered.
    openCloseout();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        answerChecks(c.onlineOpen, c.scheduledOnly, c.orderOpen, c.cardOpen);
        ASSERT_TRUE(click(QStringLiteral("CloseoutButton")));
        auto* dialog = waitForOverlay(QStringLiteral("CloseoutCheckListDialog"));
        ASSERT_NE(dialog, nullptr);
        // The row names complete the object names of the icon and the "View" button, as in
        // CloseoutChecklistIcon_Batch.
        const std::pair<const char*, bool> rows[] = {
            {"AllOrders", c.allOrders}, {"OnlineOrders", c.online}, {"Batch", c.batch}};
        for (const auto& [row, passed] : rows) {
            SCOPED_TRACE(row);
            EXPECT_EQ(dialog->findChild<QWidget*>(QStringLiteral("CloseoutChecklistIcon_") + row)
                          ->property("passed")
                          .toBool(),
                      passed);
            // "View" can be pressed only on a failed row; a passed one has nothing to look at.
            EXPECT_EQ(dialog->findChild<QWidget*>(QStringLiteral("CloseoutChecklistView_") + row)->isEnabled(),
                      !passed);
        }
        if (c.cardOpen) screenshot(QStringLiteral("counter_closeout_checklist"));
        ASSERT_TRUE(answer(QStringLiteral("CloseoutCheckListDialog"), QStringLiteral("CloseoutChecklistCancel")));
        // The cancelled dialog must be gone before the next case, or the wait by name could find
        // it again with the old results.
        ASSERT_TRUE(testutil::waitUntil([this] { return window->overlays().top() == nullptr; }));
    }
    // Every dialog so far was cancelled, so no closeout may have been recorded.
    EXPECT_EQ(countOf("POST /api/report/last-closeout-time"), 0);
    EXPECT_EQ(currentPath(), QStringLiteral("/closeout"));
    // "View" of a failed row opens its page over the closeout page.
    answerChecks(false, false, false, true);
    ASSERT_TRUE(click(QStringLiteral("CloseoutButton")));
    ASSERT_TRUE(answer(QStringLiteral("CloseoutCheckListDialog"), QStringLiteral("CloseoutChecklistView_Batch")));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/cc-transaction")));
    // Compares only the last two routes: the closeout page stays on the stack underneath, whatever
    // lies below it.
    EXPECT_EQ(window->router().stackNames().mid(window->router().stackNames().size() - 2),
              (QStringList{"CloseoutRoute", "CcTransactionRoute"}));
}

TEST_F(CloseoutPageTest, ACloseoutRecordsPrintsTheShownReportAndDisablesTheButton)
{
    answerChecks(false, false, false, false);
    // The first attempt is refused, to show that recording comes before printing and decides
    // whether anything is printed.
    route("POST /api/report/last-closeout-time", Answer::text(500, "refused"));
    openCloseout();
    // The shown report is what gets printed, so it has to be there before the closeout starts.
    ASSERT_TRUE(testutil::waitUntil([this] { return page->reportView()->imageCount() == 2; }));
    ASSERT_TRUE(click(QStringLiteral("CloseoutButton")));
    ASSERT_TRUE(answer(QStringLiteral("CloseoutCheckListDialog"), QStringLiteral("CloseoutChecklistCloseout")));
    ASSERT_TRUE(testutil::waitUntil([this] { return countOf("POST /api/report/last-closeout-time") == 1; }));
    // Nothing can be awaited for a print that should not happen, so the page gets time to send one
    // before the count is read.
    testutil::waitUntilIdle(500);
    EXPECT_EQ(countOf("POST /v3/print/closeout"), 0) << "a refused closeout prints nothing";
    EXPECT_TRUE(find(QStringLiteral("CloseoutButton"))->isEnabled());
    while (auto* failed = qobject_cast<StatusAlert*>(window->overlays().top())) failed->finish();

    // Replaces the refusal, so the same button now goes through on the same page.
    route("POST /api/report/last-closeout-time", Answer::empty(200));
    ASSERT_TRUE(click(QStringLiteral("CloseoutButton")));
    ASSERT_TRUE(answer(QStringLiteral("CloseoutCheckListDialog"), QStringLiteral("CloseoutChecklistCloseout")));
    auto* done = qobject_cast<StatusAlert*>(waitForOverlay(QStringLiteral("SuccessfulAlert")));
    ASSERT_NE(done, nullptr);
    EXPECT_TRUE(done->message().startsWith(QStringLiteral("Close Out Complete\n")));
    // The count covers the whole test, so 1 also confirms that the refused attempt printed
    // nothing.
    EXPECT_EQ(countOf("POST /v3/print/closeout"), 1);
    EXPECT_FALSE(find(QStringLiteral("CloseoutButton"))->isEnabled());
}

// Two quick presses record one close-out: the second comes while the first's checks run.
TEST_F(CloseoutPageTest, TwoQuickPressesRecordOneCloseout)
{
    answerChecks(false, false, false, false);
    route("POST /api/report/last-closeout-time", Answer::empty(200));
    openCloseout();
    ASSERT_TRUE(testutil::waitUntil([this] { return page->reportView()->imageCount() == 2; }));
    ASSERT_TRUE(click(QStringLiteral("CloseoutButton")));
    // Pressed again without waiting for the checklist, so the page itself has to ignore the second
    // press.
    ASSERT_TRUE(click(QStringLiteral("CloseoutButton")));
    ASSERT_TRUE(waitForOverlay(QStringLiteral("CloseoutCheckListDialog")));
    // Lets a second checklist turn up, if there is going to be one, before they are counted.
    ASSERT_TRUE(testutil::waitUntilIdle());
    int lists = 0;
    for (auto* o : window->overlays().overlays())
        lists += o->objectName() == QStringLiteral("CloseoutCheckListDialog") && !o->isFinished();
    EXPECT_EQ(lists, 1);
    // Confirms every checklist that is on top, not just the first. A second one would then record
    // a second closeout and be caught by the count at the end.
    while (window->overlays().top() &&
           window->overlays().top()->objectName() == QStringLiteral("CloseoutCheckListDialog"))
        if (!answer(QStringLiteral("CloseoutCheckListDialog"), QStringLiteral("CloseoutChecklistCloseout"))) break;
    ASSERT_TRUE(waitForOverlay(QStringLiteral("SuccessfulAlert")));
    ASSERT_TRUE(testutil::waitUntilIdle());
    EXPECT_EQ(countOf("POST /api/report/last-closeout-time"), 1);
}

TEST_F(CloseoutPageTest, TheShiftReportFollowsTheEmployeeAndThePeriod)
{
    // An open shift for staff 1 that began at 08:00; it replaces the fixture's empty answer and
    // gives the current-shift report its start time.
    const QString shift = QStringLiteral(R"({"shift":{"id":"s1","start":"2026-03-10T08:00:00","staffId":1}})");
    route("GET /v2/staff/shift/1", Answer::json(200, shift.toUtf8()));
    // Nobody is listed as working, so Bo can only come into the chooser through "Show all".
    routeJson("GET /v2/staff/working-staff", QJsonArray{});
    openCloseout();
    ASSERT_TRUE(click(QStringLiteral("CloseoutReportType_shift")));
    ASSERT_TRUE(testutil::waitUntil([this] { return find(QStringLiteral("CloseoutPeriodDropdown")) != nullptr; }));
    CloseoutActionView* view = page->actionView();
    EXPECT_EQ(view->selectedShiftReportType(), QStringLiteral("currentShift"));
    EXPECT_EQ(view->startTime(), QDateTime(QDate(2026, 3, 10), QTime(8, 0)));
    // The options are drawn again as answers come in: the chooser is looked up each time.
    EXPECT_TRUE(testutil::waitUntil([&] {
        auto* employees = shown<QComboBox>(QStringLiteral("CloseoutEmployeeDropdown"));
        return employees && employees->currentText() == QStringLiteral("Anne");
    }));
    // Custom: two pickers at 00:00; custom again keeps them.
    view->_setSelectedShiftReportType(QStringLiteral("custom"));
    ASSERT_TRUE(testutil::waitUntil([this] { return find(QStringLiteral("CloseoutStartTime")) != nullptr; }));
    // The first switch to custom drops the shift's 08:00 and starts from midnight.
    EXPECT_EQ(view->startTime().time(), QTime(0, 0));
    auto* start = shown<_TimePeriodPicker>(QStringLiteral("CloseoutStartTime"));
    EXPECT_EQ(start->shownText(), QStringLiteral("12:00 AM"));
    view->_setStartTime(QDateTime(view->startTime().date(), QTime(17, 0)));
    // Choosing custom a second time must not reset the pickers: 17:00 has to survive, where the
    // first switch set 00:00.
    view->_setSelectedShiftReportType(QStringLiteral("custom"));
    EXPECT_EQ(view->startTime().time(), QTime(17, 0));
    ASSERT_TRUE(testutil::waitUntil([this] {
        auto* picker = shown<_TimePeriodPicker>(QStringLiteral("CloseoutStartTime"));
        return picker && picker->shownText() == "5:00 PM";
    }));
    // "Show all" lists the store's staff.
    testutil::waitUntilIdle(500);
    auto* all = shown<QCheckBox>(QStringLiteral("CloseoutShowAllEmployees"));
    ASSERT_NE(all, nullptr);
    all->setChecked(true);
    ASSERT_TRUE(testutil::waitUntil([&] {
        auto* chooser = shown<CloseoutPageEmployee>(QStringLiteral("CloseoutPageEmployee"));
        return chooser && chooser->shownNames() == QStringList{"Anne", "Bo"};
    }));
}

}  // namespace
