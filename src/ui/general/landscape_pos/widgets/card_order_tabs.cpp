/*
 * Swaps an account's summary and history in one stacked area, and lays out the caption lines and
 * picker button that go with them. The summary is one lasting widget, whereas a history lives only
 * until the next tab change. Summary captions carry their translation key with them, so a language
 * change needs no rebuilding.
 */
#include "ui/general/landscape_pos/widgets/card_order_tabs.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QStackedLayout>
#include <QVBoxLayout>

#include "ui/general/landscape_pos/widgets/input/keypad.h"
#include "ui/general/landscape_pos/widgets/tip_sharing/tip_sharing_parts.h"
#include "ui/kit/palette.h"
#include "ui/kit/scale.h"
#include "ui/kit/theme.h"
#include "utils/translator.h"

CardOrderTabs::CardOrderTabs(const QString& tabsName, const QStringList& labels, HistoryFactory makeHistory,
                             QWidget* parent)
    : QWidget(parent), m_makeHistory(std::move(makeHistory))
{
    auto* column = new QVBoxLayout(this);
    column->setSpacing(kit::r(16));
    m_tabs = new IndividualToggleButtons(
        labels, [this](int tab) { showTab(tab); }, currentTheme().primaryDark, currentTheme().primaryDark, kit::r(56),
        kit::r(220), this);
    m_tabs->setObjectName(tabsName);
    column->addWidget(m_tabs, 0, Qt::AlignHCenter);
    m_area = new QWidget(this);
    m_stack = new QStackedLayout(m_area);
    column->addWidget(m_area, 1);
}

// Must be called before a tab is shown, since the summary is what showTab falls back on.
void CardOrderTabs::setDetails(QWidget* details)
{
    m_details = details;
    m_stack->addWidget(details);
}

void CardOrderTabs::showTab(int tab)
{
    // The old history goes first, even when the same tab is chosen again. Removing a widget from a
    // layout neither hides nor deletes it, so both are done here, with deletion left to the event
    // loop. The pointer is cleared so that a factory returning none leads to the summary below.
    if (m_history) {
        m_stack->removeWidget(m_history);
        m_history->hide();
        m_history->deleteLater();
        m_history = nullptr;
    }
    if (tab == 1 && m_makeHistory) m_history = m_makeHistory(m_area);
    if (m_history) {
        m_stack->addWidget(m_history);
        m_stack->setCurrentWidget(m_history);
    } else {
        m_stack->setCurrentWidget(m_details);
    }
}

CardOrderLines::CardOrderLines(QWidget* box, QVBoxLayout* rows, bool wrapCaptions)
    : m_box(box), m_rows(rows), m_wrap(wrapCaptions)
{
}

// Needs the box and rows from the three-argument constructor. The caption starts blank and shows
// its text only after the next retranslate, so call that once the lines are added.
void CardOrderLines::add(const char* key, QWidget* value)
{
    auto* row = new QHBoxLayout;
    auto* caption = tipsharing::plainLabel(m_box, QString(), 20, QFont::DemiBold);
    caption->setProperty("textKey", QString::fromLatin1(key));
    caption->setWordWrap(m_wrap);
    m_captions.append(caption);
    // A wrapped caption is held to the top of its row, level with the start of a taller value.
    if (m_wrap)
        row->addWidget(caption, 1, Qt::AlignTop);
    else
        row->addWidget(caption, 1);
    row->addWidget(value);
    m_rows->addLayout(row);
}

void CardOrderLines::retranslate()
{
    for (QLabel* c : m_captions) c->setText(Translator::tr(c->property("textKey").toString()));
}

namespace cardorder {
// The sizes and the text colour are read when this is called, so a theme change shows only once
// the look is built again.
ButtonOptions pickerLook(std::function<void()> action)
{
    ButtonOptions look;
    look.width = kit::r(260);
    look.height = kit::r(56);
    look.fontSize = 20;
    look.color = kit::white;
    look.textColor = currentTheme().primary;
    look.action = std::move(action);
    return look;
}
}  // namespace cardorder
