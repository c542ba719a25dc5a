/*
 * Checks how the dish split view breaks an order into units, places them on checks and publishes
 * the result, and how long name lists are shortened. A test taps unit rows to build a selection
 * and then a check card to place it; the outcome is read from the row shares, the card entries and
 * the shared state. Units are addressed by their position in the flattened order and cards by
 * their position on screen, so card positions shift when a check is deleted while the published
 * labels stay. openWith() has to run before the helpers that look inside the view. The joinParts
 * test needs no view.
 */
#include <gtest/gtest.h>

#include <QScrollBar>

#include "split_views_fixture.h"
#include "ui/general/landscape_pos/pages/split_check_page/widgets/split_dish_view.h"
#include "ui/general/landscape_pos/pages/split_check_page/widgets/split_unit_names.h"

using namespace splitviews;

namespace {

// The helpers read one result from three sides: shareShown() from the order rows, cardsShown()
// from the check cards and published() from the state. Comparing them shows whether a change
// reached all three.
class SplitDishViewTest : public SplitViewsTest {
protected:
    // Seat 0: a1 Burger x3, b1 Fries x2 already split in two, a break line; seat 1: c1 Cola x1.
    Order standardOrder()
    {
        // Units are numbered across seats: 0 to 2 are the Burgers, 3 is the Fries, 4 the break
        // line and 5 the Cola. The tests below tap by these numbers, so adding or moving a line
        // here changes what they tap. The last argument of b1 is its split count, which keeps its
        // two pieces together as one unit.
        return orderOf({{line("a1", kBurger, 3, 27.0), line("b1", kFries, 2, 8.0, 2), breakLine("br")},
                        {line("c1", kCola, 1, 2.5)}});
    }
    SplitDishView* openWith(const Order& order)
    {
        // The order has to be held before the view is opened on it.
        hold(order);
        view = open<SplitDishView>();
        return view;
    }

    // Null for a break line, which is drawn under another object name.
    QWidget* unitRow(int unit) const { return child(view, QStringLiteral("SplitDishUnit_%1").arg(unit)); }
    QWidget* card(int position) const { return child(view, QStringLiteral("SplitDishCheck_%1").arg(position)); }
    void tapUnit(int unit) { press(unitRow(unit)); }
    void tapCheck(int position)
    {
        // The card's own area below its entries: a tap there places the selection.
        QWidget* c = card(position);
        // A fatal assertion leaves only this helper, and the calling test goes on, so a missing
        // card is reported here and usually followed by further failures.
        ASSERT_NE(c, nullptr);
        // Entries react to taps themselves by coming off the check, so the click goes 20 pixels
        // above the bottom edge. A card filled with entries down to that point would receive the
        // tap on an entry instead.
        QTest::mouseClick(c, Qt::LeftButton, {}, QPoint(c->width() / 2, c->height() - 20));
        QCoreApplication::processEvents();
    }
    void tapEntry(int position, int entry)
    {
        // Takes the entry off its check. Entries are numbered within their card, so the ones after
        // it move up by one.
        press(child(card(position), QStringLiteral("SplitDishCheckEntry_%1").arg(entry)));
    }

    // Empty while the unit is on no check, otherwise "Split: n", where n counts its entries over
    // all checks.
    QString shareShown(int unit) const { return textOf(unitRow(unit), QStringLiteral("SplitDishUnitShare")); }
    // Each card as "title: share name | share name ...".
    QStringList cardsShown() const
    {
        QStringList shown;
        // Ends at the first missing position, so cards and entries must be numbered from 0 without
        // gaps.
        for (int k = 0; card(k); ++k) {
            QStringList entries;
            for (int j = 0;; ++j) {
                QWidget* entry = child(card(k), QStringLiteral("SplitDishCheckEntry_%1").arg(j));
                if (!entry) break;
                // The title is trimmed because it ends in a space when the line has no variant, as
                // in "Fries ".
                entries << textOf(entry, QStringLiteral("SplitDishEntryShare")) + QLatin1Char(' ') +
                               textOf(entry, QStringLiteral("SplitDishNameTitle")).trimmed();
            }
            shown << textOf(card(k), QStringLiteral("SplitDishCheckTitle")) + QStringLiteral(": ") +
                         entries.join(QStringLiteral(" | "));
        }
        return shown;
    }
    // What the page reads: each check as "label: id/shares id/shares ...".
    QStringList published() const
    {
        QStringList checks;
        for (const SplitOrderTrackerDto& check : state->splitChecks()) {
            QStringList items;
            // The id is that of the order line, so two units of one line look alike here: "a1/1
            // a1/1" may be two different Burgers. The number after the slash is how many shares
            // the unit is divided into, not how many are on this check.
            for (const SplitItemTrackerDto& item : check.items)
                items << item.id() + QLatin1Char('/') + QString::number(item.splitCount);
            checks << check.checkNumber + QStringLiteral(": ") + items.join(QLatin1Char(' '));
        }
        return checks;
    }
    // Selection is visible only as the row's background, so the tests read the palette's window
    // colour: primaryLight when selected, white when not.
    QColor rowColor(int unit) const { return unitRow(unit)->palette().color(QPalette::Window); }

    SplitDishView* view = nullptr;
};

TEST_F(SplitDishViewTest, BreaksEveryLineIntoUnitsAndStartsWithTwoEmptyChecks)
{
    struct Case {
        const char* what;
        int quantity;
        int splitCount;
        int units;
    };
    // A split count of 0 or 1 gives one unit per piece, while 2 or more keeps the whole line as
    // one unit. So quantity 3 with count 1 gives 3 units, and quantity 5 with count 4 gives 1.
    const QList<Case> cases{
        {"one unit per piece", 3, 1, 3},
        {"no split count counts as not split", 2, 0, 2},
        {"a line already split stays one unit", 3, 2, 1},
        {"however many pieces it has", 5, 4, 1},
        {"a single piece", 1, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        openWith(orderOf({{line("x", kBurger, c.quantity, 10.0, c.splitCount)}}));
        // Fatal, so that a wrong count does not go on to the checks on single units.
        ASSERT_EQ(view->units().size(), c.units);
        for (const SplitItemTrackerDto& unit : view->units()) {
            EXPECT_EQ(unit.id(), "x");
            EXPECT_EQ(unit.splitCount, 0) << "every unit starts on no check";
        }
        EXPECT_EQ(published(), (QStringList{"1: ", "2: "}));
    }

    // Seats in order, lines in order; the break line is a unit too, drawn as a rule.
    openWith(standardOrder());
    QStringList ids;
    for (const auto& unit : view->units()) ids << unit.id();
    EXPECT_EQ(ids, (QStringList{"a1", "a1", "a1", "b1", "br", "c1"}));
    EXPECT_EQ(unitRow(4), nullptr);
    EXPECT_NE(child(view, QStringLiteral("SplitDishBreakLine_4")), nullptr);
    // Each Burger row shows the line's $27.00, not a third of it.
    EXPECT_EQ(textOf(unitRow(0), QStringLiteral("SplitDishUnitAmount")), "$27.00") << "the whole line's amount";
    EXPECT_EQ(textOf(unitRow(3), QStringLiteral("SplitDishUnitAmount")), "$8.00");
    EXPECT_EQ(shareShown(0), "");
    EXPECT_EQ(textOf(view, QStringLiteral("SplitDishOriginalOrderHeader")), "Original Order");
    EXPECT_EQ(cardsShown(), (QStringList{"Check : 1: ", "Check : 2: "}));
}

TEST_F(SplitDishViewTest, PlacesTheSelectedUnitsOnTheTappedCheck)
{
    openWith(standardOrder());
    // Unit 5 is tapped before unit 0 so that selection order differs from row order. Unselecting
    // and tapping 5 again then moves it behind 0, and the card must follow that order.
    tapUnit(5);
    tapUnit(0);
    EXPECT_EQ(view->selection(), (QList<int>{5, 0}));
    EXPECT_EQ(rowColor(0), view->theme().primaryLight);
    EXPECT_EQ(rowColor(1), QColor(Qt::white));
    tapUnit(5);
    EXPECT_EQ(view->selection(), (QList<int>{0})) << "a second tap unselects";
    tapUnit(5);

    tapCheck(1);
    EXPECT_TRUE(view->selection().isEmpty());
    EXPECT_EQ(rowColor(0), QColor(Qt::white));
    EXPECT_EQ(shareShown(0), "Split: 1");
    EXPECT_EQ(shareShown(5), "Split: 1");
    EXPECT_EQ(shareShown(1), "");
    EXPECT_EQ(cardsShown(), (QStringList{"Check : 1: ", "Check : 2: 1 Burger | 1 Cola"}))
        << "in selection order: the second tap on Cola put it last";
    EXPECT_EQ(published(), (QStringList{"1: ", "2: a1/1 c1/1"}));

    // The break line cannot be selected; a card tapped with nothing selected gains nothing.
    press(child(view, QStringLiteral("SplitDishBreakLine_4")));
    EXPECT_TRUE(view->selection().isEmpty());
    // With the selection emptied by the earlier placement, this tap must neither place the units
    // again nor change the published checks.
    tapCheck(0);
    EXPECT_EQ(published(), (QStringList{"1: ", "2: a1/1 c1/1"}));
}

TEST_F(SplitDishViewTest, SharesAUnitBetweenChecksAndTakesItOffAgain)
{
    openWith(standardOrder());
    // Placing clears the selection, so the unit has to be tapped again before each further check.
    tapUnit(0);
    tapCheck(0);
    tapUnit(0);
    tapCheck(1);
    EXPECT_EQ(shareShown(0), "Split: 2");
    EXPECT_EQ(cardsShown(), (QStringList{"Check : 1: 1/2 Burger", "Check : 2: 1/2 Burger"}));
    // The second placement also has to rewrite the entry already on the first check, from a1/1 to
    // a1/2. Without that the shares of one unit would not add up to a whole.
    EXPECT_EQ(published(), (QStringList{"1: a1/2", "2: a1/2"})) << "every entry carries the unit's current count";

    // The same unit again on a check it is on: entered twice.
    tapUnit(0);
    // Placing adds an entry without looking for an earlier one, so the share count goes up by
    // entries, not by checks: one on check 1 and two on check 2 make 3.
    tapCheck(1);
    EXPECT_EQ(shareShown(0), "Split: 3");
    EXPECT_EQ(published(), (QStringList{"1: a1/3", "2: a1/3 a1/3"}));

    // Unit 1 is selected only to show that taking an entry off drops the selection without placing
    // it.
    tapUnit(1);
    // The second entry goes first, which leaves entry 0 at its number for the next tap. The count
    // falls from 3 to 2 and then to 1, and the entry left on check 1 is a whole Burger again.
    tapEntry(1, 1);
    EXPECT_TRUE(view->selection().isEmpty()) << "tapping an entry clears the selection";
    EXPECT_EQ(rowColor(1), QColor(Qt::white));
    tapEntry(1, 0);
    EXPECT_EQ(shareShown(0), "Split: 1");
    EXPECT_EQ(cardsShown(), (QStringList{"Check : 1: 1 Burger", "Check : 2: "}));
    EXPECT_EQ(published(), (QStringList{"1: a1/1", "2: "}));
}

TEST_F(SplitDishViewTest, DeletingACheckRenumbersTheRestAndLowersTheShares)
{
    openWith(standardOrder());
    press(child(view, QStringLiteral("SplitDishNewCheck")));
    EXPECT_EQ(published(), (QStringList{"1: ", "2: ", "3: "}));
    // Burger a on checks 1 and 3, Burger b twice on check 1, Cola on check 2.
    tapUnit(0);
    tapUnit(1);
    tapCheck(0);
    tapUnit(1);
    tapCheck(0);
    tapUnit(0);
    tapCheck(2);
    tapUnit(5);
    tapCheck(1);
    // Check 1 holds the first Burger once and the second one twice. Both show /2, the first
    // because it is also on check 3, the second because of its two entries here.
    EXPECT_EQ(published(), (QStringList{"1: a1/2 a1/2 a1/2", "2: c1/1", "3: a1/2"}));

    // Selects the Fries so that the deletion has a selection to clear.
    tapUnit(3);
    // The deletion takes one entry from the first Burger, 2 - 1 = 1, and both from the second, 2 -
    // 2 = 0, which puts that one back on no check.
    press(child(card(0), QStringLiteral("SplitDishCheckDelete")));
    EXPECT_TRUE(view->selection().isEmpty());
    EXPECT_EQ(cardsShown(), (QStringList{"Check : 1: 1 Cola", "Check : 2: 1 Burger"}));
    EXPECT_EQ(shareShown(0), "Split: 1");
    EXPECT_EQ(shareShown(1), "") << "both of its entries were on the deleted check";
    // Card titles follow the position while published labels are kept, so the card titled "Check :
    // 1" is published as 2. Code that matches the two has to go by position.
    EXPECT_EQ(published(), (QStringList{"2: c1/1", "3: a1/1"})) << "labels stay as they were made";
    // The scroll buttons follow the positions too: two checks leave buttons 0 and 1.
    EXPECT_NE(child(view, QStringLiteral("SplitDishGoToCheck_1")), nullptr);
    EXPECT_EQ(child(view, QStringLiteral("SplitDishGoToCheck_2")), nullptr);

    // A new check is numbered by the count; all checks may go.
    press(child(view, QStringLiteral("SplitDishNewCheck")));
    // Two checks remain, so the new one is labelled 2 + 1 = 3, although a check with that label
    // exists. A label therefore does not identify a check.
    EXPECT_EQ(published(), (QStringList{"2: c1/1", "3: a1/1", "3: "}));
    // Runs from the last card to the first so that the positions still to come stay valid.
    // Counting upwards, card 2 would no longer exist after two deletions.
    for (int k = 2; k >= 0; --k) press(child(card(k), QStringLiteral("SplitDishCheckDelete")));
    EXPECT_TRUE(state->splitChecks().isEmpty());
    EXPECT_EQ(shareShown(0), "");
    EXPECT_EQ(shareShown(5), "");
}

TEST_F(SplitDishViewTest, NewCheckKeepsTheSelectionAndTheButtonsScrollToEachCheck)
{
    openWith(standardOrder());
    tapUnit(2);
    // Two checks at the start and four more make six.
    for (int i = 0; i < 4; ++i) press(child(view, QStringLiteral("SplitDishNewCheck")));
    EXPECT_EQ(view->selection(), (QList<int>{2}));
    EXPECT_EQ(state->splitChecks().size(), 6);

    QScrollBar* bar = view->checksArea()->horizontalScrollBar();
    // The scroll range may be set only after the layout has run. The case table below reads
    // bar->maximum(), so it must not be built before this wait has succeeded.
    ASSERT_TRUE(testutil::waitUntil([&] { return bar->maximum() > 0; }, 2000)) << "six cards do not fit";
    struct Case {
        int check;
        int offset;
    };
    // Check 1 starts one card width in. Check 5 would start beyond the end of the range, so the
    // bar stops at its maximum. Check 0 comes after check 1 so that the bar also has to move back.
    const QList<Case> cases{{1, SplitDishView::kCheckWidth}, {0, 0}, {5, bar->maximum()}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.check);
        press(child(view, QStringLiteral("SplitDishGoToCheck_%1").arg(c.check)));
        // Polled because the bar need not have arrived when the press returns. The std::min covers
        // a range shorter than one card width.
        EXPECT_TRUE(testutil::waitUntil([&] { return bar->value() == std::min(c.offset, bar->maximum()); }, 2000))
            << bar->value();
    }
}

TEST(SplitUnitNames, LongListsGiveUpTheirMiddleParts)
{
    // Part i is one letter repeated, starting at "a", so the expected text shows which parts were
    // kept.
    auto parts = [](int count, int width) {
        QStringList out;
        for (int i = 0; i < count; ++i) out << QString(width, QChar(u'a' + i));
        return out;
    };
    // The length is measured with separators. Nine parts of 6, one of 8 and nine separators of 2
    // make 54 + 8 + 18 = 80, which still fits. Ten parts of 7 make 88 and are cut: six leading
    // parts, the dots and the last two take 75, while a seventh leading part would bring it to 84.
    struct Case {
        const char* what;
        QStringList parts;
        QString shown;
    };
    // Ten parts of 6 characters join to 78; of 7, to 88.
    const QList<Case> cases{
        {"short lists are joined", {"Cheese", "Bacon x2"}, "Cheese, Bacon x2"},
        {"exactly eighty characters stay whole", parts(9, 6) << "zzzzzzzz", {}},
        {"past eighty the middle gives way", parts(10, 7),
         "aaaaaaa, bbbbbbb, ccccccc, ddddddd, eeeeeee, fffffff, ..., iiiiiii, jjjjjjj"},
        {"the first three and last two stay even when still too long", parts(6, 30),
         QString(30, u'a') + ", " + QString(30, u'b') + ", " + QString(30, u'c') + ", ..., " + QString(30, u'e') +
             ", " + QString(30, u'f')},
        {"five parts have no middle to give up", parts(5, 30), parts(5, 30).join(", ")},
        {"parentheses go after measuring", {"Cheese (aged)", "(no) Onion"}, "Cheese aged, no Onion"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString joined = c.parts.join(", ");
        // This case is picked by the first word of its label and carries an empty expected text.
        // Rewording the label would send it to the plain comparison at the end of the loop, where
        // it would fail.
        if (QString(c.what).startsWith("exactly")) {
            ASSERT_EQ(joined.size(), 80);
            EXPECT_EQ(splitunit::joinParts(c.parts), joined);
            QStringList longer = c.parts;
            // One more character turns 80 into 81 and must bring in the dots, which fixes the
            // limit from both sides.
            longer.last() += QLatin1Char('z');
            EXPECT_TRUE(splitunit::joinParts(longer).contains(", ..., ")) << "81 characters";
            continue;
        }
        EXPECT_EQ(splitunit::joinParts(c.parts), c.shown);
    }
}

TEST_F(SplitDishViewTest, NameBlockShowsVariantModifiersRequestsAndComboItems)
{
    OrderDetail full = line("n1", kBurger, 1, 12.0);
    full.variantID = kLarge;
    // The title is expected to read "Large", so the "L" stored here must not be what the view
    // shows.
    full.variantName = QStringLiteral("L");
    // Quantity 1 is shown without a number and quantity 2 as "x2", so both forms appear in one
    // list.
    for (const auto& [id, quantity] : {std::pair{kCheese, 1}, std::pair{kBacon, 2}}) {
        OrderModifierDetail m;
        m.modifierItemID = id;
        m.quantity = quantity;
        full.modifierList.append(m);
    }
    OrderSpecialRequest request;
    request.prefix = QStringLiteral("No");
    request.requestID = kOnion;
    full.specialRequestList.append(request);
    for (int item : {kFries, kSalad}) {
        OrderComboDetail c;
        c.menuItemID = item;
        full.comboDetailsList.append(c);
    }
    // Twelve equal modifiers, shown as 11 characters each, join to 132 + 22 = 154, far above the
    // limit, so this line exercises the shortening inside the view.
    OrderDetail many = line("n2", kCola, 1, 2.0);
    for (int i = 0; i < 12; ++i) {
        OrderModifierDetail m;
        m.modifierItemID = kCheese;
        m.quantity = 1;
        many.modifierList.append(m);
    }
    // Unit 0 has every kind of detail, unit 1 has none and unit 2 has the long list.
    openWith(orderOf({{full, line("n3", kFries, 1, 4.0), many}}));

    auto block = [](QWidget* in) {
        QString shown = textOf(in, QStringLiteral("SplitDishNameTitle"));
        auto* details = child<QLabel>(in, QStringLiteral("SplitDishNameDetails"));
        // isHidden() tells whether the label itself was hidden, whatever the state of its parents,
        // so a line without details gives its title alone.
        if (details && !details->isHidden()) shown += QLatin1Char('\n') + details->text();
        return shown;
    };
    // Modifiers, requests and combo items each take a line of their own, in that order.
    EXPECT_EQ(block(unitRow(0)), "Burger (Large)\nCheese aged, Bacon x2\nNo Onion\nFries, Garden House Salad");
    EXPECT_EQ(block(unitRow(1)), "Fries ");
    const QString cheese = QStringLiteral("Cheese aged");
    EXPECT_EQ(block(unitRow(2)), "Cola \n" + QStringList(3, cheese).join(", ") + ", ..., " + cheese + ", " + cheese)
        << "measured with the parentheses: a fourth leading part would pass 80";

    // A check card shows the same block.
    tapUnit(0);
    tapCheck(0);
    // Compared with the row instead of a fixed text, so the two places cannot drift apart
    // unnoticed.
    EXPECT_EQ(block(child(card(0), QStringLiteral("SplitDishCheckEntry_0"))), block(unitRow(0)));
}

TEST_F(SplitDishViewTest, Screenshot)
{
    OrderDetail burger = line("a1", kBurger, 2, 24.0);
    burger.variantID = kLarge;
    burger.variantName = QStringLiteral("L");
    OrderModifierDetail cheese;
    cheese.modifierItemID = kCheese;
    cheese.quantity = 2;
    burger.modifierList.append(cheese);
    OrderSpecialRequest request;
    request.prefix = QStringLiteral("No");
    request.requestID = kOnion;
    burger.specialRequestList.append(request);
    // The units are 0 and 1 for the Burgers, 2 for the split Fries, 3 for the break line, 4 to 6
    // for the Colas and 7 for the Salad.
    openWith(orderOf({{burger, line("b1", kFries, 2, 8.0, 2), breakLine("br")},
                      {line("c1", kCola, 3, 7.5), line("d1", kSalad, 1, 9.0)}}));
    // Burger and a Cola on check 1, the split Fries shared by checks 1 and 2, two units selected.
    tapUnit(0);
    tapUnit(4);
    tapCheck(0);
    tapUnit(2);
    tapCheck(0);
    tapUnit(2);
    tapCheck(1);
    tapUnit(1);
    tapUnit(7);
    // Adding a check keeps the selection, so units 1 and 7 are still highlighted in the picture.
    press(child(view, QStringLiteral("SplitDishNewCheck")));
    EXPECT_EQ(view->size(), QSize(2048, 1536 - kAboveView - kBelowView));
    EXPECT_FALSE(screenshot(QStringLiteral("split_dish_view")).isEmpty());
}

}  // namespace
