/*
 * Holds orders of different shapes and checks what the payment column makes of them, from single
 * rows and their colours up to the note, the totals and the pre-authorisation banner. Most tests
 * follow one path: hold() sets the order, detail() or lineImage() finds the drawn line, and its
 * rows or pixels are compared. Long orders are drawn over several turns of the event loop, so
 * those tests wait until the lines are there. The server's transactions are filled before an order
 * with a reference is held, because the lookup follows from holding it. One test needs no window
 * and checks the shared text measures against Qt's own font metrics.
 */
#include <QFontMetrics>
#include <QScrollArea>

#include "payment_page_left_fixture.h"
#include "providers/pos_terminal_settings.h"
#include "support/event_loop_idle.h"
#include "ui/general/landscape_pos/widgets/payment_info_view.h"
#include "ui/kit/spinner.h"

namespace {

using namespace paymentleft;
using Row = PaymentPageOrderDetailRow;

class PaymentPageLeftTest : public PaymentLeftTest {
protected:
    // The seats' header texts, top to bottom; a seat without a header gives none.
    QStringList seatHeaders() const
    {
        // The order in which findChildren lists the seats says nothing about their place on
        // screen, so they are sorted by their y in the window.
        QList<PaymentPageOrderSeat*> seats = left()->findChildren<PaymentPageOrderSeat*>();
        std::sort(seats.begin(), seats.end(), [](auto* a, auto* b) {
            return a->mapTo(a->window(), QPoint()).y() < b->mapTo(b->window(), QPoint()).y();
        });
        QStringList out;
        for (auto* seat : seats)
            if (!seat->headerText().isEmpty()) out.append(seat->headerText());
        return out;
    }
    // The banner is made only once a bar tab needs it: none yet counts as not shown.
    QWidget* banner() const { return find(QStringLiteral("PaymentPagePreAuthBanner")); }
    QLabel* bannerText() const { return find<QLabel>(QStringLiteral("PaymentPagePreAuthText")); }
    // Accepts null, so a widget that has not been made counts as not shown. isVisible() is also
    // false when a parent is hidden.
    static bool shown(const QWidget* w) { return w && w->isVisible(); }
    bool spinnerShown() const
    {
        // The spinner is looked for inside the banner, and both have to be visible for it to
        // count.
        auto* s = banner() ? banner()->findChild<QWidget*>(QStringLiteral("LoadStateSpinner")) : nullptr;
        return shown(banner()) && shown(s);
    }
    void showSendTime(bool on)
    {
        // The group is read, changed in one field and written back whole, so the other settings
        // keep their values.
        PosTerminalGeneralSettingOrder group =
            window->container().read(posTerminalSettingsProvider).generalSetting.order;
        group.showSendTime = on;
        window->container().notifier(posTerminalSettingsProvider)->setGeneralSettingOrder(group);
    }
};

// ---- seats and lines ----

TEST_F(PaymentPageLeftTest, SeatHeadersShowOnlyWithSeveralSeatsInListOrder)
{
    hold(order("o-1", QJsonArray{seat(0, QJsonArray{line("d-1", 10, 1, 5)})}));
    EXPECT_TRUE(seatHeaders().isEmpty()) << "one seat, no header";
    ASSERT_NE(detail("d-1"), nullptr);

    // The seats come as 2, 0, 1 on purpose: sorting by number would give another result than the
    // order of the list. Seat 0 reads "Shared", and a name is added after the number.
    hold(order("o-1",
               QJsonArray{seat(2, QJsonArray{line("d-3", 30, 1, 3)}, {{"name", "Anna"}}),
                          seat(0, QJsonArray{line("d-1", 10, 1, 5)}), seat(1, QJsonArray{line("d-2", 11, 1, 8)})}));
    EXPECT_EQ(seatHeaders(), (QStringList{"Seat 2 - Anna", "Shared", "Seat 1"}));
    // The header is drawn above the seat's first line, in the seat's top band.
    auto* first = find<PaymentPageOrderSeat>(QStringLiteral("PaymentPageOrderSeat_2"));
    ASSERT_NE(first, nullptr);
    EXPECT_GT(first->lineRect(QStringLiteral("d-3")).top(), 0);
    // Only the band above the first line is grabbed, so ink found in it cannot come from the line
    // itself.
    const QImage drawnSeat =
        first->grab(QRect(0, 0, first->width(), first->lineRect(QStringLiteral("d-3")).top())).toImage();
    bool inked = false;
    // Walks along the middle row of the band until it meets a dark pixel. With lightness running
    // from 0 to 255, anything under 128 counts as text.
    for (int x = 0; x < drawnSeat.width() && !inked; ++x)
        inked = drawnSeat.pixelColor(x, drawnSeat.height() / 2).lightness() < 128;
    EXPECT_TRUE(inked) << "the header text is painted";
    // Each line sits in its own seat.
    for (const auto& [seatNumber, id] : {std::pair{2, "d-3"}, std::pair{0, "d-1"}, std::pair{1, "d-2"}}) {
        auto* seatWidget = find<PaymentPageOrderSeat>(QStringLiteral("PaymentPageOrderSeat_%1").arg(seatNumber));
        ASSERT_NE(seatWidget, nullptr);
        EXPECT_NE(seatWidget->line(QString::fromLatin1(id)), nullptr) << id;
    }
}

// The seats below the first screen are made as their lines are reached: they still stand in list
// order, and a seat without lines keeps its header.
TEST_F(PaymentPageLeftTest, SeatsBelowTheFirstScreenComeInListOrderEmptyOnesWithTheirHeader)
{
    // Eighty lines in the first seat push the other two below the visible part, so they are not
    // made with the first screen.
    QJsonArray many;
    for (int i = 0; i < 80; ++i) many.append(line(QStringLiteral("a-%1").arg(i), 10, 1, 5));
    hold(order("o-1", QJsonArray{seat(1, many), seat(2, QJsonArray{}), seat(3, QJsonArray{line("c-0", 10, 1, 5)})}));
    // c-0 is the last line of the last seat; once it can be found, the seats before it are
    // expected to exist as well.
    ASSERT_TRUE(testutil::waitUntil([&] { return seatOf(QStringLiteral("c-0")) != nullptr; }));
    // The list lays its seats out on a later turn of the event loop than the one that made the last.
    ASSERT_TRUE(testutil::waitUntilIdle());
    EXPECT_EQ(seatHeaders(), (QStringList{"Seat 1", "Seat 2", "Seat 3"}));
    // Starts at -1 so that the first seat must sit at y 0. bottom() is the last pixel inside, so a
    // seat 100 high at y 0 ends at 99 and the next one has to start at 100.
    int below = -1;
    for (int s = 1; s <= 3; ++s) {
        auto* seatWidget = find<PaymentPageOrderSeat>(QStringLiteral("PaymentPageOrderSeat_%1").arg(s));
        ASSERT_NE(seatWidget, nullptr) << s;
        EXPECT_TRUE(seatWidget->isVisible()) << s;
        EXPECT_EQ(seatWidget->y(), below + 1) << "seat " << s << " right under the one before";
        below = seatWidget->geometry().bottom();
    }
}

// A long order's lines below the first screen come on later turns of the event loop: in the end
// every line stands once in its seat in list order, and a newer drawing replaces an unfinished one.
TEST_F(PaymentPageLeftTest, ALongOrderEndsWithEveryLineOnceInOrder)
{
    // Ids are built from prefix, seat and position, so b-2-59 is the last line of the last seat in
    // the second order. The prefix tells the lines of the two drawings apart.
    auto longOrder = [](const QString& prefix, int perSeat) {
        QJsonArray seats;
        for (int s = 0; s < 3; ++s) {
            QJsonArray lines;
            for (int i = 0; i < perSeat; ++i)
                lines.append(line(QStringLiteral("%1-%2-%3").arg(prefix).arg(s).arg(i), 10, 1, 5));
            seats.append(seat(s, lines));
        }
        return order("o-1", seats);
    };
    // Lines of seat `s` as the column shows them, top to bottom.
    auto shown = [&](int s) {
        QStringList ids;
        auto* seatWidget = find<PaymentPageOrderSeat>(QStringLiteral("PaymentPageOrderSeat_%1").arg(s));
        // The seat may not have been made yet; an empty list lets the wait below simply ask again.
        if (!seatWidget) return ids;
        QList<std::pair<int, QString>> lines;
        // Each line is paired with its top edge, and sorting the pairs gives the order on screen
        // instead of the order in which the seat stores them.
        for (const auto& l : seatWidget->lines()) lines.append({seatWidget->lineRect(l.id()).top(), l.id()});
        std::sort(lines.begin(), lines.end());
        for (const auto& l : lines) ids << l.second;
        return ids;
    };
    auto lineCount = [&] {
        qsizetype n = 0;
        // Counts across all seats whatever the ids, so lines left from the first drawing or drawn
        // twice would push the sum above the expected one.
        for (auto* seat : left()->findChildren<PaymentPageOrderSeat*>()) n += seat->lines().size();
        return n;
    };

    // The first order has 3 x 70 = 210 lines and the second 3 x 60 = 180. They differ in length,
    // so a mixture of the two cannot pass as the second.
    hold(longOrder("a", 70));
    // Drawn again with other lines before the first drawing could finish.
    hold(longOrder("b", 60));
    // Both conditions are needed: the right total alone could be reached with lines in the wrong
    // seats.
    ASSERT_TRUE(testutil::waitUntil([&] { return lineCount() == 180 && shown(2).size() == 60; }));
    for (int s = 0; s < 3; ++s) {
        QStringList expected;
        for (int i = 0; i < 60; ++i) expected << QStringLiteral("b-%1-%2").arg(s).arg(i);
        EXPECT_EQ(shown(s), expected) << "seat " << s;
    }
    // Nothing more comes once the lines are all there.
    QCoreApplication::processEvents();
    // The count is taken again after another turn of the event loop, when a leftover step of the
    // first drawing would have added its lines.
    EXPECT_EQ(lineCount(), 180);
    ASSERT_NE(seatOf(QStringLiteral("b-2-59")), nullptr);
    EXPECT_TRUE(seatOf(QStringLiteral("b-2-59"))->isVisible());
    const QRect last = seatOf(QStringLiteral("b-2-59"))->lineRect(QStringLiteral("b-2-59"));
    // Pixel rows run from 0 to height - 1, so a line that ends its seat has its bottom at height -
    // 1, with no gap below it.
    EXPECT_EQ(last.bottom(), seatOf(QStringLiteral("b-2-59"))->height() - 1) << "the last line ends its seat";
}

TEST_F(PaymentPageLeftTest, ABreakLineIsABlackRuleAndNothingElse)
{
    // The break line stands between two ordinary ones and even names a menu item; the flag alone
    // must turn it into a rule.
    hold(order("o-1",
               QJsonArray{seat(0, QJsonArray{line("d-1", 10, 1, 5), line("d-2", 10, 1, 0, "new", {{"breakLine", true}}),
                                             line("d-3", 11, 1, 8)})}));
    const PaymentPageOrderDetail* rule = detail("d-2");
    ASSERT_NE(rule, nullptr);
    EXPECT_TRUE(rule->isBreakLine());
    EXPECT_TRUE(rule->rows().isEmpty()) << "no quantity, name, amount or sub-rows";
    EXPECT_EQ(rule->height(), 2);
    const QImage drawn = lineImage("d-2");
    ASSERT_EQ(drawn.height(), 2);
    // The picture is two pixels high, so row 1 is its lower half; the sample is taken at
    // mid-width, away from the ends.
    EXPECT_EQ(drawn.pixelColor(drawn.width() / 2, 1), QColor(Qt::black));
    EXPECT_FALSE(detail("d-1")->isBreakLine());
}

TEST_F(PaymentPageLeftTest, TheAmountCellShowsTheMembershipPriceOrTheSubtotal)
{
    struct Case {
        const char* name;
        QJsonObject extra;
        const char* amount;
    };
    // The subtotal of 13.50 is three times 4.50. The membership price is shown as sent, not
    // multiplied by the quantity, and only when both the flag and the price are present; in the
    // other cases the subtotal stays.
    const Case cases[] = {
        {"plain", {}, "$13.50"},
        {"membership", {{"usingMembershipPrice", true}, {"originalPrice", 4.5}}, "$4.50"},
        {"membership price not sent", {{"usingMembershipPrice", true}}, "$13.50"},
        {"original price without the flag", {{"originalPrice", 4.5}}, "$13.50"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hold(order("o-1", QJsonArray{seat(0, QJsonArray{line("d-1", 10, 3, 13.5, "new", c.extra)})}));
        auto* d = detail("d-1");
        ASSERT_NE(d, nullptr);
        const Row& main = d->rows().first();
        EXPECT_EQ(main.right.text, c.amount);
        EXPECT_EQ(main.left.text, "3");
        EXPECT_TRUE(main.left.underline);
        EXPECT_EQ(main.left.style.weight, QFont::Bold);
    }
}

TEST_F(PaymentPageLeftTest, NameCarriesTheLinesOwnOrderTypeWhenItDiffers)
{
    // The order is "to go" and so are lines by default. d-1 overrides that with "stay" and gets
    // the prefix; d-2 agrees with its order and shows the bare name.
    hold(order("o-1", QJsonArray{seat(0, QJsonArray{line("d-1", 10, 1, 5, "new", {{"orderType", "stay"}}),
                                                    line("d-2", 11, 1, 8)})}));
    EXPECT_EQ(centres("d-1").first(), "[Stay] Tea");
    EXPECT_EQ(centres("d-2").first(), "Noodles");
}

TEST_F(PaymentPageLeftTest, SubRowsFollowTheLineGroupByGroupWithTheirIndents)
{
    const QJsonObject request{{"id", "sr-1"}, {"prefix", "1"}, {"requestID", 80}, {"quantity", 1}};
    const QJsonObject modSalt{{"id", "msr-1"}, {"prefix", "1"}, {"requestID", 81}, {"quantity", 1}};
    // The first modifier has a price and a request of its own. The second has quantity 2 and a
    // note price without a note, which gives "Bacon x2" followed by a note row with only the
    // amount.
    const QJsonArray modifiers{QJsonObject{{"id", "m-1"},
                                           {"modifierItemID", 70},
                                           {"quantity", 1},
                                           {"subtotalAmount", 1.5},
                                           {"specialRequestList", QJsonArray{modSalt}}},
                               QJsonObject{{"id", "m-2"}, {"modifierItemID", 71}, {"quantity", 2}, {"notePrice", 1.0}}};
    // The combo item repeats the nesting one level deeper: its modifier has both a note and a
    // request, which makes the deepest indent of the test.
    const QJsonObject combo{
        {"id", "c-1"},
        {"menuItemID", 30},
        {"quantity", 1},
        {"note", "soft"},
        {"specialRequestList",
         QJsonArray{QJsonObject{{"id", "csr-1"}, {"prefix", "1"}, {"requestID", 80}, {"quantity", 1}}}},
        {"modifierList", QJsonArray{QJsonObject{{"id", "cm-1"},
                                                {"modifierItemID", 72},
                                                {"quantity", 1},
                                                {"note", "runny"},
                                                {"specialRequestList", QJsonArray{modSalt}}}}}};
    hold(order("o-1",
               QJsonArray{seat(
                   0, QJsonArray{line(
                          "d-1", 20, 1, 12, "new",
                          {{"specialRequestList", QJsonArray{request}},
                           {"modifierList", modifiers},
                           {"comboDetailsList", QJsonArray{combo}},
                           {"promotionList", QJsonArray{QJsonObject{{"name", "Happy hour"}, {"amount", 1.0}}}},
                           {"discountList", QJsonArray{QJsonObject{{"name", "Staff"}, {"amount", 2.0}}}},
                           {"surchargeList", QJsonArray{QJsonObject{{"name", "Late night"}, {"amount", 0.5}}}}})})}));
    auto* d = detail("d-1");
    ASSERT_NE(d, nullptr);
    struct Expected {
        QString centre;
        int indent;  // in steps of 12
        QString right;
        bool red;
    };
    // The expected order is the line, its requests, its modifiers, the combo items, then
    // promotions, discounts and surcharges. Under a modifier the note comes before the requests,
    // as "Note: runny" before "- No Salt" shows. Reductions carry a minus sign and surcharges do
    // not, yet all three are red.
    const QList<Expected> expected{
        {"Bento", 0, "$12.00", false},
        {"- No Onion", 1, "", false},
        {"Cheese ($1.50)", 1, "", false},
        {"- No Salt", 2, "", false},
        {"Bacon x2", 1, "", false},
        {"Note:  (+$1.00)", 1, "", false},  // a note price alone still gets the note row
        {"Rice", 1, "", false},
        {"- No Onion", 2, "", false},
        {"Egg", 2, "", false},
        {"Note: runny", 2, "", false},
        {"- No Salt", 3, "", false},
        {"Happy hour", 1, "-$1.00", true},
        {"Staff", 1, "-$2.00", true},
        {"Late night", 1, "$0.50", true},
    };
    const QList<Row>& rows = d->rows();
    // Stops the test on a different count, because the loop below uses the same index for both
    // lists.
    ASSERT_EQ(rows.size(), expected.size());
    for (qsizetype i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(expected[i].centre.toStdString());
        EXPECT_EQ(rows[i].center.first().text, expected[i].centre);
        // One step is 12 pixels, so the request of a modifier inside the combo item, at step 3,
        // starts 36 pixels in.
        EXPECT_EQ(rows[i].centerIndent, 12 * expected[i].indent);
        EXPECT_EQ(rows[i].right.text, expected[i].right);
        EXPECT_EQ(rows[i].isSubItem, i > 0);
        // Only the main row has room above it, 12 pixels; all the rows under it have none.
        EXPECT_EQ(rows[i].topPadding(), i > 0 ? 0 : 12) << "sub-rows sit close under their line";
        EXPECT_EQ(rows[i].center.first().style.color == QColor::fromRgba(PaymentPageOrderDetail::kRed),
                  expected[i].red);
    }
    // The combo item's note stands under its name.
    ASSERT_EQ(rows[6].center.size(), 2);
    EXPECT_EQ(rows[6].center[1].text, "Note: soft");
    EXPECT_EQ(rows[6].center[1].style.fontSize, 10);
    EXPECT_EQ(rows[6].center[1].style.weight, QFont::Bold);
    EXPECT_EQ(rows[5].center.first().style.fontSize, 10) << "a modifier's note row is small";
    EXPECT_EQ(rows[1].center.first().style.fontSize, 14);
}

TEST_F(PaymentPageLeftTest, ASentLineGreysItsOwnRowsButNotModifiersOrAdjustments)
{
    const QJsonArray modifiers{QJsonObject{{"id", "m-1"}, {"modifierItemID", 70}, {"quantity", 1}},
                               QJsonObject{{"id", "m-2"}, {"modifierItemID", 71}, {"quantity", 1}, {"note", "crispy"}}};
    const QJsonObject extras{
        {"specialRequestList",
         QJsonArray{QJsonObject{{"id", "sr-1"}, {"prefix", "1"}, {"requestID", 80}, {"quantity", 1}}}},
        {"modifierList", modifiers},
        {"comboDetailsList",
         QJsonArray{QJsonObject{
             {"id", "c-1"},
             {"menuItemID", 30},
             {"quantity", 1},
             {"specialRequestList",
              QJsonArray{QJsonObject{{"id", "csr-1"}, {"prefix", "1"}, {"requestID", 81}, {"quantity", 1}}}}}}},
        {"discountList", QJsonArray{QJsonObject{{"name", "Staff"}, {"amount", 2.0}}}}};
    // Both lines carry the same extras and differ only in id and status, so a difference in colour
    // can only come from the line having been sent.
    hold(order("o-1", QJsonArray{seat(0, QJsonArray{line("d-1", 20, 1, 12, "sent", extras),
                                                    line("d-2", 20, 1, 12, "new", extras)})}));
    const QColor sentGround = QColor::fromRgba(PaymentPageOrderDetail::kSentGround);
    const QColor sentText = QColor::fromRgba(PaymentPageOrderDetail::kSentText);
    // main, request, modifier, modifier, its note, combo item, its request, discount
    const QList<bool> greyWhenSent{true, true, false, false, false, true, true, false};
    for (const char* id : {"d-1", "d-2"}) {
        SCOPED_TRACE(id);
        const bool sent = QString::fromLatin1(id) == "d-1";
        const QList<Row>& rows = detail(id)->rows();
        // The table has one entry for each row, in drawing order; a row too many or too few would
        // shift all the colours after it.
        ASSERT_EQ(rows.size(), greyWhenSent.size());
        for (qsizetype i = 0; i < rows.size(); ++i) {
            SCOPED_TRACE(rows[i].center.first().text.toStdString());
            const bool grey = sent && greyWhenSent[i];
            // An unsent row may have no background colour at all, so validity is checked before
            // the comparison.
            EXPECT_EQ(rows[i].background.isValid() && rows[i].background == sentGround, grey);
            EXPECT_EQ(rows[i].center.first().style.color == sentText, grey);
        }
    }
    // The ground is really painted: the sent line's first row is grey, the unsent one white.
    const QImage sentImage = lineImage("d-1");
    const QImage newImage = lineImage("d-2");
    // The point (2, 2) lies in the 12 pixels of padding above the first row's text, so it shows
    // the ground and never a letter.
    EXPECT_EQ(sentImage.pixelColor(2, 2), sentGround);
    EXPECT_NE(newImage.pixelColor(2, 2), sentGround);
}

TEST_F(PaymentPageLeftTest, TheLineNoteStandsUnderTheName)
{
    // The second line has no note and serves as the measure: its first row must be lower than the
    // one with the note.
    hold(order("o-1",
               QJsonArray{seat(0, QJsonArray{line("d-1", 10, 1, 5, "new", {{"note", "no ice"}, {"notePrice", 0.5}}),
                                             line("d-2", 11, 1, 8)})}));
    const Row& noted = detail("d-1")->rows().first();
    ASSERT_EQ(noted.center.size(), 2);
    EXPECT_EQ(noted.center[1].text, "Note: no ice (+$0.50)");
    EXPECT_EQ(noted.center[1].style.fontSize, 10);
    EXPECT_EQ(noted.center[1].style.weight, QFont::Bold);
    EXPECT_GT(noted.height(), detail("d-2")->rows().first().height()) << "the note takes room of its own";
    EXPECT_EQ(detail("d-2")->rows().first().center.size(), 1);
}

TEST_F(PaymentPageLeftTest, SendTimeShowsOnlyWithTheTerminalSettingRedWhileUnsent)
{
    // 18:05 must come out on the twelve-hour clock, as "Sent 6:05 PM".
    const QJsonObject sentAt{{"sendTime", "2026-03-05T18:05:00"}};
    struct Case {
        bool setting;
        // Picks one of the three lines held in each round: d-1 is on hold, d-2 was sent at a known
        // time, and d-3 is new.
        const char* id;
        QString text;  // empty: no send-time text
        QRgb color;
    };
    // With the setting off neither the held nor the sent line shows anything. With it on, a held
    // line says "Hold" in red, a sent one gives its time in the sent colour, and a new one stays
    // without a text.
    const Case cases[] = {
        {false, "d-1", {}, 0},
        {false, "d-2", {}, 0},
        {true, "d-1", "Hold", PaymentPageOrderDetail::kSendTimeRed},
        {true, "d-2", "Sent 6:05 PM", PaymentPageOrderDetail::kSentText},
        {true, "d-3", {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.id) + (c.setting ? " on" : " off"));
        // The setting is changed before the order is held, so the drawing under test is made with
        // it already in force.
        showSendTime(c.setting);
        hold(order("o-1",
                   QJsonArray{seat(0, QJsonArray{line("d-1", 10, 1, 5, "hold"), line("d-2", 11, 1, 8, "sent", sentAt),
                                                 line("d-3", 30, 1, 3)})}));
        const Row& main = detail(c.id)->rows().first();
        // The name is then the row's only centre text, and the colour of the case has no meaning.
        if (c.text.isEmpty()) {
            EXPECT_EQ(main.center.size(), 1);
            continue;
        }
        ASSERT_EQ(main.center.size(), 2);
        EXPECT_EQ(main.center[1].text, c.text);
        EXPECT_EQ(main.center[1].style.color, QColor::fromRgba(c.color));
        EXPECT_EQ(main.center[1].style.fontSize, 10);
    }
}

// ---- the column ----

TEST_F(PaymentPageLeftTest, TheOrderNoteShowsOnlyWhenThereIsOne)
{
    // Made when an order first has a note.
    auto note = [&] { return find<QLabel>(QStringLiteral("PaymentPageOrderNote")); };
    // Both states count as no note: the label not made yet, and the label made but hidden.
    EXPECT_TRUE(!note() || !note()->isVisible()) << "no order, no note";
    hold(order("o-1", QJsonArray{seat(0, QJsonArray{line("d-1", 10, 1, 5)})}));
    EXPECT_TRUE(!note() || !note()->isVisible()) << "an order without a note";
    // The note looks like markup on purpose. A QLabel left to detect the format would turn it into
    // bold text, so the label has to be set to plain text for the tags to appear as typed.
    hold(order("o-1", QJsonArray{seat(0, QJsonArray{line("d-1", 10, 1, 5)})}, {{"note", "<b>Birthday</b>"}}));
    ASSERT_NE(note(), nullptr);
    EXPECT_TRUE(note()->isVisible());
    EXPECT_EQ(note()->text(), "<b>Birthday</b>");
    EXPECT_EQ(note()->textFormat(), Qt::PlainText);
    // Under the list, above the totals.
    ASSERT_TRUE(testutil::waitUntil([&] { return note()->height() > 0; }));
    const QWidget* list = find<QWidget>(QStringLiteral("PaymentPageLeftScroll"));
    const QWidget* totals = find<QWidget>(QStringLiteral("PaymentPageLeftTotals"));
    ASSERT_TRUE(list && totals);
    EXPECT_LE(list->geometry().bottom(), note()->geometry().top());
    EXPECT_LE(note()->geometry().bottom(), totals->geometry().top());
    // An empty string must hide the note just as a missing key does. By now the label exists, so
    // it can be used without a check.
    hold(order("o-1", QJsonArray{seat(0, QJsonArray{line("d-1", 10, 1, 5)})}, {{"note", ""}}));
    EXPECT_FALSE(note()->isVisible());
}

TEST_F(PaymentPageLeftTest, TheTotalsFollowTheHeldOrderWithoutBalance)
{
    auto* totals = left()->findChild<PaymentInfoView*>();
    ASSERT_NE(totals, nullptr);
    // Before an order is held the totals have no rows at all, not rows of zero.
    EXPECT_TRUE(totals->rows().isEmpty());
    // The order carries a balance of 5.4 equal to its total, but the expected list ends with the
    // total: the balance must not get a row here.
    hold(order("o-1", QJsonArray{seat(0, QJsonArray{line("d-1", 10, 1, 5)})},
               {{"subtotalAmount", 5.0},
                {"totalAmount", 5.4},
                {"balanceAmount", 5.4},
                {"taxList", QJsonArray{QJsonObject{{"name", "GST"}, {"amount", 0.4}}}}}));
    QStringList labels;
    // Label and amount are joined into one string, so a single comparison covers names, figures
    // and order.
    for (const auto& r : totals->rows()) labels << r.label + "=" + r.amount;
    EXPECT_EQ(labels, (QStringList{"Subtotal=$5.00", "GST=$0.40", "Total=$5.40"}));
}

TEST_F(PaymentPageLeftTest, ThePreAuthorisationIsLookedUpOncePerReference)
{
    transactions["tx-9"] = QJsonObject{{"saleAmount", 50.0}, {"cardNum", "1234"}, {"cardType", "visa"}};
    // A lookup that never ends keeps the column in its loading state, so the spinner can be
    // checked without racing the answer.
    hanging.insert("tx-slow");
    const QJsonArray seats{seat(0, QJsonArray{line("d-1", 10, 1, 5)})};

    hold(order("o-1", seats));
    EXPECT_FALSE(shown(banner())) << "no reference, no banner";
    EXPECT_EQ(left()->preAuthLookups(), 0);

    hold(order("o-1", seats, {{"barTabAuthRef", "tx-9"}}));
    ASSERT_TRUE(testutil::waitUntil([&] { return shown(bannerText()); }));
    // The card type is sent in small letters and shown in capitals.
    EXPECT_EQ(bannerText()->text(), "VISA (1234) Authorized $50.00");
    EXPECT_FALSE(spinnerShown());

    // Further answers for the same tab redraw the column but ask nothing.
    for (const char* note : {"one", "two", "three"})
        hold(order("o-1", seats, {{"barTabAuthRef", "tx-9"}, {"note", note}}));
    QCoreApplication::processEvents();
    // Requests seen by the server and lookups started by the column are counted separately, so a
    // lookup that was started but did not reach the server would show up too.
    EXPECT_EQ(requestsTo("/v2/creditcard/transaction/tx-9"), 1);
    EXPECT_EQ(left()->preAuthLookups(), 1);
    EXPECT_TRUE(shown(bannerText()));

    // A new reference: the spinner while it is looked up; the earlier card is gone at once.
    hold(order("o-1", seats, {{"barTabAuthRef", "tx-slow"}}));
    ASSERT_TRUE(server.waitForRequests(2));
    EXPECT_TRUE(spinnerShown());
    EXPECT_FALSE(shown(bannerText()));

    // Unknown to the server: no banner and no message.
    hold(order("o-1", seats, {{"barTabAuthRef", "tx-gone"}}));
    // The request alone is not enough, since the spinner keeps the banner visible until the 404
    // has been handled; so the wait also asks for the banner to be gone.
    ASSERT_TRUE(
        testutil::waitUntil([&] { return requestsTo("/v2/creditcard/transaction/tx-gone") == 1 && !shown(banner()); }));
    EXPECT_EQ(window->overlays().top(), nullptr);

    // Back to the first tab: a change of reference, so it is looked up again.
    hold(order("o-1", seats, {{"barTabAuthRef", "tx-9"}}));
    ASSERT_TRUE(testutil::waitUntil([&] { return shown(bannerText()); }));
    // The result of the first visit is not kept: one request for each time tx-9 became the
    // reference.
    EXPECT_EQ(requestsTo("/v2/creditcard/transaction/tx-9"), 2);
    // The four changes of reference are tx-9, tx-slow, tx-gone and tx-9 again. The three redraws
    // with another note added nothing.
    EXPECT_EQ(left()->preAuthLookups(), 4);
}

TEST_F(PaymentPageLeftTest, WithoutAnOrderTheColumnIsEmptyAndTheStripHasNoOrderId)
{
    // The split strip is filled although no order is held, so its tiles exist but none of them may
    // be marked as the current one.
    host()->state->setSplitOrders({simple("o-1", "open", 10), simple("o-2", "open", 12)});
    EXPECT_TRUE(left()->findChildren<PaymentPageOrderSeat*>().isEmpty());
    EXPECT_FALSE(shown(banner()));
    for (const char* id : {"o-1", "o-2"}) {
        auto* tile = find<SplitOrderTile>(PaymentSplitView::tileName(QString::fromLatin1(id)));
        ASSERT_NE(tile, nullptr);
        EXPECT_FALSE(tile->property("current").toBool());
    }
}

// One drawing shares its measures between lines: texts that differ in font, underline or width
// must not take each other's height.
TEST(PaymentPageTextHeights, EachTextKeepsItsOwnHeightInTheSharedMeasures)
{
    const QString name = QStringLiteral("Grilled Chicken Sandwich With Extra Cheese");
    struct Case {
        const char* what;
        Row::Text text;
        int width;
    };
    // Most cases share one name and change a single thing at a time: width, weight, size or
    // underline. A measure stored without one of these would return the height of another case.
    const QList<Case> cases{
        {"one line", {name, TextStyle{14, QFont::Normal}}, 2000},
        {"wrapped", {name, TextStyle{14, QFont::Normal}}, 120},
        {"narrower still", {name, TextStyle{14, QFont::Normal}}, 60},
        {"bold", {name, TextStyle{14, QFont::Bold}}, 120},
        {"larger", {name, TextStyle{22, QFont::Normal}}, 120},
        {"underlined", {name, TextStyle{14, QFont::Normal}, true}, 120},
        {"another text", {QStringLiteral("Fries"), TextStyle{14, QFont::Normal}}, 120},
        {"empty", {QString(), TextStyle{14, QFont::Normal}}, 120},
    };
    // One object serves all cases in both rounds. The first round fills it, and the second asks
    // again once every other text has been measured, so an entry overwritten by another would be
    // noticed.
    PaymentPageTextHeights shared;
    for (int round = 0; round < 2; ++round)
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            QFont font = c.text.style.font();
            font.setUnderline(c.text.underline);
            // An empty text takes no height. For the others the height limit of 1 << 20, over a
            // million pixels, is large enough that only the width shapes the wrapping.
            const int expected = c.text.text.isEmpty()
                                     ? 0
                                     : QFontMetrics(font)
                                           .boundingRect(QRect(0, 0, c.width, 1 << 20), Qt::TextWordWrap, c.text.text)
                                           .height();
            EXPECT_EQ(shared.of(c.text, c.width), expected);
        }
}

TEST_F(PaymentPageLeftTest, ScreenshotOfTheColumn)
{
    // Switched on before the order is held, so that d-2, which is on hold, also shows its
    // send-time text in the picture.
    showSendTime(true);
    transactions["tx-9"] = QJsonObject{{"saleAmount", 50.0}, {"cardNum", "4242"}, {"cardType", "visa"}};
    const QJsonArray modifiers{
        QJsonObject{{"id", "m-1"}, {"modifierItemID", 70}, {"quantity", 1}, {"subtotalAmount", 1.5}},
        QJsonObject{{"id", "m-2"}, {"modifierItemID", 71}, {"quantity", 1}, {"note", "crispy"}}};
    const QJsonObject combo{{"id", "c-1"}, {"menuItemID", 30}, {"quantity", 1}, {"note", "soft"}};
    // Gives a line the order's own type, bar. Without it the default "to go" of line() would put a
    // type in front of the name; d-2 goes without it so that the picture has one such prefix. The
    // argument is a copy, so the caller's object stays as it was.
    auto at = [&](QJsonObject extra) {
        extra["orderType"] = "bar";
        return extra;
    };
    // The sums fit together: 35.30 plus 3.12 tax is 38.42, and after 20.00 in cash 18.42 is left.
    hold(order(
        "o-2",
        QJsonArray{
            seat(0, QJsonArray{line("d-1", 10, 2, 10, "sent", at({{"modifierList", modifiers}})),
                               line("d-2", 11, 1, 8, "hold", {{"note", "extra sauce"}})}),
            seat(1,
                 QJsonArray{
                     line("d-3", 20, 1, 12, "new",
                          at({{"comboDetailsList", QJsonArray{combo}},
                              {"discountList", QJsonArray{QJsonObject{{"name", "Staff 10%"}, {"amount", 1.2}}}}})),
                     line("d-4", 10, 1, 0, "new", at({{"breakLine", true}})),
                     line("d-5", 30, 3, 9, "new", at({{"usingMembershipPrice", true}, {"originalPrice", 2.5}}))},
                 {{"name", "Mei"}})},
        {{"orderType", "bar"},
         {"tableName", "B2"},
         {"note", "Birthday - bring the cake out last"},
         {"barTabAuthRef", "tx-9"},
         {"subtotalAmount", 35.3},
         {"totalAmount", 38.42},
         {"paidAmount", 20.0},
         {"balanceAmount", 18.42},
         {"taxList", QJsonArray{QJsonObject{{"name", "Sales tax"}, {"amount", 3.12}}}},
         {"paymentList", QJsonArray{QJsonObject{{"paymentType", "cash"}, {"paidAmount", 20.0}}}}}));
    // The held order o-2 is the middle one of three in the same group, so the strip has a
    // neighbour on either side of it.
    host()->state->setSplitOrders(
        {simple("o-1", "paid", 20, {{"orderGroupParent", "A-17"}, {"orderGroupSequenceNumber", 1}}),
         simple("o-2", "open", 38.42, {{"orderGroupParent", "A-17"}, {"orderGroupSequenceNumber", 2}}),
         simple("o-3", "open", 14.1, {{"orderGroupParent", "A-17"}, {"orderGroupSequenceNumber", 3}})});
    // The banner's text comes with the server's answer; a picture taken earlier could catch the
    // spinner instead.
    ASSERT_TRUE(testutil::waitUntil([&] { return shown(bannerText()); }));
    screenshot(QStringLiteral("payment_page_left_order"));
}

}  // namespace
