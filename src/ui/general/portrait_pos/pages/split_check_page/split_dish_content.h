#pragma once

// The split by item: every line of the order broken into units, which the user selects in the
// original order and puts into numbered checks. A unit may lie in several checks, which share it:
// the checks hold the very unit objects, and a unit's `splitCount` counts its checks (plus the
// line's own split count when the line was split before).

#include <memory>

#include <QList>
#include <QString>

#include "models/dto/order/split_tracker_dto.h"
#include "models/orvo/order_detail/update_detail_request.h"
#include "ui/general/portrait_pos/pages/split_check_page/split_check_content.h"

class QBoxLayout;
class QLabel;
class QPushButton;
class QScrollArea;
class QVBoxLayout;
class SplitLineRow;

using SplitUnit = std::shared_ptr<SplitItemTrackerDto>;

struct SplitDishCheck {
    QString name;  // its number as text
    QList<SplitUnit> items;
};

// The checks and the selection, without a screen.
class SplitDishBoard {
public:
    explicit SplitDishBoard(const Order& order);

    const QList<SplitUnit>& originalUnits() const { return m_originalUnits; }
    const QList<SplitDishCheck>& checks() const { return m_checks; }
    const QList<SplitUnit>& selectedUnits() const { return m_selectedUnits; }
    int currentCheckIndex() const { return m_currentCheckIndex; }
    void setCurrentCheckIndex(int index);
    // None when there is no check.
    const SplitDishCheck* currentCheck() const;
    bool isSelected(const SplitUnit& unit) const { return m_selectedUnits.contains(unit); }

    void onOriginalOrderDetailTap(const SplitUnit& unit);
    // The selected units the current check did not hold yet, now added to it.
    QList<SplitUnit> addSelectedOrderDetail();
    // Takes the unit out of the current check; only while nothing is selected.
    bool removeOrderDetail(const SplitUnit& unit);
    void deleteCheck();
    // The new check's position: it takes the lowest number no check has.
    int addNewCheck();

    // Each check's total in cents: a unit shared by several checks counts its share in each.
    QList<qint64> checkTotals() const;
    // One list per check that holds units, in check order.
    QList<QList<SplitItemRequest>> requests() const;

    // What a unit's row shows, in cents: in the original order the unit's part of the line over
    // the line's own split count; in a check over the unit's share count.
    static qint64 originalRowCents(const SplitItemTrackerDto& unit);
    static qint64 checkRowCents(const SplitItemTrackerDto& unit);

private:
    QList<SplitOrderTrackerDto> trackers(bool nonEmptyOnly) const;

    Order m_order;
    QList<SplitUnit> m_originalUnits;
    QList<SplitDishCheck> m_checks;
    QList<SplitUnit> m_selectedUnits;
    int m_currentCheckIndex = 0;
};

class SplitDishContent : public SplitCheckContent {
    Q_OBJECT
public:
    static inline const QString kNothingAssigned =
        QStringLiteral("Menu items are not assigned yet. Please select them to a check to proceed.");

    SplitDishContent(const PageContext& context, Order order, SplitTrigger* trigger, SplitOutcome* outcome,
                     QWidget* parent = nullptr);

    const SplitDishBoard& board() const { return m_board; }

    void onOriginalOrderDetailTap(int unit);
    void addSelectedOrderDetail();
    void removeOrderDetail(int unit);
    void deleteCheck();
    void addNewCheck();
    void selectCheck(int index);
    // The money text of a check's total.
    QString getCheckTotal(int check) const;

    void onSplit() override;

protected:
    QCoro::Task<std::optional<bool>> requestSplit() override;
    void retranslate() override;

private:
    int indexOf(const SplitUnit& unit) const { return int(m_board.originalUnits().indexOf(unit)); }
    void drawOriginalRow(int unit);
    void drawTabs();
    void drawCheck();
    void drawCheckTotals();
    SplitLineRow* makeRow(const SplitUnit& unit, QWidget* parent) const;
    void appendCheckRow(const SplitUnit& unit);
    void drawCheckRow(SplitLineRow* row, const SplitItemTrackerDto& unit) const;

    SplitDishBoard m_board;
    QList<qint64> m_totals;

    QBoxLayout* m_tabRow;
    QList<QPushButton*> m_tabs;
    QLabel* m_originalTitle;
    QList<SplitLineRow*> m_originalRows;
    QWidget* m_checkPanel;
    QLabel* m_checkName;
    QPushButton* m_delete;
    QBoxLayout* m_checkRows;
    QList<SplitLineRow*> m_checkRowWidgets;
    QWidget* m_empty;
    QLabel* m_checkTotal;
};
