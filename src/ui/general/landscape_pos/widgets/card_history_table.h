#pragma once

// The tables of the card pages' history tabs: a header row with the translated column titles
// and one row of plain texts per record, ruled in dark grey, painted on one canvas that makes
// only the rows in view. Columns share the width by their stretch; a sortable column's header
// takes taps and shows the order. The table is found by its name; its rows and cells are read
// and tapped through `table()`.

#include <functional>
#include <optional>

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

class PopOverDatePicker;
class ReportTable;

// The day field above a history table: empty at first, with the previous- and next-day arrows,
// from `earliest` up to today.
PopOverDatePicker* cardHistoryDayPicker(QWidget* parent, const QString& name, const QDateTime& earliest,
                                        std::function<void(std::optional<QDateTime>)> onChanged);

struct CardHistoryColumn {
    QString key;  // translation key of the header
    int stretch = 1;
    bool right = false;     // right-aligned (amounts)
    bool bold = false;      // the cells in bold
    bool sortable = false;  // the header takes taps
};

class CardHistoryTable : public QWidget {
    Q_OBJECT
public:
    CardHistoryTable(QList<CardHistoryColumn> columns, const QString& name, double fontSize, QWidget* parent = nullptr);

    void setRows(QList<QStringList> rows);
    int rowCount() const { return int(m_rows.size()); }
    // Shows the order on a sortable column's header; none shows no order.
    void setSort(std::optional<int> column, bool ascending);
    void retranslate();
    ReportTable* table() const { return m_table; }

    std::function<void(int row)> onRowTap;
    std::function<void(int column)> onHeaderTap;

private:
    QList<CardHistoryColumn> m_columns;
    std::optional<int> m_sortColumn;
    bool m_ascending = false;
    QList<QStringList> m_rows;
    ReportTable* m_table;
};
