#include "ui/general/tablet_order/pages/receipt_page/tablet_order_receipt_page.h"

#include <nlohmann/json.hpp>

#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSet>

#include "models/orvo/data/data.h"
#include "platform/run_for.h"
#include "platform/usage_analytics.h"
#include "services/http/api_service/send_e_receipt/send_e_receipt.h"
#include "services/orvo/order_service.h"
#include "services/orvo/printer_service.h"
#include "services/orvo/store_snapshot_provider.h"
#include "utils/guest_text.h"
#include "ui/general/tablet_order/widgets/payment_dialogs.h"
#include "ui/general/tablet_order/widgets/tablet_header.h"
#include "ui/general/tablet_order/widgets/tablet_order_routes.h"
#include "ui/kit/debounce.h"
#include "ui/kit/icons.h"
#include "ui/kit/palette.h"
#include "ui/kit/style.h"
#include "ui/kit/theme.h"
#include "ui/shared_widgets/status_alerts.h"
#include "ui/shared_widgets/buttons.h"
#include "ui/shared_widgets/notice_dialogs.h"
#include "ui/shell/overlay_host.h"
#include "ui/shell/router.h"
#include "utils/log_service.h"
#include "utils/screen_scaling.h"

namespace {

constexpr int kReceiptGlyph = 0xF34B;

QLabel* centred(QWidget* parent, double size, int weight = -1)
{
    return tablet_payment::centredText(parent, QString(), size, weight);
}

Button* footerButton(QWidget* parent, const char* name, bool grey, std::function<void()> action)
{
    ButtonOptions look = tablet_payment::footerLook(false, std::move(action));
    if (grey) {
        look.color = kit::grey500;
        look.borderColor = kit::grey500;
    }
    auto* button = new Button(look, parent);
    button->setObjectName(QLatin1String(name));
    return button;
}

// Starts the sales receipt of the held order; the guest does not wait for the paper.
void printHeldOrder(ProviderContainer& container)
{
    const Order order = container.read(orderServiceProvider);
    runFor(&container, PrinterService::printOrder(order));
}

}  // namespace

// ---- TabletOrderReceiptPage ----

TabletOrderReceiptPage::TabletOrderReceiptPage(const PageContext& context) : Page(context)
{
    setObjectName(QStringLiteral("TabletOrderReceiptPage"));
    setKind(this, "page");
    run(FirebaseAnalyticsUtils::logScreenView(QStringLiteral("ReceiptPage")));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new SecondarySimpleHeader(text(QStringLiteral("kiosk.receipt.title")), this));
    auto* body = new QVBoxLayout;
    body->setContentsMargins(w(200), h(80), w(200), h(80));
    body->setSpacing(h(30));
    m_type = centred(this, 44);
    m_orderNo = centred(this, 64, QFont::Bold);
    setTextColour(m_orderNo, currentTheme().primary);
    m_amount = centred(this, 40);
    body->addWidget(m_type);
    body->addWidget(m_orderNo);
    body->addWidget(m_amount);
    body->addSpacing(h(40));

    // Which choices the store allows: each number once, whatever their order.
    const auto data = storeDataOf(container());
    QSet<int> allowed;
    if (data && data->selfOrderSetting)
        for (const Json& option : data->selfOrderSetting->receiptOptions)
            if (option.is_object() && option.contains("receiptOption") && option["receiptOption"].is_number_integer())
                allowed.insert(option["receiptOption"].get<int>());
    struct Choice {
        int option;
        const char* name;
        bool grey;
    };
    const Choice choices[] = {{1, "ReceiptChoiceText", false},
                              {2, "ReceiptChoiceEmail", false},
                              {0, "ReceiptChoicePrint", false},
                              {-1, "ReceiptChoiceNone", true}};
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(w(60));
    grid->setVerticalSpacing(h(40));
    int at = 0;
    for (const Choice& c : choices) {
        if (c.option >= 0 && !allowed.contains(c.option)) continue;
        ButtonOptions look;
        look.width = w(600);
        look.height = h(140);
        look.fontSize = 40;
        if (c.grey) {
            look.color = kit::grey500;
            look.borderColor = kit::grey500;
        }
        const QString name = QLatin1String(c.name);
        look.action = [this, name] { act(name); };
        auto* button = new Button(look, this);
        button->setObjectName(name);
        grid->addWidget(button, at / 2, at % 2);
        m_choices.append(button);
        ++at;
    }
    body->addLayout(grid);
    body->addStretch(1);
    column->addLayout(body, 1);
}

QStringList TabletOrderReceiptPage::choiceNames() const
{
    QStringList names;
    for (const Button* b : m_choices) names << b->objectName();
    return names;
}

void TabletOrderReceiptPage::showEvent(QShowEvent* event)
{
    Page::showEvent(event);
    m_acted = false;  // back from an entry page: choose again
}

void TabletOrderReceiptPage::act(const QString& name)
{
    if (m_acted) return;  // a second tap while the next page comes would act again
    m_acted = true;
    if (name == QLatin1String("ReceiptChoiceText")) {
        router().push(QStringLiteral("/receipt-text"));
        LogService::info(QStringLiteral("go to text receipt page"));
    } else if (name == QLatin1String("ReceiptChoiceEmail")) {
        router().push(QStringLiteral("/receipt-email"));
        LogService::info(QStringLiteral("go to email receipt page"));
    } else if (name == QLatin1String("ReceiptChoicePrint")) {
        printHeldOrder(container());
        router().push(TabletOrderOrderCompleteRoute(QStringLiteral("print"), std::nullopt));
        LogService::info(QStringLiteral("go to thank you page"));
    } else {
        router().push(TabletOrderOrderCompleteRoute(std::nullopt, std::nullopt));
        LogService::info(QStringLiteral("no print receipt and go to thank you page"));
    }
}

void TabletOrderReceiptPage::retranslate()
{
    const Order order = container().read(orderServiceProvider);
    m_type->setText(text(QStringLiteral("kiosk.receipt.receiptType")));
    m_orderNo->setText(text(QStringLiteral("kiosk.receipt.orderNo")).replace(QStringLiteral("{args}"), order.orderNumber));
    m_amount->setText(text(QStringLiteral("kiosk.receipt.billAmount"))
                          .replace(QStringLiteral("{args}"), QString::number(order.totalAmount, 'f', 2)));
    static const QHash<QString, QString> keys{{QStringLiteral("ReceiptChoiceText"), QStringLiteral("kiosk.receipt.text")},
                                              {QStringLiteral("ReceiptChoiceEmail"), QStringLiteral("kiosk.receipt.email")},
                                              {QStringLiteral("ReceiptChoicePrint"), QStringLiteral("kiosk.receipt.print")},
                                              {QStringLiteral("ReceiptChoiceNone"), QStringLiteral("kiosk.receipt.noReceipt")}};
    for (Button* b : m_choices) b->setLabel(text(keys.value(b->objectName())));
}

// ---- ReceiptEntryPage ----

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
    m_willSend = centred(this, 40);
    body->addWidget(m_willSend);
    m_field = new QLineEdit(this);
    m_field->setObjectName(QStringLiteral("ReceiptEntryField"));
    m_field->setFixedHeight(h(110));
    setKind(m_field, "textField");
    setTextSize(m_field, 40);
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
        edited(QString());
    });
    footer->addWidget(m_clear);
    m_done = footerButton(m_footer, "ReceiptEntryDone", false, [this] { done(); });
    footer->addWidget(m_done);
    column->addWidget(m_footer);
}

QString ReceiptEntryPage::failure() const { return m_failure->text(); }

void ReceiptEntryPage::done()
{
    const QString typed = m_field->text();
    const QString key = validate(typed);
    m_failure->setText(key.isEmpty() ? QString() : text(key));
    if (!key.isEmpty()) return;
    const QString tag = m_sendType == QLatin1String("email") ? QStringLiteral("sendEmail") : QStringLiteral("sendText");
    Debouncer::run(tag, 300, this, [this, typed] {
        if (m_sending) return;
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
    busy.release();
    if (sent) {
        router().replace(TabletOrderOrderCompleteRoute(QStringLiteral("sent"), shown));
        LogService::info(m_sendType == QLatin1String("email") ? QStringLiteral("go to thank you page after input email")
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

// ---- ReceiptEmailPage ----

ReceiptEmailPage::ReceiptEmailPage(const PageContext& context) : ReceiptEntryPage(context, "ReceiptEmailPage", QStringLiteral("email"))
{
    field()->setInputMethodHints(Qt::ImhEmailCharactersOnly);
    run(FirebaseAnalyticsUtils::logScreenView(QStringLiteral("ReceiptEmailPage")));
}

bool ReceiptEmailPage::isEmail(const QString& text) { return guest_text::isEmail(text); }

QString ReceiptEmailPage::validate(const QString& text) const
{
    if (text.isEmpty()) return QStringLiteral("receiptEmail.emailNull");
    if (!isEmail(text)) return QStringLiteral("receiptEmail.emailCheck");
    return {};
}

// ---- ReceiptTextPage ----

ReceiptTextPage::ReceiptTextPage(const PageContext& context) : ReceiptEntryPage(context, "ReceiptTextPage", QStringLiteral("text"))
{
    field()->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    run(FirebaseAnalyticsUtils::logScreenView(QStringLiteral("ReceiptTextPage")));
}

std::optional<QString> ReceiptTextPage::shaped(const QString& typed) { return guest_text::shapedPhone(typed); }

void ReceiptTextPage::edited(const QString& typed)
{
    const std::optional<QString> next = shaped(typed);
    if (next) m_accepted = *next;
    if (field()->text() != m_accepted) field()->setText(m_accepted);
}

QString ReceiptTextPage::validate(const QString& text) const
{
    if (text.isEmpty()) return QStringLiteral("kiosk.receiptText.phoneNull");
    if (text.size() < 12) return QStringLiteral("kiosk.receiptText.phoneCheck");
    return {};
}

QString ReceiptTextPage::destination(const QString& text) const { return guest_text::phoneDigits(text); }
