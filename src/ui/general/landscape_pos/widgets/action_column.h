#pragma once

// The narrow column of icon buttons beside an order list (order entry, payment): a scroll area
// without bars over a body whose buttons stack from the top, and the look of one button.

#include <functional>
#include <memory>

#include <QColor>
#include <QList>
#include <QString>

#include <QFont>
#include <QPixmap>
#include <QRect>

#include "ui/shared_widgets/buttons.h"

class QTextLayout;
class QVBoxLayout;
class QWidget;

namespace action_column {

// Adds the scroll area ("<prefix>Scroll") and its body ("<prefix>Buttons") to `outer`; returns the
// body's column, which ends in a stretch so buttons go in before it.
QVBoxLayout* build(QWidget* owner, QVBoxLayout* outer, const QString& prefix);

struct ButtonLook {
    int glyph = 0;    // a KorIcons glyph, used when there is no SVG
    QString svgPath;  // an asset path, or empty
    QString label;
    QColor colour;  // icon and caption
    double iconSize = 24;
    bool enabled = true;
    bool showXIcon = false;
};

// A white button 72 wide and 73.8 high, the icon over a caption that wraps in the column.
KORIconTextButton* button(const ButtonLook& look, std::function<void()> action, QWidget* parent);

// The same button painted whole, one widget where the other is three (the box, the icon and the
// caption labels): the icon and the caption stand where the box's centred column puts them, and
// the caption is measured once for every button that shows it. Its caption is the button's text().
class PaintedButton : public StackedButton {
    Q_OBJECT
public:
    PaintedButton(const ButtonLook& look, std::function<void()> action, QWidget* parent);

    QRect iconRect() const { return m_iconRect; }
    QRect captionRect() const { return m_captionRect; }
    QFont captionFont() const { return m_captionFont; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap m_icon;
    QFont m_captionFont;
    QColor m_captionColour;
    QRect m_iconRect;
    QRect m_captionRect;
    std::shared_ptr<const QTextLayout> m_caption;  // laid out once for every button showing it
    qreal m_captionTop = 0;                        // the lines' top in the caption's box
    bool m_captionClipped = false;
};

// Takes the old buttons out; they are deleted once the current event (perhaps their own press)
// has been handled.
void clear(QList<QWidget*>& widgets);

}  // namespace action_column
