/*
 * Builds a one-line bar whose visibility follows a shared on/off flag. The close icon and a timer
 * started in the constructor both just turn that flag off, and the flag's change signal then hides
 * the bar. A tap on a link goes the other way, out through the callback, and leaves the flag
 * alone. The flag is held by plain pointer, so it has to outlive the bar. A separate function
 * works out from the store's settings and the current order whether the flag should start on.
 */
#include "ui/general/tablet_order/widgets/emenu/emenu_sign_in_hint.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

#include "models/general/order/order.h"
#include "models/orvo/data/data.h"
#include "platform/provider/provider.h"
#include "providers/taking_order.h"
#include "services/orvo/store_snapshot_provider.h"
#include "ui/general/tablet_order/widgets/emenu/emenu_sizes.h"
#include "ui/kit/icons.h"
#include "ui/kit/palette.h"
#include "ui/kit/scale.h"
#include "ui/kit/style.h"
#include "ui/kit/theme.h"
#include "ui/kit/ui_clock.h"
#include "ui/shared_widgets/shared_flag.h"
#include "utils/translator.h"

namespace {

constexpr int kHeight = 50;  // logical pixels, scaled as the header is

// Only `text` is escaped. `href` goes into the markup as it is, so pass fixed words such as
// "signIn" and not translated or typed text.
QString link(const QString& href, const QString& text, const QColor& colour)
{
    return QStringLiteral("<a href=\"%1\" style=\"color:%2; text-decoration:underline;\">%3</a>")
        .arg(href, colour.name(), text.toHtmlEscaped());
}

}  // namespace

EMenuSignInHint::EMenuSignInHint(SharedFlag* shown, std::function<void(bool)> onAuth, QWidget* parent)
    : QWidget(parent), m_shown(shown), m_onAuth(std::move(onAuth))
{
    setObjectName(QStringLiteral("EMenuSignInHint"));
    setKind(this, "card");
    setAttribute(Qt::WA_StyledBackground);
    setFixedHeight(kit::r(emenu::kLogicalPixel * kHeight));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 0, 8, 0);
    row->setSpacing(8);
    m_line = new QLabel(this);
    m_line->setObjectName(QStringLiteral("EMenuSignInHintText"));
    m_line->setTextFormat(Qt::RichText);  // our own translations, each part escaped
    m_line->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    m_line->setAlignment(Qt::AlignCenter);
    setTextSize(m_line, 18);
    // The link's href decides the form: "signIn" gives true and anything else, such as "signUp",
    // gives false. The words must match those in retranslate().
    connect(m_line, &QLabel::linkActivated, this, [this](const QString& href) {
        if (m_onAuth) m_onAuth(href == QLatin1String("signIn"));
    });
    row->addWidget(m_line, 1);
    auto* close = new QPushButton(this);
    close->setObjectName(QStringLiteral("EMenuSignInHintClose"));
    close->setFlat(true);
    close->setCursor(Qt::PointingHandCursor);
    close->setIcon(QIcon(icons::tinted(QStringLiteral("icons/close.svg"), 24, kit::darkGrey)));
    close->setIconSize(QSize(24, 24));
    close->setFixedSize(40, 40);
    setKind(close, "transparent");
    connect(close, &QPushButton::clicked, this, [this] {
        if (m_shown) m_shown->set(false);
    });
    row->addWidget(close);
    retranslate();
    // Without a flag the bar stays hidden and no timer is started.
    setVisible(m_shown && m_shown->isOn());
    if (m_shown) {
        connect(m_shown, &SharedFlag::changed, this, [this](bool on) { setVisible(on); });
        // The time runs from construction, not from when the bar appears, and it is not repeated.
        // The callback checks `self` because it may fire once the bar is gone.
        QPointer<EMenuSignInHint> self(this);
        m_timer = uiClock()->start("signInHint", kShownMs, false, [self] {
            if (self && self->m_shown) self->m_shown->set(false);
        });
    }
}

EMenuSignInHint::~EMenuSignInHint()
{
    if (m_timer) m_timer->cancel();
}

QSize EMenuSignInHint::sizeHint() const
{
    return {QWidget::sizeHint().width(), kHeight};
}

// The link colour is written into the text, so this has to run again after a change of theme as
// well as of language.
void EMenuSignInHint::retranslate()
{
    const QColor primary = currentTheme().primary;
    auto part = [](int n) { return Translator::tr(QStringLiteral("tabletOrder.menuPage.loginHintPart%1").arg(n)); };
    m_line->setText(part(1).toHtmlEscaped() + link(QStringLiteral("signIn"), part(2), primary) +
                    part(3).toHtmlEscaped() + link(QStringLiteral("signUp"), part(4), primary) +
                    part(5).toHtmlEscaped());
}

// A missing store snapshot, missing settings or an unset rewards switch gives false. With rewards
// on, a missing order counts as one without a customer and gives true.
bool emenu::signInHintAtStart(ProviderContainer& container)
{
    const StoreSnapshotPtr store = container.read(storeSnapshotProvider);
    const auto data = store ? store->data() : nullptr;
    if (!data || !data->selfOrderSetting || !data->selfOrderSetting->enableRewards.value_or(false)) return false;
    const OrderPtr order = container.read(takingOrderProvider);
    return !order || !order->customerID || order->customerID->isEmpty();
}
