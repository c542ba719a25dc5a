/*
 * Takes a card payment for an order, from choosing where the card is read to recording the
 * approval on the order. `doCreditPayment` drives the run: it hands the payment to a customer
 * display or page, or calls `getCCPayment` for a sale on the terminal, then passes the approval to
 * `recordApproval` and may print a slip. Two maps keyed by order id carry state from one attempt
 * to the next: `m_unsettled` holds a sale whose outcome is unknown, `m_unrecorded` an approval not
 * yet on the order. Both are looked up before a new sale is built, so a repeated attempt continues
 * the earlier one.
 */
#include "ui/general/landscape_pos/pages/payment_page/widgets/card_tender.h"

#include <algorithm>
#include <cmath>

#include <QPointer>

#include <qcorotimer.h>

#include "extensions/double_extension.h"
#include "local_storage/local_storage.h"
#include "models/orvo/data/data.h"
#include "models/orvo/payment/payment_response.h"
#include "platform/provider/async_value.h"
#include "providers/pos_terminal_settings.h"
#include "providers/shared_state_providers.h"
#include "providers/taking_order.h"
#include "route_config/landscape_pos_config/landscape_pos_router.h"
#include "services/http/api_service/magtek_api/magtek_service.h"
#include "services/orvo/credit_card_service.h"
#include "services/orvo/customer_facing_display_relay.h"
#include "services/orvo/payment_terminal_service.h"
#include "services/orvo/printer_service.h"
#include "services/orvo/secondary_screen_service.h"
#include "services/orvo/store_snapshot_provider.h"
#include "services/orvo/transaction_service.h"
#include "ui/general/landscape_pos/pages/payment_page/dialog/tender_view_parts.h"
#include "ui/general/landscape_pos/pages/customer_facing_page/widgets/magtek_disconnect_alert.h"
#include "ui/general/landscape_pos/pages/customer_facing_page/widgets/payment_process_popup.h"
#include "ui/general/landscape_pos/widgets/overlay_widget.h"
#include "ui/shared_widgets/status_alerts.h"
#include "ui/shell/overlay_host.h"
#include "ui/shell/router.h"
#include "utils/date_time.h"
#include "utils/log_service.h"
#include "utils/translator.h"

namespace {

// Compared exactly with the configured terminal type. A type that matches none of these still gets
// the general "complete on device" prompt and a sale through `PaymentTerminalService`.
const QString kMagtek = QStringLiteral("magtek");
const QString kCodepay = QStringLiteral("codepay");
const QString kNone = QStringLiteral("none");

using tenderview::toCents;
// Sums and comparisons of money are done in whole cents, because doubles such as 0.1 + 0.2 do not
// compare equal to 0.3; this turns the result back into the double the models use.
double fromCents(qint64 cents) { return double(cents) / 100; }

}  // namespace

// The QObject parent deletes the tender, which can happen while one of its coroutines is
// suspended. That is why the coroutines hold a QPointer to it and test that after a wait before
// touching members.
CardTender::CardTender(const PageContext& context, QObject* parent) : QObject(parent), m_context(context) {}

PosTerminalSetting CardTender::terminalSetting() const
{
    return m_context.container->read(posTerminalSettingsProvider);
}

// Epoch microseconds currently have 13 hexadecimal digits, so dropping the first leaves 12. The
// dropped digit changes only about every nine years (16^12 microseconds), so references made close
// together differ in the digits that remain.
QString CardTender::newReference()
{
    // Two sales in the same microsecond (a fixed test clock, a coarse system clock) still get
    // two references.
    static qint64 last = 0;
    // When the clock has not moved past the last value, or has gone back, the last value plus one
    // is used, so the number rises on each call.
    last = std::max(Clock::current().now().microsecondsSinceEpoch(), last + 1);
    return QString::number(last, 16).mid(1, 12);
}

// With an amount of 60.00, unpaid tips of 8.00 and unpaid gratuity of 2.00, the base handed on is
// 50.00. When tips and gratuity exceed the amount the base goes negative, and the percentage
// branch counts it as 0.
double CardTender::cardSurcharge(const TipsSetting* tips, const Order& order, double amount)
{
    // Tips and gratuity carry no surcharge; a payment of tips alone carries none either.
    return cardSurchargeOnBase(
        tips, fromCents(toCents(amount) - toCents(order.getTipsRemaining()) - toCents(order.getGratuityRemaining())));
}

double CardTender::cardSurchargeOnBase(const TipsSetting* tips, double base)
{
    if (!tips || tips->paymentAdjustmentType != 0 || tips->ccSurchargeDisplayOnly) return 0;
    // A non-zero flag makes the setting's value a fixed sum of money; with 0 it is a percentage,
    // so a value of 4 on a base of 50.00 gives 2.00.
    if (tips->ccSurchargeFlag != 0) return DoubleExtension::truncateToPrecision(tips->ccSurchargeValue);
    const qint64 cents = std::max<qint64>(0, toCents(base));
    return DoubleExtension::truncateToPrecision(fromCents(cents) * (tips->ccSurchargeValue / 100));
}

std::optional<QString> CardTender::unsettledReference(const QString& orderId) const
{
    const auto it = m_unsettled.constFind(orderId);
    if (it == m_unsettled.constEnd()) return std::nullopt;
    return it->reference;
}

void CardTender::showProgress(const QString& terminalType)
{
    auto overlay = m_context.container->notifier(overlayProvider);
    if (terminalType == kMagtek) {
        // Cleared before the sale so that a cancel asked for during an earlier one is not taken
        // for this one when `doCreditPayment` reads the flag after the approval.
        m_context.container->notifier(isCancellingCCPaymentProvider)->setState(false);
        // A new popup for each sale, also when a retry's popup is still up.
        overlay->clear();
        overlay->setState(PaymentProcessPopup::request());
        return;
    }
    overlay->setState(KORIconWidget::request(KORIconWidget::kCardGlyph,
                                             Translator::tr(QStringLiteral("pos.paymentPage.completePaymentOnDevice"))));
}

void CardTender::clearProgress() { m_context.container->notifier(overlayProvider)->clear(); }

// False does not always mean a failure: it is also returned when the payment was handed to the
// second display, where nothing has been recorded yet. The order and amount are taken by value, so
// they stay valid across the waits.
QCoro::Task<bool> CardTender::doCreditPayment(Order order, double amount)
{
    QPointer<CardTender> self(this);
    // A copy in the coroutine, so the overlays and providers can still be reached through it after
    // the tender is gone.
    const PageContext context = m_context;
    const QString orderId = order.id;
    const PosTerminalSetting setting = terminalSetting();
    const QString terminalType = setting.paymentSetting.terminalType;

    std::optional<CreditCardTransaction> transaction;
    bool again = false;
    if (const auto pending = m_unrecorded.constFind(orderId); pending != m_unrecorded.constEnd()) {
        // The card was charged already; only the order server's record is missing.
        LogService::info(QStringLiteral("Card payment %1 recorded again").arg(pending->ecrRefNum.value_or(QString())));
        context.overlays->dismiss();
        // Copied out of the map before the first wait, since the map may change while the
        // coroutine is suspended.
        transaction = *pending;
        again = true;
    } else {
        // A sale of unknown outcome is settled on the terminal it went to, not handed elsewhere.
        const bool resend = m_unsettled.contains(orderId);
        auto screen = context.container->notifier(secondaryScreenServiceProvider);
        const auto relay = context.container->read(customerFacingDisplayRelayProvider);
        // The second display takes only a payment of the whole order total with no tips on it; a
        // split amount or an order with tips goes on to the ways below.
        if (!resend && setting.deviceSetting.secondDisplaySignature && screen->doPaymentOnSecondaryScreen() &&
            toCents(order.tipsAmount) == 0 && toCents(amount) == toCents(order.totalAmount)) {
            auto shown = screen->showSecondaryScreenOrderPage(order);
            co_await shown;
            if (!self) co_return false;
            if (relay) relay->initCCPaymentOnSecondDisplay(order);
            co_return false;
        }
        auto receiptPage = screen->showSecondaryScreenReceiptPage();
        co_await receiptPage;
        if (!self) co_return false;
        if (relay) relay->showSwipeCardOnSecondDisplay();

        if (!resend && (terminalType == kMagtek || terminalType == kCodepay) &&
            setting.paymentSetting.magtekSetting == kCurrentScreen) {
            context.overlays->dismiss();
            auto route = context.router->pushForResult(CustomerFacingRoute(amount));
            const RouteResult result = co_await route;
            // A page closed without a result counts as not paid.
            co_return result && result->toBool();
        }

        context.overlays->dismiss();
        showProgress(terminalType);
        auto sale = getCCPayment(order, amount);
        transaction = co_await sale;
        if (!self) co_return false;
        // While a reader retry is pending its popup stays until the retry's run replaces it.
        if (!m_retryMagTekPending) clearProgress();
        // By now `getCCPayment` has already told the cashier why, or has left the reader retry
        // pending, so nothing more is shown here.
        if (!transaction) co_return false;
    }

    // Static and given its own context, so the recording goes on to its end even if the tender is
    // destroyed meanwhile.
    auto recording = recordApproval(context, *transaction, again);
    const bool recorded = co_await recording;
    // Leaves the entry in `m_unrecorded`, which sends the next attempt into the record-again
    // branch instead of a new sale.
    if (!recorded) co_return false;
    // The payment is on the order at this point, so the answer stays true even when the tender has
    // gone.
    if (!self) co_return true;
    // Removed only after the record succeeded; removed earlier, a failed record would let the next
    // attempt charge the card again.
    m_unrecorded.remove(orderId);

    if (terminalType == kMagtek && context.container->read(isCancellingCCPaymentProvider)) {
        auto told = explainCancelAfterApproval(context);
        co_await told;
        if (!self) co_return true;
    }

    const auto data = currentStoreData();
    // Without store data or printer settings this is false, so the slip is printed on its own.
    const bool slipOnReceipt = data && data->printerSetting && data->printerSetting->ccInSalesReceipt;
    if (!slipOnReceipt) {
        auto slip = printCardSlip(*transaction, order);
        co_await slip;
    }
    co_return true;
}

QCoro::Task<bool> CardTender::recordApproval(PageContext context, CreditCardTransaction transaction, bool again)
{
    const QString reference = transaction.ecrRefNum.value_or(QString());
    auto orders = context.container->notifier(takingOrderProvider);
    if (again) {
        auto looking = CreditCardService::isRecordedOnOrder(reference);
        // Three answers: empty when the lookup failed, true when the payment is on the order,
        // false when it is not. Only false goes on to record it; empty gives up for now, since
        // recording blindly could enter the payment twice.
        const std::optional<bool> held = co_await looking;
        if (!held) {
            LogService::error(QStringLiteral("Card payment %1 not recorded again: the order server was not reached").arg(reference));
            co_return false;
        }
        if (*held) {
            LogService::info(QStringLiteral("Card payment %1 is on the order already").arg(reference));
            std::exception_ptr reloadError;
            try {
                auto reload = orders->getOrderFromOrvo();
                co_await reload;
            } catch (...) {
                reloadError = std::current_exception();
            }
            // The payment stands; only the screen's copy of the order may be behind.
            if (reloadError) LogService::error(QStringLiteral("Order not reloaded: ") + exceptionText(reloadError));
            co_return true;
        }
    }
    // An exception becomes a plain false, so the caller needs no handler of its own and keeps the
    // approval for later.
    std::exception_ptr error;
    try {
        auto record = orders->payCreditCard(transaction);
        co_await record;
    } catch (...) {
        error = std::current_exception();
    }
    if (error) {
        // The order server has told the cashier; the approval waits for the next attempt.
        LogService::error(QStringLiteral("Card payment %1 not recorded: %2").arg(reference, exceptionText(error)));
        co_return false;
    }
    co_return true;
}

// Reads `m_context` only before its first wait and no member after it, so it needs no check that
// the tender still lives.
QCoro::Task<> CardTender::printCardSlip(CreditCardTransaction transaction, Order order)
{
    std::exception_ptr error;
    try {
        auto fetch = m_context.container->notifier(transactionServiceProvider)->getTransaction(transaction.id);
        const std::optional<CcTransactionResponse> recorded = co_await fetch;
        // A transaction that is not found prints nothing and is not logged as an error.
        if (recorded) {
            auto print = PrinterService::printCreditCardTransaction(*recorded, false, false, order.subtotalAmount,
                                                                    order.totalTaxAmount);
            co_await print;
        }
    } catch (...) {
        error = std::current_exception();
    }
    // The payment stands whatever happens to its slip.
    if (error) LogService::error(QStringLiteral("Card slip not printed: ") + exceptionText(error));
}

// An approval is put in `m_unrecorded` before it is returned, so it is remembered even if the
// caller then fails to record it.
QCoro::Task<std::optional<CreditCardTransaction>> CardTender::getCCPayment(Order order, double amount)
{
    QPointer<CardTender> self(this);
    const QString orderId = order.id;
    if (const auto pending = m_unrecorded.constFind(orderId); pending != m_unrecorded.constEnd()) co_return *pending;

    const QString terminalType = terminalSetting().paymentSetting.terminalType;
    // The tip part cannot exceed what is being paid: with 5.00 paid and 8.00 of tips open, the tip
    // is 5.00.
    const qint64 tipCents = std::min(toCents(amount), toCents(order.getTipsRemaining()));

    // With no terminal the approval is made up here, without a surcharge. Its sale amount is the
    // full amount, tip included, unlike `Sale::amount`.
    if (terminalType == kNone) {
        PaymentResponse offline;
        offline.transactionTime = Clock::current().now().toIso8601String();
        offline.cardType = QStringLiteral("Offline Payment");
        offline.saleAmount = amount;
        offline.tipAmount = fromCents(tipCents);
        offline.totalAmount = amount;
        const CreditCardTransaction transaction = CreditCardTransaction::fromPaymentResponse(offline, 0);
        m_unrecorded.insert(orderId, transaction);
        co_return transaction;
    }

    Sale sale;
    if (const auto unsettled = m_unsettled.constFind(orderId); unsettled != m_unsettled.constEnd()) {
        // Sent before without an answer: the same sale again, so the terminal settles it.
        sale = *unsettled;
        LogService::info(QStringLiteral("Card sale %1 sent again: its outcome was unknown").arg(sale.reference));
    } else {
        const auto data = currentStoreData();
        sale.reference = newReference();
        sale.surcharge = cardSurcharge(data && data->tipsSetting ? &*data->tipsSetting : nullptr, order, amount);
        // The tip travels separately, so it is taken out here. For 60.00 with 10.00 of unpaid
        // tips, no gratuity and a 4% surcharge: surcharge 2.00, amount 52.00, tip 10.00, in all
        // 62.00 on the card.
        sale.amount = fromCents(toCents(amount) + toCents(sale.surcharge) - tipCents);
        sale.tip = fromCents(tipCents);
        sale.dineinOverride = order.getOrderType() != QLatin1String("dinein");
    }

    auto pay = PaymentTerminalService::payCC(sale.reference, sale.amount, sale.tip, sale.dineinOverride);
    const PaymentResult result = co_await pay;
    if (!self) co_return std::nullopt;

    // Success without a response does not count as an approval; it falls through to the handling
    // of an unknown outcome below.
    if (result.success && result.paymentResponse) {
        m_unsettled.remove(orderId);
        const CreditCardTransaction transaction =
            CreditCardTransaction::fromPaymentResponse(*result.paymentResponse, sale.surcharge);
        m_unrecorded.insert(orderId, transaction);
        co_return transaction;
    }
    // A decline settles the sale; without an answer (or with an approval that names nothing) the
    // card may have been charged.
    std::optional<Sale> kept;
    // Looked up anew, because the iterator found before the wait may no longer be valid. What
    // `keepWhileUnknown` leaves in `kept` decides whether the next attempt resends this sale or
    // starts a new one.
    if (const auto unsettled = m_unsettled.constFind(orderId); unsettled != m_unsettled.constEnd()) kept = *unsettled;
    PaymentTerminalService::keepWhileUnknown(kept, sale, result);
    if (kept) m_unsettled.insert(orderId, *kept);
    else m_unsettled.remove(orderId);

    // A success that got this far carries no usable message, so an empty one is passed and the
    // cashier sees the unknown-error alert.
    auto shown = showSaleFailure(
        m_context, QPointer<QObject>(this), result.success ? QString() : result.message, terminalType,
        [self] {
            // Runs before `showSaleFailure` returns, so the pending flag is set ahead of the check
            // in `doCreditPayment` that decides whether the popup stays up.
            if (self) self->setRetryMagTekPending(true);
        },
        m_reconnectAlertDelayMs);
    co_await shown;
    co_return std::nullopt;
}

QCoro::Task<> CardTender::explainCancelAfterApproval(PageContext context)
{
    // The layer must go first: it lies above dialogs and takes the taps, and this notice is waited
    // for until it is closed.
    context.container->notifier(overlayProvider)->clear();
    auto* notice = new StatusAlert(context, StatusAlert::Kind::Info, kCancelNotAllowed);
    notice->setDismissible(false);
    auto closed = context.overlays->show(notice);
    co_await closed;
}

// Messages are matched by their exact text, and the first match ends the run. Being static, it
// relies on `owner` to learn whether the caller's object still exists after a wait.
QCoro::Task<> CardTender::showSaleFailure(PageContext context, QPointer<QObject> owner, QString message,
                                          QString terminalType, std::function<void()> onReaderNotReady,
                                          int reconnectAlertDelayMs)
{
    if (message.isEmpty()) {
        FailedAlert::show(context, kUnknownError);
        co_return;
    }
    // Applies to MagTek only; the same message from another terminal type ends in the plain
    // failure alert at the bottom.
    if (terminalType == kMagtek && message == kReaderNotReady) {
        if (onReaderNotReady) onReaderNotReady();
        co_return;
    }
    if (message == kReaderDisconnected) {
        const std::optional<MagtekDevice> device = LocalStorage::magtekDevice();
        if (!device) {
            // No reader stored: nothing to reconnect, so the reader's own word is all there is.
            FailedAlert::show(context, message);
            co_return;
        }
        // A failed reconnect is only logged; the disconnect alert follows either way, as long as
        // the owner still lives.
        std::exception_ptr error;
        try {
            auto connect = MagtekService::connect(*device);
            co_await connect;
        } catch (...) {
            error = std::current_exception();
        }
        if (error) LogService::error(QStringLiteral("MagTek reconnect failed: ") + exceptionText(error));
        if (!owner) co_return;
        auto wait = QCoro::sleepFor(std::chrono::milliseconds(reconnectAlertDelayMs));
        co_await wait;
        // Checked again, as the owner may have been destroyed during the delay; a dialog would
        // then open for a page that has gone.
        if (!owner) co_return;
        // The full-screen layer sits above dialogs and takes every tap: it goes before a dialog
        // that waits for one.
        context.container->notifier(overlayProvider)->clear();
        auto closed = context.overlays->show(new MagtekDiscounnectAlert(context));
        co_await closed;
        co_return;
    }
    if (message == kPaymentCanceled) {
        InfoAlert::show(context, message);
        co_return;
    }
    FailedAlert::show(context, message);
}
