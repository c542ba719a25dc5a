/*
 * Drives the kiosk's settings page through its widgets and checks both what it shows and what it
 * stores. The fixture adds three printers to the store's configuration; a test then opens the
 * kiosk with the settings over it, moves to a tab and works the controls by object name. Results
 * are read back from LocalStorage, from the window's provider container or from the overlay stack.
 * Values that shape the page, such as the device brand or the cash setting, are put in place
 * before it opens. The last test runs the server scan against two listening sockets on the local
 * host.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QTcpServer>

#include "kiosk_fixture.h"
#include "providers/device_mode_providers.h"
#include "providers/pos_terminal_settings.h"
#include "support/event_loop_idle.h"
#include "ui/general/portrait_kiosk/widgets/kiosk_setting/kiosk_setting_page.h"
#include "ui/general/portrait_kiosk/widgets/kiosk_setting/kiosk_setting_tabs.h"
#include "ui/kit/debounce.h"
#include "ui/kit/icons.h"
#include "ui/kit/scale.h"
#include "ui/kit/theme.h"
#include "ui/shared_widgets/exit_warning_view.h"
#include "utils/test_hosts.h"

using namespace kiosktest;

namespace {

class Settings : public KioskTest {
protected:
    void SetUp() override
    {
        KioskTest::SetUp();
        // Only p2 and p3 are self-order printers, so the printer box must hold two of the three,
        // with row 0 being p2 and not p1.
        config["printers"] = QJsonArray{QJsonObject{{"id", "p1"}, {"name", "Kitchen"}, {"selfOrderPrinter", false}},
                                        QJsonObject{{"id", "p2"}, {"name", "Front"}, {"selfOrderPrinter", true}},
                                        QJsonObject{{"id", "p3"}, {"name", "Side"}, {"selfOrderPrinter", true}}};
        applyConfig();
    }
    // Uses EXPECT because the ASSERT macros return without a value and do not compile in a
    // function that returns a pointer. If the overlay is missing or of another class, the test is
    // marked failed and the caller gets null.
    KioskSettingPage* openSettings()
    {
        openKiosk();
        openKioskSettings(window->context());
        auto* settings = qobject_cast<KioskSettingPage*>(waitForOverlay(QStringLiteral("KioskSettingPage")));
        EXPECT_NE(settings, nullptr);
        settle();
        return settings;
    }
    void showTab(KioskSettingPage* settings, int index)
    {
        settings->selectTab(index);
        // The index alone does not show that the tab is ready, so the wait also asks for a current
        // view before a caller looks for widgets on it. A failed ASSERT leaves only this helper;
        // the calling test runs on.
        ASSERT_TRUE(testutil::waitUntil([&] { return settings->currentTab() == index && settings->currentView(); }));
        settle();
    }
    void choose(const QString& box, int index)
    {
        auto* combo = waitFor<QComboBox>(box);
        ASSERT_NE(combo, nullptr);
        combo->setCurrentIndex(index);
        // QComboBox sends activated only when a user picks a row, not on setCurrentIndex, so the
        // signal is sent by hand. Without it, code that listens for the user's choice would never
        // hear of this one.
        emit combo->activated(index);
        settle();
    }
};

TEST_F(Settings, TitleTabsAndAbout)
{
    auto* settings = openSettings();
    EXPECT_EQ(waitFor<QLabel>(QStringLiteral("KioskSettingPageTitle"))->text(), "System Settings (Canal Street)");
    // The other tests pass these positions to showTab: 1 is Printers, 2 is Payment and 3 is About.
    // A new tab in between shifts them.
    EXPECT_EQ(settings->tabLabels(), (QStringList{"Terminal", "Printers", "Payment", "About"}));
    EXPECT_EQ(settings->currentTab(), 0);
    screenshot(QStringLiteral("kiosk_settings_terminal"));
    showTab(settings, 3);
    EXPECT_EQ(waitFor<QLabel>(QStringLiteral("AboutViewVersion"))->text(),
              QStringLiteral("Version ") + QCoreApplication::applicationVersion() + ".1");
    screenshot(QStringLiteral("kiosk_settings_about"));
}

TEST_F(Settings, SunmiDevicesHaveNoPrintersTab)
{
    // The brand is stored before the page opens, so the tabs are built with it. Without Printers,
    // Payment moves up from index 2 to index 1.
    LocalStorage::setDeviceBrand(QStringLiteral("sunmi"));
    auto* settings = openSettings();
    EXPECT_EQ(settings->tabLabels(), (QStringList{"Terminal", "Payment", "About"}));
}

TEST_F(Settings, PrintersListSelfOrderPrintersAndStoreTheChoice)
{
    auto* settings = openSettings();
    showTab(settings, 1);
    auto* printers = waitFor<QComboBox>(QStringLiteral("PrinterViewPrinter"));
    ASSERT_NE(printers, nullptr);
    ASSERT_EQ(printers->count(), 2);
    EXPECT_EQ(printers->itemText(0), "Front");
    EXPECT_EQ(printers->itemText(1), "Side");
    // With none stored, the first self-order printer is taken at once.
    EXPECT_EQ(LocalStorage::printerId(), "p2");
    EXPECT_EQ(LocalStorage::printerName(), "Front");
    // Row 1 is "Side", and the id and the name must change together from p2 and "Front" to p3 and
    // "Side".
    choose(QStringLiteral("PrinterViewPrinter"), 1);
    EXPECT_EQ(LocalStorage::printerId(), "p3");
    EXPECT_EQ(LocalStorage::printerName(), "Side");
    // The stored form "48mm" has no space, while the row the guest sees reads "48 mm".
    choose(QStringLiteral("PrinterViewSize"), 2);
    EXPECT_EQ(LocalStorage::receiptPaperSize(), "48mm");
    screenshot(QStringLiteral("kiosk_settings_printers"));
    // Going to another tab and back must bring the stored size up again. The box is looked up anew
    // afterwards, since a pointer from the first visit may belong to a view that is gone.
    showTab(settings, 0);
    showTab(settings, 1);
    EXPECT_EQ(waitFor<QComboBox>(QStringLiteral("PrinterViewSize"))->currentText(), "48 mm");
}

TEST_F(Settings, LocalServerSwitchShowsAndHidesTheAddressRow)
{
    auto* settings = openSettings();
    // A wait for a widget that must not appear runs its whole limit, so a short one of 300 is
    // given here.
    EXPECT_EQ(waitFor<QWidget>(QStringLiteral("TerminalViewServerRow"), 300), nullptr);
    ASSERT_TRUE(click(QStringLiteral("TerminalViewLocalServer")));
    settle();
    EXPECT_TRUE(LocalStorage::enableLocalServer());
    EXPECT_NE(waitFor<QWidget>(QStringLiteral("TerminalViewServerRow")), nullptr);
    // Not a test build: no card test mode.
    EXPECT_EQ(waitFor<QWidget>(QStringLiteral("TerminalViewTestMode"), 300), nullptr);
    Q_UNUSED(settings);
}

TEST_F(Settings, PaymentTypeRowsAndTheTerminalAddress)
{
    auto* settings = openSettings();
    showTab(settings, 2);
    auto* types = waitFor<QComboBox>(QStringLiteral("PaymentViewTerminalType"));
    ASSERT_NE(types, nullptr);
    // An index of -1 is a combo box with no row chosen: nothing is preselected while no terminal
    // type is stored.
    EXPECT_EQ(types->currentIndex(), -1);
    QStringList labels;
    for (int i = 0; i < types->count(); ++i) labels << types->itemText(i);
    EXPECT_EQ(labels, (QStringList{"Pax", "Dejavoo", "Adyen Terminal", "Magtek"}));
    EXPECT_EQ(waitFor<QWidget>(QStringLiteral("PaymentViewTerminalIpRow"), 300), nullptr);

    // Row 0 shows "Pax" and is stored as "pax". The address field exists only after this choice,
    // which is why it is looked up below and not at the start.
    choose(QStringLiteral("PaymentViewTerminalType"), 0);
    ASSERT_NE(waitFor<QLineEdit>(QStringLiteral("PaymentViewTerminalIp")), nullptr);
    EXPECT_EQ(window->container().read(posTerminalSettingsProvider).paymentSetting.terminalType, "pax");
    auto* address = waitFor<QLineEdit>(QStringLiteral("PaymentViewTerminalIp"));
    address->setFocus();
    QTest::keyClicks(address, QStringLiteral("10.0.0.5"));
    // The address is written after a pause in typing, not on each key, so the provider is polled
    // until it holds the whole text.
    ASSERT_TRUE(testutil::waitUntil([&] {
        return window->container().read(posTerminalSettingsProvider).paymentSetting.ipAddress ==
               QStringLiteral("10.0.0.5");
    }));
    EXPECT_EQ(LocalStorage::posTerminalSetting()->paymentSetting.ipAddress, "10.0.0.5");
    screenshot(QStringLiteral("kiosk_settings_payment"));

    // A text that is neither an IPv4 address nor a host name is not stored.
    address = waitFor<QLineEdit>(QStringLiteral("PaymentViewTerminalIp"));
    address->selectAll();
    QTest::keyClicks(address, QStringLiteral("10.0.0.999"));
    // The pause runs out and the text is judged.
    ASSERT_TRUE(testutil::waitUntil([] { return !Debouncer::isPending(QStringLiteral("terminalIp")); }));
    // The end of the pause only starts the judging. Waiting for idle as well lets a wrong write
    // arrive, so the unchanged address below proves a refusal and not just an early look.
    ASSERT_TRUE(testutil::waitUntilIdle());
    EXPECT_EQ(window->container().read(posTerminalSettingsProvider).paymentSetting.ipAddress, "10.0.0.5");

    // Row 2 is "Adyen Terminal", which shows the serial row. The change of type must leave the
    // address stored for the earlier type as it was.
    choose(QStringLiteral("PaymentViewTerminalType"), 2);
    EXPECT_NE(waitFor<QWidget>(QStringLiteral("PaymentViewSerialRow")), nullptr);
    EXPECT_EQ(window->container().read(posTerminalSettingsProvider).paymentSetting.ipAddress, "10.0.0.5");
    // Row 3 is "Magtek", which has a row of its own and hides the address row.
    choose(QStringLiteral("PaymentViewTerminalType"), 3);
    EXPECT_NE(waitFor<QWidget>(QStringLiteral("PaymentViewMagtekRow")), nullptr);
    EXPECT_EQ(waitFor<QWidget>(QStringLiteral("PaymentViewTerminalIpRow"), 300), nullptr);
}

TEST_F(Settings, AcceptCardFollowsTheCashSetting)
{
    // Each round opens its own window on a store with cash off or on, and taps the card switch
    // once.
    for (const bool cash : {false, true}) {
        QJsonObject setting = config["selfOrderSetting"].toObject();
        setting["acceptCashPmt"] = cash;
        config["selfOrderSetting"] = setting;
        applyConfig();
        // Both rounds start with cards accepted, so the tap is an attempt to turn them off
        // whatever the round before left behind.
        LocalStorage::setAcceptCreditCardPayment(true);
        auto* settings = openSettings();
        // The round before's store stays current until this window's load applies.
        ASSERT_TRUE(testutil::waitUntil([&] {
            const auto data = currentStoreData();
            return data && data->selfOrderSetting && data->selfOrderSetting->acceptCashPmt == cash;
        }));
        showTab(settings, 2);
        ASSERT_TRUE(click(QStringLiteral("PaymentViewAcceptCard")));
        settle();
        // Cards can be turned off only while cash remains as a way to pay. With cash off the tap
        // changes nothing and the setting stays true; with cash on it becomes false.
        EXPECT_EQ(LocalStorage::acceptCreditCardPayment(), !cash) << cash;
        window.reset();
    }
}

TEST_F(Settings, ExitAsksFirst)
{
    bool quit = false;
    // Plain auto takes a copy of the action. A reference would be overwritten by the next line,
    // and there would be nothing to put back at the end.
    auto saved = ExitWarningView::quitAction();
    ExitWarningView::quitAction() = [&] { quit = true; };
    auto* settings = openSettings();
    ASSERT_TRUE(click(QStringLiteral("KioskSettingPageExit")));
    ASSERT_NE(waitForOverlay(QStringLiteral("ExitWarningView")), nullptr);
    ASSERT_TRUE(click(QStringLiteral("ExitWarningViewCancelButton")));
    settle();
    EXPECT_FALSE(quit);
    // Cancel closes the warning alone: the settings page is the top overlay again, the same object
    // as before.
    EXPECT_EQ(window->overlays().top(), settings);
    ExitWarningView::quitAction() = saved;
}

// "Exit" shows the sign-out image of the assets, in the theme's colour, before its word.
TEST_F(Settings, ExitShowsTheSignOutImage)
{
    openSettings();
    auto* exit = waitFor(QStringLiteral("KioskSettingPageExit"));
    ASSERT_NE(exit, nullptr);
    // Both pictures use one pixel format, because QImage treats pictures of different formats as
    // unequal even when they look the same.
    const QImage shown = exit->grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const int side = qRound(kit::rf(44));
    // The image sits at the left edge, centred in height. In a button 100 high with a side of 44,
    // the box starts at (100 - 44) / 2 = 28.
    const QRect box(0, (exit->height() - side) / 2, side, side);
    // The same image drawn alone on the button's own ground.
    QImage expected(shown.size(), QImage::Format_ARGB32_Premultiplied);
    // The top right pixel is away from the image at the left, so it gives the button's ground
    // colour.
    expected.fill(shown.pixel(shown.width() - 1, 0));
    QPainter p(&expected);
    p.drawPixmap(box.topLeft(), icons::tinted(QStringLiteral("images/sign-out.svg"), side, currentTheme().primary));
    p.end();
    // Only the image's box is compared, as the expected picture has no word beside it.
    EXPECT_EQ(shown.copy(box), expected.copy(box));
    screenshot(QStringLiteral("kiosk_settings_exit"));
}

TEST_F(Settings, TheTitleIconReturnsToTheMainRoute)
{
    openSettings();
    ASSERT_TRUE(click(QStringLiteral("KioskSettingPageHome")));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/home")));
    settle();
    EXPECT_EQ(find<KioskSettingPage>(QStringLiteral("KioskSettingPage")), nullptr);
}

}  // namespace

namespace {

// Order servers on the hosts .7 and .9 of the scanned prefix (the test's host labels, each dialled
// on a port of its own); the scan looks at .6 to .10 only, on the server port.
TEST_F(Settings, TheServerScanOffersTheHostsThatAnswerOnTheServerPort)
{
    QTcpServer seven;
    QTcpServer nine;
    // Port 0 lets the system choose a free port, so the test does not depend on the server port
    // being free on the machine.
    ASSERT_TRUE(seven.listen(QHostAddress::LocalHost, 0));
    ASSERT_TRUE(nine.listen(QHostAddress::LocalHost, 0));
    testhosts::mapForTests(QStringLiteral("127.0.0.7"), seven.serverPort());
    testhosts::mapForTests(QStringLiteral("127.0.0.9"), nine.serverPort());
    const quint16 port = TerminalView::kServerPort;
    // The scan covers five hosts, of which 6, 8 and 10 have no server here and must be left out.
    // The port is captured by value because the lambda is kept after this statement.
    TerminalView::scanOptions() = [port] {
        LanScan::Options o;
        o.prefix = QStringLiteral("127.0.0");
        o.port = port;
        o.firstHost = 6;
        o.lastHost = 10;
        o.connectTimeoutMs = 2000;
        return std::optional<LanScan::Options>(o);
    };
    // Turned on before the page opens, since no tap in this test starts the scan.
    LocalStorage::setEnableLocalServer(true);
    openSettings();
    auto* terminal = find<TerminalView>(QStringLiteral("TerminalView"));
    ASSERT_NE(terminal, nullptr);
    // The limit of 8000 leaves room for hosts that use up their connect timeout of 2000.
    ASSERT_TRUE(testutil::waitUntil([&] { return !terminal->isScanning(); }, 8000));
    QStringList found = terminal->addresses();
    // Hosts may answer in any order, so both lists are sorted before they are compared.
    found.sort();
    EXPECT_EQ(found, (QStringList{"127.0.0.7", "127.0.0.9"}));
    // The address list is drawn again with what the scan found.
    auto* servers = waitFor<QComboBox>(QStringLiteral("TerminalViewServer"));
    ASSERT_NE(servers, nullptr);
    QStringList offered;
    for (int i = 0; i < servers->count(); ++i) offered << servers->itemData(i).toString();
    offered.sort();
    EXPECT_EQ(offered, found);
    // Choosing one stores it as the server.
    choose(QStringLiteral("TerminalViewServer"), servers->findData(QStringLiteral("127.0.0.9")));
    EXPECT_EQ(LocalStorage::serverIp(), "127.0.0.9");
}

}  // namespace
