/*
 * Lays out and paints a list dialog whose rows and headings share one set of percentage widths.
 * The box builds the frame, while a derived class creates its rows under rowParent(), hands them
 * over through setRows() and supplies the wording through setTexts(). Rows only paint the ticked
 * state they are given; the derived class decides which are ticked. A press on the button runs the
 * derived class's done() as a coroutine.
 */
#include "ui/shared_widgets/combine_choice_box.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>

#include "ui/kit/icons.h"
#include "ui/kit/palette.h"
#include "ui/kit/scale.h"
#include "ui/kit/style.h"
#include "ui/kit/theme.h"
#include "ui/shared_widgets/buttons.h"
#include "ui/shared_widgets/widget_basics.h"

using kit::dpText;
using kit::px;

// ---- rows ----

CombineChoiceRow::CombineChoiceRow(const QString& objectName, QStringList columns, QList<double> shares,
                                   double textSize, QWidget* parent)
    : QAbstractButton(parent), m_columns(std::move(columns)), m_shares(std::move(shares))
{
    setObjectName(objectName);
    setCursor(Qt::PointingHandCursor);
    // A tap on a row leaves the keyboard focus where it was.
    setFocusPolicy(Qt::NoFocus);
    setFixedHeight(px(50));
    QFont f = font();
    // QFont rejects a pixel size of zero or less, so a very small scale still gives one pixel.
    f.setPixelSize(std::max(1, kit::sp(textSize)));
    setFont(f);
}

// A click does not call this by itself: the row's owner reacts to clicked() and sets the state. It
// is separate from QAbstractButton's own checked state, which stays unused here.
void CombineChoiceRow::setSelected(bool selected)
{
    m_selected = selected;
    update();
}

QSize CombineChoiceRow::sizeHint() const
{
    return {px(300), px(50)};
}

void CombineChoiceRow::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const AppTheme& theme = currentTheme();
    // Half a pixel inwards puts the one-pixel outline on pixel centres, so it is drawn sharp and
    // is not cut off at the widget's edge.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(m_selected ? theme.primary : basics::withOpacity(kit::grey500, 0.5), 1));
    p.setBrush(m_selected ? theme.primary : kit::white);
    p.drawRoundedRect(box, px(3), px(3));
    p.setFont(font());
    p.setPen(m_selected ? kit::white : theme.textSelection);
    const int inner = width() - 2 * px(8);
    int x = px(8);
    // Stops at the shorter list, so a share without a text, such as the check mark's, draws
    // nothing. With an inner width of 600, shares of 30 and 5 give cells of 180 and 30.
    for (int i = 0; i < m_columns.size() && i < m_shares.size(); ++i) {
        const int w = qRound(inner * m_shares[i] / 100);
        // The cell gives up px(4) on its right as a gap between columns, while x still advances by
        // the full share.
        const QRect cell(x, 0, w - px(4), height());
        p.drawText(cell, Qt::AlignLeft | Qt::AlignVCenter,
                   p.fontMetrics().elidedText(m_columns[i], Qt::ElideRight, cell.width()));
        x += w;
    }
    // The check mark is placed from the right edge, inside the same px(8) margin, and not from the
    // column shares.
    if (m_selected) {
        const int check = px(15);
        p.drawPixmap(width() - px(8) - check, (height() - check) / 2,
                     icons::tinted(QStringLiteral("icons/check.svg"), check, kit::white));
    }
}

// ---- the box ----

CombineChoiceBox::CombineChoiceBox(const PageContext& context, Names names, QList<double> shares, double titleSize)
    : OverlayOf(context), m_shares(std::move(shares)), m_titleSize(titleSize)
{
    setObjectName(names.box);
    setDismissible(true);
    const QString& prefix = names.prefix;
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, px(12));
    column->setSpacing(px(8));
    auto* header = new QWidget(this);
    header->setObjectName(prefix + QStringLiteral("Header"));
    header->setFixedHeight(px(40));
    auto* headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(px(12), 0, px(12), 0);
    m_title = basics::label(header, prefix + QStringLiteral("Title"), dpText(16), QFont::Bold, "hhWhiteText");
    headerRow->addWidget(m_title);
    column->addWidget(header);

    auto* body = new QVBoxLayout;
    body->setContentsMargins(px(12), 0, px(12), 0);
    body->setSpacing(px(6));
    m_select = basics::label(this, prefix + QStringLiteral("Select"), dpText(14));
    m_table = basics::label(this, prefix + QStringLiteral("Table"), dpText(14));
    body->addWidget(m_select);
    body->addWidget(m_table);
    auto* headings = new QWidget(this);
    auto* headingRow = new QHBoxLayout(headings);
    // The same side margin as in the row's paintEvent, and no spacing, so that headings stand over
    // their columns.
    headingRow->setContentsMargins(px(8), 0, px(8), 0);
    headingRow->setSpacing(0);
    // Reads the member because the constructor's parameter of nearly the same name has been moved
    // from.
    for (int i = 0; i < m_shares.size(); ++i) {
        auto* heading = basics::label(headings, prefix + QStringLiteral("Heading-%1").arg(i), titleSize, QFont::Medium);
        // Stretch factors are whole numbers, so the shares are scaled by ten to keep one decimal:
        // 21.67 becomes 217 and 30 becomes 300.
        headingRow->addWidget(heading, qRound(m_shares[i] * 10));
        m_headings.append(heading);
    }
    body->addWidget(headings);
    QWidget* list = basics::listBody(&m_list, Qt::Vertical, {}, px(10));
    auto* scroll = basics::scrollArea(this, names.list.isEmpty() ? prefix + QStringLiteral("List") : names.list, list);
    scroll->setFixedHeight(px(250));
    body->addWidget(scroll);
    column->addLayout(body);

    m_doneLabel =
        basics::label(nullptr, prefix + QStringLiteral("DoneLabel"), dpText(20), QFont::Normal, "hhWhiteText");
    m_doneLabel->setAlignment(Qt::AlignCenter);
    ButtonOptions done;
    done.child = m_doneLabel;
    done.width = px(200);
    done.height = px(70);
    done.radius = px(8);
    // The lambda's this-> is needed because the local options variable hides the method. The
    // virtual call happens on a press, never during construction, when the derived override would
    // not be in place yet.
    done.action = [this] { run([this] { return this->done(); }, {}, {}, {.what = QStringLiteral("combine")}); };
    auto* doneButton = new Button(done, this);
    doneButton->setObjectName(names.done.isEmpty() ? prefix + QStringLiteral("Done") : names.done);
    column->addWidget(doneButton, 0, Qt::AlignHCenter);
}

QSize CombineChoiceBox::sizeHint() const
{
    return sizeForWidth(qRound(kit::screenSize().width()) - 2 * px(16));
}

// New rows need this widget as their parent, since it is the one the list's layout manages.
QWidget* CombineChoiceBox::rowParent() const
{
    return m_list->parentWidget();
}

void CombineChoiceBox::setRows(QList<CombineChoiceRow*> rows)
{
    // Deletion waits for the event loop, so a row may be replaced even from within its own click
    // handler.
    for (CombineChoiceRow* row : m_rows) row->deleteLater();
    m_rows = std::move(rows);
    // Inserts before the layout's last item, which stays last. The count grows with each row, so
    // the rows keep the order of the list.
    for (CombineChoiceRow* row : m_rows) m_list->insertWidget(m_list->count() - 1, row);
}

void CombineChoiceBox::setTexts(const QString& title, const QString& select, const QString& table,
                                const QStringList& headings, const QString& done)
{
    m_title->setText(title);
    m_select->setText(select);
    m_table->setText(table);
    // Fewer texts than columns is allowed: four headings for five shares leave the check mark's
    // column untitled.
    for (int i = 0; i < headings.size() && i < m_headings.size(); ++i) m_headings[i]->setText(headings[i]);
    m_doneLabel->setText(done);
}

void CombineChoiceBox::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double radius = px(4);
    QPainterPath box;
    box.addRoundedRect(rect(), radius, radius);
    p.fillPath(box, kit::white);
    // The header bar in the primary colour, its upper corners following the box.
    p.save();
    // Without the clip, the bar's square upper corners would stick out past the rounded box. Its
    // height must match the header widget's px(40), as the white title is drawn over it.
    p.setClipPath(box);
    p.fillRect(QRect(0, 0, width(), px(40)), currentTheme().primary);
    p.restore();
}
