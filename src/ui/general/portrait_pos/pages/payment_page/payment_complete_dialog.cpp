/*
 * Puts the result of a tender on screen and carries the pressed button to the order's completion.
 * The constructor lays out four amount rows, adds the buttons that buttonsFor picks, starts the
 * kitchen send and watches the held order, so that refresh rewrites the amounts on each change.
 * The buttons are picked once from the invoices passed in, and later order changes don't alter
 * them. A press runs finishWith, which admits one run at a time through m_busy and then either
 * calls the next-invoice callback or awaits completing. The dialog closes only after that await,
 * and stays open when the completion stops short.
 */
#include "ui/general/portrait_pos/pages/payment_page/payment_complete_dialog.h"

#include <algorithm>

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "constants/order_status.h"
#include "models/orvo/data/data.h"
#include "platform/run_for.h"
#include "providers/held_orders.h"
#include "providers/shared_state_providers.h"
#include "providers/taking_order.h"
#include "services/flows/order_completion.h"
#include "services/orvo/store_snapshot_provider.h"
#include "ui/general/portrait_pos/widgets/handpos_look.h"
#include "ui/kit/guarded.h"
#include "ui/kit/palette.h"
#include "ui/kit/scale.h"
#include "ui/kit/theme.h"
#include "ui/shared_widgets/buttons.h"
#include "utils/math_utils.h"
#include "utils/translator.h"

using handpos::dpText;
using handpos::px;

namespace {

// True for an empty list too, because all_of finds nothing that differs: with no invoices,
// buttonsFor treats the party as fully paid.
bool every(const QList<SimpleOrder>& invoices, OrderStatus status)
{
    return std::all_of(invoices.begin(), invoices.end(),
                       [status](const SimpleOrder& o) { return orderStatusOf(o) == status; });
}

}  // namespace

// The paid buttons need every invoice paid, while a single open one is enough for "nextPayment".
// Two paid invoices with the setting unset give print, dontClearTable, clearTable and done; with
// the setting true, print and done; with it false, print, dontClearTable and clearTable. One paid
// and one open give print and nextPayment.
QStringList PaymentPagePaymentCompleteDialog::buttonsFor(const QList<SimpleOrder>& invoices,
                                                         std::optional<bool> autoCleanTable, bool noReceipt)
{
    QStringList buttons;
    if (!noReceipt) buttons << QStringLiteral("print");
    const bool allPaid = every(invoices, OrderStatus::Paid);
    // An unset optional differs from both true and false, so it passes this test and the next one.
    // Testing the plain value instead would make unset behave like false.
    if (allPaid && autoCleanTable != true) buttons << QStringLiteral("dontClearTable") << QStringLiteral("clearTable");
    if (allPaid && autoCleanTable != false) buttons << QStringLiteral("done");
    const bool anyOpen = std::any_of(invoices.begin(), invoices.end(),
                                     [](const SimpleOrder& o) { return orderStatusOf(o) == OrderStatus::Open; });
    if (anyOpen) buttons << QStringLiteral("nextPayment");
    return buttons;
}

QString PaymentPagePaymentCompleteDialog::paymentTypeText(const Order& order)
{
    if (order.paymentList.isEmpty()) return QStringLiteral("Free");
    QString type = order.paymentList.last().paymentType;
    // Only the first letter changes, so "cash" becomes "Cash". An empty type has no first letter
    // to index and is returned empty.
    if (!type.isEmpty()) type[0] = type[0].toUpper();
    return type;
}

PaymentPagePaymentCompleteDialog::PaymentPagePaymentCompleteDialog(const PageContext& context,
                                                                   QList<SimpleOrder> invoices,
                                                                   std::function<QCoro::Task<>()> showNextOpenInvoice)
    : OverlayOf(context), m_invoices(std::move(invoices)), m_showNextOpenInvoice(std::move(showNextOpenInvoice))
{
    setObjectName(QStringLiteral("PaymentPagePaymentCompleteDialog"));
    // A tap outside doesn't close the dialog, so the way on is chosen by a button and goes through
    // finishWith.
    setDismissible(false);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(px(20), px(20), px(20), px(20));
    column->setSpacing(px(10));
    // Adds a title and a right-aligned value on one line and returns the value label for refresh
    // to fill. The divider goes in before every row but the first, which finds the column still
    // empty.
    auto row = [this, column](const char* key, const QString& name, double size, int weight, const char* kind) {
        if (column->count() > 0) column->addWidget(handpos::divider(this));
        auto* line = new QHBoxLayout;
        auto* title = handpos::label(this, name + QStringLiteral("Label"), size, weight, kind);
        title->setText(Translator::tr(QString::fromLatin1(key)));
        auto* value = handpos::label(this, name, size, weight, kind);
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        line->addWidget(title, 1);
        line->addWidget(value);
        column->addLayout(line);
        return value;
    };
    m_total = row("total", QStringLiteral("PaymentCompleteTotal"), dpText(18), QFont::Normal, "hhText");
    m_paid = row("paid", QStringLiteral("PaymentCompletePaid"), dpText(18), QFont::Normal, "hhText");
    m_type = row("paymentType", QStringLiteral("PaymentCompleteType"), dpText(18), QFont::Normal, "hhText");
    m_change = row("change", QStringLiteral("PaymentCompleteChange"), dpText(22), QFont::Bold, "hhDarkText");
    column->addSpacing(px(24));

    const StoreSnapshotPtr store = context.container->read(storeSnapshotProvider);
    const auto data = store ? store->data() : nullptr;
    // Stays unset when the snapshot, its data or the setting is absent; buttonsFor then offers
    // both the clearing choice and done.
    const std::optional<bool> autoClean =
        data && data->posOtherSetting ? data->posOtherSetting->autoCleanTable : std::optional<bool>();
    const bool noReceipt = context.container->read(isNoReceiptProvider).value_or(false);
    // Two to a row: four labels do not fit side by side.
    auto* buttons = new QGridLayout;
    buttons->setSpacing(px(8));
    int placed = 0;
    for (const QString& name : buttonsFor(m_invoices, autoClean, noReceipt)) {
        ButtonOptions o;
        o.label = Translator::tr(name);
        o.height = px(56);
        o.radius = px(12);
        o.fontSize = dpText(14);
        o.fontWeight = QFont::Bold;
        const bool print = name == QLatin1String("print");
        o.color = print ? kit::white : currentTheme().primary;
        o.textColor = print ? currentTheme().primary : kit::white;
        // The name is captured by value because the loop's reference is gone by the time the
        // button is pressed.
        o.action = [this, name] { run([this, name] { return finishWith(name); }, {}, {}, {.what = name}); };
        auto* b = new Button(o, this);
        b->setObjectName(QStringLiteral("PaymentComplete-") + name);
        // Fills row by row: the third button has placed 2, which gives row 1, column 0.
        buttons->addWidget(b, placed / 2, placed % 2);
        ++placed;
    }
    buttons->setColumnStretch(0, 1);
    buttons->setColumnStretch(1, 1);
    column->addLayout(buttons);

    // Lines not yet sent go to the kitchen now; the rows follow the order as it comes back.
    const std::shared_ptr<HeldOrder> held = heldTakingOrder(container());
    // The lambda keeps its own share of the held order and doesn't use the dialog, so the send
    // doesn't depend on the dialog staying open.
    run([held] { return held->sendToKitchen(HeldOrder::KitchenSend::NewLines); }, {}, {},
        {.what = QStringLiteral("send new lines")});
    watch(takingOrderProvider, [this](const OrderPtr&) { refresh(); });
    // Fills the rows at once, without waiting for the order's next change.
    refresh();
}

void PaymentPagePaymentCompleteDialog::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(kit::white);
    p.drawRoundedRect(QRectF(rect()), px(16), px(16));
}

QSize PaymentPagePaymentCompleteDialog::sizeHint() const
{
    // Leaves a margin of px(16) on either side and never drops below 1: a screen 360 wide with
    // px(16) equal to 16 gives 328.
    return sizeForWidth(std::max(1, qRound(kit::screenSize().width()) - 2 * px(16)));
}

void PaymentPagePaymentCompleteDialog::refresh()
{
    const OrderPtr order = container().read(takingOrderProvider);
    // With no held order the rows keep the last amounts shown instead of going blank.
    if (!order) return;
    m_total->setText(MathUtils::currencyFormat(order->totalAmount));
    m_paid->setText(MathUtils::currencyFormat(order->paidAmount));
    m_type->setText(paymentTypeText(*order));
    m_change->setText(MathUtils::currencyFormat(order->changeAmount));
}

// The button name is taken by value so that the coroutine owns it across its awaits. A press
// during a running one returns at the first test, before the mark exists, and so can't free the
// buttons early.
QCoro::Task<> PaymentPagePaymentCompleteDialog::finishWith(QString button)
{
    if (m_busy) co_return;
    m_busy = true;
    // However the run ends (a step that throws, the dialog going), the buttons answer again.
    const BusyMark mark{this};
    // Kept in a local because it is used after finish or answer has ended the dialog.
    auto noReceipt = container().notifier(isNoReceiptProvider);
    if (button == QLatin1String("nextPayment")) {
        if (m_showNextOpenInvoice) {
            auto next = m_showNextOpenInvoice();
            co_await guarded(next);
        }
        // The callback may already have ended the dialog while it was awaited; finish is called
        // only if it hasn't.
        if (!isFinished()) finish();
        noReceipt->setState(false);
        co_return;
    }
    const bool print = button == QLatin1String("print");
    // "dontClearTable" matches neither flag, so it completes the order without a print and without
    // clearing. "print" sets only the first flag, "clearTable" and "done" only the second.
    const bool clear = button == QLatin1String("clearTable") || button == QLatin1String("done");
    // A print or unlock that fails is logged by the completion; the order is let go either way.
    auto running = completing(print, clear);
    const OrderCompletion::Result result = co_await guarded(running);
    // Any other outcome leaves the dialog open with no answer; the mark then frees the buttons and
    // the press can be repeated.
    if (result.next != OrderCompletion::Next::Complete && result.next != OrderCompletion::Next::Released) co_return;
    answer(result.route);
    // The print button is offered only when this flag was false at construction, so that path has
    // nothing to reset. The other ways clear it for the next payment.
    if (!print) noReceipt->setState(false);
}

QCoro::Task<OrderCompletion::Result> PaymentPagePaymentCompleteDialog::completing(bool print, bool clearTable)
{
    // The presence test captures this guarded pointer and not the dialog, so the completion can
    // still ask it after the dialog has gone. It turns false once the container is destroyed.
    QPointer<ProviderContainer> window(&container());
    OrderCompletion::Screen screen;
    screen.present = [window] { return !window.isNull(); };
    auto completion = container().read(orderCompletionProvider);
    auto running = completion->complete(window, heldTakingOrder(container()),
                                        OrderCompletion::Steps::handheld(print, clearTable), screen);
    co_return co_await running;  // unguarded: no this after the await; the completion watches its window itself and the
                                 // caller awaits it guarded
}
