/*
 * Leads the customer through a card payment in three steps kept in m_step: 0 chooses a tip, 1
 * takes a signature, 2 is the finished page without content. Input changes the members, and
 * redraw() then rebuilds everything below the header from them. Pay runs payFlow(), which charges
 * the card and either finishes, moves on to the signature or shows an alert; Done runs
 * recordFlow(), which records the approved charge with the signature. m_busy is set while either
 * one waits for the payment service, and the button handlers do nothing during that time.
 */
#include "ui/general/landscape_pos/widgets/secondary_screen/secondary_screen_credit_card_page.h"

#include <nlohmann/json.hpp>

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

#include "extensions/cents.h"
#include "services/secondary_screen/secondary_screen_payment_service.h"
#include "ui/general/landscape_pos/widgets/customer_display/card_alerts.h"
#include "ui/general/landscape_pos/widgets/customer_display/display_headers.h"
#include "ui/general/landscape_pos/widgets/secondary_screen/secondary_screen_number_input_popup.h"
#include "ui/general/landscape_pos/widgets/tip_selection_widget.h"
#include "ui/kit/debounce.h"
#include "ui/kit/palette.h"
#include "ui/kit/style.h"
#include "ui/shared_widgets/buttons.h"
#include "ui/shared_widgets/loading_widget.h"
#include "ui/shared_widgets/signature_widget.h"
#include "utils/date_time.h"
#include "utils/math_utils.h"

namespace {

QString money(double amount)
{
    return MathUtils::currencyFormat(amount);
}

QLabel* centredLabel(const QString& name, const QString& text, double size, const QColor& colour, int weight = -1)
{
    auto* label = new QLabel(text);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignCenter);
    setTextSize(label, size, weight);
    setTextColour(label, colour);
    return label;
}

QString titleOf(int step)
{
    if (step == 0) return QStringLiteral("Select Tip");
    if (step == 1) return QStringLiteral("Signature");
    return QString();
}

}  // namespace

// Gives a preselected tip only when exactly one entry is marked as default. With two marked
// entries the choice would be ambiguous, so there is none; a single marked entry without an amount
// gives none as well.
std::optional<double> SecondaryScreenCreditCardPage::defaultTip(const QList<PaymentDataTipSelection>& tips)
{
    std::optional<double> found;
    int marked = 0;
    for (const auto& tip : tips)
        if (tip.isDefaultTip) {
            ++marked;
            found = tip.amount;
        }
    return marked == 1 ? found : std::nullopt;
}

// The header is created once and stays; redraw() replaces only the body below it. The tip starts
// from the default, so a customer can pay without touching a tile.
SecondaryScreenCreditCardPage::SecondaryScreenCreditCardPage(const PageContext& context,
                                                             SecondaryScreenPaymentData data, const AppTheme& theme,
                                                             QWidget* parent)
    : Page(context, parent), m_data(std::move(data)), m_theme(theme), m_tip(defaultTip(m_data.tipsSetting))
{
    setObjectName(QStringLiteral("SecondaryScreenCreditCardPage"));
    setKind(this, "panel");
    setAttribute(Qt::WA_StyledBackground);
    // Belongs to the page and not to the signature step, because the step's widgets are thrown
    // away on each redraw and done() reads the drawing from here.
    m_signature = new SignatureController(this);
    m_signature->setStrokeWidth(5);
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    m_header = new SecondaryScreenSecondaryHeader(m_theme, titleOf(m_step), this);
    m_layout->addWidget(m_header);
    redraw();
}

void SecondaryScreenCreditCardPage::logInfo(const QString& message) const
{
    SecondaryScreenPaymentService::logInfo(m_data, message);
}

// Also clears a custom amount, so its tile goes back to reading "Custom". After the tip step, or
// during a charge, the tip can no longer change.
void SecondaryScreenCreditCardPage::selectTip(double amount)
{
    if (m_busy || m_step != 0) return;
    m_tip = amount;
    m_custom = false;
    m_customAmount.reset();
    redraw();
}

void SecondaryScreenCreditCardPage::noTip()
{
    // Zero is a chosen tip, unlike an empty m_tip, which means that nothing has been chosen.
    selectTip(0.0);
}

void SecondaryScreenCreditCardPage::customTip()
{
    if (m_busy || m_step != 0) return;
    run([this] { return askCustomTip(); }, {}, {}, {.what = QStringLiteral("secondary display custom tip")});
}

QCoro::Task<> SecondaryScreenCreditCardPage::askCustomTip()
{
    auto* popup =
        new SecondaryScreenNumberInputPopup(context(), QStringLiteral("Tips"), QStringLiteral("money"), m_theme, 0.0);
    auto asking = popup->ask();
    const std::optional<NumberInputValue> entry = co_await guarded(asking);
    // Busy and step are checked again because they may have changed while the popup was open. A
    // closed popup, a missing number, zero or a negative number leaves the earlier tip in place.
    if (!entry || !entry->number || *entry->number <= 0 || m_busy || m_step != 0) co_return;
    m_custom = true;
    m_customAmount = entry->number;
    m_tip = entry->number;
    redraw();
}

void SecondaryScreenCreditCardPage::cancel()
{
    // During a charge the outcome is still open, so a cancel is ignored until it is known.
    if (m_busy) return;
    SecondaryScreenPaymentService::cancelPayment(m_data);
}

void SecondaryScreenCreditCardPage::pay()
{
    if (m_busy || m_step != 0 || !m_data.order) return;
    // An approval kept from before is recorded, never a second sale.
    run([this] { return payFlow(); }, {}, {}, {.what = QStringLiteral("secondary display card sale")});
}

// Works only while an approved charge waits to be recorded, and asks for a signature before it
// goes on. The drawing is passed on as PNG data in base64 text.
void SecondaryScreenCreditCardPage::done()
{
    if (m_busy || m_step != 1 || !holdsUnrecordedApproval()) return;
    if (m_signature->isEmpty()) {
        LoadingWidget::showMessage(text(QStringLiteral("kiosk.signature.signName")));
        return;
    }
    const auto png = m_signature->toPngBytes();
    if (!png) return;
    run([this, signature = QString::fromLatin1(png->toBase64())] { return recordFlow(signature); }, {}, {},
        {.what = QStringLiteral("secondary display card record")});
}

std::shared_ptr<CardSale> SecondaryScreenCreditCardPage::sale() const
{
    return SecondaryScreenPaymentService::saleOf(container(), m_data);
}

// True when the card was approved but the payment is not recorded yet. payFlow() uses it to skip
// the card prompt, and done() to make sure there is something to record.
bool SecondaryScreenCreditCardPage::holdsUnrecordedApproval() const
{
    return m_data.order && sale()->unrecordedApproval().has_value();
}

// The message is taken by value so that it lives in the coroutine's own frame; a reference could
// outlive the caller's string while the alert is open.
QCoro::Task<> SecondaryScreenCreditCardPage::showAlert(QString message)
{
    auto* alert = new SecondaryScreenCreditCardErrorAlert(context(), QStringLiteral("warning"), message);
    auto closing = alert->ask();
    co_await guarded(closing);
}

// The page is locked before the first wait, so a second press of Pay cannot start another charge.
QCoro::Task<> SecondaryScreenCreditCardPage::payFlow()
{
    m_busy = true;
    // Read before charging, because the charge itself can leave a new approval behind.
    const bool kept = holdsUnrecordedApproval();
    // A guarded pointer, since the prompt may already be gone when the charge returns.
    QPointer<CreditCardPageSwipeAlert> prompt;
    if (!kept) {
        prompt = new CreditCardPageSwipeAlert(context(), m_theme.primary);
        // Started without waiting for it: the prompt stays open beside the charge and is finished
        // once the outcome is there.
        run(prompt->ask(), {}, {}, {.what = QStringLiteral("card prompt")});
    }
    // Asks the service to stop after the approval so the guest can sign first. An approval kept
    // from an earlier attempt goes straight to recording, with no signature page.
    const bool signFirst = m_data.requiredSignature && !kept;
    auto charging = SecondaryScreenPaymentService::charge(sale(), m_data, m_tip, signFirst);
    const CardSale::Outcome outcome = co_await guarded(charging);
    if (prompt) prompt->finish();
    // Unlocked before the outcomes are sorted, so none of the returns below leaves the page
    // locked.
    m_busy = false;
    if (outcome.result == CardSale::Result::Recorded) {
        m_step = 2;
        redraw();
        co_return;
    }
    if (outcome.result == CardSale::Result::NotRecorded && signFirst && !outcome.recordedAgain) {
        // Approved and on disk: the guest signs, then it is recorded.
        logInfo(QStringLiteral("credit card payment go through, go to signature page"));
        m_step = 1;
        redraw();
        co_return;
    }
    // Recording itself failed here: either no signature was to come first, or the outcome has
    // recordedAgain set.
    if (outcome.result == CardSale::Result::NotRecorded) {
        auto failing = recordFailed();
        co_await guarded(failing);
        co_return;
    }
    // A refused attempt ends quietly: it shows no alert and is not counted as a failure.
    if (outcome.result == CardSale::Result::Refused) co_return;
    // The count only selects the log text: failures 1 and 2 are logged as retries, from the third
    // on as over the limit. Pay keeps working either way.
    ++m_failures;
    logInfo(m_failures <= 2 ? QStringLiteral("Credit card payment retry %1").arg(m_failures)
                            : QStringLiteral("Credit card payment exceed retry limit"));
    // Every failure is shown, the third and later ones too: the customer must know the card was
    // not charged (or that it is not known) before paying again.
    const QString message = outcome.terminal.message;
    auto alert = showAlert(message.isEmpty() ? QStringLiteral("Something Wrong") : message);
    co_await guarded(alert);
}

// Records the approval already held, without a new charge. On failure the page stays on the
// signature step with the drawing untouched, so Done can be pressed again.
QCoro::Task<> SecondaryScreenCreditCardPage::recordFlow(QString signature)
{
    m_busy = true;
    auto recording = SecondaryScreenPaymentService::recordKept(sale(), m_data, signature);
    const CardSale::Outcome outcome = co_await guarded(recording);
    m_busy = false;
    if (outcome.result == CardSale::Result::Recorded) {
        m_step = 2;
        redraw();
        co_return;
    }
    auto failing = recordFailed();
    co_await guarded(failing);
}

// Shared by payFlow() and recordFlow(). The step is left as it was, so the button that led here
// can be used again.
QCoro::Task<> SecondaryScreenCreditCardPage::recordFailed()
{
    // Charged but not recorded: the POS is told to take the payment back, and the customer sees
    // it; the approval stays in the card journal, and Pay (or Done) records this same approval.
    SecondaryScreenPaymentService::cancelPayment(m_data);
    auto alert = showAlert(text(QStringLiteral("secondaryScreen.recordFailed")));
    co_await guarded(alert);
}

// Has to be called after each change to the step or the tip, since the widgets hold copies of
// those values.
void SecondaryScreenCreditCardPage::redraw()
{
    m_header->setTitle(titleOf(m_step));
    if (m_body) {
        m_layout->removeWidget(m_body);
        m_body->hide();
        // The old body often contains the very tile whose click led here, so it may only be
        // deleted once that click has been handled. Until then it is hidden and out of the layout.
        m_body->deleteLater();
    }
    QWidget* body = new QWidget(this);
    body->setObjectName(QStringLiteral("SecondaryScreenCreditCardBody"));
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    if (m_step == 0)
        column->addWidget(tipStep(), 1);
    else if (m_step == 1)
        column->addWidget(signatureStep(), 1);
    else
        column->addStretch(1);
    // The finished step has no buttons, so it gets no footer.
    if (m_step <= 1) column->addWidget(footer());
    m_body = body;
    m_layout->addWidget(body, 1);
}

QWidget* SecondaryScreenCreditCardPage::tipStep()
{
    // Created without a parent; the body's layout adopts it when it is added.
    auto* step = new QWidget;
    step->setObjectName(QStringLiteral("SecondaryScreenCreditCardTips"));
    auto* column = new QVBoxLayout(step);
    column->setContentsMargins(w(80), h(24), w(80), h(12));
    column->setSpacing(h(16));
    // Without a chosen tip the total counts zero for it. An order of 20.00 with a charged
    // surcharge of 0.60 and a tip of 3.00 shows 23.60.
    const double total = m_data.order->totalAmount + m_data.chargedSurcharge() + m_tip.value_or(0);
    column->addWidget(
        centredLabel(QStringLiteral("SecondaryScreenTipTotal"),
                     text(QStringLiteral("kiosk.creditCard.total")).replace(QStringLiteral("{args}"), money(total)), 32,
                     kit::black, QFont::Bold));
    column->addWidget(centredLabel(QStringLiteral("SecondaryScreenTipCaption"),
                                   text(QStringLiteral("kiosk.creditCard.tipSelection")), 22, kit::darkGrey));
    auto* row = new QHBoxLayout;
    row->setSpacing(w(16));
    // The index is the position in the settings list, so a skipped entry leaves a gap in the
    // tiles' object names.
    for (int i = 0; i < m_data.tipsSetting.size(); ++i) {
        const PaymentDataTipSelection& choice = m_data.tipsSetting[i];
        if (!choice.amount) continue;  // a tile needs an amount
        QList<TipTile::Line> lines;
        // The percentage line is optional and rounded to a whole number: 17.5 shows as 18%. What a
        // tap selects is the amount, not the percentage.
        if (choice.percentage)
            lines.append({QString::number(qRound(*choice.percentage)) + QStringLiteral("%"), 30, true});
        lines.append({money(*choice.amount), 20, false});
        auto* tile = new TipTile(lines, step);
        tile->setObjectName(QStringLiteral("SecondaryScreenCreditCardTipSelection-%1").arg(i));
        tile->setMinimumHeight(r(130));
        tile->setColors(m_theme.primary, kit::grey200, kit::darkGrey);
        // Amounts are compared as cents and not as raw doubles. A custom tip highlights none of
        // these tiles, even when it equals one of them.
        tile->setHighlighted(!m_custom && m_tip && Cents::fromAmount(*m_tip) == Cents::fromAmount(*choice.amount));
        connect(tile, &QAbstractButton::clicked, this, [this, amount = *choice.amount] { selectTip(amount); });
        row->addWidget(tile, 1);
    }
    column->addLayout(row);
    auto* custom = new TipTile({{m_customAmount ? money(*m_customAmount) : QStringLiteral("Custom"), 24, false}}, step);
    custom->setObjectName(QStringLiteral("SecondaryScreenCreditCardCustomTip"));
    custom->setMinimumHeight(r(70));
    custom->setColors(m_theme.primary, kit::grey200, kit::darkGrey);
    connect(custom, &QAbstractButton::clicked, this,
            [this] { Debouncer::run(QStringLiteral("customTip"), 300, this, [this] { customTip(); }); });
    column->addWidget(custom);
    SimpleButtonOptions noTipLook;
    noTipLook.fontSize = 24;
    noTipLook.foregroundColor = m_theme.primary;
    auto* none = new SimpleButton(
        QStringLiteral("No Tip"), [this] { noTip(); }, noTipLook, step);
    none->setObjectName(QStringLiteral("SecondaryScreenCreditCardNoTip"));
    column->addWidget(none, 0, Qt::AlignHCenter);
    column->addStretch(1);
    return step;
}

QWidget* SecondaryScreenCreditCardPage::signatureStep()
{
    auto* step = new QWidget;
    step->setObjectName(QStringLiteral("SecondaryScreenSignature"));
    auto* column = new QVBoxLayout(step);
    column->setContentsMargins(w(300), h(16), w(300), h(8));
    column->setSpacing(h(10));
    // The surcharge is shown here whether or not it was charged.
    const double total = m_data.order->totalAmount + m_data.ccSurcharge.value_or(0) + m_tip.value_or(0);
    column->addWidget(
        centredLabel(QStringLiteral("SecondaryScreenSignatureTotal"),
                     text(QStringLiteral("kiosk.creditCard.total")).replace(QStringLiteral("{args}"), money(total)), 30,
                     kit::black, QFont::Bold));
    column->addWidget(centredLabel(QStringLiteral("SecondaryScreenSignatureSignHere"),
                                   text(QStringLiteral("kiosk.signature.signHere")), 22, kit::darkGrey));
    // The pad is new on each redraw but draws into the page's one controller.
    auto* pad = new SignaturePad(m_signature, step);
    pad->setObjectName(QStringLiteral("SecondaryScreenSignaturePad"));
    column->addWidget(pad, 1);
    auto* rule = new QWidget(step);
    // At least one pixel, so the line does not vanish when a small screen scales it down to zero.
    rule->setFixedHeight(qMax(1, h(2)));
    setKind(rule, "greyRule");
    rule->setAttribute(Qt::WA_StyledBackground);
    column->addWidget(rule);
    column->addWidget(centredLabel(QStringLiteral("SecondaryScreenSignatureAgreement"),
                                   text(QStringLiteral("kiosk.signature.agreement")), 14, kit::hintGrey));
    return step;
}

// Built for steps 0 and 1 only; the step decides both the buttons and the object name.
QWidget* SecondaryScreenCreditCardPage::footer()
{
    auto* bar = new QWidget;
    bar->setObjectName(m_step == 0 ? QStringLiteral("SecondaryScreenCreditCardPayFooter")
                                   : QStringLiteral("SecondaryScreenSignatureFooter"));
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(w(40), h(8), w(40), h(16));
    // Filled buttons show white on the theme colour, the others the reverse, both with the same
    // border. The lambda captures by reference and is used only within this call; the actions it
    // stores are the caller's own closures.
    auto button = [&](const QString& name, const QString& label, bool filled, std::function<void()> action) {
        ButtonOptions look;
        look.label = label;
        look.width = w(200);
        look.height = h(60);
        look.fontSize = 24;
        look.color = filled ? m_theme.primary : kit::white;
        look.textColor = filled ? kit::white : m_theme.primary;
        look.borderColor = m_theme.primary;
        look.action = std::move(action);
        auto* b = new Button(look, bar);
        b->setObjectName(name);
        return b;
    };
    if (m_step == 0) {
        row->addWidget(button(QStringLiteral("SecondaryScreenCreditCardCancel"),
                              text(QStringLiteral("kiosk.creditCard.cancel")), false,
                              [this] { Debouncer::run(QStringLiteral("cancel"), 300, this, [this] { cancel(); }); }));
        row->addStretch(1);
        row->addWidget(
            button(QStringLiteral("SecondaryScreenCreditCardPay"), text(QStringLiteral("kiosk.creditCard.pay")), true,
                   [this] { Debouncer::run(QStringLiteral("payCreditCard"), 300, this, [this] { pay(); }); }));
    } else {
        // Only Done is offered: at this step the card has already been approved, so there is no
        // Cancel beside it.
        row->addStretch(1);
        row->addWidget(
            button(QStringLiteral("SecondaryScreenSignatureDone"), text(QStringLiteral("kiosk.signature.done")), true,
                   [this] { Debouncer::run(QStringLiteral("doneSignature"), 500, this, [this] { done(); }); }));
    }
    return bar;
}
