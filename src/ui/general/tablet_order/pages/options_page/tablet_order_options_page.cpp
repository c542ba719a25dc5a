/*
 * Places the options flow in the page at once, but initialises it only kInitialiseMs (100 ms)
 * later, from a timer that the destructor cancels.
 */
#include "ui/general/tablet_order/pages/options_page/tablet_order_options_page.h"

#include <QPointer>

#include "platform/usage_analytics.h"
#include "providers/event_clock.h"
#include "ui/kit/ui_clock.h"

TabletOrderOptionsPage::TabletOrderOptionsPage(const PageContext& context, OptionsFlow::Setup setup) : Page(context)
{
    setObjectName(QStringLiteral("TabletOrderOptionsPage"));
    m_flow = placeOptionsFlow(this, context, std::move(setup));
    run(FirebaseAnalyticsUtils::logScreenView(QStringLiteral("OptionsPage")));
    // The guarded pointer becomes null if the flow is deleted first, which makes the callback do
    // nothing.
    QPointer<OptionsFlow> flow(m_flow);
    m_initialising = uiClock()->start("optionsPageInit", kInitialiseMs, false, [flow] {
        if (flow) flow->initialise();
    });
}

TabletOrderOptionsPage::~TabletOrderOptionsPage()
{
    if (m_initialising) m_initialising->cancel();
}
