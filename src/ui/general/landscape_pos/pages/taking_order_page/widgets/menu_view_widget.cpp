/*
 * Draws the menu panel as three stacked areas: menu tabs, category tabs and an item grid. A new
 * store snapshot or a tap narrows the member state from menu to categories to items, and the
 * redraw methods then build their widgets afresh from that state, so it has to be set before they
 * run. The search text only filters what is drawn and leaves the lists as they are, though it may
 * move the chosen category to one with a match. Item taps run as coroutines, which can go on after
 * a redraw has taken away the button that started them.
 */
#include "ui/general/landscape_pos/pages/taking_order_page/widgets/menu_view_widget.h"

#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "extensions/color_extension.h"
#include "models/general/menu/item_name_util.h"
#include "models/general/menu/menu.h"
#include "models/general/menu/menu_item.h"
#include "models/orvo/data/data.h"
#include "providers/held_orders.h"
#include "providers/pos_terminal_settings.h"
#include "providers/selected_order_items.h"
#include "providers/shared_state_providers.h"
#include "providers/taking_order.h"
#include "providers/udp_event_manager.h"
#include "services/flows/add_item_flow.h"
#include "services/http/api_service/api_service.h"
#include "services/http/api_service/data_api/data_api.h"
#include "services/orvo/data_service.h"
#include "services/orvo/store_snapshot_provider.h"
#include "services/theme/responsive_utils.h"
#include "ui/general/landscape_pos/pages/taking_order_page/dialog/read_scale_dialog.h"
#include "ui/general/landscape_pos/pages/taking_order_page/widgets/counter_add_item_prompts.h"
#include "ui/general/landscape_pos/pages/taking_order_page/widgets/item_button.h"
#include "ui/general/landscape_pos/pages/taking_order_page/widgets/taking_order_page_state.h"
#include "ui/general/landscape_pos/widgets/dialogs/custom_item_view.h"
#include "ui/general/landscape_pos/widgets/menu_item_available_popup/menu_item_available_popup.h"
#include "ui/general/landscape_pos/widgets/pos_staff_passcode.h"
#include "ui/general/landscape_pos/widgets/tiles/menu_tile.h"
#include "ui/kit/palette.h"
#include "ui/kit/scale.h"
#include "ui/shared_widgets/layout_helpers.h"
#include "ui/shared_widgets/number_input_popup.h"
#include "ui/shared_widgets/status_alerts.h"
#include "ui/shared_widgets/wrap_layout.h"
#include "ui/shell/overlay_host.h"
#include "utils/translator.h"

namespace {

constexpr int kGap = 8;

// Reads a hex code point from the catalogue, so "e532" gives 58674. An unset, empty or non-hex
// text gives no value, and the tile is then drawn without a glyph.
std::optional<int> glyphOf(const std::optional<QString>& unicode)
{
    if (!unicode || unicode->isEmpty()) return std::nullopt;
    bool ok = false;
    const int code = QString(QStringLiteral("0x") + *unicode).toInt(&ok, 16);
    return ok ? std::optional<int>(code) : std::nullopt;
}

// A box of tabs that wrap and scroll vertically inside a fixed height.
QScrollArea* tabBox(QWidget* parent, WrapLayout*& layout)
{
    auto* box = verticalScrollBox(parent);
    auto* content = new QWidget(box);
    content->setAutoFillBackground(false);
    layout = new WrapLayout(kGap, content);
    box->setWidget(content);
    return box;
}

// The height of a tab box for its rows: the design's height, or more where the tabs (scaled) and
// the gaps between them (pixels) need it. On a 1024 by 768 screen two rows overflowed the scaled
// height, and the scroll bar that came took the sixth column's room.
int tabBoxHeight(double designHeight, int rows)
{
    // With tabs of 60 pixels, two rows need 2 * 60 + 8 = 128 pixels, and the box takes that
    // whenever the scaled design height comes out smaller.
    const int tab = qRound(kit::hf(MenuTile::Look{}.height));
    return std::max(qRound(kit::hf(designHeight)), rows * tab + (rows - 1) * kGap);
}

QWidget* divider(QWidget* parent)
{
    auto* line = new QWidget(parent);
    line->setFixedHeight(1);
    // The line is nothing but its filled background; applyTheme colours it through the palette's
    // Window role.
    line->setAutoFillBackground(true);
    return line;
}

}  // namespace

bool MenuViewWidget::isMenuVisible(const Menu& menu)
{
    // A flag counts only when it is true. A menu that uses schedules but has none in force, or has
    // an empty schedule list, is hidden, as any_of over nothing is false.
    if (menu.active != true || menu.menuCategories.isEmpty() || menu.localVisible != true) return false;
    if (menu.isUsingSchedule != true) return true;
    return std::any_of(menu.schedules.begin(), menu.schedules.end(),
                       [](const MenuSchedule& s) { return MenuScheduleExtension::isActive(s); });
}

QList<MenuMenuCategoryPtr> MenuViewWidget::visibleCategories(const Menu& menu)
{
    // Keeps the catalogue's order. The null checks here are what lets redrawCategories and the
    // search dereference the link and its category without testing them again. The last test asks
    // for item links of any kind, not for active ones.
    QList<MenuMenuCategoryPtr> out;
    for (const auto& link : menu.menuCategories)
        if (link && link->menuCategory && link->menuCategory->active == true &&
            link->menuCategory->localVisible == true && !link->items.isEmpty())
            out << link;
    return out;
}

QList<MenuMenuItemPtr> MenuViewWidget::visibleItems(const MenuMenuCategory& category)
{
    // Null links and inactive items are dropped here, so m_items holds only links that redrawItems
    // can dereference.
    QList<MenuMenuItemPtr> out;
    for (const auto& link : category.items)
        if (link && link->menuItem && link->menuItem->active == true) out << link;
    return out;
}

MenuViewWidget::MenuViewWidget(const PageContext& context, TakingOrderPageState* state, QWidget* parent)
    : Page(context, parent), m_state(state)
{
    setObjectName(QStringLiteral("MenuViewWidget"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_menuBox = tabBox(this, m_menuTabs);
    m_menuBox->setObjectName(QStringLiteral("MenuTabs"));
    column->addWidget(m_menuBox);
    // The first divider and its 12-pixel margins sit in a widget of their own, so redrawMenus can
    // hide them together with the menu tabs; a bare layout spacing would stay behind.
    m_menuGap = new QWidget(this);
    auto* menuGap = new QVBoxLayout(m_menuGap);
    menuGap->setContentsMargins(0, 12, 0, 12);
    m_dividers << divider(m_menuGap);
    menuGap->addWidget(m_dividers.last());
    column->addWidget(m_menuGap);
    m_categoryBox = tabBox(this, m_categoryTabs);
    m_categoryBox->setObjectName(QStringLiteral("CategoryTabs"));
    column->addWidget(m_categoryBox);
    column->addSpacing(12);
    m_dividers << divider(this);
    column->addWidget(m_dividers.last());
    column->addSpacing(12);
    m_itemBox = verticalScrollBox(this);
    m_itemBox->setObjectName(QStringLiteral("MenuItemGrid"));
    m_itemGrid = new QWidget(m_itemBox);
    m_itemLayout = new WrapLayout(kGap, m_itemGrid);
    m_itemBox->setWidget(m_itemGrid);
    column->addWidget(m_itemBox, 1);

    // The value watch returns is the starting snapshot, and the callback brings the later ones. A
    // new snapshot restarts the panel at its first menu, because the old lists point into the old
    // catalogue.
    m_store = watch(storeSnapshotProvider, [this](const StoreSnapshotPtr& store) {
        m_store = store;
        _initMenu();
    });
    m_query = watch(menuSearchQueryProvider, [this](const QString& text) {
        m_query = text;
        // The category is moved first, since both redraws below depend on m_categoryIndex and
        // m_items.
        _syncSelectedCategoryToQuery(query());
        redrawCategories();
        redrawItems();
    });
    m_menuHandler = UdpEventManager::AddUpdateMenuItemEventHandler(this, [this](const MenuItem& item) {
        // The handler gets only a reference, while the refresh runs as a task, so the item is
        // copied into a shared pointer that the task holds.
        auto changed = std::make_shared<MenuItem>(item);
        run([this, changed] { return refreshMenu(changed); }, {}, {}, {.what = QStringLiteral("menu item update")});
    });
    // The first drawing comes last: it needs the boxes and layouts made above, and both m_store
    // and m_query.
    _initMenu();
}

MenuViewWidget::~MenuViewWidget()
{
    // The handler captures this, so it must not stay registered once the widget is gone.
    UdpEventManager::RemoveUpdateMenuItemEventHandler(m_menuHandler);
}

// The search form of the typed text: "  Latte " becomes "latte". _matchesQuery lowers only the
// names, so a query handed to it must already be in lower case.
QString MenuViewWidget::query() const
{
    return m_query.trimmed().toLower();
}

// Read afresh at each redraw and not watched here, so changed font sizes or icon settings show at
// the next redraw.
PosTerminalGeneralSettingMenu MenuViewWidget::menuSettings() const
{
    return container().read(posTerminalSettingsProvider).generalSetting.menu;
}

int MenuViewWidget::language() const
{
    return container().read(languageCodeProvider);
}

void MenuViewWidget::_initMenu()
{
    // Everything is dropped before the new snapshot is read, so that with no store or no visible
    // menu the panel is drawn empty instead of keeping old entries.
    m_menus.clear();
    m_categories.clear();
    m_items.clear();
    m_selectedMenu = nullptr;
    m_categoryIndex = 0;
    if (m_store)
        for (const auto& menu : m_store->menus())
            if (menu && isMenuVisible(*menu)) m_menus << menu;
    if (!m_menus.isEmpty()) {
        m_selectedMenu = m_menus.first();
        m_categories = visibleCategories(*m_selectedMenu);
        // An index of -1 stands for a menu without visible categories; m_items then stays empty
        // from the reset above.
        if (m_categories.isEmpty())
            m_categoryIndex = -1;
        else
            m_items = visibleItems(*m_categories.first());
    }
    redrawMenus();
    redrawCategories();
    redrawItems();
}

// Hands a changed item to the data service, which puts it into the menu book. An item without an
// id, or one that the current snapshot doesn't hold, is ignored.
QCoro::Task<> MenuViewWidget::refreshMenu(MenuItemPtr item)
{
    // The swapped snapshot redraws the panel through its watch.
    if (!item || !item->id || !m_store || !m_store->menuItemMap().find(*item->id)) co_return;
    // The task stays in a named local, so it lives in this coroutine's frame until the await is
    // over.
    auto replacing = container().notifier(dataServiceProvider)->replaceMenuBookItem(item);
    co_await guarded(replacing);
}

void MenuViewWidget::_menusOnSelected(int, const MenuPtr& menu)
{
    // The menu may be a reference into the tapped tab's own handler, and redrawMenus clears the
    // tabs. It is therefore copied and its categories read before that call, and it isn't touched
    // afterwards.
    m_selectedMenu = menu;
    m_categories = menu ? visibleCategories(*menu) : QList<MenuMenuCategoryPtr>{};
    redrawMenus();
    if (m_categories.isEmpty()) {
        m_categoryIndex = -1;
        m_items.clear();
        redrawCategories();
        redrawItems();
        return;
    }
    _categoryOnSelected(0);
}

// Shows another category and drops the selection of order lines, so that the panels which follow
// the selection no longer work on the earlier line. An index outside the list gives an empty grid.
void MenuViewWidget::_categoryOnSelected(int index)
{
    m_categoryIndex = index;
    m_items = index >= 0 && index < m_categories.size() ? visibleItems(*m_categories[index]) : QList<MenuMenuItemPtr>{};
    redrawCategories();
    redrawItems();
    container().notifier(selectedOrderItemsProvider)->clearSelection();
}

// True when one of the item's names contains the query anywhere: "lat" finds "Iced Latte". Without
// a store or an item id there are no names to look in, so nothing matches.
bool MenuViewWidget::_matchesQuery(const MenuMenuItem& item, const QString& query) const
{
    if (!item.menuItemId || !m_store) return false;
    const QStringList names = ItemNameUtil::getItemNames(*m_store, *item.menuItemId);
    return std::any_of(names.begin(), names.end(), [&](const QString& n) { return n.toLower().contains(query); });
}

// Applies the same active test as visibleItems, so a category tab that stays during a search has
// at least one button to show.
bool MenuViewWidget::_categoryHasMatch(const MenuMenuCategory& category, const QString& query) const
{
    return std::any_of(category.items.begin(), category.items.end(), [&](const MenuMenuItemPtr& link) {
        return link && link->menuItem && link->menuItem->active == true && _matchesQuery(*link, query);
    });
}

// Keeps the chosen category while it has a match, else takes the first that has one: with category
// 0 chosen and matches in 2 and 4, it moves to 2. With no match at all the choice stays and the
// grid filter leaves nothing. It only sets state, so the caller must redraw.
void MenuViewWidget::_syncSelectedCategoryToQuery(const QString& query)
{
    if (query.isEmpty() || m_categories.isEmpty()) return;
    if (m_categoryIndex >= 0 && m_categoryIndex < m_categories.size() &&
        _categoryHasMatch(*m_categories[m_categoryIndex], query))
        return;
    for (int i = 0; i < m_categories.size(); ++i) {
        if (!_categoryHasMatch(*m_categories[i], query)) continue;
        m_categoryIndex = i;
        m_items = visibleItems(*m_categories[i]);
        return;
    }
}

QList<ItemButton*> MenuViewWidget::itemButtons() const
{
    QList<ItemButton*> out;
    for (int i = 0; i < m_itemLayout->count(); ++i)
        if (auto* b = qobject_cast<ItemButton*>(m_itemLayout->itemAt(i)->widget())) out << b;
    return out;
}

void MenuViewWidget::redrawMenus()
{
    m_menuTabs->clearWidgets();
    const bool shown = m_menus.size() > 1;
    m_menuBox->setVisible(shown);
    m_menuGap->setVisible(shown);
    if (!shown) return;
    // At least one column, as the count is a divisor below.
    const int columns = std::max(1, ResponsiveUtils::getResponsiveDivider());
    m_menuBox->setFixedHeight(m_menus.size() / columns < 2 ? tabBoxHeight(71, 1) : tabBoxHeight(150, 2));
    const auto settings = menuSettings();
    const int lang = language();
    for (int i = 0; i < m_menus.size(); ++i) {
        const MenuPtr menu = m_menus[i];
        const bool selected = m_selectedMenu && menu->id == m_selectedMenu->id;
        MenuTile::Look look;
        look.pixelWidth = qRound(ResponsiveUtils::getMenuWidthByScreenSize());
        look.fontSize = settings.menuFontSize;
        look.fill = selected ? theme().primaryDark : kit::white;
        look.textColor = selected ? kit::white : kit::darkGrey;
        auto* tab = new MenuTile(
            ItemNameUtil::languageChange(menu->nameList, lang), look, [this, i, menu] { _menusOnSelected(i, menu); },
            m_menuBox->widget());
        tab->setObjectName(QStringLiteral("MenuTab_%1").arg(menu->id.value_or(0)));
        tab->setProperty("selected", selected);
        m_menuTabs->addWidget(tab);
    }
}

void MenuViewWidget::redrawCategories()
{
    m_categoryTabs->clearWidgets();
    const QString q = query();
    const auto settings = menuSettings();
    const int lang = language();
    int shown = 0;
    for (int i = 0; i < m_categories.size(); ++i) {
        const MenuMenuCategory& link = *m_categories[i];
        // Hidden categories are skipped but still counted by i, so the tap handler's index fits
        // m_categories. If the search hides 0 and 1, the first tab drawn carries 2.
        if (!q.isEmpty() && !_categoryHasMatch(link, q)) continue;
        const MenuCategory& category = *link.menuCategory;
        const bool selected = i == m_categoryIndex;
        const std::optional<QColor> color = colorFromCode(category.colorCode);
        MenuTile::Look look;
        look.pixelWidth = qRound(ResponsiveUtils::getMenuWidthByScreenSize());
        look.fontSize = settings.categoryFontSize;
        look.maxLines = settings.showCategoryIcons ? 2 : 4;
        if (settings.showCategoryIcons) look.glyph = glyphOf(category.unicode);
        // The chosen tab is filled with the category's colour under white text; the others are
        // white with the colour in their text. A category without a readable colour falls back to
        // the theme's dark primary when chosen and to dark grey otherwise.
        look.fill = selected ? color.value_or(theme().primaryDark) : kit::white;
        look.textColor = selected ? kit::white : color.value_or(kit::darkGrey);
        const QString name = category.nameList ? ItemNameUtil::languageChange(*category.nameList, lang) : QString();
        auto* tab = new MenuTile(
            name, look, [this, i] { _categoryOnSelected(i); }, m_categoryBox->widget());
        tab->setObjectName(QStringLiteral("CategoryTab_%1").arg(category.id.value_or(0)));
        tab->setProperty("selected", selected);
        m_categoryTabs->addWidget(tab);
        ++shown;
    }
    const int columns = std::max(1, ResponsiveUtils::getResponsiveDivider());
    // Sized by the tabs drawn, not by all categories, so the box shrinks during a search. With six
    // columns, up to 6 tabs get the one-row height, 7 to 17 the two-row height and 18 or more the
    // three-row height; what doesn't fit scrolls.
    m_categoryBox->setFixedHeight(shown / columns > 2 ? tabBoxHeight(232, 3)
                                  : shown > columns   ? tabBoxHeight(150, 2)
                                                      : tabBoxHeight(71, 1));
}

void MenuViewWidget::redrawItems()
{
    // Painting is held back while the old buttons go and the new ones come, so the grid doesn't
    // flash half filled. It must be switched on again at the end or the grid would stay frozen.
    m_itemGrid->setUpdatesEnabled(false);
    m_itemLayout->clearWidgets();
    const QString q = query();
    const auto settings = menuSettings();
    const ItemButton::Look look{settings.showItemImages, settings.showItemPrices, settings.itemFontSize, language()};
    for (const MenuMenuItemPtr& link : m_items) {
        if (!q.isEmpty() && !_matchesQuery(*link, q)) continue;
        // The handlers keep their own copy of the link pointer, and the coroutine takes it by
        // value, so the link stays alive even if a new snapshot replaces m_items while the task
        // waits.
        auto* button = new ItemButton(
            link->menuItemId.value_or(0), link->prices, link->defaultPrice, false,
            [this, link] {
                run([this, link] { return _itemOnSelected(link); }, {}, {}, {.what = QStringLiteral("add item")});
            },
            look, m_store, m_itemGrid);
        button->setOnLongPress([this, link] {
            run([this, link] { return showBOShortCut(link); }, {}, {}, {.what = QStringLiteral("item shortcut")});
        });
        m_itemLayout->addWidget(button);
    }
    m_itemBox->verticalScrollBar()->setValue(0);
    m_itemGrid->setUpdatesEnabled(true);
}

QCoro::Task<> MenuViewWidget::showBOShortCut(MenuMenuItemPtr item)
{
    // The page context is copied into the coroutine's frame, for use after the waits below.
    const PageContext ctx = context();
    auto asking = PosStaffPasscode::checkPermission(ctx, {StaffPermission::changeItemInfo});
    const bool allowed = co_await guarded(asking);
    // Without the permission nothing has been opened or changed, so the item isn't invalidated
    // either.
    if (!allowed) co_return;
    auto* popup = new MenuItemAvailablePopup(ctx, item->menuId.value_or(0), item->menuItemId.value_or(0));
    auto editing = popup->ask();
    const std::optional<QString> result = co_await guarded(editing);
    // A popup closed without a result gives an empty optional, which doesn't equal "success", so
    // no alert appears.
    if (result == QLatin1String("success")) SuccessfulAlert::show(ctx, QStringLiteral("Save successful"));
    // Whatever came of it, the order server takes the item afresh from the cloud.
    auto invalidating = ApiService().data().menuItemInvalidate(QString::number(item->menuItemId.value_or(0)));
    co_await guarded(invalidating);
}

QCoro::Task<> MenuViewWidget::_itemOnSelected(MenuMenuItemPtr link)
{
    // The flow is given the prompts to work with, so they are declared before it; both live in
    // this frame until the add is finished.
    CounterAddItemPrompts prompts(context(), m_state, QStringLiteral("Scale Item"));
    AddItemFlow flow(container(), heldTakingOrder(container()), prompts, this);
    auto adding = flow.run(std::move(link));
    co_await guarded(adding);
}

void MenuViewWidget::retranslate()
{
    redrawItems();
}

void MenuViewWidget::applyTheme(const AppTheme& theme)
{
    // A theme without a valid tertiary colour lends its secondary to the dividers. The tabs have
    // theme colours fixed in their looks and are therefore built again, while the look passed to
    // the item buttons holds none.
    const QColor line = theme.tertiary.isValid() ? theme.tertiary : theme.secondary;
    for (QWidget* d : m_dividers) {
        QPalette palette = d->palette();
        palette.setColor(QPalette::Window, line);
        d->setPalette(palette);
    }
    redrawMenus();
    redrawCategories();
}
