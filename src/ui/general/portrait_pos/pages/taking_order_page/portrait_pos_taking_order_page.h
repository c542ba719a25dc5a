#pragma once

// The handheld's order screen ("/taking-order"): the order header bar, a banner for a paid or
// void order, the order's lines by seat and, at the bottom, either the operations block (Send,
// Menu, Print, Pay, Split, Table actions) or the menu panel. The opener has made the order the
// held order of TakingOrder; every change goes through it and the page redraws from it.

#include <functional>
#include <memory>
#include <optional>

#include <QAbstractButton>
#include <QLabel>
#include <QPixmap>

#include <qcorotask.h>

#include "models/general/order/party.h"
#include "ui/general/portrait_pos/widgets/portrait_pos_routes.h"
#include "ui/kit/page.h"

class QVBoxLayout;
class LoadState;
class HandposOrderHeaderBar;
class PortraitPosTakingOrderOrderDetails;

// The status banner of a paid or void order: white text on its fill.
class HandposBanner : public QLabel {
    Q_OBJECT
public:
    explicit HandposBanner(QWidget* parent = nullptr);
    void setFill(const QColor& fill);
    QColor fill() const { return m_fill; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_fill;
};

// One button of the operations block: an icon and a one-line label; greyed and inert while off.
class PortraitPosTakingOrderBottomActionButton : public QAbstractButton {
    Q_OBJECT
public:
    PortraitPosTakingOrderBottomActionButton(const QString& objectName, QPixmap enabledIcon, QPixmap disabledIcon,
                                             QWidget* parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap m_enabledIcon;
    QPixmap m_disabledIcon;
};

// The 3 x 2 block. It reads the order's party on every order change; an answer that a newer
// request (or the block's end) overtook is dropped.
class PortraitPosTakingOrderBottomOperations : public QWidget {
    Q_OBJECT
public:
    PortraitPosTakingOrderBottomOperations(PageContext context, std::function<void()> onMenu,
                                           QWidget* parent = nullptr);

    const std::optional<Party>& party() const { return m_party; }
    bool hasParty() const { return m_hasParty; }
    // Party answers that came back, taken or dropped.
    int partyAnswersSeen() const { return m_partyAnswers; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void refresh();
    void loadParty();
    QCoro::Task<> onSend();
    QCoro::Task<> onPrint();
    QCoro::Task<> onPay();
    QCoro::Task<> onSplit();
    void onTableActions();

    PageContext m_context;
    std::function<void()> m_onMenu;
    std::optional<Party> m_party;
    bool m_hasParty = false;
    int m_partyRequest = 0;
    int m_partyAnswers = 0;
    PortraitPosTakingOrderBottomActionButton* m_send;
    PortraitPosTakingOrderBottomActionButton* m_menu;
    PortraitPosTakingOrderBottomActionButton* m_print;
    PortraitPosTakingOrderBottomActionButton* m_pay;
    PortraitPosTakingOrderBottomActionButton* m_split;
    PortraitPosTakingOrderBottomActionButton* m_tableActions;
};

// The bottom area: the menu panel while `showMenu` is on, else the operations block; each
// switch builds the shown one anew. Reports its height after each change.
class PortraitPosTakingOrderBottom : public QWidget {
    Q_OBJECT
public:
    PortraitPosTakingOrderBottom(PageContext context, std::shared_ptr<bool> showMenu,
                                 std::function<void(double)> onBottomHeightChanged, QWidget* parent = nullptr);

    // Shows what `showMenu` says, building it when it changed.
    void sync();
    QWidget* shown() const { return m_shown; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void report();

    PageContext m_context;
    std::shared_ptr<bool> m_showMenu;
    std::function<void(double)> m_onBottomHeightChanged;
    QVBoxLayout* m_column;
    QWidget* m_shown = nullptr;
    std::optional<bool> m_built;
    bool m_reportQueued = false;
};

class PortraitPosTakingOrderPage : public Page {
    Q_OBJECT
public:
    PortraitPosTakingOrderPage(const PageContext& context, PortraitPosTakingOrderRouteArgs args);

    bool showMenu() const { return *m_showMenu; }
    void setShowMenu(bool shown);
    double bottomHeight() const { return m_bottomHeight; }

    // Back: pops the page and releases the order, by force when this handheld locked it.
    void onBack();

protected:
    void retranslate() override;

private:
    void refresh();

    std::shared_ptr<bool> m_showMenu;
    double m_bottomHeight = 416;
    HandposOrderHeaderBar* m_header;
    LoadState* m_load;
    QWidget* m_body;
    HandposBanner* m_banner;
    PortraitPosTakingOrderOrderDetails* m_details;
    PortraitPosTakingOrderBottom* m_bottom;
};
