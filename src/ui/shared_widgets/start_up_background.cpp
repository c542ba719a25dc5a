#include "ui/shared_widgets/start_up_background.h"

#include <QPainter>
#include <QPixmap>

#include "platform/assets.h"

namespace StartUpBackground {

void paint(QPainter& painter, const QRect& area)
{
    static const QPixmap image(assetPath(QStringLiteral("images/starter-image.jpg")));
    static QPixmap scaled;
    if (image.isNull()) {
        painter.fillRect(area, QColor(0x3a, 0x24, 0x16));
    } else {
        if (scaled.size() != image.size().scaled(area.size(), Qt::KeepAspectRatioByExpanding))
            scaled = image.scaled(area.size(), Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
        // Cover: centred, the overflow cut off.
        painter.drawPixmap(area.x() - (scaled.width() - area.width()) / 2, area.y() - (scaled.height() - area.height()) / 2,
                           scaled);
    }
    painter.fillRect(area, QColor(0, 0, 0, 128));
}

}  // namespace StartUpBackground
