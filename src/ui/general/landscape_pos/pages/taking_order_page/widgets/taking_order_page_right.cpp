/*
 * Stacks the menu, the combo sections and the full-screen modifiers in one area above a smaller
 * modifier strip, and decides which of them show. Changes to the selection, the modifier toggle,
 * the order or the store snapshot all end in refreshPanels, which works the panels out again from
 * the providers. Two flags, m_comboVisible and m_fullVisible, carry over between refreshes: a
 * layer's callback clears its flag, and selecting a single line or choice sets both again.
 */
#include "ui/general/landscape_pos/pages/taking_order_page/widgets/taking_order_page_right.h"

#include <QEvent>
#include <QVBoxLayout>

#include "models/general/menu/menu.h"
#include "models/general/menu/menu_item.h"
#include "providers/pos_terminal_settings.h"
#include "providers/selected_order_items.h"
#include "providers/shared_state_providers.h"
#include "providers/taking_order.h"
#include "services/flows/item_choices.h"
#include "services/orvo/store_snapshot_provider.h"
#include "ui/general/landscape_pos/pages/taking_order_page/widgets/combo_section_view.h"
#include "ui/general/landscape_pos/pages/taking_order_page/widgets/full_screen_modifier_view.h"
#include "ui/general/landscape_pos/pages/taking_order_page/widgets/menu_view_widget.h"
#include "ui/general/landscape_pos/pages/taking_order_page/widgets/mini_modifier_view.h"
#include "ui/general/landscape_pos/pages/taking_order_page/widgets/modifier_target.h"

TakingOrderPageRight::TakingOrderPageRight(const PageContext& context, TakingOrderPageState* state, QWidget* parent)
    : Page(context, parent), m_state(state)
{
    setObjectName(QStringLiteral("TakingOrderPageRight"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // The three layers share the main area, each filling it; a layer with nothing to show hides.
    m_main = new QWidget(this);
    m_menu = new MenuViewWidget(context, state, m_main);
    // The callback only drops the flag; the hiding itself happens in refreshPanels, so visibility
    // is decided in one place.
    m_combo = new ComboSectionView(
        context, state,
        [this] {
            m_comboVisible = false;
            refreshPanels();
        },
        m_main);
    // The view receives the address of this page's m_scrollPosition, so that member must not go
    // away while the view can still use it.
    m_full = new FullScreenModifierView(
        context, &m_scrollPosition,
        [this] {
            m_fullVisible = false;
            refreshPanels();
        },
        m_main);
    // The stretch of 1 gives spare height to the main area.
    column->addWidget(m_main, 1);
    // The layers overlap and sit in no layout, so nothing else resizes them with m_main; the
    // filter does it through placeLayers.
    m_main->installEventFilter(this);
    m_miniDivider = new QWidget(this);
    m_miniDivider->setObjectName(QStringLiteral("MiniModifierDivider"));
    m_miniDivider->setFixedHeight(2);
    m_miniDivider->setAutoFillBackground(true);
    column->addWidget(m_miniDivider);
    m_mini = new MiniModifierView(context, this);
    column->addWidget(m_mini);

    // The flags must be set before the refresh that reads them. An order or store update leaves
    // them alone, so a layer that was closed stays closed until a single line or choice is
    // selected again.
    watch(selectedOrderItemsProvider, [this](const QList<SelectedOrderItem>& selection) {
        if (selection.size() == 1 && isLineOrChoice(selection.first())) m_fullVisible = m_comboVisible = true;
        refreshPanels();
    });
    watch(modifierToggleProvider, [this](bool) { refreshPanels(); });
    watch(takingOrderProvider, [this](const OrderPtr&) { refreshPanels(); });
    watch(storeSnapshotProvider, [this](const StoreSnapshotPtr&) { refreshPanels(); });
    refreshPanels();
}

void TakingOrderPageRight::refreshPanels()
{
    const QList<SelectedOrderItem> selection = container().read(selectedOrderItemsProvider);
    const OrderPtr order = container().read(takingOrderProvider);
    const StoreSnapshotPtr store = Page::store();

    // Combo layer: the sections of the selected line's item, or of the selected choice's line.
    bool comboShown = false;
    if (m_comboVisible && selection.size() == 1 && store && order) {
        const SelectedOrderItem& entry = selection.first();
        QList<ComboSectionPtr> sections;
        std::optional<OrderDetail> line;
        if (entry.type == QLatin1String("detail")) {
            if (const MenuMenuItemPtr row = store->getMenuBookItem(entry.menuId.value_or(0), entry.itemId.value_or(0));
                row && row->menuItem)
                sections = row->menuItem->comboSections;
            // Stays empty when the order no longer holds the line; the sections are still passed
            // on.
            if (const OrderDetail* found = order->getDetail(entry.id)) line = *found;
        } else if (entry.type == QLatin1String("combo_detail")) {
            // A choice leads back to its parent: parentItemId gives the sections and parentIds the
            // order line.
            if (const MenuItemPtr* parent = store->menuItemMap().find(entry.parentItemId.value_or(0));
                parent && *parent)
                sections = (*parent)->comboSections;
            if (const OrderDetail* found = order->getDetail(entry.parentIds.value_or(QString()))) line = *found;
        }
        comboShown = m_combo->showFor(sections, line);
    } else {
        m_combo->clear();
    }
    m_combo->setVisible(comboShown);

    // With no target, both modifier panels are cleared and hidden.
    const std::optional<SelectedOrderItem> target = _modifierTarget(
        selection, container().read(modifierToggleProvider),
        container().read(posTerminalSettingsProvider).customizationSetting.activeOrderActions, store.get());
    // The order of the tests matters: showFor fills the view and runs only with a target and the
    // flag set.
    const bool fullShown = target && m_fullVisible && m_full->showFor(*target);
    if (!fullShown) m_full->clear();
    m_full->setVisible(fullShown);

    bool miniShown = false;
    if (target && store) {
        const MenuItemPtr* item = store->menuItemMap().find(target->itemId.value_or(0));
        // An item marked for full-screen modifiers never uses the strip, even after its
        // full-screen layer was closed.
        if (item && *item && !(*item)->isFullScreenModifiers &&
            itemchoices::asksForChoices(**item, itemchoices::kModifierPanels)) {
            m_mini->showFor(*target, *item);
            miniShown = true;
        }
    }
    if (!miniShown) m_mini->clear();
    m_mini->setVisible(miniShown);
    m_miniDivider->setVisible(miniShown);
    placeLayers();
}

// Raising m_combo and then m_full leaves the full-screen modifiers on top when both show, with the
// menu underneath.
void TakingOrderPageRight::placeLayers()
{
    const QRect area(QPoint(0, 0), m_main->size());
    m_menu->setGeometry(area);
    m_combo->setGeometry(area);
    m_full->setGeometry(area);
    m_combo->raise();
    m_full->raise();
}

bool TakingOrderPageRight::eventFilter(QObject* watched, QEvent* event)
{
    // The event is still passed on to the base class, so m_main handles its resize as usual.
    if (watched == m_main && event->type() == QEvent::Resize) placeLayers();
    return Page::eventFilter(watched, event);
}

void TakingOrderPageRight::applyTheme(const AppTheme& theme)
{
    QPalette palette = m_miniDivider->palette();
    // The Window colour is what the divider's auto-filled background paints; a theme without a
    // valid tertiary colour falls back to its secondary one.
    palette.setColor(QPalette::Window, theme.tertiary.isValid() ? theme.tertiary : theme.secondary);
    m_miniDivider->setPalette(palette);
}
