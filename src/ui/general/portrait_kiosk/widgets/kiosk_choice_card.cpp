/*
 * Paints a large tappable card in one of two forms: a picture alone, or an icon over a label and
 * an optional detail line. The setters only store their value and ask for a repaint, and all
 * placing is worked out in paintEvent from the current size.
 */
#include "ui/general/portrait_kiosk/widgets/kiosk_choice_card.h"

#include <QPainter>

#include "ui/kit/icons.h"
#include "ui/kit/palette.h"
#include "ui/kit/scale.h"
#include "ui/kit/theme.h"

KioskChoiceCard::KioskChoiceCard(int glyph, QSize size, QWidget* parent)
    : QAbstractButton(parent), m_glyph(glyph), m_size(size)
{
    setFixedSize(size);
}

void KioskChoiceCard::setDetail(const QString& detail)
{
    m_detail = detail;
    update();
}

void KioskChoiceCard::setPicture(const QPixmap& picture)
{
    m_picture = picture;
    update();
}

void KioskChoiceCard::paintEvent(QPaintEvent*)
{
    const AppTheme& theme = currentTheme();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double radius = kit::rf(24);
    // The inset leaves room for the shadow, which is the same shape drawn 3 lower: with 6 kept
    // free below, it still ends 3 above the widget's edge.
    const QRectF card = QRectF(rect()).adjusted(4, 4, -4, -6);
    p.setPen(Qt::NoPen);
    p.setBrush(kit::black10);
    p.drawRoundedRect(card.translated(0, 3), radius, radius);  // the soft shadow
    p.setBrush(isDown() ? kit::grey200 : kit::grey100);
    p.drawRoundedRect(card, radius, radius);
    if (!m_picture.isNull()) {
        // Scales the picture to the card less 20 on each side, keeping its shape. In a card area
        // of 400 by 300, a picture of 720 by 400 is fitted into 360 by 260 and becomes 360 by 200,
        // centred.
        const QSize fitted =
            m_picture.size().scaled(card.adjusted(20, 20, -20, -20).size().toSize(), Qt::KeepAspectRatio);
        p.drawPixmap(QRectF(card.center().x() - fitted.width() / 2.0, card.center().y() - fitted.height() / 2.0,
                            fitted.width(), fitted.height()),
                     m_picture, m_picture.rect());
        return;
    }
    // A detail line moves the label up to make room: the label then spans 0.58 to 0.78 of the
    // card's height and the detail 0.78 to 0.96. The icon ends at 0.54 at the lowest, so it stays
    // clear of both.
    const double textTop = m_detail.isEmpty() ? 0.65 : 0.58;
    if (m_glyph) {
        const int icon = qRound(std::min(card.width(), card.height()) * 0.4);
        p.drawPixmap(QPointF(card.center().x() - icon / 2.0, card.top() + card.height() * 0.14),
                     icons::korGlyph(m_glyph, icon, theme.primary));
    }
    QFont font = p.font();
    // Qt refuses a pixel size of zero or less, so a very small scale is held at 1.
    font.setPixelSize(std::max(1, qRound(kit::spf(48))));
    font.setBold(true);
    p.setFont(font);
    p.setPen(theme.primary);
    p.drawText(QRectF(card.left(), card.top() + card.height() * textTop, card.width(), card.height() * 0.2),
               Qt::AlignCenter, text());
    if (!m_detail.isEmpty())
        p.drawText(
            QRectF(card.left(), card.top() + card.height() * (textTop + 0.2), card.width(), card.height() * 0.18),
            Qt::AlignCenter, m_detail);
}
