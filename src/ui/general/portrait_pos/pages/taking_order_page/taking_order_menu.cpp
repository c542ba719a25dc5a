/*
 * Builds the lower panel of the handheld order page: a bar acting on the current order, above a
 * pager that slides between the menus and one menu's categories and items. The panel reads the
 * store snapshot once at construction, filters and sorts it, and fills both pages; choosing a menu
 * or a category replaces the lists below it and rebuilds their rows. The selected indexes must be
 * set before the build functions run, since those read them. The bar and the panel share no state
 * directly: both watch takingOrderProvider, one for its button states, the other for the quantity
 * badges.
 */
#include "ui/general/portrait_pos/pages/taking_order_page/taking_order_menu.h"

#include <algorithm>

#include <QEasingCurve>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTextLayout>
#include <QTimer>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include "local_storage/local_storage.h"
#include "models/general/menu/item_name_util.h"
#include "models/general/menu/menu_item.h"
#include "models/general/terminal/handpos_setting.h"
#include "models/temporary/menu_menu_item_price.h"
#include "providers/held_orders.h"
#include "providers/order_detail_request.h"
#include "providers/selected_order_items.h"
#include "providers/shared_state_providers.h"
#include "providers/taking_order.h"
#include "services/flows/add_item_flow.h"
#include "services/flows/item_choices.h"
#include "services/http/client/http_client.h"
#include "services/orvo/store_snapshot_provider.h"
#include "services/print_service/print_service.h"
#include "services/theme/responsive_utils.h"
#include "ui/general/portrait_pos/widgets/options_modal.h"
#include "ui/general/portrait_pos/widgets/order_buttons.h"
#include "ui/general/portrait_pos/widgets/order_opening.h"
#include "ui/general/portrait_pos/widgets/pin_gate.h"
#include "ui/general/portrait_pos/widgets/table_action_rules.h"
#include "ui/kit/icons.h"
#include "ui/kit/palette.h"
#include "ui/kit/scale.h"
#include "ui/kit/style.h"
#include "ui/kit/theme.h"
#include "ui/shared_widgets/number_input_popup.h"
#include "ui/shell/router.h"
#include "utils/translator.h"

using handpos::dpText;
using handpos::px;

namespace {

constexpr int kPagerMs = 200;

double screenWidth()
{
    return kit::screenSize().width();
}
// The width that lets two cards fill a row: 26 is the list margins of 9 on each side plus the gap
// of 8. With a 360 wide screen and px() at 1:1, each card is (360 - 26) / 2 = 167, and 9 + 167 + 8
// + 167 + 9 gives 360 again. Changing those margins or the row spacing means changing this too.
int halfWidth()
{
    return qRound((screenWidth() - px(26)) / 2);
}
double categoryFont()
{
    return dpText(ResponsiveUtils::getHandposMenuCategoryFontSize());
}

QFont boldFont(const QWidget* w, double size)
{
    QFont f = w->font();
    // QFont rejects pixel sizes of zero or less, so a tiny scaled size is raised to 1.
    f.setPixelSize(std::max(1, handpos::sp(size)));
    f.setBold(true);
    return f;
}

// A white card with a grey border and a bold name in two lines.
class MenuButton : public QAbstractButton {
public:
    MenuButton(QString name, QWidget* parent) : QAbstractButton(parent)
    {
        setText(std::move(name));
        setFocusPolicy(Qt::NoFocus);
        setCursor(Qt::PointingHandCursor);
        setFixedSize(halfWidth(), px(75));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(handpos::withOpacity(kit::grey500, 0.5), 1));
        p.setBrush(isDown() ? kit::grey100 : kit::white);
        // The half-pixel inset centres the 1 px pen on whole pixels, so the border stays sharp and
        // is not cut off at the widget's edge.
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), px(8), px(8));
        const QFont f = boldFont(this, categoryFont());
        p.setFont(f);
        p.setPen(kit::black);
        const QRect box = rect().adjusted(px(8), 0, -px(8), 0);
        // The lines are cut with the same font the painter uses; measuring with another one would
        // break or elide the name at the wrong place.
        p.drawText(box, Qt::AlignCenter, handpos::elidedLines(text(), f, box.width(), 2));
    }
};

// A pill-shaped category button whose look depends on its checked state alone. The panel sets that
// state from the selected category, both when it builds the bar and when another chip is tapped.
class CategoryChip : public HandposChip {
public:
    CategoryChip(QString name, QWidget* parent) : HandposChip(std::move(name), categoryFont(), QFont::Bold, parent)
    {
        setFixedHeight(px(32));
    }
    // The height matches the fixed height set in the constructor, while the width grows with the
    // text, so long names make the bar scroll instead of being cut.
    QSize sizeHint() const override { return chipSize(text(), px(14), px(32)); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QColor primary = currentTheme().primary;
        const bool on = isChecked();
        p.setPen(QPen(on ? primary : handpos::withOpacity(kit::grey500, 0.5), 1));
        p.setBrush(on ? primary : kit::white);
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        // A radius of half the height turns the short ends into half circles.
        p.drawRoundedRect(box, box.height() / 2, box.height() / 2);
        p.setPen(on ? kit::white : kit::darkGrey);
        p.drawText(rect(), Qt::AlignCenter, text());
    }
};

// The handheld's prompts of the add-item flow: the order check's refusal as a centred toast,
// the weight typed in the number popup; the options sheet for an item with options.
class HandheldAddItemPrompts : public AddItemPrompts {
public:
    HandheldAddItemPrompts(PageContext context, int menuId) : m_context(context), m_menuId(menuId) {}

    void markInvalidLine(const QString&) override {}
    QCoro::Task<bool> confirmSoldOut() override { co_return false; }  // a sold-out card takes no tap
    QCoro::Task<std::optional<int>> quantity() override { co_return std::nullopt; }
    // Accepts the item's own name and starting price as they come, so an open item is added
    // without a dialog.
    QCoro::Task<std::optional<OpenItem>> openItem(QString itemName, double startPrice) override
    {
        co_return OpenItem{std::move(itemName), startPrice};
    }
    QCoro::Task<std::optional<double>> openPrice() override { co_return std::nullopt; }
    QCoro::Task<std::optional<double>> typedWeight(QString unit) override { return weight(std::move(unit)); }
    // The first argument is ignored: the weight is typed here too, through the same popup as
    // typedWeight.
    QCoro::Task<std::optional<double>> scaleWeight(double, QString unit) override { return weight(std::move(unit)); }

    bool showRefusal(const QString& message) override
    {
        if (m_context.overlays) m_context.overlays->showMessage(message, ToastPosition::Center);
        // Reports the refusal as shown even when there is no overlay host to show it on.
        return true;
    }

    // Fills the shared order detail request for this item before its line is made. The link must
    // have a menu item, since it is dereferenced here unchecked; rows from visibleItems always
    // have one.
    void prepareLine(const MenuMenuItemPtr& link, std::optional<double> weight, std::optional<double>) override
    {
        QList<MenuMenuItemPricePtr> prices;
        for (const auto& price : link->prices)
            if (price && price->isActived == true) prices << price;
        // A weight of zero or less counts as no weight: 0.35 is passed on, while 0, the popup's
        // starting value, becomes an empty optional.
        const std::optional<double> given = weight && *weight > 0 ? weight : std::nullopt;
        m_context.container->notifier(orderDetailRequestProvider)
            ->setReqBodyWithoutOrderDetail(m_menuId, *link->menuItem, prices, given);
    }

    // Starts the sheet as a detached task and returns at once, so the add-item flow does not wait
    // for the user's choices.
    void openOptions(const MenuMenuItemPtr& link) override
    {
        auto* sheet = new PortraitPosTakingOrderOptionsModal(m_context, link->menuItem, m_menuId, false);
        detachTask(sheet->ask(), "options sheet");
    }

private:
    // Shared by both weight prompts. The unit is taken by value so that it lives in the coroutine
    // frame rather than refer to a caller's string.
    QCoro::Task<std::optional<double>> weight(QString unit)
    {
        NumberInputOptions options;
        options.initValue = 0.0;
        options.cancelGivesNone = true;
        auto* popup = new NumberInputPopup(
            m_context,
            Translator::tr(QStringLiteral("enterWeight")) + QStringLiteral(" (") + unit + QStringLiteral(")"),
            NumberInputPopup::Kind::Double, options);
        auto asking = popup->ask();
        const auto answer = co_await asking;  // unguarded: no this after the await; only the answer is read
        // An empty answer stays distinct from a typed 0, which is returned as 0.0 and is dropped
        // later in prepareLine.
        if (!answer) co_return std::nullopt;
        co_return answer->number;
    }

    PageContext m_context;
    int m_menuId;
};

}  // namespace

// ---- filters ----

QList<MenuPtr> HandheldMenuFilters::visibleMenus(const QList<MenuPtr>& menus)
{
    QList<MenuPtr> out;
    for (const MenuPtr& menu : menus) {
        // The tests compare with true, so a menu needs both flags to be exactly true to be listed.
        if (!menu || menu->active != true || menu->localVisible != true) continue;
        // One active schedule is enough. A menu that uses schedules but has none is hidden,
        // because none_of is true for an empty list; a menu that does not use them skips this
        // test.
        if (menu->isUsingSchedule == true &&
            std::none_of(menu->schedules.begin(), menu->schedules.end(),
                         [](const MenuSchedule& s) { return MenuScheduleExtension::isActive(s); }))
            continue;
        out << menu;
    }
    // A missing index counts as 0, and the stable sort keeps the store's order among equals.
    // Indexes 2, none, 0 come out as none, 0, 2.
    std::stable_sort(out.begin(), out.end(), [](const MenuPtr& a, const MenuPtr& b) {
        return a->orderIndex.value_or(0) < b->orderIndex.value_or(0);
    });
    return out;
}

// Returns the links and not the categories, because the position belongs to the link: the same
// category can stand elsewhere in another menu. A category with no visible items is still listed.
QList<MenuMenuCategoryPtr> HandheldMenuFilters::visibleCategories(const Menu& menu)
{
    QList<MenuMenuCategoryPtr> out;
    for (const auto& link : menu.menuCategories)
        if (link && link->menuCategory && link->menuCategory->active == true &&
            link->menuCategory->localVisible == true)
            out << link;
    std::stable_sort(out.begin(), out.end(), [](const MenuMenuCategoryPtr& a, const MenuMenuCategoryPtr& b) {
        return a->orderIndex.value_or(0) < b->orderIndex.value_or(0);
    });
    return out;
}

// Sold-out rows are kept; the card greys them out and its tap handler ignores them. Dropping rows
// without an item is a guarantee the cards and the prompts depend on, since they dereference
// menuItem without a check.
QList<MenuMenuItemPtr> HandheldMenuFilters::visibleItems(const MenuMenuCategory& category)
{
    QList<MenuMenuItemPtr> out;
    for (const auto& row : category.items)
        if (row && row->menuItem && row->menuItem->active == true) out << row;
    std::stable_sort(out.begin(), out.end(), [](const MenuMenuItemPtr& a, const MenuMenuItemPtr& b) {
        return a->orderIndex.value_or(0) < b->orderIndex.value_or(0);
    });
    return out;
}

// ---- the operations bar ----

PortraitPostTakingOrderOperations::PortraitPostTakingOrderOperations(const PageContext& context, QWidget* parent)
    : Page(context, parent)
{
    // The buttons get their names here but no text; the labels come from retranslate.
    setObjectName(QStringLiteral("PortraitPostTakingOrderOperations"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(px(8), px(8), px(8), px(8));
    row->setSpacing(px(8));
    m_send = new PortraitPosTakingOrderMenuOperationButton(QStringLiteral("PortraitPosTakingOrderMenuSend"), this);
    m_hold = new PortraitPosTakingOrderMenuOperationButton(QStringLiteral("PortraitPosTakingOrderMenuHold"), this);
    m_pay = new PortraitPosTakingOrderMenuOperationButton(QStringLiteral("PortraitPosTakingOrderMenuPay"), this);
    m_note = new PortraitPosTakingOrderMenuOperationButton(QStringLiteral("PortraitPosTakingOrderMenuNote"), this);
    // Equal stretch gives the four buttons the same share of the width, whatever their labels.
    for (auto* b : {m_send, m_hold, m_pay, m_note}) row->addWidget(b, 1);
    connect(m_send, &QAbstractButton::clicked, this,
            [this] { run([this] { return onSend(); }, {}, {}, {.what = QStringLiteral("send")}); });
    connect(m_hold, &QAbstractButton::clicked, this, [this] { onHold(); });
    connect(m_pay, &QAbstractButton::clicked, this,
            [this] { run([this] { return onPay(); }, {}, {}, {.what = QStringLiteral("pay")}); });
    connect(m_note, &QAbstractButton::clicked, this,
            [this] { detachTask(PortraitPosTakingOrderNoteModal::show(this->context()), "order note"); });
    // The bar holds no copy of the order: each change makes refresh read it again, and the direct
    // call below sets the state at construction.
    watch(takingOrderProvider, [this](const OrderPtr&) { refresh(); });
    refresh();
}

void PortraitPostTakingOrderOperations::retranslate()
{
    m_send->setText(text(QStringLiteral("handpos.takingOrderPage.send")));
    m_hold->setText(text(QStringLiteral("handpos.takingOrderPage.hold")));
    m_pay->setText(text(QStringLiteral("handpos.takingOrderPage.pay")));
    m_note->setText(text(QStringLiteral("handpos.takingOrderPage.note")));
}

void PortraitPostTakingOrderOperations::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), kit::white);
    const QColor rule = handpos::withOpacity(kit::grey500, 0.5);
    p.fillRect(QRect(0, 0, width(), 1), rule);
    p.fillRect(QRect(0, height() - 1, width(), 1), rule);
}

// Without an order both buttons are disabled. Send also needs something unsent, and Pay needs at
// least one line, so an order whose lines are all sent can still be paid. Hold and Note are not
// touched here.
void PortraitPostTakingOrderOperations::refresh()
{
    const OrderPtr order = container().read(takingOrderProvider);
    m_send->setEnabled(order && !order->areItemsSent());
    m_pay->setEnabled(order && !order->detailList().isEmpty());
}

// Sends the unsent items, then prints the check if the device's setting asks for it. The setting
// is read after the send has finished, so a change made meanwhile counts.
QCoro::Task<> PortraitPostTakingOrderOperations::onSend()
{
    // Read before the send, to have an order to print if the send returns none.
    const OrderPtr shown = container().read(takingOrderProvider);
    auto sending = container().notifier(takingOrderProvider)->sendNew();
    const OrderPtr answer = co_await guarded(sending);
    if (!LocalStorage::handposSetting().printCheckAfterSendToKitchen) co_return;
    // The check carries the number the send gave the order.
    const OrderPtr printed = answer ? answer : shown;
    // Reached without an order when the send returned none and none was shown before it.
    if (!printed) co_return;
    auto printing = PrintService::printOrder(*printed);
    co_await guarded(printing);
}

void PortraitPostTakingOrderOperations::onHold()
{
    handpos::leaveAndRelease(context(), false);
}

// The payment page opens after the permission check has answered yes; any other answer leaves the
// user on this page.
QCoro::Task<> PortraitPostTakingOrderOperations::onPay()
{
    auto checking = handpos::checkPermission(context(), {StaffPermission::accessPaymentPage});
    if (!co_await guarded(checking)) co_return;
    router().push(QStringLiteral("/payment"));
}

// ---- the note sheet ----

PortraitPosTakingOrderNoteModal::PortraitPosTakingOrderNoteModal(const PageContext& context)
    : OverlayOf<void, HandposSheet>(context, 1.0, true)
{
    setObjectName(QStringLiteral("PortraitPosTakingOrderNoteModal"));
    setDismissible(true);
    const int inset = handpos::sheetPadding();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(inset, px(8), inset, inset);
    column->setSpacing(px(8));
    auto* handle = new QWidget(this);
    handle->setFixedSize(px(36), px(5));
    setKind(handle, "hhDivider");
    column->addWidget(handle, 0, Qt::AlignHCenter);
    auto* title = handpos::label(this, QStringLiteral("PortraitPosTakingOrderNoteTitle"), dpText(20), QFont::Bold);
    title->setText(Translator::tr(QStringLiteral("handpos.takingOrderPage.addNote")));
    column->addWidget(title);
    auto* subtitle = handpos::label(this, QStringLiteral("PortraitPosTakingOrderNoteSubtitle"), dpText(14),
                                    QFont::Normal, "hhMuted");
    subtitle->setText(Translator::tr(QStringLiteral("handpos.takingOrderPage.addKitchenNote")));
    column->addWidget(subtitle);
    m_field = new QPlainTextEdit(this);
    m_field->setObjectName(QStringLiteral("PortraitPosTakingOrderNoteField"));
    setKind(m_field, "hhField");
    setTextSize(m_field, dpText(16));
    m_field->setPlaceholderText(Translator::tr(QStringLiteral("handpos.takingOrderPage.enterNote")));
    const OrderPtr order = context.container->read(takingOrderProvider);
    // Without an order the field starts empty. The text is set before textChanged is connected
    // below, so this step does not call refresh; the call at the end of the constructor does that.
    m_field->setPlainText(order ? order->note : QString());
    // Room for five lines of the field's font plus 16 units of padding: a line spacing of 20 with
    // px() at 1:1 gives 116.
    m_field->setFixedHeight(QFontMetrics(m_field->font()).lineSpacing() * 5 + px(16));
    column->addWidget(m_field);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(px(8));
    auto* cancel =
        new PortraitPosTakingOrderMenuOperationButton(QStringLiteral("PortraitPosTakingOrderNoteCancel"), this);
    cancel->setText(Translator::tr(QStringLiteral("handpos.takingOrderPage.cancel")));
    cancel->setFixedHeight(px(48));
    auto* save = new PortraitPosTakingOrderPrimaryButton(QStringLiteral("PortraitPosTakingOrderNoteSave"), this);
    save->setText(Translator::tr(QStringLiteral("handpos.takingOrderPage.saveChanges")));
    m_save = save;
    buttons->addWidget(cancel, 1);
    buttons->addWidget(save, 1);
    column->addLayout(buttons);
    // Closing without a save is all Cancel has to do, because the typed text lives in the field
    // alone until onSave.
    connect(cancel, &QAbstractButton::clicked, this, [this] { finish(); });
    connect(save, &QAbstractButton::clicked, this, [this] { onSave(); });
    connect(m_field, &QPlainTextEdit::textChanged, this, [this] { refresh(); });
    // The sheet filters its own events. Qt hands a mouse press that a child ignores on to the
    // parent, so taps on such children arrive here as well.
    installEventFilter(this);
    refresh();
}

QCoro::Task<> PortraitPosTakingOrderNoteModal::show(const PageContext& context)
{
    auto* sheet = new PortraitPosTakingOrderNoteModal(context);
    auto asking = sheet->ask();
    co_await asking;  // unguarded: not a member; a free function; the sheet is gone by then
}

void PortraitPosTakingOrderNoteModal::showEvent(QShowEvent* event)
{
    OverlayOf<void, HandposSheet>::showEvent(event);
    m_field->setFocus();
    // Asks for the focus again once the event loop turns, in case the rest of the show handling
    // moves it elsewhere. With the field as the timer's context, the call is dropped if the field
    // is destroyed first.
    QTimer::singleShot(0, m_field, [field = m_field] { field->setFocus(); });
}

bool PortraitPosTakingOrderNoteModal::eventFilter(QObject* watched, QEvent* event)
{
    // A tap on the sheet outside the field takes the focus away.
    if (watched == this && event->type() == QEvent::MouseButtonPress) m_field->clearFocus();
    return OverlayOf<void, HandposSheet>::eventFilter(watched, event);
}

// Changes the look of the Save button; onSave tests for an empty text itself and does not depend
// on it. Spaces count as text in both places.
void PortraitPosTakingOrderNoteModal::refresh()
{
    m_save->setFaded(m_field->toPlainText().isEmpty());
}

void PortraitPosTakingOrderNoteModal::onSave()
{
    const QString note = m_field->toPlainText();
    if (note.isEmpty()) return;
    // The notifier and the note are passed as parameters because a coroutine keeps those in its
    // frame. Captures would live in the temporary lambda, which is gone once this statement ends,
    // while the save may still be running.
    detachTask(
        [](auto orders, QString note) -> QCoro::Task<> {
            auto saving = orders->setOrderNote(note);
            co_await saving;  // unguarded: not a member; a lambda without captures
        }(context().container->notifier(takingOrderProvider), note),
        "order note");
    // The sheet closes without waiting for the save, which goes on as a detached task.
    finish();
}

// ---- the item card ----

PortraitPosTakingOrderMenuItemCard::PortraitPosTakingOrderMenuItemCard(MenuMenuItemPtr row, int menuId, QString name,
                                                                       QWidget* parent)
    : QAbstractButton(parent), m_row(std::move(row)), m_menuId(menuId)
{
    // The name carries the menu item's id, or 0 when the row has none.
    setObjectName(QStringLiteral("PortraitPosTakingOrderMenuItemCard-") +
                  QString::number(m_row->menuItemId.value_or(0)));
    setText(std::move(name));
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
    setFixedSize(halfWidth(), px(50));
}

QSize PortraitPosTakingOrderMenuItemCard::sizeHint() const
{
    return {halfWidth(), px(50)};
}

void PortraitPosTakingOrderMenuItemCard::setQuantity(int quantity)
{
    // refreshBadges sets the quantity of each card on every order change, so this test spares the
    // unchanged ones a repaint.
    if (quantity == m_quantity) return;
    m_quantity = quantity;
    update();
}

// Draws from the right edge inwards: right marks the end of the free space, and each mark drawn
// moves it left by its own width plus a gap of 4. For a 167 wide card with px() at 1:1 it starts
// at 159, drops to 139 after the chevron and to 114 after the badge, which leaves the name 114 - 8
// = 106.
void PortraitPosTakingOrderMenuItemCard::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor primary = currentTheme().primary;
    const MenuItem& item = *m_row->menuItem;
    const bool soldOut = item.isSoldOut.value_or(false);
    const bool selected = m_quantity > 0;
    QColor fill = kit::white;
    // Sold out wins over selected for the fill, but the border and the badge still follow the
    // quantity, so unsent units of a sold-out item remain visible.
    if (soldOut)
        fill = handpos::withOpacity(kit::grey500, 0.5);
    else if (selected)
        fill = handpos::withOpacity(primary, 0.3);
    p.setPen(QPen(selected ? primary : handpos::withOpacity(kit::grey500, 0.5), 1));
    p.setBrush(fill);
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), px(8), px(8));
    int right = width() - px(8);
    // The chevron marks an item whose tap asks for choices first.
    if (itemchoices::asksForChoices(item, itemchoices::kOptionsSheet)) {
        const int side = px(16);
        p.drawPixmap(right - side, (height() - side) / 2,
                     icons::tinted(QStringLiteral("icons/chevron_right.svg"), side, kit::grey500));
        right -= side + px(4);
    }
    if (selected) {
        const int side = px(21);
        const QRect badge(right - side, (height() - side) / 2, side, side);
        p.setPen(Qt::NoPen);
        p.setBrush(primary);
        p.drawEllipse(badge);
        QFont f = boldFont(this, dpText(12));
        p.setFont(f);
        p.setPen(kit::white);
        p.drawText(badge, Qt::AlignCenter, QString::number(m_quantity));
        right -= side + px(4);
    }
    // The badge left its smaller font and white pen on the painter, so both are set again for the
    // name.
    const QFont f = boldFont(this, categoryFont());
    p.setFont(f);
    p.setPen(kit::black);
    const QRect box(px(8), 0, right - px(8), height());
    p.drawText(box, Qt::AlignVCenter | Qt::AlignLeft, handpos::elidedLines(text(), f, box.width(), 2));
}

// ---- the panel ----

PortraitPosTakingOrderMenu::PortraitPosTakingOrderMenu(const PageContext& context, QWidget* parent)
    : Page(context, parent)
{
    setObjectName(QStringLiteral("PortraitPosTakingOrderMenu"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new PortraitPostTakingOrderOperations(context, this));

    m_pager = new QWidget(this);
    m_pager->setObjectName(QStringLiteral("PortraitPosTakingOrderMenuPager"));
    setKind(m_pager, "hhSurface");
    // The pager takes four ninths of the screen height: 400 on a screen 900 high.
    m_pager->setFixedHeight(qRound(kit::screenSize().height() * 4 / 9));
    // The two pages are plain children of the pager with no layout, so its resize events are what
    // give them their geometry.
    m_pager->installEventFilter(this);
    column->addWidget(m_pager);

    // Page 0: the menus.
    QBoxLayout* menuRows = nullptr;
    QWidget* menuBody = handpos::listBody(&menuRows, Qt::Vertical, {px(9), px(8), px(9), px(8)}, px(8));
    // The cast is unchecked and relies on the orientation passed to listBody; the horizontal chip
    // row below is cast to QHBoxLayout for the same reason. The row functions also rely on the
    // body ending in a stretch.
    m_menuRows = static_cast<QVBoxLayout*>(menuRows);
    m_menusPage = handpos::scrollArea(m_pager, QStringLiteral("PortraitPosTakingOrderMenuMenus"), menuBody);

    // Page 1: the category bar over the items.
    m_itemsPage = new QWidget(m_pager);
    m_itemsPage->setObjectName(QStringLiteral("PortraitPosTakingOrderMenuItemsPage"));
    auto* itemsColumn = new QVBoxLayout(m_itemsPage);
    itemsColumn->setContentsMargins(0, px(6), 0, 0);
    itemsColumn->setSpacing(px(6));
    auto* bar = new QWidget(m_itemsPage);
    bar->setObjectName(QStringLiteral("PortraitPosTakingOrderMenuCategories"));
    bar->setFixedHeight(px(40));
    auto* barRow = new QHBoxLayout(bar);
    barRow->setContentsMargins(px(9), 0, 0, 0);
    barRow->setSpacing(px(8));
    auto* back = new QPushButton(bar);
    back->setObjectName(QStringLiteral("PortraitPosTakingOrderMenuBack"));
    back->setFocusPolicy(Qt::NoFocus);
    back->setIcon(QIcon(icons::tinted(QStringLiteral("icons/chevron_left.svg"), px(16), kit::black)));
    setKind(back, "hhTextButton");
    setTextSize(back, categoryFont(), QFont::Bold);
    m_menuBack = back;
    connect(back, &QAbstractButton::clicked, this, [this] { onMenu(); });
    barRow->addWidget(back);
    QBoxLayout* chips = nullptr;
    QWidget* chipBody = handpos::listBody(&chips, Qt::Horizontal, {0, px(4), px(9), px(4)}, px(8));
    m_chipRow = static_cast<QHBoxLayout*>(chips);
    barRow->addWidget(
        handpos::scrollArea(bar, QStringLiteral("PortraitPosTakingOrderMenuChips"), chipBody, Qt::Horizontal), 1);
    itemsColumn->addWidget(bar);
    QBoxLayout* itemRows = nullptr;
    QWidget* itemBody = handpos::listBody(&itemRows, Qt::Vertical, {px(9), px(2), px(9), px(8)}, px(8));
    m_itemRows = static_cast<QVBoxLayout*>(itemRows);
    itemsColumn->addWidget(
        handpos::scrollArea(m_itemsPage, QStringLiteral("PortraitPosTakingOrderMenuItems"), itemBody), 1);

    m_animation = new QVariantAnimation(this);
    m_animation->setDuration(kPagerMs);
    // A cubic curve with control points (0.42, 0) and (1, 1), which starts slowly and speeds up.
    // The segment has to end at (1, 1) for the slide to reach its end value.
    QEasingCurve easeIn(QEasingCurve::BezierSpline);
    easeIn.addCubicBezierSegment(QPointF(0.42, 0), QPointF(1, 1), QPointF(1, 1));
    m_animation->setEasingCurve(easeIn);
    // Each animation step stores the offset before placing the pages, since placePages reads it
    // from the member.
    connect(m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        m_offset = v.toDouble();
        placePages();
    });

    watch(takingOrderProvider, [this](const OrderPtr&) { refreshBadges(); });
    // Comes last because it fills the rows and the back button created above.
    init();
}

// The language is read at each call, so a name is in the language that was current when its row
// was built.
QString PortraitPosTakingOrderMenu::nameOf(const QList<MenuName>& names) const
{
    return ItemNameUtil::languageChange(names, container().read(languageCodeProvider));
}

// Loads the menus and selects the first one. The pager is not moved: its offset starts at 1, so
// the panel opens on the first menu's items and not on the list of menus. Without a snapshot, or
// with no visible menu, the pages stay empty.
void PortraitPosTakingOrderMenu::init()
{
    const StoreSnapshotPtr store = container().read(storeSnapshotProvider);
    m_menus = store ? HandheldMenuFilters::visibleMenus(store->menus()) : QList<MenuPtr>{};
    m_menuIndex = 0;
    buildMenus();
    setCategories(m_menus.isEmpty() ? QList<MenuMenuCategoryPtr>{}
                                    : HandheldMenuFilters::visibleCategories(*m_menus.first()));
}

// Callers set m_menuIndex first: the bar takes the menu's name from it and the item cards take the
// menu's id. The lists and the category index are replaced before either build function runs, as
// both read them.
void PortraitPosTakingOrderMenu::setCategories(QList<MenuMenuCategoryPtr> categories)
{
    // The category effect: a new list starts on its first category.
    m_categories = std::move(categories);
    m_categoryIndex = 0;
    m_items =
        m_categories.isEmpty() ? QList<MenuMenuItemPtr>{} : HandheldMenuFilters::visibleItems(*m_categories.first());
    buildCategoryBar();
    buildItems();
}

namespace {

// Deletes widgets at once rather than later, so it must not run on the row that holds the button
// whose click is being handled. The handlers respect this: a menu tap clears the chips and the
// items, and a category tap clears just the items.
void clearRows(QBoxLayout* rows)
{
    // Keeps the closing stretch.
    while (rows->count() > 1) {
        QLayoutItem* item = rows->takeAt(0);
        // A layout does not own the widgets in it, so deleting the row alone would leave its cards
        // on the page. They are taken out and deleted one by one; for a stretch, widget() is null
        // and deleting that does nothing.
        if (QLayout* l = item->layout()) {
            while (QLayoutItem* inner = l->takeAt(0)) {
                delete inner->widget();
                delete inner;
            }
        }
        delete item->widget();
        delete item;
    }
}

}  // namespace

void PortraitPosTakingOrderMenu::buildMenus()
{
    clearRows(m_menuRows);
    // Two buttons to a row: five menus give the rows 0-1, 2-3 and 4.
    for (int i = 0; i < m_menus.size(); i += 2) {
        auto* row = new QHBoxLayout;
        row->setSpacing(px(8));
        for (int j = i; j < std::min<int>(i + 2, m_menus.size()); ++j) {
            // Created without a parent; Qt gives the button one when its row is inserted into the
            // page's layout.
            auto* button = new MenuButton(nameOf(m_menus[j]->nameList), nullptr);
            button->setObjectName(QStringLiteral("PortraitPosTakingOrderMenuButton-") + QString::number(j));
            // The index stays valid because m_menus is assigned in init alone, which rebuilds
            // these buttons right after.
            connect(button, &QAbstractButton::clicked, this, [this, j] { menusOnSelected(j); });
            row->addWidget(button);
        }
        // Takes up the spare width, so a single button in the last row stays on the left.
        row->addStretch(1);
        // Inserts before the closing stretch, which keeps the rows in order and packed at the top.
        m_menuRows->insertLayout(m_menuRows->count() - 1, row);
    }
}

void PortraitPosTakingOrderMenu::buildCategoryBar()
{
    // With no menus the index is 0 and the size is 0, so the test fails and the button is left
    // without text.
    m_menuBack->setText(m_menuIndex < m_menus.size() ? nameOf(m_menus[m_menuIndex]->nameList) : QString());
    clearRows(m_chipRow);
    const int language = container().read(languageCodeProvider);
    for (int i = 0; i < m_categories.size(); ++i) {
        const auto& link = m_categories[i];
        auto* chip = new CategoryChip(
            ItemNameUtil::languageChange(link->menuCategory->nameList.value_or(QList<MenuCategoryName>{}), language),
            nullptr);
        chip->setObjectName(QStringLiteral("PortraitPosTakingOrderMenuCategory-") + QString::number(i));
        chip->setChecked(i == m_categoryIndex);
        connect(chip, &QAbstractButton::clicked, this, [this, i] { categoryOnSelected(i); });
        m_chipRow->insertWidget(m_chipRow->count() - 1, chip);
    }
}

void PortraitPosTakingOrderMenu::buildItems()
{
    clearRows(m_itemRows);
    // clearRows has just deleted these cards, so the pointers must go before refreshBadges walks
    // the list again.
    m_cards.clear();
    const int menuId = m_menuIndex < m_menus.size() ? m_menus[m_menuIndex]->id.value_or(0) : 0;
    const StoreSnapshotPtr store = container().read(storeSnapshotProvider);
    const int language = container().read(languageCodeProvider);
    for (int i = 0; i < m_items.size(); i += 2) {
        auto* row = new QHBoxLayout;
        row->setSpacing(px(8));
        for (int j = i; j < std::min<int>(i + 2, m_items.size()); ++j) {
            const MenuMenuItemPtr& rowItem = m_items[j];
            auto* card = new PortraitPosTakingOrderMenuItemCard(
                rowItem, menuId, ItemNameUtil::languageChange(rowItem->menuItem->nameList, language), nullptr);
            connect(card, &QAbstractButton::clicked, this, [this, card] {
                // The card stays clickable when sold out, so the tap is stopped here, before the
                // flow starts.
                if (card->row()->menuItem->isSoldOut.value_or(false)) return;
                // The row and the menu id are captured by value, so the task does not need the
                // card, which another category may delete while the flow is still waiting.
                run([this, row = card->row(), menuId = card->menuId()] { return itemOnSelected(row, menuId); }, {}, {},
                    {.what = QStringLiteral("add item")});
            });
            m_cards << card;
            row->addWidget(card);
        }
        row->addStretch(1);
        m_itemRows->insertLayout(m_itemRows->count() - 1, row);
    }
    Q_UNUSED(store);
    // New cards start at quantity 0, so the badges are filled in from the order at once.
    refreshBadges();
}

// Adds up lines of the same item, whatever their options, and skips those already sent. Lines of 2
// and 1 unsent plus 3 sent for item 7 give 7 -> 3. Any status other than "sent", an empty one
// included, counts as unsent.
QHash<int, int> PortraitPosTakingOrderMenu::unsentQuantities(const Order& order)
{
    QHash<int, int> out;
    for (const OrderDetail& line : order.getDetails())
        if (line.sendStatus != QLatin1String("sent")) out[line.menuItemID] += line.quantity;
    return out;
}

void PortraitPosTakingOrderMenu::refreshBadges()
{
    const OrderPtr order = container().read(takingOrderProvider);
    const QHash<int, int> quantities = order ? unsentQuantities(*order) : QHash<int, int>{};
    // An item missing from the map gets 0, which clears its badge after a send or when there is no
    // order.
    for (auto* card : m_cards) card->setQuantity(quantities.value(card->row()->menuItemId.value_or(0), 0));
}

// An index out of range is ignored. Choosing the menu that is already selected still goes back to
// its first category, because setCategories resets it.
void PortraitPosTakingOrderMenu::menusOnSelected(int index)
{
    if (index < 0 || index >= m_menus.size()) return;
    m_menuIndex = index;
    setCategories(HandheldMenuFilters::visibleCategories(*m_menus[index]));
    movePager(1);
}

// Updates the chips in place instead of rebuilding the bar: the call comes from a chip's click,
// and a rebuild would delete that chip while it is still handling the event. It also keeps the
// bar's scroll position.
void PortraitPosTakingOrderMenu::categoryOnSelected(int index)
{
    if (index < 0 || index >= m_categories.size()) return;
    m_categoryIndex = index;
    m_items = HandheldMenuFilters::visibleItems(*m_categories[index]);
    // The count includes the closing stretch, whose widget() is null; the cast then yields null
    // and it is skipped. setChecked does not emit clicked, so this does not call back into the
    // handler.
    for (int i = 0; i < m_chipRow->count(); ++i)
        if (auto* chip = qobject_cast<QAbstractButton*>(m_chipRow->itemAt(i)->widget())) chip->setChecked(i == index);
    buildItems();
    container().notifier(selectedOrderItemsProvider)->clearSelection();
}

// Slides back without touching the selection, so the categories and items stay built behind the
// menus page.
void PortraitPosTakingOrderMenu::onMenu()
{
    movePager(0);
}

bool PortraitPosTakingOrderMenu::isAnimating() const
{
    return m_animation->state() == QAbstractAnimation::Running;
}

// The page number changes at once, so during a slide pagerPage() already gives the target. The
// slide starts from the current offset: going back at 0.4 runs from 0.4 to 0 with no jump, though
// still over the full duration.
void PortraitPosTakingOrderMenu::movePager(int page)
{
    m_page = page;
    m_animation->stop();
    m_animation->setStartValue(m_offset);
    m_animation->setEndValue(double(page));
    m_animation->start();
}

// Lays the pages side by side and shifts them by the offset. For a pager 360 wide, an offset of
// 0.25 gives a shift of 90, with the menus at -90 and the items at 270; at 1 the menus are at -360
// and the items at 0.
void PortraitPosTakingOrderMenu::placePages()
{
    const int width = m_pager->width();
    const int height = m_pager->height();
    const int shift = qRound(m_offset * width);
    m_menusPage->setGeometry(-shift, 0, width, height);
    m_itemsPage->setGeometry(width - shift, 0, width, height);
}

bool PortraitPosTakingOrderMenu::eventFilter(QObject* watched, QEvent* event)
{
    // Places the pages again with the current offset, so a resize during a slide keeps its
    // position. The event is not consumed and goes on to the base class.
    if (watched == m_pager && event->type() == QEvent::Resize) placePages();
    return Page::eventFilter(watched, event);
}

// The prompts and the flow are locals of the coroutine, so both live in its frame until the flow
// ends. The prompts are declared first and so destroyed last, which keeps them valid for the flow
// that uses them.
QCoro::Task<> PortraitPosTakingOrderMenu::itemOnSelected(MenuMenuItemPtr row, int menuId)
{
    HandheldAddItemPrompts prompts(context(), menuId);
    AddItemFlow flow(container(), heldTakingOrder(container()), prompts, this, AddItemRoad::handheld());
    auto adding = flow.run(std::move(row));
    co_await guarded(adding);
}
