#include <gtest/gtest.h>

#include <cstdlib>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QMessageBox>
#include <QPointer>

#include "support/test_util.h"
#include "ui/failure_alerts.h"
#include "ui/root_window.h"

namespace {

TEST(FailureAlerts, AlertOpensOverTheWindowWithoutWaiting)
{
    RootWindow window(QStringLiteral("pos"));
    window.show();
    WidgetUiFeedback ui(&window);
    bool closed = false;
    auto awaitAlert = [&]() -> QCoro::Task<> {
        auto shown = ui.showAlert(QString(), QStringLiteral("Internal Error"));
        co_await shown;
        closed = true;
    };
    auto alert = awaitAlert();  // returns at once; the alert is open
    auto* box = window.findChild<QMessageBox*>(QStringLiteral("FailedAlert"));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text(), QStringLiteral("Internal Error"));
    EXPECT_EQ(box->standardButtons(), QMessageBox::Ok);
    EXPECT_TRUE(box->isVisible());
    EXPECT_FALSE(closed) << "awaiting it waits for the OK";
    box->button(QMessageBox::Ok)->click();
    EXPECT_TRUE(closed);
    EXPECT_TRUE(testutil::waitUntil([&] { return window.findChild<QMessageBox*>() == nullptr; }, 2000));
}

TEST(FailureAlerts, AnAlertGoneWithItsWindowEndsItsAwaiter)
{
    auto* window = new RootWindow(QStringLiteral("pos"));
    window->show();
    WidgetUiFeedback ui(window);
    bool closed = false;
    auto awaitAlert = [&]() -> QCoro::Task<> {
        auto shown = ui.showAlert(QStringLiteral("Order"), QStringLiteral("<b>Table busy</b>"));
        co_await shown;
        closed = true;
    };
    auto alert = awaitAlert();
    auto* box = window->findChild<QMessageBox*>(QStringLiteral("FailedAlert"));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->textFormat(), Qt::PlainText) << "server texts are not rich text";
    delete window;
    EXPECT_TRUE(closed);
}

TEST(FailureAlerts, ToastsSitWhereAskedAndGoAway)
{
    RootWindow window(QStringLiteral("kiosk"));
    window.resize(1000, 800);
    window.show();
    WidgetUiFeedback ui(&window);
    const struct {
        ToastPosition position;
        bool above;  // above the middle, centred, or below
        bool centred;
    } cases[] = {{ToastPosition::Top, true, false}, {ToastPosition::Center, false, true}, {ToastPosition::Bottom, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.position));
        ui.showMessage(QStringLiteral("Oops"), c.position, 200);
        QPointer<QLabel> toast = window.findChild<QLabel*>(QStringLiteral("Toast"));
        ASSERT_TRUE(toast);
        EXPECT_EQ(toast->text(), QStringLiteral("Oops"));
        EXPECT_EQ(toast->geometry().center().x(), window.rect().center().x());
        const int dy = toast->geometry().center().y() - window.rect().center().y();
        if (c.centred) {
            EXPECT_LE(std::abs(dy), 1);
        } else {
            EXPECT_EQ(dy < 0, c.above);
        }
        EXPECT_TRUE(testutil::waitUntil([&] { return toast.isNull(); }, 2000));
    }
}

TEST(FailureAlerts, AClosedWindowIsNoLongerShownOn)
{
    auto* window = new RootWindow(QStringLiteral("pos"));
    WidgetUiFeedback ui(window);
    delete window;
    ui.showMessage(QStringLiteral("Oops"), ToastPosition::Center, 3000);
    auto alert = ui.showAlert(QString(), QStringLiteral("Oops"));  // a top-level alert, no dangling parent
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(w)) box->close();
}

}  // namespace
