/*
 * Builds the customization tab: menu display settings on the left, and on the right four drop
 * areas that sort action tiles into active and inactive lists. A left row writes its change to the
 * terminal settings provider, and the column draws itself again when the provider reports a
 * different slice. On the right, a held tile becomes a drag, the areas mark where it would land,
 * and its release goes through the owning column to the area under the finger. That area's
 * callback queues the move, which changes the column's own lists, stores the active names as
 * comma-joined text and rebuilds the areas. Tiles therefore live only until the next successful
 * move.
 */
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include "constants/order_actions.h"
#include "providers/pos_terminal_settings.h"
#include "ui/general/landscape_pos/pages/terminal_page/widgets/terminal_page_controls.h"
#include "ui/general/landscape_pos/pages/terminal_page/widgets/terminal_page_tabs.h"
#include "ui/kit/icons.h"
#include "ui/kit/palette.h"
#include "ui/kit/scale.h"
#include "ui/kit/theme.h"
#include "ui/kit/touch_scroll.h"

namespace {

// How long a tile must be pressed before it can be dragged; a shorter press does nothing.
constexpr int kHoldMs = 500;
QString key(const char* k)
{
    return QString::fromLatin1(k);
}

}  // namespace

// ---- a tile ----

class TerminalPageDragAndDropItem : public QWidget {
public:
    // The tile keeps its own copy of the action but only borrows the owner, which it needs to
    // reach the other areas and to hand over the drop.
    TerminalPageDragAndDropItem(TerminalPageActionItem item, TerminalPageCustomizationSettingMenuRight* owner,
                                QWidget* parent)
        : QWidget(parent), m_item(std::move(item)), m_owner(owner)
    {
        setObjectName(QStringLiteral("TerminalPageDragAndDropItem_") + m_item.action);
        setFixedSize(kit::r(110), kit::r(110));
        // Single shot, so one press starts at most one drag.
        m_hold.setSingleShot(true);
        m_hold.setInterval(kHoldMs);
        QObject::connect(&m_hold, &QTimer::timeout, this, [this] { startDrag(); });
    }
    const TerminalPageActionItem& item() const { return m_item; }
    void setBar(bool bar)
    {
        // hover() calls this for each mouse move, so an unchanged bar must not cost a repaint.
        if (m_bar == bar) return;
        m_bar = bar;
        update();
    }
    bool dragging() const { return m_floating != nullptr; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // While its copy is being carried, the tile stays in the row as a faded placeholder.
        if (m_floating) p.setOpacity(0.3);
        paintTile(p, rect());
        // The bar sits on the left edge because a drop on this tile inserts the action in front of
        // it.
        if (m_bar) p.fillRect(QRect(0, 0, kit::r(3), height()), currentTheme().primary);
    }
    void mousePressEvent(QMouseEvent* event) override
    {
        // Kept in tile coordinates, so the copy can later hang from the same point under the
        // finger.
        m_grab = event->position().toPoint();
        m_hold.start();
    }
    void mouseMoveEvent(QMouseEvent* event) override
    {
        // Until the hold time has passed there is no copy, and moves are ignored.
        if (!m_floating) return;
        const QPoint global = event->globalPosition().toPoint();
        // The copy is a child of the window, so the global point is mapped there first. Grabbed at
        // (30, 40) with the finger at (200, 300) in the window, the copy goes to (170, 260).
        m_floating->move(m_floating->parentWidget()->mapFromGlobal(global) - m_grab);
        // All the areas are told, not just the one under the finger, so that a tile the finger has
        // left loses its bar.
        for (auto* area : m_owner->areas()) area->hover(&m_item, global);
    }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        // Stopping the timer first keeps a short tap from turning into a drag after the finger is
        // up.
        m_hold.stop();
        if (!m_floating) return;
        const QPoint global = event->globalPosition().toPoint();
        // Runs while this tile and the areas still exist: it clears the bars and removes the copy
        // before the drop can lead to a rebuild.
        endDrag();
        // The owner may draw the lists again: nothing of this tile is used afterwards.
        const TerminalPageActionItem dropped = m_item;
        auto* owner = m_owner;
        owner->drop(dropped, global);
    }

private:
    // Shared by the tile itself and by the picture of it that is dragged, so both look the same.
    // In design units the icon covers 16 to 56 from the top and the label 62 to 106 of the 110
    // high tile.
    void paintTile(QPainter& p, const QRect& r) const
    {
        p.setPen(Qt::NoPen);
        p.setBrush(kit::white);
        p.drawRoundedRect(QRectF(r).adjusted(kit::r(4), kit::r(4), -kit::r(4), -kit::r(4)), kit::r(6), kit::r(6));
        const QColor ink = currentTheme().primaryDark;
        const int icon = kit::r(40);
        p.drawPixmap((r.width() - icon) / 2, kit::r(16), icons::korGlyph(m_item.icon, icon, ink));
        QFont f = font();
        // Qt accepts only pixel sizes above zero, so a very small scale is held at 1.
        f.setPixelSize(std::max(1, qRound(kit::spf(14))));
        p.setFont(f);
        p.setPen(ink);
        p.drawText(QRect(kit::r(6), kit::r(62), r.width() - kit::r(12), r.height() - kit::r(66)),
                   Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, m_item.label);
    }
    void startDrag()
    {
        // The held finger moves the tile from here on, not the lists around it.
        kit::stopTouchScrolls(this);
        // The copy belongs to the window, so it can cross from one area to another without being
        // clipped by the scroll area the tile sits in.
        QWidget* top = window();
        // The tile, raised above the page, held where it was grabbed.
        m_floating = new QLabel(top);
        m_floating->setObjectName(QStringLiteral("TerminalPageDragImage"));
        // The copy lies right under the finger and must not take mouse events itself.
        m_floating->setAttribute(Qt::WA_TransparentForMouseEvents);
        QPixmap image(size());
        image.fill(kit::transparent);
        {
            // The inner block ends the painter before the pixmap is given to the label.
            QPainter p(&image);
            p.setRenderHint(QPainter::Antialiasing);
            // Painted directly instead of through paintEvent: m_floating is already set, so that
            // route would give a copy at 0.3 opacity.
            paintTile(p, rect());
        }
        m_floating->setPixmap(image);
        m_floating->resize(size());
        // Starts exactly over the tile, so nothing jumps when the hold time ends.
        m_floating->move(top->mapFromGlobal(mapToGlobal(QPoint(0, 0))));
        m_floating->show();
        m_floating->raise();
        update();
    }
    void endDrag()
    {
        // A null item takes the bar off the tiles of all areas.
        for (auto* area : m_owner->areas()) area->hover(nullptr, {});
        // The window owns the label, so it would outlive this tile if it were not deleted here.
        // Setting the pointer to null also ends the dragging state and brings back full opacity.
        if (m_floating) {
            m_floating->hide();
            m_floating->deleteLater();
            m_floating = nullptr;
        }
        update();
    }

    TerminalPageActionItem m_item;
    // Not owned; it is the column that built the area this tile sits in.
    TerminalPageCustomizationSettingMenuRight* m_owner;
    QTimer m_hold;
    QPoint m_grab;
    // Doubles as the drag flag: set from startDrag() to endDrag(), null otherwise.
    QLabel* m_floating = nullptr;
    bool m_bar = false;
};

// ---- an area ----

TerminalPageDragAndDrop::TerminalPageDragAndDrop(QString title, ActionItems items, Drop onDrop, bool orderKind,
                                                 bool active, TerminalPageCustomizationSettingMenuRight* owner,
                                                 QWidget* parent)
    : QWidget(parent), m_items(std::move(items)), m_onDrop(std::move(onDrop)), m_orderKind(orderKind)
{
    // Gives each of the four areas its own name, such as TerminalPageDragAndDrop_OrderActive.
    setObjectName(QStringLiteral("TerminalPageDragAndDrop_") +
                  (orderKind ? QStringLiteral("Order") : QStringLiteral("More")) +
                  (active ? QStringLiteral("Active") : QStringLiteral("Inactive")));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, kit::r(20), 0);
    column->addWidget(new TerminalPageSettingTitle(title, this));
    m_area = new QWidget(this);
    m_area->setObjectName(QStringLiteral("TerminalPageDropArea"));
    // A plain QWidget does not fill itself with its palette's window colour unless told to.
    m_area->setAutoFillBackground(true);
    QPalette pal = m_area->palette();
    pal.setColor(QPalette::Window, currentTheme().primaryLight);
    m_area->setPalette(pal);
    m_area->setFixedHeight(kit::r(130));
    auto* row = new QHBoxLayout(m_area);
    row->setContentsMargins(kit::r(10), kit::r(10), kit::r(10), kit::r(10));
    row->setSpacing(kit::r(6));
    // An empty area shows a hint instead of tiles and still takes drops: dropIndex() then gives 0
    // anywhere inside it.
    if (m_items.isEmpty()) {
        auto* hint = new QLabel(QStringLiteral("Drag items here"), m_area);
        hint->setObjectName(QStringLiteral("TerminalPageDropHint"));
        setTextColour(hint, kit::hintGrey);
        setTextSize(hint, 18);
        row->addWidget(hint, 1, Qt::AlignCenter);
    } else {
        for (const TerminalPageActionItem& item : m_items) {
            auto* tile = new TerminalPageDragAndDropItem(item, owner, m_area);
            m_tiles.append(tile);
            row->addWidget(tile);
        }
        // Takes up the spare width, so a few tiles stay together on the left.
        row->addStretch(1);
    }
    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    // Stretches the area to at least the visible width, so the room beside a short row accepts
    // drops too.
    scroll->setWidgetResizable(true);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setFixedHeight(kit::r(130) + kit::r(12));
    scroll->setWidget(m_area);
    // A held tile is dragged to its new place, not the row.
    kit::keepDragsForChildren(scroll);
    column->addWidget(scroll);
}

// Gives null for an index outside the row, so callers have to check.
QWidget* TerminalPageDragAndDrop::tile(int index) const
{
    return index >= 0 && index < m_tiles.size() ? m_tiles[index] : nullptr;
}

// Where a drop at this point would insert, or nothing when the point is outside the area. Over the
// third tile it gives 2; over the background of an area with five tiles it gives 5, the end. The
// index counts the row as drawn, with the dragged tile still in it; move() corrects for that.
std::optional<int> TerminalPageDragAndDrop::dropIndex(const TerminalPageActionItem& item, const QPoint& global) const
{
    if (!m_area->rect().contains(m_area->mapFromGlobal(global))) return std::nullopt;
    for (int i = 0; i < m_tiles.size(); ++i) {
        auto* t = m_tiles[i];
        // A tile takes any other action; its own goes to the area around it.
        if (t->rect().contains(t->mapFromGlobal(global)) && t->item().action != item.action) return i;
    }
    return int(m_items.size());
}

// Uses the same test as dropIndex(), so a bar appears only on a tile that would be given as the
// place to insert. Over the background or over the item's own tile no bar is shown.
void TerminalPageDragAndDrop::hover(const TerminalPageActionItem* item, const QPoint& global)
{
    for (auto* t : m_tiles)
        t->setBar(item && t->item().action != item->action && t->rect().contains(t->mapFromGlobal(global)));
}

// ---- the left column ----

TerminalPageCustomizationSettingMenuLeft::TerminalPageCustomizationSettingMenuLeft(const PageContext& context,
                                                                                   QWidget* parent)
    : Page(context, parent)
{
    setObjectName(QStringLiteral("TerminalPageCustomizationSettingMenuLeft"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    m_body = new TerminalPageSection(this);
    column->addWidget(m_body);
    // The part of the settings this column shows. Comparing just this pair keeps it from
    // rebuilding on other changes, such as the action lists stored by the right column.
    auto slices = [](const PosTerminalSetting& s) {
        return std::make_pair(s.generalSetting.menu, s.generalSetting.order.printCheckAfterSendAll);
    };
    // Taken before the listener is set up, so the first notification is compared with what is
    // about to be drawn.
    m_shown = slices(container().read(posTerminalSettingsProvider));
    // What was drawn lives in the column: the provider calls a copy of this listener.
    watch(posTerminalSettingsProvider, [this, slices](const PosTerminalSetting& s) {
        if (slices(s) == m_shown) return;
        // Recorded before drawing, so a further notification with the same values is ignored.
        m_shown = slices(s);
        redraw();
    });
    redraw();
}

void TerminalPageCustomizationSettingMenuLeft::redraw()
{
    m_body->clear();
    // A local copy; `menu` refers into it, so neither may be captured by a callback that outlives
    // this call.
    const PosTerminalSetting setting = container().read(posTerminalSettingsProvider);
    const PosTerminalGeneralSettingMenu& menu = setting.generalSetting.menu;
    auto* rows = m_body->rows();
    rows->addWidget(
        new TerminalPageSettingTitle(text(key("pos.terminalSettingPage.generalSetting.menu.title")), m_body));
    // Reads the settings again at the moment of the change and alters one field of that fresh
    // copy, so values changed since the rows were drawn are not overwritten.
    auto setMenu = [this](const std::function<void(PosTerminalGeneralSettingMenu&)>& change) {
        PosTerminalGeneralSettingMenu next = container().read(posTerminalSettingsProvider).generalSetting.menu;
        change(next);
        container().notifier(posTerminalSettingsProvider)->setGeneralSettingMenu(next);
    };
    // Adds a dropdown bound to one int field through a member pointer. This helper captures by
    // reference and is used only during redraw().
    auto size = [&](const char* label, int PosTerminalGeneralSettingMenu::*field, QList<int> choices, bool disabled,
                    const char* name) {
        TerminalPageDropdown::Options o;
        o.title = text(key(label));
        for (int c : choices) o.items.append(c);
        o.value = menu.*field;
        o.disabled = disabled;
        // Kept by the control after redraw() returns, so it captures setMenu and the member
        // pointer by value.
        o.onChanged = [setMenu, field](const QVariant& item, int) {
            setMenu([&](PosTerminalGeneralSettingMenu& m) { m.*field = item.toInt(); });
        };
        auto* d = new TerminalPageDropdown(o, m_body);
        d->setObjectName(QString::fromLatin1(name));
        rows->addWidget(d);
    };
    auto toggle = [&](const char* label, bool PosTerminalGeneralSettingMenu::*field, const char* name) {
        TerminalPageSwitch::Options o;
        o.title = text(key(label));
        o.value = menu.*field;
        // The switch holds no state of its own; its new text appears when the stored change comes
        // back through the listener and the rows are rebuilt.
        o.onChanged = [setMenu, field](bool v) { setMenu([&](PosTerminalGeneralSettingMenu& m) { m.*field = v; }); };
        auto* s = new TerminalPageSwitch(o, m_body);
        s->setObjectName(QString::fromLatin1(name));
        rows->addWidget(s);
    };
    using M = PosTerminalGeneralSettingMenu;
    size("pos.terminalSettingPage.generalSetting.customization.menuFontSize", &M::menuFontSize, {12, 14, 16, 18}, false,
         "TerminalPageMenuFontSize");
    toggle("pos.terminalSettingPage.generalSetting.menu.showCategoryIcons", &M::showCategoryIcons,
           "TerminalPageShowCategoryIcons");
    size("pos.terminalSettingPage.generalSetting.customization.categoryFontSize", &M::categoryFontSize,
         {12, 14, 16, 18}, false, "TerminalPageCategoryFontSize");
    toggle("pos.terminalSettingPage.generalSetting.menu.showItemImages", &M::showItemImages,
           "TerminalPageShowItemImages");
    // The item font size can be chosen only while item images are off. Switching the images
    // changes the menu slice, so the rebuild brings this row up to date.
    size("pos.terminalSettingPage.generalSetting.customization.itemFontSize", &M::itemFontSize, {14, 16, 18, 20},
         menu.showItemImages, "TerminalPageItemFontSize");
    toggle("pos.terminalSettingPage.generalSetting.menu.showItemPrices", &M::showItemPrices,
           "TerminalPageShowItemPrices");
    size("pos.terminalSettingPage.generalSetting.customization.modifierFontSize", &M::modifierFontSize, {12, 14, 16},
         false, "TerminalPageModifierFontSize");
    TerminalPageSwitch::Options check;
    check.title = text(key("pos.terminalSettingPage.generalSetting.customization.printCheckAfterSendAll"));
    check.value = setting.generalSetting.order.printCheckAfterSendAll;
    // The same fresh read and single change as in setMenu, but for the order settings, which have
    // their own setter.
    check.onChanged = [this](bool v) {
        PosTerminalGeneralSettingOrder next = container().read(posTerminalSettingsProvider).generalSetting.order;
        next.printCheckAfterSendAll = v;
        container().notifier(posTerminalSettingsProvider)->setGeneralSettingOrder(next);
    };
    auto* checkSwitch = new TerminalPageSwitch(check, m_body);
    checkSwitch->setObjectName(QStringLiteral("TerminalPagePrintCheckAfterSendAll"));
    rows->addWidget(checkSwitch);
}

// ---- the right column ----

ActionItems TerminalPageCustomizationSettingMenuRight::_getAllOrderActions()
{
    // The order of this table matters: the last two entries start out inactive, and inactive
    // actions are listed in this order. The first text of an entry is the name that gets stored,
    // so changing one makes saved lists lose that action to the inactive side.
    static const ActionItems all{
        {"SpecialRequest", 62236, "Special Request"},
        {"QuantityUp", 62320, "Add"},
        {"QuantityDown", 62319, "Minus"},
        {"Delete", 62150, "Delete"},
        {"DelaySend", 62328, "Delay Send"},
        {"DueTime", 62231, "Time Due"},
        {"AssignSeat", 62441, "Assign Seat"},
        {"Discount", 62286, "Discount"},
        {"Comp", 62369, "Comp"},
        {"Breakline", 62404, "Breakline"},
        {"Note", 62290, "Note"},
        {"PriceOverride", 62239, "Price Override"},
        {"TransferItem", 62284, "Transfer Items"},
        {"MarkStay", 62230, "To go"},
        {"Scale", 62316, "Scale"},
        {"Surcharge", 62373, "Surcharge"},
        {"Modifier", 62195, "Modifier"},
        {"Search", 62162, "Search"},
    };
    return all;
}

ActionItems TerminalPageCustomizationSettingMenuRight::_getAllMoreActions()
{
    // As with the order actions, position decides the default: the last entry, TipPool, starts out
    // inactive.
    static const ActionItems all{
        {"GiftCard", 62226, "Gift Card"}, {"Customer", 62330, "Customer"}, {"Payout", 62444, "Payout"},
        {"Summary", 62216, "Summary"},    {"Closeout", 62223, "Closeout"}, {"BackOffice", 62445, "Back Office"},
        {"Help", 62222, "Help"},          {"Terminal", 62221, "Terminal"}, {"Transactions", 62144, "Transactions"},
        {"TipPool", 62444, "Tip Pool"},
    };
    return all;
}

// Splits `all` into active and inactive from a stored comma-separated text. Blank text gives the
// default split, with the last `defaultInactive` entries inactive; that number must not exceed the
// size of `all`.
ActionLists TerminalPageCustomizationSettingMenuRight::buildInitialLists(const QString& activeText,
                                                                         const ActionItems& all, int defaultInactive)
{
    ActionLists lists;
    if (activeText.trimmed().isEmpty()) {
        // With the 18 order actions and 2 inactive by default, entries 0 to 15 become active and
        // Modifier and Search inactive.
        lists.active = all.mid(0, all.size() - defaultInactive);
        lists.inactive = all.mid(all.size() - defaultInactive);
        return lists;
    }
    // The text decides the order of the active list. Spaces around a name are dropped, unknown
    // names are skipped and a repeated one counts once: "Note, Foo,Note" gives just Note.
    for (const QString& part : activeText.split(QLatin1Char(','))) {
        const QString name = part.trimmed();
        for (const TerminalPageActionItem& item : all)
            if (item.action == name && !lists.active.contains(item)) lists.active.append(item);
    }
    // What the text does not name ends up here, so an action newly added to the table shows as
    // inactive for terminals with a saved list.
    for (const TerminalPageActionItem& item : all)
        if (!lists.active.contains(item)) lists.inactive.append(item);
    return lists;
}

ActionLists TerminalPageCustomizationSettingMenuRight::_buildInitialOrderActionLists(const QString& activeText)
{
    return buildInitialLists(activeText, _getAllOrderActions(), 2);
}

ActionLists TerminalPageCustomizationSettingMenuRight::_buildInitialMoreActionLists(const QString& activeText)
{
    return buildInitialLists(activeText, _getAllMoreActions(), 1);
}

// Works on a copy and returns the new lists, or nothing when the item is in neither, so the
// caller's lists stay as they were. `index` is the position in the target list as it was before
// the item was taken out.
std::optional<ActionLists> TerminalPageCustomizationSettingMenuRight::move(const ActionLists& lists, bool toActive,
                                                                           const TerminalPageActionItem& item,
                                                                           int index)
{
    ActionLists next = lists;
    // Matches by action name alone; label and icon play no part.
    auto find = [&](const ActionItems& in) {
        for (int i = 0; i < in.size(); ++i)
            if (in[i].action == item.action) return i;
        return -1;
    };
    // The side the item comes from is looked up here; the caller names only the target side.
    const bool fromActive = find(next.active) >= 0;
    ActionItems& source = fromActive ? next.active : next.inactive;
    const int at = find(source);
    if (at < 0) return std::nullopt;
    // Taken out before the insert position is worked out, since source and target can be the same
    // list.
    const TerminalPageActionItem moved = source.takeAt(at);
    ActionItems& target = toActive ? next.active : next.inactive;
    // Taking an item out shifts those after it one to the left. In A, B, C, D, dropping A on C
    // (index 2) inserts at 1 and gives B, A, C, D; dropping D on B (index 1) needs no shift and
    // gives A, D, B, C. Between different lists the index stands as it is.
    int insert = fromActive == toActive && at < index ? index - 1 : index;
    // Keeps the position within the list, whose size is the end and still a valid place to insert.
    insert = std::clamp(insert, 0, int(target.size()));
    target.insert(insert, moved);
    return next;
}

// The stored form that buildInitialLists() reads back. The names in both tables contain no comma,
// so the join can be split again.
QString TerminalPageCustomizationSettingMenuRight::activeText(const ActionLists& lists)
{
    QStringList names;
    for (const auto& item : lists.active) names << item.action;
    return names.join(QLatin1Char(','));
}

TerminalPageCustomizationSettingMenuRight::TerminalPageCustomizationSettingMenuRight(const PageContext& context,
                                                                                     QWidget* parent)
    : Page(context, parent)
{
    setObjectName(QStringLiteral("TerminalPageCustomizationSettingMenuRight"));
    // Read once. From here on m_order and m_more are the working state, and each move writes its
    // result back to the settings.
    const PosCustomizationSetting stored = container().read(posTerminalSettingsProvider).customizationSetting;
    m_order = _buildInitialOrderActionLists(stored.activeOrderActions);
    m_more = _buildInitialMoreActionLists(stored.activeMoreActions);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    m_body = new TerminalPageSection(this);
    column->addWidget(m_body);
    redraw();
}

void TerminalPageCustomizationSettingMenuRight::moveToOrderActions(bool toActive, const TerminalPageActionItem& item,
                                                                   int index)
{
    // A More action dropped on an Order area is not found in m_order, so nothing is stored or
    // redrawn; moveToMoreActions() turns away order actions the same way.
    const auto next = move(m_order, toActive, item, index);
    if (!next) return;
    m_order = *next;
    // Only the active side is stored; the inactive one is worked out again from the table.
    container().notifier(posTerminalSettingsProvider)->setActiveOrderActionsCustomizationSetting(activeText(m_order));
    redraw();
}

void TerminalPageCustomizationSettingMenuRight::moveToMoreActions(bool toActive, const TerminalPageActionItem& item,
                                                                  int index)
{
    const auto next = move(m_more, toActive, item, index);
    if (!next) return;
    m_more = *next;
    container().notifier(posTerminalSettingsProvider)->setActiveMoreActionsCustomizationSetting(activeText(m_more));
    redraw();
}

// The first area that contains the point takes the item. Released outside all of them, the action
// stays where it was.
void TerminalPageCustomizationSettingMenuRight::drop(const TerminalPageActionItem& item, const QPoint& global)
{
    for (auto* area : m_areas)
        if (const auto index = area->dropIndex(item, global)) return area->accept(item, *index);
}

void TerminalPageCustomizationSettingMenuRight::redraw()
{
    // Emptied before the rows are removed, so the list never holds pointers to areas that are
    // gone.
    m_areas.clear();
    m_body->clear();
    auto add = [&](const char* title, const ActionItems& items, bool orderKind, bool active) {
        // Item and index are captured by value because the tile they came from may be gone when
        // the queued move runs. With `this` as the timer's context, the move is dropped if the
        // column is destroyed first.
        auto onDrop = [this, orderKind, active](const TerminalPageActionItem& item, int index) {
            // Redrawing removes the tile that is dropping: the move runs after it has finished.
            QTimer::singleShot(0, this, [this, orderKind, active, item, index] {
                if (orderKind)
                    moveToOrderActions(active, item, index);
                else
                    moveToMoreActions(active, item, index);
            });
        };
        auto* area =
            new TerminalPageDragAndDrop(QString::fromLatin1(title), items, onDrop, orderKind, active, this, m_body);
        // Registered so that dragging can mark this area and drop() can find it.
        m_areas.append(area);
        m_body->rows()->addWidget(area);
    };
    add("Active Order Actions", m_order.active, true, true);
    add("Inactive Order Actions", m_order.inactive, true, false);
    add("Active More Actions", m_more.active, false, true);
    add("Inactive More Actions", m_more.inactive, false, false);
}

// ---- the tab ----

TerminalPageCustomizationSetting::TerminalPageCustomizationSetting(const PageContext& context, QWidget* parent)
    : TerminalTab(context, parent)
{
    setObjectName(QStringLiteral("TerminalPageCustomizationSetting"));
    left()->add(new TerminalPageCustomizationSettingMenuLeft(context, this));
    // Kept as a member, unlike the left column, which is only handed to its side of the tab.
    m_right = new TerminalPageCustomizationSettingMenuRight(context, this);
    right()->add(m_right);
}
