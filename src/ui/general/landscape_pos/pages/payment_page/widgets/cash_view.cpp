/*
 * Builds the cash tender view and connects its parts to the page's amount controller. The
 * controller holds the amount: the pad and the quick buttons write to it, and its `changed` signal
 * writes the tendered field. Every payment ends in `pay`, whose handler receives no amount, so
 * `payWith` must set the controller first. The order is a copy taken at construction, so totals
 * and quick amounts stay as they were then. The translated titles are filled in by `retranslate`,
 * not by the constructor.
 */
#include "ui/general/landscape_pos/pages/payment_page/widgets/cash_view.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QVBoxLayout>

#include "extensions/cents.h"
#include "models/orvo/data/data.h"
#include "services/flows/cash_tender.h"
#include "services/orvo/store_snapshot_provider.h"
#include "ui/general/landscape_pos/pages/payment_page/widgets/cash_keypad.h"
#include "ui/general/landscape_pos/widgets/amount_controller.h"
#include "ui/general/landscape_pos/widgets/pos_main_content.h"
#include "ui/kit/scale.h"
#include "ui/kit/style.h"
#include "ui/kit/theme.h"
#include "ui/shared_widgets/buttons.h"
#include "ui/shared_widgets/input/number_keys.h"
#include "utils/math_utils.h"

namespace {

// The cash view keeps its pixels on a screen narrower than the design (there is room beside it):
// scaled, its balance and quick amounts were 8 pixels high on a 1024 by 768 terminal.
double kept(double v)
{
    return kit::atLeastPixels(v);
}

QLabel* label(const QString& name, double size, QWidget* parent, Qt::Alignment align = Qt::AlignLeft)
{
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->setTextFormat(Qt::PlainText);
    QFont f = l->font();
    // Qt refuses a pixel size of zero or less, so a very small scale still ends at 1.
    f.setPixelSize(qMax(1, qRound(kit::spf(kept(size)))));
    l->setFont(f);
    l->setAlignment(align | Qt::AlignVCenter);
    return l;
}

QFont pixelFont(const QFont& base, double size)
{
    QFont f = base;
    f.setPixelSize(qMax(1, qRound(kit::spf(kept(size)))));
    return f;
}

// Lines as the labels stood, 8 apart.
int lineGap()
{
    return qRound(kit::hf(kept(8)));
}

}  // namespace

// ---- CashViewTotals ----

CashViewTotals::CashViewTotals(const QString& total, const QString& balance, QWidget* parent) : QWidget(parent)
{
    m_lines = {{QString(), total, pixelFont(font(), 20)}, {QString(), balance, pixelFont(font(), 15)}};
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void CashViewTotals::setTitles(const QString& total, const QString& balance)
{
    m_lines[0].title = total;
    m_lines[1].title = balance;
    // A repaint is enough: the size hint depends on the fonts and a fixed width, not on the
    // titles.
    update();
}

int CashViewTotals::top(int line) const
{
    int y = 0;
    for (int i = 0; i < line; ++i) y += QFontMetrics(m_lines[i].font).height() + lineGap();
    return y;
}

QRect CashViewTotals::titleRect(int line) const
{
    // A line that does not exist gives an empty box instead of reading past the list.
    if (line < 0 || line >= m_lines.size()) return {};
    const QFontMetrics metrics(m_lines[line].font);
    return QRect(0, top(line), metrics.horizontalAdvance(m_lines[line].title), metrics.height());
}

QRect CashViewTotals::amountRect(int line) const
{
    if (line < 0 || line >= m_lines.size()) return {};
    const QFontMetrics metrics(m_lines[line].font);
    const int width = metrics.horizontalAdvance(m_lines[line].amount);
    // Set against the right edge from the widget's present width: an amount 70 wide in a view of
    // 400 starts at 330.
    return QRect(this->width() - width, top(line), width, metrics.height());
}

QSize CashViewTotals::sizeHint() const
{
    const int last = int(m_lines.size()) - 1;
    // The last line adds its height without a gap below it: with the heights 24 and 18 and the gap
    // of 8, that is 32 + 18 = 50.
    return {qRound(kit::wf(kept(orderpage::kTenderViewWidth))), top(last) + QFontMetrics(m_lines[last].font).height()};
}

void CashViewTotals::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setPen(palette().color(QPalette::WindowText));
    for (int i = 0; i < m_lines.size(); ++i) {
        p.setFont(m_lines[i].font);
        p.drawText(titleRect(i), int(Qt::AlignLeft | Qt::AlignVCenter), m_lines[i].title);
        p.drawText(amountRect(i), int(Qt::AlignRight | Qt::AlignVCenter), m_lines[i].amount);
    }
}

// ---- CashView ----

CashView::CashView(const PageContext& context, Order order, PaymentAmountController* amountController,
                   std::function<void()> onPayCash, bool firstInput, QWidget* parent)
    : Page(context, parent),
      m_order(std::move(order)),
      m_amount(amountController),
      m_onPayCash(std::move(onPayCash)),
      m_firstInput(firstInput)
{
    setObjectName(QStringLiteral("CashView"));
    setFixedWidth(kit::w(kept(orderpage::kTenderViewWidth)));
    const AppTheme& theme = currentTheme();

    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(kit::h(kept(8)));

    m_totals = new CashViewTotals(MathUtils::currencyFormat(m_order.totalAmount),
                                  MathUtils::currencyFormat(m_order.balanceAmount), this);
    m_totals->setObjectName(QStringLiteral("CashViewTotals"));
    root->addWidget(m_totals);

    auto* tenderedBox = new QWidget(this);
    tenderedBox->setObjectName(QStringLiteral("CashViewTenderedBox"));
    tenderedBox->setFixedHeight(kit::h(kept(50)));
    auto* tenderedRow = new QHBoxLayout(tenderedBox);
    tenderedRow->setContentsMargins(0, 0, 0, 0);
    tenderedRow->setSpacing(0);
    m_tenderedTag = label(QStringLiteral("CashViewTenderedTag"), 17, tenderedBox, Qt::AlignHCenter);
    m_tenderedTag->setFixedWidth(kit::w(kept(165)));
    m_tenderedTag->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    setKind(m_tenderedTag, "cashTenderedTag");
    m_tendered = new QLineEdit(tenderedBox);
    m_tendered->setObjectName(QStringLiteral("TenderedInput"));
    // The text comes from the controller alone, so typing into the field cannot make it differ
    // from the amount that is paid.
    m_tendered->setReadOnly(true);
    m_tendered->setAlignment(Qt::AlignCenter);
    m_tendered->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setKind(m_tendered, "cashTenderedField");
    QFont tf = m_tendered->font();
    tf.setPixelSize(kit::keptPixels(20));
    m_tendered->setFont(tf);
    tenderedRow->addWidget(m_tenderedTag);
    tenderedRow->addWidget(m_tendered, 1);
    root->addWidget(tenderedBox);
    if (m_amount) {
        // The signal reports later changes only, so an amount prefilled before this view was built
        // has to be shown by hand.
        m_tendered->setText(m_amount->text());
        connect(m_amount, &PaymentAmountController::changed, this,
                [this](qint64 cents) { m_tendered->setText(PaymentAmountController::textOf(cents)); });
    }

    auto* middle = new QHBoxLayout;
    middle->setContentsMargins(0, 0, 0, 0);
    // A plain box: its five buttons at most always fit, and a scroll area would cost the page
    // six widgets more.
    auto* quick = new QWidget(this);
    quick->setObjectName(QStringLiteral("CashViewQuickPay"));
    quick->setFixedSize(kit::w(kept(120)), kit::h(kept(350)));
    m_quickColumn = new QVBoxLayout(quick);
    m_quickColumn->setContentsMargins(0, 0, 0, 0);
    m_quickColumn->setSpacing(kit::h(kept(6)));
    middle->addWidget(quick, 0, Qt::AlignTop);
    // The buttons are appended to the column, so they must be built before the stretch is added;
    // that stretch then keeps them at the top.
    buildQuickPayButtons();
    m_quickColumn->addStretch(1);

    // Keys 82 by 82 on the design size.
    auto keys = NumberKeyGrid::tintedLook(kit::h(kept(82)), kept(25), theme.primary, theme.primaryLight);
    keys.keyWidth = kit::w(kept(82));
    auto* pad = new CashKeypad(
        NumberKeyGrid::moneyRows(), [this](const VirtualNumberKey& key) { numberPadOnClicked(key); }, keys, this);
    pad->setObjectName(QStringLiteral("CashViewKeyboard"));
    // Takes up the room between the two, so the quick amounts stand at the left edge and the pad
    // at the right.
    middle->addStretch(1);
    middle->addWidget(pad, 0, Qt::AlignTop);
    root->addLayout(middle);

    ButtonOptions payOptions;
    payOptions.height = kit::h(kept(65));
    payOptions.fontSize = kept(20);
    payOptions.action = [this] { pay(); };
    m_payCash = new Button(payOptions, this);
    m_payCash->setObjectName(QStringLiteral("payCash"));
    root->addWidget(m_payCash);
    root->addStretch(1);
}

void CashView::buildQuickPayButtons()
{
    const AppTheme& theme = currentTheme();
    const StoreSnapshotPtr store = container().read(storeSnapshotProvider);
    // `tips` points into the snapshot, which the local `store` keeps alive until the function
    // returns. It is null when there is no store, no data or no tips setting, and the price
    // calculation is called with that null.
    const TipsSetting* tips =
        store && store->data() && store->data()->tipsSetting ? &*store->data()->tipsSetting : nullptr;
    const qint64 discountPrice = CashTender::cashDiscountPriceCents(m_order, tips);
    // The discount is offered only while nothing has been paid on the order yet, and only when it
    // comes to a price above zero.
    const bool discountShown = m_order.paymentList.isEmpty() && discountPrice > 0;
    if (discountShown) {
        auto* face = new QWidget;
        auto* lines = new QVBoxLayout(face);
        lines->setContentsMargins(0, 0, 0, 0);
        lines->setSpacing(0);
        m_discountTitle = label(QStringLiteral("CashDiscountTitle"), 10, face, Qt::AlignHCenter);
        auto* price = label(QStringLiteral("CashDiscountPrice"), 20, face, Qt::AlignHCenter);
        price->setText(MathUtils::currencyFormat(Cents::toAmount(discountPrice)));
        for (QLabel* l : {m_discountTitle, price}) {
            // The labels lie on top of the button; without this they would receive the taps meant
            // for it.
            l->setAttribute(Qt::WA_TransparentForMouseEvents);
            setTextColour(l, theme.primaryDark);
        }
        lines->addWidget(m_discountTitle);
        lines->addWidget(price);
        ButtonOptions o;
        o.height = kit::h(kept(64));
        o.child = face;
        o.color = theme.primaryLight;
        o.borderless = true;
        // The price is captured by value, so a tap pays exactly the amount the button shows.
        o.action = [this, discountPrice] { payWith(discountPrice); };
        auto* button = new Button(o);
        button->setObjectName(QStringLiteral("CashDiscountButton"));
        m_quickColumn->addWidget(button);
    }
    // With the discount button in the column one amount fewer is asked for, so there are five
    // buttons at most. At design size they take 5 * 64 + 4 * 6 = 344 of the column's 350.
    for (const qint64 cents :
         CashTender::quickCashCents(Cents::fromAmount(m_order.balanceAmount), discountShown ? 4 : 5)) {
        ButtonOptions o;
        o.height = kit::h(kept(64));
        o.label = MathUtils::currencyFormat(Cents::toAmount(cents));
        o.fontSize = kept(20);
        o.fontWeight = QFont::Bold;
        o.textColor = theme.primary;
        o.color = theme.primaryLight;
        o.borderless = true;
        o.action = [this, cents] { payWith(cents); };
        auto* button = new Button(o);
        button->setObjectName(QStringLiteral("QuickCash-%1").arg(cents));
        m_quickColumn->addWidget(button);
    }
}

void CashView::numberPadOnClicked(const VirtualNumberKey& key)
{
    if (!m_amount) return;
    // Whatever the first key is, it clears the prefilled amount: with 2345 cents prefilled,
    // pressing 5 appends to 0, not to 2345. A backspace pressed first also empties the amount
    // rather than removing its last digit.
    if (m_firstInput) {
        m_amount->setCents(0);
        m_firstInput = false;
    }
    if (key.keyType == VirtualNumberKeyType::string && key.text)
        m_amount->appendDigits(*key.text);
    else if (key.keyType == VirtualNumberKeyType::action && key.actionResponse == VirtualNumberKeyAction::backspace)
        m_amount->removeLast();
}

void CashView::payWith(qint64 cents)
{
    // `m_firstInput` is left alone, so if no pad key came before, the next one still starts from
    // zero.
    if (m_amount) m_amount->setCents(cents);
    pay();
}

void CashView::pay()
{
    if (m_onPayCash) m_onPayCash();
}

void CashView::retranslate()
{
    m_totals->setTitles(text(QStringLiteral("total")), text(QStringLiteral("balance")));
    m_tenderedTag->setText(text(QStringLiteral("amountTendered")));
    // The title exists only if the discount button was built.
    if (m_discountTitle) m_discountTitle->setText(text(QStringLiteral("cashDiscount")));
    m_payCash->setLabel(text(QStringLiteral("payCash")));
}
