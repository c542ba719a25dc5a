/*
 * Shows the view of the chosen tender above a scrolling row of tender buttons and takes payments
 * on the held order. A tap passes the debouncer and startRun() into _onPaymentButtonClick(), which
 * checks the staff right and then either opens a view or awaits a payment flow. Runs that reach a
 * flow end in _finalizePayment(), which drops the loading hold, resets the amount and completes a
 * paid order. m_order mirrors the provider's order, while m_selectedView names the open view and
 * is empty for cash. Amounts travel as whole cents and become decimal amounts at the calls that
 * need them.
 */
#include "ui/general/landscape_pos/pages/payment_page/widgets/payment_page_right.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

#include <QHBoxLayout>
#include <QLocale>
#include <QVBoxLayout>

#include "constants/order_status.h"
#include "constants/payment_constants.h"
#include "extensions/cents.h"
#include "extensions/double_extension.h"
#include "extensions/plain_number.h"
#include "local_storage/local_storage.h"
#include "models/orvo/data/data.h"
#include "providers/held_orders.h"
#include "providers/shared_state_providers.h"
#include "providers/taking_order.h"
#include "services/cloud/cloud_service.h"
#include "services/flows/bar_tab.h"
#include "services/flows/card_journal.h"
#include "services/flows/card_sale.h"
#include "services/flows/cash_tender.h"
#include "services/http/api_service/credit_card_api/credit_card_api.h"
#include "services/orvo/outcome_check.h"
#include "services/orvo/payment_terminal_service.h"
#include "services/orvo/store_snapshot_provider.h"
#include "services/orvo/transaction_service.h"
#include "ui/general/landscape_pos/pages/payment_page/dialog/ebt_view.h"
#include "ui/general/landscape_pos/pages/payment_page/dialog/voucher_views.h"
#include "ui/general/landscape_pos/pages/payment_page/widgets/cash_view.h"
#include "ui/general/landscape_pos/pages/payment_page/widgets/payment_page_state.h"
#include "ui/general/landscape_pos/widgets/amount_controller.h"
#include "ui/general/landscape_pos/widgets/card_tender.h"
#include "ui/general/landscape_pos/widgets/input/input_dialogs.h"
#include "ui/general/landscape_pos/widgets/pos_main_content.h"
#include "ui/general/landscape_pos/widgets/pos_staff_passcode.h"
#include "ui/general/landscape_pos/widgets/rounded_panel.h"
#include "ui/general/landscape_pos/widgets/tender_view_parts.h"
#include "ui/kit/debounce.h"
#include "ui/kit/palette.h"
#include "ui/kit/scale.h"
#include "ui/shared_widgets/buttons.h"
#include "ui/shared_widgets/notice_dialogs.h"
#include "ui/shared_widgets/number_input_popup.h"
#include "ui/shared_widgets/payment_scroll_box.h"
#include "ui/shared_widgets/status_alerts.h"
#include "ui/shell/overlay_host.h"
#include "utils/bounded_text.h"
#include "utils/log_service.h"
#include "utils/math_utils.h"

namespace {

// Shared by all panels in the process, since it is a file-level variable; a changed value lasts
// until it is set again.
int s_retryDelayMs = 1000;

// These four names are the values m_selectedView can hold for a tender view. Cash has no name: an
// empty m_selectedView stands for it.
const QString kVoucher = QStringLiteral("voucher");
const QString kCertificate = QStringLiteral("certificate");
const QString kCoupon = QStringLiteral("coupon");
const QString kEbt = QStringLiteral("ebt");

using Cents::toAmount;
using tenderview::money;

// A real as its shortest text, always with a decimal part: 12.5, 20.0.
QString plainNumber(double v)
{
    return DoubleExtension::toPlainString(v);
}

// The card surcharge of a bar-tab capture: the card sale's, on the amount less the order's
// unpaid tips and gratuity.
double captureSurcharge(const StoreSnapshotPtr& store, const Order& order, double amount)
{
    const auto data = store ? store->data() : nullptr;
    // No store data or no tip settings means no surcharge rather than an error.
    if (!data || !data->tipsSetting) return 0;
    // The subtraction is done in whole cents to keep rounding out of it. An amount of 50.00 with
    // 5.00 of unpaid tips and 3.00 of unpaid gratuity gives 5000 - 500 - 300 = 4200 as the base
    // for the surcharge.
    const qint64 base = Cents::fromAmount(amount) - Cents::fromAmount(order.getTipsRemaining()) -
                        Cents::fromAmount(order.getGratuityRemaining());
    return toAmount(CardSale::surchargeCents(&*data->tipsSetting, base));
}

OrderPtr heldOrder(ProviderContainer& container)
{
    return container.read(takingOrderProvider);
}

QList<OrderDetail> linesOf(const Order& order)
{
    QList<OrderDetail> lines;
    for (const OrderDetail& d : order.getDetails()) lines.append(d);
    return lines;
}

}  // namespace

void PaymentPageRight::setRetryDelayForTesting(int ms)
{
    s_retryDelayMs = ms;
}

PaymentPageRight::PaymentPageRight(const PageContext& context, PaymentPageState* state, QWidget* parent)
    : Page(context, parent), m_state(state), m_cardTender(new CardTender(context, this))
{
    setObjectName(QStringLiteral("PaymentPageRight"));
    // The card payment is held as a replaceable function. This default reaches the tender through
    // a QPointer, so a call made after the tender has been destroyed reports an unpaid result.
    m_creditPayment = [tender = QPointer<CardTender>(m_cardTender)](Order order, double amount) -> QCoro::Task<bool> {
        if (!tender) co_return false;
        auto paying = tender->doCreditPayment(std::move(order), amount);
        co_return co_await paying;  // unguarded: through a pointer; reaches the tender through its own pointer
    };
    connect(m_cardTender, &CardTender::retryMagTekPendingChanged, this, &PaymentPageRight::onRetryPending);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* panel = new RoundedPanel(kit::white, r(12), RoundedPanel::AllCorners, this);
    panel->setObjectName(QStringLiteral("PaymentPageRightPanel"));
    outer->addWidget(panel);
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(w(16), h(16), w(16), h(12));
    column->setSpacing(h(12));

    // The tender's view sits in the panel's column itself (first, taking the room the row
    // leaves): a box holding only the view was one widget and one level more over all of its own.
    m_viewArea = panel;
    m_viewLayout = column;

    m_scroller = new PaymentScrollBox(Qt::Horizontal, panel);
    m_scroller->setObjectName(QStringLiteral("PaymentScroller"));
    // The height covers the button row, the scroll bar and a small gap, so the bar does not lie
    // over the buttons.
    m_scroller->setFixedHeight(tenderHeight() + PaymentScrollBox::barThickness() + h(4));
    m_buttonRow = new QWidget;
    m_buttonRow->setObjectName(QStringLiteral("PaymentButtons"));
    m_buttonLayout = new QHBoxLayout(m_buttonRow);
    m_buttonLayout->setContentsMargins(0, 0, 0, 0);
    m_buttonLayout->setSpacing(w(8));
    m_scroller->setWidget(m_buttonRow);
    column->addWidget(m_scroller);

    // The callback decides how little to redraw. An open voucher or EBT view is updated in place
    // and keeps what staff have entered, the cash view is rebuilt, and the certificate and coupon
    // views are left alone. watch() also returns the current order, which fills m_order before the
    // first redrawView().
    const OrderPtr order = watch(takingOrderProvider, [this](const OrderPtr& changed) {
        // Compared before m_order is overwritten, since the old reference is lost afterwards. A
        // missing order counts as having no reference.
        const bool authChanged =
            (m_order ? m_order->barTabAuthRef : std::nullopt) != (changed ? changed->barTabAuthRef : std::nullopt);
        m_order = changed ? std::optional<Order>(*changed) : std::nullopt;
        if (m_voucher)
            m_voucher->setOrder(m_order.value_or(Order{}));
        else if (m_ebt)
            m_ebt->setLines(m_order ? linesOf(*m_order) : QList<OrderDetail>{});
        else if (!m_selectedView)
            redrawView();
        // Of the order's data only the bar tab reference affects the button row, so other order
        // changes leave the buttons standing.
        if (authChanged) redrawButtons();
    });
    m_order = order ? std::optional<Order>(*order) : std::nullopt;
    watch(storeSnapshotProvider, [this](const auto&) { redrawButtons(); });
    redrawView();
}

PaymentPageRight::~PaymentPageRight()
{
    // Nothing of this panel may run once it is gone.
    Debouncer::cancel(kRetryTag);
}

void PaymentPageRight::retranslate()
{
    redrawButtons();
}

// ---- the upper area ----

void PaymentPageRight::setSelectedView(std::optional<QString> view)
{
    // A second tap on the tender whose view is already open keeps that view and its input. The
    // m_view test lets the first build through, when the selection is still empty and there is
    // nothing on screen.
    if (view == m_selectedView && m_view) return;
    m_selectedView = std::move(view);
    redrawView();
}

// Takes down the current view and builds the one m_selectedView names from the present order.
// Exactly one view is in the layout afterwards, at index 0 above the button row.
void PaymentPageRight::redrawView()
{
    if (m_view) {
        // It may be running the action that closes it: out of the panel now, deleted later.
        delete m_viewLayout->takeAt(m_viewLayout->indexOf(m_view));
        m_view->hide();
        m_view->setParent(nullptr);
        m_view->deleteLater();
    }
    m_view = nullptr;
    // Both typed pointers are cleared together with the view, because the order watcher uses them
    // to decide which view to update and would otherwise reach the one being deleted.
    m_voucher = nullptr;
    m_ebt = nullptr;
    const Order order = m_order.value_or(Order{});
    auto close = [this] { setSelectedView(std::nullopt); };
    // The finalizing run belongs to the panel and not to the view, so the view can be replaced
    // right after the run has been started.
    auto paidAndClose = [this] {
        run([this] { return _finalizePayment(true); }, {}, {}, {.what = QStringLiteral("tender view payment")});
        setSelectedView(std::nullopt);
    };
    QWidget* view = nullptr;
    if (!m_selectedView) {
        // The cash view's own pay action goes through tapTender(1), so it gets the same debounce,
        // permission check and zero-amount handling as the cash button.
        view = new CashView(
            context(), order, m_state->amountController(), [this] { tapTender(1); }, true, m_viewArea);
    } else if (*m_selectedView == kVoucher) {
        // A voucher payment finalizes without closing the view. The order watcher then hands the
        // changed order to the view through m_voucher, ready for another voucher.
        auto* voucher = new VoucherView(context(), order, close, [this] {
            run([this] { return _finalizePayment(true); }, {}, {}, {.what = QStringLiteral("voucher payment")});
        });
        m_voucher = voucher;
        view = voucher;
    } else if (*m_selectedView == kCertificate) {
        view = new CertificateView(context(), order, close, paidAndClose);
    } else if (*m_selectedView == kCoupon) {
        view = new CouponView(context(), close, paidAndClose);
    } else if (*m_selectedView == kEbt) {
        auto* ebt = new EbtView(context(), linesOf(order), EbtView::salesUnavailable(context()), close);
        m_ebt = ebt;
        view = ebt;
    }
    // A view not known here leaves its room empty, as it stood.
    const bool known = view;
    if (!view) view = new QWidget;
    view->setParent(m_viewArea);
    m_view = view;
    m_viewLayout->insertWidget(0, view, 1, known ? Qt::AlignCenter : Qt::Alignment());
    view->show();
}

// ---- the tender buttons ----

int PaymentPageRight::tenderHeight()
{
    return h(kit::atLeastPixels(orderpage::kTenderRowHeight));
}

// A tenth of the screen width, rounded up, with a floor of 110 on a 1024 by 768 screen and 160
// elsewhere. At 1024 by 768 the tenth is 103, so 110 is used; at a width of 1366 it is 137, giving
// 160; at 1920 the result is 192.
int PaymentPageRight::buttonWidth() const
{
    const QSizeF screen = kit::screenSize();
    const bool small = qRound(screen.width()) == 1024 && qRound(screen.height()) == 768;
    return std::max(small ? 110 : 160, int(std::ceil(screen.width() / 10)));
}

// Rebuilds the whole row: the capture button first when the order has a bar tab reference, then
// the store's payment types in their configured order.
void PaymentPageRight::redrawButtons()
{
    if (!m_buttonLayout) return;
    while (QLayoutItem* item = m_buttonLayout->takeAt(0)) {
        // The trailing stretch has no widget, so this deletes null for it, which does nothing. The
        // layout item itself has to be deleted separately because takeAt() gives up ownership.
        delete item->widget();
        delete item;
    }
    struct Tender {
        int number;
        int glyph;
        QString label;
    };
    QList<Tender> tenders;
    if (m_order && m_order->barTabAuthRef && !m_order->barTabAuthRef->isEmpty())
        tenders.append({kAuthorizedCC, kCardGlyph, QStringLiteral("Authorized CC")});
    const StoreSnapshotPtr store = container().read(storeSnapshotProvider);
    if (const auto data = store ? store->data() : nullptr) {
        QList<PaymentTypeSort> types = data->paymentTypesBranch;
        // Sorting works on a copy of the snapshot's list, and a stable sort keeps types with the
        // same index in the order the store sent them.
        std::stable_sort(types.begin(), types.end(), [](const auto& a, const auto& b) { return a.index < b.index; });
        for (const PaymentTypeSort& type : types) {
            bool ok = false;
            // The glyph arrives as hexadecimal text: "F36B" becomes 62315. Text that does not
            // parse gives glyph 0, and the button is still made.
            const int glyph = type.unicode.toInt(&ok, 16);
            tenders.append({type.typeID, ok ? glyph : 0, PaymentConstants::getTranslate(type.typeID)});
        }
    }
    for (const Tender& t : tenders) {
        const KORIconTextButton::Icon icon = tenderButtonLook(t.label, buttonWidth(), tenderHeight());
        const int number = t.number;
        auto* button = new KORIconTextButton(
            t.glyph, [this, number] { tapTender(number); }, icon, m_buttonRow);
        button->setObjectName(tenderButtonName(number));
        m_buttonLayout->addWidget(button);
    }
    m_buttonLayout->addStretch(1);
}

KORIconTextButton::Icon PaymentPageRight::tenderButtonLook(const QString& label, int width, int height)
{
    KORIconTextButton::Icon icon = tenderview::buttonLook(label, width, height);
    // The buttons keep their pixels on a screen narrower than the design (110 wide on a 1024 by
    // 768 terminal), and so do their glyphs and words: scaled, the names were 7 pixels high there.
    icon.iconFontSize = kit::atLeastPixels(icon.iconFontSize);
    icon.textFontSize = kit::atLeastPixels(icon.textFontSize);
    return icon;
}

// All tenders share one debounce tag, so quick taps on two different buttons are treated together
// and not as two separate payments.
void PaymentPageRight::tapTender(int tender)
{
    Debouncer::run(kTapTag, kTapDebounceMs, this, [this, tender] { startRun(tender); });
}

// Starts a run without the debounce. Card reader retries call it directly, since they are timed
// already and must not be mixed with taps.
void PaymentPageRight::startRun(int tender)
{
    run([this, tender] { return _onPaymentButtonClick(tender); }, {}, {},
        {.what = QStringLiteral("tender %1").arg(tender)});
}

// ---- one tender run ----

QCoro::Task<> PaymentPageRight::_onPaymentButtonClick(int tender)
{
    if (!m_order) co_return;
    // Order and amount are read once, before the first await. The watcher may replace m_order
    // while a dialog or a payment is open, and this run must go on with the figures it began with.
    const Order order = *m_order;
    const qint64 entered = m_state->amountController()->cents();
    const qint64 capped = CashTender::takenCents(tender, entered, order);
    // Nothing to take: a $0.00 cash or card payment would only add an empty line to the order.
    if ((tender == 1 || tender == 3) && capped <= 0) {
        // Even with nothing to take the run is finalized, so an order that is already paid can
        // still be completed from here. Passing false leaves the entered amount alone.
        auto finishing = _finalizePayment(false);
        co_await guarded(finishing);
        co_return;
    }

    // A bar tab capture is checked under the card payment type, 3, as it has no payment type of
    // its own.
    auto gate = _isAllowDoPayment(tender == kAuthorizedCC ? 3 : tender);
    const bool allowed = co_await guarded(gate);
    if (!allowed) co_return;

    bool result = true;
    try {
        switch (tender) {
            case 1: {
                setSelectedView(std::nullopt);
                // Held from the start because no dialog is opened here first. Flows that begin
                // with a dialog take the hold later, once the answer is in. _finalizePayment()
                // releases it.
                holdPaymentBusy();
                auto paying = _doCashPayment(capped);
                result = co_await guarded(paying);
                break;
            }
            case 2:
                // Opening a view leaves `result` true, so the finalizing step below puts the
                // amount field back to the order's balance. The payment itself is made inside the
                // view.
                setSelectedView(kVoucher);
                break;
            case 3: {
                setSelectedView(std::nullopt);
                holdPaymentBusy();
                auto paying = _doCreditPayment(order, capped);
                result = co_await guarded(paying);
                break;
            }
            case 4:
                setSelectedView(kCertificate);
                break;
            case 5: {
                setSelectedView(std::nullopt);
                auto paying = _doGiftCardPayment(capped);
                result = co_await guarded(paying);
                break;
            }
            case 6:
                setSelectedView(kCoupon);
                break;
            case 7: {
                setSelectedView(std::nullopt);
                auto paying = _doHouseCompPayment(capped);
                result = co_await guarded(paying);
                break;
            }
            case 8: {
                setSelectedView(std::nullopt);
                auto paying = _doCustomPayment(capped);
                result = co_await guarded(paying);
                break;
            }
            case 9: {
                setSelectedView(std::nullopt);
                auto paying = _doMembershipPayment(capped);
                result = co_await guarded(paying);
                break;
            }
            case 10: {
                setSelectedView(std::nullopt);
                auto paying = _doHouseAccountPayment(capped);
                result = co_await guarded(paying);
                break;
            }
            case 11: {
                setSelectedView(std::nullopt);
                holdPaymentBusy();
                auto paying = _doCitconPayment(capped);
                result = co_await guarded(paying);
                break;
            }
            case 12:
                setSelectedView(kEbt);
                break;
            case kAuthorizedCC: {
                setSelectedView(std::nullopt);
                holdPaymentBusy();
                auto capturing = _doPreAuthCapture(order, capped);
                co_await guarded(capturing);
                result = false;  // the amount stays as entered
                break;
            }
            default:
                break;
        }
    } catch (const std::exception& e) {
        // The order server's failures were shown where they happened; the run ends as unpaid.
        LogService::error(QStringLiteral("Tender %1 failed: %2").arg(tender).arg(exceptionText(e)));
        result = false;
    }
    // Automatic card runs count only while they follow each other.
    if (tender == 3 && !m_cardTender->retryMagTekPending()) m_readerRetries = 0;
    auto finishing = _finalizePayment(result);
    co_await guarded(finishing);
}

// The common end of a tender run, also called when a tender view reports a payment. `result`
// controls only the amount field; completion depends on the order alone.
QCoro::Task<> PaymentPageRight::_finalizePayment(bool result)
{
    // Released first, so the loading mask is not lying over whatever completing the order shows.
    releasePaymentBusy();
    // Read from the provider, because the order copied at the start of the run does not contain
    // the payment just made.
    const OrderPtr now = heldOrder(container());
    // After a part payment the field shows what is still owed: 30.00 paid on a balance of 50.00
    // leaves 20.00 ready for the next tender. With no held order it becomes 0.
    if (result) m_state->amountController()->setAmount(now ? now->balanceAmount : 0);
    if (now && orderPaid(*now) && m_state->onOrderCompleted) {
        auto completing = m_state->onOrderCompleted();
        co_await guarded(completing);
    }
}

// Asks whether the current staff member may take this payment type, with the passcode popup
// allowed. A staff member coming back means yes; an empty answer ends the run before any payment
// starts.
QCoro::Task<bool> PaymentPageRight::_isAllowDoPayment(int paymentTypeId)
{
    PosStaffPasscode::Options options;
    options.checkCurrentStaff = true;
    options.paymentTypeId = paymentTypeId;
    options.skipPopup = false;
    auto asking = PosStaffPasscode::ask(context(), options, true);
    const std::optional<Staff> staff = co_await guarded(asking);
    co_return staff.has_value();
}

// ---- the flows ----

QCoro::Task<bool> PaymentPageRight::_doCashPayment(qint64 cents)
{
    auto paying = CashTender::pay(heldTakingOrder(container()), cents);
    co_return co_await guarded(paying);
}

QCoro::Task<bool> PaymentPageRight::_doCreditPayment(Order order, qint64 cents)
{
    // An order that takes the card itself runs no card tender.
    if (m_cardTender) {
        // A false result here is not final: the flow falls through to the regular card tender
        // below.
        auto taking = m_cardTender->chargeOnTheOrder(order, cents);
        const bool paid = co_await guarded(taking);
        if (paid) co_return true;
    }
    // Copied into the coroutine's frame because the payment is a coroutine lambda whose captures
    // live in the closure. The local copy keeps them alive until the payment ends.
    CreditPayment payment = m_creditPayment;
    auto paying = payment(std::move(order), toAmount(cents));
    co_return co_await guarded(paying);
}

// Asks for the card number, pays and then compares the recorded payment with the amount requested.
// A card that covers only part still counts as a successful run, so the amount field moves on to
// the remaining balance.
QCoro::Task<bool> PaymentPageRight::_doGiftCardPayment(qint64 cents)
{
    auto* popup = new NumberInputPopup(context(), text(QStringLiteral("payment.enterGiftCard")),
                                       NumberInputPopup::Kind::Text, {.keyboard = true});
    auto asking = ask(popup, false);
    const auto answer = co_await guarded(asking);
    if (!answer || answer->text.isEmpty()) co_return false;
    const QString number = answer->text;
    holdPaymentBusy();
    auto* orders = container().notifier(takingOrderProvider).get();
    auto paying = orders->payGiftCard(number, toAmount(cents));
    const OrderPtr paid = co_await guarded(paying);
    // Taken down before the message below, which needs an answer from the cashier.
    releasePaymentBusy();
    const PaymentDetail* last = nullptr;
    if (paid)
        for (const PaymentDetail& p : paid->paymentList)
            if (p.giftCardNumber == number) last = &p;
    // For 5000 cents requested and 12.50 recorded, 5000 is above 1250 and the message names 12.5
    // as the paid amount. An exact payment shows nothing.
    if (last && cents > Cents::fromAmount(last->paidAmount)) {
        const QString message =
            QStringLiteral("Insufficient funds, Account Balance %1 is Paid.").arg(plainNumber(last->paidAmount));
        auto telling = ask(new StatusAlert(context(), StatusAlert::Kind::Info, message), false);
        co_await guarded(telling);
    }
    co_return true;
}

QCoro::Task<bool> PaymentPageRight::_doHouseCompPayment(qint64 cents)
{
    TextInputDialog::Texts texts;
    texts.title = text(QStringLiteral("payment.compPage.homeComp"));
    texts.hint = text(QStringLiteral("note"));
    auto asking = ask(new TextInputDialog(context(), texts), true);
    const auto answer = co_await guarded(asking);
    // The note is required: a closed dialog or an empty text ends the flow without a payment.
    if (!answer || answer->isEmpty()) co_return false;
    holdPaymentBusy();
    auto* orders = container().notifier(takingOrderProvider).get();
    auto paying = orders->payComp(*answer, toAmount(cents));
    co_await guarded(paying);
    co_return true;
}

QCoro::Task<bool> PaymentPageRight::_doCustomPayment(qint64 cents)
{
    QStringList names;
    const StoreSnapshotPtr store = container().read(storeSnapshotProvider);
    if (const auto data = store ? store->data() : nullptr)
        for (const CustomPaymentType& type : data->paymentTypesCustom)
            names.append(type.name.value_or(QStringLiteral("N/A")));
    auto asking = ask(new SelectionDialog(context(), money(cents), names), false);
    const auto answer = co_await guarded(asking);
    if (!answer) co_return false;
    const int chosen = *answer;
    // The answer is an index into `names`. With no store data the list is empty, so no index
    // passes and nothing is paid.
    if (chosen < 0 || chosen >= names.size()) co_return false;
    auto* orders = container().notifier(takingOrderProvider).get();
    auto paying = orders->payCustom(names[chosen], toAmount(cents));
    co_await guarded(paying);
    co_return true;
}

// The shared flow behind membership and house account. `tender` supplies the texts and three
// functions: lookup finds the account, previous finds an earlier payment by it on the order, and
// pay sends the charge. The struct is taken by value, so its functions live in this frame across
// the awaits.
QCoro::Task<bool> PaymentPageRight::_doAccountPayment(AccountTender tender, qint64 cents)
{
    TextInputDialog::Texts texts;
    texts.title = text(tender.titleKey);
    texts.hint = text(QStringLiteral("payment.enterAccountOrPhone"));
    auto asking = ask(new TextInputDialog(context(), texts), tender.dismissible);
    const auto answer = co_await guarded(asking);
    if (!answer || answer->isEmpty()) co_return false;
    holdPaymentBusy();
    auto looking = tender.lookup(*answer);
    const AccountTender::Found found = co_await guarded(looking);
    releasePaymentBusy();
    // Tested before the missing account, because a failed lookup brings no account either and
    // would otherwise be reported as an unknown customer.
    if (found.failed) {
        InfoAlert::show(context(), text(QStringLiteral("cardOrderPage.houseAccountLookupFailed")));
        co_return false;
    }
    const std::optional<AccountTender::Account>& account = found.account;
    if (!account) {
        InfoAlert::show(context(), tender.notFound);
        co_return false;
    }
    if (account->availableCents <= 0) {
        InfoAlert::show(context(), tender.noFunds);
        co_return false;
    }
    // Only told: the request still carries the whole amount.
    if (cents > account->availableCents)
        InfoAlert::show(
            context(),
            QStringLiteral("Insufficient funds, Remaining balance of %1 is Paid.").arg(money(account->availableCents)));
    qint64 charge = cents;
    const OrderPtr held = heldOrder(container());
    if (const PaymentDetail* previous = held ? tender.previous(*held, account->customerId) : nullptr) {
        // The earlier amount is copied to a plain number before the dialog opens, so nothing has
        // to be read through the payment pointer afterwards.
        const qint64 earlier = Cents::fromAmount(previous->paidAmount);
        auto deciding = NoticeDialog::show(context(),
                                           QStringLiteral("A %1 payment is already associated with this order. How "
                                                          "would you like to proceed with the new charge (%2)?")
                                               .arg(tender.paymentName, money(cents)),
                                           QStringLiteral("Replace Previous"), QStringLiteral("Add to previous"));
        const std::optional<bool> add = co_await guarded(deciding);
        // With 20.00 paid earlier and 30.00 entered now, adding sends 50.00 and replacing sends
        // 30.00. The request carries the account's total on this order, not the difference.
        if (add && *add) charge += earlier;
    }
    auto paying = tender.pay(container().notifier(takingOrderProvider).get(), account->customerId, toAmount(charge));
    co_await guarded(paying);
    co_return true;
}

// Only fills in the membership variant and returns the shared flow's task, so it is not a
// coroutine itself. The struct is moved into that flow.
QCoro::Task<bool> PaymentPageRight::_doMembershipPayment(qint64 cents)
{
    AccountTender tender;
    tender.titleKey = QStringLiteral("payment.membership");
    tender.dismissible = true;
    tender.notFound = QStringLiteral("Not a member, please verify the information is correct.");
    tender.noFunds =
        QStringLiteral("Insufficient funds, please reload additional credit or try a different payment method.");
    tender.paymentName = QStringLiteral("membership");
    tender.lookup = [](QString term) -> QCoro::Task<AccountTender::Found> {
        CloudService cloud;
        auto looking = cloud.getLoyaltyMember(term);
        const std::optional<Customer> member = co_await looking;  // unguarded: not a member; a lambda without captures
        // A customer who exists but has no membership is reported in the same way as an unknown
        // one. For members the prepaid amount is what may be spent.
        if (!member || !member->customerMembership) co_return AccountTender::Found{};
        co_return AccountTender::Found{AccountTender::Account{
            member->id.value_or(QString()), Cents::fromAmount(member->customerMembership->prepaidAmt)}};
    };
    tender.previous = [](const Order& order, const QString& id) { return order.getMembershipPayment(id); };
    tender.pay = [](TakingOrder* orders, QString id, double amount) { return orders->payMembership(id, amount); };
    return _doAccountPayment(std::move(tender), cents);
}

QCoro::Task<bool> PaymentPageRight::_doHouseAccountPayment(qint64 cents)
{
    AccountTender tender;
    tender.titleKey = QStringLiteral("payment.houseAccount");
    tender.dismissible = false;
    tender.notFound = QStringLiteral("Not a house account, please verify the information is correct.");
    tender.noFunds = QStringLiteral("Insufficient funds, please pay off balance or try a different payment method.");
    tender.paymentName = QStringLiteral("house account");
    tender.lookup = [](QString term) -> QCoro::Task<AccountTender::Found> {
        CloudService cloud;
        auto looking = cloud.lookUpHouseAccount(term);
        const CloudService::HouseAccountLookup found =
            co_await looking;  // unguarded: not a member; a lambda without captures
        // Passes the failure flag on, so the shared flow can tell a lookup that did not work from
        // a customer without a house account.
        if (!found.account) co_return AccountTender::Found{std::nullopt, found.failed};
        co_return AccountTender::Found{AccountTender::Account{
            found.account->customerId, Cents::fromAmount(found.account->currentAvailableCredit)}};
    };
    tender.previous = [](const Order& order, const QString& id) { return order.getHouseAccountPayment(id); };
    tender.pay = [](TakingOrder* orders, QString id, double amount) { return orders->payHouseAccount(id, amount); };
    return _doAccountPayment(std::move(tender), cents);
}

QCoro::Task<bool> PaymentPageRight::_doCitconPayment(qint64 cents)
{
    auto* orders = container().notifier(takingOrderProvider).get();
    auto paying = orders->payCitcon(toAmount(cents));
    co_await guarded(paying);
    co_return true;
}

// Follows the order's bar tab reference to the stored transaction, whose two reference numbers the
// capture needs. An order without a reference, or a reference that finds nothing, ends here
// without charging.
QCoro::Task<bool> PaymentPageRight::_doPreAuthCapture(Order order, qint64 cents)
{
    if (!order.barTabAuthRef || order.barTabAuthRef->isEmpty()) co_return false;
    auto* transactions = container().notifier(transactionServiceProvider).get();
    auto looking = transactions->getTransaction(*order.barTabAuthRef);
    const std::optional<CcTransactionResponse> found = co_await guarded(looking);
    if (!found) co_return false;
    auto capturing =
        _doAuthPayment(std::move(order), found->posReferenceNumber, found->refNum.value_or(QString()), cents);
    co_return co_await guarded(capturing);
}

QCoro::Task<bool> PaymentPageRight::_doAuthPayment(Order order, QString reference, QString transactionNumber,
                                                   qint64 cents)
{
    // The tip is a share of the entered amount and can't exceed it: with 3.00 entered and 5.00 of
    // tips unpaid, the tip is 300 cents.
    const qint64 tipCents = std::min(cents, Cents::fromAmount(order.getTipsRemaining()));
    // The full entered amount goes in, because captureSurcharge() takes the unpaid tips and
    // gratuity off itself.
    const qint64 surchargeCents =
        Cents::fromAmount(captureSurcharge(container().read(storeSnapshotProvider), order, toAmount(cents)));
    holdPaymentBusy();
    auto looking = CreditCardApi().getTransaction(reference);
    const std::optional<CcTransactionResponse> recorded = co_await guarded(looking);
    BarTab::Capture capture;
    capture.reference = reference;
    capture.transactionNumber = transactionNumber;
    // The record supplies the terminal's type and address. When it is missing both stay empty and
    // the capture goes on.
    capture.terminalType = recorded ? recorded->creditTerminalType.value_or(QString()) : QString();
    capture.terminalAddress = recorded ? recorded->terminalIP.value_or(QString()) : QString();
    // The surcharge comes on top of the entered amount, while the tip is already inside it. 5000
    // cents with a surcharge of 150 is captured as 5150.
    capture.finalCents = cents + surchargeCents;
    capture.tipCents = tipCents;
    capture.surchargeCents = surchargeCents;

    auto orders = container().notifier(takingOrderProvider);
    // The ledger gives the capture its three ways back to this side: recording the payment on the
    // order, reloading the held order, and asking staff about an earlier capture whose outcome is
    // unknown.
    BarTab::Ledger ledger;
    ledger.record = [orders](QString number, double finalAmount, double fees) -> QCoro::Task<std::optional<Order>> {
        auto paying = orders->paySavedCC(std::move(number), finalAmount, fees);
        const OrderPtr paid = co_await paying;  // unguarded: not a member; the held order's notifier outlives the page
        if (!paid) co_return std::nullopt;
        co_return *paid;
    };
    ledger.reload = [] { return outcomecheck::reloadHeldOrder(); };
    QPointer<PaymentPageRight> self(this);
    // Works through a QPointer because it can be called, or be waiting for its dialog, when the
    // panel is destroyed. A missing panel or a closed dialog returns an empty answer, which is
    // distinct from both choices.
    ledger.askStaff = [self](CardJournal::Entry entry) -> QCoro::Task<std::optional<bool>> {
        if (!self) co_return std::nullopt;
        // The loading mask has to go while staff answer. It is taken up again after a choice, as
        // the capture is still in progress.
        self->releasePaymentBusy();
        TwoChoiceDialog::Options options;
        options.title = self->text(QStringLiteral("barArea.captureUnknownTitle"));
        options.message = self->text(QStringLiteral("barArea.captureUnknown"))
                              .replace(QStringLiteral("{amount}"), money(entry.amountCents + entry.tipCents))
                              .replace(QStringLiteral("{ref}"), entry.reference);
        options.first = self->text(QStringLiteral("barArea.captureWentThrough"));
        options.second = self->text(QStringLiteral("barArea.captureSendAgain"));
        auto* dialog = new TwoChoiceDialog(self->context(), options);
        auto showing = dialog->ask();
        const std::optional<int> choice = co_await showing;  // unguarded: through a pointer; checked below (self)
        if (!self || !choice) co_return std::nullopt;
        self->holdPaymentBusy();
        co_return *choice == 1;
    };
    auto capturing = BarTab::capture(CardJournal::shared(), order.id, capture, std::move(ledger));
    const BarTab::Outcome outcome = co_await guarded(capturing);
    releasePaymentBusy();
    // Only Done goes on below the switch. Busy ends quietly, and the other results show an alert
    // and report the capture as not completed.
    switch (outcome.result) {
        case BarTab::Result::Done:
            break;
        case BarTab::Result::NotRecorded:
            FailedAlert::show(context(), text(QStringLiteral("barArea.captureKept")));
            co_return false;
        case BarTab::Result::Unknown:
            FailedAlert::show(context(),
                              outcome.message.isEmpty() ? PaymentResult::kOutcomeUnknownText : outcome.message);
            co_return false;
        case BarTab::Result::Busy:
            co_return false;
        default:
            FailedAlert::show(context(), outcome.message.isEmpty() ? QStringLiteral("Unknown Error") : outcome.message);
            co_return false;
    }
    // The authorization is cleared only while the order still has something to pay. A paid order
    // goes on to _finalizePayment(), which completes it.
    if (outcome.order && !orderPaid(*outcome.order)) {
        auto clearing = orders->clearAuth();
        co_await guarded(clearing);
    }
    co_return true;
}

// ---- card reader retries ----

void PaymentPageRight::onRetryPending(bool pending)
{
    // Resetting the flag also reaches this slot, with false, and must not count as another retry.
    if (!pending) return;
    // With a limit of 3, three automatic runs are scheduled and the fourth signal ends in the
    // alert. The counter goes back to 0 there, so the cashier's next tap has the full number of
    // retries again.
    if (m_readerRetries >= kMaxReaderRetries) {
        // The reader stayed unready: stop, take the progress away and tell the cashier.
        m_readerRetries = 0;
        m_cardTender->setRetryMagTekPending(false);
        container().notifier(overlayProvider)->clear();
        FailedAlert::show(context(), text(QStringLiteral("pos.paymentPage.cardReaderNotReady")));
        return;
    }
    ++m_readerRetries;
    Debouncer::run(kRetryTag, s_retryDelayMs, this, [this] {
        // Cleared first, so a new run that finds the reader unready again is heard.
        m_cardTender->setRetryMagTekPending(false);
        // Starts a complete card run, including the permission check. The amount is read from the
        // field again, which the unpaid run before it left as entered.
        startRun(3);
    });
}

// ---- dialogs and the loading indicator ----

void PaymentPageRight::holdPaymentBusy()
{
    // The hold is kept in m_busy, a single slot for the whole panel. Calls are not counted, so one
    // release answers for them.
    LoadingRequest request;
    request.message = text(QStringLiteral("pleaseWait"));
    request.mask = LoadingMask::Black;
    m_busy = overlays().holdBusy(request);
}

void PaymentPageRight::releasePaymentBusy()
{
    // Also reached when nothing is held, for example after a flow that has released already or a
    // run that stopped at a zero amount.
    m_busy.release();
}
