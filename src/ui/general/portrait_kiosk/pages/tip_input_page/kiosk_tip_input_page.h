#pragma once

// "/tips": the guest's tip before paying: a store suggestion, an amount typed on the page's
// keypad, or none. Confirm carries it to the card page, or writes it onto the order and opens the
// QR payment.

#include <memory>
#include <optional>

#include <QAbstractButton>
#include <QList>
#include <QString>

#include <qcorotask.h>

#include "providers/payment_adjustments.h"
#include "ui/kit/page.h"

class TopTotalSlot;
class Button;
class EventTimer;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QVBoxLayout;

// A tip choice: its text (one or two lines) on the primary colour while chosen, else on white
// in the primary colour.
class KioskTipChoice : public QAbstractButton {
    Q_OBJECT
public:
    KioskTipChoice(QSize size, double fontSize, QWidget* parent = nullptr);
    void setChosen(bool chosen);
    bool isChosen() const { return m_chosen; }
    QSize sizeHint() const override { return m_size; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QSize m_size;
    double m_fontSize;
    bool m_chosen = false;
};

class KioskTipInputPage : public Page {
    Q_OBJECT
public:
    static constexpr int kTypingMs = 300;
    static constexpr int kSurchargeDelayMs = 30;

    KioskTipInputPage(const PageContext& context, QString type);
    ~KioskTipInputPage() override;

    const QList<TipSelection>& suggestions() const { return m_suggestions; }
    const std::optional<TipSelection>& currentTip() const { return m_currentTip; }
    // The typed amount's text: "$ " and the amount with grouping and two decimals.
    QString entryText() const;
    qint64 entryCents() const { return m_entryCents; }
    // What the banner shows: the total, the tip and the card surcharge.
    double bannerAmount() const;

    void _tipClick(const TipSelection& tip);
    void _noTipClick();
    void _numberClick(const QString& digit);
    void _backSpaceClick();
    void _confirmClick();

protected:
    void retranslate() override;

private:
    void typed();
    void applyTyped();
    void redraw();
    void recomputeSurcharge();
    QCoro::Task<> confirm();

    QString m_type;
    QList<TipSelection> m_suggestions;
    std::optional<TipSelection> m_currentTip;
    qint64 m_entryCents = 0;
    std::shared_ptr<EventTimer> m_typing;
    std::shared_ptr<EventTimer> m_surcharge;
    bool m_confirming = false;

    TopTotalSlot* m_bannerSlot;
    QLabel* m_tipAmount;
    QHBoxLayout* m_suggestionRow;
    QList<KioskTipChoice*> m_suggestionButtons;
    QLabel* m_enterTip;
    QLineEdit* m_entry;
    KioskTipChoice* m_noTip;
    Button* m_back;
    Button* m_confirm;
};
