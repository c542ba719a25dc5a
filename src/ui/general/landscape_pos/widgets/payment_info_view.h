#pragma once

// The totals of an order as the order server computed them: subtotal (with the breakdown of the
// line-level amounts when the store shows discounts), the order's promotions, surcharges and
// discounts, service charge, gratuity, taxes, delivery fee, tip, total, balance and the payments
// made. Without an order of its own it follows the held order.

#include <optional>

#include <QColor>
#include <QHash>
#include <QList>
#include <QString>

#include "ui/kit/page.h"

struct Order;
struct TextStyle;
class QVBoxLayout;

class PaymentInfoView : public Page {
    Q_OBJECT
public:
    struct Options {
        bool showBalance = false;
        std::optional<QColor> textColor;      // none: the theme's text-selection colour
        std::optional<QColor> totalColor;     // none: the theme's dark primary colour
        std::optional<double> fontSize;       // pixels; none: 14
        std::optional<double> totalFontSize;  // pixels; none: the total row's own default
        // The rows drawn by the view itself rather than as a pair of labels each: a screen that
        // pays for every widget when it is first shown (the payment page) asks for this.
        bool painted = false;
    };

    // One row: a label and its money text.
    struct Row {
        QString label;
        QString amount;
        bool total = false;
        bool operator==(const Row&) const = default;
    };

    // Follows the held order; shows nothing while none is held.
    PaymentInfoView(const PageContext& context, Options options, QWidget* parent = nullptr);
    // Shows this order as given.
    PaymentInfoView(const PageContext& context, Options options, const Order& order, QWidget* parent = nullptr);
    ~PaymentInfoView() override;

    // The rows of an order, top to bottom; `displayDiscount` adds the subtotal breakdown.
    static QList<Row> rowsOf(const Order& order, bool showBalance, bool displayDiscount);
    // The line-level amounts behind the subtotal; empty when the subtotal is just the lines' sum.
    static QList<Row> _getSubtotalBreakdown(const Order& order);

    const QList<Row>& rows() const { return m_rows; }
    const Options& options() const { return m_options; }
    // Painted rows: where row `index`'s label and amount are drawn at the view's width.
    QRect labelRect(qsizetype index) const;
    QRect amountRect(qsizetype index) const;

    bool hasHeightForWidth() const override { return m_options.painted; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void retranslate() override { redraw(); }
    void applyTheme(const AppTheme& theme) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void redraw();
    TextStyle styleOf(const Row& row) const;
    struct Boxes {
        QRect label;
        QRect amount;
    };
    // The painted rows laid out at `width`, as a pair of labels would sit: the amount at its
    // natural width on the right, the label wrapping in what is left, both centred in the row.
    QList<Boxes> layOut(int width) const;

    Options m_options;
    std::shared_ptr<const Order> m_order;  // none: the held order
    void build();

    QVBoxLayout* m_column = nullptr;  // none when painted
    QList<Row> m_rows;
    // layOut() by width, until the rows change: a layout asks heightForWidth many times a frame,
    // for a few widths.
    mutable QHash<int, QList<Boxes>> m_laid;
    mutable int m_laidGap = -1;
};
