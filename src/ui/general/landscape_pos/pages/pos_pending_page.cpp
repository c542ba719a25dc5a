/*
 * Shows a route's own name, centred inside the counter frame, and supplies the factory through
 * which the router builds such a page from the route and its context.
 */
#include "ui/general/landscape_pos/pages/pos_pending_page.h"

#include <QLabel>
#include <QVBoxLayout>

#include "ui/general/landscape_pos/widgets/pos_main_content.h"
#include "ui/kit/style.h"

PosPendingPage::PosPendingPage(const PageContext& context, const QString& routeName) : Page(context)
{
    // "PaymentRoute" gives the object name "PaymentRoutePage".
    setObjectName(routeName + QStringLiteral("Page"));
    auto* label = new QLabel(routeName);
    label->setObjectName(QStringLiteral("PosPendingRouteName"));
    // Keeps QLabel from reading the name as rich text.
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignCenter);
    setKind(label, "pendingRouteName");
    setTextSize(label, 32);
    PosMainContent::Options options;
    options.body = label;
    // The order pages carry the customer button in place of the more button.
    options.showCustomerButton = routeName == QLatin1String("TakingOrderRoute") || routeName == QLatin1String("PaymentRoute");
    auto* layout = new QVBoxLayout(this);
    // The frame must reach the page's edges, so the layout's default margins go.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new PosMainContent(context, options, this));
}

PageFactory posPendingPage()
{
    return [](const RouteInfo& route, const PageContext& context) -> Page* {
        return new PosPendingPage(context, route.name);
    };
}
