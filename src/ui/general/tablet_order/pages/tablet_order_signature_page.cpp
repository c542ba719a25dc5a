/*
 * Lets the guest sign for a card payment and completes that payment with the signature. Done shows
 * a black loading mask, passes a debounce and runs complete(), which turns the drawing into a PNG
 * and hands it to the payment service. On success the receipt page follows; otherwise this page
 * stays with a message. The mask is shown in done() but dismissed in complete() or in the failure
 * handler, so a new way out must dismiss it too.
 */
#include "ui/general/tablet_order/pages/tablet_order_signature_page.h"

#include <QBoxLayout>
#include <QLabel>

#include "extensions/cents.h"
#include "platform/usage_analytics.h"
#include "providers/payment_adjustments.h"
#include "services/orvo/order_service.h"
#include "services/orvo/payment_service.h"
#include "ui/general/tablet_order/widgets/tablet_header.h"
#include "ui/kit/debounce.h"
#include "ui/kit/style.h"
#include "ui/kit/theme.h"
#include "ui/shared_widgets/buttons.h"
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
    // The controller is shared: the signature widget gets it for drawing, and complete() reads the
    // image from it.
    m_controller = new SignatureController(this);
    m_controller->setStrokeWidth(kPenWidth);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new SecondarySimpleHeader(text(QStringLiteral("kiosk.signature.title")), this));
    auto* body = new QVBoxLayout;
    body->setContentsMargins(w(160), h(50), w(160), h(20));
    body->setSpacing(h(24));
    // Both labels stay empty until retranslate() sets their text.
    m_total = new QLabel(this);
    m_total->setObjectName(QStringLiteral("SignaturePageTotal"));
    m_total->setAlignment(Qt::AlignCenter);
    setTextSize(m_total, 56, QFont::Bold);
    setTextColour(m_total, currentTheme().textSelection);
    body->addWidget(m_total);
    m_signHere = new QLabel(this);
    m_signHere->setAlignment(Qt::AlignCenter);
    setTextSize(m_signHere, 40);
    setTextColour(m_signHere, currentTheme().textSelection);
    body->addWidget(m_signHere);
    // The stretch of 1 gives the signature area the height that the labels leave over.
    body->addWidget(new SignatureWidget(context, m_controller, this), 1);
    column->addLayout(body, 1);

    auto* footer = new QHBoxLayout;
    footer->setContentsMargins(w(60), h(20), w(60), h(50));
    footer->addStretch(1);
    ButtonOptions look;
    look.width = w(360);
    look.height = h(110);
    look.fontSize = 36;
    look.action = [this] { done(); };
    m_done = new Button(look, this);
    m_done->setObjectName(QStringLiteral("SignaturePageDone"));
    footer->addWidget(m_done);
    column->addLayout(footer);
}

QString TabletOrderSignaturePage::totalText() const { return m_total->text(); }

// The mask is shown first, so the 500 ms debounce passes behind it. After that m_completing lets
// one completion run at a time.
void TabletOrderSignaturePage::done()
{
    LoadingRequest black;
    black.mask = LoadingMask::Black;
    overlays().showLoading(black);
    Debouncer::run(QStringLiteral("doneSignature"), 500, this, [this] {
        if (m_completing) return;
        m_completing = true;
        // Success and failure both clear the flag, so that Done works again. An exception skips
        // the dismiss calls in complete(), hence the one in the failure handler.
        run([this] { return complete(); }, [this] { m_completing = false; }, [this](const RunFailure&) {
            m_completing = false;
            overlays().dismiss();
        });
    });
}

QCoro::Task<> TabletOrderSignaturePage::complete()
{
    const std::optional<QByteArray> png = m_controller->toPngBytes();
    // No image means that there is nothing to send: the mask goes down, the guest is asked to sign
    // and the payment service is not called.
    if (!png) {
        overlays().dismiss();
        overlays().showMessage(text(QStringLiteral("kiosk.signature.signName")), ToastPosition::Top);
        co_return;
    }
    // The service receives the signature as base64 text. The task is kept in a local so that it
    // outlives the await.
    auto completing =
        container().notifier(paymentServiceProvider)->completeCreditCardPayment(QString::fromLatin1(png->toBase64()));
    const bool completed = co_await guarded(completing);
    if (completed) {
        // The receipt page is pushed while the mask is still up, so no second tap lands on this
        // page.
        router().push(QStringLiteral("/receipt"));
        overlays().dismiss();
        co_return;
    }
    // The card was charged: never the cash road. Done again records the held approval.
    overlays().dismiss();
    LogService::info(QStringLiteral("card payment taken but not completed; the guest is sent to staff"));
    overlays().showMessage(text(QStringLiteral("kiosk.creditCard.paymentTaken")), ToastPosition::Center, 6000);
}

// Shows the order total plus surcharge and tip, with no tip counting as 0. Each amount becomes
// whole cents before adding, so fractions of a double cannot pile up: 20.10, 0.60 and 3.00 give
// 2010 + 60 + 300 = 2370 cents, which is 23.70.
void TabletOrderSignaturePage::retranslate()
{
    const Order order = container().read(orderServiceProvider);
    const SurchargeDiscountAmount adjustments = container().read(surchargeDiscountNotifierProvider);
    const qint64 cents = Cents::fromAmount(order.totalAmount) + Cents::fromAmount(adjustments.surcharge) +
                         Cents::fromAmount(m_tips.value_or(0));
    m_total->setText(text(QStringLiteral("kiosk.creditCard.total"))
                         .replace(QStringLiteral("{args}"), MathUtils::currencyFormat(Cents::toAmount(cents))));
    m_signHere->setText(text(QStringLiteral("kiosk.signature.signHere")));
    m_done->setLabel(text(QStringLiteral("kiosk.signature.done")));
}
