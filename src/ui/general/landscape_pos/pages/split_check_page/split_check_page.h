#pragma once

// The counter POS split-check page ("/split-check"): the held order split evenly, by seat, by
// item or by amount. The method views only gather choices; the page sends the one split request,
// prints the checks when asked, reloads the order and opens the payment page.

#include <QList>
#include <QPointer>

#include <qcorotask.h>

#include "models/general/order/order.h"
#include "ui/kit/page.h"

class QAbstractButton;
class QHBoxLayout;
class QLabel;
class QVBoxLayout;
class FutureButton;
class SplitCheckState;
enum class ESplitMethod;

class SplitCheckPage2 : public Page {
    Q_OBJECT
public:
    explicit SplitCheckPage2(const PageContext& context);

    SplitCheckState* state() const { return m_state; }

    QCoro::Task<> _confirmSplitOnClicked(bool doPrint = false);

    // The methods offered for an order, in tab order (none held: evenly and item, as for an
    // order of no group).
    static QList<ESplitMethod> offeredMethods(const Order* order);
    // "evenly", "seat", "item", "custom".
    static QString methodName(ESplitMethod method);

protected:
    void retranslate() override;
    void applyTheme(const AppTheme& theme) override;

private:
    QWidget* _tabHeader(ESplitMethod method);
    void showMethodView();
    void paintTabs();
    // The request of the chosen method; false when the server refused or failed, or the item
    // split was not confirmed.
    QCoro::Task<bool> sendSplit();
    QCoro::Task<> printSplitGroup();

    SplitCheckState* m_state;
    QList<ESplitMethod> m_methods;
    QList<QAbstractButton*> m_tabs;
    QVBoxLayout* m_viewArea;
    QPointer<QWidget> m_view;
    QLabel* m_printLabel;
    QLabel* m_confirmLabel;
    FutureButton* m_printButton;
    FutureButton* m_confirmButton;
};
