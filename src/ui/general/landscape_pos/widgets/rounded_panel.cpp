/*
 * Paints a rectangle with a chosen set of rounded corners as three plain bands plus one quarter
 * disc per rounded corner. The widget only passes its own rectangle and stored look to the static
 * paint(), which other painting code can call directly.
 */
#include "ui/general/landscape_pos/widgets/rounded_panel.h"

#include <algorithm>

#include <QPainter>

RoundedPanel::RoundedPanel(QColor color, int radius, int corners, QWidget* parent)
    : QWidget(parent), m_color(std::move(color)), m_radius(radius), m_corners(corners)
{
}

void RoundedPanel::paint(QPainter& p, const QRect& area, int radius, int corners, const QColor& color)
{
    // The radius is limited to half the shorter side: for an area of 100 by 40, a radius of 30
    // becomes 20 and the middle band has no height left.
    const int r = std::clamp(radius, 0, std::min(area.width(), area.height()) / 2);
    if (r == 0 || corners == 0) {
        p.fillRect(area, color);
        return;
    }
    const auto rounded = [&](Corner c) { return (corners & c) != 0; };
    const int l = area.left(), t = area.top(), w = area.width(), h = area.height();
    // Computed from the width and height because QRect::right() and bottom() lie one pixel inside
    // the edge.
    const int right = l + w - r, bottom = t + h - r;
    // Top and bottom bands between the rounded corners, the middle whole.
    p.fillRect(
        QRect(l + (rounded(TopLeft) ? r : 0), t, w - (rounded(TopLeft) ? r : 0) - (rounded(TopRight) ? r : 0), r),
        color);
    p.fillRect(QRect(l, t + r, w, h - 2 * r), color);
    p.fillRect(QRect(l + (rounded(BottomLeft) ? r : 0), bottom,
                     w - (rounded(BottomLeft) ? r : 0) - (rounded(BottomRight) ? r : 0), r),
               color);
    // Saved and restored so that the caller's pen, brush and render hints survive.
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    // Quarter discs; angles in sixteenths of a degree, counter-clockwise from three o'clock.
    if (rounded(TopLeft)) p.drawPie(QRect(l, t, 2 * r, 2 * r), 90 * 16, 90 * 16);
    // drawPie() takes the square of the whole disc, 2r wide; starting at right - r, it ends on the
    // area's edge.
    if (rounded(TopRight)) p.drawPie(QRect(right - r, t, 2 * r, 2 * r), 0, 90 * 16);
    if (rounded(BottomLeft)) p.drawPie(QRect(l, bottom - r, 2 * r, 2 * r), 180 * 16, 90 * 16);
    if (rounded(BottomRight)) p.drawPie(QRect(right - r, bottom - r, 2 * r, 2 * r), 270 * 16, 90 * 16);
    p.restore();
}

void RoundedPanel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    paint(p, rect(), m_radius, m_corners, m_color);
}
