/*
 * Clicks through the split strip and its view-all dialog and checks what they show and which order
 * ends up held. group() makes the short entries that the strip draws, and setGroup() puts them
 * into the page's state; the full orders a tap can load are kept apart in `orders`, filled for o-1
 * to o-3. A tap sends a lock request, and the held order changes after it. Tests must call
 * setGroup() with two or more checks before they use the strip, since there is none until then.
 */
#include <QScrollArea>

#include "payment_page_left_fixture.h"
#include "ui/kit/theme.h"

namespace {

using namespace paymentleft;

// The split strip under the order column and its view-all dialog, on checks o-1 .. o-3 of the
// group "A-17" at table T4.
class PaymentSplitViewTest : public PaymentLeftTest {
protected:
    void SetUp() override
    {
        PaymentLeftTest::SetUp();
        for (const char* id : {"o-1", "o-2", "o-3"})
            orders[id] = order(id, QJsonArray{seat(0, QJsonArray{line(QStringLiteral("d-%1").arg(id), 10, 1, 5)})});
        // o-1 is held from the start, which makes it the current check in the tests below.
        hold(orders["o-1"]);
    }
    QList<SimpleOrder> group(std::initializer_list<std::pair<const char*, const char*>> checks) const
    {
        QList<SimpleOrder> out;
        int n = 0;
        for (const auto& [id, status] : checks) {
            // The place is both the sequence number and the source of the total: the third check
            // has place 3 and a total of 9 + 3 = 12.
            const int place = ++n;  // totals $10.00, $11.00, ...
            out.append(
                simple(id, status, 9 + place, {{"orderGroupParent", "A-17"}, {"orderGroupSequenceNumber", place}}));
        }
        return out;
    }
    void setGroup(QList<SimpleOrder> orders)
    {
        // The parameter hides the fixture's `orders`, so this changes the strip and not what the
        // server can load. Running the events lets the page redraw before the caller looks at it.
        host()->state->setSplitOrders(std::move(orders));
        QCoreApplication::processEvents();
    }
    // Looked up afresh on each call, because a new group can replace the strip. A pointer kept
    // across setGroup() may be dead.
    PaymentSplitView* strip() const { return left()->findChild<PaymentSplitView*>(); }
    SplitOrderTile* tile(const QString& id) const
    {
        // Needs a strip to exist; the result is null when the check has no tile.
        return strip()->findChild<SplitOrderTile*>(PaymentSplitView::tileName(id));
    }
    QStringList tileIdsLeftToRight() const
    {
        QList<SplitOrderTile*> tiles;
        // findChildren() does not go by position on screen, so the tiles are sorted by x.
        for (auto* t : strip()->findChildren<SplitOrderTile*>()) tiles.append(t);
        std::sort(tiles.begin(), tiles.end(), [](auto* a, auto* b) { return a->x() < b->x(); });
        QStringList ids;
        // The name built from an empty id is the bare prefix; cutting off its length leaves the
        // id, such as o-1.
        for (auto* t : tiles) ids << t->objectName().mid(PaymentSplitView::tileName(QString()).size());
        return ids;
    }
    void tap(QWidget* w)
    {
        // A missing widget fails the test here and no click is sent.
        ASSERT_NE(w, nullptr);
        // A tile past the column's edge is swiped into view first, as the cashier would.
        if (auto* scroll = strip()->findChild<QScrollArea*>(); scroll && scroll->isAncestorOf(w)) {
            // Only for widgets inside the strip's scroll area; tiles and buttons of the dialog are
            // clicked where they are.
            scroll->ensureWidgetVisible(w);
            QCoreApplication::processEvents();
        }
        QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
    }
    ShowSplitOrder* openDialog()
    {
        // Gives null when there is no button or when the overlay is not this dialog, so callers
        // check the result first.
        auto* button = strip()->findChild<QAbstractButton*>(QStringLiteral("PaymentSplitViewViewAll"));
        if (!button) return nullptr;
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
        return qobject_cast<ShowSplitOrder*>(waitForOverlay(QStringLiteral("ShowSplitOrder")));
    }
    int lockRequests() const
    {
        int n = 0;
        // Counts locks of any order, so it also catches one sent for the wrong check.
        for (const auto& r : server.requests()) n += r.rawPath.startsWith("/api/order/lock/") ? 1 : 0;
        return n;
    }
    bool waitForHeld(const QString& id) const
    {
        // The held order is tested first, as there may be none while a load is under way.
        return testutil::waitUntil([&] { return heldOrder() && heldOrder()->id == id; });
    }
};

TEST_F(PaymentSplitViewTest, FewerThanTwoChecksTakeNoRoom)
{
    for (const auto& checks : {QList<SimpleOrder>{}, group({{"o-1", "open"}})}) {
        SCOPED_TRACE(checks.size());
        // Runs with no check and then with one. In both cases the test accepts either no strip or
        // a hidden one of zero height without tiles.
        setGroup(checks);
        // No strip at all until a group first has two checks; a hidden one of no height after.
        if (PaymentSplitView* s = strip()) {
            EXPECT_FALSE(s->isVisible());
            EXPECT_EQ(s->height(), 0);
            EXPECT_TRUE(s->findChildren<SplitOrderTile*>().isEmpty());
        }
    }
    setGroup(group({{"o-1", "open"}, {"o-2", "open"}}));
    ASSERT_NE(strip(), nullptr);
    EXPECT_TRUE(strip()->isVisible());
    EXPECT_EQ(strip()->height(), 250);
    // Back to a single check: the strip goes out of sight again.
    setGroup(group({{"o-1", "open"}}));
    // Here the strip must still exist, unlike before the first group, but it is hidden, flat and
    // empty.
    ASSERT_NE(strip(), nullptr);
    EXPECT_FALSE(strip()->isVisible());
    EXPECT_EQ(strip()->height(), 0);
    EXPECT_TRUE(strip()->findChildren<SplitOrderTile*>().isEmpty());
}

TEST_F(PaymentSplitViewTest, OneTilePerCheckTheCurrentHighlightedThePaidStamped)
{
    setGroup(group({{"o-1", "open"}, {"o-2", "paid"}, {"o-3", "open"}}));
    EXPECT_EQ(tileIdsLeftToRight(), (QStringList{"o-1", "o-2", "o-3"}));
    const AppTheme& look = currentTheme();
    struct Expected {
        const char* id;
        QColor ground;
        QColor text;
        double stamp;
        const char* number;
    };
    // The ground marks the current check and the stamp a paid one, each on its own: o-2 is paid
    // but not current, so it has the plain ground and a stamp at 0.7.
    const Expected expected[] = {
        {"o-1", look.primary, Qt::white, 0, "#A-17 - 1"},
        {"o-2", look.background, look.primary, 0.7, "#A-17 - 2"},
        {"o-3", look.background, look.primary, 0, "#A-17 - 3"},
    };
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.id);
        SplitOrderTile* t = tile(e.id);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->ground(), e.ground);
        EXPECT_EQ(t->textColor(), e.text);
        EXPECT_EQ(t->width(), 190);
        EXPECT_GT(t->height(), 120) << "the tile fills the band above the button";
        auto* stamp = t->findChild<SplitPaidStamp*>();
        ASSERT_NE(stamp, nullptr) << "every tile carries the stamp, invisible unless paid";
        EXPECT_DOUBLE_EQ(stamp->opacity(), e.stamp);
        ASSERT_EQ(t->lines().size(), 2);
        EXPECT_EQ(t->lines()[0].text, e.number);
        EXPECT_TRUE(t->lines()[0].bold);
        EXPECT_EQ(t->lines()[1].alignment, Qt::AlignRight);
    }
    // Third place: 9 + 3 = 12 dollars.
    EXPECT_EQ(tile("o-3")->lines()[1].text, "$12.00");
    auto* viewAll = strip()->findChild<QAbstractButton*>(QStringLiteral("PaymentSplitViewViewAll"));
    ASSERT_NE(viewAll, nullptr);
    EXPECT_EQ(viewAll->text(), "View All (3)");
    EXPECT_EQ(viewAll->width(), strip()->contentsRect().width() - 16) << "as wide as the band";
}

TEST_F(PaymentSplitViewTest, ATapOnATileLocksAndLoadsThatCheck)
{
    setGroup(group({{"o-1", "open"}, {"o-2", "paid"}, {"o-3", "open"}}));
    tap(tile("o-3"));
    ASSERT_TRUE(waitForHeld("o-3"));
    // Exactly one lock for one tap.
    EXPECT_EQ(requestsTo("/api/order/lock/o-3"), 1);
    // The strip now marks the new check as the current one.
    ASSERT_TRUE(testutil::waitUntil([&] { return tile("o-3") && tile("o-3")->property("current").toBool(); }));
    EXPECT_FALSE(tile("o-1")->property("current").toBool());
    // The current check's tile also loads it again.
    tap(tile("o-3"));
    // A second lock request shows that the tap on the current check is not ignored.
    ASSERT_TRUE(testutil::waitUntil([&] { return requestsTo("/api/order/lock/o-3") == 2; }));
}

TEST_F(PaymentSplitViewTest, TheDialogShowsEveryCheckOnItsStatusColour)
{
    QList<SimpleOrder> checks =
        group({{"o-1", "open"}, {"o-2", "paid"}, {"o-3", "sent"}, {"o-4", "void"}, {"o-5", "check"}});
    checks[1].tableName = QStringLiteral("T9");  // only the first check names the table
    setGroup(checks);
    ShowSplitOrder* dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    // T4 and not T9: the title comes from the first check, whatever the second one says.
    EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("ShowSplitOrderTitle"))->text(), "T4");
    EXPECT_TRUE(dialog->isDismissible());
    const QColor selection = currentTheme().textSelection;
    struct Expected {
        const char* id;
        QRgb ground;
        QColor text;
    };
    // The grounds are written as alpha, red, green and blue, and are read back with fromRgba(),
    // which keeps the alpha. Only the open check has dark text.
    const Expected expected[] = {
        {"o-1", 0xFFFFE600, selection}, {"o-2", 0xFF56D02B, Qt::white},
        {"o-3", 0xFFFF6B00, Qt::white}, {"o-4", 0xFF9E9E9E, Qt::white},  // no table colour for "void"
        {"o-5", 0xFF1895E7, Qt::white},
    };
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.id);
        auto* t = dialog->findChild<SplitOrderTile*>(ShowSplitOrder::tileName(e.id));
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->ground(), QColor::fromRgba(e.ground));
        EXPECT_EQ(t->textColor(), e.text);
    }
    // Four to a row.
    auto* first = dialog->findChild<SplitOrderTile*>(ShowSplitOrder::tileName("o-1"));
    auto* fourth = dialog->findChild<SplitOrderTile*>(ShowSplitOrder::tileName("o-4"));
    auto* fifth = dialog->findChild<SplitOrderTile*>(ShowSplitOrder::tileName("o-5"));
    // o-1 and o-4 share a row, and o-5 starts the next one below o-1.
    EXPECT_EQ(fourth->y(), first->y());
    EXPECT_GT(fifth->y(), first->y());
    EXPECT_EQ(fifth->x(), first->x());
    QStringList lines;
    for (const auto& l : first->lines()) lines << l.text;
    // The dialog's tile has four lines where the strip's has two, and it puts a space after the
    // "#".
    EXPECT_EQ(lines, (QStringList{"# A-17 - 1", "3:05 PM", "Anne", "$10.00"}));
    screenshot(QStringLiteral("payment_split_view_all"));
    // Closed by hand so that the dialog is not still open when the fixture is torn down.
    dialog->finish();
}

TEST_F(PaymentSplitViewTest, ChoosingInTheDialogSwitchesClosingChangesNothing)
{
    setGroup(group({{"o-1", "open"}, {"o-2", "paid"}, {"o-3", "open"}}));
    enum class Close { Glyph, Outside };
    for (Close how : {Close::Glyph, Close::Outside}) {
        SCOPED_TRACE(how == Close::Glyph ? "close glyph" : "outside");
        ShowSplitOrder* dialog = openDialog();
        ASSERT_NE(dialog, nullptr);
        QPointer<ShowSplitOrder> open(dialog);
        if (how == Close::Glyph) {
            tap(dialog->findChild<QAbstractButton*>(QStringLiteral("ShowSplitOrderClose")));
        } else {
            // A point near the corner of the dialog's parent, which lies outside the dialog
            // itself.
            QTest::mouseClick(dialog->parentWidget(), Qt::LeftButton, {}, QPoint(5, 5));
        }
        ASSERT_TRUE(testutil::waitUntil([&] { return window->overlays().top() == nullptr; }));
        // Lets events that are still queued run before the count, so a lock sent late would show
        // up.
        QCoreApplication::processEvents();
        EXPECT_EQ(lockRequests(), 0);
        EXPECT_EQ(heldOrder()->id, "o-1");
    }

    ShowSplitOrder* dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    // o-2 is paid, and a paid check can be chosen as well.
    tap(dialog->findChild<SplitOrderTile*>(ShowSplitOrder::tileName("o-2")));
    ASSERT_TRUE(waitForHeld("o-2"));
    EXPECT_EQ(window->overlays().top(), nullptr);
    EXPECT_EQ(requestsTo("/api/order/lock/o-2"), 1);
    // One lock in all, so the two closings before sent none.
    EXPECT_EQ(lockRequests(), 1);
}

TEST_F(PaymentSplitViewTest, AChoiceStillCountsWhenTheStripWasRebuiltMeanwhile)
{
    setGroup(group({{"o-1", "open"}, {"o-2", "open"}, {"o-3", "open"}}));
    ShowSplitOrder* dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    // Turns null when the strip is deleted, which is how the test knows that it is gone.
    QPointer<PaymentSplitView> before(strip());
    setGroup(group({{"o-1", "paid"}, {"o-2", "open"}, {"o-3", "open"}}));  // a refresh while the dialog is up
    // Widgets given to deleteLater() are not reliably freed by processEvents() here, so their
    // deletion is sent by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(before.isNull()) << "the strip that opened the dialog is gone";
    // The dialog was opened from the strip that is now deleted, so its answer must reach the page
    // without it.
    tap(dialog->findChild<SplitOrderTile*>(ShowSplitOrder::tileName("o-3")));
    ASSERT_TRUE(waitForHeld("o-3"));
    EXPECT_EQ(requestsTo("/api/order/lock/o-3"), 1);
}

TEST_F(PaymentSplitViewTest, ScreenshotOfTheStrip)
{
    // o-4 has no full order behind it, which is enough here because no tile is tapped.
    setGroup(group({{"o-1", "open"}, {"o-2", "paid"}, {"o-3", "open"}, {"o-4", "open"}}));
    screenshot(QStringLiteral("payment_split_strip"));
    EXPECT_TRUE(strip()->isVisible());
}

}  // namespace
