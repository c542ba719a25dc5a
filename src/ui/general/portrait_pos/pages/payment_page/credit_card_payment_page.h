#pragma once

// The tip step of a handheld card payment: the total about to be charged, the store's tip
// suggestions, a custom tip typed in its own dialog and a skip. Proceed and skip hand the tip to
// the card tender (after a 500 ms pause, the last one counting), which closes the page once the
// payment attempt is over.

#include <functional>
#include <optional>

#include <QList>

#include "providers/payment_adjustments.h"
#include "ui/shell/overlay_of.h"

class QLabel;
class QVBoxLayout;
class PaymentTile;

// The custom tip: presets of 10, 15, 18 and 20 % of the order's subtotal and a key pad typing cents.
class CreditCardTips : public OverlayOf<double> {
    Q_OBJECT
public:
    CreditCardTips(const PageContext& context, double value, double base);

    QSize sizeHint() const override;
    double value() const { return m_value; }
    // One key of the pad on `value`: a digit, "0", "00" or backspace (an empty key).
    static double keyed(double value, const QString& key);
    // US-English money text, whatever the locale.
    static QString usMoney(double value);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void show(double value);

    double m_value;
    QLabel* m_amount;
};

class CreditCardPaymentPage : public OverlayOf<void> {
    Q_OBJECT
public:
    using Confirm = std::function<void(std::optional<double> tip)>;
    CreditCardPaymentPage(const PageContext& context, double total, double initialCustomTip,
                          QList<TipSelection> suggestions, Confirm confirm);

    void setConfirm(Confirm confirm) { m_confirm = std::move(confirm); }
    std::optional<double> selectedTip() const { return m_selected; }
    bool isCustom() const { return m_custom; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void pick(double amount);
    void setCustomTip(double tip);
    void redraw();
    void confirm();
    QCoro::Task<> askCustom();

    QList<TipSelection> m_suggestions;
    Confirm m_confirm;
    std::optional<double> m_selected;
    double m_customTip;
    bool m_custom = false;
    QLabel* m_tipLine;
    QList<PaymentTile*> m_tiles;
    PaymentTile* m_customTile;
    PaymentTile* m_skip;
    PaymentTile* m_proceed;
};
