// The scale reading dialog over a reader on a fake serial port: its status line, its weight and
// what it closes with.
#include "ui/general/landscape_pos/pages/taking_order_page/dialog/read_scale_dialog.h"
#include "entry_dialogs_fixture.h"
#include "models/general/pos_terminal_setting/pos_terminal_setting.h"
#include "providers/scale_reader.h"
#include "support/fake_serial_port.h"

using namespace entrytest;

namespace {

// The defaults describe a connected scale that has sent no status text, so a case spells out just
// what differs. A missing weight (nullopt) and an empty one (QString()) are separate inputs, and
// the table below expects "Error" for both while the scale is connected.
ScaleStatus reading(std::optional<QString> weight, std::optional<QString> message = std::nullopt, bool connected = true)
{
    return {std::move(weight), std::move(message), connected};
}

TEST(ReadScaleRules, StatusLineAndWeightBox)
{
    struct Case {
        const char* name;
        ScaleStatus status;
        QString unit;
        QString line;
        bool ok;
        QString box;
    };
    // Each total is the weight times the price of 5.99, rounded to cents: 1.25 x 5.99 = 7.4875
    // gives $7.49 and 2.00 x 5.99 gives $11.98. A total needs a connected scale, a weight, the
    // item's unit whatever its case, and no message. The box drops padding and trailing zeros but
    // keeps one decimal, so " 0.80 lb" becomes "0.8 lb", and without a weight it reads "0.0 " with
    // an empty unit.
    const QList<Case> cases{
        {"right after opening", {}, "lb", "Not Connected", false, "0.0 "},
        {"not connected, with the reader's text", reading(std::nullopt, "Connecting...", false), "lb", "Connecting...",
         false, "0.0 "},
        {"connected, no reading yet", reading(std::nullopt), "lb", "Error", false, "0.0 "},
        {"an empty reading", reading(QString()), "lb", "Error", false, "0.0 "},
        {"the unit in capitals counts", reading("  1.250LB"), "lb", "Total: $7.49", true, "1.25 LB"},
        {"another unit", reading(" 1.25 LB"), "kg", "Check Units!", false, "1.25 LB"},
        {"a frame status", reading(" 0.80 lb", "In Motion"), "lb", "In Motion", false, "0.8 lb"},
        {"a whole weight keeps its point", reading(" 2.00 lb"), "lb", "Total: $11.98", true, "2.0 lb"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ReadScaleDialog::getStatusString(c.status, c.unit, 5.99), c.line);
        EXPECT_EQ(ReadScaleDialog::isStatusOk(c.status, c.unit), c.ok);
        EXPECT_EQ(ReadScaleDialog::weightText(c.status.weight), c.box);
    }
    // Confirm returns a number in every state, so a missing or unreadable weight has to come out
    // as 0.0 and not as an error.
    EXPECT_DOUBLE_EQ(ReadScaleDialog::weightNumber(std::nullopt), 0.0);
    EXPECT_DOUBLE_EQ(ReadScaleDialog::weightNumber(QStringLiteral("1.2.3 lb")), 0.0) << "no number in it";
}

// The dialog on a reader whose port and timer are the test's.
class ReadScaleDialogTest : public EntryDialogTest {
protected:
    void SetUp() override
    {
        EntryDialogTest::SetUp();
        configure(QStringLiteral("/dev/ttyUSB0"));
    }
    // Has to run before open(), because the reader connects when the dialog starts watching it. A
    // nullopt port stands for a terminal with no scale set up.
    static void configure(std::optional<QString> port)
    {
        PosTerminalSetting setting;
        setting.deviceSetting.weightScale = std::move(port);
        LocalStorage::setPosTerminalSetting(setting);
    }
    ReadScaleDialog* open(const QString& unit = QStringLiteral("lb"))
    {
        shown = show(new ReadScaleDialog(window->context(), QStringLiteral("Scale Item"), 5.99, unit, reader));
        return qobject_cast<ReadScaleDialog*>(waitForOverlay(QStringLiteral("ReadScaleDialog")));
    }
    bool waitForStatus(ReadScaleDialog* dialog, const QString& line)
    {
        return testutil::waitUntil([&] { return dialog->statusText() == line; });
    }
    // The tick comes first: it empties the buffer, so bytes handed over before it would be lost. A
    // frame is the weight text, a carriage return, two status digits and the byte 0x03. In these
    // tests "00" lets the total show and "10" reads as "In Motion".
    void frame(const QByteArray& bytes)
    {
        timer->tick();  // asks for the weight and clears the buffer
        port->onData(bytes);
    }

    // The reader makes its own port and timer through the factories below. Their state is shared
    // with the fixture, so a test can drive them from outside and still read the counters after
    // the reader has closed and dropped its port.
    std::shared_ptr<FakeSerialPort::State> port = std::make_shared<FakeSerialPort::State>();
    std::shared_ptr<ManualTimer::State> timer = std::make_shared<ManualTimer::State>();
    const NotifierProvider<ScaleReader> reader{QStringLiteral("testScale"), ProviderLifetime::AutoDispose, [this] {
                                                   return std::make_shared<ScaleReader>(ScaleReader::Options{
                                                       [this] { return std::make_unique<FakeSerialPort>(port); },
                                                       [this] { return std::make_unique<ManualTimer>(timer); }});
                                               }};
    std::shared_ptr<Shown> shown;
};

TEST_F(ReadScaleDialogTest, TheStatusFollowsTheScaleAndConfirmReturnsTheWeight)
{
    // Holding the open keeps the reader in its connecting state until release(), so that status
    // can be checked without a race.
    port->holdOpen = true;
    ReadScaleDialog* dialog = open();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(labelIn(dialog, QStringLiteral("ReadScaleDialogTitle")), "Scale Item");
    ASSERT_TRUE(waitForStatus(dialog, "Connecting..."));
    EXPECT_FALSE(dialog->statusShownOk());
    ASSERT_TRUE(testutil::waitUntil([&] { return port->opening; }));
    FakeSerialPort::release(*port);
    ASSERT_TRUE(waitForStatus(dialog, "Error")) << "open, no reading yet";
    EXPECT_EQ(port->openedName, "/dev/ttyUSB0");

    // The scale answers in capitals while the item is sold by "lb": the comparison ignores case,
    // and the box shows the unit as it was sent. 1.25 x 5.99 = 7.4875, shown as $7.49.
    frame(" 1.25 LB\r00\x03");
    ASSERT_TRUE(waitForStatus(dialog, "Total: $7.49"));
    EXPECT_TRUE(dialog->statusShownOk());
    EXPECT_EQ(dialog->weightShown(), "1.25 LB");
    EXPECT_EQ(labelIn(dialog, QStringLiteral("LeftRightTextRight")), "@ $5.99 /lb");
    screenshot(QStringLiteral("scale_reading_total"));

    frame(" 0.80 lb\r10\x03");
    ASSERT_TRUE(waitForStatus(dialog, "In Motion"));
    EXPECT_EQ(dialog->weightShown(), "0.8 lb");
    auto* line = dialog->findChild<QLabel*>(QStringLiteral("LeftRightTextLeft"));
    EXPECT_EQ(line->property("kind").toByteArray(), "errorText") << "a problem is shown in red";
    screenshot(QStringLiteral("scale_reading_in_motion"));

    // "Confirm" stays enabled whatever the status says.
    ASSERT_TRUE(tapIn(dialog, QStringLiteral("ReadScaleDialogConfirm")));
    // The answer is the last weight shown, 0.8, although the scale was still reporting motion.
    const auto weight = answerOf<ReadScaleDialog>(shown);
    ASSERT_TRUE(weight);
    EXPECT_DOUBLE_EQ(*weight, 0.8);
    // Its only watcher gone, the reader closes the port.
    EXPECT_TRUE(deletedWhen([&] { return port->closes == 1 && !port->open; }));
}

TEST_F(ReadScaleDialogTest, CheckUnitsStillConfirmsTheNumber)
{
    ReadScaleDialog* dialog = open(QStringLiteral("kg"));
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(waitForStatus(dialog, "Error"));
    // The number is not converted: 1.25 LB against an item priced by kg changes the status line,
    // and Confirm returns 1.25 as it stands.
    frame(" 1.25 LB\r00\x03");
    ASSERT_TRUE(waitForStatus(dialog, "Check Units!"));
    screenshot(QStringLiteral("scale_reading_check_units"));
    ASSERT_TRUE(tapIn(dialog, QStringLiteral("ReadScaleDialogConfirm")));
    const auto weight = answerOf<ReadScaleDialog>(shown);
    ASSERT_TRUE(weight);
    EXPECT_DOUBLE_EQ(*weight, 1.25);
}

TEST_F(ReadScaleDialogTest, BeforeAnyReadingConfirmGivesZeroAndCancelNothing)
{
    // Replaces the port that SetUp stored, before the dialog opens and the reader looks for one.
    configure(std::nullopt);
    ReadScaleDialog* dialog = open();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(waitForStatus(dialog, "Weight scale port is not configured"));
    ASSERT_TRUE(tapIn(dialog, QStringLiteral("ReadScaleDialogConfirm")));
    const auto weight = answerOf<ReadScaleDialog>(shown);
    ASSERT_TRUE(weight);
    EXPECT_DOUBLE_EQ(*weight, 0.0);
    // The reader goes with its only watcher; the next dialog connects afresh.
    ASSERT_TRUE(deletedWhen([&] { return !window->container().contains(reader); }));

    configure(QStringLiteral("/dev/ttyUSB0"));
    // The fake port now refuses to open, and the refusal's own text is expected as the status
    // line.
    port->openError = QStringLiteral("Permission denied");
    dialog = open();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(waitForStatus(dialog, "Permission denied"));
    // Cancel closes without a value, which a caller can tell apart from the 0.0 that Confirm gives
    // before a reading.
    ASSERT_TRUE(tapIn(dialog, QStringLiteral("ReadScaleDialogCancel")));
    EXPECT_TRUE(closedWithNothing(shown));
}

}  // namespace
