/*
 * Lets staff add a special request to the selected order entries. Prefix, price, group, letter and
 * item are held as plain indices and values in the view, and tapping an item sends the request to
 * the order notifier. takeStore loads prefixes and groups from the store snapshot, at construction
 * and again when a new snapshot arrives. The redraw methods build tiles anew and end in restyle,
 * which only recolours and relabels what exists, so the choosing methods change state first and
 * then call one of these. Items narrow from m_groupItems, the whole group, to m_shown, the part on
 * display.
 */
#include "ui/general/landscape_pos/pages/taking_order_page/widgets/special_request_view.h"

#include <algorithm>

#include <QFrame>
#include <QHBoxLayout>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

#include "models/general/menu/item_name_util.h"
#include "providers/pos_terminal_settings.h"
#include "providers/selected_order_items.h"
#include "providers/shared_state_providers.h"
#include "providers/taking_order.h"
#include "services/orvo/store_snapshot_provider.h"
#include "services/theme/responsive_utils.h"
#include "ui/general/landscape_pos/widgets/input/input_dialogs.h"
#include "ui/general/landscape_pos/widgets/tiles/selectable_tile.h"
#include "ui/kit/palette.h"
#include "ui/kit/style.h"
#include "ui/shared_widgets/buttons.h"
#include "ui/shell/overlay_host.h"
#include "utils/math_utils.h"

namespace {

// The English name; none when the item has no such row or it is empty.
QString englishName(const ModifierItem& item)
{
    // The first row of language 1 decides: when its localName is unset the result is empty, even
    // if a later row of that language has a text.
    for (const auto& row : item.nameList)
        if (row.languageID == 1) return row.localName.value_or(QString());
    return {};
}

QFrame* requestDivider(QWidget* parent)
{
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFixedHeight(1);
    setKind(line, "divider");
    return line;
}

}  // namespace

SpecialRequestView::SpecialRequestView(const PageContext& context, std::function<void()> onClose, QWidget* parent)
    : Page(context, parent), m_onClose(std::move(onClose))
{
    setObjectName(QStringLiteral("SpecialRequestView"));
    // One tile size, worked out once here, serves the prefix, group, price and item wraps.
    const QSize tile(int(ResponsiveUtils::getSpecialRequestWidthByScreenSize()), h(71));

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    auto* content = new QWidget(this);
    content->setObjectName(QStringLiteral("SpecialRequestContent"));
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(w(12), h(12), w(12), h(12));
    column->setSpacing(h(12));

    // The prefix and group areas: tiles wrapping in a scrolling box 150 high.
    auto tileArea = [&](const QString& name) {
        auto* wrap = new TileWrap(tile, w(8), content);
        auto* area = verticalScroll(content, wrap);
        // The view's own ground shows through (see ComboSectionView).
        wrap->setAutoFillBackground(false);
        area->setObjectName(name);
        area->setFixedHeight(h(150));
        column->addWidget(area);
        column->addWidget(requestDivider(content));
        return wrap;
    };
    // tileArea adds to the column as it runs, so the order of these two calls puts the prefixes
    // above the groups.
    m_prefixWrap = tileArea(QStringLiteral("SpecialRequestPrefixArea"));
    m_groupWrap = tileArea(QStringLiteral("SpecialRequestGroupArea"));

    QList<QWidget*> tiles;
    auto* priceWrap = new TileWrap(tile, w(8), content);
    // The loop value is both the PriceChoice and the index in m_priceTiles, so
    // m_priceTiles[Custom] is the fifth tile. The labels are empty here because restyle writes
    // them.
    for (int choice = Default; choice <= Custom; ++choice) {
        auto* t = makeTile(
            QString(), [this, choice] { choosePrice(choice); }, QStringLiteral("SpecialRequestPrice_%1").arg(choice));
        m_priceTiles.append(t);
        tiles.append(t);
    }
    priceWrap->setTiles(tiles);
    column->addWidget(priceWrap);
    column->addWidget(requestDivider(content));

    m_itemWrap = new TileWrap(tile, w(8), content);
    m_itemWrap->setObjectName(QStringLiteral("SpecialRequestItems"));
    column->addWidget(m_itemWrap);
    column->addStretch(1);

    ButtonOptions done;
    done.width = w(150);
    done.height = h(50);
    done.fontSize = 18;
    // An empty onClose leaves the button without effect.
    done.action = [this] {
        if (m_onClose) m_onClose();
    };
    m_done = new Button(done, content);
    m_done->setObjectName(QStringLiteral("SpecialRequestDoneButton"));
    column->addWidget(m_done, 0, Qt::AlignRight);
    row->addWidget(verticalScroll(this, content), 1);
    content->setAutoFillBackground(false);

    m_letterBox = new QWidget(this);
    m_letterBox->setObjectName(QStringLiteral("SpecialRequestLetters"));
    m_letterColumn = new QVBoxLayout(m_letterBox);
    m_letterColumn->setContentsMargins(0, 0, 0, 0);
    m_letterColumn->setSpacing(0);
    auto* letterArea = verticalScroll(this, m_letterBox);
    letterArea->setFixedWidth(w(48));
    letterArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    row->addWidget(letterArea);

    // The prefixes and groups are the store's: an apply draws them anew.
    watch(storeSnapshotProvider, [this](const StoreSnapshotPtr&) { takeStore(); });
    // Must stay after all the wraps and the letter column are made: takeStore fills them and has
    // no null checks of its own.
    takeStore();
}

// The font size is read when the tile is made. The price tiles are made once, so they keep the
// size read at construction, while prefix and group tiles take up a new one at the next takeStore.
SelectableTile* SpecialRequestView::makeTile(const QString& label, std::function<void()> action, const QString& name)
{
    auto* t = new SelectableTile(label, std::move(action), this);
    t->setObjectName(name);
    t->setTextStyle(sp(container().read(posTerminalSettingsProvider).generalSetting.menu.modifierFontSize), true, 2);
    return t;
}

void SpecialRequestView::takeStore()
{
    // Emptied first, so that without a snapshot the view shows no prefixes, groups or items
    // instead of old ones.
    m_prefixes.clear();
    m_groups.clear();
    if (const auto snapshot = store()) {
        m_prefixes = snapshot->specialRequestPrefixes();
        m_groups = snapshot->specialRequestGroups();
    }
    // Index 0 is set even when there are no prefixes; chooseItem compares it with the list size
    // before using it.
    m_prefix = 0;
    // Opening shows the first group's items without marking its tile.
    m_group.reset();
    // first() must not be called on an empty list, hence the test.
    m_groupItems = m_groups.isEmpty() ? QList<ModifierItem>{} : m_groups.first().modifierItems;
    m_shown = m_groupItems;
    m_item.reset();
    m_letter.clear();

    const int language = container().read(languageCodeProvider);
    // Each tile's action keeps the position i, which choosePrefix stores and chooseItem uses on
    // m_prefixes. The tiles and the prefix list therefore have to be replaced together.
    m_prefixTiles.clear();
    for (int i = 0; i < m_prefixes.size(); ++i)
        m_prefixTiles.append(makeTile(
            ItemNameUtil::languageChange(m_prefixes[i].nameList, language), [this, i] { choosePrefix(i); },
            QStringLiteral("SpecialRequestPrefix_%1").arg(i)));
    m_prefixWrap->setTiles(QList<QWidget*>(m_prefixTiles.begin(), m_prefixTiles.end()));
    // The action carries the position and the object name the id: a first group with id 12 is
    // named SpecialRequestGroup_12 and calls chooseGroup(0).
    m_groupTiles.clear();
    for (int i = 0; i < m_groups.size(); ++i)
        m_groupTiles.append(makeTile(
            ItemNameUtil::languageChange(m_groups[i].nameList, language), [this, i] { chooseGroup(i); },
            QStringLiteral("SpecialRequestGroup_%1").arg(m_groups[i].id)));
    m_groupWrap->setTiles(QList<QWidget*>(m_groupTiles.begin(), m_groupTiles.end()));
    // Both redraws end in restyle, which indexes m_groups by group tile, so they may run only once
    // the group tiles match the new groups.
    redrawItems();
    redrawLetters();
}

QStringList SpecialRequestView::lettersOf(const QList<ModifierItem>& items)
{
    QStringList letters;
    for (const auto& item : items) {
        const QString name = englishName(item);
        // An item without an English name gives no letter, so it is seen only while no letter
        // filter is on.
        if (name.isEmpty()) continue;
        // Names such as "no ice", "Nuts" and "extra" give N, N and E, which leave as E, N.
        const QString letter = name.left(1).toUpper();
        if (!letters.contains(letter)) letters.append(letter);
    }
    letters.sort();
    return letters;
}

// Keeps the order of the given list. The test for an empty name matters when the letter is empty,
// since every string starts with an empty one; nameless items are left out even then.
QList<ModifierItem> SpecialRequestView::itemsOfLetter(const QList<ModifierItem>& items, const QString& letter)
{
    QList<ModifierItem> out;
    for (const auto& item : items)
        if (englishName(item).toUpper().startsWith(letter.toUpper()) && !englishName(item).isEmpty()) out.append(item);
    return out;
}

void SpecialRequestView::choosePrefix(int index)
{
    // Nothing is sent yet: the prefix is read when an item is tapped.
    m_prefix = index;
    restyle();
}

void SpecialRequestView::chooseGroup(int index)
{
    m_group = index;
    // The index comes from a tile built together with m_groups, so it is in range without a check.
    m_groupItems = m_groups[index].modifierItems;
    m_shown = m_groupItems;
    m_item.reset();
    // The letter bar is about to be rebuilt from the new group, which may have no item under the
    // old letter.
    m_letter.clear();
    redrawItems();
    redrawLetters();
}

void SpecialRequestView::choosePrice(int choice)
{
    m_priceChoice = choice;
    // Default, Zero and Custom all start at 0, so the amount alone does not tell them apart;
    // chooseItem looks at the choice as well.
    m_amount = choice == One ? 1 : choice == Two ? 2 : 0;
    restyle();
    if (choice != Custom) return;
    // Captures a copy of the context and not this, so the waiting coroutine touches no member of
    // the view.
    auto asking = [context = context()]() -> QCoro::Task<std::optional<double>> {
        auto* dialog = new AmountKeypadDialog(context, QStringLiteral("Custom Amount"));
        auto showing = dialog->ask();
        std::optional<double> answer = co_await showing;  // unguarded: not a member; a lambda without this
        co_return answer;
    };
    run(asking,
        [this](std::optional<double> answer) {
            // The answer counts only if Custom is still the choice: had it changed to One
            // meanwhile, the amount would stay 1. A cancelled keypad leaves the amount at 0.
            if (answer && m_priceChoice == Custom) m_amount = *answer;
            restyle();
        },
        {}, {.what = QStringLiteral("custom request amount")});
}

void SpecialRequestView::chooseLetter(const QString& letter)
{
    // A second tap on the marked letter lifts the filter: N shows the items under N, N again shows
    // the whole group. m_item is kept, so a marked item is marked again when it comes back into
    // view.
    if (letter == m_letter) {
        m_letter.clear();
        m_shown = m_groupItems;
    } else {
        m_letter = letter;
        m_shown = itemsOfLetter(m_groupItems, letter);
    }
    redrawItems();
    restyle();
}

void SpecialRequestView::chooseItem(const ModifierItem& item)
{
    // Marked before the prefix check, so the tap shows even when nothing is sent.
    m_item = item.id;
    restyle();
    // Without an enabled prefix there is no prefix type to send the request with.
    if (m_prefix >= m_prefixes.size()) return;
    // Selection, prefix and amount are copied before the task starts, so later taps cannot alter a
    // request already under way.
    const QList<SelectedOrderItem> selection = container().read(selectedOrderItemsProvider);
    const QString prefix = m_prefixes[m_prefix].type.value_or(QString());
    // Default sends no amount at all, whereas Zero sends an amount of 0; the two must stay
    // distinct.
    const std::optional<double> amount = m_priceChoice == Default ? std::nullopt : std::optional<double>(m_amount);
    run(
        [this, selection, prefix, id = item.id, amount] {
            return container().notifier(takingOrderProvider)->addSpecialRequest(selection, prefix, id, amount);
        },
        {}, {}, {.what = QStringLiteral("adding a special request")});
}

void SpecialRequestView::redrawItems()
{
    // A copy is sorted, so m_shown keeps the order of the group.
    QList<ModifierItem> sorted = m_shown;
    // An item without an order index counts as 0, and equal indices keep their order: indices 2,
    // none, 1 come out as none, 1, 2.
    std::stable_sort(sorted.begin(), sorted.end(), [](const ModifierItem& a, const ModifierItem& b) {
        return a.orderIndex.value_or(0) < b.orderIndex.value_or(0);
    });
    const int language = container().read(languageCodeProvider);
    const int fontSize = sp(container().read(posTerminalSettingsProvider).generalSetting.menu.modifierFontSize);
    QList<QWidget*> tiles;
    m_itemTiles.clear();
    // Each action holds its own copy of the item, so a tap does not depend on m_shown or the
    // sorted list still being there.
    for (const ModifierItem& item : sorted) {
        auto* t = new SelectableTile(ItemNameUtil::languageChange(item.nameList, language),
                                     [this, item] { chooseItem(item); });
        t->setObjectName(QStringLiteral("SpecialRequestItem_%1").arg(item.id));
        t->setTextStyle(fontSize, true, 2);
        // restyle finds the marked item by this property, because the tiles stand in sorted order
        // and their position says nothing about m_shown.
        t->setProperty("itemId", item.id);
        m_itemTiles.append(t);
        tiles.append(t);
    }
    m_itemWrap->setTiles(tiles);
    restyle();
}

void SpecialRequestView::redrawLetters()
{
    // Deletes the tiles at once, so this must not be called from a letter tile's own tap;
    // chooseLetter redraws the items only.
    qDeleteAll(m_letterTiles);
    // Deleting a widget also takes its item out of the layout, so what the loop below still finds
    // is the stretch of the last round, which would otherwise pile up.
    m_letterTiles.clear();
    while (QLayoutItem* item = m_letterColumn->takeAt(0)) delete item;
    // Taken from the whole group and not from m_shown, so the other letters stay on offer while
    // one is filtering.
    for (const QString& letter : lettersOf(m_groupItems)) {
        auto* t = new SelectableTile(
            letter, [this, letter] { chooseLetter(letter); }, m_letterBox);
        t->setObjectName(QStringLiteral("SpecialRequestLetter_%1").arg(letter));
        t->setFixedHeight(h(48));
        t->setTextStyle(sp(18), true);
        m_letterTiles.append(t);
        m_letterColumn->addWidget(t);
    }
    m_letterColumn->addStretch(1);
    restyle();
}

void SpecialRequestView::restyle()
{
    const AppTheme& t = theme();
    const SelectableTile::Look plain{kit::white, std::nullopt, kit::grey800};
    for (int i = 0; i < m_prefixTiles.size(); ++i)
        m_prefixTiles[i]->setLook(i == m_prefix ? SelectableTile::Look{t.primaryDark, std::nullopt, kit::white}
                                                : plain);
    for (int i = 0; i < m_groupTiles.size(); ++i) {
        const QColor mark = m_groups[i].getColor().value_or(t.primary);
        // The store's colour may carry transparency; the mark is drawn solid.
        QColor opaque = mark;
        opaque.setAlpha(255);
        // An unset m_group equals no index, which is how the first group can be open without a
        // marked tile.
        m_groupTiles[i]->setLook(m_group == i ? SelectableTile::Look{kit::white, opaque, opaque} : plain);
    }
    const SelectableTile::Look marked{kit::white, t.primaryDark, t.primaryDark};
    for (int i = 0; i < m_priceTiles.size(); ++i) m_priceTiles[i]->setLook(i == m_priceChoice ? marked : plain);
    for (auto* tile : std::as_const(m_itemTiles))
        tile->setLook(m_item && tile->property("itemId").toInt() == *m_item ? marked : plain);
    // Letter tiles are matched by their text. An empty m_letter marks none, as lettersOf yields no
    // empty letter.
    for (auto* tile : std::as_const(m_letterTiles))
        tile->setLook(tile->columnText(0) == m_letter ? SelectableTile::Look{t.primary, std::nullopt, kit::white}
                                                      : SelectableTile::Look{kit::white, std::nullopt, t.primaryDark});
    // The indexing below needs all five price tiles.
    if (m_priceTiles.size() == 5) {
        m_priceTiles[Default]->setColumnText(0, text(QStringLiteral("default")));
        m_priceTiles[Zero]->setColumnText(0, QStringLiteral("$0.00"));
        m_priceTiles[One]->setColumnText(0, QStringLiteral("$1.00"));
        m_priceTiles[Two]->setColumnText(0, QStringLiteral("$2.00"));
        QString custom = text(QStringLiteral("custom"));
        // Once an amount above 0 is entered, the Custom label gets a second line with that amount
        // in brackets; at 0 it stays the plain word.
        if (m_amount > 0 && m_priceChoice == Custom)
            custom += QChar(QChar::LineSeparator) + QStringLiteral("(%1)").arg(MathUtils::currencyFormat(m_amount));
        m_priceTiles[Custom]->setColumnText(0, custom);
    }
}

void SpecialRequestView::retranslate()
{
    m_done->setLabel(text(QStringLiteral("done")));
    // The price labels are translated in restyle.
    restyle();
}

void SpecialRequestView::applyTheme(const AppTheme& t)
{
    // A plain widget paints its palette's Window colour only with this on.
    setAutoFillBackground(true);
    QPalette pal = palette();
    // A theme without a valid surfaceContainer falls back to a light grey.
    pal.setColor(QPalette::Window, t.surfaceContainer.isValid() ? t.surfaceContainer : kit::grey100);
    setPalette(pal);
    // The letter strip has its own white ground, apart from the view's.
    m_letterBox->setAutoFillBackground(true);
    QPalette white = m_letterBox->palette();
    white.setColor(QPalette::Window, kit::white);
    m_letterBox->setPalette(white);
    restyle();
}
