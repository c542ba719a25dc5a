/*
 * Lets the guest choose between taking away and eating in, and starts the order with that choice.
 * Both cards call _orderTypeClick with a fixed order type, which runs the choose coroutine; this
 * holds the press guard while kioskorderstart::start does the work. The back button leaves for the
 * home page without starting an order.
 */
#include "ui/general/portrait_kiosk/pages/stay_togo_page/kiosk_stay_togo_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "ui/general/portrait_kiosk/widgets/kiosk_ad_strips.h"
#include "ui/general/portrait_kiosk/widgets/kiosk_look.h"
#include "ui/general/portrait_kiosk/widgets/kiosk_order_start.h"
#include "ui/general/portrait_kiosk/widgets/powered_by_korvessa.h"
#include "ui/kit/icons.h"
#include "ui/kit/palette.h"
#include "ui/kit/style.h"
#include "ui/kit/theme.h"
#include "ui/shared_widgets/buttons.h"
#include "ui/shell/busy_press.h"
#include "ui/shell/router.h"

namespace {
constexpr int kGlyphToGo = 62230;
constexpr int kGlyphStay = 62217;
}  // namespace

KioskStayTogoPage::KioskStayTogoPage(const PageContext& context) : Page(context)
{
    setObjectName(QStringLiteral("KioskStayTogoPage"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new TopAd(storeData().get(), this));
    // This stretch and the equal one above the bottom ad share the spare height, which keeps the
    // block centred between the two ads.
    column->addStretch(1);
    m_welcome = kiosklook::label(this, QStringLiteral("KioskStayTogoPageWelcome"), 96, QFont::Bold, kit::black87,
                                 Qt::AlignCenter);
    column->addWidget(m_welcome);
    column->addSpacing(h(30));
    m_where = kiosklook::label(this, QStringLiteral("KioskStayTogoPageWhere"), 48, QFont::Normal, kit::black87,
                               Qt::AlignCenter);
    column->addWidget(m_where);
    column->addSpacing(h(70));
    auto* cards = new QHBoxLayout;
    cards->setSpacing(w(60));
    cards->addStretch(1);
    // Two cards of 400 and the gap of 60 make a row 860 design units wide, centred by the
    // stretches on either side.
    m_toGo = new KioskStayTogoPageOrderButton(kGlyphToGo, QSize(w(400), h(420)), this);
    m_toGo->setObjectName(QStringLiteral("KioskStayTogoPageToGo"));
    // The order type is a fixed string and not the card's translated label, so the value passed on
    // is the same in every language.
    connect(m_toGo, &QAbstractButton::clicked, this, [this] { _orderTypeClick(QStringLiteral("to go")); });
    m_stay = new KioskStayTogoPageOrderButton(kGlyphStay, QSize(w(400), h(420)), this);
    m_stay->setObjectName(QStringLiteral("KioskStayTogoPageStay"));
    connect(m_stay, &QAbstractButton::clicked, this, [this] { _orderTypeClick(QStringLiteral("stay")); });
    cards->addWidget(m_toGo);
    cards->addWidget(m_stay);
    cards->addStretch(1);
    column->addLayout(cards);
    column->addSpacing(h(80));
    m_back = new Button(kiosklook::outlinedButton(w(400), h(110), 40, kit::black, [this] { _onBackClick(); }), this);
    m_back->setObjectName(QStringLiteral("KioskStayTogoPageBack"));
    column->addWidget(m_back, 0, Qt::AlignHCenter);
    column->addSpacing(h(40));
    column->addWidget(new PoweredByKORVESSA(this), 0, Qt::AlignHCenter);
    column->addStretch(1);
    column->addWidget(new BottomAd(storeData().get(), this));
}

void KioskStayTogoPage::retranslate()
{
    m_welcome->setText(text(QStringLiteral("kiosk.stayPage.welcome")));
    // Replaces the black given at creation; the theme's colour is set again on each retranslation.
    setTextColour(m_welcome, theme().primary);
    m_where->setText(text(QStringLiteral("kiosk.stayPage.where")));
    m_toGo->setText(text(QStringLiteral("kiosk.stayPage.toGo")));
    m_stay->setText(text(QStringLiteral("kiosk.stayPage.stay")));
    m_back->setLabel(text(QStringLiteral("back")));
}

void KioskStayTogoPage::_orderTypeClick(const QString& orderType)
{
    // A second tap while the order is being made would make a second order.
    if (m_press.held()) return;
    // The check above only drops the tap; the guard itself is taken in choose. The lambda copies
    // orderType because the work can go on after this call has returned.
    run([this, orderType] { return choose(orderType); }, {}, {}, {.what = QStringLiteral("kiosk order type")});
}

// Takes the string by value: a reference could dangle once the coroutine is suspended and its
// caller has gone on.
QCoro::Task<> KioskStayTogoPage::choose(QString orderType)
{
    // Nothing comes back if the guard cannot be taken, and the tap then ends here. Otherwise press
    // lives in the coroutine until start has finished or thrown, so the hold covers the whole
    // wait.
    const std::optional<BusyPress> press = BusyPress::take(m_press, &overlays());
    if (!press) co_return;
    auto starting = kioskorderstart::start(context(), orderType);
    co_await guarded(starting);
}

void KioskStayTogoPage::_onBackClick()
{
    // Replaces the whole page stack instead of going back one step, so no page of this visit is
    // left beneath the home page.
    router().replaceAll(QStringLiteral("/home"));
}
