/*
 * Takes over the suggested tips and the callback by move and starts the selection at the given
 * amount; replacing the tips later leaves that selection alone.
 */
#include "ui/general/landscape_pos/pages/customer_facing_page/widgets/tip_selection_widget.h"

TipSelectionWidget::TipSelectionWidget(const PageContext& context, std::function<void(double)> onTipChanged,
                                       QList<TipSelection> tips, double initialAmount, QWidget* parent)
    : Page(context, parent), m_onTipChanged(std::move(onTipChanged)), m_tips(std::move(tips)), m_selectedTip(initialAmount)
{
    setObjectName(QStringLiteral("TipSelectionWidget"));
}

void TipSelectionWidget::setTips(QList<TipSelection> tips) { m_tips = std::move(tips); }
