/*
 * Runs one guest's card sale from the moment the page opens: the constructor builds the widgets
 * and starts an attempt, _swipeCreditCard waits for the charge, and approved or declined takes the
 * outcome to a dialog, another page or the cashier. The flags m_processing, m_approved and
 * m_cancelling hold the state between these steps, and redraw turns them into what the guest sees
 * and can press. Code that changes a flag therefore calls redraw afterwards. The button handlers
 * test the same flags first, so a press that comes at the wrong moment does nothing.
 */
#include "ui/general/portrait_kiosk/pages/credit_card_page/kiosk_credit_card_page.h"

#include <nlohmann/json.hpp>

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include "constants/order_status.h"
#include "extensions/cents.h"
#include "local_storage/local_storage.h"
#include "models/general/pos_terminal_setting/pos_terminal_setting.h"
#include "models/orvo/data/data.h"
#include "models/orvo/payment/cc_transaction_response.h"
#include "platform/run_for.h"
#include "providers/payment_adjustments.h"
#include "providers/self_order_window.h"
#include "providers/shared_state_providers.h"
#include "services/http/api_service/magtek_api/magtek_service.h"
#include "services/http/api_service/order_api/order_api.h"
#include "services/orvo/lock_service.h"
#include "services/orvo/order_service.h"
#include "services/orvo/store_snapshot_provider.h"
#include "services/print_service/print_service.h"
#include "ui/general/portrait_kiosk/widgets/kiosk_ad_strips.h"
#include "ui/general/portrait_kiosk/widgets/kiosk_card_failure.h"
#include "ui/general/portrait_kiosk/widgets/kiosk_look.h"
#include "ui/general/portrait_kiosk/widgets/kiosk_name_dialog.h"
#include "ui/general/portrait_kiosk/widgets/portrait_kiosk_routes.h"
#include "ui/general/portrait_kiosk/widgets/powered_by_korvessa.h"
#include "ui/kit/debounce.h"
#include "ui/kit/guarded.h"
#include "ui/kit/palette.h"
#include "ui/kit/scale.h"
#include "ui/kit/style.h"
#include "ui/kit/theme.h"
#include "ui/kit/ui_clock.h"
#include "ui/shared_widgets/buttons.h"
#include "ui/shell/overlay_host.h"
#include "ui/shell/router.h"
#include "utils/assets.h"
#include "utils/log_service.h"
#include "utils/translator.h"

namespace {

// Time for the ring to go one way, empty to full or full to empty; a whole loop takes twice this.
constexpr int kAnimationMs = 2000;

// The ring the page's animation fills and empties.
class ProgressRing : public QWidget {
public:
    ProgressRing(int diameter, QWidget* parent) : QWidget(parent) { setFixedSize(diameter, diameter); }
    void setValue(double value)
    {
        m_value = value;
        update();
    }

protected:
    // The box is inset by a full pen width because a stroke is centred on its path and would
    // otherwise be clipped at the widget's edge. Qt counts arc angles in sixteenths of a degree,
    // anticlockwise from three o'clock, so 90 * 16 starts at the top and the negative span runs
    // clockwise. A value of 0.25 gives -1440, a quarter turn.
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const double pen = kit::rf(10);
        const QRectF box = QRectF(rect()).adjusted(pen, pen, -pen, -pen);
        QColor track = currentTheme().primary;
        track.setAlphaF(0.2);
        p.setPen(QPen(track, pen));
        p.drawEllipse(box);
        p.setPen(QPen(currentTheme().primary, pen, Qt::SolidLine, Qt::RoundCap));
        p.drawArc(box, 90 * 16, -qRound(m_value * 360 * 16));
    }

private:
    double m_value = 0;
};

}  // namespace

// ---- dialogs ----

KioskCreditCardPageWarningDialog::KioskCreditCardPageWarningDialog(const PageContext& context, QString message,
                                                                   std::optional<QString> title)
    : KioskExclusiveDialog(context)
{
    setObjectName(QStringLiteral("KioskCreditCardPageWarningDialog"));
    setKind(this, "roundCard");
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(w(60), h(50), w(60), h(50));
    column->setSpacing(h(30));
    if (title) {
        auto* heading = kiosklook::label(this, QStringLiteral("KioskCreditCardPageWarningDialogTitle"), 44, QFont::Bold,
                                         kit::black87, Qt::AlignCenter);
        heading->setWordWrap(true);
        heading->setText(*title);
        column->addWidget(heading);
    }
    column->addWidget(kioskcard::warningPicture(this, r(160)));
    auto* body = kiosklook::label(this, QStringLiteral("KioskCreditCardPageWarningDialogMessage"), 36, QFont::Normal,
                                  kit::black87, Qt::AlignCenter);
    body->setWordWrap(true);
    body->setText(message);
    column->addWidget(body);
    m_ok = new Button(kioskcard::okLook([this] { answer(true); }), this);
    m_ok->setObjectName(QStringLiteral("KioskCreditCardPageWarningDialogOk"));
    column->addWidget(m_ok, 0, Qt::AlignHCenter);
}

QSize KioskCreditCardPageWarningDialog::sizeHint() const
{
    return sizeForWidth(w(820));
}

void KioskCreditCardPageWarningDialog::retranslate()
{
    // Only the button is translated here. The title and the message come in as finished text and
    // keep the language they were made in.
    m_ok->setLabel(text(QStringLiteral("ok")));
}

// ---- page ----

KioskCreditCardPage::KioskCreditCardPage(const PageContext& context, std::optional<double> selectedTip)
    : Page(context), m_tip(selectedTip)
{
    setObjectName(QStringLiteral("KioskCreditCardPage"));
    auto* column = new QVBoxLayout(this);
    m_bannerSlot = kioskframe::addCardHead(column, this, storeData().get());
    column->addSpacing(h(60));
    m_title = kiosklook::label(this, QStringLiteral("KioskCreditCardPageTitle"), 48, QFont::Bold, kit::black87,
                               Qt::AlignCenter);
    m_title->setWordWrap(true);
    column->addWidget(m_title);
    column->addSpacing(h(40));
    auto* machine = new QLabel(this);
    machine->setObjectName(QStringLiteral("KioskCreditCardPageMachine"));
    machine->setPixmap(QPixmap(assetPath(QStringLiteral("images/ccMachine.png")))
                           .scaled(w(520), h(520), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    machine->setAlignment(Qt::AlignCenter);
    machine->setFixedHeight(h(520));  // the same room whatever the picture
    column->addWidget(machine);
    column->addSpacing(h(60));

    m_buttons = new QWidget(this);
    m_buttons->setObjectName(QStringLiteral("KioskCreditCardPageButtons"));
    auto* row = new QHBoxLayout(m_buttons);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(w(40));
    row->addStretch(1);
    m_back = new Button(kiosklook::outlinedButton(w(380), h(110), 40, kit::black, [this] { _backClick(); }), m_buttons);
    m_back->setObjectName(QStringLiteral("KioskCreditCardPageBack"));
    ButtonOptions again;
    again.width = w(380);
    again.height = h(110);
    again.fontSize = 40;
    again.fontWeight = QFont::Bold;
    again.action = [this] { _tryAgainClick(); };
    m_tryAgain = new Button(again, m_buttons);
    m_tryAgain->setObjectName(QStringLiteral("KioskCreditCardPageTryAgain"));
    row->addWidget(m_back);
    row->addWidget(m_tryAgain);
    row->addStretch(1);
    column->addWidget(m_buttons);

    m_ring = new QWidget(this);
    m_ring->setObjectName(QStringLiteral("KioskCreditCardPageProgress"));
    auto* ringColumn = new QVBoxLayout(m_ring);
    ringColumn->setContentsMargins(0, 0, 0, 0);
    ringColumn->setSpacing(h(30));
    auto* ring = new ProgressRing(r(120), m_ring);
    ringColumn->addWidget(ring, 0, Qt::AlignHCenter);
    m_cancel =
        new Button(kiosklook::outlinedButton(w(380), h(110), 40, kit::black, [this] { _onCancelPayment(); }), m_ring);
    m_cancel->setObjectName(QStringLiteral("KioskCreditCardPageCancel"));
    ringColumn->addWidget(m_cancel, 0, Qt::AlignHCenter);
    column->addWidget(m_ring);
    kioskframe::addCardFoot(column, this, storeData().get());

    // Forward and back every two seconds: one run of 0 to 2 read as 0..1..0.
    m_animation = new QVariantAnimation(this);
    m_animation->setStartValue(0.0);
    m_animation->setEndValue(2.0);
    // One loop lasts 4000 ms. At 3000 ms the value is 1.5, which the handler below turns into 0.5,
    // so the ring is half full and emptying.
    m_animation->setDuration(2 * kAnimationMs);
    m_animation->setLoopCount(-1);
    connect(m_animation, &QVariantAnimation::valueChanged, ring, [ring](const QVariant& v) {
        const double x = v.toDouble();
        ring->setValue(x <= 1 ? x : 2 - x);
    });
    m_animation->start();

    // The banner amount depends on the order, so a change of the order while the page is open has
    // to repaint it.
    watch(orderServiceProvider, [this](const Order&) { redraw(); });
    // Must stay last: the attempt begins with a redraw, which touches the banner, both button
    // groups and the cancel button.
    startAttempt();
}

KioskCreditCardPage::~KioskCreditCardPage()
{
    // The timer's callback captures this page, so it must not fire after the page is gone. A
    // cancel request that is still waiting out its delay is dropped with it.
    if (m_cancelTimer) m_cancelTimer->cancel();
    m_animation->stop();
}

double KioskCreditCardPage::bannerAmount() const
{
    return kioskcard::chargedTotal(container(), m_tip.value_or(0));
}

// Without a stored terminal setting this is false. redraw offers Cancel only when it is true,
// since the cancel request goes to MagtekService and would mean nothing to another terminal.
bool KioskCreditCardPage::magtek() const
{
    const auto setting = LocalStorage::posTerminalSetting();
    return setting && setting->paymentSetting.terminalType == QLatin1String("magtek");
}

void KioskCreditCardPage::startAttempt()
{
    run([this] { return _swipeCreditCard(); }, {}, {}, {.what = QStringLiteral("kiosk card payment")});
}

QCoro::Task<> KioskCreditCardPage::_swipeCreditCard()
{
    // A new attempt forgets the previous cancel. Clearing m_leaveAllowed also calls off a pop that
    // _popViaAppUi has queued but not yet run, so the page can't close under a running sale.
    m_cancelling = false;
    m_leaveAllowed = false;
    m_processing = true;
    redraw();
    const Order order = container().read(orderServiceProvider);
    // The tip handed to the page wins, even when it is zero; only when none was given does the
    // order's own tip count.
    const qint64 tipCents = Cents::fromAmount(m_tip.value_or(order.tipsAmount));
    // Recorded after the cancel notice, the signature or the guest's name.
    auto paying = selforder::charge(selfOrderWindow(container()), tipCents, true);
    const selforder::Charge result = co_await guarded(paying);
    // The sale ended within the cancel delay, so the request is still unsent and must be stopped,
    // or it would reach the reader after this sale and could hit the next attempt. If the timer
    // has already fired, its callback has cleared the pointer. m_cancelling stays set on purpose
    // of the code below: approved reads it.
    if (m_cancelTimer) {
        m_cancelTimer->cancel();
        m_cancelTimer.reset();
    }
    m_processing = false;
    // Once the card is charged nothing on this page may start a second sale.
    if (result.approval) m_approved = true;
    redraw();
    if (result.approval) {
        auto going = approved(result);
        co_await guarded(going);
        co_return;
    }
    // The terminal's own words are shown only for a real decline that carries a text. Any other
    // failure, or a decline with an empty message, gets the general one.
    const QString message = result.result == CardSale::Result::Declined && !result.message.isEmpty()
                                ? result.message
                                : text(QStringLiteral("ccProcessing.somthingWrong"));
    auto handling = declined(message, result.decline);
    co_await guarded(handling);
}

QCoro::Task<> KioskCreditCardPage::approved(selforder::Charge charge)
{
    // The guest pressed Cancel but the card was approved all the same. They have to be told before
    // the signature or the name is asked for, and the coroutine waits here until the dialog
    // closes.
    if (m_cancelling) {
        auto* dialog = new KioskCreditCardPageWarningDialog(
            context(),
            QStringLiteral(
                "Cancellation is not allowed because Payment is in progress. Please void the order if needed"));
        auto warning = showPortraitKioskExclusiveDialog(dialog);
        co_await guarded(warning);
    }
    // The signature page takes over with the approval still unrecorded, so nothing is recorded or
    // completed here on this path. The tip goes along, with zero standing for none.
    if (charge.awaitingRecord && LocalStorage::requestSignature()) {
        router().push(KioskSignatureRoute(m_tip.value_or(0)));
        co_return;
    }
    auto naming = askCustomerNameIfWanted(this);
    co_await guarded(naming);
    if (charge.awaitingRecord) {
        auto recording = selforder::recordApproval(selfOrderWindow(container()));
        // The answer of the recording replaces the charge, so the test below judges what the order
        // server holds and not just what the terminal approved. A charge that was not awaiting its
        // record is judged as it came.
        charge = co_await guarded(recording);
    }
    if (!charge.paid || !charge.order) {
        // Charged, but the order server has no record of it, or the order is not paid with it:
        // the counter takes it from the print, which carries the approval.
        auto failing =
            kioskApprovalNotRecorded(this, charge.approval ? std::optional(charge.approval->response) : std::nullopt);
        co_await guarded(failing);
        co_return;
    }
    // Completion uses the order returned with the charge and has to finish before the next page is
    // pushed.
    auto completing = selforder::complete(selfOrderWindow(container()), *charge.order, selforder::kioskSteps());
    co_await guarded(completing);
    router().push(selforder::kioskSteps().next);
}

QCoro::Task<> KioskCreditCardPage::declined(QString message, DeclineKind kind)
{
    // The count rises on a decline and again on Try again. First decline: 0 becomes 1, the retry
    // makes it 2. Second decline: 2 is below 3, so it becomes 3, and the retry makes it 4. Third
    // decline: 4 is not below 3 and the order goes to the cashier. Changing either increment or
    // the limit moves that point.
    if (m_failureCount >= kAttemptsBeforeCashier) {
        ++m_failureCount;
        auto handing = _switchToCashPayment();
        co_await guarded(handing);
        co_return;
    }
    ++m_failureCount;
    auto* dialog = new KioskCreditCardPageWarningDialog(context(), message,
                                                        text(QStringLiteral("kiosk.creditCard.paymentFailed")));
    auto asking = showPortraitKioskExclusiveDialog(dialog);
    co_await guarded(asking);
    // Other declines end here, with the page still open and its Back and Try again buttons
    // showing. A card without enough money ends the order instead.
    if (kind != DeclineKind::InsufficientFunds) co_return;
    LogService::info(QStringLiteral("no enough money on credit card"));
    Translator::setLanguage(QStringLiteral("en_US"));
    // The lambda holds the container and not the page, because replaceAll below takes this page
    // away while the deletion may still be running.
    ProviderContainer* c = &container();
    runFor(c,
           [c] {
               return c->notifier(orderServiceProvider)->deleteOrder(QStringLiteral("No enough money on credit card"));
           },
           {}, {}, {.what = QStringLiteral("kiosk void after a card without money")});
    router().replaceAll(kioskroute::kMain);
}

// Holds the order, reloads it and shows the cashier dialog. The two server calls are caught
// separately, so a failed hold doesn't prevent the reload, and after a failed reload the dialog
// works with the state the notifier has.
QCoro::Task<> KioskCreditCardPage::_switchToCashPayment()
{
    auto holding = container().notifier(orderServiceProvider)->holdOrder();
    try {
        co_await guarded(holding);
    } catch (const std::exception&) {
        // Not examined: the order goes to the cashier either way.
    }
    const QString id = container().notifier(orderServiceProvider)->state().id;
    auto reloading = container().notifier(orderServiceProvider)->getOrderById(id);
    try {
        co_await guarded(reloading);
    } catch (const std::exception&) {
    }
    LogService::info(QStringLiteral("Credit card payment failed change to cash payment automatically"));
    auto* dialog = new KioskCardCashierDialog(context(), container().notifier(orderServiceProvider)->state(),
                                              selforder::printsUnpaidOnFail());
    auto asking = showPortraitKioskExclusiveDialog(dialog);
    const std::optional<bool> answer = co_await guarded(asking);
    // Only an explicit true leads back to the main page; false or no answer leaves the guest here.
    if (answer && *answer) router().replaceAll(kioskroute::kMain);
}

// Asks for a cancel without ending the attempt: m_processing stays true until the charge itself
// returns, since the card may still be approved. A second press is ignored, so there is one timer
// per attempt.
void KioskCreditCardPage::_onCancelPayment()
{
    if (!m_processing || m_cancelling) return;
    m_cancelling = true;
    redraw();
    m_cancelTimer = uiClock()->start("magtekCancel", kCancelDelayMs, false, [this] {
        // Clearing the pointer first marks the request as sent, so the end of the sale finds no
        // timer to stop. The request runs on the container and doesn't depend on this page.
        m_cancelTimer.reset();
        runFor(&container(), [] { return MagtekService::cancelTransaction(); }, {}, {},
               {.what = QStringLiteral("kiosk card cancel")});
    });
}

void KioskCreditCardPage::_tryAgainClick()
{
    if (m_processing || m_approved) return;
    ++m_failureCount;
    startAttempt();
}

void KioskCreditCardPage::_backClick()
{
    if (m_processing || m_approved) return;
    // Leaving now would abandon money that belongs to the order. Setting m_processing before the
    // work starts hides the buttons and makes further presses on Back and Try again return early.
    if (selforder::moneyPending(selfOrderWindow(container()))) {
        m_processing = true;
        redraw();
        run([this] { return settleThenLeave(); }, {}, {}, {.what = QStringLiteral("kiosk card back")});
        return;
    }
    _popViaAppUi();
}

QCoro::Task<> KioskCreditCardPage::settleThenLeave()
{
    auto settling = selforder::settle(selfOrderWindow(container()), selforder::kioskSteps(), {});
    const selforder::Money money = co_await guarded(settling);
    m_processing = false;
    redraw();
    // The order is read after settling, because settling can turn it into a paid one. A paid order
    // goes forward to the next step, never back to where it could be paid again.
    const Order order = container().read(orderServiceProvider);
    if (orderPaid(order, ClosedCounts::Yes)) {
        router().push(selforder::kioskSteps().next);
        co_return;
    }
    // The money went to a print for staff and the order isn't paid, so the guest is told before
    // the page closes.
    if (money == selforder::Money::Printed) {
        auto* dialog =
            new KioskCreditCardPageWarningDialog(context(), text(QStringLiteral("kiosk.creditCard.paymentTaken")));
        auto warning = showPortraitKioskExclusiveDialog(dialog);
        co_await guarded(warning);
    }
    _popViaAppUi();
}

void KioskCreditCardPage::_popViaAppUi()
{
    m_leaveAllowed = true;
    redraw();
    QPointer<KioskCreditCardPage> self(this);
    // The pop waits for the next turn of the event loop, so the click handler or coroutine that
    // asked for it can return before the page goes. By then the page may be gone, covered by
    // another or busy with a new attempt, and each of these cancels the pop.
    QTimer::singleShot(0, this, [self] {
        if (self && self->router().currentPage() == self && self->m_leaveAllowed) self->router().pop();
    });
}

void KioskCreditCardPage::retranslate()
{
    m_title->setText(text(QStringLiteral("kiosk.creditCard.processingTitle")));
    m_back->setLabel(text(QStringLiteral("back")));
    m_tryAgain->setLabel(text(QStringLiteral("kiosk.creditCard.tryAgain")));
    m_cancel->setLabel(text(QStringLiteral("cancel")));
    redraw();
}

void KioskCreditCardPage::redraw()
{
    m_bannerSlot->show(bannerAmount());
    // After an approval nothing may start a second sale of the order.
    m_buttons->setVisible(!m_processing && !m_approved);
    m_ring->setVisible(m_processing || m_approved);
    const bool cancellable = m_processing && magtek();
    m_cancel->setVisible(cancellable && !m_cancelling);
    // The mask is held exactly while a cancel is waiting for the sale to end. redraw also runs on
    // every order change, so isHeld keeps it from taking a new hold each time. When the sale
    // returns, m_processing is false and the first branch lets go.
    if (!(cancellable && m_cancelling))
        m_cancelMask.release();
    else if (!m_cancelMask.isHeld())
        m_cancelMask = overlays().holdBusy();
}
