#include "ui/general/landscape_pos/pages/payment_page/payment_page.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "services/theme/responsive_utils.h"
#include "ui/general/landscape_pos/pages/payment_page/payment_page_state.h"
#include "ui/general/landscape_pos/pages/payment_page/widgets/payment_page_left.h"
#include "ui/general/landscape_pos/pages/payment_page/widgets/payment_page_middle.h"
#include "ui/general/landscape_pos/pages/payment_page/widgets/payment_page_right.h"
#include "ui/general/landscape_pos/widgets/pos_main_content.h"

PaymentPage::PaymentPage(const PageContext& context) : Page(context), m_state(new PaymentPageState(this))
{
    setObjectName(QStringLiteral("PaymentPage"));
    m_state->onOrderCompleted = [this]() { return _orderCompleted(true); };
    m_state->fetchSplitOrders = [this](QString groupId) { return _fetchSplitOrders(std::move(groupId)); };

    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("PaymentPageBody"));
    auto* row = new QHBoxLayout(body);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    auto* left = new PaymentPageLeft(context, m_state, body);
    left->setFixedWidth(int(ResponsiveUtils::getTakingOrderLeftWidthByScreenSize() + 0.5));
    row->addWidget(left);
    auto* middle = new PaymentPageMiddle(context, m_state, body);
    middle->setFixedWidth(w(72));
    row->addWidget(middle);
    row->addSpacing(w(12));
    row->addWidget(new PaymentPageRight(context, m_state, body), 1);

    PosMainContent::Options frame;
    frame.body = body;
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(new PosMainContent(context, frame, this));
}

PaymentPage::~PaymentPage() = default;

QCoro::Task<> PaymentPage::_fetchSplitOrders(QString groupId)
{
    Q_UNUSED(groupId);
    co_return;
}

QCoro::Task<> PaymentPage::_orderCompleted(bool doPrint)
{
    Q_UNUSED(doPrint);
    co_return;
}
