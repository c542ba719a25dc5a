/*
 * Asks for a tip and answers with its amount, its rate and, for a card, the payment's reference.
 * Keypad and mode button change one integer, m_value, which m_amountMode makes either cents or
 * whole percent. Each change ends in redraw, which derives the display, tabs, cards and width from
 * the members. The suggestions are redrawn apart, when the store's settings change. An answer
 * comes either from confirm, which works from m_value, or from pickSuggestion, which takes the
 * list's own figures.
 */
#include "ui/general/landscape_pos/widgets/tip_adjust_dialog.h"

#include <cmath>

#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

#include "extensions/cents.h"
#include "extensions/plain_number.h"
#include "models/orvo/data/data.h"
#include "services/orvo/store_snapshot_provider.h"
#include "ui/general/landscape_pos/widgets/input/keypad.h"
#include "ui/kit/icons.h"
#include "ui/kit/scale.h"
#include "ui/kit/style.h"
#include "ui/shared_widgets/input/cents_entry.h"
#include "ui/shared_widgets/notice_dialogs.h"
#include "ui/shell/overlay_host.h"
#include "utils/math_utils.h"

namespace {

// Design units, scaled with r() where they are used. The dialog takes the first width for cash and
// the second when the card column shows; the third is the width of the entry side in both.
constexpr int kCashWidth = 404;
constexpr int kCardWidth = 556;
constexpr int kEntryWidth = 340;

constexpr double kText = 15;

QLabel* plainLabel(const QString& text, QWidget* parent, int weight = -1)
{
    auto* label = new QLabel(parent);
    // Set before the text, so that markup characters in a label are shown as they are.
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    setKind(label, "plainText");
    setTextSize(label, kText, weight);
    return label;
}

// A card payment the tip may go on: its last digits, what was paid and the tip it carries.
class TipAdjustCreditCardWidget : public QPushButton {
public:
    TipAdjustCreditCardWidget(const PaymentDetail& payment, bool chosen, const QString& paidLabel,
                              const QString& tipsLabel, QWidget* parent)
        : QPushButton(parent)
    {
        setObjectName(QStringLiteral("TipAdjustCreditCardWidget_") + payment.posReferenceNumber);
        setProperty("chosen", chosen);
        setKind(this, "tipCardTile");
        setLookState(this, chosen ? "selected" : "");
        setCursor(Qt::PointingHandCursor);
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(kit::r(8), kit::r(6), kit::r(8), kit::r(6));
        column->setSpacing(kit::r(2));
        auto* number = plainLabel(QStringLiteral("XXXX") + payment.cardNumber, this, QFont::Bold);
        number->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        column->addWidget(number);
        column->addWidget(
            plainLabel(paidLabel + QStringLiteral(" ") + MathUtils::currencyFormat(payment.paidAmount), this));
        column->addWidget(
            plainLabel(tipsLabel + QStringLiteral(" ") + MathUtils::currencyFormat(payment.tipsAmount), this));
        // Taps on the labels must land on the button beneath them.
        for (auto* label : findChildren<QLabel*>()) label->setAttribute(Qt::WA_TransparentForMouseEvents);
        // A push button's size hint comes from its own text, which is empty here, and not from the
        // layout inside it, so the height is given outright.
        setFixedHeight(kit::r(76));
    }
};

// Takes out every widget above the column's closing stretch; they go once the current event (a
// tap on one of them) has been handled.
void clearAboveStretch(QVBoxLayout* column)
{
    // The last item is the stretch and stays, so new widgets can be inserted by index above it.
    while (column->count() > 1) {
        QLayoutItem* item = column->takeAt(0);
        if (QWidget* old = item->widget()) {
            old->hide();
            // The replacements are created under the same names while the old widgets still wait
            // for deletion. Without its name an old one is no longer found in place of the new
            // one.
            old->setObjectName(QString());
            old->deleteLater();
        }
        // takeAt hands the layout item over to the caller; deleting it leaves the widget alone.
        delete item;
    }
}

}  // namespace

TipAdjustDialog::TipAdjustDialog(const PageContext& context, Options options)
    : OverlayOf(context), m_options(std::move(options))
{
    setObjectName(QStringLiteral("TipAdjustDialog"));
    setKind(this, "card");
    // An absent list and an empty one are treated alike: no tabs, and a cash tip.
    m_payments = m_options.creditCardPayments.value_or(QList<PaymentDetail>{});

    // Start mode: percent only without the switch; else as asked, or by the base against the
    // store's tip threshold.
    if (!m_options.allowModeSwitch) {
        m_amountMode = false;
    } else if (m_options.isAmount) {
        m_amountMode = *m_options.isAmount;
    } else {
        const auto data = storeData();
        const double threshold = data && data->tipsSetting ? data->tipsSetting->tipsThreshold : 0;
        // With a threshold of 10, a base of 8 starts in amount mode and a base of 10 in percent
        // mode. Without store data the threshold is 0, so a positive base starts in percent mode.
        m_amountMode = m_options.baseAmount == 0 || m_options.baseAmount < threshold;
    }
    m_card = !m_payments.isEmpty();
    // A card tip starts with a payment already chosen, so confirming without touching a tile still
    // carries a reference.
    if (m_card) m_chosenCard = m_payments.first().posReferenceNumber;

    // The start value comes from the single default suggestion, taken once.
    if (!m_options.isPaid) {
        const QList<TipSelection> list = suggestions();
        const TipSelection* preset = nullptr;
        // Counting goes on past the first hit to tell one default from several. With several, none
        // is preferred and m_value stays as it was.
        int defaults = 0;
        for (const TipSelection& s : list)
            if (s.isDefault && ++defaults == 1) preset = &s;
        if (defaults == 1) {
            const double p = preset->percentage.value_or(0);
            m_value = p > 0 ? std::llround(p) : Cents::fromAmount(preset->amount);
        }
    }

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    // The close icon finishes the dialog without passing a result, unlike confirm and
    // pickSuggestion.
    m_header = new DialogHeader(
        objectName(), {r(60), 20, QFont::DemiBold, 36}, [this] { finish(); }, this);
    m_header->setTitle(m_options.title);
    outer->addWidget(m_header);

    // Without card payments no tabs are built, which is why redraw tests m_cashTab before using
    // either.
    if (!m_payments.isEmpty()) {
        m_tabs = new QWidget(this);
        m_tabs->setObjectName(QStringLiteral("TipAdjustDialogTabs"));
        auto* row = new QHBoxLayout(m_tabs);
        row->setContentsMargins(r(16), r(8), r(16), 0);
        m_cashTab = new QPushButton(QStringLiteral("CASH"), m_tabs);
        m_cashTab->setObjectName(QStringLiteral("TipAdjustDialogCashTab"));
        m_cardTab = new QPushButton(QStringLiteral("CREDIT CARD"), m_tabs);
        m_cardTab->setObjectName(QStringLiteral("TipAdjustDialogCardTab"));
        for (auto* tab : {m_cashTab, m_cardTab}) {
            setKind(tab, "tipTab");
            setTextSize(tab, kText, QFont::DemiBold);
            tab->setFixedHeight(r(44));
            tab->setCursor(Qt::PointingHandCursor);
            row->addWidget(tab, 1);
        }
        connect(m_cashTab, &QPushButton::clicked, this, [this] { chooseTender(false); });
        connect(m_cardTab, &QPushButton::clicked, this, [this] { chooseTender(true); });
        outer->addWidget(m_tabs);
    }

    auto* body = new QHBoxLayout;
    body->setContentsMargins(r(16), r(12), r(16), r(16));
    body->setSpacing(r(12));
    m_cardColumn = new QWidget(this);
    m_cardColumn->setObjectName(QStringLiteral("TipAdjustDialogCards"));
    // The card column fills what the wider dialog adds, less the gap beside it: 556 - 404 - 12 =
    // 140. The entry side thus has the same room in both widths.
    m_cardColumn->setFixedWidth(r(kCardWidth - kCashWidth - 12));
    m_cardList = new QVBoxLayout(m_cardColumn);
    m_cardList->setContentsMargins(0, 0, 0, 0);
    m_cardList->setSpacing(r(8));
    // This stretch must stay the last item, as clearAboveStretch spares exactly that one. It also
    // keeps the tiles at the top.
    m_cardList->addStretch(1);
    body->addWidget(m_cardColumn);

    auto* entry = new QVBoxLayout;
    entry->setSpacing(r(12));
    auto* modeRow = new QHBoxLayout;
    modeRow->setSpacing(r(8));
    m_modeButton = new QPushButton(this);
    m_modeButton->setObjectName(QStringLiteral("TipAdjustDialogSwitchButton"));
    setKind(m_modeButton, "lightOutlineButton");
    setTextSize(m_modeButton, kText, QFont::DemiBold);
    m_modeButton->setFixedHeight(r(56));
    connect(m_modeButton, &QPushButton::clicked, this, [this] { switchMode(); });
    m_display = plainLabel(QString(), this);
    m_display->setObjectName(QStringLiteral("TipAdjustDialogDisplay"));
    setKind(m_display, "tipDisplay");
    setTextSize(m_display, 22, QFont::DemiBold);
    m_display->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_display->setFixedHeight(r(56));
    modeRow->addWidget(m_modeButton, 55);
    modeRow->addWidget(m_display, 45);
    entry->addLayout(modeRow);

    auto* padRow = new QHBoxLayout;
    padRow->setSpacing(r(8));
    m_suggestionColumn = new QVBoxLayout;
    m_suggestionColumn->setSpacing(r(8));
    m_suggestionColumn->addStretch(1);
    padRow->addLayout(m_suggestionColumn);
    auto* keypad =
        new Keypad([this] { deleteNumber(); }, [this](const QString& key) { inputNumber(key); }, 1.3, r(8), this);
    padRow->addWidget(keypad, 1, Qt::AlignTop);
    entry->addLayout(padRow);

    m_confirm = new QPushButton(this);
    m_confirm->setObjectName(QStringLiteral("TipAdjustDialogConfirmButton"));
    setKind(m_confirm, "primaryButton");
    setTextSize(m_confirm, 22, QFont::DemiBold);
    m_confirm->setFixedSize(r(kEntryWidth), r(60));
    m_confirm->setCursor(Qt::PointingHandCursor);
    connect(m_confirm, &QPushButton::clicked, this, [this] { confirm(); });
    entry->addWidget(m_confirm);
    auto* entryBox = new QWidget(this);
    entryBox->setFixedWidth(r(kEntryWidth));
    entryBox->setLayout(entry);
    entry->setContentsMargins(0, 0, 0, 0);
    body->addWidget(entryBox);
    outer->addLayout(body);

    // Suggestions follow the tip settings of the applied configuration.
    watch(storeSnapshotProvider, [this](const StoreSnapshotPtr&) { redrawSuggestions(); });
    // The first drawing comes last because it writes to the display, the buttons and both columns,
    // which must exist by then.
    redrawSuggestions();
    redraw();
}

// Context and options are taken by value: a coroutine can outlive the caller's expression, and
// references to temporaries would then dangle. Without an overlay host the answer is none, and no
// dialog is made.
QCoro::Task<std::optional<TipAdjustDialogResult>> TipAdjustDialog::ask(PageContext context, Options options,
                                                                       bool dismissible)
{
    if (!context.overlays) co_return std::nullopt;
    auto* dialog = new TipAdjustDialog(context, std::move(options));
    dialog->setDismissible(dismissible);
    auto shown = dialog->ask();
    const auto result = co_await shown;  // unguarded: not a member; a static helper; touches only what it awaited
    co_return result;
}

QList<TipSelection> TipAdjustDialog::suggestions() const
{
    return TipSelect::getTipsSuggestion(m_options.orderType, m_options.baseAmount);
}

// In amount mode 450 is shown as 4.50 in the store's money format; in percent mode 18 is shown as
// 18%.
QString TipAdjustDialog::displayText() const
{
    return m_amountMode ? MathUtils::currencyFormat(double(m_value) / 100)
                        : QString::number(m_value) + QStringLiteral("%");
}

QString TipAdjustDialog::suggestionLabel(const QList<TipSelection>& suggestions, int index)
{
    // The first suggestion decides for the whole list. If it has no positive percentage, every
    // button is numbered instead, index 1 becoming "Tip 2".
    if (suggestions.isEmpty() || suggestions.first().percentage.value_or(0) <= 0)
        return QStringLiteral("Tip ") + QString::number(index + 1);
    // Written as a real with at least one decimal: 18.0%, 12.5%.
    return DoubleExtension::toPlainString(suggestions.value(index).percentage.value_or(0)) + QStringLiteral("%");
}

double TipAdjustDialog::suggestionRate(const QList<TipSelection>& suggestions, int index)
{
    // The same test as in suggestionLabel, so buttons labelled by number answer with rate 0. A
    // percentage of 18 gives 0.18.
    if (suggestions.isEmpty() || suggestions.first().percentage.value_or(0) <= 0) return 0;
    return suggestions.value(index).percentage.value_or(0) / 100;
}

QSize TipAdjustDialog::sizeHint() const
{
    return sizeForWidth(r(m_card ? kCardWidth : kCashWidth));
}

void TipAdjustDialog::inputNumber(const QString& key)
{
    // The percent cap only ever lowers the entry, so it may follow the whole key.
    m_value = cents_entry::append(m_value, key, kMaxValue, cents_entry::Overflow::Clamp);
    // An entry that reaches 185 percent is held at 100. Amounts are limited by kMaxValue alone.
    if (!m_amountMode && m_value > 100) m_value = 100;
    redraw();
}

void TipAdjustDialog::deleteNumber()
{
    m_value = cents_entry::backspace(m_value);
    redraw();
}

void TipAdjustDialog::switchMode()
{
    // The mode button is shown and connected even when switching is not allowed, so this check is
    // what holds the dialog in percent mode.
    if (!m_options.allowModeSwitch) return;
    m_amountMode = !m_amountMode;
    // The same number means something else in the other mode: 450 is 4.50 as an amount but would
    // be 450 percent, past the cap that is applied only on key input.
    m_value = 0;
    redraw();
}

void TipAdjustDialog::chooseTender(bool card)
{
    m_card = card;
    // Coming back to the card tab chooses the first payment again, not the one tapped earlier.
    // Cash clears the choice.
    m_chosenCard =
        card && !m_payments.isEmpty() ? std::optional<QString>(m_payments.first().posReferenceNumber) : std::nullopt;
    redraw();
}

void TipAdjustDialog::chooseCard(const QString& reference)
{
    m_chosenCard = reference;
    redraw();
}

std::optional<QString> TipAdjustDialog::answerCard() const
{
    return m_card ? m_chosenCard : std::nullopt;
}

void TipAdjustDialog::confirm()
{
    TipAdjustDialogResult result;
    // In amount mode 450 cents become 4.50. In percent mode shareOfAmount receives the percentage
    // as entered, 18 and not 0.18.
    result.amount =
        m_amountMode ? Cents::toAmount(m_value) : Cents::shareOfAmount(m_options.baseAmount, double(m_value));
    result.rate = MathUtils::roundToPrecision(double(m_value) / 100);
    result.posReferenceNumber = answerCard();
    answer(result);
}

void TipAdjustDialog::pickSuggestion(int index)
{
    // The list is worked out again at the tap and may be shorter than when the button was drawn,
    // so the index is checked. The suggestion's own amount is answered at once; m_value and the
    // mode play no part.
    const QList<TipSelection> list = suggestions();
    if (index < 0 || index >= list.size()) return;
    TipAdjustDialogResult result;
    result.amount = list[index].amount;
    result.rate = suggestionRate(list, index);
    result.posReferenceNumber = answerCard();
    answer(result);
}

void TipAdjustDialog::retranslate()
{
    redraw();
    redrawSuggestions();
}

void TipAdjustDialog::applyTheme(const AppTheme& theme)
{
    m_header->applyTheme(theme.primary);
    redraw();
}

// Brings everything that depends on the value, mode, tender or chosen card in line with the
// members. The suggestions are left out, as they depend only on the order type, the base amount
// and the store's settings.
void TipAdjustDialog::redraw()
{
    m_display->setText(displayText());
    m_modeButton->setText(text(m_amountMode ? QStringLiteral("amount") : QStringLiteral("percent")) +
                          QStringLiteral(" ▼"));
    m_confirm->setText(text(QStringLiteral("confirm")));
    if (m_cashTab) {
        // Each tab is underlined in its own text colour: the chosen one in the primary colour.
        setLookState(m_cashTab, m_card ? "" : "selected");
        setLookState(m_cardTab, m_card ? "selected" : "");
    }
    m_cardColumn->setVisible(m_card);
    redrawCards();
    // The tender may have changed, so the fixed width is taken anew from sizeHint, which reads
    // m_card.
    setFixedWidth(sizeHint().width());
    updateGeometry();
}

void TipAdjustDialog::redrawCards()
{
    // Tiles take their chosen state only when constructed, so a new choice means new tiles. This
    // also runs inside a tile's own click, which is why the old ones are deleted later and not
    // here.
    clearAboveStretch(m_cardList);
    // For cash the hidden column is left empty.
    if (!m_card) return;
    int at = 0;
    for (const PaymentDetail& payment : std::as_const(m_payments)) {
        const bool chosen = m_chosenCard && *m_chosenCard == payment.posReferenceNumber;
        auto* tile = new TipAdjustCreditCardWidget(payment, chosen, text(QStringLiteral("paid")),
                                                   text(QStringLiteral("tips")), m_cardColumn);
        // The handler keeps its own copy, since the loop's reference is gone when the tap comes.
        const QString reference = payment.posReferenceNumber;
        connect(tile, &QPushButton::clicked, this, [this, reference] { chooseCard(reference); });
        // Counting up from 0 keeps the payments in their order, above the stretch.
        m_cardList->insertWidget(at++, tile);
    }
}

void TipAdjustDialog::redrawSuggestions()
{
    clearAboveStretch(m_suggestionColumn);
    const QList<TipSelection> list = suggestions();
    for (int i = 0; i < list.size(); ++i) {
        auto* button = new QPushButton(
            suggestionLabel(list, i) + QStringLiteral("\n") + MathUtils::currencyFormat(list[i].amount), this);
        button->setObjectName(QStringLiteral("TipAdjustDialogSuggestionButton_%1").arg(i));
        setKind(button, "lightOutlineButton");
        setTextSize(button, kText);
        button->setFixedSize(r(100), r(58));
        button->setCursor(Qt::PointingHandCursor);
        // The button remembers only its position; pickSuggestion looks up the amount and rate when
        // tapped.
        connect(button, &QPushButton::clicked, this, [this, i] { pickSuggestion(i); });
        m_suggestionColumn->insertWidget(i, button);
    }
}
