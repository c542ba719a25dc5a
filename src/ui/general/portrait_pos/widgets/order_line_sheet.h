#pragma once

// The handheld's sheet of one order line: its header (name, price, options, quantity stepper) over
// the grid of line actions, or one of the panels an action opens in the grid's place (note,
// discount, price override, delete reasons). Every change is one operation of the held order;
// the sheet draws itself again from each answer.

#include <optional>

#include <QAbstractButton>
#include <QLineEdit>
#include <QList>
#include <QPixmap>
#include <QString>

#include <qcorotask.h>

#include "models/general/menu/catalogue_small_records.h"
#include "models/general/menu/menu_item.h"
#include "models/general/order/order.h"
#include "models/selected_detail_item/selected_order_item.h"
#include "providers/taking_order.h"
#include "ui/general/portrait_pos/widgets/handpos_look.h"
#include "ui/shell/overlay_of.h"

class QVBoxLayout;

enum class PortraitPosTakingOrderDetailModalContent { operations, note, discount, priceOverride, remove };

// What the line sheet decides apart from its drawing.
struct OrderLineSheetRules {
    // Edit opens the options sheet: an unsent line of an item with modifier groups, or an item with
    // variant groups, or a combo item (type 2). No item: no editing.
    static bool isAllowToEdit(const OrderDetail& line, const MenuItem* item);
    // The three presets of a kind: the configured first three when all three are there, else the
    // built-in 10, 15, 20 (percent) or 5, 10, 20 (amount).
    static QList<double> discountPresets(const std::optional<Suggestion>& suggestion, bool amount);
    // "$5" for a whole amount, else money; a percentage cut to a whole number and "%".
    static QString presetLabel(double value, bool amount);
    // A line of the order with that id whose status is anything but "new".
    static bool anySent(const Order& order, const QList<SelectedOrderItem>& selection);
    // The break line after the last selected order line in that seat, if any.
    static std::optional<OrderDetail> followingBreakLine(const Order& order, int seatIndex,
                                                         const QList<SelectedOrderItem>& selection);
    // The line's price as shown for an override: its `priceOverride`, else its `price`.
    static double currentPrice(const OrderDetail& line) { return line.priceOverride.value_or(line.price); }
    static bool isComped(const OrderDetail& line);
};

// A money field typed in whole cents from the right: 1, 5, 0, 0 gives 15.00. At most 12 digits.
class HandposCentsField : public QLineEdit {
    Q_OBJECT
public:
    HandposCentsField(const QString& objectName, QString prefix, QWidget* parent = nullptr);
    void setCents(qint64 cents);
    qint64 cents() const { return m_cents; }
    double value() const { return double(m_cents) / 100.0; }
    static QString format(qint64 cents, const QString& prefix);

signals:
    void centsChanged(qint64 cents);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QString m_prefix;
    qint64 m_cents = 0;
};

// A button of the line actions: an icon tile, a bold label and, for a toggle, an on or off status.
class PortraitPosTakingOrderDetailModalOperationButton : public QAbstractButton {
    Q_OBJECT
public:
    PortraitPosTakingOrderDetailModalOperationButton(const QString& objectName, QString label, QPixmap icon,
                                                     QColor labelColour, QWidget* parent = nullptr);
    void setStatus(std::optional<QString> status) { m_status = std::move(status); }
    std::optional<QString> status() const { return m_status; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap m_icon;
    QColor m_labelColour;
    std::optional<QString> m_status;
};

class PortraitPosTakingOrderDetailModal : public OverlayOf<void, HandposSheet> {
    Q_OBJECT
public:
    PortraitPosTakingOrderDetailModal(const PageContext& context, QString lineId, int seatIndex);

    // Opens the sheet of that line; done when it closed.
    static QCoro::Task<> open(PageContext context, QString lineId, int seatIndex);

    PortraitPosTakingOrderDetailModalContent content() const { return m_content; }
    std::optional<double> priceFloor() const { return m_floor; }
    void setContent(PortraitPosTakingOrderDetailModalContent content, std::optional<double> floor = std::nullopt);

private:
    std::optional<OrderDetail> line() const;
    void rebuild();
    void buildHeader(QVBoxLayout* column, const OrderDetail& line);
    void buildOperations(QVBoxLayout* column, const OrderDetail& line);
    void buildNote(QVBoxLayout* column, const OrderDetail& line);
    void buildDiscount(QVBoxLayout* column, const OrderDetail& line);
    void buildPriceOverride(QVBoxLayout* column, const OrderDetail& line);
    void buildReasons(QVBoxLayout* column);
    QList<SelectedOrderItem> selection() const;

    QCoro::Task<> step(bool add);
    QCoro::Task<> handleDelete();
    QCoro::Task<> deleteNow(std::optional<QString> reason);
    QCoro::Task<> onEdit();
    QCoro::Task<> saveNote(QString note, double price);
    QCoro::Task<> applyDiscount(double value, bool amount);
    QCoro::Task<> removeDiscount(bool amount);
    QCoro::Task<> openPriceOverride();
    QCoro::Task<> applyPrice(double price);
    QCoro::Task<> comp();
    QCoro::Task<> toGo();
    QCoro::Task<> toggleBreakLine();
    // Keeps the selection's record of this line in step with the answer.
    void updateReference(const OrderPtr& answer);

    QString m_lineId;
    int m_seatIndex;
    PortraitPosTakingOrderDetailModalContent m_content = PortraitPosTakingOrderDetailModalContent::operations;
    std::optional<double> m_floor;
    // Panel state, afresh at each opening of its panel.
    bool m_amountMode = false;
    bool m_customShown = false;
    std::optional<QString> m_reason;
    QString m_noteText;
    qint64 m_noteCents = 0;
    qint64 m_priceCents = 0;
    QWidget* m_body = nullptr;
};
