/*
 * Shows the options of one menu item (variants, modifier groups, combo sections) and turns them
 * into an order line. The line being built lives in orderDetailRequestProvider, and the scrolled
 * content is rebuilt whole from it by refresh(). A tap works out a new body with the rule
 * functions and stores it, and the provider's watch then rebuilds the content; changes to the
 * sheet's own state, such as an open quantity editor, call refresh() directly. The finish button
 * checks the variant, the modifier groups and the combo sections in that order, scrolls to the
 * first unmet group or section, and sends the line only when all pass.
 */
#include "ui/general/portrait_pos/widgets/options_modal.h"

#include <algorithm>

#include <QApplication>
#include <QEasingCurve>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTextLayout>
#include <QTimer>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include "models/general/menu/item_name_util.h"
#include "models/general/menu/menu.h"
#include "models/general/menu/menu_item_links.h"
#include "models/general/menu/modifier_group.h"
#include "models/general/menu/variant_group.h"
#include "models/temporary/menu_menu_item_price.h"
#include "providers/order_detail_request.h"
#include "providers/selected_order_items.h"
#include "providers/shared_state_providers.h"
#include "providers/taking_order.h"
#include "services/http/client/http_client.h"
#include "services/orvo/item_option_services.h"
#include "services/orvo/store_snapshot_provider.h"
#include "services/theme/responsive_utils.h"
#include "ui/general/portrait_pos/widgets/options_rules.h"
#include "ui/general/portrait_pos/widgets/order_buttons.h"
#include "ui/general/portrait_pos/widgets/pin_gate.h"
#include "ui/kit/guarded.h"
#include "ui/kit/icons.h"
#include "ui/kit/palette.h"
#include "ui/kit/scale.h"
#include "ui/kit/style.h"
#include "ui/kit/theme.h"
#include "ui/shell/overlay_host.h"
#include "utils/math_utils.h"
#include "utils/translator.h"

using handpos::dpText;
using handpos::px;

namespace {

constexpr int kScrollMs = 300;
// Shared by the single button and the grid, so a hold takes equally long on both.
constexpr int kLongPressMs = 500;

// Two to a row inside the sheet's side room and beside its scroll bar.
int halfWidth()
{
    // The scroll bar's width is taken off whether or not the bar shows, so tiles keep their size
    // when the content grows. The 26 is the content's two side margins of 9 plus the gap of 8:
    // with no scaling, a 400 wide screen and a 14 wide bar, a tile is (400 - 26 - 14) / 2 = 180.
    const int scrollBar = QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    return qRound((kit::screenSize().width() - px(26) - scrollBar) / 2);
}
double optionFont()
{
    return dpText(ResponsiveUtils::getHandposMenuCategoryFontSize());
}

// A bold text in a colour of its own (rich text of an escaped name).
QLabel* colouredTitle(QWidget* parent, const QString& objectName, const QString& text, const QColor& colour,
                      double size = dpText(15))
{
    auto* l = handpos::label(parent, objectName, size, QFont::Bold);
    l->setTextFormat(Qt::RichText);
    l->setWordWrap(true);
    // The name must be escaped, as a "<" or "&" in it would otherwise be read as markup. HexArgb
    // keeps the alpha of part-transparent colours such as greyText().
    l->setText(
        QStringLiteral("<span style=\"color:%1\">%2</span>").arg(colour.name(QColor::HexArgb), text.toHtmlEscaped()));
    // text() now returns the markup, so the bare name is kept beside it as a property.
    l->setProperty("plainText", text);
    l->setTextInteractionFlags(Qt::NoTextInteraction);  // a tap on it belongs to the panel beneath
    return l;
}

// Title colour of the variant and modifier panels nested under a chosen combo item.
QColor greyText()
{
    return handpos::withOpacity(kit::grey600, 0.8);
}

// Two buttons a row, 8 apart.
QWidget* grid(const QList<QWidget*>& buttons)
{
    // Made without a parent: the layout it is added to takes it over, and the box in turn owns the
    // buttons.
    auto* box = new QWidget;
    setKind(box, "transparent");
    auto* layout = new QGridLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(px(8));
    // Fills row by row: button 3 lands in row 1, column 1.
    for (int i = 0; i < buttons.size(); ++i) layout->addWidget(buttons[i], i / 2, i % 2, Qt::AlignLeft);
    // The empty third column takes the spare width, which keeps the two real columns together at
    // the left.
    layout->setColumnStretch(2, 1);
    return box;
}

// A new layout takes its margins from the style, so they are zeroed here; otherwise each nested
// panel would be pushed further in and two tiles would no longer fit a row.
QVBoxLayout* column(QWidget* owner, int spacing)
{
    auto* c = new QVBoxLayout(owner);
    c->setContentsMargins(0, 0, 0, 0);
    c->setSpacing(spacing);
    return c;
}

}  // namespace

// ---- variant rules ----

namespace {

// An id the group does not know and a variant without an order index both count as 0.
int variantOrder(const VariantGroup& group, int id)
{
    for (const auto& v : group.variantList)
        if (v && v->id == id) return v->orderIndex.value_or(0);
    return 0;
}

// The sort is stable, so variants with the same order index stay in the order of the price rows.
void sortByVariant(QList<int>& ids, const VariantGroup& group)
{
    std::stable_sort(ids.begin(), ids.end(),
                     [&](int a, int b) { return variantOrder(group, a) < variantOrder(group, b); });
}

}  // namespace

// Gives one id per matching price row that names a variant, and either of the two flags is enough.
// The result is ordered by the group, not by the price list.
QList<int> VariantRules::offeredNormal(const MenuMenuItem& row, const VariantGroup& group)
{
    QList<int> ids;
    for (const auto& p : row.prices)
        if (p && (p->isActived == true || p->enabled == true) && p->variantId) ids << *p->variantId;
    sortByVariant(ids, group);
    return ids;
}

// Unlike offeredNormal, only `enabled` counts here.
QList<int> VariantRules::offeredCombo(const QList<ComboItemPrice>& prices, const VariantGroup& group)
{
    QList<int> ids;
    for (const auto& p : prices)
        if (p.enabled == true && p.variantId) ids << *p.variantId;
    sortByVariant(ids, group);
    return ids;
}

// Gives an empty text unless exactly one row prices the variant at something other than zero. The
// dereference at the end relies on the zero test before it, which also catches a missing price. A
// tile with an empty price gives its name two lines.
QString VariantRules::priceNormal(const MenuMenuItem& row, int variantId)
{
    QList<MenuMenuItemPricePtr> found;
    for (const auto& p : row.prices)
        if (p && p->variantId == variantId) found << p;
    if (found.size() != 1 || found.first()->price.value_or(0) == 0) return QString();
    return MathUtils::currencyFormat(*found.first()->price);
}

// The same rule as priceNormal, applied to a combo choice's own price list.
QString VariantRules::priceCombo(const QList<ComboItemPrice>& prices, int variantId)
{
    QList<ComboItemPrice> found;
    for (const auto& p : prices)
        if (p.variantId == variantId) found << p;
    if (found.size() != 1 || found.first().price.value_or(0) == 0) return QString();
    return MathUtils::currencyFormat(*found.first().price);
}

// Returns the body unchanged unless exactly one price row matches the variant. The total moves by
// the difference between the two base prices, so whatever else it holds stays in: with a base of
// 10 and a total of 12.50, a variant at 13 gives a base of 13 and a total of 15.50.
OrderDetailReqBody VariantRules::chooseNormal(const OrderDetailReqBody& body, const MenuMenuItem& row, int variantId)
{
    QList<MenuMenuItemPricePtr> found;
    for (const auto& p : row.prices)
        if (p && p->variantId == variantId) found << p;
    if (found.size() != 1) return body;
    const double current = body.basePrice.value_or(0);
    // A row without a price keeps the current base, so the variant changes while the total does
    // not.
    const double base = found.first()->price.value_or(current);
    OrderDetailReqBody next = body;
    next.variantId = variantId;
    next.basePrice = base;
    next.total = body.total + (base - current);
    return next;
}

// Changes the variant of one combo row, found by item, section and slot together, since the same
// item may sit in several slots. With no matching row or more than one, the body comes back as it
// was.
OrderDetailReqBody VariantRules::chooseCombo(const OrderDetailReqBody& body, const QList<ComboItemPrice>& prices,
                                             int choiceItemId, const QString& sectionId, int slot, int variantId)
{
    int at = -1;
    for (int i = 0; i < body.comboDetailsList.size(); ++i) {
        const auto& r = body.comboDetailsList[i];
        // A row without an order index belongs to slot 0; comboSections() reads the rows in the
        // same way.
        if (r.menuItemId != choiceItemId || r.comboSectionId != sectionId || r.orderIndex.value_or(0) != slot) continue;
        if (at >= 0) return body;  // not a single row
        at = i;
    }
    if (at < 0) return body;
    ComboRows rows = body.comboDetailsList;
    // A reference into the copied list, so the caller's body is untouched and the changes below
    // reach the result through `rows`.
    OrderDetailReqBodyComboDetail& r = rows[at];
    QList<ComboItemPrice> found;
    for (const auto& p : prices)
        if (p.variantId == variantId) found << p;
    const double current = r.basePrice.value_or(0);
    // Without a single priced match the base stays, but the variant is still set, unlike in
    // chooseNormal. With a base of 2 and a total of 3, a variant at 5 gives a total of 3 + (5 - 2)
    // = 6.
    const double base = found.size() == 1 && found.first().price ? *found.first().price : current;
    r.variantId = variantId;
    r.basePrice = base;
    r.total = r.total.value_or(0) + (base - current);
    return OptionBody::withCombo(body, rows);
}

// nullopt means that the section or the choice was not found; an empty list means that the choice
// is there but has no prices.
std::optional<QList<ComboItemPrice>> VariantRules::comboPrices(const MenuItem& comboItem, const QString& sectionId,
                                                               int choiceItemId)
{
    for (const auto& section : comboItem.comboSections) {
        if (!section || section->id != sectionId) continue;
        for (const auto& choice : section->items)
            if (choice && choice->menuItemId == choiceItemId) return choice->prices;
        // The first section with this id settles the answer; a later one with the same id is not
        // searched.
        return std::nullopt;
    }
    return std::nullopt;
}

// ---- a button ----

PortraitPosTakingOrderOptionsButton::PortraitPosTakingOrderOptionsButton(const QString& objectName, QString name,
                                                                         QString price, QWidget* parent)
    : QAbstractButton(parent), m_price(std::move(price))
{
    setObjectName(objectName);
    setText(std::move(name));
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
    // The size is fixed for the button's life, so each of the two columns of grid() stays evenly
    // wide.
    setFixedSize(halfWidth(), px(50));
}

QSize PortraitPosTakingOrderOptionsButton::sizeHint() const
{
    return {halfWidth(), px(50)};
}

// Starts the hold timer next to the normal press handling, so a short press still ends as an
// ordinary click. Without a long-press action no timer is made.
void PortraitPosTakingOrderOptionsButton::mousePressEvent(QMouseEvent* event)
{
    // Cleared on each press, so that a hold whose release never arrived cannot swallow the next
    // tap.
    m_longPressed = false;
    if (m_onLongPress && event->button() == Qt::LeftButton) {
        if (!m_hold) {
            m_hold = new QTimer(this);
            m_hold->setSingleShot(true);
            m_hold->setInterval(kLongPressMs);
            // The timer and this connection are made once, at the first press that needs them;
            // later presses only restart the timer.
            connect(m_hold, &QTimer::timeout, this, [this] {
                m_longPressed = true;
                // Takes the pressed look off while the finger is still down.
                setDown(false);
                if (m_onLongPress) m_onLongPress();
            });
        }
        m_hold->start();
    }
    QAbstractButton::mousePressEvent(event);
}

void PortraitPosTakingOrderOptionsButton::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_hold) m_hold->stop();
    // The base class must not see this release: moving within the button after the hold sets it
    // down again, and the release would then count as a click on top of the long press.
    if (m_longPressed) {
        m_longPressed = false;
        event->accept();
        return;  // the long press took it
    }
    QAbstractButton::mouseReleaseEvent(event);
}

namespace {

// An option tile: rounded, white or tinted when chosen, its name in up to two lines (one above a
// price), a check or quantity badge when chosen.
// `shown` keeps the cut name from one paint to the next (the tile's size does not change).
void paintOption(QPainter& p, const QRect& tile, const QFont& base, const QString& text, const QString& price,
                 const QString& badge, bool chosen, bool unavailable, QString* shown = nullptr)
{
    // Cuts the name to fit. With `shown`, a null string means not yet cut, and the first paint
    // fills it in. The result depends on the width left beside the mark, so it holds only while
    // the tile's chosen state stays; the grid gets new cells and new texts at each refresh.
    auto cut = [&](const QFont& f, int width, int lines) {
        if (!shown) return handpos::elidedLines(text, f, width, lines);
        if (shown->isNull()) *shown = handpos::elidedLines(text, f, width, lines);
        return *shown;
    };
    // The grid paints its tiles with one painter, so the opacity, pen and font set here must not
    // carry over to the next tile.
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    if (unavailable) p.setOpacity(0.4);
    const QColor primary = currentTheme().primary;
    const QColor border = chosen ? primary : handpos::withOpacity(kit::grey500, unavailable ? 0.3 : 0.5);
    p.setPen(QPen(border, 1));
    p.setBrush(chosen ? handpos::withOpacity(primary, 0.3) : kit::white);
    // The half-pixel inset puts the 1 wide border on pixel centres, which keeps it sharp and
    // inside the tile.
    p.drawRoundedRect(QRectF(tile).adjusted(0.5, 0.5, -0.5, -0.5), px(12), px(12));
    // QRect::right() is the last pixel inside, hence the + 1. Unscaled, a 180 x 50 tile at 0,0
    // gives 180 - 8 = 172; a mark of 25 then spans 147 to 172, and the name ends 4 before it at
    // 143. With the left edge at 10 the name has 133 when chosen and 162 when not.
    int right = tile.right() + 1 - px(8);
    if (chosen) {
        const int side = px(25);
        const QRect mark(right - side, tile.top() + (tile.height() - side) / 2, side, side);
        // The badge is drawn only on a chosen tile, so callers may set one on an option that is
        // not chosen.
        if (badge.isEmpty()) {
            p.drawPixmap(mark.adjusted(px(3), px(3), -px(3), -px(3)),
                         icons::tinted(QStringLiteral("icons/check.svg"), side - px(6), primary));
        } else {
            p.setPen(QPen(primary, px(1.5)));
            p.setBrush(kit::white);
            p.drawEllipse(mark);
            QFont f = base;
            f.setPixelSize(handpos::sp(dpText(12)));
            f.setBold(true);
            p.setFont(f);
            p.drawText(mark, Qt::AlignCenter, badge);
        }
        right -= side + px(4);
    }
    QFont f = base;
    f.setPixelSize(handpos::sp(optionFont()));
    f.setBold(true);
    const int left = tile.left() + px(10);
    const int textWidth = right - left;
    if (!price.isEmpty()) {
        QFont small = f;
        small.setBold(false);
        small.setPixelSize(handpos::sp(dpText(12)));
        // The price line is as tall as its font and sits at the tile's bottom; the name is centred
        // in what is left above it, which is why it gets a single line.
        const int priceHeight = QFontMetrics(small).height();
        p.setFont(f);
        p.setPen(unavailable ? kit::grey500 : kit::black);
        p.drawText(QRect(left, tile.top() + px(4), textWidth, tile.height() - priceHeight - px(6)),
                   Qt::AlignLeft | Qt::AlignVCenter, cut(f, textWidth, 1));
        p.setFont(small);
        p.setPen(kit::grey600);
        p.drawText(QRect(left, tile.bottom() + 1 - priceHeight - px(4), textWidth, priceHeight), Qt::AlignLeft, price);
    } else {
        p.setFont(f);
        p.setPen(unavailable ? kit::grey500 : kit::black);
        p.drawText(QRect(left, tile.top(), textWidth, tile.height()), Qt::AlignLeft | Qt::AlignVCenter,
                   cut(f, textWidth, 2));
    }
    p.restore();
}

// The modifier panel: a press that no option or control takes closes the open quantity editor.
class ModifierPanel : public QWidget {
public:
    explicit ModifierPanel(std::function<void()> onTapOutside) : m_onTapOutside(std::move(onTapOutside)) {}

protected:
    // A plain QWidget ignores presses and would pass them to its parent. Accepting the press keeps
    // a tap between the options inside this panel.
    void mousePressEvent(QMouseEvent* event) override { event->accept(); }
    // Presses beside the grid's cells arrive here because the grid ignores them. The action runs
    // only if the release is still inside the panel, so dragging out calls it off.
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_onTapOutside)
            m_onTapOutside();
    }

private:
    std::function<void()> m_onTapOutside;
};

}  // namespace

// Passes no `shown`, so the name is cut anew at each paint.
void PortraitPosTakingOrderOptionsButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    paintOption(p, rect(), font(), text(), m_price, m_badge, m_chosen, m_unavailable);
}

// ---- a grid of options ----

PortraitPosTakingOrderOptionsGrid::PortraitPosTakingOrderOptionsGrid(QList<Cell> cells, QWidget* parent)
    : QWidget(parent), m_cells(std::move(cells)), m_shown(m_cells.size())
{
    setObjectName(QStringLiteral("PortraitPosTakingOrderOptionsGrid"));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setCursor(Qt::PointingHandCursor);
    // One timer serves all cells; m_pressed says which cell is being held when it fires.
    m_hold = new QTimer(this);
    m_hold->setSingleShot(true);
    m_hold->setInterval(kLongPressMs);
    connect(m_hold, &QTimer::timeout, this, [this] {
        // A cell under the open quantity editor takes no long press, as its buttons lie on top of
        // it.
        if (m_pressed < 0 || m_pressed == m_editorCell || !m_cells[m_pressed].onLongPress) return;
        // Set before the action runs, so the release that follows is not taken for a tap as well.
        m_longPressed = true;
        const auto act = m_cells[m_pressed].onLongPress;  // may lay the sheet out anew
        act();
    });
}

// Cells are painted, not widgets, so they cannot be found as child objects; this looks them up by
// the name they carry. -1 when there is none.
int PortraitPosTakingOrderOptionsGrid::cellIndex(const QString& name) const
{
    for (int i = 0; i < m_cells.size(); ++i)
        if (m_cells[i].name == name) return i;
    return -1;
}

// The one place that sets where a cell lies; painting, hit testing and the editor all use it.
// Unscaled and with tiles 180 wide, cell 3 is at x = 1 * 188, y = 1 * 58.
QRect PortraitPosTakingOrderOptionsGrid::cellRect(int index) const
{
    const int w = halfWidth();
    const int h = px(50);
    const int gap = px(8);
    return QRect((index % 2) * (w + gap), (index / 2) * (h + gap), w, h);
}

// The size policy is fixed, so this is the grid's real size. Five cells make three rows: 3 * 50 +
// 2 * 8 = 166 high, unscaled. Without cells it is 0 x 0, as the gap term would otherwise go
// negative.
QSize PortraitPosTakingOrderOptionsGrid::sizeHint() const
{
    const int rows = int((m_cells.size() + 1) / 2);
    if (rows == 0) return {0, 0};
    return {2 * halfWidth() + px(8), rows * px(50) + (rows - 1) * px(8)};
}

// Puts the editor over a cell and makes the grid its parent. The grid has no layout, so the
// geometry is set by hand, and show() is needed because setParent() hides a widget.
void PortraitPosTakingOrderOptionsGrid::setEditor(int index, QWidget* editor)
{
    m_editorCell = index;
    editor->setParent(this);
    editor->setGeometry(cellRect(index));
    editor->show();
}

// Gives -1 in the gaps between the tiles and in the empty place after an odd last one.
int PortraitPosTakingOrderOptionsGrid::cellAt(const QPoint& point) const
{
    for (int i = 0; i < m_cells.size(); ++i)
        if (cellRect(i).contains(point)) return i;
    return -1;
}

void PortraitPosTakingOrderOptionsGrid::paintEvent(QPaintEvent* event)
{
    QPainter p(this);
    for (int i = 0; i < m_cells.size(); ++i) {
        const QRect tile = cellRect(i);
        // Only the tiles touching the area to be redrawn are painted.
        if (!tile.intersects(event->rect())) continue;
        const Cell& c = m_cells[i];
        // Under an editor only the tile's ground shows.
        if (i == m_editorCell)
            paintOption(p, tile, font(), QString(), QString(), QString(), false, false);
        else
            paintOption(p, tile, font(), c.text, c.price, c.badge, c.chosen, false, &m_shown[i]);
    }
}

void PortraitPosTakingOrderOptionsGrid::mousePressEvent(QMouseEvent* event)
{
    m_longPressed = false;
    // Another mouse button counts as a press beside the cells, so it too is passed on.
    m_pressed = event->button() == Qt::LeftButton ? cellAt(event->position().toPoint()) : -1;
    if (m_pressed < 0) {
        event->ignore();  // beside the cells: the panel's
        return;
    }
    event->accept();
    // A press on the editor's free ground falls through to the grid. It is accepted above, so the
    // panel does not close the editor, but it starts no hold.
    if (m_pressed != m_editorCell && m_cells[m_pressed].onLongPress) m_hold->start();
}

void PortraitPosTakingOrderOptionsGrid::mouseReleaseEvent(QMouseEvent* event)
{
    m_hold->stop();
    // The press state is cleared before an action runs, since the action may replace the grid's
    // content in the sheet.
    const int pressed = std::exchange(m_pressed, -1);
    // Qt sends the release to the widget that was under the press, even when that press was
    // ignored. It has to be passed up too, or ModifierPanel would never learn of the tap.
    if (pressed < 0) {
        event->ignore();  // began beside the cells: the panel's
        return;
    }
    if (std::exchange(m_longPressed, false)) return;  // the long press took it
    // A tap counts only when it ends on the cell it began on.
    if (event->button() != Qt::LeftButton || cellAt(event->position().toPoint()) != pressed) return;
    if (pressed == m_editorCell || !m_cells[pressed].onTap) return;
    const auto act = m_cells[pressed].onTap;  // may lay the sheet out anew
    act();
}

// ---- the sheet ----

PortraitPosTakingOrderOptionsModal::PortraitPosTakingOrderOptionsModal(const PageContext& context, MenuItemPtr item,
                                                                       int menuId, bool editMode)
    : OverlayOf<void, HandposSheet>(context, 0.65, false),
      m_item(std::move(item)),
      m_menuId(menuId),
      m_editMode(editMode)
{
    setObjectName(QStringLiteral("PortraitPosTakingOrderOptionsModal"));
    setDismissible(false);
    // A copy with its modifier groups sorted. m_modifierFlags and the answers of the modifier
    // check are indexed by this order, so code that uses those indexes must go through m_sorted
    // and not m_item.
    if (m_item) m_sorted = ModifierRules::sortedGroups(*m_item);
    // The menu-book row prices the variants; it is read while an order is held.
    const StoreSnapshotPtr store = context.container->read(storeSnapshotProvider);
    // Without a held order m_menuBookRow stays null, and build() then leaves out the variant
    // panel.
    if (store && m_item && context.container->read(takingOrderProvider))
        m_menuBookRow = store->getMenuBookItem(m_menuId, m_item->id.value_or(0));
    // Each group starts as met, so none shows red before the finish button has checked them. Combo
    // sections differ: their state is worked out at each build.
    m_modifierFlags = QList<bool>(m_sorted.modifierGroups.size(), true);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, handpos::sheetPadding(), 0, px(8));
    outer->setSpacing(0);
    auto* header = new QHBoxLayout;
    header->setContentsMargins(px(4), 0, handpos::sheetPadding(), px(4));
    auto* back = new QPushButton(this);
    back->setObjectName(QStringLiteral("PortraitPosTakingOrderOptionsBack"));
    back->setFocusPolicy(Qt::NoFocus);
    back->setIcon(QIcon(icons::tinted(QStringLiteral("icons/handpos/arrow_back.svg"), px(20), kit::black87)));
    back->setIconSize(QSize(px(20), px(20)));
    back->setFixedSize(px(40), px(40));
    setKind(back, "hhTextButton");
    connect(back, &QAbstractButton::clicked, this, [this] { finish(); });
    header->addWidget(back);
    auto* title = handpos::label(this, QStringLiteral("PortraitPosTakingOrderOptionsTitle"), dpText(18), QFont::Bold);
    title->setText(store && m_item ? ItemNameUtil::getItemName(*store, m_item->id.value_or(0),
                                                               context.container->read(languageCodeProvider))
                                   : QString());
    header->addWidget(title, 1);
    outer->addLayout(header);

    m_area = new QScrollArea(this);
    m_area->setObjectName(QStringLiteral("PortraitPosTakingOrderOptionsScroll"));
    m_area->setFrameShape(QFrame::NoFrame);
    // The content follows the viewport's width, and its height alone scrolls.
    m_area->setWidgetResizable(true);
    m_area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setKind(m_area, "transparent");
    setKind(m_area->viewport(), "transparent");
    outer->addWidget(m_area, 1);

    outer->addWidget(handpos::divider(this));
    auto* footer = new QHBoxLayout;
    footer->setContentsMargins(handpos::sheetPadding(), px(8), handpos::sheetPadding(), 0);
    footer->setSpacing(px(8));
    // Both the delete button and the cancel button call onCancel(), which tells the two apart by
    // m_editMode.
    if (m_editMode) {
        auto* remove = new QPushButton(this);
        remove->setObjectName(QStringLiteral("PortraitPosTakingOrderOptionsDelete"));
        remove->setFocusPolicy(Qt::NoFocus);
        remove->setIcon(
            QIcon(icons::tinted(QStringLiteral("icons/taking_order_page/delete-icon.svg"), px(22), kit::red)));
        remove->setIconSize(QSize(px(22), px(22)));
        remove->setFixedSize(px(35), px(35));
        setKind(remove, "hhTextButton");
        connect(remove, &QAbstractButton::clicked, this, [this] { onCancel(); });
        footer->addWidget(remove);
    } else {
        auto* cancel =
            new PortraitPosTakingOrderMenuOperationButton(QStringLiteral("PortraitPosTakingOrderOptionsCancel"), this);
        cancel->setText(Translator::tr(QStringLiteral("handpos.takingOrderPage.cancel")));
        cancel->setFixedSize(px(70), px(35));
        connect(cancel, &QAbstractButton::clicked, this, [this] { onCancel(); });
        footer->addWidget(cancel);
    }
    auto* done = new PortraitPosTakingOrderPrimaryButton(QStringLiteral("PortraitPosTakingOrderOptionsDone"), this);
    done->setFixedHeight(px(35));
    done->setText(Translator::tr(m_editMode ? QStringLiteral("handpos.takingOrderPage.saveChanges")
                                            : QStringLiteral("handpos.takingOrderPage.addToOrder")));
    connect(done, &QAbstractButton::clicked, this, [this] { doneOnClicked(); });
    footer->addWidget(done, 1);
    outer->addLayout(footer);

    // One animation serves all scrolling; scrollTo() sets its ends each time.
    m_scroll = new QVariantAnimation(this);
    m_scroll->setDuration(kScrollMs);
    QEasingCurve fastOutSlowIn(QEasingCurve::BezierSpline);
    // A single cubic segment from the curve's start at 0,0; its last point must be 1,1 for the
    // animation to arrive at its end value.
    fastOutSlowIn.addCubicBezierSegment(QPointF(0.4, 0), QPointF(0.2, 1), QPointF(1, 1));
    m_scroll->setEasingCurve(fastOutSlowIn);
    connect(m_scroll, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& v) { m_area->verticalScrollBar()->setValue(v.toInt()); });

    // The new value is not used, because build() reads the provider itself. This is what redraws
    // the sheet after store().
    context.container->watch(orderDetailRequestProvider, this,
                             [this](const std::optional<OrderDetailReqBody>&) { refresh(); });
    refresh();
}

// The sheet's own changes to the line all go through here. The watch set in the constructor then
// rebuilds the content, so callers do not call refresh() after it.
void PortraitPosTakingOrderOptionsModal::store(OrderDetailReqBody body)
{
    context().container->notifier(orderDetailRequestProvider)->setState(std::move(body));
}

// Replaces the whole content with one built from the current state. Widgets inside it therefore
// live only until the next change, and pointers to them, such as the scroll anchors, must be
// collected again at each build.
void PortraitPosTakingOrderOptionsModal::refresh()
{
    // Read before the swap, as the new content would otherwise start at the top after each tap.
    const int scroll = m_area->verticalScrollBar()->value();
    auto* content = new QWidget;
    setKind(content, "transparent");
    auto* c = new QVBoxLayout(content);
    c->setContentsMargins(px(9), px(4), px(9), px(12));
    c->setSpacing(px(12));
    build(c);
    c->addStretch(1);
    // The old content may hold the button being tapped: it goes once the tap is over.
    if (QWidget* old = m_area->takeWidget()) old->deleteLater();
    // setWidget() deletes a widget still in the area at once, which is why the old one is taken
    // out first.
    m_area->setWidget(content);
    m_content = content;
    // The scroll bar limits the value to its range, so an offset beyond shorter content is cut
    // back.
    m_area->verticalScrollBar()->setValue(scroll);
}

// Adds the panels in their order on screen: variants, the item's own modifiers, combo sections.
// Each is left out when the item has none, and without an item the sheet stays empty.
void PortraitPosTakingOrderOptionsModal::build(QVBoxLayout* c)
{
    if (!m_item) return;
    const auto body = context().container->read(orderDetailRequestProvider);
    const MenuItem& item = m_sorted;
    // Variants of the item, priced by its menu-book row.
    const MenuItemVariantGroupPtr link = item.variantGroups.isEmpty() ? nullptr : item.variantGroups.first();
    if (link && link->variantGroup && m_menuBookRow && m_menuBookRow->menuItem) {
        // The group, its names and the offered variants are taken from the menu-book row's item,
        // so that they go with the prices in the same row.
        const MenuItem& bookItem = *m_menuBookRow->menuItem;
        const MenuItemVariantGroupPtr bookLink =
            bookItem.variantGroups.isEmpty() ? nullptr : bookItem.variantGroups.first();
        if (bookLink && bookLink->variantGroup) {
            // A local copy of the pointer for the two lambdas to capture, so a button keeps to the
            // row it was built from.
            const MenuMenuItemPtr row = m_menuBookRow;
            c->addWidget(variantPanel(
                bookItem, VariantRules::offeredNormal(*row, *bookLink->variantGroup),
                body ? body->variantId : std::nullopt, QString(),
                [row](int id) { return VariantRules::priceNormal(*row, id); },
                [this, row](int id) {
                    // Read at the time of the tap, so the choice is applied to the line as it is
                    // then, not as it was when the button was built.
                    const auto b = context().container->read(orderDetailRequestProvider);
                    if (b) store(VariantRules::chooseNormal(*b, *row, id));
                },
                false));
        }
    }
    // The item's own modifier groups.
    if (!item.modifierGroups.isEmpty()) {
        // The old anchors point into content that is about to be dropped.
        m_modifierAnchors.clear();
        c->addWidget(modifierPanel(
            item, body ? body->modifierList : QList<OrderDetailReqBodyModifier>{}, false, QString(), QString(),
            [this](QList<OrderDetailReqBodyModifier> rows) {
                const auto b = context().container->read(orderDetailRequestProvider);
                if (b) store(OptionBody::withModifiers(*b, rows));
            },
            &m_modifierAnchors));
    }
    if (!item.comboSections.isEmpty()) c->addWidget(comboSections(item));
}

// Builds the title and one button per offered variant, for the item itself or for a chosen combo
// item. The first variant link of `variantItem` and its group are dereferenced unchecked, so the
// caller must have tested both, as build() and comboSections() do.
QWidget* PortraitPosTakingOrderOptionsModal::variantPanel(const MenuItem& variantItem,
                                                          const std::optional<QList<int>>& offered,
                                                          std::optional<int> selected, const QString& titlePrefix,
                                                          std::function<QString(int)> priceOf,
                                                          std::function<void(int)> onChoose, bool combo)
{
    auto* panel = new QWidget;
    panel->setObjectName(combo ? QStringLiteral("PortraitPosTakingOrderOptionsComboVariants")
                               : QStringLiteral("PortraitPosTakingOrderOptionsVariants"));
    setKind(panel, "transparent");
    auto* col = column(panel, px(8));
    const VariantGroup& group = *variantItem.variantGroups.first()->variantGroup;
    const int language = context().container->read(languageCodeProvider);
    const QString name = ItemNameUtil::languageChange(group.nameList, language, true);
    if (combo)
        col->addWidget(colouredTitle(panel, QStringLiteral("PortraitPosTakingOrderOptionsVariantTitle"),
                                     titlePrefix + QStringLiteral(" - ") + name, greyText()));
    else
        col->addWidget(colouredTitle(panel, QStringLiteral("PortraitPosTakingOrderOptionsVariantTitle"), name,
                                     currentTheme().primary));
    if (combo && !selected) {
        auto* required = handpos::label(panel, QStringLiteral("PortraitPosTakingOrderOptionsVariantRequired"),
                                        dpText(13), QFont::Bold, "hhErrorText");
        required->setText(QStringLiteral("Required*"));
        col->addWidget(required);
    }
    QList<QWidget*> buttons;
    // Without a list of offers the panel shows its title over an empty grid.
    for (int id : offered.value_or(QList<int>{})) {
        // Stays when an offered id is not in the group's variant list, so the button still has a
        // name.
        QString label = QStringLiteral("Unknown Item");
        for (const auto& v : group.variantList)
            if (v && v->id == id) label = ItemNameUtil::languageChange(v->nameList, language, true);
        auto* b = new PortraitPosTakingOrderOptionsButton(
            QStringLiteral("PortraitPosTakingOrderOptionsVariant-") + QString::number(id), label, priceOf(id));
        // With nothing selected the optional equals no id, and no button is marked.
        b->setChosen(selected == id);
        connect(b, &QAbstractButton::clicked, this, [onChoose, id] { onChoose(id); });
        buttons << b;
    }
    col->addWidget(grid(buttons));
    return panel;
}

// Builds the groups of one modifier panel. `key` ties the panel to its start state and its open
// editor across rebuilds: empty for the item's own groups, section, slot and item for a combo
// choice. The handlers work on the `rows` passed in here, which holds only because a change of the
// rows also rebuilds the panel.
QWidget* PortraitPosTakingOrderOptionsModal::modifierPanel(
    const MenuItem& item, const QList<OrderDetailReqBodyModifier>& rows, bool combo, const QString& key,
    const QString& titlePrefix, std::function<void(QList<OrderDetailReqBodyModifier>)> storeRows,
    QList<QWidget*>* anchors)
{
    // One option id per key, so a panel has at most one editor open, while different panels may
    // each have their own.
    const auto editor = m_editors.find(key);
    const std::optional<int> openEditor = editor == m_editors.end() ? std::nullopt : std::optional<int>(editor->second);
    auto* panel = new ModifierPanel([this, key] {
        // erase() gives the number removed, so a tap outside rebuilds the sheet only when an
        // editor was open.
        if (m_editors.erase(key)) refresh();
    });
    panel->setObjectName(combo ? QStringLiteral("PortraitPosTakingOrderOptionsComboModifiers")
                               : QStringLiteral("PortraitPosTakingOrderOptionsModifiers"));
    setKind(panel, "transparent");
    auto* col = column(panel, px(12));
    if (!m_startedPanels.contains(key)) {
        // Nothing until the panel has started.
        if (!m_startingPanels.contains(key)) {
            // A refresh may build this panel again before the timer fires; the key in the set
            // keeps that from starting a second timer.
            m_startingPanels.insert(key);
            QTimer::singleShot(kModifierStartMs, this, [this, key] { startModifierPanel(key); });
        }
        // No anchors exist yet at this point, so scrollTo() finds its index out of range and does
        // nothing.
        return panel;
    }
    const int language = context().container->read(languageCodeProvider);
    for (int i = 0; i < item.modifierGroups.size(); ++i) {
        const MenuItemModifierGroupPtr& link = item.modifierGroups[i];
        if (!link || !link->modifierGroup) continue;
        const ModifierGroup& group = *link->modifierGroup;
        // The flags cover the item's own groups only. A combo choice's groups, and an index
        // without a flag, count as met.
        const bool met = combo || i >= m_modifierFlags.size() || m_modifierFlags[i];
        auto* block = new QWidget;
        block->setObjectName((combo ? QStringLiteral("PortraitPosTakingOrderOptionsComboModifierGroup-")
                                    : QStringLiteral("PortraitPosTakingOrderOptionsModifierGroup-")) +
                             QString::number(i));
        setKind(block, "transparent");
        if (anchors) anchors->append(block);
        auto* b = column(block, px(6));
        const QString name = ItemNameUtil::languageChange(group.nameList, language);
        // Black is the fallback. Grey for a combo choice comes first, then red for an unmet group,
        // then the group's own colour if groupColour() gives one.
        QColor colour = kit::black;
        if (combo)
            colour = greyText();
        else if (!met)
            colour = kit::red;
        else if (const auto own = ModifierRules::groupColour(group.color))
            colour = *own;
        b->addWidget(colouredTitle(block, QStringLiteral("PortraitPosTakingOrderOptionsGroupTitle"),
                                   combo ? titlePrefix + QStringLiteral(" - ") + name : name, colour));
        const QString hint = ModifierRules::hint(group.minSelections, group.maxSelections);
        // Shows only once the finish button has found the group unmet, not as soon as the sheet
        // opens.
        const bool required = group.minSelections > 0 && !met;
        if (required || !hint.isEmpty()) {
            auto* marks = new QHBoxLayout;
            marks->setSpacing(px(8));
            if (required) {
                auto* mark = handpos::label(block, QStringLiteral("PortraitPosTakingOrderOptionsGroupRequired"),
                                            dpText(13), QFont::Bold, "hhErrorText");
                mark->setText(Translator::tr(QStringLiteral("handpos.takingOrderPage.required")) + QStringLiteral("*"));
                marks->addWidget(mark);
            }
            if (!hint.isEmpty()) {
                auto* h = handpos::label(block, QStringLiteral("PortraitPosTakingOrderOptionsGroupHint"), dpText(13),
                                         QFont::Bold, met ? "hhMuted" : "hhErrorText");
                h->setText(hint);
                marks->addWidget(h);
            }
            marks->addStretch(1);
            b->addLayout(marks);
        }
        QList<PortraitPosTakingOrderOptionsGrid::Cell> cells;
        const bool quantityMode = ModifierRules::quantityMode(group);
        int editorCell = -1;
        for (const ModifierItem& option : group.modifierItems) {
            PortraitPosTakingOrderOptionsGrid::Cell cell;
            cell.name = QStringLiteral("PortraitPosTakingOrderOptionsModifier-") + QString::number(option.id);
            cell.text = ItemNameUtil::languageChange(option.nameList, language);
            // A price of zero, a missing one or a negative one is not shown.
            cell.price = option.price.value_or(0) > 0 ? MathUtils::currencyFormat(*option.price) : QString();
            cell.chosen = ModifierRules::isChosen(option.id, rows);
            if (quantityMode) cell.badge = QString::number(ModifierRules::optionQuantity(option.id, rows));
            // The loop adds one cell per option and skips none, so this index is also valid in
            // group.modifierItems, where it is used below.
            if (openEditor == option.id) editorCell = int(cells.size());
            // The option, its group and the rows are captured by value, as the loop variables are
            // gone when the tap comes.
            cell.onTap = [this, group, option, rows, key, storeRows] {
                const ModifierRules::Step s = ModifierRules::tap(group, option, rows);
                // The editor is removed before the rows are stored, since storing rebuilds the
                // sheet from m_editors. When nothing is stored, refresh() shows the closed editor
                // instead.
                if (s.closeEditor) m_editors.erase(key);
                if (s.store)
                    storeRows(s.rows);
                else
                    refresh();
            };
            if (quantityMode)
                cell.onLongPress = [this, group, option, rows, key, storeRows] {
                    const auto [s, open] = ModifierRules::longPress(group, option, rows);
                    // Set before storing for the same reason as in the tap. It also replaces an
                    // editor open on another option of this panel.
                    if (open) m_editors[key] = option.id;
                    if (s.store)
                        storeRows(s.rows);
                    else
                        refresh();
                };
            cells << std::move(cell);
        }
        auto* options = new PortraitPosTakingOrderOptionsGrid(std::move(cells));
        if (editorCell >= 0) {
            // The quantity editor fills its option; a tap on the option itself does nothing.
            const ModifierItem& option = group.modifierItems[editorCell];
            auto* quantityEditor = new QWidget;
            quantityEditor->setObjectName(QStringLiteral("PortraitPosTakingOrderOptionsQtyEditor"));
            setKind(quantityEditor, "transparent");
            auto* row = new QHBoxLayout(quantityEditor);
            row->setContentsMargins(px(6), 0, px(6), 0);
            const int q = ModifierRules::optionQuantity(option.id, rows);
            auto* minus = new QPushButton(quantityEditor);
            minus->setObjectName(QStringLiteral("PortraitPosTakingOrderOptionsQtyMinus"));
            minus->setFocusPolicy(Qt::NoFocus);
            // At a quantity of 2 or more this is a minus sign, at 1 or less a red delete icon.
            minus->setIcon(QIcon(
                q > 1 ? icons::tinted(QStringLiteral("icons/taking_order_page/minus-icon.svg"), px(20),
                                      currentTheme().primaryDark)
                      : icons::tinted(QStringLiteral("icons/taking_order_page/delete-icon.svg"), px(20), kit::red)));
            setKind(minus, "hhTextButton");
            auto* value = new QPushButton(QString::number(q), quantityEditor);
            value->setObjectName(QStringLiteral("PortraitPosTakingOrderOptionsQtyValue"));
            value->setFocusPolicy(Qt::NoFocus);
            setKind(value, "hhTextButton");
            setTextSize(value, dpText(15), QFont::Bold);
            // At the maximum the plus only looks disabled. A tap still runs setQuantity(), and
            // nothing happens when that has nothing to store.
            const bool full = ModifierRules::reachMax(group, rows);
            auto* plus = new QPushButton(quantityEditor);
            plus->setObjectName(QStringLiteral("PortraitPosTakingOrderOptionsQtyPlus"));
            plus->setFocusPolicy(Qt::NoFocus);
            plus->setIcon(
                QIcon(icons::tinted(QStringLiteral("icons/taking_order_page/add-icon.svg"), px(20),
                                    full ? handpos::withOpacity(kit::grey500, 0.5) : currentTheme().primaryDark)));
            setKind(plus, "hhTextButton");
            row->addWidget(minus);
            row->addStretch(1);
            row->addWidget(value);
            row->addStretch(1);
            row->addWidget(plus);
            connect(minus, &QAbstractButton::clicked, this, [this, group, option, rows, key, storeRows] {
                const ModifierRules::Step s = ModifierRules::setQuantity(group, option, rows, false);
                if (s.closeEditor) m_editors.erase(key);
                if (s.store)
                    storeRows(s.rows);
                else
                    refresh();
            });
            // Tapping the number closes the editor and leaves the quantity as it is.
            connect(value, &QAbstractButton::clicked, this, [this, key] {
                m_editors.erase(key);
                refresh();
            });
            connect(plus, &QAbstractButton::clicked, this, [this, group, option, rows, storeRows] {
                const ModifierRules::Step s = ModifierRules::setQuantity(group, option, rows, true);
                if (s.store) storeRows(s.rows);
            });
            // Done before the grid joins the layout; from then on the grid owns the editor and
            // paints only bare ground beneath it.
            options->setEditor(editorCell, quantityEditor);
        }
        b->addWidget(options);
        col->addWidget(block);
    }
    col->addSpacing(px(12));
    return panel;
}

// Runs once per key when the start delay is over. The key moves from the starting set to the
// started set, and the refresh then builds the panel's groups for the first time.
void PortraitPosTakingOrderOptionsModal::startModifierPanel(const QString& key)
{
    if (m_startedPanels.contains(key)) return;
    m_startedPanels.insert(key);
    m_startingPanels.remove(key);
    // The empty key is the item's own panel. Marks left by a finish tap during the delay are
    // cleared, so its groups first appear unmarked.
    if (key.isEmpty()) m_modifierFlags = QList<bool>(m_sorted.modifierGroups.size(), true);
    refresh();
}

// Finds an option by its cell name in the current content and gives its grid and index, or null
// and -1. The name holds only the option's id, so if two panels offer the same option the first
// grid found wins.
std::pair<PortraitPosTakingOrderOptionsGrid*, int> PortraitPosTakingOrderOptionsModal::optionCell(
    const QString& name) const
{
    if (!m_content) return {nullptr, -1};
    for (auto* grid : m_content->findChildren<PortraitPosTakingOrderOptionsGrid*>()) {
        const int i = grid->cellIndex(name);
        if (i >= 0) return {grid, i};
    }
    return {nullptr, -1};
}

// Builds one block per section, with a slot for each permitted selection. Below the buttons of a
// slot come the variant and modifier panels of the item chosen there, built by the same functions
// as the item's own.
QWidget* PortraitPosTakingOrderOptionsModal::comboSections(const MenuItem& item)
{
    auto* all = new QWidget;
    all->setObjectName(QStringLiteral("PortraitPosTakingOrderOptionsComboSections"));
    setKind(all, "transparent");
    auto* col = column(all, px(12));
    const auto body = context().container->read(orderDetailRequestProvider);
    const ComboRows rows = body ? body->comboDetailsList : ComboRows{};
    // Worked out at each build from the current rows, so the marks follow the taps. The answer is
    // looked up by position in the sorted sections.
    const RequirementAnswer met = ComboService::isComboMeetRequirement(item, rows);
    const QList<ComboSectionPtr> sections = ComboRules::sortedSections(item);
    const StoreSnapshotPtr snapshot = context().container->read(storeSnapshotProvider);
    const int language = context().container->read(languageCodeProvider);
    m_comboAnchors.clear();
    for (int i = 0; i < sections.size(); ++i) {
        const ComboSection& section = *sections[i];
        const QString sectionId = section.id.value_or(QString());
        auto* block = new QWidget;
        block->setObjectName(QStringLiteral("PortraitPosTakingOrderOptionsComboSection-") + QString::number(i));
        setKind(block, "transparent");
        m_comboAnchors << block;
        auto* b = column(block, px(8));
        // A section without an answer counts as unmet, but one without a minimum is never marked.
        const bool unmet = section.minSelections > 0 && !met.value(i, false);
        auto* titleRow = new QHBoxLayout;
        titleRow->addWidget(colouredTitle(block, QStringLiteral("PortraitPosTakingOrderOptionsComboTitle"),
                                          section.sectionName.value_or(QString()), unmet ? kit::red : kit::black));
        if (unmet) {
            auto* required = handpos::label(block, QStringLiteral("PortraitPosTakingOrderOptionsComboRequired"),
                                            dpText(13), QFont::Bold, "hhErrorText");
            required->setText(QStringLiteral("Required*"));
            titleRow->addWidget(required);
        }
        titleRow->addStretch(1);
        b->addLayout(titleRow);
        const QString requirement = ComboRules::requirement(section.minSelections, section.maxSelections);
        if (!requirement.isEmpty()) {
            auto* r = handpos::label(block, QStringLiteral("PortraitPosTakingOrderOptionsComboRequirement"), dpText(13),
                                     QFont::Bold, unmet ? "hhErrorText" : "hhMuted");
            r->setText(requirement);
            b->addWidget(r);
        }
        // Choosing the same item again makes sense only with more than one slot, so with a single
        // slot the setting is dropped.
        const bool sameOption = section.allowSameOption == true && section.maxSelections > 1;
        // A maximum of 3 gives the slots 0 to 2, titled "Selection 1" to "Selection 3". A maximum
        // of 0 gives none.
        for (int slot = 0; slot < section.maxSelections; ++slot) {
            auto* slotBox = new QWidget;
            slotBox->setObjectName(QStringLiteral("PortraitPosTakingOrderOptionsComboSlot-") + QString::number(i) +
                                   QLatin1Char('-') + QString::number(slot));
            setKind(slotBox, "transparent");
            auto* s = column(slotBox, px(8));
            if (section.maxSelections > 1) {
                auto* t = handpos::label(slotBox, QStringLiteral("PortraitPosTakingOrderOptionsComboSlotTitle"),
                                         dpText(14), QFont::Bold);
                t->setText(QStringLiteral("Selection ") + QString::number(slot + 1));
                s->addWidget(t);
            }
            QList<QWidget*> buttons;
            QList<ComboItemPtr> chosenHere;
            // The click handlers outlive the local list, so they capture this pointer and not the
            // reference `section`.
            const ComboSectionPtr sectionPtr = sections[i];
            for (const ComboItemPtr& choice : section.items) {
                if (!choice) continue;
                const int choiceItemId = choice->menuItemId.value_or(0);
                const QString name =
                    snapshot ? ItemNameUtil::getItemName(*snapshot, choiceItemId, language) : QString();
                auto* button = new PortraitPosTakingOrderOptionsButton(
                    QStringLiteral("PortraitPosTakingOrderOptionsComboItem-") + QString::number(i) + QLatin1Char('-') +
                        QString::number(slot) + QLatin1Char('-') + QString::number(choiceItemId),
                    name, ComboRules::priceText(*choice, slot, rows));
                const bool chosen = ComboRules::chosenIn(*choice, slot, rows).has_value();
                const bool unavailable = ComboRules::isUnavailable(*choice, slot, rows, sameOption);
                button->setChosen(chosen);
                button->setUnavailable(unavailable);
                if (chosen) chosenHere << choice;
                connect(button, &QAbstractButton::clicked, this, [this, sectionPtr, choice, slot, sameOption] {
                    const auto b = context().container->read(orderDetailRequestProvider);
                    // The button is only painted faint, not disabled, so the test is made again
                    // here against the line as it is at the tap.
                    if (!b || ComboRules::isUnavailable(*choice, slot, b->comboDetailsList, sameOption)) return;
                    store(OptionBody::withCombo(
                        *b, ComboRules::onItemClick(*sectionPtr, *choice, slot, b->comboDetailsList, sameOption)));
                });
                buttons << button;
            }
            s->addWidget(grid(buttons));
            // The chosen item's own variants and modifiers.
            for (const ComboItemPtr& choice : chosenHere) {
                const MenuItemPtr choiceItem = choice->menuItem.get();
                // Without the item's data there is nothing to build the nested panels from.
                if (!choiceItem) continue;
                const int choiceItemId = choice->menuItemId.value_or(0);
                const QString prefix =
                    section.sectionName.value_or(QString()) + QStringLiteral(": ") +
                    (snapshot ? ItemNameUtil::getItemName(*snapshot, choiceItemId, language) : QString());
                const MenuItemVariantGroupPtr vlink =
                    choiceItem->variantGroups.isEmpty() ? nullptr : choiceItem->variantGroups.first();
                if (vlink && vlink->variantGroup) {
                    // The prices of the choice's variants are looked up in the snapshot's own copy
                    // of the combo item. If that item, the section or the choice is missing, no
                    // variant is offered.
                    const MenuItemPtr comboItem =
                        snapshot ? snapshot->menuItemMap().value(m_item->id.value_or(0)) : nullptr;
                    const auto prices = comboItem ? VariantRules::comboPrices(*comboItem, sectionId, choiceItemId)
                                                  : std::optional<QList<ComboItemPrice>>{};
                    std::optional<int> selected;
                    int count = 0;
                    for (const auto& r : rows)
                        if (r.menuItemId == choiceItemId && r.comboSectionId == sectionId &&
                            r.orderIndex.value_or(0) == slot) {
                            ++count;
                            selected = r.variantId;
                        }
                    // The selection counts only when exactly one row matches, the same condition
                    // under which chooseCombo() changes a row.
                    if (count != 1) selected.reset();
                    // A copy for the two lambdas, which run after `prices` has gone.
                    const QList<ComboItemPrice> list = prices.value_or(QList<ComboItemPrice>{});
                    s->addWidget(variantPanel(
                        *choiceItem,
                        prices ? std::optional<QList<int>>(VariantRules::offeredCombo(*prices, *vlink->variantGroup))
                               : std::optional<QList<int>>(QList<int>{}),
                        selected, prefix, [list](int id) { return VariantRules::priceCombo(list, id); },
                        [this, list, choiceItemId, sectionId, slot](int id) {
                            const auto b = context().container->read(orderDetailRequestProvider);
                            if (b) store(VariantRules::chooseCombo(*b, list, choiceItemId, sectionId, slot, id));
                        },
                        true));
                }
                if (!choiceItem->modifierGroups.isEmpty()) {
                    // For section "s1", slot 0 and item 42 the key is "s1|0|42". The bars keep it
                    // from ever being empty, so it cannot meet the key of the item's own panel.
                    // Another item chosen in the slot gets a new key, and so a panel with a start
                    // and an editor of its own.
                    const QString key = sectionId + QLatin1Char('|') + QString::number(slot) + QLatin1Char('|') +
                                        QString::number(choiceItemId);
                    s->addWidget(modifierPanel(
                        ModifierRules::sortedGroups(*choiceItem), ComboRules::modifierList(choiceItemId, slot, rows),
                        true, key, prefix,
                        [this, choiceItemId, sectionId, slot](QList<OrderDetailReqBodyModifier> next) {
                            const auto b = context().container->read(orderDetailRequestProvider);
                            if (b) store(OptionBody::withComboModifiers(*b, choiceItemId, sectionId, slot, next));
                        },
                        nullptr));
                }
            }
            b->addWidget(slotBox);
        }
        col->addWidget(block);
    }
    return all;
}

// Checks the line step by step and stops at the first step that fails, so combo sections are
// looked at only once the modifiers pass. Nothing is sent unless all steps pass.
void PortraitPosTakingOrderOptionsModal::doneOnClicked()
{
    // While a request is under way further taps do nothing, so one line is not sent twice.
    if (!m_item || m_sending) return;
    const auto body = context().container->read(orderDetailRequestProvider);
    const MenuItem& item = m_sorted;
    // 1. A variant must be chosen.
    const MenuItemVariantGroupPtr link = item.variantGroups.isEmpty() ? nullptr : item.variantGroups.first();
    if (link && link->variantGroup && !(body && body->variantId)) {
        if (!body) return;
        // A variant set on a combo row of the item itself also counts as chosen.
        const auto it = std::find_if(body->comboDetailsList.begin(), body->comboDetailsList.end(),
                                     [&](const auto& r) { return r.menuItemId == item.id.value_or(0); });
        if (it == body->comboDetailsList.end() || !it->variantId) return;
    }
    // 2. Modifier minimums, in the panel's order.
    const RequirementAnswer modifiers = ModifierService::isModifierMeetRequirement(
        item, body ? body->modifierList : QList<OrderDetailReqBodyModifier>{});
    // All flags are set to met first, as the answer need not hold each group; only the groups it
    // names are then changed.
    m_modifierFlags = QList<bool>(item.modifierGroups.size(), true);
    int firstUnmet = -1;
    for (auto it = modifiers.begin(); it != modifiers.end(); ++it) {
        if (it.key() >= 0 && it.key() < m_modifierFlags.size()) m_modifierFlags[it.key()] = it.value();
        // Keeps the lowest unmet index: if groups 2 and 3 are unmet, the sheet scrolls to 2.
        if (!it.value() && (firstUnmet < 0 || it.key() < firstUnmet)) firstUnmet = it.key();
    }
    // Must come before scrollTo(): it draws the new marks and collects the new anchors that the
    // scroll will use.
    refresh();
    if (firstUnmet >= 0) {
        scrollTo(QStringLiteral("modifier"), firstUnmet);
        return;
    }
    // 3. Combo sections.
    if (!item.comboSections.isEmpty()) {
        const RequirementAnswer combos =
            ComboService::isComboMeetRequirement(item, body ? body->comboDetailsList : ComboRows{});
        int first = -1;
        for (auto it = combos.begin(); it != combos.end(); ++it)
            if (!it.value() && (first < 0 || it.key() < first)) first = it.key();
        if (first >= 0) {
            scrollTo(QStringLiteral("combo"), first);
            return;
        }
    }
    // Without a line the checks above ran on empty lists, so their marks show, but there is
    // nothing to send.
    if (!body) return;
    runFor(this, [this] { return send(); }, {}, {}, {.what = QStringLiteral("options line")});
}

// Sends the line as a change of the selected one or as a new one, and closes the sheet on success.
// If the request fails the sheet stays open and the exception goes on to the caller.
QCoro::Task<> PortraitPosTakingOrderOptionsModal::send()
{
    const auto body = context().container->read(orderDetailRequestProvider);
    if (!body) co_return;
    auto orders = context().container->notifier(takingOrderProvider);
    // Set only after the early return above, so that each later way out has to clear it; a flag
    // left set would block the finish button for good.
    m_sending = true;
    try {
        if (m_editMode) {
            const QList<SelectedOrderItem> selection = context().container->read(selectedOrderItemsProvider);
            // The line to change went from the selection meanwhile: nothing to replace.
            if (selection.isEmpty()) {
                m_sending = false;
                co_return;
            }
            // Only the first selected line is replaced, even when more are selected.
            auto replacing = orders->replaceOrderDetail(selection.first().id, *body);
            co_await guardedBy(this, replacing);
        } else {
            auto creating = orders->createOrderDetail(*body);
            co_await guardedBy(this, creating);
        }
    } catch (const OwnerGone&) {
        // This handler must stay ahead of the catch-all, which writes to a member: on this path
        // the sheet may no longer exist.
        throw;
    } catch (...) {
        m_sending = false;  // the request layer told the user; the sheet stays with its choices
        throw;
    }
    m_sending = false;
    finish();
}

void PortraitPosTakingOrderOptionsModal::onCancel()
{
    if (!m_editMode) {
        finish();
        return;
    }
    // Not awaited here, because the task closes this very sheet halfway through.
    detachTask(deleteLine(context(), this), "delete line");
}

// The context and the sheet pointer are taken by value, so they live in the coroutine's own frame.
// That lets the deletion run on after the sheet has closed.
QCoro::Task<> PortraitPosTakingOrderOptionsModal::deleteLine(PageContext ctx,
                                                             QPointer<PortraitPosTakingOrderOptionsModal> sheet)
{
    auto checking = handpos::checkPermission(ctx, {StaffPermission::deleteItem});
    const bool allowed =
        co_await checking;  // unguarded: not a member; static; the sheet is looked at through its QPointer
    // Each of these may have changed during the wait for the permission: it can be refused, or the
    // sheet or the container can be gone.
    if (!allowed || !sheet || !ctx.container) co_return;
    // Copied before any sheet closes, so the deletion covers the lines selected at this moment.
    // Unlike a change, it takes all of them.
    const QList<SelectedOrderItem> selection = ctx.container->read(selectedOrderItemsProvider);
    QPointer<OverlayHost> host = ctx.overlays;
    // This sheet has to go first, so that top() below then gives the one beneath it.
    sheet->finish();
    // The line sheet beneath closes too.
    if (host && host->top()) host->top()->finish();
    // Not tied to the sheet, which has gone.
    auto deleting = ctx.container->notifier(takingOrderProvider)->deleteItems(selection);
    co_await deleting;  // unguarded: not a member; static; only locals from here on
    // Comes after the deletion: if that throws, the selection is left as it was. The container is
    // tested again, as it may have gone during the wait.
    if (ctx.container) ctx.container->notifier(selectedOrderItemsProvider)->clearSelection();
}

// Brings a modifier group or a combo section to the top of the view; a kind other than "modifier"
// means a combo section.
void PortraitPosTakingOrderOptionsModal::scrollTo(const QString& kind, int index)
{
    m_lastScrollTarget = std::make_pair(kind, index);
    // After the next frame, once the content is laid out.
    QTimer::singleShot(0, this, [this, kind, index] {
        // The list is picked inside the callback, so a rebuild in between is met with its new
        // anchors and not with widgets already dropped.
        const QList<QWidget*>& list = kind == QLatin1String("modifier") ? m_modifierAnchors : m_comboAnchors;
        if (index < 0 || index >= list.size() || !list[index] || !m_content) return;
        // Runs a pending layout now; otherwise the position read below could still be the one from
        // before.
        m_content->layout()->activate();
        QScrollBar* bar = m_area->verticalScrollBar();
        // The position is relative to what is visible, so the current offset is added to it. With
        // the bar at 120 and the block 300 below the top of the view the target is 420, cut to 350
        // if the bar ends there.
        const int top = list[index]->mapTo(m_area->viewport(), QPoint(0, 0)).y();
        const int target = std::clamp(bar->value() + top, 0, bar->maximum());
        m_scrollTargetOffset = target;
        // A scroll still running is stopped first, and the new one starts from where the bar
        // stands now.
        m_scroll->stop();
        m_scroll->setStartValue(bar->value());
        m_scroll->setEndValue(target);
        m_scroll->start();
    });
}
