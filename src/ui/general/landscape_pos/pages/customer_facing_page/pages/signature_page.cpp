/*
 * Collects the customer's signature for a card payment and uploads it as a picture. The pad
 * reports its strokes through the signature controller, which enables Done only while there is
 * something to send. Done turns the strokes into a PNG, starts the upload in the background and
 * moves on at once, to the receipt choice or straight to the closing page.
 */
#include "ui/general/landscape_pos/pages/customer_facing_page/pages/signature_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "services/http/api_service/cc_transaction_api/cc_transaction_api.h"
#include "ui/general/landscape_pos/pages/customer_facing_page/pages/customer_facing_page_header.h"
#include "ui/general/landscape_pos/pages/customer_facing_page/pages/customer_facing_run.h"
#include "ui/kit/debounce.h"
#include "ui/kit/style.h"
#include "ui/shared_widgets/signature_widget.h"

namespace {
// Takes its strings by value so that they live in the coroutine's own frame, as the API object
// does, for as long as the request runs. A reference to the page's data could dangle once the page
// is gone.
QCoro::Task<bool> uploadSignature(QString reference, QString picture)
{
    CcTransactionApi api;
    auto sent = api.signature(std::move(reference), std::move(picture));
    co_return co_await sent;  // unguarded: not a member; a free function; touches only its arguments
}
}  // namespace

SignaturePage::SignaturePage(const PageContext& context, CustomerFacingRun* runState, QWidget* parent)
    : Page(context, parent), m_run(runState), m_controller(new SignatureController(this))
{
    setObjectName(QStringLiteral("SignaturePage"));
    m_header = new CustomerFacingPageHeader(this);
    m_header->setTitle(QStringLiteral("Thank you for your payment!"));

    auto* prompt = customerfacing::label(QStringLiteral("SignaturePagePrompt"), 30, true, this);
    prompt->setText(QStringLiteral("Please sign here"));

    auto* pad = new SignatureWidget(context, m_controller, this);

    m_done = new QPushButton(QStringLiteral("Done"), this);
    m_done->setObjectName(QStringLiteral("SignaturePageDoneButton"));
    setKind(m_done, "signatureDone");
    m_done->setFixedSize(w(170), h(60));
    QFont doneFont = m_done->font();
    doneFont.setPixelSize(sp(24));
    m_done->setFont(doneFont);
    // The pad starts empty and sends no change signal until it is used, so the button has to start
    // disabled.
    m_done->setEnabled(false);
    connect(m_done, &QPushButton::clicked, this,
            [this] { Debouncer::run(kDoneTag, kDoneDebounceMs, this, [this] { _onDone(); }); });
    // Done only while the pad holds a stroke.
    connect(m_controller, &SignatureController::changed, this,
            [this] { m_done->setEnabled(!m_controller->isEmpty()); });

    auto* body = customerfacing::frame(this, m_header);
    body->addStretch(1);
    body->addWidget(prompt);
    body->addSpacing(h(40));
    body->addWidget(pad, 0, Qt::AlignHCenter);
    body->addStretch(2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_done);
    body->addLayout(buttons);
}

void SignaturePage::applyTheme(const AppTheme& theme)
{
    customerfacing::colorHeader(m_header, theme);
}

void SignaturePage::_onDone()
{
    const std::optional<QByteArray> png = m_controller->toPngBytes();
    // Without a picture or a run the page simply stays, and nothing is uploaded.
    if (!png || !m_run) return;
    const QString reference =
        m_run->cardTransaction ? m_run->cardTransaction->ecrRefNum.value_or(QString()) : QString();
    // Base64 is plain ASCII, so the Latin-1 conversion loses nothing.
    const QString picture = QString::fromLatin1(png->toBase64());
    // The upload outlives this page; its outcome changes nothing for the customer.
    runFor(&container(), [reference, picture] { return uploadSignature(reference, picture); }, {}, {},
           {.what = QStringLiteral("card signature upload")});
    // A partial payment skips the receipt choice, which belongs to the payment that completes the
    // order.
    m_run->jumpToPage(m_run->isPartialPayment ? CustomerFacingRun::kComplete : CustomerFacingRun::kReceipt);
}
