#pragma once

// The options of one combo choice, opened by the combo page over it. Its last page keeps the
// choice in the line.

#include "ui/general/tablet_order/widgets/menu/options_flow.h"
#include "ui/kit/page.h"

class OptionsPageComboOptions : public Page {
    Q_OBJECT
public:
    OptionsPageComboOptions(const PageContext& context, OptionsFlow::Setup setup);
    OptionsFlow* flow() const { return m_flow; }

private:
    OptionsFlow* m_flow;
};
