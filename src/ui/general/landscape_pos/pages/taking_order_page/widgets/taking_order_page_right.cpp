#include "ui/general/landscape_pos/pages/taking_order_page/widgets/taking_order_page_right.h"

TakingOrderPageRight::TakingOrderPageRight(const PageContext& context, TakingOrderPageState*, QWidget* parent) : Page(context, parent)
{
    setObjectName(QStringLiteral("TakingOrderPageRight"));
}
