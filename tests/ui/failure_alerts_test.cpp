#include <gtest/gtest.h>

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
    WidgetFailureUi ui(&window);
    ui.showFailedAlert(QStringLiteral("Internal Error"));  // returns at once
    auto* box = window.findChild<QMessageBox*>(QStringLiteral("FailedAlert"));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text(), QStringLiteral("Internal Error"));
    EXPECT_EQ(box->standardButtons(), QMessageBox::Ok);
    EXPECT_TRUE(box->isVisible());
    box->button(QMessageBox::Ok)->click();
    EXPECT_TRUE(testutil::waitUntil([&] { return window.findChild<QMessageBox*>() == nullptr; }, 2000));
}

TEST(FailureAlerts, ToastSitsInTheMiddleAndGoesAway)
{
    RootWindow window(QStringLiteral("kiosk"));
    window.resize(1000, 800);
    window.show();
    WidgetFailureUi ui(&window);
    ui.showCenteredToast(QStringLiteral("Oops"));
    QPointer<QLabel> toast = window.findChild<QLabel*>(QStringLiteral("CenteredToast"));
    ASSERT_TRUE(toast);
    EXPECT_EQ(toast->text(), QStringLiteral("Oops"));
    EXPECT_EQ(toast->geometry().center().x(), window.rect().center().x());
    EXPECT_TRUE(testutil::waitUntil([&] { return toast.isNull(); }, WidgetFailureUi::kToastMs + 2000));
}

TEST(FailureAlerts, AClosedWindowIsNoLongerShownOn)
{
    auto* window = new RootWindow(QStringLiteral("pos"));
    WidgetFailureUi ui(window);
    delete window;
    ui.showCenteredToast(QStringLiteral("Oops"));
    ui.showFailedAlert(QStringLiteral("Oops"));  // a top-level alert, no dangling parent
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(w)) box->close();
}

}  // namespace
