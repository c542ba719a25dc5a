#pragma once

// The tip dialog: a tip typed as money or as a percentage of a base, or taken from a suggestion,
// in cash or on one of the order's card payments. It only answers; the caller applies the tip.

#include <optional>

#include <QList>
#include <QMetaType>
#include <QString>

#include <qcorotask.h>

#include "models/dto/order/order_dialog_results.h"
#include "models/general/order/payment_detail.h"
#include "providers/payment_adjustments.h"
#include "ui/shell/overlay_of.h"

class QHBoxLayout;
class QLabel;
class QVBoxLayout;
class DialogHeader;
class QPushButton;

Q_DECLARE_METATYPE(TipAdjustDialogResult)

struct TipAdjustDialogOptions {
    QString title;
    double baseAmount = 0;  // percentages are taken of it
    std::optional<QString> orderType;
    std::optional<bool> isAmount;  // the start mode; only with allowModeSwitch
    bool allowModeSwitch = true;
    std::optional<QList<PaymentDetail>> creditCardPayments;
    bool isPaid = false;  // the entry then starts at zero
};

class TipAdjustDialog : public OverlayOf<TipAdjustDialogResult> {
    Q_OBJECT
public:
    using Options = TipAdjustDialogOptions;
    static constexpr int kCloseGlyph = 0xF2BA;
    static constexpr qint64 kMaxValue = 999999999;

    TipAdjustDialog(const PageContext& context, Options options);

    // Shows the dialog and answers what it closed with.
    static QCoro::Task<std::optional<TipAdjustDialogResult>> ask(PageContext context, Options options,
                                                                 bool dismissible = false);
    using OverlayOf::ask;

    bool isAmountMode() const { return m_amountMode; }
    bool isCardTender() const { return m_card; }
    const std::optional<QString>& chosenCard() const { return m_chosenCard; }
    // Cents in amount mode, whole percent in percent mode.
    qint64 value() const { return m_value; }
    QString displayText() const;
    // The suggestion button's label ("18.0%", "Tip 2") and rate.
    static QString suggestionLabel(const QList<TipSelection>& suggestions, int index);
    static double suggestionRate(const QList<TipSelection>& suggestions, int index);
    QSize sizeHint() const override;

    void inputNumber(const QString& key);
    void deleteNumber();

protected:
    void retranslate() override;
    void applyTheme(const AppTheme& theme) override;

private:
    QList<TipSelection> suggestions() const;
    void switchMode();
    void chooseTender(bool card);
    void chooseCard(const QString& reference);
    void confirm();
    void pickSuggestion(int index);
    std::optional<QString> answerCard() const;
    void redraw();
    void redrawCards();
    void redrawSuggestions();

    Options m_options;
    QList<PaymentDetail> m_payments;
    bool m_amountMode = true;
    bool m_card = false;
    std::optional<QString> m_chosenCard;
    qint64 m_value = 0;

    DialogHeader* m_header;
    QWidget* m_tabs = nullptr;
    QPushButton* m_cashTab = nullptr;
    QPushButton* m_cardTab = nullptr;
    QWidget* m_cardColumn;
    QVBoxLayout* m_cardList;
    QPushButton* m_modeButton;
    QLabel* m_display;
    QVBoxLayout* m_suggestionColumn;
    QPushButton* m_confirm;
};
