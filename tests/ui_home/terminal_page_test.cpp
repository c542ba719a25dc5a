/*
 * Exercises the terminal settings page in two layers: plain tests call its static check and
 * display functions on hand-built values, and fixture tests drive the opened page against the fake
 * order server. The fixture tests edit the live setting through the provider, press a page button,
 * and then compare the live setting, the copy in LocalStorage and the requests the server counted.
 * An edit reaches the live setting at once but LocalStorage only through a save, so the two are
 * checked separately. openTerminal() has to come before edits and request counts, because it waits
 * for the page's branch check to end.
 */
#include <gtest/gtest.h>

#include "local_storage/local_storage.h"
#include "services/orvo/staff_service.h"
#include "terminal_fixture.h"

using hometest::TerminalTest;

namespace {

// The name and the local server are filled in, so a refusal from a check can come only from the
// payment fields passed here. An absent optional and an empty string stay distinct inputs, and the
// cases below use both.
PosTerminalSetting withPayment(QString type, std::optional<QString> ip, std::optional<QString> serial)
{
    PosTerminalSetting s;
    s.generalSetting.general.terminalName = QStringLiteral("Till");
    s.serverSetting.localServer = QStringLiteral("127.0.0.1");
    s.paymentSetting.terminalType = std::move(type);
    s.paymentSetting.ipAddress = std::move(ip);
    s.paymentSetting.hardwareSerialNumber = std::move(serial);
    return s;
}

// Compared as whole texts; the save test expects this same wording in the page's alert.
const QString kIp = QStringLiteral("The IP Address can not be empty for this payment terminal.");
const QString kSerial = QStringLiteral("The Hardware Serial Number can not be empty for this payment terminal.");

}  // namespace

// An empty problem means that the check accepts the fields. The type is a plain C string so that
// it can be streamed into the failure message.
struct PaymentCheckCase {
    const char* type;
    std::optional<QString> ip;
    std::optional<QString> serial;
    std::optional<QString> problem;
};

class PaymentCheckTest : public ::testing::TestWithParam<PaymentCheckCase> {};

TEST_P(PaymentCheckTest, EachTerminalTypeNeedsItsFields)
{
    const PaymentCheckCase& c = GetParam();
    EXPECT_EQ(TerminalPageFooter::paymentSettingProblem(withPayment(QString::fromLatin1(c.type), c.ip, c.serial)),
              c.problem)
        << c.type;
}

// pax and dejavoo need the IP address, cardconnect the serial number, adyenTerminal both, clover
// and none neither. An empty string counts as missing. With both missing, adyenTerminal reports
// the IP address, so that field is checked first.
INSTANTIATE_TEST_SUITE_P(
    Types, PaymentCheckTest,
    ::testing::Values(PaymentCheckCase{"pax", std::nullopt, std::nullopt, kIp},
                      PaymentCheckCase{"pax", QStringLiteral(""), QStringLiteral("S1"), kIp},
                      PaymentCheckCase{"pax", QStringLiteral("10.0.0.5"), std::nullopt, std::nullopt},
                      PaymentCheckCase{"dejavoo", std::nullopt, QStringLiteral("S1"), kIp},
                      PaymentCheckCase{"cardconnect", QStringLiteral("10.0.0.5"), std::nullopt, kSerial},
                      PaymentCheckCase{"cardconnect", std::nullopt, QStringLiteral("S1"), std::nullopt},
                      PaymentCheckCase{"adyenTerminal", std::nullopt, std::nullopt, kIp},
                      PaymentCheckCase{"adyenTerminal", QStringLiteral("10.0.0.5"), QStringLiteral(""), kSerial},
                      PaymentCheckCase{"adyenTerminal", QStringLiteral("10.0.0.5"), QStringLiteral("S1"), std::nullopt},
                      PaymentCheckCase{"clover", std::nullopt, std::nullopt, std::nullopt},
                      PaymentCheckCase{"none", QStringLiteral(""), QStringLiteral(""), std::nullopt}));

TEST(LocalServerCheckTest, AnEmptyAddressIsRefused)
{
    PosTerminalSetting s = withPayment(QStringLiteral("none"), std::nullopt, std::nullopt);
    EXPECT_EQ(TerminalPageFooter::localServerProblem(s), std::nullopt);
    // Two kinds of emptiness: no value at all, and a value that holds an empty string. Both must
    // give the same message.
    for (const std::optional<QString>& empty : {std::optional<QString>(), std::optional<QString>(QString())}) {
        s.serverSetting.localServer = empty;
        EXPECT_EQ(TerminalPageFooter::localServerProblem(s), QStringLiteral("The Local Server can not be empty."));
    }
}

TEST(TerminalDropdownTest, TitlesChooseHowItemsRead)
{
    // The title picks the wording: 0 reads "No Beep" under "Beep Times" but stays "0" under
    // "Printer Beeps".
    EXPECT_EQ(TerminalPageDropdown::displayValue(QStringLiteral("Beep Times"), 0), QStringLiteral("No Beep"));
    EXPECT_EQ(TerminalPageDropdown::displayValue(QStringLiteral("Beep Times"), 3), QStringLiteral("3"));
    EXPECT_EQ(TerminalPageDropdown::displayValue(QStringLiteral("Printer Beeps"), 0), QStringLiteral("0"));
    EXPECT_EQ(TerminalPageDropdown::displayValue(QStringLiteral("Terminal Type"), QStringLiteral("adyenTerminal")),
              QStringLiteral("Adyen"));
    // The same item under a Spanish title keeps its raw value, so the friendly name depends on the
    // exact English title.
    EXPECT_EQ(TerminalPageDropdown::displayValue(QStringLiteral("Tipo de terminal"), QStringLiteral("adyenTerminal")),
              QStringLiteral("adyenTerminal"));
}

TEST_F(TerminalTest, TheSevenTabsInOrder)
{
    openTerminal();
    QStringList titles;
    for (const auto& tab : page()->tabs()->tabs()) titles << tab.title;
    // These are translation keys, not shown words. The order matters beyond this test:
    // selectTab(3) elsewhere relies on the payment tab being fourth.
    EXPECT_EQ(titles, (QStringList{
                          "pos.terminalSettingPage.generalSetting.title",
                          "pos.terminalSettingPage.generalSetting.customization.title",
                          "pos.terminalSettingPage.deviceSetting.title", "pos.terminalSettingPage.paymentSetting.title",
                          "pos.terminalSettingPage.serverSetting.title", "pos.terminalSettingPage.printerSetting.title",
                          "pos.terminalSettingPage.solutions.title"}));
    EXPECT_EQ(page()->tabs()->currentIndex(), 0);
}

TEST_F(TerminalTest, OpeningDropsEarlierEditsAndFillsInTheBranchName)
{
    // The branch name is emptied in storage before the page opens, so a name found there
    // afterwards must have been filled in by the opening.
    PosTerminalSetting stored = PosTerminalSettings::getPosTerminalSetting();
    stored.generalSetting.general.branchName.clear();
    LocalStorage::setPosTerminalSetting(stored);
    openTerminal();
    // The configuration's branch is "Downtown"; the name is stored before any save.
    ASSERT_TRUE(testutil::waitUntil([] {
        const auto s = LocalStorage::posTerminalSetting();
        return s && s->generalSetting.general.branchName == QStringLiteral("Downtown");
    }));

    PosTerminalDeviceSetting device = live().deviceSetting;
    device.weightScale = QStringLiteral("COM3");
    settings().setDeviceSetting(device);
    // The page is left by a plain pop, with neither Cancel nor Save, so the unsaved "COM3" is
    // still an open edit when the page is opened again.
    window->router().pop();
    ASSERT_TRUE(waitForRoute(QStringLiteral("/")));
    window->router().push(QStringLiteral("/terminal"));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/terminal")));
    EXPECT_EQ(live().deviceSetting.weightScale, std::nullopt);
}

TEST_F(TerminalTest, CancelPutsTheStoredSettingsBack)
{
    openTerminal();
    PosTerminalDeviceSetting device = live().deviceSetting;
    device.weightScale = QStringLiteral("COM3");
    settings().setDeviceSetting(device);
    ASSERT_TRUE(click(QStringLiteral("TerminalPageCancel")));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/")));
    // Both copies are checked: the live setting has lost the edit, and storage did not receive it.
    EXPECT_EQ(live().deviceSetting.weightScale, std::nullopt);
    EXPECT_EQ(LocalStorage::posTerminalSetting()->deviceSetting.weightScale, std::nullopt);
}

TEST_F(TerminalTest, SaveChecksTheNameThenThePaymentThenTheServer)
{
    openTerminal();
    // Later counts are taken relative to this one, so requests made while opening do not matter.
    const int before = requestsTo(QStringLiteral("/v2/data/terminal"));

    // No name: refused before anything is asked.
    PosTerminalGeneralSettingGeneral general = live().generalSetting.general;
    general.terminalName = QString();
    settings().setGeneralSettingGeneral(general);
    ASSERT_TRUE(click(QStringLiteral("TerminalPageSave")));
    EXPECT_EQ(alertText(), QStringLiteral("The Terminal Name can not be empty."));
    closeAlert();
    EXPECT_EQ(requestsTo(QStringLiteral("/v2/data/terminal")), before);

    // A new name goes to the order server before the payment check refuses.
    general.terminalName = QStringLiteral("Bar Till");
    settings().setGeneralSettingGeneral(general);
    // A pax terminal without an IP address passes the name step and fails the payment step, which
    // puts the refusal exactly between the two.
    PosTerminalPaymentSetting payment = live().paymentSetting;
    payment.terminalType = QStringLiteral("pax");
    payment.ipAddress.reset();
    settings().setPaymentSetting(payment);
    ASSERT_TRUE(click(QStringLiteral("TerminalPageSave")));
    EXPECT_EQ(alertText(), kIp);
    closeAlert();
    EXPECT_EQ(requestsTo(QStringLiteral("/v2/data/terminal")), before + 1);

    // An empty server address fails last; nothing was stored, so the name is sent again.
    payment.ipAddress = QStringLiteral("10.0.0.5");
    // With an address the payment check now passes, so the save gets as far as the server check.
    settings().setPaymentSetting(payment);
    settings().setServerSetting(PosTerminalServerSetting{QString()});
    ASSERT_TRUE(click(QStringLiteral("TerminalPageSave")));
    EXPECT_EQ(alertText(), QStringLiteral("The Local Server can not be empty."));
    closeAlert();
    EXPECT_EQ(requestsTo(QStringLiteral("/v2/data/terminal")), before + 2);
    // None of the three refused saves wrote to storage, and the page stays open for correction.
    EXPECT_NE(LocalStorage::posTerminalSetting()->paymentSetting.terminalType, QStringLiteral("pax"));
    EXPECT_EQ(currentPath(), QStringLiteral("/terminal"));
}

TEST_F(TerminalTest, ARefusedNameStoresNothing)
{
    // The fixture's handler reads this value when the request arrives, so the rename will be
    // answered with 500.
    nameStatus = 500;
    openTerminal();
    PosTerminalGeneralSettingGeneral general = live().generalSetting.general;
    general.terminalName = QStringLiteral("Bar Till");
    settings().setGeneralSettingGeneral(general);
    ASSERT_TRUE(click(QStringLiteral("TerminalPageSave")));
    ASSERT_TRUE(server.waitForRequests(1));
    // The first wait may be satisfied by any request, so this one waits for the rename itself.
    ASSERT_TRUE(testutil::waitUntil([this] { return requestsTo(QStringLiteral("/v2/data/terminal")) == 1; }));
    // The order-server client shows its own alert; this page shows no "Settings Saved".
    testutil::waitUntil([this] { return qobject_cast<StatusAlert*>(window->overlays().top()) != nullptr; }, 2000);
    // The result of the wait above is ignored on purpose: with no alert the pointer is null, which
    // passes too. Only the success message is ruled out.
    auto* top = qobject_cast<StatusAlert*>(window->overlays().top());
    EXPECT_TRUE(!top || top->message() != QStringLiteral("Settings Saved"));
    EXPECT_NE(LocalStorage::posTerminalSetting()->generalSetting.general.terminalName, QStringLiteral("Bar Till"));
}

TEST_F(TerminalTest, ASavedSettingIsStoredAndTheStackGoesHome)
{
    openTerminal();
    const int before = requestsTo(QStringLiteral("/v2/data/terminal"));
    PosTerminalDeviceSetting device = live().deviceSetting;
    device.weightScale = QStringLiteral("COM3");
    settings().setDeviceSetting(device);
    ASSERT_TRUE(click(QStringLiteral("TerminalPageSave")));
    EXPECT_EQ(alertText(), QStringLiteral("Settings Saved"));
    // An unchanged name asks nothing.
    EXPECT_EQ(requestsTo(QStringLiteral("/v2/data/terminal")), before);
    EXPECT_EQ(LocalStorage::posTerminalSetting()->deviceSetting.weightScale, QStringLiteral("COM3"));
    closeAlert();
    ASSERT_TRUE(waitForRoute(QStringLiteral("/")));
    // One entry means that the settings page is gone and that no second home was pushed on top of
    // the first.
    EXPECT_EQ(window->router().stackNames(), QStringList{QStringLiteral("MainRoute")});
}

TEST_F(TerminalTest, SaveTakesWhatWasTypedJustBefore)
{
    openTerminal();
    ASSERT_TRUE(selectTab(3));
    PosTerminalPaymentSetting payment = live().paymentSetting;
    payment.terminalType = QStringLiteral("pax");
    settings().setPaymentSetting(payment);
    // input() skips hidden fields, so the search is repeated until the address field is visible.
    TerminalPageTextInput* ip = nullptr;
    ASSERT_TRUE(testutil::waitUntil([&] { return (ip = input(QStringLiteral("IP Address"))) != nullptr; }));
    ip->field()->setFocus();
    // Typed directly instead of through typeInto(), which would wait for the pause to end and
    // remove the case under test.
    QTest::keyClicks(ip->field(), QStringLiteral("10.1.1.9"));
    // The typed text must still be waiting here; otherwise the save would find it in the setting
    // already and the test would prove nothing.
    ASSERT_TRUE(ip->pending());
    ASSERT_TRUE(click(QStringLiteral("TerminalPageSave")));
    // pax is refused without an address, so this message already shows that the typed text was
    // taken before the payment check ran.
    EXPECT_EQ(alertText(), QStringLiteral("Settings Saved"));
    EXPECT_EQ(LocalStorage::posTerminalSetting()->paymentSetting.ipAddress, QStringLiteral("10.1.1.9"));
}

TEST_F(TerminalTest, ReloadAsksTheServerAndEndsHomeSignedOut)
{
    openTerminal();
    // Someone has to be signed in first, or ending signed out would show no change.
    ASSERT_TRUE(gatetest::signIn(*window, QStringLiteral("Anne")));
    // Opening the home has its own data requests, so the reload must add to this count.
    const int fetches = requestsTo(QStringLiteral("/api/data"));
    ASSERT_TRUE(click(QStringLiteral("TerminalPageReloadPOS")));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/")));
    EXPECT_EQ(requestsTo(QStringLiteral("/api/data/invalidate")), 1);
    EXPECT_GT(requestsTo(QStringLiteral("/api/data")), fetches);
    const auto staff = window->container().read(staffServiceProvider);
    // Loaded and holding no staff member, which is different from still loading or failed;
    // hasData() guards requireValue().
    EXPECT_TRUE(staff.hasData() && !staff.requireValue());
    EXPECT_NE(window->overlays().look(), OverlayHost::Look::Loading);
}
