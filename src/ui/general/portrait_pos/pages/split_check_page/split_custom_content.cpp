/*
 * Lets the cashier split an order's total into typed amounts, in cents, and sends them as one
 * split. The list of amounts is the state that counts: the remaining amount is brought up to date
 * after each change to it, and the labels, keys and check cards are redrawn from both. Keypad
 * input touches only the entry until the add key moves it into the list. A flip of the trigger is
 * accepted only when the amounts add up to the total exactly; the base class then runs
 * requestSplit after the debounce.
 */
#include "ui/general/portrait_pos/pages/split_check_page/split_custom_content.h"

#include <numeric>

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedLayout>
#include <QVBoxLayout>

#include "extensions/cents.h"
#include "providers/taking_order.h"
#include "services/flows/split_shares.h"
#include "ui/general/portrait_pos/pages/split_check_page/split_line_row.h"
#include "ui/general/portrait_pos/widgets/handpos_look.h"
#include "ui/general/portrait_pos/widgets/number_pads.h"
#include "ui/kit/icons.h"
#include "ui/kit/palette.h"
#include "ui/kit/scale.h"
#include "ui/kit/style.h"
#include "ui/shell/overlay_host.h"
#include "utils/math_utils.h"
#include "utils/translator.h"

using handpos::dpText;
using handpos::px;
using splitrows::money;

// A card keeps neither its number nor its amount for later use: both are written into labels once,
// and drawChecks builds new cards when the list changes. The delete tap only calls back; the owner
// changes the list.
SplitCustomCheck::SplitCustomCheck(int number, qint64 cents, std::function<void()> onDelete, QWidget* parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("SplitCustomCheck-%1").arg(number));
    setKind(this, "hhSplitCard");
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    QHBoxLayout* row = nullptr;
    QWidget* bar = splitrows::checkBar(this, QStringLiteral("SplitCustomCheckName"), QString::number(number), dpText(9),
                                       px(34), &row);
    auto* remove = splitrows::deleteButton(bar, QStringLiteral("SplitCustomCheckDelete"), dpText(8), px(22));
    connect(remove, &QPushButton::clicked, this, std::move(onDelete));
    row->addWidget(remove);
    column->addWidget(bar);
    auto* amount = handpos::label(this, QStringLiteral("SplitCustomCheckAmount"), dpText(15), QFont::Bold);
    amount->setText(money(cents));
    amount->setAlignment(Qt::AlignCenter);
    amount->setContentsMargins(0, px(12), 0, px(12));
    column->addWidget(amount);
}

// m_remainingAmount starts as a copy of m_totalCents, so the total has to be declared first in the
// class, as members are initialised in declaration order. The widgets are all built before the two
// draw calls at the end, which use them without a null check.
SplitCustomContent::SplitCustomContent(const PageContext& context, Order order, SplitTrigger* trigger,
                                       SplitOutcome* outcome, QWidget* parent)
    : SplitCheckContent(context, order, trigger, outcome, parent),
      m_totalCents(Cents::fromAmount(order.totalAmount)),
      m_remainingAmount(m_totalCents)
{
    setObjectName(QStringLiteral("SplitCustomContent"));
    m_amountController.setCents(0);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(px(8), px(8), px(8), px(4));
    row->setSpacing(px(8));

    // The left panel: summary, entry, keypad, the remainder and add keys.
    auto* left = new QWidget(this);
    left->setObjectName(QStringLiteral("SplitCustomLeft"));
    auto* column = new QVBoxLayout(left);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(px(6));
    auto* summary = new QWidget(left);
    setKind(summary, "hhSplitCard");
    auto* summaryColumn = new QVBoxLayout(summary);
    summaryColumn->setContentsMargins(px(10), px(8), px(10), px(8));
    summaryColumn->setSpacing(px(2));
    m_totalCaption = handpos::label(summary, QStringLiteral("SplitCustomTotal"), dpText(13), QFont::DemiBold);
    summaryColumn->addWidget(m_totalCaption);
    m_remainingCaption = handpos::label(summary, QStringLiteral("SplitCustomRemainingCaption"), dpText(12),
                                        QFont::DemiBold, "hhPrimaryText");
    summaryColumn->addWidget(m_remainingCaption);
    m_remaining =
        handpos::label(summary, QStringLiteral("SplitCustomRemaining"), dpText(22), QFont::Bold, "hhSplitRemaining");
    summaryColumn->addWidget(m_remaining);
    column->addWidget(summary);

    m_entry = handpos::label(left, QStringLiteral("SplitCustomEntry"), dpText(18), QFont::Bold, "hhSplitEntry");
    m_entry->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_entry->setFixedHeight(px(44));
    column->addWidget(m_entry);

    // The pad needs its width now, before any layout has run, so it is worked out from the screen:
    // 0.48 matches the panel's stretch of 48 against 52, less px(12) for margin and spacing. On a
    // screen 400 wide that is 192 - px(12). Change the share and the stretch together.
    const int leftWidth = int(kit::screenSize().width() * 0.48) - px(12);
    NumberPadOptions pad;
    pad.height = px(220);
    pad.width = leftWidth;
    pad.keyColor = kit::white;
    pad.keyTextColor = kit::black87;
    pad.labelSize = 24;
    // An action key counts as backspace whatever its text; a key with neither that type nor a text
    // does nothing.
    pad.onKey = [this](const VirtualNumberKey& key) {
        if (key.keyType == VirtualNumberKeyType::action)
            onBackspace();
        else if (key.text)
            onNumber(*key.text);
    };
    auto* numberPad = new NumberPad(pad, left);
    numberPad->setObjectName(QStringLiteral("SplitCustomNumberPad"));
    column->addWidget(numberPad);

    auto* keys = new QHBoxLayout;
    keys->setSpacing(px(6));
    m_remainder = new QPushButton(QStringLiteral("Remainder"), left);
    m_remainder->setObjectName(QStringLiteral("SplitCustomRemainder"));
    m_remainder->setFocusPolicy(Qt::NoFocus);
    m_remainder->setFixedHeight(px(44));
    setKind(m_remainder, "hhSplitFooterConfirm");
    setTextSize(m_remainder, dpText(14), QFont::Bold);
    connect(m_remainder, &QPushButton::clicked, this, [this] { onRemainder(); });
    keys->addWidget(m_remainder, 1);
    m_add = new QPushButton(left);
    m_add->setObjectName(QStringLiteral("SplitCustomAdd"));
    m_add->setFocusPolicy(Qt::NoFocus);
    m_add->setFixedSize(px(44), px(44));
    m_add->setIcon(icons::tinted(QStringLiteral("icons/check.svg"), px(26), kit::white));
    m_add->setIconSize(QSize(px(26), px(26)));
    setKind(m_add, "hhSplitFooterConfirm");
    connect(m_add, &QPushButton::clicked, this, [this] { onAdd(); });
    keys->addWidget(m_add);
    column->addLayout(keys);
    column->addStretch(1);
    row->addWidget(left, 48);

    // The right panel: the checks, or the hint while there are none.
    auto* right = new QWidget(this);
    right->setObjectName(QStringLiteral("SplitCustomRight"));
    m_right = new QStackedLayout(right);
    auto* hint = new QWidget(right);
    hint->setObjectName(QStringLiteral("SplitCustomHint"));
    setKind(hint, "hhSplitCard");
    auto* hintColumn = new QVBoxLayout(hint);
    hintColumn->addStretch(1);
    auto* calculator = new QLabel(hint);
    calculator->setPixmap(icons::tinted(QStringLiteral("icons/handpos/calculator.svg"), px(40), kit::grey500));
    calculator->setAlignment(Qt::AlignCenter);
    hintColumn->addWidget(calculator);
    auto* hintText = handpos::label(hint, QStringLiteral("SplitCustomHintText"), dpText(13), QFont::Normal, "hhMuted");
    hintText->setText(QStringLiteral(" Enter amounts\nto create checks"));
    hintText->setAlignment(Qt::AlignCenter);
    hintColumn->addWidget(hintText);
    hintColumn->addStretch(2);
    // The hint must be added first: drawChecks picks the pages by index, 0 for the hint and 1 for
    // the checks.
    m_right->addWidget(hint);
    auto* grid = new QWidget;
    setKind(grid, "transparent");
    auto* gridColumn = new QVBoxLayout(grid);
    gridColumn->setContentsMargins(0, 0, 0, 0);
    m_checks = new QGridLayout;
    m_checks->setSpacing(px(6));
    m_checks->setColumnStretch(0, 1);
    m_checks->setColumnStretch(1, 1);
    gridColumn->addLayout(m_checks);
    gridColumn->addStretch(1);
    m_right->addWidget(handpos::scrollArea(right, QStringLiteral("SplitCustomChecks"), grid));
    row->addWidget(right, 52);

    // These fill in what depends on the amounts; the two captions get their text in retranslate.
    drawLeft();
    drawChecks();
}

// Shows the current state and changes none, so it can be called after any edit. Both keys are off
// once nothing remains, and come back when a deleted check frees an amount.
void SplitCustomContent::drawLeft()
{
    m_remaining->setText(money(m_remainingAmount));
    setLookState(m_remaining, m_remainingAmount == 0 ? "zero" : "");
    m_entry->setText(m_amountController.text());
    m_remainder->setEnabled(m_remainingAmount != 0);
    m_add->setEnabled(m_remainingAmount != 0);
}

// Rebuilds every card rather than patching the grid, because a deletion shifts the numbers, cells
// and delete positions of the cards after it.
void SplitCustomContent::drawChecks()
{
    while (QLayoutItem* item = m_checks->takeAt(0)) {
        if (QWidget* card = item->widget()) {
            // The card may be inside its own delete tap: it goes once the event is over.
            card->hide();
            // The old card lives on until the event loop deletes it; without its name, a lookup
            // for "SplitCustomCheck-1" can't find it in place of the new one.
            card->setObjectName(QString());
            card->deleteLater();
        }
        // takeAt gives up the layout item but not the widget in it, so each is disposed of
        // separately.
        delete item;
    }
    // Cards fill two columns row by row: i = 2 is check 3, in row 1, column 0. The captured index
    // stays right only while the list is unchanged, so each change to the list must be followed by
    // a redraw.
    for (int i = 0; i < m_splitAmounts.size(); ++i)
        m_checks->addWidget(new SplitCustomCheck(i + 1, m_splitAmounts[i], [this, i] { onDelete(i); }), i / 2, i % 2);
    m_right->setCurrentIndex(m_splitAmounts.isEmpty() ? 0 : 1);
}

void SplitCustomContent::retranslate()
{
    m_totalCaption->setText(text(QStringLiteral("total")) + QStringLiteral(": ") + money(m_totalCents));
    m_remainingCaption->setText(text(QStringLiteral("amountRemaining")));
}

void SplitCustomContent::onNumber(const QString& key)
{
    m_amountController.press(key);
    drawLeft();
}

void SplitCustomContent::onBackspace()
{
    m_amountController.backspace();
    drawLeft();
}

// The entry is cleared only when the amount was added; one that exceeds what is left stays in
// place to be corrected, and an ignored one changes nothing on screen.
void SplitCustomContent::onAdd()
{
    if (m_remainingAmount == 0) return;
    switch (AmountSplit::add(m_totalCents, m_splitAmounts, m_amountController.cents())) {
        case AmountSplit::Add::Exceeds:
            overlays().showMessage(kExceedsMessage);
            return;
        case AmountSplit::Add::Ignored:
            return;
        case AmountSplit::Add::Added:
            break;
    }
    m_remainingAmount = AmountSplit::remaining(m_totalCents, m_splitAmounts);
    m_amountController.setCents(0);
    drawLeft();
    drawChecks();
}

// Puts all that is left into the list and drops whatever was typed. The remaining amount is then
// zero by definition, so it isn't computed again.
void SplitCustomContent::onRemainder()
{
    if (m_remainingAmount == 0) return;
    AmountSplit::addRemainder(m_totalCents, m_splitAmounts);
    m_remainingAmount = 0;
    m_amountController.setCents(0);
    drawLeft();
    drawChecks();
}

// Later checks move up by one: deleting position 0 of three leaves checks 1 and 2. An amount being
// typed is kept.
void SplitCustomContent::onDelete(int position)
{
    if (position < 0 || position >= m_splitAmounts.size()) return;
    m_splitAmounts.removeAt(position);
    m_remainingAmount = AmountSplit::remaining(m_totalCents, m_splitAmounts);
    drawLeft();
    drawChecks();
}

// Each refusal returns before splitLater, so no attempt begins and the outcome has nothing new to
// wait for. Amounts of 400 and 500 against a total of 1000 sum to 900 and are refused; a further
// 100 lets the split through.
void SplitCustomContent::onSplit()
{
    if (!itemsSent(true)) return;
    // The start value sets the type of the sum; a plain 0 would add up in int.
    const qint64 sum = std::accumulate(m_splitAmounts.begin(), m_splitAmounts.end(), qint64(0));
    // The empty list is tested by itself because with a total of zero its sum would match.
    if (m_splitAmounts.isEmpty() || sum != m_totalCents) {
        overlays().dismiss();
        overlays().showMessage(kInvalidMessage);
        return;
    }
    splitLater();
}

// Runs once the debounce is over, awaited by settle. A refusal shows its own message and returns
// none, which ends the attempt but leaves the last recorded result as it was; otherwise the
// answer's done flag becomes the result.
QCoro::Task<std::optional<bool>> SplitCustomContent::requestSplit()
{
    auto request = container().notifier(takingOrderProvider)->splitByAmounts(m_splitAmounts);
    const TakingOrder::SplitAnswer answer = co_await guarded(request);
    if (answer.refusal) {
        overlays().showMessage(*answer.refusal, ToastPosition::Center);
        co_return std::nullopt;
    }
    co_return answer.done;
}
