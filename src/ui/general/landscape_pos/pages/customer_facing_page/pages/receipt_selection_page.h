#pragma once

// The customer's receipt choice after a full payment: text, e-mail, print or none. The choice
// is left in the process-wide no-receipt flag the payment page reads when it completes.

#include <QPointer>

#include "ui/kit/page.h"

class CustomerFacingRun;
class CustomerFacingPageHeader;
class QLabel;

class ReceiptSelectionPage : public Page {
    Q_OBJECT
public:
    ReceiptSelectionPage(const PageContext& context, CustomerFacingRun* runState, QWidget* parent = nullptr);

protected:
    void applyTheme(const AppTheme& theme) override;
    void showEvent(QShowEvent* event) override;

private:
    void refresh();
    void choose(const QString& receiptType, bool noReceipt, int page, const QString& logLine);

    QPointer<CustomerFacingRun> m_run;
    CustomerFacingPageHeader* m_header;
    QLabel* m_orderNumber;
    QLabel* m_bill;
};
