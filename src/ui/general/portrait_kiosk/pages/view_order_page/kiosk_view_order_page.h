#pragma once

// "/view-order": the guest's cart before paying. Rows of the order's lines with their options,
// quantity, comment, edit and delete; the money summary; back and check-out. Every change is one
// call of the order service, and the page draws what the service then holds.

#include <memory>

#include <QList>
#include <QPointer>
#include <QVariantMap>
#include <QWidget>

#include <qcorotask.h>

#include "models/general/order/order.h"
#include "ui/general/portrait_kiosk/widgets/kiosk_exclusive_dialog.h"
#include "ui/kit/page.h"

class Button;
class EventTimer;
class KeyboardShownFlag;
class QLabel;
class QLineEdit;
class QVBoxLayout;
class VirtualKeyboardTarget;

// One line of the cart.
class KioskViewOrderPageDetail : public QWidget {
    Q_OBJECT
public:
    KioskViewOrderPageDetail(const PageContext& context, OrderDetail line, bool commentButton, QWidget* parent = nullptr);

    const OrderDetail& line() const { return m_line; }

    void _addQty();
    void _reduceQty();
    void _deleteClick();
    void _commentClick();
    void _editClick();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void select();

    PageContext m_context;
    OrderDetail m_line;
};

// The comment of one line, typed on the kiosk's keyboard; confirm stores it.
class KioskViewOrderPageDetailCommentDialog : public OverlayOf<void> {
    Q_OBJECT
public:
    static constexpr int kMaxLength = 80;

    KioskViewOrderPageDetailCommentDialog(const PageContext& context, OrderDetail line);
    ~KioskViewOrderPageDetailCommentDialog() override;

    QLineEdit* field() const { return m_field; }

protected:
    void retranslate() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    OrderDetail m_line;
    std::unique_ptr<KeyboardShownFlag> m_keyboard;
    std::unique_ptr<VirtualKeyboardTarget> m_target;
    QLabel* m_title;
    QLineEdit* m_field;
    Button* m_cancel;
    Button* m_confirm;
};

// The promotion-code entry: the code typed on the kiosk keyboard, apply or remove, and the answer.
class KioskViewOrderPagePromotionInput : public QWidget {
    Q_OBJECT
public:
    static constexpr int kCloseKeyboardMs = 300;

    KioskViewOrderPagePromotionInput(const PageContext& context, KeyboardShownFlag* keyboard, QWidget* parent = nullptr);
    ~KioskViewOrderPagePromotionInput() override;

    QLineEdit* field() const { return m_field; }
    const QVariantMap& result() const { return m_result; }
    void refresh(const Order& order);
    void retranslate();
    void _buttonClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QCoro::Task<> apply();
    void showResult();

    PageContext m_context;
    QPointer<KeyboardShownFlag> m_keyboard;
    QLabel* m_title;
    QLineEdit* m_field;
    Button* m_button;
    QLabel* m_message;
    QVariantMap m_result;
    std::shared_ptr<EventTimer> m_closeKeyboard;
    bool m_applying = false;
};

// The summary of the order, the promotion entry when the store takes codes, back and check-out,
// and the kiosk keyboard under them while the keyboard flag is on.
class KioskViewOrderPageBottomPart : public QWidget {
    Q_OBJECT
public:
    static constexpr int kCheckoutDebounceMs = 200;

    KioskViewOrderPageBottomPart(const PageContext& context, KeyboardShownFlag* keyboard, QWidget* parent = nullptr);

    void refresh(const Order& order);
    void retranslate();
    // Shows or hides the promotion entry (the availability answer).
    void setPromotionAvailable(bool available);
    KioskViewOrderPagePromotionInput* promotionInput() const { return m_promotion; }
    QWidget* keyboardBand() const { return m_keyboardBand; }
    // Presses within the debounce restart it: a burst checks once.
    void _checkOutClick();

private:
    QCoro::Task<> checkOut();
    void layOutHeight();

    PageContext m_context;
    QPointer<KeyboardShownFlag> m_keyboard;
    KioskViewOrderPagePromotionInput* m_promotion = nullptr;
    QWidget* m_keyboardBand = nullptr;
    bool m_promotionAvailable = false;
    QLabel* m_count;
    QVBoxLayout* m_rows;
    Button* m_back;
    Button* m_checkOut;
    std::shared_ptr<EventTimer> m_debounce;
    bool m_checking = false;
    Order m_order;
};

class KioskViewOrderPage : public Page {
    Q_OBJECT
public:
    explicit KioskViewOrderPage(const PageContext& context);
    ~KioskViewOrderPage() override;

    QList<KioskViewOrderPageDetail*> details() const { return m_details; }
    KioskViewOrderPageBottomPart* bottomPart() const { return m_bottom; }
    KeyboardShownFlag* keyboardFlag() const { return m_keyboard.get(); }

protected:
    void retranslate() override;

private:
    void refresh(const Order& order);
    QCoro::Task<> checkIsPromoCodeAvailable();

    std::unique_ptr<KeyboardShownFlag> m_keyboard;

    QLabel* m_heading;
    QVBoxLayout* m_list;
    QList<KioskViewOrderPageDetail*> m_details;
    KioskViewOrderPageBottomPart* m_bottom;
};
