#pragma once

// The secondary display's pages other than card payment, each drawn with the theme the display
// keeps: the idle advertisement page, the "insert your card" page, the order page with its line
// list and sums, and the thank-you page of the receipt route.

#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

#include "models/general/order/order.h"
#include "models/service/secondary_screen_service/secondary_screen_data.h"
#include "services/theme/theme_utils.h"
#include "ui/kit/page.h"

class QVBoxLayout;

// White, without header: the advertisement pictures, or nothing for no URLs.
class SecondaryScreenMainPage : public Page {
    Q_OBJECT
public:
    SecondaryScreenMainPage(const PageContext& context, QStringList imageUrls, QWidget* parent = nullptr);
    const QStringList& imageUrls() const { return m_urls; }

private:
    QStringList m_urls;
};

// The step header "Credit Card" over a card icon and "kiosk.creditCard.insertCard".
class SecondaryScreenSwipeAlertPage : public Page {
    Q_OBJECT
public:
    SecondaryScreenSwipeAlertPage(const PageContext& context, const AppTheme& theme, QWidget* parent = nullptr);
};

// The thank-you content: the print hint, the order number, a smile and "Thank you".
class SecondaryScreenThankYou : public QWidget {
    Q_OBJECT
public:
    SecondaryScreenThankYou(const AppTheme& theme, const QString& orderNumber, QWidget* parent = nullptr);
};

// The receipt route: the thank-you content under the header "kiosk.orderComplete.title".
class SecondaryScreenReceiptPage : public Page {
    Q_OBJECT
public:
    SecondaryScreenReceiptPage(const PageContext& context, SecondaryScreenReceiptData data, const AppTheme& theme,
                               QWidget* parent = nullptr);
    int step() const { return m_step; }

private:
    SecondaryScreenReceiptData m_data;
    int m_step = 2;  // the thank-you; the receipt choice and entry steps are not reached
};

// One row of the order column's line list, as drawn.
struct SecondaryScreenPreviewRow {
    enum class Kind { Line, Part, Discount };
    Kind kind = Kind::Line;
    QString quantity;  // lines only
    QString text;
    QString amount;  // lines: the price; discounts and promotions: "-" and the money
    int level = 0;   // parts: indentation level
    bool operator==(const SecondaryScreenPreviewRow&) const = default;
};

// The scrolling line list: every line of every seat; a break line shows nothing.
class SecondaryScreenOrderPreviewContent : public QWidget {
    Q_OBJECT
public:
    explicit SecondaryScreenOrderPreviewContent(const SecondaryScreenData& data, QWidget* parent = nullptr);
    static QList<SecondaryScreenPreviewRow> rowsOf(const Order& order);
    const QList<SecondaryScreenPreviewRow>& rows() const { return m_rows; }

private:
    QList<SecondaryScreenPreviewRow> m_rows;
};

// The sums block under the lines.
class SecondaryScreenOrderCalculation : public QWidget {
    Q_OBJECT
public:
    struct Row {
        QString label;
        QString amount;
        bool isTotal = false;
        bool operator==(const Row&) const = default;
    };
    SecondaryScreenOrderCalculation(const SecondaryScreenData& data, const AppTheme& theme, QWidget* parent = nullptr);
    static QList<Row> rowsOf(const Order& order, bool discountBeforeSubtotal);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_ground;
};

// The order column: titles, the line list and the sums, on the tertiary colour of the order's
// theme colour.
class SecondaryScreenOrderPreview : public QWidget {
    Q_OBJECT
public:
    explicit SecondaryScreenOrderPreview(const SecondaryScreenData& data, QWidget* parent = nullptr);
    SecondaryScreenOrderPreviewContent* content() const { return m_content; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_ground;
    SecondaryScreenOrderPreviewContent* m_content;
};

// The order route: the main header, the order column beside the pictures, the footer bar.
class SecondaryScreenOrderPage : public Page {
    Q_OBJECT
public:
    SecondaryScreenOrderPage(const PageContext& context, SecondaryScreenData data, const AppTheme& theme,
                             QWidget* parent = nullptr);
    const SecondaryScreenData& data() const { return m_data; }
    SecondaryScreenOrderPreview* preview() const { return m_preview; }

private:
    SecondaryScreenData m_data;
    SecondaryScreenOrderPreview* m_preview;
};
