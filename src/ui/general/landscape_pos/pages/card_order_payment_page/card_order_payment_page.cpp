/*
 * Takes payment for a card order and sees it through to the cloud, the paper and the way back
 * home. A tender tap goes through tapTender() to handlePayment(), which runs one tender at a time,
 * takes over the card order it answers with and, once that is paid, calls complete(). That runs
 * the order's cloud steps, prints, and opens the closing dialog, from which the order is unlocked
 * and the page left. The typed amount is kept in whole cents, and m_cardOrder is replaced by what
 * the services return rather than recalculated here.
 */
#include "ui/general/landscape_pos/pages/card_order_payment_page/card_order_payment_page.h"

#include <algorithm>
#include <cmath>

#include <QDateTime>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QVBoxLayout>

#include "constants/order_status.h"
#include "constants/payment_constants.h"
#include "extensions/cents.h"
#include "extensions/double_extension.h"
#include "models/orvo/data/data.h"
#include "platform/ui_feedback.h"
#include "providers/pos_terminal_settings.h"
#include "providers/shared_state_providers.h"
#include "services/cloud/cloud_service.h"
#include "services/flows/card_order_steps.h"
#include "services/flows/card_order_tender.h"
#include "services/flows/card_sale.h"
#include "services/flows/counter_card.h"
#include "services/flows/order_tender.h"
#include "services/http/client/http_client.h"
#include "services/orvo/credit_card_service.h"
#include "services/orvo/payment_terminal_service.h"
#include "services/orvo/printer_service.h"
#include "services/orvo/staff_service.h"
#include "services/orvo/store_snapshot_provider.h"
#include "services/print_service/print_service.h"
#include "ui/general/landscape_pos/widgets/card_tender.h"
#include "ui/general/landscape_pos/widgets/input/input_dialogs.h"
#include "ui/general/landscape_pos/widgets/overlay_widget.h"
#include "ui/general/landscape_pos/widgets/payment_complete_dialog.h"
#include "ui/general/landscape_pos/widgets/payment_coupon_widget.h"
#include "ui/general/landscape_pos/widgets/payment_input_and_cash_widget.h"
#include "ui/general/landscape_pos/widgets/pos_main_content.h"
#include "ui/general/landscape_pos/widgets/tender_view_parts.h"
#include "ui/general/landscape_pos/widgets/tip_adjust_dialog.h"
#include "ui/kit/style.h"
#include "ui/shared_widgets/buttons.h"
#include "ui/shared_widgets/number_input_popup.h"
#include "ui/shared_widgets/status_alerts.h"
#include "ui/shell/overlay_host.h"
#include "ui/shell/router.h"
#include "utils/date_time.h"
#include "utils/log_service.h"
#include "utils/math_utils.h"
#include "utils/translator.h"

namespace {

using Cents::toAmount;
QString money(double amount)
{
    return MathUtils::currencyFormat(amount);
}

constexpr int kTipsGlyph = 0xF3AF;

}  // namespace

CardPaymentPage::CardPaymentPage(const PageContext& context, const CardPaymentRouteArgs& args)
    : Page(context), m_cardOrder(args.order)
{
    setObjectName(QStringLiteral("CardPaymentPage"));
    // The keypad starts at the open balance, so a tender tapped without typing is offered all that
    // is left to pay.
    m_tenderedCents = Cents::fromAmount(m_cardOrder.balanceAmount);

    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("CardPaymentPageBody"));
    auto* row = new QHBoxLayout(body);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);

    auto* preview = new QWidget(body);
    preview->setObjectName(QStringLiteral("CardOrderPaymentPreview"));
    preview->setFixedWidth(w(300));
    setKind(preview, "cardOrderPreview");
    QFont previewFont = preview->font();
    previewFont.setPixelSize(sp(15));
    preview->setFont(previewFont);
    m_previewLines = new QVBoxLayout(preview);
    m_previewLines->setContentsMargins(w(8), h(8), w(8), h(8));
    row->addWidget(preview);

    auto* side = new QWidget(body);
    side->setObjectName(QStringLiteral("CardPaymentSideBar"));
    auto* sideColumn = new QVBoxLayout(side);
    sideColumn->setContentsMargins(w(8), h(8), w(8), h(8));
    KORIconTextButton::Icon icon;
    icon.width = w(70);
    icon.height = h(70);
    icon.borderRadius = 8;
    icon.iconFontSize = 26;
    icon.textFontSize = 12;
    icon.spacing = 4;
    icon.text = QStringLiteral("Add Tips");
    m_addTips = new KORIconTextButton(
        kTipsGlyph,
        [this] { run([this] { return promptTip(); }, {}, {}, {.what = QStringLiteral("card order tips")}); }, icon,
        side);
    m_addTips->setObjectName(QStringLiteral("CardPaymentAddTips"));
    sideColumn->addWidget(m_addTips);
    sideColumn->addStretch(1);
    row->addWidget(side);

    auto* main = new QWidget(body);
    main->setObjectName(QStringLiteral("CardPaymentMain"));
    auto* mainColumn = new QVBoxLayout(main);
    mainColumn->setContentsMargins(w(16), h(16), w(16), h(16));
    m_stateArea = new QVBoxLayout;
    mainColumn->addLayout(m_stateArea, 1);
    auto* tenders = new QWidget(main);
    tenders->setObjectName(QStringLiteral("CardPaymentTenders"));
    m_tenderRow = new QHBoxLayout(tenders);
    m_tenderRow->setContentsMargins(0, 0, 0, 0);
    m_tenderRow->setSpacing(w(8));
    mainColumn->addWidget(tenders);
    row->addWidget(main, 1);

    PosMainContent::Options frame;
    frame.body = body;
    frame.padding = QMargins(0, h(8), 0, 0);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(new PosMainContent(context, frame, this));

    buildPreview();
    // The tender buttons are the store's payment types.
    watch(storeSnapshotProvider, [this](const StoreSnapshotPtr&) { buildTenders(); });
    buildTenders();
    getPaymentStateView();
}

bool CardPaymentPage::offersTender(int tender)
{
    // A card order is not paid by voucher, certificate, house account or EBT.
    return tender != 2 && tender != 4 && tender != 10 && tender != 12;
}

QString CardPaymentPage::tenderButtonName(const QString& type)
{
    return QStringLiteral("CardPaymentTender-") + QString(type).replace(QLatin1Char(' '), QLatin1Char('-'));
}

QString CardPaymentPage::generateNewTimestamp()
{
    return CardSale::newCardOrderReference();
}

CardOrderTender::For CardPaymentPage::tenderFor() const
{
    return {m_cardOrder.id.value_or(QString()), container().read(uiFeedbackProvider)};
}

std::shared_ptr<CardSale> CardPaymentPage::cardSale() const
{
    return cardSaleFor(container(), m_cardOrder.id.value_or(QString()), true);
}

QString CardPaymentPage::terminalReference() const
{
    return cardSale()->reference();
}

// Works out which papers a finished order gets. With automatic receipts on and card lines in them,
// the slips are left out, as the receipt already holds those lines. Both can print: receipts on,
// card lines off and an action of 1 give a receipt and slips.
CardPaymentPage::PrintPlan CardPaymentPage::printPlan(const PrinterSetting& setting)
{
    PrintPlan plan;
    plan.salesReceipt = setting.autoSalesReceipt;
    // Action 3 prints no card slip; the sales receipt carries the card lines only with both on.
    plan.cardSlips = (!setting.autoSalesReceipt || !setting.ccInSalesReceipt) && setting.ccReceiptPrintAction < 3;
    return plan;
}

// ---- the screen ----

void CardPaymentPage::buildPreview()
{
    // The rows are rebuilt from nothing, since tips and payments change during the visit. takeAt()
    // hands over the item, which must be deleted apart from its widget; a stretch has no widget,
    // hence the test.
    while (QLayoutItem* item = m_previewLines->takeAt(0)) {
        if (item->widget()) item->widget()->deleteLater();
        delete item;
    }
    auto line = [this](const QString& name, const QString& left, const QString& mid, const QString& right) {
        auto* row = new QWidget;
        row->setObjectName(name);
        auto* layout = new QHBoxLayout(row);
        layout->setContentsMargins(0, h(2), 0, h(2));
        for (const QString& part : {left, mid, right}) {
            auto* label = new QLabel(part, row);
            label->setTextFormat(Qt::PlainText);
            layout->addWidget(label, part == mid ? 1 : 0);
        }
        m_previewLines->addWidget(row);
        return row;
    };
    line(QStringLiteral("CardPreviewHeader"), QStringLiteral("Qty"), QStringLiteral("Number"), QStringLiteral("Price"));
    for (const CardOrderDetail& d : m_cardOrder.detailsList)
        line(QStringLiteral("CardPreviewLine"), QString::number(d.quantity),
             d.displayedCardNumber.isEmpty() ? d.cardNumber : d.displayedCardNumber, money(d.totalAmount));
    m_previewLines->addStretch(1);
    auto total = [&](const QString& name, const QString& title, double amount) {
        return line(name, title, QString(), money(amount));
    };
    total(QStringLiteral("CardPreviewSubtotal"), QStringLiteral("Subtotal"), m_cardOrder.subtotalAmount);
    if (Cents::fromAmount(m_cardOrder.tipsAmount) > 0)
        total(QStringLiteral("CardPreviewTips"), QStringLiteral("Tips"), m_cardOrder.tipsAmount);
    QWidget* totalRow = total(QStringLiteral("CardPreviewTotal"), QStringLiteral("Total"), m_cardOrder.totalAmount);
    QFont big = totalRow->font();
    big.setPixelSize(sp(20));
    big.setWeight(QFont::DemiBold);
    for (QLabel* label : totalRow->findChildren<QLabel*>()) label->setFont(big);
    for (const PaymentDetail& p : m_cardOrder.paymentList)
        total(QStringLiteral("CardPreviewPayment"), p.getPaymentName(), p.paidAmount);
}

// Runs from the constructor and on a change of the store snapshot, so it first clears the old row.
// The stretch at the end has a null widget, on which delete does nothing. Without store data the
// row has no buttons.
void CardPaymentPage::buildTenders()
{
    while (QLayoutItem* item = m_tenderRow->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    QList<PaymentTypeSort> types;
    if (const auto data = storeData()) types = data->paymentTypesBranch;
    std::stable_sort(types.begin(), types.end(), [](const auto& a, const auto& b) { return a.index < b.index; });
    for (const PaymentTypeSort& t : types) {
        if (!offersTender(t.typeID)) continue;
        bool ok = false;
        // The glyph comes as hexadecimal text: "F3AF" becomes 62383. Text that does not parse, an
        // empty one included, gives the card glyph instead.
        const int glyph = t.unicode.toInt(&ok, 16);
        const QString type = t.paymentType();
        const KORIconTextButton::Icon icon =
            tenderview::buttonLook(PaymentConstants::getTranslate(t.typeID), w(140), h(68));
        // The label comes from the type id, but handlePayment() picks its branch by this type
        // text, so the text must be passed on unchanged.
        auto* button = new KORIconTextButton(
            ok ? glyph : KORIconWidget::kCardGlyph, [this, type] { tapTender(type); }, icon);
        button->setObjectName(tenderButtonName(type));
        m_tenderRow->addWidget(button);
    }
    m_tenderRow->addStretch(1);
}

// Swaps the view for the current state, coupon entry or keypad. The keypad is handed its amounts
// when it is built, so a new amount is shown by building a new widget.
void CardPaymentPage::getPaymentStateView()
{
    // deleteLater() matters: a digit tap on the keypad comes back here through the keypad's own
    // callback, so deleting it at once would destroy the widget while its code is still running.
    if (m_stateView) m_stateView->deleteLater();
    if (m_paymentState == kCoupon) {
        m_stateView = new PaymentCouponWidget(context(), [this](CouponPaymentResponse coupon) {
            run([this, coupon] { return handlePayment(kCoupon, coupon); }, {}, {}, {.what = QStringLiteral("coupon")});
        });
    } else {
        PaymentInputAndCashWidget::Callbacks callbacks;
        callbacks.onDigit = [this](int d) { appendToTenderedValue(d); };
        callbacks.onDelete = [this] { popFromTenderedValue(); };
        callbacks.onQuickCash = [this](double amount) {
            // The amount must be set before the tap, as handlePayment() reads m_tenderedCents when
            // it starts.
            setTenderedValue(amount);
            tapTender(kCash);
        };
        callbacks.onPayCash = [this] { tapTender(kCash); };
        m_stateView = new PaymentInputAndCashWidget(m_cardOrder.totalAmount, m_cardOrder.balanceAmount,
                                                    toAmount(m_tenderedCents), callbacks);
    }
    m_stateArea->addWidget(m_stateView, 0, Qt::AlignCenter);
}

void CardPaymentPage::retranslate() {}

void CardPaymentPage::applyTheme(const AppTheme& theme)
{
    if (auto* total = findChild<QWidget*>(QStringLiteral("CardPreviewTotal")))
        for (QLabel* label : total->findChildren<QLabel*>()) setTextColour(label, theme.primary.darker(130));
}

// ---- the tendered amount ----

void CardPaymentPage::setPaymentState(const QString& state)
{
    if (state == m_paymentState) return;
    m_paymentState = state;
    getPaymentStateView();
}

// Replaces the amount and marks it as a suggestion: the next digit overwrites it instead of being
// appended. The coupon view does not show this amount, so it is left standing.
void CardPaymentPage::setTenderedValue(double amount)
{
    m_tenderedCents = Cents::fromAmount(amount);
    m_freshInput = true;
    if (m_paymentState == kCash) getPaymentStateView();
}

// Digits enter from the right as cents. With 12.50 suggested, typing 5, 0, 0 gives 5, 50 and 500
// cents, so 5.00; the first digit drops the suggestion.
void CardPaymentPage::appendToTenderedValue(int digit)
{
    m_tenderedCents = m_freshInput ? digit : m_tenderedCents * 10 + digit;
    m_freshInput = false;
    getPaymentStateView();
}

// Whole-number division drops the last digit: 1250 becomes 125, which is 1.25. The amount then
// counts as typed, so a following 4 makes 1254 instead of starting over.
void CardPaymentPage::popFromTenderedValue()
{
    m_tenderedCents /= 10;
    m_freshInput = false;
    getPaymentStateView();
}

// Takes the order a payment returned, with its balance as the next suggested amount. The last call
// is there for the coupon state, in which setTenderedValue() does not rebuild the view.
void CardPaymentPage::takeCardOrder(const CardOrder& order)
{
    m_cardOrder = order;
    buildPreview();
    setTenderedValue(order.balanceAmount);
    getPaymentStateView();
}

// ---- the tenders ----

void CardPaymentPage::tapTender(const QString& type)
{
    // A tap during a payment is dropped, not queued. handlePayment() tests m_busy again, since the
    // coupon view starts it without passing here.
    if (m_busy) return;
    run([this, type] { return handlePayment(type); }, {}, {}, {.what = QStringLiteral("card order ") + type});
}

// Runs one tender and, where the order is then paid, its completion. An empty answer means there
// is no new order to take over, as after a cancelled dialog, a change of view or a failure. The
// parameters are taken by value because the coroutine outlives the caller's arguments.
QCoro::Task<> CardPaymentPage::handlePayment(QString type, std::optional<CouponPaymentResponse> coupon)
{
    if (m_busy) co_return;
    m_busy = true;
    // Fixed before the first await, so digits typed while a payment runs do not change what it
    // charges.
    const qint64 tendered = m_tenderedCents;
    const qint64 balance = Cents::fromAmount(m_cardOrder.balanceAmount);
    const qint64 tipsLeft = Cents::fromAmount(m_cardOrder.getTipsRemaining());
    const bool alreadyPaid = orderPaid(m_cardOrder);

    std::optional<CardOrder> answer;
    std::exception_ptr error;
    try {
        if (alreadyPaid) {
            // Paid, but its cloud steps did not all go through: this tap runs the rest.
            answer = m_cardOrder;
        } else if (type == kCash) {
            // Cash goes in as typed and is not capped at the balance, since handing over 50.00 for
            // 32.10 is normal; the card order has a change amount, which the closing dialog shows.
            auto paying = CardOrderTender::cash(tenderFor(), toAmount(tendered));
            answer = co_await guarded(paying);
        } else if (type == kCoupon) {
            // From the keypad, the coupon button just opens the coupon view; the payment comes
            // with that view's own callback, which passes a coupon. Tapping the button again there
            // brings no coupon and does nothing.
            if (m_paymentState == kCash) {
                setPaymentState(kCoupon);
            } else if (coupon) {
                auto paying = CardOrderTender::coupon(tenderFor(), *coupon);
                answer = co_await guarded(paying);
                setPaymentState(kCash);
            }
        } else if (m_paymentState == kCoupon) {
            // From the coupon view this tap leads back to the keypad and pays nothing; the tenders
            // below need a second tap.
            setPaymentState(kCash);
        } else if (type == QLatin1String("citcon")) {
            auto paying = CardOrderTender::citcon(tenderFor(), toAmount(tendered));
            answer = co_await guarded(paying);
        } else if (type == QLatin1String("credit")) {
            auto paying = payCredit(tendered);
            answer = co_await guarded(paying);
        } else if (type == QLatin1String("gift card")) {
            // Capped at what is open, so 50.00 typed against 32.10 asks the card for 32.10.
            // Membership and third party accounts follow the same rule.
            auto paying = payGiftCard(std::min(tendered, balance));
            answer = co_await guarded(paying);
        } else if (type == QLatin1String("house comp")) {
            // A comp does not cover tips.
            auto paying = payHouseComp(std::min(tendered, balance - tipsLeft));
            // With 55.00 open, of which 5.00 is tips, the comp takes 50.00 at most and the tips
            // wait for another tender.
            answer = co_await guarded(paying);
        } else if (type == QLatin1String("membership")) {
            auto paying = payMembership(std::min(tendered, balance));
            answer = co_await guarded(paying);
        } else if (type == QLatin1String("third party account")) {
            auto paying = pay3rdParty(std::min(tendered, balance));
            answer = co_await guarded(paying);
        }
    } catch (const OwnerGone&) {
        // The page is gone, so nothing below may touch its members. This handler must stand before
        // the catch-all, which would swallow the exception and go on.
        throw;
    } catch (const OrderTender::Refused&) {
        // The flow told why: the card order's card money is out.
    } catch (...) {
        error = std::current_exception();
    }
    if (error) LogService::error(QStringLiteral("Card order %1 payment failed: %2").arg(type, exceptionText(error)));

    if (answer) {
        showTile(KORIconWidget::kPrinterGlyph, QStringLiteral("pos.paymentPage.printingReceipt"));
        takeCardOrder(*answer);
        // A part payment stops here: 20.00 on 50.00 brings an order with 30.00 open, which becomes
        // the next suggested amount. complete() runs while m_busy is set, so no other tender
        // starts during the cloud steps and the printing.
        if (orderPaid(*answer)) {
            auto completing = complete();
            co_await guarded(completing);
        }
        clearTile();
    }
    m_busy = false;
}

QCoro::Task<std::optional<CardOrder>> CardPaymentPage::payCredit(qint64 tendered)
{
    const bool offline =
        container().read(posTerminalSettingsProvider).paymentSetting.terminalType == QLatin1String("none");
    QPointer<CardPaymentPage> self(this);
    // Shared with the callback, which may still be held once this coroutine is gone; a plain local
    // captured by reference would then dangle. The QPointer covers the page in the same way.
    auto started = std::make_shared<bool>(false);
    auto charging = countercard::chargeCardOrder(context().container, m_cardOrder, tendered, offline, [self, started] {
        *started = true;
        if (self) self->showTile(KORIconWidget::kCardGlyph, QStringLiteral("pos.paymentPage.completePaymentOnDevice"));
    });
    const Charge charged = co_await guarded(charging);
    // Another screen's sale of the card order is out: this tap leaves it alone.
    if (!*started) co_return std::nullopt;
    clearTile();
    // An alert is due for a charge that ran without approval, unless its result is Refused, which
    // is passed over here. An empty message is replaced by a general one, so the cashier does not
    // face a blank alert.
    if (!charged.approval && charged.result != CardSale::Result::Refused)
        FailedAlert::show(context(), charged.message.isEmpty() ? CardTender::kUnknownError : charged.message);
    co_return charged.cardOrder;
}

QCoro::Task<std::optional<CardOrder>> CardPaymentPage::payGiftCard(qint64 amount)
{
    auto asking = ask(
        new NumberInputPopup(context(), QStringLiteral("Enter/Swipe Gift Card"), NumberInputPopup::Kind::Text), false);
    const auto answer = co_await guarded(asking);
    if (!answer || answer->text.isEmpty()) co_return std::nullopt;
    auto paying = CardOrderTender::giftCard(tenderFor(), answer->text, toAmount(amount));
    co_return co_await guarded(paying);
}

QCoro::Task<std::optional<CardOrder>> CardPaymentPage::payHouseComp(qint64 amount)
{
    TextInputDialog::Texts texts;
    texts.title = QStringLiteral("House Comp");
    texts.message = money(toAmount(amount));
    texts.hint = QStringLiteral("Note");
    auto* dialog = new TextInputDialog(context(), texts);
    auto asking = ask(dialog, true);
    const auto answer = co_await guarded(asking);
    if (!answer) co_return std::nullopt;
    auto paying = CardOrderTender::houseComp(tenderFor(), *answer, toAmount(amount));
    co_return co_await guarded(paying);
}

QCoro::Task<std::optional<CardOrder>> CardPaymentPage::pay3rdParty(qint64 amount)
{
    QStringList names;
    // The list is both what is shown and what is sent, so the chosen index reads from it directly.
    // Entries without a name appear, and go out, as N/A. Without store data the list is empty.
    if (const auto data = storeData())
        for (const CustomPaymentType& type : data->paymentTypesCustom)
            names.append(type.name.value_or(QStringLiteral("N/A")));
    auto asking = ask(new SelectionDialog(context(), money(toAmount(amount)), names), false);
    const auto answer = co_await guarded(asking);
    if (!answer) co_return std::nullopt;
    const int chosen = *answer;
    if (chosen < 0 || chosen >= names.size()) co_return std::nullopt;
    auto paying = CardOrderTender::thirdParty(tenderFor(), names[chosen], toAmount(amount));
    co_return co_await guarded(paying);
}

QCoro::Task<std::optional<CardOrder>> CardPaymentPage::payMembership(qint64 amount)
{
    auto asking = showMembershipDialog(amount);
    const std::optional<QString> customer = co_await guarded(asking);
    if (!customer) co_return std::nullopt;
    auto paying = CardOrderTender::membership(tenderFor(), staffId(), *customer, toAmount(amount));
    co_return co_await guarded(paying);
}

// Asks for a code and answers the customer's id when the tender may go on. An empty answer stands
// for a cancelled dialog, no membership or no credit, the last two with a notice.
QCoro::Task<std::optional<QString>> CardPaymentPage::showMembershipDialog(qint64 amount)
{
    TextInputDialog::Texts texts;
    texts.title = QStringLiteral("Membership");
    texts.message = QStringLiteral("Scan, swipe or enter account/phone #");
    auto asking = ask(new TextInputDialog(context(), texts), true);
    const auto answer = co_await guarded(asking);
    if (!answer) co_return std::nullopt;
    CloudService cloud(container().read(uiFeedbackProvider));
    auto looking = cloud.getLoyaltyMember(*answer);
    const std::optional<Customer> member = co_await guarded(looking);
    if (!member || !member->customerMembership) {
        InfoAlert::show(context(), QStringLiteral("Not a member, please verify the information is correct."));
        co_return std::nullopt;
    }
    const qint64 prepaid = Cents::fromAmount(member->customerMembership->prepaidAmt);
    if (prepaid <= 0) {
        InfoAlert::show(
            context(),
            QStringLiteral("Insufficient funds, please reload additional credit or try a different payment method."));
        co_return std::nullopt;
    }
    // Too little credit does not stop the tender: with 8.00 left against 20.00, the notice names
    // 8.00 and the id is still returned.
    if (prepaid < amount)
        InfoAlert::show(context(), QStringLiteral("Insufficient funds, Remaining balance of ") +
                                       money(toAmount(prepaid)) + QStringLiteral(" is Paid."));
    co_return member->id.value_or(QString());
}

// 0 stands for nobody signed in, or a staff record without an id.
int CardPaymentPage::staffId() const
{
    const std::optional<Staff> staff = container().notifier(staffServiceProvider)->currentStaff();
    return staff && staff->id ? *staff->id : 0;
}

// ---- completion ----

QCoro::Task<bool> CardPaymentPage::ProcessCardCharges()
{
    QPointer<CardPaymentPage> self(this);
    // The steps go on once the page went; only their message needs it.
    auto running = CardOrderSteps::run(m_cardOrder, storeLookups(), staffId(), container().read(uiFeedbackProvider));
    const CardOrderSteps::Result result =
        co_await running;  // unguarded: through a pointer; the steps end once the page went, `self` guards what follows
    if (result.done()) co_return true;
    if (self) {
        clearTile();
        // An unknown outcome has its own message. A plain failure asks for another tap, which
        // finds the order already paid in handlePayment() and runs the remaining steps without
        // charging again.
        if (result.outcome == MoneyPosting::Outcome::NotKnown)
            FailedAlert::show(context(), MoneyPosting::notKnownMessage(result.posting));
        else
            FailedAlert::show(context(), QStringLiteral("Sending %1 to the cloud failed. Tap a payment to try again.")
                                             .arg(QString::fromLatin1(CardOrderSteps::stepName(result.stoppedAt))));
    }
    co_return false;
}

// The cloud steps come first, so no receipt is printed for an order they did not finish. If they
// stop, the page stays open and a later tap can come back here through handlePayment().
QCoro::Task<> CardPaymentPage::complete()
{
    auto processing = ProcessCardCharges();
    const bool issued = co_await guarded(processing);
    if (!issued) co_return;

    const auto data = storeData();
    const PrinterSetting setting = data && data->printerSetting ? *data->printerSetting : PrinterSetting{};
    const PrintPlan plan = printPlan(setting);
    const CardOrder order = m_cardOrder;
    std::exception_ptr error;
    try {
        if (plan.salesReceipt) {
            auto fetching = CardOrderService::getOrder();
            // Fetched again so the receipt shows the order as it stands after the cloud steps.
            // Without an answer the receipt is left out, and the card slips still get their turn.
            const std::optional<CardOrder> current = co_await guarded(fetching);
            if (current) {
                auto printing = PrintService::printCardOrder(*current, current->hasCashPayment(), true, true);
                co_await guarded(printing);
            }
        }
        if (plan.cardSlips) {
            auto loading = CreditCardService::getCardOrderCreditCardTransactions(order.id.value_or(QString()));
            const QList<CcTransactionResponse> transactions = co_await guarded(loading);
            for (const CcTransactionResponse& t : transactions) {
                auto printing = PrinterService::printCreditCardTransaction(t, false, false, order.subtotalAmount);
                co_await guarded(printing);
            }
        }
    } catch (const OwnerGone&) {
        throw;
    } catch (...) {
        error = std::current_exception();
    }
    // The sale stands whatever happens to its paper.
    if (error) LogService::error(QStringLiteral("Card order receipt not printed: ") + exceptionText(error));
    // Started as a task of its own and not awaited, so complete() returns and handlePayment() can
    // clear the tile and m_busy while the dialog is still open.
    run([this] { return showPaymentCompleteDialog(); }, {}, {}, {.what = QStringLiteral("card order complete")});
}

QCoro::Task<> CardPaymentPage::showPaymentCompleteDialog()
{
    PaymentCompleteDialog::Inputs inputs;
    inputs.total = m_cardOrder.totalAmount;
    inputs.paid = m_cardOrder.paidAmount;
    inputs.paymentType = m_cardOrder.getPaymentString();
    inputs.change = m_cardOrder.changeAmount;
    auto asking = PaymentCompleteDialog::ask(context(), inputs);
    const std::optional<PaymentCompleteDialogSelection> choice = co_await guarded(asking);
    // A dialog closed without a choice ends here: neither the unlock nor the way home below runs.
    if (!choice) co_return;
    if (*choice == PaymentCompleteDialogSelection::PRINT) {
        auto fetching = CardOrderService::getOrder();
        const std::optional<CardOrder> current = co_await guarded(fetching);
        if (current) detachTask(PrintService::printCardOrder(*current, false, false, true), "card order receipt");
    }
    {
        // Started untied from the page: the unlock must reach the server as the page goes.
        const AsyncOwner::Scope untied(AsyncOwner::Tie{});
        // The lambda must stay without captures: its closure is a temporary that is gone at the
        // end of this statement, while the coroutine may run on and would read captures from freed
        // storage.
        detachTask(
            []() -> QCoro::Task<> {
                auto unlocking = CardOrderService::unlockOrder();
                co_await unlocking;  // unguarded: not a member; a lambda without captures
            }(),
            "card order unlock");
    }
    // Comes last because it takes the page down; work that must outlive the page has to be started
    // before it.
    router().replaceAll(QStringLiteral("/"));
}

QCoro::Task<> CardPaymentPage::promptTip()
{
    TipAdjustDialog::Options options;
    options.title = Translator::tr(QStringLiteral("updateTips"));
    // The tip is based on the subtotal, so tips already in the total are not counted into the next
    // one.
    options.baseAmount = m_cardOrder.subtotalAmount;
    auto asking = TipAdjustDialog::ask(context(), options, true);
    const std::optional<TipAdjustDialogResult> tip = co_await guarded(asking);
    if (!tip) co_return;
    // The tip is set through the service and the order read back, so total and balance are not
    // added up here. The fetched balance then replaces any typed amount.
    auto setting = CardOrderService::setCardOrderTips(tip->amount);
    const bool ok = co_await guarded(setting);
    if (!ok) co_return;
    auto fetching = CardOrderService::getOrder();
    const std::optional<CardOrder> current = co_await guarded(fetching);
    if (!current) co_return;
    m_cardOrder = *current;
    buildPreview();
    setTenderedValue(current->balanceAmount);
}

// ---- helpers ----

void CardPaymentPage::showTile(int glyph, const QString& key)
{
    // The tile is held by overlayProvider and not by this page, so it does not go with the page's
    // widgets; whoever shows one must see that clearTile() follows.
    container().notifier(overlayProvider)->setState(KORIconWidget::request(glyph, Translator::tr(key)));
}

void CardPaymentPage::clearTile()
{
    container().notifier(overlayProvider)->clear();
}
