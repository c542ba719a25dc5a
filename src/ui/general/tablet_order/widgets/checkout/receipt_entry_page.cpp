/*
 * Runs the shared entry page for an e-receipt, from typing to the order-complete page. A subclass
 * supplies the check, the destination and the text keys, while this class keeps the layout and the
 * flow. done() validates and debounces, then send() waits for the service and either replaces the
 * page or offers a printed receipt. Both the send and the print use the order in
 * orderServiceProvider at that moment, so it must still hold the finished sale.
 */
#include "ui/general/tablet_order/widgets/checkout/receipt_entry_page.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>

#include "platform/run_for.h"
#include "services/http/api_service/send_e_receipt/send_e_receipt.h"
#include "services/orvo/order_service.h"
#include "services/orvo/printer_service.h"
#include "ui/general/tablet_order/widgets/checkout/payment_dialogs.h"
#include "ui/general/tablet_order/widgets/header/tablet_header.h"
#include "ui/general/tablet_order/widgets/tablet_order_routes.h"
#include "ui/kit/debounce.h"
#include "ui/kit/icons.h"
#include "ui/kit/palette.h"
#include "ui/kit/style.h"
#include "ui/kit/theme.h"
#include "ui/shared_widgets/buttons.h"
#include "ui/shared_widgets/notice_dialogs.h"
#include "ui/shared_widgets/status_alerts.h"
#include "ui/shell/overlay_host.h"
#include "ui/shell/router.h"
#include "utils/log_service.h"

namespace {

constexpr int kReceiptGlyph = 0xF34B;

Button* footerButton(QWidget* parent, const char* name, bool grey, std::function<void()> action)
{
    ButtonOptions look = tablet_payment::footerLook(false, std::move(action));
    // Fill and border change together; with only the fill set, the border would keep the colour
    // from the footer look.
    if (grey) {
        look.color = kit::grey500;
        look.borderColor = kit::grey500;
    }
    auto* button = new Button(look, parent);
    button->setObjectName(QLatin1String(name));
    return button;
}

}  // namespace

// The print task is tied to the container and not to a page, because send() replaces its own route
// right after this call.
void printHeldOrder(ProviderContainer& container)
{
    const Order order = container.read(orderServiceProvider);
    runFor(&container, PrinterService::printOrder(order));
}

// Leaves the hint, button and explanation texts unset: their keys come from pure virtual methods,
// which a base constructor must not call while the subclass is not yet built. retranslate() fills
// them in later.
ReceiptEntryPage::ReceiptEntryPage(const PageContext& context, const char* name, QString sendType)
    : Page(context), m_sendType(std::move(sendType))
{
    setObjectName(QLatin1String(name));
    setKind(this, "page");
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new SecondarySimpleHeader(text(QStringLiteral("kiosk.receiptText.title")), this));
    auto* body = new QVBoxLayout;
    body->setContentsMargins(w(300), h(80), w(300), h(40));
    body->setSpacing(h(30));
    auto* icon = new QLabel(this);
    icon->setAlignment(Qt::AlignCenter);
    icon->setPixmap(icons::korGlyph(kReceiptGlyph, r(150), currentTheme().primary));
    body->addWidget(icon);
    m_willSend = tablet_payment::centredText(this, QString(), 40);
    body->addWidget(m_willSend);
    m_field = new QLineEdit(this);
    m_field->setObjectName(QStringLiteral("ReceiptEntryField"));
    m_field->setFixedHeight(h(110));
    setKind(m_field, "textField");
    setTextSize(m_field, 40);
    // textEdited fires for the user's typing only, not for setText() or clear(), so a subclass can
    // rewrite the field inside edited() without being called again.
    connect(m_field, &QLineEdit::textEdited, this, [this](const QString& typed) { edited(typed); });
    body->addWidget(m_field);
    m_failure = new QLabel(this);
    m_failure->setObjectName(QStringLiteral("ReceiptEntryFailure"));
    m_failure->setTextFormat(Qt::PlainText);
    setKind(m_failure, "errorText");
    setTextSize(m_failure, 30);
    body->addWidget(m_failure);
    body->addStretch(1);
    column->addLayout(body, 1);

    m_footer = new QWidget(this);
    auto* footer = new QHBoxLayout(m_footer);
    footer->setContentsMargins(w(60), h(20), w(60), h(50));
    footer->setSpacing(w(40));
    m_cancel = footerButton(m_footer, "ReceiptEntryCancel", false, [this] { router().pop(); });
    footer->addWidget(m_cancel);
    footer->addStretch(1);
    m_clear = footerButton(m_footer, "ReceiptEntryClear", true, [this] {
        m_field->clear();
        m_failure->clear();
        // clear() above does not emit textEdited, so the subclass is told about the empty field by
        // hand.
        edited(QString());
    });
    footer->addWidget(m_clear);
    m_done = footerButton(m_footer, "ReceiptEntryDone", false, [this] { done(); });
    footer->addWidget(m_done);
    column->addWidget(m_footer);
}

QString ReceiptEntryPage::failure() const
{
    return m_failure->text();
}

void ReceiptEntryPage::done()
{
    const QString typed = m_field->text();
    // An empty key means the text passed. The next line then also wipes the failure left by an
    // earlier attempt.
    const QString key = validate(typed);
    m_failure->setText(key.isEmpty() ? QString() : text(key));
    if (!key.isEmpty()) return;
    const QString tag = m_sendType == QLatin1String("email") ? QStringLiteral("sendEmail") : QStringLiteral("sendText");
    // Captures the text that passed the check, so an edit made during the delay is not sent
    // unchecked.
    Debouncer::run(tag, 300, this, [this, typed] {
        if (m_sending) return;
        // Stays up for all of send(), including the time the print offer is open, and drops on
        // success and failure alike, so the guest can try again.
        m_sending = true;
        run([this, typed] { return send(typed); }, [this] { m_sending = false; },
            [this](const RunFailure&) { m_sending = false; });
    });
}

QCoro::Task<> ReceiptEntryPage::send(QString shown)
{
    const Order order = container().read(orderServiceProvider);
    BusyHold busy = overlays().holdBusy();
    auto sending = SendEReceipt::sendChecked(destination(shown), m_sendType, order.id);
    const bool sent = co_await guarded(sending);
    // Released by hand instead of at the end of the coroutine, since the print offer below has to
    // be answered while this coroutine is still running.
    busy.release();
    if (sent) {
        // Passes the text as typed, not the destination() form the service received. Replacing the
        // route means going back does not lead to the entry page again.
        router().replace(TabletOrderOrderCompleteRoute(QStringLiteral("sent"), shown));
        LogService::info(m_sendType == QLatin1String("email")
                             ? QStringLiteral("go to thank you page after input email")
                             : QStringLiteral("go to thank you page after input phone"));
        co_return;
    }
    // Not sent: a printed receipt instead, or the guest tries again.
    LogService::info(QStringLiteral("e-receipt not sent, offering print"));
    auto* offer = new ConfirmAlert(context(), text(QStringLiteral("kiosk.receipt.sendFailed")));
    offer->setObjectName(QStringLiteral("ReceiptSendFailed"));
    FailedAlert::toldByDialog(offer);  // the offer tells the failure
    auto asking = offer->ask();
    const std::optional<bool> print = co_await guarded(asking);
    // An offer closed without an answer and a plain no are treated alike: the page stays, with the
    // typed text still in the field.
    if (!print || !*print) co_return;
    printHeldOrder(container());
    router().replace(TabletOrderOrderCompleteRoute(QStringLiteral("print"), std::nullopt));
}

void ReceiptEntryPage::retranslate()
{
    m_willSend->setText(text(willSendKey()));
    m_field->setPlaceholderText(text(hintKey()));
    m_cancel->setLabel(text(QStringLiteral("kiosk.receiptText.cancel")));
    m_clear->setLabel(text(clearKey()));
    m_done->setLabel(text(doneKey()));
}
