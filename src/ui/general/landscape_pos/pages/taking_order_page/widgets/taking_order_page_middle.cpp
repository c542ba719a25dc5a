#include "ui/general/landscape_pos/pages/taking_order_page/widgets/taking_order_page_middle.h"

TakingOrderPageMiddle::TakingOrderPageMiddle(const PageContext& context, TakingOrderPageState*, QWidget* parent) : Page(context, parent)
{
    setObjectName(QStringLiteral("TakingOrderPageMiddle"));
}
