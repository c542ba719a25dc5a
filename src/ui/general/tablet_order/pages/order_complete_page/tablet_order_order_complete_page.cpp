/*
 * Builds the thank-you panel and starts a timer that sends the router back to "/home". The labels
 * are created empty and get their words in retranslate(), which also runs on each change of the
 * order. The receipt line comes from the title and destination handed to the constructor, the
 * number from the current order.
 */
#include "ui/general/tablet_order/pages/order_complete_page/tablet_order_order_complete_page.h"

#include <QBoxLayout>
#include <QLabel>

#include "providers/event_clock.h"
#include "services/orvo/order_service.h"
#include "ui/general/tablet_order/widgets/checkout/payment_dialogs.h"
#include "ui/general/tablet_order/widgets/header/tablet_header.h"
#include "ui/kit/icons.h"
#include "ui/kit/palette.h"
#include "ui/kit/style.h"
#include "ui/kit/theme.h"
#include "ui/kit/ui_clock.h"
#include "ui/shell/router.h"
#include "utils/log_service.h"

TabletOrderOrderCompletePage::TabletOrderOrderCompletePage(const PageContext& context, std::optional<QString> title,
                                                           std::optional<QString> destination)
    : Page(context), m_title(std::move(title)), m_destination(std::move(destination))
{
    setObjectName(QStringLiteral("TabletOrderOrderCompletePage"));
    setKind(this, "panel");
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    m_header = new SecondarySimpleHeader(text(QStringLiteral("kiosk.orderComplete.title")), this);
    column->addWidget(m_header);
    auto* body = new QVBoxLayout;
    body->setContentsMargins(w(300), h(50), w(300), h(50));
    // This stretch and the one after the thanks share the spare height, which keeps the block
    // centred below the header.
    body->addStretch(1);
    m_receipt = tablet_payment::centredText(this, QStringLiteral("OrderCompleteReceipt"), 48);
    setTextColour(m_receipt, kit::darkGrey);
    body->addWidget(m_receipt);
    m_number = tablet_payment::centredText(this, QStringLiteral("OrderCompleteNumber"), 72, QFont::Bold);
    setTextColour(m_number, currentTheme().primary);
    body->addWidget(m_number);
    body->addSpacing(h(80));
    auto* smile = new QLabel(this);
    smile->setAlignment(Qt::AlignCenter);
    smile->setPixmap(icons::tinted(QStringLiteral("icons/smile.svg"), w(300), currentTheme().primary));
    body->addWidget(smile);
    body->addSpacing(h(50));
    m_thanks = tablet_payment::centredText(this, QStringLiteral("OrderCompleteThanks"), 72, QFont::Bold);
    setTextColour(m_thanks, currentTheme().primaryDark);
    body->addWidget(m_thanks);
    body->addStretch(1);
    column->addLayout(body, 1);

    watch(orderServiceProvider, [this](const Order&) { retranslate(); });
    // The callback captures the router and not the page, so it needs no page member while
    // replaceAll() swaps the pages.
    Router* router = &this->router();
    m_returning = uiClock()->start("orderCompleteReturn", kReturnMs, false, [router] {
        LogService::info(QStringLiteral("dismiss on thank you page after 5 seconds"));
        router->replaceAll(QStringLiteral("/home"));
    });
}

TabletOrderOrderCompletePage::~TabletOrderOrderCompletePage()
{
    // Without this, a page left early would still pull the guest to "/home" when the 5 s are up.
    if (m_returning) m_returning->cancel();
}

QString TabletOrderOrderCompletePage::returnText() const
{
    // The title is a code here, not text to show: "print" and "sent" each pick a sentence, and
    // another value or none gives an empty string. With "sent", a missing destination replaces
    // {address} with nothing.
    if (m_title == QLatin1String("print")) return text(QStringLiteral("kiosk.orderComplete.print"));
    if (m_title == QLatin1String("sent"))
        return text(QStringLiteral("kiosk.orderComplete.sent"))
            .replace(QStringLiteral("{address}"), m_destination.value_or(QString()));
    return {};
}

QString TabletOrderOrderCompletePage::orderNumberText() const
{
    return text(QStringLiteral("kiosk.receipt.orderNo"))
        .replace(QStringLiteral("{args}"), container().read(orderServiceProvider).orderNumber);
}

void TabletOrderOrderCompletePage::retranslate()
{
    m_receipt->setText(returnText());
    // A hidden label takes no room in the layout, so an empty receipt line leaves no blank row
    // above the number.
    m_receipt->setVisible(!m_receipt->text().isEmpty());
    m_number->setText(orderNumberText());
    m_thanks->setText(text(QStringLiteral("kiosk.orderComplete.thankYou")));
}
