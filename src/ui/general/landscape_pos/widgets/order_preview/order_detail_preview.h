#pragma once

// The read-only list of an order: its seats (titled when there are several), each seat's lines,
// and under each line its note, send time, special requests, combo items, modifiers, promotions,
// discounts and surcharges, as the order record holds them. Rows are built once per order and
// painted on one canvas, so an order of a few hundred lines shows within a frame.

#include <memory>
#include <optional>

#include <QColor>
#include <QFont>
#include <QList>
#include <QRect>
#include <QString>

#include "models/general/order/order.h"
#include "ui/kit/page.h"

class QScrollArea;
class OrderDetailPreviewCanvas;
class OrderDetailPreviewFonts;
struct StoreLookups;

class OrderDetailPreview : public Page {
    Q_OBJECT
public:
    struct Inputs {
        bool showNote = false;      // the order's note after the last seat
        bool shadeSent = false;     // lines sent to the kitchen on grey
        bool showSendTime = false;  // each line's send-time text in red
        std::optional<QColor> quantityColor;
        std::optional<double> fontSize;  // every text; none: each text's own size
    };

    // One drawn row. Sizes are design units; `rect` is laid out in the canvas.
    struct Row {
        enum class Kind { SeatTitle, Line, Sub, BreakLine, OrderNote };
        enum class Ink { Text, Quantity, Red, Primary };
        Kind kind = Kind::Sub;
        QString quantity;  // lines only
        QString text;
        QString right;
        int indent = 0;  // from the block's inner edge; a level-L block is at 36 + 12 × L
        double fontSize = 14;
        QFont::Weight weight = QFont::Normal;
        Ink ink = Ink::Text;
        bool shaded = false;  // part of a sent line's block
        double spaceAbove = 0;
        double spaceBelow = 0;
        int textWidth = -1;  // the text on one line, measured at the first layout
        QRect rect;
    };

    OrderDetailPreview(const PageContext& context, Order order, Inputs inputs, QWidget* parent = nullptr);
    ~OrderDetailPreview() override;

    // The rows of an order, top to bottom, before layout.
    static QList<Row> rowsOf(const Order& order, const Inputs& inputs, const StoreLookups& store,
                             const QString& noteLabel);

    // Another order in the same list: the scroll goes back to the top and only the rows that
    // differ from the shown ones are painted again.
    void setOrder(Order order);

    const QList<Row>& rows() const { return m_rows; }
    const Order& order() const { return m_order; }
    QWidget* canvas() const;
    QScrollArea* scrollArea() const { return m_scroll; }
    // The colour an ink stands for in this preview.
    QColor colourOf(Row::Ink ink) const;

protected:
    void retranslate() override { rebuild(); }
    void applyTheme(const AppTheme&) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class OrderDetailPreviewCanvas;
    void rebuild();
    void relayout();
    void layRows();
    void fitCanvas();
    void repaintChanged(const QList<Row>& before, int heightBefore);

    Order m_order;
    Inputs m_inputs;
    QList<Row> m_rows;
    int m_width = -1;
    int m_contentHeight = 0;
    bool m_laidOut = false;
    QScrollArea* m_scroll;
    OrderDetailPreviewCanvas* m_canvas;
    // Kept from one order to the next: the next order repeats most of the texts it measures.
    std::unique_ptr<OrderDetailPreviewFonts> m_fonts;
};
