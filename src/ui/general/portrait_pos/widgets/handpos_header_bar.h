#pragma once

// The title bars of the handheld pages.
//   HandposHeaderBar       back and home at the left; the page's items and the signed-in staff
//                          member at the right; a thin line under it
//   HandposOrderHeaderBar  the bar of the pages on the order being edited: order number, total,
//                          guests, table and server, each a shortcut

#include <functional>
#include <memory>
#include <optional>

#include <QAbstractButton>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <qcorotask.h>

#include "ui/kit/page_context.h"

class QHBoxLayout;
class QLabel;

// One item: its child in a rounded box; a tap runs the action (none: no tap).
class HandposHeaderBarItem : public QAbstractButton {
    Q_OBJECT
public:
    HandposHeaderBarItem(QWidget* child, std::function<void()> onTap = {}, QWidget* parent = nullptr);

    QWidget* child() const { return m_child; }
    QSize sizeHint() const override;
    // Without the outer spacing: only the inner spacing stands around the child.
    void setTight(bool tight);

protected:
    void paintEvent(QPaintEvent*) override {}

private:
    QWidget* m_child;
};

// A back arrow.
class HandposHeaderBarBack : public HandposHeaderBarItem {
    Q_OBJECT
public:
    explicit HandposHeaderBarBack(std::function<void()> onBack, QWidget* parent = nullptr);
};

// The home glyph: clears the stack and opens the home page.
class HandposHeaderBarHome : public HandposHeaderBarItem {
    Q_OBJECT
public:
    explicit HandposHeaderBarHome(PageContext context, QWidget* parent = nullptr);
};

struct HandposHeaderBarUnclickableOptions {
    QString iconAsset;  // none: text only
    double iconSize = 12;
    std::optional<QColor> iconColor;  // black at 54 %
    const char* textKind = "hhText";
    QString text;
};

// An icon, 5 of room and a bold text, without tap.
class HandposHeaderBarUnclickable : public QWidget {
    Q_OBJECT
public:
    using Options = HandposHeaderBarUnclickableOptions;
    explicit HandposHeaderBarUnclickable(Options options, QWidget* parent = nullptr);

    void setText(const QString& text);
    QString text() const;

private:
    QLabel* m_text;
};

// The staff item: the signed-in member's nick name (order flag off), or the server of the order
// being edited, which a tap hands to another member (order flag on).
class HandposHeaderBarStaff : public QWidget {
    Q_OBJECT
public:
    HandposHeaderBarStaff(PageContext context, bool orderFlag, QWidget* parent = nullptr);

    QString shownText() const;

private:
    void refresh();
    QCoro::Task<> changeServer();

    PageContext m_context;
    bool m_orderFlag;
    HandposHeaderBarItem* m_item;
    QLabel* m_label;
};

struct HandposHeaderBarOptions {
    std::function<void()> back;  // none: no back item
    bool showHome = false;
    bool showStaff = false;
    QList<QWidget*> items;  // the bar takes them
    int height = 52;        // design pixels
    // Every item without its outer spacing (the order header: five items and the two leading
    // ones share a handheld's width).
    bool tight = false;
};

class HandposHeaderBar : public QWidget {
    Q_OBJECT
public:
    using Options = HandposHeaderBarOptions;
    HandposHeaderBar(PageContext context, Options options, QWidget* parent = nullptr);

    // The back item comes and goes (the home page hides it while the table-name entry shows).
    void setBackShown(bool shown);
    bool isBackShown() const;
    // An item made later, placed right after `before`, as the bar's own items are.
    void insertItemAfter(QWidget* before, QWidget* item);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void adopt(QWidget* item) const;

    QWidget* m_leading;
    HandposHeaderBarBack* m_back = nullptr;
    bool m_tight = false;
};

// The order header: a HandposHeaderBar with back and home and these items. `menuShown` is the
// taking-order page's switch between its menu and its order view.
class HandposOrderHeaderBar : public QWidget {
    Q_OBJECT
public:
    HandposOrderHeaderBar(PageContext context, std::function<void()> back, std::shared_ptr<bool> menuShown = nullptr,
                          QWidget* parent = nullptr);

    // Run when the order-number tap switches the taking-order page to its order view.
    void setMenuSwitched(std::function<void()> switched) { m_menuSwitched = std::move(switched); }

    // "12 - 2" for a part of a split order, else the order number.
    static QString orderNumberText(const class Order& order);
    // The table name followed by the combined tables with blanks turned into "+".
    static QString tableText(const class Order& order);

private:
    void refresh();
    void makeGuests();
    void makeTable();
    void onOrderNumber();
    QCoro::Task<> onGuests();
    // The table actions, anchored at the table item; the back action ends them.
    void onTable();

    PageContext m_context;
    std::shared_ptr<bool> m_menuShown;
    std::function<void()> m_back;
    std::function<void()> m_menuSwitched;
    HandposHeaderBar* m_bar;
    HandposHeaderBarItem* m_number;
    HandposHeaderBarUnclickable* m_numberText;
    HandposHeaderBarUnclickable* m_total;
    HandposHeaderBarItem* m_totalItem;
    // Made once an order has guests or a table.
    HandposHeaderBarItem* m_guests = nullptr;
    HandposHeaderBarUnclickable* m_guestsText = nullptr;
    HandposHeaderBarItem* m_table = nullptr;
    HandposHeaderBarUnclickable* m_tableText = nullptr;
};
