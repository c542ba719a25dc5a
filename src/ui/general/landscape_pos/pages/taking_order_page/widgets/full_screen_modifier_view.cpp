/*
 * Fills a scrolling panel with variant and modifier tiles for one order entry and puts a done
 * button under it. showFor() empties the panel, resolves the entry against the current order and
 * store, and keeps the offered and chosen ids that build() then turns into widgets. A tap does not
 * recolour a tile: it sends an edit to the order, and the chosen look is read only while building,
 * so the change shows after another showFor(). The scroll offset lives in the caller's int, which
 * lets it outlast each body.
 */
#include "ui/general/landscape_pos/pages/taking_order_page/widgets/full_screen_modifier_view.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include "models/general/menu/item_name_util.h"
#include "models/general/menu/menu_item.h"
#include "models/general/menu/variant_group.h"
#include "providers/pos_terminal_settings.h"
#include "providers/selected_order_items.h"
#include "providers/shared_state_providers.h"
#include "providers/taking_order.h"
#include "services/orvo/store_snapshot_provider.h"
#include "services/theme/responsive_utils.h"
#include "ui/general/landscape_pos/pages/taking_order_page/widgets/modifier_target.h"
#include "ui/general/landscape_pos/widgets/tiles/menu_tile.h"
#include "ui/kit/palette.h"
#include "ui/kit/scale.h"
#include "ui/shared_widgets/buttons.h"
#include "ui/shared_widgets/wrap_layout.h"

FullScreenModifierView::FullScreenModifierView(const PageContext& context, int* scrollPosition,
                                               std::function<void()> onDone, QWidget* parent)
    : Page(context, parent), m_scroll(scrollPosition), m_onDone(std::move(onDone))
{
    setObjectName(QStringLiteral("FullScreenModifierView"));
    setAutoFillBackground(true);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_box = verticalScrollBox(this);
    column->addWidget(m_box, 1);
    m_footer = new QWidget(this);
    new QHBoxLayout(m_footer);
    column->addWidget(m_footer);
    // m_content doubles as the switch for recording. It is null while a body is being removed or
    // installed, so bar movements caused by the swap do not overwrite the caller's offset.
    connect(m_box->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int v) {
        if (m_scroll && m_content) *m_scroll = v;
    });
}

// Can be called with nothing shown, since both parts are checked first. takeWidget() hands
// ownership of the old body back to this method, which therefore has to discard it.
void FullScreenModifierView::clear()
{
    if (m_content) {
        m_content = nullptr;  // the scroll position of the old body is not the region's to keep
        QWidget* old = m_box->takeWidget();
        discardWidget(old);
    }
    if (m_done) {
        discardWidget(m_done);
        m_done = nullptr;
    }
}

// Clearing comes before the checks, so a false return leaves an empty panel instead of the
// previous entry's tiles.
bool FullScreenModifierView::showFor(const SelectedOrderItem& entry)
{
    clear();
    m_entry = entry;
    const StoreSnapshotPtr store = Page::store();
    const OrderPtr order = container().read(takingOrderProvider);
    if (!store || !order) return false;
    const ModifierSubject subject = ModifierSubject::of(order.get(), entry, *store);
    if (!subject.found || !subject.item || !subject.item->isFullScreenModifiers || !subject.hasOptionGroups())
        return false;
    // A combo choice is accepted only with its parent item, while an ordinary line must still be
    // found in its menu book. A line without a menu id is looked up under 0.
    if (subject.choice && !subject.parentItem) return false;
    if (!subject.choice && !store->getMenuBookItem(subject.line->menuID.value_or(0), subject.line->menuItemID))
        return false;
    // build() reads these three members, so they have to be filled before either body method is
    // called.
    m_offered = subject.offeredVariants(*store, true);
    m_chosenVariant = subject.variantId;
    m_chosenModifiers = subject.modifierIds;
    if (subject.choice)
        _getComboItemBody(subject.item);
    else
        _getDetailItemBody(subject.item);
    return true;
}

void FullScreenModifierView::_getDetailItemBody(const MenuItemPtr& item)
{
    build(item, false);
}

void FullScreenModifierView::_getComboItemBody(const MenuItemPtr& item)
{
    build(item, true);
}

// Expects clear() to have run, because it adds a new done button to the footer without removing an
// earlier one. Variants come first, then modifier groups, and the stretch keeps them at the top
// when the body is shorter than the panel.
void FullScreenModifierView::build(const MenuItemPtr& item, bool comboBody)
{
    m_content = new QWidget;
    m_column = new QVBoxLayout(m_content);
    const int pad = comboBody ? 10 : 12;
    m_column->setContentsMargins(pad, pad, pad, pad);
    m_column->setSpacing(0);
    _buildVariants(item, m_offered, m_chosenVariant);
    _getModifiers(item, m_chosenModifiers);
    m_column->addStretch(1);
    QWidget* content = m_content;
    // Recording is off while the body goes in, because the bar's range may still be too short.
    // With 400 kept and a maximum of 250, setValue() stops at 250, and the handler would save that
    // over the 400.
    m_content = nullptr;
    m_box->setWidget(content);
    // The view's own ground shows through (see ComboSectionView).
    content->setAutoFillBackground(false);
    if (m_scroll) {
        const int kept = *m_scroll;
        m_box->verticalScrollBar()->setValue(kept);
        // Once the new body is laid out its full range is known.
        QTimer::singleShot(0, m_box, [box = m_box, kept] { box->verticalScrollBar()->setValue(kept); });
    }
    // Recording is on again before the delayed setValue() runs. If the laid-out body really is
    // shorter than the kept offset, the clamped value that results is the one saved.
    m_content = content;

    ButtonOptions done;
    done.label = text(QStringLiteral("done"));
    done.radius = 8;
    if (comboBody) {
        done.width = qRound(ResponsiveUtils::getMenuWidthByScreenSize());
        // Dividing by 2.0 keeps the half, so 35.5 is scaled; integer division would scale 35.
        done.height = qRound(kit::hf(71 / 2.0));
        done.fontSize = 16;
    } else {
        done.width = qRound(kit::wf(300));
        done.height = qRound(kit::hf(100));
        done.fontSize = 30;
    }
    done.action = [this] { _doneOnClicked(); };
    m_done = new Button(done, m_footer);
    m_done->setObjectName(QStringLiteral("FullScreenModifierDone"));
    auto* footer = static_cast<QHBoxLayout*>(m_footer->layout());
    footer->setContentsMargins(12, 8, 12, 12);
    footer->addWidget(m_done, 0, Qt::AlignCenter);
}

// Only the item's first variant group is drawn. Tiles follow the order of the offered ids, not
// that of the group's list, and an offered id the group does not hold gets no tile.
void FullScreenModifierView::_buildVariants(const MenuItemPtr& item, const QList<int>& offered,
                                            std::optional<int> chosen)
{
    if (item->variantGroups.isEmpty() || !item->variantGroups.first() || !item->variantGroups.first()->variantGroup)
        return;
    const VariantGroup& group = *item->variantGroups.first()->variantGroup;
    const int lang = container().read(languageCodeProvider);
    const int fontSize = container().read(posTerminalSettingsProvider).generalSetting.menu.modifierFontSize;
    auto* title = new QLabel(ItemNameUtil::languageChange(group.nameList, lang, true), m_content);
    title->setObjectName(QStringLiteral("FullScreenVariantTitle"));
    title->setTextFormat(Qt::PlainText);
    title->setFont(panelFont(16));
    QPalette palette = title->palette();
    palette.setColor(QPalette::WindowText, theme().primary);
    title->setPalette(palette);
    m_column->addWidget(title);
    m_column->addSpacing(12);
    auto* tiles = new QWidget(m_content);
    auto* wrap = new WrapLayout(8, tiles);
    for (int id : offered) {
        VariantItemPtr variant;
        for (const auto& v : group.variantList)
            if (v && v->id == id) variant = v;
        if (!variant) continue;
        MenuTile::Look look;
        look.pixelWidth = qRound(ResponsiveUtils::getMenuWidthByScreenSize());
        look.fontSize = fontSize;
        // An empty optional equals no id, so without a chosen variant every tile keeps the plain
        // look.
        const bool on = chosen == id;
        look.fill = on ? theme().primary : kit::white;
        look.textColor = on ? kit::white : kit::darkGrey;
        auto* tile = new MenuTile(
            ItemNameUtil::languageChange(variant->nameList, lang, true), look, [this, id] { _variantOnClicked(id); },
            tiles);
        tile->setObjectName(QStringLiteral("FullScreenVariant_%1").arg(id));
        wrap->addWidget(tile);
    }
    m_column->addWidget(tiles);
    m_column->addSpacing(12);
}

void FullScreenModifierView::_getModifiers(const MenuItemPtr& item, const QList<int>& chosen)
{
    const StoreSnapshotPtr store = Page::store();
    const int lang = container().read(languageCodeProvider);
    const int fontSize = container().read(posTerminalSettingsProvider).generalSetting.menu.modifierFontSize;
    // Sorting works on a copy of the list, which leaves the item's own order alone. A link without
    // an index counts as 0 and ties keep their order: indexes 2, none, 1 come out as none, 1, 2.
    QList<MenuItemModifierGroupPtr> links = item->modifierGroups;
    std::stable_sort(links.begin(), links.end(),
                     [](const MenuItemModifierGroupPtr& a, const MenuItemModifierGroupPtr& b) {
                         return a->orderIndex.value_or(0) < b->orderIndex.value_or(0);
                     });
    for (const auto& link : links) {
        if (!link || !link->modifierGroup) continue;
        const ModifierGroup& group = *link->modifierGroup;
        const std::optional<QColor> color = group.getColor();
        const QColor groupColor = color.value_or(theme().primaryDark);
        // The link's group id is preferred and the group's own id is the fallback. Without a store
        // the name is empty, but the header still shows the rule text.
        const QString name =
            store ? ItemNameUtil::getModifierGroupName(*store, link->modifierGroupID.value_or(group.id), lang)
                  : QString();
        auto* header = new QLabel(name + QLatin1Char(' ') + group.getRequirementsString(), m_content);
        header->setObjectName(QStringLiteral("FullScreenGroupHeader_%1").arg(group.id));
        header->setTextFormat(Qt::PlainText);
        header->setFont(panelFont(16));
        QPalette palette = header->palette();
        palette.setColor(QPalette::WindowText, groupColor);
        header->setPalette(palette);
        m_column->addWidget(header);
        m_column->addSpacing(12);
        auto* tiles = new QWidget(m_content);
        auto* wrap = new WrapLayout(8, tiles);
        for (const ModifierItem& m : group.modifierItems) {
            // Only an explicit true passes, so a modifier whose flag is unset is hidden like a
            // disabled one.
            if (m.enabled != true) continue;
            MenuTile::Look look;
            look.pixelWidth = qRound(ResponsiveUtils::getMenuWidthByScreenSize());
            look.fontSize = fontSize;
            const bool on = chosen.contains(m.id);
            look.fill = on ? groupColor : kit::white;
            // The two fallbacks differ: in a group without a colour, a chosen tile is filled with
            // the theme's dark primary, but an unchosen one has dark grey text.
            look.textColor = on ? kit::white : color.value_or(kit::darkGrey);
            // The modifier is captured by value because the tile's action runs long after this
            // loop and its reference are gone.
            auto* tile = new MenuTile(
                ItemNameUtil::languageChange(m.nameList, lang), look, [this, m] { _modifierOnClicked(m); }, tiles);
            tile->setObjectName(QStringLiteral("FullScreenModifier_%1").arg(m.id));
            wrap->addWidget(tile);
        }
        m_column->addWidget(tiles);
        m_column->addSpacing(12);
    }
}

// The target is the selection at the moment of the tap, not the entry given to showFor(). With
// none or several selected the tap is dropped, as there is no single line to change.
void FullScreenModifierView::_variantOnClicked(int variantId)
{
    const QList<SelectedOrderItem> selection = container().read(selectedOrderItemsProvider);
    if (selection.size() != 1) return;
    ProviderContainer* c = &container();
    const SelectedOrderItem entry = selection.first();
    // The action captures the container and copies of the entry and id, not this view, so the edit
    // itself needs nothing from a panel that may be redrawn meanwhile.
    run([c, entry, variantId] { return c->notifier(takingOrderProvider)->setVariant(entry, variantId); }, {}, {},
        {.what = QStringLiteral("set variant")});
}

// Follows the same single-selection rule as the variant tap. The same call goes out whether the
// tile looks chosen or not, so the outcome is decided by the order, not here.
void FullScreenModifierView::_modifierOnClicked(const ModifierItem& modifier)
{
    const QList<SelectedOrderItem> selection = container().read(selectedOrderItemsProvider);
    if (selection.size() != 1) return;
    ProviderContainer* c = &container();
    const SelectedOrderItem entry = selection.first();
    const int id = modifier.id;
    run([c, entry, id] { return c->notifier(takingOrderProvider)->addModifier(entry, id); }, {}, {},
        {.what = QStringLiteral("toggle modifier")});
}

// There is nothing to save at this point, since each tap has already sent its own edit. Without a
// callback the button does nothing.
void FullScreenModifierView::_doneOnClicked()
{
    if (m_onDone) m_onDone();
}

// The Window colour is what the auto-filled background paints, and it falls back to the general
// background when the theme has no valid container colour. Titles and tiles took their colours in
// build(), so they change only when the body is rebuilt.
void FullScreenModifierView::applyTheme(const AppTheme& theme)
{
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, theme.surfaceContainer.isValid() ? theme.surfaceContainer : theme.background);
    setPalette(palette);
}
