/*
 * Builds a column of one-tap cash buttons from a balance: the amounts are worked out in whole
 * cents and turned back into a decimal amount only for the label and for the callback.
 */
#include "ui/general/landscape_pos/widgets/quick_cash.h"

#include <QVBoxLayout>

#include "extensions/cents.h"
#include "services/flows/cash_tender.h"
#include "ui/kit/palette.h"
#include "ui/kit/scale.h"
#include "ui/kit/theme.h"
#include "ui/shared_widgets/buttons.h"
#include "utils/math_utils.h"

PaymentQuickCashWidget::PaymentQuickCashWidget(double balance, std::function<void(double)> onChosen, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("PaymentQuickCashWidget"));
    const AppTheme& theme = currentTheme();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    const QList<qint64> amounts = CashTender::cardOrderQuickCashCents(Cents::fromAmount(balance));
    for (qsizetype i = 0; i < amounts.size(); ++i) {
        const qint64 cents = amounts[i];
        ButtonOptions o;
        o.width = qRound(kit::wf(128));
        o.height = qRound(kit::hf(64));
        o.label = MathUtils::currencyFormat(Cents::toAmount(cents));
        o.fontSize = 28;
        o.color = kit::white;
        o.textColor = theme.primary;
        o.borderColor = theme.primary;
        // Both values are captured by copy, because the button can be tapped long after the
        // constructor has returned.
        o.action = [onChosen, cents] {
            if (onChosen) onChosen(Cents::toAmount(cents));
        };
        auto* button = new Button(o, this);
        button->setObjectName(QStringLiteral("QuickCash-%1").arg(cents));
        // A stretch goes between buttons but not before the first or after the last, so the column
        // fills its full height.
        if (i > 0) column->addStretch(1);
        column->addWidget(button);
    }
}
