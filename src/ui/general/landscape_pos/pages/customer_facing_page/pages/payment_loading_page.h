#pragma once

// The Codepay sale in progress: a spinner only. The sale starts when the page is shown with a
// pending reference and again whenever that reference changes while it is shown.

#include <QPointer>

#include <qcorotask.h>

#include "ui/kit/page.h"

class CustomerFacingRun;
class Spinner;

class PaymentLoadingPage : public Page {
    Q_OBJECT
public:
    PaymentLoadingPage(const PageContext& context, CustomerFacingRun* run, QWidget* parent = nullptr);

    QCoro::Task<> onPayment();

protected:
    void applyTheme(const AppTheme& theme) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void startIfNew();

    QPointer<CustomerFacingRun> m_run;
    Spinner* m_spinner;
    QString m_started;  // the reference whose sale runs in this showing
};
