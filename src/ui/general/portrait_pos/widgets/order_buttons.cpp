/*
 * Paints the two handheld buttons by hand and breaks text into a limited number of lines. Each
 * button sets its height and font once in its constructor and reads its enabled, pressed or faded
 * state afresh at each paint. Labels are cut with an ellipsis rather than wrapped.
 */
#include "ui/general/portrait_pos/widgets/order_buttons.h"

#include <algorithm>

#include <QPainter>
#include <QStringList>
#include <QTextLayout>

#include "ui/general/portrait_pos/widgets/handpos_look.h"
#include "ui/kit/handpos_order_palette.h"
#include "ui/kit/palette.h"
#include "ui/kit/style.h"
#include "ui/kit/theme.h"

using handpos::dpText;
using handpos::px;

// Lays the text out one line at a time and joins the pieces with line breaks. The loop ends early
// when the text needs fewer lines than allowed.
QString handpos::elidedLines(const QString& text, const QFont& font, int width, int lines)
{
    QTextLayout layout(text, font);
    layout.beginLayout();
    QStringList out;
    for (int i = 0; i < lines; ++i) {
        QTextLine line = layout.createLine();
        if (!line.isValid()) break;
        line.setLineWidth(width);
        // The last allowed line is handed all the remaining text, not just the part that fits;
        // otherwise nothing would be too long and no ellipsis would show the cut.
        if (i == lines - 1)
            out << QFontMetrics(font).elidedText(text.mid(line.textStart()), Qt::ElideRight, width);
        else
            out << text.mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    return out.join(QLatin1Char('\n'));
}

PortraitPosTakingOrderMenuOperationButton::PortraitPosTakingOrderMenuOperationButton(const QString& objectName,
                                                                                     QWidget* parent)
    : QAbstractButton(parent)
{
    setObjectName(objectName);
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
    setFixedHeight(px(40));
    setTextSize(this, dpText(16), QFont::Medium);
}

QSize PortraitPosTakingOrderMenuOperationButton::sizeHint() const
{
    return {px(70), px(40)};
}

void PortraitPosTakingOrderMenuOperationButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const bool on = isEnabled();
    p.setPen(QPen(on ? kit::iosLabel : kit::grey300, 1));
    p.setBrush(on ? (isDown() ? kit::grey100 : kit::white) : kit::iosFill);
    // Moving in by half a pixel keeps the one-pixel border inside the widget and on whole pixels.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), px(8), px(8));
    p.setPen(on ? kit::iosLabel : kit::iosDisabled);
    // On a very narrow button the width left for the label stops at 0 instead of going negative.
    const QString label = QFontMetrics(font()).elidedText(text(), Qt::ElideRight, std::max(0, width() - px(8)));
    p.drawText(rect(), Qt::AlignCenter, label);
}

PortraitPosTakingOrderPrimaryButton::PortraitPosTakingOrderPrimaryButton(const QString& objectName, QWidget* parent)
    : QAbstractButton(parent)
{
    setObjectName(objectName);
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
    setFixedHeight(px(48));
    setTextSize(this, dpText(16), QFont::Bold);
}

// Changes the look alone; the button stays enabled, so a click handler has to ask isFaded()
// itself.
void PortraitPosTakingOrderPrimaryButton::setFaded(bool faded)
{
    m_faded = faded;
    update();
}

QSize PortraitPosTakingOrderPrimaryButton::sizeHint() const
{
    // Follows the current height, so a caller that sets another fixed height gets a matching hint.
    return {px(120), height()};
}

void PortraitPosTakingOrderPrimaryButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setOpacity(m_faded ? 0.3 : 1.0);
    p.setPen(Qt::NoPen);
    p.setBrush(isDown() ? currentTheme().primaryDark : currentTheme().primary);
    p.drawRoundedRect(QRectF(rect()), px(8), px(8));
    p.setPen(kit::white);
    p.drawText(rect(), Qt::AlignCenter,
               QFontMetrics(font()).elidedText(text(), Qt::ElideRight, std::max(0, width() - px(8))));
}
