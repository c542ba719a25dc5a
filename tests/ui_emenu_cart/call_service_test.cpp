// The e-menu's call-service dialog: each request reaches the terminals as a notification for the
// locked table, and its toast follows the order server's answer.

#include <gtest/gtest.h>

#include "emenu_fixture.h"
#include "ui/general/tablet_order/widgets/service/call_service_dialogs.h"

using namespace emenutest;

namespace {

// Each test sets the answer for the notification route first, then opens the dialog through the
// header's own button, so no press can reach the server before its answer is in place. What was
// posted and which toast came are read back afterwards.
class EMenuCallService : public EMenuCartTest {
protected:
    // Returns void because the ASSERT macros need it. A failed ASSERT leaves only this helper, not
    // the test that called it.
    void openDialog()
    {
        openHost(QStringLiteral("useTableSide"));
        ASSERT_TRUE(click(QStringLiteral("EMenuHeaderCallService")));
        ASSERT_NE(waitForOverlay(QStringLiteral("EMenuV1TabletOrderCallService")), nullptr);
    }
    // Callers wait until the request has been counted before they read this, as the press returns
    // before the server has the body.
    QJsonObject lastNotification() const { return lastBody("POST /v2/notification"); }
    QString successText() const { return Translator::tr(QStringLiteral("kiosk.callStaffSuccessfully.title")); }
};

// The key is the tail of the button's object name, and the description is the exact text expected
// in the request: an English line, a newline, then a Chinese line, in UTF-8.
struct NotificationCase {
    const char* name;
    const char* key;
    const char* description;
};

class EMenuCallServiceRequests : public EMenuCallService, public ::testing::WithParamInterface<NotificationCase> {};

TEST_P(EMenuCallServiceRequests, SendTheTablesRequestAndCloseOnceTheServerTookIt)
{
    const NotificationCase& c = GetParam();
    route("POST /v2/notification", json(QJsonObject{{"id", "n-1"}}));
    openDialog();
    // For the water case this presses "EMenuCallService-kiosk.addMoreWater".
    ASSERT_TRUE(click(QStringLiteral("EMenuCallService-") + QLatin1String(c.key)));
    EXPECT_TRUE(testutil::waitUntil([&] { return requestsTo("POST /v2/notification") == 1; }));
    EXPECT_EQ(lastNotification().value("title").toString(), QStringLiteral("Table 12"));
    // The text needs fromUtf8: read as Latin-1, each byte of the Chinese line would become a
    // character of its own.
    EXPECT_EQ(lastNotification().value("description").toString(), QString::fromUtf8(c.description));
    EXPECT_TRUE(waitForToast(successText()));
    // A null top means that no overlay is left. It is polled because the dialog closes only after
    // the answer.
    EXPECT_TRUE(testutil::waitUntil([&] { return window->overlays().top() == nullptr; }));
}

INSTANTIATE_TEST_SUITE_P(Choices, EMenuCallServiceRequests,
                         ::testing::Values(NotificationCase{"water", "kiosk.addMoreWater",
                                                            "Asked for more water\n請求加水"},
                                           NotificationCase{"help", "tabletOrder.menuPage.callService.callServer",
                                                            "Asked for help\n請求幫助"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EMenuCallService, ARefusedRequestKeepsTheDialogAndSaysSoWithoutTheServersText)
{
    route("POST /v2/notification", Answer::json(500, "\"kitchen printer offline\""));
    openDialog();
    ASSERT_TRUE(click(QStringLiteral("EMenuCallService-kiosk.addMoreWater")));
    EXPECT_TRUE(testutil::waitUntil([&] { return requestsTo("POST /v2/notification") == 1; }));
    // The server's own text goes to the log, not to the guest.
    EXPECT_TRUE(
        testutil::waitUntil([&] { return lastToast() == Translator::tr(QStringLiteral("failure.serverRefused")); }));
    // Gives a late close or a second toast time to happen; checked at once, the dialog would still
    // be there even if it were about to go.
    settle();
    ASSERT_NE(window->overlays().top(), nullptr);
    EXPECT_EQ(window->overlays().top()->objectName(), QStringLiteral("EMenuV1TabletOrderCallService"));
    EXPECT_NE(lastToast(), successText());
}

TEST_F(EMenuCallService, CheckOutClosesTheDialogAndAsksWhetherTheGuestIsReady)
{
    route("POST /v2/notification", json(QJsonObject{{"id", "n-3"}}));
    openDialog();
    screenshot(QStringLiteral("emenu_call_service"));
    ASSERT_TRUE(click(QStringLiteral("EMenuCallService-kiosk.checkOut")));
    ASSERT_NE(waitForOverlay(QStringLiteral("CallServiceCheckOutDialog")), nullptr);
    // Choosing check out only swaps the dialogs. The request waits for the guest's Yes below.
    EXPECT_EQ(requestsTo("POST /v2/notification"), 0);
    ASSERT_TRUE(answer(QStringLiteral("CallServiceCheckOutDialog"), QStringLiteral("CallServiceCheckOutYes")));
    EXPECT_TRUE(testutil::waitUntil([&] { return requestsTo("POST /v2/notification") == 1; }));
    EXPECT_EQ(lastNotification().value("description").toString(), QStringLiteral("Asked to checkout\n請求結帳"));
    EXPECT_TRUE(waitForToast(successText()));
    EXPECT_TRUE(testutil::waitUntil([&] { return window->overlays().top() == nullptr; }));
}

TEST_F(EMenuCallService, ARefusedCheckOutKeepsItsDialog)
{
    route("POST /v2/notification", Answer::json(503, "\"busy\""));
    openHost(QStringLiteral("useTableSide"));
    // Opened directly, so this test covers the second dialog without the path through the first.
    window->overlays().open(new CallServiceCheckOutDialog(window->context()));
    ASSERT_TRUE(answer(QStringLiteral("CallServiceCheckOutDialog"), QStringLiteral("CallServiceCheckOutYes")));
    EXPECT_TRUE(
        testutil::waitUntil([&] { return lastToast() == Translator::tr(QStringLiteral("failure.serverRefused")); }));
    settle();
    ASSERT_NE(window->overlays().top(), nullptr);
    EXPECT_EQ(window->overlays().top()->objectName(), QStringLiteral("CallServiceCheckOutDialog"));
}

TEST_F(EMenuCallService, CancelClosesWithoutARequest)
{
    openDialog();
    ASSERT_TRUE(answer(QStringLiteral("EMenuV1TabletOrderCallService"), QStringLiteral("EMenuCallServiceCancel")));
    EXPECT_TRUE(testutil::waitUntil([&] { return window->overlays().top() == nullptr; }));
    // Counted after the dialog has gone, so a request sent by the closing itself would show too.
    EXPECT_EQ(requestsTo("POST /v2/notification"), 0);
}

}  // namespace
