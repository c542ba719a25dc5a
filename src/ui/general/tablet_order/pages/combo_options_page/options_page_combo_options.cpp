/*
 * Hosts the shared options flow as a page, marking the setup as combo options before placing it.
 */
#include "ui/general/tablet_order/pages/combo_options_page/options_page_combo_options.h"

OptionsPageComboOptions::OptionsPageComboOptions(const PageContext& context, OptionsFlow::Setup setup) : Page(context)
{
    setObjectName(QStringLiteral("OptionsPageComboOptions"));
    setup.comboOptions = true;
    m_flow = placeOptionsFlow(this, context, std::move(setup));
}
