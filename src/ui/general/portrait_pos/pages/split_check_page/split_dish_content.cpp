/*
 * Splits an order by dish, with a board that holds the state and a widget that draws it. The board
 * breaks each dish line into shared unit objects; taps select units, a tap on the check panel puts
 * them into the current check, and a tap on a check's row takes that unit out. Units are compared
 * by pointer, and their splitCount is what ties the two panels together, so a change to one check
 * can change the prices in others. The widget changes the board first, then redraws from it,
 * totals before tabs. Sending is left to requestSplit, which turns the filled checks into item
 * requests.
 */
#include "ui/general/portrait_pos/pages/split_check_page/split_dish_content.h"

#include <algorithm>
#include <set>

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "extensions/cents.h"
#include "providers/shared_state_providers.h"
#include "providers/taking_order.h"
#include "services/flows/split_shares.h"
#include "ui/general/portrait_pos/pages/split_check_page/split_line_row.h"
#include "ui/general/portrait_pos/widgets/handpos_look.h"
#include "ui/general/portrait_pos/widgets/order_line_texts.h"
#include "ui/kit/icons.h"
#include "ui/kit/palette.h"
#include "ui/kit/style.h"
#include "ui/shell/overlay_host.h"
#include "utils/math_utils.h"

using handpos::dpText;
using handpos::px;
using splitrows::money;

namespace {

// Takes every press inside it (rows and buttons take their own first) and reports the tap.
class SplitDishTapPanel : public QFrame {
public:
    SplitDishTapPanel(std::function<void()> onTap, QWidget* parent) : QFrame(parent), m_onTap(std::move(onTap)) {}

protected:
    // Accepting the press makes Qt deliver the matching release to this panel; an ignored press
    // would go on to the parent, and the release with it.
    void mousePressEvent(QMouseEvent* event) override { event->accept(); }
    // The tap counts only when the release is still inside the panel, so sliding off before
    // letting go cancels it.
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        event->accept();
        if (rect().contains(event->position().toPoint())) m_onTap();
    }

private:
    std::function<void()> m_onTap;
};

// How many units the line gives: one per piece, or one for a line already split.
int unitsOfLine(const OrderDetail& line)
{
    // At least one, because the result is a factor of the divisor in both row price methods and a
    // line without units would otherwise make it zero.
    return std::max<int>(1, int(SplitItemTrackerDto::fromDetail(line).size()));
}

}  // namespace

// ---- the board ----

SplitDishBoard::SplitDishBoard(const Order& order) : m_order(order)
{
    // Units are made here and nowhere else, so a unit's position in m_originalUnits stays the same
    // for the board's life. The widget uses that position as the unit's identity in row names and
    // tap handlers.
    for (const OrderDetail& line : order.detailList()) {
        if (!splitrows::isDish(line)) continue;
        for (const SplitItemTrackerDto& unit : SplitItemTrackerDto::fromDetail(line))
            m_originalUnits.append(std::make_shared<SplitItemTrackerDto>(unit));
    }
    m_checks = {SplitDishCheck{QStringLiteral("1"), {}}, SplitDishCheck{QStringLiteral("2"), {}}};
}

// An index outside the list is ignored and the current check stays as it was.
void SplitDishBoard::setCurrentCheckIndex(int index)
{
    if (index >= 0 && index < m_checks.size()) m_currentCheckIndex = index;
}

// The pointer goes into m_checks, so it must not be kept across adding or deleting a check. It is
// null once the last check has been deleted, and callers test for that.
const SplitDishCheck* SplitDishBoard::currentCheck() const
{
    return m_currentCheckIndex >= 0 && m_currentCheckIndex < m_checks.size() ? &m_checks[m_currentCheckIndex] : nullptr;
}

// Toggles the unit: removeOne fails when it was not selected, and only then is it appended, so the
// selection holds no duplicates. No check changes until addSelectedOrderDetail.
void SplitDishBoard::onOriginalOrderDetailTap(const SplitUnit& unit)
{
    if (!m_selectedUnits.removeOne(unit)) m_selectedUnits.append(unit);
}

// With no check to receive the units it returns early and keeps the selection, so it can still be
// used once a check exists.
QList<SplitUnit> SplitDishBoard::addSelectedOrderDetail()
{
    QList<SplitUnit> added;
    if (m_selectedUnits.isEmpty() || !currentCheck()) return added;
    SplitDishCheck& check = m_checks[m_currentCheckIndex];
    for (const SplitUnit& unit : std::as_const(m_selectedUnits)) {
        // A unit already in this check is skipped before its count goes up; otherwise splitCount
        // would be higher than the number of checks that share it. A unit lying in check 1 with a
        // count of 1 goes to 2 when it is added to check 2.
        if (check.items.contains(unit)) continue;
        ++unit->splitCount;
        check.items.append(unit);
        added.append(unit);
    }
    // The whole selection is dropped, including the units that were skipped.
    m_selectedUnits.clear();
    return added;
}

// The count goes down only after removeOne has found the unit in the current check, so a failed
// call changes nothing. The result tells the widget whether a row has to go.
bool SplitDishBoard::removeOrderDetail(const SplitUnit& unit)
{
    if (!m_selectedUnits.isEmpty() || !currentCheck()) return false;
    if (!m_checks[m_currentCheckIndex].items.removeOne(unit)) return false;
    --unit->splitCount;
    return true;
}

// Gives back the share of every unit in the check before the check is dropped, since afterwards
// nothing would say which counts to lower. A unit shared by two checks goes from 2 to 1 and then
// weighs fully on the one that is left.
void SplitDishBoard::deleteCheck()
{
    if (!currentCheck()) return;
    for (const SplitUnit& unit : std::as_const(m_checks[m_currentCheckIndex].items)) --unit->splitCount;
    // With three checks, deleting index 2 makes index 1 current, while deleting index 0 leaves the
    // index at 0, where the next check now sits. Deleting the only check leaves index 0 on an
    // empty list, which currentCheck reports as null.
    const int removed = m_currentCheckIndex;
    // The last check hands over to the one before it; any other to the one that followed it.
    if (removed == m_checks.size() - 1) m_currentCheckIndex = std::max(0, removed - 1);
    m_checks.removeAt(removed);
    m_selectedUnits.clear();
}

// Fills gaps in the numbering: with checks 1 and 3 the new one is 2 and goes in at position 1,
// between them. With none left it becomes check 1 at position 0, and is current at once because
// the index is 0 by then.
int SplitDishBoard::addNewCheck()
{
    std::set<int> used;
    for (const SplitDishCheck& check : std::as_const(m_checks)) used.insert(check.name.toInt());
    int number = 1;
    while (used.count(number)) ++number;
    // The list is kept in ascending number order, so the first check with a higher number marks
    // the place.
    int at = 0;
    while (at < m_checks.size() && m_checks[at].name.toInt() < number) ++at;
    m_checks.insert(at, SplitDishCheck{QString::number(number), {}});
    return at;
}

// Copies the units into plain trackers for the share and request code, so that code works on a
// snapshot and not on the shared objects.
QList<SplitOrderTrackerDto> SplitDishBoard::trackers(bool nonEmptyOnly) const
{
    QList<SplitOrderTrackerDto> out;
    for (const SplitDishCheck& check : m_checks) {
        // Totals need the empty checks too, because the widget looks them up by check position;
        // requests leave them out.
        if (nonEmptyOnly && check.items.isEmpty()) continue;
        SplitOrderTrackerDto tracker;
        tracker.checkNumber = check.name;
        for (const SplitUnit& unit : check.items) tracker.items.append(*unit);
        out.append(std::move(tracker));
    }
    return out;
}

QList<qint64> SplitDishBoard::checkTotals() const
{
    QList<qint64> totals;
    for (const SplitShares::Check& check : SplitShares::byDish(m_order, trackers(false)).checks)
        totals.append(check.cents);
    return totals;
}

QList<QList<SplitItemRequest>> SplitDishBoard::requests() const
{
    return ItemSplitCoverage::requests(trackers(true));
}

// A line of 900 cents made of 3 units, with a share divisor of 1, shows previewPart(900, 3). This
// price does not depend on how many checks hold the unit.
qint64 SplitDishBoard::originalRowCents(const SplitItemTrackerDto& unit)
{
    return SplitShares::previewPart(SplitShares::lineCents(unit.detail),
                                    unitsOfLine(unit.detail) * unit.detail.shareDivisor());
}

// Here the unit's share count divides further: the same 900 cent line of 3 units, with the unit in
// two checks, shows previewPart(900, 6). A count of 0 is taken as 1 to keep the divisor above
// zero.
qint64 SplitDishBoard::checkRowCents(const SplitItemTrackerDto& unit)
{
    return SplitShares::previewPart(SplitShares::lineCents(unit.detail),
                                    unitsOfLine(unit.detail) * std::max(1, unit.splitCount));
}

// ---- the content ----

SplitDishContent::SplitDishContent(const PageContext& context, Order order, SplitTrigger* trigger,
                                   SplitOutcome* outcome, QWidget* parent)
    : SplitCheckContent(context, order, trigger, outcome, parent), m_board(order)
{
    // Builds the tab strip over two panels, the original order on the left and the current check
    // on the right. The order was copied into the base and the board, not moved, because both need
    // it.
    setObjectName(QStringLiteral("SplitDishContent"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(px(8), px(8), px(8), px(4));
    column->setSpacing(px(8));

    auto* top = new QHBoxLayout;
    top->setSpacing(px(6));
    auto* add = new QPushButton(this);
    add->setObjectName(QStringLiteral("SplitDishAddCheck"));
    add->setFocusPolicy(Qt::NoFocus);
    add->setFixedSize(px(44), px(44));
    add->setIcon(icons::tinted(QStringLiteral("icons/handpos/add.svg"), px(24), kit::white));
    add->setIconSize(QSize(px(24), px(24)));
    setKind(add, "hhSplitStep");
    connect(add, &QPushButton::clicked, this, [this] { addNewCheck(); });
    top->addWidget(add);
    QBoxLayout* tabs = nullptr;
    QWidget* strip = handpos::listBody(&tabs, Qt::Horizontal, {}, px(6));
    m_tabRow = tabs;
    auto* tabArea = handpos::scrollArea(this, QStringLiteral("SplitDishCheckTabs"), strip, Qt::Horizontal);
    tabArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    tabArea->setFixedHeight(px(44));
    top->addWidget(tabArea, 1);
    column->addLayout(top);

    auto* panels = new QHBoxLayout;
    panels->setSpacing(px(6));
    // The original order.
    auto* original = new QWidget(this);
    original->setObjectName(QStringLiteral("SplitDishOriginalOrder"));
    setKind(original, "hhSplitCard");
    auto* originalColumn = new QVBoxLayout(original);
    originalColumn->setContentsMargins(0, 0, 0, 0);
    originalColumn->setSpacing(0);
    m_originalTitle = handpos::label(original, QStringLiteral("SplitDishOriginalTitle"), dpText(14), QFont::Bold);
    m_originalTitle->setIndent(px(8));
    m_originalTitle->setFixedHeight(px(36));
    originalColumn->addWidget(m_originalTitle);
    originalColumn->addWidget(handpos::divider(original));
    QBoxLayout* rows = nullptr;
    QWidget* body = handpos::listBody(&rows);
    // Row i belongs to unit i for the life of the widget, which is why the tap handler can capture
    // the plain index. The row must be in m_originalRows before drawOriginalRow(i) looks it up
    // there.
    for (int i = 0; i < m_board.originalUnits().size(); ++i) {
        SplitLineRow* row = makeRow(m_board.originalUnits()[i], body);
        row->setObjectName(QStringLiteral("SplitDishOriginalUnit-%1").arg(i));
        row->setTappable(true);
        connect(row, &SplitLineRow::tapped, this, [this, i] { onOriginalOrderDetailTap(i); });
        // Inserting at count - 1 keeps the layout's closing item behind the rows.
        rows->insertWidget(rows->count() - 1, row);
        m_originalRows.append(row);
        drawOriginalRow(i);
    }
    originalColumn->addWidget(handpos::scrollArea(original, QStringLiteral("SplitDishOriginalList"), body), 1);
    panels->addWidget(original, 48);

    // The current check.
    m_checkPanel = new SplitDishTapPanel([this] { addSelectedOrderDetail(); }, this);
    m_checkPanel->setObjectName(QStringLiteral("SplitDishCheck"));
    setKind(m_checkPanel, "hhSplitCard");
    auto* checkColumn = new QVBoxLayout(m_checkPanel);
    checkColumn->setContentsMargins(0, 0, 0, 0);
    checkColumn->setSpacing(0);
    QHBoxLayout* barRow = nullptr;
    QWidget* bar = splitrows::checkBar(m_checkPanel, QStringLiteral("SplitDishCheckName"), QString(), dpText(14),
                                       px(40), &barRow, &m_checkName);
    m_delete = splitrows::deleteButton(bar, QStringLiteral("SplitDishDeleteCheck"), dpText(12), px(28));
    connect(m_delete, &QPushButton::clicked, this, [this] { deleteCheck(); });
    barRow->addWidget(m_delete);
    checkColumn->addWidget(bar);
    QBoxLayout* checkRows = nullptr;
    QWidget* checkBody = handpos::listBody(&checkRows);
    m_checkRows = checkRows;
    m_empty = new QWidget(checkBody);
    m_empty->setObjectName(QStringLiteral("SplitDishCheckEmpty"));
    auto* emptyColumn = new QVBoxLayout(m_empty);
    emptyColumn->setContentsMargins(0, px(40), 0, px(40));
    auto* hand = new QLabel(m_empty);
    hand->setPixmap(icons::tinted(QStringLiteral("icons/handpos/touch.svg"), px(40), kit::grey500));
    hand->setAlignment(Qt::AlignCenter);
    emptyColumn->addWidget(hand);
    auto* hint = handpos::label(m_empty, QStringLiteral("SplitDishCheckHint"), dpText(13), QFont::Normal, "hhMuted");
    hint->setText(QStringLiteral("Tap items to add"));
    hint->setAlignment(Qt::AlignCenter);
    emptyColumn->addWidget(hint);
    // The hint stays in the layout at position 0 and is only shown or hidden; check rows are
    // inserted after it.
    m_checkRows->insertWidget(0, m_empty);
    checkColumn->addWidget(handpos::scrollArea(m_checkPanel, QStringLiteral("SplitDishCheckList"), checkBody), 1);
    m_checkTotal = handpos::label(m_checkPanel, QStringLiteral("SplitDishCheckTotal"), dpText(15), QFont::Bold);
    m_checkTotal->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_checkTotal->setContentsMargins(px(10), px(8), px(10), px(8));
    checkColumn->addWidget(m_checkTotal);
    panels->addWidget(m_checkPanel, 52);
    column->addLayout(panels, 1);

    // Totals come first because the tab texts and the foot read them from m_totals.
    drawCheckTotals();
    drawTabs();
    drawCheck();
}

SplitLineRow* SplitDishContent::makeRow(const SplitUnit& unit, QWidget* parent) const
{
    const auto shop = store();
    const int language = container().read(languageCodeProvider);
    return new SplitLineRow(OrderLineTexts::getOrderDetailName(shop.get(), language, unit->detail),
                            splitrows::options(shop.get(), language, unit->detail), parent);
}

// Redraws what can change on a row: the share mark, the amount and the selection. A unit with a
// splitCount of 2 is marked "Split 2", one with 0 has no mark.
void SplitDishContent::drawOriginalRow(int i)
{
    const SplitUnit& unit = m_board.originalUnits()[i];
    SplitLineRow* row = m_originalRows[i];
    row->setLeading(unit->splitCount > 0 ? QStringLiteral("Split ") + QString::number(unit->splitCount) : QString(),
                    "hhSplitShare");
    row->setAmount(money(SplitDishBoard::originalRowCents(*unit)));
    row->setSelected(m_board.isSelected(unit));
}

void SplitDishContent::appendCheckRow(const SplitUnit& unit)
{
    SplitLineRow* row = makeRow(unit, m_checkRows->parentWidget());
    // The handler captures the unit's place in the original order, not in the check, because
    // places in the check shift when an earlier row is removed.
    const int i = indexOf(unit);
    row->setObjectName(QStringLiteral("SplitDishCheckUnit-%1").arg(i));
    row->setTappable(true);
    connect(row, &SplitLineRow::tapped, this, [this, i] { removeOrderDetail(i); });
    drawCheckRow(row, *unit);
    m_checkRows->insertWidget(m_checkRows->count() - 1, row);
    // m_checkRowWidgets runs parallel to the current check's items: both append in the same order,
    // and removeOrderDetail relies on the positions matching.
    m_checkRowWidgets.append(row);
}

// A unit held once shows "1"; one with a count of 3 shows "1/3", and its amount is divided the
// same way.
void SplitDishContent::drawCheckRow(SplitLineRow* row, const SplitItemTrackerDto& unit) const
{
    row->setLeading(unit.splitCount < 2 ? QStringLiteral("1") : QStringLiteral("1/") + QString::number(unit.splitCount),
                    "hhSplitBadge");
    row->setAmount(money(SplitDishBoard::checkRowCents(unit)));
}

// Any position without a total reads as zero money, which covers the moment when no check is left.
QString SplitDishContent::getCheckTotal(int check) const
{
    return check >= 0 && check < m_totals.size() ? money(m_totals[check]) : money(0);
}

// All tabs are rewritten, not just the current one, since adding a unit to one check lowers its
// share in the others that hold it. The loop stops at the shorter list because, right after a
// check is added or deleted, the tabs are still the old set until drawTabs runs.
void SplitDishContent::drawCheckTotals()
{
    m_totals = m_board.checkTotals();
    for (int i = 0; i < m_tabs.size() && i < m_board.checks().size(); ++i)
        m_tabs[i]->setText(m_board.checks()[i].name + QLatin1Char('\n') + getCheckTotal(i));
    m_checkTotal->setText(getCheckTotal(m_board.currentCheckIndex()));
}

// Destroys the tabs at once, so it must not be called from a tab's own click; selectCheck only
// restyles them for that reason.
void SplitDishContent::drawTabs()
{
    for (QPushButton* tab : std::as_const(m_tabs)) delete tab;
    m_tabs.clear();
    for (int i = 0; i < m_board.checks().size(); ++i) {
        auto* tab = new QPushButton(m_tabRow->parentWidget());
        tab->setObjectName(QStringLiteral("SplitDishCheckTab-") + m_board.checks()[i].name);
        tab->setFocusPolicy(Qt::NoFocus);
        tab->setFixedSize(px(72), px(44));
        setKind(tab, "hhSplitCheckTab");
        setTextSize(tab, dpText(11), QFont::Bold);
        setLookState(tab, i == m_board.currentCheckIndex() ? "selected" : "");
        tab->setText(m_board.checks()[i].name + QLatin1Char('\n') + getCheckTotal(i));
        connect(tab, &QPushButton::clicked, this, [this, i] { selectCheck(i); });
        m_tabRow->insertWidget(m_tabRow->count() - 1, tab);
        m_tabs.append(tab);
    }
}

// Rebuilds the right panel from the current check. The old rows are deleted immediately, so this
// must not run from inside a row's tap. Without a check the panel is hidden, and its delete button
// with it.
void SplitDishContent::drawCheck()
{
    for (SplitLineRow* row : std::as_const(m_checkRowWidgets)) delete row;
    m_checkRowWidgets.clear();
    const SplitDishCheck* check = m_board.currentCheck();
    m_checkPanel->setVisible(check != nullptr);
    if (!check) return;
    m_checkName->setText(QStringLiteral("Check ") + check->name);
    for (const SplitUnit& unit : check->items) appendCheckRow(unit);
    m_empty->setVisible(check->items.isEmpty());
    m_checkTotal->setText(getCheckTotal(m_board.currentCheckIndex()));
}

void SplitDishContent::onOriginalOrderDetailTap(int unit)
{
    if (unit < 0 || unit >= m_board.originalUnits().size()) return;
    m_board.onOriginalOrderDetailTap(m_board.originalUnits()[unit]);
    drawOriginalRow(unit);
}

void SplitDishContent::addSelectedOrderDetail()
{
    // A copy is needed because the board clears its selection below, yet each of these rows must
    // be redrawn to lose its highlight, even when its unit was already in the check.
    const QList<SplitUnit> selected = m_board.selectedUnits();
    if (selected.isEmpty()) return;
    const QList<SplitUnit> added = m_board.addSelectedOrderDetail();
    for (const SplitUnit& unit : selected) drawOriginalRow(indexOf(unit));
    // Only the rows of the units that came in are new; the others of the check stay as they are.
    for (const SplitUnit& unit : added) appendCheckRow(unit);
    m_empty->setVisible(m_board.currentCheck() && m_board.currentCheck()->items.isEmpty());
    drawCheckTotals();
}

void SplitDishContent::removeOrderDetail(int unit)
{
    if (unit < 0 || unit >= m_board.originalUnits().size()) return;
    const SplitUnit& taken = m_board.originalUnits()[unit];
    // The position is looked up before the board removes the unit, since it cannot be found
    // afterwards. If it is -1 the board refuses as well, so takeAt is not reached with it.
    const int at = int(m_board.currentCheck() ? m_board.currentCheck()->items.indexOf(taken) : -1);
    if (!m_board.removeOrderDetail(taken)) return;
    // The row goes once its own tap is over.
    SplitLineRow* row = m_checkRowWidgets.takeAt(at);
    row->hide();
    // The row lives on until the event loop deletes it; without its name it cannot be confused
    // with a new row made for the same unit in the meantime.
    row->setObjectName(QString());
    row->deleteLater();
    drawOriginalRow(unit);
    m_empty->setVisible(m_board.currentCheck()->items.isEmpty());
    drawCheckTotals();
}

void SplitDishContent::deleteCheck()
{
    const SplitDishCheck* check = m_board.currentCheck();
    if (!check) return;
    // Both lists are copied first, because deleting the check destroys its items and clears the
    // selection. Their original rows are redrawn afterwards with the lowered counts and without
    // the highlight.
    const QList<SplitUnit> held = check->items;
    const QList<SplitUnit> selected = m_board.selectedUnits();
    m_board.deleteCheck();
    for (const SplitUnit& unit : held) drawOriginalRow(indexOf(unit));
    for (const SplitUnit& unit : selected) drawOriginalRow(indexOf(unit));
    drawCheckTotals();
    drawTabs();
    drawCheck();
}

// The selection is left alone, so units picked beforehand can still be placed. drawCheck also
// brings the panel back when there was no check before.
void SplitDishContent::addNewCheck()
{
    m_board.addNewCheck();
    drawCheckTotals();
    drawTabs();
    drawCheck();
}

// Switching checks alters no share, so the totals already in m_totals are reused.
void SplitDishContent::selectCheck(int index)
{
    if (index == m_board.currentCheckIndex()) return;
    m_board.setCurrentCheckIndex(index);
    for (int i = 0; i < m_tabs.size(); ++i) setLookState(m_tabs[i], i == index ? "selected" : "");
    drawCheck();
}

void SplitDishContent::retranslate()
{
    m_originalTitle->setText(text(QStringLiteral("originalOrder")));
    m_delete->setText(text(QStringLiteral("delete")));
}

// Only checks that the items may be split and schedules the request; what is sent is gathered
// later, in requestSplit.
void SplitDishContent::onSplit()
{
    if (!itemsSent(false)) return;
    splitLater();
}

QCoro::Task<std::optional<bool>> SplitDishContent::requestSplit()
{
    // The checks as they are when the debounce ends.
    const QList<QList<SplitItemRequest>> checks = m_board.requests();
    // When no check holds a unit there is nothing to ask for: a message is shown, and the empty
    // optional tells this case apart from a request that ran and returned true or false.
    if (checks.isEmpty()) {
        overlays().showMessage(kNothingAssigned, ToastPosition::Center);
        co_return std::nullopt;
    }
    // Both the request and the checks are locals of the coroutine, so they stay alive until the
    // awaited call has finished.
    auto request = container().notifier(takingOrderProvider)->splitByItem(checks);
    const bool done = co_await guarded(request);
    co_return done;
}
