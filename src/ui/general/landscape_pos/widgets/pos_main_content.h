#pragma once

#include <utility>

// The frame of every counter POS page: the app bar on top and, over the page, the more-actions
// grid while it is open and the notification panel.

#include <optional>

#include <QColor>
#include <QMargins>
#include <QPointer>

#include "ui/general/landscape_pos/widgets/more_settings_view.h"
#include "ui/general/landscape_pos/widgets/notification_container.h"
#include "ui/general/landscape_pos/widgets/rounded_panel.h"
#include "ui/kit/page.h"

class QGridLayout;
class QHBoxLayout;
class QVBoxLayout;
class LandscapePOSAppBar;

struct PosMainContentOptions {
    QWidget* body = nullptr;  // the page itself (the frame takes it)
    bool showBack = true;
    bool showCustomerButton = false;
    bool resizeForKeyboard = false;
    QMargins padding;
    std::optional<QColor> backgroundColor;  // the theme's page background
};

class PosMainContent : public Page {
    Q_OBJECT
public:
    using Options = PosMainContentOptions;

    PosMainContent(const PageContext& context, Options options, QWidget* parent = nullptr);

    bool notificationsOpen() const { return m_notifications != nullptr; }
    void toggleNotifications();
    LandscapePOSAppBar* appBar() const { return m_appBar; }

protected:
    void applyTheme(const AppTheme& theme) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // The frame drawn again: the more-actions grid follows its flag and the panel closes.
    void rebuild();
    void closeNotifications();

    Options m_options;
    QColor m_background;
    LandscapePOSAppBar* m_appBar;
    QWidget* m_area;
    QGridLayout* m_stack;
    QPointer<MoreSettingsView> m_more;
    QPointer<NotificationContainer> m_notifications;
};

// The order pages (order entry, payment): the order column and its action strip side by side on
// one white card, then the page's own area.
namespace orderpage {

struct Card {
    QVBoxLayout* left;    // the order column, "<prefix>LeftColumn", as wide as the order list
    QVBoxLayout* middle;  // the action strip, "<prefix>MiddleColumn", 72 wide
};
// Adds the card and the gap after it to `row`.
Card addCard(QHBoxLayout* row, QWidget* parent, const QString& prefix);
// The card and its gap across, in the window's pixels.
int cardWidth();
// The payment page's tender view (the cash keypad with its amounts) across, in design units, kept
// in pixels on a narrower screen (kit::atLeastPixels); it stands in the middle of the room right
// of the card.
inline constexpr double kTenderViewWidth = 380;
// Where that view stands across a window `windowWidth` wide: its left and right edges.
// The row of tender buttons under it, high in design units, kept in pixels as the view is.
inline constexpr double kTenderRowHeight = 68;
std::pair<int, int> tenderViewSpan(int windowWidth);

// A column of the card: white, its outer corners rounded, the action strip ruled off on its left.
class CardColumn : public RoundedPanel {
public:
    enum class Side { left, right };
    CardColumn(Side side, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Side m_side;
};

// The frame around an order page: under the app bar, on the theme's surface colour.
PosMainContent::Options frame(QWidget* body);

}  // namespace orderpage
