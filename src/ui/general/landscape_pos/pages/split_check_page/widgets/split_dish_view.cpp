/*
 * Divides the units of the held order over checks by tapping. The units are copied into m_items
 * once, and the selection, the checks and the order rows then refer to them by index. Tapping a
 * unit toggles its selection, tapping a check card puts the selected units on that check, and
 * tapping an entry takes it off again. A change to the checks first updates m_checks and the
 * units' splitCount, then publishes copies to the shared SplitCheckState, and last redraws the
 * rows and cards.
 */
#include "ui/general/landscape_pos/pages/split_check_page/widgets/split_dish_view.h"

#include <algorithm>
#include <functional>
#include <utility>

#include <QBoxLayout>
#include <QEasingCurve>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPropertyAnimation>
#include <QScrollArea>
#include <QScrollBar>

#include "providers/shared_state_providers.h"
#include "providers/taking_order.h"
#include "services/orvo/store_snapshot_provider.h"
#include "ui/general/landscape_pos/pages/split_check_page/widgets/split_check_state.h"
#include "ui/general/landscape_pos/pages/split_check_page/widgets/split_unit_names.h"
#include "ui/general/landscape_pos/pages/split_check_page/widgets/split_view_parts.h"
#include "ui/general/landscape_pos/widgets/tender_view_parts.h"
#include "ui/kit/palette.h"
#include "ui/kit/style.h"
#include "ui/shared_widgets/buttons.h"
#include "utils/math_utils.h"

using splitview::clearLayout;
using splitview::scrollArea;
using tenderview::plainLabel;

namespace {

constexpr int kOrderColumnWidth = 560;
constexpr int kButtonColumnWidth = 110;

// A plain area that reports a tap (press and release inside it). It takes the press, so a tap on
// a row inside a card never reaches the card.
class TapFrame : public QFrame {
public:
    TapFrame(std::function<void()> onTap, QWidget* parent) : QFrame(parent), m_onTap(std::move(onTap))
    {
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void mousePressEvent(QMouseEvent* event) override { event->accept(); }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        event->accept();
        // A press that is dragged off and released outside does not count. The callback comes last
        // because it may rebuild the cards, this frame among them, so nothing after it may use the
        // frame.
        if (rect().contains(event->position().toPoint()) && m_onTap) m_onTap();
    }

private:
    std::function<void()> m_onTap;
};

void fill(QWidget* widget, const QColor& color)
{
    // Without this a child widget lets its parent's background through, and the Window colour set
    // below is not painted.
    widget->setAutoFillBackground(true);
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, color);
    widget->setPalette(palette);
}

}  // namespace

SplitDishView::SplitDishView(const PageContext& context, SplitCheckState* state, QWidget* parent)
    : Page(context, parent), m_state(state)
{
    setObjectName(QStringLiteral("SplitDishView"));
    // Has to run before the layout is built: _originalOrderView makes one row for each entry of
    // m_items.
    _onInit();

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(w(16), h(16), w(16), h(16));
    row->setSpacing(w(16));
    row->addWidget(_originalOrderView());

    auto* cards = new QWidget;
    cards->setObjectName(QStringLiteral("SplitDishCheckRow"));
    m_cards = new QHBoxLayout(cards);
    m_cards->setContentsMargins(0, 0, 0, 0);
    // With no spacing and no margins, card k starts exactly k card widths from the left, which
    // _scrollTo counts on.
    m_cards->setSpacing(0);
    m_cards->addStretch(1);
    m_checksArea = scrollArea(QStringLiteral("SplitDishChecks"), cards, Qt::Horizontal, this);
    row->addWidget(m_checksArea, 1);

    auto* buttons = new QWidget(this);
    buttons->setObjectName(QStringLiteral("SplitDishCheckButtons"));
    buttons->setFixedWidth(w(kButtonColumnWidth));
    auto* column = new QVBoxLayout(buttons);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(h(12));
    Button::Options plus;
    plus.label = QStringLiteral("+");
    plus.fontSize = sp(48);
    plus.height = h(90);
    plus.action = [this] { _newCheck(); };
    auto* newCheck = new Button(plus, buttons);
    newCheck->setObjectName(QStringLiteral("SplitDishNewCheck"));
    column->addWidget(newCheck);
    auto* list = new QWidget;
    m_checkButtons = new QVBoxLayout(list);
    m_checkButtons->setContentsMargins(0, 0, 0, 0);
    m_checkButtons->setSpacing(h(10));
    m_checkButtons->addStretch(1);
    column->addWidget(scrollArea(QStringLiteral("SplitDishCheckButtonList"), list, Qt::Vertical, buttons), 1);
    row->addWidget(buttons);

    // The checks made in _onInit could not be drawn then, as their layouts did not exist, so the
    // first drawing happens here.
    _splitItemsView();
    redrawCheckButtons();
    // The item names come from the store's menu.
    watch(storeSnapshotProvider, [this](const StoreSnapshotPtr&) { redrawNames(); });
}

// ---- state ----

void SplitDishView::_onInit()
{
    // Without a held order there are no units, but the two checks are still made.
    const OrderPtr order = container().read(takingOrderProvider);
    if (order) {
        for (const OrderDetail& line : order->getDetails()) {
            // Each tracker made from a line becomes a unit of its own, known from now on by its
            // place in m_items. The list must not be reordered or shortened later, because the
            // checks and the selection keep these indexes.
            for (SplitItemTrackerDto unit : SplitItemTrackerDto::fromDetail(line)) {
                unit.splitCount = 0;  // even a line split before starts on no check here
                m_items.append(std::move(unit));
            }
        }
    }
    // The view starts with two empty checks. Publishing them also replaces whatever an earlier
    // view of this tab left in the state, which outlives the views.
    _newCheck();
    _newCheck();
}

// Hands over full copies of the units, splitCount included, so the counts must be right before the
// call, and later changes reach the state only with the next publish. A unit on checks 1 and 2 is
// handed over twice, each copy with a splitCount of 2. Checks without entries are handed over as
// well.
void SplitDishView::publish()
{
    QList<SplitOrderTrackerDto> checks;
    checks.reserve(m_checks.size());
    for (const Check& check : m_checks) {
        SplitOrderTrackerDto copy;
        copy.checkNumber = check.label;
        for (int unit : check.units) copy.items.append(m_items[unit]);
        checks.append(std::move(copy));
    }
    m_state->setSplitChecks(std::move(checks));
}

void SplitDishView::clearSelection()
{
    // The selection is emptied before the redraw because redrawUnitRow looks in m_selectedItems to
    // choose the row's colour.
    const QList<int> was = std::exchange(m_selectedItems, {});
    for (int unit : was) redrawUnitRow(unit);
}

void SplitDishView::_originalItemOnClicked(int unit)
{
    // Break lines cannot be selected, so they never land on a check.
    if (unit < 0 || unit >= m_items.size() || m_items[unit].detail.breakLine) return;
    // removeOne returns false for a unit that is not selected yet, which makes this a toggle. New
    // units go to the end, so they reach a check in the order they were tapped.
    if (!m_selectedItems.removeOne(unit)) m_selectedItems.append(unit);
    redrawUnitRow(unit);
}

// Puts the selected units on the check and uses the selection up. With nothing selected the checks
// stay as they were.
void SplitDishView::_addSelectedItemsToOrder(int check)
{
    if (check < 0 || check >= m_checks.size()) return;
    for (int unit : std::as_const(m_selectedItems)) {
        m_checks[check].units.append(unit);
        // Raised once per entry, which keeps splitCount equal to the unit's entries over all
        // checks: a unit already on check 1 goes from 1 to 2 when check 2 takes it.
        ++m_items[unit].splitCount;
    }
    publish();
    const QList<int> placed = std::exchange(m_selectedItems, {});
    for (int unit : placed) redrawUnitRow(unit);
    // Rebuilds all the cards and not just the tapped one, because a unit's entries on other checks
    // change too, from "1" to "1/2" when a second check takes it.
    _splitItemsView();
}

void SplitDishView::_removeSplitItemFromOrder(int check, int unit)
{
    // The removal is part of the test: when the check does not hold the unit, removeOne returns
    // false and the count is not lowered.
    if (check < 0 || check >= m_checks.size() || !m_checks[check].units.removeOne(unit)) return;
    --m_items[unit].splitCount;
    publish();
    // Redrawn on its own because clearSelection, called next, redraws only the units that were
    // selected.
    redrawUnitRow(unit);
    clearSelection();
    _splitItemsView();
}

void SplitDishView::_deleteSplitedInvoice(int check)
{
    if (check < 0 || check >= m_checks.size()) return;
    // Kept as a copy, since its units are still needed to lower the counts and to redraw their
    // rows.
    const Check removed = m_checks.takeAt(check);
    // A unit shared by three checks drops from 3 to 2, so its entries left on the other two read
    // "1/2" instead of "1/3".
    for (int unit : removed.units) --m_items[unit].splitCount;
    publish();
    for (int unit : removed.units) redrawUnitRow(unit);
    clearSelection();
    // Later checks have moved up one place, so the cards and the buttons are made again with
    // callbacks that hold the new positions.
    _splitItemsView();
    redrawCheckButtons();
}

void SplitDishView::_newCheck()
{
    m_checks.append(Check{QString::number(m_checks.size() + 1), {}});
    publish();
    if (!m_cards) return;  // the first two checks come before the view is laid out
    _splitItemsView();
    // The buttons depend only on the number of checks, so they are rebuilt here and on a deletion,
    // but not when units move.
    redrawCheckButtons();
}

void SplitDishView::_scrollTo(int check)
{
    QScrollBar* bar = m_checksArea->horizontalScrollBar();
    // Two running animations would both write the bar's value, so the earlier one is stopped; the
    // new one starts from wherever the bar then stands.
    if (m_scroll) m_scroll->stop();
    auto* animation = new QPropertyAnimation(bar, "value", this);
    animation->setDuration(kScrollMs);
    animation->setEasingCurve(QEasingCurve::InOutCubic);
    animation->setStartValue(bar->value());
    // With cards 400 pixels wide, check 2 (the third card) starts at 800; if the bar's maximum is
    // 650, the scroll ends there.
    animation->setEndValue(std::clamp(check * w(kCheckWidth), bar->minimum(), bar->maximum()));
    m_scroll = animation;
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

// ---- the order column ----

QWidget* SplitDishView::_originalOrderView()
{
    auto* column = new QFrame(this);
    column->setObjectName(QStringLiteral("SplitDishOriginalOrder"));
    column->setFixedWidth(w(kOrderColumnWidth));
    fill(column, kit::white);
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_header = plainLabel(QStringLiteral("SplitDishOriginalOrderHeader"), sp(22), column, true);
    m_header->setContentsMargins(w(16), h(14), w(16), h(14));
    layout->addWidget(m_header);

    auto* list = new QWidget;
    list->setObjectName(QStringLiteral("SplitDishUnits"));
    // The list is filled with the border colour, and the one-pixel spacing and top margin let it
    // show as thin lines between the rows.
    fill(list, splitview::kCardBorder);
    auto* rows = new QVBoxLayout(list);
    rows->setContentsMargins(0, 1, 0, 0);
    rows->setSpacing(1);
    for (int i = 0; i < m_items.size(); ++i) {
        const OrderDetail& line = m_items[i].detail;
        UnitRow unit;
        // A break line's row gets no share or name label, and the redraw methods skip it by that.
        // It is still appended to m_unitRows, so a row and its unit share the same index.
        if (line.breakLine) {
            auto* rule = new QWidget(list);
            rule->setObjectName(QStringLiteral("SplitDishBreakLine_%1").arg(i));
            fill(rule, kit::white);
            auto* inner = new QVBoxLayout(rule);
            inner->setContentsMargins(w(12), h(10), w(12), h(10));
            auto* bar = new QWidget(rule);
            bar->setFixedHeight(std::max(4, h(6)));
            fill(bar, kit::black);
            inner->addWidget(bar);
            unit.row = rule;
        } else {
            auto* tap = new TapFrame([this, i] { _originalItemOnClicked(i); }, list);
            tap->setObjectName(QStringLiteral("SplitDishUnit_%1").arg(i));
            tap->setMinimumHeight(h(64));
            auto* cells = new QHBoxLayout(tap);
            cells->setContentsMargins(w(12), h(8), w(12), h(8));
            cells->setSpacing(w(10));
            unit.share = plainLabel(QStringLiteral("SplitDishUnitShare"), sp(18), tap);
            unit.share->setFixedWidth(w(90));
            cells->addWidget(unit.share, 0, Qt::AlignTop);
            unit.name = nameBlock(line, tap);
            cells->addWidget(unit.name, 1, Qt::AlignTop);
            auto* amount = plainLabel(QStringLiteral("SplitDishUnitAmount"), sp(18), tap);
            // Set once: the row goes on showing the line's subtotal however many checks share the
            // unit.
            amount->setText(MathUtils::currencyFormat(line.subtotalAmount));
            amount->setAlignment(Qt::AlignRight | Qt::AlignTop);
            cells->addWidget(amount, 0, Qt::AlignTop);
            unit.row = tap;
        }
        rows->addWidget(unit.row);
        m_unitRows.append(unit);
    }
    rows->addStretch(1);
    layout->addWidget(scrollArea(QStringLiteral("SplitDishUnitList"), list, Qt::Vertical, column), 1);
    // The tappable rows get their first background and share text here.
    redrawUnits();
    return column;
}

void SplitDishView::redrawUnits()
{
    for (int i = 0; i < m_unitRows.size(); ++i) redrawUnitRow(i);
}

void SplitDishView::redrawUnitRow(int unit)
{
    // A break line has no share label and returns here, keeping the fill it was built with.
    if (unit < 0 || unit >= m_unitRows.size() || !m_unitRows[unit].share) return;
    const UnitRow& row = m_unitRows[unit];
    const int shares = m_items[unit].splitCount;
    // Blank while the unit is on no check, then "Split: 1", "Split: 2" and so on, so units still
    // to be placed can be told apart.
    row.share->setText(shares >= 1 ? QStringLiteral("Split: ") + QString::number(shares) : QString());
    fill(row.row, m_selectedItems.contains(unit) ? theme().primaryLight : kit::white);
}

// ---- the checks ----

void SplitDishView::_splitItemsView()
{
    clearLayout(m_cards);
    for (int k = 0; k < m_checks.size(); ++k) m_cards->addWidget(checkCard(k));
    // The stretch after the last card keeps the fixed-width cards together at the left.
    m_cards->addStretch(1);
}

QWidget* SplitDishView::checkCard(int position)
{
    // Made without a parent, as adding the card to m_cards gives it one. The captured position
    // holds until the checks change, when the cards are rebuilt.
    auto* card = new TapFrame([this, position] { _addSelectedItemsToOrder(position); }, nullptr);
    card->setObjectName(QStringLiteral("SplitDishCheck_%1").arg(position));
    card->setFixedWidth(w(kCheckWidth));
    auto* outer = new QVBoxLayout(card);
    // The gap between cards lies inside each card as side margins, so the distance from one card
    // to the next stays the card width.
    outer->setContentsMargins(w(8), 0, w(8), 0);
    auto* face = new QFrame(card);
    face->setObjectName(QStringLiteral("SplitDishCheckFace"));
    setKind(face, "splitDishCheckFace");
    outer->addWidget(face);
    auto* column = new QVBoxLayout(face);
    column->setContentsMargins(1, 1, 1, 1);
    column->setSpacing(0);

    auto* header = new QWidget(face);
    auto* headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(w(16), h(10), w(8), h(10));
    auto* title = plainLabel(QStringLiteral("SplitDishCheckTitle"), sp(22), header, true);
    title->setText(QStringLiteral("Check : ") + QString::number(position + 1));
    headerRow->addWidget(title);
    headerRow->addStretch(1);
    headerRow->addWidget(splitview::deleteButton(
        QStringLiteral("SplitDishCheckDelete"), [this, position] { _deleteSplitedInvoice(position); }, header));
    column->addWidget(header);
    auto* rule = new QWidget(face);
    rule->setFixedHeight(1);
    fill(rule, splitview::kCardBorder);
    column->addWidget(rule);

    auto* list = new QWidget;
    auto* rows = new QVBoxLayout(list);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    const QList<int>& units = m_checks[position].units;
    for (int j = 0; j < units.size(); ++j) {
        const int unit = units[j];
        // Captures the unit's index and not its place j in the list, because
        // _removeSplitItemFromOrder looks the unit up by value.
        auto* entry = new TapFrame([this, position, unit] { _removeSplitItemFromOrder(position, unit); }, list);
        entry->setObjectName(QStringLiteral("SplitDishCheckEntry_%1").arg(j));
        entry->setMinimumHeight(h(56));
        auto* cells = new QHBoxLayout(entry);
        cells->setContentsMargins(w(16), h(8), w(16), h(8));
        cells->setSpacing(w(10));
        auto* share = plainLabel(QStringLiteral("SplitDishEntryShare"), sp(18), entry);
        const int shares = m_items[unit].splitCount;
        // The part of the unit that falls to this entry: "1" when it is the unit's only entry,
        // "1/3" when the unit has three.
        share->setText(shares >= 2 ? QStringLiteral("1/") + QString::number(shares) : QStringLiteral("1"));
        share->setFixedWidth(w(60));
        cells->addWidget(share, 0, Qt::AlignTop);
        cells->addWidget(nameBlock(m_items[unit].detail, entry), 1, Qt::AlignTop);
        rows->addWidget(entry);
    }
    rows->addStretch(1);
    column->addWidget(scrollArea(QStringLiteral("SplitDishCheckEntries"), list, Qt::Vertical, face), 1);
    return card;
}

void SplitDishView::redrawCheckButtons()
{
    clearLayout(m_checkButtons);
    for (int k = 0; k < m_checks.size(); ++k) {
        Button::Options look;
        look.label = QString::number(k + 1);
        look.fontSize = sp(28);
        look.height = h(70);
        look.action = [this, k] { _scrollTo(k); };
        auto* button = new Button(look);
        button->setObjectName(QStringLiteral("SplitDishGoToCheck_%1").arg(k));
        m_checkButtons->addWidget(button);
    }
    m_checkButtons->addStretch(1);
}

// ---- the name block ----

QWidget* SplitDishView::nameBlock(const OrderDetail& line, QWidget* parent) const
{
    auto* block = new QWidget(parent);
    block->setObjectName(QStringLiteral("SplitDishNameBlock"));
    auto* lines = new QVBoxLayout(block);
    lines->setContentsMargins(0, 0, 0, 0);
    lines->setSpacing(h(2));
    // updateNameBlock finds this label and the details label by their object names, so a name
    // changed here must be changed there too.
    auto* title = plainLabel(QStringLiteral("SplitDishNameTitle"), sp(18), block);
    title->setWordWrap(true);
    lines->addWidget(title);
    auto* details = plainLabel(QStringLiteral("SplitDishNameDetails"), sp(14), block);
    details->setWordWrap(true);
    setTextColour(details, kit::grey600);
    lines->addWidget(details);
    updateNameBlock(block, line);
    return block;
}

void SplitDishView::updateNameBlock(QWidget* block, const OrderDetail& line) const
{
    // An empty snapshot used while no store is loaded, so a block can be built at once; the
    // constructor's watch redraws the names when the store changes.
    static const StoreSnapshot kNoStore{StoreSnapshot::Parts{}};
    const StoreSnapshotPtr store = this->store();
    QStringList texts = splitunit::nameBlock(line, store ? *store : kNoStore, container().read(languageCodeProvider));
    // The first text is the title, so the list must hold at least one. takeFirst also removes it,
    // which leaves just the details to be joined below.
    block->findChild<QLabel*>(QStringLiteral("SplitDishNameTitle"))->setText(texts.takeFirst());
    auto* details = block->findChild<QLabel*>(QStringLiteral("SplitDishNameDetails"));
    details->setText(texts.join(QLatin1Char('\n')));
    // Hidden when there are no details, so that an empty label takes no room in the block.
    details->setVisible(!texts.isEmpty());
}

// ---- texts and colours ----

void SplitDishView::retranslate()
{
    m_header->setText(text(QStringLiteral("originalOrder")));
    // The name texts are made for the current language code, so they have to be worked out again.
    redrawNames();
}

void SplitDishView::redrawNames()
{
    // The order rows keep their widgets and get new texts in place, while the cards are rebuilt
    // whole and fetch the names as they are made.
    for (int i = 0; i < m_unitRows.size(); ++i)
        if (m_unitRows[i].name) updateNameBlock(m_unitRows[i].name, m_items[i].detail);
    _splitItemsView();
}

void SplitDishView::applyTheme(const AppTheme& theme)
{
    Q_UNUSED(theme);
    // Selected rows are filled with the theme's primaryLight, so the rows are redrawn; the cards
    // take no colour from the theme here.
    redrawUnits();
}
