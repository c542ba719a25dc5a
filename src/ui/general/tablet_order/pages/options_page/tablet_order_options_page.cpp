#include "ui/general/tablet_order/pages/options_page/tablet_order_options_page.h"

#include <QBoxLayout>
#include <QPointer>

#include "platform/usage_analytics.h"
#include "providers/event_clock.h"
#include "ui/kit/style.h"
#include "ui/kit/ui_clock.h"
#include "ui/shell/overlay_host.h"
#include "ui/shell/router.h"

namespace {

OptionsFlow* placeFlow(Page* page, const PageContext& context, OptionsFlow::Setup setup)
{
    setKind(page, "panel");
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    QPointer<Page> self(page);
    auto* flow = new OptionsFlow(context, std::move(setup), [self] {
        if (self) self->router().pop();
    }, page);
    column->addWidget(flow);
    // The add control's loading mask goes once the options are on screen.
    context.overlays->dismiss();
    return flow;
}

}  // namespace

TabletOrderOptionsPage::TabletOrderOptionsPage(const PageContext& context, OptionsFlow::Setup setup) : Page(context)
{
    setObjectName(QStringLiteral("TabletOrderOptionsPage"));
    m_flow = placeFlow(this, context, std::move(setup));
    run(FirebaseAnalyticsUtils::logScreenView(QStringLiteral("OptionsPage")));
    QPointer<OptionsFlow> flow(m_flow);
    m_initialising = uiClock()->start("optionsPageInit", kInitialiseMs, false, [flow] {
        if (flow) flow->initialise();
    });
}

TabletOrderOptionsPage::~TabletOrderOptionsPage()
{
    if (m_initialising) m_initialising->cancel();
}

OptionsPageComboOptions::OptionsPageComboOptions(const PageContext& context, OptionsFlow::Setup setup) : Page(context)
{
    setObjectName(QStringLiteral("OptionsPageComboOptions"));
    setup.comboOptions = true;
    m_flow = placeFlow(this, context, std::move(setup));
}
