#include "ui/general/landscape_pos/widgets/text_look.h"

#include <QPalette>
#include <QWidget>

#include "ui/kit/style.h"

void setTextLook(QWidget* widget, const QColor& colour, double designPx, int weight)
{
    QPalette palette = widget->palette();
    // The roles a sheet's `color` sets: labels, fields and buttons each read one of them.
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(role, colour);
    widget->setPalette(palette);
    if (designPx > 0) setTextSize(widget, designPx, weight);
}
