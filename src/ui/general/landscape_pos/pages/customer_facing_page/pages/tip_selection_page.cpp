/*
 * Lets the customer choose a tip and starts the card sale for it. Each new tip or order change
 * redraws the totals; Done runs _doneOnClicked, which either hands the sale to the loading page
 * (Codepay) or charges from here behind a popup. A recorded sale leads to the signature page. When
 * the reader is not ready, the same method is run again after a delay, up to a fixed number of
 * attempts, with m_retryPending and m_readerAttempts carrying the state between runs. Cancel needs
 * a staff permission before it closes the route.
 */
#include "ui/general/landscape_pos/pages/customer_facing_page/pages/tip_selection_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <qcorotimer.h>

#include "models/general/staff/staff.h"
#include "providers/payment_adjustments.h"
#include "providers/pos_terminal_settings.h"
#include "providers/shared_state_providers.h"
#include "providers/taking_order.h"
#include "ui/general/landscape_pos/pages/customer_facing_page/pages/customer_facing_page_header.h"
#include "ui/general/landscape_pos/pages/customer_facing_page/pages/customer_facing_run.h"
#include "ui/general/landscape_pos/pages/customer_facing_page/pages/customer_facing_sale.h"
#include "ui/general/landscape_pos/widgets/card_tender.h"
#include "ui/general/landscape_pos/widgets/payment_process_popup.h"
#include "ui/general/landscape_pos/widgets/pos_staff_passcode.h"
#include "ui/general/landscape_pos/widgets/tip_selection_widget.h"
#include "ui/kit/debounce.h"
#include "ui/shared_widgets/buttons.h"
#include "ui/shared_widgets/status_alerts.h"
#include "utils/math_utils.h"

namespace {

// Changeable copies of the class constants, shared by every tip page in the process; a test that
// shortens them has to set them back.
int g_retryDebounceMs = TipSelectionPage::kRetryDebounceMs;
int g_retryWaitMs = TipSelectionPage::kRetryWaitMs;

// The first tip marked as default wins; without one the page starts with no tip.
double defaultTip(const QList<TipSelection>& tips)
{
    for (const TipSelection& t : tips)
        if (t.isDefault) return t.amount;
    return 0;
}

}  // namespace

void TipSelectionPage::setRetryTimingsForTesting(int debounceMs, int waitMs)
{
    // Zero or a negative value brings the normal timing back.
    g_retryDebounceMs = debounceMs > 0 ? debounceMs : kRetryDebounceMs;
    g_retryWaitMs = waitMs > 0 ? waitMs : kRetryWaitMs;
}

TipSelectionPage::TipSelectionPage(const PageContext& context, CustomerFacingRun* runState, QWidget* parent)
    : Page(context, parent), m_run(runState)
{
    setObjectName(QStringLiteral("TipSelectionPage"));
    m_header = new CustomerFacingPageHeader(this);
    m_header->setTitle(QStringLiteral("Tips"));

    m_total = customerfacing::label(QStringLiteral("TipSelectionPageTotal"), 36, true, this);
    m_breakdown = customerfacing::label(QStringLiteral("TipSelectionPageBreakdown"), 18, true, this);

    const QList<TipSelection> tips = container().read(tipSelectProvider);
    m_chosenTip = defaultTip(tips);
    m_tips = new TipSelectionWidget(
        context, [this](double tip) { onTipChanged(tip); }, tips, m_chosenTip, this);
    m_tips->setFixedWidth(w(824));

    m_cancel = customerfacing::commandButton(
        QStringLiteral("TipSelectionPageCancelButton"), QStringLiteral("Cancel"),
        [this] { run([this] { return _onCancel(); }, {}, {}, {.what = QStringLiteral("customer-facing cancel")}); },
        this);
    m_done = customerfacing::commandButton(
        QStringLiteral("TipSelectionPageDoneButton"), QStringLiteral("Done"),
        [this] {
            Debouncer::run(kDoneTag, kDoneDebounceMs, this, [this] {
                // Only a tap on Done starts the count afresh. A retry goes straight to
                // _doneOnClicked, so its attempt adds to the ones before it.
                m_readerAttempts = 0;
                run([this] { return _doneOnClicked(); }, {}, {}, {.what = QStringLiteral("customer-facing card sale")});
            });
        },
        this);

    auto* body = customerfacing::frame(this, m_header);
    body->setSpacing(h(16));
    body->addStretch(1);
    body->addWidget(m_total);
    body->addWidget(m_breakdown);
    body->addSpacing(h(24));
    body->addWidget(m_tips, 0, Qt::AlignHCenter);
    body->addStretch(2);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_cancel);
    buttons->addStretch(1);
    buttons->addWidget(m_done);
    body->addLayout(buttons);

    // New settings change the tips on offer but not m_chosenTip, which after construction is set
    // only by onTipChanged.
    watch(tipSelectProvider, [this](const QList<TipSelection>& tips) { m_tips->setTips(tips); });
    watch(takingOrderProvider, [this](const OrderPtr&) { showTotals(); });
    refresh();
}

void TipSelectionPage::refresh()
{
    showTotals();
}

void TipSelectionPage::retranslate() {}

void TipSelectionPage::applyTheme(const AppTheme& theme)
{
    customerfacing::colorHeader(m_header, theme);
}

void TipSelectionPage::onTipChanged(double tip)
{
    m_chosenTip = tip;
    showTotals();
}

// With a base of 50, tips of 2 already on the order and a chosen tip of 8, the total reads 60 and
// the line below splits it into 50 and a tip of 10. That line is hidden when there is no tip.
void TipSelectionPage::showTotals()
{
    const OrderPtr order = container().read(takingOrderProvider);
    if (!order || !m_run) return;
    const customerfacing::SaleAmounts amounts =
        customerfacing::saleAmounts(nullptr, *order, m_run->paymentAmount, m_run->isPartialPayment, m_chosenTip);
    m_tipTotal = MathUtils::roundToPrecision(order->tipsAmount + m_chosenTip);
    m_total->setText(QStringLiteral("Total: ") + MathUtils::currencyFormat(m_tipTotal + amounts.base));
    m_breakdown->setVisible(m_tipTotal > 0);
    m_breakdown->setText(MathUtils::currencyFormat(amounts.base) + QStringLiteral(" + Tip ") +
                         MathUtils::currencyFormat(m_tipTotal));
}

void TipSelectionPage::setRetryPending(bool pending)
{
    // Asking for a retry that is already pending does nothing, so two failures cannot schedule two
    // runs.
    if (pending == m_retryPending) return;
    m_retryPending = pending;
    if (!pending) return;
    Debouncer::run(kRetryTag, g_retryDebounceMs, this, [this] {
        // The new run starts its wait while the flag still stands, then the flag goes.
        run([this] { return _doneOnClicked(); }, {}, {}, {.what = QStringLiteral("customer-facing card sale retry")});
        m_retryPending = false;
    });
}

QCoro::Task<> TipSelectionPage::_onCancel()
{
    auto asking = PosStaffPasscode::checkPermission(context(), {StaffPermission::accessPaymentPage}, false);
    const bool allowed = co_await guarded(asking);
    // A refused permission leaves the page as it was, with the chosen tip kept.
    if (!allowed || !m_run) co_return;
    m_run->close(false);
}

// One attempt at the sale, for a tap on Done and for a retry alike. The run is held through a
// QPointer and tested after each wait before it is used, since the route can end while the
// coroutine is suspended.
QCoro::Task<> TipSelectionPage::_doneOnClicked()
{
    const PageContext ctx = context();
    QPointer<CustomerFacingRun> run = m_run;
    if (!run) co_return;
    // Reset before the sale, so a cancel pressed during an earlier attempt is not taken for one
    // during this attempt.
    ctx.container->notifier(isCancellingCCPaymentProvider)->setState(false);
    const QString terminalType = ctx.container->read(posTerminalSettingsProvider).paymentSetting.terminalType;
    auto overlay = ctx.container->notifier(overlayProvider);
    if (terminalType == customerfacing::kMagtek) {
        // A new popup for each sale, also when a retry's popup is still up.
        overlay->clear();
        overlay->setState(PaymentProcessPopup::request());
        ++m_readerAttempts;
    }
    const OrderPtr order = ctx.container->read(takingOrderProvider);
    if (!order) {
        overlay->clear();
        FailedAlert::show(ctx, CardTender::kUnknownError);
        co_return;
    }
    // The sale is fixed before the retry's wait, so a tip changed during that wait does not alter
    // it.
    const CardSale::Sale sale = customerfacing::nextSale(*ctx.container, *run, *order, m_chosenTip);
    // Only a retry waits here. The flag is still set at this point because the debounced callback
    // clears it after starting this coroutine.
    if (m_retryPending) {
        auto wait = QCoro::sleepFor(std::chrono::milliseconds(g_retryWaitMs));
        co_await guarded(wait);
        if (!run) co_return;
    }
    if (terminalType == customerfacing::kCodepay) {
        // The sale must be in the run before the page change, as the loading page starts whatever
        // it finds there when it is shown.
        run->setPendingSale(sale);
        run->jumpToPage(CustomerFacingRun::kLoading);
        co_return;
    }

    auto selling = customerfacing::runSale(ctx, run, sale);
    const Charge charged = co_await guarded(selling);
    if (!run) co_return;
    if (charged.result == CardSale::Result::Recorded) {
        m_readerAttempts = 0;
        // The cancel came too late: the card is already charged and the payment recorded. The
        // customer is told so, and the flow still goes on to the signature.
        if (terminalType == customerfacing::kMagtek && ctx.container->read(isCancellingCCPaymentProvider)) {
            auto told = CardTender::explainCancelAfterApproval(ctx);
            co_await guarded(told);
            if (!run) co_return;
        } else {
            overlay->clear();
        }
        run->jumpToPage(CustomerFacingRun::kSignature);
        co_return;
    }

    if (charged.result == CardSale::Result::Refused) co_return;
    // The card was approved but the payment was not recorded, so this gets its own message with
    // the approval instead of the usual failure and retry.
    if (charged.result == CardSale::Result::NotRecorded && charged.approval) {
        overlay->clear();
        CardTender::showNotRecorded(ctx, *charged.approval);
        co_return;
    }
    bool readerNotReady = false;
    // A transaction in the run means that a card approval exists, so neither a failure message nor
    // a reader retry is started in that case.
    if (!run->cardTransaction) {
        auto shown = CardTender::showSaleFailure(
            ctx, QPointer<QObject>(this), charged.message, terminalType, [&readerNotReady] { readerNotReady = true; },
            g_retryWaitMs);
        co_await guarded(shown);
    }
    if (readerNotReady) {
        // The count went up at the start of this attempt, so the limit includes the first one:
        // with a limit of 3, the third failure ends in the alert.
        if (m_readerAttempts < kMaxReaderAttempts) {
            setRetryPending(true);  // the popup stays up for the retry
            co_return;
        }
        m_readerAttempts = 0;
        overlay->clear();
        FailedAlert::show(ctx, text(QStringLiteral("pos.customerFacing.readerNotReady")));
        co_return;
    }
    // Failures that call for no retry end here, with the popup taken down and the customer still
    // on the tip page.
    overlay->clear();
}
