#pragma once

// The coupon entry of the card-order payment page: a percentage or an amount, typed on a keypad
// or taken from a suggestion. It only builds the coupon; its caller makes the payment.

#include <functional>

#include <QList>
#include <QString>

#include "services/orvo/card_order_service.h"
#include "ui/kit/page.h"

class QGridLayout;
class QLabel;
class QPushButton;
class IndividualToggleButtons;

class PaymentCouponWidget : public Page {
    Q_OBJECT
public:
    static constexpr qint64 kMaxInput = 999999999;

    PaymentCouponWidget(const PageContext& context, std::function<void(CouponPaymentResponse)> onEnter,
                        QWidget* parent = nullptr);

    bool isPercent() const { return m_isPercent; }
    // Whole percent in percentage mode, cents in amount mode.
    qint64 input() const { return m_input; }
    QString displayText() const;
    static QList<int> suggestionValues() { return {5, 10, 15, 20, 25, 30, 35, 40}; }

    void getSuggestions();
    QPushButton* buildSuggestionButton(int value);
    void setInput(qint64 value);
    void inputNumber(const QString& key);
    void deleteNumber();
    QSize sizeHint() const override;

protected:
    void retranslate() override;
    void applyTheme(const AppTheme& theme) override;

private:
    void setPercent(bool percent);
    void redraw();

    std::function<void(CouponPaymentResponse)> m_onEnter;
    bool m_isPercent = true;
    qint64 m_input = 0;
    QLabel* m_title;
    IndividualToggleButtons* m_toggle;
    QGridLayout* m_suggestions;
    QList<QPushButton*> m_suggestionButtons;
    QLabel* m_display;
    QPushButton* m_enter;
};
