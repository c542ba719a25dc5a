/*
 * Shows a prompt to finish the payment on the device and, after a press on Cancel, a busy box with
 * cycling dots in place of the button. The press sets the shared cancel flag at once and starts
 * two timers, one for the dots and one that later tells the reader to cancel. The popup also
 * watches the flag, so setting it elsewhere changes the view too, but does not start the timers.
 */
#include "ui/general/landscape_pos/widgets/payment_process_popup.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

#include "platform/provider/provider.h"
#include "platform/run_for.h"
#include "providers/shared_state_providers.h"
#include "services/http/api_service/magtek_api/magtek_service.h"
#include "ui/general/landscape_pos/widgets/tender_view_parts.h"
#include "ui/general/landscape_pos/widgets/text_look.h"
#include "ui/kit/icons.h"
#include "ui/kit/palette.h"
#include "ui/kit/scale.h"
#include "ui/kit/style.h"
#include "ui/kit/theme.h"
#include "ui/shared_widgets/buttons.h"
#include "utils/translator.h"

namespace {

// Read when a popup is constructed, so setTimingsForTesting() affects popups created after the
// call and not one already on screen.
int g_dotsIntervalMs = PaymentProcessPopup::kDotsIntervalMs;
int g_cancelDelayMs = PaymentProcessPopup::kCancelDelayMs;

const QString kDot = QStringLiteral("\u2022");

}  // namespace

void PaymentProcessPopup::setTimingsForTesting(int dotsIntervalMs, int cancelDelayMs)
{
    g_dotsIntervalMs = dotsIntervalMs > 0 ? dotsIntervalMs : kDotsIntervalMs;
    g_cancelDelayMs = cancelDelayMs > 0 ? cancelDelayMs : kCancelDelayMs;
}

OverlayRequest PaymentProcessPopup::request()
{
    return OverlayRequest{kKind, {}};
}

PaymentProcessPopup::PaymentProcessPopup(const PageContext& context) : OverlayOf<void>(context)
{
    setObjectName(QStringLiteral("PaymentProcessPopup"));
    setKind(this, "card8");
    setFixedSize(sizeHint());

    const AppTheme& theme = currentTheme();
    auto* icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("PaymentProcessPopupIcon"));
    // Scaled sizes are kept at 1 or more throughout the constructor, so a very small scale cannot
    // round one down to 0.
    const int side = std::max(1, kit::sp(100));
    icon->setPixmap(icons::korGlyph(0xF3AF, side, theme.primaryDark));
    icon->setFixedSize(side, side);

    m_message = tenderview::plainLabel(QStringLiteral("PaymentProcessPopupMessage"), std::max(1, kit::sp(24)), this);
    setTextLook(m_message, kit::black);
    m_message->setAlignment(Qt::AlignCenter);
    m_message->setWordWrap(true);
    m_message->setText(Translator::tr(QStringLiteral("pos.paymentPage.completePaymentOnDevice")));

    ButtonOptions o;
    o.label = Translator::tr(QStringLiteral("pos.paymentPage.cancel"));
    o.width = std::max(1, kit::w(210));
    o.height = std::max(1, kit::h(60));
    o.fontSize = 19;
    o.action = [this] { _onCancel(); };
    m_cancel = new Button(o, this);
    m_cancel->setObjectName(QStringLiteral("PaymentProcessPopupCancelButton"));

    // Shares the column with the Cancel button. showCancelling() keeps exactly one of the two
    // visible, so the box appears where the button was.
    m_cancellingBox = new QWidget(this);
    m_cancellingBox->setObjectName(QStringLiteral("PaymentProcessPopupCancelling"));
    setKind(m_cancellingBox, "busyBox");
    m_cancellingBox->setFixedSize(std::max(1, kit::w(330)), std::max(1, kit::h(60)));
    auto* boxRow = new QHBoxLayout(m_cancellingBox);
    boxRow->setContentsMargins(0, 0, 0, 0);
    boxRow->setSpacing(std::max(1, kit::w(4)));
    m_cancellingText = tenderview::plainLabel(QStringLiteral("PaymentProcessPopupCancellingText"),
                                              std::max(1, kit::sp(19)), m_cancellingBox);
    setTextLook(m_cancellingText, kit::white);
    m_cancellingText->setText(Translator::tr(QStringLiteral("pos.paymentPage.cancelingTransaction")));
    m_dots =
        tenderview::plainLabel(QStringLiteral("PaymentProcessPopupDots"), std::max(1, kit::sp(21)), m_cancellingBox);
    setTextLook(m_dots, kit::white);
    // Room for three dots, so the text does not move while they cycle.
    m_dots->setFixedWidth(std::max(1, kit::w(36)));
    boxRow->addStretch(1);
    boxRow->addWidget(m_cancellingText);
    boxRow->addWidget(m_dots);
    boxRow->addStretch(1);

    // Content spread evenly from top to bottom.
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(std::max(1, kit::w(20)), 0, std::max(1, kit::w(20)), 0);
    column->addStretch(1);
    column->addWidget(icon, 0, Qt::AlignHCenter);
    column->addStretch(1);
    column->addWidget(m_message);
    column->addStretch(1);
    column->addWidget(m_cancel, 0, Qt::AlignHCenter);
    column->addWidget(m_cancellingBox, 0, Qt::AlignHCenter);
    column->addStretch(1);

    // Both timers are only prepared here; _onCancel() starts them. They are children of the popup,
    // so destroying it before the delay has passed also drops the pending call to the reader.
    m_dotsTimer = new QTimer(this);
    m_dotsTimer->setInterval(g_dotsIntervalMs);
    connect(m_dotsTimer, &QTimer::timeout, this, &PaymentProcessPopup::nextDots);
    m_cancelTimer = new QTimer(this);
    m_cancelTimer->setSingleShot(true);
    m_cancelTimer->setInterval(g_cancelDelayMs);
    connect(m_cancelTimer, &QTimer::timeout, this, [this] {
        runFor(this, [] { return MagtekService::cancelTransaction(); }, {}, {},
               {.what = QStringLiteral("MagTek transaction cancel")});
    });

    // The value returned by watch() sets the first view, and the callback handles later changes.
    // This comes last because showCancelling() uses the button and the box created above.
    showCancelling(container().watch(isCancellingCCPaymentProvider, this,
                                     [this](bool cancelling) { showCancelling(cancelling); }));
}

QSize PaymentProcessPopup::sizeHint() const
{
    return {std::max(1, kit::w(520)), std::max(1, kit::h(300))};
}

void PaymentProcessPopup::_onCancel()
{
    // Without this guard a second call would restart the single-shot timer and push the reader's
    // cancellation further back.
    if (m_cancelling) return;
    container().notifier(isCancellingCCPaymentProvider)->setState(true);
    // Setting the flag may already have led here through the watcher. Calling again changes
    // nothing, and it makes the switch independent of when watchers are told.
    showCancelling(true);
    m_dotsTimer->start();
    m_cancelTimer->start();
}

// Because of the OR, true followed by false stays true. Both visibilities derive from m_cancelling
// rather than from the argument, so a late false cannot bring the button back.
void PaymentProcessPopup::showCancelling(bool cancelling)
{
    // Asking turns into cancelling once and never back: a later reset of the flag belongs to
    // the next sale, which shows a popup of its own.
    m_cancelling = m_cancelling || cancelling;
    m_cancel->setVisible(!m_cancelling);
    m_cancellingBox->setVisible(m_cancelling);
}

// Goes through one, two and three dots and then none. At the default 500 ms a cycle takes 2
// seconds, and the first dot appears 500 ms after the press. The size counts dots because kDot is
// a single QChar.
void PaymentProcessPopup::nextDots()
{
    m_cancelDots = m_cancelDots.size() >= kMaxDots ? QString() : m_cancelDots + kDot;
    m_dots->setText(m_cancelDots);
}
