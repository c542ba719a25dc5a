/*
 * Keeps one choice, m_currentTip, which the suggestions, the no-tip button and the keypad set, and
 * from which redraw() fills the banner, the tip label and the buttons. Keypad digits go to
 * m_entryCents first and become the current tip after a pause of kTypingMs, or at once when the
 * guest confirms. The surcharge lives in a shared notifier that bannerAmount() reads, so the
 * handlers that recompute it do so before they call redraw(). On confirm, m_type decides the way
 * on: "creditCard" hands the tip to the next route, "qrcode" waits until the order has stored it.
 */
#include "ui/general/portrait_kiosk/pages/tip_input_page/kiosk_tip_input_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QVBoxLayout>

#include "extensions/cents.h"
#include "services/orvo/order_service.h"
#include "ui/general/portrait_kiosk/widgets/kiosk_ad_strips.h"
#include "ui/general/portrait_kiosk/widgets/kiosk_look.h"
#include "ui/general/portrait_kiosk/widgets/kiosk_start_over.h"
#include "ui/general/portrait_kiosk/widgets/portrait_kiosk_routes.h"
#include "ui/kit/guarded.h"
#include "ui/kit/palette.h"
#include "ui/kit/scale.h"
#include "ui/kit/style.h"
#include "ui/kit/theme.h"
#include "ui/kit/ui_clock.h"
#include "ui/shared_widgets/buttons.h"
#include "ui/shared_widgets/input/cents_entry.h"
#include "ui/shared_widgets/input/number_keys.h"
#include "ui/shell/router.h"
#include "utils/math_utils.h"

namespace {
// A whole part of at most twelve digits.
constexpr qint64 kMaxCents = 99'999'999'999'999;

// Rounds first and then prints exactly two decimals without grouping: 3.5 becomes "$3.50".
QString dollars(double amount)
{
    return QStringLiteral("$") + QString::number(MathUtils::roundToPrecision(amount), 'f', 2);
}
}  // namespace

KioskTipChoice::KioskTipChoice(QSize size, double fontSize, QWidget* parent)
    : QAbstractButton(parent), m_size(size), m_fontSize(fontSize)
{
    setFixedSize(size);
}

// A click does not change the look by itself. The page's redraw() sets this flag on its choices
// from m_currentTip, which keeps them in step with each other.
void KioskTipChoice::setChosen(bool chosen)
{
    m_chosen = chosen;
    update();
}

void KioskTipChoice::paintEvent(QPaintEvent*)
{
    const AppTheme& theme = currentTheme();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double radius = kit::rf(14);
    p.setPen(QPen(theme.primary, 2));
    p.setBrush(m_chosen ? theme.primary : kit::white);
    // The 2-pixel pen is centred on the outline, so the rectangle is drawn in by 1 on each side;
    // otherwise half of the border would fall outside the widget and be cut off.
    p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), radius, radius);
    QFont font = p.font();
    // Qt takes only pixel sizes above zero, hence the floor of 1 for a very small scale.
    font.setPixelSize(std::max(1, qRound(kit::spf(m_fontSize))));
    font.setBold(true);
    p.setFont(font);
    p.setPen(m_chosen ? kit::white : theme.primary);
    p.drawText(rect(), Qt::AlignCenter, text());
}

KioskTipInputPage::KioskTipInputPage(const PageContext& context, QString type) : Page(context), m_type(std::move(type))
{
    setObjectName(QStringLiteral("KioskTipInputPage"));
    const Order order = container().notifier(orderServiceProvider)->state();
    // The suggestions are computed once, from the order type and subtotal at the time the page
    // opens, and stay fixed while it is up.
    m_suggestions = TipSelect::getTipsSuggestion(order.orderType, order.subtotalAmount);
    // The first suggestion marked as default is preselected. If there is none, m_currentTip stays
    // empty and the no-tip button is drawn as chosen.
    for (const auto& s : m_suggestions)
        if (s.isDefault) {
            m_currentTip = s;
            break;
        }

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new TopAd(storeData().get(), this));
    column->addWidget(new NewOrderButton(context, this));
    column->addSpacing(h(30));
    m_bannerSlot = new TopTotalSlot;
    column->addLayout(m_bannerSlot);
    column->addSpacing(h(40));
    m_tipAmount = kiosklook::label(this, QStringLiteral("KioskTipInputPageTipAmount"), 44, QFont::Bold, kit::black87,
                                   Qt::AlignCenter);
    column->addWidget(m_tipAmount);
    column->addSpacing(h(30));
    m_suggestionRow = new QHBoxLayout;
    m_suggestionRow->setSpacing(w(30));
    m_suggestionRow->addStretch(1);
    for (int i = 0; i < m_suggestions.size(); ++i) {
        const TipSelection tip = m_suggestions[i];
        auto* button = new KioskTipChoice(QSize(w(220), h(160)), 34, this);
        // The lambda holds its own copy of the tip, since the loop's variable is gone by the time
        // of a click.
        connect(button, &QAbstractButton::clicked, this, [this, tip] { _tipClick(tip); });
        button->setObjectName(QStringLiteral("KioskTipInputPageSuggestion-%1").arg(i));
        m_suggestionRow->addWidget(button);
        // Buttons are appended in the order of m_suggestions; redraw() relies on both lists
        // sharing the same index.
        m_suggestionButtons << button;
    }
    m_suggestionRow->addStretch(1);
    column->addLayout(m_suggestionRow);
    column->addSpacing(h(40));

    auto* box = new QWidget(this);
    box->setObjectName(QStringLiteral("KioskTipInputPageEntryBox"));
    setKind(box, "outlinedBox");
    box->setFixedWidth(w(700));
    auto* boxColumn = new QVBoxLayout(box);
    boxColumn->setContentsMargins(w(20), h(16), w(20), h(16));
    m_enterTip = kiosklook::label(box, QStringLiteral("KioskTipInputPageEnterTip"), 30, QFont::Normal, kit::black54,
                                  Qt::AlignCenter);
    boxColumn->addWidget(m_enterTip);
    m_entry = new QLineEdit(box);
    m_entry->setObjectName(QStringLiteral("KioskTipInputPageEntry"));
    // The entry only displays: its text comes from m_entryCents through entryText(), so it takes
    // neither key input nor focus.
    m_entry->setReadOnly(true);
    m_entry->setFocusPolicy(Qt::NoFocus);
    m_entry->setAlignment(Qt::AlignCenter);
    setKind(m_entry, "bareField");
    setTextSize(m_entry, 50, QFont::Bold);
    boxColumn->addWidget(m_entry);
    column->addWidget(box, 0, Qt::AlignHCenter);
    column->addSpacing(h(30));

    m_noTip = new KioskTipChoice(QSize(w(500), h(100)), 36, this);
    connect(m_noTip, &QAbstractButton::clicked, this, [this] { _noTipClick(); });
    m_noTip->setObjectName(QStringLiteral("KioskTipInputPageNoTip"));
    column->addWidget(m_noTip, 0, Qt::AlignHCenter);
    column->addSpacing(h(30));

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(w(40));
    buttons->addStretch(1);
    m_back = new Button(kiosklook::outlinedButton(w(380), h(110), 40, kit::black, [this] { router().pop(); }), this);
    m_back->setObjectName(QStringLiteral("KioskTipInputPageBack"));
    ButtonOptions confirm;
    confirm.width = w(380);
    confirm.height = h(110);
    confirm.fontSize = 40;
    confirm.fontWeight = QFont::Bold;
    confirm.action = [this] { _confirmClick(); };
    m_confirm = new Button(confirm, this);
    m_confirm->setObjectName(QStringLiteral("KioskTipInputPageConfirm"));
    buttons->addWidget(m_back);
    buttons->addWidget(m_confirm);
    buttons->addStretch(1);
    column->addLayout(buttons);
    column->addStretch(1);
    auto* pad = new NumberKeyPad(
        [this](const VirtualNumberKey& key) {
            // Keys that carry text go to the entry as digits; of the others only backspace has an
            // effect, and the rest are ignored.
            if (key.keyType == VirtualNumberKeyType::string && key.text)
                _numberClick(*key.text);
            else if (key.actionResponse == VirtualNumberKeyAction::backspace)
                _backSpaceClick();
        },
        this);
    pad->setObjectName(QStringLiteral("TipsKeyboard"));
    column->addWidget(pad);

    // The card surcharge of this order, once the page is up; the banner follows it.
    m_surcharge = uiClock()->start("tipSurcharge", kSurchargeDelayMs, false, [this] {
        // The timer has fired, so its handle is dropped first; the destructor then cancels only a
        // timer that is still waiting.
        m_surcharge.reset();
        recomputeSurcharge();
        redraw();
    });
}

KioskTipInputPage::~KioskTipInputPage()
{
    // Both callbacks capture this page, so a timer still running must be stopped before the page
    // is gone.
    if (m_typing) m_typing->cancel();
    if (m_surcharge) m_surcharge->cancel();
}

QString KioskTipInputPage::entryText() const
{
    // The one money format, with the blank after the sign this entry shows.
    QString money = MathUtils::currencyFormat(Cents::toAmount(m_entryCents));
    // Only a leading sign is replaced: "$12.50" becomes "$ 12.50", and a text that starts
    // otherwise is returned unchanged.
    return money.startsWith(QLatin1Char('$')) ? QStringLiteral("$ ") + money.mid(1) : money;
}

double KioskTipInputPage::bannerAmount() const
{
    const Order order = container().notifier(orderServiceProvider)->state();
    // The parts are added as whole cents so that binary fractions cannot drift: 20.10, 3.00 and
    // 0.60 are 2010 + 300 + 60 = 2370, shown as 23.70. Without a tip the middle part is 0.
    const qint64 cents = Cents::fromAmount(order.totalAmount) +
                         Cents::fromAmount(m_currentTip ? m_currentTip->amount : 0) +
                         Cents::fromAmount(container().read(surchargeDiscountNotifierProvider).surcharge);
    return Cents::toAmount(cents);
}

void KioskTipInputPage::recomputeSurcharge()
{
    container()
        .notifier(surchargeDiscountNotifierProvider)
        ->discountOrCharge(container().notifier(orderServiceProvider)->state());
}

void KioskTipInputPage::_tipClick(const TipSelection& tip)
{
    // Clearing the entry keeps an amount typed earlier from standing beside the suggestion now
    // chosen.
    m_entryCents = 0;
    m_currentTip = tip;
    recomputeSurcharge();
    redraw();
}

void KioskTipInputPage::_noTipClick()
{
    // No tip is the empty optional, not an amount of 0: redraw() marks the no-tip button by it and
    // shows "0", while a typed zero shows as "0.00".
    m_currentTip.reset();
    m_entryCents = 0;
    recomputeSurcharge();
    redraw();
}

void KioskTipInputPage::_numberClick(const QString& digit)
{
    // The limit of 99,999,999,999,999 cents is 999,999,999,999.99, so twelve digits stand before
    // the point.
    m_entryCents = cents_entry::append(m_entryCents, digit, kMaxCents, cents_entry::Overflow::Ignore);
    typed();
}

void KioskTipInputPage::_backSpaceClick()
{
    // With nothing typed, backspace must not reach typed(): that would replace a chosen suggestion
    // with a typed amount of zero.
    if (m_entryCents < 1) return;
    m_entryCents = cents_entry::backspace(m_entryCents);
    typed();
}

void KioskTipInputPage::typed()
{
    // The entry follows each key at once, while the tip and the banner wait. Every key restarts
    // the pause, so digits less than 300 ms apart lead to a single applyTyped().
    m_entry->setText(entryText());
    if (m_typing) m_typing->cancel();
    m_typing = uiClock()->start("tipNumberInput", kTypingMs, false, [this] {
        m_typing.reset();
        applyTyped();
    });
}

void KioskTipInputPage::applyTyped()
{
    TipSelection typed;
    typed.amount = Cents::toAmount(m_entryCents);
    m_currentTip = typed;
    redraw();
}

void KioskTipInputPage::_confirmClick()
{
    // A typed amount still waiting for its pause counts: the guest sees it in the entry.
    if (m_typing) {
        // The timer is cancelled before the amount is applied here, so that it does not fire later
        // and apply it a second time.
        m_typing->cancel();
        m_typing.reset();
        applyTyped();
    }
    // Set while the tip is being stored for the QR payment; a second tap in that time starts no
    // second confirm.
    if (m_confirming) return;
    run([this] { return confirm(); }, {}, {}, {.what = QStringLiteral("kiosk tip confirm")});
}

QCoro::Task<> KioskTipInputPage::confirm()
{
    const double tip = m_currentTip ? m_currentTip->amount : 0;
    if (m_type == QLatin1String("creditCard")) {
        // The card page receives the tip through its route; nothing is written to the order on
        // this path.
        router().push(KioskCreditCardRoute(tip));
        co_return;
    }
    if (m_type != QLatin1String("qrcode")) co_return;
    m_confirming = true;
    auto storing = container().notifier(orderServiceProvider)->setTip(tip);
    try {
        // The QR page is opened only after the tip is stored. When storing fails, the exception
        // ends the attempt here and the flag is cleared for another try.
        co_await guarded(storing);
    } catch (const std::exception&) {
        // Reported by the order-server client; the guest stays and may confirm again.
        m_confirming = false;
        co_return;
    }
    m_confirming = false;
    router().push(QStringLiteral("/qrcodePay"));
}

void KioskTipInputPage::retranslate()
{
    m_enterTip->setText(text(QStringLiteral("kiosk.tipInput.enterTip")));
    m_noTip->setText(text(QStringLiteral("kiosk.tipInput.noTip")));
    m_back->setLabel(text(QStringLiteral("back")));
    m_confirm->setLabel(text(QStringLiteral("confirm")));
    // The tip label mixes a translated text with the current amount, so it is filled by redraw()
    // and not here.
    redraw();
}

void KioskTipInputPage::redraw()
{
    m_bannerSlot->show(bannerAmount());
    const double tip = m_currentTip ? m_currentTip->amount : 0;
    m_tipAmount->setText(
        text(QStringLiteral("kiosk.tipInput.tipAmount"))
            .replace(QStringLiteral("{tip}"),
                     m_currentTip ? QString::number(MathUtils::roundToPrecision(tip), 'f', 2) : QStringLiteral("0")));
    for (int i = 0; i < m_suggestionButtons.size(); ++i) {
        const TipSelection& s = m_suggestions[i];
        // A suggestion with a percentage gets two lines, for example "18%" above "$3.60"; one
        // without shows only its amount.
        m_suggestionButtons[i]->setText(s.percentage ? QString::number(*s.percentage, 'f', 0) + QStringLiteral("%\n") +
                                                           dollars(s.amount)
                                                     : dollars(s.amount));
        m_suggestionButtons[i]->setChosen(m_currentTip && *m_currentTip == s);
    }
    m_noTip->setChosen(!m_currentTip);
    m_entry->setText(entryText());
}
