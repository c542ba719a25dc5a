// The invoice carousel of the handheld payment page: the checks' orders read together, a failed
// read leaving the carousel as it was, pages made as they come into view while swipes and tabs
// still lock and show the right check, and the tab strip panned by a finger.

#include <gtest/gtest.h>

#include <QApplication>
#include <QJsonArray>
#include <QScrollBar>
#include <QTest>

#include "payment_page_fixture.h"
#include "ui/general/portrait_pos/pages/payment_page/payment_tile.h"
#include "ui/general/portrait_pos/widgets/payment_info_details.h"
#include "ui/shared_widgets/payment_scroll_box.h"

using namespace handheldordertest;

namespace {

class InvoiceCarouselTest : public PaymentPageTest {
protected:
    // A split group of that many checks, check i worth 10 × i; each is answered with its order
    // when read or locked, unless a test routes it otherwise.
    void splitInto(int checks)
    {
        QJsonArray list;
        docs.clear();
        for (int i = 1; i <= checks; ++i) {
            const QByteArray id = "s-" + QByteArray::number(i);
            docs.append(check(id.constData(), "open", 10.0 * i,
                              {{"orderGroupID", "g-1"}, {"orderGroupParent", "12"}, {"orderGroupSequenceNumber", i}}));
            route("GET /api/order/" + id, json(docs.last()));
            route("GET /api/order/lock/" + id, json(docs.last()));
            list.append(simpleOrder(id.constData(), "open"));
        }
        route("GET /v2/order/split/g-1", json(list));
    }
    // The total drawn on the carousel's page at that place, empty while the page is not made.
    QString totalOn(PortraitPosPaymentPage* p, int index) const
    {
        QWidget* page = p->carousel()->pageAt(index);
        auto* details = page ? page->findChild<PaymentInfoDetails*>() : nullptr;
        return details && !details->rows().isEmpty() ? details->rows().last().second : QString();
    }
    QList<int> madePages(PortraitPosPaymentPage* p) const
    {
        QList<int> made;
        for (int i = 0; i < p->carousel()->count(); ++i)
            if (p->carousel()->pageAt(i)) made << i;
        return made;
    }
    // The tabs as the first of them is first painted: their places, whether each is shown, and
    // the strip's width and reach then.
    struct FirstTabPaint : QObject {
        QList<QRect> places;
        QList<bool> shown;
        int stripWidth = 0;
        int reach = -1;
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            if (event->type() != QEvent::Paint || !places.isEmpty() ||
                !watched->objectName().startsWith(QLatin1String("PaymentPageSuborder-")))
                return false;
            for (QObject* sibling : watched->parent()->children())
                if (sibling->objectName().startsWith(QLatin1String("PaymentPageSuborder-"))) {
                    places << static_cast<QWidget*>(sibling)->geometry();
                    shown << static_cast<QWidget*>(sibling)->isVisible();
                }
            QObject* up = watched->parent();
            while (up && up->objectName() != QLatin1String("PaymentPageSuborders")) up = up->parent();
            if (auto* strip = qobject_cast<PaymentScrollBox*>(up)) {
                stripWidth = strip->width();
                reach = strip->maxOffset();
            }
            return false;
        }
    };
    // The payment opened on the first check, up to the first paint of a tab.
    bool openWatching(FirstTabPaint& watch)
    {
        qApp->installEventFilter(&watch);
        auto* p = openPayment(docs[0]);
        const bool painted = p && testutil::waitUntil([&] { return !watch.places.isEmpty(); });
        qApp->removeEventFilter(&watch);
        return painted;
    }
    // PaymentTile has no meta-object of its own: found as the button it is.
    PaymentTile* tab(int i) const
    {
        return static_cast<PaymentTile*>(
            find<QAbstractButton>(QStringLiteral("PaymentPageSuborder-") + QString::number(i)));
    }
    QString heldId() const
    {
        const OrderPtr held = window->container().read(takingOrderProvider);
        return held ? held->id : QString();
    }
    QList<QJsonObject> docs;
};

TEST_F(InvoiceCarouselTest, TheChecksAreReadAtOnceAndShownWhenAllHaveArrived)
{
    splitInto(3);
    // The second check's order never comes: the others are asked for all the same, the first
    // by its lock, which answers with it.
    route("GET /api/order/s-2", Answer::hang());
    auto* p = openPayment(docs[0]);
    ASSERT_NE(p, nullptr);
    ASSERT_TRUE(testutil::waitUntil([&] {
        return requestsTo("GET /api/order/lock/s-1") >= 1 && requestsTo("GET /api/order/s-2") >= 1 &&
               requestsTo("GET /api/order/s-3") >= 1;
    })) << requestLog();
    settle();
    EXPECT_EQ(requestsTo("GET /api/order/s-1"), 0) << requestLog();
    EXPECT_TRUE(p->info()->carouselOrders().isEmpty());
    EXPECT_EQ(p->carousel()->count(), 0);
}

TEST_F(InvoiceCarouselTest, AFirstCheckWhoseLockIsRefusedIsReadAsTheOthers)
{
    splitInto(3);
    route("GET /api/order/lock/s-1", Answer::json(500, "{}"));
    auto* p = openPayment(docs[0]);
    ASSERT_NE(p, nullptr);
    ASSERT_TRUE(testutil::waitUntil([&] { return p->info()->carouselOrders().size() == 3; })) << requestLog();
    EXPECT_EQ(requestsTo("GET /api/order/lock/s-1"), 1);
    EXPECT_EQ(requestsTo("GET /api/order/s-1"), 1);
    EXPECT_EQ(p->info()->carouselOrders()[0].id, "s-1");
    EXPECT_EQ(totalOn(p, 0), "$10.00");
}

TEST_F(InvoiceCarouselTest, AFailedReadLeavesTheCarouselAsItWasUntilTheHeldOrderChanges)
{
    splitInto(3);
    route("GET /api/order/s-2", Answer::json(500, "{}"));
    auto* p = openPayment(docs[0]);
    ASSERT_NE(p, nullptr);
    // Read on entry and again once the first check's lock is answered.
    ASSERT_TRUE(testutil::waitUntil([&] { return requestsTo("GET /api/order/s-2") >= 2; })) << requestLog();
    ASSERT_TRUE(testutil::waitUntil([&] { return requestsTo("GET /api/order/s-3") >= 2; })) << requestLog();
    settle();
    EXPECT_TRUE(p->info()->carouselOrders().isEmpty());
    EXPECT_FALSE(find(QStringLiteral("PaymentPageSuborders"))->isVisible());

    route("GET /api/order/s-2", json(docs[1]));
    QJsonObject tipped = docs[0];
    tipped["tipsAmount"] = 1.5;
    hold(tipped);
    ASSERT_TRUE(testutil::waitUntil([&] { return p->info()->carouselOrders().size() == 3; })) << requestLog();
    EXPECT_EQ(p->info()->carouselOrders()[1].id, "s-2");
    EXPECT_TRUE(find(QStringLiteral("PaymentPageSuborders"))->isVisible());
}

TEST_F(InvoiceCarouselTest, LocksOfChecksAsReadReadNoCheckAgain)
{
    splitInto(3);
    auto* p = openPayment(docs[0]);
    ASSERT_NE(p, nullptr);
    ASSERT_TRUE(testutil::waitUntil([&] { return p->info()->carouselOrders().size() == 3; }));
    ASSERT_TRUE(testutil::waitUntil([&] { return requestsTo("GET /api/order/lock/s-1") == 1 && heldId() == "s-1"; }));
    settle();
    const auto reads = [&] {
        return QList<int>{requestsTo("GET /api/order/s-1"), requestsTo("GET /api/order/s-2"),
                          requestsTo("GET /api/order/s-3")};
    };
    // The page's own lock of the first check was that check's read.
    EXPECT_EQ(reads(), (QList<int>{0, 1, 1})) << requestLog();

    // A tab's lock holds another check: still nothing read.
    ASSERT_TRUE(click(QStringLiteral("PaymentPageSuborder-2")));
    ASSERT_TRUE(testutil::waitUntil([&] { return heldId() == "s-3" && fieldText() == "$ 30.00"; })) << requestLog();
    settle();
    EXPECT_EQ(reads(), (QList<int>{0, 1, 1})) << requestLog();
    EXPECT_EQ(requestsTo("GET /api/order/lock/s-3"), 1) << "a tap locks its check once";
    EXPECT_EQ(p->info()->carouselOrders().size(), 3);

    // A change of the held check itself (a tip) still reads the checks from the server.
    QJsonObject tipped = docs[2];
    tipped["tipsAmount"] = 1.5;
    hold(tipped);
    ASSERT_TRUE(testutil::waitUntil([&] { return reads() == QList<int>{1, 2, 2}; })) << requestLog();
}

TEST_F(InvoiceCarouselTest, TheCarouselKeepsToTheHeldCheckUntilItIsMoved)
{
    splitInto(3);
    // The page's lock of the first check is answered after the checks were read.
    route("GET /api/order/lock/s-1", json(docs[0]).after(300));
    auto* p = openPayment(docs[1]);
    ASSERT_NE(p, nullptr);
    ASSERT_TRUE(testutil::waitUntil([&] { return p->info()->carouselOrders().size() == 3; }));
    ASSERT_TRUE(testutil::waitUntil([&] { return heldId() == "s-1"; })) << requestLog();
    settle();
    // Shown, highlighted and held agree: the tenders pay at once.
    EXPECT_EQ(p->carousel()->current(), 0);
    EXPECT_EQ(p->info()->currentInvoiceIndex(), 0);
    EXPECT_TRUE(tab(0)->isFilled());
    EXPECT_FALSE(tab(1)->isFilled());
    EXPECT_EQ(fieldText(), "$ 10.00");
    EXPECT_EQ(requestsTo("GET /api/order/lock/s-2"), 0);
}

TEST_F(InvoiceCarouselTest, PagesAreMadeAsTheyComeIntoViewAndShowTheirCheck)
{
    splitInto(5);
    auto* p = openPayment(docs[0]);
    ASSERT_NE(p, nullptr);
    ASSERT_TRUE(testutil::waitUntil([&] { return p->info()->carouselOrders().size() == 5; }));
    ASSERT_TRUE(testutil::waitUntil([&] { return heldId() == "s-1"; }));
    settle();
    // The first check and its neighbour, nothing further.
    EXPECT_EQ(madePages(p), (QList<int>{0, 1}));
    EXPECT_EQ(totalOn(p, 0), "$10.00");

    // A swipe to the left slides to the second check, which is locked once it has arrived.
    PaymentInvoiceCarousel* carousel = p->carousel();
    const QPoint middle = carousel->rect().center();
    QTest::mousePress(carousel, Qt::LeftButton, {}, middle);
    QTest::mouseRelease(carousel, Qt::LeftButton, {}, middle - QPoint(carousel->width() / 3, 0));
    ASSERT_TRUE(testutil::waitUntil([&] { return requestsTo("GET /api/order/lock/s-2") >= 1; })) << requestLog();
    ASSERT_TRUE(testutil::waitUntil([&] { return heldId() == "s-2" && fieldText() == "$ 20.00"; }));
    settle();
    EXPECT_EQ(carousel->current(), 1);
    EXPECT_EQ(carousel->pageAt(1)->geometry(), carousel->rect());
    EXPECT_EQ(madePages(p), (QList<int>{0, 1, 2}));
    EXPECT_EQ(totalOn(p, 1), "$20.00");
    EXPECT_EQ(totalOn(p, 2), "$30.00");
    // The highlight follows the page.
    for (int i = 0; i < 5; ++i) {
        ASSERT_NE(tab(i), nullptr) << i;
        EXPECT_EQ(tab(i)->isFilled(), i == 1) << i;
    }
    screenshot(QStringLiteral("handheld_payment_swiped"));

    // A tab far off jumps there: its page is made with its own check.
    ASSERT_TRUE(click(QStringLiteral("PaymentPageSuborder-4")));
    ASSERT_TRUE(testutil::waitUntil([&] { return heldId() == "s-5" && fieldText() == "$ 50.00"; })) << requestLog();
    settle();
    EXPECT_EQ(carousel->current(), 4);
    EXPECT_EQ(carousel->pageAt(4)->geometry(), carousel->rect());
    EXPECT_EQ(totalOn(p, 4), "$50.00");
    EXPECT_EQ(totalOn(p, 3), "$40.00");
    EXPECT_TRUE(tab(4)->isFilled());
    EXPECT_FALSE(tab(1)->isFilled());
}

TEST_F(InvoiceCarouselTest, TheTabsArePaintedInTheirPlacesFromTheirFirstFrame)
{
    splitInto(5);
    FirstTabPaint watch;
    ASSERT_TRUE(openWatching(watch)) << requestLog();
    ASSERT_EQ(watch.places.size(), 5);
    for (int i = 1; i < 5; ++i)
        EXPECT_GT(watch.places[i].left(), watch.places[i - 1].right()) << "tab " << i << " overlaps the one before";
    settle();
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(tab(i)->geometry(), watch.places[i]) << "tab " << i << " moved after its first paint";
}

TEST_F(InvoiceCarouselTest, TheTabsPastTheStripsEdgeComeAfterTheFirstFrameInThePlacesTheyKeptForThem)
{
    splitInto(8);
    FirstTabPaint watch;
    ASSERT_TRUE(openWatching(watch)) << requestLog();
    ASSERT_EQ(watch.places.size(), 8);
    ASSERT_GT(watch.stripWidth, 0);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(watch.shown[i], watch.places[i].left() < watch.stripWidth)
            << "tab " << i << " at " << watch.places[i].left() << " in a strip " << watch.stripWidth << " wide";
    EXPECT_FALSE(watch.shown.last()) << "eight tabs are wider than the handheld";
    settle();
    auto* strip = find<PaymentScrollBox>(QStringLiteral("PaymentPageSuborders"));
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(strip->maxOffset(), watch.reach) << "the strip reaches as far before the late tabs are shown";
    for (int i = 0; i < 8; ++i) {
        EXPECT_TRUE(tab(i)->isVisible()) << "tab " << i;
        EXPECT_EQ(tab(i)->geometry(), watch.places[i]) << "tab " << i << " moved once shown";
    }
    screenshot(QStringLiteral("handheld_payment_tabs_eight"));
}

TEST_F(InvoiceCarouselTest, AFingerPansTheTabStripWithoutChoosingATabAndATapStillChoosesOne)
{
    splitInto(6);
    auto* p = openPayment(docs[0]);
    ASSERT_NE(p, nullptr);
    ASSERT_TRUE(testutil::waitUntil([&] { return p->info()->carouselOrders().size() == 6; }));
    ASSERT_TRUE(testutil::waitUntil([&] { return heldId() == "s-1"; }));
    settle();
    auto* strip = find<PaymentScrollBox>(QStringLiteral("PaymentPageSuborders"));
    ASSERT_NE(strip, nullptr);
    ASSERT_GT(strip->maxOffset(), 0) << "six tabs are wider than the handheld";
    // No desktop bar over the tabs' lower edge.
    EXPECT_FALSE(strip->barShown());
    EXPECT_TRUE(strip->findChildren<QScrollBar*>().isEmpty());
    EXPECT_LT(tab(0)->mapTo(strip, QPoint(0, tab(0)->height() - 1)).y(), strip->height()) << "the tabs show whole";

    // A drag that starts on the second tab moves the strip with the finger, and that tab is not
    // chosen.
    PaymentTile* second = tab(1);
    const QPoint from = second->mapToGlobal(second->rect().center());
    QTest::mousePress(second, Qt::LeftButton, {}, second->rect().center());
    for (const int dx : {5, 40, 120, 200}) {
        const QPoint at = from - QPoint(dx, 0);
        QMouseEvent move(QEvent::MouseMove, second->mapFromGlobal(at), at, Qt::NoButton, Qt::LeftButton, {});
        QApplication::sendEvent(second, &move);
    }
    QTest::mouseRelease(second, Qt::LeftButton, {}, second->mapFromGlobal(from - QPoint(200, 0)));
    settle();
    EXPECT_EQ(strip->offset(), std::min(200, strip->maxOffset()));
    EXPECT_EQ(strip->widget()->x(), -strip->offset());
    EXPECT_FALSE(second->isDown());
    EXPECT_EQ(p->info()->currentInvoiceIndex(), 0);
    EXPECT_TRUE(tab(0)->isFilled());
    EXPECT_FALSE(second->isFilled());
    EXPECT_EQ(p->carousel()->current(), 0);
    EXPECT_EQ(requestsTo("GET /api/order/lock/s-2"), 0) << requestLog();
    screenshot(QStringLiteral("handheld_payment_tabs_panned"));

    // A tap on a tab the strip brought into view chooses and locks it.
    ASSERT_TRUE(click(QStringLiteral("PaymentPageSuborder-3")));
    ASSERT_TRUE(testutil::waitUntil([&] { return heldId() == "s-4" && fieldText() == "$ 40.00"; })) << requestLog();
    EXPECT_EQ(p->carousel()->current(), 3);
    EXPECT_TRUE(tab(3)->isFilled());
    EXPECT_FALSE(tab(0)->isFilled());
    EXPECT_EQ(strip->offset(), std::min(200, strip->maxOffset())) << "a tap does not move the strip";
}

}  // namespace
