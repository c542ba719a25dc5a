/*
 * Shows the order's total first and adds the cash and card choices from a short timer, once the
 * discount or surcharge has been worked out. showChoices() reads those amounts from the shared
 * notifier, so the calculation has to run before it. Card leads on to "/cc-payment"; cash is
 * settled here by a coroutine that ends in a card over the page or in a toast. Amounts come from
 * the order copied at construction, while the cash payment reads the current order again.
 */
#include "ui/general/tablet_order/pages/payment_page/tablet_order_payment_page.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>

#include "extensions/cents.h"
#include "local_storage/local_storage.h"
#include "models/orvo/data/data.h"
#include "platform/usage_analytics.h"
#include "providers/event_clock.h"
#include "providers/payment_adjustments.h"
#include "services/orvo/order_service.h"
#include "services/orvo/payment_service.h"
#include "services/orvo/store_snapshot_provider.h"
#include "ui/general/tablet_order/widgets/checkout/payment_dialogs.h"
#include "ui/kit/debounce.h"
#include "ui/kit/palette.h"
#include "ui/kit/scale.h"
#include "ui/kit/style.h"
#include "ui/kit/theme.h"
#include "ui/kit/ui_clock.h"
#include "ui/shared_widgets/buttons.h"
#include "ui/shared_widgets/report_toast.h"
#include "ui/shell/overlay_host.h"
#include "ui/shell/router.h"
#include "utils/assets.h"
#include "utils/log_service.h"
#include "utils/math_utils.h"

namespace {

// A round choice: an image over its amount, the caption under the circle.
class PaymentChoice : public QWidget {
public:
    PaymentChoice(std::function<void()> onTap, bool dimmed, QWidget* parent)
        : QWidget(parent), m_onTap(std::move(onTap)), m_dimmed(dimmed)
    {
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QColor fill = m_dimmed ? kit::grey500 : kit::white;
        // A dimmed circle is half transparent, so the page behind shows through the grey.
        if (m_dimmed) fill.setAlphaF(0.5);
        p.setPen(QPen(kit::grey300, qMax(1.0, kit::rf(3))));
        p.setBrush(fill);
        // The pen straddles the outline, so the inset leaves room for its outer half inside the
        // widget.
        p.drawEllipse(QRectF(rect()).adjusted(3, 3, -3, -3));
    }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        // A release counts as a tap anywhere in the square around the circle; sliding off before
        // letting go drops it. Being dimmed does not block it, so a refusal has to come from the
        // callback.
        if (rect().contains(event->position().toPoint()) && m_onTap) m_onTap();
    }

private:
    std::function<void()> m_onTap;
    bool m_dimmed;
};

// Gives the fewest digits that read back as the same double, so 12.50 becomes "12.5".
QString shortestNumber(double value)
{
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

}  // namespace

TabletOrderPaymentPage::~TabletOrderPaymentPage()
{
    // Stops the adjustment if the page goes before the 10 ms are up; the callback checks its
    // QPointer as well.
    if (m_adjusting) m_adjusting->cancel();
}

TabletOrderPaymentPage::TabletOrderPaymentPage(const PageContext& context) : Page(context)
{
    setObjectName(QStringLiteral("TabletOrderPaymentPage"));
    setKind(this, "page");
    m_order = container().read(orderServiceProvider);
    run(FirebaseAnalyticsUtils::logScreenView(QStringLiteral("PaymentPage")));

    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(w(60), h(120), w(60), h(60));
    m_column->setSpacing(0);
    m_total = tablet_payment::centredText(this, QStringLiteral("TabletOrderPaymentTotal"), 64, QFont::Bold);
    m_column->addWidget(m_total);
    m_column->addStretch(1);

    auto* bottom = new QHBoxLayout;
    m_cancel = new Button(tablet_payment::footerLook(
                              true,
                              [this] {
                                  LogService::info(QStringLiteral("cancel payment page, go back to view order page"));
                                  router().pop();
                              }),
                          this);
    m_cancel->setObjectName(QStringLiteral("TabletOrderPaymentCancel"));
    bottom->addWidget(m_cancel);
    bottom->addStretch(1);
    m_column->addLayout(bottom);

    // The discount or surcharge is worked out once per page, just after it is first drawn.
    QPointer<TabletOrderPaymentPage> self(this);
    m_adjusting = uiClock()->start("paymentPageAdjustment", 10, false, [self] {
        if (!self) return;
        auto* page = self.data();
        // Must come before showChoices(), which reads the discount and surcharge from this same
        // notifier. The response itself is only used for the box inserted below.
        const SurchargeDiscountResponse response =
            page->container().notifier(surchargeDiscountNotifierProvider)->discountOrCharge(page->m_order);
        page->showChoices();
        // m_adjustment holds its default of 2 until showChoices() reads the store's setting, so
        // this test cannot move above that call.
        if (page->m_adjustment != 2) {
            // Under the title, a short gap above it.
            page->m_column->insertSpacing(3, h(24));
            // showChoices() leaves total, gap, title, gap and choices at positions 0 to 4. With
            // the new gap at 3 and this box at 4, the older gap and the choices move to 5 and 6,
            // so the box sits between title and choices.
            page->m_column->insertWidget(4, new PaymentPageDiscountCharge(response, page));
        }
    });
}

void TabletOrderPaymentPage::showChoices()
{
    const auto data = storeDataOf(container());
    // 2 stands for no adjustment, and is also taken when the store data or its tips setting is
    // missing. It leaves both amounts empty, adds no discount or surcharge box and widens the gap
    // above the choices from 80 to 120.
    m_adjustment = data && data->tipsSetting ? data->tipsSetting->paymentAdjustmentType : 2;
    m_cashDimmed = !(data && data->selfOrderSetting && data->selfOrderSetting->acceptCashPmt.value_or(false));
    m_cardDimmed = !LocalStorage::acceptCreditCardPayment();

    m_title = tablet_payment::centredText(this, QStringLiteral("TabletOrderPaymentTitle"), 44);
    // The column holds the total at 0, then the stretch and the footer. Inserting at 1 to 4 in
    // ascending order puts the new parts under the total and pushes the stretch and footer down,
    // so these positions depend on that order.
    m_column->insertSpacing(1, h(60));
    m_column->insertWidget(2, m_title);

    m_choices = new QWidget(this);
    auto* row = new QHBoxLayout(m_choices);
    row->setSpacing(w(160));
    row->addStretch(1);
    row->addWidget(choice("TabletOrderPaymentCash", QStringLiteral("images/cash.png"), m_cashDimmed, &m_cashAmount,
                          &m_cashLabel, [this] { payCash(); }));
    row->addWidget(choice("TabletOrderPaymentCard", QStringLiteral("images/mastercard_PNG18.png"), m_cardDimmed,
                          &m_cardAmount, &m_cardLabel, [this] {
                              // The setting is read again at the tap, not taken from m_cardDimmed,
                              // so a change made while the page is open counts. When cards are off
                              // the tap does nothing.
                              if (LocalStorage::acceptCreditCardPayment()) router().push(QStringLiteral("/cc-payment"));
                          }));
    row->addStretch(1);
    m_column->insertSpacing(3, h(m_adjustment == 2 ? 120 : 80));
    m_column->insertWidget(4, m_choices);

    if (m_adjustment != 2) {
        const SurchargeDiscountAmount amounts = container().read(surchargeDiscountNotifierProvider);
        // Subtracts in cents to avoid floating-point drift: a total of 20.00 with a discount of
        // 0.60 gives 2000 - 60 = 1940, shown as 19.40. This text is set once, whereas the card
        // amount is redrawn on changes.
        m_cashAmount->setText(MathUtils::currencyFormat(
            Cents::toAmount(Cents::fromAmount(m_order.totalAmount) - Cents::fromAmount(amounts.discount))));
        drawCardAmount();
        // The card amount follows the surcharge.
        watch(surchargeDiscountNotifierProvider, [this](const SurchargeDiscountAmount&) { drawCardAmount(); });
    }
    // The title and captions were only just created without text, so they are filled here.
    retranslate();
}

// Builds one choice, the circle with its caption below, and hands the two labels back through
// `amount` and `label` for the caller to fill later. m_choices must exist already, as it is the
// parent.
QWidget* TabletOrderPaymentPage::choice(const char* name, const QString& image, bool dimmed, QLabel** amount,
                                        QLabel** label, std::function<void()> onTap)
{
    auto* box = new QWidget(m_choices);
    auto* column = new QVBoxLayout(box);
    column->setSpacing(h(20));
    auto* circle = new PaymentChoice(std::move(onTap), dimmed, box);
    circle->setObjectName(QLatin1String(name));
    circle->setProperty("dimmed", dimmed);
    circle->setFixedSize(r(420), r(420));
    auto* inner = new QVBoxLayout(circle);
    inner->setAlignment(Qt::AlignCenter);
    auto* picture = new QLabel(circle);
    picture->setAlignment(Qt::AlignCenter);
    picture->setPixmap(QPixmap(assetPath(image)).scaled(r(220), r(180), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    // Picture and amount let the mouse through, so a tap on them lands on the circle that handles
    // it.
    picture->setAttribute(Qt::WA_TransparentForMouseEvents);
    inner->addWidget(picture);
    *amount = tablet_payment::centredText(circle, QLatin1String(name) + QStringLiteral("Amount"), 36, QFont::Bold);
    (*amount)->setAttribute(Qt::WA_TransparentForMouseEvents);
    inner->addWidget(*amount);
    column->addWidget(circle, 0, Qt::AlignHCenter);
    *label = tablet_payment::centredText(box, QLatin1String(name) + QStringLiteral("Label"), 40);
    column->addWidget(*label);
    return box;
}

void TabletOrderPaymentPage::drawCardAmount()
{
    if (!m_cardAmount) return;
    const SurchargeDiscountAmount amounts = container().read(surchargeDiscountNotifierProvider);
    // The surcharge is added to the total, so 20.00 with 0.60 gives 2060 cents, shown as 20.60.
    m_cardAmount->setText(MathUtils::currencyFormat(
        Cents::toAmount(Cents::fromAmount(m_order.totalAmount) + Cents::fromAmount(amounts.surcharge))));
}

// Empty both before the choices exist and when m_adjustment is 2, since the label is then never
// given a text.
QString TabletOrderPaymentPage::cashAmountText() const
{
    return m_cashAmount ? m_cashAmount->text() : QString();
}
QString TabletOrderPaymentPage::cardAmountText() const
{
    return m_cardAmount ? m_cardAmount->text() : QString();
}

void TabletOrderPaymentPage::payCash()
{
    // Whatever `acceptCashPmt` says: the dimmed look only tells the guest.
    Debouncer::run(QStringLiteral("payCash"), 300, this, [this] {
        // Stays set until the coroutine ends, so a second tap during a slow payment does not start
        // another one. Both callbacks below clear it; otherwise cash could not be tried again on
        // this page.
        if (m_paying) return;
        m_paying = true;
        run([this] { return cashPayment(); }, [this] { m_paying = false; },
            [this](const RunFailure&) {
                m_paying = false;
                showFailureToast(overlays(), text(QStringLiteral("kiosk.payment.seeStaff")), ToastPosition::Center);
            });
    });
}

QCoro::Task<> TabletOrderPaymentPage::cashPayment()
{
    const Order order = container().read(orderServiceProvider);
    const auto data = storeDataOf(container());
    // Missing store data, settings or value all count as false.
    const bool directSend = data && data->selfOrderSetting && data->selfOrderSetting->directSendKitchen.value_or(false);
    BusyHold busy = overlays().holdBusy();
    auto paying = container().notifier(paymentServiceProvider)->kioskMakeCashPayment(directSend, order.id);
    bool settled = false;
    try {
        // An exception and a plain false end alike: `settled` stays false and the toast is shown.
        // The coroutine then returns normally, so m_paying is cleared by the completion callback
        // and not by the failure one.
        settled = co_await guarded(paying);
    } catch (const std::exception& e) {
        LogService::info(QStringLiteral("cash payment failed: ") + QString::fromUtf8(e.what()));
    }
    // Released on both outcomes before the toast or the card appears, so neither shows while the
    // page is still held busy.
    busy.release();
    if (!settled) {
        // Nothing was put on hold or sent: a card that says "pay at the counter" would lie.
        showFailureToast(overlays(), text(QStringLiteral("kiosk.payment.seeStaff")), ToastPosition::Center);
        co_return;
    }
    Router* router = &this->router();
    // Read again after the wait, so the card carries the order number as it stands after the
    // payment.
    const Order held = container().read(orderServiceProvider);
    auto* card = new Cash(context(), held.orderNumber, [router] { router->replaceAll(QStringLiteral("/home")); });
    overlays().open(card);
}

void TabletOrderPaymentPage::retranslate()
{
    // The headline is the unadjusted total; discount and surcharge appear only under the choices
    // and in their box.
    m_total->setText(text(QStringLiteral("kiosk.payment.total")) + QStringLiteral(": $") +
                     shortestNumber(m_order.totalAmount));
    m_cancel->setLabel(text(QStringLiteral("kiosk.payment.cancelBtn")));
    // These labels are null until showChoices() has run, and a retranslation may come before that.
    if (m_title) m_title->setText(text(QStringLiteral("kiosk.payment.paymentType")));
    if (m_cashLabel) m_cashLabel->setText(text(QStringLiteral("kiosk.payment.cash")));
    if (m_cardLabel) m_cardLabel->setText(text(QStringLiteral("kiosk.payment.creditCard")));
}
