#include "ui/general/tablet_order/widgets/emenu_options_popup.h"

#include "ui/kit/page_context.h"

namespace emenu {

// Filled in with the popup itself; until then nothing is added.
QCoro::Task<bool> showOptionsPopup(const PageContext&, OptionsPopupArgs)
{
    co_return false;
}

}  // namespace emenu
