/*
 * Shows the card reader's connection dialog over a fake event channel, sends it reader events and
 * checks the status it displays. Both ways of closing it, the OK button and a tap outside, must
 * also end the listening.
 */
#include <gtest/gtest.h>

#include "controls_fixture.h"
#include "services/http/api_service/magtek_api/magtek_service.h"
#include "support/fake_method_channel.h"
#include "ui/shared_widgets/magtek_connect_state.h"

namespace {

class MagtekConnectStateTest : public ControlsTest {
protected:
    void event(const char* type, const char* data) const
    {
        // Goes to the newest listener, so it may only be called once there is one; the test waits
        // for the first sink before it sends anything.
        events.sinks().last()->success(QVariantMap{{"eventType", type}, {"data", data}});
    }
    FakeEventStreamChannel events{QStringLiteral("magtek_events")};
};

TEST_F(MagtekConnectStateTest, ShowsTheReadersConnectionStateWhileOpen)
{
    auto* dialog = show(new MagtekConnectState(context()));
    EXPECT_TRUE(dialog->isDismissible());
    EXPECT_EQ(dialog->status(), "Connecting");
    ASSERT_TRUE(testutil::waitUntil([&] { return events.sinks().size() == 1; }));

    // The text is shown with its first letter raised and the reader's name unchanged.
    event("0", "connecting to Reader A");
    EXPECT_EQ(dialog->status(), "Connecting to Reader A");
    event("1", "card inserted");
    EXPECT_EQ(dialog->status(), "Connecting to Reader A") << "other event types are not the connection state";
    event("0", "connected");
    EXPECT_EQ(dialog->status(), "Connected");

    ASSERT_TRUE(tap(dialog, QStringLiteral("StatusAlertOkButton")));
    ASSERT_TRUE(waitClosed());
    EXPECT_FALSE(MagtekService::isListening());
    // The cancel reaches the channel later than the service's own flag changes, so it is waited
    // for.
    EXPECT_TRUE(testutil::waitUntil([&] { return events.cancels() == 1; }));
}

TEST_F(MagtekConnectStateTest, ATapOutsideStopsListeningToo)
{
    show(new MagtekConnectState(context()));
    ASSERT_TRUE(testutil::waitUntil([&] { return events.sinks().size() == 1; }));
    ASSERT_TRUE(MagtekService::isListening());
    auto* barrier = window->findChildren<QWidget*>(QStringLiteral("OverlayBarrier")).value(0);
    ASSERT_NE(barrier, nullptr);
    QTest::mouseClick(barrier, Qt::LeftButton, {}, QPoint(3, 3));
    ASSERT_TRUE(waitClosed());
    // Closed by the tap, the dialog gives no result at all.
    EXPECT_EQ(shown->result, std::nullopt);
    EXPECT_FALSE(MagtekService::isListening());
    EXPECT_TRUE(testutil::waitUntil([&] { return events.cancels() == 1; }));
}

}  // namespace
