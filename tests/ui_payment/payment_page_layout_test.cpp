// The payment page's frame (columns, amount at the balance, start-up refresh of the split group)
// and the completion dialog on its own.
#include "ui_payment/payment_page_fixture.h"

#include <QMouseEvent>

#include "services/theme/responsive_utils.h"
#include "ui/general/landscape_pos/widgets/action_column.h"
#include "ui/shared_widgets/buttons.h"
#include "utils/screen_scaling.h"

namespace {

using namespace paypage;

class PaymentPageLayoutTest : public PaymentPageTest {};

TEST_F(PaymentPageLayoutTest, TheColumnsSitInARowAndTheAmountFollowsTheBalance)
{
    // The stock paid order is turned back into an unpaid one before the page opens: status open,
    // nothing paid, no payments, and 23.5 left to pay, which the amount field has to hold as 2350
    // cents.
    held = paidOrder();
    held["orderStatus"] = "open";
    held["balanceAmount"] = 23.5;
    held["paidAmount"] = 0.0;
    held["changeAmount"] = 0.0;
    held["paymentList"] = QJsonArray{};
    openPaymentPage();
    auto* left = waitFor(QStringLiteral("PaymentPageLeft"));
    auto* middle = waitFor(QStringLiteral("PaymentPageMiddle"));
    auto* right = waitFor(QStringLiteral("PaymentPageRight"));
    ASSERT_TRUE(left && middle && right);
    EXPECT_EQ(middle->width(), qRound(ScreenScaling::w(72)));
    // Boxes are mapped to window coordinates so that widgets with different parents can be
    // compared. QRect::right() is the last pixel inside the box (left + width - 1), hence the
    // corrections by one below.
    auto box = [&](QWidget* widget) { return QRect(widget->mapTo(window.get(), QPoint(0, 0)), widget->size()); };
    EXPECT_EQ(box(left).right() + 1, box(middle).left());
    // The free pixels between two boxes: if the middle column ends at pixel 99 and the right one
    // starts at 112, then 112 - 99 - 1 = 12 pixels lie between them.
    EXPECT_EQ(box(right).left() - box(middle).right() - 1, qRound(ScreenScaling::w(12)));
    // Adding 0.5 and cutting off the fraction rounds a positive width to the nearest pixel: 700.4
    // gives 700 and 700.5 gives 701.
    EXPECT_EQ(box(left).width(), int(ResponsiveUtils::getTakingOrderLeftWidthByScreenSize() + 0.5));
    EXPECT_EQ(box(right).right(), box(find(QStringLiteral("PaymentPageColumns"))).right());
    EXPECT_EQ(page->state()->amountController()->cents(), 2350);
    // The whole list is compared, so a second refresh at start-up would fail here as well. The
    // order has no group id of its own here, so its own id o-1 is asked for.
    EXPECT_EQ(requestsTo("/v2/order/split/"), QStringList{"GET /v2/order/split/o-1"});

    // An edit of the amount is dropped when the order changes: the field starts at the balance.
    page->state()->amountController()->setCents(500);
    // Only the balance differs from the order already held, so it alone decides the new amount:
    // the 500 cents set by hand must give way to 3.5, that is 350 cents.
    QJsonObject partly = held;
    partly["balanceAmount"] = 3.5;
    hold(partly);
    EXPECT_EQ(page->state()->amountController()->cents(), 350);
    screenshot(QStringLiteral("payment_page_payment"));
}

// On the smaller counter terminals the action strip keeps its pixels: every caption is drawn at
// twelve, and each of its words (the longest, "Reservation") fits across the caption's box.
class PaymentPageOnASmallerTerminal : public PaymentPageTest, public ::testing::WithParamInterface<QSize> {};

TEST_P(PaymentPageOnASmallerTerminal, TheActionCaptionsAreReadableAndWhole)
{
    // The size has to be set before openPaymentPage, which makes the window; each parameter of the
    // suite gives one run with its own size.
    windowSize = GetParam();
    held = paidOrder();
    held["orderStatus"] = "open";
    held["paidAmount"] = 0.0;
    held["paymentList"] = QJsonArray{};
    openPaymentPage();
    auto* middle = waitFor(QStringLiteral("PaymentPageMiddle"));
    ASSERT_NE(middle, nullptr);
    const QList<action_column::PaintedButton*> buttons = middle->findChildren<action_column::PaintedButton*>();
    ASSERT_FALSE(buttons.isEmpty());
    // Set once a checked button carries the longest caption. Without it the loop could pass
    // although the strip never showed the word that is hardest to fit.
    bool reservation = false;
    for (const action_column::PaintedButton* button : buttons) {
        // Only buttons with an object name are measured; the others are left out of all three
        // checks.
        if (button->objectName().isEmpty()) continue;
        SCOPED_TRACE(button->text().toStdString());
        reservation = reservation || button->text() == QStringLiteral("Reservation");
        EXPECT_GE(button->captionFont().pixelSize(), 12);
        const QFontMetrics metrics(button->captionFont());
        // Words are measured one at a time, so a caption of two words may be wider than its box in
        // total, as long as neither word is wider on its own.
        for (const QString& word : button->text().split(QLatin1Char(' '), Qt::SkipEmptyParts))
            EXPECT_LE(metrics.horizontalAdvance(word), button->captionRect().width()) << word.toStdString();
        EXPECT_LE(button->captionRect().right(), button->width());
    }
    EXPECT_TRUE(reservation);
    screenshot(QStringLiteral("payment_page_%1").arg(GetParam().width()));
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, PaymentPageOnASmallerTerminal, ::testing::Values(QSize(1024, 768), QSize(1280, 800)), [](const auto& info) {
        // Names the runs 1024x768 and 1280x800. GoogleTest accepts only letters, digits and
        // underscores in such a name, which is why an x joins the two numbers.
        return QStringLiteral("%1x%2").arg(info.param.width()).arg(info.param.height()).toStdString();
    });

TEST_F(PaymentPageLayoutTest, WithoutAnOrderTheBodyIsEmptyAndNothingIsAsked)
{
    held = {};
    openPaymentPage();
    EXPECT_TRUE(waitFor(QStringLiteral("PaymentPageEmpty")));
    // The columns still exist without an order and are merely hidden, so they are found by name
    // and asked for their visibility.
    EXPECT_FALSE(find(QStringLiteral("PaymentPageColumns"))->isVisible());
    EXPECT_EQ(page->state()->amountController()->cents(), 0);
    // Queued work gets a turn before the count is taken; otherwise a request that was only
    // scheduled would be missed and zero would prove nothing.
    QCoreApplication::processEvents();
    EXPECT_EQ(countOf("/v2/order/split/"), 0);
}

TEST_F(PaymentPageLayoutTest, TheSplitGroupIsListedByTheGroupIdAndAFailureListsNone)
{
    struct Case {
        const char* what;
        // Without a value the order is left as paidOrder makes it, and the request is expected to
        // carry the order's id o-1 instead of a group id.
        std::optional<QString> groupId;
        int status;
        QString asked;
        int listed;
    };
    const QList<Case> cases{
        {"a group", QString("g-1"), 200, "GET /v2/order/split/g-1", 2},
        {"no group: the order's own id", std::nullopt, 200, "GET /v2/order/split/o-1", 2},
        {"the server fails", QString("g-1"), 500, "GET /v2/order/split/g-1", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        held = paidOrder();
        if (c.groupId) held["orderGroupID"] = *c.groupId;
        splitOrders = QJsonArray{splitOrder("o-1", "paid"), splitOrder("o-2", "open")};
        // Each round expects exactly one split request, so what the previous round left on the
        // server has to go before the page is opened again.
        server.clear();
        // The handler stays with the server after this round of the loop, so the status is copied
        // into it and not reached through the loop variable.
        server.setHandler(
            [this, status = c.status](const FakeOrderServer::Request& r) -> std::optional<FakeOrderServer::Answer> {
                // Only the split route fails, and only in the 500 case; all other requests still
                // get the fixture's usual answers, so the page itself opens normally.
                if (r.rawPath.startsWith("/v2/order/split/") && status != 200)
                    return FakeOrderServer::Answer::empty(status);
                return serve(r);
            });
        openPaymentPage();
        // First wait for a request to arrive, then give the event loop one more turn, so that a
        // repeated request has a chance to show up in the exact comparison that follows.
        ASSERT_TRUE(testutil::waitUntil([&] { return !requestsTo("/v2/order/split/").isEmpty(); }));
        QCoreApplication::processEvents();
        EXPECT_EQ(requestsTo("/v2/order/split/"), QStringList{c.asked});
        EXPECT_TRUE(testutil::waitUntil([&] { return page->state()->splitOrders().size() == c.listed; }));
        // Closing the window ends this page, so the next case opens a new one and goes through the
        // start-up refresh again.
        window.reset();
    }
}

TEST_F(PaymentPageLayoutTest, InDemoModeTheSplitGroupIsNotAsked)
{
    LocalStorage::setIsDemoMode(true);
    openPaymentPage();
    QCoreApplication::processEvents();
    EXPECT_EQ(countOf("/v2/order/split/"), 0);
    EXPECT_TRUE(page->state()->splitOrders().isEmpty());
}

// Shows the completion dialog over a page without an order. The page is there to supply the
// context the dialog is built with; all the figures come from the arguments of each test.
class PaymentCompleteDialogTest : public PaymentPageTest {
protected:
    void SetUp() override
    {
        PaymentPageTest::SetUp();
        held = {};
        openPaymentPage();
    }
    QStringList buttons(PaymentCompleteDialog* dialog) const
    {
        // findChildren follows the object tree and not the screen, so the buttons are sorted by x.
        // That is relative to the parent, so the order means something only while the buttons
        // share one parent. Hidden buttons are dropped.
        QList<QAbstractButton*> found = dialog->findChildren<QAbstractButton*>();
        std::sort(found.begin(), found.end(), [](auto* a, auto* b) { return a->x() < b->x(); });
        QStringList names;
        for (auto* b : found)
            if (b->isVisible()) names << b->objectName();
        return names;
    }
};

TEST_F(PaymentCompleteDialogTest, ButtonsFollowTheClearTableChoiceAndEachAnswersItsSelection)
{
    struct Case {
        bool showClearTable;
        QString button;
        QStringList shown;
        PaymentCompleteDialogSelection answer;
        QString doneLabel;
    };
    const QStringList two{"PaymentCompletePrintButton", "PaymentCompleteDoneButton"};
    const QStringList three{"PaymentCompletePrintButton", "PaymentCompleteDoneButton",
                            "PaymentCompleteClearTableButton"};
    const QList<Case> cases{
        {false, "PaymentCompletePrintButton", two, PaymentCompleteDialogSelection::PRINT, "Done"},
        {false, "PaymentCompleteDoneButton", two, PaymentCompleteDialogSelection::DONE, "Done"},
        {true, "PaymentCompleteDoneButton", three, PaymentCompleteDialogSelection::DONE, "Don't Clear Table"},
        {true, "PaymentCompleteClearTableButton", three, PaymentCompleteDialogSelection::CLEAR_TABLE,
         "Don't Clear Table"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button.toStdString() + (c.showClearTable ? " with clear table" : ""));
        // The values are total, paid, tender, change and whether to offer clearing the table: 10
        // due, 20 in cash, 10 back. Each round makes a new dialog, since answering closes it.
        auto* dialog = new PaymentCompleteDialog(window->router().currentPage()->context(),
                                                 {10, 20, QStringLiteral("Cash"), 10, c.showClearTable});
        auto shown = show(dialog);
        ASSERT_TRUE(waitForOverlay(QStringLiteral("PaymentCompleteDialog")));
        EXPECT_EQ(buttons(dialog), c.shown);
        EXPECT_EQ(dialog->findChild<Button*>(QStringLiteral("PaymentCompleteDoneButton"))->options().label,
                  c.doneLabel);
        ASSERT_TRUE(answer(QStringLiteral("PaymentCompleteDialog"), c.button));
        // The result is read only after the dialog reports itself closed.
        ASSERT_TRUE(testutil::waitUntil([&] { return shown->closed; }));
        EXPECT_EQ(PaymentCompleteDialog::answerIn(shown->result), c.answer);
    }
}

TEST_F(PaymentCompleteDialogTest, AnAbsentTenderShowsFreeAndATapOutsideDoesNotClose)
{
    // Three forms of the same thing: no value at all, a value holding a null string, and the word
    // itself. All of them must read "Free".
    for (const std::optional<QString>& type : {std::optional<QString>(), std::optional<QString>(QString()),
                                               std::optional<QString>(QStringLiteral("Free"))}) {
        auto* dialog = new PaymentCompleteDialog(window->router().currentPage()->context(), {0, 0, type, 0, false});
        auto shown = show(dialog);
        ASSERT_TRUE(waitForOverlay(QStringLiteral("PaymentCompleteDialog")));
        EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("PaymentCompletePaymentType"))->text(), "Free");
        EXPECT_FALSE(dialog->isDismissible());
        // A tap on the barrier, far from the dialog.
        QWidget* surface = window->findChild<QWidget*>(QStringLiteral("RoleContent"));
        ASSERT_NE(surface, nullptr);
        // mouseClick delivers to the widget it is given without looking for the one under the
        // point, so the child is looked up first. childAt gives null where there is none, and then
        // the surface takes the click.
        QWidget* under = surface->childAt(5, 5);
        QTest::mouseClick(under ? under : surface, Qt::LeftButton, {}, QPoint(5, 5));
        QCoreApplication::processEvents();
        EXPECT_FALSE(shown->closed);
        // The tap left the dialog open, so it is closed from code and waited for before the next
        // round shows another one.
        dialog->finish();
        ASSERT_TRUE(testutil::waitUntil([&] { return shown->closed; }));
    }
}

TEST_F(PaymentCompleteDialogTest, MoneyIsShownInTheCurrencyFormat)
{
    // The figures belong together, 1300 - 1234.5 = 65.5, and the total is above a thousand so that
    // the grouping comma is covered too.
    auto* dialog = new PaymentCompleteDialog(window->router().currentPage()->context(),
                                             {1234.5, 1300, QStringLiteral("Cash, Credit"), 65.5, true});
    show(dialog);
    ASSERT_TRUE(waitForOverlay(QStringLiteral("PaymentCompleteDialog")));
    EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("PaymentCompleteTotal"))->text(), "$1,234.50");
    EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("PaymentCompletePaid"))->text(), "$1,300.00");
    EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("PaymentCompleteChange"))->text(), "$65.50");
    EXPECT_EQ(dialog->width(), qRound(ScreenScaling::w(500)));
    screenshot(QStringLiteral("payment_page_complete_dialog"));
    dialog->finish();
}

}  // namespace
