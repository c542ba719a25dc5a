/*
 * Stacks the page body, the more-actions grid and the notification panel in one grid cell under
 * the app bar, and works out the measures of the order pages' card. The grid and the panel are
 * made when they open and dropped when they close; rebuild() follows the provider's flag for the
 * grid and closes the panel as well. In orderpage, cardWidth() adds up the widths that addCard()
 * lays out, so tenderViewSpan() can place its view without asking a widget. frame() prepares the
 * options for an order page.
 */
#include "ui/general/landscape_pos/widgets/pos_main_content.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QVBoxLayout>

#include "providers/shared_state_providers.h"
#include "services/theme/responsive_utils.h"
#include "ui/general/landscape_pos/widgets/landscape_pos_app_bar.h"
#include "ui/general/landscape_pos/widgets/more_settings_view.h"
#include "ui/general/landscape_pos/widgets/notification_container.h"
#include "ui/kit/palette.h"
#include "ui/kit/scale.h"
#include "ui/kit/theme.h"
#include "ui/shared_widgets/windows_hide_keyboard_button.h"

namespace {
}  // namespace

PosMainContent::PosMainContent(const PageContext& context, Options options, QWidget* parent)
    : Page(context, parent), m_options(std::move(options))
{
    setObjectName(QStringLiteral("PosMainContent"));
    // Qt then doesn't clear the background first, so paintEvent() has to fill the whole exposed
    // area.
    setAttribute(Qt::WA_OpaquePaintEvent);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(kit::r(8), kit::r(8), kit::r(8), kit::r(8));
    column->setSpacing(0);
    m_appBar = new LandscapePOSAppBar(
        context, m_options.showBack, m_options.showCustomerButton, [this] { toggleNotifications(); }, this);
    column->addWidget(m_appBar);

    m_area = new QWidget(this);
    m_area->setObjectName(QStringLiteral("PosMainContentArea"));
    m_stack = new QGridLayout(m_area);
    m_stack->setContentsMargins(m_options.padding);
    m_stack->setSpacing(0);
    // Everything in this layout shares cell 0, 0. This button goes in first and so lies under the
    // body and whatever is raised later.
    m_stack->addWidget(new WindowsHideKeyboardInvisibleButton(m_area), 0, 0);
    if (m_options.body) {
        m_options.body->setParent(m_area);
        m_stack->addWidget(m_options.body, 0, 0);
    }
    column->addWidget(m_area, 1);

    watch(toggleMoreSettingsProvider, [this](bool) { rebuild(); });
    // The first run picks up a flag that was already set before the page was built.
    rebuild();
}

void PosMainContent::rebuild()
{
    closeNotifications();
    const bool moreOpen = container().read(toggleMoreSettingsProvider);
    // The grid is touched only when the flag and its presence disagree, so running this again with
    // the same flag keeps the open grid as it is.
    if (moreOpen && !m_more) {
        m_more = new MoreSettingsView(context(), m_area);
        m_stack->addWidget(m_more, 0, 0);
        // A child added to a parent that is already visible stays hidden until it is shown.
        m_more->show();
        m_more->raise();
    } else if (!moreOpen && m_more) {
        // Not deleted at once: its own button may be what closed it.
        m_stack->removeWidget(m_more);
        m_more->hide();
        m_more->setParent(nullptr);
        m_more->deleteLater();
        m_more = nullptr;
    }
}

void PosMainContent::toggleNotifications()
{
    if (m_notifications) {
        closeNotifications();
        return;
    }
    m_notifications = new NotificationContainer(
        context(), [this] { closeNotifications(); }, m_area);
    m_stack->addWidget(m_notifications, 0, 0);
    m_notifications->show();
    m_notifications->raise();
}

void PosMainContent::closeNotifications()
{
    if (!m_notifications) return;
    m_stack->removeWidget(m_notifications);
    m_notifications->hide();
    m_notifications->setParent(nullptr);
    // Deleted later because the panel's own close callback can be what led here.
    m_notifications->deleteLater();
    m_notifications = nullptr;
}

void PosMainContent::resizeEvent(QResizeEvent* event)
{
    Page::resizeEvent(event);
    // The first resize carries an invalid old size and doesn't count as a change.
    if (event->oldSize().isValid() && event->oldSize() != event->size()) closeNotifications();
}

void PosMainContent::applyTheme(const AppTheme& theme)
{
    m_background = m_options.backgroundColor.value_or(theme.pageBackground);
    update();
}

// Painted, neither a style sheet (it would restyle every widget of the page below) nor a palette
// (every widget of the page would inherit its colour as their own background).
void PosMainContent::paintEvent(QPaintEvent* event)
{
    QPainter p(this);
    p.fillRect(event->rect(), m_background);
}

namespace orderpage {

namespace {
int leftWidth()
{
    // Adding 0.5 before the cut rounds a positive width to the nearest pixel: 300.6 gives 301.
    return int(ResponsiveUtils::getTakingOrderLeftWidthByScreenSize() + 0.5);
}
int middleWidth()
{
    return qRound(kit::wf(kit::atLeastPixels(72)));
}
int cardGap()
{
    return qRound(kit::wf(12));
}
}  // namespace

int cardWidth()
{
    return leftWidth() + middleWidth() + cardGap();
}

// With a window of 1366, a margin of 8, a cardWidth() of 400 and a view of 380, the room is 950
// and the result is 693 and 1073, which leaves 285 free on both sides.
std::pair<int, int> tenderViewSpan(int windowWidth)
{
    // The page's frame keeps r(8) on each side; the view is centred in the rest of the row.
    const int margin = kit::r(8);
    const int room = windowWidth - 2 * margin - cardWidth();
    const int width = kit::w(kit::atLeastPixels(kTenderViewWidth));  // as the cash view keeps it
    const int left = margin + cardWidth() + (room - width) / 2;
    return {left, left + width};
}

// Returns the layouts for the caller to fill; the column widgets belong to `parent`. The widths
// and the gap must stay the ones cardWidth() sums, or tenderViewSpan() no longer matches the page.
Card addCard(QHBoxLayout* row, QWidget* parent, const QString& prefix)
{
    auto column = [&](const QString& name, CardColumn::Side side, int width) {
        auto* widget = new CardColumn(side, parent);
        widget->setObjectName(prefix + name);
        widget->setFixedWidth(width);
        auto* layout = new QVBoxLayout(widget);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        row->addWidget(widget);
        return layout;
    };
    Card card;
    card.left = column(QStringLiteral("LeftColumn"), CardColumn::Side::left, leftWidth());
    card.middle = column(QStringLiteral("MiddleColumn"), CardColumn::Side::right, middleWidth());
    row->addSpacing(cardGap());
    return card;
}

CardColumn::CardColumn(Side side, QWidget* parent)
    : RoundedPanel(kit::white, kit::r(12), side == Side::left ? TopLeft | BottomLeft : TopRight | BottomRight, parent),
      m_side(side)
{
}

void CardColumn::paintEvent(QPaintEvent* event)
{
    RoundedPanel::paintEvent(event);
    if (m_side == Side::left) return;
    QPainter p(this);
    // Drawn after the base class, whose white panel would otherwise cover the one-pixel line.
    p.fillRect(QRect(0, 0, 1, height()), kit::grey300);
}

// The body changes its parent only when a PosMainContent is built from these options. A theme
// without a valid surface colour gets white.
PosMainContent::Options frame(QWidget* body)
{
    PosMainContent::Options options;
    options.body = body;
    options.padding = QMargins(0, qRound(kit::hf(8)), 0, 0);
    const AppTheme& look = currentTheme();
    options.backgroundColor = look.surfaceContainer.isValid() ? look.surfaceContainer : kit::white;
    return options;
}

}  // namespace orderpage
