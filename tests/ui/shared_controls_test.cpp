/*
 * Tests the shared buttons, the busy and message overlay, and the size of a toast's text. The
 * button tests build a widget from its options, click it or grab its pixels, and count how often
 * the action ran. The overlay tests put a real button on the page below the overlay and send
 * clicks to the window, so that the overlay itself decides whether they arrive. The toast test
 * repeats one check for three roles, each in its own RoleWindow.
 */
#include <gtest/gtest.h>

#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QTest>

#include <qcorotimer.h>

#include "route_config/overlay_ui_feedback.h"
#include "support/test_util.h"
#include "ui/kit/scale.h"
#include "ui/kit/spinner.h"
#include "ui/kit/theme.h"
#include "ui/shared_widgets/buttons.h"
#include "ui/shell/overlay_host.h"
#include "ui/shell/role_window.h"
#include "utils/screen_scaling.h"

namespace {

// Renders the widget into an image, so it need not be visible on screen. The point is in image
// pixels, which match widget coordinates at a device pixel ratio of 1.
QColor pixel(QWidget& widget, QPoint at)
{
    return widget.grab().toImage().pixelColor(at);
}

TEST(SharedButtons, BadgeRibbonOnlyWithText)
{
    // Design units one to one: the ribbon is 35 pixels.
    ScreenScaling::setDesignSize(QSizeF(2048, 1536));
    ScreenScaling::setScreenSize(QSizeF(2048, 1536));
    struct Case {
        QString badge;
        bool ribbon;
    };
    for (const auto& c : {Case{QString(), false}, Case{QStringLiteral("3"), true}}) {
        SCOPED_TRACE(c.badge.toStdString());
        // White fill and radius 0 keep the tested corner free of the primary colour unless a
        // ribbon is drawn. The empty action is there because a button without one is disabled.
        ButtonOptions o;
        o.width = 200;
        o.height = 100;
        o.label = QStringLiteral("Table 4");
        o.color = Qt::white;
        o.radius = 0;
        o.badge = c.badge;
        o.action = [] {};
        Button button(o);
        button.resize(200, 100);
        // Inside the top-end corner, clear of the badge's text and the outline.
        const QColor corner = pixel(button, QPoint(178, 3));
        EXPECT_EQ(corner.rgb() == currentTheme().primary.rgb(), c.ribbon)
            << corner.name().toStdString() << " " << currentTheme().primary.name().toStdString();
    }
}

TEST(SharedButtons, WithoutAnActionNothingRuns)
{
    ButtonOptions o;
    o.label = QStringLiteral("Pay");
    Button button(o);
    button.resize(120, 60);
    button.show();
    EXPECT_FALSE(button.isEnabled());
    QTest::mouseClick(&button, Qt::LeftButton);  // must not crash or run anything

    int runs = 0;
    // Here a callback is given but the icon is marked disabled, the reverse of the first button;
    // the click must still not reach the callback.
    KORIconTextButton::Icon icon;
    icon.isEnabled = false;
    KORIconTextButton glyph(
        0xF2BA, [&] { ++runs; }, icon);
    glyph.show();
    QTest::mouseClick(&glyph, Qt::LeftButton);
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(KORIconTextButton::iconColorFor(icon, false), currentTheme().primary) << "the default icon colour";
    EXPECT_EQ(KORIconTextButton::iconColorFor(icon, true), QColor(0, 0, 0, 153)) << "an SVG icon in black at 60 %";
    icon.textColor = QColor(Qt::red);
    // An explicit text colour keeps its hue but gets alpha 153, which is 60 % of 255.
    EXPECT_EQ(KORIconTextButton::iconColorFor(icon, false), QColor(255, 0, 0, 153));
}

TEST(SharedButtons, FutureButtonRunsOnceWhileBusy)
{
    int runs = 0;
    bool release = false;
    FutureButtonOptions o;
    o.label = QStringLiteral("Send");
    o.height = 60;
    // The count goes up before the first wait, so runs is already 1 when the click returns. Each
    // co_await on the timer hands control back to the event loop, so the test can click again
    // while the action is still busy.
    o.action = [&]() -> QCoro::Task<> {
        ++runs;
        while (!release) {
            QTimer tick;
            tick.start(5);
            co_await tick;
        }
    };
    FutureButton button(o);
    button.resize(160, 60);
    button.show();
    QTest::mouseClick(&button, Qt::LeftButton);
    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(button.isBusy());
    release = true;
    ASSERT_TRUE(testutil::waitUntil([&] { return !button.isBusy(); }, 2000));
    // release is still true, so this run passes the loop without waiting and ends at once.
    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_EQ(runs, 2) << "idle again after the action";

    // A failing action leaves it idle too.
    FutureButtonOptions failing;
    failing.action = []() -> QCoro::Task<> {
        throw std::runtime_error("declined");
        // Never reached, but it makes the lambda a coroutine. The exception then ends up in the
        // task, where without it the throw would leave the call itself.
        co_return;
    };
    FutureButton second(failing);
    second.resize(160, 60);
    second.show();
    QTest::mouseClick(&second, Qt::LeftButton);
    EXPECT_TRUE(testutil::waitUntil([&] { return !second.isBusy(); }, 2000));
}

// The busy and message overlay over a window with one button on its page.
class LoadingOverlayTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        window =
            std::make_unique<RoleWindow>(Role::Pos, QSizeF(1000, 800), std::vector<RouteEntry>{}, overlayUiFeedback);
        window->resize(1000, 800);
        // On the page stack, under the overlays.
        target = new QPushButton(QStringLiteral("Tap"), window->findChild<QWidget*>(QStringLiteral("PageStack")));
        // Covers x from 100 to 300 and y from 100 to 180, so the click at (200, 140) in tap() hits
        // its centre. Change the two together.
        target->setGeometry(100, 100, 200, 80);
        QObject::connect(target, &QPushButton::clicked, [this] { ++taps; });
        window->show();
    }
    void tap()
    {
        // Sent to the window and not to the button, so the widget under the point is looked up as
        // for a real click. A click sent straight to target would bypass the mask.
        QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, QPoint(200, 140));
        QCoreApplication::processEvents();
    }
    bool spinnerShown() const
    {
        // The spinner may not exist at all, which counts as not shown.
        auto* spinner = window->findChild<QWidget*>(QStringLiteral("LoadingOverlay"))->findChild<Spinner*>();
        return spinner && spinner->isVisible();
    }
    OverlayHost& host() const { return window->overlays(); }

    std::unique_ptr<RoleWindow> window;
    QPushButton* target = nullptr;
    int taps = 0;
};

TEST_F(LoadingOverlayTest, MasksDecideWhetherTapsReachThePage)
{
    // Plain loading and messages let taps through, while the black mask, the clear mask and the
    // empty overlay stop them.
    struct Case {
        std::function<void(OverlayHost&)> show;
        bool through;
    };
    const QList<Case> cases{
        {[](OverlayHost& h) { h.showLoading(); }, true},
        {[](OverlayHost& h) {
             h.showLoading({std::nullopt, LoadingMask::Black, std::nullopt});
         },
         false},
        {[](OverlayHost& h) {
             h.showLoading({std::nullopt, LoadingMask::Clear, std::nullopt});
         },
         false},
        {[](OverlayHost& h) { h.showEmptyOverlay(); }, false},
        {[](OverlayHost& h) { h.showMessage(QStringLiteral("Saved")); }, true},
    };
    for (int i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        cases[i].show(host());
        const int before = taps;
        tap();
        EXPECT_EQ(taps - before, cases[i].through ? 1 : 0);
        host().dismiss();
        tap();
        // Counts both taps of the round: the one after dismiss must arrive in every case, so a
        // look that passes taps gives 2 and a blocking one gives 1.
        EXPECT_EQ(taps - before, cases[i].through ? 2 : 1) << "usable again after dismiss";
    }
}

TEST_F(LoadingOverlayTest, EachShowSetsItsWholeLook)
{
    host().showEmptyOverlay();
    EXPECT_FALSE(spinnerShown());
    host().dismiss();
    host().showLoading();
    EXPECT_TRUE(spinnerShown()) << "nothing of the blocker carries over";

    // A message replaces the loading look, closes by itself, and the spinner does not come back.
    host().showMessage(QStringLiteral("Saved"), ToastPosition::Top, 50);
    EXPECT_EQ(host().look(), OverlayHost::Look::Message);
    EXPECT_FALSE(spinnerShown());
    ASSERT_TRUE(testutil::waitUntil([&] { return host().look() == OverlayHost::Look::Hidden; }, 2000));
    EXPECT_FALSE(spinnerShown());

    // A dismiss cancels the pending close of a message: no close is left to come, so a later
    // look stays.
    const auto pendingCloses = [&] {
        int pending = 0;
        for (const QTimer* timer : host().findChildren<QTimer*>(Qt::FindDirectChildrenOnly))
            pending += timer->isActive();
        return pending;
    };
    host().showMessage(QStringLiteral("Saved"), ToastPosition::Top, 50);
    ASSERT_EQ(pendingCloses(), 1) << "the message's close is pending";
    // Dismissed before the 50 ms are up. If the close were still pending, it would later hide the
    // loading look shown next.
    host().dismiss();
    host().showLoading();
    EXPECT_EQ(pendingCloses(), 0);
    EXPECT_EQ(host().look(), OverlayHost::Look::Loading);
}

TEST_F(LoadingOverlayTest, FadesInAndOutOver200Ms)
{
    auto* layer = window->findChild<QWidget*>(QStringLiteral("LoadingOverlay"));
    auto* fade = qobject_cast<QGraphicsOpacityEffect*>(layer->graphicsEffect());
    ASSERT_NE(fade, nullptr);
    auto* animation = layer->findChild<QPropertyAnimation*>();
    ASSERT_NE(animation, nullptr);
    host().showLoading();
    EXPECT_EQ(animation->duration(), 200);
    EXPECT_EQ(animation->endValue().toDouble(), 1.0);
    ASSERT_TRUE(testutil::waitUntil([&] { return fade->opacity() >= 1.0; }, 2000));
    host().dismiss();
    // The end value turns to 0 as soon as dismiss is called, but the layer is hidden only once the
    // fade has run, hence the wait below.
    EXPECT_EQ(animation->endValue().toDouble(), 0.0);
    ASSERT_TRUE(testutil::waitUntil([&] { return layer->isHidden(); }, 2000));
}

}  // namespace

// A toast's text is as large as on the device each role's screens were drawn for: the handheld's
// and the kiosk's designs have two design pixels to one of their devices'.
struct ToastRow {
    const char* name;
    Role role;
    QSizeF screen;
    int textPixels;
};
// googletest finds this by argument-dependent lookup, so it must stay in the same namespace as
// ToastRow. A failure then prints the row's name and not its raw bytes.
void PrintTo(const ToastRow& row, std::ostream* out)
{
    *out << row.name;
}

class ToastTextSize : public ::testing::TestWithParam<ToastRow> {};

TEST_P(ToastTextSize, AToastsTextIsReadableAtTheRolesDesignSize)
{
    const ToastRow& row = GetParam();
    // The design size comes from the role and the window size from the row, so the text is
    // measured at the screen that the row names.
    RoleWindow window(row.role, kit::designSize(row.role), std::vector<RouteEntry>{}, overlayUiFeedback);
    window.resize(row.screen.toSize());
    window.show();
    window.overlays().showMessage(QStringLiteral("Printing receipt"), ToastPosition::Center);
    auto* text = window.findChild<QLabel*>(QStringLiteral("LoadingText"));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->font().pixelSize(), row.textPixels);
    window.overlays().dismiss();
}

// At two design pixels to one device pixel, 30 on the kiosk and the handheld come to 15 on the
// device, the size the counter uses directly.
INSTANTIATE_TEST_SUITE_P(Roles, ToastTextSize,
                         ::testing::Values(ToastRow{"Kiosk", Role::Kiosk, {1080, 1920}, 30},
                                           ToastRow{"Handheld", Role::HandPos, {720, 1280}, 30},
                                           ToastRow{"Counter", Role::Pos, {2048, 1536}, 15}),
                         [](const auto& info) { return std::string(info.param.name); });
