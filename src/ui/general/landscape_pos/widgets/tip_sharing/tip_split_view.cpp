/*
 * Shows how tips are split and reports taps to its owner through four callbacks. The constructor
 * builds the frame with empty texts; setTitle(), setRows() and retranslate() then fill it, and
 * setRows() rebuilds the recipient rows each time. A tapped row reports only its index, which is
 * its position in the list last passed to setRows(), so the owner has to keep its recipients in
 * that order. The rows paint themselves, while the rest is made of ordinary labels and buttons.
 */
#include "ui/general/landscape_pos/widgets/tip_sharing/tip_split_view.h"
#include "ui/general/landscape_pos/widgets/tip_sharing/tip_sharing_parts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "ui/kit/palette.h"
#include "ui/kit/scale.h"
#include "ui/kit/style.h"
#include "ui/kit/theme.h"
#include "ui/shared_widgets/buttons.h"
#include "ui/shared_widgets/elided_label.h"
#include "utils/math_utils.h"
#include "utils/translator.h"

namespace {

// Design sizes, scaled with kit::r() where they are used here. designWidth() returns its figure
// unscaled.
constexpr int kWidth = 560;
constexpr int kBoxHeight = 420;
constexpr int kRowHeight = 56;

}  // namespace

TipSplitRow::TipSplitRow(QString name, double amount, bool bold, QWidget* parent)
    : QAbstractButton(parent), m_name(std::move(name)), m_amount(amount), m_bold(bold)
{
    setCursor(Qt::PointingHandCursor);
    // The row fills the list's width but keeps the height from sizeHint(), so a short list does
    // not stretch its rows.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize TipSplitRow::sizeHint() const
{
    return {kit::r(kWidth), kit::r(kRowHeight)};
}

// The amount gets the width it needs and the name takes what is left, so a long name is what gets
// shortened.
void TipSplitRow::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    if (isDown()) p.fillRect(rect(), kit::black10);
    const int pad = kit::r(16);
    QFont f = font();
    f.setPixelSize(kit::spf(18));
    f.setWeight(QFont::Normal);
    const QString amount = MathUtils::currencyFormat(m_amount);
    p.setFont(f);
    // Measured while the font still has its normal weight, the one the amount is drawn in. The
    // switch to bold for the name must stay below the drawing of the amount.
    const int amountWidth = QFontMetrics(f).horizontalAdvance(amount);
    // The colour is read at each paint and not stored, so a row picks up a new theme the next time
    // it is repainted.
    p.setPen(currentTheme().primary);
    p.drawText(QRect(width() - pad - amountWidth, 0, amountWidth, height()), Qt::AlignVCenter | Qt::AlignRight, amount);
    f.setWeight(m_bold ? QFont::Bold : QFont::Normal);
    p.setFont(f);
    p.setPen(kit::black87);
    // The three pads are the left edge, the gap between name and amount, and the right edge. In a
    // row 560 wide with a pad of 16 and an amount 70 wide, the name gets 560 - 48 - 70 = 442. The
    // lower bound keeps a very narrow row from giving a negative width.
    const int nameWidth = std::max(0, width() - 3 * pad - amountWidth);
    p.drawText(QRect(pad, 0, nameWidth, height()), Qt::AlignVCenter | Qt::AlignLeft,
               QFontMetrics(f).elidedText(m_name, Qt::ElideRight, nameWidth));
    // The rule lies inside the row's own last pixel line, so the list needs no spacing or divider
    // widgets. It is drawn after the pressed background, which would otherwise cover it.
    p.fillRect(QRect(0, height() - 1, width(), 1), kit::grey300);
}

TipSplitView::TipSplitView(const QString& prefix, Actions actions, QWidget* parent)
    : QWidget(parent), m_prefix(prefix), m_actions(std::move(actions))
{
    setObjectName(prefix + QStringLiteral("View"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(kit::r(24), kit::r(20), kit::r(24), kit::r(20));
    column->setSpacing(kit::r(12));

    m_title = new ElidedLabel(QString(), this);
    m_title->setObjectName(prefix + QStringLiteral("Title"));
    setTextSize(m_title, 24, QFont::Bold);
    column->addWidget(m_title);
    column->addWidget(tipsharing::dividerLine(this));

    // "Recipients: 2" at the left, "Tips Declared: $25.00" at the right.
    auto* summary = new QHBoxLayout;
    summary->setSpacing(kit::r(6));
    auto* countLabel = tipsharing::plainLabel(this, prefix + QStringLiteral("RecipientsLabel"), 18, QFont::Bold);
    m_count = tipsharing::plainLabel(this, prefix + QStringLiteral("RecipientCount"), 18);
    auto* declaredLabel = tipsharing::plainLabel(this, prefix + QStringLiteral("TipsDeclaredLabel"), 18, QFont::Bold);
    m_declaredLabel = tipsharing::plainLabel(this, prefix + QStringLiteral("TipsDeclared"), 18);
    summary->addWidget(countLabel);
    summary->addWidget(m_count);
    summary->addStretch(1);
    summary->addWidget(declaredLabel);
    summary->addWidget(m_declaredLabel);
    column->addLayout(summary);
    column->addWidget(tipsharing::dividerLine(this));
    // The property marks the labels that retranslate() finds and fills, which is why these
    // captions need no members of their own.
    countLabel->setProperty("textKey", QStringLiteral("tipPoolPage.recipients"));
    declaredLabel->setProperty("textKey", QStringLiteral("tipPoolPage.tipsDeclared"));

    auto* box = new QWidget(this);
    box->setObjectName(prefix + QStringLiteral("RecipientsBox"));
    // The fixed height keeps the view the same size however many recipients there are; longer
    // lists scroll inside the box.
    box->setFixedHeight(kit::r(kBoxHeight));
    setKind(box, "outlinedBox");
    auto* boxColumn = new QVBoxLayout(box);
    // One pixel on each side keeps the children from covering the box's outline.
    boxColumn->setContentsMargins(1, 1, 1, 1);
    boxColumn->setSpacing(0);
    auto* head = new QHBoxLayout;
    // The side margins equal the padding in TipSplitRow::paintEvent(), which lines the headings up
    // with the names and amounts below. Change them together.
    head->setContentsMargins(kit::r(16), kit::r(10), kit::r(16), kit::r(10));
    m_recipientsHeader = tipsharing::plainLabel(box, prefix + QStringLiteral("RecipientsHeader"), 16, QFont::Bold);
    m_amountHeader = tipsharing::plainLabel(box, prefix + QStringLiteral("AmountHeader"), 16, QFont::Bold);
    head->addWidget(m_recipientsHeader, 1);
    head->addWidget(m_amountHeader);
    boxColumn->addLayout(head);
    boxColumn->addWidget(tipsharing::dividerLine(box));
    // Made without a parent because whiteScrollArea() hands it to the scroll area, which then owns
    // it.
    m_list = new QWidget;
    m_list->setObjectName(prefix + QStringLiteral("RecipientList"));
    m_listColumn = new QVBoxLayout(m_list);
    m_listColumn->setContentsMargins(0, 0, 0, 0);
    m_listColumn->setSpacing(0);
    // Pushes a few rows to the top of the box. setRows() relies on this stretch being the last
    // item.
    m_listColumn->addStretch(1);
    auto* area = tipsharing::whiteScrollArea(box, m_list);
    boxColumn->addWidget(area, 1);
    ButtonOptions add;
    add.height = kit::r(52);
    add.fontSize = 18;
    add.radius = 0;
    add.borderless = true;
    add.action = [this] {
        // An action left unset makes the button do nothing; calling an empty std::function would
        // throw.
        if (m_actions.add) m_actions.add();
    };
    m_add = new Button(add, box);
    m_add->setObjectName(prefix + QStringLiteral("AddEmployee"));
    boxColumn->addWidget(m_add);
    column->addWidget(box);

    auto* remaining = new QHBoxLayout;
    remaining->setSpacing(kit::r(6));
    auto* remainingLabel = tipsharing::plainLabel(this, prefix + QStringLiteral("RemainingLabel"), 18, QFont::Bold);
    remainingLabel->setProperty("textKey", QStringLiteral("tipPoolPage.remaining"));
    m_remainingLabel = tipsharing::plainLabel(this, prefix + QStringLiteral("Remaining"), 18);
    remaining->addWidget(remainingLabel);
    remaining->addWidget(m_remainingLabel);
    remaining->addStretch(1);
    column->addLayout(remaining);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(kit::r(16));
    ButtonOptions cancel;
    cancel.height = kit::r(56);
    cancel.fontSize = 20;
    cancel.color = kit::grey400;
    cancel.borderColor = kit::grey400;
    cancel.action = [this] {
        if (m_actions.cancel) m_actions.cancel();
    };
    m_cancel = new Button(cancel, this);
    m_cancel->setObjectName(prefix + QStringLiteral("Cancel"));
    ButtonOptions ok;
    ok.height = kit::r(56);
    ok.fontSize = 20;
    ok.action = [this] {
        if (m_actions.ok) m_actions.ok();
    };
    m_ok = new Button(ok, this);
    m_ok->setObjectName(prefix + QStringLiteral("Ok"));
    buttons->addWidget(m_cancel, 1);
    buttons->addWidget(m_ok, 1);
    column->addLayout(buttons);
}

int TipSplitView::designWidth()
{
    return kWidth;
}

void TipSplitView::setTitle(const QString& title)
{
    m_title->setText(title);
}

void TipSplitView::setRows(const QList<Row>& rows, double declared, double remaining)
{
    m_rows = rows;
    m_declared = declared;
    m_remaining = remaining;
    // Takes out every item but the closing stretch.
    while (m_listColumn->count() > 1) {
        QLayoutItem* item = m_listColumn->takeAt(0);
        // A tap on a row can lead here through the edit callback while that row is still handling
        // its click. Deleting it at once would destroy the sender in the middle of its own signal.
        if (QWidget* w = item->widget()) w->deleteLater();
        delete item;
    }
    for (int i = 0; i < rows.size(); ++i) {
        auto* row = new TipSplitRow(rows[i].name, rows[i].amount, rows[i].bold, m_list);
        row->setObjectName(m_prefix + QStringLiteral("Row_%1").arg(i));
        // The index is captured by value and stays right because each call makes new rows with new
        // connections.
        connect(row, &QAbstractButton::clicked, this, [this, i] {
            if (m_actions.edit) m_actions.edit(i);
        });
        // Inserting at i keeps the rows ahead of the stretch: two rows take places 0 and 1, and
        // the stretch moves to 2.
        m_listColumn->insertWidget(i, row);
    }
    m_count->setText(QString::number(rows.size()));
    // Both figures are shown as given. Nothing here adds up the rows, so the owner must pass
    // totals that agree with them.
    m_declaredLabel->setText(MathUtils::currencyFormat(declared));
    m_remainingLabel->setText(MathUtils::currencyFormat(remaining));
}

void TipSplitView::retranslate()
{
    for (auto* l : findChildren<QLabel*>()) {
        const QString key = l->property("textKey").toString();
        // Labels without the property give an empty key and are skipped, so the figures keep their
        // text.
        if (!key.isEmpty()) l->setText(Translator::tr(key) + QStringLiteral(":"));
    }
    m_recipientsHeader->setText(Translator::tr(QStringLiteral("tipPoolPage.recipientsHeader")));
    m_amountHeader->setText(Translator::tr(QStringLiteral("tipPoolPage.amount")));
    m_add->setLabel(Translator::tr(QStringLiteral("tipPoolPage.addEmployee")));
    m_cancel->setLabel(Translator::tr(QStringLiteral("tipPoolPage.cancel")));
    m_ok->setLabel(Translator::tr(QStringLiteral("tipPoolPage.ok")));
}

void TipSplitView::applyTheme(const AppTheme& theme)
{
    // The remaining amount is not in this list and keeps its ordinary text colour.
    for (QLabel* value : {m_count, m_declaredLabel}) setTextColour(value, theme.primary);
    update();
}
