/*
 * Offers the sizes and modifiers of one item inside a combo. The constructor builds the tiles
 * once, from the enabled prices and the modifier groups linked to the menu item. A tap does not
 * restyle a tile itself but calls the combo service; refresh() redraws all tiles from the watched
 * selection and keeps its first line in m_comboLine. Confirm checks that line against each group's
 * minimum, so the check and the tiles rest on the same data. Leaving by cancel returns a marker
 * value to the caller.
 */
#include "ui/general/portrait_kiosk/pages/combo_options_page/combo_item_options_page.h"

#include <algorithm>
#include <climits>

#include <QGridLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

#include "models/general/menu/item_name_util.h"
#include "models/general/menu/menu_item.h"
#include "platform/run_for.h"
#include "providers/selected_order_items.h"
#include "providers/shared_state_providers.h"
#include "services/kiosk/kiosk_catalogue.h"
#include "services/kiosk/kiosk_option_rules.h"
#include "services/orvo/item_option_services.h"
#include "services/orvo/store_snapshot_provider.h"
#include "ui/general/portrait_kiosk/widgets/kiosk_look.h"
#include "ui/general/portrait_kiosk/widgets/kiosk_option_tile.h"
#include "ui/kit/palette.h"
#include "ui/shared_widgets/buttons.h"
#include "ui/shell/overlay_host.h"
#include "ui/shell/router.h"
#include "utils/math_utils.h"

namespace {
constexpr int kPerRow = 4;
}

ComboItemOptionsPage::ComboItemOptionsPage(const PageContext& context, ComboItem comboItem)
    : Page(context), m_comboItem(std::move(comboItem))
{
    setObjectName(QStringLiteral("ComboItemOptionsPage"));
    for (const auto& price : m_comboItem.prices)
        if (price.enabled == true) m_prices << price;
    // Prices without an order index go last, and the stable sort leaves equal ones in their given
    // order: indexes 2, none, 1 become 1, 2, none.
    std::stable_sort(m_prices.begin(), m_prices.end(), [](const ComboItemPrice& a, const ComboItemPrice& b) {
        return a.orderIndex.value_or(INT_MAX) < b.orderIndex.value_or(INT_MAX);
    });
    const MenuItemPtr item = m_comboItem.menuItem.get();
    // The shared catalogue is preferred, and one is built from the store data when there is none.
    // With neither, m_groups stays empty and the page offers sizes only.
    KioskCataloguePtr catalogue = container().read(kioskCatalogueProvider);
    if (!catalogue && storeData()) catalogue = std::make_shared<KioskCatalogue>(KioskCatalogue::build(*storeData()));
    if (item && catalogue) {
        QList<int> ids;
        for (const auto& link : item->modifierGroups)
            if (link && link->modifierGroupID) ids << *link->modifierGroupID;
        // Going through the catalogue and not through the ids means that a group linked twice by
        // the item is not added twice, and that ids the catalogue does not hold drop out.
        for (const auto& group : catalogue->modifierGroups())
            if (ids.contains(group.id)) m_groups << group;
        std::stable_sort(m_groups.begin(), m_groups.end(), [](const ModifierGroup& a, const ModifierGroup& b) {
            return a.orderIndex.value_or(INT_MAX) < b.orderIndex.value_or(INT_MAX);
        });
    }

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(w(30), h(30), w(30), h(20));
    column->setSpacing(h(20));
    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("ComboItemOptionsPageBody"));
    auto* list = new QVBoxLayout(body);
    list->setContentsMargins(0, 0, 0, 0);
    list->setSpacing(h(20));
    const auto store = this->store();
    const int language = container().read(languageCodeProvider);
    // From 1080 units come off the two side margins of 30 and the three gaps of 20, which leaves
    // 960, or 240 for each of the four tiles.
    const int tileWidth = (w(1080) - w(60) - 3 * w(20)) / kPerRow;
    // Returns the holder widget to put in the list and hands the grid inside it back through the
    // reference.
    auto gridOf = [&](QGridLayout*& grid) {
        auto* holder = new QWidget(body);
        grid = new QGridLayout(holder);
        grid->setContentsMargins(0, 0, 0, 0);
        grid->setSpacing(w(20));
        // Empty columns keep their width too, so a grid with two tiles lines up with a full one.
        for (int c = 0; c < kPerRow; ++c) grid->setColumnMinimumWidth(c, tileWidth);
        return holder;
    };
    // retranslate() tests this same list to decide whether m_headings starts with the size
    // heading. The two conditions must stay the same, or the titles shift to the wrong headings.
    if (!m_comboItem.prices.isEmpty()) {
        m_headings << kioskOptionHeading(body, QStringLiteral("ComboItemOptionsPageVariant"), {}, {}, true);
        list->addWidget(m_headings.last());
        QGridLayout* grid = nullptr;
        list->addWidget(gridOf(grid));
        for (int i = 0; i < m_prices.size(); ++i) {
            const int variantId = m_prices[i].variantId.value_or(0);
            auto* tile = new KioskOptionTile(m_prices[i].variantName.value_or(QString()),
                                             MathUtils::currencyFormat(m_prices[i].price.value_or(0)));
            tile->setObjectName(QStringLiteral("ComboItemOptionsPageVariant-%1").arg(variantId));
            connect(tile, &QAbstractButton::clicked, this, [this, variantId] {
                runFor(&container(),
                       container().notifier(comboServiceProvider)->setComboItemVariant(variantId, m_comboItem));
            });
            // The two empty callbacks are the minus and plus actions, which a size does not have.
            auto* cell = new KioskOptionCell(tile, {}, {}, body);
            cell->setFixedSize(tileWidth, h(200));
            // Fills the grid row by row: the sixth tile, at index 5, lands in row 1, column 1,
            // both counted from zero.
            grid->addWidget(cell, i / kPerRow, i % kPerRow);
            // Cells and ids are parallel lists that refresh() reads by a common index, so each
            // cell needs its id appended with it.
            m_variantCells << cell;
            m_variantIds << variantId;
        }
    }
    for (const auto& group : m_groups) {
        m_headings << kioskOptionHeading(body, QStringLiteral("ComboItemOptionsPageModifiers-%1").arg(group.id), {}, {},
                                         group.minSelections >= 1);
        list->addWidget(m_headings.last());
        QGridLayout* grid = nullptr;
        list->addWidget(gridOf(grid));
        for (int i = 0; i < group.modifierItems.size(); ++i) {
            const ModifierItem& option = group.modifierItems[i];
            const int id = option.id;
            auto* tile = new KioskOptionTile(store ? ItemNameUtil::getModifierName(*store, id, language) : QString(),
                                             MathUtils::currencyFormat(option.price.value_or(0)));
            tile->setObjectName(QStringLiteral("ComboItemOptionsPageModifier-%1").arg(id));
            connect(tile, &QAbstractButton::clicked, this, [this, id] {
                runFor(&container(), container().notifier(comboServiceProvider)->updateComboItemModifier(id));
            });
            std::function<void()> minus;
            std::function<void()> plus;
            // Only groups that allow the same option more than once get quantity actions.
            // Elsewhere both stay empty, and the cell height below tests minus for this: 200 units
            // without the actions, 272 with them.
            if (group.allowSameOption == true) {
                minus = [this, id] {
                    runFor(&container(), container()
                                             .notifier(comboServiceProvider)
                                             ->setComboItemModifierQty(m_comboItem, id, QStringLiteral("minus")));
                };
                plus = [this, id] {
                    runFor(&container(), container()
                                             .notifier(comboServiceProvider)
                                             ->setComboItemModifierQty(m_comboItem, id, QStringLiteral("add")));
                };
            }
            auto* cell = new KioskOptionCell(tile, minus, plus, body);
            cell->setFixedSize(tileWidth, h(200) + (minus ? h(72) : 0));
            grid->addWidget(cell, i / kPerRow, i % kPerRow);
            // One pair of lists runs across all groups, so an index here is not the option's
            // position within its group.
            m_modifierCells << cell;
            m_modifierIds << id;
        }
    }
    list->addStretch(1);
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("ComboItemOptionsPageCard"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(body);
    column->addWidget(scroll, 1);

    auto* bar = new QHBoxLayout;
    bar->setSpacing(w(20));
    m_cancel = new Button(kiosklook::outlinedButton(w(350), h(120), 36, kit::grey500, [this] { _backClick(); }), this);
    m_cancel->setObjectName(QStringLiteral("ComboItemOptionsPageCancel"));
    ButtonOptions confirm;
    confirm.height = h(120);
    confirm.fontSize = 36;
    confirm.fontWeight = QFont::Bold;
    confirm.action = [this] { _confirmClick(); };
    m_confirm = new Button(confirm, this);
    m_confirm->setObjectName(QStringLiteral("ComboItemOptionsPageConfirm"));
    bar->addWidget(m_cancel);
    bar->addWidget(m_confirm, 1);
    column->addLayout(bar);

    // The value returned by watch() draws the first state, and later ones arrive through the
    // callback. This stays at the end because refresh() works on the cells built above.
    refresh(
        watch(selectedComboDetailsProvider, [this](const QList<OrderComboDetail>& selected) { refresh(selected); }));
}

void ComboItemOptionsPage::retranslate()
{
    const auto store = this->store();
    const int language = container().read(languageCodeProvider);
    const kioskoptions::HeadingTexts texts{text(QStringLiteral("kiosk.option.select")),
                                           text(QStringLiteral("kiosk.option.upTo"))};
    // The labels are found by the end of their object names, so those endings must match the ones
    // given to the heading's labels.
    auto set = [](QWidget* heading, const QString& title, const QString& marker) {
        for (auto* label : heading->findChildren<QLabel*>()) {
            if (label->objectName().endsWith(QLatin1String("Title"))) label->setText(title);
            if (label->objectName().endsWith(QLatin1String("Marker"))) label->setText(marker);
        }
    };
    // Walks m_headings in the order the constructor filled it. With prices and two groups, 0 is
    // the size heading and 1 and 2 are the groups. Inside this method the counter hides the h()
    // used for scaling elsewhere.
    int h = 0;
    if (!m_comboItem.prices.isEmpty())
        set(m_headings[h++], texts.select + QStringLiteral("Size "), text(QStringLiteral("kiosk.option.required")));
    for (const auto& group : m_groups)
        set(m_headings[h++],
            kioskoptions::comboModifierHeading(
                group, store ? ItemNameUtil::getModifierGroupName(*store, group.id, language) : QString(), texts),
            text(kioskoptions::markerKey(group.minSelections)));
    m_cancel->setLabel(text(QStringLiteral("cancel")));
    m_confirm->setLabel(text(QStringLiteral("confirm")));
}

void ComboItemOptionsPage::refresh(const QList<OrderComboDetail>& selected)
{
    // Only the first selected line counts. An empty selection becomes a blank line, so the loops
    // below need no special case and old modifier marks are cleared. The copy is kept for
    // failingGroups().
    m_comboLine = selected.isEmpty() ? OrderComboDetail{} : selected.first();
    for (int i = 0; i < m_variantCells.size(); ++i)
        m_variantCells[i]->tile()->setLook(m_comboLine.variantID == m_variantIds[i] ? KioskOptionTile::Look::Filled
                                                                                    : KioskOptionTile::Look::Plain);
    for (int i = 0; i < m_modifierCells.size(); ++i) {
        const int id = m_modifierIds[i];
        // The border follows the presence of the option in the line, while the badge and the minus
        // button follow its quantity.
        const bool held = std::any_of(m_comboLine.modifierList.begin(), m_comboLine.modifierList.end(),
                                      [id](const OrderModifierDetail& m) { return m.modifierItemID == id; });
        const int quantity = kioskoptions::modifierQuantity(m_comboLine.modifierList, id);
        m_modifierCells[i]->tile()->setLook(held ? KioskOptionTile::Look::Bordered : KioskOptionTile::Look::Plain);
        m_modifierCells[i]->tile()->setBadge(quantity);
        // Minus works from a quantity of one upwards, so it cannot be used to go below zero.
        m_modifierCells[i]->setMinusEnabled(quantity >= 1);
    }
}

// Adds up quantities, not different options. With a minimum of 2, one option taken twice passes,
// while one taken once gives 1 and fails. A group with a minimum of 0 passes even when nothing is
// chosen. The result keeps the order of the groups on the page.
QList<ModifierGroup> ComboItemOptionsPage::failingGroups() const
{
    QList<ModifierGroup> failing;
    for (const auto& group : m_groups) {
        int count = 0;
        for (const auto& m : m_comboLine.modifierList)
            if (m.modifierGroupID == group.id) count += m.quantity;
        if (count < group.minSelections) failing << group;
    }
    return failing;
}

void ComboItemOptionsPage::_confirmClick()
{
    const auto failing = failingGroups();
    if (failing.isEmpty()) {
        // Each tap has already gone to the combo service, so nothing is left to save, and the page
        // closes without a result value.
        router().pop();
        return;
    }
    const auto store = this->store();
    const int language = container().read(languageCodeProvider);
    const QString name = store ? ItemNameUtil::getModifierGroupName(*store, failing.first().id, language) : QString();
    // Names only the first failing group in page order and stays on the page; another one shows up
    // at the next confirm.
    overlays().showMessage(text(QStringLiteral("kiosk.option.atLeast"))
                               .replace(QStringLiteral("{min}"), QString::number(failing.first().minSelections))
                               .replace(QStringLiteral("{name}"), name),
                           ToastPosition::Center, 2000);
}

void ComboItemOptionsPage::_backClick()
{
    // The value lets the caller tell this exit from a confirm, which pops without one. No
    // selection is undone here.
    router().pop(QVariant(QStringLiteral("cancel")));
}
