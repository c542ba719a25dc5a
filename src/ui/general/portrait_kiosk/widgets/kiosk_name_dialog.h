#pragma once

// The guest's name, asked after a card payment when the store shows names and the order has
// none; typed on the kiosk's keyboard, and closed only with a name.

#include <memory>

#include <qcorotask.h>

#include "ui/shell/overlay_of.h"

class Button;
class Page;
class KeyboardShownFlag;
class QLabel;
class QLineEdit;
class VirtualKeyboardTarget;

class KioskSignatureInputNameDialog : public OverlayOf<void> {
    Q_OBJECT
public:
    explicit KioskSignatureInputNameDialog(const PageContext& context);
    ~KioskSignatureInputNameDialog() override;

    QString name() const;
    bool keyboardShown() const;

protected:
    void retranslate() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void confirm();

    std::unique_ptr<KeyboardShownFlag> m_keyboard;
    std::unique_ptr<VirtualKeyboardTarget> m_target;
    QLineEdit* m_field;
    QLabel* m_error;
    Button* m_confirm;
};

// Whether the store wants the guest's name and the order has none.
bool kioskNeedsCustomerName(class ProviderContainer& window, const class Order& order);
// Shows the name dialog over `page` when the current order needs a name; completes once it closed.
QCoro::Task<> askCustomerNameIfWanted(Page* page);
