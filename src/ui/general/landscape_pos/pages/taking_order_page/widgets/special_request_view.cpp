#include "ui/general/landscape_pos/pages/taking_order_page/widgets/special_request_view.h"

SpecialRequestView::SpecialRequestView(const PageContext& context, std::function<void()>, QWidget* parent) : Page(context, parent)
{
    setObjectName(QStringLiteral("SpecialRequestView"));
}
