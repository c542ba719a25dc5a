#pragma once

// The counter screen turned to the customer for a card payment ("/customer-facing"): tip, the
// sale, signature, receipt choice, e-mail or phone, thank-you. The route's result is true once
// the thank-you page closes it, false when staff cancels on the tip page.

#include "route_config/landscape_pos_config/landscape_pos_router.h"
#include "ui/kit/page.h"

class CustomerFacingPage : public Page {
    Q_OBJECT
public:
    CustomerFacingPage(const PageContext& context, CustomerFacingRouteArgs args);

private:
    CustomerFacingRouteArgs m_args;
};
