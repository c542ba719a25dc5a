// The payment page's parts that draw themselves instead of holding a widget per piece: the cash
// view's number pad and the scrolling box of the order column and the tender row.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>

#include "ui/general/landscape_pos/pages/payment_page/widgets/cash_keypad.h"
#include "ui/general/landscape_pos/widgets/action_column.h"
#include "ui/kit/palette.h"
#include "ui/kit/scale.h"
#include "ui/shared_widgets/payment_scroll_box.h"
#include "ui_payment/cash_keys.h"

namespace {

// ---- the number pad ----

NumberKeyGridLook padLook()
{
    NumberKeyGridLook look;
    look.keyWidth = 82;
    look.keyHeight = 82;
    look.digit.padding = 4;
    look.backspace.padding = 4;
    return look;
}

struct PadHost {
    QWidget window;
    CashKeypad* pad;
    QList<VirtualNumberKey> pressed;

    explicit PadHost(int width = 0)
    {
        pad = new CashKeypad(
            NumberKeyGrid::moneyRows(), [this](const VirtualNumberKey& k) { pressed.append(k); }, padLook(), &window);
        pad->resize(width > 0 ? width : pad->sizeHint().width(), pad->sizeHint().height());
        window.resize(pad->size());
        window.show();
        QCoreApplication::processEvents();
    }
};

TEST(CashKeypad, EveryKeySitsInItsCellAndATapHandsThatKey)
{
    PadHost host;
    EXPECT_EQ(host.pad->sizeHint(), QSize(3 * 90, 4 * 90)) << "as a grid of the same keys";
    const QStringList order{"1", "2", "3", "4", "5", "6", "7", "8", "9", "00", "0", "<"};
    for (int i = 0; i < order.size(); ++i) {
        SCOPED_TRACE(order[i].toStdString());
        const VirtualNumberKey key = cashkeys::keyOf(order[i]);
        const QRect box = host.pad->keyRect(key);
        EXPECT_EQ(box, QRect((i % 3) * 90, (i / 3) * 90, 90, 90));
        EXPECT_EQ(host.pad->keyAt(box.center()), key);
        host.pressed.clear();
        QTest::mouseClick(host.pad, Qt::LeftButton, {}, box.center());
        EXPECT_EQ(host.pressed, QList<VirtualNumberKey>{key});
    }
    EXPECT_TRUE(host.pad->keyRect(VirtualNumberKey::action(VirtualNumberKeyAction::enter)).isEmpty()) << "no such key";
}

TEST(CashKeypad, APressCountsOnlyWhenReleasedOverTheSameKey)
{
    PadHost host;
    const QPoint one = host.pad->keyRect(cashkeys::keyOf("1")).center();
    const QPoint two = host.pad->keyRect(cashkeys::keyOf("2")).center();
    struct Case {
        const char* what;
        QPoint release;
        QList<VirtualNumberKey> handed;
    };
    const QList<Case> cases{
        {"released on it", one, {cashkeys::keyOf("1")}},
        {"slid to another key", two, {}},
        {"slid off the pad", QPoint(host.pad->width() + 20, one.y()), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        host.pressed.clear();
        QTest::mousePress(host.pad, Qt::LeftButton, {}, one);
        EXPECT_EQ(host.pad->downKey(), cashkeys::keyOf("1")) << "drawn down while held";
        QMouseEvent move(QEvent::MouseMove, c.release, host.pad->mapToGlobal(c.release), Qt::NoButton, Qt::LeftButton,
                         {});
        QApplication::sendEvent(host.pad, &move);
        QTest::mouseRelease(host.pad, Qt::LeftButton, {}, c.release);
        EXPECT_EQ(host.pressed, c.handed);
        EXPECT_EQ(host.pad->downKey(), std::nullopt);
    }
}

TEST(CashKeypad, GivenLessRoomTheKeysMoveCloserAndStayTappable)
{
    PadHost host(260);
    int lastCentre = -1;
    for (const char* text : {"1", "2", "3"}) {
        SCOPED_TRACE(text);
        const QRect box = host.pad->keyRect(cashkeys::keyOf(text));
        EXPECT_EQ(box.size(), QSize(90, 90)) << "keys keep their size";
        EXPECT_GT(box.center().x(), lastCentre);
        EXPECT_LT(box.center().x(), host.pad->width());
        lastCentre = box.center().x();
        host.pressed.clear();
        QTest::mouseClick(host.pad, Qt::LeftButton, {}, box.center());
        EXPECT_EQ(host.pressed, QList<VirtualNumberKey>{cashkeys::keyOf(text)});
    }
}

// ---- the scrolling box ----

// A box of 200 x 300 over a body whose column holds blocks of the given heights.
// The pads share their key pictures while their look stays the same: a pad of another look draws
// its own keys, and a press shows the pressed picture only on the key held.
TEST(CashKeypad, EachLookDrawsItsOwnKeysAndAPressOnlyItsKey)
{
    NumberKeyGridLook other = padLook();
    other.digit.backgroundColor = QColor(200, 30, 30);
    other.digit.textColor = QColor(10, 10, 10);
    auto shot = [](const NumberKeyGridLook& look) {
        QWidget window;
        auto* pad = new CashKeypad(NumberKeyGrid::moneyRows(), {}, look, &window);
        pad->resize(pad->sizeHint());
        window.resize(pad->size());
        window.show();
        QCoreApplication::processEvents();
        return pad->grab().toImage();
    };
    const QImage first = shot(padLook());
    const QImage tinted = shot(other);
    const QImage again = shot(padLook());
    EXPECT_NE(first, tinted) << "another look, other keys";
    EXPECT_EQ(first, again) << "the first look's keys as they were";

    PadHost host;
    const QRect five = host.pad->keyRect(cashkeys::keyOf("5"));
    const QRect six = host.pad->keyRect(cashkeys::keyOf("6"));
    QTest::mousePress(host.pad, Qt::LeftButton, {}, five.center());
    const QImage held = host.pad->grab().toImage();
    EXPECT_NE(held.copy(five), first.copy(five)) << "the held key drawn pressed";
    EXPECT_EQ(held.copy(six), first.copy(six)) << "the others as at rest";
    QTest::mouseRelease(host.pad, Qt::LeftButton, {}, five.center());
    EXPECT_EQ(host.pad->grab().toImage(), first);
}

struct BoxHost {
    QWidget window;
    PaymentScrollBox* box;
    QWidget* body;
    QVBoxLayout* column;

    BoxHost(Qt::Orientation orientation, const QList<int>& blocks)
    {
        box = new PaymentScrollBox(orientation, &window);
        box->setGeometry(0, 0, 200, 300);
        body = new QWidget;
        column = new QVBoxLayout(body);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        for (int height : blocks) add(height);
        column->addStretch(1);
        box->setWidget(body);
        window.resize(200, 300);
        window.show();
        QCoreApplication::processEvents();
    }
    void add(int height)
    {
        auto* block = new QWidget;
        block->setFixedHeight(height);
        column->insertWidget(column->count() > 0 ? column->count() - 1 : 0, block);
    }
    void wheel(int notches)
    {
        const QPointF at(50, 50);
        QWheelEvent event(at, box->mapToGlobal(at), QPoint(), QPoint(0, -120 * notches), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(box, &event);
    }
};

TEST(PaymentScrollBox, TheBodyFillsTheBoxAndTheBarComesOnlyWithOverflow)
{
    struct Case {
        const char* what;
        QList<int> blocks;
        bool bar;
        QSize body;
        int maxOffset;
    };
    const int bar = PaymentScrollBox::barThickness();
    const QList<Case> cases{
        {"short body: stretched to the box", {100}, false, {200, 300}, 0},
        {"exactly the box", {150, 150}, false, {200, 300}, 0},
        {"taller body: the bar takes its room", {400, 250}, true, {200 - bar, 650}, 350},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BoxHost host(Qt::Vertical, c.blocks);
        EXPECT_EQ(host.box->barShown(), c.bar);
        EXPECT_EQ(host.body->size(), c.body);
        EXPECT_EQ(host.box->maxOffset(), c.maxOffset);
        EXPECT_EQ(host.box->barRect().isEmpty(), !c.bar);
        EXPECT_TRUE(host.box->findChildren<QWidget*>().size() == 1 + host.body->findChildren<QWidget*>().size())
            << "the body is the box's only child: no bars, no viewport";
    }
}

TEST(PaymentScrollBox, TheWheelAndADragScrollWithinTheBody)
{
    BoxHost host(Qt::Vertical, {400, 250});
    host.wheel(1);
    EXPECT_EQ(host.box->offset(), 60) << "three steps of 20 a notch";
    EXPECT_EQ(host.body->y(), -60);
    host.wheel(10);
    EXPECT_EQ(host.box->offset(), 350) << "stops at the end";
    host.wheel(-20);
    EXPECT_EQ(host.box->offset(), 0) << "and at the top";

    // A drag on the body moves it with the finger.
    QTest::mousePress(host.box, Qt::LeftButton, {}, QPoint(50, 250));
    QMouseEvent move(QEvent::MouseMove, QPointF(50, 150), host.box->mapToGlobal(QPointF(50, 150)), Qt::NoButton,
                     Qt::LeftButton, {});
    QApplication::sendEvent(host.box, &move);
    QTest::mouseRelease(host.box, Qt::LeftButton, {}, QPoint(50, 150));
    EXPECT_EQ(host.box->offset(), 100);

    // A press on the bar's track below the handle moves a page down.
    const QRect handle = host.box->handleRect();
    ASSERT_FALSE(handle.isEmpty());
    QTest::mouseClick(host.box, Qt::LeftButton, {}, QPoint(handle.center().x(), host.box->height() - 2));
    EXPECT_EQ(host.box->offset(), 350);
    EXPECT_EQ(host.box->handleRect().bottom(), host.box->height() - 1) << "the handle at the end of the track";
}

TEST(PaymentScrollBox, AGrowingBodyIsRefittedAndANewBodyReplacesTheOld)
{
    BoxHost host(Qt::Vertical, {200});
    EXPECT_FALSE(host.box->barShown());
    host.add(300);
    ASSERT_TRUE(testutil::waitUntil([&] { return host.box->barShown(); }));
    EXPECT_EQ(host.body->height(), 500);
    host.wheel(10);
    EXPECT_EQ(host.box->offset(), 200);

    // A shorter body: the old one is deleted and the offset comes back within the new one.
    QPointer<QWidget> old(host.body);
    auto* shorter = new QWidget;
    shorter->setMinimumHeight(350);
    host.box->setWidget(shorter);
    EXPECT_TRUE(old.isNull());
    EXPECT_EQ(host.box->widget(), shorter);
    EXPECT_EQ(host.box->offset(), 50);
    EXPECT_EQ(shorter->y(), -50);
}

TEST(PaymentScrollBox, ARowScrollsSidewaysWithItsBarUnderIt)
{
    PaymentScrollBox box(Qt::Horizontal);
    box.resize(300, 100);
    auto* row = new QWidget;
    row->setMinimumSize(500, 40);
    box.setWidget(row);
    box.show();
    QCoreApplication::processEvents();
    ASSERT_TRUE(box.barShown());
    EXPECT_EQ(row->size(), QSize(500, 100 - PaymentScrollBox::barThickness()));
    EXPECT_EQ(box.barRect(), QRect(0, 100 - PaymentScrollBox::barThickness(), 300, PaymentScrollBox::barThickness()));
    box.setOffset(1000);
    EXPECT_EQ(box.offset(), 200);
    EXPECT_EQ(row->x(), -200);
}

// The bar as one antialiased handle on its track would draw it, for handles long and short, down
// a column and along a row (the handle's ends are all that blend).
TEST(PaymentScrollBox, TheHandleLooksAsOneRoundedHandleDrawnWhole)
{
    struct Case {
        const char* what;
        Qt::Orientation orientation;
        int body;
        int offset;
    };
    const QList<Case> cases{
        {"a long handle at the top", Qt::Vertical, 450, 0},
        {"a long handle part way down", Qt::Vertical, 520, 77},
        {"the shortest handle, at the bottom", Qt::Vertical, 20000, 1 << 20},
        {"a row's handle part way along", Qt::Horizontal, 700, 123},
        {"a row's short handle", Qt::Horizontal, 30000, 4000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const bool vertical = c.orientation == Qt::Vertical;
        PaymentScrollBox box(c.orientation);
        box.resize(vertical ? QSize(200, 300) : QSize(300, 100));
        auto* body = new QWidget;
        body->setMinimumSize(vertical ? QSize(10, c.body) : QSize(c.body, 10));
        box.setWidget(body);
        box.show();
        QCoreApplication::processEvents();
        ASSERT_TRUE(box.barShown());
        box.setOffset(c.offset);
        body->hide();  // the bar alone
        const QImage painted = box.grab().toImage();

        QImage whole = painted.copy();
        {
            QPainter p(&whole);
            p.fillRect(box.barRect(), kit::grey100);
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(Qt::NoPen);
            p.setBrush(kit::grey400);
            const int margin = std::max(1, kit::w(2));
            const int radius = std::max(1, kit::w(3));
            p.drawRoundedRect(QRectF(box.handleRect().adjusted(margin, margin, -margin, -margin)), radius, radius);
        }
        EXPECT_EQ(painted, whole);
    }
}

// ---- the action buttons ----

struct DrawnCaption : QWidget {
    using QWidget::QWidget;
    QRect box;
    QImage ground;
    QFont font;
    QColor colour;
    QString text;
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.drawImage(0, 0, ground);
        p.setFont(font);
        p.setPen(colour);
        p.drawText(box, Qt::AlignCenter | Qt::TextWordWrap | Qt::TextForceLeftToRight, text);
    }
};

// A caption laid out once is drawn as drawText draws it in its box: one line, two lines, a word
// wider than the box (in a font small enough for it), and the same caption on a second button.
TEST(ActionButton, TheCaptionLooksAsDrawTextDrawsItInItsBox)
{
    // Enabled buttons only: a disabled box takes its colours from the caption's, so the ground
    // drawn without a caption would differ.
    const QStringList labels{"Print", "Tax Exempt", "Unassign Reservation", "Extraordinarily", "Tax Exempt"};
    for (const QString& label : labels) {
        SCOPED_TRACE(label.toStdString());
        action_column::ButtonLook look;
        look.glyph = 0xF2BF;
        look.label = label;
        look.colour = QColor(20, 90, 60);
        look.iconSize = 32;
        QWidget window;
        auto* button = new action_column::PaintedButton(look, {}, &window);
        // Away from the window's corner, where the pointer of a window without one is taken to be:
        // no hover tint on either button.
        button->setGeometry(QRect(QPoint(200, 200), button->sizeHint()));
        window.resize(400, 400);
        window.show();
        QCoreApplication::processEvents();
        const QImage painted = button->grab().toImage();

        // The same caption drawn by drawText over the button drawn without it.
        DrawnCaption drawn(&window);
        drawn.box = button->captionRect();
        ASSERT_FALSE(drawn.box.isEmpty());
        // The ground: the same button with its caption (and icon) in a colour that draws nothing.
        action_column::ButtonLook unseen = look;
        unseen.colour = QColor(0, 0, 0, 0);
        auto* bare = new action_column::PaintedButton(unseen, {}, &window);
        bare->setGeometry(button->geometry());
        bare->show();
        QCoreApplication::processEvents();
        drawn.ground = bare->grab().toImage();
        bare->hide();
        // In the caption's own font: one word wider than the box takes a smaller one.
        drawn.font = button->captionFont();
        for (const QString& word : label.split(QLatin1Char(' ')))
            EXPECT_LE(QFontMetrics(drawn.font).horizontalAdvance(word), drawn.box.width()) << word.toStdString();
        drawn.colour = look.colour;
        drawn.text = look.label;
        drawn.setGeometry(button->geometry());
        drawn.show();
        QCoreApplication::processEvents();
        const QImage reference = drawn.grab().toImage();
        EXPECT_EQ(painted.copy(drawn.box), reference.copy(drawn.box));
    }
}

}  // namespace
