#include "ui/general/landscape_pos/pages/customer_facing_page/customer_facing_page.h"

CustomerFacingPage::CustomerFacingPage(const PageContext& context, CustomerFacingRouteArgs args)
    : Page(context), m_args(std::move(args))
{
    setObjectName(QStringLiteral("CustomerFacingPage"));
}
