/*
 * Shows one combo section as a grid of tiles and keeps their counts in step with the selected
 * order line. Taps do not change the tiles directly: they ask the combo service to add or delete,
 * and the new counts come back through the watch on selectedOrderDetailsProvider, which calls
 * refresh. A tap on a tile and a tap on its plus share the add coroutine and differ only in what a
 * cancel on the options page does.
 */
#include "ui/general/portrait_kiosk/widgets/kiosk_combo_section.h"

#include <algorithm>
#include <climits>

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "models/general/menu/item_name_util.h"
#include "models/general/menu/menu_item.h"
#include "platform/run_for.h"
#include "providers/selected_order_items.h"
#include "providers/shared_state_providers.h"
#include "services/flows/item_choices.h"
#include "services/kiosk/kiosk_option_rules.h"
#include "services/orvo/item_option_services.h"
#include "services/orvo/store_snapshot_provider.h"
#include "ui/general/portrait_kiosk/widgets/kiosk_option_tile.h"
#include "ui/general/portrait_kiosk/widgets/portrait_kiosk_routes.h"
#include "ui/kit/guarded.h"
#include "ui/kit/scale.h"
#include "ui/shared_widgets/buttons.h"
#include "ui/shell/router.h"
#include "utils/math_utils.h"
#include "utils/translator.h"

ComboSectionWidget::ComboSectionWidget(const PageContext& context, ComboSectionPtr section, QWidget* parent)
    : QWidget(parent), m_context(context), m_section(std::move(section))
{
    setObjectName(QStringLiteral("ComboSectionWidget-") + m_section->id.value_or(QString()));
    // Null entries are dropped here, as the sorting and the tiles below dereference each choice
    // without a check.
    for (const auto& choice : m_section->items)
        if (choice) m_choices << choice;
    // Choices without an index go last, and equal ones keep their given order: indexes 2, none, 1,
    // 2 become 1, 2, 2, none.
    std::stable_sort(m_choices.begin(), m_choices.end(), [](const ComboItemPtr& a, const ComboItemPtr& b) {
        return a->orderIndex.value_or(INT_MAX) < b->orderIndex.value_or(INT_MAX);
    });

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, qRound(kit::hf(24)));
    column->setSpacing(qRound(kit::hf(14)));
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(qRound(kit::wf(20)));
    grid->setVerticalSpacing(qRound(kit::hf(20)));
    const auto store = m_context.container->read(storeSnapshotProvider);
    const int language = context.container->read(languageCodeProvider);
    for (int i = 0; i < m_choices.size(); ++i) {
        const ComboItemPtr choice = m_choices[i];
        const int itemId = choice->menuItemId.value_or(0);
        const QString name = store ? ItemNameUtil::getItemName(*store, itemId, language) : QString();
        auto* tile = new KioskOptionTile(name, MathUtils::currencyFormat(choice->price.value_or(0)));
        tile->setObjectName(QStringLiteral("ComboSectionComboItem-%1").arg(itemId));
        tile->setNameSize(26);
        const MenuItemPtr item = choice->menuItem.get();
        tile->setImageUrl(item && item->image ? item->image->imageUrl.value_or(QString()) : QString(), 150);
        connect(tile, &QAbstractButton::clicked, this, [this, choice] { _itemClick(choice); });
        auto* cell = new KioskOptionCell(
            tile, [this, choice] { _removeComboItem(choice); }, [this, choice] { _addComboItem(choice); }, this);
        cell->setFixedHeight(qRound(kit::hf(330)));
        // Fills the grid row by row: the fifth choice, i = 4, lands in row 1, column 1, both
        // counted from 0.
        grid->addWidget(cell, i / 3, i % 3);
        // Cells are added in the order of m_choices, and refresh relies on both lists sharing the
        // same index.
        m_cells << cell;
    }
    // Equal stretch keeps each column at a third of the width even when a section has only one or
    // two choices.
    for (int c = 0; c < 3; ++c) grid->setColumnStretch(c, 1);
    column->addLayout(grid);
    retranslate();
    // The watch hands back the current selection, which is drawn at once, and calls refresh again
    // on later changes. It has to follow the loop, because refresh works on the finished cells.
    refresh(context.container->watch(selectedOrderDetailsProvider, this,
                                     std::function<void(const QList<OrderDetail>&)>(
                                         [this](const QList<OrderDetail>& selected) { refresh(selected); })));
}

void ComboSectionWidget::retranslate()
{
    // The heading is built afresh rather than updated. On the first call the pointer is null and
    // the delete does nothing; index 0 below puts the new heading back above the grid.
    delete m_heading;
    const kioskoptions::HeadingTexts texts{Translator::tr(QStringLiteral("kiosk.option.select")),
                                           Translator::tr(QStringLiteral("kiosk.option.upTo"))};
    m_heading = kioskOptionHeading(
        this, QStringLiteral("ComboSectionWidgetHeading"), kioskoptions::comboSectionHeading(*m_section, texts),
        Translator::tr(kioskoptions::markerKey(m_section->minSelections)), m_section->minSelections >= 1);
    static_cast<QVBoxLayout*>(layout())->insertWidget(0, m_heading);
}

void ComboSectionWidget::refresh(const QList<OrderDetail>& selected)
{
    // Only the first selected line is counted. With nothing selected a blank line takes its place,
    // so the counts of an earlier item do not linger.
    m_line = selected.isEmpty() ? OrderDetail{} : selected.first();
    for (int i = 0; i < m_cells.size(); ++i) {
        const int count = kioskoptions::comboChoiceCount(m_line, *m_choices[i]);
        m_cells[i]->tile()->setBadge(count);
        m_cells[i]->tile()->setLook(count >= 1 ? KioskOptionTile::Look::Bordered : KioskOptionTile::Look::Plain);
        m_cells[i]->setMinusEnabled(count >= 1);
    }
}

void ComboSectionWidget::_itemClick(const ComboItemPtr& choice)
{
    runFor(this, add(choice, true), {}, {}, {.what = QStringLiteral("kiosk combo add")});
}

void ComboSectionWidget::_addComboItem(const ComboItemPtr& choice)
{
    runFor(this, add(choice, false), {}, {}, {.what = QStringLiteral("kiosk combo add")});
}

void ComboSectionWidget::_removeComboItem(const ComboItemPtr& choice)
{
    // Tied to the container rather than to this widget, so the removal does not hang on the
    // section staying on screen.
    runFor(m_context.container, m_context.container->notifier(comboServiceProvider)->deleteComboItem(*choice), {}, {},
           {.what = QStringLiteral("kiosk combo remove")});
}

QCoro::Task<> ComboSectionWidget::add(ComboItemPtr choice, bool undoOnCancel)
{
    // One add at a time: a second tap before the first answer would pass the section's maximum.
    if (m_adding) co_return;
    const int max = m_section->maxSelections;
    // A maximum below 1 means no limit. With a maximum of 2, a count of 1 lets the add go on and a
    // count of 2 ends it without a message.
    if (max >= 1 && kioskoptions::comboSectionCount(m_line, m_section->id.value_or(QString())) >= max) co_return;
    m_adding = true;
    auto adding = m_context.container->notifier(comboServiceProvider)->addComboItem(*choice);
    try {
        co_await guardedBy(this, adding);
    } catch (const std::exception&) {
        // Reported by the order-server client; nothing was added.
        m_adding = false;
        co_return;
    }
    // Cleared before the options page opens, so the flag covers only the add itself and not the
    // time the guest spends choosing options.
    m_adding = false;
    if (!itemchoices::choiceAsksForChoices(*choice, ItemChoiceRule::Groups::Any)) co_return;
    auto opening = m_context.router->pushForResult(ComboItemOptionsRoute(*choice));
    const RouteResult result = co_await guardedBy(this, opening);
    // Only a tile tap followed by the result "cancel" takes the choice out again. After a tap on
    // plus, or when the page closes with no result, the added choice stays.
    if (!undoOnCancel || !result || result->toString() != QLatin1String("cancel")) co_return;
    runFor(m_context.container, m_context.container->notifier(comboServiceProvider)->deleteComboItem(*choice), {}, {},
           {.what = QStringLiteral("kiosk combo undo")});
}
