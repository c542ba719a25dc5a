#pragma once

// The item tab of the split-check page: the held order broken into single units, which the user
// places on checks (a unit on several checks is shared between them). Every change of the checks
// is handed to the page's state; the page turns them into the item-split request.

#include <QList>
#include <QPointer>
#include <QString>

#include "models/dto/order/split_tracker_dto.h"
#include "ui/kit/page.h"

class QHBoxLayout;
class QLabel;
class QPropertyAnimation;
class QScrollArea;
class QVBoxLayout;
class SplitCheckState;

class SplitDishView : public Page {
    Q_OBJECT
public:
    // Width of one check card, and the scroll between cards, in design units.
    static constexpr int kCheckWidth = 500;
    static constexpr int kScrollMs = 100;

    SplitDishView(const PageContext& context, SplitCheckState* state, QWidget* parent = nullptr);

    // Every unit of the held order in order; `splitCount` of each is its share count.
    const QList<SplitItemTrackerDto>& units() const { return m_items; }
    // Positions in `units()` of the selected units, in the order they were selected.
    const QList<int>& selection() const { return m_selectedItems; }
    // The sideways-scrolling row of check cards.
    QScrollArea* checksArea() const { return m_checksArea; }

    void _originalItemOnClicked(int unit);
    void _addSelectedItemsToOrder(int check);
    void _removeSplitItemFromOrder(int check, int unit);
    void _deleteSplitedInvoice(int check);
    void _newCheck();
    void _scrollTo(int check);

protected:
    void retranslate() override;
    void applyTheme(const AppTheme& theme) override;

private:
    struct Check {
        QString label;
        QList<int> units;  // positions in m_items, in the order placed
    };
    struct UnitRow {
        QWidget* row = nullptr;
        QLabel* share = nullptr;
        QWidget* name = nullptr;
    };

    void _onInit();
    void publish();
    void clearSelection();
    QWidget* _originalOrderView();
    void _splitItemsView();
    QWidget* checkCard(int position);
    void redrawUnits();
    void redrawUnitRow(int unit);
    void redrawCheckButtons();
    QWidget* nameBlock(const OrderDetail& line, QWidget* parent) const;
    void updateNameBlock(QWidget* block, const OrderDetail& line) const;
    // The lines' names in the original order and on the checks.
    void redrawNames();

    SplitCheckState* m_state;
    QList<SplitItemTrackerDto> m_items;
    QList<Check> m_checks;
    QList<int> m_selectedItems;

    QLabel* m_header = nullptr;
    QList<UnitRow> m_unitRows;
    QScrollArea* m_checksArea = nullptr;
    QHBoxLayout* m_cards = nullptr;
    QVBoxLayout* m_checkButtons = nullptr;
    QPointer<QPropertyAnimation> m_scroll;
};
