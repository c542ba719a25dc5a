/*
 * Shows a window onto one longer child widget by moving that child to a negative offset inside the
 * box. `fit()` measures the body, decides whether the bar shows and sets the body length, from
 * which `maxOffset()`, `barRect()` and `handleRect()` derive their answers. Wheel, bar and drag
 * handlers all turn their movement into an offset and pass it to `setOffset()`, which clamps it
 * and moves the body. Presses on the body's descendants are followed in `eventFilter()`, those
 * that reach the box itself in the mouse handlers, and both measure a drag from the offset held at
 * the press.
 */
#include "ui/shared_widgets/payment_scroll_box.h"

#include <algorithm>

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include "ui/kit/palette.h"
#include "ui/kit/scale.h"

namespace {

// A wheel notch moves three steps of 20, as a scroll area's bar does.
constexpr int kSingleStep = 20;

}  // namespace

PaymentScrollBox::PaymentScrollBox(Qt::Orientation orientation, QWidget* parent, bool withBar)
    : QWidget(parent), m_orientation(orientation), m_withBar(withBar)
{
}

int PaymentScrollBox::barThickness()
{
    return std::max(1, kit::w(10));
}

void PaymentScrollBox::setWidget(QWidget* body)
{
    // Setting the same body again must stop here, or the delete below would destroy the widget
    // being kept.
    if (body == m_body) return;
    delete m_body;
    m_body = body;
    if (body) {
        body->setParent(this);
        body->show();
        if (m_dragOverChildren) watchForDrags(body);
    }
    // The offset is not reset for a new body, only clamped: it starts where the old one stood, as
    // far as its length allows.
    fit();
}

void PaymentScrollBox::setDragOverChildren(bool on)
{
    // Switching off leaves the filters installed; `eventFilter()` checks this flag first and lets
    // everything through.
    m_dragOverChildren = on;
    if (on && m_body) watchForDrags(m_body);
}

void PaymentScrollBox::watchForDrags(QObject* object)
{
    // Objects that are not widgets, such as layouts, get no mouse events, so the walk skips them.
    if (!object->isWidgetType()) return;
    object->removeEventFilter(this);
    object->installEventFilter(this);
    for (QObject* child : object->children()) watchForDrags(child);
}

bool PaymentScrollBox::eventFilter(QObject* watched, QEvent* event)
{
    if (!m_dragOverChildren) return false;
    switch (event->type()) {
        case QEvent::ChildAdded:
            // Rows are often refilled: their new widgets take part as well.
            watchForDrags(static_cast<QChildEvent*>(event)->child());
            return false;
        case QEvent::MouseButtonPress: {
            auto* press = static_cast<QMouseEvent*>(event);
            // A press on the body itself is left out: a plain widget ignores it, and Qt then hands
            // it to the box's own mouse handlers.
            if (press->button() != Qt::LeftButton || watched == m_body) return false;
            m_childPressed = static_cast<QWidget*>(watched);
            // Global coordinates are needed because the child moves along with the body while it
            // is dragged; positions local to it would shift under the finger.
            m_childPressAt = press->globalPosition().toPoint();
            m_pressOffset = m_offset;
            m_childDragging = false;
            return false;
        }
        case QEvent::MouseMove: {
            auto* move = static_cast<QMouseEvent*>(event);
            if (!m_childPressed || watched != m_childPressed || !(move->buttons() & Qt::LeftButton)) return false;
            const int moved = along(move->globalPosition().toPoint() - m_childPressAt);
            if (!m_childDragging) {
                // Until the drag distance is reached the child keeps receiving its moves, so a
                // slightly shaky tap still counts as a tap.
                if (std::abs(moved) < QApplication::startDragDistance()) return false;
                m_childDragging = true;
                // The child lets go of its press as if the finger had left it: no click follows.
                const QPointF away(-QWIDGETSIZE_MAX, -QWIDGETSIZE_MAX);
                QMouseEvent release(QEvent::MouseButtonRelease, away, away, Qt::LeftButton, Qt::NoButton,
                                    move->modifiers());
                // The release sent here passes through this same filter. Without the flag it would
                // be taken for the real one: the drag would end and the child would never see the
                // release.
                m_lettingGo = true;
                QCoreApplication::sendEvent(m_childPressed, &release);
                m_lettingGo = false;
            }
            // Content follows the finger: pressed at 300 with offset 50 and moved to 260, `moved`
            // is -40 and the offset becomes 90.
            setOffset(m_pressOffset - moved);
            return true;
        }
        case QEvent::MouseButtonRelease: {
            if (m_lettingGo || !m_childPressed || watched != m_childPressed) return false;
            const bool dragged = m_childDragging;
            m_childPressed = nullptr;
            m_childDragging = false;
            // After a drag the real release is swallowed, since the child already had one; after a
            // tap it goes through and completes the click.
            return dragged;
        }
        default:
            return false;
    }
}

int PaymentScrollBox::maxOffset() const
{
    return std::max(0, m_bodyLength - along(size()));
}

void PaymentScrollBox::setOffset(int offset)
{
    offset = std::clamp(offset, 0, maxOffset());
    if (offset == m_offset) return;
    m_offset = offset;
    if (m_body) m_body->move(vertical() ? QPoint(0, -m_offset) : QPoint(-m_offset, 0));
    // Moving the body repaints the body's area by itself; only the bar, painted by the box, has to
    // be asked for.
    if (m_barShown) update(barRect());
}

void PaymentScrollBox::fit()
{
    // Measuring or placing the body can lead back here through a layout request; the flag makes
    // such a nested call return at once.
    if (m_fitting) return;
    m_fitting = true;
    const int length = along(size());
    const int across = vertical() ? width() : height();
    int wanted = 0;
    if (m_body) {
        // The largest of hint and minimums wins, and the maximum size caps it below. A body
        // without a valid hint (-1) counts as 0 here, because the minimum size is never negative.
        const QSize hint = m_body->sizeHint().expandedTo(m_body->minimumSizeHint()).expandedTo(m_body->minimumSize());
        wanted = along(hint);
        if (vertical() && m_body->hasHeightForWidth()) wanted = std::max(wanted, m_body->heightForWidth(across));
        wanted = std::min(wanted, along(m_body->maximumSize()));
    }
    m_barShown = m_withBar && m_body && wanted > length;
    // A box of 400 with a body wanting 1000 gets a bar, a body length of 1000 and a largest offset
    // of 600. If the body wants 300 it is stretched to 400 and cannot scroll.
    m_bodyLength = std::max(length, wanted);
    // This needs the new body length, so it follows it. A body that shrinks from 1000 to 700 in a
    // box of 400 pulls an offset of 600 back to 300.
    m_offset = std::clamp(m_offset, 0, maxOffset());
    if (m_body) {
        const int room = std::max(0, across - (m_barShown ? barThickness() : 0));
        m_body->setGeometry(vertical() ? QRect(0, -m_offset, room, m_bodyLength)
                                       : QRect(-m_offset, 0, m_bodyLength, room));
    }
    // The strip is repainted whether or not the bar shows, so that a bar that has just gone is
    // wiped away.
    update(QRect(vertical() ? QPoint(width() - barThickness(), 0) : QPoint(0, height() - barThickness()), size()));
    m_fitting = false;
}

QRect PaymentScrollBox::barRect() const
{
    if (!m_barShown) return {};
    const int t = barThickness();
    return vertical() ? QRect(width() - t, 0, t, height()) : QRect(0, height() - t, width(), t);
}

QRect PaymentScrollBox::handleRect() const
{
    if (!m_barShown || m_bodyLength <= 0) return {};
    const QRect bar = barRect();
    const int track = along(bar.size());
    // The handle takes the share of the track that the box takes of the body: 400 of 1000 gives
    // 160 on a track of 400. A scaled minimum of 40 keeps it easy to grab, but never longer than
    // the track. The 64-bit product avoids overflow with long bodies.
    const int handle = std::min(track, std::max(qRound(vertical() ? kit::hf(40) : kit::wf(40)),
                                                int(qint64(track) * along(size()) / m_bodyLength)));
    const int max = maxOffset();
    // The offset is mapped onto the track left free by the handle: offset 300 of 600 puts a handle
    // of 160 at 120 on a track of 400.
    const int start = max > 0 ? int(qint64(track - handle) * m_offset / max) : 0;
    return vertical() ? QRect(bar.left(), start, bar.width(), handle) : QRect(start, bar.top(), handle, bar.height());
}

bool PaymentScrollBox::event(QEvent* event)
{
    // The body's hint changed (a line added, a button more): it asks its parent for a new size.
    if (event->type() == QEvent::LayoutRequest || event->type() == QEvent::Show) fit();
    return QWidget::event(event);
}

void PaymentScrollBox::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    fit();
}

void PaymentScrollBox::wheelEvent(QWheelEvent* event)
{
    const QPoint pixels = event->pixelDelta();
    const QPoint angle = event->angleDelta();
    // The stronger of the two directions scrolls the box, whichever way the box scrolls.
    const auto stronger = [](const QPoint& p) { return std::abs(p.y()) >= std::abs(p.x()) ? p.y() : p.x(); };
    // Pixel deltas from a touchpad are used as they are. Angle deltas count 120 to a notch, so
    // with three lines a notch gives 60 pixels; multiplying before dividing keeps part notches, 40
    // giving 20.
    const int delta =
        !pixels.isNull() ? stronger(pixels) : stronger(angle) * QApplication::wheelScrollLines() * kSingleStep / 120;
    const int before = m_offset;
    setOffset(m_offset - delta);
    // At either end nothing moves and the event stays unaccepted, so a scrolling parent can take
    // it.
    event->setAccepted(m_offset != before);
}

void PaymentScrollBox::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    const QPoint at = event->position().toPoint();
    m_pressAt = at;
    m_pressOffset = m_offset;
    m_dragging = false;
    if (m_barShown && barRect().contains(at)) {
        const QRect handle = handleRect();
        if (handle.contains(at)) {
            m_drag = Drag::Handle;
        } else {
            // A press on the track moves a page towards it, as a scroll bar does.
            m_drag = Drag::None;
            const int page = along(size());
            setOffset(m_offset + (along(at) < along(handle.topLeft()) ? -page : page));
        }
    } else {
        m_drag = Drag::Body;
    }
    event->accept();
}

void PaymentScrollBox::mouseMoveEvent(QMouseEvent* event)
{
    const int moved = along(event->position().toPoint() - m_pressAt);
    if (m_drag == Drag::Body) {
        // Once the drag has begun the distance is no longer tested, so the finger can come back
        // close to where it started.
        if (!m_dragging && std::abs(moved) < QApplication::startDragDistance()) return;
        m_dragging = true;
        setOffset(m_pressOffset - moved);
    } else if (m_drag == Drag::Handle) {
        // The reverse of the mapping in `handleRect()`: with 240 pixels free and a largest offset
        // of 600, moving the handle by 24 scrolls by 60. A handle that fills the track leaves
        // nothing free, and the test avoids dividing by zero.
        const int free = along(barRect().size()) - along(handleRect().size());
        if (free > 0) setOffset(m_pressOffset + int(qint64(moved) * maxOffset() / free));
    }
}

void PaymentScrollBox::mouseReleaseEvent(QMouseEvent*)
{
    m_drag = Drag::None;
    m_dragging = false;
}

void PaymentScrollBox::paintEvent(QPaintEvent*)
{
    if (!m_barShown) return;
    QPainter p(this);
    p.fillRect(barRect(), kit::grey100);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(kit::grey400);
    const int margin = std::max(1, kit::w(2));
    const int radius = std::max(1, kit::w(3));
    const QRect handle = handleRect().adjusted(margin, margin, -margin, -margin);
    // Antialiasing a long handle whole costs a rasterised row for every pixel of its length,
    // though only its rounded ends blend: the straight part between is filled plainly, and each end
    // is a short handle of the same ends clipped to its own rows, which blends its pixels alike.
    const int cap = 2 * radius + 2;
    // Too short for two separate ends, the handle is drawn whole.
    if (along(handle.size()) < 2 * cap) {
        p.drawRoundedRect(QRectF(handle), radius, radius);
        return;
    }
    const int length = along(handle.size());
    auto part = [&](int from, int size) {
        return vertical() ? QRect(handle.left(), handle.top() + from, handle.width(), size)
                          : QRect(handle.left() + from, handle.top(), size, handle.height());
    };
    p.fillRect(part(radius, length - 2 * radius), kit::grey400);
    for (const int from : {0, length - cap}) {
        p.save();
        // With a length of 156 and a radius of 3, the plain fill covers 3 to 152 and the ends are
        // clipped to 0 to 2 and 153 to 155, so no pixel is blended twice.
        p.setClipRect(part(from == 0 ? 0 : length - radius, radius));
        p.drawRoundedRect(QRectF(part(from, cap)), radius, radius);
        p.restore();
    }
}
