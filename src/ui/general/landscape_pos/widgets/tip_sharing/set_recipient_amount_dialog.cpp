/*
 * Keeps the typed amount as whole cents and redraws a read-only field from it after each key.
 * Keypad presses go through the cents_entry helpers, and show() stores and displays the result in
 * one step, so the value and the text cannot drift apart. Only _onSet() uses the amount as a
 * double: it compares it with what is available, then either answers the dialog or raises an alert
 * and leaves it open.
 */
#include "ui/general/landscape_pos/widgets/tip_sharing/set_recipient_amount_dialog.h"

#include <limits>

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "extensions/cents.h"
#include "ui/general/landscape_pos/widgets/input/keypad.h"
#include "ui/general/landscape_pos/widgets/tip_sharing/tip_dialog_header.h"
#include "ui/kit/style.h"
#include "ui/shared_widgets/buttons.h"
#include "ui/shared_widgets/elided_label.h"
#include "ui/shared_widgets/input/cents_entry.h"
#include "ui/shared_widgets/status_alerts.h"
#include "utils/math_utils.h"

namespace {
// The entry has no limit of its own; this only keeps the cents inside their integer.
constexpr qint64 kMaxCents = std::numeric_limits<qint64>::max() / 100;
}  // namespace

SetRecipientAmountDialog::SetRecipientAmountDialog(const PageContext& context, Figures figures)
    : OverlayOf(context), m_figures(std::move(figures))
{
    setObjectName(QStringLiteral("SetRecipientAmountDialog"));
    setDismissible(true);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, r(16));
    column->setSpacing(r(10));
    m_header = new TipDialogHeader(
        objectName(), [this] { finish(); }, this);
    m_header->setTitle(m_figures.title);
    m_header->setSubtitle(MathUtils::currencyFormat(m_figures.totalAmount));
    column->addWidget(m_header);
    auto* line = new QWidget(this);
    line->setFixedHeight(1);
    setKind(line, "divider");
    column->addWidget(line);

    m_recipient = new ElidedLabel(m_figures.recipientName, this);
    m_recipient->setObjectName(QStringLiteral("SetRecipientAmountName"));
    m_recipient->setAlignment(Qt::AlignCenter);
    setTextSize(m_recipient, 20, QFont::DemiBold);
    column->addWidget(m_recipient);

    auto* panel = new QWidget(this);
    auto* panelColumn = new QVBoxLayout(panel);
    panelColumn->setContentsMargins(r(24), 0, r(24), 0);
    panelColumn->setSpacing(r(12));
    m_field = new QLineEdit(panel);
    m_field->setObjectName(QStringLiteral("SetRecipientAmountField"));
    // The text comes only from show(). If the field took focus and typing, it could hold an amount
    // that m_cents does not know about.
    m_field->setReadOnly(true);
    m_field->setFocusPolicy(Qt::NoFocus);
    m_field->setAlignment(Qt::AlignCenter);
    m_field->setFixedHeight(r(64));
    setKind(m_field, "amountValue");
    setTextSize(m_field, 30, QFont::Bold);
    panelColumn->addWidget(m_field);
    auto* keys =
        new Keypad([this] { _onDeleteClick(); }, [this](const QString& key) { _onNumberClick(key); }, 1.6, r(8), panel);
    keys->setObjectName(QStringLiteral("SetRecipientAmountKeypad"));
    panelColumn->addWidget(keys);
    column->addWidget(panel, 1);

    ButtonOptions set;
    set.height = r(60);
    set.fontSize = 22;
    set.margin = QMargins(r(24), 0, r(24), 0);
    set.action = [this] { _onSet(); };
    m_set = new Button(set, this);
    m_set->setObjectName(QStringLiteral("SetRecipientAmountSet"));
    column->addWidget(m_set);

    // Opens on the present share, so the first digit is added to it and does not replace it: at
    // $12.50, pressing 5 turns 1250 cents into 12505, shown as $125.05. This has to come after
    // m_field is created.
    show(Cents::fromAmount(m_figures.currentAmount));
}

QString SetRecipientAmountDialog::_formatMoney(qint64 cents)
{
    // The helper gets the figure without its sign, and the minus goes ahead of the dollar mark:
    // -1250 becomes -$12.50.
    return cents < 0 ? QStringLiteral("-") + cents_entry::moneyText(-cents, QStringLiteral("$"))
                     : cents_entry::moneyText(cents, QStringLiteral("$"));
}

// This name hides QWidget::show() inside the class, so a plain show() without an argument does not
// compile here.
void SetRecipientAmountDialog::show(qint64 cents)
{
    m_cents = cents;
    m_field->setText(_formatMoney(cents));
}

void SetRecipientAmountDialog::_onNumberClick(const QString& key)
{
    show(cents_entry::append(m_cents, key, kMaxCents, cents_entry::Overflow::Ignore));
}

void SetRecipientAmountDialog::_onDeleteClick()
{
    show(cents_entry::backspace(m_cents));
}

double SetRecipientAmountDialog::_enteredAmount() const
{
    return Cents::toAmount(m_cents);
}

void SetRecipientAmountDialog::_onSet()
{
    const double amount = _enteredAmount();
    // The slack absorbs rounding in the doubles. With 10.00 available but held as 9.999999, a
    // typed 10.00 still passes, while 10.01 is above the limit of about 10.005 and is refused.
    if (amount > m_figures.availableAmount + 0.005) {
        FailedAlert::show(context(), text(QStringLiteral("tipPoolPage.amountExceedsAvailable")) + QStringLiteral(" (") +
                                         MathUtils::currencyFormat(m_figures.availableAmount) + QLatin1Char(')'));
        // Nothing is answered, so the entry stays as typed and can be corrected.
        return;
    }
    answer(amount);
}

QSize SetRecipientAmountDialog::sizeHint() const
{
    return sizeForWidth(r(480));
}

void SetRecipientAmountDialog::retranslate()
{
    // The title and the recipient's name arrive as finished text in the figures, so the button's
    // label is the only text set here.
    m_set->setLabel(text(QStringLiteral("tipPoolPage.set")));
}

void SetRecipientAmountDialog::applyTheme(const AppTheme&)
{
    setKind(this, "card8");
}
