/*
 * Drives the device, server and solutions tabs of the terminal page against a fake order server,
 * and checks how the solutions page stores a print delay and collects terminal addresses. The
 * fixture's handler answers log uploads, the unbatched transactions and the batch call, and passes
 * other requests to homeAnswer. An edit on a tab shows at once in the live settings but reaches
 * storage through Save, so the tests look at both. The batch flow runs from the button through the
 * passcode gate and a yes/no question to a single request.
 */
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QUrlQuery>

#include "local_storage/local_storage.h"
#include "local_storage/sp_util.h"
#include "models/orvo/payment/cc_transaction_response.h"
#include "support/event_loop_idle.h"
#include "terminal_fixture.h"
#include "ui/general/landscape_pos/pages/terminal_page/widgets/terminal_page_tabs.h"
#include "ui/shared_widgets/layout_helpers.h"

using hometest::TerminalTest;

namespace {

class ToolsTabTest : public TerminalTest {
protected:
    void SetUp() override
    {
        TerminalTest::SetUp();
        // Replaces the machine's own ports, so the list doesn't depend on where the test runs.
        // COM3 is included because it overlaps with a named port.
        TerminalPageDeviceSetting::setSystemPortsForTesting(
            QStringList{QStringLiteral("/dev/ttyUSB0"), QStringLiteral("COM3")});
        // The handler reads uploadStatus and unbatched at each request, so a test can set them
        // after SetUp, even between two presses.
        server.setHandler([this](const FakeOrderServer::Request& r) -> std::optional<FakeOrderServer::Answer> {
            const QString path = QString::fromUtf8(r.rawPath);
            if (path == "/api/log/upload") return FakeOrderServer::Answer::empty(uploadStatus);
            if (path == "/v2/creditcard/transactions/unbatched")
                return FakeOrderServer::Answer::json(200, QJsonDocument(unbatched).toJson(QJsonDocument::Compact));
            if (path == "/api/creditcard/batch") return FakeOrderServer::Answer::empty(200);
            return homeAnswer(r);
        });
    }
    void TearDown() override
    {
        // The ports were set through a static function, not on a widget, so they would carry over
        // into later tests of the same process if not cleared here.
        TerminalPageDeviceSetting::setSystemPortsForTesting(std::nullopt);
        TerminalTest::TearDown();
    }
    template <class T>
    T* openTab(int index, const char* name)
    {
        openTerminal();
        if (!selectTab(index)) return nullptr;
        T* tab = nullptr;
        // Waits for a child that has the right type and name and is visible, since selecting the
        // tab need not show it at once.
        testutil::waitUntil(
            [&] { return (tab = page()->findChild<T*>(QString::fromLatin1(name))) && tab->isVisible(); });
        return tab;
    }
    // Gives the first batch request received, or null when there is none, so it serves both as a
    // wait condition and as the check that nothing was sent.
    const FakeOrderServer::Request* batchRequest() const
    {
        for (const auto& r : server.requests())
            if (r.rawPath == "/api/creditcard/batch") return &r;
        return nullptr;
    }
    static QJsonObject transaction(const char* ip) { return QJsonObject{{"terminalIP", ip}, {"status", "Approved"}}; }

    int uploadStatus = 200;
    QJsonArray unbatched;
};

TEST_F(ToolsTabTest, DevicePortsAreTheNamedOnesThenTheSystemsAndAreStoredOnlyBySave)
{
    auto* tab = openTab<TerminalPageDeviceSetting>(2, "TerminalPageDeviceSetting");
    ASSERT_NE(tab, nullptr);
    const QStringList ports = TerminalPageDeviceSetting::ports();
    // The 13 named ports are NONE, COM1 to COM10, USB and UDP. Only one system port is added to
    // them, as COM3 is already named and isn't listed twice.
    ASSERT_EQ(ports.size(), 14);
    EXPECT_EQ(ports.mid(0, 3), (QStringList{"NONE", "COM1", "COM2"}));
    EXPECT_EQ(ports.mid(10), (QStringList{"COM10", "USB", "UDP", "/dev/ttyUSB0"}));
    auto* scale = tab->findChild<TerminalPageDropdown*>(QStringLiteral("TerminalPageWeightScale"));
    ASSERT_NE(scale, nullptr);
    EXPECT_EQ(scale->shownText(), QStringLiteral("Port"));
    // NONE has index 0, so index 3 is COM3.
    scale->choose(3);
    EXPECT_EQ(live().deviceSetting.weightScale, QStringLiteral("COM3"));
    auto* commands = tab->findChild<TerminalPageDropdown*>(QStringLiteral("TerminalPageLineDisplayCommandSet"));
    EXPECT_EQ(commands->shownText(), QStringLiteral("Command Set"));
    screenshot(QStringLiteral("counter_terminal_device"));
    ASSERT_TRUE(click(QStringLiteral("TerminalPageCancel")));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/")));
    // The live settings held COM3 a moment ago; after Cancel the stored ones still have no weight
    // scale.
    EXPECT_EQ(LocalStorage::posTerminalSetting()->deviceSetting.weightScale, std::nullopt);
}

// After a device change the rows are drawn again only for the next device change.
TEST_F(ToolsTabTest, DeviceRowsStayWhenAnotherPartOfTheSettingsChanges)
{
    auto* tab = openTab<TerminalPageDeviceSetting>(2, "TerminalPageDeviceSetting");
    ASSERT_NE(tab, nullptr);
    auto* scale = tab->findChild<TerminalPageDropdown*>(QStringLiteral("TerminalPageWeightScale"));
    ASSERT_NE(scale, nullptr);
    scale->choose(3);
    // A QPointer turns null when its widget is destroyed, so the later check notices a redraw even
    // if a new row were to get the same address.
    const QPointer<TerminalPageDropdown> drawn =
        tab->findChild<TerminalPageDropdown*>(QStringLiteral("TerminalPageWeightScale"));
    ASSERT_NE(drawn, nullptr);
    // The choice was a device change and has replaced the row. From here on the old pointer is
    // good for comparing addresses only.
    EXPECT_NE(drawn.data(), scale);

    // Changes a home setting, which has nothing to do with devices, and gives the page a chance to
    // react before the row is checked.
    PosTerminalGeneralSettingHome home = live().generalSetting.home;
    home.autoLogout = !home.autoLogout;
    settings().setGeneralSettingHome(home);
    QCoreApplication::processEvents();
    EXPECT_TRUE(drawn && drawn == tab->findChild<TerminalPageDropdown*>(QStringLiteral("TerminalPageWeightScale")));
    EXPECT_EQ(drawn->shownText(), QStringLiteral("COM3"));
}

TEST_F(ToolsTabTest, LocalhostRebuildsTheAddressFieldAndSaveStoresTheServerAddress)
{
    auto* tab = openTab<TerminalPageServerSetting>(4, "TerminalPageServerSetting");
    ASSERT_NE(tab, nullptr);
    ASSERT_NE(tab->findChild<TerminalPageTextInput*>(QStringLiteral("localServer_0")), nullptr);
    typeInto(tab->findChild<TerminalPageTextInput*>(QStringLiteral("localServer_0")), QStringLiteral("10.9.9.9"));
    EXPECT_EQ(live().serverSetting.localServer, QStringLiteral("10.9.9.9"));
    ASSERT_TRUE(click(QStringLiteral("TerminalPageServerLocalhost")));
    // The number in the name goes from 0 to 1 when the field is rebuilt, so finding this name
    // shows that a new field has replaced the one typed into.
    auto* input = tab->findChild<TerminalPageTextInput*>(QStringLiteral("localServer_1"));
    ASSERT_NE(input, nullptr);
    EXPECT_EQ(input->text(), QStringLiteral("127.0.0.1"));
    screenshot(QStringLiteral("counter_terminal_server"));
    ASSERT_TRUE(click(QStringLiteral("TerminalPageSave")));
    EXPECT_EQ(alertText(), QStringLiteral("Settings Saved"));
    // Storage must hold the address the button filled in, not the one typed before it.
    EXPECT_EQ(LocalStorage::serverIp(), QStringLiteral("127.0.0.1"));
}

TEST_F(ToolsTabTest, UploadingLogsSaysHowItWent)
{
    auto* tab = openTab<TerminalPageServerSetting>(4, "TerminalPageServerSetting");
    ASSERT_NE(tab, nullptr);
    ASSERT_TRUE(click(QStringLiteral("TerminalPageUploadLogs")));
    EXPECT_EQ(alertText(), QStringLiteral("Logs Uploaded!"));
    // Closed before the second upload, so that the next alert text read belongs to that upload.
    closeAlert();
    uploadStatus = 500;
    ASSERT_TRUE(click(QStringLiteral("TerminalPageUploadLogs")));
    EXPECT_EQ(alertText(), QStringLiteral("Upload Failed."));
}

TEST_F(ToolsTabTest, MarkAllBatchedSendsEachTerminalOnceInTheOrderSeen)
{
    // The terminals come as 21, 22, 21, blank, 21. The batch must name 21 and 22 once each, in
    // that order, with the blank one dropped.
    unbatched = QJsonArray{transaction("10.0.0.21"), transaction("10.0.0.22"), transaction("10.0.0.21"),
                           transaction(""), transaction("10.0.0.21")};
    auto* tab = openTab<TerminalPageSolutions>(6, "TerminalPageSolutions");
    ASSERT_NE(tab, nullptr);
    screenshot(QStringLiteral("counter_terminal_solutions"));
    // Nobody is signed in: Anne passes the gate and answers for the batch.
    ASSERT_TRUE(click(QStringLiteral("TerminalPageButtonButton")));
    ASSERT_TRUE(gatetest::gateAsks(*window));
    typePasscode(QStringLiteral("1111"));
    ASSERT_TRUE(answerWith<ConfirmDialog>(QStringLiteral("ConfirmDialog"), true));
    // The request goes out some time after the yes, so the test waits for it to arrive before
    // reading its body and query.
    ASSERT_TRUE(testutil::waitUntil([this] { return batchRequest() != nullptr; }));
    const auto* r = batchRequest();
    EXPECT_EQ(QJsonDocument::fromJson(r->body).array(), (QJsonArray{"10.0.0.21", "10.0.0.22"}));
    EXPECT_EQ(QUrlQuery(QString::fromUtf8(r->rawQuery)).queryItemValue(QStringLiteral("staff")),
              QStringLiteral("Anne"));
    EXPECT_EQ(alertText(), QStringLiteral("Batch closed successfully."));
}

// A second press while the first is still out asks nothing and closes nothing more.
TEST_F(ToolsTabTest, TwoQuickPressesMarkTheBatchOnce)
{
    unbatched = QJsonArray{transaction("10.0.0.21")};
    auto* tab = openTab<TerminalPageSolutions>(6, "TerminalPageSolutions");
    ASSERT_NE(tab, nullptr);
    // With Anne signed in beforehand, the presses lead to the question without a passcode.
    ASSERT_TRUE(gatetest::signIn(*window, QStringLiteral("Anne")));
    ASSERT_TRUE(click(QStringLiteral("TerminalPageButtonButton")));
    ASSERT_TRUE(click(QStringLiteral("TerminalPageButtonButton")));
    ASSERT_TRUE(waitForOverlay(QStringLiteral("ConfirmDialog")));
    // Lets the second press run its course first; counting as soon as one dialog is up could miss
    // another still on its way.
    ASSERT_TRUE(testutil::waitUntilIdle());
    int asked = 0;
    // Each match adds one. Finished dialogs are left out, as they may still be in the overlay
    // list.
    for (auto* o : window->overlays().overlays())
        asked += o->objectName() == QStringLiteral("ConfirmDialog") && !o->isFinished();
    EXPECT_EQ(asked, 1);
    ASSERT_TRUE(answerWith<ConfirmDialog>(QStringLiteral("ConfirmDialog"), true));
    ASSERT_TRUE(testutil::waitUntil([this] { return batchRequest() != nullptr; }));
    // Waits again after the first batch request, so that a second one would have arrived before
    // the count.
    ASSERT_TRUE(testutil::waitUntilIdle());
    int batches = 0;
    for (const auto& r : server.requests()) batches += r.rawPath == "/api/creditcard/batch";
    EXPECT_EQ(batches, 1);
}

TEST_F(ToolsTabTest, ANoToTheBatchQuestionSendsNothing)
{
    auto* tab = openTab<TerminalPageSolutions>(6, "TerminalPageSolutions");
    ASSERT_NE(tab, nullptr);
    ASSERT_TRUE(gatetest::signIn(*window, QStringLiteral("Anne")));
    ASSERT_TRUE(click(QStringLiteral("TerminalPageButtonButton")));
    ASSERT_TRUE(answerWith<ConfirmDialog>(QStringLiteral("ConfirmDialog"), false));
    QCoreApplication::processEvents();
    EXPECT_EQ(batchRequest(), nullptr);
}

// One typed text with the whole number kept in preferences and the delay that is read back from
// it.
struct DelayCase {
    const char* typed;
    int stored;
    int used;
};

// Needs the preference fixture because the delay goes through real stored preferences, which
// open() makes ready before each row.
class PrintDelayTest : public PreferenceTest, public ::testing::WithParamInterface<DelayCase> {
protected:
    void SetUp() override
    {
        PreferenceTest::SetUp();
        open();
    }
};

TEST_P(PrintDelayTest, TheTypedDelayIsStoredAsItsWholeNumberAndReadClamped)
{
    const DelayCase& c = GetParam();
    TerminalPageSolutions::storePrintDelay(QString::fromLatin1(c.typed));
    // The raw number is stored unclamped and the limits apply on reading: 7000 stays 7000 in
    // preferences but is used as 5000.
    EXPECT_EQ(SpUtil::getInt(QStringLiteral("printDelay")), c.stored) << c.typed;
    EXPECT_EQ(LocalStorage::printDelay(), c.used) << c.typed;
}

// The rows cover both limits, 500 and 5000. "2.5" loses its fraction and is stored as 2, text that
// isn't a number is stored as 0, and both are read as 500; 1200 and the limit 500 itself pass
// unchanged.
INSTANTIATE_TEST_SUITE_P(Texts, PrintDelayTest,
                         ::testing::Values(DelayCase{"7000", 7000, 5000}, DelayCase{"2.5", 2, 500},
                                           DelayCase{"abc", 0, 500}, DelayCase{"1200", 1200, 1200},
                                           DelayCase{"500", 500, 500}));

TEST(TerminalAddressesTest, EmptyAddressesAreLeftOut)
{
    // Entry 0 has an address, entry 1 keeps its default and entry 2 gets a null string, so just
    // "a" may come out.
    QList<CcTransactionResponse> list(3);
    list[0].terminalIP = QStringLiteral("a");
    list[2].terminalIP = QString();
    EXPECT_EQ(TerminalPageSolutions::terminalAddresses(list), QStringList{QStringLiteral("a")});
    EXPECT_TRUE(TerminalPageSolutions::terminalAddresses({}).isEmpty());
}

}  // namespace
