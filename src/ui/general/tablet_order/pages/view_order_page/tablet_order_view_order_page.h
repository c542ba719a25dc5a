#pragma once

// "/view-order": the cart (lines not yet sent) or the sent order of the first seat, the order's
// totals, the promotion code and the confirm button: a self order goes to payment or is settled in
// cash, a table order is sent to the kitchen (behind a staff passcode where the mode asks) or
// asks for the check.

#include <optional>

#include <QList>
#include <QWidget>

#include <qcorotask.h>

#include "models/general/menu/catalogue_fwd.h"
#include "models/general/order/order.h"
#include "models/general/terminal/tablet_order_setting.h"
#include "services/tablet_order/table_side_checkout.h"
#include "ui/kit/page.h"
#include "ui/shell/overlay_of.h"

class Button;
class QLabel;
class QLineEdit;
class QGridLayout;
class QPlainTextEdit;
class QVBoxLayout;

// One line of the cart or of the sent order, drawn in one piece: picture, name and details, and
// on a cart line the quantity group (minus, quantity, plus, edit) and the price group (price,
// promotions, comment and delete).
class ViewOrderPageLineRow : public QWidget {
    Q_OBJECT
public:
    enum class Part { None, Minus, Plus, Edit, Comment, Delete };

    ViewOrderPageLineRow(OrderDetail line, bool cart, bool editable, QStringList texts, QString price,
                         QStringList promotions, QWidget* parent = nullptr);
    const OrderDetail& line() const { return m_line; }
    bool isCart() const { return m_cart; }
    bool isEditable() const { return m_editable; }
    // Title, promotion names, modifiers, combo lines and the note, as shown.
    const QStringList& texts() const { return m_texts; }
    QString priceText() const { return m_price; }
    const QStringList& promotionTexts() const { return m_promotions; }
    // The item's picture, fetched through the menu cards' picture cache; the name stands in
    // while it comes or when there is none.
    void setPictureUrl(QString url) { m_pictureUrl = std::move(url); }
    const QString& pictureUrl() const { return m_pictureUrl; }
    QRect partRect(Part part) const;
    QSize sizeHint() const override;

signals:
    void tapped(ViewOrderPageLineRow::Part part);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    OrderDetail m_line;
    bool m_cart;
    bool m_editable;
    QStringList m_texts;
    QString m_price;
    QStringList m_promotions;
    QString m_pictureUrl;
};

// "kiosk.viewOrder.deleteItem" with cancel and delete; true deletes.
class ViewOrderPageDeleteDialog : public OverlayOf<bool> {
    Q_OBJECT
public:
    explicit ViewOrderPageDeleteDialog(const PageContext& context);
    QSize sizeHint() const override;
};

// The line's comment, saved by "kiosk.viewOrder.addComment".
class ViewOrderPageComment : public OverlayOf<void> {
    Q_OBJECT
public:
    ViewOrderPageComment(const PageContext& context, OrderDetail line);
    QSize sizeHint() const override;
    QPlainTextEdit* field() const { return m_field; }

private:
    OrderDetail m_line;
    QPlainTextEdit* m_field;
};

// A check-circle, "kiosk.viewOrder.sentAlert.title" and its text; closes itself after 3 s.
class ViewOrderPageSentNotice : public OverlayOf<void> {
    Q_OBJECT
public:
    static constexpr int kCloseMs = 3000;
    explicit ViewOrderPageSentNotice(const PageContext& context);
    ~ViewOrderPageSentNotice() override;
    QSize sizeHint() const override;

private:
    std::shared_ptr<class EventTimer> m_closing;
};

// The header band "kiosk.viewOrder.checkOut", a text and "OK": answers true on OK.
class ViewOrderPageCheckOutDialog : public OverlayOf<bool> {
    Q_OBJECT
public:
    ViewOrderPageCheckOutDialog(const PageContext& context, const QString& textKey);
    QSize sizeHint() const override;
};

// "Input Promo Code": the code field, cancel and apply (or remove).
class ViewOrderPagePromoCodeDialog : public OverlayOf<void> {
    Q_OBJECT
public:
    ViewOrderPagePromoCodeDialog(const PageContext& context, QString code, bool applied,
                                 std::function<void(QString)> onApplyOrRemove);
    QSize sizeHint() const override;
    QLineEdit* field() const { return m_field; }

private:
    QLineEdit* m_field;
};

class TabletOrderViewOrderPage : public Page {
    Q_OBJECT
public:
    static constexpr int kEditDebounceMs = 300;

    TabletOrderViewOrderPage(const PageContext& context, std::optional<QString> cartStatus);

    QString listSwitch() const { return m_switch; }
    void setListSwitch(const QString& which);
    // The first seat's lines of the list shown.
    QList<ViewOrderPageLineRow*> rows() const { return m_rows; }
    QStringList tabTexts() const;
    // The totals block as shown: label and amount per row.
    QList<std::pair<QString, QString>> totalRows() const;
    QString confirmLabel() const;
    bool promoShown() const { return m_promoAvailable; }
    QString promoActionKey() const;

    // The cart's line actions.
    void onAdd(const OrderDetail& line);
    void onReduce(const OrderDetail& line);
    void onDelete(const OrderDetail& line);
    void onEdit(const OrderDetail& line);
    void commentClick(const OrderDetail& line);
    bool isEditable(const OrderDetail& line) const;

    void confirm();
    tablesidecheckout::Inputs checkoutInputs();
    QCoro::Task<> checkOut();
    // The passcode page's enter key on the send road.
    void checkPasscode(QLineEdit* entry);

    static int getTotalQuantity(const Order& order, std::optional<QString> status,
                                std::optional<QString> excludeStatus);

protected:
    void retranslate() override;

private:
    void redraw();
    void drawList(const Order& order);
    void drawTotals(const Order& order);
    QCoro::Task<> checkIsPromoCodeAvailable();
    QCoro::Task<> askDelete(OrderDetail line);
    QCoro::Task<> openPromoDialog();
    QCoro::Task<> applyOrRemove(QString code);
    QCoro::Task<> sendFromPasscode(QLineEdit* entry);
    // Sends the new lines; the lock stays. False when the send failed.
    QCoro::Task<bool> sendNewLines();
    // The guest's word that the kitchen has the lines.
    void tellSent();
    void tellEmpty();
    MenuMenuItemPtr menuBookRow(const OrderDetail& line) const;

    QString m_switch;
    TableSideMode m_mode = TableSideMode::Unknown;
    bool m_promoAvailable = false;
    bool m_promoApplied = false;
    QString m_promoCode;
    bool m_sending = false;
    QList<ViewOrderPageLineRow*> m_rows;
    QList<std::pair<QLabel*, QLabel*>> m_totals;

    QWidget* m_header;
    QList<class QAbstractButton*> m_tabs;
    QLabel* m_title = nullptr;
    QWidget* m_list;
    QVBoxLayout* m_listColumn;
    QLabel* m_empty = nullptr;
    QWidget* m_promo;
    class QAbstractButton* m_promoButton = nullptr;
    QGridLayout* m_totalsGrid;
    Button* m_confirm = nullptr;
};
