/*
 * Opens the alerts and question dialogs in a window with a single blank page, answers them through
 * their named buttons and checks the result, the texts and the layout. Dialogs that are awaited
 * follow one pattern: a small coroutine starts the question and writes the answer into a local,
 * while the test waits for the overlay, presses a button and then waits for that local to be
 * filled. The later tests cover long messages, line breaks and the window's UI port, which asks
 * through the same overlays.
 */
#include <gtest/gtest.h>

#include <functional>

#include <QLabel>

#include "route_config/overlay_ui_feedback.h"
#include "ui/shared_widgets/buttons.h"
#include "ui/shared_widgets/notice_dialogs.h"
#include "ui/shared_widgets/status_alerts.h"
#include "ui_fixture.h"

namespace {

class NoticeDialogsTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        // HomePage is declared further down in the class. It can be used here because member
        // function bodies are compiled as if the class were complete.
        std::vector<RouteEntry> routes{{QStringLiteral("/"),
                                        QStringLiteral("HomeRoute"),
                                        [](const RouteInfo&, const PageContext& c) -> Page* { return new HomePage(c); },
                                        {},
                                        true}};
        openWindow<RoleWindow>(Role::Pos, QSizeF(2048, 1536), routes, overlayUiFeedback);
    }

    class HomePage : public Page {
    public:
        explicit HomePage(const PageContext& c) : Page(c) { setObjectName(QStringLiteral("HomePage")); }
    };
};

TEST_F(NoticeDialogsTest, EachControlClosesWithItsResult)
{
    using Make = std::function<Overlay*(const PageContext&)>;
    // The cases share factories and not dialogs, since each case closes the overlay it opened and
    // needs a new one.
    const Make confirm = [](const PageContext& c) { return new ConfirmAlert(c, QStringLiteral("Void this order?")); };
    const Make notice = [](const PageContext& c) {
        return new NoticeDialog(c, std::nullopt, QStringLiteral("Print?"), QStringLiteral("Skip"),
                                QStringLiteral("Print"));
    };
    const Make twoChoice = [](const PageContext& c) {
        return new TwoChoiceDialog(c, {QStringLiteral("Receipt"), QStringLiteral("Which one?"), QStringLiteral("Email"),
                                       QStringLiteral("Paper")});
    };
    const Make failed = [](const PageContext& c) {
        return new StatusAlert(c, StatusAlert::Kind::Failed, QStringLiteral("No"));
    };
    const Make success = [](const PageContext& c) {
        return new StatusAlert(c, StatusAlert::Kind::Successful, QStringLiteral("Done"));
    };
    struct Case {
        const char* what;
        Make make;
        QString overlay;
        QString control;
        // An empty result means closed without an answer, which is not the same as an answer of
        // false. "No" on the confirm alert gives the empty one, while the first button of the
        // notice gives false.
        RouteResult result;
    };
    const QList<Case> cases{
        {"status alert OK", failed, "FailedAlert", "StatusAlertOkButton", QVariant(QStringLiteral("ok"))},
        {"success alert OK", success, "SuccessfulAlert", "StatusAlertOkButton", QVariant(QStringLiteral("ok"))},
        {"confirm yes", confirm, "ConfirmAlert", "ConfirmAlertYesButton", QVariant(true)},
        {"confirm no", confirm, "ConfirmAlert", "ConfirmAlertNoButton", std::nullopt},
        {"confirm close icon", confirm, "ConfirmAlert", "ConfirmAlertCloseButton", std::nullopt},
        {"notice first button", notice, "NoticeDialog", "NoticeDialogCancelButton", QVariant(false)},
        {"notice second button", notice, "NoticeDialog", "NoticeDialogConfirmButton", QVariant(true)},
        {"two choices first", twoChoice, "TwoChoiceDialog", "TwoChoiceDialogFirstButton", QVariant(1)},
        {"two choices second", twoChoice, "TwoChoiceDialog", "TwoChoiceDialogSecondButton", QVariant(2)},
        {"two choices close icon", twoChoice, "TwoChoiceDialog", "TwoChoiceDialogCloseButton", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto shown = show(c.make(window->context()));
        ASSERT_NE(waitForOverlay(c.overlay), nullptr);
        // None of them closes on a tap outside.
        auto* barrier = window->overlays().top()->parentWidget();
        QTest::mouseClick(barrier, Qt::LeftButton, {}, QPoint(5, 5));
        // Lets a close that the tap might have queued run now, so that the check below would see
        // it.
        QCoreApplication::processEvents();
        EXPECT_FALSE(shown->closed);
        ASSERT_TRUE(answer(c.overlay, c.control));
        ASSERT_TRUE(testutil::waitUntil([&] { return shown->closed; }, 2000));
        EXPECT_EQ(shown->result, c.result);
        // Several cases use an overlay of the same name. The stack must be empty before the next
        // one, or its wait could find the dialog that is still leaving.
        EXPECT_TRUE(testutil::waitUntil([&] { return window->overlays().top() == nullptr; }, 2000));
    }
}

TEST_F(NoticeDialogsTest, NoticeShowHasTheDefaultTextsAndAnswersABool)
{
    // The outer optional tells whether the coroutine has finished, the inner one what the dialog
    // answered. With a single level, "no answer yet" and "closed without an answer" would look
    // alike.
    std::optional<std::optional<bool>> answered;
    // The captures of a coroutine lambda live in the lambda object, not in the coroutine. It is
    // kept in a named variable so that they are still there when the coroutine goes on after
    // co_await.
    auto ask = [&]() -> QCoro::Task<> {
        auto asking = NoticeDialog::show(window->context(), QStringLiteral("Leave the order?"));
        answered = co_await asking;
    };
    // A QCoro task starts running at once and stops at its first wait, so the dialog is on its way
    // when this returns.
    auto asking = ask();
    Overlay* dialog = waitForOverlay(QStringLiteral("NoticeDialog"));
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(dialog->isDismissible());
    EXPECT_EQ(dialog->findChild<Button*>(QStringLiteral("NoticeDialogCancelButton"))->options().label,
              QStringLiteral("Cancel"));
    EXPECT_EQ(dialog->findChild<Button*>(QStringLiteral("NoticeDialogConfirmButton"))->options().label,
              QStringLiteral("Confirm"));
    EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("NoticeDialogTitle"))->text(), QStringLiteral("Notice"));
    // Plain text shows markup characters in a message as they are typed.
    EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("NoticeDialogMessage"))->textFormat(), Qt::PlainText);
    EXPECT_EQ(dialog->size(), QSize(400, 300));
    screenshot(QStringLiteral("notice_dialog"));
    ASSERT_TRUE(answer(QStringLiteral("NoticeDialog"), QStringLiteral("NoticeDialogCancelButton")));
    ASSERT_TRUE(testutil::waitUntil([&] { return answered.has_value(); }, 2000));
    EXPECT_EQ(*answered, std::optional<bool>(false));

    // Closed without an answer (a new page stack took it): nothing.
    answered.reset();
    // The outer optional was emptied just before, so the wait below can only be met by this second
    // question.
    auto again = ask();
    ASSERT_NE(waitForOverlay(QStringLiteral("NoticeDialog")), nullptr);
    window->overlays().closeAll();
    ASSERT_TRUE(testutil::waitUntil([&] { return answered.has_value(); }, 2000));
    // The outer optional holds a value and the inner one is empty: closing everything ended the
    // wait without an answer.
    EXPECT_EQ(*answered, std::nullopt);
}

TEST_F(NoticeDialogsTest, TwoChoicesWithoutCloseIconAndStacked)
{
    // The last two values put the buttons one under the other and leave out the close icon; the
    // checks below look for both effects.
    auto* dialog =
        new TwoChoiceDialog(window->context(), {QStringLiteral("Tip"), QStringLiteral("Add a tip?"),
                                                QStringLiteral("Yes"), QStringLiteral("No"), Qt::Vertical, true});
    auto shown = show(dialog);
    EXPECT_EQ(dialog->findChild<QWidget*>(QStringLiteral("TwoChoiceDialogCloseButton")), nullptr);
    auto* first = dialog->findChild<QWidget*>(QStringLiteral("TwoChoiceDialogFirstButton"));
    auto* second = dialog->findChild<QWidget*>(QStringLiteral("TwoChoiceDialogSecondButton"));
    // The buttons have settled places only once the dialog is shown, so their geometry is compared
    // after this.
    ASSERT_TRUE(testutil::waitUntil([&] { return first->isVisible(); }, 2000));
    EXPECT_LT(first->geometry().bottom(), second->geometry().top()) << "one under the other";

    // Failures shown right after one another stack over the dialog, and return at once.
    FailedAlert::show(window->context(), QStringLiteral("first"));
    FailedAlert::show(window->context(), QStringLiteral("second"));
    // The list runs from the bottom up: the two-choice dialog is at 0, "first" at 1 and "second"
    // at 2. The size is asserted before index 2 is read.
    const auto open = window->overlays().overlays();
    ASSERT_EQ(open.size(), 3);
    EXPECT_EQ(static_cast<StatusAlert*>(open[2])->message(), QStringLiteral("second"));
    EXPECT_FALSE(shown->closed);
}

TEST_F(NoticeDialogsTest, AFailureIsCutAfterTenLinesOthersGrow)
{
    QStringList words;
    // Enough words to run well past ten lines, each with its own number so that a lost or swapped
    // one would show in the comparison.
    for (int i = 0; i < 400; ++i) words << QStringLiteral("word%1").arg(i);
    const QString text = words.join(QLatin1Char(' '));
    struct Case {
        StatusAlert::Kind kind;
        bool cut;
    };
    for (const auto& c : {Case{StatusAlert::Kind::Failed, true}, Case{StatusAlert::Kind::Info, false},
                          Case{StatusAlert::Kind::Successful, false}}) {
        // A scoped enum does not convert to a number by itself, so the cast lets the trace print
        // it.
        SCOPED_TRACE(int(c.kind));
        auto* alert = new StatusAlert(window->context(), c.kind, text);
        window->overlays().open(alert);
        ASSERT_TRUE(testutil::waitUntil([&] { return alert->isVisible(); }, 2000));
        // These are the lines as drawn. message() still returns the whole text for each kind, so
        // the cut touches only what is shown.
        const QStringList lines = alert->messageLabel()->shownLines();
        EXPECT_EQ(alert->message(), text);
        if (c.cut) {
            EXPECT_EQ(lines.size(), 10);
            // The tenth line ends in an ellipsis, which tells the reader that text is left out.
            EXPECT_TRUE(lines.last().endsWith(QChar(0x2026))) << lines.last().toStdString();
            const int lineHeight = QFontMetrics(alert->messageLabel()->font()).lineSpacing();
            // Ten lines are shown, and the eleventh line height is slack. A label still sized for
            // the whole text would be far taller.
            EXPECT_LE(alert->messageLabel()->height(), 11 * lineHeight);
        } else {
            EXPECT_GT(lines.size(), 10);
            EXPECT_FALSE(lines.join(QString()).contains(QChar(0x2026)));
            // Joining the lines with one blank gives back the original, so breaks fall only
            // between words and nothing is dropped or repeated.
            EXPECT_EQ(lines.join(QLatin1Char(' ')), text) << "every word is shown";
        }
        if (c.kind == StatusAlert::Kind::Failed) screenshot(QStringLiteral("failed_alert_long"));
        // Closes this alert before the next kind is opened, so that they do not pile up.
        alert->finish();
    }
}

// A message's own lines are drawn as lines, each short one on its own.
TEST_F(NoticeDialogsTest, AMessagesLinesStayLines)
{
    const QString text =
        QStringLiteral("The order server did not void the order.\nAlready given back:\ncard 1111: $10.00 voided");
    auto* alert = new StatusAlert(window->context(), StatusAlert::Kind::Failed, text);
    window->overlays().open(alert);
    ASSERT_TRUE(testutil::waitUntil([&] { return alert->isVisible(); }, 2000));
    const QStringList lines = alert->messageLabel()->shownLines(2000);
    // The text has two line breaks and so gives three lines. Had they been treated as blanks, the
    // short second line would have run into its neighbours.
    EXPECT_EQ(lines, (QStringList{"The order server did not void the order.",
                                  "Already given back:", "card 1111: $10.00 voided"}));
    alert->finish();
}

// The window's UI port asks and offers choices through its own overlays.
TEST_F(NoticeDialogsTest, ThePortAsksAndOffersAChoice)
{
    // Declared outside both loops because the coroutines below call it and may still be waiting in
    // it.
    OverlayUiFeedback port(window->context());
    struct AskCase {
        const char* control;
        bool confirmed;
    };
    for (const auto& c : {AskCase{"NoticeDialogConfirmButton", true}, AskCase{"NoticeDialogCancelButton", false}}) {
        SCOPED_TRACE(c.control);
        // New in each pass, so an answer from the pass before cannot end the wait below. The
        // coroutine writes here by reference, which is why the pass waits for the value before it
        // ends.
        std::optional<bool> asked;
        auto ask = [&]() -> QCoro::Task<> {
            // The first of the two button texts goes with the cancel button and gives false, the
            // second with the confirm button and gives true.
            auto asking = port.ask(QStringLiteral("Refund"), QStringLiteral("Refund $5.00?"), QStringLiteral("No"),
                                   QStringLiteral("Yes"));
            asked = co_await asking;
        };
        auto running = ask();
        Overlay* dialog = waitForOverlay(QStringLiteral("NoticeDialog"));
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("NoticeDialogTitle"))->text(), QStringLiteral("Refund"));
        ASSERT_TRUE(answer(QStringLiteral("NoticeDialog"), QString::fromLatin1(c.control)));
        ASSERT_TRUE(testutil::waitUntil([&] { return asked.has_value(); }, 2000));
        EXPECT_EQ(*asked, c.confirmed);
    }

    struct ChooseCase {
        const char* control;
        std::optional<int> chosen;
    };
    // The number at the end of the option's button name is the number that comes back. The close
    // icon gives an empty choice.
    for (const auto& c : {ChooseCase{"ChoiceDialogOption2", 2}, ChooseCase{"ChoiceDialogCloseButton", std::nullopt}}) {
        SCOPED_TRACE(c.control);
        // Two levels again: the outer says that choose() has returned, the inner holds the option
        // or nothing.
        std::optional<std::optional<int>> chosen;
        auto choose = [&]() -> QCoro::Task<> {
            auto choosing = port.choose(QStringLiteral("Tender"),
                                        {QStringLiteral("Cash"), QStringLiteral("Card"), QStringLiteral("Gift card")});
            chosen = co_await choosing;
        };
        auto running = choose();
        ASSERT_NE(waitForOverlay(QStringLiteral("ChoiceDialog")), nullptr);
        // Taken in the close icon's pass only, and before the answer, while the dialog is still
        // open.
        if (!c.chosen) screenshot(QStringLiteral("choice_dialog"));
        ASSERT_TRUE(answer(QStringLiteral("ChoiceDialog"), QString::fromLatin1(c.control)));
        ASSERT_TRUE(testutil::waitUntil([&] { return chosen.has_value(); }, 2000));
        EXPECT_EQ(*chosen, c.chosen);
    }
}

}  // namespace
