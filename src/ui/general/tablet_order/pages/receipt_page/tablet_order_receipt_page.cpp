/*
 * Builds the receipt choice page from the store's receipt options and sends the guest on by the
 * button tapped. The constructor lays out empty labels and the allowed buttons, and retranslate()
 * fills in every text on them from the held order and the current language. A button's object name
 * ties the parts together: act() picks the route by it, retranslate() picks the label by it and
 * choiceNames() reports it. The m_acted flag is set by the first tap and cleared when the page is
 * shown again.
 */
#include "ui/general/tablet_order/pages/receipt_page/tablet_order_receipt_page.h"

#include <nlohmann/json.hpp>

#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QSet>

#include "models/orvo/data/data.h"
#include "platform/usage_analytics.h"
#include "services/orvo/order_service.h"
#include "services/orvo/store_snapshot_provider.h"
#include "ui/general/tablet_order/widgets/checkout/payment_dialogs.h"
#include "ui/general/tablet_order/widgets/checkout/receipt_entry_page.h"
#include "ui/general/tablet_order/widgets/header/tablet_header.h"
#include "ui/general/tablet_order/widgets/tablet_order_routes.h"
#include "ui/kit/palette.h"
#include "ui/kit/style.h"
#include "ui/kit/theme.h"
#include "ui/shared_widgets/buttons.h"
#include "ui/shell/router.h"
#include "utils/log_service.h"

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
    // The three labels start empty because retranslate() owns their text; they are kept as members
    // for that reason.
    m_type = tablet_payment::centredText(this, QString(), 44);
    m_orderNo = tablet_payment::centredText(this, QString(), 64, QFont::Bold);
    setTextColour(m_orderNo, currentTheme().primary);
    m_amount = tablet_payment::centredText(this, QString(), 40);
    body->addWidget(m_type);
    body->addWidget(m_orderNo);
    body->addWidget(m_amount);
    body->addSpacing(h(40));

    // Which choices the store allows: each number once, whatever their order.
    const auto data = storeDataOf(container());
    QSet<int> allowed;
    // With no store data or no self-order setting the set stays empty, and entries that are not
    // objects or hold no integer are skipped. The page then offers just ReceiptChoiceNone.
    if (data && data->selfOrderSetting)
        for (const Json& option : data->selfOrderSetting->receiptOptions)
            if (option.is_object() && option.contains("receiptOption") && option["receiptOption"].is_number_integer())
                allowed.insert(option["receiptOption"].get<int>());
    struct Choice {
        int option;
        const char* name;
        bool grey;
    };
    // The order of this table is the order on screen, whatever order the store lists its options
    // in. The -1 is no store option: it marks the choice that is shown without being allowed.
    const Choice choices[] = {{1, "ReceiptChoiceText", false},
                              {2, "ReceiptChoiceEmail", false},
                              {0, "ReceiptChoicePrint", false},
                              {-1, "ReceiptChoiceNone", true}};
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(w(60));
    grid->setVerticalSpacing(h(40));
    // Counts the buttons really placed, not the table rows, so a choice that is left out leaves no
    // hole. With 2 and 0 allowed, e-mail goes to row 0 column 0, print to row 0 column 1 and no
    // receipt to row 1 column 0.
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
        // The name is captured by value, since the action runs long after this loop has ended.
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

// Runs the tapped choice by its object name. The flag is set before any route is pushed and stays
// set until showEvent(), so the other buttons are dead too once one is tapped. A name that matches
// none of the first three takes the last branch and goes on without a receipt.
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
        // Printing is asked for before the route changes, and the "print" argument tells the
        // completion page which way was chosen.
        printHeldOrder(container());
        router().push(TabletOrderOrderCompleteRoute(QStringLiteral("print"), std::nullopt));
        LogService::info(QStringLiteral("go to thank you page"));
    } else {
        router().push(TabletOrderOrderCompleteRoute(std::nullopt, std::nullopt));
        LogService::info(QStringLiteral("no print receipt and go to thank you page"));
    }
}

// Reads the order afresh on each call, so number and amount are those held at that moment. The
// amount has two decimals: 12.5 is shown as 12.50.
void TabletOrderReceiptPage::retranslate()
{
    const Order order = container().read(orderServiceProvider);
    m_type->setText(text(QStringLiteral("kiosk.receipt.receiptType")));
    m_orderNo->setText(
        text(QStringLiteral("kiosk.receipt.orderNo")).replace(QStringLiteral("{args}"), order.orderNumber));
    m_amount->setText(text(QStringLiteral("kiosk.receipt.billAmount"))
                          .replace(QStringLiteral("{args}"), QString::number(order.totalAmount, 'f', 2)));
    // Must have an entry for each name in the constructor's table; a name not found here gives an
    // empty key to text().
    static const QHash<QString, QString> keys{
        {QStringLiteral("ReceiptChoiceText"), QStringLiteral("kiosk.receipt.text")},
        {QStringLiteral("ReceiptChoiceEmail"), QStringLiteral("kiosk.receipt.email")},
        {QStringLiteral("ReceiptChoicePrint"), QStringLiteral("kiosk.receipt.print")},
        {QStringLiteral("ReceiptChoiceNone"), QStringLiteral("kiosk.receipt.noReceipt")}};
    for (Button* b : m_choices) b->setLabel(text(keys.value(b->objectName())));
}
