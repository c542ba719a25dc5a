// The text entry dialog: its money field, what it answers and how it lifts for the keyboard.
#include <QLineEdit>
#include <QVariantAnimation>

#include "entry_dialogs_fixture.h"
#include "ui/general/landscape_pos/widgets/dialogs/custom_item_view.h"

using namespace entrytest;

namespace {

// Opens the text entry dialog in the window the base fixture builds and keeps the record of its
// closing in `shown`. A test drives the view that `open` returns, then closes it and reads the
// answer from `shown`, through `answerOf` when there should be one or `closedWithNothing` when
// there should not.
class CustomItemViewTest : public EntryDialogTest {
protected:
    // Returns null when no overlay of that name turns up or it has another type, so callers assert
    // on it first. Each call replaces `shown`, so the answer of one dialog has to be read before
    // the next is opened.
    CustomItemView* open(const QString& title, const QString& label, std::optional<QString> text,
                         std::optional<double> price)
    {
        shown = show(new CustomItemView(window->context(), title, label, std::move(text), price));
        return qobject_cast<CustomItemView*>(waitForOverlay(QStringLiteral("CustomItemView")));
    }
    std::shared_ptr<Shown> shown;
};

TEST_F(CustomItemViewTest, TheMoneyFieldShowsForAPriceOfZeroOrMoreAndTakesTheFocus)
{
    struct Case {
        const char* name;
        std::optional<double> price;
        // Also decides where the focus is expected: in the money field when there is one,
        // otherwise in the name field.
        std::optional<QString> field;  // none: no money field
    };
    // The boundary is zero itself: 0.0 shows the field, while -1.0 hides it just as a missing
    // price does.
    const QList<Case> cases{
        {"price 0", 0.0, QStringLiteral("$ 0.00")},
        {"a price", 1234.5, QStringLiteral("$ 1,234.50")},
        {"no price", std::nullopt, std::nullopt},
        {"a search, price below 0", -1.0, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CustomItemView* view =
            open(QStringLiteral("customItem.orderNote"), QStringLiteral("customItem.orderNote"), std::nullopt, c.price);
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->priceField() != nullptr, c.field.has_value());
        QLineEdit* focused = c.field ? static_cast<QLineEdit*>(view->priceField()) : view->nameField();
        ASSERT_TRUE(testutil::waitUntil([&] { return focused->hasFocus(); }));
        if (c.field) EXPECT_EQ(view->priceField()->text(), *c.field);
        EXPECT_EQ(view->nameField()->placeholderText(), "Optional");
        // Closed within the row, so that the next `open`, which waits for an overlay by name,
        // can't pick up this one.
        view->finish();
        ASSERT_TRUE(closedWithNothing(shown));
    }
}

TEST_F(CustomItemViewTest, AnOpenFoodItemStartsFromItsNameAndPriceAndAnswersWhatWasTyped)
{
    CustomItemView* view =
        open(QStringLiteral("Salad"), QStringLiteral("customItem.enterItemName"), QStringLiteral("Salad"), 8.5);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(labelIn(view, QStringLiteral("CustomItemViewTitle")), "Salad") << "a title that is no key shows as it is";
    EXPECT_EQ(labelIn(view, QStringLiteral("CustomItemViewLabel")), Translator::tr("customItem.enterItemName"));
    EXPECT_EQ(view->nameField()->text(), "Salad");
    ASSERT_TRUE(testutil::waitUntil([&] { return view->priceField()->hasFocus(); }));
    EXPECT_EQ(view->priceField()->text(), "$ 8.50");
    // Digits fill the money field from the right; a backspace shifts them back.
    QTest::keyClicks(view->priceField(), QStringLiteral("5"));
    // The amount moves as a whole number of cents: 850 with a 5 put after it is 8505, shown as $
    // 85.05, and the backspace makes it 850 again.
    EXPECT_EQ(view->priceField()->text(), "$ 85.05");
    QTest::keyClick(view->priceField(), Qt::Key_Backspace);
    EXPECT_EQ(view->priceField()->text(), "$ 8.50");
    QTest::keyClicks(view->priceField(), QStringLiteral("x"));
    EXPECT_EQ(view->priceField()->text(), "$ 8.50") << "only digits count";
    screenshot(QStringLiteral("custom_item_view"));

    view->nameField()->setFocus();
    // The field still holds "Salad"; with all of it selected, typing replaces the name and does
    // not add to it.
    view->nameField()->selectAll();
    QTest::keyClicks(view->nameField(), QStringLiteral("  Greek salad "));
    ASSERT_TRUE(tapIn(view, QStringLiteral("CustomItemConfirmButton")));
    const auto entry = answerOf<CustomItemView>(shown);
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->name, "  Greek salad ") << "as typed, not trimmed";
    EXPECT_DOUBLE_EQ(entry->amount, 8.5);
}

TEST_F(CustomItemViewTest, AnEmptyTextAnswersAnEmptyNameAndATapOutsideNothing)
{
    CustomItemView* view =
        open(QStringLiteral("Name/Phone#/Order#"), QStringLiteral("customItem.orderNote"), std::nullopt, -1.0);
    ASSERT_NE(view, nullptr);
    // Confirming without typing still gives an answer, with an empty name, whereas the tap outside
    // further down closes the dialog with no answer at all.
    ASSERT_TRUE(tapIn(view, QStringLiteral("CustomItemConfirmButton")));
    const auto entry = answerOf<CustomItemView>(shown);
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->name, "");

    view = open(QStringLiteral("customItem.orderNote"), QStringLiteral("customItem.orderNote"), QStringLiteral("late"),
                std::nullopt);
    ASSERT_NE(view, nullptr);
    // The prefilled "late" must be dropped with the dialog and not come back as an answer.
    tapOutside();
    EXPECT_TRUE(closedWithNothing(shown));
}

// While a field has the focus (the on-screen keyboard is up) the dialog sits 200 higher.
TEST_F(CustomItemViewTest, TheDialogLiftsWhileAFieldHasTheFocus)
{
    // A price of 0 brings up the money field, and this test needs both fields to move the focus
    // between them.
    CustomItemView* view =
        open(QStringLiteral("customItem.itemRemark"), QStringLiteral("customItem.itemRemark"), std::nullopt, 0.0);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->liftAnimation()->duration(), CustomItemView::kLiftMs);
    EXPECT_EQ(view->liftAnimation()->easingCurve().type(), QEasingCurve::InOutCubic);
    // The host lays the dialog out at its new size on a posted layout request, after the lift's last step.
    ASSERT_TRUE(testutil::waitUntil(
        [&] { return view->lift() == CustomItemView::kLift && view->height() == view->sizeHint().height(); }));
    // Read only after the lift and the new layout are done, since the check for moving down
    // compares against it.
    const int liftedTop = view->y();
    EXPECT_EQ(view->height(), view->sizeHint().height());

    // Focus moving between the fields keeps it lifted; leaving both brings it down.
    view->nameField()->setFocus();
    // Checked straight after the focus moves, with no event loop turn between, so an animation
    // restarted by the move would still be running here.
    EXPECT_EQ(view->liftAnimation()->state(), QAbstractAnimation::Stopped);
    view->nameField()->clearFocus();
    // y grows downwards, so a larger value means a lower dialog.
    ASSERT_TRUE(testutil::waitUntil([&] { return view->lift() == 0 && view->y() > liftedTop; }))
        << "the dialog moves back down";
    view->priceField()->setFocus();
    ASSERT_TRUE(testutil::waitUntil([&] { return view->lift() == CustomItemView::kLift; }));
}

}  // namespace
