#pragma once

#include <functional>
#include <optional>

#include <QList>
#include <QPointer>

#include "constants/order_actions.h"
#include "constants/staff_permission.h"
#include "models/selected_detail_item/selected_order_item.h"
#include "providers/taking_order.h"
#include "ui/kit/page.h"

class QScrollArea;
class QVBoxLayout;
class TakingOrderPageState;

// The item-action strip beside the order list. Each button acts on the selected entries of the
// order list (or, with nothing selected, on the whole order); which buttons show is a terminal
// setting, which are enabled follows the kinds selected.
class TakingOrderPageMiddle : public Page {
    Q_OBJECT
public:
    TakingOrderPageMiddle(const PageContext& context, TakingOrderPageState* state, QWidget* parent = nullptr);

    // The selection codes an action accepts (see SelectedItemUtils::getSelectionCode).
    static int enabledMask(OrderActions action, int seatCount);
    static bool allows(int mask, int selectionCode) { return (selectionCode & mask) == selectionCode; }
    // "TakingOrderPageMiddle_Delete" and so on.
    static QString buttonName(OrderActions action);

    // What a press works on: the order, selection and code of the drawing it was pressed in.
    struct Snapshot {
        OrderPtr order;
        QList<SelectedOrderItem> selection;
        int code = 1;
        bool wholeOrder() const { return code == 1; }
    };

protected:
    void retranslate() override;
    void applyTheme(const AppTheme& theme) override;

private:
    void rebuild();
    std::function<void()> flowFor(OrderActions action, const Snapshot& snap);
    void start(const QString& what, std::function<QCoro::Task<>()> flow);
    bool paymentGuard() const;

    QCoro::Task<bool> checkPermission(QList<StaffPermission> permissions, bool skipPopup = false);
    // False when the order check failed; marks the rejected line.
    QCoro::Task<bool> validate();
    void moveSelectionAfterRemoval(const Snapshot& snap, int position, const OrderPtr& after);
    int selectedLinePosition(const Snapshot& snap) const;

    QCoro::Task<> addQuantity(Snapshot snap, int step);
    QCoro::Task<> deleteItems(Snapshot snap);
    QCoro::Task<> delaySend(Snapshot snap);
    QCoro::Task<> assignSeat(Snapshot snap);
    QCoro::Task<> discountDialog(Snapshot snap);
    QCoro::Task<> surchargeDialog(Snapshot snap);
    QCoro::Task<> discountOrSurcharge(Snapshot snap, bool discount);
    QCoro::Task<> doComp(Snapshot snap);
    QCoro::Task<> breakLine(Snapshot snap);
    QCoro::Task<> showNoteDialog(Snapshot snap);
    QCoro::Task<> priceOverrideDialog(Snapshot snap);
    QCoro::Task<> showTransferItemDialog(Snapshot snap);
    QCoro::Task<> markTogo(Snapshot snap);
    QCoro::Task<> updateWeight(Snapshot snap);
    void showSearch(QWidget* anchor);

    TakingOrderPageState* m_state;
    QVBoxLayout* m_column;
    QWidget* m_focusHolder;
    QList<QWidget*> m_buttons;
};
