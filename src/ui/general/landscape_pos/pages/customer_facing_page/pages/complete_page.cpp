/*
 * Shows the closing confirmation and then ends the run by itself. The texts are read again when
 * the run reports a receipt change and whenever the page is shown, because the page is built long
 * before the customer reaches it. The first showing starts a one-shot timer whose callback asks
 * the run to close with true.
 */
#include "ui/general/landscape_pos/pages/customer_facing_page/pages/complete_page.h"

#include <QLabel>
#include <QVBoxLayout>

#include "providers/taking_order.h"
#include "ui/general/landscape_pos/pages/customer_facing_page/pages/customer_facing_page_header.h"
#include "ui/general/landscape_pos/pages/customer_facing_page/pages/customer_facing_run.h"
#include "ui/kit/icons.h"
#include "ui/kit/palette.h"
#include "ui/kit/style.h"
#include "ui/kit/ui_clock.h"
#include "utils/log_service.h"

CompletePage::CompletePage(const PageContext& context, CustomerFacingRun* runState, QWidget* parent)
    : Page(context, parent), m_run(runState)
{
    setObjectName(QStringLiteral("CompletePage"));
    m_header = new CustomerFacingPageHeader(this);
    m_header->setTitle(QStringLiteral("Confirmation"));

    m_returnText = customerfacing::label(QStringLiteral("CompletePageReturnText"), 24, false, this);
    m_returnText->setWordWrap(true);
    m_orderNumber = customerfacing::label(QStringLiteral("CompletePageOrderNumber"), 36, true, this);
    m_smile = new QLabel(this);
    m_smile->setObjectName(QStringLiteral("CompletePageSmile"));
    m_smile->setAlignment(Qt::AlignCenter);
    m_thanks = customerfacing::label(QStringLiteral("CompletePageThankYou"), 36, true, this);
    m_thanks->setText(QStringLiteral("THANK YOU!"));

    auto* body = customerfacing::frame(this, m_header);
    body->setSpacing(h(24));
    // One part of the spare height goes above the content and two below: with 300 spare, 100 above
    // and 200 below.
    body->addStretch(1);
    body->addWidget(m_returnText);
    body->addWidget(m_orderNumber);
    body->addWidget(m_smile, 0, Qt::AlignHCenter);
    body->addWidget(m_thanks);
    body->addStretch(2);
    if (m_run) connect(m_run, &CustomerFacingRun::receiptChanged, this, &CompletePage::refresh);
    refresh();
}

CompletePage::~CompletePage()
{
    // The timer exists only if the page was ever shown.
    if (m_close) m_close->cancel();
}

QString CompletePage::returnText() const
{
    // A missing run, no address and an empty address all give an empty line, which refresh turns
    // into a plain gap.
    if (!m_run || !m_run->receiptAddress || m_run->receiptAddress->isEmpty()) return {};
    return text(QStringLiteral("kiosk.orderComplete.sent"))
        .replace(QStringLiteral("{address}"), *m_run->receiptAddress);
}

void CompletePage::applyTheme(const AppTheme& theme)
{
    customerfacing::colorHeader(m_header, theme);
    setTextColour(m_returnText, kit::darkGrey);
    setTextColour(m_orderNumber, theme.primary);
    setTextColour(m_thanks, theme.primaryDark);
    m_smile->setPixmap(icons::tinted(QStringLiteral("icons/smile.svg"), w(150), theme.primary));
}

void CompletePage::showEvent(QShowEvent* event)
{
    // No signal connected here reports a new order number, so it is picked up at showing time.
    refresh();
    Page::showEvent(event);
    // m_close is never reset, so showing the page again neither restarts nor extends the countdown
    // of kCloseMs.
    if (m_close) return;  // from the first showing on
    // The callback holds a guarded pointer, not a bare this, and does nothing once the page or its
    // run is gone.
    QPointer<CompletePage> self(this);
    m_close = uiClock()->start(kTimerName, kCloseMs, false, [self] {
        if (!self || !self->m_run) return;
        LogService::info(QStringLiteral("dismiss on thank you page after 3 seconds"));
        self->m_run->close(true);
    });
}

void CompletePage::refresh()
{
    const QString line = returnText();
    m_returnText->setText(line);
    if (line.isEmpty())
        m_returnText->setFixedHeight(h(20));
    else
        m_returnText->setMinimumHeight(0), m_returnText->setMaximumHeight(QWIDGETSIZE_MAX);
    const OrderPtr order = container().read(takingOrderProvider);
    const QString number = order ? order->orderNumber : QString();
    // Hidden without a number, so that a bare "Order #" never appears.
    m_orderNumber->setVisible(!number.isEmpty());
    m_orderNumber->setText(QStringLiteral("Order #") + number);
}
