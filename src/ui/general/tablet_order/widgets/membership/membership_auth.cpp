/*
 * Shows either the login or the sign-up form and swaps them when a form calls the setLogin
 * function it was given. The login form has a row of tabs, one panel for the chosen method and a
 * footer; a tapped tab reports its value to select, which marks the tabs and replaces the panel.
 * Forms and panels are built anew at each swap, so nothing typed into one is carried over to the
 * next. The callbacks and the QR key are handed down from MembershipAuth's options.
 */
#include "ui/general/tablet_order/widgets/membership/membership_auth.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include "services/customer_service/customer_service/qr_sign_in.h"
#include "ui/general/tablet_order/widgets/membership/membership_login_mobile.h"
#include "ui/general/tablet_order/widgets/membership/membership_login_qr_code.h"
#include "ui/general/tablet_order/widgets/membership/membership_sign_up.h"
#include "ui/kit/scale.h"
#include "ui/kit/style.h"
#include "ui/kit/theme.h"
#include "ui/shared_widgets/buttons.h"
#include "utils/translator.h"

namespace {

constexpr double kTabText = 26;
constexpr double kLinkText = 20;

QFont tabFont(const QWidget* w)
{
    QFont f = w->font();
    f.setPixelSize(kit::r(kTabText));
    f.setWeight(QFont::DemiBold);
    return f;
}

}  // namespace

MembershipLoginSelection::MembershipLoginSelection(QString labelKey, QString value,
                                                   std::function<void(const QString&)> onTap, QWidget* parent)
    : QWidget(parent), m_labelKey(std::move(labelKey)), m_value(std::move(value)), m_onTap(std::move(onTap))
{
    setObjectName(QStringLiteral("MembershipLoginSelection-") + m_value);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

// Every tab gets the same chosen value and compares it with its own, so at most one of two tabs
// with different values is marked.
void MembershipLoginSelection::setSelectedValue(const QString& selected)
{
    m_selected = selected == m_value;
    update();
}

// Depends on the translated label, which is why a language change calls updateGeometry() as well
// as update().
QSize MembershipLoginSelection::sizeHint() const
{
    const QFontMetrics m(tabFont(this));
    return {m.horizontalAdvance(Translator::tr(m_labelKey)) + kit::r(40), m.height() + kit::r(24)};
}

void MembershipLoginSelection::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QColor primary = currentTheme().primary;
    p.setFont(tabFont(this));
    p.setPen(primary);
    const int line = kit::r(3);
    p.drawText(rect().adjusted(0, 0, 0, -line), Qt::AlignCenter, Translator::tr(m_labelKey));
    // The other tab keeps an invisible line so both labels sit at the same height.
    if (m_selected) p.fillRect(QRect(0, height() - line, width(), line), primary);
}

void MembershipLoginSelection::mouseReleaseEvent(QMouseEvent* event)
{
    // A finger that slides off the tab before lifting selects nothing.
    if (rect().contains(event->position().toPoint()) && m_onTap) m_onTap(m_value);
}

void MembershipLoginSelection::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        updateGeometry();
        update();
    }
}

MembershipLoginFooter::MembershipLoginFooter(MembershipSetLogin setLogin, std::function<void()> onSkip, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("MembershipLoginFooter"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(kit::r(20), kit::r(10), kit::r(20), kit::r(10));
    SimpleButtonOptions link;
    link.fontSize = kLinkText;
    link.fontWeight = QFont::DemiBold;
    // Created without a caption; retranslate() sets it at the end of the constructor and again at
    // each language change.
    m_register = new SimpleButton(
        QString(),
        [setLogin] {
            if (setLogin) setLogin(false);
        },
        link, this);
    m_register->setObjectName(QStringLiteral("MembershipLoginFooterRegister"));
    m_register->setCursor(Qt::PointingHandCursor);
    row->addWidget(m_register);
    row->addStretch(1);
    // Without a skip function there is no skip button, and retranslate() has to test m_skip for
    // that reason.
    if (onSkip) {
        m_skip = new SimpleButton(QString(), std::move(onSkip), link, this);
        m_skip->setObjectName(QStringLiteral("MembershipLoginFooterSkip"));
        m_skip->setCursor(Qt::PointingHandCursor);
        row->addWidget(m_skip);
    }
    retranslate();
}

void MembershipLoginFooter::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) retranslate();
}

void MembershipLoginFooter::retranslate()
{
    m_register->setText(Translator::tr(QStringLiteral("tabletOrder.EMenuV1MembershipPage.register")));
    if (m_skip) m_skip->setText(Translator::tr(QStringLiteral("tabletOrder.EMenuV1MembershipPage.skip")));
}

MembershipLogin::MembershipLogin(PageContext context, MembershipSetLogin setLogin, MembershipOnLogin onLogin,
                                 std::function<void()> onSkip, std::optional<QByteArray> qrKey, QWidget* parent)
    : QWidget(parent), m_context(context), m_onLogin(std::move(onLogin)), m_qrKey(std::move(qrKey))
{
    setObjectName(QStringLiteral("MembershipLogin"));
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);
    auto* tabs = new QHBoxLayout;
    tabs->setSpacing(0);
    const auto tap = [this](const QString& value) { select(value); };
    // Without a QR seed no code can be drawn: the QR sign-in is not offered, the phone one is.
    if (!m_qrKey) m_qrKey = membership::QrSignIn::deployedKey();
    // The key passed in wins over the deployed one. If neither exists, the phone tab is the only
    // one.
    if (m_qrKey)
        m_tabs << new MembershipLoginSelection(QStringLiteral("tabletOrder.EMenuV1MembershipPage.QRCode"),
                                               QString::fromLatin1(kQrCode), tap, this);
    m_tabs << new MembershipLoginSelection(QStringLiteral("tabletOrder.EMenuV1MembershipPage.mobile"),
                                           QString::fromLatin1(kMobile), tap, this);
    for (auto* tab : m_tabs) tabs->addWidget(tab, 1);
    m_column->addLayout(tabs);
    m_column->addWidget(new MembershipLoginFooter(std::move(setLogin), std::move(onSkip), this));
    m_column->addStretch(1);
    // The first call always builds a panel, since m_panel is still null. It comes after the column
    // is filled, because select inserts at a fixed position.
    select(QString::fromLatin1(m_qrKey ? kQrCode : kMobile));
}

void MembershipLogin::select(const QString& method)
{
    // A tap on the tab already chosen keeps its panel, and with it what the guest has entered.
    if (method == m_method && m_panel) return;
    m_method = method;
    for (auto* tab : m_tabs) tab->setSelectedValue(method);
    // The panel closes with its tab: the QR panel stops polling, the phone panel loses its entries.
    if (m_panel) {
        // deleteLater() leaves the old panel in the column until control is back in the event
        // loop; hiding it makes the layout ignore it at once, so the two panels never share the
        // space.
        m_panel->hide();
        m_panel->deleteLater();
    }
    if (method == QLatin1String(kQrCode)) {
        m_panel = new MembershipLoginQrCode(m_context, m_onLogin, m_qrKey, this);
    } else {
        m_panel = new MembershipLoginMobile(m_context, m_onLogin, this);
    }
    // Full width, not aligned: an aligned item loses its height for width, and the wrapped
    // hint was cut to one line. The panel centres its own parts.
    m_column->insertWidget(1, m_panel);
}

MembershipAuth::MembershipAuth(PageContext context, Options options, QWidget* parent)
    : QWidget(parent), m_context(context), m_options(std::move(options)), m_isLogin(m_options.initialIsLogin)
{
    setObjectName(QStringLiteral("MembershipAuth"));
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(0, 0, 0, 0);
    rebuild();
}

// Asking for the form already shown does nothing, so its entries survive. With initialIsLogin
// true, setLogin(false) builds the sign-up form and a second setLogin(false) changes nothing.
void MembershipAuth::setLogin(bool isLogin)
{
    if (isLogin == m_isLogin) return;
    m_isLogin = isLogin;
    rebuild();
}

void MembershipAuth::rebuild()
{
    // The swap can be started by a button inside m_current, such as the footer's register button.
    // Deleting the form directly would destroy that button during its own click, so the deletion
    // is deferred.
    if (m_current) {
        m_current->hide();
        m_current->deleteLater();
    }
    // Captures this, which is valid as long as the forms live, since they are children of this
    // widget.
    const MembershipSetLogin set = [this](bool isLogin) { setLogin(isLogin); };
    if (m_isLogin) {
        // The options are passed on and not moved from, because the next swap needs them again.
        m_current = new MembershipLogin(m_context, set, m_options.onLogin, m_options.onSkip, m_options.qrKey, this);
    } else {
        m_current =
            new MembershipSignUp(m_context, set, m_options.onLogin, m_options.borderedFields, m_options.inDialog, this);
    }
    m_column->addWidget(m_current);
}
