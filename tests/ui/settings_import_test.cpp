/*
 * Checks how a settings file left by an earlier installation is turned into a PosTerminalSetting,
 * from the bare mapping up to the question asked at start-up. The mapping tests hand JSON text to
 * SettingsImport::imported and compare the result with the settings passed in. The offer and read
 * tests drive the start-up page: they write the file and the stored settings first, then open the
 * page, pick a branch and a server, answer the dialog, and look at the provider and at
 * LocalStorage. A test hook that runs before the file is read shows which thread reads and can
 * hold the read.
 */
#include <gtest/gtest.h>

#include <atomic>

#include <QDir>
#include <QLabel>
#include <QScopeGuard>
#include <QSemaphore>
#include <QThread>
#include <QTimer>

#include "models/general/pos_terminal_setting/pos_terminal_setting.h"
#include "providers/pos_terminal_settings.h"
#include "start_up_fixture.h"
#include "ui/shared_widgets/status_alerts.h"
#include "utils/translator.h"

namespace {

// Settings with every field away from its default, so the import shows what it replaces.
PosTerminalSetting customised()
{
    PosTerminalSetting s;
    auto& g = s.generalSetting;
    g.general = {QStringLiteral("Mott Street"), QStringLiteral("Till 2"), QStringLiteral("maps-key")};
    g.home.autoLogout = true;
    // False flags and sizes from 20 to 23 all differ from the reset menu, which has true flags and
    // size 14, so a menu field that the import fails to reset breaks the first comparison.
    g.menu = {false, false, false, 20, 21, 22, 23};
    g.order = {true, true, true};
    // The count 9 cannot be mistaken for an imported one: the files used together with these
    // settings hold 2, which arrives as 3.
    g.notification = {false, 9, true, QStringLiteral("oo_sound_chime.mp3")};
    g.other = {QStringLiteral("Home"), true};
    s.customizationSetting = {QStringLiteral("a,b"), QStringLiteral("c")};
    // The last flag has no key in the file. It is true here and false in a default setting, so the
    // mapping tests can see it carried over in both states.
    s.deviceSetting = {QStringLiteral("COM1"), QStringLiteral("COM2"),  QStringLiteral("COM3"),
                       QStringLiteral("COM4"), QStringLiteral("epson"), true};
    s.paymentSetting.terminalType = QStringLiteral("pax");
    s.paymentSetting.ipAddress = QStringLiteral("10.0.0.7");
    s.paymentSetting.hardwareSerialNumber = QStringLiteral("SN-1");
    s.paymentSetting.requestSignature = true;
    s.paymentSetting.requestTip = true;
    s.paymentSetting.clover2ndDisplay = true;
    s.paymentSetting.magtekSetting = QStringLiteral("Dynamag");
    s.serverSetting.localServer = QStringLiteral("10.0.0.2");
    return s;
}

// An absent optional key is not the same as "leave alone": a field that has a key in the file goes
// back to its default, and only fields without a key keep their current value.
TEST(SettingsImportMapping, AFileWithOnlyTheRequiredKeysResetsTheTableAndKeepsTheRest)
{
    const PosTerminalSetting current = customised();
    const PosTerminalSetting got = SettingsImport::imported(
        current, QStringLiteral(R"({"NotificationPlayCount":2,"JumpToAfterOrder":0,"CreditTerminalType":0})"));

    // The expectation starts as a copy of the current settings, so any field not changed below is
    // expected to survive the import. A new field that the import resets needs its own line here.
    PosTerminalSetting want = current;
    auto& g = want.generalSetting;
    g.general.googleAPIKey.reset();
    g.home.autoLogout = false;
    g.menu = PosTerminalGeneralSettingMenu{};  // three flags true, four sizes 14
    g.notification.notificationSound = true;
    // The file counts from zero and the setting from one: 2 in the file becomes 3.
    g.notification.notificationPlayCount = 3;
    g.order.showSendTime = false;
    g.order.showCombinedSplits = false;
    // JumpToAfterOrder 0 gives "New Order", and the absent StayOnPageAfterSend gives false.
    g.other = {QStringLiteral("New Order"), false};
    // The four ports and the command set are cleared because their keys are absent; the final true
    // is the value already in customised().
    want.deviceSetting = {std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt, true};
    // CreditTerminalType 0 gives "none", replacing "pax". The Magtek setting and the Clover
    // display flag are not touched here, so they must stay.
    want.paymentSetting.terminalType = QStringLiteral("none");
    want.paymentSetting.ipAddress.reset();
    want.paymentSetting.hardwareSerialNumber.reset();
    want.paymentSetting.requestSignature = false;
    want.paymentSetting.requestTip = false;
    EXPECT_EQ(got, want);
    // Spelled out: what is kept.
    EXPECT_EQ(got.generalSetting.general.branchName, QStringLiteral("Mott Street"));
    EXPECT_EQ(got.generalSetting.notification.onlineOrderSound, QStringLiteral("oo_sound_chime.mp3"));
    EXPECT_TRUE(got.generalSetting.order.printCheckAfterSendAll);
    EXPECT_EQ(got.paymentSetting.magtekSetting, QStringLiteral("Dynamag"));
    EXPECT_EQ(got.serverSetting, current.serverSetting);
}

TEST(SettingsImportMapping, EveryKeyReachesItsField)
{
    // Every value differs from what an absent key would give, and neighbours of the same kind
    // differ where they can: the sizes are 11, 12, 13 and 15, leaving out the default 14. The key
    // SomethingElse, with an array as its value, must be ignored and not refused.
    const PosTerminalSetting got = SettingsImport::imported(PosTerminalSetting{}, QStringLiteral(R"({
        "GoogleAPIKey":"k-1","HomeLogout":true,"ShowMenuIcons":false,"ShowMenuImages":false,"ShowMenuPrices":false,
        "MenuFontSize":11,"CategoryFontSize":12,"ItemFontSize":13,"ModifierFontSize":15,"ShowOONotification":false,
        "NotificationPlayCount":0,"ShowItemSendTime":true,"ShowCombinedSplits":true,"JumpToAfterOrder":1,
        "StayOnPageAfterSend":true,"CallerIDPort":"C1","SecondDisplayPort":"C2","WeightScalePort":"C3",
        "LineDisplayPort":"C4","LineDisplayCommandSet":"cd5220","CreditTerminalIP":"10.1.2.3",
        "CreditTerminalNumber":"SN9","CreditTerminalType":4,"RequestCCTip":true,"RequestCCSignature":true,
        "SomethingElse":[1,2]})"));
    const auto& g = got.generalSetting;
    EXPECT_EQ(g.general.googleAPIKey, QStringLiteral("k-1"));
    EXPECT_TRUE(g.home.autoLogout);
    // The extra parentheses around the braced value are needed: the preprocessor would otherwise
    // split the macro's arguments at the commas inside the braces.
    EXPECT_EQ(g.menu, (PosTerminalGeneralSettingMenu{false, false, false, 11, 12, 13, 15}));
    EXPECT_FALSE(g.notification.notificationSound);
    // The lowest count in the tables: 0 in the file becomes 1, by the same step of one that turns
    // 2 into 3.
    EXPECT_EQ(g.notification.notificationPlayCount, 1);
    EXPECT_TRUE(g.order.showSendTime);
    EXPECT_TRUE(g.order.showCombinedSplits);
    EXPECT_EQ(g.other, (PosTerminalGeneralSettingOther{QStringLiteral("Home"), true}));
    // The keys fill the first five fields in the order caller ID, second display, weight scale,
    // line display, command set. The sixth stays false, as in the default setting passed in.
    EXPECT_EQ(got.deviceSetting,
              (PosTerminalDeviceSetting{QStringLiteral("C1"), QStringLiteral("C2"), QStringLiteral("C3"),
                                        QStringLiteral("C4"), QStringLiteral("cd5220"), false}));
    EXPECT_EQ(got.paymentSetting.ipAddress, QStringLiteral("10.1.2.3"));
    EXPECT_EQ(got.paymentSetting.hardwareSerialNumber, QStringLiteral("SN9"));
    // Type 4 stands for "cardconnect"; the whole table is checked in the next test.
    EXPECT_EQ(got.paymentSetting.terminalType, QStringLiteral("cardconnect"));
    EXPECT_TRUE(got.paymentSetting.requestTip);
    EXPECT_TRUE(got.paymentSetting.requestSignature);
}

TEST(SettingsImportMapping, DestinationAndTerminalTypeTables)
{
    // Builds a file with just the three required keys. Each arg() call replaces the
    // lowest-numbered marker still left, so jump must be given before type.
    const auto import = [](int jump, int type) {
        return SettingsImport::imported(
            PosTerminalSetting{},
            QStringLiteral(R"({"NotificationPlayCount":1,"JumpToAfterOrder":%1,"CreditTerminalType":%2})")
                .arg(jump)
                .arg(type));
    };
    // Numbers outside 1 to 3 are not errors: 0 and -1 both fall back to "New Order", the same text
    // that 3 gives.
    const QList<std::pair<int, QString>> destinations{
        {1, "Home"}, {2, "Previous Page"}, {3, "New Order"}, {0, "New Order"}, {-1, "New Order"}};
    for (const auto& [jump, want] : destinations)
        EXPECT_EQ(import(jump, 0).generalSetting.other.destinationAfterOrder, want) << jump;
    // Types 1 to 9 each have a name. 10, 0 and -3 lie outside the table and give "none" without
    // refusing the file.
    const QList<std::pair<int, QString>> types{{1, "dejavoo"},       {2, "pax"},   {3, "clover"}, {4, "cardconnect"},
                                               {5, "adyenTerminal"}, {6, "sunmi"}, {7, "magtek"}, {8, "spin"},
                                               {9, "codepay"},       {10, "none"}, {0, "none"},   {-3, "none"}};
    for (const auto& [type, want] : types) EXPECT_EQ(import(0, type).paymentSetting.terminalType, want) << type;
}

TEST(SettingsImportMapping, FilesThatCannotBeImported)
{
    // Only the members, without the enclosing braces, so that the cases below can put them in
    // front of one faulty optional key. That key is then the sole reason for the refusal.
    const QString required = QStringLiteral(R"("NotificationPlayCount":2,"JumpToAfterOrder":1,"CreditTerminalType":2)");
    // In order: text that is not a JSON object, required keys missing, a required count of the
    // wrong kind, and optional keys of the wrong type. A number must be whole and fit an int,
    // which rules out 2.5, 1e30 and 5000000000. 2147483647 does fit, but the import adds one to
    // the count and the result would not. Types are not converted either: 1 is no substitute for
    // true, nor "2" for 2.
    const QStringList bad{
        QStringLiteral("not json"),
        QStringLiteral("[1,2]"),
        QStringLiteral(R"("text")"),
        QStringLiteral("{}"),
        QStringLiteral(R"({"JumpToAfterOrder":1,"CreditTerminalType":2})"),
        QStringLiteral(R"({"NotificationPlayCount":2,"CreditTerminalType":2})"),
        QStringLiteral(R"({"NotificationPlayCount":2,"JumpToAfterOrder":1})"),
        QStringLiteral(R"({"NotificationPlayCount":null,"JumpToAfterOrder":1,"CreditTerminalType":2})"),
        QStringLiteral(R"({"NotificationPlayCount":"2","JumpToAfterOrder":1,"CreditTerminalType":2})"),
        QStringLiteral(R"({"NotificationPlayCount":2.5,"JumpToAfterOrder":1,"CreditTerminalType":2})"),
        QStringLiteral(R"({"NotificationPlayCount":1e30,"JumpToAfterOrder":1,"CreditTerminalType":2})"),
        QStringLiteral(R"({"NotificationPlayCount":5000000000,"JumpToAfterOrder":1,"CreditTerminalType":2})"),
        QStringLiteral(R"({"NotificationPlayCount":2147483647,"JumpToAfterOrder":1,"CreditTerminalType":2})"),
        QStringLiteral("{%1,\"MenuFontSize\":true}").arg(required),
        QStringLiteral("{%1,\"ShowMenuIcons\":\"yes\"}").arg(required),
        QStringLiteral("{%1,\"ShowMenuIcons\":1}").arg(required),
        QStringLiteral("{%1,\"GoogleAPIKey\":5}").arg(required),
        QStringLiteral("{%1,\"CallerIDPort\":{}}").arg(required),
    };
    for (const QString& text : bad)
        EXPECT_THROW(SettingsImport::imported(PosTerminalSetting{}, text), SettingsImportError) << text.toStdString();
    // Present nulls count as absent.
    const auto got = SettingsImport::imported(
        customised(), QStringLiteral("{%1,\"GoogleAPIKey\":null,\"ShowMenuIcons\":null}").arg(required));
    // The current settings hold "maps-key" and false menu flags, so a null that meant "keep" would
    // show here. Both fields go to their defaults instead: no key, and icons on.
    EXPECT_FALSE(got.generalSetting.general.googleAPIKey);
    EXPECT_TRUE(got.generalSetting.menu.showCategoryIcons);
}

// The path is built from USERPROFILE at each call, so the test can move the profile to a temporary
// directory. Without the variable the path is empty and there is no text to read.
TEST(SettingsImportFile, ItIsTheTerminalFileOfTheEarlierPackageUnderTheProfile)
{
    QTemporaryDir profile;
    ASSERT_TRUE(profile.isValid());
    const QByteArray saved = qgetenv("USERPROFILE");
    // Asked separately because qgetenv gives an empty array both for an unset variable and for an
    // empty one; the end of the test has to tell them apart.
    const bool had = qEnvironmentVariableIsSet("USERPROFILE");
    qunsetenv("USERPROFILE");
    EXPECT_EQ(SettingsImport::filePath(), QString());
    EXPECT_FALSE(SettingsImport::readText());

    qputenv("USERPROFILE", profile.path().toUtf8());
    const QString want = QDir(profile.path())
                             .filePath(QStringLiteral("AppData/Local/Packages/KORVESSA-VANTIS-Package_q7w2mzkp9t3xr/"
                                                      "LocalState/terminal"));
    EXPECT_EQ(SettingsImport::filePath(), want);
    EXPECT_FALSE(SettingsImport::readText()) << "no file yet";
    ASSERT_TRUE(QDir().mkpath(QFileInfo(want).path()));
    QFile file(want);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The two escaped bytes are the UTF-8 form of é, so the comparison below fails if the file is
    // decoded with another encoding.
    file.write("{\"a\":\"\xc3\xa9\"}");
    // Closing writes out QFile's buffer; until then readText could find the file empty.
    file.close();
    EXPECT_EQ(SettingsImport::readText(), QStringLiteral("{\"a\":\"é\"}"));

    if (had)
        qputenv("USERPROFILE", saved);
    else
        qunsetenv("USERPROFILE");
}

// The offer at the end of a counter POS start-up, with the file the earlier installation left.
struct OfferCase {
    const char* name;
    // A missing file and an empty one are separate cases, though neither brings up the question.
    std::optional<QByteArray> file;  // none: no file
    const char* answer;              // the button pressed, or nullptr when no question comes
    bool imported;
    // Whether the failure notice is still there on the home page.
    bool failureShown;
};

// StartUpTest already brings the googletest base class, so only the parameter interface is added.
// TestWithParam would bring that base in a second time.
class SettingsImportOfferTest : public StartUpTest, public ::testing::WithParamInterface<OfferCase> {};

TEST_P(SettingsImportOfferTest, EndsOnTheHomePage)
{
    const OfferCase& c = GetParam();
    // The file has to be in place before the page opens. It is closed, and so written out, at the
    // end of this block.
    if (c.file) {
        const QString path = SettingsImport::filePath();
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(*c.file);
    }
    LocalStorage::setPosTerminalSetting(customised());
    StartUpPage* page = openStartUp();
    ASSERT_NE(page, nullptr);
    // Taken once the page is open but before a branch or server is chosen; it is what the provider
    // must still hold if nothing is imported.
    const PosTerminalSetting before = window->container().read(posTerminalSettingsProvider);
    ASSERT_TRUE(chooseFirstBranch(page));
    ASSERT_TRUE(waitForServerRow(QStringLiteral("10.0.0.4")));
    ASSERT_TRUE(click(QStringLiteral("StartUpServerRow_10.0.0.4")));

    // Without an expected answer the test goes straight on to wait for the home page. An
    // unexpected question would hold the page at /start-up and make that wait fail.
    if (c.answer) {
        Overlay* dialog = waitForOverlay(QStringLiteral("SettingsImportDialog"), 10000);
        ASSERT_NE(dialog, nullptr);
        EXPECT_FALSE(dialog->isDismissible());
        EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("SettingsImportTitle"))->text(),
                  QStringLiteral("Setting Import"));
        EXPECT_EQ(window->overlays().look(), OverlayHost::Look::Hidden) << "the busy mask would hide the question";
        EXPECT_EQ(currentPath(), QStringLiteral("/start-up")) << "the page waits for the answer";
        if (c.imported) screenshot(QStringLiteral("settings_import_offer"));
        ASSERT_TRUE(answer(QStringLiteral("SettingsImportDialog"), QString::fromLatin1(c.answer)));
    }
    ASSERT_TRUE(waitForRoute(QStringLiteral("/"), 10000));
    EXPECT_EQ(find(QStringLiteral("SettingsImportDialog")), nullptr);
    EXPECT_EQ(find(QStringLiteral("FailedAlert")) != nullptr, c.failureShown);

    const PosTerminalSetting inMemory = window->container().read(posTerminalSettingsProvider);
    const auto saved = LocalStorage::posTerminalSetting();
    ASSERT_TRUE(saved);
    // With kGood the count 2 arrives as 3 and type 7 as "magtek", and storage must match memory
    // completely. Otherwise memory equals the earlier snapshot, and of the stored settings only
    // the general and payment parts are compared.
    if (c.imported) {
        EXPECT_EQ(inMemory.generalSetting.notification.notificationPlayCount, 3);
        EXPECT_EQ(inMemory.paymentSetting.terminalType, QStringLiteral("magtek"));
        EXPECT_EQ(*saved, inMemory);
    } else {
        EXPECT_EQ(inMemory, before);
        EXPECT_EQ(saved->generalSetting, customised().generalSetting);
        EXPECT_EQ(saved->paymentSetting, customised().paymentSetting);
    }
    EXPECT_TRUE(waitFor(QStringLiteral("MainPageStoreName"), 10000));
}

// Holds just the three required keys, so it is the smallest kind of file that imports.
const QByteArray kGood = R"({"NotificationPlayCount":2,"JumpToAfterOrder":0,"CreditTerminalType":7})";

// The good file padded with spaces to `size` bytes.
QByteArray goodOfSize(qint64 size)
{
    // JSON allows white space after the value, so padding changes the size but not what is
    // imported. A size below kGood's own length gives kGood unpadded.
    return kGood + QByteArray(size - kGood.size(), ' ');
}

// The start-up page up to the question, with this file left by the earlier installation.
class SettingsImportReadTest : public StartUpTest {
protected:
    // The hook belongs to SettingsImport and not to the fixture, and the tests' lambdas capture
    // their locals by reference. It is cleared here so that no later test calls a lambda whose
    // locals are gone.
    void TearDown() override
    {
        SettingsImport::setBeforeReadForTesting({});
        StartUpTest::TearDown();
    }

    // The file closes when this returns, so call it before answerYes() opens the start-up page.
    void putFile(const QByteArray& bytes)
    {
        const QString path = SettingsImport::filePath();
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }

    // Returns as soon as Yes is pressed, without waiting for the import. An ASSERT in here ends
    // only this helper, which is why the tests call it inside ASSERT_NO_FATAL_FAILURE.
    void answerYes()
    {
        LocalStorage::setPosTerminalSetting(customised());
        StartUpPage* page = openStartUp();
        ASSERT_NE(page, nullptr);
        before = window->container().read(posTerminalSettingsProvider);
        ASSERT_TRUE(chooseFirstBranch(page));
        ASSERT_TRUE(waitForServerRow(QStringLiteral("10.0.0.4")));
        ASSERT_TRUE(click(QStringLiteral("StartUpServerRow_10.0.0.4")));
        ASSERT_NE(waitForOverlay(QStringLiteral("SettingsImportDialog"), 10000), nullptr);
        ASSERT_TRUE(answer(QStringLiteral("SettingsImportDialog"), QStringLiteral("SettingsImportYesButton")));
    }

    // The count in the provider, not the stored one: it goes to 3 when the good file has been
    // imported.
    int playCount() const
    {
        return window->container().read(posTerminalSettingsProvider).generalSetting.notification.notificationPlayCount;
    }

    // Filled by answerYes(); before that it holds only defaults.
    PosTerminalSetting before;
};

TEST_F(SettingsImportReadTest, TheFileIsReadOffTheUiThreadUnderTheBusyMask)
{
    // A file of exactly kMaxFileBytes is still accepted; the test after this one adds a single
    // byte and is refused.
    putFile(goodOfSize(SettingsImport::kMaxFileBytes));
    // On one core the global pool has one thread, which the held read would take, and Qt's raster
    // painter waits on that pool for a large fill: the mask could not be drawn. There the read is
    // not held, and only where it ran is looked at.
    const bool hold = QThread::idealThreadCount() >= 2;
    // Both flags are atomic because the hook sets them on the reading thread while the test polls
    // them here.
    std::atomic<bool> reading = false;
    std::atomic<bool> onUiThread = true;
    QSemaphore release;
    // The read is held until the test has looked at the mask, however slow the machine; never past
    // the test.
    const auto releaseAtEnd = qScopeGuard([&] { release.release(); });
    SettingsImport::setBeforeReadForTesting([&] {
        // Stored before reading is set, so once the wait below sees reading, onUiThread already
        // has its final value.
        onUiThread = QThread::currentThread() == qApp->thread();
        reading = true;
        // Were the read on the UI thread, holding it would hold the test: it fails instead.
        if (hold && !onUiThread) release.acquire();
    });
    ASSERT_NO_FATAL_FAILURE(answerYes());
    ASSERT_TRUE(testutil::waitUntil([&] { return reading.load(); }, 10000));
    EXPECT_FALSE(onUiThread);

    if (hold) {
        // While the file is being read the event loop runs and the busy mask shows.
        bool ticked = false;
        // A zero timer fires only when the event loop runs, so ticked proves that the UI thread is
        // not blocked by the held read.
        QTimer::singleShot(0, window.get(), [&] { ticked = true; });
        EXPECT_TRUE(testutil::waitUntil([&] { return ticked; }, 2000));
        EXPECT_EQ(window->overlays().look(), OverlayHost::Look::Loading);
        EXPECT_EQ(currentPath(), QStringLiteral("/start-up"));
        EXPECT_EQ(playCount(), before.generalSetting.notification.notificationPlayCount) << "not yet imported";
    }

    // Lets the held read go on. The scope guard releases once more at the end, which leaves a
    // spare permit that nobody waits for.
    release.release();
    ASSERT_TRUE(waitForRoute(QStringLiteral("/"), 10000));
    EXPECT_EQ(playCount(), 3);
    EXPECT_EQ(find(QStringLiteral("FailedAlert")), nullptr);
    // The busy mask is gone; a notice of the home page (a missing event-channel key) may show.
    EXPECT_NE(window->overlays().look(), OverlayHost::Look::Loading);
}

TEST_F(SettingsImportReadTest, AFileOverTheCapIsNotReadAndImportsNothing)
{
    // The alert's text is compared word for word below, so the language has to be fixed first.
    Translator::setLanguage(QStringLiteral("en_US"));
    putFile(goodOfSize(SettingsImport::kMaxFileBytes + 1));
    std::atomic<bool> readAttempted = false;
    SettingsImport::setBeforeReadForTesting([&] { readAttempted = true; });
    ASSERT_NO_FATAL_FAILURE(answerYes());
    ASSERT_TRUE(waitForRoute(QStringLiteral("/"), 10000));
    // The hook runs even for a file over the cap, so it marks the attempt and not a completed
    // read.
    EXPECT_TRUE(readAttempted.load());
    auto* alert = find(QStringLiteral("FailedAlert"));
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(
        alert->findChild<QLabel*>(QStringLiteral("StatusAlertMessage"))->text(),
        QStringLiteral("The POS settings file is larger than 1 MB and was not imported. No setting was changed."));
    EXPECT_EQ(window->container().read(posTerminalSettingsProvider), before);
    const auto saved = LocalStorage::posTerminalSetting();
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->generalSetting, customised().generalSetting);
    EXPECT_EQ(saved->paymentSetting, customised().paymentSetting);
    EXPECT_FALSE(SettingsImport::readText()) << "too large to be read as text either";
}

// Malformed still brings up the question, since the content is judged only after Yes: the count is
// a string and two required keys are missing. The last argument makes each case's name part of the
// test name, so names must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Offers, SettingsImportOfferTest,
                         ::testing::Values(OfferCase{"Yes", kGood, "SettingsImportYesButton", true, false},
                                           OfferCase{"No", kGood, "SettingsImportNoButton", false, false},
                                           OfferCase{"Malformed", QByteArray(R"({"NotificationPlayCount":"two"})"),
                                                     "SettingsImportYesButton", false, true},
                                           OfferCase{"NoFile", std::nullopt, nullptr, false, false},
                                           OfferCase{"EmptyFile", QByteArray(), nullptr, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
