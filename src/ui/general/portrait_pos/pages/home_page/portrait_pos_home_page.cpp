/*
 * Builds the handheld's home screen from a header, a swappable body and a bottom bar, and keeps
 * them in step with the selected tab and the signed-in staff. A tap on a tab item ends in
 * selectTab(), which rebuilds the body, while the settings item goes through a permission check
 * before its route is pushed. The staff provider drives the load state through refreshSignedIn(),
 * and init(), queued behind the constructor, opens the PIN page when nobody is signed in. The bar
 * addresses its items by position, so their order has to follow PortraitPosHomePageTab.
 */
#include "ui/general/portrait_pos/pages/home_page/portrait_pos_home_page.h"

#include <QPainter>
#include <QVBoxLayout>

#include "providers/shared_state_providers.h"
#include "services/orvo/staff_service.h"
#include "ui/general/portrait_pos/pages/home_page/home_page_floor_plan.h"
#include "ui/general/portrait_pos/pages/home_page/home_page_orders.h"
#include "ui/general/portrait_pos/pages/home_page/home_page_summary.h"
#include "ui/general/portrait_pos/widgets/handpos_header_bar.h"
#include "ui/general/portrait_pos/widgets/handpos_look.h"
#include "ui/general/portrait_pos/widgets/pin_gate.h"
#include "ui/general/portrait_pos/widgets/portrait_pos_routes.h"
#include "ui/kit/icons.h"
#include "ui/kit/load_state.h"
#include "ui/kit/palette.h"
#include "ui/kit/spinner.h"
#include "ui/kit/style.h"
#include "ui/kit/theme.h"
#include "ui/shared_widgets/card_journal_notice.h"
#include "ui/shell/router.h"
#include "utils/translator.h"

using handpos::dpText;
using handpos::px;

namespace {

constexpr int kOrdersGlyph = 0xF357;
constexpr int kSummaryGlyph = 0xF308;
constexpr int kSettingGlyph = 0xF30D;

}  // namespace

// ---- the bar ----

NavBarItem::NavBarItem(QString iconAsset, std::function<void()> onTap, QWidget* parent)
    : QAbstractButton(parent), m_icon(std::move(iconAsset))
{
    setCursor(Qt::PointingHandCursor);
    // A tap on the bar leaves the keyboard focus with the tab's content.
    setFocusPolicy(Qt::NoFocus);
    // An empty callback is left unconnected, since calling an empty std::function throws.
    if (onTap) connect(this, &QAbstractButton::clicked, this, std::move(onTap));
}

void NavBarItem::setLabel(const QString& label)
{
    m_label = label;
    update();
}

void NavBarItem::setSelected(bool selected)
{
    m_selected = selected;
    update();
}

// A quarter of the bar: the bar's layout gives each item its share of the width.
QSize NavBarItem::sizeHint() const
{
    // Room for the icon, two text lines and 8 of spare space. The bar's fixed height is the same
    // sum with 8 more, so the two change together.
    return {px(60), handpos::sp(32) + handpos::sp(16) * 2 + px(8)};
}

void NavBarItem::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor primary = currentTheme().primary;
    const QColor ink = m_selected ? primary : kit::grey600;
    const QRectF box = QRectF(rect()).adjusted(px(4), px(4), -px(4), -px(4));
    if (m_selected) {
        p.setPen(Qt::NoPen);
        p.setBrush(handpos::withOpacity(primary, 0.12));
        p.drawRoundedRect(box, px(10), px(10));
    }
    const int icon = handpos::sp(32);
    QFont f = font();
    // Qt rejects a pixel size of zero or less, hence the floor of 1.
    f.setPixelSize(std::max(1, handpos::sp(16)));
    f.setWeight(m_selected ? QFont::DemiBold : QFont::Normal);
    const QFontMetrics metrics(f);
    // Estimates the wrapped lines from the label's width. In a box 80 wide, a label of 70 gives 0
    // + 1 = 1 line, one of 100 gives 1 + 1 = 2, and one of 170 gives 3, capped at 2. The inner max
    // avoids dividing by zero in a very narrow box.
    const int lines = std::min(2, std::max(1, metrics.horizontalAdvance(m_label) / std::max(1, int(box.width())) + 1));
    const int textHeight = metrics.height() * lines;
    // Icon, gap and text are centred as one block: in a box 80 high with a 32 icon, a gap of 2 and
    // 20 of text, it starts (80 - 54) / 2 = 13 below the box's top.
    const int top = qRound(box.top() + (box.height() - icon - px(2) - textHeight) / 2);
    p.drawPixmap(qRound(box.center().x() - icon / 2.0), top, icons::tinted(m_icon, icon, ink));
    p.setFont(f);
    p.setPen(ink);
    const QRectF text(box.left(), top + icon + px(2), box.width(), textHeight);
    QString shown = m_label;
    // The text rectangle is only two lines high, so a longer label is shortened before it is
    // wrapped.
    if (lines == 2 && metrics.horizontalAdvance(shown) > 2 * box.width())
        shown = metrics.elidedText(shown, Qt::ElideRight, int(2 * box.width()) - px(4));
    p.drawText(text, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, shown);
}

PortraitPosHomePageNavBar::PortraitPosHomePageNavBar(PortraitPosHomePageTab current,
                                                     std::function<void(PortraitPosHomePageTab)> onPick,
                                                     std::function<void()> onSettings, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("PortraitPosHomePageNavBar"));
    setKind(this, "hhPage");
    auto* row = new QHBoxLayout(this);
    // The top margin of 1 keeps the items off the pixel row where paintEvent() draws the
    // separator.
    row->setContentsMargins(px(4), 1, px(4), px(4));
    row->setSpacing(0);
    // An entry without a tab gets the settings callback. The order must match the enum's values
    // and the keys in retranslate().
    const struct {
        const char* name;
        QString icon;
        std::optional<PortraitPosHomePageTab> tab;
    } items[] = {
        {"NavBarFloorPlan", QStringLiteral("icons/handpos/map_outlined.svg"), PortraitPosHomePageTab::floorPlan},
        {"NavBarOrders", icons::korGlyphAsset(kOrdersGlyph), PortraitPosHomePageTab::orders},
        {"NavBarSummary", icons::korGlyphAsset(kSummaryGlyph), PortraitPosHomePageTab::summary},
        {"NavBarSetting", icons::korGlyphAsset(kSettingGlyph), std::nullopt},
    };
    for (const auto& item : items) {
        // The callback copies onPick and the tab, because the array and the parameters are gone
        // once the constructor returns.
        std::function<void()> tap =
            item.tab ? std::function<void()>([onPick, tab = *item.tab] { onPick(tab); }) : onSettings;
        auto* button = new NavBarItem(item.icon, std::move(tap), this);
        button->setObjectName(QString::fromLatin1(item.name));
        row->addWidget(button, 1);
        m_items.append(button);
    }
    setFixedHeight(handpos::sp(32) + handpos::sp(16) * 2 + px(16));
    // Both calls go through m_items, so they have to follow the loop that fills it.
    setCurrent(current);
    retranslate();
}

// The enum's value is the item's index: summary is 2, so the third item is selected and the first
// two are cleared. A new tab needs a higher loop bound and a place ahead of the settings item.
void PortraitPosHomePageNavBar::setCurrent(PortraitPosHomePageTab tab)
{
    // The settings item is never drawn as current.
    for (int i = 0; i < 3; ++i) m_items[i]->setSelected(i == int(tab));
}

void PortraitPosHomePageNavBar::retranslate()
{
    // One key for each item, in the items' order; the loop runs to the number of items, so an item
    // without a key would read past this array.
    const char* keys[] = {"handpos.homePage.floorPlan.tabName", "handpos.homePage.orders", "handpos.homePage.summary",
                          "handpos.homePage.setting"};
    for (int i = 0; i < m_items.size(); ++i) m_items[i]->setLabel(Translator::tr(QString::fromLatin1(keys[i])));
}

void PortraitPosHomePageNavBar::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    QPainter p(this);
    p.fillRect(QRect(0, 0, width(), 1), handpos::withOpacity(kit::grey500, 0.5));
}

// ---- the page ----

PortraitPosHomePage::PortraitPosHomePage(const PageContext& context) : Page(context)
{
    // Card money an earlier run left unrecorded: staff see it where the waiters start.
    CardJournalNotice::showOnStart(context);
    setObjectName(QStringLiteral("PortraitPosHomePage"));
    setKind(this, "hhPage");
    m_frame = new QWidget(this);
    auto* frame = new QVBoxLayout(m_frame);
    frame->setContentsMargins(0, 0, 0, 0);
    frame->setSpacing(0);
    HandposHeaderBar::Options bar;
    bar.back = [this] { onBack(); };
    bar.showStaff = true;
    m_header = new HandposHeaderBar(context, std::move(bar), m_frame);
    frame->addWidget(m_header);
    m_body = new QVBoxLayout;
    m_body->setContentsMargins(0, 0, 0, 0);
    frame->addLayout(m_body, 1);
    // The bar calls back on taps only, not while it is being built, so selectTab() finds m_nav
    // already set.
    m_nav = new PortraitPosHomePageNavBar(
        m_tab, [this](PortraitPosHomePageTab tab) { selectTab(tab); },
        [this] { run([this] { return openSettings(); }, {}, {}, {.what = QStringLiteral("open settings")}); }, m_frame);
    frame->addWidget(m_nav);
    m_load = handpos::loadStateColumn(m_frame, this, QStringLiteral("PortraitPosHomePageLoad"));
    // Retry opens the PIN page instead of repeating the wait for the staff record.
    m_load->setRetry([this] { onStaffLogin(); });

    watch(staffServiceProvider, [this](const AsyncValue<std::optional<Staff>>&) { refreshSignedIn(); });
    watch(languageRefreshKeyProvider, [this](const auto&) { retranslate(); });
    // Sets the load state from the staff record as it stands now, which needs m_load to exist.
    refreshSignedIn();
    buildTabContent();
    // Queued because init() may replace the route stack, and this page with it, which must not
    // happen inside the constructor. Qt drops the call if the page is destroyed first.
    QMetaObject::invokeMethod(
        this, [this] { run([this] { return init(); }, {}, {}, {.what = QStringLiteral("home page")}); },
        Qt::QueuedConnection);
}

// Signed in means a loaded record that also holds a staff member; a loaded but empty one counts as
// signed out. requireValue() is reached only once hasData() is true, and isLoading() keeps
// repeated notifications from calling begin() during a wait.
void PortraitPosHomePage::refreshSignedIn()
{
    const auto staff = container().read(staffServiceProvider);
    const bool signedIn = staff.hasData() && staff.requireValue().has_value();
    // Until a waiter is signed in the page waits for the staff record (bounded, with Retry).
    if (signedIn)
        m_load->finish();
    else if (!m_load->isLoading())
        m_load->begin();
}

// Waits for the staff provider to settle before judging, so a record that is still loading is not
// taken for a missing sign-in. If the wait throws, the check is not reached.
QCoro::Task<> PortraitPosHomePage::init()
{
    auto service = container().notifier(staffServiceProvider);
    auto pending = service->future();
    co_await guarded(pending);
    if (!container().notifier(staffServiceProvider)->currentStaff()) onStaffLogin();
}

// The PIN route's callback runs after this page has been replaced, so it captures the router and
// not the page.
void PortraitPosHomePage::onStaffLogin()
{
    Router* r = &router();
    router().replaceAll(PortraitPosPinRoute(
        {StaffPermission::takeOrder}, [r] { r->replaceAll(handposroute::kHome); }, false, true));
}

void PortraitPosHomePage::onBack()
{
    // Fetched before the stack is replaced, and used as the owner of the sign-out so that it does
    // not depend on the page.
    ProviderContainer* c = &container();
    onStaffLogin();
    // Back is sign-out; the page is gone once the stack is replaced.
    runFor(c, c->notifier(staffServiceProvider)->setStaff(std::nullopt), {}, {}, {.what = QStringLiteral("sign out")});
}

QCoro::Task<> PortraitPosHomePage::openSettings()
{
    // The device settings are the terminal settings' to change.
    auto checking = handpos::checkPermission(context(), {StaffPermission::terminalSetting});
    if (!co_await guarded(checking)) co_return;
    router().push(handposroute::kSetting);
}

void PortraitPosHomePage::selectTab(PortraitPosHomePageTab tab)
{
    // A tap on the current tab keeps its content and whatever state that holds.
    if (tab == m_tab) return;
    m_tab = tab;
    m_nav->setCurrent(tab);
    // Comes before the rebuild, which passes m_nameEntry to a new floor plan, so the tab opens
    // without name entry and the header shows its back item again.
    setNameEntry(false);
    buildTabContent();
}

void PortraitPosHomePage::setNameEntry(bool shown)
{
    m_nameEntry = shown;
    m_header->setBackShown(!shown);
}

// Tabs are not kept: each switch makes a new widget from m_tab, so the caller sets that first.
void PortraitPosHomePage::buildTabContent()
{
    if (m_content) {
        // Off the screen at once; its deletion runs after the event that changed the tab.
        m_content->hide();
        // Until then the old widget stays in m_body, but a Qt layout gives hidden widgets no
        // space.
        m_content->deleteLater();
    }
    switch (m_tab) {
        case PortraitPosHomePageTab::floorPlan: {
            auto* floor = new HomePageFloorPlan(context(), m_nameEntry, this);
            // The starting state goes in through the constructor and later changes come back
            // through this signal, which keeps the header's back item in step with the floor plan.
            connect(floor, &HomePageFloorPlan::nameEntryToggled, this, [this](bool shown) { setNameEntry(shown); });
            m_content = floor;
            break;
        }
        case PortraitPosHomePageTab::orders:
            m_content = new HomePageOrders(context(), this);
            break;
        case PortraitPosHomePageTab::summary:
            m_content = new HomePageSummary(context(), this);
            break;
    }
    // The content was made as a child of the page; adding it to the layout moves it under m_frame.
    m_body->addWidget(m_content);
}

void PortraitPosHomePage::retranslate()
{
    m_nav->retranslate();
}
