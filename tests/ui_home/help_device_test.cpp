/*
 * Drives the help board, the device list and the pages that open web tools, starting from the
 * counter home page. A recording web host stands in for the browser and notes each address it is
 * asked to open, while the fake order server answers the device list from two fixture members,
 * devices and devicesStatus. Tests set those members, open home, push a route, wait for the page
 * and then read its labels by object name. Support contacts and the web tool state are shared
 * beyond a single page, so the fixture sets them before each test.
 */
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>

#include "home_fixture.h"
#include "platform/web_view_host.h"
#include "ui/general/landscape_pos/pages/device_page/device_page.h"
#include "ui/general/landscape_pos/pages/help_page/help_page.h"
#include "ui/general/landscape_pos/widgets/support_contacts.h"
#include "ui/kit/load_state.h"
#include "utils/translator.h"

using hometest::HomeTest;

namespace {

// The address is recorded even when opens is false, so a test can tell an attempt that failed from
// one that was not made.
class RecordingWebViewHost : public WebViewHost {
public:
    bool open(const QUrl& address) override
    {
        opened << address;
        return opens;
    }
    QList<QUrl> opened;
    bool opens = true;
};

class HelpTest : public HomeTest {
protected:
    void SetUp() override
    {
        // The base setup comes first because it installs its own server handler and cloud address,
        // and both are replaced below.
        HomeTest::SetUp();
        WebViewHost::setForTesting(&web);
        // Whether a tool has been opened already outlives its page. Without this reset, a visit in
        // one test could leave the next test with no opened address.
        WebToolPage::resetForTesting();
        support::setContactsForTesting(support::Contacts{QStringLiteral("https://help.example.test/en/knowledge"),
                                                         QStringLiteral("https://chat.example.test/join"),
                                                         QStringLiteral("+1 (555) 010-0199")});
        // The base fixture points this host at a closed port; here it goes to the fake server so
        // that device requests get an answer. The base TearDown removes the override again.
        cloud::setBaseUrlOverride(cloud::Host::Zapiro, QStringLiteral("http://127.0.0.1:%1").arg(server.port()));
        // Paths other than the device list fall through to homeAnswer, since the home page still
        // needs its configuration. The handler reads devices and devicesStatus when a request
        // arrives, so a test may change them between two requests.
        server.setHandler([this](const FakeOrderServer::Request& r) -> std::optional<FakeOrderServer::Answer> {
            if (r.rawPath.startsWith("/zapiro-service/pos/device-info/"))
                return FakeOrderServer::Answer::json(
                    devicesStatus, QJsonDocument(QJsonObject{{"code", 0}, {"data", devices}}).toJson());
            return homeAnswer(r);
        });
    }
    void TearDown() override
    {
        // The host is a member of this fixture, so the global pointer to it is cleared before the
        // fixture goes away.
        WebViewHost::setForTesting(nullptr);
        support::setContactsForTesting(std::nullopt);
        HomeTest::TearDown();
    }
    // Gathers the texts of same-named labels in the order findChildren returns them, which the
    // tests rely on when they index the result. It leaves out labels that are themselves hidden;
    // isHidden does not look at parents, so a label on a page not yet shown still counts.
    QStringList texts(QWidget* root, const char* name) const
    {
        QStringList out;
        QCoreApplication::processEvents();
        for (auto* l : root->findChildren<QLabel*>(QString::fromLatin1(name)))
            if (!l->isHidden()) out << l->text();
        return out;
    }

    RecordingWebViewHost web;
    QJsonArray devices;
    int devicesStatus = 200;
};

TEST_F(HelpTest, TheBoardHasFiveTilesAndTheVersionInEachCorner)
{
    openHome();
    window->router().push(QStringLiteral("/help"));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/help")));
    auto* help = waitFor(QStringLiteral("HelpPage"));
    ASSERT_NE(help, nullptr);
    for (const char* tile :
         {"HelpPageHelpCenter", "HelpPageDevices", "HelpPageRemoteAssist", "HelpPageCallingAssist", "HelpPageQRWechat"})
        EXPECT_NE(help->findChild<QAbstractButton*>(QString::fromLatin1(tile)), nullptr) << tile;
    // One version label for each corner of the board, hence four equal texts.
    const QStringList versions = texts(help, "HelpPageVersion");
    ASSERT_EQ(versions.size(), 4);
    for (const QString& v : versions)
        EXPECT_EQ(v, QStringLiteral("Version v") + QCoreApplication::applicationVersion());
    // Without a configured program the remote assistance tile is off.
    EXPECT_FALSE(help->findChild<QAbstractButton*>(QStringLiteral("HelpPageRemoteAssist"))->isEnabled());
    // The chat and call tiles do nothing.
    ASSERT_TRUE(click(QStringLiteral("HelpPageQRWechat")));
    ASSERT_TRUE(click(QStringLiteral("HelpPageCallingAssist")));
    EXPECT_EQ(currentPath(), QStringLiteral("/help"));
    screenshot(QStringLiteral("counter_help"));
    ASSERT_TRUE(click(QStringLiteral("HelpPageHelpCenter")));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/help-center")));
    // A count of one also shows that the chat and call taps before it opened no address.
    ASSERT_EQ(web.opened.size(), 1);
    EXPECT_EQ(web.opened[0].path(), QStringLiteral("/en/knowledge"));
    EXPECT_EQ(web.opened[0].scheme(), QStringLiteral("https"));
    ASSERT_TRUE(click(QStringLiteral("WebToolPageClose")));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/")));
    // Closing the tool goes to home and leaves no help page underneath: the stack holds the main
    // route alone.
    EXPECT_EQ(window->router().stackNames(), QStringList{QStringLiteral("MainRoute")});
}

// A store that has set no contacts sees no help-centre, call or chat tile and no call line.
TEST_F(HelpTest, ContactsThatAreNotSetAreNotShown)
{
    // Replaces the contacts from SetUp before any page is built, so the pages are created without
    // them.
    support::setContactsForTesting(support::Contacts{});
    openHome();
    window->router().push(QStringLiteral("/help"));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/help")));
    auto* help = waitFor(QStringLiteral("HelpPage"));
    ASSERT_NE(help, nullptr);
    for (const char* tile : {"HelpPageHelpCenter", "HelpPageCallingAssist", "HelpPageQRWechat"})
        EXPECT_EQ(help->findChild<QAbstractButton*>(QString::fromLatin1(tile)), nullptr) << tile;
    for (const char* tile : {"HelpPageDevices", "HelpPageRemoteAssist"})
        EXPECT_NE(help->findChild<QAbstractButton*>(QString::fromLatin1(tile)), nullptr) << tile;
    ASSERT_TRUE(click(QStringLiteral("HelpPageDevices")));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/device")));
    auto* device = waitFor(QStringLiteral("DevicePage"));
    ASSERT_NE(device, nullptr);
    // Unlike the tiles on the help board, which are not created at all, the call line exists here
    // and is hidden, so the test asks for both.
    auto* call = device->findChild<QLabel*>(QStringLiteral("DevicePageCall"));
    ASSERT_NE(call, nullptr);
    EXPECT_TRUE(call->isHidden());
}

TEST_F(HelpTest, TheQrCodeIsMadeAtLevelH)
{
    const QImage code = helppage::chatQrCode(support::chatLink(), 300);
    ASSERT_FALSE(code.isNull());
    EXPECT_EQ(code.size(), QSize(300, 300));
    // Modules are black on a transparent ground.
    EXPECT_EQ(code.pixelColor(0, 0).alpha(), 0);
    bool black = false;
    // Scans row 40 until the first opaque black pixel. One is enough to show that modules were
    // drawn; the pattern itself is not compared.
    for (int x = 0; x < 300 && !black; ++x) black = code.pixelColor(x, 40) == QColor(Qt::black);
    EXPECT_TRUE(black);
}

TEST_F(HelpTest, TheBackOfficeOpensOncePerRun)
{
    openHome();
    window->router().push(QStringLiteral("/backOffice"));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/backOffice")));
    ASSERT_EQ(web.opened.size(), 1);
    EXPECT_EQ(web.opened[0].path(), QStringLiteral("/passport/login"));
    ASSERT_TRUE(click(QStringLiteral("WebToolPageClose")));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/")));
    window->router().push(QStringLiteral("/backOffice"));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/backOffice")));
    // The second visit reaches the page without opening the browser again, so the count stays at
    // 1. The button on the page is the way to ask for it once more, which takes the count to 2.
    EXPECT_EQ(web.opened.size(), 1);
    auto* page = qobject_cast<Page*>(window->router().currentPage());
    ASSERT_NE(page, nullptr);
    auto* again = page->findChild<QAbstractButton*>(QStringLiteral("WebToolPageOpenAgain"));
    ASSERT_NE(again, nullptr);
    again->click();
    EXPECT_EQ(web.opened.size(), 2);
}

TEST_F(HelpTest, AWebToolSaysWhenNothingOpenedAndTriesAgainNextVisit)
{
    web.opens = false;
    openHome();
    for (const char* route : {"/help-center", "/backOffice"}) {
        SCOPED_TRACE(route);
        window->router().push(QString::fromLatin1(route));
        ASSERT_TRUE(waitForRoute(QString::fromLatin1(route)));
        auto* page = qobject_cast<Page*>(window->router().currentPage());
        ASSERT_NE(page, nullptr);
        auto* note = page->findChild<QLabel*>(QStringLiteral("WebToolPageNote"));
        ASSERT_NE(note, nullptr);
        EXPECT_EQ(note->text(), Translator::tr(QStringLiteral("pos.webTool.notOpened")))
            << "not \"open in the browser\"";
        // The host now succeeds, so the same note label must change its text in place. It is set
        // back to failing afterwards so that the next route starts from the same state.
        web.opens = true;
        page->findChild<QAbstractButton*>(QStringLiteral("WebToolPageOpenAgain"))->click();
        EXPECT_EQ(note->text(), Translator::tr(QStringLiteral("pos.webTool.openedInBrowser")));
        web.opens = false;
    }
}

TEST_F(HelpTest, DevicesAreGroupedWithTheirTitlesAndNA)
{
    // The six devices cover the grouping: the two order service types make 2, .NET POS makes 1,
    // and Kiosk, the one without a type and HandPOS fall into Others, making 3. HandPOS shows that
    // merely containing POS does not make a device a POS terminal.
    devices = QJsonArray{
        QJsonObject{
            {"productType", "Order Service"}, {"terminalName", "Back"}, {"ipAddress", "127.0.0.2"}, {"version", "3.1"}},
        QJsonObject{{"productType", ".NET Order Service"}, {"ipAddress", "127.0.0.3"}},
        QJsonObject{{"productType", ".NET POS"}, {"terminalName", "Front"}, {"lastUpdate", "2026-03-05T18:07:00Z"}},
        QJsonObject{{"productType", "Kiosk"}, {"terminalName", "K1"}},
        QJsonObject{{"terminalName", "Mystery"}},
        QJsonObject{{"productType", "HandPOS"}}};
    openHome();
    window->router().push(QStringLiteral("/device"));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/device")));
    DevicePage* page = nullptr;
    // The search is repeated inside the wait because the page may not exist at first; the pointer
    // is kept from the round in which the list had loaded.
    ASSERT_TRUE(
        testutil::waitUntil([&] { return (page = find<DevicePage>(QStringLiteral("DevicePage"))) && page->loaded(); }));
    EXPECT_EQ(texts(page, "DevicePageGroupTitle"),
              (QStringList{"Order Services (2)", "POS Terminals (1)", "Others (3)"}));
    // Cards follow group order. A missing name gives "Order Service" for the second device, but
    // "Terminal N/A" for the last one, which is in Others.
    EXPECT_EQ(texts(page, "DevicePageCardTitle"), (QStringList{"Terminal Back", "Order Service", "Terminal Front",
                                                               "Terminal K1", "Terminal Mystery", "Terminal N/A"}));
    EXPECT_EQ(texts(page, "DevicePageCardIp").last(), QStringLiteral("IP: N/A"));
    EXPECT_EQ(texts(page, "DevicePageCardVersion").first(), QStringLiteral("v3.1"));
    EXPECT_EQ(texts(page, "DevicePageCardVersion").last(), QStringLiteral("vN/A"));
    EXPECT_EQ(texts(page, "DevicePageCardLastUpdate")[0], QStringLiteral("N/A"));
    // The expected text is computed from 18:07 UTC in the machine's own zone, so the test holds
    // anywhere; at five hours behind UTC it reads 2026-03-05 01:07 PM.
    const QDateTime local = QDateTime(QDate(2026, 3, 5), QTime(18, 7), Qt::UTC).toLocalTime();
    EXPECT_EQ(texts(page, "DevicePageCardLastUpdate")[2],
              QLocale(QLocale::English).toString(local, QStringLiteral("yyyy-MM-dd hh:mm AP")));
    // The full product names "Order Service" and ".NET POS" share an icon, while the short
    // "Service" and "POS" get different ones.
    EXPECT_EQ(DevicePage::getDeviceIcon(QStringLiteral("Order Service")),
              DevicePage::getDeviceIcon(QStringLiteral(".NET POS")));
    EXPECT_NE(DevicePage::getDeviceIcon(QStringLiteral("Service")), DevicePage::getDeviceIcon(QStringLiteral("POS")));
    screenshot(QStringLiteral("counter_device"));
}

TEST_F(HelpTest, AFailedDeviceListSaysSoInItsPlaceAndRetries)
{
    devicesStatus = 500;
    openHome();
    window->router().push(QStringLiteral("/device"));
    DevicePage* page = nullptr;
    // Waits for the failed state, not for loaded, which stays false after an error.
    ASSERT_TRUE(testutil::waitUntil(
        [&] { return (page = find<DevicePage>(QStringLiteral("DevicePage"))) && page->loadState()->hasFailed(); }));
    EXPECT_FALSE(page->loaded());
    EXPECT_TRUE(texts(page, "DevicePageGroupTitle").isEmpty()) << "no zero counts as if there were no devices";
    auto* message = page->findChild<QLabel*>(QStringLiteral("LoadStateFailedText"));
    ASSERT_NE(message, nullptr);
    EXPECT_TRUE(message->isVisible());
    // Set before the click, because the handler reads the status when the retry request arrives.
    // The list is still empty, so the retry succeeds with zero devices.
    devicesStatus = 200;
    auto* retry = page->findChild<QAbstractButton*>(QStringLiteral("LoadStateRetry"));
    ASSERT_NE(retry, nullptr);
    QTest::mouseClick(retry, Qt::LeftButton);
    ASSERT_TRUE(testutil::waitUntil([&] { return page->loaded(); }));
    EXPECT_EQ(texts(page, "DevicePageGroupTitle"),
              (QStringList{"Order Services (0)", "POS Terminals (0)", "Others (0)"}))
        << "an answered empty list is told as such";
    // The same label is checked again: a successful retry hides the failure text.
    EXPECT_FALSE(message->isVisible());
}

}  // namespace
