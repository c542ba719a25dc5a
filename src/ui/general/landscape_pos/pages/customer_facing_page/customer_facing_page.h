#pragma once

// The counter screen turned to the customer for a card payment ("/customer-facing"): tip, the
// sale, signature, receipt choice, e-mail or phone, thank-you. The route's result is true once
// the thank-you page closes it, false when staff cancels on the tip page.

#include "ui/general/landscape_pos/widgets/landscape_pos_routes.h"
#include "ui/kit/page.h"

class CustomerFacingRun;
class QStackedWidget;

class CustomerFacingPage : public Page {
    Q_OBJECT
public:
    static constexpr int kSlideMs = 500;

    CustomerFacingPage(const PageContext& context, CustomerFacingRouteArgs args);

    const CustomerFacingRun& state() const { return *m_run; }
    int currentIndex() const;

private:
    void showPage(int index, bool animate);
    void closeWith(bool result);

    CustomerFacingRouteArgs m_args;
    CustomerFacingRun* m_run;
    QStackedWidget* m_pages;
    bool m_closed = false;
};
