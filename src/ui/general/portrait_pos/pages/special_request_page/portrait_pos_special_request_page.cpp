/*
 * Draws the handheld's special request page and turns taps into calls on the held order. takeStore
 * fills the prefix and group tiles from the store snapshot, takeOrder copies the edited line out
 * of the order into m_line, and both end in refresh, which redraws tiles, controls and list from
 * the members. addRequest, changeQuantity and priceOverride are coroutines that send a change
 * through the notifier of takingOrderProvider; the watch on that provider then brings the new
 * order back through takeOrder. The selected request is held as an id, not as a pointer or index,
 * so it still fits after m_line is replaced by a new copy.
 */
#include "ui/general/portrait_pos/pages/special_request_page/portrait_pos_special_request_page.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QVBoxLayout>

#include "models/general/menu/item_name_util.h"
#include "models/orvo/order_detail/update_detail_request.h"
#include "models/orvo/store_snapshot.h"
#include "platform/run_for.h"
#include "providers/selected_order_items.h"
#include "providers/shared_state_providers.h"
#include "providers/taking_order.h"
#include "services/orvo/staff_service.h"
#include "services/orvo/store_snapshot_provider.h"
#include "ui/general/portrait_pos/widgets/handpos_header_bar.h"
#include "ui/general/portrait_pos/widgets/handpos_look.h"
#include "ui/general/portrait_pos/widgets/number_input_view.h"
#include "ui/kit/icons.h"
#include "ui/kit/palette.h"
#include "ui/kit/scale.h"
#include "ui/kit/style.h"
#include "ui/kit/theme.h"
#include "ui/shared_widgets/buttons.h"
#include "ui/shell/router.h"
#include "utils/math_utils.h"

namespace {

// Used by heightForWidth and by place, which must agree on it, or the height asked for would not
// fit the rows laid out.
constexpr int kColumns = 4;

// A row of the request list: its text on the primary colour when selected.
class RequestRow : public QAbstractButton {
public:
    // The selection is fixed when the row is made: refreshList creates new rows on a change
    // instead of updating old ones. Without Q_OBJECT the class can add no signals of its own, and
    // the inherited clicked is the one in use.
    RequestRow(const QString& objectName, const QString& text, bool selected, QWidget* parent)
        : QAbstractButton(parent), m_selected(selected)
    {
        setObjectName(objectName);
        setText(text);
        setCheckable(false);
        setFocusPolicy(Qt::NoFocus);
        // Comes before the height, which is measured from font() on the next line.
        setTextSize(this, 24);
        setFixedHeight(QFontMetrics(font()).height() + qRound(kit::hf(16)));
    }
    bool isSelectedRow() const { return m_selected; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        // An unselected row fills nothing, so whatever lies behind it shows through.
        if (m_selected) p.fillRect(rect(), currentTheme().primary);
        p.setPen(m_selected ? kit::white : kit::black87);
        const int inset = qRound(kit::wf(12));
        // A long text ends in an ellipsis at the right inset instead of running out of the row;
        // the width left for it is the row's width less both insets.
        p.drawText(rect().adjusted(inset, 0, -inset, 0), Qt::AlignVCenter | Qt::AlignLeft,
                   QFontMetrics(font()).elidedText(text(), Qt::ElideRight, width() - 2 * inset));
    }

private:
    bool m_selected;
};

// The height is at least 1, since on a small scale the rounded value could be 0 and the line would
// vanish.
QFrame* thickDivider(QWidget* parent)
{
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFixedHeight(qMax(1, qRound(kit::hf(2))));
    setKind(line, "divider");
    return line;
}

// The button starts without a label; retranslate sets it, so a new button made here needs its text
// added there.
QAbstractButton* outlinedButton(QWidget* parent, const QString& objectName, double radius, double textSize,
                                std::function<void()> action)
{
    SimpleButtonOptions o;
    o.backgroundColor = kit::white;
    o.borderColor = currentTheme().primaryDark;
    o.foregroundColor = currentTheme().primaryDark;
    o.borderRadius = radius;
    o.fontSize = textSize;
    o.padding = QMargins(qRound(kit::wf(16)), 0, qRound(kit::wf(16)), 0);
    o.height = qRound(kit::hf(64));
    auto* b = new SimpleButton(QString(), std::move(action), o, parent);
    b->setObjectName(objectName);
    return b;
}

}  // namespace

// ---- tiles ----

SpecialRequestTile::SpecialRequestTile(const QString& objectName, const QString& label, double textSize,
                                       QWidget* parent)
    : QAbstractButton(parent)
{
    setObjectName(objectName);
    setText(label);
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
    setTextSize(this, textSize);
}

// refresh calls this for the tiles of all three grids on each change; leaving early on an equal
// look spares the repaint of those that stay the same.
void SpecialRequestTile::setLook(const Look& look)
{
    if (look == m_look) return;
    m_look = look;
    update();
}

void SpecialRequestTile::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal radius = kit::rf(m_look.radius);
    if (m_look.border)
        p.setPen(QPen(*m_look.border, 1));
    else
        p.setPen(Qt::NoPen);
    p.setBrush(m_look.fill);
    // A one-pixel pen is centred on its path. Moving the path in by half a pixel, from 0.5 to 99.5
    // on a tile 100 wide, keeps the whole outline inside the widget, where it would otherwise be
    // cut in half at the edges.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
    // The text is drawn with the pen too, which until here is the outline's or none at all.
    p.setPen(m_look.ink);
    const int inset = qRound(kit::wf(6));
    const QRect box = rect().adjusted(inset, 0, -inset, 0);
    p.drawText(box, Qt::AlignCenter | Qt::TextWordWrap, text());
}

SpecialRequestTileGrid::SpecialRequestTileGrid(const QString& objectName, int gap, QWidget* parent)
    : QWidget(parent), m_gap(gap)
{
    setObjectName(objectName);
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

// Takes over the tiles: they become children of the grid and are deleted at the next call. The
// list must therefore hold newly made tiles, because one that is already in the grid would be
// scheduled for deletion.
void SpecialRequestTileGrid::setTiles(QList<SpecialRequestTile*> tiles)
{
    for (SpecialRequestTile* t : m_tiles) {
        // The tile being tapped may be among them: it goes once the tap is over.
        t->hide();
        t->deleteLater();
    }
    m_tiles = std::move(tiles);
    for (SpecialRequestTile* t : m_tiles) {
        t->setParent(this);
        // setParent hides a widget, so without this the tiles would stay invisible.
        t->show();
    }
    updateGeometry();
    // Placed directly, because new tiles may need the same height as the old ones and then no
    // resizeEvent would come to do it.
    place();
}

// The tile count is rounded up to full rows. With a width of 430, a gap of 10 and 5 tiles, a tile
// is (430 - 30) / 4 = 100 wide and 50 high, there are (5 + 3) / 4 = 2 rows, and the height is 2 *
// 50 + 10 = 110. Without tiles the result is 0; the formula would give a negative gap.
int SpecialRequestTileGrid::heightForWidth(int width) const
{
    if (m_tiles.isEmpty()) return 0;
    const int tileWidth = (width - (kColumns - 1) * m_gap) / kColumns;
    const int rows = int((m_tiles.size() + kColumns - 1) / kColumns);
    return rows * (tileWidth / 2) + (rows - 1) * m_gap;
}

// Takes the screen's width as a first guess, so the height hint is useful before the layout has
// given the grid its real width.
QSize SpecialRequestTileGrid::sizeHint() const
{
    const int width = qRound(kit::screenSize().width());
    return {width, heightForWidth(width)};
}

void SpecialRequestTileGrid::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    place();
}

// Tiles fill row by row. In a grid 430 wide with a gap of 10, the tile at index 5 is in column 1
// of row 1, at x = 110 and y = 60. The integer divisions must stay the same as in heightForWidth.
void SpecialRequestTileGrid::place()
{
    const int tileWidth = (width() - (kColumns - 1) * m_gap) / kColumns;
    const int tileHeight = tileWidth / 2;
    for (int i = 0; i < m_tiles.size(); ++i)
        m_tiles[i]->setGeometry((i % kColumns) * (tileWidth + m_gap), (i / kColumns) * (tileHeight + m_gap), tileWidth,
                                tileHeight);
    // When the layout gave another height than the width calls for, the needed height becomes the
    // minimum, so the rows are not squeezed. Setting the same minimum again changes nothing in Qt,
    // which keeps this and resizeEvent from calling each other without end.
    if (height() != heightForWidth(width())) setMinimumHeight(heightForWidth(width()));
}

// ---- the page ----

PortraitPosSpecialRequestPage::PortraitPosSpecialRequestPage(const PageContext& context,
                                                             PortraitPosSpecialRequestRouteArgs args)
    : Page(context), m_args(std::move(args))
{
    setObjectName(QStringLiteral("SpecialRequestPage"));
    setKind(this, "hhPage");
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    // The header: back, and at the right the price override (only with a selected request) and Done.
    m_priceButton = outlinedButton(this, QStringLiteral("SpecialRequestPagePriceOverride"), 4, 25,
                                   [this] { run([this] { return priceOverride(); }); });
    // Done does the same as back. There is nothing left to store when leaving, as each change was
    // sent at its own tap.
    m_doneButton = outlinedButton(this, QStringLiteral("SpecialRequestPageDone"), 8, 25, [this] { router().pop(); });
    HandposHeaderBar::Options bar;
    bar.back = [this] { router().pop(); };
    auto* actions = new QWidget(this);
    setKind(actions, "transparent");
    auto* actionRow = new QHBoxLayout(actions);
    actionRow->setContentsMargins(0, 0, w(8), 0);
    actionRow->setSpacing(w(10));
    actionRow->addWidget(m_priceButton);
    actionRow->addWidget(m_doneButton);
    bar.items = {actions};
    auto* header = new HandposHeaderBar(context, std::move(bar), this);
    header->setObjectName(QStringLiteral("SpecialRequestPageHeader"));
    column->addWidget(header);

    auto* body = new QWidget;
    setKind(body, "transparent");
    auto* content = new QVBoxLayout(body);
    const int margin = sp(10);
    content->setContentsMargins(margin, margin, margin, margin);
    content->setSpacing(sp(10));

    // The line's requests, in a list of its own height.
    m_listBody = handpos::listBody(&m_listRows);
    auto* list = handpos::scrollArea(body, QStringLiteral("SpecialRequestPageDetailList"), m_listBody);
    // The fixed height makes a long list scroll within itself, so it does not push the grids down
    // the page.
    list->setFixedHeight(h(300));
    content->addWidget(list);

    // The quantity of the selected request.
    m_operations = new QWidget(body);
    m_operations->setObjectName(QStringLiteral("SpecialRequestPageOperations"));
    setKind(m_operations, "card");
    m_operations->setFixedHeight(h(80));
    auto* ops = new QHBoxLayout(m_operations);
    ops->setContentsMargins(w(12), 0, w(12), 0);
    ops->addStretch(1);
    // Makes one of the two step buttons. The delta, -1 or 1, is captured by value because the
    // click comes long after the constructor has returned.
    auto stepButton = [this](const QString& name, const QString& asset, int delta) {
        auto* b = new QPushButton(m_operations);
        b->setObjectName(name);
        b->setFocusPolicy(Qt::NoFocus);
        const int side = r(54);
        b->setIcon(QIcon(icons::tinted(asset, side, currentTheme().primaryDark)));
        b->setIconSize(QSize(side, side));
        b->setFixedSize(side + r(12), side + r(12));
        setKind(b, "hhTextButton");
        connect(b, &QAbstractButton::clicked, this,
                [this, delta] { run([this, delta] { return changeQuantity(delta); }); });
        return b;
    };
    m_quantity = new QLabel(m_operations);
    m_quantity->setObjectName(QStringLiteral("SpecialRequestPageQuantity"));
    m_quantity->setTextFormat(Qt::PlainText);
    m_quantity->setAlignment(Qt::AlignCenter);
    // Keeps the two buttons in place when the number gains a digit, such as from 9 to 10.
    m_quantity->setMinimumWidth(w(70));
    setTextSize(m_quantity, 35);
    setTextColour(m_quantity, currentTheme().primaryDark);
    ops->addWidget(stepButton(QStringLiteral("SpecialRequestPageMinus"),
                              QStringLiteral("icons/handpos/remove_circle_outline.svg"), -1));
    ops->addWidget(m_quantity);
    ops->addWidget(stepButton(QStringLiteral("SpecialRequestPagePlus"),
                              QStringLiteral("icons/handpos/add_circle_outline.svg"), 1));
    content->addWidget(m_operations);

    m_prefixGrid = new SpecialRequestTileGrid(QStringLiteral("SpecialRequestPagePrefix"), sp(10), body);
    content->addWidget(m_prefixGrid);
    content->addWidget(thickDivider(body));
    m_groupGrid = new SpecialRequestTileGrid(QStringLiteral("SpecialRequestPageGroups"), sp(10), body);
    content->addWidget(m_groupGrid);
    content->addWidget(thickDivider(body));
    m_itemGrid = new SpecialRequestTileGrid(QStringLiteral("SpecialRequestPageSpecialRequestItems"), sp(10), body);
    content->addWidget(m_itemGrid);
    // Takes up the spare height, so that it is not shared out among the grids when they are
    // shorter than the screen.
    content->addStretch(1);
    column->addWidget(handpos::scrollArea(this, QStringLiteral("SpecialRequestPageScroll"), body), 1);

    watch(storeSnapshotProvider, [this](const StoreSnapshotPtr&) { takeStore(); });
    watch(takingOrderProvider, [this](const OrderPtr&) { takeOrder(); });
    // The first fill. After takeStore the list is still empty, since m_line is not set; takeOrder
    // sets it and draws again.
    takeStore();
    takeOrder();
}

// For a selection of A and then B the result is B's line. It is empty when nothing is selected or
// when the order no longer has that line; a line without an id never matches.
std::optional<OrderDetail> PortraitPosSpecialRequestPage::editedLine(const Order& order,
                                                                     const QList<SelectedOrderItem>& selection)
{
    if (selection.isEmpty()) return std::nullopt;
    const QString id = selection.last().id;
    for (const OrderDetail& l : order.detailList())
        if (l.id == id) return l;
    return std::nullopt;
}

// The amount is the request's total, not its price, and a missing one counts as 0. A request with
// quantity 1 and no amount is therefore just the two names with a space between them.
QString PortraitPosSpecialRequestPage::rowText(const QString& prefixName, const QString& requestName,
                                               const OrderSpecialRequest& request)
{
    QString text = prefixName + QLatin1Char(' ') + requestName;
    const double amount = request.totalAmount.value_or(0);
    if (amount > 0) text += QStringLiteral(" (") + MathUtils::currencyFormat(amount) + QLatin1Char(')');
    if (request.quantity >= 2) text += QStringLiteral(" x") + QString::number(request.quantity);
    return text;
}

// Runs at the start and on each new store configuration. Without a snapshot both lists are empty,
// so the chosen prefix and group are cleared and all three grids lose their tiles.
void PortraitPosSpecialRequestPage::takeStore()
{
    const auto snapshot = store();
    // The choices are looked up in the new lists by their types' own ==. When that finds nothing,
    // the first entry takes over, so something is chosen as long as the list is not empty.
    m_prefixes = snapshot ? snapshot->specialRequestPrefixes() : QList<SpecialRequestPrefix>{};
    m_groups = snapshot ? snapshot->specialRequestGroups() : QList<ModifierGroup>{};
    // A prefix or group the new configuration still has stays chosen.
    if (!m_prefix || !m_prefixes.contains(*m_prefix))
        m_prefix = m_prefixes.isEmpty() ? std::nullopt : std::optional(m_prefixes.first());
    if (!m_group || !m_groups.contains(*m_group))
        m_group = m_groups.isEmpty() ? std::nullopt : std::optional(m_groups.first());
    const int language = container().read(languageCodeProvider);
    QList<SpecialRequestTile*> prefixTiles;
    for (const SpecialRequestPrefix& prefix : m_prefixes) {
        auto* tile = new SpecialRequestTile(
            QStringLiteral("SpecialRequestPrefixButton_") + ItemNameUtil::getTestingName(prefix.nameList),
            ItemNameUtil::languageChange(prefix.nameList, language), 25);
        // The handler holds its own copy of the prefix, which stays valid when m_prefixes is
        // replaced. Choosing a prefix starts a new request, so the selection of an existing one is
        // dropped.
        connect(tile, &QAbstractButton::clicked, this, [this, prefix] {
            m_prefix = prefix;
            m_selectedRequest.reset();
            refresh();
        });
        prefixTiles << tile;
    }
    m_prefixGrid->setTiles(prefixTiles);
    QList<SpecialRequestTile*> groupTiles;
    for (const ModifierGroup& group : m_groups) {
        auto* tile = new SpecialRequestTile(
            QStringLiteral("SpecialRequestGroupButton_") + ItemNameUtil::getTestingName(group.nameList),
            ItemNameUtil::languageChange(group.nameList, language), 25);
        connect(tile, &QAbstractButton::clicked, this, [this, group] {
            m_selectedRequest.reset();
            // Compared before the assignment below. Only another group needs new item tiles; a
            // second tap on the current one keeps them. An empty m_group counts as different.
            const bool changed = m_group != group;
            m_group = group;
            if (changed) buildItems();
            refresh();
        });
        groupTiles << tile;
    }
    m_groupGrid->setTiles(groupTiles);
    buildItems();
    refresh();
}

// Without a group the grid is emptied. m_selectedItem is left alone, so going back to an item's
// group highlights that item again.
void PortraitPosSpecialRequestPage::buildItems()
{
    const int language = container().read(languageCodeProvider);
    QList<SpecialRequestTile*> tiles;
    if (m_group)
        for (const ModifierItem& item : m_group->modifierItems) {
            auto* tile = new SpecialRequestTile(
                QStringLiteral("SpecialRequestItemButton_") + ItemNameUtil::getTestingName(item.nameList),
                ItemNameUtil::languageChange(item.nameList, language), 25);
            // refresh has no list of items parallel to the tiles, so each tile carries the id by
            // which the chosen one is recognised.
            tile->setProperty("itemId", item.id);
            connect(tile, &QAbstractButton::clicked, this,
                    [this, item] { run([this, item] { return addRequest(item); }); });
            tiles << tile;
        }
    m_itemGrid->setTiles(tiles);
}

// The selection is read at this moment and is not watched itself. Without an order m_line is
// cleared and the list becomes empty.
void PortraitPosSpecialRequestPage::takeOrder()
{
    const OrderPtr order = container().read(takingOrderProvider);
    m_line = order ? editedLine(*order, container().read(selectedOrderItemsProvider)) : std::nullopt;
    refresh();
}

// Returns a copy, so changeQuantity can go on using it after m_line has been replaced. It is empty
// when there is no line, nothing is selected, or the selected request is no longer on the line.
std::optional<OrderSpecialRequest> PortraitPosSpecialRequestPage::selectedOnLine() const
{
    if (!m_line || !m_selectedRequest) return std::nullopt;
    for (const OrderSpecialRequest& r : m_line->specialRequestList)
        if (r.id == m_selectedRequest) return r;
    return std::nullopt;
}

QColor PortraitPosSpecialRequestPage::groupColour(const ModifierGroup& group) const
{
    // The group's "#rrggbb" as an opaque colour.
    if (group.color)
        if (const auto colour = handpos::hexColour(*group.color)) return *colour;
    // Reached when the group has no colour and also when hexColour gives no result for it.
    return theme().primary;
}

// The one place where the choices become visible. It changes widgets but none of the choices, so a
// handler sets its members first and calls this last.
void PortraitPosSpecialRequestPage::refresh()
{
    const bool selected = m_selectedRequest.has_value();
    m_priceButton->setVisible(selected);
    // The box itself stays while its contents are hidden, so the grids below do not jump when a
    // request is selected or released.
    m_operations->setVisible(true);
    // Finds the step buttons by type: any other QPushButton put into m_operations would be shown
    // and hidden along with them.
    for (QWidget* child : m_operations->findChildren<QPushButton*>()) child->setVisible(selected);
    const auto onLine = selectedOnLine();
    // The number also needs the request to be on m_line. While only its id is known the number
    // stays hidden, and changeQuantity does nothing.
    m_quantity->setVisible(selected && onLine);
    if (onLine) m_quantity->setText(QString::number(onLine->quantity));

    // Tile i stands for m_prefixes[i], because takeStore makes the tiles in the order of the list;
    // the groups below rely on the same.
    for (int i = 0; i < m_prefixGrid->tiles().size(); ++i) {
        const bool current = m_prefix && i < m_prefixes.size() && m_prefixes[i] == *m_prefix;
        m_prefixGrid->tiles()[i]->setLook(
            {current ? theme().textSelection : theme().textCursor, kit::white, std::nullopt, 8});
    }
    for (int i = 0; i < m_groupGrid->tiles().size() && i < m_groups.size(); ++i) {
        const QColor colour = groupColour(m_groups[i]);
        const bool current = m_group && m_groups[i] == *m_group;
        // The current group is white on its own colour and the others are the reverse. The outline
        // has the group's colour in both cases.
        m_groupGrid->tiles()[i]->setLook({current ? colour : kit::white, current ? kit::white : colour, colour, 4});
    }
    const QColor dark = theme().primaryDark;
    for (SpecialRequestTile* tile : m_itemGrid->tiles()) {
        const bool current = m_selectedItem && tile->property("itemId").toInt() == *m_selectedItem;
        tile->setLook({current ? dark : kit::white, current ? kit::white : dark, dark, 4});
    }
    refreshList();
}

// Replaces all rows. One item is always left at the end of the layout, and the new rows are
// inserted in front of it, counted from 0, in the order of the line's requests.
void PortraitPosSpecialRequestPage::refreshList()
{
    // The old rows may hold the one being tapped: they go once the tap is over.
    while (m_listRows->count() > 1) {
        QLayoutItem* item = m_listRows->takeAt(0);
        if (QWidget* w = item->widget()) {
            w->hide();
            w->deleteLater();
        }
        // takeAt hands the layout item to the caller, so it is deleted here; the row is a separate
        // object and goes by deleteLater.
        delete item;
    }
    if (!m_line) return;
    const auto snapshot = store();
    const int language = container().read(languageCodeProvider);
    int at = 0;
    for (const OrderSpecialRequest& request : m_line->specialRequestList) {
        // Without a store snapshot the names cannot be looked up: the row then shows the stored
        // prefix as it is and an empty request name.
        const QString prefix =
            snapshot ? ItemNameUtil::getPrefixName(*snapshot, request.prefix, language) : request.prefix;
        const QString name =
            snapshot ? ItemNameUtil::getModifierName(*snapshot, request.requestID, language) : QString();
        const QString id = request.id.value_or(QString());
        auto* row = new RequestRow(QStringLiteral("SpecialRequestPageDetailRow-") + id, rowText(prefix, name, request),
                                   m_selectedRequest && *m_selectedRequest == id, m_listBody);
        // A second tap on the selected row releases it, which also hides the price button and the
        // quantity controls.
        connect(row, &QAbstractButton::clicked, this, [this, id] {
            if (m_selectedRequest == id)
                m_selectedRequest.reset();
            else
                m_selectedRequest = id;
            refresh();
        });
        m_listRows->insertWidget(at++, row);
    }
}

void PortraitPosSpecialRequestPage::retranslate()
{
    m_priceButton->setText(text(QStringLiteral("priceOverride")));
    m_doneButton->setText(text(QStringLiteral("done")));
    // The labels change the width the buttons need, so the header's layout is told to measure them
    // again.
    m_priceButton->updateGeometry();
    m_doneButton->updateGeometry();
}

// The item is taken by value because the coroutine outlives the tap, and the tile with its handler
// may be gone when it resumes. The item is highlighted at once, even if no request is added.
QCoro::Task<> PortraitPosSpecialRequestPage::addRequest(ModifierItem item)
{
    m_selectedItem = item.id;
    refresh();
    // A prefix without a type cannot name the request: the tap adds nothing.
    if (!m_prefix || !m_prefix->type) co_return;
    // Kept before waiting: the watch may replace m_line while the call is under way, and the new
    // request has to be looked for on the line that was shown at the tap.
    const std::optional<QString> lineId = m_line ? m_line->id : std::nullopt;
    auto adding = container()
                      .notifier(takingOrderProvider)
                      ->addSpecialRequest(container().read(selectedOrderItemsProvider), *m_prefix->type, item.id,
                                          item.price.value_or(0));
    const OrderPtr answer = co_await guarded(adding);
    // Takes the last request of that line in the answer as the one just added and selects it, so
    // its quantity and price can be changed right away. Without an answer, or without that line in
    // it, the selection is cleared.
    std::optional<QString> added;
    if (answer && lineId)
        for (const OrderDetail& l : answer->detailList())
            if (l.id == lineId && !l.specialRequestList.isEmpty()) added = l.specialRequestList.last().id;
    m_selectedRequest = added;
    refresh();
}

QCoro::Task<> PortraitPosSpecialRequestPage::changeQuantity(int delta)
{
    const auto request = selectedOnLine();
    if (!request || !m_line) co_return;
    UpdateDetailRequest row;
    row.itemID = request->id;
    row.itemType = QStringLiteral("special_request");
    row.detailParentID = m_line->id;
    // The row carries the new quantity, not the step: minus on a quantity of 3 sends 2.
    row.quantity = request->quantity + delta;
    auto setting = container().notifier(takingOrderProvider)->setItemQuantityByUpdateDetailRequests({row});
    co_await guarded(setting);
    // This is still the copy from before the call. Minus on a quantity of 1 has sent 0, so the
    // request is released and its controls disappear.
    if (delta < 0 && request->quantity == 1) {
        m_selectedRequest.reset();
        refresh();
    }
}

QCoro::Task<> PortraitPosSpecialRequestPage::priceOverride()
{
    if (!m_selectedRequest) co_return;
    // Copied before the dialog opens, because m_selectedRequest can change while the coroutine
    // waits for the number.
    const QString requestId = *m_selectedRequest;
    auto* dialog = new NumberInputView(context());
    auto asking = dialog->ask();
    const std::optional<double> typed = co_await guarded(asking);
    // The dialog ended without a number, so nothing is sent.
    if (!typed) co_return;
    // Read after the dialog has closed, so the comparison uses the price on the line as it is by
    // then.
    double current = 0;
    std::optional<QString> lineId;
    if (m_line) {
        lineId = m_line->id;
        for (const OrderSpecialRequest& r : m_line->specialRequestList)
            if (r.id == requestId) current = r.price;
    }
    // Only a lower price needs the staff permission: going from 1.50 to 1.00 asks for it, while
    // 1.50 or 2.00 is sent without asking.
    if (current > *typed) {
        auto checking = container().notifier(staffServiceProvider)->isAllow(StaffPermission::priceOverride);
        const bool allowed = co_await guarded(checking);
        if (!allowed) co_return;
    }
    UpdateDetailRequest row;
    row.itemID = requestId;
    row.itemType = QStringLiteral("special_request");
    row.detailParentID = lineId;
    row.price = *typed;
    auto overriding = container().notifier(takingOrderProvider)->priceOverrideItemsByUpdateDetailRequest({row});
    co_await guarded(overriding);
}
