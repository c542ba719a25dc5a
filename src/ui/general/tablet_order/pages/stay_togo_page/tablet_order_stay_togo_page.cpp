#include "ui/general/tablet_order/pages/stay_togo_page/tablet_order_stay_togo_page.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>

#include "models/orvo/data/data.h"
#include "models/orvo/order_detail/order_detail_req_body.h"
#include "platform/usage_analytics.h"
#include "providers/device_mode_providers.h"
#include "providers/event_clock.h"
#include "services/orvo/order_service.h"
#include "ui/general/tablet_order/widgets/payment_dialogs.h"
#include "ui/general/tablet_order/widgets/tablet_header.h"
#include "ui/general/tablet_order/widgets/tablet_header_bar.h"
#include "ui/general/tablet_order/widgets/tablet_order_routes.h"
#include "ui/kit/icons.h"
#include "ui/kit/palette.h"
#include "ui/kit/style.h"
#include "ui/kit/theme.h"
#include "ui/kit/ui_clock.h"
#include "ui/shared_widgets/buttons.h"
#include "ui/shared_widgets/input/number_keys.h"
#include "ui/shared_widgets/simple_header.h"
#include "ui/shell/overlay_host.h"
#include "ui/shell/router.h"
#include "utils/log_service.h"
#include "utils/screen_scaling.h"

namespace {

constexpr int kToGoGlyph = 0xF316;
constexpr int kStayGlyph = 0xF309;

// A square card in the primary colour: a white glyph over a white label.
class OrderTypeCard : public QWidget {
public:
    OrderTypeCard(int glyph, std::function<void()> onTap, QWidget* parent) : QWidget(parent), m_glyph(glyph), m_onTap(std::move(onTap))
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
        p.drawRoundedRect(rect(), ScreenScaling::r(10), ScreenScaling::r(10));
        const int size = qRound(ScreenScaling::r(278));
        p.drawPixmap(QRect((width() - size) / 2, height() / 6, size, size), icons::korGlyph(m_glyph, size, kit::white));
    }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (rect().contains(event->position().toPoint()) && m_onTap) m_onTap();
    }

private:
    int m_glyph;
    std::function<void()> m_onTap;
};

QLabel* plainLabel(QWidget* parent, const QString& name, double size, int weight = -1)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    setTextSize(label, size, weight);
    return label;
}

}  // namespace

// ---- TabletOrderStayTogoPage ----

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
    auto card = [&](int glyph, const char* name, const char* type, QLabel** label) {
        const QString orderType = QLatin1String(type);
        auto* c = new OrderTypeCard(glyph, [this, orderType] {
            if (m_starting) return;
            run([this, orderType] { return _orderTypeClick(orderType); });
        }, this);
        c->setObjectName(QLatin1String(name));
        c->setFixedSize(r(600), r(600));
        auto* inner = new QVBoxLayout(c);
        inner->addStretch(1);
        *label = plainLabel(c, QLatin1String(name) + QStringLiteral("Label"), 70);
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

QCoro::Task<> TabletOrderStayTogoPage::_orderTypeClick(QString orderType)
{
    const auto data = storeData();
    if (data && data->selfOrderSetting && data->selfOrderSetting->enableRewards.value_or(false)) {
        // The membership page creates the order.
        router().push(TabletOrderMembershipRoute(orderType));
        co_return;
    }
    m_starting = true;
    CreateOrderRequest request;
    request.orderType = orderType;
    request.guests = 1;
    request.deliveryFee = 0;
    auto creating = container().notifier(orderServiceProvider)->createOrder(request);
    try {
        co_await guarded(creating);
    } catch (...) {
        m_starting = false;
        throw;
    }
    m_starting = false;
    router().push(QStringLiteral("/menu"));
}

void TabletOrderStayTogoPage::retranslate()
{
    m_toGo->setText(text(QStringLiteral("kiosk.stayPage.content.toGo")));
    m_stay->setText(text(QStringLiteral("kiosk.stayPage.content.stay")));
}

// ---- TabletOrderTrackingNumberPage ----

TabletOrderTrackingNumberPage::TabletOrderTrackingNumberPage(const PageContext& context) : Page(context)
{
    setObjectName(QStringLiteral("TabletOrderTrackingNumberPage"));
    setKind(this, "panel");
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* header = new LandscapeModeSimpleHeader(text(QStringLiteral("kiosk.tracking.header")), [this] { router().pop(); }, this);
    header->setObjectName(QStringLiteral("TrackingNumberPageHeader"));
    header->applyTheme(currentTheme().primary);
    column->addWidget(header);

    auto* body = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    left->addStretch(1);
    m_title = plainLabel(this, QStringLiteral("TrackingNumberPageTitle"), 40, QFont::Bold);
    setTextColour(m_title, currentTheme().primary);
    left->addWidget(m_title);
    left->addSpacing(h(50));
    m_field = new QLineEdit(this);
    m_field->setObjectName(QStringLiteral("TrackingNumberPageField"));
    m_field->setReadOnly(true);
    m_field->setMaxLength(11);
    m_field->setAlignment(Qt::AlignCenter);
    m_field->setFixedWidth(w(600));
    m_field->setFocusPolicy(Qt::NoFocus);
    setKind(m_field, "textInput");
    setTextSize(m_field, 37, QFont::DemiBold);
    m_field->setText(container().read(orderServiceProvider).trackingNumber.value_or(QString()));
    left->addWidget(m_field, 0, Qt::AlignHCenter);
    left->addStretch(1);
    body->addLayout(left, 1);

    NumberKeyGrid::Look look;
    look.keyHeight = r(150);
    look.keyWidth = r(150);
    look.spacing = r(40);
    look.digit.radius = 50;
    look.backspace.iconSize = r(80);
    look.backspace.iconColor = kit::black54;
    look.backspace.backgroundColor = kit::white;
    const VirtualNumberKeyRows rows{
        {VirtualNumberKey::digit("1"), VirtualNumberKey::digit("2"), VirtualNumberKey::digit("3")},
        {VirtualNumberKey::digit("4"), VirtualNumberKey::digit("5"), VirtualNumberKey::digit("6")},
        {VirtualNumberKey::digit("7"), VirtualNumberKey::digit("8"), VirtualNumberKey::digit("9")},
        {VirtualNumberKey::blank(), VirtualNumberKey::digit("0"), VirtualNumberKey::action(VirtualNumberKeyAction::backspace)}};
    auto* keys = new NumberKeyGrid(rows, [this](const VirtualNumberKey& key) {
        const QString typed = m_field->text();
        if (key.keyType == VirtualNumberKeyType::string && key.text) {
            // Only short numbers grow; a longer stored one can only be shortened.
            if (typed.size() < kMaxTyped) m_field->setText(typed + *key.text);
        } else if (key.actionResponse == VirtualNumberKeyAction::backspace && !typed.isEmpty()) {
            m_field->setText(typed.left(typed.size() - 1));
        }
    }, look, this);
    keys->setObjectName(QStringLiteral("TrackingNumberPageKeyboard"));
    auto* right = new QVBoxLayout;
    right->setContentsMargins(w(200), h(200), w(200), h(200));
    right->addWidget(keys, 0, Qt::AlignCenter);
    body->addLayout(right, 1);
    column->addLayout(body, 1);

    auto* bottom = new QHBoxLayout;
    bottom->setContentsMargins(w(60), 0, w(60), h(25));
    bottom->addStretch(1);
    ButtonOptions confirmLook;
    confirmLook.width = w(400);
    confirmLook.height = h(150);
    confirmLook.radius = 8;
    confirmLook.fontSize = 44;
    confirmLook.fontWeight = QFont::Bold;
    confirmLook.color = currentTheme().primaryDark;
    confirmLook.action = [this] {
        if (!m_confirming) run([this] { return confirm(); });
    };
    m_confirm = new Button(confirmLook, this);
    m_confirm->setObjectName(QStringLiteral("TrackingNumberPageConfirm"));
    bottom->addWidget(m_confirm);
    column->addLayout(bottom);
}

QCoro::Task<> TabletOrderTrackingNumberPage::confirm()
{
    m_confirming = true;
    const QString number = m_field->text();
    if (!number.isEmpty()) {
        auto recording = container().notifier(orderServiceProvider)->trackingNumber(number);
        try {
            co_await guarded(recording);
        } catch (const std::exception& e) {
            // The order keeps its earlier number; payment goes on.
            LogService::info(QStringLiteral("tracking number not recorded: ") + QString::fromUtf8(e.what()));
        }
    }
    const auto data = storeData();
    const bool cash = data && data->selfOrderSetting && data->selfOrderSetting->acceptCashPmt.value_or(false);
    if (!cash) {
        m_confirming = false;
        router().push(QStringLiteral("/cc-payment"));
        co_return;
    }
    if (container().read(tabletOrderModeProvider).acceptCreditCardPayment) {
        m_confirming = false;
        router().push(QStringLiteral("/payment"));
        co_return;
    }
    LogService::info(QStringLiteral("cash payment pressed on payment page"));
    auto settling = tablet_payment::settleInCash(context(), QStringLiteral("/home"));
    co_await guarded(settling);
    m_confirming = false;
}

void TabletOrderTrackingNumberPage::retranslate()
{
    m_title->setText(text(QStringLiteral("kiosk.tracking.title")));
    m_field->setPlaceholderText(text(QStringLiteral("kiosk.tracking.number")));
    m_confirm->setLabel(text(QStringLiteral("confirm")));
}

// ---- TabletOrderOrderCompletePage ----

TabletOrderOrderCompletePage::TabletOrderOrderCompletePage(const PageContext& context, std::optional<QString> title,
                                                           std::optional<QString> destination)
    : Page(context), m_title(std::move(title)), m_destination(std::move(destination))
{
    setObjectName(QStringLiteral("TabletOrderOrderCompletePage"));
    setKind(this, "panel");
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    m_header = new SecondarySimpleHeader(text(QStringLiteral("kiosk.orderComplete.title")), this);
    column->addWidget(m_header);
    auto* body = new QVBoxLayout;
    body->setContentsMargins(w(300), h(50), w(300), h(50));
    body->addStretch(1);
    m_receipt = plainLabel(this, QStringLiteral("OrderCompleteReceipt"), 48);
    setTextColour(m_receipt, kit::darkGrey);
    body->addWidget(m_receipt);
    m_number = plainLabel(this, QStringLiteral("OrderCompleteNumber"), 72, QFont::Bold);
    setTextColour(m_number, currentTheme().primary);
    body->addWidget(m_number);
    body->addSpacing(h(80));
    auto* smile = new QLabel(this);
    smile->setAlignment(Qt::AlignCenter);
    smile->setPixmap(icons::tinted(QStringLiteral("icons/smile.svg"), w(300), currentTheme().primary));
    body->addWidget(smile);
    body->addSpacing(h(50));
    m_thanks = plainLabel(this, QStringLiteral("OrderCompleteThanks"), 72, QFont::Bold);
    setTextColour(m_thanks, currentTheme().primaryDark);
    body->addWidget(m_thanks);
    body->addStretch(1);
    column->addLayout(body, 1);

    watch(orderServiceProvider, [this](const Order&) { retranslate(); });
    Router* router = &this->router();
    m_returning = uiClock()->start("orderCompleteReturn", kReturnMs, false, [router] {
        LogService::info(QStringLiteral("dismiss on thank you page after 5 seconds"));
        router->replaceAll(QStringLiteral("/home"));
    });
}

TabletOrderOrderCompletePage::~TabletOrderOrderCompletePage()
{
    if (m_returning) m_returning->cancel();
}

QString TabletOrderOrderCompletePage::returnText() const
{
    if (m_title == QLatin1String("print")) return text(QStringLiteral("kiosk.orderComplete.print"));
    if (m_title == QLatin1String("sent"))
        return text(QStringLiteral("kiosk.orderComplete.sent")).replace(QStringLiteral("{address}"), m_destination.value_or(QString()));
    return {};
}

QString TabletOrderOrderCompletePage::orderNumberText() const
{
    return text(QStringLiteral("kiosk.receipt.orderNo"))
        .replace(QStringLiteral("{args}"), container().read(orderServiceProvider).orderNumber);
}

void TabletOrderOrderCompletePage::retranslate()
{
    m_receipt->setText(returnText());
    m_receipt->setVisible(!m_receipt->text().isEmpty());
    m_number->setText(orderNumberText());
    m_thanks->setText(text(QStringLiteral("kiosk.orderComplete.thankYou")));
}
