/*
 * Paints a fixed-size rounded button in the theme's primary colour and builds the matching look
 * for plain buttons. Painting and the click handler both read m_options; setDisabledLook changes
 * the flag there, keeps Qt's enabled state in step and repaints. The button reads the theme at
 * each paint, while primaryButtonLook copies the colours once into the options it returns.
 */
#include "ui/general/tablet_order/widgets/primary_color_button.h"

#include <algorithm>

#include <QPainter>

#include "ui/kit/palette.h"
#include "ui/kit/theme.h"

PrimaryColorButton::PrimaryColorButton(const QString& text, std::function<void()> onPressed, Options options,
                                       QWidget* parent)
    : QAbstractButton(parent), m_options(options)
{
    setObjectName(QStringLiteral("PrimaryColorButton"));
    setText(text);
    setFixedSize(m_options.width, m_options.height);
    setEnabled(!m_options.disabled);
    connect(this, &QAbstractButton::clicked, this, [this, onPressed = std::move(onPressed)] {
        // An empty callback is allowed: the click then does nothing.
        if (!m_options.disabled && onPressed) onPressed();
    });
}

void PrimaryColorButton::setDisabledLook(bool disabled)
{
    if (m_options.disabled == disabled) return;
    m_options.disabled = disabled;
    setEnabled(!disabled);
    update();
}

void PrimaryColorButton::paintEvent(QPaintEvent*)
{
    const QColor primary = currentTheme().primary;
    QColor face = primary, textColor = kit::white;
    std::optional<QColor> border;
    // Disabled wins over outlined, and its text stays white.
    if (m_options.disabled) {
        face = kit::grey200;
        border = kit::grey200;
    } else if (m_options.outlined) {
        face = kit::white;
        textColor = primary;
        border = primary;
    }
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(border ? QPen(*border, 1) : QPen(Qt::NoPen));
    p.setBrush(isDown() ? face.darker(110) : face);
    // The half-pixel inset keeps the 1 px border whole inside the widget.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
    QFont font = p.font();
    font.setBold(true);
    // Qt rejects a pixel size of 0, so a font size of 0.3, which rounds to 0, becomes 1.
    font.setPixelSize(std::max(1, qRound(m_options.fontSize)));
    p.setFont(font);
    p.setPen(textColor);
    p.drawText(rect(), Qt::AlignCenter, text());
}

SimpleButtonOptions primaryButtonLook(bool outlined, double fontSize, int height)
{
    SimpleButtonOptions look;
    look.backgroundColor = outlined ? kit::white : currentTheme().primary;
    look.foregroundColor = outlined ? currentTheme().primary : kit::white;
    look.borderColor = currentTheme().primary;
    look.borderRadius = 8;
    look.fontSize = fontSize;
    look.height = height;
    return look;
}
