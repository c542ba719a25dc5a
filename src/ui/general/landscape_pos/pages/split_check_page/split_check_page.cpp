#include "ui/general/landscape_pos/pages/split_check_page/split_check_page.h"

#include <QVBoxLayout>

#include "ui/general/landscape_pos/pages/split_check_page/split_check_state.h"
#include "ui/general/landscape_pos/widgets/pos_main_content.h"

SplitCheckPage2::SplitCheckPage2(const PageContext& context) : Page(context), m_state(new SplitCheckState(this))
{
    setObjectName(QStringLiteral("SplitCheckPage2"));
    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("SplitCheckPageBody"));
    PosMainContent::Options frame;
    frame.body = body;
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(new PosMainContent(context, frame, this));
}

QCoro::Task<> SplitCheckPage2::_confirmSplitOnClicked(bool doPrint)
{
    Q_UNUSED(doPrint);
    co_return;
}
