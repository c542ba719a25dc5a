#pragma once

// "/view-order": the guest's cart before paying. Rows of the order's lines with their options,
// quantity, comment, edit and delete; the money summary; back and check-out. Every change is one
// call of the order service, and the page draws what the service then holds.

#include <memory>
#include <optional>

#include <QHash>
#include <QList>
#include <QMap>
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

// One line of the cart, painted in one go: picture, texts, quantity controls, edit, comment,
// price and delete. A cart holds dozens of these; as child widgets they took most of a frame.
class KioskViewOrderPageDetail : public QWidget {
    Q_OBJECT
public:
    enum class Part { Minus, Plus, Edit, Comment, Delete, Quantity };  // the quantity box takes no taps

    KioskViewOrderPageDetail(const PageContext& context, OrderDetail line, bool commentButton,
                             QWidget* parent = nullptr);

    const OrderDetail& line() const { return m_line; }
    // The texts shown under a name: "KioskViewOrderPageDetailName", "...Promotion", "...Modifiers",
    // "...Combo", "...Note", "...Quantity", "...Price", "...PromotionAmount".
    QStringList texts(const QString& name) const;
    // Where a control is; empty when the row has none.
    QRect partRect(Part part) const;
    bool partEnabled(Part part) const;

    void _addQty();
    void _reduceQty();
    void _deleteClick();
    void _commentClick();
    void _editClick();

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    struct TextBlock {
        QString name;
        QString text;
        QFont font;
        QColor colour;
        int maxLines;
        Qt::Alignment align;
        QRect rect;
        int advance = -1;  // the text's width on one line, measured once
    };
    // Places everything for `width`; gives the row's height.
    int layOut(int width, QList<TextBlock>* texts, QList<TextBlock>* prices, QRect* picture,
               QMap<Part, QRect>* parts) const;
    std::optional<Part> partAt(const QPoint& at) const;
    void select();

    PageContext m_context;
    OrderDetail m_line;
    bool m_comment;
    QString m_pictureUrl;
    QList<TextBlock> m_texts;
    QList<TextBlock> m_prices;
    QRect m_picture;
    QMap<Part, QRect> m_parts;
    std::optional<Part> m_pressed;
    mutable std::pair<int, int> m_heightFor{-1, 0};  // the last width asked for and its height
    mutable QHash<quint64, int> m_wrapped;           // wrapped heights by text and width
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

    KioskViewOrderPagePromotionInput(const PageContext& context, KeyboardShownFlag* keyboard,
                                     QWidget* parent = nullptr);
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
