// Window 0's relay to the customer display window, with a stand-in child process whose link the
// test plays; and the real program started as the display.

#include <csignal>
#include <memory>

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QLocalSocket>
#include <QTemporaryDir>

#include "models/general/order/order.h"
#include "platform/window_manager.h"
#include "services/customer_display/window_display_relay.h"
#include "support/test_util.h"

namespace {

// The id tells orders apart; the fixed total of 21.78 is what the JSON round trip is checked
// against.
Order orderWithId(const QString& id)
{
    Order order;
    order.id = id;
    order.orderNumber = QStringLiteral("42");
    order.totalAmount = 21.78;
    return order;
}

// Both ends of the link live in this process: the relay on its manager, and a WindowChannel
// playing the display. What crosses the link arrives through the event loop, so a test waits with
// waitUntil or runTask before it looks at the lists.
class DisplayRelayTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        manager = std::make_unique<WindowManager>();
        relay = std::make_unique<WindowDisplayRelay>(manager.get());
        relay->setMessageHandler([this](const QString& method, const std::optional<QString>&) { told << method; });
        relay->setOpenChanged([this](bool open) { openChanges << open; });
    }
    // The relay was given a plain pointer to the manager, so it goes first. Both go before the
    // lists their handlers write to, which member order alone would destroy earlier.
    void TearDown() override
    {
        relay.reset();
        manager.reset();
    }

    // Opens the window with a sleeping stand-in and checks in as its child.
    void openWithChild()
    {
        WindowManager::Options options;
        // The process is `sleep 30`: it stays alive for 30 seconds and never speaks on the link;
        // the channel below does that for it.
        options.program = QStringLiteral("sleep");
        ASSERT_TRUE(relay->openDisplayWindow(QStringLiteral("30"), options));
        const int id = relay->displayWindowId();
        child = std::make_unique<WindowChannel>();
        child->setHandler([this](const QString& method, const std::optional<QString>& argument) {
            received << method;
            arguments << argument;
            return QStringLiteral("Hello from window 1");
        });
        // The id and token go in before there is a socket, because the check-in must be the first
        // frame on the link.
        child->checkIn(id, manager->tokenForTesting(id));
        auto* socket = new QLocalSocket;
        child->attach(socket);
        socket->connectToServer(manager->serverNameForTesting(id));
        // A connected socket is not enough: the manager counts the child as connected once it has
        // accepted the token.
        ASSERT_TRUE(testutil::waitUntil([&] { return manager->isConnected(id); }));
    }

    std::unique_ptr<WindowManager> manager;
    std::unique_ptr<WindowDisplayRelay> relay;
    std::unique_ptr<WindowChannel> child;
    QStringList received;
    // Filled in step with `received`: entry i belongs to method i, and is nullopt when the method
    // came without an argument.
    QList<std::optional<QString>> arguments;
    QStringList told;
    QList<bool> openChanges;
};

TEST_F(DisplayRelayTest, NothingIsSentBeforeTheWindowOpens)
{
    EXPECT_FALSE(relay->displayWindowOpen());
    relay->showOrderOnSecondDisplay(orderWithId("o-1"));
    relay->resetSecondDisplay();
    // A payment with no display to answer it must not count as waiting.
    relay->initCCPaymentOnSecondDisplay(orderWithId("o-1"));
    EXPECT_FALSE(relay->awaitsCardAnswer());
    EXPECT_TRUE(openChanges.isEmpty());
}

TEST_F(DisplayRelayTest, EachSendGoesOutInOrderWithItsArgument)
{
    openWithChild();
    EXPECT_TRUE(relay->displayWindowOpen());
    // One entry: the child's check-in does not report the opening a second time.
    EXPECT_EQ(openChanges, QList<bool>{true});
    PosTerminalSetting setting;
    setting.paymentSetting.terminalType = QStringLiteral("pax");
    relay->showOrderOnSecondDisplay(orderWithId("o-1"));
    relay->updateSettings(setting);
    relay->showSwipeCardOnSecondDisplay();
    relay->initCCPaymentOnSecondDisplay(orderWithId("o-2"));
    relay->resetSecondDisplay();
    // The five sends follow one another without a wait, so the comparison below also checks that
    // their order is kept.
    ASSERT_TRUE(testutil::waitUntil([&] { return received.size() == 5; }));
    EXPECT_EQ(received, (QStringList{"order", "update_settings", "swipe_card", "credit_card_payment", "reset"}));
    // The order's complete JSON form, read back as the same order.
    ASSERT_TRUE(arguments[0].has_value());
    const Order back = Order::fromJson(Json::parse(arguments[0]->toStdString()));
    EXPECT_EQ(back.id, "o-1");
    // Compared exactly: the total must come through JSON text as the same double.
    EXPECT_EQ(back.totalAmount, 21.78);
    const Json settings = Json::parse(arguments[1]->toStdString());
    EXPECT_EQ(settings["paymentSetting"]["terminalType"], "pax");
    EXPECT_FALSE(arguments[2].has_value());
    EXPECT_FALSE(arguments[4].has_value());
}

TEST_F(DisplayRelayTest, TheDisplaysAnswersReachWindowZero)
{
    openWithChild();
    relay->initCCPaymentOnSecondDisplay(orderWithId("o-1"));
    EXPECT_TRUE(relay->awaitsCardAnswer());
    // The answer goes from the child's channel to the manager and on to the relay, which ends the
    // wait for the card and passes the method name to the handler.
    const auto reply = testutil::runTask(child->invoke("payment_complete", std::nullopt));
    ASSERT_TRUE(reply.has_value());
    EXPECT_EQ(told, QStringList{"payment_complete"});
    EXPECT_FALSE(relay->awaitsCardAnswer());
}

TEST_F(DisplayRelayTest, ADisplayThatGoesIsNoticedAndAWaitingPaymentIsCancelled)
{
    struct Case {
        const char* name;
        bool paymentHandedOver;
        bool crash;  // the process dies, or its link closes
        QStringList told;
    };
    for (const Case& c : QList<Case>{{"crash while a payment waits", true, true, {"cancel"}},
                                     {"the link closes while a payment waits", true, false, {"cancel"}},
                                     {"crash with nothing waiting", false, true, {}}}) {
        SCOPED_TRACE(c.name);
        SetUp();
        openWithChild();
        if (c.paymentHandedOver) relay->initCCPaymentOnSecondDisplay(orderWithId("o-1"));
        // Killing the process leaves the test's own socket open, so the exit itself must be
        // noticed; closing the channel leaves `sleep` running, so the lost link must be.
        if (c.crash)
            ::kill(pid_t(manager->processIdForTesting(relay->displayWindowId())), SIGKILL);
        else
            child->close();
        ASSERT_TRUE(testutil::waitUntil([&] { return !relay->displayWindowOpen(); }));
        EXPECT_EQ(openChanges, (QList<bool>{true, false}));
        EXPECT_EQ(told, c.told);
        // Later sends are skipped; the window may be opened again.
        received.clear();
        relay->showOrderOnSecondDisplay(orderWithId("o-1"));
        // One round of events gives an order that was sent after all the chance to arrive.
        QCoreApplication::processEvents();
        EXPECT_TRUE(received.isEmpty());
        TearDown();
        // SetUp does not empty these lists; left alone, the second case would see true, false,
        // true, false.
        told.clear();
        openChanges.clear();
    }
}

// The program itself as the display window, on the offscreen platform with a preference store
// of its own.
TEST(DisplayProgramTest, TheRealProgramChecksInAndAnswers)
{
    const QString program = QCoreApplication::applicationDirPath() + QStringLiteral("/../src/korvessa_pos");
    if (!QFileInfo::exists(program)) GTEST_SKIP() << "korvessa_pos is not built";
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    // Its log lines go to a closed port of 127.0.0.1.
    const QString data = home.path() + QStringLiteral("/data/Korvessa/Korvessa POS");
    ASSERT_TRUE(QDir().mkpath(data));
    // XDG_DATA_HOME is set to home/data below, which puts this file in the started program's own
    // data folder.
    QFile preferences(data + QStringLiteral("/preferences.json"));
    ASSERT_TRUE(preferences.open(QIODevice::WriteOnly));
    preferences.write(R"({"serverIp":"127.0.0.1","posMode":"pos"})");
    // Closing flushes the buffered text, so the file is complete before the process starts.
    preferences.close();

    WindowManager manager;
    QList<int> closed;
    QObject::connect(&manager, &WindowManager::windowClosed, [&](int id) { closed << id; });
    WindowManager::Options options;
    options.program = program;
    options.environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    options.environment.insert(QStringLiteral("HOME"), home.path());
    options.environment.insert(QStringLiteral("XDG_DATA_HOME"), home.path() + QStringLiteral("/data"));
    options.environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.path() + QStringLiteral("/config"));
    options.environment.insert(QStringLiteral("XDG_CACHE_HOME"), home.path() + QStringLiteral("/cache"));
    const auto id = manager.createWindow({QStringLiteral(R"({"theme":"#75B691","adImages":[]})")}, options);
    ASSERT_TRUE(id.has_value());
    // Also stops when the window closes, so a program that dies at start fails the test at once
    // instead of after 30 seconds.
    ASSERT_TRUE(testutil::waitUntil([&] { return manager.isConnected(*id) || !manager.isOpen(*id); }, 30000));
    ASSERT_TRUE(manager.isConnected(*id));

    Order order = orderWithId("o-1");
    const QString orderText = QString::fromStdString(order.toJson().dump());
    const auto reply = testutil::runTask(manager.invokeMethod(*id, "order", orderText), 15000);
    ASSERT_TRUE(reply.has_value());
    EXPECT_EQ(*reply, std::optional<QString>(QStringLiteral("Hello from window %1").arg(*id)));
    const auto settings = testutil::runTask(manager.invokeMethod(*id, "update_settings", QStringLiteral("{}")), 15000);
    ASSERT_TRUE(settings.has_value() && settings->has_value());

    manager.closeWindow(*id);
    // No wait here: closeWindow reports the close before it returns, and once.
    EXPECT_EQ(closed, QList<int>{*id});
}

}  // namespace
