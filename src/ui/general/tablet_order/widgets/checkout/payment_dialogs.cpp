/*
 * Builds the cards and text helpers that close a table-side payment, and runs the cash settlement
 * that chooses between them. CountdownCard owns the column, the OK button and a one-second timer;
 * a subclass fills the column and adds the button row last. The timer, OK and the print button end
 * in close(), which lets the closing action run once. settleInCash() pays first, then opens Cash
 * or CreditCardPageChange2Cash with an action that replaces the route stack, and the second card
 * can run printUnpaid() on the way. Those two coroutines belong to no widget, so they hold the
 * container in a QPointer and test it after a wait before using it again.
 */
#include "ui/general/tablet_order/widgets/checkout/payment_dialogs.h"

#include <nlohmann/json.hpp>

#include <QBoxLayout>
#include <QPainter>

#include "extensions/cents.h"
#include "models/orvo/data/data.h"
#include "providers/event_clock.h"
#include "services/flows/self_order_card.h"
#include "services/orvo/lock_service.h"
#include "services/orvo/order_service.h"
#include "services/orvo/payment_service.h"
#include "services/orvo/printer_service.h"
#include "services/orvo/store_snapshot_provider.h"
#include "ui/kit/debounce.h"
#include "ui/kit/icons.h"
#include "ui/kit/page.h"
#include "ui/kit/palette.h"
#include "ui/kit/scale.h"
#include "ui/kit/style.h"
#include "ui/kit/theme.h"
#include "ui/kit/ui_clock.h"
#include "ui/shared_widgets/buttons.h"
#include "ui/shared_widgets/status_alerts.h"
#include "ui/shell/overlay_host.h"
#include "ui/shell/router.h"
#include "utils/assets.h"
#include "utils/log_service.h"
#include "utils/math_utils.h"
#include "utils/translator.h"

namespace {

constexpr int kCashGlyph = 0xF36B;
constexpr int kDebounceMs = 300;

QLabel* picture(QWidget* parent, const QPixmap& pixmap)
{
    auto* label = new QLabel(parent);
    label->setAlignment(Qt::AlignCenter);
    label->setPixmap(pixmap);
    return label;
}

// Lets the constructors below pass a plain literal as the object name. The call inside has to be
// qualified: an unqualified centredText would find this function and not the one in
// tablet_payment.
QLabel* centredText(QWidget* parent, const char* name, double size, int weight = -1)
{
    return tablet_payment::centredText(parent, QLatin1String(name), size, weight);
}

}  // namespace

namespace tablet_payment {

QLabel* centredText(QWidget* parent, const QString& name, double size, int weight)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    // With the default automatic format, Qt would render a message that looks like markup as rich
    // text; here it stays literal.
    label->setTextFormat(Qt::PlainText);
    setTextSize(label, size, weight);
    setTextColour(label, currentTheme().textSelection);
    return label;
}

ButtonOptions footerLook(bool outlined, std::function<void()> action)
{
    ButtonOptions look;
    look.width = qRound(kit::wf(360));
    look.height = qRound(kit::hf(110));
    look.fontSize = 36;
    // Only the outlined look overrides colours. A filled button keeps the ButtonOptions defaults,
    // which callers may then recolour.
    if (outlined) {
        look.color = kit::white;
        look.textColor = currentTheme().primary;
    }
    look.action = std::move(action);
    return look;
}

QString cardTotalText(ProviderContainer& container, std::optional<double> tip)
{
    const Order order = container.read(orderServiceProvider);
    const SurchargeDiscountAmount adjustments = container.read(surchargeDiscountNotifierProvider);
    // Each amount becomes whole cents before the addition, so fractions of a double cannot pile
    // up: 20.10, a surcharge of 0.60 and a tip of 3.00 give 2010 + 60 + 300 = 2370. A missing tip
    // counts as 0 here, but is passed on below as nullopt.
    qint64 cents = Cents::fromAmount(order.totalAmount) + Cents::fromAmount(adjustments.surcharge) +
                   Cents::fromAmount(tip.value_or(0));
    // Part of it is paid: what the next sale charges, never the whole order again.
    if (const auto left =
            selforder::leftToChargeCents(order, tip ? std::optional(Cents::fromAmount(*tip)) : std::nullopt))
        cents = *left;
    // The amount goes in wherever the translation has {args}; a translation without that mark
    // shows no amount.
    return Translator::tr(QStringLiteral("kiosk.creditCard.total"))
        .replace(QStringLiteral("{args}"), MathUtils::currencyFormat(Cents::toAmount(cents)));
}

}  // namespace tablet_payment

// ---- PaymentPageDiscountCharge ----

PaymentPageDiscountCharge::PaymentPageDiscountCharge(const SurchargeDiscountResponse& response, QWidget* parent)
    : QLabel(parent)
{
    setObjectName(QStringLiteral("PaymentPageDiscountCharge"));
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignCenter);
    setText(response.label + QStringLiteral(": ") + MathUtils::currencyFormat(response.amount));
    setTextSize(this, 34);
    setTextColour(this, currentTheme().textSelection);
}

// ---- CountdownCard ----

CountdownCard::CountdownCard(const PageContext& context, std::function<void()> onClose)
    : OverlayOf(context), m_onClose(std::move(onClose))
{
    setKind(this, "card");
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(w(50), h(50), w(50), h(50));
    m_column->setSpacing(h(30));
    ButtonOptions ok;
    ok.width = w(300);
    ok.height = h(100);
    ok.fontSize = 34;
    ok.action = [this] { Debouncer::run(QStringLiteral("ok"), kDebounceMs, this, [this] { close(); }); };
    m_ok = new Button(ok, this);
    m_ok->setObjectName(QStringLiteral("CountdownCardOk"));
    // The row belongs to no layout yet. A subclass adds it through buttons() after its own
    // contents, which keeps OK at the bottom of the card.
    m_buttons = new QHBoxLayout;
    m_buttons->addStretch(1);
    m_buttons->addWidget(m_ok);
    m_buttons->addStretch(1);
    // Counting starts at construction, not when the card is opened. The callback holds a bare
    // this, so the destructor has to cancel the timer.
    m_countdown = uiClock()->start("paymentCardCountdown", 1000, true, [this] { tick(); });
}

CountdownCard::~CountdownCard()
{
    stopCountdown();
}

QSize CountdownCard::sizeHint() const
{
    return sizeForWidth(w(900));
}

// May be called repeatedly: after the reset the next call does nothing and isCounting() is false.
// It is also reached from within the timer's own callback, through tick() and close().
void CountdownCard::stopCountdown()
{
    if (m_countdown) m_countdown->cancel();
    m_countdown.reset();
}

// From 15, the first tick shows 14, the fifteenth shows 0 and the sixteenth closes, so an
// untouched card stays for about 16 seconds and the guest does see the 0.
void CountdownCard::tick()
{
    if (m_seconds <= 0) {
        close();
        return;
    }
    --m_seconds;
    retranslate();
}

// A tick, the OK button and the end of a print run can each get here, in any order; m_closed lets
// only the first one through. Members are used up to finish(), and after it only the local copy of
// the action is touched.
void CountdownCard::close()
{
    stopCountdown();
    if (m_closed) return;
    m_closed = true;
    const auto onClose = m_onClose;  // the card may go with the action
    finish();
    if (onClose) onClose();
}

// tick() calls this virtual, so an override sets its own texts again each second too. An override
// has to call this version, or the seconds on the button stop changing.
void CountdownCard::retranslate()
{
    m_ok->setLabel(text(QStringLiteral("ok")) + QStringLiteral(" (") + QString::number(m_seconds) +
                   QStringLiteral(" s)"));
}

// ---- Cash ----

Cash::Cash(const PageContext& context, QString orderNumber, std::function<void()> onClose)
    : CountdownCard(context, std::move(onClose)), m_orderNumber(std::move(orderNumber))
{
    setObjectName(QStringLiteral("Cash"));
    column()->addWidget(picture(this, icons::korGlyph(kCashGlyph, r(140), currentTheme().primary)));
    m_order = centredText(this, "CashOrderNumber", 40, QFont::Bold);
    // Decided once, from the number given at construction. retranslate() still writes the text of
    // the hidden label, which has no effect on the card.
    m_order->setVisible(!m_orderNumber.isEmpty());
    column()->addWidget(m_order);
    m_text = centredText(this, "CashText", 36);
    column()->addWidget(m_text);
    column()->addLayout(buttons());
}

void Cash::retranslate()
{
    CountdownCard::retranslate();
    m_order->setText(text(QStringLiteral("kiosk.payment.order")) + m_orderNumber);
    m_text->setText(text(QStringLiteral("kiosk.payment.cashPay")));
}

// ---- CreditCardPageErrorAlert ----

CreditCardPageErrorAlert::CreditCardPageErrorAlert(const PageContext& context, QString icon, QString message,
                                                   std::function<void()> onClose)
    : CountdownCard(context, std::move(onClose)), m_message(std::move(message))
{
    setObjectName(QStringLiteral("CreditCardPageErrorAlert"));
    const QPixmap image(assetPath(QStringLiteral("images/") + icon + QStringLiteral(".png")));
    // An icon name with no file gives a null pixmap, and scaled() returns a null one for it, so
    // the card still opens, with an empty picture over the message.
    column()->addWidget(picture(this, image.scaled(r(140), r(140), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    m_text = centredText(this, "CreditCardPageErrorAlertText", 36);
    column()->addWidget(m_text);
    column()->addLayout(buttons());
}

void CreditCardPageErrorAlert::retranslate()
{
    CountdownCard::retranslate();
    // A terminal's message is shown as it came when no translation has its text as key.
    m_text->setText(text(m_message));
}

// ---- CreditCardPageChange2Cash ----

CreditCardPageChange2Cash::CreditCardPageChange2Cash(const PageContext& context, QString orderNumber, bool printUnpaid,
                                                     std::function<QCoro::Task<>()> printOrder,
                                                     std::function<void()> onClose)
    : CountdownCard(context, std::move(onClose)),
      m_orderNumber(std::move(orderNumber)),
      m_printOrder(std::move(printOrder))
{
    setObjectName(QStringLiteral("CreditCardPageChange2Cash"));
    m_title = centredText(this, "CreditCardPageChange2CashTitle", 42, QFont::Bold);
    column()->addWidget(m_title);
    const QPixmap image(assetPath(QStringLiteral("images/warning.png")));
    column()->addWidget(picture(this, image.scaled(r(140), r(140), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    m_order = centredText(this, "CreditCardPageChange2CashOrder", 38, QFont::Bold);
    m_order->setVisible(!m_orderNumber.isEmpty());
    column()->addWidget(m_order);
    m_text = centredText(this, "CreditCardPageChange2CashText", 36);
    column()->addWidget(m_text);
    if (printUnpaid) {
        ButtonOptions look;
        look.width = w(300);
        look.height = h(100);
        look.fontSize = 34;
        // Stopping the countdown keeps the card from closing by itself while the order is being
        // printed, and m_printing turns further presses away. The flag is not lowered again
        // because success and failure both end in close().
        look.action = [this] {
            Debouncer::run(QStringLiteral("printCashReceipt"), kDebounceMs, this, [this] {
                if (m_printing) return;
                m_printing = true;
                stopCountdown();
                run([this] { return print(); }, [this] { close(); }, [this](const RunFailure&) { close(); });
            });
        };
        m_print = new Button(look, this);
        m_print->setObjectName(QStringLiteral("CreditCardPageChange2CashPrint"));
        // OK at the left, print at the right, spread apart.
        buttons()->addWidget(m_print);
        buttons()->addStretch(1);
    }
    column()->addLayout(buttons());
}

QCoro::Task<> CreditCardPageChange2Cash::print()
{
    // With no print function the task ends at once, and the caller's success path closes the card
    // as after a real print.
    if (!m_printOrder) co_return;
    auto printing = m_printOrder();
    co_await guarded(printing);
}

void CreditCardPageChange2Cash::retranslate()
{
    CountdownCard::retranslate();
    m_title->setText(text(QStringLiteral("kiosk.creditCard.paymentFailed")));
    m_order->setText(text(QStringLiteral("kiosk.payment.order")) + m_orderNumber);
    m_text->setText(text(QStringLiteral("kiosk.creditCard.proceedToCashier")));
    // The button exists only when the card was built with printUnpaid; otherwise m_print keeps its
    // null default.
    if (m_print) m_print->setLabel(text(QStringLiteral("kiosk.creditCard.printOrder")));
}

// The order matters: hold, read back by id, print, unlock. What is printed is therefore the order
// as fetched after the hold, not the copy in the provider's state.
QCoro::Task<> tablet_payment::printUnpaid(QPointer<ProviderContainer> c, QString orderId)
{
    // The dialog runs it: every step touches only the window's services.
    if (!c) co_return;
    auto holding = c->notifier(orderServiceProvider)->holdOrder();
    co_await holding;  // unguarded: not a member; the container is checked after each step
    if (!c) co_return;
    auto fetching = c->notifier(orderServiceProvider)->getOrderById(orderId);
    const std::optional<Order> order =
        co_await fetching;  // unguarded: not a member; the container is checked after each step
    if (!c) co_return;
    // When the id yields no order nothing is printed, but the unlock below still runs.
    if (order) {
        auto printing = PrinterService::printOrder(*order);
        co_await printing;  // unguarded: not a member; the container is checked after each step
    }
    if (!c) co_return;
    auto unlocking = c->notifier(lockServiceProvider)->unlockOrder();
    co_await unlocking;  // unguarded: not a member; the container is checked after each step
}

QCoro::Task<> tablet_payment::settleInCash(PageContext context, QString then)
{
    QPointer<ProviderContainer> c(context.container);
    // Copied before the payment, so the failure card has the id and number even if the provider's
    // state changes during the wait.
    const Order order = c->read(orderServiceProvider);
    const auto store = c->read(storeSnapshotProvider);
    // Points into the snapshot that store keeps alive. Both flags are read out before the wait,
    // and both are false when there is no snapshot or no self-order setting.
    const auto* setting =
        store && store->data() && store->data()->selfOrderSetting ? &*store->data()->selfOrderSetting : nullptr;
    const bool directSend = setting && setting->directSendKitchen.value_or(false);
    const bool printOnFail = setting && setting->printUnpaidReceiptOnFail;
    bool settled = false;
    // An exception leaves settled false, so it takes the same path as a payment that returned
    // false: the card that sends the guest to staff.
    try {
        auto paying = c->notifier(paymentServiceProvider)->kioskMakeCashPayment(directSend, order.id);
        settled = co_await paying;  // unguarded: not a member; only the container is touched after it, checked below
    } catch (const std::exception& e) {
        LogService::info(QStringLiteral("cash payment failed: ") + QString::fromUtf8(e.what()));
    }
    if (!c) co_return;
    Router* router = context.router;
    // Captures by value, because a card runs this long after the coroutine has ended.
    auto leave = [router, then] { router->replaceAll(then); };
    if (settled) {
        // The number is read again here, so one assigned during the payment is shown; the failure
        // card uses the number from before it.
        context.overlays->open(new Cash(context, c->read(orderServiceProvider).orderNumber, leave));
        co_return;
    }
    // Nothing reached the counter: the guest goes to staff with the number, and its receipt when
    // the store prints unpaid ones.
    const QString id = order.id;
    auto* card = new CreditCardPageChange2Cash(
        context, order.orderNumber, printOnFail, [c, id] { return printUnpaid(c, id); }, leave);
    FailedAlert::toldByDialog(card);  // the card tells the failure: no alert says it again
    context.overlays->open(card);
}
