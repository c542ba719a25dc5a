#pragma once

// The e-menu menu page's cart: a panel that slides in from the right edge with the unsent lines
// ("cart") or the sent ones ("order") of the held order, their changes (quantity, remove, note,
// options), the order's totals, the promotion link and the send or check-out button. Every
// change is one request of the order notifier; the panel shows what the notifier holds.

#include <functional>
#include <memory>
#include <optional>

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <qcorotask.h>

#include "models/general/order/order_detail.h"
#include "models/general/staff/staff.h"
#include "services/tablet_order/emenu_cart_texts.h"
#include "ui/kit/page_context.h"
#include "ui/shell/overlay_of.h"

class Button;
class EventTimer;
class QLabel;
class QLineEdit;
class QPropertyAnimation;
class QScrollArea;
class QVBoxLayout;
class SharedFlag;

// One line, drawn in one piece: name and amount, the quantity (with minus and plus in the cart
// tab), the sub-rows and, in the cart tab, the note, remove and edit buttons.
class EMenuV1TabletOrderMenuPageCartDetail : public QWidget {
    Q_OBJECT
public:
    enum class Part { None, Minus, Plus, Note, Remove, Edit };

    struct Content {
        QString name;
        QString amount;
        QList<emenucart::SubRow> subRows;
        bool allowNote = true;
        bool editable = false;
    };

    EMenuV1TabletOrderMenuPageCartDetail(bool cartTab, int width, OrderDetail line, Content content,
                                         QWidget* parent = nullptr);
    const OrderDetail& line() const { return m_line; }
    const Content& content() const { return m_content; }
    bool isCartTab() const { return m_cart; }
    // Where a part is; empty when the line does not show it.
    QRect partRect(Part part) const;
    QSize sizeHint() const override;

signals:
    void tapped(EMenuV1TabletOrderMenuPageCartDetail::Part part);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    int subRowsTop() const;
    int buttonsTop() const;
    QList<Part> buttonParts() const;

    bool m_cart;
    OrderDetail m_line;
    Content m_content;
    int m_height;
};

// The heading (order number and the quantity badge) and the scrolling list of the tab's lines.
class EMenuV1TabletOrderMenuPageCartDetails : public QWidget {
    Q_OBJECT
public:
    EMenuV1TabletOrderMenuPageCartDetails(int width, QWidget* parent = nullptr);
    void show(const QString& heading, bool cartTab,
              const QList<std::pair<OrderDetail, EMenuV1TabletOrderMenuPageCartDetail::Content>>& lines);
    QList<EMenuV1TabletOrderMenuPageCartDetail*> rows() const { return m_rows; }
    QString headingText() const;
    QString badgeText() const;

signals:
    void tapped(const OrderDetail& line, EMenuV1TabletOrderMenuPageCartDetail::Part part);

private:
    int m_width;
    QLabel* m_heading;
    QLabel* m_badge;
    QScrollArea* m_scroll;
    QWidget* m_list;
    QVBoxLayout* m_listColumn;
    QList<EMenuV1TabletOrderMenuPageCartDetail*> m_rows;
};

// A label and its amount; bold only for the total.
class EMenuV1TabletOrderMenuPageCartPaymentInfoRow : public QWidget {
    Q_OBJECT
public:
    EMenuV1TabletOrderMenuPageCartPaymentInfoRow(const QString& label, const QString& value, bool bold,
                                                 QWidget* parent = nullptr);
    QString label() const;
    QString value() const;

private:
    QLabel* m_label;
    QLabel* m_value;
};

// The totals, the promotion link and the tab's action button.
class EMenuV1TabletOrderMenuPageCartPaymentInfo : public QWidget {
    Q_OBJECT
public:
    EMenuV1TabletOrderMenuPageCartPaymentInfo(int width, std::function<void()> onPromo, std::function<void()> onAction,
                                              QWidget* parent = nullptr);
    // None: no order, nothing shown.
    void show(const Order* order, bool cartTab);
    QList<std::pair<QString, QString>> rows() const;
    QString promoText() const;
    QString actionText() const;

private:
    QVBoxLayout* m_rowsColumn;
    QList<EMenuV1TabletOrderMenuPageCartPaymentInfoRow*> m_rows;
    class QAbstractButton* m_promo;
    Button* m_action;
};

// The note of a line: one field and "confirm"; a tap outside closes it without saving.
class EMenuV1TabletOrderMenuPageCartNote : public OverlayOf<void> {
    Q_OBJECT
public:
    static constexpr int kDebounceMs = 300;
    EMenuV1TabletOrderMenuPageCartNote(const PageContext& context, OrderDetail line);
    QSize sizeHint() const override;
    QLineEdit* field() const { return m_field; }
    void onSubmit();

protected:
    void retranslate() override;

private:
    OrderDetail m_line;
    QLabel* m_title;
    QLineEdit* m_field;
    Button* m_confirm;
};

struct EMenuCartInputs {
    SharedFlag* cartOpen = nullptr;
    // The promotion link: the page opens the promotion-code dialog. None: the link does nothing.
    std::function<void()> onPromo;
};

class EMenuV1TabletOrderMenuPageCart : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 400;
    static constexpr int kSlideMs = 300;
    static constexpr int kAskSendMs = 500;
    static constexpr int kBackToCartMs = 10;

    // `parent`: the page body the panel slides over, along its right edge.
    EMenuV1TabletOrderMenuPageCart(const PageContext& context, EMenuCartInputs inputs, QWidget* parent);
    ~EMenuV1TabletOrderMenuPageCart() override;

    QString tab() const { return m_tab; }
    void setTab(const QString& tab);
    EMenuV1TabletOrderMenuPageCartDetails* details() const { return m_details; }
    EMenuV1TabletOrderMenuPageCartPaymentInfo* paymentInfo() const { return m_payment; }
    QStringList tabTexts() const;
    // Where the panel is and where it is heading.
    QPropertyAnimation* slide() const { return m_slide; }
    QPoint restingPosition() const;

    // The line actions.
    void onIncreaseQty(const OrderDetail& line);
    void onDecreaseQty(const OrderDetail& line);
    void onDelete(const OrderDetail& line);
    void onNote(const OrderDetail& line);
    void onEdit(const OrderDetail& line);
    void onSend();
    void onRequestSend(QLineEdit* entry);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void redraw();
    void place(bool animate);
    void watchItemAdded();
    void changeQuantity(const OrderDetail& line, int delta);
    // Without an approver the send was direct; with one it came through the passcode page `entry`.
    QCoro::Task<> sendToKitchen(std::optional<Staff> approver, QPointer<QLineEdit> entry);
    QCoro::Task<> checkOut();
    QCoro::Task<> edit(OrderDetail line);

    PageContext m_context;
    EMenuCartInputs m_inputs;
    QString m_tab = QStringLiteral("cart");
    bool m_sending = false;
    QList<class QAbstractButton*> m_tabs;
    EMenuV1TabletOrderMenuPageCartDetails* m_details;
    EMenuV1TabletOrderMenuPageCartPaymentInfo* m_payment;
    QPropertyAnimation* m_slide;
    QPointer<QWidget> m_dim;
    std::shared_ptr<EventTimer> m_backToCart;
};
