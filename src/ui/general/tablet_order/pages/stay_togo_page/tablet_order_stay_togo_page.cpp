/*
 * Offers two large cards, to go and stay, and starts an order of the chosen type. A tap runs
 * _orderTypeClick(), which either hands the type on to the membership page, when rewards are
 * enabled, or creates the order itself and opens the menu. The press guard m_press is shared by
 * both cards, so one order in the making blocks them both.
 */
#include "ui/general/tablet_order/pages/stay_togo_page/tablet_order_stay_togo_page.h"

#include <QBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

#include "models/orvo/data/data.h"
#include "models/orvo/order_detail/order_detail_req_body.h"
#include "platform/usage_analytics.h"
#include "services/orvo/order_service.h"
#include "ui/general/tablet_order/widgets/checkout/payment_dialogs.h"
#include "ui/general/tablet_order/widgets/header/tablet_header.h"
#include "ui/general/tablet_order/widgets/header/tablet_header_bar.h"
#include "ui/general/tablet_order/widgets/tablet_order_routes.h"
#include "ui/kit/icons.h"
#include "ui/kit/palette.h"
#include "ui/kit/scale.h"
#include "ui/kit/style.h"
#include "ui/kit/theme.h"
#include "ui/shell/busy_press.h"
#include "ui/shell/router.h"

namespace {

constexpr int kToGoGlyph = 0xF316;
constexpr int kStayGlyph = 0xF309;

// A square card in the primary colour: a white glyph over a white label.
class OrderTypeCard : public QWidget {
public:
    // The card paints just its background and glyph. Its text is a child label that the page
    // creates and lays out in the lower part.
    OrderTypeCard(int glyph, std::function<void()> onTap, QWidget* parent)
        : QWidget(parent), m_glyph(glyph), m_onTap(std::move(onTap))
    {
        setCursor(Qt::PointingHandCursor);
    }
    QLabel* label = nullptr;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(currentTheme().primary);
        p.drawRoundedRect(rect(), kit::rf(10), kit::rf(10));
        // The glyph is centred across and starts a sixth of the way down. At scale 1 a 600 card
        // with a 278 glyph puts it at x 161 and y 100, ending at 378, above the label.
        const int size = qRound(kit::rf(278));
        p.drawPixmap(QRect((width() - size) / 2, height() / 6, size, size), icons::korGlyph(m_glyph, size, kit::white));
    }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        // Acts on release and only inside the card, so a guest can slide off it to cancel. An
        // empty callback is ignored.
        if (rect().contains(event->position().toPoint()) && m_onTap) m_onTap();
    }

private:
    int m_glyph;
    std::function<void()> m_onTap;
};

}  // namespace

TabletOrderStayTogoPage::TabletOrderStayTogoPage(const PageContext& context) : Page(context)
{
    setObjectName(QStringLiteral("TabletOrderStayTogoPage"));
    setKind(this, "panel");
    run(FirebaseAnalyticsUtils::logScreenView(QStringLiteral("StayTogoPage")));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    auto* bar = new TabletHeaderBar(context, true, this);
    bar->setObjectName(QStringLiteral("StayTogoPageHeader"));
    bar->addTrailing(new HeaderHomeButton(context, true, bar));
    bar->addTrailing(new HeaderLanguageButton(context, bar));
    column->addWidget(bar);
    column->addStretch(1);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    // Makes one card and hands its label back through the pointer, so that retranslate() can set
    // the text later. The type string is what goes into the order request, not a text for the
    // guest.
    auto card = [&](int glyph, const char* name, const char* type, QLabel** label) {
        const QString orderType = QLatin1String(type);
        auto* c = new OrderTypeCard(
            glyph,
            [this, orderType] {
                // Taps are dropped early while an order is being made; _orderTypeClick() checks
                // again when it takes the press.
                if (m_press.held()) return;
                run([this, orderType] { return _orderTypeClick(orderType); });
            },
            this);
        c->setObjectName(QLatin1String(name));
        c->setFixedSize(r(600), r(600));
        auto* inner = new QVBoxLayout(c);
        // The stretch pushes the label to the bottom of the card, below the painted glyph. The
        // label lets mouse events through, so a tap on the words reaches the card.
        inner->addStretch(1);
        *label = tablet_payment::centredText(c, QLatin1String(name) + QStringLiteral("Label"), 70);
        setTextColour(*label, kit::white);
        (*label)->setAttribute(Qt::WA_TransparentForMouseEvents);
        inner->addWidget(*label);
        inner->addSpacing(h(40));
        return c;
    };
    row->addWidget(card(kToGoGlyph, "StayTogoPageToGo", "to go", &m_toGo));
    row->addSpacing(w(224));
    row->addWidget(card(kStayGlyph, "StayTogoPageStay", "stay", &m_stay));
    row->addStretch(1);
    column->addLayout(row);
    column->addStretch(1);
}

// Takes the type by value, because the coroutine may still need it after the caller's string is
// gone. The rewards branch returns before the press is taken, so it makes no order and holds
// nothing.
QCoro::Task<> TabletOrderStayTogoPage::_orderTypeClick(QString orderType)
{
    const auto data = storeData();
    // Missing store data, a missing setting or an unset flag all count as rewards off, and the
    // order is created here.
    if (data && data->selfOrderSetting && data->selfOrderSetting->enableRewards.value_or(false)) {
        // The membership page creates the order.
        router().push(TabletOrderMembershipRoute(orderType));
        co_return;
    }
    // A second tap while the order is being made would make a second order.
    std::optional<BusyPress> press = BusyPress::take(m_press, &overlays());
    // No press means that another tap already holds it.
    if (!press) co_return;
    CreateOrderRequest request;
    request.orderType = orderType;
    // A new order starts with one guest and no delivery fee for both types.
    request.guests = 1;
    request.deliveryFee = 0;
    auto creating = container().notifier(orderServiceProvider)->createOrder(request);
    co_await guarded(creating);
    // Reached only once the order exists. If creating it throws, neither the hand-over nor the
    // push to the menu happens.
    press->handOver();
    router().push(QStringLiteral("/menu"));
}

void TabletOrderStayTogoPage::retranslate()
{
    m_toGo->setText(text(QStringLiteral("kiosk.stayPage.content.toGo")));
    m_stay->setText(text(QStringLiteral("kiosk.stayPage.content.stay")));
}
