#pragma once

// The handheld's options sheet (65 % of the screen): the variants, the modifier groups and the
// combo sections of one item, written into the item being composed (orderDetailRequestProvider).
// Done checks the variant, the modifier minimums and the combo sections in that order, scrolls to
// the first unmet one, and otherwise sends the line: a new one in add mode, the first selected
// line replaced in edit mode. In edit mode the left button deletes the line.

#include <functional>
#include <map>
#include <optional>
#include <tuple>

#include <QAbstractButton>
#include <QList>
#include <QPointer>
#include <QSet>
#include <QString>

#include <qcorotask.h>

#include "models/general/menu/catalogue_fwd.h"
#include "models/general/menu/combo_section.h"
#include "models/general/menu/menu.h"
#include "models/general/menu/menu_item.h"
#include "models/general/menu/variant_group.h"
#include "models/orvo/order_detail/order_detail_req_body.h"
#include "ui/general/portrait_pos/widgets/handpos_look.h"
#include "ui/shell/overlay_of.h"

class QScrollArea;
class QTimer;
class QVBoxLayout;
class QVariantAnimation;
class StoreSnapshot;
struct ModifierGroup;
struct ModifierItem;

// The variants offered and their prices.
struct VariantRules {
    // Normal mode: the menu-book row's prices that are active (or enabled); combo mode: the
    // choice's enabled prices; by the variant's `orderIndex`.
    static QList<int> offeredNormal(const MenuMenuItem& row, const VariantGroup& group);
    static QList<int> offeredCombo(const QList<ComboItemPrice>& prices, const VariantGroup& group);
    // The price text of the one entry for that variant; "" for none, several, or a price of 0.
    static QString priceNormal(const MenuMenuItem& row, int variantId);
    static QString priceCombo(const QList<ComboItemPrice>& prices, int variantId);
    // The body after choosing the variant (unchanged when the row holds not exactly one entry).
    static OrderDetailReqBody chooseNormal(const OrderDetailReqBody& body, const MenuMenuItem& row, int variantId);
    static OrderDetailReqBody chooseCombo(const OrderDetailReqBody& body, const QList<ComboItemPrice>& prices,
                                          int choiceItemId, const QString& sectionId, int slot, int variantId);
    // The choice's prices in the combo item's section; none when the section or choice is not there.
    static std::optional<QList<ComboItemPrice>> comboPrices(const MenuItem& comboItem, const QString& sectionId,
                                                            int choiceItemId);
};

// An option, variant or combo choice button: name in two lines, a price, chosen look, a check or
// quantity badge; a long press where the group counts quantities.
class PortraitPosTakingOrderOptionsButton : public QAbstractButton {
    Q_OBJECT
public:
    PortraitPosTakingOrderOptionsButton(const QString& objectName, QString name, QString price,
                                        QWidget* parent = nullptr);
    void setChosen(bool chosen) { m_chosen = chosen; }
    void setBadge(QString badge) { m_badge = std::move(badge); }  // "" draws a check mark when chosen
    void setUnavailable(bool unavailable) { m_unavailable = unavailable; }
    void setLongPress(std::function<void()> onLongPress) { m_onLongPress = std::move(onLongPress); }
    bool isChosen() const { return m_chosen; }
    bool isUnavailable() const { return m_unavailable; }
    QString price() const { return m_price; }
    QSize sizeHint() const override;

signals:
    void longPressed();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QString m_price;
    QString m_badge;
    bool m_chosen = false;
    bool m_unavailable = false;
    bool m_longPressed = false;
    std::function<void()> m_onLongPress;
    QTimer* m_hold = nullptr;
};

// The options of one modifier group painted on one widget, two a row and 8 apart, drawn as the
// option buttons are; a tap or a long press finds its cell. A press beside the cells is left to the
// panel around it. An open quantity editor is a row of real controls over its cell.
class PortraitPosTakingOrderOptionsGrid : public QWidget {
    Q_OBJECT
public:
    struct Cell {
        QString name;  // "PortraitPosTakingOrderOptionsModifier-<option id>"
        QString text;
        QString price;
        QString badge;  // "" draws a check mark when chosen
        bool chosen = false;
        std::function<void()> onTap;
        std::function<void()> onLongPress;  // none: the cell takes no long press
    };
    explicit PortraitPosTakingOrderOptionsGrid(QList<Cell> cells, QWidget* parent = nullptr);

    const QList<Cell>& cells() const { return m_cells; }
    int cellIndex(const QString& name) const;
    QRect cellRect(int index) const;
    // Puts the editor over the cell; a tap on that cell then does nothing.
    void setEditor(int index, QWidget* editor);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    int cellAt(const QPoint& point) const;

    QList<Cell> m_cells;
    QList<QString> m_shown;  // the names as cut to their tiles, once painted
    int m_editorCell = -1;
    int m_pressed = -1;
    bool m_longPressed = false;
    QTimer* m_hold;
};

class PortraitPosTakingOrderOptionsModal : public OverlayOf<void, HandposSheet> {
    Q_OBJECT
public:
    PortraitPosTakingOrderOptionsModal(const PageContext& context, MenuItemPtr item, int menuId, bool editMode);

    // Done: the checks in order, then the one line request.
    void doneOnClicked();
    void onCancel();

    // What the last done scrolled to: "modifier" or "combo" and the index; none before.
    std::optional<std::pair<QString, int>> lastScrollTarget() const { return m_lastScrollTarget; }
    int scrollTargetOffset() const { return m_scrollTargetOffset; }
    QScrollArea* scrollArea() const { return m_area; }
    const QList<bool>& modifierGroupFlags() const { return m_modifierFlags; }
    // A modifier panel starts a moment after its first build, and shows nothing until then.
    static constexpr int kModifierStartMs = 10;
    bool modifiersStarted(const QString& key = QString()) const { return m_startedPanels.contains(key); }
    // Starts the panel of that key now, as its start timer does ("" the item's own).
    void startModifierPanel(const QString& key = QString());
    // The option cell of that name, with the grid it is drawn on; none when not drawn.
    std::pair<PortraitPosTakingOrderOptionsGrid*, int> optionCell(const QString& name) const;

private:
    void refresh();
    void build(QVBoxLayout* column);
    QWidget* variantPanel(const MenuItem& variantItem, const std::optional<QList<int>>& offered,
                          std::optional<int> selected, const QString& titlePrefix, std::function<QString(int)> priceOf,
                          std::function<void(int)> onChoose, bool combo);
    QWidget* modifierPanel(const MenuItem& item, const QList<OrderDetailReqBodyModifier>& rows, bool combo,
                           const QString& key, const QString& titlePrefix,
                           std::function<void(QList<OrderDetailReqBodyModifier>)> store, QList<QWidget*>* anchors);
    QWidget* comboSections(const MenuItem& item);
    void store(OrderDetailReqBody body);
    void scrollTo(const QString& kind, int index);
    QCoro::Task<> send();
    static QCoro::Task<> deleteLine(PageContext ctx, QPointer<PortraitPosTakingOrderOptionsModal> sheet);

    MenuItemPtr m_item;
    MenuItem m_sorted;  // the item with its groups in the panel's order
    int m_menuId;
    bool m_editMode;
    MenuMenuItemPtr m_menuBookRow;
    QList<bool> m_modifierFlags;
    QList<QWidget*> m_modifierAnchors;
    QList<QWidget*> m_comboAnchors;
    // The open quantity editor of each panel: "" for the item's own, else section, slot, item.
    std::map<QString, int> m_editors;
    QSet<QString> m_startedPanels;
    QSet<QString> m_startingPanels;
    std::optional<std::pair<QString, int>> m_lastScrollTarget;
    int m_scrollTargetOffset = 0;
    bool m_sending = false;
    QScrollArea* m_area;
    QWidget* m_content = nullptr;
    QVariantAnimation* m_scroll;
};
