#include "ui/general/landscape_pos/pages/split_check_page/widgets/split_custom_view.h"

#include "ui/general/landscape_pos/pages/split_check_page/split_check_state.h"

SplitCustomView::SplitCustomView(const PageContext& context, SplitCheckState* state, QWidget* parent)
    : Page(context, parent), m_state(state)
{
    setObjectName(QStringLiteral("SplitCustomView"));
}
