#include <gtest/gtest.h>

#include <cstdlib>

#include <QAbstractButton>
#include <QLabel>
#include <QPointer>

#include "route_config/overlay_ui_feedback.h"
#include "support/test_util.h"
#include "ui/shared_widgets/status_alerts.h"
#include "ui/shell/overlay_host.h"
#include "ui/shell/role_window.h"

// The window's UI port: what services show (failed requests among them) opens inside the role's
// window, never as a separate top-level window.
namespace {

std::unique_ptr<RoleWindow> makeWindow(QSize size = {1000, 800})
{
    auto window = std::make_unique<RoleWindow>(Role::Pos, QSizeF(size), std::vector<RouteEntry>{}, overlayUiFeedback);
    window->resize(size);
    window->show();
    return window;
}

std::shared_ptr<UiFeedback> portOf(RoleWindow& window) { return window.container().read(uiFeedbackProvider); }

TEST(FailureAlerts, AlertOpensOverTheWindowWithoutWaiting)
{
    auto window = makeWindow();
    auto ui = portOf(*window);
    bool closed = false;
    auto awaitAlert = [&]() -> QCoro::Task<> {
        auto shown = ui->showAlert(QString(), QStringLiteral("Internal Error"));
        co_await shown;
        closed = true;
    };
    auto alert = awaitAlert();  // returns at once; the alert is open
    auto* box = window->findChild<StatusAlert*>(QStringLiteral("FailedAlert"));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->message(), QStringLiteral("Internal Error"));
    EXPECT_EQ(box->window(), window.get()) << "inside the role's window";
    EXPECT_TRUE(box->isVisible());
    EXPECT_FALSE(closed) << "awaiting it waits for the OK";
    auto* ok = box->findChild<QAbstractButton*>(QStringLiteral("StatusAlertOkButton"));
    ASSERT_NE(ok, nullptr);
    ok->click();
    EXPECT_TRUE(testutil::waitUntil([&] { return closed; }, 2000));
    EXPECT_TRUE(testutil::waitUntil([&] { return window->findChild<StatusAlert*>() == nullptr; }, 2000));
}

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
        bool above;  // above the middle, centred, or below
        bool centred;
    } cases[] = {{ToastPosition::Top, true, false}, {ToastPosition::Center, false, true}, {ToastPosition::Bottom, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.position));
        ui->showMessage(QStringLiteral("Oops"), c.position, 200);
        auto* text = window->findChild<QLabel*>(QStringLiteral("LoadingText"));
        ASSERT_TRUE(text);
        EXPECT_EQ(text->text(), QStringLiteral("Oops"));
        QWidget* panel = text->parentWidget();
        const QRect box(panel->mapTo(window.get(), QPoint(0, 0)), panel->size());
        EXPECT_LE(std::abs(box.center().x() - window->rect().center().x()), 1);
        const int dy = box.center().y() - window->rect().center().y();
        if (c.centred) {
            EXPECT_LE(std::abs(dy), 1);
        } else {
            EXPECT_EQ(dy < 0, c.above);
        }
        EXPECT_TRUE(testutil::waitUntil([&] { return window->overlays().look() == OverlayHost::Look::Hidden; }, 2000));
    }
}

TEST(FailureAlerts, AClosedWindowIsNoLongerShownOn)
{
    auto window = makeWindow();
    auto ui = portOf(*window);
    window.reset();
    ui->showMessage(QStringLiteral("Oops"), ToastPosition::Center, 3000);
    bool closed = false;
    auto awaitAlert = [&]() -> QCoro::Task<> {
        auto shown = ui->showAlert(QString(), QStringLiteral("Oops"));
        co_await shown;
        closed = true;
    };
    auto alert = awaitAlert();
    EXPECT_TRUE(closed) << "nothing to show it on: it ends at once";
}

}  // namespace
