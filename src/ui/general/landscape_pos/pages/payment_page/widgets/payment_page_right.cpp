#include "ui/general/landscape_pos/pages/payment_page/widgets/payment_page_right.h"

#include "ui/general/landscape_pos/pages/payment_page/payment_page_state.h"

PaymentPageRight::PaymentPageRight(const PageContext& context, PaymentPageState* state, QWidget* parent)
    : Page(context, parent), m_state(state)
{
    setObjectName(QStringLiteral("PaymentPageRight"));
}
