/*
 * Wraps a ReportTable so that history pages can hand it plain strings, and builds the day field
 * that goes with it. The column list given at construction fixes alignment, stretch and weight,
 * while titles are translated again on each retranslate. Rows stay here as strings and are turned
 * into cells on request. Taps travel from the inner table to the public callbacks, which may be
 * set or replaced at any time since they are looked up at tap time.
 */
#include "ui/general/landscape_pos/widgets/card_history_table.h"

#include <QVBoxLayout>

#include "ui/general/landscape_pos/widgets/report_table.h"
#include "ui/kit/palette.h"
#include "ui/kit/scale.h"
#include "ui/kit/style.h"
#include "ui/shared_widgets/pickers/date_picker.h"
#include "utils/translator.h"

PopOverDatePicker* cardHistoryDayPicker(QWidget* parent, const QString& name, const QDateTime& earliest,
                                        std::function<void(std::optional<QDateTime>)> onChanged)
{
    PopOverDatePicker::Options pick;
    pick.height = kit::rf(60);
    pick.showArrowNavigation = true;
    pick.alignment = Qt::AlignCenter;
    pick.minDate = earliest;
    auto* picker = new PopOverDatePicker(std::nullopt, std::move(onChanged), pick, parent);
    picker->setObjectName(name);
    return picker;
}

// The parameter has been moved from, so everything below reads m_columns. The titles are set last
// because they need m_table.
CardHistoryTable::CardHistoryTable(QList<CardHistoryColumn> columns, const QString& name, double fontSize,
                                   QWidget* parent)
    : QWidget(parent), m_columns(std::move(columns))
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    m_table = new ReportTable({}, ReportTable::Widths::Equal, this);
    m_table->setObjectName(name);
    m_table->setFontSize(fontSize);
    QList<ReportColumn> looks;
    for (const CardHistoryColumn& c : m_columns)
        looks.append({c.stretch, c.right ? Qt::AlignRight : Qt::AlignLeft, c.bold});
    m_table->setColumns(looks);
    m_table->setRules({kit::grey700, kit::grey300, 2});
    setKind(m_table->viewport(), "panel");
    m_table->onTap = [this](int row, int) {
        if (onRowTap) onRowTap(row);
    };
    // Header taps on a column not marked sortable are dropped here, so the owner hears only of
    // columns it can sort by.
    m_table->onHeaderTap = [this](int c) {
        if (c < m_columns.size() && m_columns[c].sortable && onHeaderTap) onHeaderTap(c);
    };
    column->addWidget(m_table);
    retranslate();
}

void CardHistoryTable::setRows(QList<QStringList> rows)
{
    // The rows are stored before the source is set, because the source reads m_rows by index
    // whenever a row is asked for.
    m_rows = std::move(rows);
    // A row's cells are made when it comes into sight: a long day draws at once.
    m_table->setRowSource(int(m_rows.size()), [this](int i) {
        ReportRow row;
        const QStringList& texts = m_rows[i];
        // A row shorter than the column list gives empty cells: two texts under three columns
        // leave the third blank. Surplus texts are ignored.
        for (int c = 0; c < m_columns.size(); ++c) row.cells.append(ReportCell{texts.value(c)});
        return row;
    });
}

// Only the header changes; the rows keep their order until the owner passes sorted ones to
// setRows.
void CardHistoryTable::setSort(std::optional<int> column, bool ascending)
{
    m_sortColumn = column;
    m_ascending = ascending;
    retranslate();
}

void CardHistoryTable::retranslate()
{
    QStringList titles;
    for (int i = 0; i < m_columns.size(); ++i) {
        // With no sort column the comparison below is false for every index, so no title gets an
        // arrow.
        QString title = Translator::tr(m_columns[i].key);
        // The arrow points the way the values run down the column.
        if (m_sortColumn == i) title += m_ascending ? QStringLiteral(" \u25B2") : QStringLiteral(" \u25BC");
        titles << title;
    }
    m_table->setHeaders(titles);
}
