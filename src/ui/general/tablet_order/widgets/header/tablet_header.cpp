/*
 * Paints and wires the parts of the table-side header. The large buttons share one base that
 * measures and draws icon, badge and label; each subclass supplies its icon, label key and click
 * action, which goes through the router, the overlays or the provider container of its
 * PageContext. The cart button and the leading info watch providers and refresh themselves when
 * the order changes, and the leading info also follows the tablet's mode. The logo is fetched
 * once, at construction, and its box stays empty until that succeeds.
 */
#include "ui/general/tablet_order/widgets/header/tablet_header.h"

#include <QEvent>

#include <QBoxLayout>
#include <QFile>
#include <QLabel>
#include <QPainter>

#include "providers/device_mode_providers.h"
#include "providers/selected_order_items.h"
#include "providers/self_order_window.h"
#include "services/orvo/lock_service.h"
#include "services/orvo/order_service.h"
#include "services/orvo/store_snapshot_provider.h"
#include "services/tablet_order/tablet_pictures.h"
#include "services/theme/language_utils.h"
#include "ui/general/tablet_order/widgets/header/language_controls.h"
#include "ui/general/tablet_order/widgets/service/call_service_dialogs.h"
#include "ui/general/tablet_order/widgets/tablet_order_routes.h"
#include "ui/kit/guarded.h"
#include "ui/kit/icons.h"
#include "ui/kit/palette.h"
#include "ui/kit/scale.h"
#include "ui/kit/style.h"
#include "ui/kit/theme.h"
#include "ui/shell/overlay_host.h"
#include "utils/assets.h"
#include "utils/log_service.h"
#include "utils/translator.h"

namespace {

constexpr int kLanguageGlyph = 0xF3E8;
// Unscaled design units, passed through kit::h. At scale 1 the icon covers rows 24 to 87 and the
// label box starts at 95 and ends at 145, so both fit in 160; a change here or in paintEvent has
// to keep that.
constexpr int kHeaderHeight = 160;

}  // namespace

// ---- TabletHeaderButton ----

TabletHeaderButton::TabletHeaderButton(const PageContext& context, QString iconAsset, int korGlyph, QString labelKey,
                                       QWidget* parent)
    : QAbstractButton(parent),
      m_context(context),
      m_icon(std::move(iconAsset)),
      m_glyph(korGlyph),
      m_labelKey(std::move(labelKey))
{
    setCursor(Qt::PointingHandCursor);
}

// The label is measured with the same font and pixel size that paintEvent draws it with, so the
// two must change together. With m_fitContent the width is the label plus a margin of 40 units;
// otherwise it is the language-dependent width from LanguageUtils and the label's own length has
// no effect.
QSize TabletHeaderButton::sizeHint() const
{
    QFont f = font();
    f.setPixelSize(qRound(kit::spf(28)));
    const int content = QFontMetrics(f).horizontalAdvance(Translator::tr(m_labelKey)) + kit::w(40);
    const int width = m_fitContent ? content : qRound(LanguageUtils::getTabletHeaderButtonWidth());
    return {width, kit::h(kHeaderHeight)};
}

// The label is translated on every paint and not stored, so a repaint is enough to show it in a
// new language.
void TabletHeaderButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const int iconSize = kit::h(64);
    const QRect icon((width() - iconSize) / 2, kit::h(24), iconSize, iconSize);
    // The SVG asset when the program ships it, else the icon font's glyph.
    const bool svg = !m_icon.isEmpty() && QFile::exists(assetPath(m_icon));
    const QPixmap picture =
        svg ? icons::tinted(m_icon, iconSize, kit::white) : icons::korGlyph(m_glyph, iconSize, kit::white);
    p.drawPixmap(icon, picture);
    // The badge goes over the icon but before the label. An override may change pen, brush and
    // font freely, because the label sets its own font and pen afterwards.
    paintBadge(p, icon);
    QFont f = font();
    f.setPixelSize(qRound(kit::spf(28)));
    p.setFont(f);
    p.setPen(kit::white);
    p.drawText(QRect(0, icon.bottom() + kit::h(8), width(), kit::h(50)), Qt::AlignCenter, Translator::tr(m_labelKey));
}

// ---- HeaderHomeButton ----

HeaderHomeButton::HeaderHomeButton(const PageContext& context, bool unlockOnly, QWidget* parent)
    : TabletHeaderButton(context, QStringLiteral("icons/home.svg"), 0xF3A8,
                         QStringLiteral("kiosk.stayPage.navBar.home"), parent),
      m_unlockOnly(unlockOnly)
{
    setObjectName(QStringLiteral("HeaderHomeButton"));
    connect(this, &QAbstractButton::clicked, this, [this] { runFor(this, goHome()); });
}

// Nothing is awaited here: the abandon task is only started, and the route changes without waiting
// for its outcome. The selected order details are reset first, whatever the mode is.
QCoro::Task<> HeaderHomeButton::goHome()
{
    LogService::info(QStringLiteral("click home button"));
    ProviderContainer& c = *m_context.container;
    Router* router = m_context.router;
    c.notifier(selectedOrderDetailsProvider)->resetOrderDetails();
    // With m_unlockOnly the abandon steps run in every mode, but guestOrdering stays false. For
    // example, SelfOrder without the flag passes true, while SelfOrder with it, StaffOrder and
    // UseTableSide pass false.
    const TableSideMode mode = c.read(tabletOrderModeProvider).tableSideMode();
    if (m_unlockOnly || mode == TableSideMode::SelfOrder || mode == TableSideMode::StaffOrder ||
        mode == TableSideMode::UseTableSide) {
        // Money first; only a self-order guest's own open order, untouched on the server, is voided.
        const bool voidable = !m_unlockOnly && mode == TableSideMode::SelfOrder;
        const selforder::Window cardRoad = selfOrderWindow(c);
        const OrderCompletion::Steps steps = selforder::tableSideSteps(cardRoad);
        // The lambda holds copies of the window and the steps and captures no this, because the
        // button may be destroyed by the route change while the abandon is still waiting.
        auto leaving = [cardRoad, steps, voidable]() -> QCoro::Task<> {
            auto abandoning = selforder::abandon(cardRoad, steps, {}, {.guestOrdering = voidable, .guestAsked = true});
            co_await abandoning;  // unguarded: not a member; a lambda without this, for the window; the container is
                                  // checked
        };
        // For the window: the header goes with its page.
        runFor(router, leaving);
    }
    // Reached in every mode, also in those that skip the block above. The whole route stack is
    // replaced, so there is no page to go back to.
    router->replaceAll(QStringLiteral("/"));
    co_return;
}

// ---- HeaderLanguageButton / call service / order ----

HeaderLanguageButton::HeaderLanguageButton(const PageContext& context, QWidget* parent)
    : TabletHeaderButton(context, QStringLiteral("icons/language.svg"), kLanguageGlyph,
                         QStringLiteral("kiosk.stayPage.navBar.language"), parent)
{
    setObjectName(QStringLiteral("HeaderLanguageButton"));
    connect(this, &QAbstractButton::clicked, this, [this] {
        // The toggle comes before update(), so that the repaint already translates the label into
        // the new language.
        tablet_language::toggle(this, *m_context.container);
        update();
    });
}

HeaderCallServiceButton::HeaderCallServiceButton(const PageContext& context, QWidget* parent)
    : TabletHeaderButton(context, QStringLiteral("icons/waiter.svg"), 0xF3ED, QStringLiteral("kiosk.callService"),
                         parent)
{
    setObjectName(QStringLiteral("HeaderCallServiceButton"));
    // Read by the base's sizeHint: this button takes its width from its own label and not from the
    // common button width.
    m_fitContent = true;
    connect(this, &QAbstractButton::clicked, this, [this] {
        // Without an overlay host in the context a tap does nothing, and no dialog is created.
        if (m_context.overlays) m_context.overlays->open(new CallServiceDialog(m_context));
    });
}

HeaderOrderButton::HeaderOrderButton(const PageContext& context, QWidget* parent)
    : TabletHeaderButton(context, QStringLiteral("icons/cloche.svg"), 0xF357,
                         QStringLiteral("kiosk.stayPage.navBar.order"), parent)
{
    setObjectName(QStringLiteral("HeaderOrderButton"));
    // Opens the same route as the cart button; only the argument, "order" here and "cart" there,
    // tells the two apart.
    connect(this, &QAbstractButton::clicked, this,
            [this] { m_context.router->push(TabletOrderViewOrderRoute(QStringLiteral("order"))); });
}

// ---- HeaderShoppingCartButton ----

HeaderShoppingCartButton::HeaderShoppingCartButton(const PageContext& context, QWidget* parent)
    : TabletHeaderButton(context, QStringLiteral("icons/shopping-cart.svg"), 0xF36B,
                         QStringLiteral("kiosk.stayPage.navBar.cart"), parent)
{
    setObjectName(QStringLiteral("HeaderShoppingCartButton"));
    connect(this, &QAbstractButton::clicked, this,
            [this] { m_context.router->push(TabletOrderViewOrderRoute(QStringLiteral("cart"))); });
    // watch returns the present order and calls the function on later changes. The returned order
    // gives the first count, so the badge is right before any change arrives.
    const Order order = m_context.container->watch(orderServiceProvider, this,
                                                   std::function<void(const Order&)>([this](const Order& o) {
                                                       m_count = count(o);
                                                       update();
                                                   }));
    m_count = count(order);
}

// Adds up quantities, not lines: two "new" lines of 2 and 1 plus a line of 3 with another status
// give 3. Lines of further seats are not counted, and an order without seats gives 0, which also
// avoids calling first() on an empty list.
int HeaderShoppingCartButton::count(const Order& order)
{
    if (order.seatList.isEmpty()) return 0;
    int total = 0;
    for (const OrderDetail& line : order.seatList.first().detailsList)
        if (line.sendStatus == QLatin1String("new")) total += line.quantity;
    return total;
}

// Draws nothing for a count of 0 or less. The circle hangs over the icon's top right corner: at
// scale 1 and a button width of 200 the icon starts at x 68 and its right() is 131, so the badge
// starts at x 111 and, with 24 - 40 / 3, at y 11.
void HeaderShoppingCartButton::paintBadge(QPainter& p, const QRect& icon)
{
    if (m_count <= 0) return;
    const int size = kit::h(40);
    const QRect badge(icon.right() - size / 2, icon.top() - size / 3, size, size);
    p.setPen(Qt::NoPen);
    p.setBrush(kit::red);
    p.drawEllipse(badge);
    QFont f = font();
    f.setPixelSize(qRound(kit::spf(22)));
    f.setBold(true);
    p.setFont(f);
    p.setPen(kit::white);
    p.drawText(badge, Qt::AlignCenter, QString::number(m_count));
}

// ---- HeaderLeadingInfo ----

HeaderLeadingInfo::HeaderLeadingInfo(const PageContext& context, QWidget* parent) : QWidget(parent), m_context(context)
{
    setObjectName(QStringLiteral("HeaderLeadingInfo"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(kit::w(20), 0, 0, 0);
    row->setSpacing(kit::w(16));
    m_logoBox = new QLabel(this);
    m_logoBox->setObjectName(QStringLiteral("HeaderLeadingInfoLogo"));
    m_logoBox->setFixedSize(kit::w(150), kit::h(160));
    m_logoBox->setAlignment(Qt::AlignCenter);
    row->addWidget(m_logoBox);
    m_table = new QLabel(this);
    m_table->setObjectName(QStringLiteral("HeaderLeadingInfoTable"));
    // The table name is data. Plain text keeps QLabel from detecting markup in it, so the name
    // appears exactly as stored.
    m_table->setTextFormat(Qt::PlainText);
    setTextSize(m_table, 34, QFont::Bold);
    setTextColour(m_table, kit::white);
    row->addWidget(m_table);
    m_guestGlyph = new QLabel(this);
    m_guestGlyph->setPixmap(icons::korGlyph(icons::kGuestsGlyph, kit::h(40), kit::white));
    row->addWidget(m_guestGlyph);
    m_guests = new QLabel(this);
    m_guests->setObjectName(QStringLiteral("HeaderLeadingInfoGuests"));
    setTextSize(m_guests, 34);
    setTextColour(m_guests, kit::white);
    row->addWidget(m_guests);
    row->addStretch(1);
    // Both watchers call the same redraw, which reads mode and order afresh, so it doesn't matter
    // which of them changes first. The values returned by watch are not used; the redraw() below
    // does the first fill.
    m_context.container->watch(
        tabletOrderModeProvider, this,
        std::function<void(const TabletOrderSetting&)>([this](const TabletOrderSetting&) { redraw(); }));
    m_context.container->watch(orderServiceProvider, this,
                               std::function<void(const Order&)>([this](const Order&) { redraw(); }));
    redraw();
    // Started last, when m_logoBox exists with its fixed size; checkLogo scales the picture to
    // that size.
    runFor(this, checkLogo());
}

// The translated label is followed directly by the table's name, with no separator added here. In
// StaffOrder, lockTable decides between the locked and the selected table; UseTableSide takes the
// user's locked table. If the table is null or has no name, only the label remains, and in any
// other mode the text is empty.
QString HeaderLeadingInfo::getTableName(const TabletOrderSetting& setting)
{
    auto nameOf = [](const std::shared_ptr<FloorSectionTable>& t) {
        return t ? t->name.value_or(QString()) : QString();
    };
    const QString label = Translator::tr(QStringLiteral("tabletOrder.header.table"));
    if (setting.tableSideMode() == TableSideMode::StaffOrder)
        return label + nameOf(setting.lockTable ? setting.lockedTableSection : setting.selectedTableSection);
    if (setting.tableSideMode() == TableSideMode::UseTableSide) return label + nameOf(setting.userLockedTableSection);
    return {};
}

void HeaderLeadingInfo::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // The table text is translated once and then held by the QLabel, unlike the buttons' labels,
    // so it has to be built again when the language changes.
    if (event->type() == QEvent::LanguageChange) redraw();
}

QString HeaderLeadingInfo::logoUrl() const
{
    return tablet_pictures::logoUrl(storeDataOf(*m_context.container).get(), QStringLiteral("order-page-logo.png"));
}

// True when the fetch delivers a body. The bytes are not decoded, so true doesn't mean that
// checkLogo can turn them into a picture.
QCoro::Task<bool> HeaderLeadingInfo::isOrderPageLogoAvailable() const
{
    auto fetching = tablet_pictures::fetch(logoUrl());
    const auto body = co_await fetching;  // unguarded: no this after the await; the address is read before it
    co_return body.has_value();
}

// Members are used after the await, so it is guarded by this, as the header may be gone when the
// answer comes. A failed fetch or bytes that are no readable image leave m_logo null and the box
// empty; there is no second try.
QCoro::Task<> HeaderLeadingInfo::checkLogo()
{
    auto fetching = tablet_pictures::fetch(logoUrl());
    const std::optional<QByteArray> body = co_await guardedBy(this, fetching);
    if (!body) co_return;
    QPixmap logo;
    if (!logo.loadFromData(*body)) co_return;
    // Fits the logo into the box without distorting it: at scale 1 a picture of 300 x 200 becomes
    // 150 x 100 in the box of 150 x 160.
    m_logo = logo.scaled(m_logoBox->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    m_logoBox->setPixmap(m_logo);
}

QString HeaderLeadingInfo::tableText() const
{
    return m_table->text();
}
QString HeaderLeadingInfo::guestText() const
{
    // isVisible() is false as long as the page itself isn't shown. The isHidden() test covers that
    // case, so the text is returned unless redraw has hidden the label.
    return m_guests->isVisible() || !m_guests->isHidden() ? m_guests->text() : QString();
}

void HeaderLeadingInfo::redraw()
{
    const TabletOrderSetting setting = m_context.container->read(tabletOrderModeProvider);
    m_table->setText(getTableName(setting));
    // Guests are shown in the same two modes in which getTableName gives a table. In the others
    // the glyph and the number are hidden and the text is emptied, so no old number is left
    // behind.
    const bool guests =
        setting.tableSideMode() == TableSideMode::StaffOrder || setting.tableSideMode() == TableSideMode::UseTableSide;
    m_guestGlyph->setVisible(guests);
    m_guests->setVisible(guests);
    m_guests->setText(guests ? QString::number(m_context.container->read(orderServiceProvider).numOfGuest) : QString());
}

// ---- SecondarySimpleHeader ----

SecondarySimpleHeader::SecondarySimpleHeader(const QString& title, QWidget* parent) : QWidget(parent), m_title(title)
{
    setObjectName(QStringLiteral("SecondarySimpleHeader"));
    setFixedHeight(kit::h(kHeight));
}

// The height repeats the fixed one. The width comes from QWidget, which reports an invalid width,
// meaning no preference, when the widget has no layout.
QSize SecondarySimpleHeader::sizeHint() const
{
    return {QWidget::sizeHint().width(), kit::h(kHeight)};
}

void SecondarySimpleHeader::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), kit::white);
    // A grey line along the bottom edge, drawn inside the fixed height, over the white fill.
    p.fillRect(QRect(0, height() - kit::h(2), width(), kit::h(2)), kit::grey300);
    QFont f = font();
    f.setPixelSize(qRound(kit::spf(48)));
    f.setBold(true);
    p.setFont(f);
    p.setPen(currentTheme().primary);
    p.drawText(rect(), Qt::AlignCenter, m_title);
}
