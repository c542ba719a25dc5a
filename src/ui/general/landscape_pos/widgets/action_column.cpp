#include "ui/general/landscape_pos/widgets/action_column.h"

#include <cmath>

#include <QFontMetrics>
#include <QFrame>
#include <QHash>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QTextLayout>
#include <QVBoxLayout>

#include "ui/kit/palette.h"
#include "ui/kit/scale.h"
#include "ui/shared_widgets/buttons.h"
#include "utils/application_owned.h"

namespace action_column {

QVBoxLayout* build(QWidget* owner, QVBoxLayout* outer, const QString& prefix)
{
    auto* scroll = new QScrollArea(owner);
    scroll->setObjectName(prefix + QStringLiteral("Scroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    auto* body = new QWidget(scroll);
    body->setObjectName(prefix + QStringLiteral("Buttons"));
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addStretch(1);
    scroll->setWidget(body);
    // On the order card, which is white: the scroll area would fill the strip with its own colour.
    body->setAutoFillBackground(false);
    outer->addWidget(scroll);
    return column;
}

namespace {

// The strip's buttons keep their pixels on a screen smaller than the design, as the order column
// beside them does: scaled down they were 36 pixels wide with 6-pixel captions at 1024 by 768.
KORIconTextButtonIcon iconOf(const ButtonLook& look)
{
    KORIconTextButtonIcon icon;
    icon.width = qRound(kit::wf(kit::atLeastPixels(72)));
    icon.height = qRound(std::max(73.8, kit::hf(73.8)));
    icon.iconFontSize = kit::atLeastPixels(look.iconSize);
    icon.textFontSize = kit::atLeastPixels(12);
    icon.fontWeight = QFont::Medium;
    icon.backgroundColor = kit::white;
    icon.foregroundColor = look.colour;
    icon.textColor = look.colour;
    icon.borderColor = kit::white;
    icon.isEnabled = look.enabled;
    icon.showXIcon = look.showXIcon;
    icon.text = look.label;
    if (!look.svgPath.isEmpty()) {
        icon.isSVGIcon = true;
        icon.iconPath = look.svgPath;
    }
    return icon;
}

// Two-word labels ("Special Request") wrap inside the narrow column, across the button's whole
// width: "Reservation" at 12 pixels is 71 wide.
int captionWidth()
{
    return qRound(kit::wf(kit::atLeastPixels(72)));
}

// The caption's font, a pixel smaller at a time while its longest word would still be cut: words
// break between words, never inside one.
QFont fittedCaptionFont(QFont font, const QString& label)
{
    const QStringList words = label.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const auto widest = [&] {
        const QFontMetrics metrics(font);
        int most = 0;
        for (const QString& word : words) most = std::max(most, metrics.horizontalAdvance(word));
        return most;
    };
    while (font.pixelSize() > 1 && widest() > captionWidth()) font.setPixelSize(font.pixelSize() - 1);
    return font;
}

// A caption as `drawText` lays a centred, word-wrapped text out in its box: its lines, how far down
// they start and whether they spill out of the box. The same few captions come back on every
// payment, and laying one out again on every paint was most of its drawing.
struct LaidCaption {
    std::shared_ptr<const QTextLayout> lines;
    qreal top = 0;
    bool clipped = false;
};

// Held by the application, so no laid-out text outlives its fonts.
class LaidCaptions : public QObject {
public:
    using QObject::QObject;
    QHash<QString, LaidCaption> byKey;
};

// None for a text `drawText` would change first (line breaks, tabs, mnemonics, length variants).
LaidCaption layOutCaption(const QString& text, const QFont& font, const QRect& box)
{
    for (const QChar c : text)
        if (c == u'\n' || c == u'\r' || c == u'\t' || c == u'&' || c == u'\x9c' || c == QChar::LineSeparator) return {};
    auto layout = std::make_shared<QTextLayout>(text, font);
    QTextOption option;
    option.setTextDirection(Qt::LeftToRight);
    option.setAlignment(Qt::AlignLeft);
    layout->setTextOption(option);
    layout->setCacheEnabled(true);
    const qreal leading = QFontMetricsF(font).leading();
    qreal height = -leading;
    qreal width = 0;
    layout->beginLayout();
    while (true) {
        QTextLine line = layout->createLine();
        if (!line.isValid()) break;
        line.setLineWidth(std::max<qreal>(0, box.width()));
        height += leading;
        // On whole pixels, as drawText puts them.
        height = std::ceil(height);
        line.setPosition(QPointF(0, height));
        height += line.ascent() + line.descent();
        width = std::max(width, line.naturalTextWidth());
        if (height >= box.height()) break;
    }
    layout->endLayout();
    LaidCaption laid;
    laid.top = (box.height() - height) / 2;
    const QRectF bounds(box.x() + (box.width() - width) / 2, box.y() + laid.top, width, height);
    laid.clipped = !QRectF(box).contains(bounds);
    laid.lines = std::move(layout);
    return laid;
}

}  // namespace

KORIconTextButton* button(const ButtonLook& look, std::function<void()> action, QWidget* parent)
{
    auto* made = new KORIconTextButton(look.glyph, std::move(action), iconOf(look), parent);
    made->setEnabled(look.enabled);
    if (auto* caption = made->findChild<QLabel*>(QStringLiteral("KORIconTextButtonText"))) {
        caption->setWordWrap(true);
        caption->setFixedWidth(captionWidth());
        caption->setFont(fittedCaptionFont(caption->font(), look.label));
    }
    return made;
}

PaintedButton::PaintedButton(const ButtonLook& look, std::function<void()> action, QWidget* parent)
    : StackedButton(KORIconTextButton::stackedOptions(iconOf(look), std::move(action)), parent)
{
    const KORIconTextButtonIcon icon = iconOf(look);
    setEnabled(look.enabled);
    setText(look.label);
    m_icon = KORIconTextButton::picture(look.glyph, icon);
    m_captionFont = fittedCaptionFont(KORIconTextButton::captionFont(icon), look.label);
    // A disabled caption draws at 60 %, as the caption label's palette has it.
    m_captionColour = look.colour;
    if (!look.enabled) m_captionColour.setAlpha(153);
    // The same few captions come back on every payment: each is measured once.
    const QString captionKey = m_captionFont.key() + QChar(0x1f) + look.label;
    // Where the box's column (centred, no spacing) would lay the icon and the wrapped caption out.
    const QSize box = sizeHint();
    const int iconSize = std::max(1, kit::sp(icon.iconFontSize));
    const int across = std::min(box.width(), std::max(iconSize, look.label.isEmpty() ? 0 : captionWidth()));
    static QHash<QString, int> captionHeights;
    int captionHeight = 0;
    if (!look.label.isEmpty()) {
        const auto known = captionHeights.constFind(captionKey);
        captionHeight =
            known != captionHeights.constEnd()
                ? *known
                : *captionHeights.insert(captionKey, QFontMetrics(m_captionFont)
                                                         .boundingRect(QRect(0, 0, captionWidth(), 2000),
                                                                       Qt::AlignCenter | Qt::TextWordWrap, look.label)
                                                         .height());
    }
    const int down = std::min(box.height(), iconSize + captionHeight);
    const QPoint at((box.width() - across) / 2, (box.height() - down) / 2);
    m_iconRect = QRect(at.x() + (across - iconSize) / 2, at.y(), iconSize, iconSize);
    if (!look.label.isEmpty())
        m_captionRect = QRect(at.x() + (across - captionWidth()) / 2, at.y() + iconSize, captionWidth(), captionHeight);
    if (m_captionRect.isEmpty()) return;
    const QString laidKey = captionKey + QChar(0x1f) + QString::number(m_captionRect.x()) + QChar(0x1f) +
                            QString::number(m_captionRect.y()) + QChar(0x1f) + QString::number(m_captionRect.width()) +
                            QChar(0x1f) + QString::number(m_captionRect.height());
    QHash<QString, LaidCaption>& laid = applicationOwned<LaidCaptions>().byKey;
    auto known = laid.constFind(laidKey);
    if (known == laid.constEnd()) known = laid.insert(laidKey, layOutCaption(look.label, m_captionFont, m_captionRect));
    m_caption = known->lines;
    m_captionTop = known->top;
    m_captionClipped = known->clipped;
}

void PaintedButton::paintEvent(QPaintEvent* event)
{
    StackedButton::paintEvent(event);
    QPainter p(this);
    p.drawPixmap(m_iconRect.topLeft(), m_icon);
    if (m_captionRect.isEmpty()) return;
    p.setFont(m_captionFont);
    p.setPen(m_captionColour);
    if (!m_caption) {
        p.drawText(m_captionRect, Qt::AlignCenter | Qt::TextWordWrap | Qt::TextForceLeftToRight, text());
        return;
    }
    if (m_captionClipped) p.setClipRect(m_captionRect, Qt::IntersectClip);
    // Each line centred across the box, as drawText centres it.
    for (int i = 0; i < m_caption->lineCount(); ++i) {
        const QTextLine line = m_caption->lineAt(i);
        const qreal x = (m_captionRect.width() - line.horizontalAdvance()) / 2;
        line.draw(&p, QPointF(m_captionRect.x() + x, m_captionRect.y() + m_captionTop));
    }
}

void clear(QList<QWidget*>& widgets)
{
    for (QWidget* old : std::as_const(widgets)) {
        old->hide();
        old->setObjectName(QString());
        old->deleteLater();
    }
    widgets.clear();
}

}  // namespace action_column
