/*
 * Shows the payment page's row of order actions and runs the one tapped. A click starts
 * _actionButtonOnClicked, which picks the matching coroutine and waits for it under a guard tied
 * to the panel. The handlers share a pattern: ask for the staff permission where one applies, read
 * the held order, test whether the action is allowed, open a dialog if input is needed, then
 * change the order through the takingOrderProvider notifier. The panel keeps no copy of the order,
 * so each handler reads it afresh.
 */
#include "ui/general/portrait_pos/pages/payment_page/payment_action_panel.h"

#include <algorithm>
#include <exception>

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QStyle>

#include "constants/order_status.h"
#include "local_storage/local_storage.h"
#include "models/general/terminal/handpos_setting.h"
#include "platform/run_for.h"
#include "providers/taking_order.h"
#include "services/http/api_service/party_api/party_api.h"
#include "services/http/client/http_client.h"
#include "services/print_service/print_service.h"
#include "ui/general/portrait_pos/pages/payment_page/payment_entry_dialogs.h"
#include "ui/general/portrait_pos/widgets/handpos_discount_popups.h"
#include "ui/general/portrait_pos/widgets/handpos_look.h"
#include "ui/general/portrait_pos/widgets/pin_gate.h"
#include "ui/kit/cached_picture.h"
#include "ui/kit/guarded.h"
#include "ui/kit/palette.h"
#include "ui/kit/style.h"
#include "ui/shared_widgets/notice_dialogs.h"
#include "ui/shared_widgets/payment_scroll_box.h"
#include "ui/shell/overlay_host.h"
#include "ui/shell/router.h"
#include "utils/bounded_text.h"
#include "utils/log_service.h"
#include "utils/translator.h"

using handpos::dpText;
using handpos::px;

namespace {

const QString kAlreadyPaid = QStringLiteral("Order already paid. Reopen to continue.");

// False for a null order as well, so callers that test this first may dereference the pointer
// afterwards.
bool isOpen(const OrderPtr& order)
{
    return order && orderStatusOf(*order) == OrderStatus::Open;
}

}  // namespace

// ---- the button ----

PaymentActionPanelButton::PaymentActionPanelButton(ActionType action, QWidget* parent)
    : QAbstractButton(parent), m_action(action)
{
    setObjectName(QStringLiteral("PaymentActionPanelButton-") + PaymentActionPanel::nameOf(action));
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
    setFixedSize(sizeHint());
}

QSize PaymentActionPanelButton::sizeHint() const
{
    return {px(85), px(40)};
}

// The picture's key holds all that changes its look: size, pixel ratio, font and text. Anything
// new that affects the drawing has to join the key, or an outdated picture would be shown. A
// change of language needs no clearing, since the new text makes a new key.
void PaymentActionPanelButton::paintEvent(QPaintEvent*)
{
    QFont f = font();
    f.setBold(true);
    f.setPixelSize(handpos::sp(dpText(11)));
    const qreal ratio = devicePixelRatioF();
    // Drawn once per size and text and kept: the rounded outline and the wrapped text are the
    // costly part, and the row is the same on every payment.
    const QString key =
        QStringLiteral("PaymentActionPanelButton|%1x%2|%3|%4|").arg(width()).arg(height()).arg(ratio).arg(f.key()) +
        text();
    const QPixmap picture = kit::cachedPicture(key, size(), ratio, [&](QPainter& p) {
        // The row stands on the page's own white: drawn on it, the outline's soft edge is the
        // same as drawn in place.
        p.fillRect(rect(), kit::white);
        p.setRenderHint(QPainter::Antialiasing);
        // A light edge.
        p.setPen(QPen(kit::grey300, 1));
        p.setBrush(kit::white);
        // The half-unit inset puts the middle of the 1-wide pen inside the edge, so the outline is
        // not cut off at the widget's border.
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), px(8), px(8));
        p.setFont(f);
        p.setPen(kit::black);
        p.drawText(rect().adjusted(px(4), 0, -px(4), 0), Qt::AlignCenter | Qt::TextWordWrap, text());
    });
    QPainter(this).drawPixmap(0, 0, picture);
}

// ---- the panel ----

QList<ActionType> PaymentActionPanel::offered()
{
    // The order here is the order of the buttons in the row.
    return {ActionType::print,     ActionType::split,     ActionType::discount,
            ActionType::surcharge, ActionType::taxExempt, ActionType::promoCode};
}

QString PaymentActionPanel::nameOf(ActionType action)
{
    // These names serve both as translation keys in retranslate() and as the end of the buttons'
    // object names, so changing one affects both.
    switch (action) {
        case ActionType::viewAll:
            return QStringLiteral("viewAll");
        case ActionType::print:
            return QStringLiteral("print");
        case ActionType::split:
            return QStringLiteral("split");
        case ActionType::undoSplit:
            return QStringLiteral("undoSplit");
        case ActionType::discount:
            return QStringLiteral("discount");
        case ActionType::surcharge:
            return QStringLiteral("surcharge");
        case ActionType::taxExempt:
            return QStringLiteral("taxExempt");
        case ActionType::promoCode:
            return QStringLiteral("promoCode");
    }
    return {};
}

PaymentActionPanel::PaymentActionPanel(PageContext context, QWidget* parent) : QWidget(parent), m_context(context)
{
    setObjectName(QStringLiteral("PaymentActionPanel"));
    auto* row = new QHBoxLayout;
    auto* content = new QWidget;
    setKind(content, "transparent");
    content->setLayout(row);
    // Six buttons of 85, five gaps of 4 and side margins of 12 and 20 need 562 design units in
    // all.
    row->setContentsMargins(px(12), px(6), px(20), px(6));
    row->setSpacing(px(4));
    for (const ActionType action : offered()) {
        auto* button = new PaymentActionPanelButton(action, content);
        connect(button, &QAbstractButton::clicked, this, [this, action] {
            runFor(this, [this, action] { return _actionButtonOnClicked(action); }, {}, {},
                   {.what = QStringLiteral("payment action")});
        });
        m_buttons.append(button);
        row->addWidget(button);
    }
    row->addStretch(1);
    // Six buttons are wider than a handheld: a finger pans the row, buttons and all.
    auto* area = new PaymentScrollBox(Qt::Horizontal, this, false);
    area->setObjectName(QStringLiteral("PaymentActionPanelRow"));
    area->setDragOverChildren(true);
    area->setWidget(content);
    auto* column = new QVBoxLayout(this);
    // The one pixel on top is left free for the line that paintEvent draws there.
    column->setContentsMargins(0, 1, 0, 0);
    column->setSpacing(0);
    column->addWidget(area);
    // Adds up the button height of 40, the row's top and bottom margins of 6 each, and the pixel
    // for the line.
    setFixedHeight(px(40) + px(12) + 1);
    // The buttons are created without text; this gives them their first captions.
    retranslate();
}

void PaymentActionPanel::retranslate()
{
    for (auto* button : m_buttons) button->setText(Translator::tr(nameOf(button->action())));
}

void PaymentActionPanel::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // Qt sends this event to widgets when a translator is installed or removed, so the captions
    // follow a switch of language while the panel is showing.
    if (event->type() == QEvent::LanguageChange) retranslate();
}

void PaymentActionPanel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(QRect(0, 0, width(), 1), handpos::withOpacity(kit::grey500, 0.5));
}

// Resolves to whether the permission was granted. With `skipPopup` set, the check is made without
// asking for a PIN.
QCoro::Task<bool> PaymentActionPanel::allowed(StaffPermission permission, bool skipPopup)
{
    auto checking = handpos::checkPermission(m_context, {permission}, skipPopup);
    const bool granted = co_await guardedBy(this, checking);
    co_return granted;
}

QCoro::Task<> PaymentActionPanel::_actionButtonOnClicked(ActionType action)
{
    // Holds the one task picked below. A QCoro task starts running as soon as it is created, so
    // the handler is already under way inside the switch, and the wait at the end follows it to
    // its finish.
    std::optional<QCoro::Task<>> work;
    switch (action) {
        case ActionType::print:
            work.emplace(print());
            break;
        case ActionType::split:
            work.emplace(split());
            break;
        case ActionType::discount:
            work.emplace(_discountDialog());
            break;
        case ActionType::surcharge:
            work.emplace(_surchargeDialog());
            break;
        case ActionType::taxExempt:
            work.emplace(_taxExemptDialog());
            break;
        case ActionType::promoCode:
            work.emplace(_promoCodeDialog());
            break;
        // Neither is in offered(), so no button of this row leads here; they leave `work` empty
        // and nothing happens.
        case ActionType::viewAll:
        case ActionType::undoSplit:
            break;
    }
    if (!work) co_return;
    co_await guardedBy(this, *work);
}

// True means the action may go on. A single recorded payment, even one that covers part of the
// order, shows the message and gives false.
bool PaymentActionPanel::_partialPayCheck(const Order& order)
{
    if (order.paymentList.isEmpty()) return true;
    m_context.overlays->showMessage(kAlreadyPaid, ToastPosition::Center);
    return false;
}

// Prints the check, sending unsent lines first if staff agree. An order printed before needs the
// reprint permission, and that is settled before the question about unsent lines comes up. The
// party service is told of the check only when every line has been sent.
QCoro::Task<> PaymentActionPanel::print()
{
    const OrderPtr order = m_context.container->read(takingOrderProvider);
    if (!order) co_return;
    if (order->printCount > 0) {
        auto asking = allowed(StaffPermission::reprint);
        if (!co_await guardedBy(this, asking)) co_return;
    }
    if (!order->areItemsSent()) {
        auto prompting = NoticeDialog::show(m_context, Translator::tr(QStringLiteral("promptCheckParty")),
                                            QStringLiteral("No"), QStringLiteral("Yes"));
        const std::optional<bool> yes = co_await guardedBy(this, prompting);
        // A prompt closed without an answer counts as No. The order is then printed as it stands
        // if the permission is there, and the method ends without telling the party service.
        if (!yes || !*yes) {
            // Only the signed-in member is tested: no PIN is asked for.
            auto asking = allowed(StaffPermission::printUnsentReceipt, true);
            if (co_await guardedBy(this, asking)) detachTask(PrintService::printOrder(*order), "handheld check print");
            co_return;
        }
        // Declared outside the try so that it stays null when sending throws; the test below then
        // stops before anything is printed.
        OrderPtr sent;
        try {
            auto sending = m_context.container->notifier(takingOrderProvider)->sendNew();
            sent = co_await guardedBy(this, sending);
        } catch (const std::exception& e) {
            LogService::error(QStringLiteral("Unsent lines not sent before the check: ") + exceptionText(e));
        }
        if (!sent) co_return;
        // Sending can succeed and still leave lines unsent, so the returned order is tested again.
        // In that case the check is printed only if the terminal's setting asks for it.
        const bool allSent = sent->areItemsSent();
        if (allSent || LocalStorage::handposSetting().printCheckAfterSendToKitchen) {
            // Prints the order that sendNew returned; `order` still describes the state before
            // sending.
            auto printing = PrintService::printOrder(*sent);
            co_await guardedBy(this, printing);
        }
        if (!allSent) co_return;
    } else {
        auto printing = PrintService::printOrder(*order);
        co_await guardedBy(this, printing);
    }
    // Its answer changes nothing here.
    auto telling = PartyApi().checkRequested();
    const bool told = co_await guardedBy(this, telling);
    Q_UNUSED(told);
}

QCoro::Task<> PaymentActionPanel::split()
{
    auto asking = allowed(StaffPermission::splitOrder);
    if (!co_await guardedBy(this, asking)) co_return;
    // Read after the permission answer, since the order may have changed while staff were entering
    // a PIN.
    const OrderPtr order = m_context.container->read(takingOrderProvider);
    // With no order, or a paid one, nothing opens and no message is shown.
    if (order && !orderPaid(*order)) m_context.router->push(QStringLiteral("/split-check"));
}

QCoro::Task<> PaymentActionPanel::_discountDialog()
{
    // Not a coroutine itself: it passes on the task of orderAdjustment, which the caller then
    // waits for.
    return orderAdjustment(true);
}

QCoro::Task<> PaymentActionPanel::_surchargeDialog()
{
    return orderAdjustment(false);
}

// The shared path of discount and surcharge: permission, state of the order, popup, then the
// change. `discount` selects the permission, the popup and the notifier call, and the rest is the
// same for both.
QCoro::Task<> PaymentActionPanel::orderAdjustment(bool discount)
{
    auto asking = allowed(discount ? StaffPermission::discountAll : StaffPermission::surcharge);
    if (!co_await guardedBy(this, asking)) co_return;
    const OrderPtr order = m_context.container->read(takingOrderProvider);
    // A recorded payment stops a discount, not a surcharge.
    if (!isOpen(order) || (discount && !_partialPayCheck(*order))) co_return;
    auto choosing = discount ? HandposDiscountPopup::show(m_context) : HandposSurchargePopup::show(m_context);
    const std::optional<DiscountSurcharge> chosen = co_await guardedBy(this, choosing);
    if (!chosen) co_return;
    auto orders = m_context.container->notifier(takingOrderProvider);
    // A choice that carries no rate is applied as 0.
    const double rate = chosen->rate.value_or(0);
    auto applying = discount ? orders->discountOrder(chosen->name, chosen->type, rate)
                             : orders->surcharge(chosen->name, chosen->type, rate);
    co_await guardedBy(this, applying);
}

// Works as a switch: an order that already has an exemption number loses it at once, with no
// dialog, and one without a number asks for it.
QCoro::Task<> PaymentActionPanel::_taxExemptDialog()
{
    auto asking = allowed(StaffPermission::taxExempt);
    if (!co_await guardedBy(this, asking)) co_return;
    const OrderPtr order = m_context.container->read(takingOrderProvider);
    if (!isOpen(order)) co_return;
    auto orders = m_context.container->notifier(takingOrderProvider);
    // A missing number and an empty one are treated alike, both as not exempt.
    if (!order->taxExemptID.value_or(QString()).isEmpty()) {
        auto clearing = orders->setTaxExemptID(QString());
        co_await guardedBy(this, clearing);
        co_return;
    }
    auto* dialog = new TaxExemptView(m_context);
    auto entering = dialog->ask();
    const std::optional<QString> taxId = co_await guardedBy(this, entering);
    // Cancelling the dialog leaves the order as it was.
    if (!taxId) co_return;
    // Not waited for: the order redraws when the answer comes.
    const QString typed = *taxId;
    // The lambda captures `orders` and `typed` by value because this coroutine ends right after
    // starting it.
    runFor(this, [orders, typed] { return orders->setTaxExemptID(typed); }, {}, {},
           {.what = QStringLiteral("tax exemption")});
}

QCoro::Task<> PaymentActionPanel::_promoCodeDialog()
{
    const OrderPtr order = m_context.container->read(takingOrderProvider);
    // The order of the tests matters: isOpen turns away a null order before it is dereferenced.
    // Unlike the other handlers, this one asks for no staff permission.
    if (!isOpen(order) || !_partialPayCheck(*order)) co_return;
    auto* dialog = new PaymentActionPanelPromoCode(m_context);
    auto entering = dialog->ask();
    const std::optional<QString> code = co_await guardedBy(this, entering);
    // No answer and an empty answer differ: the first means cancelled and changes nothing, the
    // second removes the code already on the order.
    if (!code) co_return;
    auto orders = m_context.container->notifier(takingOrderProvider);
    if (code->isEmpty()) {
        auto removing = orders->removePromotionCode();
        co_await guardedBy(this, removing);
        co_return;
    }
    // Assumes success; a refusal replaces the text in the catch, so exactly one message is shown
    // either way.
    QString message = QStringLiteral("Promotion code applied");
    try {
        // The order server's own message when it refuses the code.
        auto applying = orders->setPromotionCode(*code, true);
        co_await guardedBy(this, applying);
    } catch (const std::exception& e) {
        message = exceptionText(e);
    }
    m_context.overlays->showMessage(message);
}
