/*
 * Lets staff pick a table from the dining sections, then either moves a party there or just
 * reports the table's name. A chip decides which section views are listed; a tap in a view arrives
 * at choose(), which stores the table, marks it and refreshes the confirm button. confirm() then
 * acts on the stored table: with a party id it asks the party service for the move and answers
 * after success, without one it answers at once. The choice is kept when another chip is picked.
 */
#include "ui/general/portrait_pos/widgets/switch_table_modal.h"

#include <nlohmann/json.hpp>

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

#include "models/orvo/data/data.h"
#include "providers/taking_order.h"
#include "services/orvo/party_service.h"
#include "ui/kit/palette.h"
#include "ui/kit/style.h"
#include "ui/kit/theme.h"
#include "ui/shared_widgets/buttons.h"

using handpos::dpText;
using handpos::px;

SwitchTableFloorSection::SwitchTableFloorSection(PageContext context, FloorSection section, QWidget* parent)
    : FloorSectionView(context, std::move(section), FloorSectionLook{0.65, 0.65, 0.81}, parent)
{
}

SwitchTableModal::SwitchTableModal(const PageContext& context, std::optional<QString> partyId)
    : OverlayOf(context, 1.0, false), m_partyId(std::move(partyId))
{
    setObjectName(QStringLiteral("SwitchTableModal"));
    setDismissible(false);
    setHeightReduction(50);
    const OrderPtr held = container().read(takingOrderProvider);
    // Taken once from the order being taken; choose() compares against it to turn down a move to
    // the same table.
    m_currentTable = held ? held->tableName.value_or(QString()) : QString();
    m_all = handposfloor::diningSections(storeData().get());

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, px(12), 0, 0);
    column->setSpacing(0);
    auto* header = new QHBoxLayout;
    header->setContentsMargins(px(16), 0, px(12), px(8));
    auto* title = handpos::label(this, QStringLiteral("SwitchTableTitle"), dpText(18), QFont::Bold);
    title->setText(QStringLiteral("Switch to table"));
    header->addWidget(title, 1);
    KORIconTextButton::Icon look;
    look.iconColor = handpos::withOpacity(kit::black, 0.54);
    look.iconFontSize = dpText(14);
    auto* close = new KORIconTextButton(
        0xF2BA, [this] { finish(); }, look, this);
    close->setObjectName(QStringLiteral("SwitchTableClose"));
    header->addWidget(close);
    column->addLayout(header);
    column->addWidget(handpos::divider(this));
    m_chips = new FloorChipRow(
        m_all, [this](int index) { pickChip(index); }, this);
    column->addWidget(m_chips);

    QWidget* list = handpos::listBody(&m_list);
    column->addWidget(handpos::scrollArea(this, QStringLiteral("SwitchTableSections"), list), 1);
    column->addWidget(handpos::divider(this));

    ButtonOptions confirm;
    confirm.height = px(48);
    confirm.radius = px(16);
    confirm.fontSize = dpText(16);
    confirm.fontWeight = QFont::DemiBold;
    confirm.textColor = kit::white;
    confirm.borderless = true;
    confirm.margin = QMargins(px(24), px(8), px(24), px(8));
    confirm.action = [this] {
        // The handlers can stay empty because confirm() catches a failed move and resets m_busy
        // itself. this-> is needed, as the local options named confirm hide the method.
        run([this] { return this->confirm(); }, {}, {}, {.what = QStringLiteral("switch table")});
    };
    m_confirm = new Button(confirm, this);
    m_confirm->setObjectName(QStringLiteral("SwitchTableConfirm"));
    column->addWidget(m_confirm);
    pickChip(0);
}

void SwitchTableModal::pickChip(int index)
{
    // Each section is made once and keeps its live tables while the sheet is open: a chip only
    // shows some of them.
    m_sections = showChipSections(m_views, m_list, m_all, index, [this](const FloorSection& section) {
        auto* view = new SwitchTableFloorSection(context(), section, m_list->parentWidget());
        // Connected where the view is made, so a view that is shown again does not report a tap
        // twice.
        connect(view, &FloorSectionView::tableTapped, this, &SwitchTableModal::choose);
        return view;
    });
}

void SwitchTableModal::choose(const FloorSectionTable& table)
{
    if (table.name.value_or(QString()) == m_currentTable) return;  // the order's own table
    m_chosen = table;
    // Every view made so far gets the id, so a mark left in another section goes away.
    for (SwitchTableFloorSection* s : m_views) s->setSelectedTable(table.id);
    refreshConfirm();
}

void SwitchTableModal::retranslate()
{
    m_chips->retranslate();
    refreshConfirm();
}

void SwitchTableModal::refreshConfirm()
{
    // The name follows the translated text directly, with no separator added here.
    m_confirm->setLabel(m_chosen ? text(QStringLiteral("handpos.takingOrderPage.confirmTransferTable")) +
                                       m_chosen->name.value_or(QString())
                                 : text(QStringLiteral("handpos.takingOrderPage.selectTable")));
    // Faded while no table is chosen; a tap then does nothing.
    m_confirm->setColor(m_chosen ? theme().primary : handpos::withOpacity(theme().primary, 0.5));
}

QCoro::Task<> SwitchTableModal::confirm()
{
    // The button is only faded, not disabled, so this check is what makes a tap without a choice
    // do nothing. It also stops a second tap from sending the move twice.
    if (!m_chosen || m_busy) co_return;
    // Copied before the await: another table may be tapped during the move, and the answer must
    // name the one that was requested.
    const QString name = m_chosen->name.value_or(QString());
    if (!m_partyId) {
        answer(name);
        co_return;
    }
    m_busy = true;
    bool moved = false;
    try {
        auto moving = container().notifier(partyServiceProvider)->createPartyTable(*m_partyId, name);
        moved = co_await guarded(moving);
    } catch (const std::exception&) {
        // The request layer has shown the failure; the choice stays.
    }
    // Reached after success and after a caught failure alike, so staff can try again.
    m_busy = false;
    if (moved) answer(name);
}
