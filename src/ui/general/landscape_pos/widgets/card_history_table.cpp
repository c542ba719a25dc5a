#include "ui/general/landscape_pos/widgets/card_history_table.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

#include "ui/general/landscape_pos/widgets/tip_sharing/tip_sharing_parts.h"
#include "ui/kit/style.h"
#include "ui/shared_widgets/pickers/date_picker.h"
#include "utils/screen_scaling.h"
#include "utils/translator.h"

namespace {

// A widget the whole of which takes the tap.
class Tappable : public QWidget {
public:
    Tappable(std::function<void()> onTap, QWidget* parent) : QWidget(parent), m_onTap(std::move(onTap)) {}

protected:
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (rect().contains(event->position().toPoint()) && m_onTap) m_onTap();
    }

private:
    std::function<void()> m_onTap;
};

QHBoxLayout* rowLayout(QWidget* parent)
{
    auto* row = new QHBoxLayout(parent);
    row->setContentsMargins(ScreenScaling::r(12), ScreenScaling::r(8), ScreenScaling::r(12), ScreenScaling::r(8));
    row->setSpacing(ScreenScaling::r(10));
    return row;
}

}  // namespace

PopOverDatePicker* cardHistoryDayPicker(QWidget* parent, const QString& name, const QDateTime& earliest,
                                        std::function<void(std::optional<QDateTime>)> onChanged)
{
    PopOverDatePicker::Options pick;
    pick.height = ScreenScaling::r(60);
    pick.showArrowNavigation = true;
    pick.alignment = Qt::AlignCenter;
    pick.minDate = earliest;
    auto* picker = new PopOverDatePicker(std::nullopt, std::move(onChanged), pick, parent);
    picker->setObjectName(name);
    return picker;
}

CardHistoryTable::CardHistoryTable(QList<CardHistoryColumn> columns, Names names, double fontSize, QWidget* parent)
    : QWidget(parent), m_columns(std::move(columns)), m_names(std::move(names)), m_fontSize(fontSize)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* head = new QWidget(this);
    auto* headRow = rowLayout(head);
    for (int i = 0; i < m_columns.size(); ++i) {
        QLabel* cell = nullptr;
        if (m_columns[i].sortable) {
            auto* tap = new Tappable(
                [this, i] {
                    if (onHeaderTap) onHeaderTap(i);
                },
                head);
            tap->setObjectName(QStringLiteral("%1Tap_%2").arg(m_names.head).arg(i));
            auto* inner = new QHBoxLayout(tap);
            inner->setContentsMargins(0, 0, 0, 0);
            cell = tipsharing::plainLabel(tap, QStringLiteral("%1_%2").arg(m_names.head).arg(i), fontSize, QFont::Bold);
            inner->addWidget(cell);
            headRow->addWidget(tap, m_columns[i].stretch);
        } else {
            cell =
                tipsharing::plainLabel(head, QStringLiteral("%1_%2").arg(m_names.head).arg(i), fontSize, QFont::Bold);
            headRow->addWidget(cell, m_columns[i].stretch);
        }
        if (m_columns[i].right) cell->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_heads.append(cell);
    }
    column->addWidget(head);
    auto* rule = tipsharing::dividerLine(this);
    rule->setFixedHeight(2);
    column->addWidget(rule);
    m_list = new QWidget;
    m_rows = new QVBoxLayout(m_list);
    m_rows->setContentsMargins(0, 0, 0, 0);
    m_rows->setSpacing(0);
    m_rows->addStretch(1);
    column->addWidget(tipsharing::whiteScrollArea(this, m_list, m_names.row + QStringLiteral("List")), 1);
    retranslate();
}

void CardHistoryTable::setRows(const QList<QStringList>& rows)
{
    tipsharing::clearRows(m_rows);
    m_count = int(rows.size());
    int at = 0;
    for (int i = 0; i < rows.size(); ++i) {
        auto* row = new Tappable(
            [this, i] {
                if (onRowTap) onRowTap(i);
            },
            m_list);
        row->setObjectName(QStringLiteral("%1_%2").arg(m_names.row).arg(i));
        auto* cells = rowLayout(row);
        for (int c = 0; c < m_columns.size(); ++c) {
            auto* cell = tipsharing::plainLabel(row, QStringLiteral("%1_%2_%3").arg(m_names.cell).arg(i).arg(c),
                                                m_fontSize, m_columns[c].bold ? QFont::Bold : -1);
            cell->setText(rows[i].value(c));
            if (m_columns[c].right) cell->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            cells->addWidget(cell, m_columns[c].stretch);
        }
        m_rows->insertWidget(at++, row);
        auto* line = tipsharing::dividerLine(m_list);
        setKind(line, "darkRule");
        m_rows->insertWidget(at++, line);
    }
}

void CardHistoryTable::setSort(std::optional<int> column, bool ascending)
{
    m_sortColumn = column;
    m_ascending = ascending;
    retranslate();
}

void CardHistoryTable::retranslate()
{
    for (int i = 0; i < m_heads.size(); ++i) {
        QString title = Translator::tr(m_columns[i].key);
        // The arrow points the way the values run down the column.
        if (m_sortColumn == i) title += m_ascending ? QStringLiteral(" \u25B2") : QStringLiteral(" \u25BC");
        m_heads[i]->setText(title);
    }
}
