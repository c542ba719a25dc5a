#pragma once

// The two panes of the online-order board that show the orders: the status sidebar with its
// counts, and the filter bar over the lists of the chosen bucket. The lists are one painted
// canvas (titled blocks, day headings, rows with their quick-action button), so a keystroke in
// the search field redraws a few hundred orders within a frame.

#include <functional>

#include <QHash>
#include <QList>
#include <QPixmap>
#include <QRect>
#include <QString>
#include <QWidget>

#include "constants/order_status.h"
#include "models/general/order/online_order.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QScrollArea;
class QVBoxLayout;
class BucketRow;

namespace onlineorderboard {

// The ten buckets in sidebar order.
const QStringList& buckets();
// The red-badged buckets ("rejected", "missed", "void").
bool isRedBucket(const QString& bucket);
// The blocks a bucket shows: "allactive" shows "new", "inprogress" and "ready".
QStringList blocksOf(const QString& bucket);
// The row's quick-action label key by its origin and order status.
QString quickActionKey(const QString& originStatus, OrderStatus orderStatus);

struct FilterEntry {
    const char* value;
    const char* label;
};
const QList<FilterEntry>& orderTypeFilters();
const QList<FilterEntry>& platformFilters();

}  // namespace onlineorderboard

// The status sidebar.
class OnlineOrderLeft : public QWidget {
    Q_OBJECT
public:
    OnlineOrderLeft(std::function<void(const QString&)> onSelect, QWidget* parent = nullptr);
    void draw(const OnlineOrders& orders, const QString& selected);
    void retranslate();

private:
    std::function<void(const QString&)> m_onSelect;
    QLabel* m_title;
    QList<BucketRow*> m_rows;
};

// The filter bar: order type, platform, keyword.
class OnlineOrderFilter : public QWidget {
    Q_OBJECT
public:
    struct Values {
        QString orderType;
        QString platform;
        QString keyword;
    };
    OnlineOrderFilter(std::function<void(const Values&)> onChange, QWidget* parent = nullptr);
    const Values& values() const { return m_values; }
    void retranslate();

private:
    std::function<void(const Values&)> m_onChange;
    Values m_values;
    QComboBox* m_type;
    QComboBox* m_platform;
    QLineEdit* m_search;
};

// The blocks of the chosen bucket, painted.
class OnlineOrderListCanvas : public QWidget {
    Q_OBJECT
public:
    struct Entry {
        enum class Kind { BlockTitle, DayHeading, Row };
        Kind kind = Kind::Row;
        QString bucket;  // the block's bucket
        QString title;   // a block's label or a day's text
        bool quickMark = false;
        OnlineOrder order;  // rows only
        // Texts of a row, made once per drawing.
        QString numberText;
        QString typeText;
        QString dueText;
        QString amountText;
        QString statusText;
        QString actionText;
        QRect rect;
        QRect actionRect;  // a row's button or a title's quick-mark link
    };
    struct Callbacks {
        std::function<void(const QString&)> select;                       // order id
        std::function<void(const QString&, const QString&)> quickAction;  // block bucket, order id
        std::function<void(const QString&)> quickMark;                    // bucket
    };

    OnlineOrderListCanvas(Callbacks callbacks, QWidget* parent = nullptr);

    // The entries of `bucket` for the orders and filters, top to bottom.
    // `made` keeps the rows' texts between drawings (by order id), so a keystroke makes none again.
    static QList<Entry> entriesFor(const OnlineOrders& orders, const QString& bucket,
                                   const OnlineOrderFilter::Values& filter, QHash<QString, Entry>* made = nullptr);
    void draw(QList<Entry> entries);
    const QList<Entry>& entries() const { return m_entries; }
    // Where a row, its button or a block's quick-mark link is (empty when not shown).
    QRect rowRect(const QString& orderId) const;
    QRect actionRect(const QString& orderId) const;
    QRect quickMarkRect(const QString& bucket) const;

    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void layoutEntries(int width);
    QPixmap platformIcon(const QString& platform);

    Callbacks m_callbacks;
    QList<Entry> m_entries;
    int m_height = 0;
    QHash<int, QPixmap> m_icons;
};

// The filter bar over the scrolling lists.
class OnlineOrderRight : public QWidget {
    Q_OBJECT
public:
    OnlineOrderRight(OnlineOrderListCanvas::Callbacks callbacks, std::function<void()> onFilterChange,
                     QWidget* parent = nullptr);
    const OnlineOrderFilter::Values& filter() const { return m_filter->values(); }
    void draw(const OnlineOrders& orders, const QString& bucket);
    OnlineOrderListCanvas* canvas() const { return m_canvas; }
    void retranslate()
    {
        m_made.clear();
        m_filter->retranslate();
    }

private:
    QHash<QString, OnlineOrderListCanvas::Entry> m_made;
    OnlineOrderFilter* m_filter;
    QScrollArea* m_scroll;
    OnlineOrderListCanvas* m_canvas;
};
