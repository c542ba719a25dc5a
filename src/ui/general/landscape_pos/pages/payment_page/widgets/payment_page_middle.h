#pragma once

// The payment page's narrow action column: print check, split and undo split, order discount
// and surcharge, tip, gratuity, tax exemption, promotion code and reservation deposits. Each
// action guards itself (demo mode, payments already made, staff permission) and then asks the
// order notifier for one change; the other columns redraw from the order it returns.

#include <functional>
#include <optional>

#include <QList>
#include <QString>

#include <qcorotask.h>

#include "constants/staff_permission.h"
#include "models/dto/order/order_dialog_results.h"
#include "models/general/order/order.h"
#include "models/general/order/order_promotion_detail.h"
#include "models/general/order/simple_order.h"
#include "ui/kit/page.h"

class QVBoxLayout;
class PaymentPageState;

class PaymentPageMiddle : public Page {
    Q_OBJECT
public:
    PaymentPageMiddle(const PageContext& context, PaymentPageState* state, QWidget* parent = nullptr);

    // How long demo mode shows its printing notice.
    static inline int printNoticeMs = 1000;
    // The label keys of the buttons, top to bottom.
    static const QStringList& actionKeys();
    // "PaymentPageMiddle_printCheck"; the unassign button is "PaymentPageMiddle_unassignReservation".
    static QString buttonName(const QString& labelKey);

    // Which buttons a drawing shows (label keys, top to bottom); `printOnly` where the held order
    // offers no order actions.
    static QStringList shownKeys(const Order& order, int splitOrderCount, bool printOnly);
    // The split order an undo makes the held order: the lowest group number, the later of equals.
    static const SimpleOrder* combineTarget(const QList<SimpleOrder>& splitOrders);

protected:
    void retranslate() override;
    void applyTheme(const AppTheme& theme) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void rebuild();
    void start(const QString& what, std::function<QCoro::Task<>()> flow);
    // Runs the action unless the order already has payments (then the failure alert).
    void _partialPayCheck(const Order& order, std::function<void()> action);
    QCoro::Task<bool> _checkPermission(QList<StaffPermission> permissions, bool skipPopup = false);

    QCoro::Task<> _doPrint(Order order);
    QCoro::Task<> _doSplit();
    QCoro::Task<> _doCombine(QList<SimpleOrder> splitOrders);
    QCoro::Task<> _doDiscount(Order order);
    QCoro::Task<> _doSurcharge(Order order);
    QCoro::Task<> _doTip(Order order);
    QCoro::Task<> _doGratuity(Order order);
    QCoro::Task<> _doTaxExempt(Order order);
    QCoro::Task<> _doPromotion(Order order);
    QCoro::Task<> _doReservation();
    QCoro::Task<> _doUnassignReservation(Order order);

    // The discount or surcharge dialog; what was chosen, none when it closed without a choice.
    QCoro::Task<std::optional<DiscountSurcharge>> askDiscountSurcharge(Order order, bool discount);
    // The tip right, then the tip dialog over the order's tip base with its default suggestion.
    QCoro::Task<std::optional<TipAdjustDialogResult>> askTip(Order order, QString titleKey, bool allowModeSwitch);
    // Prints the sales receipt and tells the order server the check was asked for.
    static QCoro::Task<> printAndMarkRequested(Order order);
    // Shows the loading overlay while `work` runs; its error goes to the failure alert.
    static QCoro::Task<> underLoading(std::function<QCoro::Task<>()> work);

    PaymentPageState* m_state;
    QVBoxLayout* m_column;
    QList<QWidget*> m_buttons;
};
