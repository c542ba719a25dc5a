#pragma once

// The table-actions menu of the handheld taking-order page and what its entries do: share the
// table (a second order at it), switch the party to another table, clear the table, combine
// parties or orders, and void the order (its card payments first, on their terminals) after a
// reason is picked from the void-reason sheet.

#include <functional>
#include <optional>

#include <QAbstractButton>
#include <QList>
#include <QPointer>
#include <QString>

#include <qcorotask.h>

#include "ui/general/portrait_pos/widgets/handpos_look.h"
#include "ui/general/portrait_pos/widgets/table_action_rules.h"
#include "ui/shell/overlay_of.h"

class QVBoxLayout;

struct PortraitPosTableActionItem {
    QString labelKey;
    std::function<QCoro::Task<>()> onTap;  // runs once the menu has closed
    bool enabled = false;
    bool showDivider = false;  // a divider above the entry
    bool isDestructive = false;
};

// The popup beside its anchor: as wide as the anchor (180 at least), 48 per entry and 16 per
// divider; above the anchor, or below it with `preferBelow`, 8 apart. A tap on an enabled entry
// closes it and runs the entry; a tap outside closes it.
class PortraitPosTakingOrderTableActionsMenu : public OverlayOf<int> {
    Q_OBJECT
public:
    PortraitPosTakingOrderTableActionsMenu(const PageContext& context, const QRect& anchor,
                                           QList<PortraitPosTableActionItem> items, bool preferBelow);

    // Nothing when the anchor is not on screen; else done once the menu closed and the tapped
    // entry (if any) has run.
    static QCoro::Task<> show(PageContext context, QPointer<QWidget> anchor, QList<PortraitPosTableActionItem> items,
                              bool preferBelow);

    // The menu's box against an anchor box, both in window coordinates.
    static QRect placement(const QRect& anchor, int itemCount, int dividerCount, bool preferBelow);

    QSize sizeHint() const override { return m_box.size(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRect m_box;
};

// One entry of the menu, painted in its colours: red when destructive, grey when off.
class PortraitPosTableActionItemView : public QAbstractButton {
    Q_OBJECT
public:
    PortraitPosTableActionItemView(const PortraitPosTableActionItem& item, QWidget* parent);

    QColor ink() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_destructive;
};

// The void-reason sheet: the store's void reasons as chips; Confirm answers the chosen one and
// stays dim and inert until a reason with a name is chosen; Cancel answers nothing.
class PortraitPosVoidOrderReasonModal : public OverlayOf<QString, HandposSheet> {
    Q_OBJECT
public:
    explicit PortraitPosVoidOrderReasonModal(const PageContext& context);

    const std::optional<QString>& chosen() const { return m_chosen; }

protected:
    void retranslate() override;

private:
    void refresh();

    QList<QString> m_reasons;
    std::optional<QString> m_chosen;
    class QLabel* m_title;
    QList<QAbstractButton*> m_chips;
    QAbstractButton* m_cancel;
    QAbstractButton* m_confirm;
};
