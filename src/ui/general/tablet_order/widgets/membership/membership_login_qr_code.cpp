/*
 * Shows the text of a QrSignIn session as a QR image and passes the customer id on when the
 * session reports a sign-in. The session's signals and isTabletQRCodeLoginProvider lead into
 * redraw(), which chooses between code, loading look, refresh button and turning picture. Polling
 * follows visibility: showing the panel opens the session and hiding it stops the polling. Without
 * a key there is no session, so each use of m_signIn checks for null first.
 */
#include "ui/general/tablet_order/widgets/membership/membership_login_qr_code.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include "local_storage/local_storage.h"
#include "models/general/terminal/tablet_order_setting.h"
#include "models/orvo/data/data.h"
#include "providers/shared_state_providers.h"
#include "services/customer_service/customer_service/qr_sign_in.h"
#include "services/orvo/store_snapshot_provider.h"
#include "ui/kit/load_state.h"
#include "ui/kit/load_state_look.h"
#include "ui/kit/palette.h"
#include "ui/kit/scale.h"
#include "ui/kit/style.h"
#include "ui/kit/theme.h"
#include "ui/shared_widgets/buttons.h"
#include "ui/shared_widgets/qr_code_image.h"
#include "utils/assets.h"
#include "utils/translator.h"

namespace {

// The signing-in picture: a ring turning once every 2 seconds around a still centre.
class TurningPicture : public QWidget {
public:
    explicit TurningPicture(QWidget* parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("MembershipLoginQrCodeSigningIn"));
        setFixedSize(kit::r(146), kit::r(146));
        m_ring.load(assetPath(QStringLiteral("images/pm_tablet_order/qr_code_login_loading_progress.png")));
        m_centre.load(assetPath(QStringLiteral("images/pm_tablet_order/qr_code_login_loading_center.png")));
    }
    void setAngle(double degrees)
    {
        m_angle = degrees;
        update();
    }

protected:
    // Moves the origin to the middle so that the rotation turns the ring in place, then restores
    // the unrotated state before the centre is drawn, which keeps the centre upright.
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.setRenderHint(QPainter::Antialiasing);
        p.translate(width() / 2.0, height() / 2.0);
        p.save();
        p.rotate(m_angle);
        if (!m_ring.isNull()) {
            p.drawPixmap(QRectF(-width() / 2.0, -height() / 2.0, width(), height()), m_ring, QRectF(m_ring.rect()));
        } else {
            // Without its picture: an arc in the theme's colour.
            p.setPen(QPen(currentTheme().primary, kit::r(8), Qt::SolidLine, Qt::RoundCap));
            // Qt counts arc angles in sixteenths of a degree, so 270 * 16 is three quarters of a
            // circle; the gap makes the turning visible. The inset on each side keeps the thick
            // pen inside the widget.
            p.drawArc(QRectF(-width() / 2.0 + kit::r(8), -height() / 2.0 + kit::r(8), width() - kit::r(16),
                             height() - kit::r(16)),
                      0, 270 * 16);
        }
        p.restore();
        if (!m_centre.isNull()) {
            const double w = kit::r(70);
            // Keeps the picture's proportions at a fixed width: one of 140 by 70 pixels is drawn
            // half as high as it is wide.
            const double h = w * m_centre.height() / std::max(1, m_centre.width());
            p.drawPixmap(QRectF(-w / 2, -h / 2, w, h), m_centre, QRectF(m_centre.rect()));
        }
    }

private:
    QPixmap m_ring;
    QPixmap m_centre;
    double m_angle = 0;
};

// Empty when no table is locked to this tablet or the locked one has no name.
QString lockedTableName()
{
    const TabletOrderSetting setting = LocalStorage::tabletOrderSetting();
    return setting.userLockedTableSection ? setting.userLockedTableSection->name.value_or(QString()) : QString();
}

// Empty while there is no store data, no company in it or no name on the company.
QString companyName(ProviderContainer& window)
{
    const auto data = storeDataOf(window);
    return data && data->company ? data->company->companyName.value_or(QString()) : QString();
}

}  // namespace

// A key passed in wins over the deployed one; with neither, m_signIn stays null and the panel
// offers no code. The session is not opened here but in showEvent().
MembershipLoginQrCode::MembershipLoginQrCode(PageContext context, OnLogin onLogin, std::optional<QByteArray> key,
                                             QWidget* parent)
    : QWidget(parent), m_context(context), m_onLogin(std::move(onLogin))
{
    setObjectName(QStringLiteral("MembershipLoginQrCode"));
    if (!key) key = membership::QrSignIn::deployedKey();
    if (key) m_signIn = std::make_unique<membership::QrSignIn>(*m_context.container, *key);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, kit::r(20), 0, kit::r(20));
    column->setSpacing(kit::r(16));
    m_code = new QLabel(this);
    m_code->setObjectName(QStringLiteral("MembershipLoginQrCodeImage"));
    m_code->setFixedSize(kit::r(kCodeSide), kit::r(kCodeSide));
    m_load =
        loadStateLooking(m_code, this, QStringLiteral("MembershipLoginQrCodeLoad"), kit::r(60), currentTheme().primary);
    m_load->setMinimumWidth(kit::r(kCodeSide));
    // Switches back to the loading look before asking for a new session, because redraw() does not
    // restart a load that is marked as failed.
    m_load->setRetry([this] {
        m_load->begin();
        onRefresh();
    });
    column->addWidget(m_load, 0, Qt::AlignHCenter);
    ButtonOptions refresh;
    refresh.width = kit::r(90);
    refresh.height = kit::r(38);
    refresh.fontSize = 18;
    refresh.action = [this] { onRefresh(); };
    m_refresh = new Button(refresh, this);
    m_refresh->setObjectName(QStringLiteral("MembershipLoginQrCodeRefresh"));
    column->addWidget(m_refresh, 0, Qt::AlignHCenter);
    m_hint = new QLabel(this);
    m_hint->setObjectName(QStringLiteral("MembershipLoginQrCodeHint"));
    m_hint->setTextFormat(Qt::PlainText);
    m_hint->setWordWrap(true);
    m_hint->setAlignment(Qt::AlignCenter);
    setTextSize(m_hint, 22);
    m_hint->setMinimumWidth(kit::r(480));
    column->addWidget(m_hint);
    auto* turning = new TurningPicture(this);
    m_signingIn = turning;
    column->addWidget(m_signingIn, 0, Qt::AlignHCenter);
    column->addStretch(1);
    m_turn = new QVariantAnimation(this);
    m_turn->setStartValue(0.0);
    m_turn->setEndValue(360.0);
    m_turn->setDuration(2000);
    // Loops until stopped. At 2000 ms a turn the angle is 90 degrees after 500 ms, and 360 looks
    // the same as 0, so the restart shows no jump.
    m_turn->setLoopCount(-1);
    connect(m_turn, &QVariantAnimation::valueChanged, this,
            [turning](const QVariant& v) { turning->setAngle(v.toDouble()); });

    // The session is owned by this panel, and its signals are connected before showEvent() can
    // open it, so the first code is not missed.
    if (m_signIn) {
        connect(m_signIn.get(), &membership::QrSignIn::qrTextChanged, this, [this](const QString& text) {
            // m_text is set only here, so a code that has expired stays on show above the refresh
            // button until the session gives a new text.
            m_text = text;
            const int side = kit::r(kCodeSide);
            m_code->setPixmap(QPixmap::fromImage(
                qrCodeImage(text, side, 0, QStringLiteral("images/pm_tablet_order/qr_code_image.png"), kit::r(50))));
            redraw();
        });
        connect(m_signIn.get(), &membership::QrSignIn::expired, this, [this] { redraw(); });
        connect(m_signIn.get(), &membership::QrSignIn::signedIn, this, [this](const QString& customerId) {
            // The session signs in once; the host takes it from here.
            if (m_onLogin) m_onLogin(customerId, true);
        });
    }
    // Whether a sign-in is under way is shared state that this panel only reads, so it has to
    // watch for changes made elsewhere.
    m_context.container->watch(isTabletQRCodeLoginProvider, this,
                               std::function<void(const bool&)>([this](const bool&) { redraw(); }));
    retranslate();
    redraw();
}

// Defined here because the header only forward-declares QrSignIn, and the unique_ptr needs the
// complete type to delete it.
MembershipLoginQrCode::~MembershipLoginQrCode() = default;

// False without a session, so the refresh button never shows when there is no key.
bool MembershipLoginQrCode::isExpired() const
{
    return m_signIn && m_signIn->isExpired();
}
bool MembershipLoginQrCode::isPolling() const
{
    return m_signIn && m_signIn->isPolling();
}

void MembershipLoginQrCode::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The table name is read at each opening, so a table locked while the panel was hidden is
    // picked up. A session that is already polling is left alone.
    if (m_signIn && !m_signIn->isPolling()) m_signIn->open(lockedTableName());
}

void MembershipLoginQrCode::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // A hidden code is not polled; the session stays for the next showing.
    if (m_signIn) m_signIn->stop();
}

void MembershipLoginQrCode::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) retranslate();
}

// Reached from the refresh button and from the load's retry. redraw() follows at once so that the
// button reflects the session's new state without waiting for a signal.
void MembershipLoginQrCode::onRefresh()
{
    if (!m_signIn) return;
    m_signIn->refresh();
    redraw();
}

// The company name goes in after translation, so each language can place {companyName} where it
// fits.
void MembershipLoginQrCode::retranslate()
{
    m_refresh->setLabel(Translator::tr(QStringLiteral("tabletOrder.EMenuV1MembershipPage.refresh")));
    m_hint->setText(Translator::tr(QStringLiteral("tabletOrder.EMenuV1MembershipPage.QRCodeHint"))
                        .replace(QStringLiteral("{companyName}"), companyName(*m_context.container)));
}

void MembershipLoginQrCode::redraw()
{
    const bool signingIn = m_context.container->read(isTabletQRCodeLoginProvider);
    m_signingIn->setVisible(signingIn);
    // Safe to repeat: start() on an animation that is already running does nothing, so frequent
    // redraws don't make the ring jump. Stopping it while hidden saves repaints.
    if (signingIn)
        m_turn->start();
    else
        m_turn->stop();
    const bool hasCode = !m_text.isEmpty();
    // With neither a code nor a session the load is hidden, because no code would ever end it.
    m_load->setVisible(!signingIn && (hasCode || m_signIn));
    if (hasCode)
        m_load->finish();
    else if (m_signIn && !m_load->isLoading() && !m_load->hasFailed())
        m_load->begin();
    m_refresh->setVisible(!signingIn && isExpired());
    m_hint->setVisible(!signingIn);
}
