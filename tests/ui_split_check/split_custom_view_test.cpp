/*
 * Drives the custom split view through its key pad, its two buttons and its cards, and compares
 * what is shown with the amounts held in the shared state. Amounts are typed as digits of cents,
 * then go through add() or remainder() and come back both as text such as "$10.00" and as integers
 * such as 1000, so a display error can be told from an arithmetic one. openWith() has to run
 * before the other helpers, because they look widgets up under the view it opens. Alerts are
 * searched for among the window's overlays, not under the view.
 */
#include <gtest/gtest.h>

#include <QLineEdit>

#include "split_views_fixture.h"
#include "ui/general/landscape_pos/pages/split_check_page/widgets/split_custom_view.h"
#include "ui/shared_widgets/status_alerts.h"

using namespace splitviews;

namespace {

// The helpers find widgets by object name, so renaming an object in the view breaks them even when
// its behaviour stays the same.
class SplitCustomViewTest : public SplitViewsTest {
protected:
    // The order is a single line whose amount equals the order total, so the total is all that a
    // test varies. The order has to be held before the view is opened on it. Calling this again
    // within a test replaces the view pointer, which is how the case loops start afresh.
    SplitCustomView* openWith(double total)
    {
        hold(orderOf({{line("a1", kBurger, 1, total)}}, total));
        view = open<SplitCustomView>();
        return view;
    }

    // Keys by their text; "<" is backspace.
    void keys(const QStringList& pressed)
    {
        // "00" is one key with its own button, so a list is needed here: a plain string could not
        // tell it from two presses of "0".
        for (const QString& key : pressed)
            press(child(view, key == QLatin1String("<") ? QStringLiteral("NumberKeyPad_backspace")
                                                        : QStringLiteral("NumberKeyPad_") + key));
    }
    void typeAmount(const QString& digits)
    {
        // One press per character, read as cents: "1000" enters $10.00 and "5" enters $0.05. The
        // double zero key is not used on this path.
        for (const QChar d : digits) keys({QString(d)});
    }
    void add() { press(child(view, QStringLiteral("SplitCustomAdd"))); }
    void remainder() { press(child(view, QStringLiteral("SplitCustomRemainder"))); }

    QString field() const { return child<QLineEdit>(view, QStringLiteral("SplitCustomAmountField"))->text(); }
    QString remaining() const { return textOf(view, QStringLiteral("SplitCustomRemaining")); }
    // The cards in order as "title amount".
    QStringList cards() const
    {
        QStringList shown;
        // Stops at the first missing number, so the cards must be numbered from 0 without gaps. A
        // card left with its old number after a deletion would drop out of the list and fail the
        // comparison.
        for (int k = 0;; ++k) {
            QWidget* card = child(view, QStringLiteral("SplitCustomOrderCard_%1").arg(k));
            if (!card) break;
            shown << textOf(card, QStringLiteral("SplitCustomOrderCardTitle")) + QLatin1Char(' ') +
                         textOf(card, QStringLiteral("SplitCustomOrderCardAmount"));
        }
        return shown;
    }
    int openAlerts() const
    {
        int count = 0;
        // An answered alert may still be listed among the overlays, so finished ones are skipped.
        for (auto* o : window->overlays().overlays())
            if (o->objectName() == QLatin1String("InfoAlert") && !o->isFinished()) ++count;
        return count;
    }

    SplitCustomView* view = nullptr;
};

TEST_F(SplitCustomViewTest, PadKeysEnterMoneyFromTheRight)
{
    struct Case {
        const char* what;
        QStringList keys;
        QString shown;
    };
    // The limit is twelve whole digits after rounding to dollars. Twelve nines and a 5 stand at $
    // 99,999,999,999.95; a further 0 would make $ 999,999,999,999.50, which rounds up to thirteen
    // digits, so the field stays as it was. In the last case a single 0 would still fit, but "00"
    // would make thirteen whole digits, and the key is refused as a whole instead of adding one
    // zero.
    const QList<Case> cases{
        {"nothing typed", {}, "$ 0.00"},
        {"digits shift in", {"1", "2", "3"}, "$ 1.23"},
        {"double zero appends two", {"1", "2", "3", "00"}, "$ 123.00"},
        {"backspace drops the last digit", {"1", "2", "3", "<"}, "$ 0.12"},
        {"backspace on nothing", {"<"}, "$ 0.00"},
        {"groups of three", {"1", "2", "3", "4", "5", "6", "7"}, "$ 12,345.67"},
        {"twelve whole digits, rounding down, are kept",
         {"9", "9", "9", "9", "9", "9", "9", "9", "9", "9", "9", "9", "4", "9"},
         "$ 999,999,999,999.49"},
        {"a key that would round to thirteen whole digits is refused",
         {"9", "9", "9", "9", "9", "9", "9", "9", "9", "9", "9", "9", "5", "0"},
         "$ 99,999,999,999.95"},
        {"so is one that makes thirteen whole digits",
         {"1", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "00"},
         "$ 10,000,000,000.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        openWith(30.0);
        keys(c.keys);
        EXPECT_EQ(field(), c.shown);
    }
}

TEST_F(SplitCustomViewTest, AddsTypedAmountsAndTheRemainderAsCards)
{
    openWith(30.0);
    EXPECT_EQ(textOf(view, QStringLiteral("SplitCustomTotal")), "Total: $30.00");
    EXPECT_EQ(textOf(view, QStringLiteral("SplitCustomRemainingCaption")), "Amount Remaining");
    EXPECT_EQ(remaining(), "$30.00");
    EXPECT_TRUE(cards().isEmpty());

    typeAmount("1000");
    add();
    EXPECT_EQ(cards(), (QStringList{"Check #1 $10.00"}));
    EXPECT_EQ(remaining(), "$20.00");
    EXPECT_EQ(field(), "$ 0.00");
    EXPECT_EQ(state->customAmounts(), (QList<qint64>{1000}));

    // The five cents typed here are dropped: the remainder button takes the full $20.00 that is
    // left, not the typed amount.
    typeAmount("5");
    remainder();
    EXPECT_EQ(cards(), (QStringList{"Check #1 $10.00", "Check #2 $20.00"}));
    EXPECT_EQ(remaining(), "$0.00");
    EXPECT_EQ(field(), "$ 0.00") << "the remainder also clears the field";
    remainder();
    EXPECT_EQ(state->customAmounts(), (QList<qint64>{1000, 2000})) << "nothing remains to add";

    // Nothing typed, or nothing remaining and nothing typed: no card and no message.
    add();
    EXPECT_EQ(state->customAmounts().size(), 2);
    EXPECT_EQ(openAlerts(), 0);
}

TEST_F(SplitCustomViewTest, KeepsTheRemainderExactInCents)
{
    struct Case {
        const char* what;
        double total;
        QStringList amounts;  // typed, then added with the check mark
        QString left;
        qint64 leftCents;
        QList<qint64> published;
    };
    // In binary floating point 0.3 - 0.1 comes out just below 0.2, so a comparison in doubles
    // would refuse the second amount of the 0.3 case. In whole cents it is 30 - 10 = 20 and fits
    // exactly. The last case leaves 10001 - 10000 = 1 cent, which must neither vanish nor be
    // rounded away.
    const QList<Case> cases{
        {"what remains is accepted", 20.06, {"1000", "1006"}, "$0.00", 0, {1000, 1006}},
        {"tenths that do not add up in binary", 0.3, {"10", "20"}, "$0.00", 0, {10, 20}},
        {"a cent left", 100.01, {"3333", "3333", "3334"}, "$0.01", 1, {3333, 3333, 3334}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        openWith(c.total);
        for (const QString& amount : c.amounts) {
            typeAmount(amount);
            add();
        }
        EXPECT_EQ(openAlerts(), 0);
        EXPECT_EQ(remaining(), c.left);
        // The label could hide a fraction of a cent by rounding, so the integer is compared as
        // well.
        EXPECT_EQ(view->amountRemaining(), c.leftCents);
        EXPECT_EQ(state->customAmounts(), c.published);
    }

    // 20.06 less 10.00: the remainder button hands over exactly 10.06.
    openWith(20.06);
    typeAmount("1000");
    add();
    EXPECT_EQ(remaining(), "$10.06");
    remainder();
    EXPECT_EQ(state->customAmounts(), (QList<qint64>{1000, 1006}));
}

TEST_F(SplitCustomViewTest, RefusesAnAmountAboveWhatRemains)
{
    struct Case {
        const char* what;
        QStringList before;  // amounts added first
        QString typed;
    };
    // Each typed amount is above what remains: 3001 against 3000, 1001 against 3000 - 2000 = 1000,
    // and 500 against 0. The first two are over by a single cent, which pins the edge of the
    // check.
    const QList<Case> cases{
        {"a cent more than the total", {}, "3001"},
        {"more than what is left", {"2000"}, "1001"},
        {"anything once nothing remains", {"3000"}, "500"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        openWith(30.0);
        for (const QString& amount : c.before) {
            typeAmount(amount);
            add();
        }
        const QList<qint64> before = state->customAmounts();
        const QString left = remaining();
        typeAmount(c.typed);
        // Taken before add(), because an accepted amount would reset the field to "$ 0.00".
        // Comparing with this text afterwards shows that a refusal leaves the entry in place for
        // correction.
        const QString typed = field();
        add();
        auto* alert = qobject_cast<StatusAlert*>(waitForOverlay(QStringLiteral("InfoAlert")));
        // Fatal, because the next line reads the message through this pointer.
        ASSERT_NE(alert, nullptr);
        EXPECT_EQ(alert->message(), "The split amount you entered exceeds the amount available");
        EXPECT_EQ(field(), typed) << "the field keeps its amount";
        EXPECT_EQ(remaining(), left);
        EXPECT_EQ(state->customAmounts(), before);
        ASSERT_TRUE(answer(QStringLiteral("InfoAlert"), QStringLiteral("StatusAlertOkButton")));
        // The alert has to be finished before the next case, or waitForOverlay() could pick up the
        // old one under the same name.
        ASSERT_TRUE(testutil::waitUntil([&] { return openAlerts() == 0; }));
    }
}

TEST_F(SplitCustomViewTest, DeletingACardRenumbersTheRestAndGivesItsAmountBack)
{
    openWith(30.0);
    for (const char* amount : {"1000", "500", "250"}) {
        typeAmount(amount);
        add();
    }
    // 30.00 less 10.00, 5.00 and 2.50.
    EXPECT_EQ(remaining(), "$12.50");
    // The delete button has the same name on the cards, so it is looked up inside its card.
    // Removing the first card is the case that forces the others to move up.
    press(child(child(view, QStringLiteral("SplitCustomOrderCard_0")), QStringLiteral("SplitCustomOrderCardDelete")));
    EXPECT_EQ(cards(), (QStringList{"Check #1 $5.00", "Check #2 $2.50"}));
    EXPECT_EQ(remaining(), "$22.50");
    EXPECT_EQ(state->customAmounts(), (QList<qint64>{500, 250}));

    // After the remainder, deleting a card gives its amount back to what remains.
    remainder();
    EXPECT_EQ(state->customAmounts(), (QList<qint64>{500, 250, 2250}));
    press(child(child(view, QStringLiteral("SplitCustomOrderCard_2")), QStringLiteral("SplitCustomOrderCardDelete")));
    EXPECT_EQ(remaining(), "$22.50");
    // Card 0 is deleted twice on purpose: once the $5.00 card is gone, the $2.50 card becomes
    // number 0.
    press(child(child(view, QStringLiteral("SplitCustomOrderCard_0")), QStringLiteral("SplitCustomOrderCardDelete")));
    press(child(child(view, QStringLiteral("SplitCustomOrderCard_0")), QStringLiteral("SplitCustomOrderCardDelete")));
    EXPECT_TRUE(cards().isEmpty());
    EXPECT_TRUE(state->customAmounts().isEmpty());
    EXPECT_EQ(remaining(), "$30.00");
}

TEST_F(SplitCustomViewTest, Screenshot)
{
    openWith(86.45);
    for (const char* amount : {"2000", "1550", "2500", "1234"}) {
        typeAmount(amount);
        add();
    }
    // Typed but not added, so the picture shows a filled field next to four cards, with 86.45 -
    // 72.84 = 13.61 remaining.
    typeAmount("500");
    EXPECT_EQ(view->size(), QSize(2048, 1536 - kAboveView - kBelowView));
    EXPECT_FALSE(screenshot(QStringLiteral("split_custom_view")).isEmpty());
}

}  // namespace
