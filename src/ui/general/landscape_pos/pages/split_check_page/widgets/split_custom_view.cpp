/*
 * Turns amounts keyed on a pad into the checks of an amount split of the held order. The keys
 * change m_fieldCents; adding, taking the remainder and deleting each copy the amounts out of the
 * shared SplitCheckState, change the copy and hand it back. The state's signal then rebuilds the
 * cards, and the handler works out the remaining figure from the list just stored. The sums are
 * done in whole cents against a total read from the held order.
 */
#include "ui/general/landscape_pos/pages/split_check_page/widgets/split_custom_view.h"

#include <algorithm>

#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>

#include "extensions/cents.h"
#include "providers/taking_order.h"
#include "services/flows/split_shares.h"
#include "ui/general/landscape_pos/pages/split_check_page/widgets/split_check_state.h"
#include "ui/general/landscape_pos/pages/split_check_page/widgets/split_view_parts.h"
#include "ui/general/landscape_pos/widgets/amount_controller.h"
#include "ui/general/landscape_pos/widgets/input/keypad.h"
#include "ui/general/landscape_pos/widgets/tender_view_parts.h"
#include "ui/kit/icons.h"
#include "ui/kit/palette.h"
#include "ui/kit/scale.h"
#include "ui/kit/style.h"
#include "ui/shared_widgets/buttons.h"
#include "ui/shared_widgets/input/cents_entry.h"
#include "ui/shared_widgets/status_alerts.h"
#include "utils/math_utils.h"
#include "utils/translator.h"

using tenderview::money;
using tenderview::plainLabel;

namespace {

constexpr int kPanelWidth = 250;
constexpr int kCardsPerRow = 3;
constexpr int kCardHeight = 220;

}  // namespace

// ---- SplitCustomOrderCard ----

SplitCustomOrderCard::SplitCustomOrderCard(int checkNumber, qint64 amountCents, std::function<void()> onDelete,
                                           QWidget* parent)
    : QFrame(parent)
{
    // The object name counts from zero, like the position given to _deleteOnClicked, while the
    // title counts from one: check 1 is SplitCustomOrderCard_0 and reads "Check #1".
    setObjectName(QStringLiteral("SplitCustomOrderCard_%1").arg(checkNumber - 1));
    // A card is a plain QFrame and not a Page, so it scales through kit::r and kit::spf instead of
    // the w, h and sp used by the view.
    setFixedHeight(kit::r(kCardHeight));
    setKind(this, "splitCard");
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(kit::r(16), kit::r(8), kit::r(8), kit::r(16));
    auto* header = new QHBoxLayout;
    auto* title = plainLabel(QStringLiteral("SplitCustomOrderCardTitle"), qRound(kit::spf(22)), this, true);
    title->setText(QStringLiteral("Check #") + QString::number(checkNumber));
    header->addWidget(title);
    header->addStretch(1);
    header->addWidget(splitview::deleteButton(QStringLiteral("SplitCustomOrderCardDelete"), std::move(onDelete), this));
    column->addLayout(header);
    auto* amount = plainLabel(QStringLiteral("SplitCustomOrderCardAmount"), qRound(kit::spf(44)), this, true);
    amount->setText(money(amountCents));
    amount->setAlignment(Qt::AlignCenter);
    column->addWidget(amount, 1);
}

// ---- SplitCustomView ----

SplitCustomView::SplitCustomView(const PageContext& context, SplitCheckState* state, QWidget* parent)
    : Page(context, parent), m_state(state)
{
    setObjectName(QStringLiteral("SplitCustomView"));
    // Set directly because setRemaining also writes to a label that does not exist yet. The whole
    // total remains at this point, since the page empties the custom amounts before it makes this
    // view.
    _amountRemaining = totalCents();

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(w(16), h(16), w(16), h(16));
    row->setSpacing(w(24));

    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("SplitCustomPanel"));
    // A fifth of the screen, capped at the scaled kPanelWidth: on a screen 1000 pixels wide the
    // fifth is 200, which is used unless the cap is smaller.
    panel->setFixedWidth(std::min(qRound(kit::screenSize().width() / 5), w(kPanelWidth)));
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(h(10));
    m_total = plainLabel(QStringLiteral("SplitCustomTotal"), sp(22), panel);
    column->addWidget(m_total);
    m_remainingCaption = plainLabel(QStringLiteral("SplitCustomRemainingCaption"), sp(20), panel);
    column->addWidget(m_remainingCaption);
    m_remaining = plainLabel(QStringLiteral("SplitCustomRemaining"), sp(40), panel, true);
    column->addWidget(m_remaining);
    InputTextField::Options field;
    // Read-only and, further down, without focus: the field takes no typing and just shows
    // m_fieldCents, which the keypad changes.
    field.readOnly = true;
    field.alignment = Qt::AlignRight;
    field.fontSize = sp(26);
    field.padding = QMargins(w(8), 0, w(8), 0);
    m_field = new InputTextField(field, panel);
    m_field->setObjectName(QStringLiteral("SplitCustomAmountField"));
    m_field->setFocusPolicy(Qt::NoFocus);
    m_field->setFixedHeight(h(60));
    column->addWidget(m_field);
    auto* keypad =
        new Keypad([this] { _onDeleteClick(); }, [this](const QString& key) { _onNumberClick(key); }, 1.1, w(8), panel);
    column->addWidget(keypad);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(w(8));
    Button::Options remainder;
    remainder.label = QStringLiteral("Remainder");
    remainder.fontSize = sp(22);
    remainder.height = h(64);
    remainder.action = [this] { _amountRemainingOnClicked(); };
    auto* remainderButton = new Button(remainder, panel);
    remainderButton->setObjectName(QStringLiteral("SplitCustomRemainder"));
    buttons->addWidget(remainderButton, 2);
    auto* mark = new QLabel;
    mark->setPixmap(icons::tinted(QStringLiteral("icons/check.svg"), sp(36), kit::white));
    mark->setAlignment(Qt::AlignCenter);
    Button::Options add;
    add.child = mark;
    add.height = h(64);
    add.action = [this] { _addOnClicked(); };
    auto* addButton = new Button(add, panel);
    addButton->setObjectName(QStringLiteral("SplitCustomAdd"));
    buttons->addWidget(addButton, 1);
    column->addLayout(buttons);
    column->addStretch(1);
    row->addWidget(panel);

    auto* cards = new QWidget;
    cards->setObjectName(QStringLiteral("SplitCustomCards"));
    auto* stack = new QVBoxLayout(cards);
    stack->setContentsMargins(0, 0, 0, 0);
    m_cards = new QGridLayout;
    m_cards->setSpacing(w(16));
    // Equal stretch keeps the columns equally wide, so a lone card does not spread over the whole
    // row.
    for (int c = 0; c < kCardsPerRow; ++c) m_cards->setColumnStretch(c, 1);
    stack->addLayout(m_cards);
    stack->addStretch(1);
    row->addWidget(splitview::scrollArea(QStringLiteral("SplitCustomCardArea"), cards, Qt::Vertical, this), 1);

    // This link redraws the cards and nothing else. Code that changes the amounts has to call
    // setRemaining itself, as the handlers below do.
    connect(m_state, &SplitCheckState::customAmountsChanged, this, [this] { _splitOrders(); });
    setField(0);
    setRemaining(_amountRemaining);
    _splitOrders();
}

// Read from the provider on each call and not cached, so a changed order counts from the next tap
// on. Without a held order the total is 0 cents.
qint64 SplitCustomView::totalCents() const
{
    const OrderPtr order = container().read(takingOrderProvider);
    return order ? Cents::fromAmount(order->totalAmount) : 0;
}

// Reads the amounts back from the state, so a handler calls it after setCustomAmounts; before that
// it would still give the old figure.
qint64 SplitCustomView::remainingAfterChecks() const
{
    return AmountSplit::remaining(totalCents(), m_state->customAmounts());
}

// Number and shown text change together here. Adding a check uses the number, so the text is never
// parsed back.
void SplitCustomView::setField(qint64 cents)
{
    m_fieldCents = cents;
    m_field->setText(PaymentAmountController::textOf(cents));
}

void SplitCustomView::setRemaining(qint64 cents)
{
    _amountRemaining = cents;
    m_remaining->setText(money(cents));
}

// ---- the pad ----

void SplitCustomView::_onNumberClick(const QString& key)
{
    // The key is applied to the cents, not to the text. With Overflow::Ignore, a key that would
    // pass kMaxFieldCents leaves the amount as it was.
    setField(cents_entry::append(m_fieldCents, key, kMaxFieldCents, cents_entry::Overflow::Ignore));
}

void SplitCustomView::_onDeleteClick()
{
    setField(cents_entry::backspace(m_fieldCents));
}

// ---- the checks ----

void SplitCustomView::_addOnClicked()
{
    // Works on a copy, so a refused amount leaves the state alone and sends no signal.
    QList<qint64> amounts = m_state->customAmounts();
    // Exceeds and Ignored both return with the typed amount still in the field; only Added goes on
    // to store the list and clear the field.
    switch (AmountSplit::add(totalCents(), amounts, m_fieldCents)) {
        case AmountSplit::Add::Exceeds:
            InfoAlert::show(context(), kExceedsMessage);
            return;
        case AmountSplit::Add::Ignored:
            return;
        case AmountSplit::Add::Added:
            break;
    }
    m_state->setCustomAmounts(std::move(amounts));
    setRemaining(remainingAfterChecks());
    setField(0);
}

// Makes a check of what is left, whatever stands in the field, and then clears the field. When
// addRemainder adds nothing, the typed amount stays.
void SplitCustomView::_amountRemainingOnClicked()
{
    QList<qint64> amounts = m_state->customAmounts();
    if (!AmountSplit::addRemainder(totalCents(), amounts)) return;
    m_state->setCustomAmounts(std::move(amounts));
    setField(0);
    setRemaining(remainingAfterChecks());
}

void SplitCustomView::_deleteOnClicked(int position)
{
    QList<qint64> amounts = m_state->customAmounts();
    if (position < 0 || position >= amounts.size()) return;
    // Later checks move up: with 1000, 2000 and 3000 cents, removing position 1 leaves 1000 and
    // 3000, and the 3000 card changes from "Check #3" to "Check #2".
    amounts.removeAt(position);
    m_state->setCustomAmounts(std::move(amounts));
    setRemaining(remainingAfterChecks());
}

// Rebuilds all the cards, because each delete action holds the position its check had when the
// card was made. After a deletion the old positions would point at the wrong checks.
void SplitCustomView::_splitOrders()
{
    splitview::clearLayout(m_cards);
    const QList<qint64>& amounts = m_state->customAmounts();
    // Cards fill the grid row by row: the fifth one, k = 4, goes to row 4 / 3 = 1 and column 4 % 3
    // = 1.
    for (int k = 0; k < amounts.size(); ++k)
        m_cards->addWidget(new SplitCustomOrderCard(k + 1, amounts[k], [this, k] { _deleteOnClicked(k); }),
                           k / kCardsPerRow, k % kCardsPerRow, Qt::AlignTop);
}

// ---- texts and colours ----

void SplitCustomView::retranslate()
{
    const OrderPtr order = container().read(takingOrderProvider);
    m_total->setText(text(QStringLiteral("total")) + QStringLiteral(": ") +
                     MathUtils::currencyFormat(order ? order->totalAmount : 0));
    m_remainingCaption->setText(text(QStringLiteral("amountRemaining")));
    _splitOrders();
}

void SplitCustomView::applyTheme(const AppTheme& theme)
{
    // Starting from the label's own palette changes this one colour and keeps the others.
    QPalette palette = m_remaining->palette();
    palette.setColor(QPalette::WindowText, theme.primary);
    m_remaining->setPalette(palette);
}
