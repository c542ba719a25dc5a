/*
 * Shows a list of choices as buttons, keeps at most one of them chosen and leaves the meaning of
 * the confirm button to the subclass. The constructor builds the fixed frame from the Look; the
 * list stays empty until setChoices() is called, which may be repeated to replace it. A tap goes
 * through choose(), which records the position and redraws the buttons' states, and confirm() can
 * then read it from chosen().
 */
#include "ui/general/landscape_pos/widgets/dialogs/choice_list_view.h"

#include <algorithm>

#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "ui/general/landscape_pos/widgets/tiles/selectable_tile.h"
#include "ui/kit/palette.h"
#include "ui/kit/style.h"
#include "ui/kit/theme.h"
#include "ui/shared_widgets/buttons.h"
#include "ui/shared_widgets/notice_dialogs.h"

namespace {
constexpr int kChoiceGap = 10;
constexpr int kMargin = 16;
}  // namespace

ChoiceListView::ChoiceListView(const PageContext& context, Look look) : Overlay(context), m_look(std::move(look))
{
    setObjectName(m_look.name);
    auto* column = cardColumn({0, 0, 0, kMargin}, kMargin);
    m_header = new DialogHeader(m_look.name, {56, 22, QFont::DemiBold, std::nullopt}, {}, this);
    column->addWidget(m_header);

    m_column = new QWidget(this);
    setKind(m_column, "panel");
    m_rows = new QVBoxLayout(m_column);
    m_rows->setContentsMargins(kMargin, 0, kMargin, 0);
    m_rows->setSpacing(kChoiceGap);
    // Stays the last item: setChoices() inserts its buttons in front of it, so few choices gather
    // at the top.
    m_rows->addStretch(1);
    m_scroll = verticalScroll(this, m_column);
    m_scroll->setObjectName(m_look.listName);
    m_scroll->setMinimumHeight(m_look.minListHeight);
    m_scroll->setMaximumHeight(m_look.maxListHeight);
    column->addWidget(m_scroll);

    ButtonOptions options;
    options.height = 60;
    // Full width leaves the margin free on both sides: a 500 wide dialog gets a 500 - 2 * 16 = 468
    // wide button.
    options.width = m_look.fullWidthConfirm ? m_look.width - 2 * kMargin : 200;
    options.fontSize = 22;
    options.textColor = kit::white;
    options.action = [this] { confirm(); };
    m_confirm = new Button(options, this);
    m_confirm->setObjectName(m_look.confirmName);
    column->addWidget(m_confirm, 0, Qt::AlignHCenter);
}

void ChoiceListView::setChoices(const QStringList& labels, const std::function<QString(int)>& buttonName)
{
    // Deletes at once, which also takes the old buttons out of the layout, so the positions used
    // by insertWidget() below start again at 0. The choice goes too, as it is a position in the
    // old list.
    qDeleteAll(m_buttons);
    m_buttons.clear();
    m_chosen.reset();
    for (int i = 0; i < labels.size(); ++i) {
        auto* button = new QPushButton(labels[i], m_column);
        button->setObjectName(buttonName(i));
        button->setFixedHeight(m_look.buttonHeight);
        button->setFocusPolicy(Qt::NoFocus);
        setKind(button, "choiceButton");
        setTextSize(button, 20);
        connect(button, &QPushButton::clicked, this, [this, i] { choose(i); });
        m_rows->insertWidget(i, button);
        m_buttons.append(button);
    }
    // As high as its buttons, within the list's bounds.
    const int content = int(labels.size()) * (m_look.buttonHeight + kChoiceGap);
    // Three default buttons need 3 * (50 + 10) = 180, which is raised to the minimum of 400; the
    // look's minimum must not exceed its maximum.
    m_scroll->setFixedHeight(std::clamp(content, m_look.minListHeight, m_look.maxListHeight));
    updateGeometry();
}

void ChoiceListView::choose(int index)
{
    // A position outside the list leaves the earlier choice as it was. Choosing the same position
    // again keeps it chosen; there is no way to untick it here.
    if (index < 0 || index >= m_buttons.size()) return;
    m_chosen = index;
    for (int i = 0; i < m_buttons.size(); ++i) setLookState(m_buttons[i], i == index ? "selected" : "");
}

void ChoiceListView::retranslate()
{
    m_header->setTitle(text(m_look.titleKey));
    m_confirm->setLabel(text(m_look.confirmKey));
}

void ChoiceListView::applyTheme(const AppTheme& theme)
{
    m_header->applyTheme(theme.primary);
}
