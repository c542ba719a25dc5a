/*
 * Runs the printer tab against a fake order server and checks both the widgets and the requests
 * they cause. SetUp supplies receipts and printers and answers the mapping and print-method paths;
 * the tests steer those answers through the fixture's fields. The left column edits local printers
 * held in the live settings, the right one edits the shared mapping held by the server. The usual
 * path is to open the tab, wait for the load, unlock a column, edit, save, and read back what the
 * server recorded. A separate test at the end covers the conversion between inches and
 * millimetres.
 */
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>

#include "services/orvo/printer_service.h"
#include "terminal_fixture.h"
#include "ui/general/landscape_pos/pages/terminal_page/widgets/terminal_page_tabs.h"
#include "ui/shared_widgets/notice_dialogs.h"

using hometest::TerminalTest;

namespace {

// The bundle is the id of a virtual receipt, and that receipt's receiptTypeID decides which lists
// offer the printer: p-grill points to vr-kitchen, type 2, so it turns up among the runner
// choices.
QJsonObject printer(const char* id, const char* name, const char* bundle, bool local)
{
    return QJsonObject{{"id", id}, {"name", name}, {"virtualReceiptID", bundle}, {"printToLocal", local}};
}

class PrinterTabTest : public TerminalTest {
protected:
    void SetUp() override
    {
        // The server and extra come from the base fixture, so its set-up has to run before they
        // are filled here.
        TerminalTest::SetUp();
        extra["virtualReceipts"] = QJsonArray{QJsonObject{{"id", "vr-sales"}, {"receiptTypeID", 1}},
                                              QJsonObject{{"id", "vr-kitchen"}, {"receiptTypeID", 2}},
                                              QJsonObject{{"id", "vr-report"}, {"receiptTypeID", 3}},
                                              QJsonObject{{"id", "vr-label"}, {"receiptTypeID", 4}},
                                              QJsonObject{{"id", "vr-packer"}, {"receiptTypeID", 5}}};
        // The order within a type matters, since tests choose by index: Front is sales choice 0
        // and Bar is 1. Grill and Wok are the two kitchen printers with printToLocal set, which
        // the runner list requires. No printer has the packer type 5.
        extra["printers"] = QJsonArray{
            printer("p-front", "Front", "vr-sales", false),    printer("p-bar", "Bar", "vr-sales", false),
            printer("p-grill", "Grill", "vr-kitchen", true),   printer("p-wok", "Wok", "vr-kitchen", true),
            printer("p-line", "Line", "vr-kitchen", false),    printer("p-office", "Office", "vr-report", false),
            printer("p-sticker", "Sticker", "vr-label", false)};
        // The handler captures this and reads the fields at each request, so a test can change an
        // answer midway, for example to let a retry succeed.
        server.setHandler([this](const FakeOrderServer::Request& r) -> std::optional<FakeOrderServer::Answer> {
            const QString path = QString::fromUtf8(r.rawPath);
            if (path == "/v2/printer/mapping") {
                // Tested before mappingDown, which therefore breaks loading but not saving. A PUT
                // is not written to mapping, so a later GET still returns what the test put there.
                if (r.method == "PUT") return FakeOrderServer::Answer::empty(mappingSaveStatus);
                if (mappingDown) return FakeOrderServer::Answer::drop();
                return FakeOrderServer::Answer::json(200, QJsonDocument(mapping).toJson(QJsonDocument::Compact));
            }
            if (path == "/v2/printer/print-method") {
                if (r.method == "PUT") return FakeOrderServer::Answer::empty(methodStatus);
                // Stays "text" even after "image" was sent, so a switch that shows the image
                // format cannot owe it to a fresh load.
                return FakeOrderServer::Answer::json(200, R"({"print-method":"text"})");
            }
            return homeAnswer(r);
        });
    }
    void openPrinterTab()
    {
        openTerminal();
        ASSERT_TRUE(selectTab(5));
        // tab() is tested first because right() dereferences it. A failed load must end loading()
        // too, since the test of the failed mapping also comes through here.
        ASSERT_TRUE(testutil::waitUntil([this] { return tab() && !right()->loading(); }));
    }
    TerminalPageLocalPrinterSetting* tab() const
    {
        return page()->findChild<TerminalPageLocalPrinterSetting*>(QStringLiteral("TerminalPageLocalPrinterSetting"));
    }
    TerminalPageLocalPrinterSettingLeft* left() const { return tab()->leftColumn(); }
    TerminalPageLocalPrinterSettingRight* right() const { return tab()->rightColumn(); }
    // Callers pick lists by position: in the left column 0 is sales, 1 runner and 3 report; in the
    // right column 1 is kitchen. A new list in between shifts those numbers.
    QList<TerminalPageLocalPrinterSettingPrinterList*> lists(QWidget* column) const
    {
        return column->findChildren<TerminalPageLocalPrinterSettingPrinterList*>();
    }
    // Clicks the column's edit button and answers the confirmation; with yes false the column
    // stays locked. The button is gone once the column is unlocked, so a second call on it would
    // fail.
    void unlock(QWidget* column, bool yes = true)
    {
        auto* edit = column->findChild<QAbstractButton*>(QStringLiteral("TerminalPagePrinterEdit"));
        ASSERT_NE(edit, nullptr);
        edit->click();
        ASSERT_TRUE(answerWith<ConfirmAlert>(QStringLiteral("ConfirmAlert"), yes));
        // Lets the column react to the answer. Fetch its widgets again after this call instead of
        // using pointers taken before it.
        QCoreApplication::processEvents();
    }
    // One array per PUT, in the order the server recorded them. Refused PUTs are included, since
    // the request is kept whatever status was returned.
    QList<QJsonArray> sentMappings() const
    {
        QList<QJsonArray> out;
        for (const auto& r : server.requests())
            if (r.rawPath == "/v2/printer/mapping" && r.method == "PUT") out << QJsonDocument::fromJson(r.body).array();
        return out;
    }
    // Counts refused requests as well, like sentMappings().
    QStringList sentMethods() const
    {
        QStringList out;
        for (const auto& r : server.requests())
            if (r.rawPath == "/v2/printer/print-method" && r.method == "PUT")
                out << QJsonDocument::fromJson(r.body).object().value("print-method").toString();
        return out;
    }

    // The server's answer to a mapping load. Left alone it is an empty array, a successful load
    // with nothing assigned, which is different from mappingDown.
    QJsonArray mapping;
    bool mappingDown = false;
    // Status returned for a print-method PUT; 500 makes the server refuse it.
    int methodStatus = 200;
    // The same for a mapping PUT, kept separate so that one kind of save can fail alone.
    int mappingSaveStatus = 200;
};

QStringList headers(QWidget* list)
{
    QStringList out;
    for (auto* l : list->findChildren<QLabel*>(QStringLiteral("TerminalPagePrinterRowTitle"))) out << l->text();
    return out;
}

TEST_F(PrinterTabTest, AFreshTerminalShowsLockedBlankListsUntilTheEditIsConfirmed)
{
    openPrinterTab();
    const auto local = lists(left());
    ASSERT_EQ(local.size(), 4);
    // A list with no printers still holds one blank row, so the user has something to fill in.
    for (auto* list : local) EXPECT_EQ(list->rows().size(), 1);
    auto* bo = left()->findChild<TerminalPageSwitch*>(QStringLiteral("TerminalPageLocalPrinterBOFormat"));
    auto* byServer = left()->findChild<TerminalPageSwitch*>(QStringLiteral("TerminalPageLocalPrinterPrintByServer"));
    EXPECT_EQ(bo->shownText(), QStringLiteral("On"));
    EXPECT_EQ(byServer->shownText(), QStringLiteral("Off"));
    EXPECT_FALSE(bo->box()->isEnabled());
    // The report list has no beep row.
    EXPECT_EQ(local[3]->findChild<TerminalPageDropdown*>(QStringLiteral("TerminalPagePrinterBeeps")), nullptr);
    EXPECT_NE(local[0]->findChild<TerminalPageDropdown*>(QStringLiteral("TerminalPagePrinterBeeps")), nullptr);

    // Declining must leave both the lock and the edit button as they were.
    unlock(left(), false);
    EXPECT_TRUE(left()->locked());
    EXPECT_NE(left()->findChild<QAbstractButton*>(QStringLiteral("TerminalPagePrinterEdit")), nullptr);
    unlock(left());
    EXPECT_FALSE(left()->locked());
    EXPECT_EQ(left()->findChild<QAbstractButton*>(QStringLiteral("TerminalPagePrinterEdit")), nullptr);
    // Print by server changes only the edited setting.
    const int before = int(server.requests().size());
    // The switch is looked up again, because byServer was fetched before the unlock.
    left()->findChild<TerminalPageSwitch*>(QStringLiteral("TerminalPageLocalPrinterPrintByServer"))->box()->click();
    EXPECT_TRUE(live().localPrinterSetting.printByServer);
    QCoreApplication::processEvents();
    // Local settings wait for Save, so the click alone must not reach the server. The events are
    // run first to give a stray request the chance to show up.
    EXPECT_EQ(int(server.requests().size()), before);
    screenshot(QStringLiteral("counter_terminal_printers"));
}

TEST_F(PrinterTabTest, RowsNumberThemselvesAndOfferOnlyFreePrinters)
{
    openPrinterTab();
    unlock(left());
    auto* runner = lists(left())[1];
    EXPECT_EQ(headers(runner), QStringList{QStringLiteral("Runner Printer")});
    // Index 0 is Grill, the first kitchen printer with printToLocal set.
    runner->findChild<TerminalPageDropdown*>(QStringLiteral("TerminalPagePrinterName"))->choose(0);
    ASSERT_EQ(live().localPrinterSetting.runnerPrinters[0].id, QStringLiteral("p-grill"));
    // The list is fetched again after each change, as a change may replace its widgets.
    runner = lists(left())[1];
    auto* add = runner->findChild<QAbstractButton*>(QStringLiteral("TerminalPagePrinterAdd"));
    ASSERT_NE(add, nullptr);
    add->click();
    runner = lists(left())[1];
    // A single row carries the bare title; numbers appear once there are two.
    EXPECT_EQ(headers(runner), (QStringList{QStringLiteral("Runner Printer-1"), QStringLiteral("Runner Printer-2")}));
    EXPECT_EQ(runner->findChildren<QAbstractButton*>(QStringLiteral("TerminalPagePrinterRemove")).size(), 1);
    // The second row is not offered the first row's printer; local runner choices are local printers only.
    EXPECT_EQ(choicesForRow(getPrintersByType(2, true), live().localPrinterSetting.runnerPrinters, 1).size(), 1);
    const auto names = runner->findChildren<TerminalPageDropdown*>(QStringLiteral("TerminalPagePrinterName"));
    ASSERT_EQ(names.size(), 2);
    // The index counts within this row's own choices. Grill is taken by the first row, so 0 now
    // means Wok.
    names[1]->choose(0);
    EXPECT_EQ(live().localPrinterSetting.runnerPrinters[1].id, QStringLiteral("p-wok"));
    runner = lists(left())[1];
    runner->findChild<QAbstractButton*>(QStringLiteral("TerminalPagePrinterRemove"))->click();
    EXPECT_EQ(live().localPrinterSetting.runnerPrinters.size(), 1);
}

TEST_F(PrinterTabTest, TheSharedColumnSortsTheServersMappingAndSendsItBackWhole)
{
    // p-line is a kitchen printer and p-sticker a label printer, so the column shows them.
    // p-office prints reports, and p-gone is not among the printers at all; neither is shown, yet
    // both must survive a save.
    mapping = QJsonArray{QJsonObject{{"printerId", "p-line"},
                                     {"printerIp", "127.0.0.9"},
                                     {"heightmm", 0},
                                     {"widthmm", 0},
                                     {"beeps", 2},
                                     {"commandSet", "tspl"}},
                         QJsonObject{{"printerId", "p-office"},
                                     {"printerIp", "127.0.0.8"},
                                     {"heightmm", 0},
                                     {"widthmm", 0},
                                     {"beeps", 0},
                                     {"commandSet", ""}},
                         QJsonObject{{"printerId", "p-sticker"},
                                     {"printerIp", "127.0.0.7"},
                                     {"heightmm", 29},
                                     {"widthmm", 76},
                                     {"beeps", 0},
                                     {"commandSet", "zpl"}},
                         QJsonObject{{"printerId", "p-gone"},
                                     {"printerIp", "127.0.0.6"},
                                     {"heightmm", 0},
                                     {"widthmm", 0},
                                     {"beeps", 0},
                                     {"commandSet", ""}}};
    openPrinterTab();
    // The server prints text.
    EXPECT_FALSE(right()->serverPrintFormat());
    // Grouped by the type property, so this test does not depend on the order of the lists.
    QMap<int, PrinterRows> shown;
    for (auto* list : lists(right())) shown[list->property("type").toInt()] = list->rows();
    ASSERT_EQ(shown[2].size(), 1);
    EXPECT_EQ(shown[2][0].id, QStringLiteral("p-line"));
    EXPECT_EQ(shown[2][0].ip, QStringLiteral("127.0.0.9"));
    ASSERT_EQ(shown[4].size(), 1);
    // Sizes convert at 25 mm to the inch: 76 / 25 = 3.04.
    EXPECT_DOUBLE_EQ(*shown[4][0].width, 3.04);
    // An absent type would give an empty list from the map, not one blank row, so this also proves
    // that the list exists.
    EXPECT_EQ(shown[1], PrinterRows{PosTerminalLocalPrinterSettingOption{}});
    EXPECT_EQ(shown[5], PrinterRows{PosTerminalLocalPrinterSettingOption{}});
    auto* widthInput = right()->findChild<TerminalPageTextInput*>(QStringLiteral("TerminalPagePrinterWidth"));
    ASSERT_NE(widthInput, nullptr);
    EXPECT_EQ(widthInput->text(), QStringLiteral("3.04"));

    // A typed size is cut to hundredths.
    unlock(right());
    widthInput = right()->findChild<TerminalPageTextInput*>(QStringLiteral("TerminalPagePrinterWidth"));
    // Selects the old 3.04 so that the typing replaces it instead of adding to it.
    widthInput->field()->selectAll();
    widthInput->field()->setFocus();
    QTest::keyClicks(widthInput->field(), QStringLiteral("2.999"));
    // No pause is waited out here: the typed size must count as a change at once, and Save must
    // include it.
    ASSERT_TRUE(settings().sharedPrintersChanged());
    ASSERT_TRUE(click(QStringLiteral("TerminalPageSave")));
    EXPECT_EQ(alertText(), QStringLiteral("Settings Saved"));
    const auto sent = sentMappings();
    ASSERT_EQ(sent.size(), 1);
    // Label first, then kitchen; blank rows never; the entries the column does not show go back as they came.
    QStringList ids;
    for (const auto& v : sent[0]) ids << v.toObject().value("printerId").toString();
    EXPECT_EQ(ids, (QStringList{"p-sticker", "p-line", "p-office", "p-gone"}));
    // 2.999 is cut to 2.99, and 2.99 * 25 = 74.75 is cut to 74.
    EXPECT_EQ(sent[0][0].toObject().value("widthmm").toInt(), 74);
    EXPECT_EQ(sent[0][0].toObject().value("heightmm").toInt(), 29);
    // Beeps were not edited, so the loaded 2 must come back unchanged.
    EXPECT_EQ(sent[0][1].toObject().value("beeps").toInt(), 2);
}

TEST_F(PrinterTabTest, ChangingOnlyTheLocalPrintersSendsNoMapping)
{
    openPrinterTab();
    unlock(left());
    // Choice 1 is Bar. The sales list offers it although its printToLocal is false; that flag
    // narrows the runner choices.
    lists(left())[0]->findChild<TerminalPageDropdown*>(QStringLiteral("TerminalPagePrinterName"))->choose(1);
    EXPECT_EQ(live().localPrinterSetting.salesPrinters[0].id, QStringLiteral("p-bar"));
    ASSERT_TRUE(click(QStringLiteral("TerminalPageSave")));
    EXPECT_EQ(alertText(), QStringLiteral("Settings Saved"));
    EXPECT_TRUE(sentMappings().isEmpty());
    // Reads the stored copy, not the live one, to show that Save wrote it.
    EXPECT_EQ(LocalStorage::posTerminalSetting()->localPrinterSetting.salesPrinters[0].id, QStringLiteral("p-bar"));
}

TEST_F(PrinterTabTest, ThePrintMethodIsSentAtOnceAndARefusalPutsTheSwitchBack)
{
    openPrinterTab();
    unlock(right());
    // Finds the switch at each use, so no pointer is held across a change.
    auto format = [this] {
        return right()->findChild<TerminalPageSwitch*>(QStringLiteral("TerminalPageSharedPrinterBOFormat"));
    };
    // The server reported "text", so the switch starts off and the first click asks for "image".
    format()->box()->click();
    ASSERT_TRUE(testutil::waitUntil([this] { return sentMethods().size() == 1; }));
    EXPECT_EQ(sentMethods(), QStringList{QStringLiteral("image")});
    EXPECT_TRUE(right()->serverPrintFormat());

    methodStatus = 500;
    format()->box()->click();
    ASSERT_TRUE(testutil::waitUntil([this] { return sentMethods().size() == 2; }));
    // The second PUT being recorded does not mean its refusal has been handled yet, so the return
    // to the image format is awaited.
    ASSERT_TRUE(testutil::waitUntil([this] { return right()->serverPrintFormat(); }));
    EXPECT_EQ(sentMethods().last(), QStringLiteral("text"));
    EXPECT_EQ(format()->shownText(), QStringLiteral("On"));
}

TEST_F(PrinterTabTest, AFailedMappingLoadOffersARetryAndSendsNothing)
{
    // Has to be set before the tab opens, because opening it starts the load.
    mappingDown = true;
    openPrinterTab();
    EXPECT_NE(right()->findChild<QWidget*>(QStringLiteral("TerminalPageSharedPrinterFailed")), nullptr);
    // Without a loaded mapping there are no lists to edit, so blank rows cannot be saved over the
    // server's entries.
    EXPECT_TRUE(lists(right()).isEmpty());
    mappingDown = false;
    mapping = QJsonArray{};
    auto* retry = right()->findChild<QAbstractButton*>(QStringLiteral("TerminalPageSharedPrinterRetry"));
    ASSERT_NE(retry, nullptr);
    retry->click();
    ASSERT_TRUE(testutil::waitUntil([this] { return lists(right()).size() == 4; }));
    for (auto* list : lists(right())) EXPECT_EQ(list->rows().size(), 1);
    // The blank rows added for display must not count as an edit, or the next save would send a
    // mapping nobody changed.
    EXPECT_FALSE(settings().sharedPrintersChanged());
}

TEST_F(PrinterTabTest, ARefusedMappingKeepsThePageOpenAndIsSentAgainOnTheNextSave)
{
    mappingSaveStatus = 500;
    openPrinterTab();
    unlock(right());
    auto* kitchen = right()->findChildren<TerminalPageLocalPrinterSettingPrinterList*>()[1];
    kitchen->findChild<TerminalPageDropdown*>(QStringLiteral("TerminalPagePrinterName"))->choose(0);
    ASSERT_TRUE(settings().sharedPrintersChanged());
    // Save has two halves: the terminal's own settings are kept even though the server refuses the
    // mapping, and the alert says so.
    ASSERT_TRUE(click(QStringLiteral("TerminalPageSave")));
    EXPECT_EQ(
        alertText(),
        QStringLiteral(
            "The settings are saved, but the order server did not take the shared printers. Save again to retry."));
    closeAlert();
    EXPECT_EQ(currentPath(), QStringLiteral("/terminal"));
    // The change mark outlasts the refusal; it is what makes the next save send the mapping again.
    EXPECT_TRUE(settings().sharedPrintersChanged());
    mappingSaveStatus = 200;
    ASSERT_TRUE(click(QStringLiteral("TerminalPageSave")));
    EXPECT_EQ(alertText(), QStringLiteral("Settings Saved"));
    // The refused request and the accepted one.
    EXPECT_EQ(sentMappings().size(), 2);
    EXPECT_FALSE(settings().sharedPrintersChanged());
}

// Every whole size from 1 to 255 mm comes back as the same millimetres once shown in inches.
TEST(LabelSizeTest, MillimetresSurviveTheInchesShown)
{
    // At 25 mm to the inch one millimetre is 0.04, so a whole size needs no more than two decimals
    // and cutting to hundredths loses nothing: 29 mm is 1.16. Binary fractions are the risk, since
    // 1.16 is not stored exactly and a plain cut could give 1.15, which is 28 mm.
    for (int mm = 1; mm <= 255; ++mm) {
        const double inches = PosTerminalLocalPrinterSettingOption::fromMillimetres(mm);
        // Goes through text, as the input field does, so the printed form of the number is tested
        // too.
        const auto typed = TerminalPageLocalPrinterSettingPrinterList::sizeFrom(QString::number(inches));
        ASSERT_TRUE(typed.has_value()) << mm;
        EXPECT_EQ(PosTerminalLocalPrinterSettingOption::toMillimetres(typed), mm) << mm;
    }
    struct Case {
        const char* typed;
        std::optional<double> inches;
        int mm;
    };
    // 3.19 * 25 = 79.75 becomes 79, so millimetres are cut, not rounded. Text that is not a
    // number, or no text, gives no size, which is sent as 0.
    for (const Case& c : {Case{"2.999", 2.99, 74}, Case{"1.16", 1.16, 29}, Case{"3.19", 3.19, 79},
                          Case{"abc", std::nullopt, 0}, Case{"", std::nullopt, 0}}) {
        const auto typed = TerminalPageLocalPrinterSettingPrinterList::sizeFrom(QString::fromLatin1(c.typed));
        EXPECT_EQ(typed, c.inches) << c.typed;
        EXPECT_EQ(PosTerminalLocalPrinterSettingOption::toMillimetres(typed), c.mm) << c.typed;
    }
}

}  // namespace
