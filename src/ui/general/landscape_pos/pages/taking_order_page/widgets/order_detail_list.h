#pragma once

// The held order's lines, grouped by seat, with their special requests, modifiers, combo parts,
// promotions, discounts and surcharges. What each row shows comes from `orderDetailRows`; the
// list sizes and colours those rows once per change and paints them on one canvas (an order of a
// few hundred lines redraws within a frame); a tap selects the row's entry, a tap on a line's
// quantity opens the quantity entry.

#include <optional>

#include <QColor>
#include <QFont>
#include <QList>
#include <QRect>
#include <QString>

#include "models/selected_detail_item/selected_order_item.h"
#include "providers/taking_order.h"
#include "ui/kit/page.h"

class QScrollArea;
class QTimer;
class TakingOrderPageState;
class OrderDetailListCanvas;

class OrderDetailList : public Page {
    Q_OBJECT
public:
    static constexpr int kKeepInViewMs = 100;
    // A selection is waiting to be scrolled into view.
    bool keepInViewPending() const;
    static constexpr int kSharedSeatGlyph = 62330;
    static constexpr int kSeatGlyph = 62426;

    // One drawn row. Rects are in the canvas's coordinates.
    struct Row {
        enum class Kind { SeatHeader, Line, Text, Amount, BreakLine };
        Kind kind = Kind::Text;
        QRect rect;
        QRect quantityRect;                      // lines only
        std::optional<SelectedOrderItem> entry;  // none: not selectable
        int seatPosition = 0;                    // seat headers
        int level = 0;
        bool selected = false;
        bool sent = false;
        bool invalid = false;
        bool bold = false;
        bool wrap = false;
        double fontSize = 14;
        QString quantity;
        QString text;
        QString right;
        QString note;      // under the text, size 10
        QString sendTime;  // under the note, size 10
        QColor background;
        QColor textColor;
        QColor noteColor;
        QColor rightColor;
        QColor sendTimeColor;
        bool separatorBelow = false;  // the last row of a line's tile
        int glyph = 0;                // seat headers
    };

    OrderDetailList(const PageContext& context, TakingOrderPageState* state, QWidget* parent = nullptr);

    const QList<Row>& rows() const { return m_rows; }
    // The font a line's quantity, name and amount are drawn in.
    static QFont lineFont();
    // The canvas rows are drawn on (taps go there) and the scroll area around it.
    QWidget* canvas() const;
    QScrollArea* scrollArea() const { return m_scroll; }
    // The row's rect in the canvas, for a row of this entry id; empty when none.
    QRect rectOf(const QString& entryId) const;
    // Lays the rows out again now (every watched change does).
    void rebuild();

    // Taps on the canvas.
    void tapAt(const QPoint& canvasPoint);

protected:
    void applyTheme(const AppTheme& theme) override;
    void retranslate() override { rebuild(); }
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    friend class OrderDetailListCanvas;
    QCoro::Task<> inputQuantity(SelectedOrderItem entry, int current);
    void keepInView();
    void registerSelectedRecords(const OrderPtr& order);

    TakingOrderPageState* m_state;
    QScrollArea* m_scroll;
    OrderDetailListCanvas* m_canvas;
    QTimer* m_keepInView;
    QList<Row> m_rows;
    int m_markedTop = -1;  // the top of the tile to keep in view; -1 none
    int m_width = 0;
};
