/*
 * Builds the two closing screens of a kiosk order and gives the order lock back when the guest
 * leaves them. Each constructor lays out its widgets without translated wording, which
 * retranslate() fills in. The card screen reads the order once and has two exits of its own, the
 * done button and a timer; the button cancels the timer so that only one of them acts. The cash
 * screen has no timer, but it watches the order and works out the amount due again on each change.
 * The unlock is started without waiting for it, so a slow lock service does not hold up the return
 * to the start.
 */
#include "ui/general/portrait_kiosk/pages/order_complete_page/kiosk_order_complete_page.h"

#include <QLabel>
#include <QVBoxLayout>

#include "extensions/cents.h"
#include "platform/run_for.h"
#include "providers/payment_adjustments.h"
#include "services/orvo/lock_service.h"
#include "services/orvo/order_service.h"
#include "ui/general/portrait_kiosk/widgets/kiosk_ad_strips.h"
#include "ui/general/portrait_kiosk/widgets/kiosk_look.h"
#include "ui/general/portrait_kiosk/widgets/kiosk_start_over.h"
#include "ui/general/portrait_kiosk/widgets/powered_by_korvessa.h"
#include "ui/kit/palette.h"
#include "ui/kit/scale.h"
#include "ui/kit/style.h"
#include "ui/kit/theme.h"
#include "ui/kit/ui_clock.h"
#include "ui/shared_widgets/buttons.h"
#include "ui/shell/router.h"
#include "utils/assets.h"
#include "utils/log_service.h"

namespace {

// The button comes back without a name or a label. Both pages name it right after this call and
// label it in retranslate(), so that a change of language reaches the text.
Button* doneButton(QWidget* parent, std::function<void()> action)
{
    ButtonOptions o;
    o.width = qRound(kit::wf(500));
    o.height = qRound(kit::hf(120));
    o.fontSize = 44;
    o.fontWeight = QFont::Bold;
    o.action = std::move(action);
    return new Button(o, parent);
}

// The order number in a white box.
QLabel* numberLabel(QWidget* parent, const QString& name, double size, int width, int height)
{
    auto* label = kiosklook::label(parent, name, size, QFont::Black, kit::black87, Qt::AlignCenter);
    label->setFixedSize(width, height);
    setKind(label, "outlinedBox");
    return label;
}

// Runs for the container and not for a page, because both callers leave the page straight after
// this call. The lambda keeps only the container pointer and so holds nothing of the page.
void unlockWithoutWaiting(ProviderContainer* container)
{
    runFor(container, [container] { return container->notifier(lockServiceProvider)->unlockOrder(); }, {}, {},
           {.what = QStringLiteral("kiosk order complete unlock")});
}

}  // namespace

// ---- card paid ----

KioskOrderCompletePage::KioskOrderCompletePage(const PageContext& context) : Page(context)
{
    setObjectName(QStringLiteral("KioskOrderCompletePage"));
    // A snapshot: unlike the cash page, this one does not watch the order, so the number stays as
    // it was when the page opened.
    const Order order = container().notifier(orderServiceProvider)->state();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(h(30));
    column->addWidget(new TopAd(storeData().get(), this));
    column->addStretch(1);
    m_allSet = kiosklook::label(this, QStringLiteral("KioskOrderCompletePageAllSet"), 90, QFont::Black, kit::black87,
                                Qt::AlignCenter);
    column->addWidget(m_allSet);
    m_title = kiosklook::label(this, QStringLiteral("KioskOrderCompletePageTitle"), 36, QFont::Normal, kit::black87,
                               Qt::AlignCenter);
    m_title->setWordWrap(true);
    m_title->setFixedWidth(w(611));
    column->addWidget(m_title, 0, Qt::AlignHCenter);
    m_numberTitle = kiosklook::label(this, QStringLiteral("KioskOrderCompletePageNumberTitle"), 40, QFont::Bold,
                                     kit::black87, Qt::AlignCenter);
    column->addWidget(m_numberTitle);
    m_number = numberLabel(this, QStringLiteral("KioskOrderCompletePageNumber"), 200, w(640), h(400));
    m_number->setText(order.orderNumber);
    column->addWidget(m_number, 0, Qt::AlignHCenter);
    m_done = doneButton(this, [this] { _doneClick(); });
    m_done->setObjectName(QStringLiteral("KioskOrderCompletePageDone"));
    column->addWidget(m_done, 0, Qt::AlignHCenter);
    column->addWidget(new PoweredByKORVESSA(this), 0, Qt::AlignHCenter);
    column->addStretch(1);
    column->addWidget(new BottomAd(storeData().get(), this));
    // The callback captures the page, which is why the handle is kept: _doneClick() and the
    // destructor cancel the timer through it.
    m_dismiss = uiClock()->start(kTimerName, kDismissMs, false, [this] { dismissed(); });
}

KioskOrderCompletePage::~KioskOrderCompletePage()
{
    // If the page goes away before either exit was taken, the pending timer still points to it and
    // must not fire. The handle is null once dismissed() has run.
    if (m_dismiss) m_dismiss->cancel();
}

void KioskOrderCompletePage::retranslate()
{
    m_allSet->setText(text(QStringLiteral("kiosk.orderComplete.allSet")));
    setTextColour(m_allSet, theme().primary);
    m_title->setText(text(QStringLiteral("kiosk.orderComplete.ccCompleteTitle")));
    // Has to follow setText(), since the height depends on the wording, and it relies on the fixed
    // width set in the constructor.
    m_title->setMinimumHeight(m_title->heightForWidth(m_title->width()));  // every wrapped line
    m_numberTitle->setText(text(QStringLiteral("kiosk.orderComplete.orderNumber")));
    m_done->setLabel(text(QStringLiteral("done")));
}

void KioskOrderCompletePage::_doneClick()
{
    // Cancelled first, or the timeout could unlock and navigate a second time after the guest has
    // already left.
    if (m_dismiss) m_dismiss->cancel();
    unlockWithoutWaiting(&container());
    kioskstartover::resetToMain(context());
}

void KioskOrderCompletePage::dismissed()
{
    // The timer has fired, so the handle is dropped and the destructor finds nothing to cancel.
    m_dismiss.reset();
    LogService::info(QStringLiteral("dismiss on order complete page after 15 seconds"));
    // With another page in front, replaceAll() would throw away what the guest is looking at, so
    // the timeout then neither unlocks nor navigates.
    if (!router().current() || router().currentPage() != this) return;
    unlockWithoutWaiting(&container());
    // The guest's language stays; only "done" goes back to English.
    router().replaceAll(QStringLiteral("/"));
}

// ---- cash at the counter ----

KioskCashOrderCompletePage::KioskCashOrderCompletePage(const PageContext& context) : Page(context)
{
    setObjectName(QStringLiteral("KioskCashOrderCompletePage"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(h(30));
    column->addWidget(new TopAd(storeData().get(), this));
    column->addStretch(1);
    m_bannerSlot = new TopTotalSlot;
    column->addLayout(m_bannerSlot);
    m_warning = kiosklook::label(this, QStringLiteral("KioskCashOrderCompletePageWarning"), 40, QFont::Bold,
                                 kit::black87, Qt::AlignCenter);
    m_warning->setWordWrap(true);
    m_warning->setFixedWidth(w(820));
    column->addWidget(m_warning, 0, Qt::AlignHCenter);
    auto* slip = new QLabel(this);
    slip->setObjectName(QStringLiteral("KioskCashOrderCompletePageSlip"));
    slip->setFixedSize(w(624), h(524));
    const QPixmap slipPicture(assetPath(QStringLiteral("images/slipNumber.png")));
    // Without the picture the label still has its fixed size, so the number box inside it stays
    // centred in the same place.
    if (!slipPicture.isNull())
        slip->setPixmap(slipPicture.scaled(slip->size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    auto* slipColumn = new QVBoxLayout(slip);
    auto* box = new QWidget(slip);
    setKind(box, "outlinedBox");
    box->setFixedSize(w(280), h(160));
    auto* boxColumn = new QVBoxLayout(box);
    boxColumn->setContentsMargins(0, 0, 0, 0);
    boxColumn->setSpacing(0);
    m_numberTitle = kiosklook::label(box, QStringLiteral("KioskCashOrderCompletePageNumberTitle"), 24, QFont::Normal,
                                     kit::black54, Qt::AlignCenter);
    boxColumn->addWidget(m_numberTitle);
    m_number = kiosklook::label(box, QStringLiteral("KioskCashOrderCompletePageNumber"), 80, QFont::Black, kit::black87,
                                Qt::AlignCenter);
    boxColumn->addWidget(m_number, 1);
    slipColumn->addWidget(box, 0, Qt::AlignCenter);
    column->addWidget(slip, 0, Qt::AlignHCenter);
    m_done = doneButton(this, [this] { _doneClick(); });
    m_done->setObjectName(QStringLiteral("KioskCashOrderCompletePageDone"));
    column->addWidget(m_done, 0, Qt::AlignHCenter);
    column->addWidget(new PoweredByKORVESSA(this), 0, Qt::AlignHCenter);
    column->addStretch(1);
    column->addWidget(new BottomAd(storeData().get(), this));
    // watch() gives the current order for the first fill and calls back with later ones. It comes
    // last because refresh() writes to the banner slot and the number label, which must exist by
    // then.
    refresh(watch(orderServiceProvider, [this](const Order& order) { refresh(order); }));
}

void KioskCashOrderCompletePage::refresh(const Order& order)
{
    // This order's own cash discount, not one left from an earlier order's payment page.
    auto adjustments = container().notifier(surchargeDiscountNotifierProvider);
    // Has to run before the read below: it works out the adjustment for this order, and the
    // provider then holds the matching discount.
    adjustments->discountOrCharge(order);
    const double discount = container().read(surchargeDiscountNotifierProvider).discount;
    // Subtracted in whole cents to avoid floating-point remainders: a total of 25.10 with a
    // discount of 0.75 is 2510 - 75 = 2435, so 24.35 is due.
    m_due = Cents::toAmount(Cents::fromAmount(order.totalAmount) - Cents::fromAmount(discount));
    m_bannerSlot->show(m_due);
    m_number->setText(order.orderNumber);
}

void KioskCashOrderCompletePage::retranslate()
{
    m_warning->setText(text(QStringLiteral("kiosk.cashComplete.completeWarning")));
    m_warning->setMinimumHeight(m_warning->heightForWidth(m_warning->width()));  // every wrapped line
    m_numberTitle->setText(text(QStringLiteral("kiosk.cashComplete.orderNumber")));
    m_done->setLabel(text(QStringLiteral("done")));
}

void KioskCashOrderCompletePage::_doneClick()
{
    // Taken before the reset, because resetToMain() leaves this page; the unlock after it goes
    // through this pointer and touches no member of the page.
    ProviderContainer* c = &container();
    kioskstartover::resetToMain(context());
    runFor(c, c->notifier(lockServiceProvider)->unlockOrder(), {}, {},
           {.what = QStringLiteral("kiosk cash complete unlock")});
}
