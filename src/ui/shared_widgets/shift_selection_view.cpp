/*
 * Lists shifts as checkable rows and completes with the chosen one. Row i stands for m_shifts[i]:
 * a tap calls select(), which stores the index and sets the check marks, and OK answers with the
 * shift at that index. The header's close button finishes without an answer. show() builds the
 * view and waits for the result.
 */
#include "ui/shared_widgets/shift_selection_view.h"

#include <QAbstractButton>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "ui/kit/palette.h"
#include "ui/kit/scale.h"
#include "ui/kit/style.h"
#include "ui/kit/theme.h"
#include "ui/shared_widgets/buttons.h"
#include "ui/shared_widgets/notice_dialogs.h"

namespace {

// Before scaling. The row's size hint and the view's height sum both use it, so the two stay in
// step.
constexpr int kRowHeight = 64;

// One shift: its hours at the left, the staff type at the right; filled while selected.
class ShiftRow : public QAbstractButton {
public:
    ShiftRow(QString range, QString type, QWidget* parent)
        : QAbstractButton(parent), m_range(std::move(range)), m_type(std::move(type))
    {
        setCheckable(true);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }
    QSize sizeHint() const override { return {kit::r(480), kit::r(kRowHeight)}; }

protected:
    // QAbstractButton would otherwise toggle the row itself before emitting clicked; this way the
    // check marks change in select() alone.
    void nextCheckState() override {}  // the view selects
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QColor primary = currentTheme().primary;
        // Drawn one pixel inside the widget so that its edge does not cut the antialiased border.
        const QRectF face = QRectF(rect()).adjusted(1, 1, -1, -1);
        p.setPen(QPen(primary, 1));
        p.setBrush(isChecked() ? primary : kit::white);
        p.drawRoundedRect(face, kit::rf(6), kit::rf(6));
        QFont f = font();
        f.setPixelSize(kit::spf(20));
        p.setFont(f);
        p.setPen(isChecked() ? kit::white : kit::black87);
        const int pad = kit::rf(20);
        const QRect inner = rect().adjusted(pad, 0, -pad, 0);
        p.drawText(inner, Qt::AlignVCenter | Qt::AlignRight, m_type);
        // The hours get what the type leaves, less a gap: with 440 pixels inside, a type 10 wide
        // and a gap of 20 leave 410. Longer hours are elided instead of running under the type.
        const int typeWidth = QFontMetrics(f).horizontalAdvance(m_type) + pad;
        p.drawText(inner.adjusted(0, 0, -typeWidth, 0), Qt::AlignVCenter | Qt::AlignLeft,
                   QFontMetrics(f).elidedText(m_range, Qt::ElideRight, inner.width() - typeWidth));
    }

private:
    QString m_range;
    QString m_type;
};

}  // namespace

ShiftSelectionView::ShiftSelectionView(const PageContext& context, QList<Shift> shifts)
    : OverlayOf(context), m_shifts(std::move(shifts))
{
    setObjectName(QStringLiteral("ShiftSelectionView"));
    setDismissible(false);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, r(16));
    column->setSpacing(r(12));
    m_header = new DialogHeader(
        objectName(), {r(60), 22, QFont::DemiBold, 30}, [this] { finish(); }, this);
    column->addWidget(m_header);

    auto* list = new QWidget;
    auto* rows = new QVBoxLayout(list);
    rows->setContentsMargins(r(16), 0, r(16), 0);
    rows->setSpacing(r(8));
    for (int i = 0; i < m_shifts.size(); ++i) {
        const Shift& s = m_shifts[i];
        auto* row = new ShiftRow(s.getShiftRange(), s.staffTypeId ? QString::number(*s.staffTypeId) : QString(), list);
        row->setObjectName(QStringLiteral("ShiftSelectionRow-%1").arg(i));
        // The captured index stays right because m_shifts and m_rows do not change after
        // construction.
        connect(row, &QAbstractButton::clicked, this, [this, i] { select(i); });
        rows->addWidget(row);
        m_rows.append(row);
    }
    // Takes up spare height, so a few rows stay together at the top.
    rows->addStretch(1);
    auto* area = new QScrollArea(this);
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setWidget(list);
    // The viewport and the list lie over the scroll area, so all three get the same kind for an
    // even ground.
    for (QWidget* white : {static_cast<QWidget*>(area), list, area->viewport()}) setKind(white, "panel");
    area->verticalScrollBar()->setProperty("kind", "slimScrollBar");
    column->addWidget(area, 1);

    ButtonOptions ok;
    ok.label = QStringLiteral("OK");
    ok.height = r(60);
    ok.fontSize = 22;
    ok.margin = QMargins(r(16), 0, r(16), 0);
    ok.action = [this] {
        if (m_selected) answer(m_shifts[*m_selected]);
    };
    m_ok = new Button(ok, this);
    m_ok->setObjectName(QStringLiteral("ShiftSelectionOk"));
    column->addWidget(m_ok);
}

QCoro::Task<std::optional<Shift>> ShiftSelectionView::show(PageContext context, QList<Shift> shifts)
{
    auto* view = new ShiftSelectionView(context, std::move(shifts));
    auto asking = view->ask();
    const std::optional<Shift> chosen =
        co_await asking;  // unguarded: not a member; a static helper; touches only its result
    co_return chosen;
}

QSize ShiftSelectionView::sizeHint() const
{
    // The list grows with the shifts up to most of the screen, then scrolls.
    const int listHeight = int(m_shifts.size()) * (r(kRowHeight) + r(8));
    // Header, gap, list, gap, OK button and bottom margin, matching the constructor's layout;
    // change both together. At scale 1, three shifts need 3 * 72 = 216 for the list and 376 in
    // all.
    const int height = r(60) + r(12) + listHeight + r(12) + r(60) + r(16);
    const int width = qRound(std::min(kit::screenSize().width() * 0.9, double(r(640))));
    // On a screen 800 high the limit is 640, so ten shifts, which would need 880 at scale 1,
    // scroll.
    return {width, std::min(height, int(kit::screenSize().height() * 0.8))};
}

void ShiftSelectionView::select(int index)
{
    m_selected = index;
    // The rows are in no exclusive group, so the earlier choice has to be unchecked here.
    for (int i = 0; i < m_rows.size(); ++i) m_rows[i]->setChecked(i == index);
}

void ShiftSelectionView::retranslate()
{
    m_header->setTitle(text(QStringLiteral("clockInOut.shiftSelectionTitle")));
}

void ShiftSelectionView::applyTheme(const AppTheme& theme)
{
    m_header->applyTheme(theme.primary);
    setKind(this, "card");
}
