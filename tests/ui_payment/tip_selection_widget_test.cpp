/*
 * Drives the tip choice widget on a real page and checks its tiles, the No Tip button and the
 * custom amount field. Taps and keystrokes go in through the fixture, and the widget's callback
 * appends each reported tip to a list that the tests compare as a whole, so a missing, doubled or
 * misordered report shows up. Tiles and No Tip report at once, while typed amounts pass through a
 * debouncer under a fixed tag and arrive after a pause. That tag is not tied to one widget, so a
 * pending entry must be cancelled before the fixture goes away.
 */
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QLineEdit>
#include <QVBoxLayout>

#include "ui/controls_fixture.h"
#include "ui/general/landscape_pos/widgets/tip_selection_widget.h"
#include "ui/kit/debounce.h"
#include "utils/screen_scaling.h"

namespace {

// The percentage is in whole percent, 18 and not 0.18, and the amount is the finished money value;
// nothing here checks that the two agree.
TipSelection percentTip(double percentage, double amount, int index, bool isDefault = false)
{
    return TipSelection{percentage, amount, index, isDefault};
}

// Without a percentage the tile shows the money alone.
TipSelection fixedTip(double amount, int index)
{
    return TipSelection{std::nullopt, amount, index, false};
}

// The amounts fit a bill of $30: 18% is 5.40, 20% is 6.00 and 25% is 7.50. Most tests open with 6,
// which lights the middle tile.
const QList<TipSelection> kThreeTips{percentTip(18, 5.4, 0), percentTip(20, 6, 1, true), percentTip(25, 7.5, 2)};

// Opens the widget under test and keeps what it reports. The helpers look their controls up again
// on each call, because setTips may change the tiles.
class TipSelectionTest : public ControlsTest {
protected:
    void TearDown() override
    {
        // A test may end with a typed amount still waiting. Its report would reach a callback that
        // writes into this fixture, so it is dropped before the base class tears down.
        Debouncer::cancel(TipSelectionWidget::kDebounceTag);
        ControlsTest::TearDown();
    }

    // The widget on a white page, as the tip page places it; every report is kept.
    TipSelectionWidget* open(QList<TipSelection> tips, double initialAmount)
    {
        auto* page = window->findChild<QWidget*>(QStringLiteral("HomePage"));
        page->setStyleSheet(QStringLiteral("#HomePage{background:white;}"));
        auto* column = qobject_cast<QVBoxLayout*>(page->layout());
        // A page can hold only one layout, so a second open in the same test finds the first one
        // and reuses it. The two stretches stay, and the widget goes in at index 1 between them,
        // centred from top to bottom.
        if (!column) {
            column = new QVBoxLayout(page);
            column->addStretch(1);
            column->addStretch(1);
        }
        widget = new TipSelectionWidget(
            context(),
            [this](double tip) {
                reports.append(tip);
                // Restarted at every report, so it marks the latest one; the debounce test
                // compares it with typedAt.
                reportedAt.start();
            },
            std::move(tips), initialAmount, page);
        column->insertWidget(1, widget, 0, Qt::AlignHCenter);
        page->show();
        widget->show();
        // Lets the pending layout and show events run, so that sizes and positions are final when
        // a test measures them.
        QCoreApplication::processEvents();
        return widget;
    }

    QList<TipTile*> tiles() const
    {
        QList<TipTile*> found;
        // Counts up until a number is missing. The result is in tile order, and a gap in the
        // numbering would end the list early.
        for (int i = 0;; ++i) {
            auto* tile = widget->findChild<TipTile*>(QStringLiteral("TipSelectionTile-%1").arg(i));
            if (!tile) return found;
            found.append(tile);
        }
    }
    QList<bool> highlights() const
    {
        QList<bool> lit;
        for (TipTile* tile : tiles()) lit.append(tile->isHighlighted());
        return lit;
    }
    TipTile* noTip() const { return widget->findChild<TipTile*>(QStringLiteral("NoTipButton")); }
    QLineEdit* field() const { return widget->findChild<QLineEdit*>(QStringLiteral("CustomTipField")); }
    void tapTile(int i) const
    {
        // value gives a null pointer for an index outside the list, so a missing tile fails the
        // assertion and is not dereferenced.
        TipTile* tile = tiles().value(i);
        ASSERT_NE(tile, nullptr) << i;
        QTest::mouseClick(tile, Qt::LeftButton, {}, tile->rect().center());
    }
    void tapNoTip() const { QTest::mouseClick(noTip(), Qt::LeftButton, {}, noTip()->rect().center()); }
    // Keys into the custom field; returns when the last key went in.
    void typeCustom(const QString& keys)
    {
        field()->setFocus();
        QTest::keyClicks(field(), keys);
        // Started after the last key was handled, so slightly later than the widget's own quiet
        // time began.
        typedAt.start();
    }
    static bool typingSettled()
    {
        // Also true at once when nothing is pending. It says that the quiet time is over, not that
        // a tip was reported.
        return testutil::waitUntil([] { return !Debouncer::isPending(TipSelectionWidget::kDebounceTag); }, 3000);
    }

    TipSelectionWidget* widget = nullptr;
    QList<double> reports;
    QElapsedTimer typedAt;
    QElapsedTimer reportedAt;
};

// The width is in design units; the test scales it to the screen before comparing pixels.
struct WidthCase {
    int count;
    double designWidth;
};

class TipTileWidthTest : public TipSelectionTest, public ::testing::WithParamInterface<WidthCase> {};

TEST_P(TipTileWidthTest, TilesShareTheRowWithGapsBetween)
{
    const WidthCase c = GetParam();
    QList<TipSelection> tips;
    for (int i = 0; i < c.count; ++i) tips.append(fixedTip(i + 1, i));
    open(tips, 0);

    // The row is 824 wide with gaps of 16, so n tiles get (824 - 16 * (n - 1)) / n each. For three
    // that is 792 / 3 = 264, for four 776 / 4 = 194.
    EXPECT_DOUBLE_EQ(TipSelectionWidget::tileWidth(c.count), c.designWidth);
    const QList<TipTile*> shown = tiles();
    ASSERT_EQ(shown.size(), c.count);
    const int expected = qRound(ScreenScaling::w(c.designWidth));
    for (int i = 0; i < c.count; ++i) {
        EXPECT_EQ(shown[i]->width(), expected) << "tile " << i;
        EXPECT_EQ(shown[i]->height(), qRound(ScreenScaling::h(120))) << "tile " << i;
        EXPECT_EQ(shown[i]->y(), shown[0]->y()) << "tile " << i << " wrapped";
        // QRect's right() is the last pixel inside the tile, x + width - 1, hence the extra 1 when
        // measuring the gap, and again for the edge of the row below.
        if (i > 0) EXPECT_EQ(shown[i]->x() - shown[i - 1]->geometry().right() - 1, qRound(ScreenScaling::w(16)));
    }
    EXPECT_EQ(shown.last()->geometry().right() + 1, widget->width()) << "the row ends at the widget's edge";
    EXPECT_EQ(widget->width(), qRound(ScreenScaling::w(824)));
}

INSTANTIATE_TEST_SUITE_P(Counts, TipTileWidthTest,
                         ::testing::Values(WidthCase{1, 824}, WidthCase{2, 404}, WidthCase{3, 264}, WidthCase{4, 194}));

TEST_F(TipSelectionTest, CaptionsShowPercentageAboveMoneyOrMoneyAlone)
{
    // The percentage is rounded to a whole number for display, 12.5 to 13%, while the money is
    // shown as given. It is not recomputed from the rounded figure.
    open({percentTip(18, 5.4, 0), fixedTip(2, 1), percentTip(12.5, 3.13, 2), fixedTip(1234.5, 3)}, 0);
    // The three lists run in parallel, one entry for each line of the tile.
    struct Caption {
        QStringList texts;
        QList<double> sizes;
        QList<bool> bold;
    };
    const QList<Caption> expected{
        {{"18%", "$5.40"}, {36, 24}, {true, false}},
        {{"$2.00"}, {36}, {false}},
        {{"13%", "$3.13"}, {36, 24}, {true, false}},
        {{"$1,234.50"}, {36}, {false}},
    };
    const QList<TipTile*> shown = tiles();
    ASSERT_EQ(shown.size(), expected.size());
    for (qsizetype i = 0; i < shown.size(); ++i) {
        const auto& lines = shown[i]->lines();
        ASSERT_EQ(lines.size(), expected[i].texts.size()) << "tile " << i;
        for (qsizetype l = 0; l < lines.size(); ++l) {
            EXPECT_EQ(lines[l].text, expected[i].texts[l]) << "tile " << i;
            EXPECT_EQ(lines[l].fontSize, expected[i].sizes[l]) << "tile " << i;
            EXPECT_EQ(lines[l].bold, expected[i].bold[l]) << "tile " << i;
        }
    }
    screenshot(QStringLiteral("tip_selection_captions"));
}

TEST_F(TipSelectionTest, InitialAmountHighlightsItsTileOnly)
{
    struct Case {
        double initial;
        QList<bool> lit;
    };
    // 0.1 + 0.2 is not 0.3 as a real, but it is 30 cents.
    const QList<TipSelection> tips{fixedTip(0.3, 0), percentTip(20, 6, 1), percentTip(25, 7.5, 2)};
    // The match is made on cents and needs a tile of exactly that amount: 6.5 lies between two
    // tiles and lights none.
    for (const Case& c : {Case{6, {false, true, false}}, Case{0.1 + 0.2, {true, false, false}},
                          Case{0, {false, false, false}}, Case{6.5, {false, false, false}}}) {
        open(tips, c.initial);
        EXPECT_EQ(highlights(), c.lit) << c.initial;
        EXPECT_FALSE(noTip()->isHighlighted()) << "No Tip is not the choice at the start, even at 0";
        EXPECT_FALSE(widget->isCustomTip());
        EXPECT_TRUE(field()->text().isEmpty());
        EXPECT_TRUE(reports.isEmpty()) << "nothing is reported before the customer chooses";
        // Takes the widget out of the page's layout before the next round. The pointer is stale
        // until open sets it again.
        delete widget;
    }
}

TEST_F(TipSelectionTest, TilesAndNoTipReportAndMoveTheHighlight)
{
    open(kThreeTips, 6);
    screenshot(QStringLiteral("tip_selection_initial"));

    tapTile(2);
    // The list is never cleared, so each later comparison holds the whole history and would also
    // catch a repeated report.
    EXPECT_EQ(reports, QList<double>{7.5});
    EXPECT_EQ(highlights(), (QList<bool>{false, false, true}));

    tapNoTip();
    EXPECT_EQ(reports, (QList<double>{7.5, 0}));
    EXPECT_EQ(highlights(), (QList<bool>{false, false, false}));
    EXPECT_TRUE(noTip()->isHighlighted());
    EXPECT_TRUE(widget->isNoTip());
    screenshot(QStringLiteral("tip_selection_no_tip"));

    tapTile(0);
    EXPECT_EQ(reports, (QList<double>{7.5, 0, 5.4}));
    EXPECT_EQ(highlights(), (QList<bool>{true, false, false}));
    EXPECT_FALSE(noTip()->isHighlighted());
}

TEST_F(TipSelectionTest, NewChoicesOnARedrawKeepTheCustomersChoice)
{
    open(kThreeTips, 6);
    tapTile(0);
    // The tapped 5.40 is still among the new choices. The row shrinks from three tiles to two, and
    // the initial 6 does not come back as the selection.
    widget->setTips({percentTip(18, 5.4, 0), percentTip(22, 6.6, 1)});
    EXPECT_EQ(tiles().size(), 2);
    EXPECT_EQ(highlights(), (QList<bool>{true, false}));
    EXPECT_DOUBLE_EQ(widget->selectedTip(), 5.4);
}

TEST_F(TipSelectionTest, CustomFieldShowsMoneyEnteredFromTheRight)
{
    open(kThreeTips, 6);
    struct Case {
        QString keys;
        QString shown;
    };
    // Digits shift in as cents and letters are skipped, so 1a2 is 12 cents. A lone minus stays
    // visible as the start of a negative amount, while a lone zero leaves the field empty. Eleven
    // nines are the largest value, $999,999,999.99, and a twelfth digit is ignored.
    const QList<Case> cases{
        {"1", "$0.01"},
        {"123", "$1.23"},
        {"123456", "$1,234.56"},
        {"-5", "-$0.05"},
        {"-", "-"},
        {"0", ""},
        {"007", "$0.07"},
        {"1a2", "$0.12"},
        {"99999999999", "$999,999,999.99"},
        {"999999999991", "$999,999,999.99"},
    };
    for (const Case& c : cases) {
        // Typed keys add to what the field holds, so each case needs an empty field.
        field()->clear();
        typeCustom(c.keys);
        EXPECT_EQ(field()->text(), c.shown) << c.keys.toStdString();
    }

    field()->clear();
    typeCustom(QStringLiteral("123"));
    QTest::keyClick(field(), Qt::Key_Backspace);
    EXPECT_EQ(field()->text(), QStringLiteral("$0.12")) << "backspace drops the last digit";
}

TEST_F(TipSelectionTest, TypedTipIsReportedOnceAfterTypingPauses)
{
    // A tile of the same amount stays dark: the custom field holds the choice.
    open({fixedTip(5, 0), percentTip(20, 6, 1)}, 6);
    typeCustom(QStringLiteral("500"));
    EXPECT_TRUE(reports.isEmpty()) << "reported while still typing";
    ASSERT_TRUE(testutil::waitUntil([&] { return !reports.isEmpty(); }, 3000));
    // Both timers read the same clock, so their start times can be subtracted. The 5 ms allow for
    // typedAt starting a little after the last key.
    EXPECT_GE(reportedAt.msecsSinceReference() - typedAt.msecsSinceReference(), TipSelectionWidget::kDebounceMs - 5);
    ASSERT_TRUE(typingSettled());
    // One more round of events gives a second report the chance to arrive before the list is
    // compared.
    QCoreApplication::processEvents();

    EXPECT_EQ(reports, QList<double>{5.0});
    EXPECT_TRUE(widget->isCustomTip());
    EXPECT_FALSE(widget->isNoTip());
    EXPECT_EQ(highlights(), (QList<bool>{false, false}));
    EXPECT_EQ(field()->text(), QStringLiteral("$5.00"));

    // The focus leaves the field: it shows the choice in the primary colour.
    noTip()->setFocus();
    QCoreApplication::processEvents();
    EXPECT_FALSE(widget->customTipFocused());
    screenshot(QStringLiteral("tip_selection_custom"));

    tapTile(1);
    EXPECT_EQ(reports, (QList<double>{5.0, 6.0}));
    EXPECT_TRUE(field()->text().isEmpty()) << "a tapped tile empties the custom field";
    EXPECT_FALSE(widget->isCustomTip());
    EXPECT_EQ(highlights(), (QList<bool>{false, true}));
}

TEST_F(TipSelectionTest, NegativeCustomTipChangesNothing)
{
    open(kThreeTips, 6);
    tapTile(0);
    typeCustom(QStringLiteral("-500"));
    // Nothing visible marks the end of a refused entry, so the test waits out the quiet time
    // before it checks that no report came.
    ASSERT_TRUE(typingSettled());
    EXPECT_EQ(reports, QList<double>{5.4}) << "the previous choice stays reported";
    EXPECT_FALSE(widget->isCustomTip());
    EXPECT_EQ(highlights(), (QList<bool>{true, false, false}));
}

TEST_F(TipSelectionTest, TileTappedWhileTypingWins)
{
    open(kThreeTips, 6);
    typeCustom(QStringLiteral("7"));
    tapTile(2);
    // Wait past the field's quiet time on a marker of our own: the typed 0.07 must not follow.
    bool passed = false;
    // Waiting for the field's own tag would prove nothing, since the tap may already have cleared
    // it. A separate tag that runs 100 ms longer ends after the typed amount would have been due.
    // The lambda writes to a local variable, so the test must not return before it has run.
    Debouncer::run(QStringLiteral("tipTestMarker"), TipSelectionWidget::kDebounceMs + 100, widget,
                   [&] { passed = true; });
    ASSERT_TRUE(testutil::waitUntil([&] { return passed; }, 3000));
    EXPECT_EQ(reports, QList<double>{7.5});
    EXPECT_TRUE(field()->text().isEmpty());
    EXPECT_FALSE(widget->isCustomTip());
}

TEST_F(TipSelectionTest, FocusTakesTheHintAway)
{
    open(kThreeTips, 6);
    EXPECT_FALSE(field()->hasFocus()) << "the field waits for a tap";
    EXPECT_EQ(field()->placeholderText(), QStringLiteral("Custom Tip"));
    // A real click and not setFocus, so the field gets its focus the way a customer gives it.
    QTest::mouseClick(field(), Qt::LeftButton, {}, field()->rect().center());
    QCoreApplication::processEvents();
    ASSERT_TRUE(field()->hasFocus());
    EXPECT_TRUE(widget->customTipFocused());
    EXPECT_TRUE(field()->placeholderText().isEmpty());
    tapTile(1);
    QCoreApplication::processEvents();
    EXPECT_FALSE(field()->hasFocus()) << "a tapped tile takes the focus";
    EXPECT_FALSE(widget->customTipFocused());
    EXPECT_EQ(field()->placeholderText(), QStringLiteral("Custom Tip"));
}

TEST_F(TipSelectionTest, NoChoicesShowNoTiles)
{
    // An empty list is valid: the row has no tiles, and No Tip still works and reports 0.
    open({}, 0);
    EXPECT_TRUE(tiles().isEmpty());
    ASSERT_NE(noTip(), nullptr);
    tapNoTip();
    EXPECT_EQ(reports, QList<double>{0});
}

}  // namespace
