/*
 * Lets the user tick staff members in a searchable list and answers with the ones picked. The
 * constructor takes the store's staff once into `m_all`, and from then on rows, search hits and
 * picks are all indexes into that list, so its order must not change while the dialog lives. A tap
 * runs `_toggle`, which edits `m_chosen`; typing sets `m_search`; both end in `redraw`, which
 * brings the rows in line with that state.
 */
#include "ui/general/landscape_pos/widgets/tip_sharing/add_employee_dialog.h"
#include "ui/general/landscape_pos/widgets/tip_sharing/tip_sharing_parts.h"

#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "models/orvo/data/data.h"
#include "ui/general/landscape_pos/widgets/tip_sharing/tip_dialog_header.h"
#include "ui/kit/palette.h"
#include "ui/kit/scale.h"
#include "ui/kit/style.h"
#include "ui/kit/theme.h"
#include "ui/shared_widgets/buttons.h"

namespace {

// One member: a check box, ticked while chosen, and the nickname.
class EmployeeRow : public QAbstractButton {
public:
    EmployeeRow(QString nick, bool ticked, QWidget* parent) : QAbstractButton(parent), m_nick(std::move(nick))
    {
        setCheckable(true);
        setChecked(ticked);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }
    QSize sizeHint() const override { return {kit::r(400), kit::r(56)}; }

protected:
    // The base class would flip the check on a click. Doing nothing here leaves `m_chosen` as the
    // one source of the ticks, while `clicked` is still emitted and reaches `_toggle`.
    void nextCheckState() override {}  // the dialog ticks
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const int side = kit::rf(24);
        const int pad = kit::rf(16);
        const QRectF box(pad, (height() - side) / 2.0, side, side);
        const QColor primary = currentTheme().primary;
        if (isChecked()) {
            p.setPen(Qt::NoPen);
            p.setBrush(primary);
            p.drawRoundedRect(box, 3, 3);
            QPainterPath tick;
            // The tick's three points are fractions of the box side, so it scales with the box:
            // for a side of 24 they lie at about (5.3, 12.5), (10.1, 17.3) and (18.7, 7.2) from
            // its corner.
            tick.moveTo(box.left() + side * 0.22, box.top() + side * 0.52);
            tick.lineTo(box.left() + side * 0.42, box.top() + side * 0.72);
            tick.lineTo(box.left() + side * 0.78, box.top() + side * 0.3);
            p.setPen(QPen(kit::white, std::max(2, side / 8)));
            p.setBrush(Qt::NoBrush);
            p.drawPath(tick);
        } else {
            p.setPen(QPen(kit::grey600, 2));
            p.setBrush(Qt::NoBrush);
            p.drawRoundedRect(box, 3, 3);
        }
        QFont f = font();
        f.setPixelSize(kit::spf(18));
        p.setFont(f);
        p.setPen(kit::black87);
        const int left = int(box.right()) + pad;
        // What is left for the name after the box and a pad on either side of the text, never
        // negative in a very narrow row. With a width of 520, a side of 24 and a pad of 16, the
        // text starts at 56 and gets 448.
        const int room = std::max(0, width() - left - pad);
        p.drawText(QRect(left, 0, room, height()), Qt::AlignVCenter | Qt::AlignLeft,
                   QFontMetrics(f).elidedText(m_nick, Qt::ElideRight, room));
        p.fillRect(QRect(0, height() - 1, width(), 1), kit::grey300);
    }

private:
    QString m_nick;
};

}  // namespace

// Keeps the order of `staffs`. An unset deleted flag counts as not deleted, and a member without
// an id can't match the excluded set, so it stays in.
QList<Staff> AddEmployeeDialog::offered(const QList<Staff>& staffs, const QSet<int>& excludedStaffIds)
{
    QList<Staff> out;
    for (const Staff& s : staffs) {
        if (s.isDeleted.value_or(false)) continue;
        if (s.id && excludedStaffIds.contains(*s.id)) continue;
        out.append(s);
    }
    return out;
}

// Answers positions in `all`, not members, so the result can be matched with rows and picks. Case
// and outer spaces are ignored, and a blank search matches everyone: " AN " over Ann, Bob, Joanna
// gives 0 and 2.
QList<int> AddEmployeeDialog::filtered(const QList<Staff>& all, const QString& search)
{
    const QString needle = search.trimmed().toLower();
    QList<int> out;
    for (int i = 0; i < all.size(); ++i)
        if (needle.isEmpty() || all[i].nickName.toLower().contains(needle)) out.append(i);
    return out;
}

AddEmployeeDialog::AddEmployeeDialog(const PageContext& context, QSet<int> excludedStaffIds) : OverlayOf(context)
{
    setObjectName(QStringLiteral("AddEmployeeDialog"));
    setDismissible(true);
    // Fixed for the life of the dialog: a configuration applied meanwhile does not change it.
    const auto data = storeData();
    // Without store data the list is simply empty.
    m_all = offered(data ? data->staffs : QList<Staff>(), excludedStaffIds);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, r(16));
    column->setSpacing(r(8));
    m_header = new TipDialogHeader(
        objectName(), [this] { finish(); }, this);
    column->addWidget(m_header);
    auto* line = new QWidget(this);
    line->setFixedHeight(1);
    setKind(line, "divider");
    column->addWidget(line);

    m_field = new QLineEdit(this);
    m_field->setObjectName(QStringLiteral("AddEmployeeSearch"));
    m_field->setFixedHeight(r(52));
    setKind(m_field, "textInput");
    setTextSize(m_field, 18);
    connect(m_field, &QLineEdit::textChanged, this, [this](const QString& text) {
        m_search = text;
        redraw();
    });
    auto* fieldRow = new QHBoxLayout;
    fieldRow->setContentsMargins(r(16), 0, r(16), 0);
    fieldRow->addWidget(m_field);
    column->addLayout(fieldRow);

    m_list = new QWidget;
    m_list->setObjectName(QStringLiteral("AddEmployeeList"));
    m_rows = new QVBoxLayout(m_list);
    m_rows->setContentsMargins(0, 0, 0, 0);
    m_rows->setSpacing(0);
    // The stretch stays last because rows are inserted before it; it keeps a short list at the
    // top.
    m_rows->addStretch(1);
    auto* area = tipsharing::whiteScrollArea(this, m_list);
    column->addWidget(area, 1);

    ButtonOptions add;
    add.height = r(56);
    add.fontSize = 20;
    add.margin = QMargins(r(16), 0, r(16), 0);
    // `chosen` is read at the moment of the tap; with nothing ticked the answer is an empty list.
    add.action = [this] { answer(chosen()); };
    m_add = new Button(add, this);
    m_add->setObjectName(QStringLiteral("AddEmployeeAddButton"));
    column->addWidget(m_add);
    redraw();
}

// Members come in the order they were ticked, not in list order: ticking row 3 and then row 0
// gives 3, 0. Picks the search currently hides are included.
QList<Staff> AddEmployeeDialog::chosen() const
{
    QList<Staff> out;
    for (int i : m_chosen) out.append(m_all[i]);
    return out;
}

QSize AddEmployeeDialog::sizeHint() const
{
    return {r(520), r(720)};
}

void AddEmployeeDialog::_toggle(int index)
{
    if (m_chosen.contains(index))
        m_chosen.removeAll(index);
    else
        m_chosen.append(index);
    redraw();
}

void AddEmployeeDialog::redraw()
{
    // One row per offered member, made once; the search shows and hides them.
    if (m_rowWidgets.isEmpty()) {
        for (int i = 0; i < m_all.size(); ++i) {
            auto* row = new EmployeeRow(m_all[i].nickName, false, m_list);
            row->setObjectName(QStringLiteral("AddEmployeeRow_%1").arg(i));
            connect(row, &QAbstractButton::clicked, this, [this, i] { _toggle(i); });
            // Row `i` must sit at position `i` in both the layout and `m_rowWidgets`, since the
            // loop below pairs rows with `m_all` by index.
            m_rows->insertWidget(i, row);
            m_rowWidgets.append(row);
        }
    }
    const QList<int> shown = filtered(m_all, m_search);
    for (int i = 0; i < m_rowWidgets.size(); ++i) {
        // Ticks are set on hidden rows too, so a pick survives a search that filters it out.
        m_rowWidgets[i]->setChecked(m_chosen.contains(i));
        m_rowWidgets[i]->setVisible(shown.contains(i));
    }
}

void AddEmployeeDialog::retranslate()
{
    m_header->setTitle(text(QStringLiteral("tipPoolPage.addEmployeeTitle")));
    // Changing the placeholder leaves the typed search and the picks as they are.
    m_field->setPlaceholderText(text(QStringLiteral("tipPoolPage.searchEmployee")));
    m_add->setLabel(text(QStringLiteral("tipPoolPage.add")));
}

void AddEmployeeDialog::applyTheme(const AppTheme&)
{
    setKind(this, "card8");
}
