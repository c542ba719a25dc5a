#pragma once

// The customer display's order view: the order column (column titles, lines, sums), the footer
// bar and the order-complete panel laid over a paid order.

#include <optional>

#include <QList>
#include <QString>
#include <QWidget>

#include "models/general/order/order.h"
#include "services/theme/theme_utils.h"
#include "ui/kit/page_context.h"

class QLabel;
class QVBoxLayout;
class OrderDetailPreview;

// A label of outside text (Qt::PlainText) at a design text size, in a colour, as the customer
// screens draw their texts.
QLabel* customerScreenLabel(const QString& name, const QString& text, double size, const QColor& colour,
                            int weight = -1);

class CFDOrderPreviewWidget : public QWidget {
    Q_OBJECT
public:
    // Text sizes by the store's customer display type (2 and 3 are larger).
    struct Sizes {
        double titles = 14;
        double sums = 14;
        double total = 20;
        double lines = 14;
        bool operator==(const Sizes&) const = default;
    };
    static Sizes sizesFor(std::optional<int> customerDisplayType);

    // One row of the sums block: a label and its money text.
    struct SumRow {
        QString label;
        QString amount;
        bool isTotal = false;
        bool operator==(const SumRow&) const = default;
    };
    static QList<SumRow> sumRows(const Order& order);

    CFDOrderPreviewWidget(const PageContext& context, const Order& order, const AppTheme& theme,
                          std::optional<int> customerDisplayType, QWidget* parent = nullptr);

    // The next order in the same column: the lines and the sums that differ change, the rest stays.
    void setOrder(const Order& order);

    const Sizes& sizes() const { return m_sizes; }
    OrderDetailPreview* lines() const { return m_lines; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void showSums(const QList<SumRow>& rows);

    Sizes m_sizes;
    AppTheme m_theme;
    OrderDetailPreview* m_lines;
    QVBoxLayout* m_column;
    QList<SumRow> m_sumRows;
    QList<QWidget*> m_sumLines;
};

// The bar under the order view: the logo, "Powered By Korvessa" and the support number.
class CFDFooterWidget : public QWidget {
    Q_OBJECT
public:
    // `height`: the bar's design height (the secondary display's is 45).
    CFDFooterWidget(const AppTheme& theme, double height, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    AppTheme m_theme;
    QWidget* m_logo;
    QList<QLabel*> m_texts;
};

// Over a paid order: the body darkened, a white card with the order number and the change.
class CFDOrderCompleteWidget : public QWidget {
    Q_OBJECT
public:
    CFDOrderCompleteWidget(const AppTheme& theme, const QString& orderNumber, double total, double paid,
                           const std::optional<QString>& paymentText, double change, QWidget* parent = nullptr);

    // "Free" when the payment text is empty or missing.
    static QString paymentTypeText(const std::optional<QString>& paymentText);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QColor m_primary;
    QWidget* m_card;
};
