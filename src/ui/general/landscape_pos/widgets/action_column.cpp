#include "ui/general/landscape_pos/widgets/action_column.h"

#include <QFrame>
#include <QFontMetrics>
#include <QHash>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include "ui/kit/palette.h"
#include "ui/shared_widgets/buttons.h"
#include "ui/kit/scale.h"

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

KORIconTextButtonIcon iconOf(const ButtonLook& look)
{
    KORIconTextButtonIcon icon;
    icon.width = qRound(kit::wf(72));
    icon.height = qRound(kit::hf(73.8));
    icon.iconFontSize = look.iconSize;
    icon.textFontSize = 12;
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

// Two-word labels ("Special Request") wrap inside the narrow column.
int captionWidth() { return qRound(kit::wf(70)); }

}  // namespace

KORIconTextButton* button(const ButtonLook& look, std::function<void()> action, QWidget* parent)
{
    auto* made = new KORIconTextButton(look.glyph, std::move(action), iconOf(look), parent);
    made->setEnabled(look.enabled);
    if (auto* caption = made->findChild<QLabel*>(QStringLiteral("KORIconTextButtonText"))) {
        caption->setWordWrap(true);
        caption->setFixedWidth(captionWidth());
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
    m_captionFont = KORIconTextButton::captionFont(icon);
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
        captionHeight = known != captionHeights.constEnd()
                            ? *known
                            : *captionHeights.insert(captionKey, QFontMetrics(m_captionFont)
                                                                       .boundingRect(QRect(0, 0, captionWidth(), 2000),
                                                                                     Qt::AlignCenter | Qt::TextWordWrap, look.label)
                                                                       .height());
    }
    const int down = std::min(box.height(), iconSize + captionHeight);
    const QPoint at((box.width() - across) / 2, (box.height() - down) / 2);
    m_iconRect = QRect(at.x() + (across - iconSize) / 2, at.y(), iconSize, iconSize);
    if (!look.label.isEmpty()) m_captionRect = QRect(at.x() + (across - captionWidth()) / 2, at.y() + iconSize, captionWidth(), captionHeight);
}

void PaintedButton::paintEvent(QPaintEvent* event)
{
    StackedButton::paintEvent(event);
    QPainter p(this);
    p.drawPixmap(m_iconRect.topLeft(), m_icon);
    if (m_captionRect.isEmpty()) return;
    p.setFont(m_captionFont);
    p.setPen(m_captionColour);
    p.drawText(m_captionRect, Qt::AlignCenter | Qt::TextWordWrap | Qt::TextForceLeftToRight, text());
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
