#pragma once

// A box that scrolls one body along one direction, without Qt's scroll area: that makes a
// viewport, two bar containers and two scroll bars whether they are shown or not, and every one
// of them is restyled when the page enters the window. The box lays the body across its whole
// width (height, for a row), as long as its size hint along the other way but never shorter than
// the box, and paints a slim bar of its own while the body overflows (unless made without one).
// The wheel, a drag on the body and a drag on the bar scroll it, and so does a drag that starts on
// a child (a row of buttons on a touch screen): the child is let go of its press once the finger
// has moved, so only a tap reaches it (`setDragOverChildren(false)` leaves such drags to the child).

#include <QPointer>
#include <QWidget>

class PaymentScrollBox : public QWidget {
    Q_OBJECT
public:
    explicit PaymentScrollBox(Qt::Orientation orientation, QWidget* parent = nullptr, bool withBar = true);

    // Takes the body; the earlier one is deleted.
    void setWidget(QWidget* body);
    // Whether a drag that starts on one of the body's widgets pans the box too (on by default).
    void setDragOverChildren(bool on);
    QWidget* widget() const { return m_body; }

    // How far the body is scrolled, from 0 to maxOffset().
    int offset() const { return m_offset; }
    int maxOffset() const;
    void setOffset(int offset);
    // Whether the bar is painted (and takes its room): the body overflows a box with a bar.
    bool barShown() const { return m_barShown; }
    // The bar's thickness across the scrolling direction.
    static int barThickness();
    // The bar and its handle, in the box's coordinates; empty boxes while the bar is not shown.
    QRect barRect() const;
    QRect handleRect() const;

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool vertical() const { return m_orientation == Qt::Vertical; }
    int along(const QSize& size) const { return vertical() ? size.height() : size.width(); }
    int along(const QPoint& point) const { return vertical() ? point.y() : point.x(); }
    // Sizes and places the body for the box's size and the body's hint.
    void fit();
    // Watches the widget and its descendants for drags (with `setDragOverChildren`).
    void watchForDrags(QObject* object);

    Qt::Orientation m_orientation;
    bool m_withBar;
    QPointer<QWidget> m_body;
    int m_offset = 0;
    int m_bodyLength = 0;  // along the scrolling direction
    bool m_barShown = false;
    bool m_fitting = false;
    bool m_dragOverChildren = true;

    enum class Drag { None, Body, Handle };
    Drag m_drag = Drag::None;
    bool m_dragging = false;  // past the drag distance
    QPoint m_pressAt;
    int m_pressOffset = 0;
    // A press on a child, in global coordinates; the child's drag once it has moved far enough.
    QPointer<QWidget> m_childPressed;
    QPoint m_childPressAt;
    bool m_childDragging = false;
    bool m_lettingGo = false;
};
