/*
 * Lets the cashier enter an amount and pay the held order by cash, card or gift card. Each change
 * of the held order refreshes the amount, the balance tile and the quick-cash column. The three
 * tender buttons pass through tenderOnce, while the quick-cash tiles call payCash directly. Each
 * tender asks the staff permission first, then takes its order from tenderOrder, and runs the
 * page's completion callback only after a payment went through. The tenders share m_amount and the
 * m_busy flag, and wait on coroutines, so the held order is read again after a wait instead of
 * being kept.
 */
#include "ui/general/portrait_pos/pages/payment_page/payment_page_bottom.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <exception>
#include <memory>
#include <utility>

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

#include "extensions/cents.h"
#include "local_storage/local_storage.h"
#include "models/general/setting/tips_setting.h"
#include "models/orvo/data/data.h"
#include "platform/run_for.h"
#include "providers/held_orders.h"
#include "providers/payment_adjustments.h"
#include "providers/shared_state_providers.h"
#include "providers/taking_order.h"
#include "services/cloud/cloud_service.h"
#include "services/flows/card_sale.h"
#include "services/flows/cash_tender.h"
#include "services/flows/handheld_card.h"
#include "services/orvo/order_service.h"
#include "services/orvo/staff_service.h"
#include "services/orvo/store_snapshot_provider.h"
#include "ui/general/portrait_pos/pages/payment_page/credit_card_payment_page.h"
#include "ui/general/portrait_pos/pages/payment_page/credit_card_receipt_page.h"
#include "ui/general/portrait_pos/pages/payment_page/handheld_gift_card_charge.h"
#include "ui/general/portrait_pos/pages/payment_page/payment_entry_dialogs.h"
#include "ui/general/portrait_pos/pages/payment_page/payment_tile.h"
#include "ui/general/portrait_pos/widgets/handpos_look.h"
#include "ui/general/portrait_pos/widgets/number_pads.h"
#include "ui/kit/debounce.h"
#include "ui/kit/guarded.h"
#include "ui/kit/palette.h"
#include "ui/kit/scale.h"
#include "ui/kit/style.h"
#include "ui/shared_widgets/notice_dialogs.h"
#include "ui/shared_widgets/payment_scroll_box.h"
#include "ui/shared_widgets/report_toast.h"
#include "ui/shell/overlay_host.h"
#include "utils/bounded_text.h"
#include "utils/log_service.h"
#include "utils/math_utils.h"
#include "utils/translator.h"

using handpos::dpText;
using handpos::px;

namespace {

// One key for cash, card and gift card, so a press on one of the buttons also holds back the other
// two.
const QString kPaymentThrottle = QStringLiteral("payment");
constexpr int kPaymentThrottleMs = 2000;
const QString kPaymentFailed = QStringLiteral("Payment failed. Please try again.");

QString bottomTranslated(const char* key)
{
    return Translator::tr(QString::fromLatin1(key));
}

}  // namespace

// The completion callback may be empty: a paid tender then simply ends. Nothing here calls it for
// a payment that was refused or failed.
PaymentPageBottom::PaymentPageBottom(PageContext context, std::function<QCoro::Task<>()> onCompletePayment,
                                     QWidget* parent)
    : QWidget(parent), m_context(context), m_onCompletePayment(std::move(onCompletePayment))
{
    setObjectName(QStringLiteral("PaymentPageBottom"));
    // The ground is painted (paintEvent), not filled by Qt: an opaque panel is painted on its own
    // and then again under its children in the same frame. Its children keep the ground's colour.
    QPalette ground = palette();
    ground.setColor(QPalette::Window, kit::grey100);
    setPalette(ground);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(px(12), px(8), px(12), px(12));
    column->setSpacing(px(8));

    auto* amountRow = new QHBoxLayout;
    // The balance tile doubles as a reset: a tap empties the typed amount, and showAmount then
    // puts the balance in the field as a hint. It starts with an empty second line, which refresh
    // fills.
    m_balanceBox = new PaymentTile(this, QStringLiteral("PaymentPageBottomBalance"),
                                   {bottomTranslated("balance"), QString()}, false);
    m_balanceBox->setFixedSize(px(110), px(48));
    auto* balanceBox = m_balanceBox;
    connect(balanceBox, &QAbstractButton::clicked, this, [this] {
        m_amount.clear();
        showAmount();
    });
    amountRow->addWidget(balanceBox);
    m_field = handpos::label(this, QStringLiteral("PaymentPageBottomAmount"), dpText(24), QFont::Bold, "hhDarkText");
    m_field->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    amountRow->addWidget(m_field, 1);
    column->addLayout(amountRow);

    auto* padRow = new QHBoxLayout;
    padRow->setSpacing(px(8));
    NumberPadOptions pad;
    pad.height = px(200);
    // As wide as the screen less 120, but never reaching under the quick-cash column beside it.
    const int screenWidth = kit::screenSize().width();
    // The second width takes off both side margins, the gap and the tile column. With px leaving
    // sizes unscaled and a screen 400 wide: min(400 - 120, 400 - 24 - 8 - 100) = min(280, 268) =
    // 268. Change the margins, the row spacing or the width of the tile area and this sum must
    // follow.
    pad.width = std::min(screenWidth - px(120), screenWidth - 2 * px(12) - padRow->spacing() - px(100));
    pad.keyColor = kit::white;
    pad.keyTextColor = kit::black87;
    pad.backspaceColor = handpos::withOpacity(kit::red, 0.15);
    pad.backspaceIconColor = kit::red;
    // An action key counts as backspace, whichever it is; a key with neither an action nor a text
    // does nothing.
    pad.onKey = [this](const VirtualNumberKey& key) {
        if (key.keyType == VirtualNumberKeyType::action)
            onKey({}, true);
        else if (key.text)
            onKey(*key.text, false);
    };
    auto* numberPad = new NumberPad(pad, this);
    numberPad->setObjectName(QStringLiteral("PaymentPageBottomNumberPad"));
    padRow->addWidget(numberPad, 1);
    m_tiles = new QWidget;
    setKind(m_tiles, "transparent");
    m_tileColumn = new QVBoxLayout(m_tiles);
    m_tileColumn->setContentsMargins(0, 0, 0, 0);
    m_tileColumn->setSpacing(px(4));
    auto* tileArea = new PaymentScrollBox(Qt::Vertical, this, false);
    tileArea->setObjectName(QStringLiteral("PaymentPageBottomTenderSelection"));
    tileArea->setDragOverChildren(true);
    tileArea->setWidget(m_tiles);
    tileArea->setFixedSize(px(100), px(200));
    padRow->addWidget(tileArea);
    column->addLayout(padRow);

    auto* tenders = new QHBoxLayout;
    tenders->setSpacing(px(8));
    // Builds one tender button. The action is captured by value, because the click comes long
    // after this lambda's arguments are gone. A new tender added here gets the paid check and the
    // throttle of tenderOnce with it.
    auto tender = [this, tenders](const char* name, const char* key, std::function<QCoro::Task<>()> action) {
        auto* b = new PaymentTile(this, QString::fromLatin1(name), {bottomTranslated(key)}, true);
        b->setFixedHeight(px(40));
        connect(b, &QAbstractButton::clicked, this, [this, action] {
            runFor(this, [this, action] { return tenderOnce(this, action); }, {}, {},
                   {.what = QStringLiteral("tender")});
        });
        tenders->addWidget(b, 1);
    };
    // No fixed amount is given, so payCash takes what was typed.
    tender("PaymentPageBottomCash", "handpos.paymentPage.cash", [this] { return payCash(std::nullopt); });
    tender("PaymentPageBottomCreditCard", "handpos.paymentPage.creditCard", [this] { return payCard(); });
    tender("PaymentPageBottomGiftCard", "giftCard", [this] { return payGiftCard(); });
    column->addLayout(tenders);

    context.container->watch(takingOrderProvider, this, [this](const OrderPtr&) { refresh(); });
    // Fills the panel from the order held now, without waiting for its next change.
    refresh();
}

void PaymentPageBottom::paintEvent(QPaintEvent* event)
{
    QPainter(this).fillRect(event->rect(), kit::grey100);
}

QList<qint64> PaymentPageBottom::tenderSelections(const Order* order)
{
    // An open order with a deposit is asked for the rest of the deposit, any other order for its
    // balance. A deposit of 50.00 with 20.00 paid gives 30.00, so the choices are worked out from
    // 3000 cents. A deposit paid beyond its amount would give a negative rest, which the max below
    // turns into 0.
    if (!order) return {};
    const double base = order->depositAmount > 0 && order->orderType == QLatin1String("open")
                            ? order->depositAmount - order->paidAmount
                            : order->balanceAmount;
    return CashTender::quickCashCents(std::max<qint64>(0, Cents::fromAmount(base)), 5);
}

qint64 PaymentPageBottom::cashDiscount(const Order& order, const TipsSetting* tips)
{
    return CashTender::cashDiscountPriceCents(order, tips);
}

// Runs for each change of the held order, so it must not disturb what the cashier is typing.
// Without a held order the panel keeps its last content.
void PaymentPageBottom::refresh()
{
    const OrderPtr order = m_context.container->read(takingOrderProvider);
    if (!order) return;
    // The entry is overwritten only when the balance itself moved; other changes of the order
    // leave a typed amount alone. m_balance starts at -1, so a first balance of 42.50 differs from
    // it and puts 4250 cents in the entry.
    if (order->balanceAmount != m_balance) {
        m_balance = order->balanceAmount;
        m_amount.setCents(Cents::fromAmount(order->balanceAmount));
    }
    static_cast<PaymentTile*>(m_balanceBox)
        ->setLines({bottomTranslated("balance"), MathUtils::currencyFormat(order->balanceAmount)});
    showAmount();
    // The cash discount follows the order a moment later, as the payment page's adjustments do.
    QTimer::singleShot(10, this, [this] {
        // Read again instead of captured, as the held order may have changed or gone since the
        // timer was set. The timer has the panel as its context, so it does not fire once the
        // panel is destroyed.
        const OrderPtr held = m_context.container->read(takingOrderProvider);
        if (!held) return;
        // The notifier works out the discount for this order first; its state is read on the next
        // line and would be that of an earlier calculation if the two were swapped.
        m_context.container->notifier(surchargeDiscountNotifierProvider)->discountOrCharge(*held);
        m_cashDiscountCents = Cents::fromAmount(m_context.container->read(surchargeDiscountNotifierProvider).discount);
        rebuildTiles();
    });
    // The column is right for the new balance at once, with the discount known so far; the timer
    // above builds it again if the discount turns out different.
    rebuildTiles();
}

void PaymentPageBottom::showAmount()
{
    // An emptied entry and a typed amount look alike in the field, but only the typed one is in
    // m_amount. Code that needs the amount must read m_amount, not the label.
    const OrderPtr order = m_context.container->read(takingOrderProvider);
    // Empty: the balance as the hint, in the same look.
    m_field->setText(m_amount.text().isEmpty() && order ? MathUtils::currencyFormat(order->balanceAmount)
                                                        : m_amount.text());
}

void PaymentPageBottom::onKey(const QString& key, bool backspace)
{
    if (backspace)
        m_amount.backspace();
    else
        m_amount.press(key);
    showAmount();
}

// Works in two steps: it lists the tiles the column should have, then replaces the widgets only if
// that list differs from the one on screen.
void PaymentPageBottom::rebuildTiles()
{
    const OrderPtr order = m_context.container->read(takingOrderProvider);
    const auto data = m_context.container->read(storeSnapshotProvider)
                          ? m_context.container->read(storeSnapshotProvider)->data()
                          : nullptr;
    // Points into the snapshot's data and is null when there is no snapshot or no tips setting, so
    // it must not be kept beyond this call.
    const TipsSetting* tips = data && data->tipsSetting ? &*data->tipsSetting : nullptr;
    // The column as it should be: the cash-discount tile (or its empty place), then the amounts.
    QList<TileOffer> offers;
    // The cash discount is offered only while the order has no payment at all; after a first part
    // payment the placeholder takes the tile's place.
    if (order && m_cashDiscountCents > 0 && order->paymentList.isEmpty()) {
        const qint64 price = cashDiscount(*order, tips);
        offers.append({QStringLiteral("PaymentPageBottomCashDiscount"),
                       {bottomTranslated("cashDiscount"), MathUtils::currencyFormat(Cents::toAmount(price))},
                       price,
                       true});
    } else {
        offers.append({QStringLiteral("PaymentPageBottomCashDiscountNone"), {QStringLiteral("...")}, 0, false});
    }
    for (const qint64 cents : tenderSelections(order.get()))
        offers.append({QStringLiteral("PaymentPageBottomQuickCash-") + QString::number(cents / 100),
                       {QStringLiteral("$") + QString::number(cents / 100)},
                       cents,
                       false});
    // Every change of the held order asks again; the same column stays as it is.
    if (offers == m_tileOffers) return;
    // Must be set along with the widgets below: it is what the next call compares with, and a
    // stale list would leave old amounts on the tiles.
    m_tileOffers = offers;
    while (QLayoutItem* item = m_tileColumn->takeAt(0)) {
        // takeAt hands over the layout item but not its widget, so each is freed on its own. The
        // widget goes later because the change that leads here may have started in that tile's own
        // click.
        if (QWidget* w = item->widget()) w->deleteLater();
        delete item;
    }
    for (const TileOffer& offer : offers) {
        auto* tile = new PaymentTile(m_tiles, offer.name, offer.lines, false);
        // Copied for the click handlers, since offers ends with this call.
        const qint64 cents = offer.cents;
        if (offer.cashDiscount) {
            // Unlike a plain quick-cash tile, this one also writes its price into the entry, so
            // the field shows the discounted amount being paid.
            connect(tile, &QAbstractButton::clicked, this, [this, cents] {
                m_amount.setCents(cents);
                showAmount();
                runFor(this, [this, cents] { return payCash(cents); }, {}, {},
                       {.what = QStringLiteral("cash discount")});
            });
        } else if (offer.name == QLatin1String("PaymentPageBottomCashDiscountNone")) {
            tile->setEnabled(false);
        } else {
            connect(tile, &QAbstractButton::clicked, this, [this, cents] {
                runFor(this, [this, cents] { return payCash(cents); }, {}, {}, {.what = QStringLiteral("quick cash")});
            });
        }
        m_tileColumn->addWidget(tile);
    }
    // Keeps a short column of tiles at the top instead of spreading it over the height.
    m_tileColumn->addStretch(1);
}

// A tender button's press: nothing when the order was paid elsewhere, and one tender per 2 s
// across the three buttons.
QCoro::Task<> PaymentPageBottom::tenderOnce(QPointer<PaymentPageBottom> self, std::function<QCoro::Task<>()> action)
{
    // A static member with a guarded pointer, as the panel may be gone by the time the task
    // starts. The paid check comes before the throttle, so a press it turns away never reaches the
    // throttle.
    if (!self) co_return;
    auto checking = self->notPaidElsewhere();
    if (!co_await guardedBy(self.data(), checking)) co_return;
    if (!Throttle::allow(kPaymentThrottle, kPaymentThrottleMs)) co_return;
    // The task stays in a local, which lives in this coroutine's frame for as long as the wait
    // lasts.
    auto running = action();
    co_await guardedBy(self.data(), running);
}

OrderPtr PaymentPageBottom::tenderOrder() const
{
    // Tenders call this again after a wait, because the held order can change while a dialog or a
    // request is open. When no m_shownIsHeld check was set, holding an order is enough.
    const OrderPtr order = m_context.container->read(takingOrderProvider);
    // Only the invoice shown, once its lock is held. A tap while nothing is shown is answered.
    if (!order || (m_shownIsHeld && !m_shownIsHeld())) {
        if (m_context.overlays)
            m_context.overlays->showMessage(Translator::tr(QStringLiteral("handpos.paymentPage.loadFailed")));
        return nullptr;
    }
    return order;
}

QCoro::Task<bool> PaymentPageBottom::notPaidElsewhere()
{
    // Without a held order the answer is false too, so the tender stops, here without a message.
    const OrderPtr order = m_context.container->read(takingOrderProvider);
    if (!order) co_return false;
    auto asking = m_context.container->notifier(orderServiceProvider)->isOrderPaid(order->id);
    const bool paid = co_await guardedBy(this, asking);
    if (paid) m_context.overlays->showMessage(QStringLiteral("Order has been paid!"));
    co_return !paid;
}

// Pays the given cents, or the typed amount when none are given. The result is told apart in three
// ways: paid, failed with an exception, or refused without one.
QCoro::Task<> PaymentPageBottom::payCash(std::optional<qint64> cents)
{
    if (m_busy) co_return;
    auto allowing = m_context.container->notifier(staffServiceProvider)->isAllowDoPayment(CashTender::kCash);
    if (!co_await guardedBy(this, allowing)) co_return;
    const OrderPtr order = tenderOrder();
    if (!order) co_return;
    qint64 amount = cents.value_or(m_amount.cents());
    // Nothing typed means the whole balance: with an entry of 0 and a balance of 42.50 the payment
    // is 4250 cents. An amount of 2000 is kept as it is.
    if (amount <= 0) amount = Cents::fromAmount(order->balanceAmount);
    m_busy = true;
    BusyHold busy = m_context.overlays->holdBusy(
        {.message = bottomTranslated("pleaseWait"), .mask = LoadingMask::Black, .indicatorColor = std::nullopt});
    bool paid = false;
    bool failed = false;
    // An exception from the payment is caught here so that the busy flag and the mask are still
    // given back below, and the cashier gets one plain message.
    try {
        // The one cash road of every role: on the order server, or on the demo order. It refuses
        // (and says why) while the order's card money is out.
        auto paying = CashTender::pay(heldTakingOrder(*m_context.container), amount);
        paid = co_await guardedBy(this, paying);
    } catch (const std::exception& e) {
        LogService::error(QStringLiteral("Cash payment failed: ") + exceptionText(e));
        failed = true;
    }
    // Given back before the completion callback runs, so that it starts without the mask over the
    // page.
    m_busy = false;
    busy.release();
    if (failed) showFailureToast(*m_context.overlays, kPaymentFailed);
    // Not paid and not failed is a refusal that CashTender has already explained, so no second
    // message is shown.
    if (!paid) co_return;
    if (!m_onCompletePayment) co_return;
    auto completing = m_onCompletePayment();
    co_await guardedBy(this, completing);
}

// ---- the card tender ----

namespace {

const QString kNotRecorded = QStringLiteral(
    "The card was approved, but the payment was not recorded. Tap Credit Card again to record it; the card is not "
    "charged again.");
const QString kNoAnswer =
    QStringLiteral("The card terminal did not answer. Tap Credit Card again to settle the same sale.");

}  // namespace

// Takes one of two roads. Without a tip question the card is charged here and the order completed.
// With one, this only opens the tip page and the charge starts from its confirm handler.
QCoro::Task<> PaymentPageBottom::payCard()
{
    auto allowing = m_context.container->notifier(staffServiceProvider)->isAllowDoPayment(HandheldCard::kPaymentType);
    if (!co_await guardedBy(this, allowing)) co_return;
    const OrderPtr order = tenderOrder();
    if (!order) co_return;
    if (!HandheldCard::asksForTip(*m_context.container, *order)) {
        auto paying = makeCreditCardPayment(std::nullopt);
        if (!co_await guardedBy(this, paying) || !m_onCompletePayment) co_return;
        auto completing = m_onCompletePayment();
        co_await guardedBy(this, completing);
        co_return;
    }
    const TipsSetting* tips = tipsSettingOf(m_context.container->read(storeSnapshotProvider));
    const qint64 total = HandheldCard::tipPageTotalCents(tips, *order, m_amount.cents());
    auto* page = new CreditCardPaymentPage(m_context, Cents::toAmount(total), order->tipsAmount,
                                           m_context.container->read(tipSelectProvider), {});
    // The tip page and the panel can go separately while the card is charged, so the confirm
    // handler holds both by guarded pointers.
    QPointer<Overlay> shown(page);
    QPointer<PaymentPageBottom> self(this);
    page->setConfirm([self, shown](std::optional<double> tip) {
        if (!self) return;
        runFor(self.data(), [self, shown, tip] { return self->confirmTip(shown, tip); }, {}, {},
               {.what = QStringLiteral("card payment")});
    });
    // Not awaited: payCard ends here while the tip page is still open. Code placed after this line
    // would run before the tip is chosen.
    runFor(this, [page] { return page->ask(); }, {}, {}, {.what = QStringLiteral("tip page")});
}

QCoro::Task<> PaymentPageBottom::confirmTip(QPointer<Overlay> tipPage, std::optional<double> tip)
{
    // An empty tip is passed on as it is, and makeCreditCardPayment then leaves the tender's tip
    // unset.
    auto paying = makeCreditCardPayment(tip);
    const bool paid = co_await guardedBy(this, paying);
    // The tip page closes whether the charge succeeded or not, and before the completion callback;
    // it may already be gone after the long wait.
    if (tipPage) tipPage->finish();
    if (!paid || !m_onCompletePayment) co_return;
    auto completing = m_onCompletePayment();
    co_await guardedBy(this, completing);
}

QCoro::Task<bool> PaymentPageBottom::makeCreditCardPayment(std::optional<double> tip)
{
    if (m_busy) co_return false;
    if (!tenderOrder()) co_return false;
    // Shared, because the mask must be lifted at whichever comes first: the approval, the receipt
    // step or the end of the charge. The callbacks in screen keep a share of it, and more than one
    // of these can release it in the same sale.
    auto busy = std::make_shared<BusyHold>(m_context.overlays->holdBusy(LoadingRequest{
        .message = bottomTranslated("pleaseWait"), .mask = LoadingMask::Black, .indicatorColor = std::nullopt}));
    LogService::info(QStringLiteral("Credit Card Payment -- send request"));
    HandheldCard::Tender tender;
    tender.container = m_context.container;
    tender.held = heldTakingOrder(*m_context.container);
    tender.enteredCents = m_amount.cents();
    // The tip page speaks in amounts, the tender in cents: 3.50 becomes 350.
    if (tip) tender.tipCents = Cents::fromAmount(*tip);
    HandheldCard::Screen screen;
    // The terminal's own screen takes over once the sale reached it.
    screen.approved = [busy] { busy->release(); };
    QPointer<PaymentPageBottom> self(this);
    screen.chooseReceipt = [self, busy](double total, QList<CcTransactionResponse> last) {
        // The mask goes before the receipt page opens, or it would still be held while the cashier
        // has to choose.
        busy->release();
        return chooseReceipt(self, total, std::move(last));
    };
    m_busy = true;
    auto charging = HandheldCard::charge(std::move(tender), std::move(screen));
    const Charge charge = co_await guardedBy(this, charging);
    m_busy = false;
    busy->release();
    // Only Recorded goes on to the end; each other result returns false, which keeps payCard and
    // confirmTip from completing the order.
    switch (charge.result) {
        case CardSale::Result::Recorded:
            break;
        case CardSale::Result::NotRecorded:
            // This result and Unknown leave a sale to be settled by another tap, so their texts
            // say what to do next and stay for 6000 ms.
            showFailureToast(*m_context.overlays, kNotRecorded, ToastPosition::Top, 6000);
            co_return false;
        case CardSale::Result::Unknown:
            showFailureToast(*m_context.overlays, kNoAnswer, ToastPosition::Top, 6000);
            co_return false;
        case CardSale::Result::Refused:
            // Ends without a message from here.
            co_return false;
        case CardSale::Result::Declined:
        case CardSale::Result::NotSent:
            // The charge's own message is preferred; the general text stands in when it came
            // without one.
            showFailureToast(*m_context.overlays, charge.message.isEmpty() ? kPaymentFailed : charge.message);
            co_return false;
    }
    // The receipt was chosen for the card payment (the demo's has no approval and no receipt step).
    if (charge.approval) m_context.container->notifier(isNoReceiptProvider)->setState(true);
    co_return true;
}

QCoro::Task<> PaymentPageBottom::chooseReceipt(QPointer<PaymentPageBottom> self, double total,
                                               QList<CcTransactionResponse> last)
{
    // With the panel gone there is no page context to show the receipt on, so the step ends at
    // once.
    if (!self) co_return;
    auto* receipt = new CreditCardReceiptPage(self->m_context, total, std::move(last));
    auto choosing = receipt->ask();
    co_await guardedBy(self.data(), choosing);
}

// ---- the gift-card tender ----

namespace {

const QString kGiftCardPaymentFailed = QStringLiteral("Payment failed.");
const QString kGiftCardNotFound = QStringLiteral("Gift card not found");
constexpr int kGiftCardFundsToastMs = 4000;

}  // namespace

QCoro::Task<> PaymentPageBottom::payGiftCard()
{
    auto allowing =
        m_context.container->notifier(staffServiceProvider)->isAllowDoPayment(HandheldGiftCardCharge::kGiftCard);
    if (!co_await guardedBy(this, allowing)) co_return;
    // Asked before the dialog, so no card number is typed for an order that cannot be paid, and
    // again after it, since the held order may have changed while it was open.
    if (!tenderOrder()) co_return;
    auto* dialog = new EnterGiftCard(m_context);
    auto asking = dialog->ask();
    const std::optional<QString> number = co_await guardedBy(this, asking);
    // A closed dialog and an empty number both end the tender quietly.
    if (!number || number->isEmpty()) co_return;
    const OrderPtr order = tenderOrder();
    if (!order) co_return;
    // Never more than the balance is asked of the card: with 5000 cents typed and a balance of
    // 42.50, the amount is 4250.
    const qint64 amount = std::min(m_amount.cents(), Cents::fromAmount(order->balanceAmount));
    auto paying = makeGiftCardPayment(*number, amount);
    if (!co_await guardedBy(this, paying) || !m_onCompletePayment) co_return;
    auto completing = m_onCompletePayment();
    co_await guardedBy(this, completing);
}

QCoro::Task<bool> PaymentPageBottom::makeGiftCardPayment(QString cardNumber, qint64 amountCents)
{
    if (m_busy) co_return false;
    BusyHold busy = m_context.overlays->holdBusy(
        {.message = bottomTranslated("pleaseWait"), .mask = LoadingMask::Black, .indicatorColor = std::nullopt});
    const std::optional<Branch> branch = LocalStorage::branch();
    // Company and branch ids must both be there before the card is looked up; a missing value is
    // treated like an empty one.
    if (!branch || branch->companyID.value_or(QString()).isEmpty() || branch->id.value_or(QString()).isEmpty()) {
        busy.release();
        m_context.overlays->showMessage(kGiftCardPaymentFailed);
        co_return false;
    }
    m_busy = true;
    CloudService cloud;
    auto looking = cloud.lookUpGiftCard(cardNumber);
    const CloudService::GiftCardLookup found = co_await guardedBy(this, looking);
    m_busy = false;
    busy.release();
    using Outcome = CloudService::GiftCardLookup::Outcome;
    if (found.outcome != Outcome::Answered || !found.card) {
        showFailureToast(*m_context.overlays,
                         found.outcome == Outcome::NoCard ? kGiftCardPaymentFailed : kGiftCardNotFound);
        co_return false;
    }
    // The lookup was another wait, so the order is taken afresh and the charge is worked out from
    // its present state.
    const OrderPtr order = tenderOrder();
    if (!order) co_return false;
    const HandheldGiftCardCharge charge =
        HandheldGiftCardCharge::of(*order, cardNumber, amountCents, Cents::fromAmount(found.card->balance));
    if (!charge.toast.isEmpty())
        m_context.overlays->showMessage(charge.toast, ToastPosition::Top, kGiftCardFundsToastMs);
    // The toast above may come with a charge or without one; with nothing to charge the tender
    // ends there.
    if (charge.chargeCents <= 0) co_return false;
    qint64 cents = charge.chargeCents;
    if (charge.earlierCents) {
        auto asking = NoticeDialog::show(m_context, HandheldGiftCardCharge::earlierPaymentQuestion(amountCents),
                                         QStringLiteral("Replace Previous"), QStringLiteral("Add to previous"));
        const std::optional<bool> add = co_await guardedBy(this, asking);
        // Adding sends the sum of both: a charge of 2000 with an earlier payment of 1500 goes out
        // as 3500, that is 35.00. Otherwise the 2000 go out alone.
        if (add && *add) cents += *charge.earlierCents;
    }
    bool paid = false;
    bool refused = false;
    // Set a second time, as it was given back after the lookup and stays off while the question is
    // open.
    m_busy = true;
    try {
        auto paying =
            m_context.container->notifier(takingOrderProvider)->payGiftCard(cardNumber, Cents::toAmount(cents));
        // No order in the answer means nothing was paid; it ends in the same message as an
        // exception does.
        paid = (co_await guardedBy(this, paying)) != nullptr;
    } catch (const OrderTender::Refused&) {
        // The flow told why: the order's card money is out.
        refused = true;
    } catch (const std::exception& e) {
        LogService::error(QStringLiteral("Gift card payment failed: ") + exceptionText(e));
    }
    m_busy = false;
    // Both kinds of failure meet here, while a refusal is left out because it has had its message.
    // Completing the order is left to payGiftCard, which waits for this result.
    if (!paid && !refused) showFailureToast(*m_context.overlays, kGiftCardPaymentFailed);
    co_return paid;
}
