/*
 * Checks how a role window shows alerts and toasts, and that one failure reaches the user as one
 * message even when several parts of the program speak about it. The first tests go through the
 * window's feedback port: where a message appears, when its awaiter resumes and what happens once
 * the window is gone. The later ones report a failure, let a page, dialog or service speak before
 * or after the report's turn of the event loop, and look at what is left on show. Repeats are
 * folded by time on a clock the tests move by hand. The folding state lives outside the window, so
 * it is reset around each of those tests.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include <QAbstractButton>
#include <QLabel>
#include <QPointer>

#include "route_config/overlay_ui_feedback.h"
#include "services/http/interceptor/http_interceptor.h"
#include "support/event_loop_idle.h"
#include "support/manual_event_clock.h"
#include "support/test_util.h"
#include "ui/kit/failure_notice.h"
#include "ui/kit/load_state.h"
#include "ui/kit/ui_clock.h"
#include "ui/shared_widgets/notice_dialogs.h"
#include "ui/shared_widgets/report_toast.h"
#include "ui/shared_widgets/status_alerts.h"
#include "ui/shell/overlay_host.h"
#include "ui/shell/role_window.h"
#include "utils/translator.h"

// The window's UI port: what services show (failed requests among them) opens inside the role's
// window, never as a separate top-level window.
namespace {

// The window has no routes, as these tests need just its overlays. It is shown because visibility
// and toast positions are checked on it.
std::unique_ptr<RoleWindow> makeWindow(QSize size = {1000, 800})
{
    auto window = std::make_unique<RoleWindow>(Role::Pos, QSizeF(size), std::vector<RouteEntry>{}, overlayUiFeedback);
    window->resize(size);
    window->show();
    return window;
}

// The port is shared, so a test can hold on to it after it has destroyed the window.
std::shared_ptr<UiFeedback> portOf(RoleWindow& window)
{
    return window.container().read(uiFeedbackProvider);
}

TEST(FailureAlerts, AlertOpensOverTheWindowWithoutWaiting)
{
    auto window = makeWindow();
    auto ui = portOf(*window);
    bool closed = false;
    // The lambda has a name because a coroutine lambda's captures live in the lambda object, which
    // must outlast the suspended coroutine. Called as a temporary, it would leave `closed` and
    // `ui` dangling on resume.
    auto awaitAlert = [&]() -> QCoro::Task<> {
        auto shown = ui->showAlert(QString(), QStringLiteral("Internal Error"));
        co_await shown;
        closed = true;
    };
    auto alert = awaitAlert();  // returns at once; the alert is open
    auto* box = window->findChild<StatusAlert*>(QStringLiteral("FailedAlert"));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->message(), QStringLiteral("Internal Error"));
    // For a child widget, window() gives the top-level widget it sits in; an alert opened as its
    // own window would give itself.
    EXPECT_EQ(box->window(), window.get()) << "inside the role's window";
    EXPECT_TRUE(box->isVisible());
    EXPECT_FALSE(closed) << "awaiting it waits for the OK";
    auto* ok = box->findChild<QAbstractButton*>(QStringLiteral("StatusAlertOkButton"));
    ASSERT_NE(ok, nullptr);
    ok->click();
    EXPECT_TRUE(testutil::waitUntil([&] { return closed; }, 2000));
    // Waits rather than checks at once, as the widget may outlive its closing until the event loop
    // deletes it.
    EXPECT_TRUE(testutil::waitUntil([&] { return window->findChild<StatusAlert*>() == nullptr; }, 2000));
}

// If destroying the window did not end the wait, the coroutine would stay suspended for good and
// `closed` would never turn true.
TEST(FailureAlerts, AnAlertGoneWithItsWindowEndsItsAwaiter)
{
    auto window = makeWindow();
    auto ui = portOf(*window);
    bool closed = false;
    auto awaitAlert = [&]() -> QCoro::Task<> {
        auto shown = ui->showAlert(QStringLiteral("Order"), QStringLiteral("<b>Table busy</b>"));
        co_await shown;
        closed = true;
    };
    auto alert = awaitAlert();
    auto* box = window->findChild<StatusAlert*>(QStringLiteral("FailedAlert"));
    ASSERT_NE(box, nullptr);
    auto* text = box->findChild<QLabel*>(QStringLiteral("StatusAlertMessage"));
    ASSERT_NE(text, nullptr);
    // The message holds markup so that plain text matters: the tags must appear as typed, not turn
    // the words bold.
    EXPECT_EQ(text->textFormat(), Qt::PlainText) << "server texts are not rich text";
    window.reset();
    EXPECT_TRUE(testutil::waitUntil([&] { return closed; }, 2000));
}

TEST(FailureAlerts, ToastsSitWhereAskedAndGoAway)
{
    auto window = makeWindow();
    auto ui = portOf(*window);
    const struct {
        ToastPosition position;
        // Not looked at for the centred row, which takes the other branch below.
        bool above;  // above the middle, centred, or below
        bool centred;
    } cases[] = {
        {ToastPosition::Top, true, false}, {ToastPosition::Center, false, true}, {ToastPosition::Bottom, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.position));
        ui->showMessage(QStringLiteral("Oops"), c.position, 200);
        auto* text = window->findChild<QLabel*>(QStringLiteral("LoadingText"));
        ASSERT_TRUE(text);
        EXPECT_EQ(text->text(), QStringLiteral("Oops"));
        QWidget* panel = text->parentWidget();
        // Mapped into window coordinates, since the panel's own position is relative to its
        // parent.
        const QRect box(panel->mapTo(window.get(), QPoint(0, 0)), panel->size());
        // One pixel of slack, because the centre of a rectangle is rounded to whole pixels.
        EXPECT_LE(std::abs(box.center().x() - window->rect().center().x()), 1);
        // Negative means above the middle, as y grows downwards.
        const int dy = box.center().y() - window->rect().center().y();
        if (c.centred) {
            EXPECT_LE(std::abs(dy), 1);
        } else {
            EXPECT_EQ(dy < 0, c.above);
        }
        // The toast must be gone before the next position is tried, or the lookup by name could
        // find the old one. It was asked to last 200 ms, well inside the 2000 ms allowed.
        EXPECT_TRUE(testutil::waitUntil([&] { return window->overlays().look() == OverlayHost::Look::Hidden; }, 2000));
    }
}

TEST(FailureAlerts, AClosedWindowIsNoLongerShownOn)
{
    auto window = makeWindow();
    auto ui = portOf(*window);
    window.reset();
    // The port outlives its window here, so this call has to pass without touching the destroyed
    // overlays.
    ui->showMessage(QStringLiteral("Oops"), ToastPosition::Center, 3000);
    bool closed = false;
    auto awaitAlert = [&]() -> QCoro::Task<> {
        auto shown = ui->showAlert(QString(), QStringLiteral("Oops"));
        co_await shown;
        closed = true;
    };
    // No event loop runs between this call and the check, so `closed` is true only if the wait
    // ended without suspending.
    auto alert = awaitAlert();
    EXPECT_TRUE(closed) << "nothing to show it on: it ends at once";
}

// ---- one failure, one message ----

// A window on a clock the test moves, each case starting with nothing shown.
class OneFailureOneMessage : public ::testing::Test {
public:
    // The clock goes in before the window is made, so whatever the window times from the start
    // runs on it. The reset drops any failure remembered from an earlier test, which could
    // otherwise swallow the first report here.
    void SetUp() override
    {
        setUiClock(clock);
        failure_notice::reset();
        window = makeWindow();
        ui = portOf(*window);
    }
    // The window goes first, while the clock it ran on is still installed. The second reset leaves
    // nothing behind for tests that follow.
    void TearDown() override
    {
        window.reset();
        setUiClock(nullptr);
        failure_notice::reset();
    }
    // Counts alerts of the Failed kind that are still open. Information alerts and plain dialogs
    // are left out, and so are finished alerts that the overlay list may still hold.
    QList<StatusAlert*> failureAlerts() const
    {
        QList<StatusAlert*> out;
        for (Overlay* o : window->overlays().overlays()) {
            auto* alert = qobject_cast<StatusAlert*>(o);
            if (alert && !alert->isFinished() && alert->kind() == StatusAlert::Kind::Failed) out << alert;
        }
        return out;
    }
    QStringList failureTexts() const
    {
        QStringList out;
        for (StatusAlert* a : failureAlerts()) out << a->message();
        return out;
    }

    // Time stands still until a test calls advance, so the fold window can't run out during a slow
    // test run.
    std::shared_ptr<ManualEventClock> clock = std::make_shared<ManualEventClock>();
    std::unique_ptr<RoleWindow> window;
    std::shared_ptr<UiFeedback> ui;
};

// A report is held until the event loop gets its turn, which lets the code that made the request
// say something more useful first. Each row reports the generic failure, has the caller speak in
// the same turn, and then lists the failure alerts that should remain.
TEST_F(OneFailureOneMessage, TheClientsReportGivesWayWhenTheCallerSpeaks)
{
    const QString generic = QStringLiteral("The server could not carry this out.");
    const QString own = QStringLiteral("The reservation could not be created");
    struct Case {
        const char* name;
        std::function<void(OneFailureOneMessage&)> callerSays;
        // Failure alerts alone; a row whose caller uses an information alert, a toast or a load
        // state therefore expects an empty list.
        QStringList alerts;
    };
    const QList<Case> cases{
        {"nobody else speaks: the report shows", [](OneFailureOneMessage&) {}, {generic}},
        {"the caller's own alert",
         [own](OneFailureOneMessage& t) { FailedAlert::show(t.window->context(), own); },
         {own}},
        {"the caller's information alert",
         [](OneFailureOneMessage& t) { InfoAlert::show(t.window->context(), "Not found"); },
         {}},
        {"the failure shown in place",
         [](OneFailureOneMessage&) {
             // A load state that fails tells the user in place of its data, and that counts as the
             // one message.
             LoadState state(new QWidget);
             state.begin();
             state.fail();
         },
         {}},
        {"a service's alert through the port",
         [](OneFailureOneMessage& t) { auto shown = t.ui->showAlert({}, "Table busy"); },
         {"Table busy"}},
        {"the page's failure toast",
         [](OneFailureOneMessage& t) { showFailureToast(t.window->overlays(), "Please see staff"); },
         {}},
        // A payment whose answer was lost, looked up and found taken: nothing failed.
        {"a lost answer its caller looks up", [](OneFailureOneMessage&) { HttpInterceptor::settlingLostAnswer(); }, {}},
        {"a lost answer the look-up finds not carried out",
         [](OneFailureOneMessage&) {
             // The first call quiets the report while the outcome is looked up, the second brings
             // the failure back. What shows is the unreachable text, not the generic one reported
             // before.
             HttpInterceptor::settlingLostAnswer();
             HttpInterceptor::reportLostAnswer();
         },
         {Translator::tr(QStringLiteral("failure.serverUnreachable"))}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        failure_notice::reset();
        ui->reportFailure(generic, false);
        c.callerSays(*this);
        // The held report needs its turn before the check; without this wait the rows that expect
        // no alert would pass without proving anything.
        ASSERT_TRUE(testutil::waitUntilIdle());
        EXPECT_EQ(failureTexts(), c.alerts);
        window->overlays().closeAll();
        for (StatusAlert* a : failureAlerts()) a->finish();
        // The next row reports the same text, so the clock moves past the fold window as well as
        // the state being reset.
        clock->advance(failure_notice::kFoldMs);
    }
}

// Here the report is already on screen when the caller speaks, one second later and still within
// the fold window. The caller's text replaces the report's, so the count stays at one.
TEST_F(OneFailureOneMessage, ACallerSpeakingAfterTheReportTakesItsAlert)
{
    ui->reportFailure(QStringLiteral("The server could not be reached."), false);
    ASSERT_TRUE(testutil::waitUntil([&] { return failureAlerts().size() == 1; }));
    clock->advance(1000);
    FailedAlert::show(window->context(), QStringLiteral("Sorry, something went wrong"));
    EXPECT_EQ(failureTexts(), QStringList{"Sorry, something went wrong"}) << "one alert, the caller's text";
    // Once the fold window passed, another failure is a new alert.
    clock->advance(failure_notice::kFoldMs);
    // The earlier alert was never closed, so a new one beside it makes two.
    FailedAlert::show(window->context(), QStringLiteral("The tip pool was not created."));
    EXPECT_EQ(failureTexts().size(), 2);
}

// The second argument of reportFailure chooses the form: an alert when false, a toast when true.
// In both forms the page's later toast must take over, so no alert may stay open and the toast
// must carry the page's words.
TEST_F(OneFailureOneMessage, APagesFailureToastAfterTheReportTakesItsPlace)
{
    const QString report = QStringLiteral("The server could not be reached.");
    for (const bool kiosk : {false, true}) {
        SCOPED_TRACE(kiosk ? "the kiosk's toast" : "the alert");
        failure_notice::reset();
        ui->reportFailure(report, kiosk);
        ASSERT_TRUE(testutil::waitUntil([&] {
            return kiosk ? window->overlays().look() == OverlayHost::Look::Message : failureAlerts().size() == 1;
        }));
        clock->advance(1000);
        showFailureToast(window->overlays(), QStringLiteral("Please see staff"), ToastPosition::Center);
        EXPECT_TRUE(failureAlerts().isEmpty()) << "one message: the page's";
        EXPECT_EQ(window->overlays().lookText(), QStringLiteral("Please see staff"));
        // A dialog telling the failure afterwards leaves the page's toast as a page's own.
        auto* dialog = new NoticeDialog(window->context(), std::nullopt, QStringLiteral("Payment failed"),
                                        QStringLiteral("Cancel"), QStringLiteral("OK"));
        // By now the toast belongs to the page, so a dialog that claims the failure must not close
        // it as it would the report's own toast.
        window->overlays().open(dialog);
        FailedAlert::toldByDialog(dialog);
        EXPECT_EQ(window->overlays().look(), OverlayHost::Look::Message);
        EXPECT_EQ(window->overlays().lookText(), QStringLiteral("Please see staff"));
        dialog->finish();
        // Clears the toast and passes the fold window, because the second round reports the same
        // text and waits for it to show.
        window->overlays().dismiss();
        clock->advance(failure_notice::kFoldMs);
    }
}

TEST_F(OneFailureOneMessage, TheSameFailureRepeatedWithinSecondsShowsOnce)
{
    int opened = 0;
    // Counts openings rather than open alerts, as an alert closed straight away would be missed by
    // looking afterwards.
    QObject::connect(&window->overlays(), &OverlayHost::overlayOpened, [&](Overlay* o) {
        if (qobject_cast<StatusAlert*>(o)) ++opened;
    });
    // Closed at once each time, as a user taps OK, and still once within the fold window.
    for (int i = 0; i < 3; ++i) {
        // Reports fall at 0, 1000 and 2000 ms of the test's clock. Closing the first alert doesn't
        // end its fold window, so the two repeats stay quiet.
        ui->reportFailure(QStringLiteral("The server could not be reached."), false);
        ASSERT_TRUE(testutil::waitUntilIdle());
        for (StatusAlert* a : failureAlerts()) a->finish();
        clock->advance(1000);
    }
    EXPECT_EQ(opened, 1);
    // The last repeat is already a second old, so this step passes the window even when counted
    // from that repeat.
    clock->advance(failure_notice::kFoldMs);
    ui->reportFailure(QStringLiteral("The server could not be reached."), false);
    ASSERT_TRUE(testutil::waitUntil([&] { return failureAlerts().size() == 1; })) << "later it shows again";
    EXPECT_EQ(opened, 2);
}

TEST_F(OneFailureOneMessage, AFailureRaisedWhileADialogIsOpenShowsAboveIt)
{
    auto* dialog = new NoticeDialog(window->context(), std::nullopt, QStringLiteral("Scan the card"),
                                    QStringLiteral("Cancel"), QStringLiteral("OK"));
    window->overlays().open(dialog);
    ui->reportFailure(QStringLiteral("Server not found"), false);
    ASSERT_TRUE(testutil::waitUntil([&] { return failureAlerts().size() == 1; }));
    StatusAlert* alert = failureAlerts().front();
    EXPECT_FALSE(dialog->isFinished()) << "the dialog stays open under it";
    EXPECT_EQ(window->overlays().top(), alert);
    // The alert sits in its barrier, and the barrier in the surface shared by the overlays.
    QWidget* surface = alert->parentWidget()->parentWidget();
    const auto layers = surface->children();
    // Qt paints sibling widgets in the order of the parent's child list, so a higher index lies on
    // top.
    EXPECT_GT(layers.indexOf(alert->parentWidget()), layers.indexOf(dialog->parentWidget()))
        << "the alert's barrier lies above the dialog's";
}

// Covers the toast form in three steps: an alert in the same turn keeps it from showing, a repeat
// within the fold window stays quiet, and a toast the page already shows is not overwritten.
TEST_F(OneFailureOneMessage, TheKiosksToastGivesWayAndRepeatsOnce)
{
    ui->reportFailure(QStringLiteral("The server could not be reached."), true);
    FailedAlert::show(window->context(), QStringLiteral("Payment failed"));
    ASSERT_TRUE(testutil::waitUntilIdle());
    EXPECT_NE(window->overlays().lookText(), QStringLiteral("The server could not be reached."));
    clock->advance(failure_notice::kFoldMs);
    ui->reportFailure(QStringLiteral("The server could not be reached."), true);
    ASSERT_TRUE(testutil::waitUntil([&] { return window->overlays().look() == OverlayHost::Look::Message; }));
    EXPECT_EQ(window->overlays().lookText(), QStringLiteral("The server could not be reached."));
    // Dismissed by hand so that the Hidden check below speaks about the repeated report and not
    // about this toast still being up.
    window->overlays().dismiss();
    ui->reportFailure(QStringLiteral("The server could not be reached."), true);
    ASSERT_TRUE(testutil::waitUntilIdle());
    EXPECT_EQ(window->overlays().look(), OverlayHost::Look::Hidden) << "the same toast a moment later: once";
    // The page's own toast is its word on the failure: the report leaves it in place.
    clock->advance(failure_notice::kFoldMs);
    // An ordinary message, not one sent through showFailureToast, yet it still counts as the page
    // having spoken.
    window->overlays().showMessage(QStringLiteral("An error occurred during checkout."), ToastPosition::Center, 3000);
    ui->reportFailure(QStringLiteral("The server could not be reached."), true);
    ASSERT_TRUE(testutil::waitUntilIdle());
    EXPECT_EQ(window->overlays().lookText(), QStringLiteral("An error occurred during checkout."));
}

TEST_F(OneFailureOneMessage, ADialogThatTellsTheFailureQuietsOrClosesTheKiosksToast)
{
    const QString report = QStringLiteral("The server could not be reached.");
    // The dialog is opened first and then named as the one telling the failure. Opening alone says
    // nothing about a failure, as the test with the card dialog shows, where the alert still
    // appears above it.
    auto tellingDialog = [&] {
        auto* dialog = new NoticeDialog(window->context(), std::nullopt, QStringLiteral("Payment failed"),
                                        QStringLiteral("Cancel"), QStringLiteral("OK"));
        window->overlays().open(dialog);
        FailedAlert::toldByDialog(dialog);
        return dialog;
    };
    // The dialog comes within the report's turn: the toast never shows.
    ui->reportFailure(report, true);
    auto* first = tellingDialog();
    ASSERT_TRUE(testutil::waitUntilIdle());
    EXPECT_EQ(window->overlays().look(), OverlayHost::Look::Hidden);
    first->finish();
    // The dialog comes after the toast showed: it closes it.
    clock->advance(failure_notice::kFoldMs);
    ui->reportFailure(report, true);
    ASSERT_TRUE(testutil::waitUntil([&] { return window->overlays().look() == OverlayHost::Look::Message; }));
    // The toast must close within this call, as the next check runs without waiting.
    tellingDialog();
    EXPECT_EQ(window->overlays().look(), OverlayHost::Look::Hidden);
    // A page's own toast is not the report's: a dialog leaves it.
    clock->advance(failure_notice::kFoldMs);
    // No report is pending here, so the toast on show can't be mistaken for one and the dialog has
    // nothing to close.
    window->overlays().showMessage(QStringLiteral("Please see staff"), ToastPosition::Center, 3000);
    tellingDialog();
    EXPECT_EQ(window->overlays().lookText(), QStringLiteral("Please see staff"));
}

}  // namespace
