/*
 * Draws one tinted icon centred in the button and runs a callback on click. The code point
 * constructor turns its glyph into an asset and hands over to the other one, so painting knows
 * assets only. Padding enlarges the size hint but not the icon.
 */
#include "ui/general/landscape_pos/widgets/glyph_button.h"

#include <QPainter>

#include "ui/kit/icons.h"

GlyphButton::GlyphButton(int codePoint, int iconSize, std::function<void()> action, QWidget* parent)
    : GlyphButton(icons::korGlyphAsset(codePoint), iconSize, std::move(action), parent)
{
}

GlyphButton::GlyphButton(QString asset, int iconSize, std::function<void()> action, QWidget* parent)
    : QAbstractButton(parent), m_asset(std::move(asset)), m_iconSize(iconSize)
{
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
    // An empty callback gets no connection, because calling an empty std::function throws.
    if (action) connect(this, &QAbstractButton::clicked, this, [action = std::move(action)] { action(); });
}

void GlyphButton::setColor(const QColor& color)
{
    m_color = color;
    update();
}

void GlyphButton::setPadding(int horizontal, int vertical)
{
    m_padX = horizontal;
    m_padY = vertical;
    updateGeometry();
}

void GlyphButton::setTurned(bool turned)
{
    if (m_turned == turned) return;
    m_turned = turned;
    update();
}

QSize GlyphButton::sizeHint() const
{
    return {m_iconSize + 2 * m_padX, m_iconSize + 2 * m_padY};
}

void GlyphButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QPixmap icon = icons::tinted(m_asset, m_iconSize, m_color);
    const QRect box((width() - m_iconSize) / 2, (height() - m_iconSize) / 2, m_iconSize, m_iconSize);
    if (m_turned) {
        // QRectF gives the true centre: for a 24 px box at x 10 it is 22, while QRect's rounds to
        // 21 and would shift the turned icon by two pixels.
        p.translate(QRectF(box).center());
        p.rotate(180);
        p.translate(-QRectF(box).center());
    }
    p.drawPixmap(box, icon);
}
