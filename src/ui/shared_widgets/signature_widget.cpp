/*
 * Records pen strokes, shows them and exports them as a PNG. SignaturePad turns mouse events
 * within its bounds into points on the SignatureController, whose changed signal makes the pad
 * repaint from the same stroke lists that toPngBytes() renders. SignatureWidget places the pad
 * beside its clear button and above the agreement text, and grows it from nothing when first
 * shown. The controller is passed in by the caller.
 */
#include "ui/shared_widgets/signature_widget.h"

#include <algorithm>
#include <cmath>

#include <QBuffer>
#include <QEasingCurve>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include "ui/kit/icons.h"
#include "ui/kit/palette.h"
#include "ui/kit/scale.h"
#include "ui/kit/style.h"

namespace {

constexpr double kWidth = 824;
constexpr double kAreaHeight = 210;
constexpr double kPadInset = 50;
constexpr double kPadHeight = 180;
constexpr double kScreenMargin = 300;  // the pad is never wider than the screen less this
constexpr double kClearSize = 40;
constexpr double kClearBottom = 20;
constexpr double kLineThickness = 2;
constexpr double kLineBelow = 5;
constexpr double kAgreementGap = 12;

// Shared by the whole process: a test's values apply to widgets first shown afterwards, until
// negative values restore the defaults.
int g_growDelayMs = SignatureWidget::kGrowDelayMs;
int g_growDurationMs = SignatureWidget::kGrowDurationMs;

// The one way strokes are drawn, on the pad and in the exported picture.
void paintStrokes(QPainter& p, const QList<QList<QPointF>>& strokes, double width, const QColor& colour)
{
    p.setRenderHint(QPainter::Antialiasing);
    QPen pen(colour, width, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    for (const QList<QPointF>& stroke : strokes) {
        // stroke.first() needs a point to be there; addPoint() ensures it by adding one as soon as
        // it opens a stroke. Several points at the same spot also count as a dot.
        const bool dot =
            std::all_of(stroke.cbegin(), stroke.cend(), [&](const QPointF& q) { return q == stroke.first(); });
        if (dot) {
            // A tap without a move: butt ends would leave it invisible, so it is a round dot of
            // the stroke's width.
            p.setPen(Qt::NoPen);
            p.setBrush(colour);
            const double radius = width / 2;
            p.drawEllipse(stroke.first(), radius, radius);
            continue;
        }
        // Set for each line, since a dot before it leaves the painter without a pen and with a
        // filled brush.
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        p.drawPolyline(stroke.constData(), int(stroke.size()));
    }
}

}  // namespace

bool SignatureController::isEmpty() const
{
    return m_strokes.isEmpty();
}

void SignatureController::clear()
{
    if (m_strokes.isEmpty()) return;
    m_strokes.clear();
    emit changed();
}

void SignatureController::addPoint(QPointF point, bool newStroke)
{
    // A move can arrive with no stroke to continue, such as after clear() in the middle of a drag;
    // it then opens one, as last() needs a non-empty list.
    if (newStroke || m_strokes.isEmpty()) m_strokes.append(QList<QPointF>{});
    m_strokes.last().append(point);
    emit changed();
}

std::optional<QByteArray> SignatureController::toPngBytes() const
{
    if (m_strokes.isEmpty()) return std::nullopt;
    const QPointF first = m_strokes.first().first();
    double minX = first.x(), maxX = first.x(), minY = first.y(), maxY = first.y();
    for (const QList<QPointF>& stroke : m_strokes) {
        for (const QPointF& q : stroke) {
            minX = std::min(minX, q.x());
            maxX = std::max(maxX, q.x());
            minY = std::min(minY, q.y());
            maxY = std::max(maxY, q.y());
        }
    }
    // The bounding box widened by the stroke width on every side, one pixel per logical pixel.
    const int width = int(std::floor(maxX - minX + 2 * m_strokeWidth));
    // With the default stroke width of 3, points from y 10 to 110 give 100 + 6 = 106 pixels. A
    // single dot still gives 6, so the image is not empty.
    const int height = int(std::floor(maxY - minY + 2 * m_strokeWidth));
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(kit::transparent);
    {
        // The painter has its own block so that it is finished with the image before the image is
        // saved.
        QPainter p(&image);
        // Brings the box's top left point to one stroke width from each edge: with minX 10 and
        // width 3 the shift is -7, so x 10 lands on 3.
        p.translate(m_strokeWidth - minX, m_strokeWidth - minY);
        paintStrokes(p, m_strokes, m_strokeWidth, m_strokeColour);
    }
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    // None can also mean that the encoding failed, so isEmpty() is the test for an empty pad.
    if (!image.save(&buffer, "PNG")) return std::nullopt;
    return png;
}

SignaturePad::SignaturePad(SignatureController* controller, QWidget* parent) : QWidget(parent), m_controller(controller)
{
    setObjectName(QStringLiteral("SignaturePad"));
    setAttribute(Qt::WA_TranslucentBackground, true);
    // The pad holds the controller through a QPointer: once the controller is destroyed, painting
    // and recording do nothing.
    if (m_controller) connect(m_controller, &SignatureController::changed, this, qOverload<>(&QWidget::update));
}

void SignaturePad::paintEvent(QPaintEvent*)
{
    if (!m_controller) return;
    QPainter p(this);
    paintStrokes(p, m_controller->strokes(), m_controller->strokeWidth(), m_controller->strokeColour());
}

void SignaturePad::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) record(event->position(), true);
}

void SignaturePad::mouseMoveEvent(QMouseEvent* event)
{
    // For a move event button() is NoButton, so the held button is read from buttons().
    if (event->buttons() & Qt::LeftButton) record(event->position(), false);
}

void SignaturePad::record(QPointF point, bool newStroke)
{
    // Only what lands on the pad belongs to the signature.
    if (!m_controller || !QRectF(rect()).contains(point)) return;
    // A drag that leaves the pad and returns continues its stroke, so a straight line joins the
    // last point inside to the first one back.
    m_controller->addPoint(point, newStroke);
}

void SignatureWidget::setGrowTimingsForTesting(int delayMs, int durationMs)
{
    g_growDelayMs = delayMs >= 0 ? delayMs : kGrowDelayMs;
    g_growDurationMs = durationMs >= 0 ? durationMs : kGrowDurationMs;
}

SignatureWidget::SignatureWidget(const PageContext& context, SignatureController* controller, QWidget* parent)
    : Page(context, parent), m_controller(controller)
{
    setObjectName(QStringLiteral("SignatureWidget"));
    setFixedWidth(w(kWidth));

    m_area = new QWidget(this);
    m_area->setObjectName(QStringLiteral("SignatureArea"));
    m_area->setFixedSize(w(kWidth), h(kAreaHeight));

    m_pad = new SignaturePad(controller, m_area);
    // Without a size the pad takes no input until placePad() enlarges it.
    m_pad->setGeometry(0, 0, 0, 0);

    const int clear = r(kClearSize);
    m_clear = new QPushButton(m_area);
    m_clear->setObjectName(QStringLiteral("SignatureClearButton"));
    m_clear->setFlat(true);
    m_clear->setCursor(Qt::PointingHandCursor);
    setKind(m_clear, "transparent");
    m_clear->setIcon(QIcon(icons::tinted(QStringLiteral("icons/close.svg"), clear, kit::hintGrey)));
    m_clear->setIconSize(QSize(clear, clear));
    // At scale 1 this puts the button at x 784, y 150, just right of the pad, which ends at 774.
    m_clear->setGeometry(m_area->width() - clear, m_area->height() - h(kClearBottom) - clear, clear, clear);
    connect(m_clear, &QPushButton::clicked, this, [this] {
        if (m_controller) m_controller->clear();
    });

    m_agreement = new QLabel(this);
    m_agreement->setObjectName(QStringLiteral("SignatureAgreementText"));
    m_agreement->setTextFormat(Qt::PlainText);
    m_agreement->setAlignment(Qt::AlignCenter);
    m_agreement->setText(QStringLiteral("I agree to pay above total amount according to card issue agreement"));
    QFont f = m_agreement->font();
    f.setPixelSize(std::max(1, sp(15)));
    m_agreement->setFont(f);
    setTextColour(m_agreement, kit::hintGrey);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(h(kAgreementGap));
    column->addWidget(m_area);
    column->addWidget(m_agreement);
}

QSize SignatureWidget::padFullSize() const
{
    const int screenLess = qRound(kit::screenSize().width()) - w(kScreenMargin);
    // At scale 1 the pad is 824 - 100 = 724 wide on a 1280 pixel screen, but 500 on an 800 pixel
    // one. The lower limit of 0 covers screens narrower than the margin.
    return {std::max(0, std::min(w(kWidth - 2 * kPadInset), screenLess)), h(kPadHeight)};
}

void SignatureWidget::placePad(double scale)
{
    // The pad grows from the middle of its place.
    const QSize full = padFullSize();
    const QRectF place(w(kPadInset), 0, full.width(), full.height());
    // The elastic curve swings past 1, so the pad is briefly larger than its place; only negative
    // scales are cut off.
    const QSizeF now(full.width() * std::max(0.0, scale), full.height() * std::max(0.0, scale));
    QRectF at(QPointF(), now);
    at.moveCenter(place.center());
    m_pad->setGeometry(at.toRect());
}

void SignatureWidget::showEvent(QShowEvent* event)
{
    Page::showEvent(event);
    // Showing the widget again does not replay the growth.
    if (m_shownOnce) return;
    m_shownOnce = true;
    if (g_growDelayMs == 0 && g_growDurationMs == 0) {
        placePad(1);
        return;
    }
    m_grow = new QVariantAnimation(this);
    m_grow->setStartValue(0.0);
    m_grow->setEndValue(1.0);
    m_grow->setDuration(g_growDurationMs);
    QEasingCurve curve(QEasingCurve::OutElastic);
    curve.setPeriod(0.4);
    m_grow->setEasingCurve(curve);
    connect(m_grow, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) { placePad(v.toDouble()); });
    // Settles the pad at exactly its full size once the curve has run out.
    connect(m_grow, &QVariantAnimation::finished, this, [this] { placePad(1); });
    // The animation is the timer's context object and a child of this widget, so the start is
    // dropped if the widget is destroyed during the delay.
    QTimer::singleShot(g_growDelayMs, m_grow, [grow = m_grow] { grow->start(); });
}

void SignatureWidget::paintEvent(QPaintEvent* event)
{
    Page::paintEvent(event);
    // The signature line, across the whole width just below the area.
    QPainter p(this);
    // QRect::bottom() is the last row inside, hence the 1. At scale 1, with the area at the top,
    // this is 209 + 1 + 5 = 215, and the line fills rows 213 and 214, within the gap above the
    // agreement text.
    const int bottom = m_area->geometry().bottom() + 1 + h(kLineBelow);
    const int thickness = std::max(1, h(kLineThickness));
    p.fillRect(QRect(0, bottom - thickness, width(), thickness), kit::black);
}
