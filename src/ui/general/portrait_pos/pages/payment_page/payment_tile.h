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
        m_laidOut.clear();
        update();
    }
    const QStringList& lines() const { return m_lines; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const QColor primary = currentTheme().primary;
        QPainter p(this);
        p.drawPixmap(0, 0, box(primary));
        p.setPen(m_filled ? kit::white : kit::black87);
        QFont f = font();
        f.setBold(true);
        f.setPixelSize(handpos::sp(handpos::dpText(m_lines.size() > 1 ? 12 : 14)));
        p.setFont(f);
        // Each line laid out once and kept: a tile is painted again whenever its row changes.
        const QRect room = rect().adjusted(handpos::px(4), 0, -handpos::px(4), 0);
        if (m_laidOut.size() != m_lines.size() || m_laidFor != qMakePair(room.width(), f)) {
            m_laidOut.clear();
            m_laidFor = qMakePair(room.width(), f);
            for (const QString& line : m_lines) {
                QStaticText t(line);
                t.setTextFormat(Qt::PlainText);
                t.setPerformanceHint(QStaticText::AggressiveCaching);
                t.prepare(QTransform(), f);
                m_laidOut.append(t);
            }
        }
        const int lineHeight = QFontMetrics(f).height();
        int y = room.top() + (room.height() - lineHeight * int(m_laidOut.size())) / 2;
        if (!icon().isNull()) {
            // A picture at the left end of the tile; the text stays centred.
            const int side = room.height() * 3 / 5;
            p.drawPixmap(room.left() + handpos::px(12), room.top() + (room.height() - side) / 2,
                         icon().pixmap(QSize(side, side), devicePixelRatioF()));
        }
        p.setClipRect(room);
        for (const QStaticText& t : m_laidOut) {
            p.drawStaticText(room.left() + (room.width() - qRound(t.size().width())) / 2, y, t);
            y += lineHeight;
        }
    }

private:
    // The rounded box without its text, drawn once per look: antialiased outlines are the costly
    // part of painting a page full of tiles.
    QPixmap box(const QColor& primary) const
    {
        const qreal ratio = devicePixelRatioF();
        const QString key = QStringLiteral("PaymentTile|%1x%2|%3|%4|%5")
                                .arg(width())
                                .arg(height())
                                .arg(m_filled ? 1 : 0)
                                .arg(primary.rgba())
                                .arg(ratio);
        return kit::cachedPicture(key, size(), ratio, [&](QPainter& p) {
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(QPen(m_filled ? primary : kit::grey300, 1));
            p.setBrush(m_filled ? primary : kit::white);
            p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), handpos::px(8), handpos::px(8));
        });
    }

    QStringList m_lines;
    bool m_filled;
    QList<QStaticText> m_laidOut;
    QPair<int, QFont> m_laidFor;
};

