#pragma once

#include <QAbstractButton>
#include <QPainter>
#include <QStringList>

#include "ui/general/portrait_pos/widgets/handpos_look.h"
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
        m_filled = filled;
        update();
    }
    bool isFilled() const { return m_filled; }

    void setLines(QStringList lines)
    {
        m_lines = std::move(lines);
        setText(m_lines.join(QLatin1Char('\n')));
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QColor primary = currentTheme().primary;
        p.setPen(QPen(m_filled ? primary : kit::grey300, 1));
        p.setBrush(m_filled ? primary : kit::white);
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), handpos::px(8), handpos::px(8));
        p.setPen(m_filled ? kit::white : kit::black87);
        QFont f = font();
        f.setBold(true);
        f.setPixelSize(handpos::sp(handpos::dpText(m_lines.size() > 1 ? 12 : 14)));
        p.setFont(f);
        p.drawText(rect().adjusted(handpos::px(4), 0, -handpos::px(4), 0), Qt::AlignCenter, text());
    }

private:
    QStringList m_lines;
    bool m_filled;
};

