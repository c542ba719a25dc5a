#pragma once

// The handheld's split-check page ("/split-check"): the held order split evenly, by item or by
// amount. The content of the chosen mode gathers the choices and sends the split when the page
// flips the mode's trigger; the page waits for the outcome, prints the checks when asked and
// replaces itself with the payment page.

#include <memory>

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <qcorotask.h>

#include "models/general/order/order.h"
#include "ui/general/portrait_pos/pages/split_check_page/split_check_content.h"
#include "ui/kit/page.h"
#include "ui/shell/overlay_host.h"

class QLabel;
class QPushButton;
class QVBoxLayout;
class SplitOutcome;
class SplitTrigger;

// The bar: back, the title, the order's total.
class SplitCheckPageHeader : public QWidget {
    Q_OBJECT
public:
    explicit SplitCheckPageHeader(const PageContext& context, QWidget* parent = nullptr);

    void onBack();
    void setOrder(const Order* order);

private:
    PageContext m_context;
    QLabel* m_total;
};

// The mode tabs; a tap sets the page's mode.
class SplitCheckPageSelections : public QWidget {
    Q_OBJECT
public:
    explicit SplitCheckPageSelections(QWidget* parent = nullptr);

    // The modes an order may be split by, in tab order: only by amount for an order that came
    // from a split by amount; by amount only for an order that no split produced.
    static QStringList offeredMethods(const Order* order);
    static bool isCustomOrder(const Order* order);

    void setOrder(const Order* order);
    void setSplitMethod(const QString& method);
    void retranslate();

signals:
    void onSelect(const QString& method);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QList<QPushButton*> m_tabs;
};

class SplitCheckPageFooter : public QWidget {
    Q_OBJECT
public:
    SplitCheckPageFooter(std::function<void()> onSplitAndPrint, std::function<void()> onSplit,
                         QWidget* parent = nullptr);
    void retranslate();

private:
    QPushButton* m_print;
    QPushButton* m_split;
};

class PortraitPosSplitCheckPage : public Page {
    Q_OBJECT
public:
    // The time the waiting look stays at least, and the time before each check is printed.
    static constexpr int kOutcomeMs = 1000;
    static constexpr int kPrintGapMs = 4000;

    explicit PortraitPosSplitCheckPage(const PageContext& context);

    const QString& splitMethod() const { return m_splitMethod; }
    void setSplitMethod(const QString& method);
    SplitCheckContent* content() const { return m_content; }
    SplitOutcome* outcome() const { return m_outcome; }

    QCoro::Task<> onSplit();
    QCoro::Task<> onSplitAndPrint();

protected:
    void retranslate() override;

private:
    SplitTrigger* triggerOf(const QString& method) const;
    // Flips the mode's trigger and waits for the attempt; false when nothing was attempted.
    QCoro::Task<bool> attempt();
    void getContent();
    void refresh();
    void dismissWaiting();
    void navigateToPayment();
    void openPayment();
    QCoro::Task<> printAllInvoices();

    QString m_splitMethod;
    SplitTrigger* m_evenlySplitTrigger;
    SplitTrigger* m_dishSplitTrigger;
    SplitTrigger* m_customSplitTrigger;
    SplitOutcome* m_outcome;

    SplitCheckPageHeader* m_header;
    SplitCheckPageSelections* m_selections;
    SplitCheckPageFooter* m_footer;
    QVBoxLayout* m_contentSlot;
    QPointer<SplitCheckContent> m_content;
    QString m_contentMethod;
    // The window's busy mask while a split or its printing runs.
    BusyHold m_waiting;
};
