#pragma once

// The TanvoloHouse menu page's grid: the edition's banner on top, then every item of every
// offered category in one long column of rows of three, a category free to begin in the middle of
// a row, and room below so the last categories still scroll to the top. Cards are made as they
// come near the view; every card's place is known from the start, so the category navigation can
// find and scroll to a category's first card whether it is made yet or not.

#include <optional>

#include <QHash>
#include <QList>
#include <QRect>
#include <QStringList>
#include <QWidget>

#include <qcorotask.h>

#include "models/general/menu/menu.h"
#include "ui/general/tablet_order/widgets/menu/lazy_cards.h"
#include "ui/kit/page_context.h"

class QScrollArea;
class QScrollBar;
class QVariantAnimation;
class EMenuV1TabletOrderMenuPageMenuItemCardFooter;

namespace tanvolo {
// Consecutive groups of `size` elements, the last one shorter when the length is no multiple.
template <class T>
QList<QList<T>> chunk(const QList<T>& list, int size)
{
    QList<QList<T>> out;
    if (size <= 0) return out;
    for (qsizetype i = 0; i < list.size(); i += size) out << list.mid(i, size);
    return out;
}
}  // namespace tanvolo

// One item: its picture (or its names on white), both names, the price or the member price, and
// the card footer outside the digital menu. A tap opens the item's options.
class TanvoloHouseMenuPageMenuItemCard : public QWidget {
    Q_OBJECT
public:
    static constexpr double kPictureRatio = 0.6;
    static constexpr int kPad = 16;
    static constexpr int kFooterHeight = 56;
    // Cards of one width are all as high: picture, three name lines, the member-price line and
    // the footer (or the gap in its place).
    static int heightFor(int width);

    TanvoloHouseMenuPageMenuItemCard(const PageContext& context, int menuId, MenuMenuItemPtr row, int width,
                                     QWidget* parent = nullptr);

    const MenuMenuItemPtr& row() const { return m_row; }
    // The name in the current language, a line break and the name in the other one.
    QString getItemName() const;
    std::optional<double> memberPrice() const { return m_memberPrice; }
    bool priceLookedUp() const { return m_lookedUp; }
    // "" while looking up and with a member price, "S.P." for an open item, else the money text.
    QString priceText() const;
    QString regularPriceText() const;
    bool showsNameInPicture() const;
    EMenuV1TabletOrderMenuPageMenuItemCardFooter* footer() const { return m_footer; }
    void onDetail();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QCoro::Task<> getMembershipPrice();
    QRect pictureRect() const;
    QString pictureUrl() const;

    PageContext m_context;
    int m_menuId;
    MenuMenuItemPtr m_row;
    int m_language = 1;
    bool m_digitalMenu = false;
    std::optional<double> m_memberPrice;
    bool m_lookedUp = false;
    EMenuV1TabletOrderMenuPageMenuItemCardFooter* m_footer = nullptr;
    QStringList m_lines;
    int m_linesWidth = -1;
};

class TanvoloHouseMenuPageMenuItems : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMargin = 48;
    static constexpr int kGap = 16;
    static constexpr int kScrollMs = 350;

    // `categoryKeys`: category id → key; `categoryStart`: category id → position of its first item.
    TanvoloHouseMenuPageMenuItems(const PageContext& context, MenuPtr firstMenu, QList<MenuMenuItemPtr> items,
                                  QHash<int, int> categoryKeys, QHash<int, int> categoryStart,
                                  QWidget* parent = nullptr);

    const QList<MenuMenuItemPtr>& items() const { return m_items; }
    // Where every card goes in the list, in item order, and the cards made so far.
    const QList<QRect>& places() const { return m_lazy.places(); }
    QList<TanvoloHouseMenuPageMenuItemCard*> cards() const { return m_lazy.made(); }
    TanvoloHouseMenuPageMenuItemCard* cardAt(int position) const { return m_lazy.at(position); }
    int cardWidth() const;
    QWidget* recommendation() const { return m_recommendation; }
    QScrollArea* scrollArea() const { return m_scroll; }
    QScrollBar* scrollBar() const;
    // The position of the card a key marks; none for a key the grid does not carry.
    std::optional<int> positionOfKey(int key) const;
    // The top edge of a key's card, in the coordinates of `in`.
    std::optional<int> keyTop(int key, const QWidget* in) const;
    // Brings a key's card to the top of the view with an ease-out motion.
    void scrollToKey(int key);
    QVariantAnimation* scrollAnimation() const { return m_scrollMotion; }
    bool isScrollingToKey() const;
    // Draws the cards again (a language change), keeping the place in the list.
    void refresh();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void layOut();
    void makeShownCards();

    PageContext m_context;
    MenuPtr m_menu;
    QList<MenuMenuItemPtr> m_items;
    QHash<int, int> m_keyAt;       // position → key
    QHash<int, int> m_positionOf;  // key → position
    LazyCards<TanvoloHouseMenuPageMenuItemCard> m_lazy;
    QScrollArea* m_scroll;
    QWidget* m_content = nullptr;
    QWidget* m_recommendation = nullptr;
    QVariantAnimation* m_scrollMotion;
};
