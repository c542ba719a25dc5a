/*
 * Lets the guest choose a tip and then charges the order to a card. The tip lives in m_tip, with
 * m_custom telling a typed amount from a suggested one; after construction both change through
 * setTip, which redraws the boxes and the total. pay() sends that tip to the terminal and ends in
 * the signature page, the next checkout step, an alert for another try or the staff dialog.
 * m_paying is shared by Pay and Cancel so that neither runs over the other. Changes to the order
 * rebuild the suggestions while the page is open.
 */
#include "ui/general/tablet_order/pages/credit_card_page/tablet_order_credit_card_page.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>

#include "constants/order_status.h"
#include "extensions/cents.h"
#include "models/orvo/data/data.h"
#include "platform/crash_report.h"
#include "platform/usage_analytics.h"
#include "providers/device_setting_service.h"
#include "providers/self_order_window.h"
#include "services/orvo/lock_service.h"
#include "services/orvo/order_service.h"
#include "services/orvo/payment_service.h"
#include "services/orvo/printer_service.h"
#include "services/orvo/store_snapshot_provider.h"
#include "ui/general/tablet_order/widgets/checkout/payment_dialogs.h"
#include "ui/general/tablet_order/widgets/header/tablet_header.h"
#include "ui/general/tablet_order/widgets/tablet_order_routes.h"
#include "ui/kit/debounce.h"
#include "ui/kit/palette.h"
#include "ui/kit/scale.h"
#include "ui/kit/style.h"
#include "ui/kit/theme.h"
#include "ui/shared_widgets/buttons.h"
#include "ui/shared_widgets/card_swipe_alert.h"
#include "ui/shared_widgets/input/field_keyboard.h"
#include "ui/shared_widgets/status_alerts.h"
#include "ui/shell/overlay_host.h"
#include "ui/shell/router.h"
#include "utils/log_service.h"
#include "utils/math_utils.h"

namespace {

QString usMoney(double amount)
{
    return MathUtils::currencyFormat(amount);
}

}  // namespace

// ---- CreditCardPageContentTipSelection ----

CreditCardPageContentTipSelection::CreditCardPageContentTipSelection(TipSelection selection, QWidget* parent)
    : QAbstractButton(parent), m_selection(std::move(selection))
{
    setObjectName(QStringLiteral("CreditCardTip-") + QString::number(m_selection.index));
    setCursor(Qt::PointingHandCursor);
}

void CreditCardPageContentTipSelection::setChosen(bool chosen)
{
    // drawChoices calls this on each box at every redraw; the early return limits repainting to
    // the boxes that changed.
    if (m_chosen == chosen) return;
    m_chosen = chosen;
    update();
}

QSize CreditCardPageContentTipSelection::sizeHint() const
{
    return {kit::w(300), kit::h(200)};
}

void CreditCardPageContentTipSelection::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(m_chosen ? currentTheme().primary : kit::grey200);
    // The inset of one pixel keeps the smoothed edge inside the widget.
    p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), kit::r(16), kit::r(16));
    const QColor ink = m_chosen ? kit::white : kit::grey700;
    p.setPen(ink);
    QFont big = font();
    big.setPixelSize(kit::sp(48));
    big.setBold(true);
    QFont small = font();
    small.setPixelSize(kit::sp(34));
    // A suggestion with a percentage gets two lines, and one without shows its amount alone in the
    // middle. The percentage has no decimals, so 17.6 reads 18%.
    if (m_selection.percentage) {
        p.setFont(big);
        // The two text areas meet around the middle: at an unscaled height of 200 the upper one
        // ends at 110 and the lower one starts at 116.
        p.drawText(QRect(0, 0, width(), height() / 2 + kit::h(10)), Qt::AlignHCenter | Qt::AlignBottom,
                   QString::number(*m_selection.percentage, 'f', 0) + QStringLiteral("%"));
        p.setFont(small);
        p.drawText(QRect(0, height() / 2 + kit::h(16), width(), height() / 2), Qt::AlignHCenter | Qt::AlignTop,
                   usMoney(m_selection.amount));
    } else {
        p.setFont(big);
        p.drawText(rect(), Qt::AlignCenter, usMoney(m_selection.amount));
    }
}

// ---- TabletOrderCreditCardPage ----

TabletOrderCreditCardPage::TabletOrderCreditCardPage(const PageContext& context) : Page(context)
{
    setObjectName(QStringLiteral("TabletOrderCreditCardPage"));
    setKind(this, "page");
    run(FirebaseAnalyticsUtils::logScreenView(QStringLiteral("CreditCardPage")));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new SecondarySimpleHeader(QStringLiteral("Select Tip"), this));

    auto* body = new QVBoxLayout;
    body->setContentsMargins(w(120), h(80), w(120), h(40));
    body->setSpacing(h(40));
    m_total = tablet_payment::centredText(this, QStringLiteral("CreditCardPageTotal"), 60, QFont::Bold);
    body->addWidget(m_total);
    m_tipTitle = tablet_payment::centredText(this, QStringLiteral("CreditCardPageTipTitle"), 40);
    body->addWidget(m_tipTitle);
    m_tipRow = new QWidget(this);
    // Holds the row's place when there are no boxes, so the field and button below do not move up.
    m_tipRow->setMinimumHeight(h(200));
    m_tipLayout = new QHBoxLayout(m_tipRow);
    m_tipLayout->setContentsMargins(0, 0, 0, 0);
    m_tipLayout->setSpacing(w(40));
    body->addWidget(m_tipRow);

    m_customField = new QLineEdit(this);
    m_customField->setObjectName(QStringLiteral("CreditCardPageCustomTip"));
    m_customField->setPlaceholderText(QStringLiteral("Custom"));
    m_customField->setAlignment(Qt::AlignCenter);
    m_customField->setInputMethodHints(Qt::ImhDigitsOnly);
    // Only a touch brings the keyboard up, not focus handed back when a dialog closes.
    m_customField->setFocusPolicy(Qt::ClickFocus);
    m_customField->setFixedSize(w(600), h(110));
    setKind(m_customField, "customTipField");
    setTextSize(m_customField, 40);
    // textEdited fires for the user's typing but not for setText or clear, so customEdited can
    // rewrite the field without calling itself.
    connect(m_customField, &QLineEdit::textEdited, this, [this](const QString& typed) { customEdited(typed); });
    body->addWidget(m_customField, 0, Qt::AlignHCenter);

    SimpleButtonOptions noTipLook;
    noTipLook.fontSize = 40;
    noTipLook.foregroundColor = currentTheme().primary;
    // No Tip stores a present zero, which pay() sends as 0 cents; an untouched page without a
    // default suggestion sends no tip value at all.
    m_noTip = new SimpleButton(
        QStringLiteral("No Tip"), [this] { setTip(0.0, false); }, noTipLook, this);
    m_noTip->setObjectName(QStringLiteral("CreditCardPageNoTip"));
    body->addWidget(m_noTip, 0, Qt::AlignHCenter);
    body->addStretch(1);
    column->addLayout(body, 1);

    m_footer = new QWidget(this);
    m_footer->setObjectName(QStringLiteral("CreditCardPageFooter"));
    auto* footer = new QHBoxLayout(m_footer);
    footer->setContentsMargins(w(60), h(20), w(60), h(50));
    m_cancel = new Button(tablet_payment::footerLook(true, [this] { cancel(); }), m_footer);
    m_cancel->setObjectName(QStringLiteral("CreditCardPageCancel"));
    footer->addWidget(m_cancel);
    footer->addStretch(1);
    m_pay =
        new Button(tablet_payment::footerLook(false,
                                              [this] {
                                                  Debouncer::run(QStringLiteral("payCreditCard"), 300, this, [this] {
                                                      // Tested when the debounced call runs, not at the
                                                      // tap, so a payment or a cancel begun in between
                                                      // still blocks it.
                                                      if (m_paying) return;
                                                      m_paying = true;
                                                      // Both callbacks clear the flag; if the failure path
                                                      // kept it, Pay and Cancel would stay dead.
                                                      run([this] { return pay(); }, [this] { m_paying = false; },
                                                          [this](const RunFailure&) { m_paying = false; });
                                                  });
                                              }),
                   m_footer);
    m_pay->setObjectName(QStringLiteral("CreditCardPagePay"));
    footer->addWidget(m_pay);
    column->addWidget(m_footer);

    // The footer makes way for the on-screen keyboard while the custom tip is typed.
    FieldKeyboard::hideWhileShown(m_footer);

    // Must come before the search for the default, because it fills m_suggestions. It draws the
    // boxes while m_tip is still empty, which is why drawChoices runs again at the end.
    rebuildTips();
    for (const TipSelection& s : m_suggestions)
        if (s.isDefault) {
            m_tip = s.amount;
            break;
        }
    // rebuildTips returns early when the suggestions are unchanged, so the total is drawn
    // separately here.
    watch(orderServiceProvider, [this](const Order&) {
        rebuildTips();
        drawTotal();
    });
    watch(surchargeDiscountNotifierProvider, [this](const SurchargeDiscountAmount&) { drawTotal(); });
    drawChoices();
}

void TabletOrderCreditCardPage::rebuildTips()
{
    const Order order = container().read(orderServiceProvider);
    const QList<TipSelection> next = TipSelect::getTipsSuggestion(order.orderType, order.subtotalAmount);
    // With no suggestions m_boxes stays empty, so the code goes on and still reaches the line that
    // hides the title.
    if (next == m_suggestions && !m_boxes.isEmpty()) return;
    m_suggestions = next;
    qDeleteAll(m_boxes);
    // Cleared together with the deletes, because drawChoices walks this list and would follow
    // dangling pointers.
    m_boxes.clear();
    while (m_tipLayout->count() > 0) delete m_tipLayout->takeAt(0);
    m_tipTitle->setVisible(!m_suggestions.isEmpty());
    for (const TipSelection& s : m_suggestions) {
        auto* box = new CreditCardPageContentTipSelection(s, m_tipRow);
        // The amount is copied into the handler, since the suggestion it comes from goes away when
        // the list is replaced.
        connect(box, &QAbstractButton::clicked, this, [this, amount = s.amount] { setTip(amount, false); });
        m_tipLayout->addWidget(box);
        m_boxes.append(box);
    }
    drawChoices();
}

QString TabletOrderCreditCardPage::totalText() const
{
    return m_total->text();
}

void TabletOrderCreditCardPage::drawTotal()
{
    m_total->setText(tablet_payment::cardTotalText(container(), m_tip));
}

void TabletOrderCreditCardPage::drawChoices()
{
    // A box is filled when its amount equals the tip in cents, so two suggestions of the same
    // amount both fill. A typed tip fills none, even when it equals a suggestion.
    for (auto* box : m_boxes)
        box->setChosen(!m_custom && m_tip && Cents::fromAmount(*m_tip) == Cents::fromAmount(box->selection().amount));
    drawTotal();
}

void TabletOrderCreditCardPage::setTip(std::optional<double> tip, bool custom)
{
    m_tip = tip;
    // Compares the old m_custom with the new value, so it has to run before the assignment.
    // Choosing a box or No Tip after typing empties the field.
    if (m_custom && !custom) m_customField->clear();
    m_custom = custom;
    drawChoices();
}

// Works on the digits alone, as a cents counter. Typing 5 after "$3.60" gives "$3.605", digits
// 3605 and so "$36.05"; a backspace leaves "$3.6", digits 36 and so "$0.36".
QString TabletOrderCreditCardPage::customTipText(const QString& typed)
{
    QString digits;
    for (const QChar c : typed)
        if (c.isDigit()) digits.append(c);
    while (digits.size() > 1 && digits.startsWith(QLatin1Char('0'))) digits.remove(0, 1);
    // The cap is $9,999,999.99. truncate keeps the front, so a tenth digit typed at the end is
    // dropped.
    if (digits.size() > 9) digits.truncate(9);  // no tip of ten million
    // Text without digits converts to 0, so an emptied field shows "$0.00".
    const qint64 cents = digits.toLongLong();
    const QString sign = typed.trimmed().startsWith(QLatin1Char('-')) ? QStringLiteral("-") : QString();
    return sign + QStringLiteral("$") + QString::number(cents / 100) + QLatin1Char('.') +
           QStringLiteral("%1").arg(cents % 100, 2, 10, QLatin1Char('0'));
}

// Expects the shape customTipText makes, with two decimals: "$3.60" gives 360 cents and 3.6, while
// "$3.6" would be read as 36 cents.
double TabletOrderCreditCardPage::customTipValue(const QString& text)
{
    QString digits;
    for (const QChar c : text)
        if (c.isDigit()) digits.append(c);
    const double value = Cents::toAmount(digits.toLongLong());
    return text.startsWith(QLatin1Char('-')) ? -value : value;
}

void TabletOrderCreditCardPage::customEdited(const QString& typed)
{
    const QString shaped = customTipText(typed);
    // setText puts the cursor at the end, which is what makes the next digit enter at the cents.
    m_customField->setText(shaped);
    const double value = customTipValue(shaped);
    // The sign is tested on the text as well, because "-$0.00" has a value of minus zero, which is
    // not below zero. The earlier tip stays in force meanwhile.
    if (shaped.startsWith(QLatin1Char('-')) || value < 0) return;  // a negative tip changes nothing
    setTip(value, true);
}

QCoro::Task<> TabletOrderCreditCardPage::pay()
{
    // Copied before the sale, so the failure path below names the order the sale was started for.
    const Order order = container().read(orderServiceProvider);
    // The alert can be destroyed while the sale is awaited, hence the QPointer and the test before
    // each close.
    QPointer<CreditCardPageSwipeAlert> swipe = new CreditCardPageSwipeAlert(context());
    overlays().open(swipe);
    Router* router = &this->router();
    // A coroutine may not co_await inside a catch block, so the handler just notes the failure and
    // the cash fallback runs after it.
    bool failed = false;
    QString error;
    try {
        LogService::info(QStringLiteral("paying credit card"));
        overlays().showEmptyOverlay();
        const DeviceSetting device = container().read(deviceSettingServiceProvider);
        // Without a configured terminal a signature is asked for.
        const bool signature = !device.creditCardTerminal || device.creditCardTerminal->requestSignature;
        const selforder::Window cardRoad = selfOrderWindow(container());
        auto paying =
            selforder::charge(cardRoad, m_tip ? std::optional(Cents::fromAmount(*m_tip)) : std::nullopt, signature);
        const selforder::Charge result = co_await guarded(paying);
        // Taken down before the result is looked at. An exception skips this line, which is why
        // the failure path dismisses the overlay too.
        overlays().dismiss();
        // Approval is tested before anything else, so a charged card does not reach the retry or
        // cash branches below.
        if (result.approval) {
            if (swipe) swipe->close();
            if (result.awaitingRecord) {
                router->push(TabletOrderSignatureRoute(m_tip));
                co_return;
            }
            if (result.paid && result.order) {
                auto completing = selforder::complete(cardRoad, *result.order, selforder::tableSideSteps(cardRoad));
                co_await guarded(completing);
                router->push(selforder::tableSideSteps(cardRoad).next);
                co_return;
            }
            // The card was charged: never the cash road. Recorded on an order not yet paid, the
            // total shows what is left; unrecorded, Pay records the same approval again.
            drawTotal();
            overlays().showMessage(text(QStringLiteral("kiosk.creditCard.paymentTaken")), ToastPosition::Center, 6000);
            co_return;
        }
        // A refused sale closes the alert and does not count as a try.
        if (result.result == CardSale::Result::Refused) {
            if (swipe) swipe->close();
            co_return;
        }
        // The terminal's own words are shown for a decline that has some; other failures get the
        // general text.
        const QString message = result.result == CardSale::Result::Declined && !result.message.isEmpty()
                                    ? result.message
                                    : text(QStringLiteral("ccProcessing.somthingWrong"));
        // Starting from 0, the first and second failures show an alert and leave the page open;
        // the third opens the staff dialog. The count is not reset while the page lives.
        if (m_retries < 2) {
            ++m_retries;
            LogService::info(QStringLiteral("Credit card payment retry ") + QString::number(m_retries));
            if (swipe) swipe->close();
            // The alert's callback uses the container and the router instead of the page, which
            // may be gone once replaceAll has run.
            ProviderContainer* c = &container();
            const bool noMoney = result.decline == DeclineKind::InsufficientFunds;
            auto* alert =
                new CreditCardPageErrorAlert(context(), QStringLiteral("warning"), message, [noMoney, router, c] {
                    // For other declines closing the alert changes nothing, and the guest can
                    // press Pay again. For missing funds the order is deleted and the tablet goes
                    // home.
                    if (!noMoney) return;
                    LogService::info(QStringLiteral("no enough money on credit card"));
                    router->replaceAll(QStringLiteral("/home"));
                    runFor(c, c->notifier(orderServiceProvider)
                                  ->deleteOrder(QStringLiteral("No enough money on credit card")));
                });
            overlays().open(alert);
            co_return;
        }
        ++m_retries;
        if (swipe) swipe->close();
        LogService::info(QStringLiteral("Credit card payment exceed retry limit"));
        showChange2Cash();
        co_return;
    } catch (const std::exception& e) {
        failed = true;
        error = QString::fromUtf8(e.what());
    }
    if (!failed) co_return;
    overlays().dismiss();
    FirebaseCrashlyticsUtils::recordError(QStringLiteral("Credit Card Pay Failed - orderId: ") + order.id.left(16));
    LogService::info(QStringLiteral("Credit card payment throw exception"));
    auto holding = container().notifier(paymentServiceProvider)->kioskMakeCashPayment(false, order.id);
    // Has its own handler so that a failure here is logged and the staff dialog still opens.
    try {
        co_await guarded(holding);
    } catch (const std::exception& e) {
        LogService::info(QStringLiteral("cash fallback failed: ") + QString::fromUtf8(e.what()));
    }
    if (swipe) swipe->close();
    LogService::info(QStringLiteral("failed to pay credit card: print cash receipt ") + error);
    showChange2Cash();
}

void TabletOrderCreditCardPage::cancel()
{
    if (m_paying) return;
    // With no money pending there is nothing to settle, so the page closes at once.
    if (!selforder::moneyPending(selfOrderWindow(container()))) {
        router().pop();
        return;
    }
    // Blocks Pay as well as a second Cancel until the settling has ended.
    m_paying = true;
    run([this] { return settleThenLeave(); }, [this] { m_paying = false; },
        [this](const RunFailure&) { m_paying = false; }, {.what = QStringLiteral("table-side card cancel")});
}

QCoro::Task<> TabletOrderCreditCardPage::settleThenLeave()
{
    overlays().showEmptyOverlay();
    const selforder::Window cardRoad = selfOrderWindow(container());
    auto settling = selforder::settle(cardRoad, selforder::tableSideSteps(cardRoad), {});
    const selforder::Money money = co_await guarded(settling);
    overlays().dismiss();
    // Read after the settling, since the order may have changed while it ran.
    const Order order = container().read(orderServiceProvider);
    // An order that turns out to be paid goes forward to the next step instead of back.
    if (orderPaid(order, ClosedCounts::Yes)) {
        router().push(selforder::tableSideSteps(cardRoad).next);
        co_return;
    }
    if (money == selforder::Money::Printed)
        overlays().showMessage(text(QStringLiteral("kiosk.creditCard.paymentTaken")), ToastPosition::Center, 6000);
    router().pop();
}

void TabletOrderCreditCardPage::showChange2Cash()
{
    const Order order = container().read(orderServiceProvider);
    const bool printUnpaid = selforder::printsUnpaidOnFail();
    Router* router = &this->router();
    // The dialog's callbacks can outlive this page, so they hold a guarded container pointer and a
    // copy of the ID, not the page.
    QPointer<ProviderContainer> c(&container());
    const QString id = order.id;
    auto* dialog = new CreditCardPageChange2Cash(
        context(), order.orderNumber, printUnpaid, [c, id] { return tablet_payment::printUnpaid(c, id); },
        [router] { router->replaceAll(QStringLiteral("/home")); });
    // The staff card tells the failure: the client's report of it gives way.
    FailedAlert::toldByDialog(dialog);
    overlays().open(dialog);
}

void TabletOrderCreditCardPage::retranslate()
{
    drawTotal();
    m_tipTitle->setText(text(QStringLiteral("kiosk.creditCard.tipSelection")));
    m_cancel->setLabel(text(QStringLiteral("kiosk.creditCard.cancel")));
    m_pay->setLabel(text(QStringLiteral("kiosk.creditCard.pay")));
}
