/*
 * Draws the order-entry tile and holds the font, colour and text helpers around it. The look fixes
 * the tile's size. Painting picks a font whose longest word fits the text box, then wraps the text
 * with that font. shownLines uses the same font, width and line limit, so it reports the lines
 * that are drawn.
 */
#include "ui/general/landscape_pos/widgets/tiles/menu_tile.h"

#include <algorithm>

#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>

#include "extensions/color_extension.h"
#include "ui/kit/icons.h"
#include "ui/kit/scale.h"

QFont panelFont(double size, QFont::Weight weight)
{
    QFont f;
    f.setPixelSize(std::max(1, qRound(kit::spf(size))));
    f.setWeight(weight);
    return f;
}

QFont tileFont(double size, QFont::Weight weight)
{
    // Scaled to a 1024 by 768 terminal a 14 was 7 pixels high: the tiles keep a readable twelve.
    constexpr double kReadable = 12;
    QFont f;
    // The floor is asked for the smaller of the design size and twelve, so a design size of 10
    // asks for 10 and is not pushed up to 12. Qt accepts pixel sizes above zero only, hence the
    // outer limit.
    f.setPixelSize(std::max(1, kit::sp(std::max(size, kit::atLeastPixels(std::min(size, kReadable))))));
    f.setWeight(weight);
    return f;
}

std::optional<QColor> colorFromCode(const std::optional<QString>& code)
{
    if (!code || code->isEmpty()) return std::nullopt;
    try {
        return HexColor::fromHex(*code);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

QScrollArea* verticalScrollBox(QWidget* parent)
{
    auto* box = new QScrollArea(parent);
    box->setFrameShape(QFrame::NoFrame);
    box->setWidgetResizable(true);
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    box->viewport()->setAutoFillBackground(false);
    return box;
}

void discardWidget(QWidget* widget)
{
    if (!widget) return;
    widget->hide();
    widget->setParent(nullptr);
    // Without a parent nothing else would free the widget.
    widget->deleteLater();
}

void drawWrappedText(QPainter& painter, const QRectF& box, const QString& text, int maxLines)
{
    const QFontMetrics metrics(painter.font());
    const QStringList lines = wrappedLines(text, painter.font(), int(box.width()), maxLines);
    const double height = lines.size() * metrics.height();
    double y = box.top() + (box.height() - height) / 2;
    for (const QString& line : lines) {
        painter.drawText(QRectF(box.left(), y, box.width(), metrics.height()), Qt::AlignCenter, line);
        y += metrics.height();
    }
}

MenuTile::MenuTile(const QString& label, Look look, std::function<void()> action, QWidget* parent)
    : QAbstractButton(parent), m_look(std::move(look))
{
    setText(label);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    // An empty action is left unconnected, since calling an empty std::function throws.
    if (action) connect(this, &QAbstractButton::clicked, this, [action = std::move(action)] { action(); });
    setFixedSize(sizeHint());
}

void MenuTile::setLook(const Look& look)
{
    m_look = look;
    setFixedSize(sizeHint());
    update();
}

QSize MenuTile::sizeHint() const
{
    return {m_look.pixelWidth.value_or(qRound(kit::wf(m_look.width))), qRound(kit::hf(m_look.height))};
}

QRectF MenuTile::textBox() const
{
    return QRectF(rect()).adjusted(4, 4, -4, -4);
}

QFont MenuTile::textFont() const
{
    QFont font = tileFont(m_look.fontSize);
    const int room = int(textBox().width());
    const QStringList words = text().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // Reads the font by reference, so every call measures the size set last.
    const auto widest = [&] {
        const QFontMetrics metrics(font);
        int most = 0;
        for (const QString& word : words) most = std::max(most, metrics.horizontalAdvance(word));
        return most;
    };
    if (room <= 0) return font;
    // One proportional step comes close: a word 120 wide at size 14 with 100 of room gives 14 *
    // 100 / 120 = 11. Glyph widths do not shrink evenly, so the loop then takes off single pixels
    // until the word fits.
    if (const int most = widest(); most > room) font.setPixelSize(std::max(1, font.pixelSize() * room / most));
    while (font.pixelSize() > 1 && widest() > room) font.setPixelSize(font.pixelSize() - 1);
    return font;
}

QStringList MenuTile::shownLines() const
{
    return wrappedLines(text(), textFont(), int(textBox().width()), m_look.maxLines);
}

void MenuTile::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    const double radius = kit::rf(m_look.radius);
    shape.addRoundedRect(QRectF(rect()), radius, radius);
    p.fillPath(shape, isDown() ? m_look.fill.darker(110) : m_look.fill);
    QRectF box = textBox();
    const QFont font = textFont();
    if (m_look.glyph) {
        const int size = qRound(kit::rf(20));
        const QPixmap glyph = icons::korGlyph(*m_look.glyph, size, m_look.textColor);
        const QFontMetrics metrics(font);
        // Glyph, gap and text are centred as one block: a glyph of 20 over two lines of 18 makes
        // 20 + 4 + 36 = 60.
        const double block = size + 4 + metrics.height() * std::min<qsizetype>(m_look.maxLines, shownLines().size());
        const double top = box.top() + (box.height() - block) / 2;
        p.drawPixmap(QPointF(box.center().x() - size / 2.0, top), glyph);
        // The top moves first because setTop keeps the bottom edge and so changes the height,
        // which the next line sets to the text's share.
        box.setTop(top + size + 4);
        box.setHeight(block - size - 4);
    }
    p.setFont(font);
    p.setPen(m_look.textColor);
    drawWrappedText(p, box, text(), m_look.maxLines);
}
