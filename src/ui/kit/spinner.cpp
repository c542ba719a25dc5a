/*
 * Draws two concentric rings of two arcs each, turning in opposite directions from one shared
 * angle. A timer advances the angle and asks for a repaint; it stops on hide, and the next show
 * goes on from the last angle.
 */
#include "ui/kit/spinner.h"

#include <QPainter>
#include <QTimer>

namespace {
constexpr int kRingWidth = 4;
constexpr int kFrameMs = 33;
}  // namespace

Spinner::Spinner(QWidget* parent, int diameter) : QWidget(parent), m_diameter(diameter), m_timer(new QTimer(this))
{
    setObjectName(QStringLiteral("Spinner"));
    setFixedSize(diameter, diameter);
    connect(m_timer, &QTimer::timeout, this, [this] {
        // Steps of 12 degrees every 33 ms make a full turn in 30 ticks, about one second.
        m_angle = (m_angle + 12) % 360;
        update();
    });
}

void Spinner::setColor(const QColor& color)
{
    m_color = color;
    update();
}

void Spinner::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPen pen(m_color, kRingWidth, Qt::SolidLine, Qt::RoundCap);
    p.setPen(pen);
    const QRectF outer =
        QRectF(rect()).adjusted(kRingWidth / 2.0, kRingWidth / 2.0, -kRingWidth / 2.0, -kRingWidth / 2.0);
    // drawArc() counts in sixteenths of a degree, counter-clockwise when positive, so the negated
    // angle turns this ring clockwise.
    p.drawArc(outer, -m_angle * 16, 100 * 16);
    p.drawArc(outer, (180 - m_angle) * 16, 100 * 16);
    const QRectF inner = outer.adjusted(kRingWidth * 2, kRingWidth * 2, -kRingWidth * 2, -kRingWidth * 2);
    p.drawArc(inner, m_angle * 16, 100 * 16);
    p.drawArc(inner, (180 + m_angle) * 16, 100 * 16);
}

void Spinner::showEvent(QShowEvent*)
{
    m_timer->start(kFrameMs);
}
void Spinner::hideEvent(QHideEvent*)
{
    m_timer->stop();
}
