/*
 * Builds the texts and widgets that show one order line in a split. The functions in `splitrows`
 * turn a line's modifiers and combo parts into a flat list of indented options, format its money
 * and build the bar over a check. The row widget takes the finished texts, so it knows nothing of
 * orders or the store; its owner sets tag, amount and look afterwards. A row made tappable keeps
 * mouse events for itself and emits `tapped`, while other rows leave them to the default handling.
 */
#include "ui/general/portrait_pos/pages/split_check_page/split_line_row.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include "extensions/cents.h"
#include "models/general/menu/item_name_util.h"
#include "models/general/order/order_detail.h"
#include "models/orvo/store_snapshot.h"
#include "ui/general/portrait_pos/widgets/handpos_look.h"
#include "ui/kit/style.h"
#include "utils/math_utils.h"
#include "utils/translator.h"

using handpos::dpText;
using handpos::px;

namespace splitrows {

namespace {
// Quantities below 2, zero included, give an empty text, so callers can append the result
// unconditionally: 3 gives " x3", 1 gives nothing.
QString times(int quantity)
{
    return quantity >= 2 ? QStringLiteral(" x") + QString::number(quantity) : QString();
}
}  // namespace

QString modifierName(const StoreSnapshot* store, int language, const OrderModifierDetail& modifier)
{
    // Without a snapshot the name stored on the order line is used, and an absent one leaves only
    // the quantity.
    const QString name = store ? ItemNameUtil::getModifierName(*store, modifier.modifierItemID, language)
                               : modifier.name.value_or(QString());
    return name + times(modifier.quantity);
}

QString comboName(const StoreSnapshot* store, int language, const OrderComboDetail& part)
{
    QString name =
        store ? ItemNameUtil::getItemName(*store, part.menuItemID, language) : part.menuItemName.value_or(QString());
    // The variant name on the part decides whether brackets appear; the snapshot only supplies the
    // wording in the chosen language. A part named Latte with variant Large and quantity 2 reads
    // "Latte (Large) x2".
    if (part.variantName && !part.variantName->isEmpty()) {
        const QString variant = store && part.variantID
                                    ? ItemNameUtil::getVariantName(*store, *part.variantID, language)
                                    : *part.variantName;
        name += QStringLiteral(" (") + variant + QLatin1Char(')');
    }
    return name + times(part.quantity);
}

QList<Option> options(const StoreSnapshot* store, int language, const OrderDetail& line)
{
    // The nesting is flattened here: a combo part's modifiers must directly follow their part,
    // because only order and indent tell which part they belong to.
    QList<Option> rows;
    for (const auto& modifier : line.modifierList) rows.append({modifierName(store, language, modifier), 1});
    for (const auto& part : line.comboDetailsList) {
        rows.append({comboName(store, language, part), 1});
        for (const auto& modifier : part.modifierList) rows.append({modifierName(store, language, modifier), 2});
    }
    return rows;
}

bool isDish(const OrderDetail& line)
{
    return !line.breakLine;
}

QString money(qint64 cents)
{
    return MathUtils::currencyFormat(Cents::toAmount(cents));
}

// `row` is written without a check, so callers must pass a valid pointer; `name` may be null.
QWidget* checkBar(QWidget* parent, const QString& nameObject, const QString& number, double textSize, int height,
                  QHBoxLayout** row, QLabel** name)
{
    auto* bar = new QWidget(parent);
    setKind(bar, "hhSplitBar");
    bar->setFixedHeight(height);
    auto* items = new QHBoxLayout(bar);
    items->setContentsMargins(px(5), 0, px(3), 0);
    items->setSpacing(px(2));
    auto* label = handpos::label(bar, nameObject, textSize, QFont::Bold, "hhWhiteText");
    // The ignored width hint together with the stretch of 1 lets the name shrink, so widgets added
    // to the row later keep their size.
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    label->setText(QStringLiteral("Check ") + number);
    items->addWidget(label, 1);
    *row = items;
    if (name) *name = label;
    return bar;
}

QPushButton* deleteButton(QWidget* parent, const QString& objectName, double textSize, int height)
{
    auto* button = new QPushButton(Translator::tr(QStringLiteral("delete")), parent);
    button->setObjectName(objectName);
    button->setFocusPolicy(Qt::NoFocus);
    button->setFixedHeight(height);
    setKind(button, "hhSplitDelete");
    setTextSize(button, textSize, QFont::Bold);
    // As wide as its word: the check's name keeps the room.
    button->setFixedWidth(QFontMetrics(button->font()).horizontalAdvance(button->text()) + px(4));
    return button;
}

}  // namespace splitrows

SplitLineRow::SplitLineRow(const QString& name, const QList<splitrows::Option>& options, QWidget* parent)
    : QFrame(parent)
{
    setKind(this, "hhSplitRow");
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(px(8), px(6), px(8), px(6));
    row->setSpacing(px(6));
    m_leading = handpos::label(this, QStringLiteral("SplitLineRowTag"), dpText(10), QFont::Bold, "hhSplitTag");
    m_leading->setAlignment(Qt::AlignCenter);
    m_leading->hide();
    row->addWidget(m_leading, 0, Qt::AlignTop);

    auto* texts = new QVBoxLayout;
    texts->setContentsMargins(0, 0, 0, 0);
    texts->setSpacing(px(2));
    m_name = handpos::label(this, QStringLiteral("SplitLineRowName"), dpText(12), QFont::DemiBold);
    m_name->setWordWrap(true);
    // The amount always shows: a long name wraps, or gives way.
    m_name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_name->setText(name);
    texts->addWidget(m_name);
    for (const splitrows::Option& option : options) {
        auto* text = handpos::label(this, QStringLiteral("SplitLineRowOption"), dpText(11), QFont::Normal, "hhMuted");
        text->setWordWrap(true);
        text->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        text->setText(option.text);
        // The left margin grows with the depth: indent 1 gives px(10), indent 2 twice that.
        text->setContentsMargins(px(10) * option.indent, 0, 0, 0);
        texts->addWidget(text);
    }
    row->addLayout(texts, 1);

    m_amount = handpos::label(this, QStringLiteral("SplitLineRowAmount"), dpText(12), QFont::DemiBold);
    m_amount->setAlignment(Qt::AlignRight | Qt::AlignTop);
    row->addWidget(m_amount, 0, Qt::AlignTop);
    // Presses on a label must land on the row itself, or taps on the text would be missed. This
    // runs last because it reaches only labels that already exist.
    for (QLabel* label : findChildren<QLabel*>()) label->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void SplitLineRow::setLeading(const QString& text, const char* kind)
{
    if (m_leading->text() != text) m_leading->setText(text);
    setKind(m_leading, kind);
    // An empty text hides the tag, so it takes no room in the layout.
    m_leading->setVisible(!text.isEmpty());
}

void SplitLineRow::setAmount(const QString& text)
{
    if (m_amount->text() != text) m_amount->setText(text);
}

void SplitLineRow::setSelected(bool selected)
{
    setLookState(this, selected ? "selected" : "");
}

void SplitLineRow::setTappable(bool tappable)
{
    m_tappable = tappable;
    setCursor(tappable ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

QString SplitLineRow::leadingText() const
{
    // Asks whether the tag would show once the row does, so the answer is right even while the row
    // itself is not on screen yet.
    return m_leading->isVisibleTo(this) ? m_leading->text() : QString();
}
QString SplitLineRow::amountText() const
{
    return m_amount->text();
}
QString SplitLineRow::nameText() const
{
    return m_name->text();
}

void SplitLineRow::mousePressEvent(QMouseEvent* event)
{
    // Taken, so a tap on a row of the check never reaches the check around it.
    if (m_tappable)
        event->accept();
    else
        QFrame::mousePressEvent(event);
}

void SplitLineRow::mouseReleaseEvent(QMouseEvent* event)
{
    if (!m_tappable) return QFrame::mouseReleaseEvent(event);
    event->accept();
    // Qt sends the release to the widget that took the press even when the pointer has left it, so
    // a drag off the row must be ruled out here.
    if (rect().contains(event->position().toPoint())) emit tapped();
}
