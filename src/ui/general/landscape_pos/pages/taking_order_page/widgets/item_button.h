#pragma once

#include <functional>
#include <memory>
#include <optional>

#include <QAbstractButton>
#include <QList>
#include <QPixmap>
#include <QStringList>
#include <QTimer>

#include "models/general/menu/catalogue_fwd.h"

class StoreSnapshot;

// One item of the menu grid or of a combo section: picture or initials, name, price text, the
// sold-out layer and the combo or scale badge, drawn in one paint (the grid holds many).
class ItemButton : public QAbstractButton {
    Q_OBJECT
public:
    // How the terminal shows items (its menu settings) and in which language.
    struct Look {
        bool showItemImages = true;
        bool showItemPrices = true;
        int itemFontSize = 14;
        int language = 1;
    };

    // `store` is the catalogue of the window the button is shown in, given by the view that
    // builds it (which builds it again when an apply replaces that): a button is often made
    // before it has a place in any page.
    ItemButton(int menuItemId, QList<MenuMenuItemPricePtr> prices, double defaultPrice, bool chosen,
               std::function<void()> onTap, Look look, std::shared_ptr<const StoreSnapshot> store,
               QWidget* parent = nullptr);

    // The default price when there are no prices; else every counting price ("|" between), a
    // price counting when it is activated, or else enabled.
    static QString getPriceString(QList<MenuMenuItemPricePtr> prices, double defaultPrice);

    int menuItemId() const { return m_menuItemId; }
    const MenuItemPtr& menuItem() const { return m_item; }
    QString priceText() const { return m_price; }
    // The lower bar's fonts: the name's and the price's.
    static QFont nameFont();
    static QFont priceFont();
    // The name as the lower bar shows it: one line, or two before the rest is cut.
    QStringList shownNameLines() const;
    QString badge() const;
    bool isChosen() const { return m_chosen; }
    bool hasPicture() const { return !m_picture.isNull(); }
    // The round check mark at the top-end corner of a chosen combo choice.
    void setCheckBadge(bool on);
    bool hasCheckBadge() const { return m_checkBadge; }

    // A press held this long runs the long-press action instead of the tap.
    void setOnLongPress(std::function<void()> action) { m_onLongPress = std::move(action); }
    static constexpr int kLongPressMs = 600;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void loadPicture();

    int m_menuItemId;
    QList<MenuMenuItemPricePtr> m_prices;
    bool m_chosen;
    Look m_look;
    std::shared_ptr<const StoreSnapshot> m_store;
    MenuItemPtr m_item;
    QString m_name;
    QString m_price;
    QPixmap m_picture;
    QString m_pictureUrl;  // a picture still being fetched
    std::optional<QColor> m_color;
    std::function<void()> m_onLongPress;
    QTimer m_longPress;
    bool m_longPressed = false;
    bool m_checkBadge = false;
};
