/*
 * Shows a menu category as a scrolling grid of item cards, each painting its own picture, name and
 * price, with a footer to add the item or step its quantity. setItems() lays the grid out as a
 * list of rectangles first, and cards are made only as scrolling brings their places near.
 * Scrolling is also turned into notes for an overscroll watcher, which may answer with a jump that
 * goes to the page through a shared direction string and a callback. Footers hold no order data
 * beyond the last total: they read the order being taken again whenever it changes. Adding an item
 * runs as a task of the window, so it does not depend on the card that started it.
 */
#include "ui/general/tablet_order/widgets/emenu/emenu_item_grid.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include <QAbstractButton>
#include <QBoxLayout>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QScrollEvent>
#include <QScroller>
#include <QWheelEvent>

#include "extensions/cents.h"
#include "models/general/customer/customer.h"
#include "models/general/menu/item_name_util.h"
#include "models/general/menu/menu_item.h"
#include "models/orvo/data/data.h"
#include "models/temporary/menu_menu_item_price.h"
#include "platform/run_for.h"
#include "providers/device_mode_providers.h"
#include "providers/held_orders.h"
#include "providers/order_detail_request.h"
#include "providers/shared_state_providers.h"
#include "providers/taking_order.h"
#include "services/customer_service/customer_service/customer_service.h"
#include "services/flows/add_item_flow.h"
#include "services/flows/item_choices.h"
#include "services/orvo/staff_service.h"
#include "services/orvo/store_lookups.h"
#include "services/orvo/store_snapshot_provider.h"
#include "services/tablet_order/e_menu_flavor_utils.h"
#include "services/tablet_order/emenu_option_rules.h"
#include "ui/general/tablet_order/widgets/emenu/emenu_options_popup.h"
#include "ui/general/tablet_order/widgets/emenu/emenu_recommendation.h"
#include "ui/general/tablet_order/widgets/emenu/item_badges.h"
#include "ui/general/tablet_order/widgets/emenu/open_food_road.h"
#include "ui/general/tablet_order/widgets/menu/line_changes.h"
#include "ui/general/tablet_order/widgets/primary_color_button.h"
#include "ui/general/tablet_order/widgets/service/call_service_dialogs.h"
#include "ui/general/tablet_order/widgets/settings/tablet_staff.h"
#include "ui/general/tablet_order/widgets/tablet_order_routes.h"
#include "ui/kit/guarded.h"
#include "ui/kit/palette.h"
#include "ui/kit/scale.h"
#include "ui/kit/style.h"
#include "ui/kit/theme.h"
#include "ui/kit/touch_scroll.h"
#include "ui/kit/ui_clock.h"
#include "ui/shared_widgets/network_picture.h"
#include "ui/shell/overlay_host.h"
#include "ui/shell/router.h"
#include "utils/math_utils.h"
#include "utils/translator.h"

namespace {

const QString kNew = QStringLiteral("new");

TableSideMode modeOf(ProviderContainer& c)
{
    return c.read(tabletOrderModeProvider).tableSideMode();
}

// A row without a menu item counts as not open, so callers that need the item itself still have to
// check for it.
bool isOpenItem(const MenuMenuItem& row)
{
    return row.menuItem && row.menuItem->isOpenItem;
}

QString nameOf(const MenuMenuItem& row, int language)
{
    return row.menuItem ? ItemNameUtil::languageChange(row.menuItem->nameList, language) : QString();
}

// Null entries are dropped, and a price whose active flag is unset counts as inactive. The result
// may be empty.
QList<MenuMenuItemPricePtr> activePrices(const MenuMenuItem& row)
{
    QList<MenuMenuItemPricePtr> out;
    for (const auto& price : row.prices)
        if (price && price->isActived.value_or(false)) out << price;
    return out;
}

// A round minus or plus in the theme's colour.
class StepButton : public QAbstractButton {
public:
    StepButton(bool plus, int size, QWidget* parent) : QAbstractButton(parent), m_plus(plus)
    {
        setFixedSize(size, size);
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QColor primary = currentTheme().primary;
        // The 2 px outline is drawn centred on the ellipse's edge, so the box is inset to keep its
        // outer half inside the widget.
        const QRectF box = QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5);
        p.setPen(QPen(primary, 2));
        p.setBrush(m_plus ? primary : kit::white);
        p.drawEllipse(box);
        // The sign scales with the button: at 50 px the box is 47 px wide, giving a stroke of 2.82
        // px and arms of 10.34 px to each side of the centre. Very small buttons keep a stroke of
        // at least 1 px.
        p.setPen(QPen(m_plus ? kit::white : primary, std::max(1.0, box.width() * 0.06), Qt::SolidLine, Qt::RoundCap));
        const QPointF c = box.center();
        const double arm = box.width() * 0.22;
        p.drawLine(c - QPointF(arm, 0), c + QPointF(arm, 0));
        if (m_plus) p.drawLine(c - QPointF(0, arm), c + QPointF(0, arm));
    }

private:
    bool m_plus;
};

}  // namespace

// ---- footer ----

EMenuV1TabletOrderMenuPageMenuItemCardFooter::EMenuV1TabletOrderMenuPageMenuItemCardFooter(const PageContext& context,
                                                                                           int menuId,
                                                                                           MenuMenuItemPtr row,
                                                                                           QWidget* parent, double unit)
    : QWidget(parent), m_context(context), m_menuId(menuId), m_row(std::move(row)), m_unit(unit)
{
    setObjectName(QStringLiteral("EMenuV1TabletOrderMenuPageMenuItemCardFooter"));
    auto* line = new QHBoxLayout(this);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(length(4));
    const QStringList tags = m_row ? itemtags::presentIn(m_row->tags) : QStringList{};
    for (ItemTag* tag : itemtags::make(tags, currentTheme().primary, this)) line->addWidget(tag, 0, Qt::AlignBottom);
    line->addStretch(1);
    // The add button or stepper lives in its own child widget, so redraw() can clear that widget
    // without touching the tags. It needs its layout before the first redraw(), which counts the
    // layout's entries.
    m_controls = new QWidget(this);
    auto* controls = new QHBoxLayout(m_controls);
    controls->setContentsMargins(0, 0, 0, 0);
    controls->setSpacing(length(12));
    line->addWidget(m_controls, 0, Qt::AlignBottom);
    redraw();
    // The order handed over is ignored because redraw() reads the provider itself. The first
    // redraw() above fills the footer without waiting for a change.
    context.container->watch(takingOrderProvider, this,
                             std::function<void(const OrderPtr&)>([this](const OrderPtr&) { redraw(); }));
}

// Design lengths are multiplied by the footer's own unit before the kit scales them, so one footer
// can be drawn larger or smaller than the rest of the page. The result is rounded to whole pixels.
int EMenuV1TabletOrderMenuPageMenuItemCardFooter::length(double v) const
{
    return qRound(kit::rf(m_unit * v));
}

// Collects this item's lines that are still "new", in the order's own sequence. That sequence
// matters: plus and minus work on the last line, deletion on the first. Without an order, a row or
// a menu item id the list is empty, which makes the footer show the add button.
QList<OrderDetail> EMenuV1TabletOrderMenuPageMenuItemCardFooter::unsentLines() const
{
    QList<OrderDetail> out;
    const OrderPtr order = m_context.container->read(takingOrderProvider);
    if (!order || !m_row) return out;
    for (const OrderDetail& line : order->detailList())
        if (m_row->menuItemId && line.menuItemID == *m_row->menuItemId && line.sendStatus == kNew) out << line;
    return out;
}

bool EMenuV1TabletOrderMenuPageMenuItemCardFooter::hasOptions() const
{
    return m_row && itemchoices::asksForChoices(*m_row, itemchoices::kSelfOrderPopup);
}

// The total is summed over all unsent lines, so lines of 2 and 1 show 3. Controls are built anew
// only on the first call or when the total crosses zero: going from 2 to 3 just changes the
// number, while 1 to 0 swaps the stepper for the add button. The comparison needs the old
// m_quantity, so it comes before the assignment.
void EMenuV1TabletOrderMenuPageMenuItemCardFooter::redraw()
{
    int quantity = 0;
    for (const OrderDetail& line : unsentLines()) quantity += line.quantity;
    const bool stepper = quantity > 0;
    const bool rebuild = !m_controls->layout()->count() || stepper != (m_quantity > 0);
    m_quantity = quantity;
    if (rebuild) {
        qDeleteAll(m_controls->findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
        // The old controls are gone at this point. Clearing the pointers keeps the m_count test at
        // the end from reaching a deleted label when the add button takes the stepper's place.
        m_add = nullptr;
        m_minus = m_plus = nullptr;
        m_count = nullptr;
        auto* controls = static_cast<QHBoxLayout*>(m_controls->layout());
        if (!stepper) {
            PrimaryColorButtonOptions look;
            // Drawn at 85 % of 110 x 50, on the footer's bottom line.
            look.width = length(110 * 0.85);
            look.height = length(50 * 0.85);
            look.fontSize = kit::spf(m_unit * 18 * 0.85);
            m_add = new PrimaryColorButton(
                Translator::tr(QStringLiteral("tabletOrder.menuPage.add")), [this] { onAdd(); }, look, m_controls);
            m_add->setObjectName(QStringLiteral("EMenuCardAdd"));
            controls->addWidget(m_add);
        } else {
            m_minus = new StepButton(false, length(50), m_controls);
            m_minus->setObjectName(QStringLiteral("EMenuCardMinus"));
            connect(m_minus, &QAbstractButton::clicked, this, [this] { onMinus(); });
            m_count = new QLabel(m_controls);
            m_count->setObjectName(QStringLiteral("EMenuCardQuantity"));
            setTextSize(m_count, m_unit * 20, QFont::Bold);
            setTextColour(m_count, currentTheme().primary);
            m_plus = new StepButton(true, length(50), m_controls);
            m_plus->setObjectName(QStringLiteral("EMenuCardPlus"));
            connect(m_plus, &QAbstractButton::clicked, this, [this] { onIncreaseQty(); });
            controls->addWidget(m_minus);
            controls->addWidget(m_count);
            controls->addWidget(m_plus);
        }
    }
    if (m_count) m_count->setText(QString::number(quantity));
}

// Starts a fresh line request for the item and then shows the popup, in that order, so the popup
// opens over this item's request and not an earlier one. Callers that have already prepared the
// request, as the add flow does, use showOptions() alone; coming through here would overwrite a
// price set on it.
void EMenuV1TabletOrderMenuPageMenuItemCardFooter::openOptions(const PageContext& context, int menuId,
                                                               const MenuMenuItem& row, bool closeOnOutsideTap)
{
    if (!row.menuItem) return;
    context.container->notifier(orderDetailRequestProvider)
        ->setReqBodyWithoutOrderDetail(menuId, *row.menuItem, activePrices(row));
    showOptions(context, menuId, row, closeOnOutsideTap);
}

void EMenuV1TabletOrderMenuPageMenuItemCardFooter::showOptions(const PageContext& context, int menuId,
                                                               const MenuMenuItem& row, bool closeOnOutsideTap)
{
    emenu::OptionsPopupArgs args;
    args.item = row.menuItem;
    args.menuId = menuId;
    args.tags = itemtags::presentIn(row.tags);
    args.edit = false;
    args.closeOnOutsideTap = closeOnOutsideTap;
    // The popup runs for the router because this function is static and has no card of its own to
    // tie the task to.
    runFor(context.router, emenu::showOptionsPopup(context, std::move(args)));
}

namespace {

// The e-menu composes the line on the line request (at the open food's price), opens the options
// popup closed only from inside, and tells the cart of each add.
class EMenuAddPrompts final : public OptionsOnlyPrompts {
public:
    EMenuAddPrompts(const PageContext& context, int menuId) : m_context(context), m_menuId(menuId) {}

    void prepareLine(const MenuMenuItemPtr& link, std::optional<double>, std::optional<double> price) override
    {
        auto request = m_context.container->notifier(orderDetailRequestProvider);
        // The item is dereferenced without a test here; proceedToAdd() returns early for a row
        // that has none.
        request->setReqBodyWithoutOrderDetail(m_menuId, *link->menuItem, activePrices(*link));
        // A given price is laid over the request just composed, so this must follow the call that
        // composes it. The body is copied, changed and set back through the notifier. Without a
        // given price the request stays as composed.
        if (price && request->state()) {
            OrderDetailReqBody body = *request->state();
            body.priceOverride = price;
            request->setState(body);
        }
    }
    void openOptions(const MenuMenuItemPtr& link) override
    {
        EMenuV1TabletOrderMenuPageMenuItemCardFooter::showOptions(m_context, m_menuId, *link, false);
    }
    void beforeAdd() override { m_context.container->notifier(isMenuItemAddedProvider)->setIsMenuItemAdded(); }

private:
    PageContext m_context;
    int m_menuId;
};

}  // namespace

// An ordinary item goes straight on to the add. For an open item the dialog comes first, and its
// answer may arrive after this card has been scrolled away or rebuilt; the guarded pointer then
// drops the answer. Whether the item has options is worked out beforehand and carried along by
// value.
void EMenuV1TabletOrderMenuPageMenuItemCardFooter::onAdd()
{
    if (!m_row || !m_row->menuItem) return;
    const bool options = hasOptions();
    if (!isOpenItem(*m_row)) {
        proceedToAdd(options);
        return;
    }
    QPointer<EMenuV1TabletOrderMenuPageMenuItemCardFooter> self(this);
    openfood::ask(m_context, *m_row->menuItem, this, true, [self, options](const openfood::Given& given) {
        // An item staff priced at the table goes without the options popup.
        if (self) self->proceedToAdd(options && !given.staffPriced, given.note, given.name, given.price);
    });
}

void EMenuV1TabletOrderMenuPageMenuItemCardFooter::proceedToAdd(bool options, std::optional<QString> note,
                                                                std::optional<QString> openFoodName,
                                                                std::optional<double> openFoodPrice)
{
    if (!m_row || !m_row->menuItem) return;
    AddItemGiven given;
    given.name = std::move(openFoodName);
    given.price = openFoodPrice;
    given.note = std::move(note);
    // Set both for an item that asks for no choices and for one priced by staff, even if that item
    // does have options.
    given.withoutChoices = !options;
    // The add belongs to the window: a card scrolled away does not take it back.
    ProviderContainer* window = m_context.container;
    // The task gets copies of everything it uses and no pointer to the card, as it may outlast it.
    const PageContext context = m_context;
    const int menuId = m_menuId;
    const MenuMenuItemPtr row = m_row;
    runFor(window, [window, context, menuId, row, given]() -> QCoro::Task<> {
        // The prompts and the flow are locals of the coroutine, so they stay alive until the
        // awaited add has finished.
        EMenuAddPrompts prompts(context, menuId);
        AddItemFlow flow(*window, heldTakingOrder(*window), prompts, window, AddItemRoad::eMenu());
        auto adding = flow.run(row, given);
        co_await adding;  // unguarded: not a member; the window owns the add
    });
}

// Raises the last unsent line, so with lines of 2 and 1 the second becomes 2 and the first is left
// alone. A last line without an id cannot be addressed, and the tap then does nothing.
void EMenuV1TabletOrderMenuPageMenuItemCardFooter::onIncreaseQty()
{
    const QList<OrderDetail> lines = unsentLines();
    if (lines.isEmpty() || !lines.last().id) return;
    m_context.container->notifier(isMenuItemAddedProvider)->setIsMenuItemAdded();
    linechanges::changeHeldQuantity(*m_context.container, *lines.last().id, 1);
}

// Works from the last line backwards. With lines of 2 and 1 the total is 3: the first tap takes
// the second line from 1 and so removes it, the next brings the first line from 2 to 1, and the
// tap after that reaches onDelete() because the total is then 1.
void EMenuV1TabletOrderMenuPageMenuItemCardFooter::onDecreaseQty()
{
    const QList<OrderDetail> lines = unsentLines();
    if (lines.isEmpty() || !lines.last().id) return;
    m_context.container->notifier(isMenuItemAddedProvider)->setIsMenuItemAdded();
    // A last line of quantity 1 is removed rather than set to 0.
    linechanges::changeHeldQuantity(*m_context.container, *lines.last().id, -1);
}

void EMenuV1TabletOrderMenuPageMenuItemCardFooter::onDelete()
{
    const QList<OrderDetail> lines = unsentLines();
    if (lines.isEmpty() || !lines.first().id) return;
    m_context.container->notifier(isMenuItemAddedProvider)->setIsMenuItemAdded();
    linechanges::removeHeld(*m_context.container, *lines.first().id);
}

// Decides by the total last drawn, not by the quantity of one line. Two lines of 1 give a total of
// 2 and so still go through onDecreaseQty().
void EMenuV1TabletOrderMenuPageMenuItemCardFooter::onMinus()
{
    if (m_quantity > 1)
        onDecreaseQty();
    else
        onDelete();
}

// ---- card ----

EMenuV1TabletOrderMenuPageMenuItemCard::Size EMenuV1TabletOrderMenuPageMenuItemCard::large(int gridWidth)
{
    return {(gridWidth - EMenuV1TabletOrderMenuPageMenuItems::kGap) / 2, 0.5887097, 20};
}

EMenuV1TabletOrderMenuPageMenuItemCard::Size EMenuV1TabletOrderMenuPageMenuItemCard::small(int gridWidth)
{
    return {(gridWidth - 2 * EMenuV1TabletOrderMenuPageMenuItems::kGap) / 3, 0.57377, 18};
}

// Adds up the strips that paintEvent() and the constructor fill: the picture, a gap of 12, three
// title lines at 1.25 times the font size, 28 for the member price line (4 above it and 24 for its
// text) and 62 for the footer. A scaled title size of 20 reserves 75 px. Changing a strip in one
// place means changing it in the others.
int EMenuV1TabletOrderMenuPageMenuItemCard::heightFor(const Size& size)
{
    const int title = kit::sp(size.titleSize) * 3 * 5 / 4;
    return int(size.width * size.imageRatio) + kit::h(12) + title + kit::h(28) + kit::h(62);
}

EMenuV1TabletOrderMenuPageMenuItemCard::EMenuV1TabletOrderMenuPageMenuItemCard(const PageContext& context, int menuId,
                                                                               MenuMenuItemPtr row, Size size,
                                                                               QWidget* parent)
    : QWidget(parent), m_context(context), m_menuId(menuId), m_row(std::move(row)), m_size(size)
{
    setObjectName(QStringLiteral("EMenuV1TabletOrderMenuPageMenuItemCard"));
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    m_language = context.container->read(languageCodeProvider);
    setFixedSize(size.width, heightFor(size));
    // In digital menu mode the card gets no footer, so nothing can be added from it, but
    // heightFor() keeps the footer's space all the same.
    if (modeOf(*context.container) != TableSideMode::DigitalMenu) {
        m_footer = new EMenuV1TabletOrderMenuPageMenuItemCardFooter(context, menuId, m_row, this);
        const int pad = kit::w(16);
        // The footer is 50 high and starts 62 above the card's bottom edge, which leaves 12 free
        // below it.
        m_footer->setGeometry(pad, height() - kit::h(62), width() - 2 * pad, kit::h(50));
    }
    // The price lookup may finish long after the card is first painted; until then the price area
    // stays blank.
    runFor(this, [this] { return getMembershipPrice(); });
}

std::optional<double> EMenuV1TabletOrderMenuPageMenuItemCard::membershipPriceFor(
    const MenuMenuItem& row, const std::optional<Customer>& customer, const StoreLookups& store)
{
    if (!customer || !customer->customerMembership || !customer->customerMembership->rewardLvId) return std::nullopt;
    // The member price is asked for the variant that is both active and the default, taking the
    // first such price. If there is none, the variant stays unset and the lookup works from the
    // level alone.
    std::optional<int> variant;
    for (const auto& price : row.prices)
        if (price && price->isActived.value_or(false) && price->isDefault.value_or(false)) {
            variant = price->variantId;
            break;
        }
    // The two prices are compared as cents, not as raw doubles. A regular 12.00 against 10.50
    // differs by 150 and gives 10.50; equal or higher member prices give nothing, and the card
    // then shows the regular price.
    const double price = row.getPrice(store, customer->customerMembership->rewardLvId, variant);
    // Only a price below the regular one is a member price.
    if (Cents::fromAmount(row.defaultPrice) - Cents::fromAmount(price) > 0) return price;
    return std::nullopt;
}

QCoro::Task<std::optional<double>> emenu::memberPriceOf(const PageContext& context, MenuMenuItemPtr row, int language,
                                                        QObject* owner)
{
    std::optional<Customer> customer;
    try {
        auto waiting = context.container->future(membership::customerServiceProvider);
        customer = co_await guardedBy(owner, waiting);
    } catch (const std::exception&) {
        // No customer to be had: the regular price.
    }
    // The store is read after the wait, so the price is worked out from the snapshot held at that
    // moment. The caller's language is then put in place of the one in the lookups.
    StoreLookups lookups = storeLookupsOver(context.container->read(storeSnapshotProvider));
    lookups.language = language;
    co_return row ? EMenuV1TabletOrderMenuPageMenuItemCard::membershipPriceFor(*row, customer, lookups) : std::nullopt;
}

QCoro::Task<> EMenuV1TabletOrderMenuPageMenuItemCard::getMembershipPrice()
{
    auto looking = emenu::memberPriceOf(m_context, m_row, m_language, this);
    m_memberPrice = co_await guardedBy(this, looking);
    // Marks the lookup as done even when it found no member price; without this the regular price
    // would stay hidden. The repaint is needed because the card was probably painted before the
    // answer came.
    m_lookedUp = true;
    update();
}

// Text for the price at the right of the title. It is blank until the lookup is done, so a regular
// price does not appear and then vanish, and blank again when there is a member price, since
// paintEvent() then draws both prices on a line below the name.
QString EMenuV1TabletOrderMenuPageMenuItemCard::priceText() const
{
    if (!m_lookedUp || m_memberPrice) return {};
    return regularPriceText();
}

QString EMenuV1TabletOrderMenuPageMenuItemCard::regularPriceText() const
{
    if (!m_row) return {};
    return isOpenItem(*m_row) ? QStringLiteral("S.P.") : MathUtils::currencyFormat(m_row->defaultPrice);
}

QString EMenuV1TabletOrderMenuPageMenuItemCard::nameText() const
{
    return m_row ? nameOf(*m_row, m_language) : QString();
}

// Uses the same product, cut to whole pixels, as heightFor(), so the text below starts where the
// height calculation expects it.
QRect EMenuV1TabletOrderMenuPageMenuItemCard::pictureRect() const
{
    return QRect(0, 0, width(), int(m_size.width * m_size.imageRatio));
}

// A tap on the card opens the popup directly, also for an open item. Only an item that asks for no
// choices lets a tap outside close the popup, so choices already made are not lost to a stray tap.
void EMenuV1TabletOrderMenuPageMenuItemCard::onDetail()
{
    if (!m_row || !m_row->menuItem) return;
    EMenuV1TabletOrderMenuPageMenuItemCardFooter::openOptions(
        m_context, m_menuId, *m_row, !itemchoices::asksForChoices(*m_row, itemchoices::kSelfOrderPopup));
}

// Only a release inside the card counts, so a press that slides off it opens nothing.
void EMenuV1TabletOrderMenuPageMenuItemCard::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) onDetail();
}

void EMenuV1TabletOrderMenuPageMenuItemCard::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const int radius = kit::w(12);
    QPainterPath card;
    card.addRoundedRect(QRectF(rect()), radius, radius);
    p.fillPath(card, kit::white);
    p.save();
    p.setClipPath(card);
    const QRect picture = pictureRect();
    const QString url = m_row && m_row->menuItem ? emenu::pictureUrl(*m_row->menuItem) : QString();
    // A row without an item, an item without a picture and a picture that cannot be had now all
    // end in a null pixmap, and the name is drawn in the picture's place.
    const QPixmap image = url.isEmpty() ? QPixmap() : networkpicture::pictureFor(url, this);
    if (!image.isNull()) {
        networkpicture::drawCovering(p, picture, image);
    } else {
        // The name on white, over a soft shadow line.
        p.fillRect(picture.adjusted(0, picture.height() - kit::h(3), 0, 0), kit::black10);
        QFont f = font();
        f.setPixelSize(kit::sp(18));
        f.setBold(true);
        p.setFont(f);
        p.setPen(kit::black87);
        p.drawText(picture.adjusted(kit::w(16), kit::h(16), -kit::w(16), -kit::h(16)),
                   Qt::AlignCenter | Qt::TextWordWrap, nameText());
    }
    // Ends the rounded clip, which is needed only for the picture, and brings back the painter's
    // earlier font and pen.
    p.restore();

    const int pad = kit::w(16);
    int y = picture.bottom() + kit::h(12);
    QFont title = font();
    title.setPixelSize(kit::sp(m_size.titleSize));
    title.setBold(true);
    p.setFont(title);
    p.setPen(kit::black87);
    const QFontMetrics metrics(title);
    // Room is kept at the right for the price. At scale 1 the name ends 109 px from the right edge
    // and the price box begins at 106 px, so the two do not touch. The minimum keeps a very narrow
    // card from getting a zero or negative width.
    const int nameWidth = std::max(kit::w(40), width() - kit::w(125));
    // At most three lines, the last one cut with an ellipsis.
    QStringList lines;
    QString rest = nameText();
    while (!rest.isEmpty() && lines.size() < 3) {
        // Starts from the whole remaining text and shortens it until it fits. At least one
        // character is always taken, so the loop moves on even where not a single one fits.
        int fit = rest.size();
        while (fit > 1 && metrics.horizontalAdvance(rest.left(fit)) > nameWidth) --fit;
        if (fit < rest.size()) {
            // Breaks after the last space that fits: if ten characters of "Grilled Salmon Bowl"
            // fit, "Grilled Sa" is cut back to "Grilled" and "Salmon Bowl" goes on to the next
            // line. A word with no space before the limit is cut in the middle.
            const int space = rest.left(fit).lastIndexOf(QLatin1Char(' '));
            if (space > 0) fit = space + 1;
        }
        QString line = rest.left(fit).trimmed();
        rest = rest.mid(fit).trimmed();
        // The third line is joined with what is left over before it is shortened, so the ellipsis
        // comes at the full width and not at the last word break.
        if (lines.size() == 2 && !rest.isEmpty())
            line = metrics.elidedText(line + QLatin1Char(' ') + rest, Qt::ElideRight, nameWidth);
        lines << line;
    }
    const int lineHeight = metrics.height();
    for (int i = 0; i < lines.size(); ++i)
        p.drawText(QRect(pad, y + i * lineHeight, nameWidth, lineHeight), Qt::AlignLeft | Qt::AlignVCenter, lines[i]);
    QFont priceFont = title;
    p.setFont(priceFont);
    p.setPen(kit::black87);
    p.drawText(QRect(width() - pad - kit::w(90), y, kit::w(90), lineHeight), Qt::AlignRight | Qt::AlignVCenter,
               priceText());
    if (m_memberPrice) {
        // The member price line follows the name lines actually drawn, so it moves up under a
        // short name: two lines of 25 px put it 54 px below the title's top at scale 1. An empty
        // name still counts as one line.
        const int lineY = y + std::max(1, int(lines.size())) * lineHeight + kit::h(4);
        QFont small = font();
        small.setPixelSize(kit::sp(16));
        small.setStrikeOut(true);
        p.setFont(small);
        p.setPen(kit::grey500);
        const QString regular = regularPriceText();
        // The struck-out price is measured in its own font so that the member price can start just
        // after it.
        const int regularWidth = QFontMetrics(small).horizontalAdvance(regular);
        p.drawText(QRect(pad, lineY, regularWidth + 2, kit::h(24)), Qt::AlignLeft | Qt::AlignVCenter, regular);
        small.setStrikeOut(false);
        p.setFont(small);
        p.setPen(currentTheme().primary);
        p.drawText(QRect(pad + regularWidth + kit::w(12), lineY, width() - regularWidth - 2 * pad, kit::h(24)),
                   Qt::AlignLeft | Qt::AlignVCenter,
                   Translator::tr(QStringLiteral("tabletOrder.menuPage.memberPrice")) +
                       MathUtils::currencyFormat(*m_memberPrice));
    }
}

// ---- grid ----

EMenuV1TabletOrderMenuPageMenuItems::EMenuV1TabletOrderMenuPageMenuItems(const PageContext& context, int columnWidth,
                                                                         std::shared_ptr<QString> jumpDirection,
                                                                         std::function<void()> onJumpRequest,
                                                                         QWidget* parent)
    : QWidget(parent),
      m_context(context),
      m_columnWidth(columnWidth),
      m_jump(std::move(jumpDirection)),
      m_onJumpRequest(std::move(onJumpRequest))
{
    setObjectName(QStringLiteral("EMenuV1TabletOrderMenuPageMenuItems"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("EMenuItemList"));
    m_scroll->setFrameShape(QFrame::NoFrame);
    // layOut() gives the content a fixed size of its own, and the scroll area must not stretch it
    // to the viewport.
    m_scroll->setWidgetResizable(false);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    useSlimScrollBar(m_scroll->verticalScrollBar());
    column->addWidget(m_scroll);
    // A finger drags the list (with an overshoot at either end); the wheel scrolls it.
    QScroller* scroller = kit::touchScroll(m_scroll);
    QScrollerProperties properties = scroller->scrollerProperties();
    // The overshoot is more than an effect: eventFilter() turns it into overscroll notes, and
    // without it a drag past an end would report none.
    properties.setScrollMetric(QScrollerProperties::VerticalOvershootPolicy, QScrollerProperties::OvershootAlwaysOn);
    scroller->setScrollerProperties(properties);
    connect(scroller, &QScroller::stateChanged, this, [this](QScroller::State state) {
        // Set before any note is fed, because noteOf() copies it into the note. Once the finger
        // lifts and the list coasts, the state is no longer Dragging and the notes stop counting
        // as drags.
        m_dragging = state == QScroller::Dragging;
        if (state == QScroller::Pressed || state == QScroller::Dragging) feed(noteOf(emenu::ScrollNote::Kind::Start));
        if (state == QScroller::Inactive) feed(noteOf(emenu::ScrollNote::Kind::End));
    });
    m_scroll->installEventFilter(this);
    m_scroll->viewport()->installEventFilter(this);
    connect(m_scroll->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
        // The cards for the new position are made before the note is fed, as feed() may call out
        // to the page.
        makeShownCards();
        feed(noteOf(emenu::ScrollNote::Kind::Update));
    });
}

int EMenuV1TabletOrderMenuPageMenuItems::gridWidth() const
{
    // Worked out from the design width, not from this widget's present size, so layOut() and
    // makeShownCards() get the same cards even before the widget has been laid out.
    return kit::w(kit::designSize().width() - m_columnWidth - 2 * kMargin);
}

emenu::ScrollNote EMenuV1TabletOrderMenuPageMenuItems::noteOf(emenu::ScrollNote::Kind kind, double overscroll) const
{
    emenu::ScrollNote note;
    note.kind = kind;
    // An overscroll counts as a drag whatever the scroller's state, which lets the wheel, where
    // m_dragging is not set, report one too.
    note.byDrag = m_dragging || kind == emenu::ScrollNote::Kind::Overscroll;
    note.offset = m_scroll->verticalScrollBar()->value();
    note.maxOffset = m_scroll->verticalScrollBar()->maximum();
    note.overscroll = overscroll;
    return note;
}

void EMenuV1TabletOrderMenuPageMenuItems::feed(const emenu::ScrollNote& note)
{
    const std::optional<emenu::Jump> move =
        emenu::overScrollMove(m_watch, note, m_firstCategory, m_jump ? *m_jump : QString());
    if (!move || !m_jump) return;
    *m_jump = *move == emenu::Jump::Up ? emenu::kJumpUp : emenu::kJumpDown;
    // The callback takes no arguments, so the direction has to be in the shared string before it
    // runs.
    if (m_onJumpRequest) m_onJumpRequest();
}

bool EMenuV1TabletOrderMenuPageMenuItems::eventFilter(QObject* watched, QEvent* event)
{
    // The panel grew or shrank (its texts changed): the cards below move once the change is over.
    if (m_recommendation && watched->parent() == m_recommendation && event->type() == QEvent::Resize) {
        // Queued on the grid itself, so it is dropped with the grid.
        QMetaObject::invokeMethod(
            this, [this] { fitRecommendation(); }, Qt::QueuedConnection);
    }
    // The scroller sends its scroll events to the viewport it drags.
    if ((watched == m_scroll || watched == m_scroll->viewport()) && event->type() == QEvent::Scroll) {
        const auto* scroll = static_cast<QScrollEvent*>(event);
        if (scroll->overshootDistance().y() != 0)
            feed(noteOf(emenu::ScrollNote::Kind::Overscroll, -scroll->overshootDistance().y()));
    } else if (watched == m_scroll->viewport() && event->type() == QEvent::Wheel) {
        // The wheel past an end is an overscroll in that direction.
        const auto* wheel = static_cast<QWheelEvent*>(event);
        const QScrollBar* bar = m_scroll->verticalScrollBar();
        const int dy = wheel->angleDelta().y();
        // A wheel step does not pass through the scroller's states, so its start is fed by hand.
        // The filter sees the step before the list moves: the step that reaches an end is not an
        // overscroll, but the next one is. At the top, a step of 120 is reported as -120.
        feed(noteOf(emenu::ScrollNote::Kind::Start));
        if (dy > 0 && bar->value() <= bar->minimum()) feed(noteOf(emenu::ScrollNote::Kind::Overscroll, -dy));
        if (dy < 0 && bar->value() >= bar->maximum()) feed(noteOf(emenu::ScrollNote::Kind::Overscroll, -dy));
    }
    // The event is only observed here; passing it on lets the list still scroll.
    return QWidget::eventFilter(watched, event);
}

void EMenuV1TabletOrderMenuPageMenuItems::setItems(MenuPtr menu, QList<MenuMenuItemPtr> items, bool feature,
                                                   bool firstCategory)
{
    m_menu = std::move(menu);
    m_items = std::move(items);
    m_feature = feature;
    m_firstCategory = firstCategory;
    // Cards are made from this list, while m_items keeps the full one, because layOut() hands its
    // first item to the recommendation panel. Seven items in a first category thus give six cards
    // when the panel shows an item.
    m_cardItems = m_items;
    // The first category's first item goes to the recommendation panel where that panel shows it.
    if (m_firstCategory && !m_cardItems.isEmpty() && EMenuFlavorUtils::recommendationShowsItem())
        m_cardItems.removeFirst();
    layOut();
    // Comes after layOut(), since the offset can only be set within the range that the new content
    // gives the scroll bar.
    resetScroll();
}

void EMenuV1TabletOrderMenuPageMenuItems::layOut()
{
    // The old list may be in the middle of handling a touch: it goes once that is over.
    if (QWidget* old = m_scroll->takeWidget()) {
        old->hide();
        old->deleteLater();
    }
    QList<QRect> places;
    m_content = new QWidget;
    m_content->setObjectName(QStringLiteral("EMenuItemListContent"));
    setKind(m_content, "page");
    const int width = gridWidth();
    const int margin = kit::w(kMargin);
    const int gap = kit::w(kGap);
    int y = m_feature ? 0 : kit::h(kMargin);
    if (!m_firstCategory) y += kit::h(24);
    m_featureTitle = nullptr;
    if (m_feature) {
        m_featureTitle = new QLabel(m_content);
        m_featureTitle->setObjectName(QStringLiteral("EMenuFeatureTopTip"));
        m_featureTitle->setAlignment(Qt::AlignCenter);
        m_featureTitle->setText(Translator::tr(QStringLiteral("tabletOrder.menuPage.featureTopTip")));
        setTextSize(m_featureTitle, m_context.container->read(languageCodeProvider) == 1 ? 21 : 16, QFont::Bold);
        setTextColour(m_featureTitle, currentTheme().primary);
        m_featureTitle->setGeometry(margin, y, width, kit::h(48));
        y += kit::h(48);
    }
    m_recommendation = nullptr;
    if (m_firstCategory) {
        // The edition's panel, or an empty box; the cards start below whatever it needs.
        m_recommendation = new QWidget(m_content);
        m_recommendation->setObjectName(QStringLiteral("EMenuRecommendationSlot"));
        int high = 0;
        if (QWidget* panel =
                emenu::makeRecommendation(m_context, m_menu ? m_menu->id.value_or(0) : 0,
                                          m_items.isEmpty() ? nullptr : m_items.first(), width, m_recommendation)) {
            // A later change of the panel's height reaches fitRecommendation() through this
            // filter. The panel must stay a direct child of the slot, as eventFilter() tells it by
            // its parent.
            panel->installEventFilter(this);
            high = panel->height();
        }
        m_recommendation->setGeometry(margin, y, width, high);
        y += high;
    }
    const auto large = EMenuV1TabletOrderMenuPageMenuItemCard::large(width);
    const auto small = EMenuV1TabletOrderMenuPageMenuItemCard::small(width);
    const QList<emenu::GridRow> rows = emenu::gridRows(int(m_cardItems.size()), m_feature);
    for (int r = 0; r < rows.size(); ++r) {
        const auto& size = rows[r].large ? large : small;
        const int high = EMenuV1TabletOrderMenuPageMenuItemCard::heightFor(size);
        int x = margin;
        // Places are added one after another, and makeShownCards() uses a place's position as the
        // index into m_cardItems. The rows therefore have to list their cards in ascending order
        // without gaps.
        for (int index : rows[r].cards) {
            Q_UNUSED(index);
            places << QRect(x, y, size.width, high);
            x += size.width + gap;
        }
        y += high + gap;
    }
    // Leaves empty space under the last row, 240 px on a screen 800 px high, so the last cards can
    // be scrolled well up from the bottom edge.
    y += int(kit::screenSize().height() * 0.3);
    // Must come before setWidget(), which puts the scroll bar back to 0. That can fire
    // valueChanged and so run makeShownCards(), which would otherwise use the places of the
    // previous list.
    m_lazy.reset(places);
    m_content->setFixedSize(width + 2 * margin, y);
    m_scroll->setWidget(m_content);
    // Needed in any case: a scroll bar that already stood at 0 sends no signal.
    makeShownCards();
}

void EMenuV1TabletOrderMenuPageMenuItems::makeShownCards()
{
    // Resizes and scroll bar changes can arrive before the first setItems(), when there is no
    // content to put cards in.
    if (!m_content) return;
    // Before the first layout the viewport may be tiny, so at least a full design screen is
    // assumed.
    const int shown = std::max(m_scroll->viewport()->height(), kit::h(kit::designSize().height()));
    const int menuId = m_menu ? m_menu->id.value_or(0) : 0;
    const auto large = EMenuV1TabletOrderMenuPageMenuItemCard::large(gridWidth());
    const auto small = EMenuV1TabletOrderMenuPageMenuItemCard::small(gridWidth());
    m_lazy.makeNear(m_scroll->verticalScrollBar()->value(), shown, shown / 2, [&](int i) {
        // A place does not say which kind of card it holds, so the kind is read back from its
        // width. This relies on layOut() having used the same two sizes. The card is a child of
        // the content and goes away with it.
        const auto& size = m_lazy.places()[i].width() == large.width ? large : small;
        return new EMenuV1TabletOrderMenuPageMenuItemCard(m_context, menuId, m_cardItems[i], size, m_content);
    });
}

void EMenuV1TabletOrderMenuPageMenuItems::resetScroll()
{
    // Raised before the value is set, because setting it feeds an update note at once and the
    // watcher has to know that this move is not the user's. It stays up for kResetMs so that
    // movement still running down is covered too.
    m_watch.jumping = true;
    m_scroll->verticalScrollBar()->setValue(resetOffset());
    // Read back from the bar, which may have limited the requested offset to its range.
    m_watch.lastOffset = m_scroll->verticalScrollBar()->value();
    // When another list is set within kResetMs, the earlier timer would lower the flag too soon
    // for the new reset.
    if (m_resetTimer) m_resetTimer->cancel();
    QPointer<EMenuV1TabletOrderMenuPageMenuItems> self(this);
    m_resetTimer = uiClock()->start("emenuGridReset", kResetMs, false, [self] {
        if (self) self->m_watch.jumping = false;
    });
}

void EMenuV1TabletOrderMenuPageMenuItems::fitRecommendation()
{
    if (!m_recommendation) return;
    const auto panels = m_recommendation->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    // A rebuild is done only when the heights really differ. layOut() makes a new panel that can
    // send resize events of its own, and without this test each rebuild could queue the next.
    if (!panels.isEmpty() && panels.first()->height() != m_recommendation->height()) refresh();
}

void EMenuV1TabletOrderMenuPageMenuItems::refresh()
{
    // Remembered first because layOut() sends the scroll bar back to 0. The viewer is then put
    // back where they were, with the flag up around the move so that it is not taken for scrolling
    // by hand.
    const int offset = m_scroll->verticalScrollBar()->value();
    layOut();
    m_watch.jumping = true;
    m_scroll->verticalScrollBar()->setValue(offset);
    m_watch.lastOffset = offset;
    m_watch.jumping = false;
}

void EMenuV1TabletOrderMenuPageMenuItems::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // A taller viewport may uncover places that have no card yet. The places themselves stay as
    // they are, since they do not depend on the widget's size.
    makeShownCards();
}
