/*
 * Paints a tilted box with two borders and a centred column of texts. The base class does all the
 * drawing; a subclass supplies the design box, the lines and, through `stampColour()`, the ink.
 * Sizes are kept in design units and scaled at each paint, and the column is measured in one pass
 * before a second pass draws it.
 */
#include "ui/general/landscape_pos/widgets/order_preview/order_stamps.h"

#include <algorithm>

#include <QFontMetricsF>
#include <QPainter>

#include "ui/kit/palette.h"
#include "ui/kit/scale.h"
#include "ui/kit/theme.h"

namespace {

constexpr double kOuterBorder = 3;
constexpr double kGap = 4;  // between the two borders
constexpr double kInnerBorder = 1;
constexpr double kSidePadding = 8;
constexpr double kEndPadding = 4;
constexpr double kRule = 2;

QFont stampFont(double designPx)
{
    QFont f;
    // Qt takes only pixel sizes above zero, so a very small scale still gives 1.
    f.setPixelSize(std::max(1, qRound(kit::spf(designPx))));
    f.setWeight(QFont::DemiBold);
    return f;
}

}  // namespace

OrderStamp::OrderStamp(QSizeF box, double angle, double opacity, QList<Line> lines, QWidget* parent)
    : QWidget(parent), m_box(box), m_angle(angle), m_opacity(std::clamp(opacity, 0.0, 1.0)), m_lines(std::move(lines))
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
}

QColor OrderStamp::colour() const
{
    return stampColour();
}

void OrderStamp::paintEvent(QPaintEvent*)
{
    // An invisible stamp returns before any painter is opened, so stamps kept in place at opacity
    // 0 cost almost nothing.
    if (m_opacity <= 0) return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setOpacity(m_opacity);
    // Moving the origin first makes the turn go round the widget's centre; from here on
    // coordinates are relative to it, which is why the box starts at minus half its size.
    p.translate(QRectF(rect()).center());
    p.rotate(m_angle);

    const QColor ink = stampColour();
    const QSizeF size(kit::rf(m_box.width()), kit::rf(m_box.height()));
    const QRectF outer(-size.width() / 2, -size.height() / 2, size.width(), size.height());
    const double outerPen = kit::rf(kOuterBorder);
    const double innerPen = std::max(1.0, kit::rf(kInnerBorder));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(ink, outerPen));
    // A pen is centred on its path, so the path is inset by half the pen to keep the stroke inside
    // the box. At scale 1 a 160 x 100 box has its inner border 3 + 4 = 7 in from each edge, and
    // the texts get 160 - 2 * (7 + 1 + 8) = 128 of width.
    p.drawRect(outer.adjusted(outerPen / 2, outerPen / 2, -outerPen / 2, -outerPen / 2));
    const double innerAt = outerPen + kit::rf(kGap);
    const QRectF inner = outer.adjusted(innerAt, innerAt, -innerAt, -innerAt);
    p.setPen(QPen(ink, innerPen));
    p.drawRect(inner.adjusted(innerPen / 2, innerPen / 2, -innerPen / 2, -innerPen / 2));

    // The column of texts, centred in the space inside the inner border.
    const QRectF space = inner.adjusted(innerPen + kit::rf(kSidePadding), innerPen + kit::rf(kEndPadding),
                                        -innerPen - kit::rf(kSidePadding), -innerPen - kit::rf(kEndPadding));
    struct Placed {
        QFont font;
        double height;
    };
    QList<Placed> placed;
    double total = 0;
    for (const Line& line : m_lines) {
        QFont f = stampFont(line.size);
        if (line.shrinkToFit) {
            const double wide = QFontMetricsF(f).horizontalAdvance(line.text);
            // Scales the font by the ratio of room to text: size 16 measuring 200 in a space of
            // 128 gives 10.24, cut to 10. Cutting rather than rounding keeps the size from going
            // up past the fit, and the test for zero guards the division.
            if (wide > space.width() && wide > 0)
                f.setPixelSize(std::max(1, int(f.pixelSize() * space.width() / wide)));
        }
        // Taken after any shrinking, so a smaller font also takes a lower row; the font's own
        // height is the minimum.
        const double height = std::max(QFontMetricsF(f).height(), f.pixelSize() * line.lineHeight);
        placed.append({f, height});
        total += height + (line.ruleAbove ? kit::rf(kRule) : 0);
    }
    // The full height has to be known before the first line can be placed. Rows of 48 and 18 with
    // a rule of 2 make 68, so drawing starts 34 above the centre.
    double y = space.center().y() - total / 2;
    p.setPen(ink);
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        if (m_lines[i].ruleAbove) {
            p.fillRect(QRectF(space.left(), y, space.width(), kit::rf(kRule)), ink);
            // Must advance by the same amount the first pass added to `total`, or the column would
            // no longer be centred.
            y += kit::rf(kRule);
        }
        p.setFont(placed[i].font);
        p.drawText(QRectF(space.left(), y, space.width(), placed[i].height), Qt::AlignCenter, m_lines[i].text);
        y += placed[i].height;
    }
}

PaidStamp::PaidStamp(double angle, double opacity, QWidget* parent)
    : OrderStamp({140, 100}, angle, opacity,
                 {{QStringLiteral("PAID"), 40, 1.2}, {QStringLiteral("Thank You"), 18, 1, true}}, parent)
{
    setObjectName(QStringLiteral("PaidStamp"));
}

QColor PaidStamp::stampColour() const
{
    // Read from the theme on each call, so a repaint picks up the colour of the theme then
    // current.
    return currentTheme().primary;
}

namespace {
QList<OrderStamp::Line> voidLines(const std::optional<QString>& reason)
{
    QList<OrderStamp::Line> lines{{QStringLiteral("VOID"), 40, 1.2}};
    // A missing and an empty reason are treated alike, so no rule is drawn with nothing under it.
    // The reason can have any length, hence the shrinking.
    if (reason && !reason->isEmpty()) lines.append({*reason, 16, 1, true, true});
    return lines;
}
}  // namespace

VoidStamp::VoidStamp(double angle, double opacity, const std::optional<QString>& voidReason, QWidget* parent)
    : OrderStamp({160, 100}, angle, opacity, voidLines(voidReason), parent)
{
    setObjectName(QStringLiteral("VoidStamp"));
}

QColor VoidStamp::stampColour() const
{
    return kit::sendTimeRed;
}

CombinedStamp::CombinedStamp(double angle, double opacity, const QString& text, QWidget* parent)
    : OrderStamp({200, 100}, angle, opacity, {{QStringLiteral("COMBINED"), 28, 1.2}, {text, 14, 1, true}}, parent)
{
    setObjectName(QStringLiteral("CombinedStamp"));
}

QColor CombinedStamp::stampColour() const
{
    return kit::grey600;
}
