/*
 * Offers the ways to pay and carries a cash payment through to its end. The page opens with its
 * tiles hidden; a short timer runs adjust(), which works out the surcharge or discount, sets
 * m_known and shows the tiles, and from then on refresh() also writes the amounts when the order
 * changes. Card and QR taps only push the tip page with the chosen kind. A cash tap starts
 * payCash(), which m_paying keeps from running twice at once. It ends on the cash-complete page or
 * in _cashPaymentFailed(), which sends the order to the counter and shows the hand-off dialog.
 */
#include "ui/general/portrait_kiosk/pages/payment_page/kiosk_payment_page.h"

#include <nlohmann/json.hpp>

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "extensions/cents.h"
#include "models/orvo/data/data.h"
#include "platform/run_for.h"
#include "services/flows/self_order_card.h"
#include "services/orvo/order_service.h"
#include "services/orvo/payment_service.h"
#include "ui/general/portrait_kiosk/widgets/kiosk_ad_strips.h"
#include "ui/general/portrait_kiosk/widgets/kiosk_choice_card.h"
#include "ui/general/portrait_kiosk/widgets/kiosk_look.h"
#include "ui/general/portrait_kiosk/widgets/kiosk_start_over.h"
#include "ui/general/portrait_kiosk/widgets/portrait_kiosk_routes.h"
#include "ui/general/portrait_kiosk/widgets/powered_by_korvessa.h"
#include "ui/kit/guarded.h"
#include "ui/kit/palette.h"
#include "ui/kit/style.h"
#include "ui/kit/theme.h"
#include "ui/kit/ui_clock.h"
#include "ui/shared_widgets/buttons.h"
#include "ui/shared_widgets/status_alerts.h"
#include "ui/shell/overlay_host.h"
#include "ui/shell/router.h"
#include "utils/assets.h"
#include "utils/math_utils.h"

namespace {
constexpr int kGlyphCard = 62383;
constexpr int kGlyphCash = 62382;
}  // namespace

// ---- the counter hand-off ----

KioskCashPaymentFailedDialog::KioskCashPaymentFailedDialog(const PageContext& context,
                                                           std::optional<qint64> sequenceNumber)
    : KioskExclusiveDialog(context)
{
    setObjectName(QStringLiteral("KioskCashPaymentFailedDialog"));
    setKind(this, "roundCard");
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(w(60), h(50), w(60), h(50));
    column->setSpacing(h(30));
    m_title = kiosklook::label(this, QStringLiteral("KioskCashPaymentFailedDialogTitle"), 44, QFont::Bold, kit::black87,
                               Qt::AlignCenter);
    m_title->setWordWrap(true);
    column->addWidget(m_title);
    auto* warning = new QLabel(this);
    warning->setPixmap(QPixmap(assetPath(QStringLiteral("images/warning.png")))
                           .scaled(r(160), r(160), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    warning->setAlignment(Qt::AlignCenter);
    column->addWidget(warning);
    auto* number = kiosklook::label(this, QStringLiteral("KioskCashPaymentFailedDialogNumber"), 90, QFont::Black,
                                    currentTheme().primary, Qt::AlignCenter);
    // Sequence number 42 reads "# 42"; an order without one shows the bare "# ".
    number->setText(QStringLiteral("# ") + (sequenceNumber ? QString::number(*sequenceNumber) : QString()));
    column->addWidget(number);
    m_cashPay = kiosklook::label(this, QStringLiteral("KioskCashPaymentFailedDialogCashPay"), 36, QFont::Normal,
                                 kit::black87, Qt::AlignCenter);
    m_cashPay->setWordWrap(true);
    column->addWidget(m_cashPay);
    ButtonOptions ok;
    ok.height = h(110);
    ok.fontSize = 40;
    ok.fontWeight = QFont::Bold;
    // True is what _cashPaymentFailed() waits for before it goes back to the start page.
    ok.action = [this] { answer(true); };
    m_ok = new Button(ok, this);
    m_ok->setObjectName(QStringLiteral("KioskCashPaymentFailedDialogOk"));
    column->addWidget(m_ok);
}

QSize KioskCashPaymentFailedDialog::sizeHint() const
{
    return sizeForWidth(w(820));
}

void KioskCashPaymentFailedDialog::retranslate()
{
    m_title->setText(text(QStringLiteral("kiosk.creditCard.paymentFailed")));
    m_cashPay->setText(text(QStringLiteral("kiosk.payment.cashPay")));
    m_ok->setLabel(text(QStringLiteral("ok")));
}

// ---- page ----

KioskPaymentPage::KioskPaymentPage(const PageContext& context) : Page(context)
{
    setObjectName(QStringLiteral("KioskPaymentPage"));
    const auto data = storeData();
    // Missing store data or settings give a default setting. The flags are read with
    // value_or(false), so an unset one counts as off and its tile is not built.
    const SelfOrderSetting setting = data && data->selfOrderSetting ? *data->selfOrderSetting : SelfOrderSetting{};
    m_acceptCash = setting.acceptCashPmt.value_or(false);
    // With type 2 the adjustment line is hidden and the tiles carry no amounts. A store without a
    // tips setting is treated the same way.
    m_adjustmentType = data && data->tipsSetting ? data->tipsSetting->paymentAdjustmentType : 2;

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(h(30));
    column->addWidget(new TopAd(data.get(), this));
    column->addWidget(new NewOrderButton(context, this));
    column->addStretch(1);
    m_bannerSlot = new QVBoxLayout;
    column->addLayout(m_bannerSlot);
    m_question = kiosklook::label(this, QStringLiteral("KioskPaymentPageQuestion"), 48, QFont::Bold, kit::black87,
                                  Qt::AlignCenter);
    column->addWidget(m_question);
    m_adjustmentLine = kiosklook::label(this, QStringLiteral("KioskPaymentPageDiscountCharge"), 36, QFont::Bold,
                                        currentTheme().primary, Qt::AlignCenter);
    m_adjustmentLine->setVisible(m_adjustmentType != 2);
    column->addWidget(m_adjustmentLine);

    m_tiles = new QWidget(this);
    m_tiles->setObjectName(QStringLiteral("KioskPaymentPageSelections"));
    auto* grid = new QGridLayout(m_tiles);
    grid->setSpacing(w(40));
    // With cash there are two columns: two tiles of 330 and the gap of 40 make up the 700 set as
    // the width below, and a QR tile, at index 2, wraps to row 1, column 0. Without cash there are
    // three columns, so card and QR share the first row.
    const int columns = m_acceptCash ? 2 : 3;
    const QSize tile(w(m_acceptCash ? 330 : 300), h(380));
    m_card = new KioskChoiceCard(kGlyphCard, tile, m_tiles);
    m_card->setObjectName(QStringLiteral("KioskPaymentPageCreditCard"));
    connect(m_card, &QAbstractButton::clicked, this, [this] { _creditCardClick(); });
    QList<KioskChoiceCard*> tiles{m_card};
    if (m_acceptCash) {
        m_cash = new KioskChoiceCard(kGlyphCash, tile, m_tiles);
        m_cash->setObjectName(QStringLiteral("KioskPaymentPageCash"));
        connect(m_cash, &QAbstractButton::clicked, this, [this] { _cashPaymentClick(); });
        tiles << m_cash;
    }
    if (setting.acceptCitconPmt.value_or(false)) {
        // This tile is told apart by its picture alone: retranslate() gives it no text and
        // refresh() no amount.
        m_qr = new KioskChoiceCard(0, tile, m_tiles);
        m_qr->setObjectName(QStringLiteral("KioskPaymentPageQrCode"));
        m_qr->setPicture(QPixmap(assetPath(QStringLiteral("images/citconVenmo.png"))));
        connect(m_qr, &QAbstractButton::clicked, this, [this] { qrcodeClick(); });
        tiles << m_qr;
    }
    for (int i = 0; i < tiles.size(); ++i) grid->addWidget(tiles[i], i / columns, i % columns);
    if (m_acceptCash) m_tiles->setFixedWidth(w(700));
    // Hidden until adjust() has run, so that the guest cannot pick a way to pay before its amount
    // is known.
    m_tiles->setVisible(false);
    column->addWidget(m_tiles, 0, Qt::AlignHCenter);
    m_back = new Button(kiosklook::outlinedButton(w(400), h(110), 40, kit::black, [this] { _backClick(); }), this);
    m_back->setObjectName(QStringLiteral("KioskPaymentPageBack"));
    column->addWidget(m_back, 0, Qt::AlignHCenter);
    column->addWidget(new PoweredByKORVESSA(this), 0, Qt::AlignHCenter);
    column->addStretch(1);
    column->addWidget(new BottomAd(data.get(), this));

    // This first fill happens while m_known is still false, so it builds the banner and leaves the
    // tiles alone.
    refresh(watch(orderServiceProvider, [this](const Order& order) { refresh(order); }));
    m_adjustTimer = uiClock()->start("paymentAdjustment", kAdjustmentDelayMs, false, [this] {
        m_adjustTimer.reset();
        adjust();
    });
}

KioskPaymentPage::~KioskPaymentPage()
{
    // A page left within the delay must stop the callback, which would otherwise call adjust() on
    // a destroyed page.
    if (m_adjustTimer) m_adjustTimer->cancel();
}

void KioskPaymentPage::adjust()
{
    m_adjustment = container()
                       .notifier(surchargeDiscountNotifierProvider)
                       ->discountOrCharge(container().notifier(orderServiceProvider)->state());
    // Set before the refresh() below, which returns right after the banner as long as this is
    // false.
    m_known = true;
    m_tiles->setVisible(true);
    refresh(container().notifier(orderServiceProvider)->state());
}

void KioskPaymentPage::refresh(const Order& order)
{
    // The banner is replaced as a whole on each change of the order. On the first call m_banner is
    // null and delete does nothing; later, deleting the old widget also takes it out of the slot's
    // layout.
    delete m_banner;
    m_banner = new TopTotalView(order.totalAmount, this);
    m_bannerSlot->addWidget(m_banner, 0, Qt::AlignHCenter);
    if (!m_known) return;
    m_adjustmentLine->setText(m_adjustment.label + QStringLiteral(": ") +
                              MathUtils::currencyFormat(m_adjustment.amount));
    const SurchargeDiscountAmount amounts = container().read(surchargeDiscountNotifierProvider);
    const bool amountsShown = m_adjustmentType != 2;
    // The sums are done in whole cents. A total of 20.00 with a surcharge of 0.60 gives 2000 + 60
    // = 2060, so 20.60 on the card tile; with a discount of 0.50 the cash tile gets 2000 - 50 =
    // 1950, so 19.50.
    const qint64 total = Cents::fromAmount(order.totalAmount);
    m_card->setDetail(amountsShown
                          ? MathUtils::currencyFormat(Cents::toAmount(total + Cents::fromAmount(amounts.surcharge)))
                          : QString());
    // Null when the store does not take cash; retranslate() makes the same check.
    if (m_cash)
        m_cash->setDetail(amountsShown
                              ? MathUtils::currencyFormat(Cents::toAmount(total - Cents::fromAmount(amounts.discount)))
                              : QString());
}

void KioskPaymentPage::retranslate()
{
    m_question->setText(text(QStringLiteral("kiosk.payment.wouldLike")));
    m_card->setText(text(QStringLiteral("kiosk.payment.creditCard")));
    if (m_cash) m_cash->setText(text(QStringLiteral("kiosk.payment.cash")));
    m_back->setLabel(text(QStringLiteral("back")));
}

void KioskPaymentPage::_backClick()
{
    router().pop();
}
void KioskPaymentPage::_creditCardClick()
{
    router().push(KioskTipInputRoute(QStringLiteral("creditCard")));
}
void KioskPaymentPage::qrcodeClick()
{
    router().push(KioskTipInputRoute(QStringLiteral("qrcode")));
}

void KioskPaymentPage::_cashPaymentClick()
{
    // A second tap during the wait would start another settlement of the same order.
    if (m_paying) return;
    run([this] { return payCash(); }, {}, {}, {.what = QStringLiteral("kiosk cash payment")});
}

QCoro::Task<> KioskPaymentPage::payCash()
{
    m_paying = true;
    const Order order = container().notifier(orderServiceProvider)->state();
    const auto data = storeData();
    const bool directSend = data && data->selfOrderSetting && data->selfOrderSetting->directSendKitchen.value_or(false);
    LoadingRequest loading;
    loading.message = QStringLiteral("loading...");
    BusyHold busy = overlays().holdBusy(loading);
    auto paying = container().notifier(paymentServiceProvider)->kioskMakeCashPayment(directSend, order.id);
    // Stays false when the call throws, so an exception and a refusal take the same path below.
    bool paid = false;
    try {
        paid = co_await guarded(paying);
    } catch (const std::exception&) {
        // Counted as a failed settlement: the guest is sent to the counter.
    }
    // Released by hand before moving on, so that the loading overlay does not stay over the next
    // page or the failure dialog.
    busy.release();
    m_paying = false;
    if (paid) {
        router().push(QStringLiteral("/cash-complete"));
        co_return;
    }
    // The order is read again instead of using the copy from the start, because it may have
    // changed during the wait.
    auto failing = _cashPaymentFailed(container().notifier(orderServiceProvider)->state());
    co_await guarded(failing);
}

// Takes the order by value: the coroutine is suspended while the dialog is open, and a reference
// could outlive the order it was given.
QCoro::Task<> KioskPaymentPage::_cashPaymentFailed(Order order)
{
    // Started before the dialog and not awaited, so the guest does not wait for it to be told of
    // the failure. The lambda carries its own copy of the order.
    runFor(&container(), [order] { return selforder::sendToCounter(order); }, {}, {},
           {.what = QStringLiteral("kiosk cash failure receipt")});
    auto* dialog = new KioskCashPaymentFailedDialog(context(), order.sequenceNumber);
    FailedAlert::toldByDialog(dialog);  // "Payment failed" tells it: the client's toast would say it again
    auto asking = showPortraitKioskExclusiveDialog(dialog);
    const std::optional<bool> answer = co_await guarded(asking);
    // Without an answer, or with false, the guest stays on the payment page.
    if (answer && *answer) router().replaceAll(QStringLiteral("/"));
}
