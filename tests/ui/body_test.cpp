/*
 * Drives Body, the root that picks a window from the build flavor, through its public entry points
 * and watches the effects in counters, overlays and the log. The fixture replaces the two
 * reconnect actions with lambdas that only count, so no event channel or card reader is needed.
 * Each test stores its settings first, calls startBody, and then feeds in connection kinds or
 * application states. The last test needs no window: it checks how the customer display's start
 * arguments are parsed.
 */
#include <gtest/gtest.h>

#include <QGuiApplication>

#include "app/body.h"
#include "app/customer_display_window.h"
#include "loopback_ui_test.h"
#include "models/general/branch/branch.h"
#include "models/general/device/magtek_device.h"
#include "models/general/pos_terminal_setting/pos_terminal_setting.h"
#include "providers/config_sync.h"
#include "route_config/landscape_pos_config/landscape_pos.h"
#include "ui/shared_widgets/status_alerts.h"

// The main window's root: which role window a build shows, the connectivity alerts and
// reconnections, the return to the foreground, the card reader, and the display-window arguments.
namespace {

// Owns the Body under test and the reconnect counters. Starting a Body can itself raise
// reconnects, so tests that count from a known point set it to zero after startBody.
class BodyTest : public LoopbackUiTest {
protected:
    void SetUp() override
    {
        LoopbackUiTest::SetUp();
        // The hooks are static and capture this fixture, so TearDown has to replace them with
        // empty ones before the fixture is destroyed.
        Body::setReconnectEventChannel([this] { ++reconnects; });
        Body::setReconnectCardReader([this] { ++readerReconnects; });
    }
    void TearDown() override
    {
        // The body goes first, while the hooks and the base fixture it may still use are in place.
        body.reset();
        Body::setReconnectEventChannel({});
        Body::setReconnectCardReader({});
        // The flavor is global state; it is put back so that a test's choice does not leak into
        // the next one.
        FlavorUtils::setFlavor(QStringLiteral("pos_prod"));
        LoopbackUiTest::TearDown();
    }
    // The flavor has to be set before the Body is built and started, since it decides the root.
    // The wait for the sync time is skipped when the root is no role window or its container does
    // not hold that provider.
    void startBody(const QString& flavor)
    {
        FlavorUtils::setFlavor(flavor);
        body = std::make_unique<Body>();
        body->start();
        // The counter home asks for the last sync time; the fake answers before the test goes on,
        // so no request outlives the test.
        if (role() && role()->container().contains(lastSyncTimeProvider))
            ASSERT_TRUE(
                testutil::waitUntil([&] { return !role()->container().read(lastSyncTimeProvider).isLoading(); }));
    }
    // Null when the root is some other widget, as with the display_only flavor, whose root is
    // EmptyRoot. The two helpers below dereference it, so they may be used only with a role window
    // open.
    RoleWindow* role() const { return qobject_cast<RoleWindow*>(body->root()); }
    // The alert on top of the role window, if any.
    StatusAlert* topAlert() const { return qobject_cast<StatusAlert*>(role()->overlays().top()); }
    int alertCount() const { return int(role()->overlays().overlays().size()); }

    std::unique_ptr<Body> body;
    int reconnects = 0;
    int readerReconnects = 0;
};

TEST_F(BodyTest, TheBuildFlavorChoosesTheRoleRoot)
{
    // One build flavor with the mode found in storage beforehand and what must come out: the mode
    // stored afterwards, the object name of the root, and whether the hourly sync provider is in
    // the container.
    struct Case {
        const char* flavor;
        const char* stored;  // what an earlier build left in "posMode"
        const char* mode;
        const char* root;
        bool hourlySync;
    };
    // The stored mode differs from the flavor's own, so a pass shows that the flavor wins:
    // pos_prod finds "kiosk" stored and must leave "pos" with the LandscapePOS root. Only the
    // kiosk build is expected to run the hourly sync.
    const QList<Case> cases{
        {"pos_prod", "kiosk", "pos", "LandscapePOS", false},
        {"kiosk_prod", "pos", "kiosk", "PortraitKiosk", true},
        {"handpos_uat", "", "handpos", "PortraitPOS", false},
        {"tablet_order_prod", "pos", "tablet_order", "TabletOrder", false},
        {"display_only", "pos", "", "EmptyRoot", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flavor);
        // The previous root is gone before the log is cleared and the stored mode changed, so its
        // closing messages cannot be mistaken for this case's.
        body.reset();
        log.lines.clear();
        LocalStorage::setPosMode(QString::fromLatin1(c.stored));
        startBody(QString::fromLatin1(c.flavor));
        EXPECT_EQ(LocalStorage::posMode(), c.mode);
        ASSERT_NE(body->root(), nullptr);
        EXPECT_EQ(body->root()->objectName(), c.root);
        EXPECT_TRUE(body->root()->isVisible());
        EXPECT_TRUE(log.lines.contains(QStringLiteral("info: build: LocalStorage.posMode = ") + c.mode))
            << log.all().toStdString();
        if (auto* window = role()) {
            EXPECT_EQ(modeOf(window->role()), c.mode);
            EXPECT_EQ(window->router().depth(), 1) << "the initial route is open";
            EXPECT_EQ(window->container().contains(dataHourlySyncProvider), c.hourlySync);
            if (c.hourlySync) EXPECT_TRUE(window->container().notifier(dataHourlySyncProvider)->hasTimer());
        } else {
            EXPECT_STREQ(c.mode, "") << "only an unknown role has no role window";
        }
    }
    // Destroyed here rather than in TearDown, because the dispose message has to be in the log
    // when the next line looks for it.
    body.reset();
    EXPECT_TRUE(log.all().contains("info: dispose called"));
}

TEST_F(BodyTest, ConnectivityAlertsAndReconnection)
{
    // A signed-in handheld stays on its home; a new stack (sign-in) would close the alerts.
    Branch branch;
    branch.id = QStringLiteral("br-1");
    LocalStorage::setBranch(branch);
    startBody(QStringLiteral("handpos_prod"));
    // Lets the window's activation be delivered now, before the counter is set to zero; arriving
    // later it would add a reconnection to the steps.
    QCoreApplication::processEvents();
    ASSERT_EQ(role()->router().current()->path, "/");
    reconnects = 0;  // the window coming to the front counts as a return to the foreground
    struct Step {
        QStringList kinds;
        const char* alert;  // the alert that opens, or none
        bool lost;          // the connection-lost flag afterwards
        int reconnects;     // event-channel reconnections so far
    };
    // Traced through, the seven steps open five alerts and reconnect twice. A list containing
    // "none" counts as lost even beside "wifi", and a second loss report opens another alert. Only
    // the change from lost to connected reconnects: "ethernet" raises the count to 1, the
    // following "wifi" leaves it there, and the last step makes it 2.
    const QList<Step> steps{
        {{"wifi"}, nullptr, false, 0},
        {{"none"}, "No Internet Connection", true, 0},
        {{"wifi", "none"}, "No Internet Connection", true, 0},
        {{"ethernet"}, "Internet Connected", false, 1},
        // The return has been reported; a switch between working connections is not news.
        {{"wifi"}, nullptr, false, 1},
        {{"none"}, "No Internet Connection", true, 1},
        {{"mobile", "wifi"}, "Internet Connected", false, 2},
    };
    // Running total of alerts opened. Nothing closes them during the loop, so it must equal the
    // number of overlays after every step.
    int shown = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.kinds.join(',').toStdString());
        body->updateConnectionStatus(step.kinds);
        if (step.alert) {
            ++shown;
            ASSERT_NE(topAlert(), nullptr);
            EXPECT_EQ(topAlert()->message(), step.alert);
            EXPECT_EQ(topAlert()->kind(), QString(step.alert) == "Internet Connected" ? StatusAlert::Kind::Successful
                                                                                      : StatusAlert::Kind::Failed);
            EXPECT_FALSE(topAlert()->isDismissible());
        }
        EXPECT_EQ(alertCount(), shown) << "alerts are not awaited; each stays until its OK";
        EXPECT_EQ(body->connectionLost(), step.lost);
        EXPECT_EQ(reconnects, step.reconnects);
    }
    // The picture of what the user sees, as the fixture's screenshots are taken.
    const QDir dir(QCoreApplication::applicationDirPath() + QStringLiteral("/../screenshots"));
    QDir().mkpath(dir.path());
    role()->grab().save(dir.absoluteFilePath(QStringLiteral("body_connectivity_alerts.png")));

    // A tap outside the top alert leaves it open.
    auto* barrier = role()->findChildren<QWidget*>(QStringLiteral("OverlayBarrier")).value(0);
    ASSERT_NE(barrier, nullptr);
    // The pointer is kept to show that the same alert is still on top, not merely one like it.
    StatusAlert* top = topAlert();
    QTest::mouseClick(barrier, Qt::LeftButton, {}, QPoint(3, 3));
    QCoreApplication::processEvents();
    EXPECT_EQ(topAlert(), top);
    EXPECT_EQ(alertCount(), shown);
}

TEST_F(BodyTest, ReturningToTheForegroundReconnects)
{
    startBody(QStringLiteral("pos_prod"));
    reconnects = 0;
    log.lines.clear();
    // Leaving the foreground must not reconnect; only the change back to active does.
    body->applicationStateChanged(Qt::ApplicationInactive);
    EXPECT_EQ(reconnects, 0);
    body->applicationStateChanged(Qt::ApplicationActive);
    EXPECT_EQ(reconnects, 1) << "also when the connection was never lost";
    EXPECT_TRUE(log.lines.contains("info: APP_STATE: AppLifecycleState.inactive")) << log.all().toStdString();
    EXPECT_TRUE(log.lines.contains("info: APP_STATE: AppLifecycleState.resumed"));
    // The program's own signal reaches it too.
    emit qGuiApp->applicationStateChanged(Qt::ApplicationActive);
    EXPECT_EQ(reconnects, 2);
}

TEST_F(BodyTest, TheCardReaderIsReconnectedOnlyWhenOneIsSaved)
{
    struct Case {
        const char* what;
        std::optional<QString> terminalType;  // none: no terminal settings stored
        bool readerSaved;
        int attempts;
    };
    // Both conditions are needed: the terminal type must be "magtek" and a reader must be saved.
    // The first three cases each lack one of them and expect no attempt.
    const QList<Case> cases{
        {"no terminal settings", std::nullopt, true, 0},
        {"another terminal type", QStringLiteral("sunmi"), true, 0},
        {"magtek without a saved reader", QStringLiteral("magtek"), false, 0},
        {"magtek with its reader", QStringLiteral("magtek"), true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The old body is removed before the settings change and the counter is cleared, so an
        // attempt counted below comes from the new start.
        body.reset();
        readerReconnects = 0;
        if (c.terminalType) {
            PosTerminalSetting setting;
            setting.paymentSetting.terminalType = *c.terminalType;
            LocalStorage::setPosTerminalSetting(setting);
        } else {
            LocalStorage::setPosTerminalSetting(std::nullopt);
        }
        // The device is wrapped in std::optional because a plain MagtekDevice and std::nullopt
        // have no common type for the conditional operator.
        LocalStorage::setMagtekDevice(c.readerSaved ? std::optional(MagtekDevice{"Reader", "00:11:22:33:44:55"})
                                                    : std::nullopt);
        startBody(QStringLiteral("pos_prod"));
        // Runs what the start left in the event loop, so an attempt queued there is counted, and
        // its absence in the other cases means something.
        QCoreApplication::processEvents();
        EXPECT_EQ(readerReconnects, c.attempts);
    }
}

TEST(CustomerDisplayArgumentsTest, OnlyAWellFormedPairStartsTheDisplay)
{
    struct Case {
        QStringList arguments;
        std::optional<int> windowId;  // none: the normal role starts
        std::optional<QString> theme = std::nullopt;
        QStringList adImages = {};
    };
    // A display starts only from exactly two arguments, the first a whole number. "2.5" and "x"
    // are refused as ids, and an array or broken JSON is refused as the second argument. Inside a
    // valid object the reading is lenient: a null theme counts as no theme, and of the images
    // "a.png", 7 and null only the string is kept.
    const QList<Case> cases{
        {{}, std::nullopt},
        {{"2", R"({"theme":"#75B691","adImages":["http://127.0.0.1/a.png","http://127.0.0.1/b.png"]})"},
         2,
         QStringLiteral("#75B691"),
         {"http://127.0.0.1/a.png", "http://127.0.0.1/b.png"}},
        {{"2", R"({"adImages":[]})"}, 2},
        {{"3", ""}, 3},
        {{"4", "{}"}, 4},
        {{"5", R"({"theme":null,"adImages":["http://127.0.0.1/a.png",7,null]})"},
         5,
         std::nullopt,
         {"http://127.0.0.1/a.png"}},
        {{"x", "{}"}, std::nullopt},
        {{"2.5", "{}"}, std::nullopt},
        {{"", "{}"}, std::nullopt},
        {{"2", "[1,2]"}, std::nullopt},
        {{"2", "not json"}, std::nullopt},
        {{"2", R"({"theme":)"}, std::nullopt},
        {{"2"}, std::nullopt},
        {{"2", "{}", "extra"}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(" | ").toStdString());
        // A recorder per case, so the log checks below see only what this parse wrote.
        LogRecorder log;
        const auto parsed = CustomerDisplayWindow::parse(c.arguments);
        // An assertion rather than an expectation: once it holds, a parsed result implies an
        // expected id, so *c.windowId below is valid.
        ASSERT_EQ(parsed.has_value(), c.windowId.has_value());
        if (parsed) {
            EXPECT_EQ(parsed->windowId, *c.windowId);
            EXPECT_EQ(parsed->theme, c.theme);
            EXPECT_EQ(parsed->adImages, c.adImages);
            EXPECT_TRUE(log.lines.isEmpty());
        } else if (!c.arguments.isEmpty()) {
            EXPECT_TRUE(log.all().contains("start arguments ignored")) << "anything else is logged";
        }
    }
}

}  // namespace
