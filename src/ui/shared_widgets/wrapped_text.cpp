/*
 * Breaks a text into lines for a width and draws them one below the other. Height and painting
 * both go through wrappedLines with the same font and line limit, so the height asked for matches
 * the lines drawn at that width.
 */
#include "ui/shared_widgets/wrapped_text.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QTextLayout>

QStringList wrappedLines(const QString& text, const QFont& font, int width, int maxLines)
{
    QStringList lines;
    if (width <= 0 || maxLines <= 0) return lines;
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    for (;;) {
        QTextLine line = layout.createLine();
        if (!line.isValid()) break;
        line.setLineWidth(width);
        // The last allowed line gets the whole rest of the text, so that the ellipsis appears only
        // when the rest is too wide. simplified() turns line breaks in it into spaces. With
        // maxLines 1 this is already the first line.
        if (lines.size() == maxLines - 1) {
            const QString rest = text.mid(line.textStart());
            lines << QFontMetrics(font).elidedText(rest.simplified(), Qt::ElideRight, width);
            break;
        }
        lines << text.mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    return lines;
}

ClampedText::ClampedText(int maxLines, QWidget* parent) : QWidget(parent), m_maxLines(maxLines)
{
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void ClampedText::setText(const QString& text)
{
    // The text layout breaks lines at line separators, not at "\n".
    QString lines = text;
    lines.replace(QLatin1Char('\n'), QChar::LineSeparator);
    if (lines == m_text) return;
    m_text = lines;
    updateGeometry();
    update();
}

int ClampedText::heightForWidth(int width) const
{
    // Three lines at a font height of 20 give 60; an empty width gives no lines and 0.
    return int(wrappedLines(m_text, font(), width, m_maxLines).size()) * QFontMetrics(font()).height();
}

QSize ClampedText::sizeHint() const
{
    const int w = width() > 0 ? width() : QFontMetrics(font()).averageCharWidth() * 40;
    return {w, heightForWidth(w)};
}

QSize ClampedText::minimumSizeHint() const
{
    return {0, 0};
}

void ClampedText::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setFont(font());
    p.setPen(palette().color(QPalette::WindowText));
    const int lineHeight = QFontMetrics(font()).height();
    int y = 0;
    for (const QString& line : shownLines()) {
        p.drawText(QRect(0, y, width(), lineHeight), Qt::AlignLeft | Qt::AlignVCenter, line);
        y += lineHeight;
    }
}

void ClampedText::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // A new font changes both the line height and where the lines break.
    if (event->type() == QEvent::FontChange) updateGeometry();
}
