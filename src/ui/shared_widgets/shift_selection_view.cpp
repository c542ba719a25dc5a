#include "ui/shared_widgets/shift_selection_view.h"

#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include "ui/kit/palette.h"
#include "ui/kit/style.h"
#include "ui/kit/theme.h"
#include "ui/shared_widgets/buttons.h"
#include "utils/screen_scaling.h"

ShiftSelectionView::ShiftSelectionView(const PageContext& context, QList<Shift> shifts) : OverlayOf(context)
{
    setObjectName(QStringLiteral("ShiftSelectionView"));
    setDismissible(false);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(r(24), r(24), r(24), r(24));
    column->setSpacing(r(12));
    m_title = new QLabel(this);
    m_title->setObjectName(QStringLiteral("ShiftSelectionTitle"));
    m_title->setTextFormat(Qt::PlainText);
    m_title->setAlignment(Qt::AlignCenter);
    setKind(m_title, "hhText");
    setTextSize(m_title, 20, QFont::Bold);
    column->addWidget(m_title);
    for (int i = 0; i < shifts.size(); ++i) {
        ButtonOptions row;
        row.label = shifts[i].getShiftRange();
        row.height = r(56);
        row.fontSize = 18;
        row.action = [this, shift = shifts[i]] { answer(shift); };
        auto* button = new Button(row, this);
        button->setObjectName(QStringLiteral("ShiftSelectionRow-%1").arg(i));
        column->addWidget(button);
    }
    ButtonOptions cancel;
    cancel.height = r(56);
    cancel.fontSize = 18;
    cancel.color = kit::white;
    cancel.textColor = kit::grey800;
    cancel.borderColor = kit::grey400;
    cancel.action = [this] { finish(); };
    m_cancel = new Button(cancel, this);
    m_cancel->setObjectName(QStringLiteral("ShiftSelectionCancel"));
    column->addWidget(m_cancel);
}

QCoro::Task<std::optional<Shift>> ShiftSelectionView::show(PageContext context, QList<Shift> shifts)
{
    auto* view = new ShiftSelectionView(context, std::move(shifts));
    auto asking = view->ask();
    const std::optional<Shift> chosen = co_await asking;  // unguarded: a static helper; touches only its result
    co_return chosen;
}

QSize ShiftSelectionView::sizeHint() const
{
    return sizeForWidth(qRound(std::min(ScreenScaling::screenSize().width() * 0.9, ScreenScaling::r(640))));
}

void ShiftSelectionView::retranslate()
{
    m_title->setText(text(QStringLiteral("selectShift")));
    m_cancel->setLabel(text(QStringLiteral("handpos.takingOrderPage.cancel")));
}

void ShiftSelectionView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(currentTheme().dialogBackground);
    p.drawRoundedRect(rect(), r(16), r(16));
}
