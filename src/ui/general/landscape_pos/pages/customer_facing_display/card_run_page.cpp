/*
 * Takes a guest through paying an order by card: choosing a tip, presenting the card, signing, and
 * the thanks. The current step is held in m_step, and redraw() throws away the old body and builds
 * the one for that step, so everything that must outlast a step lives in the page and not in its
 * widgets. Presses go through small guarded methods that start coroutines; these charge, record or
 * settle through displaycard on the shared CardSale. m_busy is set while such a call is awaited
 * and m_cancelled once the page has given the payment back, and the press handlers check both
 * before they act. Window 0 is told the outcome over the display window link.
 */
#include "ui/general/landscape_pos/pages/customer_facing_display/card_run_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

#include "extensions/cents.h"
#include "local_storage/local_storage.h"
#include "models/general/pos_terminal_setting/pos_terminal_setting.h"
#include "models/orvo/data/data.h"
#include "services/customer_display/display_card_charge.h"
#include "services/customer_display/display_window_link.h"
#include "services/flows/customer_display_amounts.h"
#include "ui/general/landscape_pos/widgets/customer_display/card_alerts.h"
#include "ui/general/landscape_pos/widgets/customer_display/display_headers.h"
#include "ui/general/landscape_pos/widgets/tip_selection_widget.h"
#include "ui/kit/debounce.h"
#include "ui/kit/icons.h"
#include "ui/kit/palette.h"
#include "ui/kit/style.h"
#include "ui/shared_widgets/buttons.h"
#include "ui/shared_widgets/loading_widget.h"
#include "ui/shared_widgets/number_input_popup.h"
#include "ui/shared_widgets/signature_widget.h"
#include "utils/log_service.h"
#include "utils/math_utils.h"

namespace {

// The values m_step is compared with. They decide the title, the body that redraw() builds and
// which presses are accepted.
const QString kTips = QStringLiteral("tips");
const QString kSwipeCard = QStringLiteral("swipecard");
const QString kSignature = QStringLiteral("signature");
const QString kThankYou = QStringLiteral("thankyou");
constexpr int kCardGlyph = 0xF351;
// Shown when settling ends with the approval handed over: the guest must learn that the card was
// approved, so that nobody charges it a second time.
const QString kHandedOver = QStringLiteral(
    "The card was approved, but the payment is not recorded yet. Please see staff: it is not charged again.");

QString titleOf(const QString& step)
{
    if (step == kTips) return QStringLiteral("Select Tip");
    if (step == kSwipeCard) return QStringLiteral("Credit Card");
    if (step == kSignature) return QStringLiteral("Signature");
    if (step == kThankYou) return QStringLiteral("Confirmation");
    return QString();
}

// Plain text keeps order numbers and translated strings from being read as markup. The label has
// no parent here; it gets one when it is added to a layout installed on a step, so a caller must
// add it or it leaks.
QLabel* label(const QString& name, const QString& text, double size, const QColor& colour, int weight = -1)
{
    auto* l = new QLabel(text);
    l->setObjectName(name);
    l->setTextFormat(Qt::PlainText);
    l->setAlignment(Qt::AlignCenter);
    setTextSize(l, size, weight);
    setTextColour(l, colour);
    return l;
}

// Reads the stored terminal setting on every call instead of keeping a copy, so the tip, signature
// and terminal type questions are each answered from the setting as it is at that moment.
PosTerminalPaymentSetting paymentSetting(const CardSale& sale)
{
    return displaycard::paymentSetting(LocalStorage::posTerminalSetting(), sale);
}

}  // namespace

// The sale is shared with the caller and must not be null, since it is dereferenced during
// construction. The order is the page's own copy.
CustomerFacingDisplaySecondaryPage::CustomerFacingDisplaySecondaryPage(const PageContext& context, Order order,
                                                                       std::shared_ptr<CardSale> sale)
    : Page(context), m_order(std::move(order)), m_sale(std::move(sale))
{
    setObjectName(QStringLiteral("CustomerFacingDisplaySecondaryPage"));
    setKind(this, "panel");
    setAttribute(Qt::WA_StyledBackground);
    m_signature = new SignatureController(this);
    m_signature->setStrokeWidth(5);

    // Set up once, when the run is first shown.
    const auto data = storeData();
    // Points into data, so it may be used only while that local is alive. It is null when there is
    // no store data or no tips setting, and the calls below have to take that.
    const TipsSetting* tips = data && data->tipsSetting ? &*data->tipsSetting : nullptr;
    m_surchargeCents = CustomerDisplayCard::amounts(tips, m_order, 0).surchargeCents;
    m_tip = CardRun::defaultTip(tips, m_order);
    if (!paymentSetting(*m_sale).requestTip) m_step = kSwipeCard;

    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    // Coloured once the page base hands over the theme (applyTheme), before the first show.
    m_header = new SecondaryScreenSecondaryHeader(AppTheme{}, titleOf(m_step), this);
    m_layout->addWidget(m_header);
}

void CustomerFacingDisplaySecondaryPage::setOrder(Order order)
{
    // Nothing is redrawn here: the new order shows at the next redraw() and goes into the next
    // cardRun().
    m_order = std::move(order);
}

QList<CardRun::Tile> CustomerFacingDisplaySecondaryPage::tiles() const
{
    const auto data = storeData();
    return CardRun::tiles(data && data->tipsSetting ? &*data->tipsSetting : nullptr, m_order);
}

bool CustomerFacingDisplaySecondaryPage::requestsSignature() const
{
    return paymentSetting(*m_sale).requestSignature;
}

void CustomerFacingDisplaySecondaryPage::applyTheme(const AppTheme& theme)
{
    // The first call comes from the page's set-up: the steps are drawn here, never before.
    m_header->setTheme(theme);
    // The step widgets take their colours from theme() while they are built, so a theme change
    // needs the whole step built again.
    redraw();
}

void CustomerFacingDisplaySecondaryPage::setTip(double tip)
{
    // The tip is frozen while a charge runs. sell() reads m_tip when it starts the charge and
    // afterApproval() reads it again for window 0, so a change in between would report another tip
    // than the one charged.
    if (m_cancelled || m_busy || m_step != kTips) return;
    m_tip = tip;
    redraw();
}

void CustomerFacingDisplaySecondaryPage::pay()
{
    if (m_cancelled || m_busy || m_step != kTips) return;
    // The tip step stays in place behind the card prompt while the charge runs; if it fails, the
    // guest is still here and can press Pay again.
    run([this] { return sell(true); }, {}, {}, {.what = QStringLiteral("display card sale")});
}

void CustomerFacingDisplaySecondaryPage::cancel()
{
    if (m_cancelled || m_busy || m_step != kTips) return;
    if (m_sale->unrecordedApproval() || m_sale->unsettledSale()) {
        // The card may be charged: the guest does not walk away from it as from nothing.
        run([this] { return settleThenLeave(); }, {}, {}, {.what = QStringLiteral("display card cancel")});
        return;
    }
    leave(QStringLiteral("cancel"));
}

void CustomerFacingDisplaySecondaryPage::leave(const QString& message)
{
    // Window 0 takes the payment back: nothing here may charge or record any more.
    m_cancelled = true;
    container().read(displayWindowLinkProvider)->sendMessageToPOS(message);
    redraw();
}

// Ends a run whose card may already be charged. Whether the guest sees the thanks, a notice or a
// plain cancel depends on what the settling finds out about the sale.
QCoro::Task<> CustomerFacingDisplaySecondaryPage::settleThenLeave()
{
    m_busy = true;
    auto settling = displaycard::leave(cardRun(), container().read(displayWindowLinkProvider));
    const CardRun::Left left = co_await guarded(settling);
    m_busy = false;
    // Keeps the terminal's answer of an approval that is still unrecorded after settling, as
    // sell() does for a fresh one.
    if (const auto approval = m_sale->unrecordedApproval()) m_response = approval->response;
    switch (left) {
        case CardRun::Left::Recorded:
            m_step = kThankYou;
            redraw();
            break;
        // The card was approved, so leave() is not used: it would send "cancel" for a payment that
        // exists. The page is only locked.
        case CardRun::Left::HandedOver:
            LoadingWidget::showMessage(kHandedOver);
            m_cancelled = true;
            redraw();
            break;
        case CardRun::Left::Nothing:
            leave(QStringLiteral("cancel"));
            break;
    }
}

bool CustomerFacingDisplaySecondaryPage::holdsCharge() const
{
    // True while the sale has an approval not yet recorded, or a terminal sale without a settled
    // outcome. After the thanks or a cancel it is false, as this page then has nothing left to
    // settle.
    return !m_cancelled && m_step != kThankYou && (m_sale->unrecordedApproval() || m_sale->unsettledSale());
}

QCoro::Task<> CustomerFacingDisplaySecondaryPage::settleWithoutPage() const
{
    // Not a coroutine itself: it collects what it needs from the page and passes it by value, so
    // the returned task does not touch the page and can go on after the page is gone.
    return settleLeft(cardRun(), container().read(displayWindowLinkProvider));
}

// A snapshot for one call: the order and surcharge are copied, while the sale is shared, so an
// approval noted on it during the run is visible to the page afterwards. The tip is not part of it
// and goes to the charge separately.
displaycard::Run CustomerFacingDisplaySecondaryPage::cardRun() const
{
    return displaycard::Run{m_sale, m_order, m_surchargeCents, paymentSetting(*m_sale).terminalType};
}

QCoro::Task<> CustomerFacingDisplaySecondaryPage::settleLeft(displaycard::Run run,
                                                             std::shared_ptr<DisplayWindowLink> link)
{
    auto settling = displaycard::leave(std::move(run), std::move(link));
    co_await settling;  // unguarded: not a member; a static helper over copied values and the window's sale
}

void CustomerFacingDisplaySecondaryPage::customTip()
{
    if (m_cancelled || m_busy || m_step != kTips) return;
    run([this] { return askCustomTip(); }, {}, {}, {.what = QStringLiteral("custom tip")});
}

void CustomerFacingDisplaySecondaryPage::done()
{
    if (m_cancelled || m_busy || m_step != kSignature) return;
    // An empty pad is turned away before anything is sent, and the guest stays on the signature
    // step.
    if (m_signature->isEmpty()) {
        LoadingWidget::showMessage(QStringLiteral("Please sign your name"));
        return;
    }
    const auto png = m_signature->toPngBytes();
    if (!png) return;
    // The signature travels as base64 text. That is pure ASCII, so the Latin-1 conversion loses
    // nothing.
    run([this, signature = QString::fromLatin1(png->toBase64())] { return record(signature); }, {}, {},
        {.what = QStringLiteral("display card record")});
}

QCoro::Task<> CustomerFacingDisplaySecondaryPage::askCustomTip()
{
    NumberInputOptions options;
    options.initValue = 0.0;
    auto* popup = new NumberInputPopup(context(), QStringLiteral("Tips"), NumberInputPopup::Kind::Money, options);
    auto asking = popup->ask();
    const std::optional<NumberInputEntry> entry = co_await guarded(asking);
    // The state is checked again because the page may have been cancelled or moved on while the
    // popup was open. No entry leaves the tip as it was.
    if (!entry || m_cancelled || m_busy || m_step != kTips) co_return;
    // An entry of zero or below becomes no tip: 5.50 gives 5.50, and 0 gives 0.
    m_tip = entry->number > 0 ? entry->number : 0;
    redraw();
}

// Charges the card for the order with the chosen tip. It is started by Pay, with a prompt over the
// tip step, or by the swipe step, which is itself the prompt.
QCoro::Task<> CustomerFacingDisplaySecondaryPage::sell(bool withDialog)
{
    if (m_busy || m_cancelled) co_return;
    m_busy = true;
    // A QPointer, since the prompt may be destroyed while the charge is awaited; it then reads as
    // null and finish() is skipped.
    QPointer<CreditCardPageSwipeAlert> waiting;
    if (withDialog) {
        waiting = new CreditCardPageSwipeAlert(context(), theme().primary);
        // The prompt runs as its own task, so the charge below starts without waiting for it to
        // close.
        run(waiting->ask(), {}, {}, {.what = QStringLiteral("card prompt")});
    }
    const auto data = storeData();
    // Decided before the charge, because it tells the charge to stop after the approval and leave
    // the recording until the guest has signed.
    const bool signatureFirst = requestsSignature();
    auto charging = displaycard::charge(cardRun(), data ? data->tipsSetting : std::nullopt, Cents::fromAmount(m_tip),
                                        signatureFirst);
    const Charge charged = co_await guarded(charging);
    if (waiting) waiting->finish();
    m_busy = false;
    if (charged.approval) m_response = charged.approval->response;
    // The order of these checks matters: a recorded sale is finished, an approval without a record
    // must not fall through to the failure alert, and what is left after a refusal is a real
    // error.
    if (charged.result == CardSale::Result::Recorded) {
        afterApproval();
        co_return;
    }
    if (charged.approval) {
        // Approved: the signature comes first, or the record failed and the next press records it.
        if (charged.awaitingRecord) {
            m_step = kSignature;
            redraw();
        }
        co_return;
    }
    if (charged.result == CardSale::Result::Refused) co_return;
    const QString message = charged.message.isEmpty() ? QStringLiteral("An error has occurred") : charged.message;
    auto alert = showFailure(message);
    co_await guarded(alert);
    // On the tip step the guest can try again or cancel after the alert. The swipe step has no
    // buttons, so there the page has to leave by itself.
    if (m_step != kSwipeCard) co_return;
    // A sale the terminal never answered may have charged the card: window 0 settles it.
    if (m_sale->unsettledSale()) {
        // m_busy was released after the charge; settleThenLeave() takes it again for its own wait.
        auto leaving = settleThenLeave();
        co_await guarded(leaving);
        co_return;
    }
    leave(QStringLiteral("cancel"));
}

// Records an approval that waited for the signature. If this does not succeed, the signature step
// and its strokes stay, so Done can be pressed again.
QCoro::Task<> CustomerFacingDisplaySecondaryPage::record(std::optional<QString> signature)
{
    if (m_busy) co_return;
    m_busy = true;
    auto recording = displaycard::record(cardRun(), std::move(signature));
    const Charge charged = co_await guarded(recording);
    m_busy = false;
    if (charged.result == CardSale::Result::Recorded) afterApproval();
}

// The message is taken by value because the coroutine suspends, and a reference to the caller's
// string might not outlive that.
QCoro::Task<> CustomerFacingDisplaySecondaryPage::showFailure(QString message)
{
    auto* alert = new SecondaryScreenCreditCardErrorAlert(context(), QStringLiteral("warning"), message);
    auto closing = alert->ask();
    co_await guarded(closing);
}

// Reached from sell() and record() once the sale is recorded. Moving to the thanks also shuts out
// the tip and signature presses, which check the step.
void CustomerFacingDisplaySecondaryPage::afterApproval()
{
    // Window 0's order may take the card itself: it is told the tip the guest chose.
    container()
        .read(displayWindowLinkProvider)
        ->sendMessageToPOS(QStringLiteral("payment_complete"),
                           CustomerDisplayCard::paidText(*m_sale, Cents::fromAmount(m_tip)));
    m_step = kThankYou;
    redraw();
}

void CustomerFacingDisplaySecondaryPage::redraw()
{
    m_header->setTitle(titleOf(m_step));
    // The old body is not deleted on the spot, because redraw() can be called from the click of a
    // button inside it, such as a tip tile, and that button must survive its own signal.
    if (m_body) {
        m_layout->removeWidget(m_body);
        m_body->hide();  // gone from the screen now, deleted at the next turn of the loop
        m_body->deleteLater();
    }
    QWidget* body = nullptr;
    if (m_step == kTips)
        body = tipStep();
    else if (m_step == kSwipeCard)
        body = swipeStep();
    else if (m_step == kSignature)
        body = signatureStep();
    else
        body = thankYouStep();
    m_body = body;
    m_layout->addWidget(body, 1);
    // redraw() can run several times on the swipe step, for example after a theme change; without
    // the flag each one would start another sale. The timer lets this redraw finish first, and as
    // the page is its context, the call is dropped if the page is destroyed before it fires.
    if (m_step == kSwipeCard && !m_swipeStarted) {
        // Showing the swipe step starts its sale, once.
        m_swipeStarted = true;
        QTimer::singleShot(0, this, [this] {
            run([this] { return sell(false); }, {}, {}, {.what = QStringLiteral("display card sale")});
        });
    }
}

QWidget* CustomerFacingDisplaySecondaryPage::tipStep()
{
    auto* step = new QWidget(this);
    step->setObjectName(QStringLiteral("CustomerFacingDisplayTipSelectionContent"));
    auto* column = new QVBoxLayout(step);
    column->setContentsMargins(w(120), h(40), w(120), h(40));
    column->setSpacing(h(24));
    // The tip is added only for display, so the total follows each choice: an order of 40.00 with
    // a surcharge of 1.20 and a tip of 6.00 shows 47.20.
    const double total = m_order.totalAmount + surcharge();
    column->addWidget(label(QStringLiteral("CFDTipTotal"),
                            QStringLiteral("Total: ") + MathUtils::currencyFormat(total + m_tip), 40, kit::black,
                            QFont::Bold));
    column->addWidget(label(QStringLiteral("CFDTipCaption"), QStringLiteral("Tips Selection"), 28, kit::darkGrey));

    const QList<CardRun::Tile> choices = tiles();
    const int selected = CardRun::selectedTile(choices, m_tip);
    auto* row = new QHBoxLayout;
    row->setSpacing(w(24));
    row->addStretch(1);
    for (int i = 0; i < choices.size(); ++i) {
        const CardRun::Tile tile = choices[i];
        QList<TipTile::Line> lines;
        // Tiles without a percentage show only their amount. The percentage is rounded to a whole
        // number, so 17.5 reads 18%, while the amount below it is what counts as the tip.
        if (tile.percentage) lines.append({QString::number(qRound(*tile.percentage)) + QStringLiteral("%"), 36, true});
        lines.append({MathUtils::currencyFormat(tile.amount), 24, false});
        auto* button = new TipTile(lines, step);
        button->setObjectName(QStringLiteral("CFDTipSuggestionButton-%1").arg(i));
        button->setFixedSize(r(200), r(200));
        button->setColors(theme().primary, kit::grey200, kit::black);
        button->setHighlighted(i == selected);
        // The tile is captured by value, since the list it comes from is gone when the click
        // arrives.
        connect(button, &QAbstractButton::clicked, this, [this, tile] { setTip(tile.amount); });
        row->addWidget(button);
    }
    row->addStretch(1);
    column->addLayout(row);

    // A negative index means the tip matches no tile. A tip of 5.00 that no tile offers therefore
    // appears on the custom button, while a tip of 0 leaves it reading "Custom".
    const bool showsCustom = m_tip > 0 && selected < 0;
    auto* custom =
        new TipTile({{showsCustom ? MathUtils::currencyFormat(m_tip) : QStringLiteral("Custom"), 30, false}}, step);
    custom->setObjectName(QStringLiteral("CFDCustomTip"));
    custom->setFixedSize(r(872), r(100));
    custom->setColors(theme().primary, kit::grey200, kit::black);
    connect(custom, &QAbstractButton::clicked, this, [this] { customTip(); });
    column->addWidget(custom, 0, Qt::AlignHCenter);

    SimpleButtonOptions noTipLook;
    noTipLook.fontSize = 28;
    noTipLook.foregroundColor = theme().primary;
    auto* noTip = new SimpleButton(
        QStringLiteral("No Tip"), [this] { setTip(0); }, noTipLook, step);
    noTip->setObjectName(QStringLiteral("CFDNoTip"));
    column->addWidget(noTip, 0, Qt::AlignHCenter);
    column->addStretch(1);

    auto* buttons = new QHBoxLayout;
    ButtonOptions cancelLook;
    cancelLook.label = QStringLiteral("Cancel");
    cancelLook.width = w(240);
    cancelLook.height = h(80);
    cancelLook.color = kit::white;
    cancelLook.textColor = theme().primary;
    cancelLook.borderColor = theme().primary;
    if (!m_cancelled)
        cancelLook.action = [this] { Debouncer::run(QStringLiteral("cancel"), 300, this, [this] { cancel(); }); };
    auto* cancelButton = new Button(cancelLook, step);
    cancelButton->setObjectName(QStringLiteral("CFDTipCancel"));
    ButtonOptions payLook;
    payLook.label = QStringLiteral("Pay");
    payLook.width = w(240);
    payLook.height = h(80);
    // The debounce only thins out quick presses; what keeps a second charge from starting during
    // the first is the m_busy check in pay() and sell().
    if (!m_cancelled)
        payLook.action = [this] { Debouncer::run(QStringLiteral("payCreditCard"), 300, this, [this] { pay(); }); };
    auto* payButton = new Button(payLook, step);
    payButton->setObjectName(QStringLiteral("CFDTipPay"));
    buttons->addWidget(cancelButton);
    buttons->addStretch(1);
    buttons->addWidget(payButton);
    column->addLayout(buttons);
    return step;
}

// Has nothing to press: what follows depends on the sale that redraw() starts when this step is
// first shown.
QWidget* CustomerFacingDisplaySecondaryPage::swipeStep()
{
    auto* step = new QWidget(this);
    step->setObjectName(QStringLiteral("CustomerFacingDisplaySwipeCardContent"));
    auto* column = new QVBoxLayout(step);
    column->addStretch(1);
    auto* icon = label(QStringLiteral("CFDSwipeCardIcon"), QString(), 20, theme().primary);
    // The pixmap takes the place of the empty text, so the text size given above has no effect on
    // the icon.
    icon->setPixmap(icons::korGlyph(kCardGlyph, h(108), theme().primary));
    column->addWidget(icon);
    column->addWidget(label(QStringLiteral("CFDSwipeCardText"), QStringLiteral("Please swipe or insert your card"), 32,
                            kit::black, QFont::DemiBold));
    column->addStretch(1);
    return step;
}

QWidget* CustomerFacingDisplaySecondaryPage::signatureStep()
{
    auto* step = new QWidget(this);
    step->setObjectName(QStringLiteral("CustomerFacingDisplaySignatureContent"));
    auto* column = new QVBoxLayout(step);
    column->setContentsMargins(w(200), h(32), w(200), h(32));
    column->setSpacing(h(16));
    // The amount comes from the terminal's answer and is not worked out again from the order and
    // tip, so the guest signs for what the terminal reported. Without an answer it shows 0.
    const double amount = m_response ? m_response->totalAmount : 0;
    column->addWidget(label(QStringLiteral("CFDSignatureTotal"),
                            QStringLiteral("Total: ") + MathUtils::currencyFormat(amount), 40, kit::black,
                            QFont::Bold));
    column->addWidget(label(QStringLiteral("CFDSignatureSignHere"), QStringLiteral("SIGN HERE"), 28, kit::darkGrey));
    auto* field = new QWidget(step);
    field->setObjectName(QStringLiteral("CFDSignatureField"));
    setKind(field, "signatureField");
    field->setAttribute(Qt::WA_StyledBackground);
    auto* fieldLayout = new QVBoxLayout(field);
    fieldLayout->setContentsMargins(0, 0, 0, 0);
    // The pad, Clear and done() share one controller owned by the page, so the strokes are not
    // lost when this step is rebuilt.
    auto* pad = new SignaturePad(m_signature, field);
    pad->setObjectName(QStringLiteral("CFDSignaturePad"));
    fieldLayout->addWidget(pad, 1);
    auto* clearRow = new QHBoxLayout;
    SimpleButtonOptions clearLook;
    clearLook.fontSize = 22;
    clearLook.foregroundColor = kit::hintGrey;
    auto* clear = new SimpleButton(
        QStringLiteral("Clear"), [this] { m_signature->clear(); }, clearLook, field);
    clear->setObjectName(QStringLiteral("CFDSignatureClear"));
    clearRow->addWidget(clear);
    clearRow->addStretch(1);
    fieldLayout->addLayout(clearRow);
    column->addWidget(field, 1);
    auto* line = new QWidget(step);
    // On a small screen the scaled height could round down to 0 and the line would vanish, so it
    // is kept at one pixel or more.
    line->setFixedHeight(qMax(1, h(2)));
    setKind(line, "blackRule");
    line->setAttribute(Qt::WA_StyledBackground);
    column->addWidget(line);
    column->addWidget(label(QStringLiteral("CFDSignatureAgreement"),
                            QStringLiteral("I agree to pay the above total amount according to card issuer agreement"),
                            20, kit::hintGrey));
    ButtonOptions doneLook;
    doneLook.label = QStringLiteral("Done");
    doneLook.width = w(240);
    doneLook.height = h(80);
    // Not debounced like Cancel and Pay: done() and record() turn a second press away through
    // m_busy.
    doneLook.action = [this] { done(); };
    auto* doneButton = new Button(doneLook, step);
    doneButton->setObjectName(QStringLiteral("CFDSignatureDone"));
    column->addWidget(doneButton, 0, Qt::AlignRight);
    return step;
}

// Also the body for a step name that redraw() does not recognise, as its last branch. It has no
// buttons.
QWidget* CustomerFacingDisplaySecondaryPage::thankYouStep()
{
    auto* step = new QWidget(this);
    step->setObjectName(QStringLiteral("CustomerFacingDisplayThankYouContent"));
    auto* column = new QVBoxLayout(step);
    column->setSpacing(h(24));
    column->addStretch(1);
    column->addWidget(label(QStringLiteral("CFDThankYouPrint"), text(QStringLiteral("kiosk.orderComplete.print")), 28,
                            kit::darkGrey));
    column->addWidget(
        label(QStringLiteral("CFDThankYouOrderNo"),
              text(QStringLiteral("kiosk.receipt.orderNo")).replace(QStringLiteral("{args}"), m_order.orderNumber), 48,
              theme().primary, QFont::Bold));
    auto* smile = label(QStringLiteral("CFDThankYouSmile"), QString(), 20, theme().primary);
    smile->setPixmap(icons::tinted(QStringLiteral("icons/smile.svg"), r(160), theme().primary));
    column->addWidget(smile);
    column->addWidget(label(QStringLiteral("CFDThankYouText"), text(QStringLiteral("kiosk.orderComplete.thankYou")), 40,
                            theme().primaryDark, QFont::Bold));
    column->addStretch(1);
    return step;
}
