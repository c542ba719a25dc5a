#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <QImage>
#include <QPointF>
#include <QString>

class QPainter;
class QTextLayout;

// Draws one receipt for a built-in printer from top to bottom as a picture. Each receipt gets its
// own painter, so the drawing position, font scale and width factor start afresh for every
// receipt and a receipt that fails half-way leaves nothing behind for the next one.
//
// Sizes are pixels of the final picture; a font size is multiplied by `fontScale`. Texts are laid
// out once when drawn (that is where their size is known) and painted when the picture is made.
class CanvasPainter {
public:
    // A laid-out text: its width (the widest line) and height.
    struct Text {
        double width = 0;
        double height = 0;
    };

    CanvasPainter(double fontScale, double widthFactor);
    ~CanvasPainter();
    CanvasPainter(const CanvasPainter&) = delete;
    CanvasPainter& operator=(const CanvasPainter&) = delete;

    double cursorY = 0;
    const double fontScale;
    const double widthFactor;

    // Centred within widthFactor × w − margin; the position moves down by the height + 10.
    Text drawCenterText(const QString& text, double w, double margin, double fontSize = 30, int weight = 400);
    // At the position, within w − printWidth − 2x; the position stays.
    Text drawItem(const QString& text, QPointF at, double w, double fontSize = 25, int weight = 400,
                  double printWidth = 0, Qt::Alignment align = Qt::AlignLeft);
    // Ending rightMargin before the right edge; the position stays.
    Text drawRightItem(const QString& text, double w, double rightMargin, double fontSize = 25, int weight = 400);
    // A rule from left to w − right at the position; the position stays.
    void drawLine(double w, double left, double right);
    void drawImage(const QImage& image, double x, double y);
    // The value at the right margin, the label at the left margin; down by the label's height.
    Text pairedRow(const QString& value, const QString& label, double w, double left, double right,
                   double fontSize = 25, int weight = 400);

    // The picture floor(w) wide and as tall as drawn so far, white under the drawing.
    QImage picture(double w) const;
    // The picture as PNG in Base64 (standard alphabet, padded).
    QString finish(double w) const;

private:
    struct Laid {
        std::shared_ptr<QTextLayout> layout;
        Text text;
        double shift = 0;  // from the layout's left edge to its widest line's start
    };
    Laid layOut(const QString& text, double width, double fontSize, int weight, Qt::Alignment align) const;
    Text place(const Laid& laid, double x, double y);

    std::vector<std::function<void(QPainter&)>> m_ops;
};

// "Xxx": the first character upper-cased.
QString capitalised(const QString& text);
