#pragma once

// Sets one recipient's share: the amount is typed on the keypad into whole cents (each key
// shifts in at the right, backspace drops the last cent) and shown as US dollars. "Set" closes
// with the amount unless it is above what is available (half a cent of slack); the close button
// or a tap outside closes with nothing.

#include <QString>

#include "ui/shell/overlay_of.h"

class QLabel;
class QLineEdit;
class Button;
class TipDialogHeader;

class SetRecipientAmountDialog : public OverlayOf<double> {
    Q_OBJECT
public:
    struct Figures {
        QString title;
        double totalAmount = 0;
        QString recipientName;
        double currentAmount = 0;
        double availableAmount = 0;
    };

    SetRecipientAmountDialog(const PageContext& context, Figures figures);

    // "$1,234.50": US dollars whatever the display language.
    static QString _formatMoney(qint64 cents);

    void _onNumberClick(const QString& key);
    void _onDeleteClick();
    double _enteredAmount() const;
    void _onSet();

    QSize sizeHint() const override;

protected:
    void retranslate() override;
    void applyTheme(const AppTheme& theme) override;

private:
    void show(qint64 cents);

    Figures m_figures;
    qint64 m_cents = 0;
    TipDialogHeader* m_header;
    QLabel* m_recipient;
    QLineEdit* m_field;
    Button* m_set;
};
