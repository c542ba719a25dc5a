/*
 * Builds small widgets for the order previews and returns them for the caller to place in a layout
 * or fill. What is built belongs to the given parent, directly or through the scroll area.
 */
#include "ui/general/landscape_pos/widgets/order_preview/preview_parts.h"

#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

#include "ui/kit/palette.h"
#include "ui/kit/scale.h"
#include "ui/kit/style.h"
#include "ui/shared_widgets/buttons.h"

namespace previewparts {

namespace {
}  // namespace

QLabel* label(const QString& text, const char* kind, double size, int weight, QWidget* parent)
{
    auto* l = new QLabel(parent);
    // Qt's default guesses the format, so a text that happens to look like markup would be
    // rendered instead of shown.
    l->setTextFormat(Qt::PlainText);
    l->setText(text);
    setKind(l, kind);
    setTextSize(l, size, weight);
    return l;
}

QWidget* rule(const char* kind, QWidget* parent)
{
    auto* line = new QWidget(parent);
    setKind(line, kind);
    line->setFixedHeight(1);
    return line;
}

QVBoxLayout* scrollingColumn(QWidget* parent, bool verticalBar)
{
    // Installs itself as the parent's layout; a widget can have only one, so `parent` must come
    // without.
    auto* outer = new QVBoxLayout(parent);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(parent);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Only the bar is hidden; the content can still be scrolled.
    if (!verticalBar) scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setKind(scroll, "transparent");
    auto* list = new QWidget;
    setKind(list, "transparent");
    auto* column = new QVBoxLayout(list);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // The scroll area takes ownership of `list`, which is why it was made without a parent. Its
    // layout has to be in place before this call, or widgets added later would not show.
    scroll->setWidget(list);
    outer->addWidget(scroll);
    return column;
}

KORIconTextButton* sideButton(const SideButton& look, std::function<void()> action, QWidget* parent)
{
    KORIconTextButton::Icon icon;
    icon.text = look.label;
    icon.textColor = look.textColor;
    icon.backgroundColor = look.background;
    icon.borderColor = kit::transparent;
    icon.borderRadius = 0;
    icon.height = kit::r(80);
    icon.iconFontSize = 28;
    icon.textFontSize = 13;
    icon.isEnabled = look.enabled;
    icon.spacing = kit::r(4);
    icon.direction = Qt::Vertical;
    auto* button = new KORIconTextButton(look.glyph, std::move(action), icon, parent);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return button;
}

}  // namespace previewparts
