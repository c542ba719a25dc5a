/*
 * Takes the guest's signature for a card payment and turns a press of confirm into a completed
 * order. The pad and the page share one SignatureController, so the clear button, the empty check
 * and the PNG export all work on the same strokes. A press of confirm is checked and locked in
 * _confirmClick, and the confirm coroutine then asks for a name, records the approval, completes
 * the order, starts the signature upload and opens the receipt page, in that order. Order updates
 * and retranslation both end in redraw, which brings the banner amount and the confirm button up
 * to date.
 */
#include "ui/general/portrait_kiosk/pages/signature_page/kiosk_signature_page.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "extensions/cents.h"
#include "platform/run_for.h"
#include "providers/payment_adjustments.h"
#include "providers/self_order_window.h"
#include "services/http/api_service/cc_transaction_api/cc_transaction_api.h"
#include "services/orvo/order_service.h"
#include "ui/general/portrait_kiosk/widgets/kiosk_ad_strips.h"
#include "ui/general/portrait_kiosk/widgets/kiosk_card_failure.h"
#include "ui/general/portrait_kiosk/widgets/kiosk_look.h"
#include "ui/general/portrait_kiosk/widgets/kiosk_name_dialog.h"
#include "ui/general/portrait_kiosk/widgets/powered_by_korvessa.h"
#include "ui/kit/guarded.h"
#include "ui/kit/kiosk_colours.h"
#include "ui/kit/palette.h"
#include "ui/kit/scale.h"
#include "ui/kit/theme.h"
#include "ui/shared_widgets/buttons.h"
#include "ui/shared_widgets/signature_widget.h"
#include "ui/shell/overlay_host.h"
#include "ui/shell/router.h"

namespace {

// The pad on a light grey ground over the primary-coloured line to sign on.
class SigningArea : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), kit::grey300);
        // The constructor makes the pad h(8) shorter than this area, so the strip at the bottom
        // stays uncovered and the line shows below the ink.
        const int line = qRound(kit::hf(8));
        p.fillRect(QRect(0, height() - line, width(), line), currentTheme().primary);
    }
};

}  // namespace

KioskSignaturePage::KioskSignaturePage(const PageContext& context, double tipAmount) : Page(context), m_tip(tipAmount)
{
    setObjectName(QStringLiteral("KioskSignaturePage"));
    m_pad = new SignatureController(this);
    m_pad->setStrokeWidth(kPenWidth);
    m_pad->setStrokeColour(kit::kioskSignaturePen);

    auto* column = new QVBoxLayout(this);
    m_bannerSlot = kioskframe::addCardHead(column, this, storeData().get());
    column->addSpacing(h(50));
    m_pleaseSign = kiosklook::label(this, QStringLiteral("KioskSignaturePagePleaseSign"), 44, QFont::Bold, kit::black87,
                                    Qt::AlignCenter);
    column->addWidget(m_pleaseSign);
    column->addSpacing(h(30));

    auto* area = new SigningArea(this);
    area->setObjectName(QStringLiteral("KioskSignaturePageArea"));
    area->setFixedSize(w(960), h(560));
    auto* pad = new SignaturePad(m_pad, area);
    // No layout manages the area's children, so the pad is placed by hand: of 560 design units in
    // height it takes 552 and leaves the last 8 to the line.
    pad->setGeometry(0, 0, area->width(), area->height() - h(8));
    ButtonOptions clear;
    clear.width = r(80);
    clear.height = r(80);
    clear.label = QStringLiteral("\u2715");
    clear.fontSize = 40;
    clear.textColor = kit::black54;
    clear.color = kit::transparent;
    clear.borderless = true;
    clear.action = [this] { _clearClick(); };
    // Created after the pad, so it is stacked above it and gets the presses in its corner; made
    // earlier, it would lie under the pad.
    auto* clearButton = new Button(clear, area);
    clearButton->setObjectName(QStringLiteral("KioskSignaturePageClear"));
    // The r(90) is the button's own r(80) plus a gap of 10 above the signing line.
    clearButton->move(w(10), area->height() - h(8) - r(90));
    column->addWidget(area, 0, Qt::AlignHCenter);
    column->addSpacing(h(30));

    m_agreement = kiosklook::label(this, QStringLiteral("KioskSignaturePageAgreement"), 30, QFont::Normal, kit::black54,
                                   Qt::AlignCenter);
    m_agreement->setWordWrap(true);
    column->addWidget(m_agreement);
    column->addSpacing(h(40));
    ButtonOptions confirm;
    confirm.width = w(600);
    confirm.height = h(120);
    confirm.fontSize = 44;
    confirm.fontWeight = QFont::Bold;
    confirm.action = [this] { _confirmClick(); };
    m_confirm = new Button(confirm, this);
    m_confirm->setObjectName(QStringLiteral("KioskSignaturePageConfirm"));
    column->addWidget(m_confirm, 0, Qt::AlignHCenter);
    kioskframe::addCardFoot(column, this, storeData().get());

    watch(orderServiceProvider, [this](const Order&) { redraw(); });
}

double KioskSignaturePage::bannerAmount() const
{
    // Worked out afresh on each call from the container and the tip, so a changed order shows at
    // the next redraw.
    return kioskcard::chargedTotal(container(), m_tip);
}

void KioskSignaturePage::_clearClick()
{
    m_pad->clear();
}

void KioskSignaturePage::_confirmClick()
{
    if (m_submitting) return;
    m_submitting = true;
    // An empty pad gives the lock back so that the guest can sign and press again. The button is
    // still visible here, as redraw has not run yet.
    if (m_pad->isEmpty()) {
        overlays().showMessage(text(QStringLiteral("kiosk.signature.signName")), ToastPosition::Center);
        m_submitting = false;
        return;
    }
    redraw();
    run([this] { return confirm(); }, {}, {}, {.what = QStringLiteral("kiosk signature confirm")});
}

QCoro::Task<> KioskSignaturePage::confirm()
{
    // The name question comes before the busy hold, since it may need the guest's input.
    auto naming = askCustomerNameIfWanted(this);
    co_await guarded(naming);
    BusyHold busy = overlays().holdBusy();
    // Taken before the payment is recorded and kept as text, so the later upload does not need the
    // pad. If no PNG can be made, the string is empty and the flow still goes on.
    const QString image = QString::fromLatin1(m_pad->toPngBytes().value_or(QByteArray()).toBase64());
    auto recording = selforder::recordApproval(selfOrderWindow(container()));
    const selforder::Charge recorded = co_await guarded(recording);
    // All three must hold: the sale is recorded, it is paid and an order came back. The
    // dereference of recorded.order below relies on this check.
    if (recorded.result != CardSale::Result::Recorded || !recorded.paid || !recorded.order) {
        busy.release();
        auto failing = kioskApprovalNotRecorded(
            this, recorded.approval ? std::optional(recorded.approval->response) : std::nullopt);
        co_await guarded(failing);
        co_return;
    }
    auto completing = selforder::complete(selfOrderWindow(container()), *recorded.order, selforder::kioskSteps());
    co_await guarded(completing);
    if (recorded.approval) {
        // The upload is run on the container and captures both strings by value, so it reads
        // nothing from the page, which may be gone before it ends. Without an approval there is no
        // reference to file the image under, and the upload is skipped.
        const QString reference = recorded.approval->reference();
        // Its outcome does not hold the guest up.
        runFor(&container(), [reference, image] { return CcTransactionApi().signature(reference, image); }, {}, {},
               {.what = QStringLiteral("kiosk signature upload")});
    }
    busy.release();
    router().push(QStringLiteral("/receipt"));
}

void KioskSignaturePage::retranslate()
{
    m_pleaseSign->setText(text(QStringLiteral("kiosk.signature.pleaseSign")));
    m_agreement->setText(text(QStringLiteral("kiosk.signature.agreement")));
    m_confirm->setLabel(text(QStringLiteral("kiosk.signature.confirmPay")));
    redraw();
}

void KioskSignaturePage::redraw()
{
    m_bannerSlot->show(bannerAmount());
    m_confirm->setVisible(!m_submitting);
}
