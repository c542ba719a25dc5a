/*
 * Works out the page's menus, categories and items once, in the constructor, and hands the results
 * to the grid and the category navigation. _init() has to run before those widgets are made,
 * because they are constructed from the lists and hashes it fills. The parts are tied together by
 * shared flags: the header, the cart and the navigation each receive a pointer to m_cartOpen, and
 * the dim layer is switched by that flag's signal. After construction the page reacts to language
 * changes and to resizes of its body.
 */
#include "ui/general/tablet_order/pages/tanvolo_house_menu_page/tanvolo_house_menu_page.h"

#include <algorithm>
#include <climits>

#include <QBoxLayout>
#include <QEvent>

#include "models/orvo/store_snapshot.h"
#include "providers/shared_state_providers.h"
#include "services/tablet_order/emenu_menu_view.h"
#include "ui/general/tablet_order/pages/tanvolo_house_menu_page/tanvolo_house_category_nav.h"
#include "ui/general/tablet_order/pages/tanvolo_house_menu_page/tanvolo_house_menu_items.h"
#include "ui/general/tablet_order/widgets/emenu/emenu_cart.h"
#include "ui/general/tablet_order/widgets/emenu/emenu_customer_auth.h"
#include "ui/general/tablet_order/widgets/emenu/emenu_header.h"
#include "ui/general/tablet_order/widgets/emenu/emenu_promo_code.h"
#include "ui/general/tablet_order/widgets/emenu/emenu_sign_in_hint.h"
#include "ui/general/tablet_order/widgets/emenu/emenu_sizes.h"
#include "ui/kit/scale.h"
#include "ui/kit/style.h"

TanvoloHouseMenuPage::TanvoloHouseMenuPage(const PageContext& context) : Page(context)
{
    setObjectName(QStringLiteral("TanvoloHouseMenuPage"));
    setKind(this, "emenuLightGround");
    // Read before any watch is set, so a later retranslate() in the same language sees no change
    // and leaves the grid alone.
    m_language = container().read(languageCodeProvider);
    _init();

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // The flag only: this edition draws no hint band; a sign-in from the header clears it.
    m_signInHint.set(emenu::signInHintAtStart(container()));
    m_header = emenu::addMenuPageHeader(this, &m_cartOpen, &m_profileOpen, &m_signInHint, column);

    // Bottom to top: the grid, the cart's dim layer, the cart, the category navigation.
    m_body = new QWidget(this);
    m_body->setObjectName(QStringLiteral("TanvoloHouseMenuPageBody"));
    column->addWidget(m_body, 1);
    auto* body = new QVBoxLayout(m_body);
    body->setContentsMargins(0, 0, 0, 0);
    m_grid =
        new TanvoloHouseMenuPageMenuItems(context, m_menus.value(0), m_items, m_categoryKeys, m_categoryStart, m_body);
    body->addWidget(m_grid);
    m_cartDim = new tanvolo::DimLayer(kCartDim, 0, m_body);
    m_cartDim->setObjectName(QStringLiteral("TanvoloHouseCartDim"));
    m_cartDim->onTap = [this] { m_cartOpen.set(false); };
    // Each step is judged alone against the scaled limit: several small steps that add up to more
    // than 12 logical pixels leave the cart open.
    m_cartDim->onDragStep = [this](int step) {
        if (step > kit::r(emenu::kLogicalPixel * kCloseDragStep)) m_cartOpen.set(false);
    };
    // The dim layer follows the flag and not the tap, so it also clears when something else that
    // holds the flag closes the cart.
    connect(&m_cartOpen, &SharedFlag::changed, this, [this](bool open) { m_cartDim->setOn(open); });
    EMenuCartInputs cart;
    cart.cartOpen = &m_cartOpen;
    cart.onPromo = [this] { runFor(this, emenu::showPromotionCode(this->context())); };
    m_cart = new EMenuV1TabletOrderMenuPageCart(context, std::move(cart), m_body);
    m_nav = new TanvoloHouseMenuPageCategoryNav(context, m_categories, m_categoryKeys, m_grid, &m_cartOpen, m_body);
    // Installed after m_cartDim exists, because eventFilter() uses it without a null check.
    m_body->installEventFilter(this);
    // The refresh key is renewed before the language number changes: both are watched.
    watch(languageRefreshKeyProvider, [this](const AsyncValue<QString>&) { retranslate(); });
    watch(languageCodeProvider, [this](int) { retranslate(); });
}

int TanvoloHouseMenuPage::menuId() const
{
    return m_menus.isEmpty() ? 0 : m_menus.first()->id.value_or(0);
}

void TanvoloHouseMenuPage::_init()
{
    const auto snapshot = store();
    m_menus = snapshot ? emenu::offeredMenus(snapshot->menus()) : QList<MenuPtr>{};
    // Every menu's shown categories, menu after menu, then in the links' order.
    m_categories.clear();
    for (const auto& menu : m_menus) m_categories << emenu::shownCategories(*menu);
    // A missing order index counts as INT_MAX and goes last: indexes 2, none, 1 come out as 1, 2,
    // none. The sort is stable, so categories with equal indexes keep the order of their menus.
    std::stable_sort(m_categories.begin(), m_categories.end(),
                     [](const MenuMenuCategoryPtr& a, const MenuMenuCategoryPtr& b) {
                         return a->orderIndex.value_or(INT_MAX) < b->orderIndex.value_or(INT_MAX);
                     });
    m_categoryKeys.clear();
    m_categoryStart.clear();
    m_items.clear();
    // Keys count from 1 and starts are positions in m_items. Categories with 4, 0 and 3 items get
    // keys 1, none, 2 and starts 0, none, 4, and m_items ends with 7 entries.
    int key = 0;
    for (const auto& link : m_categories) {
        const QList<MenuMenuItemPtr> items = emenu::shownItems(*link);
        // A category without items to show gets no key and no start.
        if (items.isEmpty() || !link->menuCategoryID) continue;
        m_categoryKeys.insert(*link->menuCategoryID, ++key);
        m_categoryStart.insert(*link->menuCategoryID, int(m_items.size()));
        m_items << items;
    }
}

bool TanvoloHouseMenuPage::eventFilter(QObject* watched, QEvent* event)
{
    // The dim layer is not in the body's layout, so its size has to be copied on every resize.
    if (watched == m_body && event->type() == QEvent::Resize) m_cartDim->setGeometry(m_body->rect());
    return Page::eventFilter(watched, event);
}

void TanvoloHouseMenuPage::retranslate()
{
    const int language = container().read(languageCodeProvider);
    // Both language watches lead here. The navigation is told each time, while the grid is
    // refreshed only when the language number really differs. The null checks allow a call before
    // the two widgets exist.
    const bool changed = language != m_language;
    m_language = language;
    if (m_nav) m_nav->setLanguage(language);
    if (changed && m_grid) m_grid->refresh();
}
