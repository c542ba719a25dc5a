// The three contents of the handheld split-check page: the units and checks of the split by
// item, the count and previews of the even split, the keypad and checks of the split by amount.

#include <gtest/gtest.h>

#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>

#include "split_page_fixture.h"
#include "ui/general/portrait_pos/pages/split_check_page/split_line_row.h"

using namespace handheldsplittest;

namespace {

// ---- the split by item, without a screen ----

struct BoardCase {
    const char* what;
    // "+" adds a check, "d" deletes the current one, a digit makes that position current.
    const char* steps;
    QStringList names;
    // Position of the current check counted from zero, not its name: after a deletion position 0
    // may well be check 2.
    int current;
};

std::ostream& operator<<(std::ostream& os, const BoardCase& c)
{
    return os << c.what;
}

// No page is needed: the board is driven directly, so plain TestWithParam is enough.
class DishChecks : public ::testing::TestWithParam<BoardCase> {};

TEST_P(DishChecks, NumbersAndCurrentCheck)
{
    const BoardCase& c = GetParam();
    SplitDishBoard board(toOrder(heldOrder({dish("d1", 10, 5.0)}, 5.0)));
    // Steps are single characters, so a digit can reach positions 0 to 9 and no further.
    for (const char* s = c.steps; *s; ++s) {
        if (*s == '+')
            board.addNewCheck();
        else if (*s == 'd')
            board.deleteCheck();
        else
            board.setCurrentCheckIndex(*s - '0');
    }
    QStringList names;
    for (const SplitDishCheck& check : board.checks()) names << check.name;
    EXPECT_EQ(names, c.names);
    EXPECT_EQ(board.currentCheckIndex(), c.current);
}

// A new check takes the lowest free number and its place in the order. "+1d+" goes from 1,2,3 to
// 1,3, and the last step puts 2 back between them. Adding keeps the current position, not the
// current check: in "+d+" position 0 holds check 2 after the deletion and check 1 after the
// addition. Deleting keeps the position unless it was the last, which moves it one back.
INSTANTIATE_TEST_SUITE_P(Steps, DishChecks,
                         ::testing::Values(BoardCase{"two to start", "", {"1", "2"}, 0},
                                           BoardCase{"no gap: after the last", "+", {"1", "2", "3"}, 0},
                                           BoardCase{"a gap is filled in place", "++1d+", {"1", "2", "3", "4"}, 1},
                                           BoardCase{"1 and 3: 2 between them", "+1d+", {"1", "2", "3"}, 1},
                                           BoardCase{"check 1 gone: 1 again, first", "+d+", {"1", "2", "3"}, 0},
                                           BoardCase{"the last of three goes: the one before", "+2d", {"1", "2"}, 1},
                                           BoardCase{"the first of three goes: the next", "+0d", {"2", "3"}, 0},
                                           BoardCase{"all gone, then 1 again", "dd+", {"1"}, 0}),
                         [](const auto& info) { return std::to_string(info.index); });

TEST(DishUnits, LinesBecomeUnitsSharedByIdentity)
{
    // Two pieces of 10.00, a line split in two before, a rule between lines, a line of none.
    const Order order =
        toOrder(heldOrder({dish("d1", 10, 10.0, {{"quantity", 2}}), dish("d2", 11, 9.0, {{"splitCount", 2}}),
                           dish("r", 0, 0, {{"breakLine", true}}), dish("d0", 12, 0, {{"quantity", 0}})},
                          19.0));
    SplitDishBoard board(order);
    // Two units from the two pieces of d1 and one from d2, whose earlier split does not multiply
    // it. The rule and the line of quantity zero give none.
    ASSERT_EQ(board.originalUnits().size(), 3);
    // Handles to the board's own units, so the counts read below change as the board moves them
    // about.
    const SplitUnit a = board.originalUnits()[0];
    const SplitUnit b = board.originalUnits()[1];
    const SplitUnit shared = board.originalUnits()[2];
    EXPECT_NE(a, b);
    // Each piece is its part of the line; the split line's row is its line over its split count.
    EXPECT_EQ(SplitDishBoard::originalRowCents(*a), 500);
    EXPECT_EQ(SplitDishBoard::originalRowCents(*shared), 450);
    // The count starts from the split made before, not from zero; the checks added below come on
    // top of it.
    EXPECT_EQ(shared->splitCount, 2);

    // A piece on checks 1 and 2, the other on check 1, the split line on check 2.
    board.onOriginalOrderDetailTap(a);
    board.onOriginalOrderDetailTap(b);
    // Returns the units that were really added, which is how a repeated addition is recognised
    // further down.
    EXPECT_EQ(board.addSelectedOrderDetail().size(), 2);
    board.setCurrentCheckIndex(1);
    board.onOriginalOrderDetailTap(a);
    board.onOriginalOrderDetailTap(shared);
    board.addSelectedOrderDetail();
    EXPECT_TRUE(board.selectedUnits().isEmpty());
    // The count is the number of checks holding the unit, plus any earlier split: a is on two
    // checks, b on one, and shared has its 2 plus one check.
    EXPECT_EQ(a->splitCount, 2);
    EXPECT_EQ(b->splitCount, 1);
    EXPECT_EQ(shared->splitCount, 3);
    EXPECT_EQ(board.checks()[0].items[0], board.checks()[1].items[0]) << "the very same unit";
    // A check's row divides by the current count: 500 over 2 is 250. For the line split before, it
    // is the full 900 over 3, not the 450 of its original row divided again.
    EXPECT_EQ(SplitDishBoard::checkRowCents(*a), 250);
    EXPECT_EQ(SplitDishBoard::checkRowCents(*shared), 300);
    // In cents. The first check has half of a and the whole of b, 750; the second has half of a
    // and a third of the d2 line, 550.
    EXPECT_EQ(board.checkTotals(), (QList<qint64>{250 + 500, 250 + 300}));
    // Flattened to id:splits so that one comparison covers the checks, their order and their
    // entries; a missing splits value would show as -1.
    QStringList sent;
    for (const auto& check : board.requests()) {
        QStringList entries;
        for (const SplitItemRequest& e : check)
            entries << e.id.value_or(QString()) + QLatin1Char(':') + QString::number(e.splits.value_or(-1));
        sent << entries.join(QLatin1Char(','));
    }
    // Both pieces of d1 are sent under the same line id and are told apart by their splits: 2 for
    // the shared piece, 1 for the whole one.
    EXPECT_EQ(sent, (QStringList{"d1:2,d1:1", "d1:2,d2:3"}));

    // Units the check holds are not added twice.
    board.onOriginalOrderDetailTap(a);
    EXPECT_TRUE(board.addSelectedOrderDetail().isEmpty());
    // The count must not grow on a repeat, or the shares of a would no longer add up to the piece.
    // The selection is dropped even so, otherwise the removal below would be refused.
    EXPECT_EQ(a->splitCount, 2);
    // With a selection, a tap on a unit of the check does nothing.
    board.onOriginalOrderDetailTap(b);
    EXPECT_FALSE(board.removeOrderDetail(a));
    // The second tap on b takes its selection back, which is what lets the removal through.
    board.onOriginalOrderDetailTap(b);
    EXPECT_TRUE(board.removeOrderDetail(a));
    // Just the first check holds a now, so it is whole again.
    EXPECT_EQ(a->splitCount, 1);
    // Deleting a check gives its units back.
    board.deleteCheck();
    // The deleted check is the second, still current; shared falls from 3 to the 2 it came with.
    EXPECT_EQ(shared->splitCount, 2);
    EXPECT_EQ(board.checks().size(), 1);
}

TEST(DishUnits, EmptyChecksAreLeftOutOfTheRequest)
{
    SplitDishBoard board(toOrder(heldOrder({dish("d1", 10, 5.0), dish("d2", 11, 5.0)}, 10.0)));
    // The board starts with two checks, and without units neither of them is sent.
    EXPECT_TRUE(board.requests().isEmpty());
    board.addNewCheck();
    board.setCurrentCheckIndex(2);
    board.onOriginalOrderDetailTap(board.originalUnits()[1]);
    board.addSelectedOrderDetail();
    // The unit sits on the third check, yet the request has a single entry: a check's place in the
    // request is not its position on the board.
    ASSERT_EQ(board.requests().size(), 1);
    EXPECT_EQ(board.requests()[0][0].id.value_or(QString()), "d2");
    EXPECT_EQ(board.requests()[0][0].splits.value_or(-1), 1);
}

// ---- the contents on the page ----

TEST_F(SplitPageTest, ItemRowsShowTheirSharesAndTapsMoveUnits)
{
    openSplit(heldOrder(
        {dish("d1", 11, 10.0,
              {{"quantity", 2}, {"modifierList", QJsonArray{QJsonObject{{"modifierItemID", 52}, {"quantity", 3}}}}}),
         dish("d2", 13, 9.0, {{"splitCount", 2}})},
        19.0));
    ASSERT_TRUE(click(QStringLiteral("SplitCheckPageTab-byDish")));
    auto* c = content<SplitDishContent>();
    ASSERT_NE(c, nullptr);
    // Looks the row up by name on each use, since rows come and go as units move and a pointer
    // kept from before might no longer be valid.
    auto row = [&](const QString& name) { return find<SplitLineRow>(name); };
    ASSERT_NE(row("SplitDishOriginalUnit-2"), nullptr);
    EXPECT_EQ(row("SplitDishOriginalUnit-0")->nameText(), "Noodles");
    // The option shows the modifier's own quantity, 3, and not that times the two pieces of the
    // dish.
    EXPECT_EQ(row("SplitDishOriginalUnit-0")->findChild<QLabel*>(QStringLiteral("SplitLineRowOption"))->text(),
              "Hot x3");
    EXPECT_EQ(row("SplitDishOriginalUnit-2")->leadingText(), "Split 2");
    EXPECT_EQ(row("SplitDishOriginalUnit-2")->amountText(), "$4.50");
    EXPECT_NE(waitFor(QStringLiteral("SplitDishCheckEmpty")), nullptr);

    // The first tap just selects; the unit moves when the check panel is tapped.
    ASSERT_TRUE(click(QStringLiteral("SplitDishOriginalUnit-2")));
    EXPECT_EQ(row("SplitDishOriginalUnit-2")->property("look").toByteArray(), "selected");
    ASSERT_TRUE(click(QStringLiteral("SplitDishCheckTotal")));  // the check panel, off its rows
    // The row keeps the unit's number from the original list: it is the first row of this check
    // but is still named 2.
    ASSERT_NE(row("SplitDishCheckUnit-2"), nullptr);
    // One share of three: the earlier split in two plus this check. Hence 9.00 over 3 is $3.00,
    // and the original row changes along with it because both show the same unit.
    EXPECT_EQ(row("SplitDishCheckUnit-2")->leadingText(), "1/3");
    EXPECT_EQ(row("SplitDishCheckUnit-2")->amountText(), "$3.00");
    EXPECT_EQ(row("SplitDishOriginalUnit-2")->leadingText(), "Split 3");
    EXPECT_EQ(find<QPushButton>(QStringLiteral("SplitDishCheckTab-1"))->text(), "1\n$3.00");
    EXPECT_FALSE(find<QWidget>(QStringLiteral("SplitDishCheckEmpty"))->isVisible());

    ASSERT_TRUE(click(QStringLiteral("SplitDishCheckUnit-2")));
    // The row is waited for rather than checked at once, as its removal may take a turn of the
    // event loop.
    ASSERT_TRUE(testutil::waitUntil([&] { return row("SplitDishCheckUnit-2") == nullptr; }));
    EXPECT_EQ(row("SplitDishOriginalUnit-2")->leadingText(), "Split 2");
    EXPECT_EQ(c->getCheckTotal(0), "$0.00");

    ASSERT_TRUE(click(QStringLiteral("SplitDishAddCheck")));
    EXPECT_NE(find<QPushButton>(QStringLiteral("SplitDishCheckTab-3")), nullptr);
    // Adding does not switch to the new check, so its tab has to be tapped before it can be
    // deleted.
    ASSERT_TRUE(click(QStringLiteral("SplitDishCheckTab-3")));
    EXPECT_EQ(find<QLabel>(QStringLiteral("SplitDishCheckName"))->text(), "Check 3");
    ASSERT_TRUE(click(QStringLiteral("SplitDishDeleteCheck")));
    EXPECT_EQ(find<QLabel>(QStringLiteral("SplitDishCheckName"))->text(), "Check 2");
}

TEST_F(SplitPageTest, EvenCountStaysWithinTwoAndTen)
{
    openSplit(heldOrder({dish("d1", 10, 10.0)}, 10.0));
    auto* c = content<SplitEvenlyContent>();
    ASSERT_NE(c, nullptr);
    // The count is already at its lowest, so the click must be taken without any effect.
    ASSERT_TRUE(click(QStringLiteral("SplitEvenlyMinus")));
    EXPECT_EQ(c->checkCount(), 2);
    // Eight clicks reach ten from two; the ninth runs into the upper limit.
    for (int i = 0; i < 9; ++i) ASSERT_TRUE(click(QStringLiteral("SplitEvenlyPlus")));
    EXPECT_EQ(c->checkCount(), 10);
    EXPECT_EQ(find<QLabel>(QStringLiteral("SplitEvenlyCount"))->text(), "10");
    EXPECT_EQ(c->pageCount(), 10);
}

TEST_F(SplitPageTest, EvenPreviewsShowEveryLinesShare)
{
    // Two lines of 5.00 each, with a total of 10.89; the previews divide the lines, so their feet
    // add up to 10.00 and not to the total.
    openSplit(heldOrder({dish("d1", 10, 5.0, {{"quantity", 2}}),
                         dish("d2", 12, 5.0,
                              {{"comboDetailsList",
                                QJsonArray{QJsonObject{{"menuItemID", 13},
                                                       {"quantity", 3},
                                                       {"modifierList", QJsonArray{QJsonObject{{"modifierItemID", 61},
                                                                                               {"quantity", 1}}}}}}}})},
                        10.89));
    auto* c = content<SplitEvenlyContent>();
    c->setCheckCount(3);
    ASSERT_EQ(c->pageCount(), 3);
    // Each line's cents over the three checks, the odd cents on the first: each check's rows add
    // up to its foot, and the three feet to the order's $10.00.
    const char* const feet[] = {"$3.34", "$3.34", "$3.32"};
    // 500 cents over three is 166 with 2 left over, so the first two checks get 167. With two such
    // lines the feet are 334, 334 and 332; dividing the 1000 as a whole would give 334, 333, 333
    // and no longer match the rows.
    const char* const firstRows[] = {"$1.67", "$1.67", "$1.66"};
    const char* const secondRows[] = {"$1.67", "$1.67", "$1.66"};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        auto* check = find<QWidget>(QStringLiteral("SplitEvenlyCheck-%1").arg(i));
        ASSERT_NE(check, nullptr);
        EXPECT_EQ(check->findChild<QLabel*>(QStringLiteral("SplitEvenlyCheckOf"))->text(),
                  QStringLiteral("%1 of 3").arg(i + 1));
        EXPECT_EQ(check->findChild<QLabel*>(QStringLiteral("SplitEvenlyCheckSubtotal"))->text(), feet[i]);
        const auto rows = check->findChildren<SplitLineRow*>();
        // A combo stays one row: its parts appear as options and do not get amounts of their own.
        ASSERT_EQ(rows.size(), 2);
        // The line's full quantity is shown on each check; the money alone is divided.
        EXPECT_EQ(rows[0]->leadingText(), "2x");
        EXPECT_EQ(rows[0]->amountText(), firstRows[i]);
        EXPECT_EQ(rows[1]->amountText(), secondRows[i]);
        QStringList options;
        for (auto* o : rows[1]->findChildren<QLabel*>(QStringLiteral("SplitLineRowOption"))) options << o->text();
        // The combo's part comes first with its quantity, then that part's modifier, where a
        // quantity of 1 is not written out.
        EXPECT_EQ(options, (QStringList{"Dumplings x3", "Onion"}));
    }
}

TEST_F(SplitPageTest, EachEvenPreviewIsOneFullPageOfThePager)
{
    openSplit(heldOrder({dish("d1", 10, 10.0)}, 10.0));
    auto* c = content<SplitEvenlyContent>();
    ASSERT_NE(c, nullptr);
    // Two sizes of split, because a page must fill the pager whatever the number of checks beside
    // it.
    for (int count : {2, 4}) {
        SCOPED_TRACE(count);
        c->setCheckCount(count);
        // Lets the layout settle after the rebuild; sizes read before that could be those of
        // widgets not yet laid out.
        QCoreApplication::processEvents();
        auto* pager = find<QScrollArea>(QStringLiteral("SplitEvenlyPager"));
        ASSERT_NE(pager, nullptr);
        const QSize view = pager->viewport()->size();
        // Guards the comparisons below, which a collapsed viewport could satisfy without showing
        // anything.
        ASSERT_GT(view.width(), 300);
        for (int i = 0; i < count; ++i) {
            auto* check = find<QWidget>(QStringLiteral("SplitEvenlyCheck-%1").arg(i));
            ASSERT_NE(check, nullptr);
            EXPECT_EQ(check->height(), view.height());
            // The height has to match exactly, while the width may leave up to a tenth for
            // margins.
            EXPECT_GT(check->width(), view.width() * 9 / 10);
        }
    }
}

struct DotCase {
    int pages;
    int from;
    int to;
    int current;   // dot
    int previous;  // dot, -1: none while animating
};

TEST(SplitEvenlyDots, CurrentAndPreviousDot)
{
    // Six pages share four dots, and pages 3, 4 and 5 all use dot 3. Moving right among them, dot
    // 2 plays the previous one so that a movement is still seen; moving left from 5 to 4, dot 3 is
    // both current and previous.
    for (const DotCase& c : {DotCase{2, 0, 1, 1, 0}, DotCase{6, 2, 3, 3, 2}, DotCase{6, 3, 4, 3, 2},
                             DotCase{6, 4, 5, 3, 2}, DotCase{6, 5, 4, 3, 3}, DotCase{6, 1, 0, 0, 1}}) {
        SCOPED_TRACE(testing::Message() << c.from << "->" << c.to);
        int current = -1;
        int previous = -1;
        // Both results start at -1, so a dot that is never found shows as -1 instead of passing
        // for dot 0.
        for (int dot = 0; dot < SplitEvenlyIndicators::dotCount(c.pages); ++dot) {
            if (SplitEvenlyIndicators::isCurrent(dot, c.to)) current = dot;
            if (SplitEvenlyIndicators::isPrevious(dot, c.from, c.to, true)) previous = dot;
        }
        EXPECT_EQ(current, c.current);
        EXPECT_EQ(previous, c.previous);
        EXPECT_EQ(SplitEvenlyIndicators::isRight(c.from, c.to), c.to > c.from);
    }
    // Two pages get a dot each; six are cut down to four, which is why the last dot has to stand
    // for several pages.
    EXPECT_EQ(SplitEvenlyIndicators::dotCount(2), 2);
    EXPECT_EQ(SplitEvenlyIndicators::dotCount(6), 4);
    // Going left, the previous dot shows only while it animates.
    EXPECT_FALSE(SplitEvenlyIndicators::isPrevious(3, 5, 4, false));
    // Before the first move there is no previous page, so no dot may claim to be it, even while
    // animating.
    EXPECT_FALSE(SplitEvenlyIndicators::isPrevious(0, std::nullopt, 0, true));
}

TEST_F(SplitPageTest, SwipingMovesTheDotsForAQuarterSecond)
{
    openSplit(heldOrder({dish("d1", 10, 10.0)}, 10.0));
    auto* c = content<SplitEvenlyContent>();
    c->setCheckCount(6);
    auto* bar = c->pager()->horizontalScrollBar();
    const int page = c->pager()->viewport()->width();
    // With a zero width each scroll value below would be 0 and the page would never change.
    ASSERT_GT(page, 0);
    // Moves the scroll bar directly, in pixels, from the first page to the sixth; the content has
    // to follow the position and not rely on a gesture.
    bar->setValue(5 * page);
    EXPECT_EQ(c->currentPage(), 5);
    EXPECT_EQ(c->previousPage(), 0);
    EXPECT_TRUE(c->isIndicatorAnimating());
    // The animation runs on the test clock and ends exactly at its length.
    clock->advance(SplitEvenlyIndicators::kAnimationMs);
    EXPECT_FALSE(c->isIndicatorAnimating());
    EXPECT_EQ(c->indicators()->previousWidth(), 8);
    // A third of a page past page 4 rounds down to it; the page changes although the scroll has
    // not come to rest on a boundary.
    bar->setValue(4 * page + page / 3);  // nearer the fifth page
    EXPECT_EQ(c->currentPage(), 4);
    EXPECT_EQ(c->previousPage(), 5);
}

// ---- the split by amount ----

TEST_F(SplitPageTest, AmountsBecomeChecksUpToTheTotal)
{
    openSplit(heldOrder({dish("d1", 10, 10.0)}, 10.0));
    ASSERT_TRUE(click(QStringLiteral("SplitCheckPageTab-custom")));
    auto* c = content<SplitCustomContent>();
    ASSERT_NE(c, nullptr);
    // Plays a string of keys: "<" is backspace, "D" is the double zero key, anything else is
    // entered as it stands.
    auto type = [&](const char* keys) {
        for (const char* k = keys; *k; ++k) {
            if (*k == '<')
                c->onBackspace();
            else if (*k == 'D')
                c->onNumber(QStringLiteral("00"));
            else
                c->onNumber(QString(QLatin1Char(*k)));
        }
    };
    auto entry = [&] { return find<QLabel>(QStringLiteral("SplitCustomEntry"))->text(); };
    EXPECT_EQ(entry(), "$ 0.00");
    // Digits come in from the right as cents: 5 is 0.05, and the backspace brings it back to 0.00.
    // One more at zero must leave it there.
    type("5<");
    EXPECT_EQ(entry(), "$ 0.00") << "backspace at 0.05";
    type("<");
    EXPECT_EQ(entry(), "$ 0.00");
    c->onAdd();
    EXPECT_TRUE(c->splitAmounts().isEmpty()) << "0.00 adds nothing";
    type("12D");
    EXPECT_EQ(entry(), "$ 12.00");
    // 12.00 is more than the 10.00 to be split, so no check is made and the entry stays for
    // correction.
    c->onAdd();
    EXPECT_EQ(lastToast(), SplitCustomContent::kExceedsMessage);
    EXPECT_EQ(entry(), "$ 12.00");
    // Each backspace drops one digit and the double zero counts as two: 1200, 120, 12, 1, 0.
    for (int i = 0; i < 4; ++i) c->onBackspace();
    type("333");
    c->onAdd();
    // A successful add clears the entry; otherwise these keys would continue the first 333.
    type("333");
    c->onAdd();
    // In cents: 1000 less two times 333. The odd cent ends up in the remainder check.
    EXPECT_EQ(c->remainingAmount(), 334);
    EXPECT_EQ(find<QLabel>(QStringLiteral("SplitCustomRemaining"))->text(), "$3.34");
    c->onRemainder();
    EXPECT_EQ(c->splitAmounts(), (QList<qint64>{333, 333, 334}));
    EXPECT_EQ(find<QLabel>(QStringLiteral("SplitCustomRemaining"))->property("look").toByteArray(), "zero");
    // With nothing left to assign, both ways of making another check are closed.
    EXPECT_FALSE(find<QWidget>(QStringLiteral("SplitCustomRemainder"))->isEnabled());
    EXPECT_FALSE(find<QWidget>(QStringLiteral("SplitCustomAdd"))->isEnabled());
    // Three checks in two rows; deleting the second renumbers the third.
    EXPECT_NE(find<QWidget>(QStringLiteral("SplitCustomCheck-3")), nullptr);
    // Each check has a delete button under the same name, so it is searched for inside its own
    // check.
    auto* remove = find<QWidget>(QStringLiteral("SplitCustomCheck-2"))
                       ->findChild<QPushButton*>(QStringLiteral("SplitCustomCheckDelete"));
    ASSERT_NE(remove, nullptr);
    QTest::mouseClick(remove, Qt::LeftButton, {}, remove->rect().center());
    // The amounts close up after the deletion and the 333 taken out is free again: 1000 less 667.
    EXPECT_EQ(c->splitAmounts(), (QList<qint64>{333, 334}));
    EXPECT_EQ(c->remainingAmount(), 333);
    ASSERT_TRUE(testutil::waitUntil([&] { return find<QWidget>(QStringLiteral("SplitCustomCheck-3")) == nullptr; }));
    // Check 2 now shows what was the third amount, so the renumbering moved the amounts and not
    // just the labels.
    EXPECT_EQ(find<QWidget>(QStringLiteral("SplitCustomCheck-2"))
                  ->findChild<QLabel*>(QStringLiteral("SplitCustomCheckAmount"))
                  ->text(),
              "$3.34");
    // 9.99 of 10.00 is no split.
    type("332");
    // 332 of the 333 left over brings the checks to 999 cents, one short of the order, so
    // confirming is refused and nothing is sent.
    c->onAdd();
    ASSERT_TRUE(click(QStringLiteral("confirmSplit")));
    EXPECT_EQ(lastToast(), SplitCustomContent::kInvalidMessage);
    EXPECT_TRUE(splitsSent().isEmpty());
}

}  // namespace

namespace {

TEST_F(SplitPageTest, TheAmountEntryTakesTwelveDigitsOfWholeAmount)
{
    openSplit(heldOrder({dish("d1", 10, 10.0)}, 10.0));
    ASSERT_TRUE(click(QStringLiteral("SplitCheckPageTab-custom")));
    auto* c = content<SplitCustomContent>();
    ASSERT_NE(c, nullptr);
    // Fifteen keys for fourteen places, twelve before the point and two after: the last 5 is
    // ignored and does not push the first digit out. The order's 10.00 does not limit typing; it
    // counts when the amount is added.
    for (const char k : std::string("123456789012345")) c->onNumber(QString(QLatin1Char(k)));
    EXPECT_EQ(find<QLabel>(QStringLiteral("SplitCustomEntry"))->text(), "$ 123,456,789,012.34");
    // The cents go far beyond 32 bits, so the amount has to be held in a 64-bit integer all the
    // way through.
    EXPECT_EQ(c->amountController().cents(), 12345678901234);
}

}  // namespace
