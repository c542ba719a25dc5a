/*
 * Opens the counter POS against a fake order server and checks what the user is told when the
 * terminal has no event channel key. Without the key a message appears over the window and the
 * notification panel carries an extra entry made by the terminal itself; with it, neither is
 * there. SetUp prepares the server's answers before a test calls start, which opens the window,
 * and openPanel then waits until the server's own notification is listed.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>

#include "counter_pos_fixture.h"
#include "providers/event_channel_status.h"
#include "providers/udp_event_manager.h"
#include "route_config/landscape_pos_config/landscape_pos.h"
#include "services/events/event_frame.h"
#include "support/fake_order_server.h"
#include "support/test_paths.h"
#include "support/ui/role_ui_test.h"
#include "ui/general/landscape_pos/widgets/channel_key_notice.h"
#include "ui/general/landscape_pos/widgets/notification_container.h"
#include "ui_fixture.h"
#include "utils/translator.h"

namespace {

// The fake server sends only "n1", so an entry with this id in the panel must come from the
// terminal.
const QString kEntryId = QStringLiteral("local-event-channel-key");

// The counter POS starting on its home page, live on a fake order server with one unread
// notification of its own, with or without the event channel's key.
class ChannelKeyNoticeTest : public CounterPosUiTest {
protected:
    void SetUp() override
    {
        CounterPosUiTest::SetUp();
        // The notice and the badge keep state outside the window; clearing it stops an earlier
        // test from deciding what this one shows.
        ChannelKeyNotice::resetForTesting();
        NotificationIconBadge::resetForTesting();
        QFile file(testutil::testDataPath(QStringLiteral("data_service/store_config.json")));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray config = file.readAll();
        const QByteArray unread = QJsonDocument(QJsonArray{QJsonObject{{"id", "n1"},
                                                                       {"title", "Table 4"},
                                                                       {"description", "Calls"},
                                                                       {"time", "2026-12-15T10:05:00Z"},
                                                                       {"isRead", false},
                                                                       {"notificationType", "CUSTOM"}}})
                                      .toJson(QJsonDocument::Compact);
        // The config and the notification list are captured by value because the handler is called
        // long after SetUp has returned. A path not named here gets no answer from this handler.
        server.setHandler(
            [config, unread](const FakeOrderServer::Request& r) -> std::optional<FakeOrderServer::Answer> {
                if (r.rawPath == "/api/data") return FakeOrderServer::Answer::json(200, config);
                if (r.rawPath == "/v2/notification") return FakeOrderServer::Answer::json(200, unread);
                if (r.rawPath.startsWith("/v2/notification/mark-read/")) return FakeOrderServer::Answer::empty(200);
                return std::nullopt;
            });
        counterpostest::freshHomePage();
    }
    void TearDown() override
    {
        CounterPosUiTest::TearDown();
        ChannelKeyNotice::resetForTesting();
    }

    // The key must be gone before the window opens, and the event manager is reset after the
    // variable is removed so that it starts over without it. The assertions here return only from
    // this helper, which is why callers wrap it in ASSERT_NO_FATAL_FAILURE.
    void start(bool withKey)
    {
        if (!withKey) {
            qunsetenv(eventframe::kKeyEnvironment);
            UdpEventManager::resetForTesting();
        }
        openWindow<LandscapePOS>();
        ASSERT_TRUE(waitFor<QLabel>(QStringLiteral("MainPageStoreName")));
    }

    // Returns null if the badge cannot be clicked, the panel is missing or the list does not load
    // in time, so callers assert on the pointer. Waiting for "n1" lets them compare the whole list
    // of ids at once.
    NotificationContainer* openPanel()
    {
        if (!click(QStringLiteral("NotificationIconBadgeButton"))) return nullptr;
        auto* panel = find<NotificationContainer>(QStringLiteral("NotificationContainer"));
        // The order server's entry is in once the list has loaded.
        if (!panel || !testutil::waitUntil([&] { return ids(panel).contains(QStringLiteral("n1")); })) return nullptr;
        return panel;
    }

    static QStringList ids(const NotificationContainer* panel)
    {
        QStringList out;
        for (const auto& n : panel->visibleNotifications()) out << n.id;
        return out;
    }

    // Counts by prefix, so one call can cover the mark-read requests for whatever id, and a longer
    // prefix those for a single id.
    int requestsTo(const QByteArray& prefix) const
    {
        int n = 0;
        for (const auto& r : server.requests()) n += r.rawPath.startsWith(prefix) ? 1 : 0;
        return n;
    }
};

TEST_F(ChannelKeyNoticeTest, WithoutAKeyTheStartSaysSoAndThePanelKeepsTheEntry)
{
    ASSERT_NO_FATAL_FAILURE(start(false));
    // The expected texts are built from the path the program itself reports, so the test does not
    // depend on where the key file lives on this machine.
    const QString path = EventChannelStatus::keyFilePath();
    ASSERT_FALSE(path.isEmpty());
    ASSERT_TRUE(testutil::waitUntil([&] { return window->overlays().look() == OverlayHost::Look::Message; }));
    EXPECT_EQ(window->overlays().lookText(),
              QStringLiteral("Live updates are off: this terminal has no event channel key. Install the key file at ") +
                  path + QStringLiteral("."));
    screenshot(QStringLiteral("channel_key_notice"));

    NotificationContainer* panel = openPanel();
    ASSERT_NE(panel, nullptr);
    // The order matters in this comparison: the terminal's own entry stands above the server's.
    EXPECT_EQ(ids(panel), QStringList({kEntryId, "n1"}));
    auto* item = panel->findChild<NotificationItem*>(QStringLiteral("NotificationItem-") + kEntryId);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->findChild<QLabel*>(QStringLiteral("NotificationTitle"))->text(),
              QStringLiteral("Live updates are off"));
    const QString description = item->findChild<QLabel*>(QStringLiteral("NotificationDescription"))->text();
    EXPECT_TRUE(description.contains(path)) << description.toStdString();
    screenshot(QStringLiteral("channel_key_notice_panel"));

    // The entry is the terminal's own: marking the list read asks the server about its entry only.
    ASSERT_TRUE(click(QStringLiteral("NotificationMarkReadModeButton")));
    ASSERT_TRUE(click(QStringLiteral("NotificationMarkVisibleButton")));
    // The shared prefix would also match a request for the local entry. One request in total, and
    // one for "n1", means the server was asked about its own notification alone.
    ASSERT_TRUE(testutil::waitUntil([&] { return requestsTo("/v2/notification/mark-read/") == 1; }));
    EXPECT_EQ(requestsTo("/v2/notification/mark-read/n1"), 1);
    EXPECT_TRUE(ids(panel).contains(kEntryId));

    // In the other languages too.
    Translator::setLanguage(QStringLiteral("es-MX"));
    // Filtering again rebuilds the list in the new language. The item is then looked up afresh,
    // since the earlier pointer may belong to a widget that has been replaced.
    panel->_applyFilter();
    item = panel->findChild<NotificationItem*>(QStringLiteral("NotificationItem-") + kEntryId);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->findChild<QLabel*>(QStringLiteral("NotificationTitle"))->text(),
              QStringLiteral("Actualizaciones en vivo desactivadas"));
}

// The panel is opened first, which waits for the server's list to load. The missing entry and the
// missing message are therefore checked after the start has had time to produce them.
TEST_F(ChannelKeyNoticeTest, WithTheKeyThereIsNeitherNoticeNorEntry)
{
    ASSERT_NO_FATAL_FAILURE(start(true));
    NotificationContainer* panel = openPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(ids(panel), QStringList({"n1"}));
    EXPECT_NE(window->overlays().look(), OverlayHost::Look::Message);
}

}  // namespace
