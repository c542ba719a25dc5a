#pragma once

// The payment page's one-field dialogs: a title bar, one text field that takes the focus at once
// and a confirm button that closes the dialog with the field's text. A tap outside closes it with
// nothing. The dialogs send nothing themselves.

#include <QString>

#include "ui/shell/overlay_of.h"

class QLineEdit;
class DialogHeader;

class HandposEntryDialog : public OverlayOf<QString> {
    Q_OBJECT
public:
    struct Setup {
        QString name;      // object-name prefix
        QString titleKey;  // translation keys
        QString hintKey;
        bool capitals = false;  // every letter a capital, as typed
        int buttonWidth = 0;    // device pixels; 0: the dialog's width
    };
    HandposEntryDialog(const PageContext& context, Setup setup);

    QLineEdit* field() const { return m_field; }
    QSize sizeHint() const override;

protected:
    void showEvent(QShowEvent* event) override;
    void retranslate() override;
    void applyTheme(const AppTheme& theme) override;

private:
    Setup m_setup;
    DialogHeader* m_header;
    QLineEdit* m_field;
    class Button* m_confirm;
};

// The gift card's number.
class EnterGiftCard : public HandposEntryDialog {
    Q_OBJECT
public:
    explicit EnterGiftCard(const PageContext& context);
};

// The tax ID that exempts the order.
class TaxExemptView : public HandposEntryDialog {
    Q_OBJECT
public:
    explicit TaxExemptView(const PageContext& context);
};

// The promotion code, in capitals.
class PaymentActionPanelPromoCode : public HandposEntryDialog {
    Q_OBJECT
public:
    explicit PaymentActionPanelPromoCode(const PageContext& context);
};
