/*
 * Carries the closing, sizing and placement that overlays share: an answer leaves through
 * finished(), a new anchor is announced through placementChanged(), and anchoredGeometry() is
 * plain arithmetic on its arguments.
 */
#include "ui/kit/overlay.h"

#include <algorithm>

#include <QLayout>
#include <QVBoxLayout>

#include "ui/kit/palette.h"
#include "ui/kit/style.h"

Overlay::Overlay(const PageContext& context, QWidget* parent) : Page(context, parent), m_barrier(kit::black54) {}

void Overlay::finishWith(RouteResult result)
{
    if (m_finished) return;
    // Set before the signal, so a slot that closes the overlay again during delivery stops at the
    // check above.
    m_finished = true;
    emit finished(result);
}

QSize Overlay::sizeForWidth(int width) const
{
    if (!layout()) return {width, 0};
    const int height = layout()->hasHeightForWidth() ? layout()->heightForWidth(width) : layout()->sizeHint().height();
    return {width, height};
}

void Overlay::setAnchor(const QRect& anchor)
{
    if (anchor == m_anchor) return;
    m_anchor = anchor;
    emit placementChanged();
}

QRect Overlay::anchoredGeometry(QSize size, const QRect& anchor, const QRect& bounds)
{
    // Bounding the size first keeps the upper limits passed to std::clamp from falling under the
    // lower ones, which it requires.
    size = size.boundedTo(bounds.size());
    const int below = anchor.top() + anchor.height();
    const int roomBelow = bounds.top() + bounds.height() - below;
    const int roomAbove = anchor.top() - bounds.top();
    int y = below;
    // With bounds 600 high from 0, an anchor at 500 of height 40 leaves 60 below and 500 above: a
    // 200-high overlay starts at 300.
    if (size.height() > roomBelow && roomAbove > roomBelow) y = anchor.top() - size.height();
    const int x = std::clamp(anchor.left(), bounds.left(), bounds.left() + bounds.width() - size.width());
    y = std::clamp(y, bounds.top(), bounds.top() + bounds.height() - size.height());
    return {QPoint(x, y), size};
}

QVBoxLayout* Overlay::cardColumn(const QMargins& margins, std::optional<int> spacing)
{
    setKind(this, "card");
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(margins);
    if (spacing) column->setSpacing(*spacing);
    return column;
}
