/*
 * Shows rows in columns and lets staff tick several, remembering the order of the ticks. The
 * constructor builds the frame and one heading per column; setRows() fills the list later and may
 * be called again. A tap goes through toggle(), which keeps m_chosen and the row's drawn state in
 * step. m_chosen holds positions, so chosenOf() must be given the same list, in the same order,
 * that the rows were made from.
 */
#include "ui/general/landscape_pos/widgets/dialogs/combine_list_view.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include "ui/general/landscape_pos/widgets/tiles/selectable_tile.h"
#include "ui/kit/icons.h"
#include "ui/kit/palette.h"
#include "ui/kit/style.h"
#include "ui/kit/theme.h"
#include "ui/shared_widgets/buttons.h"
#include "ui/shared_widgets/notice_dialogs.h"

namespace {
constexpr int kCombineMargin = 16;  // the dialog's sides
constexpr int kCombineGap = 10;
constexpr int kListHeight = 250;
}  // namespace

// ---- the dialog ----

CombineListView::CombineListView(const PageContext& context, Look look) : Overlay(context), m_look(std::move(look))
{
    setObjectName(m_look.name);
    setDismissible(true);
    auto* column = cardColumn({0, 0, 0, kCombineMargin}, 12);
    m_header =
        new DialogHeader(m_look.name, {m_look.headerHeight, m_look.titleSize, QFont::Bold, std::nullopt}, {}, this);
    column->addWidget(m_header);

    m_intro = new QLabel(this);
    m_intro->setObjectName(m_look.name + QStringLiteral("Intro"));
    m_intro->setTextFormat(Qt::PlainText);
    m_intro->setAlignment(Qt::AlignCenter);
    m_intro->setWordWrap(true);
    setTextSize(m_intro, 18, QFont::Bold);
    column->addWidget(m_intro);

    auto* headings = new QHBoxLayout;
    // The side margin plus the row's inner padding, 16 + 12 = 28, puts the headings above the
    // cells they belong to.
    headings->setContentsMargins(kCombineMargin + ColumnRow::kPadding, 0, kCombineMargin + ColumnRow::kPadding, 0);
    headings->setSpacing(0);
    // Runs over the columns, not the heading keys, so the check mark's column also gets a label
    // and takes up its share of the width.
    for (int i = 0; i < m_look.columns.size(); ++i) {
        auto* heading = new QLabel(this);
        heading->setTextFormat(Qt::PlainText);
        // Ignores the text's own width, leaving the stretch factors to decide; otherwise a long
        // heading could shift the columns away from the cells.
        heading->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        heading->setAlignment((m_look.columns[i].alignRight ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
        setKind(heading, "mutedText");
        setTextSize(heading, 15, QFont::DemiBold);
        // Stretch factors are whole numbers, so shares are scaled to thousandths: 0.3 becomes 300
        // and 0.05 becomes 50.
        headings->addWidget(heading, qRound(m_look.columns[i].share * 1000));
        m_headings.append(heading);
    }
    column->addLayout(headings);

    auto* rows = new QWidget(this);
    setKind(rows, "panel");
    m_list = new QVBoxLayout(rows);
    m_list->setContentsMargins(kCombineMargin, 0, kCombineMargin, 0);
    m_list->setSpacing(kCombineGap);
    // Remains behind the rows, which setRows() inserts in front of it from position 0.
    m_list->addStretch(1);
    auto* scroll = verticalScroll(this, rows);
    scroll->setObjectName(m_look.name + QStringLiteral("List"));
    scroll->setFixedHeight(kListHeight);
    column->addWidget(scroll);

    ButtonOptions done;
    done.width = 200;
    done.height = 60;
    done.fontSize = 22;
    done.textColor = kit::white;
    done.action = [this] { this->done(); };
    m_done = new Button(done, this);
    m_done->setObjectName(m_look.name + QStringLiteral("DoneButton"));
    column->addWidget(m_done, 0, Qt::AlignHCenter);
}

void CombineListView::setRows(const QList<QStringList>& rows)
{
    // The old rows leave the layout as they are deleted, so new ones can be inserted by position.
    // Their chosen positions are cleared with them, since they would point at different records in
    // the new list.
    qDeleteAll(m_rows);
    m_rows.clear();
    m_chosen.clear();
    QWidget* holder = m_list->parentWidget();
    for (int i = 0; i < rows.size(); ++i) {
        auto* row = new ColumnRow(m_look.columns, rows[i], false, holder);
        row->setObjectName(rowName(i));
        // The captured position stays right because rows are only ever replaced together, not
        // added or removed one by one.
        connect(row, &QAbstractButton::clicked, this, [this, i] { toggle(i); });
        m_list->insertWidget(i, row);
        m_rows.append(row);
    }
}

void CombineListView::toggle(int index)
{
    if (index < 0 || index >= m_rows.size()) return;
    // removeOne() tells whether the row was chosen, so a second tap unticks it. Choosing it again
    // puts it at the end: taps on 2, 0, 2 and 2 give {2}, {2, 0}, {0} and {0, 2}.
    if (m_chosen.removeOne(index)) {
        m_rows[index]->setChosen(false);
        return;
    }
    m_chosen.append(index);
    m_rows[index]->setChosen(true);
}

void CombineListView::setIntro(const QString& text)
{
    m_intro->setText(text);
}

void CombineListView::retranslate()
{
    m_header->setTitle(text(QStringLiteral("combineOrder")));
    // Columns beyond the last key, such as the check mark's, get an empty heading.
    for (int i = 0; i < m_headings.size(); ++i)
        m_headings[i]->setText(i < m_look.headingKeys.size() ? text(m_look.headingKeys[i]) : QString());
    m_done->setLabel(text(QStringLiteral("done")));
}

void CombineListView::applyTheme(const AppTheme& theme)
{
    m_header->applyTheme(theme.primary);
}
