/*
 * Asks for the tip on a card payment: a suggested amount, a custom one keyed into a dialog, or
 * none. The page holds the choice in m_selected, m_custom and m_customTip, and its handlers change
 * these fields before redraw() brings the tiles up to date. askCustom() opens the dialog and
 * passes its answer to setCustomTip(). Skip and Proceed both end in confirm(), which waits out a
 * short pause and then hands the selected tip to the caller's callback, while the back button
 * finishes the page without it.
 */
#include "ui/general/portrait_pos/pages/payment_page/credit_card_payment_page.h"

#include <cmath>

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QVBoxLayout>

#include "platform/run_for.h"
#include "services/orvo/order_service.h"
#include "ui/general/portrait_pos/pages/payment_page/payment_tile.h"
#include "ui/general/portrait_pos/widgets/handpos_look.h"
#include "ui/general/portrait_pos/widgets/number_pads.h"
#include "ui/kit/debounce.h"
#include "ui/kit/guarded.h"
#include "ui/kit/palette.h"
#include "ui/kit/scale.h"
#include "utils/math_utils.h"
#include "utils/translator.h"

using handpos::dpText;
using handpos::px;

namespace {

// Skip and Proceed share this tag, so taps on both within the pause count as one confirm.
const QString kConfirmTag = QStringLiteral("confirm-tip");
constexpr int kConfirmMs = 500;
// Percentages of the base amount given to the dialog.
constexpr double kPresets[] = {10, 15, 18, 20};

QString translated(const char* key)
{
    return Translator::tr(QString::fromLatin1(key));
}

QString money(double value)
{
    return MathUtils::currencyFormat(value);
}

// Takes the height unscaled and applies px() itself, so callers must not scale it first.
PaymentTile* tile(QWidget* parent, const QString& name, QStringList lines, int height)
{
    auto* t = new PaymentTile(parent, name, std::move(lines), false);
    t->setFixedHeight(px(height));
    return t;
}

}  // namespace

// ---- the custom-tip dialog ----

double CreditCardTips::keyed(double value, const QString& key)
{
    if (key.isEmpty()) return QString::number(value / 10, 'f', 2).toDouble();
    // Digits enter from the right, in cents. With 1.23 shown, 4 gives 12.30 + 0.04 = 12.34, 0
    // gives 12.30 and 00 gives 123.00.
    if (key == QLatin1String("00")) return value * 100;
    if (key == QLatin1String("0")) return value * 10;
    return value * 10 + key.toInt() / 100.0;
}

// Formats the US way whatever the device's locale, so 1234.5 reads $1,234.50.
QString CreditCardTips::usMoney(double value)
{
    return QLocale(QLocale::English, QLocale::UnitedStates).toCurrencyString(value, QStringLiteral("$"), 2);
}

// The value is the tip to start from, and the base is what the presets take their percentages of.
CreditCardTips::CreditCardTips(const PageContext& context, double value, double base)
    : OverlayOf(context), m_value(value)
{
    setObjectName(QStringLiteral("CreditCardTips"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, px(12));
    column->setSpacing(px(8));

    auto* header = new QHBoxLayout;
    header->setContentsMargins(px(12), px(8), px(8), 0);
    header->addWidget(handpos::label(this, QStringLiteral("CreditCardTipsTitle"), dpText(16), 700), 1);
    // The title is fetched back as the header's first item, so nothing may be added to that row
    // before it.
    static_cast<QLabel*>(header->itemAt(0)->widget())->setText(translated("handpos.paymentPage.addTips"));
    auto* close = tile(this, QStringLiteral("CreditCardTipsClose"), {QStringLiteral("\u2715")}, 32);
    close->setFixedWidth(px(32));
    // Closes without an answer(), and askCustom() changes the tip only when it gets one.
    connect(close, &QAbstractButton::clicked, this, [this] { finish(); });
    header->addWidget(close);
    column->addLayout(header);
    column->addWidget(handpos::divider(this));

    auto* amountRow = new QHBoxLayout;
    amountRow->setContentsMargins(px(12), 0, px(12), 0);
    auto* amountLabel = handpos::label(this, QStringLiteral("CreditCardTipsAmountLabel"), dpText(14));
    amountLabel->setText(translated("handpos.paymentPage.amount"));
    amountRow->addWidget(amountLabel, 1);
    m_amount = handpos::label(this, QStringLiteral("CreditCardTipsAmount"), dpText(18), 700);
    amountRow->addWidget(m_amount);
    column->addLayout(amountRow);

    auto* body = new QHBoxLayout;
    body->setContentsMargins(px(12), 0, px(12), 0);
    body->setSpacing(px(8));
    auto* presets = new QVBoxLayout;
    presets->setSpacing(px(4));
    for (const double percent : kPresets) {
        // With a base of 40, the 18 preset gives 40 * 18 / 100 = 7.20. A base of 0 makes all
        // presets 0.
        const double tip = base * percent / 100;
        auto* t = tile(this, QStringLiteral("CreditCardTipsPreset-") + QString::number(percent),
                       {QString::number(percent) + QLatin1Char('%'), usMoney(tip)}, 48);
        t->setFixedWidth(px(90));
        // A preset only fills in the amount: the keys can still change it, and Add has to be
        // pressed to return it.
        connect(t, &QAbstractButton::clicked, this, [this, tip] { show(tip); });
        presets->addWidget(t);
    }
    body->addLayout(presets);
    NumberPadOptions pad;
    // Matches the preset column beside it: four tiles of 48 and three gaps of 4 make 204.
    pad.height = px(204);
    // What the screen leaves after the dialog's side margins of 16, the row's margins of 12, the
    // preset column of 90 and the gap of 8. At a scale of 1, a screen 400 wide leaves 400 - 32 -
    // 24 - 90 - 8 = 246. A change to one of those sizes has to be repeated here.
    pad.width = kit::screenSize().width() - 2 * px(16) - 2 * px(12) - px(90) - px(8);
    // The action key is passed on as an empty key, which keyed() treats as deletion; other keys
    // without text are ignored.
    pad.onKey = [this](const VirtualNumberKey& key) {
        if (key.keyType == VirtualNumberKeyType::action)
            show(keyed(m_value, {}));
        else if (key.text)
            show(keyed(m_value, *key.text));
    };
    auto* numberPad = new NumberPad(pad, this);
    numberPad->setObjectName(QStringLiteral("CreditCardTipsPad"));
    body->addWidget(numberPad, 1);
    column->addLayout(body);

    auto* add = tile(this, QStringLiteral("CreditCardTipsAdd"), {translated("handpos.paymentPage.add")}, 44);
    add->setFilled(true);
    // Reads m_value at the moment of the tap, so it returns the amount last shown.
    connect(add, &QAbstractButton::clicked, this, [this] { answer(m_value); });
    auto* addRow = new QHBoxLayout;
    addRow->setContentsMargins(px(12), 0, px(12), 0);
    addRow->addWidget(add);
    column->addLayout(addRow);
    show(m_value);
}

// Sets the amount and not the widget's visibility, unlike QWidget::show(). Keys and presets both
// come through here, so the label and the value that Add returns stay the same.
void CreditCardTips::show(double value)
{
    m_value = value;
    m_amount->setText(usMoney(value));
}

QSize CreditCardTips::sizeHint() const
{
    // The same side margins of 16 go into the number pad's width, so both change together.
    return sizeForWidth(std::max(1, qRound(kit::screenSize().width()) - 2 * px(16)));
}

void CreditCardTips::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(kit::white);
    p.drawRoundedRect(QRectF(rect()), px(8), px(8));
}

// ---- the tip page ----

CreditCardPaymentPage::CreditCardPaymentPage(const PageContext& context, double total, double initialCustomTip,
                                             QList<TipSelection> suggestions, Confirm onConfirm)
    : OverlayOf(context),
      m_suggestions(std::move(suggestions)),
      m_confirm(std::move(onConfirm)),
      m_customTip(initialCustomTip)
{
    setObjectName(QStringLiteral("CreditCardPaymentPage"));
    setPlacement(Placement::Fill);
    setDismissible(false);
    // The first suggestion marked as default is preselected; without one, nothing is selected
    // here.
    for (const TipSelection& s : m_suggestions)
        if (s.isDefault) {
            m_selected = s.amount;
            break;
        }

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, px(16));
    column->setSpacing(px(12));
    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(px(8), px(8), px(8), 0);
    auto* back = tile(this, QStringLiteral("CreditCardPaymentPageBack"), {QStringLiteral("\u2190")}, 36);
    back->setFixedWidth(px(36));
    connect(back, &QAbstractButton::clicked, this, [this] { finish(); });
    bar->addWidget(back);
    auto* title = handpos::label(this, QStringLiteral("CreditCardPaymentPageTitle"), dpText(18), 700);
    title->setText(translated("handpos.paymentPage.addATip"));
    title->setAlignment(Qt::AlignCenter);
    bar->addWidget(title, 1);
    // Balances the back button's width so that the title sits in the middle of the page.
    bar->addSpacing(px(36));
    column->addLayout(bar);

    auto* totalLine = handpos::label(this, QStringLiteral("CreditCardPaymentPageTotal"), dpText(20), 700);
    totalLine->setAlignment(Qt::AlignCenter);
    totalLine->setText(handpos::translate(QStringLiteral("handpos.paymentPage.totalAmount"),
                                          {{QStringLiteral("amount"), money(total)}}));
    column->addWidget(totalLine);
    m_tipLine = handpos::label(this, QStringLiteral("CreditCardPaymentPageTip"), dpText(16));
    m_tipLine->setAlignment(Qt::AlignCenter);
    column->addWidget(m_tipLine);

    auto* content = new QVBoxLayout;
    content->setContentsMargins(px(16), 0, px(16), 0);
    content->setSpacing(px(12));
    auto* row = new QHBoxLayout;
    row->setSpacing(px(8));
    for (int i = 0; i < m_suggestions.size(); ++i) {
        const TipSelection& s = m_suggestions[i];
        QStringList lines;
        // The percentage is optional, and a missing or zero one leaves the amount alone on the
        // tile. It is rounded for display only: 17.6 reads 18%, while the amount stays as given.
        if (s.percentage && *s.percentage > 0) lines << QString::number(std::round(*s.percentage)) + QLatin1Char('%');
        lines << money(s.amount);
        auto* t = tile(this, QStringLiteral("CreditCardPaymentPageSuggestion-") + QString::number(i), lines, 72);
        const double amount = s.amount;
        connect(t, &QAbstractButton::clicked, this, [this, amount] { pick(amount); });
        row->addWidget(t, 1);
        // redraw() pairs tiles and suggestions by index, so each suggestion adds exactly one tile,
        // in order.
        m_tiles << t;
    }
    content->addLayout(row);
    // Made without text, because redraw() writes either the custom amount or the prompt.
    m_customTile = tile(this, QStringLiteral("CreditCardPaymentPageCustom"), {}, 56);
    connect(m_customTile, &QAbstractButton::clicked, this,
            [this] { runFor(this, [this] { return askCustom(); }, {}, {}, {.what = QStringLiteral("custom tip")}); });
    content->addWidget(m_customTile);
    m_skip = tile(this, QStringLiteral("CreditCardPaymentPageSkip"), {translated("handpos.paymentPage.skip")}, 56);
    connect(m_skip, &QAbstractButton::clicked, this, [this] {
        m_customTip = 0;
        // A real zero and not an empty selection, so the callback can tell a declined tip from no
        // choice.
        m_selected = 0.0;
        redraw();
        confirm();
    });
    content->addWidget(m_skip);
    content->addStretch(1);
    m_proceed = tile(this, QStringLiteral("CreditCardPaymentPageProceed"),
                     {translated("handpos.paymentPage.proceedToPayment")}, 56);
    m_proceed->setFilled(true);
    connect(m_proceed, &QAbstractButton::clicked, this, [this] { confirm(); });
    content->addWidget(m_proceed);
    column->addLayout(content, 1);
    // Has to come last, since it ends in redraw(), which uses the tip line and all the tiles. A
    // non-zero initial custom tip overrides the default suggestion; 0 keeps it.
    setCustomTip(m_customTip);
}

void CreditCardPaymentPage::pick(double amount)
{
    m_custom = false;
    // The custom dialog starts from this value, so after a suggestion is picked it opens at 0
    // again.
    m_customTip = 0;
    m_selected = amount;
    redraw();
}

// Serves both the opening value and the dialog's answer. A non-zero tip replaces the selection, so
// 5.00 keyed in takes over from a suggestion of 3.00.
void CreditCardPaymentPage::setCustomTip(double tip)
{
    m_customTip = tip;
    if (tip != 0) {
        m_selected = tip;
        m_custom = true;
    } else {
        m_custom = false;
    }
    redraw();
}

// Derives the display from the fields alone, so whatever changes them has to call this afterwards.
void CreditCardPaymentPage::redraw()
{
    m_tipLine->setText(handpos::translate(QStringLiteral("handpos.paymentPage.tipAmount"),
                                          {{QStringLiteral("amount"), money(m_selected.value_or(0))}}));
    // A custom tip that happens to equal a suggestion does not fill that tile. Exact comparison of
    // the doubles works because pick() stores an unchanged copy of the suggestion's amount.
    for (int i = 0; i < m_tiles.size(); ++i)
        m_tiles[i]->setFilled(!m_custom && m_selected && m_suggestions[i].amount == *m_selected);
    m_customTile->setLines({m_custom ? money(m_selected.value_or(0)) : translated("handpos.paymentPage.custom")});
    m_customTile->setFilled(m_custom);
    m_skip->setFilled(m_customTip == 0);
    // Proceed stays hidden until something is selected, and a selected 0 counts.
    m_proceed->setVisible(m_selected.has_value());
}

void CreditCardPaymentPage::confirm()
{
    // The last confirm within the pause counts, with the tip selected when it fires.
    Debouncer::run(kConfirmTag, kConfirmMs, this, [this] {
        // Reads m_selected when the pause ends, not when the tile was tapped.
        if (m_confirm) m_confirm(m_selected);
    });
}

QCoro::Task<> CreditCardPaymentPage::askCustom()
{
    // The presets work on the order's subtotal, not on the total shown on this page: a subtotal of
    // 50 makes the 15 preset 7.50. Without a container the base is 0, and the keypad still works.
    const double base = context().container ? context().container->read(orderServiceProvider).subtotalAmount : 0;
    auto* dialog = new CreditCardTips(context(), m_customTip, base);
    auto asking = dialog->ask();
    const std::optional<double> added = co_await guardedBy(this, asking);
    // A dialog closed without an answer leaves the current selection as it was.
    if (added) setCustomTip(*added);
}

void CreditCardPaymentPage::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), kit::white);
}
