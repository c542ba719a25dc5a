#pragma once

#include <optional>

#include <QAbstractButton>
#include <QList>

#include <qcorotask.h>

#include "providers/payment_adjustments.h"
#include "ui/kit/page.h"

class Button;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class SimpleButton;

// One tip suggestion: "18%" over "$3.60"; filled with the primary colour while chosen.
class CreditCardPageContentTipSelection : public QAbstractButton {
    Q_OBJECT
public:
    CreditCardPageContentTipSelection(TipSelection selection, QWidget* parent = nullptr);
    const TipSelection& selection() const { return m_selection; }
    void setChosen(bool chosen);
    bool isChosen() const { return m_chosen; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TipSelection m_selection;
    bool m_chosen = false;
};

// "/cc-payment": the tip (a suggestion, a custom amount in cents or none), then the sale on the
// card terminal. Approved: the signature page or the receipt choice. Declined: two more tries,
// then the cashier. The tries are counted by the page, whatever the keyboard does to the footer.
class TabletOrderCreditCardPage : public Page {
    Q_OBJECT
public:
    explicit TabletOrderCreditCardPage(const PageContext& context);

    std::optional<double> tip() const { return m_tip; }
    bool customTip() const { return m_custom; }
    int retries() const { return m_retries; }
    QString totalText() const;

    // The custom field's text for what was typed: digits fill from the cents, "$" and two
    // decimals, a leading "-" kept; and its value.
    static QString customTipText(const QString& typed);
    static double customTipValue(const QString& text);

protected:
    void retranslate() override;

private:
    void rebuildTips();
    void drawTotal();
    void drawChoices();
    void setTip(std::optional<double> tip, bool custom);
    void customEdited(const QString& typed);
    QCoro::Task<> pay();
    // Cancel: money of the order pending is recorded (or printed for staff) before the page goes.
    void cancel();
    QCoro::Task<> settleThenLeave();
    void showChange2Cash();

    std::optional<double> m_tip;
    bool m_custom = false;
    bool m_paying = false;
    int m_retries = 0;
    QList<TipSelection> m_suggestions;
    QList<CreditCardPageContentTipSelection*> m_boxes;
    QLabel* m_total;
    QLabel* m_tipTitle;
    QWidget* m_tipRow;
    QHBoxLayout* m_tipLayout;
    QLineEdit* m_customField;
    SimpleButton* m_noTip;
    QWidget* m_footer;
    Button* m_cancel;
    Button* m_pay;
};
