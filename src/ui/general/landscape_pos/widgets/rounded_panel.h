#pragma once

// A panel of one colour with rounded corners, painted rather than styled: a style sheet on a
// panel restyles every widget inside it, and one large antialiased shape costs more to fill than
// the square parts and four small corners.

#include <QColor>
#include <QWidget>

class QPainter;

class RoundedPanel : public QWidget {
public:
    enum Corner { TopLeft = 1, TopRight = 2, BottomLeft = 4, BottomRight = 8, AllCorners = 15 };

    RoundedPanel(QColor color, int radius, int corners = AllCorners, QWidget* parent = nullptr);

    // Fills `area` with `color`, the `corners` rounded by `radius`.
    static void paint(QPainter& painter, const QRect& area, int radius, int corners, const QColor& color);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_color;
    int m_radius;
    int m_corners;
};
