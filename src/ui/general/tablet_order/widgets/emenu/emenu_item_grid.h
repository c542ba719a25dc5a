#pragma once

// The e-menu's item grid and its cards. The grid lays out the selected category's items (two
// large cards, then rows of three small ones, or of two large ones in a feature category), makes
// only the cards near the view, and asks its page for the previous or next category when the
// guest scrolls past either end. A card shows the picture, name, price (or "S.P."), the member
// price when it is below the regular one, the item's tags and the add or quantity controls.

#include <functional>
#include <memory>
#include <optional>

#include <QList>
#include <QRect>
#include <QString>
#include <QWidget>

#include <qcorotask.h>

#include "models/general/menu/menu.h"
#include "models/general/order/order_detail.h"
#include "services/tablet_order/emenu_menu_view.h"
#include "ui/general/tablet_order/widgets/menu/lazy_cards.h"
#include "ui/kit/page_context.h"

class QAbstractButton;
class QLabel;
class QLineEdit;
class QScrollArea;
class PrimaryColorButton;
struct Customer;
struct StoreLookups;

namespace emenu {
// The card's member price for the customer signed in now (see membershipPriceFor), once the
// customer is known; the wait ends with `owner`.
QCoro::Task<std::optional<double>> memberPriceOf(const PageContext& context, MenuMenuItemPtr row, int language,
                                                 QObject* owner);
}  // namespace emenu

// The add button, or minus, quantity and plus over the item's unsent lines; the tags at the left.
// `unit` is how many design pixels one of the host card's lengths is (the TanvoloHouse card counts
// in the tablet's logical pixels, two each), so the controls keep their size against the card.
class EMenuV1TabletOrderMenuPageMenuItemCardFooter : public QWidget {
    Q_OBJECT
public:
    EMenuV1TabletOrderMenuPageMenuItemCardFooter(const PageContext& context, int menuId, MenuMenuItemPtr row,
                                                 QWidget* parent = nullptr, double unit = 1.0);

    // The order's unsent lines of the item, whatever their menu, and their summed quantity.
    QList<OrderDetail> unsentLines() const;
    int shownQuantity() const { return m_quantity; }
    bool hasOptions() const;

    void onAdd();
    void proceedToAdd(bool hasOptions, std::optional<QString> note = std::nullopt,
                      std::optional<QString> openFoodName = std::nullopt,
                      std::optional<double> openFoodPrice = std::nullopt);
    void onIncreaseQty();
    void onDecreaseQty();
    void onDelete();
    void onMinus();

    // Composes the item's line on the line request and opens the options popup.
    static void openOptions(const PageContext& context, int menuId, const MenuMenuItem& row, bool closeOnOutsideTap);
    // Opens the options popup on the line request as it stands.
    static void showOptions(const PageContext& context, int menuId, const MenuMenuItem& row, bool closeOnOutsideTap);

private:
    void redraw();

    PageContext m_context;
    int m_menuId;
    MenuMenuItemPtr m_row;
    int m_quantity = 0;
    int length(double v) const;

    double m_unit = 1.0;
    QWidget* m_controls;
    PrimaryColorButton* m_add = nullptr;
    QAbstractButton* m_minus = nullptr;
    QAbstractButton* m_plus = nullptr;
    QLabel* m_count = nullptr;
};

class EMenuV1TabletOrderMenuPageMenuItemCard : public QWidget {
    Q_OBJECT
public:
    struct Size {
        int width = 0;
        double imageRatio = 0;
        int titleSize = 20;
    };
    static Size large(int gridWidth);
    static Size small(int gridWidth);
    // The card's height at a size: picture, up to three title lines, the member-price line and the
    // footer (or the gap in its place).
    static int heightFor(const Size& size);

    EMenuV1TabletOrderMenuPageMenuItemCard(const PageContext& context, int menuId, MenuMenuItemPtr row, Size size,
                                           QWidget* parent = nullptr);

    const MenuMenuItemPtr& row() const { return m_row; }
    // Below the regular price it counts; none otherwise, also while it is being looked up.
    std::optional<double> memberPrice() const { return m_memberPrice; }
    bool priceLookedUp() const { return m_lookedUp; }
    // "" while looking up and with a member price, "S.P." for an open item, else the money text.
    QString priceText() const;
    // The struck-through regular price of the member-price line.
    QString regularPriceText() const;
    QString nameText() const;
    EMenuV1TabletOrderMenuPageMenuItemCardFooter* footer() const { return m_footer; }
    void onDetail();

    // The member price of a row for a customer: the reward level's price of the default variant,
    // when that is below the regular price.
    static std::optional<double> membershipPriceFor(const MenuMenuItem& row, const std::optional<Customer>& customer,
                                                    const StoreLookups& store);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QCoro::Task<> getMembershipPrice();
    QRect pictureRect() const;

    PageContext m_context;
    int m_menuId;
    MenuMenuItemPtr m_row;
    Size m_size;
    int m_language = 1;
    std::optional<double> m_memberPrice;
    bool m_lookedUp = false;
    EMenuV1TabletOrderMenuPageMenuItemCardFooter* m_footer = nullptr;
};

class EMenuV1TabletOrderMenuPageMenuItems : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMargin = 48;
    static constexpr int kGap = 16;
    static constexpr int kResetMs = 200;

    // `jumpDirection` is the page's holder; `onJumpRequest` raises the page's counter.
    EMenuV1TabletOrderMenuPageMenuItems(const PageContext& context, int columnWidth,
                                        std::shared_ptr<QString> jumpDirection, std::function<void()> onJumpRequest,
                                        QWidget* parent = nullptr);

    // A new item list: laid out again, its scroll position reset.
    void setItems(MenuPtr menu, QList<MenuMenuItemPtr> items, bool feature, bool firstCategory);
    // The cards shown for the list (the first item is left out where the panel shows it).
    const QList<MenuMenuItemPtr>& cardItems() const { return m_cardItems; }
    const QList<QRect>& places() const { return m_lazy.places(); }
    // The cards made so far: those near the view, in item order.
    QList<EMenuV1TabletOrderMenuPageMenuItemCard*> cards() const { return m_lazy.made(); }
    QScrollArea* scrollArea() const { return m_scroll; }
    // The slot above the first category's cards, none for other categories.
    QWidget* recommendationSlot() const { return m_recommendation; }
    bool isJumping() const { return m_watch.jumping; }
    // Where the list's offset goes on a reset.
    int resetOffset() const { return m_firstCategory ? 0 : kMargin; }
    // One scroll notification, as the list's scrolling reports it.
    void feed(const emenu::ScrollNote& note);
    // Redraws the cards (a language change).
    void refresh();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void layOut();
    void makeShownCards();
    void resetScroll();
    // Lays out again when the panel's height no longer matches its slot.
    void fitRecommendation();
    emenu::ScrollNote noteOf(emenu::ScrollNote::Kind kind, double overscroll = 0) const;
    int gridWidth() const;

    PageContext m_context;
    int m_columnWidth;
    std::shared_ptr<QString> m_jump;
    std::function<void()> m_onJumpRequest;
    MenuPtr m_menu;
    QList<MenuMenuItemPtr> m_items;
    QList<MenuMenuItemPtr> m_cardItems;
    bool m_feature = false;
    bool m_firstCategory = false;
    bool m_dragging = false;
    emenu::ScrollWatch m_watch;
    std::shared_ptr<class EventTimer> m_resetTimer;
    LazyCards<EMenuV1TabletOrderMenuPageMenuItemCard> m_lazy;
    QScrollArea* m_scroll;
    QWidget* m_content = nullptr;
    QLabel* m_featureTitle = nullptr;
    // The edition's recommendation panel goes here, above the first category's cards; the slot is
    // as high as the panel.
    QWidget* m_recommendation = nullptr;
};
