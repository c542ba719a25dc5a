#pragma once

// The tables of the card pages' history tabs: a header row with the translated column titles
// and one row of plain texts per record, ruled in dark grey, in a scrolling white list. Columns
// share the width by their stretch; a sortable column's header takes taps and shows the order.
// Rows and cells are named "<rowName>_<row>" and "<cellName>_<row>_<column>".

#include <functional>
#include <optional>

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

class QLabel;
class QVBoxLayout;
class PopOverDatePicker;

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
    struct Names {
        QString head;  // header cells "<head>_<column>"
        QString row;
        QString cell;
    };

    CardHistoryTable(QList<CardHistoryColumn> columns, Names names, double fontSize, QWidget* parent = nullptr);

    void setRows(const QList<QStringList>& rows);
    int rowCount() const { return m_count; }
    // Shows the order on a sortable column's header; none shows no order.
    void setSort(std::optional<int> column, bool ascending);
    void retranslate();

    std::function<void(int row)> onRowTap;
    std::function<void(int column)> onHeaderTap;

private:
    QList<CardHistoryColumn> m_columns;
    Names m_names;
    double m_fontSize;
    std::optional<int> m_sortColumn;
    bool m_ascending = false;
    int m_count = 0;
    QList<QLabel*> m_heads;
    QWidget* m_list;
    QVBoxLayout* m_rows;
};
