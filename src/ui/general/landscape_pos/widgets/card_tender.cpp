#include "ui/general/landscape_pos/widgets/card_tender.h"

#include <algorithm>
#include <cmath>

#include <QPointer>

#include <qcorotimer.h>

#include "extensions/cents.h"
#include "local_storage/local_storage.h"
#include "models/orvo/data/data.h"
#include "providers/held_orders.h"
#include "providers/pos_terminal_settings.h"
#include "providers/shared_state_providers.h"
#include "services/flows/counter_card.h"
#include "services/http/api_service/magtek_api/magtek_service.h"
#include "ui/general/landscape_pos/widgets/landscape_pos_routes.h"
#include "ui/general/landscape_pos/widgets/magtek_disconnect_alert.h"
#include "ui/general/landscape_pos/widgets/overlay_widget.h"
#include "ui/general/landscape_pos/widgets/payment_process_popup.h"
#include "ui/shared_widgets/card_journal_notice.h"
#include "ui/shared_widgets/status_alerts.h"
#include "ui/shell/overlay_host.h"
#include "ui/shell/router.h"
#include "utils/log_service.h"
#include "utils/translator.h"

namespace {

const QString kMagtek = QStringLiteral("magtek");

}  // namespace

CardTender::CardTender(const PageContext& context, QObject* parent) : QObject(parent), m_context(context) {}

PosTerminalSetting CardTender::terminalSetting() const
{
    return m_context.container->read(posTerminalSettingsProvider);
}

std::optional<QString> CardTender::unsettledReference(const QString& orderId) const
{
    const auto sale = cardSaleFor(*m_context.container, orderId)->unsettledSale();
    if (!sale) return std::nullopt;
    return sale->reference;
}

bool CardTender::hasUnrecordedApproval(const QString& orderId) const
{
    return cardSaleFor(*m_context.container, orderId)->unrecordedApproval().has_value();
}

void CardTender::showProgress(const QString& terminalType)
{
    auto overlay = m_context.container->notifier(overlayProvider);
    if (terminalType == kMagtek) {
        m_context.container->notifier(isCancellingCCPaymentProvider)->setState(false);
        // A new popup for each sale, also when a retry's popup is still up.
        overlay->clear();
        overlay->setState(PaymentProcessPopup::request());
        return;
    }
    overlay->setState(KORIconWidget::request(
        KORIconWidget::kCardGlyph, Translator::tr(QStringLiteral("pos.paymentPage.completePaymentOnDevice"))));
}

void CardTender::clearProgress()
{
    m_context.container->notifier(overlayProvider)->clear();
}

countercard::Tender CardTender::tender(const Order& order, qint64 amountCents) const
{
    countercard::Tender tender;
    tender.held = heldTakingOrder(*m_context.container);
    tender.order = order;
    tender.amountCents = amountCents;
    tender.setting = terminalSetting();
    return tender;
}

QCoro::Task<bool> CardTender::chargeOnTheOrder(Order order, qint64 amountCents)
{
    auto paying = countercard::chargeOnTheOrder(m_context.container, tender(order, amountCents));
    co_return co_await paying;  // unguarded: no this after the await; the flow took the tender by value
}

QCoro::Task<bool> CardTender::doCreditPayment(Order order, double amount)
{
    QPointer<CardTender> self(this);
    const PageContext context = m_context;
    const countercard::Tender taken = tender(order, Cents::fromAmount(amount));
    const QString terminalType = taken.setting.paymentSetting.terminalType;

    countercard::TenderScreen screen;
    screen.present = [self] { return !self.isNull(); };
    screen.dismiss = [context] { context.overlays->dismiss(); };
    screen.showProgress = [self, terminalType] {
        if (self) self->showProgress(terminalType);
    };
    // While a reader retry is pending its popup stays until the retry's run replaces it.
    screen.approved = [self] {
        if (self && !self->m_retryMagTekPending) self->clearProgress();
    };
    screen.customerFacing = [context, amount]() -> QCoro::Task<bool> {
        auto route = context.router->pushForResult(CustomerFacingRoute(amount));
        const RouteResult result = co_await route;  // unguarded: not a member; the router outlives its routes
        co_return result && result->toBool();
    };
    screen.beforeSlip = [context, terminalType]() -> QCoro::Task<> {
        if (terminalType != kMagtek || !context.container->read(isCancellingCCPaymentProvider)) co_return;
        auto told = explainCancelAfterApproval(context);
        co_await told;  // unguarded: not a member; a static helper; touches only what it awaited
    };
    auto charging = countercard::charge(context.container, taken, std::move(screen));
    const Charge charged =
        co_await charging;  // unguarded: through a pointer; its outcome goes back once the tender went (self)
    if (!self) co_return charged.result == CardSale::Result::Recorded;
    const bool failed = !charged.approval && charged.result != CardSale::Result::Refused &&
                        charged.result != CardSale::Result::Recorded;
    if (failed) {
        auto shown = showSaleFailure(
            m_context, QPointer<QObject>(this), charged.message, terminalType,
            [self] {
                if (self) self->setRetryMagTekPending(true);
            },
            m_reconnectAlertDelayMs);
        co_await shown;  // unguarded: through a pointer; its outcome goes back once the tender went (self)
        if (!self) co_return false;
        if (!m_retryMagTekPending) clearProgress();
    }
    if (charged.result == CardSale::Result::NotRecorded && charged.approval) {
        // Charged, not on the order: the cashier must not take the order another way.
        if (!m_retryMagTekPending) clearProgress();
        showNotRecorded(m_context, *charged.approval);
    }
    co_return charged.result == CardSale::Result::Recorded;
}

void CardTender::showNotRecorded(const PageContext& context, const CardSale::Approval& approval)
{
    FailedAlert::show(context,
                      CardJournalNotice::approvalText(QStringLiteral("pos.paymentPage.cardNotRecorded"), approval));
}

QCoro::Task<> CardTender::explainCancelAfterApproval(PageContext context)
{
    context.container->notifier(overlayProvider)->clear();
    auto* notice = new StatusAlert(context, StatusAlert::Kind::Info, kCancelNotAllowed);
    notice->setDismissible(false);
    auto closed = notice->ask();
    co_await closed;  // unguarded: not a member; a static helper; touches only what it awaited
}

QCoro::Task<> CardTender::showSaleFailure(PageContext context, QPointer<QObject> owner, QString message,
                                          QString terminalType, std::function<void()> onReaderNotReady,
                                          int reconnectAlertDelayMs)
{
    if (message.isEmpty()) {
        FailedAlert::show(context, kUnknownError);
        co_return;
    }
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
        std::exception_ptr error;
        try {
            auto connect = MagtekService::connect(*device);
            co_await connect;  // unguarded: not a member; a static helper; looks at its owner through its pointer
        } catch (...) {
            error = std::current_exception();
        }
        if (error) LogService::error(QStringLiteral("MagTek reconnect failed: ") + exceptionText(error));
        if (!owner) co_return;
        auto wait = QCoro::sleepFor(std::chrono::milliseconds(reconnectAlertDelayMs));
        co_await wait;  // unguarded: not a member; a static helper; looks at its owner through its pointer
        if (!owner) co_return;
        // The full-screen layer sits above dialogs and takes every tap: it goes before a dialog
        // that waits for one.
        context.container->notifier(overlayProvider)->clear();
        auto* alert = new MagtekDiscounnectAlert(context);
        auto closed = alert->ask();
        co_await closed;  // unguarded: not a member; a static helper; looks at its owner through its pointer
        co_return;
    }
    if (message == kPaymentCanceled) {
        InfoAlert::show(context, message);
        co_return;
    }
    FailedAlert::show(context, message);
}
