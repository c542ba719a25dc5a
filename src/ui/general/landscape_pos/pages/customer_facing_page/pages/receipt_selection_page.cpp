/*
 * Asks how the customer wants the receipt and leads to the matching page. The four buttons are
 * built from one table, and each of them ends in choose, which stores the choice in the run and in
 * the shared no-receipt flag before it changes the page. The order number and the bill amount are
 * read again at each showing, since this page does not listen for changes to either.
 */
#include "ui/general/landscape_pos/pages/customer_facing_page/pages/receipt_selection_page.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "providers/shared_state_providers.h"
#include "providers/taking_order.h"
#include "ui/general/landscape_pos/pages/customer_facing_page/pages/customer_facing_page_header.h"
#include "ui/general/landscape_pos/pages/customer_facing_page/pages/customer_facing_run.h"
#include "ui/kit/palette.h"
#include "ui/kit/style.h"
#include "ui/shared_widgets/buttons.h"
#include "utils/log_service.h"
#include "utils/math_utils.h"

ReceiptSelectionPage::ReceiptSelectionPage(const PageContext& context, CustomerFacingRun* runState, QWidget* parent)
    : Page(context, parent), m_run(runState)
{
    setObjectName(QStringLiteral("ReceiptSelectionPage"));
    m_header = new CustomerFacingPageHeader(this);
    m_header->setTitle(QStringLiteral("Receipt"));

    m_orderNumber = customerfacing::label(QStringLiteral("ReceiptSelectionPageOrderNumber"), 36, true, this);
    auto* question = customerfacing::label(QStringLiteral("ReceiptSelectionPageQuestion"), 24, false, this);
    question->setText(QStringLiteral("How would you like your receipt?"));
    m_bill = customerfacing::label(QStringLiteral("ReceiptSelectionPageBillAmount"), 18, false, this);

    // One button and what it does. An empty receiptType leaves the run's type as it was, and
    // noReceipt means that no paper receipt is wanted.
    struct Choice {
        QString name, label, receiptType;
        bool noReceipt;
        int page;
        QString log;
    };
    // Text and Email set noReceipt as well, because their receipt is sent electronically; only
    // Print clears the flag.
    const QList<Choice> choices = {
        {"ReceiptSelectionPageTextButton", "Text", "text", true, CustomerFacingRun::kEmailPhone,
         "go to text receipt page"},
        {"ReceiptSelectionPageEmailButton", "Email", "email", true, CustomerFacingRun::kEmailPhone,
         "go to email receipt page"},
        {"ReceiptSelectionPagePrintButton",
         "Print",
         {},
         false,
         CustomerFacingRun::kComplete,
         "go to thank you page and print receipt"},
        {"ReceiptSelectionPageNoReceiptButton",
         "No Receipt",
         {},
         true,
         CustomerFacingRun::kComplete,
         "no print receipt and go to thank you page"},
    };
    auto* grid = new QGridLayout;
    grid->setSpacing(w(16));
    for (int i = 0; i < choices.size(); ++i) {
        const Choice c = choices[i];
        ButtonOptions o;
        o.width = w(404);
        o.height = h(68);
        o.fontSize = 24;
        o.label = c.label;
        o.color = kit::receiptGrey;
        o.borderless = true;
        // The choice is captured by value, as the table and the loop's copy are gone once the
        // constructor returns.
        o.action = [this, c] { choose(c.receiptType, c.noReceipt, c.page, c.log); };
        auto* button = new Button(o, this);
        button->setObjectName(c.name);
        // Fills two columns row by row: Text (0, 0), Email (0, 1), Print (1, 0), No Receipt (1,
        // 1).
        grid->addWidget(button, i / 2, i % 2);
    }

    auto* body = customerfacing::frame(this, m_header);
    body->setSpacing(h(20));
    body->addStretch(1);
    body->addWidget(m_orderNumber);
    body->addWidget(question);
    body->addWidget(m_bill);
    body->addSpacing(h(30));
    body->addLayout(grid);
    body->setAlignment(grid, Qt::AlignHCenter);
    body->addStretch(2);
    refresh();
}

void ReceiptSelectionPage::applyTheme(const AppTheme& theme)
{
    customerfacing::colorHeader(m_header, theme);
    setTextColour(m_orderNumber, theme.primary);
}

void ReceiptSelectionPage::showEvent(QShowEvent* event)
{
    // Refreshed before the base class handles the event, so the labels are up to date when the
    // page appears.
    refresh();
    Page::showEvent(event);
}

void ReceiptSelectionPage::refresh()
{
    const OrderPtr order = container().read(takingOrderProvider);
    const QString number = order ? order->orderNumber : QString();
    m_orderNumber->setVisible(!number.isEmpty());
    m_orderNumber->setText(QStringLiteral("Order #") + number);
    // The amount is the card transaction's total, not the order's, so a run without a transaction
    // shows zero.
    const double bill = m_run && m_run->cardTransaction ? m_run->cardTransaction->totalAmount : 0;
    m_bill->setText(QStringLiteral("Bill Amount: ") + MathUtils::currencyFormat(bill));
}

void ReceiptSelectionPage::choose(const QString& receiptType, bool noReceipt, int page, const QString& logLine)
{
    if (!m_run) return;
    // The type goes in before the page change: its signal makes the e-mail and phone page switch
    // its form before it is asked for.
    if (!receiptType.isEmpty()) m_run->setReceiptType(receiptType);
    // Written at every choice, Print included, so that a value left by an earlier payment does not
    // carry over.
    container().notifier(isNoReceiptProvider)->setState(noReceipt);
    LogService::info(logLine);
    m_run->jumpToPage(page);
}
