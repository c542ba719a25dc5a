#pragma once

// "/qrcodePay": the amount due and how to pay it by QR code, with a help picture. A hidden field
// that never opens an on-screen keyboard takes what a keyboard-like scanner types.

#include <memory>

#include "models/general/order/order.h"
#include "ui/general/portrait_kiosk/widgets/kiosk_exclusive_dialog.h"
#include "ui/kit/page.h"

class Button;
class KioskTextController;
class NoKeyboardEditableText;
class NoKeyboardEditableTextFocusNode;
class QLabel;
class QMovie;
class QVBoxLayout;

// The help picture; a tap on it closes it.
class KioskQRCodeHelpDialog : public KioskExclusiveDialog {
    Q_OBJECT
public:
    explicit KioskQRCodeHelpDialog(const PageContext& context);
    QSize sizeHint() const override;

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};

class KioskQRCodePaymentPage : public Page {
    Q_OBJECT
public:
    explicit KioskQRCodePaymentPage(const PageContext& context);
    ~KioskQRCodePaymentPage() override;

    NoKeyboardEditableText* scannerField() const { return m_scanner; }
    KioskTextController* scanned() const { return m_text.get(); }
    void _helpClick();

protected:
    void retranslate() override;

private:
    void refresh(const Order& order);

    std::unique_ptr<KioskTextController> m_text;
    std::unique_ptr<NoKeyboardEditableTextFocusNode> m_focus;
    QVBoxLayout* m_bannerSlot;
    QWidget* m_banner = nullptr;
    QLabel* m_title;
    Button* m_help;
    QMovie* m_movie;
    Button* m_back;
    NoKeyboardEditableText* m_scanner;
};
