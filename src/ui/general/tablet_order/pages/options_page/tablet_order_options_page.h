#pragma once

// "/options": the paged options of one item, for a new line (from the menu's add control) or for
// a line being edited (from the cart). Its last page creates or replaces the line.

#include <memory>

#include "ui/general/tablet_order/widgets/menu/options_flow.h"
#include "ui/kit/page.h"

class EventTimer;

class TabletOrderOptionsPage : public Page {
    Q_OBJECT
public:
    static constexpr int kInitialiseMs = 100;

    TabletOrderOptionsPage(const PageContext& context, OptionsFlow::Setup setup);
    ~TabletOrderOptionsPage() override;
    OptionsFlow* flow() const { return m_flow; }

private:
    OptionsFlow* m_flow;
    std::shared_ptr<EventTimer> m_initialising;
};
