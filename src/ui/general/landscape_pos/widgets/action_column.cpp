#include "ui/general/landscape_pos/widgets/action_column.h"

#include <QFrame>
#include <QLabel>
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

KORIconTextButton* button(const ButtonLook& look, std::function<void()> action, QWidget* parent)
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
    auto* made = new KORIconTextButton(look.glyph, std::move(action), icon, parent);
    made->setEnabled(look.enabled);
    // Two-word labels ("Special Request") wrap inside the narrow column.
    if (auto* caption = made->findChild<QLabel*>(QStringLiteral("KORIconTextButtonText"))) {
        caption->setWordWrap(true);
        caption->setFixedWidth(qRound(kit::wf(70)));
    }
    return made;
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
