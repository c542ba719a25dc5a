/*
 * Draws a button as a rounded box with its lines of text centred in it, and an icon at the left
 * when one is set. The look comes from the fill flag, the lines, the icon and the theme; a paint
 * turns them into a cache key and puts the matching picture on the screen. The setters repaint
 * just when a value differs, so they can be called freely on a refresh.
 */
#pragma once

#include <QAbstractButton>
#include <QPainter>
#include <QPixmapCache>
#include <QStaticText>
#include <QStringList>

#include "ui/general/portrait_pos/widgets/handpos_look.h"
#include "ui/kit/cached_picture.h"
#include "ui/kit/palette.h"
#include "ui/kit/theme.h"

// A tile or tab of the payment page that paints its own rounded box.
class PaymentTile : public QAbstractButton {
public:
    PaymentTile(QWidget* parent, const QString& objectName, QStringList lines, bool filled)
        : QAbstractButton(parent), m_lines(std::move(lines)), m_filled(filled)
    {
        setObjectName(objectName);
        setFocusPolicy(Qt::NoFocus);
        setCursor(Qt::PointingHandCursor);
        // The joined lines double as the button's text, which ends the cache key in picture();
        // setLines must keep both in step.
        setText(m_lines.join(QLatin1Char('\n')));
    }
    QSize sizeHint() const override { return {handpos::px(100), handpos::px(40)}; }

    void setFilled(bool filled)
    {
        if (filled == m_filled) return;
        m_filled = filled;
        update();
    }
    bool isFilled() const { return m_filled; }

    void setLines(QStringList lines)
    {
        if (lines == m_lines) return;
        m_lines = std::move(lines);
        setText(m_lines.join(QLatin1Char('\n')));
        update();
    }
    const QStringList& lines() const { return m_lines; }

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).drawPixmap(0, 0, picture()); }

private:
    // The whole tile, box and text, drawn once per look and text and kept: laying out a tile's
    // text is most of painting it, and the same tiles come back on every payment.
    QPixmap picture() const
    {
        const QColor primary = currentTheme().primary;
        QFont f = font();
        f.setBold(true);
        f.setPixelSize(handpos::sp(handpos::dpText(m_lines.size() > 1 ? 12 : 14)));
        const qreal ratio = devicePixelRatioF();
        // What the drawing depends on has to be in this key, or a tile would show a stale picture.
        // The text is appended after the arg calls, so a "%1" in it is not taken for a
        // placeholder.
        const QString key = QStringLiteral("PaymentTile|%1x%2|%3|%4|%5|%6|%7|")
                                .arg(width())
                                .arg(height())
                                .arg(m_filled ? 1 : 0)
                                .arg(primary.rgba())
                                .arg(ratio)
                                .arg(f.key())
                                .arg(icon().isNull() ? 0 : icon().cacheKey()) +
                            text();
        return kit::cachedPicture(key, size(), ratio, [&](QPainter& p) {
            p.save();
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(QPen(m_filled ? primary : kit::grey300, 1));
            p.setBrush(m_filled ? primary : kit::white);
            p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), handpos::px(8), handpos::px(8));
            p.restore();
            p.setPen(m_filled ? kit::white : kit::black87);
            p.setFont(f);
            const QRect room = rect().adjusted(handpos::px(4), 0, -handpos::px(4), 0);
            const int lineHeight = QFontMetrics(f).height();
            // Centres the block of lines: two lines of 15 in a height of 40 start at 5 and 20.
            int y = room.top() + (room.height() - lineHeight * int(m_lines.size())) / 2;
            if (!icon().isNull()) {
                // A picture at the left end of the tile; the text stays centred.
                const int side = room.height() * 3 / 5;
                p.drawPixmap(room.left() + handpos::px(12), room.top() + (room.height() - side) / 2,
                             icon().pixmap(QSize(side, side), ratio));
            }
            // A line wider than the room gets a negative offset and loses both ends here: 112 in a
            // room of 92 starts 10 too far left.
            p.setClipRect(room);
            for (const QString& line : m_lines) {
                QStaticText t(line);
                t.setTextFormat(Qt::PlainText);
                // Prepared with the drawing font, so that the size used for centring is measured
                // in it.
                t.prepare(QTransform(), f);
                p.drawStaticText(room.left() + (room.width() - qRound(t.size().width())) / 2, y, t);
                y += lineHeight;
            }
        });
    }

    QStringList m_lines;
    bool m_filled;
};
