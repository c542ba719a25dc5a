/*
 * Collects the guest's signature and records the approved card payment with it. A tap on Done
 * raises a black busy mask, waits out a debounce and then runs complete(), which exports the
 * signature, records the approval and finishes the order before moving on. The m_busy hold and the
 * m_completing flag are shared by done() and complete(), and each way out of complete() must let
 * go of the hold.
 */
#include "ui/general/tablet_order/pages/signature_page/tablet_order_signature_page.h"

#include <QBoxLayout>
#include <QLabel>

#include "extensions/cents.h"
#include "platform/usage_analytics.h"
#include "providers/payment_adjustments.h"
#include "providers/self_order_window.h"
#include "services/orvo/order_service.h"
#include "ui/general/tablet_order/widgets/checkout/payment_dialogs.h"
#include "ui/general/tablet_order/widgets/header/tablet_header.h"
#include "ui/kit/debounce.h"
#include "ui/kit/style.h"
#include "ui/kit/theme.h"
#include "ui/shared_widgets/buttons.h"
#include "ui/shared_widgets/report_toast.h"
#include "ui/shared_widgets/signature_widget.h"
#include "ui/shell/overlay_host.h"
#include "ui/shell/router.h"
#include "utils/log_service.h"
#include "utils/math_utils.h"

namespace {
constexpr double kPenWidth = 5;
}

TabletOrderSignaturePage::TabletOrderSignaturePage(const PageContext& context, std::optional<double> tips)
    : Page(context), m_tips(tips)
{
    setObjectName(QStringLiteral("TabletOrderSignaturePage"));
    setKind(this, "page");
    run(FirebaseAnalyticsUtils::logScreenView(QStringLiteral("SignaturePage")));
    m_controller = new SignatureController(this);
    m_controller->setStrokeWidth(kPenWidth);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new SecondarySimpleHeader(text(QStringLiteral("kiosk.signature.title")), this));
    auto* body = new QVBoxLayout;
    body->setContentsMargins(w(160), h(50), w(160), h(20));
    body->setSpacing(h(24));
    // Total and prompt get their text in retranslate(); the string passed here is the object name.
    m_total = tablet_payment::centredText(this, QStringLiteral("SignaturePageTotal"), 56, QFont::Bold);
    body->addWidget(m_total);
    m_signHere = tablet_payment::centredText(this, QStringLiteral("SignaturePageSignHere"), 40);
    body->addWidget(m_signHere);
    body->addWidget(new SignatureWidget(context, m_controller, this), 1, Qt::AlignHCenter);
    column->addLayout(body, 1);

    auto* footer = new QHBoxLayout;
    footer->setContentsMargins(w(60), h(20), w(60), h(50));
    footer->addStretch(1);
    m_done = new Button(tablet_payment::footerLook(false, [this] { done(); }), this);
    m_done->setObjectName(QStringLiteral("SignaturePageDone"));
    footer->addWidget(m_done);
    column->addLayout(footer);
}

QString TabletOrderSignaturePage::totalText() const
{
    return m_total->text();
}

// Starts the completion at most once at a time. The mask goes up before the 500 ms debounce, so
// the guest sees a response during the wait and not just after it.
void TabletOrderSignaturePage::done()
{
    LoadingRequest black;
    black.mask = LoadingMask::Black;
    m_busy = overlays().holdBusy(black);
    Debouncer::run(QStringLiteral("doneSignature"), 500, this, [this] {
        // A tap that gets past the debounce while an approval is still being recorded stops here,
        // so the same approval is not recorded twice at once.
        if (m_completing) return;
        m_completing = true;
        // The flag is cleared on success and on failure, otherwise Done would stay dead. The
        // failure path also releases the mask, because an exception leaves complete() before its
        // own release.
        run([this] { return complete(); }, [this] { m_completing = false; },
            [this](const RunFailure&) {
                m_completing = false;
                m_busy.release();
            });
    });
}

QCoro::Task<> TabletOrderSignaturePage::complete()
{
    const std::optional<QByteArray> png = m_controller->toPngBytes();
    // Without an exported signature nothing is recorded: the guest is asked to sign and can tap
    // Done again.
    if (!png) {
        m_busy.release();
        overlays().showMessage(text(QStringLiteral("kiosk.signature.signName")), ToastPosition::Top);
        co_return;
    }
    const selforder::Window cardRoad = selfOrderWindow(container());
    // The PNG travels as base64 text. The task is a local, so it lives in this coroutine's frame
    // while it is awaited.
    auto recording = selforder::recordApproval(cardRoad, QString::fromLatin1(png->toBase64()));
    const selforder::Charge recorded = co_await guarded(recording);
    // All three must hold: the sale recorded, the order paid and an order returned, which the next
    // step dereferences. A sale that is recorded but not fully paid therefore goes to the staff
    // message below.
    if (recorded.result == CardSale::Result::Recorded && recorded.paid && recorded.order) {
        auto completing = selforder::complete(cardRoad, *recorded.order, selforder::tableSideSteps(cardRoad));
        co_await guarded(completing);
        // The next page is pushed before the mask is released, so this page takes no taps in
        // between.
        router().push(selforder::tableSideSteps(cardRoad).next);
        m_busy.release();
        co_return;
    }
    // The total is worked out again from the container, as it may differ after the attempt.
    m_total->setText(tablet_payment::cardTotalText(container(), m_tips));
    // The card was charged: never the cash road. Done again records the held approval.
    m_busy.release();
    LogService::info(QStringLiteral("card payment taken but not completed; the guest is sent to staff"));
    // The message stays for 6000 ms, and the page stays open so that Done can be tapped again.
    showFailureToast(overlays(), text(QStringLiteral("kiosk.creditCard.paymentTaken")), ToastPosition::Center, 6000);
}

// Also gives the total its first text. The total depends on the tip handed to the constructor as
// well as on what the container holds.
void TabletOrderSignaturePage::retranslate()
{
    m_total->setText(tablet_payment::cardTotalText(container(), m_tips));
    m_signHere->setText(text(QStringLiteral("kiosk.signature.signHere")));
    m_done->setLabel(text(QStringLiteral("kiosk.signature.done")));
}
