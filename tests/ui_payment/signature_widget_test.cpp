/*
 * Checks the signature pad at two levels. The first tests put points straight into a controller,
 * decode the PNG it exports and look at single pixels; the later ones send mouse events to the pad
 * in a window and read the same controller. The geometry is shared throughout: the image is the
 * box around all points plus 3 on each side, so a point at the box's left or top edge lands at
 * coordinate 3.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QVBoxLayout>

#include "ui/controls_fixture.h"
#include "ui/shared_widgets/signature_widget.h"
#include "utils/screen_scaling.h"

namespace {

using Strokes = QList<QList<QPointF>>;

// A missing export becomes a null image, so callers can test `isNull()` or compare the size
// without unpacking the optional.
QImage decoded(const std::optional<QByteArray>& png)
{
    return png ? QImage::fromData(*png, "PNG") : QImage();
}

// The position must lie inside the image, as QImage gives no usable pixel outside it.
int alphaAt(const QImage& image, int x, int y)
{
    return qAlpha(image.pixel(x, y));
}

// Export of strokes put straight into a controller.
struct ExportCase {
    const char* name;
    Strokes strokes;
    QSize size;
};

class SignatureExportTest : public ::testing::TestWithParam<ExportCase> {};

TEST_P(SignatureExportTest, ImageCoversTheStrokesWidenedByTheStrokeWidth)
{
    const ExportCase c = GetParam();
    SignatureController controller;
    // The flag is true for the first point of each stroke only; that is what keeps two strokes
    // from being joined into one.
    for (const auto& stroke : c.strokes)
        for (qsizetype i = 0; i < stroke.size(); ++i) controller.addPoint(stroke[i], i == 0);

    const QImage image = decoded(controller.toPngBytes());
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), c.size);
    EXPECT_TRUE(image.hasAlphaChannel());
    // The ink reaches about 1.5 from the points while the margin is 3, so the corners stay
    // transparent for all these shapes.
    for (const QPoint corner : {QPoint(0, 0), QPoint(image.width() - 1, 0), QPoint(0, image.height() - 1),
                                QPoint(image.width() - 1, image.height() - 1)})
        EXPECT_EQ(alphaAt(image, corner.x(), corner.y()), 0) << "corner " << corner.x() << "," << corner.y();
    // Ink where the first stroke begins: the middle of its first segment, or the dot itself.
    double minX = c.strokes[0][0].x(), minY = c.strokes[0][0].y();
    for (const auto& stroke : c.strokes)
        for (const QPointF& q : stroke) {
            minX = std::min(minX, q.x());
            minY = std::min(minY, q.y());
        }
    const QList<QPointF>& stroke = c.strokes[0];
    const QPointF begin = stroke.size() > 1 ? (stroke[0] + stroke[1]) / 2 : stroke[0];
    const QPointF first = begin - QPointF(minX, minY) + QPointF(3, 3);
    const QRgb ink = image.pixel(int(first.x()), int(first.y()));
    // Not compared with 255, since the ink may cover the pixel only in part when the point falls
    // between pixels.
    EXPECT_GT(qAlpha(ink), 128);
    // No channel can be negative, so a sum of 0 means that all three are 0.
    EXPECT_EQ(qRed(ink) + qGreen(ink) + qBlue(ink), 0) << "strokes are black";
}

// The expected sizes are the extent plus 6. A dot has no extent and gives 6 by 6; "two strokes"
// spans x 5 to 60 and y 40 to 90, which gives 61 by 56.
INSTANTIATE_TEST_SUITE_P(
    Shapes, SignatureExportTest,
    ::testing::Values(ExportCase{"dot", {{QPointF(100, 50)}}, QSize(6, 6)},
                      ExportCase{"horizontal", {{QPointF(10, 20), QPointF(110, 20)}}, QSize(106, 6)},
                      // Whole part of the widened box: 50.2 + 6 and 80.4 + 6.
                      ExportCase{
                          "fractional", {{QPointF(0.5, 0.5), QPointF(50.7, 30.2), QPointF(20, 80.9)}}, QSize(56, 86)},
                      ExportCase{"two strokes", {{QPointF(40, 40), QPointF(60, 45)}, {QPointF(5, 90)}}, QSize(61, 56)}),
    [](const ::testing::TestParamInfo<ExportCase>& info) {
        std::string name = info.param.name;
        // GoogleTest does not accept spaces in the names of parameterized tests, so "two strokes"
        // becomes "two_strokes".
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

TEST(SignatureControllerTest, StrokesHaveButtEnds)
{
    SignatureController controller;
    controller.addPoint(QPointF(10, 20), true);
    controller.addPoint(QPointF(110, 20), false);
    const QImage image = decoded(controller.toPngBytes());
    ASSERT_EQ(image.size(), QSize(106, 6));
    // The line's y of 20 is also the top of the box, so it lands on 3 in the image.
    const int middle = 3;
    EXPECT_EQ(alphaAt(image, 50, middle), 255);
    // The ends at x 10 and 110 land on 3 and 103, so pixels 3 and 102 are the first and last
    // inside the line.
    EXPECT_EQ(alphaAt(image, 3, middle), 255) << "the line starts at its first point";
    EXPECT_EQ(alphaAt(image, 102, middle), 255) << "and runs to its last";
    // Square or round ends would reach 1.5 past the points.
    EXPECT_EQ(alphaAt(image, 1, middle), 0);
    // A longer end would run on from 103 to 104.5 and so touch this pixel.
    EXPECT_EQ(alphaAt(image, 104, middle), 0);
    // 3 wide about the line: rows 2 to 4 hold ink, rows 0 and 5 none.
    EXPECT_EQ(alphaAt(image, 50, 0), 0);
    EXPECT_EQ(alphaAt(image, 50, 5), 0);
}

TEST(SignatureControllerTest, EmptyPadGivesNoImageAndClearEmptiesIt)
{
    SignatureController controller;
    EXPECT_TRUE(controller.isEmpty());
    EXPECT_FALSE(controller.toPngBytes().has_value());

    // Counts from here on: the point gives one signal and the clearing a second.
    QSignalSpy changed(&controller, &SignatureController::changed);
    controller.addPoint(QPointF(1, 1), true);
    EXPECT_FALSE(controller.isEmpty());
    EXPECT_EQ(changed.count(), 1);
    controller.clear();
    EXPECT_TRUE(controller.isEmpty());
    EXPECT_EQ(changed.count(), 2);
    EXPECT_FALSE(controller.toPngBytes().has_value());
}

// The pad on a counter POS window, drawn on with the mouse.
class SignatureWidgetTest : public ControlsTest {
protected:
    void SetUp() override
    {
        ControlsTest::SetUp();
        // With no delay and no duration the pad has its full size once `open()` has run the
        // events. The setting is static, so it must be made before the widget is built and undone
        // in TearDown.
        SignatureWidget::setGrowTimingsForTesting(0, 0);
    }
    void TearDown() override
    {
        SignatureWidget::setGrowTimingsForTesting(-1, -1);
        ControlsTest::TearDown();
    }

    // Call it once per test, since it installs a layout on the page. The page becomes the widget's
    // parent, while the controller stays with the fixture so that tests can read the strokes
    // directly. The stretches above and below centre the pad, and the white ground makes black
    // strokes visible in screenshots.
    SignatureWidget* open()
    {
        auto* page = window->findChild<QWidget*>(QStringLiteral("HomePage"));
        page->setStyleSheet(QStringLiteral("#HomePage{background:white;}"));
        auto* column = new QVBoxLayout(page);
        column->addStretch(1);
        widget = new SignatureWidget(context(), &controller, page);
        column->addWidget(widget, 0, Qt::AlignHCenter);
        column->addStretch(1);
        page->show();
        widget->show();
        QCoreApplication::processEvents();
        return widget;
    }
    // Needs `open()` first, because `widget` is null until then.
    QWidget* pad() const { return widget->findChild<QWidget*>(QStringLiteral("SignaturePad")); }

    static void send(QWidget* to, QEvent::Type type, QPointF at, Qt::MouseButtons held)
    {
        // Follows Qt's convention: a move names no button as its cause and only reports those
        // held.
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, at, to->mapToGlobal(at), button, held, Qt::NoModifier);
        QCoreApplication::sendEvent(to, &event);
    }
    // A finger put down at the first point, moved through the others and lifted.
    void draw(const QList<QPointF>& points) const
    {
        // The list must not be empty. A single point gives a press and a release at the same
        // place, which is how a dot is made.
        QWidget* on = pad();
        send(on, QEvent::MouseButtonPress, points.first(), Qt::LeftButton);
        for (qsizetype i = 1; i < points.size(); ++i) send(on, QEvent::MouseMove, points[i], Qt::LeftButton);
        send(on, QEvent::MouseButtonRelease, points.last(), Qt::NoButton);
        QCoreApplication::processEvents();
    }

    SignatureController controller;
    SignatureWidget* widget = nullptr;
};

TEST_F(SignatureWidgetTest, PadSitsInsideTheAreaAtFullSize)
{
    open();
    const QSize full(qRound(ScreenScaling::w(724)), qRound(ScreenScaling::h(180)));
    EXPECT_EQ(widget->padFullSize(), full);
    EXPECT_EQ(pad()->size(), full);
    EXPECT_EQ(pad()->x(), qRound(ScreenScaling::w(50)));
    // The pad's 724 plus 50 on either side make 824 in design units.
    EXPECT_EQ(widget->width(), qRound(ScreenScaling::w(824)));
    screenshot(QStringLiteral("signature_empty"));
}

TEST_F(SignatureWidgetTest, PadGrowsFromNothingAfterItIsShown)
{
    // Replaces the zero timings from SetUp, and has to come before `open()` to act on this widget.
    SignatureWidget::setGrowTimingsForTesting(30, 150);
    open();
    EXPECT_EQ(pad()->size(), QSize(0, 0)) << "nothing before the delay";
    const QSize full = widget->padFullSize();
    bool grew = false;
    ASSERT_TRUE(testutil::waitUntil(
        [&] {
            // Remembers that a width between nothing and full was seen. The final size alone would
            // also pass if the pad had jumped there without growing.
            grew = grew || (pad()->width() > 0 && pad()->width() < full.width());
            return pad()->size() == full && grew;
        },
        3000));
    EXPECT_EQ(pad()->geometry(), QRect(QPoint(qRound(ScreenScaling::w(50)), 0), full)) << "it ends in its place";
}

TEST_F(SignatureWidgetTest, OneDotAndOneStrokeExport)
{
    open();
    QSignalSpy changed(&controller, &SignatureController::changed);
    draw({QPointF(200, 90)});
    EXPECT_FALSE(controller.isEmpty());
    // A lower bound only: how many signals a press and a release give together is left open.
    EXPECT_GE(changed.count(), 1) << "the page learns the pad holds a point";
    EXPECT_EQ(decoded(controller.toPngBytes()).size(), QSize(6, 6));

    controller.clear();
    // A move beyond the pad is not part of the signature.
    draw({QPointF(20, 30), QPointF(70, 30), QPointF(120, 30), QPointF(120, 5000)});
    ASSERT_EQ(controller.strokes().size(), 1);
    const QImage image = decoded(controller.toPngBytes());
    // The points run from x 20 to 120 at one height, hence 106 by 6. Had the point at y 5000 been
    // kept, the image would be 4976 high.
    EXPECT_EQ(image.size(), QSize(106, 6));
    // Pixel 53 stands for x 70, the middle point of the stroke.
    EXPECT_EQ(alphaAt(image, 53, 3), 255);
    EXPECT_EQ(alphaAt(image, 0, 0), 0);
    screenshot(QStringLiteral("signature_drawn"));
}

TEST_F(SignatureWidgetTest, ClearControlEmptiesThePad)
{
    open();
    draw({QPointF(30, 40), QPointF(300, 120), QPointF(500, 60)});
    draw({QPointF(520, 100), QPointF(600, 140)});
    ASSERT_EQ(controller.strokes().size(), 2);
    // Created after the drawing, so it counts the clearing alone: one signal, though two strokes
    // go.
    QSignalSpy changed(&controller, &SignatureController::changed);
    ASSERT_TRUE(tap(widget, QStringLiteral("SignatureClearButton")));
    EXPECT_TRUE(controller.isEmpty());
    EXPECT_EQ(changed.count(), 1) << "the page's Done goes back to disabled";
    EXPECT_FALSE(controller.toPngBytes().has_value());
}

TEST_F(SignatureWidgetTest, ASignatureIsNeverLogged)
{
    open();
    // Static because a Qt message handler is a plain function pointer: its lambda can capture
    // nothing, but it can reach a static. The list outlives the test and is therefore emptied
    // first.
    static QStringList lines;
    lines.clear();
    // Installed after `open()`, so messages from building the window do not count. Drawing, export
    // and clearing all happen while it listens.
    const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext&, const QString& message) { lines.append(message); });
    draw({QPointF(30, 40), QPointF(300, 120)});
    const auto png = controller.toPngBytes();
    ASSERT_TRUE(tap(widget, QStringLiteral("SignatureClearButton")));
    qInstallMessageHandler(previous);
    ASSERT_TRUE(png.has_value());
    EXPECT_TRUE(lines.isEmpty()) << lines.join(QLatin1Char('\n')).toStdString();
}

}  // namespace
