/*
 * Draws a strip of variant and modifier tiles from the order as it stands and turns taps into
 * order edits. showFor discards the old rows, reads what is chosen now through ModifierSubject and
 * builds one scrolling row per kind with row(). A tap doesn't recolour its tile; it starts an edit
 * on the order's notifier, and the strip changes when showFor is called again.
 */
#include "ui/general/landscape_pos/pages/taking_order_page/widgets/mini_modifier_view.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

#include "models/general/menu/item_name_util.h"
#include "models/general/menu/menu_item.h"
#include "models/general/menu/variant_group.h"
#include "providers/pos_terminal_settings.h"
#include "providers/shared_state_providers.h"
#include "providers/taking_order.h"
#include "services/orvo/store_snapshot_provider.h"
#include "services/theme/responsive_utils.h"
#include "ui/general/landscape_pos/pages/taking_order_page/widgets/modifier_target.h"
#include "ui/general/landscape_pos/widgets/tiles/menu_tile.h"
#include "ui/kit/palette.h"
#include "ui/kit/scale.h"

MiniModifierView::MiniModifierView(const PageContext& context, QWidget* parent) : Page(context, parent)
{
    setObjectName(QStringLiteral("MiniModifierView"));
    setAutoFillBackground(true);
    m_rows = new QVBoxLayout(this);
    m_rows->setContentsMargins(0, 0, 0, 0);
    m_rows->setSpacing(0);
}

void MiniModifierView::clear()
{
    // The member list is emptied before the widgets are discarded, so it doesn't name widgets that
    // are on their way out.
    for (QWidget* w : std::exchange(m_rowWidgets, {})) {
        discardWidget(w);
    }
}

QWidget* MiniModifierView::row(const QList<MenuTile*>& tiles)
{
    auto* box = new QScrollArea(this);
    box->setFrameShape(QFrame::NoFrame);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    box->setFixedHeight(qRound(kit::hf(kRowHeight)));
    box->viewport()->setAutoFillBackground(false);
    auto* content = new QWidget(box);
    auto* line = new QHBoxLayout(content);
    line->setContentsMargins(0, qRound(kit::hf(8)), 0, qRound(kit::hf(8)));
    line->setSpacing(0);
    for (MenuTile* tile : tiles) {
        // The tiles are built without a parent argument and get their owner here.
        tile->setParent(content);
        line->addWidget(tile);
        line->addSpacing(8);
    }
    // Takes the spare width so that a few tiles stay packed at the left. It works together with
    // setWidgetResizable below, which widens the content to the viewport.
    line->addStretch(1);
    box->setWidget(content);
    // The view's own ground shows through (see ComboSectionView).
    content->setAutoFillBackground(false);
    box->setWidgetResizable(true);
    m_rows->addWidget(box);
    m_rowWidgets << box;
    return box;
}

void MiniModifierView::showFor(const SelectedOrderItem& entry, const MenuItemPtr& item)
{
    // Clearing comes before the checks, so a missing store or item leaves an empty strip and not
    // the previous item's tiles.
    clear();
    const StoreSnapshotPtr store = Page::store();
    if (!store || !item) return;
    const OrderPtr order = container().read(takingOrderProvider);
    // If the entry is no longer in the order, the subject is empty: no variants are offered, and
    // the modifier rows are drawn with nothing chosen.
    const ModifierSubject subject = ModifierSubject::of(order.get(), entry, *store);
    const int lang = container().read(languageCodeProvider);
    const int fontSize = container().read(posTerminalSettingsProvider).generalSetting.menu.modifierFontSize;
    const QColor primary = theme().primary;
    auto look = [&](bool chosen) {
        MenuTile::Look l;
        l.pixelWidth = qRound(ResponsiveUtils::getMenuItemWidthByScreenSize());
        l.fontSize = fontSize;
        l.fill = chosen ? primary : kit::white;
        l.textColor = chosen ? kit::white : kit::darkGrey;
        return l;
    };
    // The edits capture the container, not the view, since a tap leads to a redraw of this strip
    // while the edit may still be running.
    ProviderContainer* c = &container();

    // With false, a line offers just the variants whose price row is active, not those merely
    // enabled.
    QList<VariantItemPtr> variants = item->getVariantItems(subject.offeredVariants(*store, false));
    // A stable sort leaves variants with the same orderIndex in the order they came.
    std::stable_sort(variants.begin(), variants.end(),
                     [](const VariantItemPtr& a, const VariantItemPtr& b) { return a->orderIndex < b->orderIndex; });
    if (!variants.isEmpty()) {
        QList<MenuTile*> tiles;
        for (const auto& v : variants) {
            const int id = v->id;
            auto* tile = new MenuTile(
                ItemNameUtil::getVariantName(*store, id, lang), look(subject.variantId == id), [this, c, entry, id] {
                    run([c, entry, id] { return c->notifier(takingOrderProvider)->setVariant(entry, id); }, {}, {},
                        {.what = QStringLiteral("set variant")});
                });
            tile->setObjectName(QStringLiteral("MiniVariant_%1").arg(id));
            tiles << tile;
        }
        row(tiles);
    }
    // One pass per type puts all "0" groups in the first row and all "1" groups in the second,
    // however the item mixes them. Groups of another type are not drawn.
    for (const QString& type : {QStringLiteral("0"), QStringLiteral("1")}) {
        QList<MenuTile*> tiles;
        bool hasGroup = false;
        for (const auto& link : item->modifierGroups) {
            if (!link || !link->modifierGroup || link->modifierGroup->type != type) continue;
            hasGroup = true;
            for (const auto& m : link->modifierGroup->modifierItems) {
                if (m.enabled != true) continue;
                const int id = m.id;
                auto* tile = new MenuTile(
                    ItemNameUtil::getModifierName(*store, id, lang), look(subject.modifierIds.contains(id)),
                    [this, c, entry, id] {
                        run([c, entry, id] { return c->notifier(takingOrderProvider)->addModifier(entry, id); }, {}, {},
                            {.what = QStringLiteral("toggle modifier")});
                    });
                tile->setObjectName(QStringLiteral("MiniModifier_%1").arg(id));
                tiles << tile;
            }
        }
        // The row depends on a group being there, not on its tiles: a group whose modifiers are
        // all disabled still takes an empty row of the usual height.
        if (hasGroup) row(tiles);
    }
}

void MiniModifierView::applyTheme(const AppTheme& theme)
{
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, theme.surfaceContainer.isValid() ? theme.surfaceContainer : theme.background);
    setPalette(palette);
}
