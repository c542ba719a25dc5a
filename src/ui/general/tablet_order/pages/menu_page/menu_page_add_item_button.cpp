/*
 * Shows one menu item's add button or, once the order holds unsent lines of it, a painted stepper
 * with their summed quantity. The count flows one way: a change of the watched order calls
 * redraw(), which sums unsentLines() into m_count, and m_count decides between button and stepper.
 * A tap on the button goes through the debouncer to addItem() and addToOrder(), whose AddItemFlow
 * may call back into openOptions(). A tap on the stepper is hit-tested in mouseReleaseEvent() and
 * changes the order through linechanges, never m_count itself.
 */
#include "ui/general/tablet_order/pages/menu_page/menu_page_add_item_button.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

#include "models/general/menu/menu.h"
#include "models/general/menu/menu_item.h"
#include "platform/run_for.h"
#include "providers/held_orders.h"
#include "services/flows/add_item_flow.h"
#include "services/orvo/order_service.h"
#include "services/tablet_order/tablet_option_rules.h"
#include "ui/general/tablet_order/widgets/menu/line_changes.h"
#include "ui/general/tablet_order/widgets/tablet_order_routes.h"
#include "ui/kit/debounce.h"
#include "ui/kit/guarded.h"
#include "ui/kit/icons.h"
#include "ui/kit/palette.h"
#include "ui/kit/scale.h"
#include "ui/kit/theme.h"
#include "ui/shared_widgets/buttons.h"
#include "ui/shell/overlay_host.h"
#include "ui/shell/router.h"
#include "utils/log_service.h"
#include "utils/translator.h"

namespace {

constexpr int kReduceGlyph = 62146;
constexpr int kAddGlyph = 62140;
// Design units, scaled by kit::h where used, so painting and hit areas share one size.
constexpr int kGlyphSize = 75;
constexpr int kCountBox = 90;

}  // namespace

MenuPageAddItemButton::MenuPageAddItemButton(const PageContext& context, MenuMenuItemPtr row,
                                             QList<VariantGroupPtr> variantGroups,
                                             QList<MenuMenuItemPricePtr> activePrices, bool compact, QWidget* parent)
    : QWidget(parent),
      m_context(context),
      m_row(std::move(row)),
      m_variantGroups(std::move(variantGroups)),
      m_prices(std::move(activePrices)),
      m_compact(compact)
{
    setObjectName(QStringLiteral("MenuPageAddItemButton"));
    ButtonOptions look;
    look.width = kit::w(compact ? 520 : 800);
    look.height = kit::h(90);
    look.radius = 10;
    look.fontSize = compact ? 48 : 64;
    look.label = Translator::tr(QStringLiteral("kiosk.categoriesPage.addToOrder"));
    // Only this button is debounced; taps on the stepper act at once.
    look.action = [this] { Debouncer::run(addKey(), kAddDebounceMs, this, [this] { addItem(); }); };
    m_add = new Button(look, this);
    m_add->setObjectName(QStringLiteral("MenuPageAddItemButtonAdd"));
    m_context.container->watch(orderServiceProvider, this,
                               std::function<void(const Order&)>([this](const Order&) { redraw(); }));
    // Gives the first state without waiting for an order change. It needs m_add, so it comes after
    // the button is made.
    redraw();
}

QString MenuPageAddItemButton::addKey() const
{
    // Per item link, so that taps on two items in a row both count.
    return QStringLiteral("addToCart:%1:%2").arg(m_row->menuId.value_or(0)).arg(m_row->menuItemId.value_or(0));
}

QList<OrderDetail> MenuPageAddItemButton::unsentLines() const
{
    // A row without an item id is compared as -1. The order's own sequence is kept, which is what
    // makes last() in mouseReleaseEvent() the line added furthest down.
    QList<OrderDetail> out;
    for (const auto& line : m_context.container->read(orderServiceProvider).detailList())
        if (line.menuItemID == m_row->menuItemId.value_or(-1) && line.sendStatus == QLatin1String("new")) out << line;
    return out;
}

bool MenuPageAddItemButton::needsOptions() const
{
    // Asks with the same road and variant groups as addToOrder(), so the stepper's plus and the
    // first add judge the item alike.
    return AddItemRoad::tableSide().opensChoices(*heldOrderService(*m_context.container), *m_row,
                                                 {.variantGroups = m_variantGroups});
}

void MenuPageAddItemButton::redraw()
{
    int count = 0;
    // Lines of 2 and 1 show as 3, although the stepper changes just the last of them.
    for (const auto& line : unsentLines()) count += line.quantity;
    m_count = count;
    m_add->setVisible(count <= 0);
    placeButton();
    update();
}

void MenuPageAddItemButton::placeButton()
{
    // With one pixel per unit, a compact button in a 400 wide card becomes 400 wide instead of 520
    // and starts at x 0.
    const int wide = std::min(width(), kit::w(m_compact ? 520 : 800));
    const int high = std::min(height(), kit::h(90));
    // The button is made at its full size; in a narrower card it shrinks rather than be cut off.
    m_add->setFixedSize(wide, high);
    m_add->move((width() - wide) / 2, (height() - high) / 2);
}

void MenuPageAddItemButton::resizeEvent(QResizeEvent*)
{
    placeButton();
}

QSize MenuPageAddItemButton::sizeHint() const
{
    // Ten units taller than the button, which placeButton() then centres in that height.
    return {kit::w(m_compact ? 520 : 800), kit::h(100)};
}

QRect MenuPageAddItemButton::reduceRect() const
{
    // From left to right: glyph, gap of 20, count box, gap of 20, glyph. With one pixel per unit
    // and a width of 520, the minus starts at 260 - 45 - 75 - 20 = 120, the box at 215 and the
    // plus at 325.
    const int box = kit::h(kCountBox);
    const int glyph = kit::h(kGlyphSize);
    const int left = width() / 2 - box / 2 - glyph - kit::w(20);
    return {left, (height() - glyph) / 2, glyph, glyph};
}

QRect MenuPageAddItemButton::addRect() const
{
    const int box = kit::h(kCountBox);
    const int glyph = kit::h(kGlyphSize);
    return {width() / 2 + box / 2 + kit::w(20), (height() - glyph) / 2, glyph, glyph};
}

void MenuPageAddItemButton::paintEvent(QPaintEvent*)
{
    // The stepper has no child widgets; while the count is zero the visible button takes its
    // place.
    if (m_count <= 0) return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor primary = currentTheme().primary;
    p.drawPixmap(reduceRect(), icons::korGlyph(kReduceGlyph, reduceRect().height(), primary));
    p.drawPixmap(addRect(), icons::korGlyph(kAddGlyph, addRect().height(), primary));
    QFont f = font();
    f.setPixelSize(qRound(kit::spf(m_compact ? 44 : 56)));
    f.setBold(true);
    p.setFont(f);
    p.setPen(kit::black87);
    const int box = kit::h(kCountBox);
    p.drawText(QRect(width() / 2 - box / 2, (height() - box) / 2, box, box), Qt::AlignCenter, QString::number(m_count));
}

void MenuPageAddItemButton::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_count <= 0) return;
    // The lines are read from the order again rather than inferred from m_count, and last() below
    // needs a list that is not empty.
    const QList<OrderDetail> lines = unsentLines();
    if (lines.isEmpty()) return;
    const QPoint at = event->position().toPoint();
    const OrderDetail last = lines.last();
    // Each glyph can be hit 10 units beyond its edge; the count between them does nothing.
    if (reduceRect().adjusted(-kit::w(10), -kit::h(10), kit::w(10), kit::h(10)).contains(at)) {
        // The last line goes once it is down to one, however many other lines there are.
        if (last.quantity > 1)
            onReduce(last);
        else
            onDelete(last);
    } else if (addRect().adjusted(-kit::w(10), -kit::h(10), kit::w(10), kit::h(10)).contains(at)) {
        onAdd(last);
    }
}

void MenuPageAddItemButton::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        m_add->setLabel(Translator::tr(QStringLiteral("kiosk.categoriesPage.addToOrder")));
    QWidget::changeEvent(event);
}

void MenuPageAddItemButton::openOptions()
{
    OverlayHost* overlays = m_context.overlays;
    LoadingRequest mask;
    mask.mask = LoadingMask::Black;
    // Until the options page is built (it lets go of the mask once on screen).
    BusyHold busy = overlays->holdBusy(mask);
    // A row without an item still opens the route, with an empty MenuItem.
    MenuItem item = m_row->menuItem ? *m_row->menuItem : MenuItem{};
    const int menuId = m_row->menuId.value_or(0);
    VariantGroupPtr group;
    if (!m_prices.isEmpty() && !m_variantGroups.isEmpty()) {
        group = tabletoptions::groupOfFirstPrice(m_prices, m_variantGroups);
        if (!group)
            // No one group holds the first price's variant: the flow opens on the item's other options.
            LogService::info(QStringLiteral("no single variant group for item %1").arg(m_row->menuItemId.value_or(0)));
    }
    // The mask has to outlast this function while the pushed page is being built, so the hold
    // gives it up before the push.
    busy.handOver();
    const bool opened = group ? m_context.router->push(TabletOrderOptionsRoute(item, menuId, group, m_prices))
                              : m_context.router->push(TabletOrderOptionsRoute(item, menuId));
    // A refused push leaves no options page to let go of the mask, so it is dismissed here.
    if (!opened) overlays->dismiss();
}

namespace {

// Turns the flow's request for options into a call of the given function. The row it is handed is
// ignored, because the button already holds its own.
class TableSideAddPrompts final : public OptionsOnlyPrompts {
public:
    explicit TableSideAddPrompts(std::function<void()> open) : m_open(std::move(open)) {}
    void openOptions(const MenuMenuItemPtr&) override { m_open(); }

private:
    std::function<void()> m_open;
};

}  // namespace

void MenuPageAddItemButton::addItem()
{
    runFor(this, [this] { return addToOrder(); }, {}, {}, {.what = QStringLiteral("add item")});
}

QCoro::Task<> MenuPageAddItemButton::addToOrder()
{
    ProviderContainer& c = *m_context.container;
    // The flow can ask for options after a suspension, when the button may be gone; the guarded
    // pointer makes that call do nothing.
    QPointer<MenuPageAddItemButton> self(this);
    TableSideAddPrompts prompts([self] {
        if (self) self->openOptions();
    });
    AddItemFlow flow(c, heldOrderService(c), prompts, this, AddItemRoad::tableSide());
    flow.setKnown({.variantGroups = m_variantGroups});
    // The task is a named local, so it lives in the coroutine's frame, with the flow and prompts
    // it uses, until the await ends.
    auto adding = flow.run(m_row);
    co_await guardedBy(this, adding);
}

void MenuPageAddItemButton::onAdd(const OrderDetail& line)
{
    // An item with choices gets a new pass through the options instead of one more of the shown
    // line.
    if (needsOptions()) {
        openOptions();
        return;
    }
    linechanges::changeQuantity(*m_context.container, line.id.value_or(QString()), 1);
}

void MenuPageAddItemButton::onReduce(const OrderDetail& line)
{
    // The last argument is a difference, so 3 becomes 2. mouseReleaseEvent() sends a line of
    // quantity 1 to onDelete() instead, so it is not reduced to zero here.
    linechanges::changeQuantity(*m_context.container, line.id.value_or(QString()), -1);
}

void MenuPageAddItemButton::onDelete(const OrderDetail& line)
{
    linechanges::remove(*m_context.container, line.id.value_or(QString()));
}
