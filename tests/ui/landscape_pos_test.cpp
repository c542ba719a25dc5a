/*
 * Drives the counter POS window from outside, with touches, decoded UDP events, provider values
 * and a hand-moved clock, and checks what follows in the staff session, the route, the overlays,
 * the log and the requests the fake server received. The tests cover the idle sign-out, the layer
 * that covers the page, and the reload popup with its countdown. Each starts at "/" with a fresh
 * window. Screen timers move only when a test advances the clock, while the debounce and the
 * server's answers take real time, so a test often advances the clock first and then waits for a
 * condition.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QLabel>
#include <QPushButton>

#include "counter_pos_fixture.h"
#include "local_storage/local_storage.h"
#include "models/general/branch/branch.h"
#include "models/orvo/data/data.h"
#include "providers/shared_state_providers.h"
#include "providers/udp_event_manager.h"
#include "route_config/landscape_pos_config/landscape_pos.h"
#include "services/events/event_frame.h"
#include "services/http/order_server.h"
#include "services/orvo/staff_service.h"
#include "support/event_frame_encoder.h"
#include "support/fake_order_server.h"
#include "support/manual_event_clock.h"
#include "support/store_snapshot_support.h"
#include "support/test_paths.h"
#include "support/ui/role_ui_test.h"
#include "ui/general/landscape_pos/pages/main_page/main_page.h"
#include "ui/general/landscape_pos/widgets/overlay_widget.h"
#include "ui/general/landscape_pos/widgets/reload_pos_request_popup.h"
#include "ui/kit/debounce.h"
#include "ui/kit/ui_clock.h"
#include "ui/shared_widgets/buttons.h"
#include "ui/shared_widgets/notice_dialogs.h"
#include "ui_fixture.h"

namespace {

// The counter POS root on a branch of company "co-1", against a fake order server on 127.0.0.1
// that hands out the store configuration and takes the declined reloads; the screens' timers on
// a manual clock (the 200 ms debounce stays real).
class LandscapePosTest : public CounterPosUiTest {
protected:
    LandscapePosTest() : CounterPosUiTest(false) {}
    void SetUp() override
    {
        CounterPosUiTest::SetUp();

        QFile file(testutil::testDataPath(QStringLiteral("data_service/store_config.json")));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        config = file.readAll();
        // The server's port is known only at run time, so the placeholder in the file is filled in
        // here.
        config.replace("LOGO_URL", QStringLiteral("http://127.0.0.1:%1/logo.png").arg(server.port()).toUtf8());
        // Reads config and dataDelayMs when a request arrives, not when the handler is set, so a
        // test can still change the delay before it starts a reload.
        server.setHandler([this](const FakeOrderServer::Request& r) -> std::optional<FakeOrderServer::Answer> {
            if (r.rawPath == "/api/data") return FakeOrderServer::Answer::json(200, config).after(dataDelayMs);
            return std::nullopt;
        });

        counterpostest::freshHomePage();
        // Must come before the window opens, so that timers started while the screens are being
        // built are on the manual clock too.
        setUiClock(clock);
        pos = openWindow<LandscapePOS>();
        ASSERT_TRUE(waitFor<QLabel>(QStringLiteral("MainPageStoreName")));
        ASSERT_EQ(currentPath(), QStringLiteral("/"));
        // Stands in for the real hand-back of a held order and only counts the calls, which the
        // tests then compare with 0 or 1.
        window->container().set(releaseHeldOrderProvider, std::function<void()>([this] { ++released; }));
    }
    void TearDown() override
    {
        // The debounce runs on real time under a tag that is not tied to a window, so a choice
        // still pending here could otherwise fire after the window is gone or during the next
        // test.
        Debouncer::cancel(ReloadPosRequestPopup::kDebounceTag);
        CounterPosUiTest::TearDown();
        setUiClock(nullptr);
    }

    // ---- staff and touches ----
    void signIn(const QString& nickName)
    {
        Staff staff;
        staff.nickName = nickName;
        ASSERT_TRUE(testutil::runTask(window->container().notifier(staffServiceProvider)->setStaff(staff)));
    }
    // Signed out and "no value yet" both come back as nullopt, so tests may use the arrow on the
    // result only where somebody must be signed in.
    std::optional<Staff> staff() const
    {
        const auto value = window->container().read(staffServiceProvider);
        return value.hasData() ? value.requireValue() : std::nullopt;
    }
    // The page is looked up for each touch, because navigation changes which one is current.
    void touch() { QTest::mouseClick(window->router().currentPage(), Qt::LeftButton, {}, QPoint(10, 10)); }
    // With nullopt the store data is applied without any posOtherSetting, which is a different
    // case from a setting of 0.
    void setAutoLogout(std::optional<int> seconds)
    {
        auto data = std::make_shared<Data>();
        if (seconds) {
            PosOtherSetting setting;
            setting.autoLogout = seconds;
            data->posOtherSetting = setting;
        }
        testutil::applyStoreData(data);
    }
    // Counts over the whole log collected so far, so a line expected once must have a text that no
    // earlier step of the same test has logged.
    int logged(const QString& text) const { return int(log.lines.filter(text).size()); }

    // ---- reload ----
    void reloadEvent()
    {
        // Hands an encoded frame straight to the decoder, so no socket takes part. The company in
        // the record is the one the fixture's branch belongs to.
        UdpEventManager::_decodeMessage(
            eventframetest::frame(eventframetest::eventRecord(QStringLiteral("co-1"), QStringLiteral("POS_RELOAD"))));
    }
    QList<ReloadPosRequestPopup*> popups() const
    {
        QList<ReloadPosRequestPopup*> list;
        for (auto* o : window->overlays().overlays())
            if (auto* p = qobject_cast<ReloadPosRequestPopup*>(o); p && !p->isFinished()) list << p;
        return list;
    }
    QString confirmLabel() const
    {
        // Looks at the newest popup and needs at least one open, since last() on an empty list is
        // not allowed.
        auto* button = popups().last()->findChild<Button*>(QStringLiteral("ReloadPosRequestPopupConfirmButton"));
        return button->options().label;
    }
    void press(const QString& button)
    {
        auto* b = popups().last()->findChild<QAbstractButton*>(button);
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_NE(b, nullptr);
        QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
    }
    // Counts exact path matches since the server started. Tests that look for a new request
    // therefore take the count beforehand and compare with that.
    int requestsTo(const QByteArray& path) const
    {
        int n = 0;
        for (const auto& r : server.requests()) n += r.rawPath == path ? 1 : 0;
        return n;
    }
    // The reload ran to its end: the configuration fetched again, the overlay down.
    bool waitForReload(int dataBefore)
    {
        // All three are needed: the request is counted as soon as it arrives, when the overlay can
        // still be up and the staff still signed in.
        return testutil::waitUntil([&] {
            return requestsTo("/api/data") > dataBefore && window->overlays().look() == OverlayHost::Look::Hidden &&
                   !staff().has_value();
        });
    }

    QByteArray config;
    int dataDelayMs = 0;
    std::shared_ptr<ManualEventClock> clock = std::make_shared<ManualEventClock>();
    LandscapePOS* pos = nullptr;
    int released = 0;
};

// ---- auto-logout ----

TEST_F(LandscapePosTest, AutoLogoutOffStartsNoTimer)
{
    // Zero, negative and missing must all mean off. They run in turn on one window, so a timer
    // left by an earlier value would be noticed too.
    for (const std::optional<int> seconds : {std::optional<int>(0), std::optional<int>(-5), std::optional<int>()}) {
        // 999 only labels the missing value in a failure message.
        SCOPED_TRACE(seconds.value_or(999));
        setAutoLogout(seconds);
        touch();
        EXPECT_FALSE(pos->autoLogoutRunning());
        EXPECT_EQ(clock->activeCount(QStringLiteral("autoLogout")), 0);
    }
    testutil::applyStoreData(nullptr);
    touch();
    EXPECT_FALSE(pos->autoLogoutRunning()) << "no configuration at all";
}

TEST_F(LandscapePosTest, IdleStaffIsSignedOutAndSentHome)
{
    setAutoLogout(30);
    signIn(QStringLiteral("Ann"));
    // Away from home, so that the sign-out has a page to leave and an order to give back.
    ASSERT_TRUE(window->router().push(QStringLiteral("/taking-order")));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/taking-order")));
    EXPECT_FALSE(pos->autoLogoutRunning()) << "only the first touch starts it";

    touch();
    EXPECT_EQ(clock->activeCount(QStringLiteral("autoLogout")), 1);
    EXPECT_EQ(clock->dueIn(QStringLiteral("autoLogout")), 30000);
    clock->advance(29000);
    touch();  // a touch at second 29 starts the 30 s again
    // Now 58 s have passed since the first touch but only 29 s since the second, so Ann must still
    // be signed in.
    clock->advance(29000);
    EXPECT_EQ(staff()->nickName, QStringLiteral("Ann"));
    // Keys, hovering and the wheel are no touches.
    QTest::keyClick(window->router().currentPage(), Qt::Key_A);
    QTest::mouseMove(window->router().currentPage(), QPoint(30, 30));
    // Completes the 30 s counted from the second touch. Had the key or the mouse move restarted
    // the timer, 29 s would still be left and the route would not change.
    clock->advance(1000);
    ASSERT_TRUE(waitForRoute(QStringLiteral("/")));
    EXPECT_FALSE(staff().has_value());
    EXPECT_EQ(logged(QStringLiteral("Auto Logout: Ann")), 1);
    EXPECT_EQ(released, 1) << "the held order is given back before leaving the order page";
    EXPECT_FALSE(pos->autoLogoutRunning()) << "off until the next touch";
}

TEST_F(LandscapePosTest, AutoLogoutOnTheHomePageOrWithNobodyDoesNotNavigate)
{
    setAutoLogout(30);
    // Kept to compare the page object itself: a new home page would have the same path but another
    // address.
    Page* home = window->router().currentPage();
    struct Case {
        std::optional<QString> staff;
        QString line;
    };
    // The order matters: the first case signs Bo out, which leaves nobody signed in for the
    // second. Their log lines differ, so each count starts at 0.
    for (const auto& c : {Case{QStringLiteral("Bo"), QStringLiteral("Auto Logout: Bo")},
                          Case{std::nullopt, QStringLiteral("Auto Logout: null")}}) {
        SCOPED_TRACE(c.line.toStdString());
        if (c.staff) signIn(*c.staff);
        // The timer is off after it has fired, so each round needs its own touch.
        touch();
        clock->advance(30000);
        ASSERT_TRUE(testutil::waitUntil([&] { return logged(c.line) == 1; }));
        EXPECT_FALSE(staff().has_value());
        EXPECT_EQ(window->router().currentPage(), home) << "no new home page";
        EXPECT_EQ(window->router().depth(), 1);
    }
    EXPECT_EQ(released, 0);
}

TEST_F(LandscapePosTest, AutoLogoutWaitsForARunningDeviceOperation)
{
    setAutoLogout(30);
    signIn(QStringLiteral("Ann"));
    ASSERT_TRUE(window->router().push(QStringLiteral("/payment")));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/payment")));
    // The flag does not stop the idle timer from starting or running out; it holds back the
    // sign-out that follows.
    window->container().set(deviceOperationRunningProvider, true);
    touch();
    clock->advance(30000);
    // Gives a sign-out that was wrongly let through the chance to show before the checks.
    QCoreApplication::processEvents();
    EXPECT_EQ(staff()->nickName, QStringLiteral("Ann")) << "not in the middle of a payment";
    EXPECT_EQ(currentPath(), QStringLiteral("/payment"));

    // Clearing the flag is enough to finish the held sign-out: there is no new touch and the clock
    // stands still.
    window->container().set(deviceOperationRunningProvider, false);
    ASSERT_TRUE(waitForRoute(QStringLiteral("/")));
    EXPECT_FALSE(staff().has_value());
    EXPECT_EQ(logged(QStringLiteral("Auto Logout: Ann")), 1);

    // A touch while it waits means someone is there: the waiting sign-out is dropped.
    signIn(QStringLiteral("Cy"));
    window->container().set(deviceOperationRunningProvider, true);
    touch();
    clock->advance(30000);
    // The clock is not advanced after this touch, so only the sign-out already waiting could still
    // remove Cy.
    touch();
    window->container().set(deviceOperationRunningProvider, false);
    // There is no change to wait for here, so the event queue is run twice to bring out anything
    // still queued.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(staff()->nickName, QStringLiteral("Cy"));
}

// ---- the overlay layer ----

TEST_F(LandscapePosTest, OverlayLayerBlocksTouchesOnlyWhileSet)
{
    auto* target = new QPushButton(QStringLiteral("Tap"), window->router().currentPage());
    target->setGeometry(100, 100, 200, 80);
    target->show();
    int taps = 0;
    QObject::connect(target, &QPushButton::clicked, [&] { ++taps; });
    // In window coordinates, because the taps below are sent to the window and not to the button.
    const QPoint spot = target->mapTo(window.get(), target->rect().center());
    auto tapWindow = [&] {
        // Goes through the window handle so that Qt itself finds the widget under the point. A
        // click sent to the button directly would reach it even with the layer on top.
        QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, spot);
        QCoreApplication::processEvents();
    };

    OverlayPresenter* presenter = pos->overlayPresenter();
    ASSERT_NE(presenter, nullptr);
    EXPECT_EQ(presenter->overlay(), nullptr);
    tapWindow();
    EXPECT_EQ(taps, 1) << "an empty overlay lets touches through";

    auto overlay = window->container().notifier(overlayProvider);
    overlay->setState(
        KORIconWidget::request(KORIconWidget::kCardGlyph, QStringLiteral("Complete the payment on the device")));
    // A QPointer, because clearing the overlay may delete the layer; the check after clear()
    // accepts a layer that is deleted or merely hidden.
    QPointer<Overlay> layer = presenter->overlay();
    ASSERT_TRUE(layer && layer->isVisible());
    auto* tile = qobject_cast<KORIconWidget*>(presenter->content());
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(tile->codePoint(), 0xF3AF);
    EXPECT_EQ(tile->label(), QStringLiteral("Complete the payment on the device"));
    EXPECT_EQ(tile->geometry().center(), layer->rect().center());
    EXPECT_EQ(layer->geometry(), window->rect());
    tapWindow();
    EXPECT_EQ(taps, 1) << "a set overlay takes every touch";

    // A dialog opened meanwhile stays under the layer; the busy overlay goes above it.
    NoticeDialog::show(window->context(), QStringLiteral("Under"));
    // childAt returns the deepest widget at the point, which may be the layer or something inside
    // it, so both are accepted.
    QWidget* atCentre = window->childAt(window->rect().center());
    EXPECT_TRUE(atCentre == layer || layer->isAncestorOf(atCentre));
    window->overlays().showLoading({QStringLiteral("Wait"), LoadingMask::Black, std::nullopt});
    auto* loading = window->findChild<QWidget*>(QStringLiteral("LoadingOverlay"));
    atCentre = window->childAt(window->rect().center());
    EXPECT_TRUE(atCentre == loading || loading->isAncestorOf(atCentre));
    // The busy overlay and the dialog go first, so that the picture shows the layer alone.
    window->overlays().dismiss();
    window->overlays().closeAll();
    screenshot(QStringLiteral("overlay_layer"));

    overlay->clear();
    EXPECT_TRUE(!layer || !layer->isVisible());
    EXPECT_EQ(presenter->overlay(), nullptr);
    EXPECT_EQ(presenter->content(), nullptr);
    tapWindow();
    EXPECT_EQ(taps, 2);

    // A kind without a view still covers the page.
    overlay->setState(OverlayRequest{QStringLiteral("SomethingElse"), {}});
    tapWindow();
    // Still 2: the touch was stopped although the presenter has no content to show for this kind.
    EXPECT_EQ(taps, 2);
    EXPECT_EQ(presenter->content(), nullptr);
}

// ---- the reload request ----

TEST_F(LandscapePosTest, LeftAloneThePopupCountsDownAndReloads)
{
    signIn(QStringLiteral("Ann"));
    Page* home = window->router().currentPage();
    const int before = requestsTo("/api/data");
    dataDelayMs = 150;  // long enough to see the overlay
    reloadEvent();
    ASSERT_EQ(popups().size(), 1);
    ReloadPosRequestPopup* popup = popups().first();
    EXPECT_FALSE(popup->isDismissible());
    EXPECT_EQ(confirmLabel(), QStringLiteral("Reload(15 s)"));
    screenshot(QStringLiteral("reload_popup"));
    // Fifteen ticks take the label from 14 down to 0. At 0 the popup is still open and nothing has
    // been asked for yet; that takes a sixteenth tick.
    for (int left = 14; left >= 0; --left) {
        clock->advance(ReloadPosRequestPopup::kTickMs);
        EXPECT_EQ(confirmLabel(), QStringLiteral("Reload(%1 s)").arg(left));
    }
    EXPECT_FALSE(Debouncer::isPending(ReloadPosRequestPopup::kDebounceTag));
    clock->advance(ReloadPosRequestPopup::kTickMs);  // the tick after 0 asks for the reload
    // The countdown asks through the same debounce as the buttons, so the reload begins only after
    // a real delay and has to be waited for.
    EXPECT_TRUE(Debouncer::isPending(ReloadPosRequestPopup::kDebounceTag));
    ASSERT_TRUE(testutil::waitUntil([&] {
        return window->overlays().look() == OverlayHost::Look::Loading &&
               window->overlays().lookText() == QStringLiteral("Reloading POS...");
    }));
    EXPECT_TRUE(popups().isEmpty()) << "closed before the overlay";
    EXPECT_EQ(window->overlays().mask(), LoadingMask::Black);
    ASSERT_TRUE(waitForReload(before));
    // Exactly one more fetch, so the countdown's request did not start the reload twice.
    EXPECT_EQ(requestsTo("/api/data"), before + 1);
    EXPECT_EQ(window->router().currentPage(), home) << "on the home page nothing is navigated";
    EXPECT_EQ(requestsTo("/v2/data/cancel-reload"), 0);
    EXPECT_EQ(clock->activeCount(QStringLiteral("reloadCountdown")), 0);
}

TEST_F(LandscapePosTest, TheLastButtonPressedWithin200MsWins)
{
    struct Case {
        const char* what;
        QStringList buttons;
        bool reloads;
    };
    const QList<Case> cases{
        {"confirm then cancel declines", {"Confirm", "Cancel"}, false},
        {"cancel then confirm reloads", {"Cancel", "Confirm"}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Needed in each round, as a reload signs the staff out; without it the staff check in
        // waitForReload would hold from the start.
        signIn(QStringLiteral("Ann"));
        const int dataBefore = requestsTo("/api/data");
        // Taken anew for each case: the first raises the count from 0 to 1, and the second must
        // leave it at 1.
        const int cancelsBefore = requestsTo("/v2/data/cancel-reload");
        reloadEvent();
        ASSERT_EQ(popups().size(), 1);
        // Nothing is waited for between the presses, so the second falls within the debounce of
        // the first. The popup must stay open after the first press, or the second would find no
        // button.
        for (const auto& b : c.buttons) press(QStringLiteral("ReloadPosRequestPopup%1Button").arg(b));
        ASSERT_TRUE(testutil::waitUntil([&] { return popups().isEmpty(); }));
        if (c.reloads) {
            ASSERT_TRUE(waitForReload(dataBefore));
            EXPECT_EQ(requestsTo("/v2/data/cancel-reload"), cancelsBefore);
        } else {
            ASSERT_TRUE(testutil::waitUntil([&] { return requestsTo("/v2/data/cancel-reload") == cancelsBefore + 1; }));
            // Searched from the newest request back; the wait above has made sure that there is
            // one to find.
            const auto declined = *std::find_if(server.requests().rbegin(), server.requests().rend(),
                                                [](const auto& r) { return r.rawPath == "/v2/data/cancel-reload"; });
            EXPECT_EQ(declined.method, "POST");
            EXPECT_EQ(declined.header("device_type"), "Pos");
            EXPECT_FALSE(Debouncer::isPending(ReloadPosRequestPopup::kDebounceTag));
            EXPECT_EQ(requestsTo("/api/data"), dataBefore) << "the confirm was replaced";
            EXPECT_EQ(staff()->nickName, QStringLiteral("Ann"));
            EXPECT_EQ(window->overlays().look(), OverlayHost::Look::Hidden);
        }
        EXPECT_EQ(clock->activeCount(QStringLiteral("reloadCountdown")), 0);
    }
}

TEST_F(LandscapePosTest, CancelJustBeforeTheCountdownsOwnRequestReloads)
{
    const int before = requestsTo("/api/data");
    reloadEvent();
    // Fifteen ticks in one step: the label reads 0 and the countdown's own request is one tick
    // away.
    clock->advance(ReloadPosRequestPopup::kSeconds * ReloadPosRequestPopup::kTickMs);
    EXPECT_EQ(confirmLabel(), QStringLiteral("Reload(0 s)"));
    press(QStringLiteral("ReloadPosRequestPopupCancelButton"));
    // Manual time jumps a whole tick while almost no real time passes, so the countdown's request
    // arrives while the cancel is still in its debounce and replaces it.
    clock->advance(ReloadPosRequestPopup::kTickMs);
    ASSERT_TRUE(waitForReload(before));
    EXPECT_EQ(requestsTo("/v2/data/cancel-reload"), 0);
}

TEST_F(LandscapePosTest, AReloadElsewhereGivesBackTheOrderAndGoesHome)
{
    signIn(QStringLiteral("Ann"));
    ASSERT_TRUE(window->router().push(QStringLiteral("/taking-order")));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/taking-order")));
    const int before = requestsTo("/api/data");
    reloadEvent();
    press(QStringLiteral("ReloadPosRequestPopupConfirmButton"));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/")));
    ASSERT_TRUE(waitForReload(before));
    // Home takes the place of the order page instead of being stacked on it, so one page is left.
    EXPECT_EQ(window->router().depth(), 1);
    EXPECT_EQ(released, 1);
}

TEST_F(LandscapePosTest, TwoRequestsOpenTwoPopupsAndANewStackClosesThem)
{
    reloadEvent();
    clock->advance(3 * ReloadPosRequestPopup::kTickMs);
    reloadEvent();
    const auto open = popups();
    ASSERT_EQ(open.size(), 2);
    EXPECT_EQ(window->overlays().top(), open[1]) << "the second over the first";
    // The first popup has lost the three ticks before the second request, 15 - 3 = 12, while the
    // second starts at its full 15. Each keeps its own countdown.
    EXPECT_EQ(open[0]->secondsLeft(), 12);
    EXPECT_EQ(open[1]->secondsLeft(), 15);

    // Taken away by a navigation: nothing is reloaded or declined, the countdowns stop.
    const int requests = int(server.requests().size());
    window->router().replaceAll(QStringLiteral("/taking-order"));
    EXPECT_TRUE(popups().isEmpty());
    EXPECT_EQ(clock->activeCount(QStringLiteral("reloadCountdown")), 0);
    // Far past the end of both countdowns: from 12 and 15 they would have asked for a reload after
    // 13 and 16 ticks.
    clock->advance(30 * ReloadPosRequestPopup::kTickMs);
    EXPECT_FALSE(Debouncer::isPending(ReloadPosRequestPopup::kDebounceTag));
    EXPECT_EQ(int(server.requests().size()), requests);
}

}  // namespace
