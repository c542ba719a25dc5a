#include "ui/general/landscape_pos/pages/split_check_page/widgets/split_dish_view.h"

#include "ui/general/landscape_pos/pages/split_check_page/split_check_state.h"

SplitDishView::SplitDishView(const PageContext& context, SplitCheckState* state, QWidget* parent)
    : Page(context, parent), m_state(state)
{
    setObjectName(QStringLiteral("SplitDishView"));
}
