/*
 * Builds one page per option step for a single order line and places the pages side by side on a
 * strip that moveTo() slides. Taps on tiles send requests through service notifiers and never
 * change the tiles directly. The selected-lines provider then calls refresh(), which stores the
 * first line in m_line and redraws the tiles from it. The main button runs next(), which tests the
 * minimums against m_line, moves on, and on the last step checks the held order before closing.
 * The step index ties m_steps, m_pages, m_cells, m_cellIds and m_headings together, so these lists
 * must stay the same length and order.
 */
#include "ui/general/portrait_kiosk/pages/options_page/option_view.h"

#include <algorithm>
#include <climits>

#include <QGridLayout>
#include <QLabel>
#include <QPropertyAnimation>
#include <QScrollArea>
#include <QVBoxLayout>

#include "models/general/menu/item_name_util.h"
#include "models/general/menu/variant_group.h"
#include "platform/run_for.h"
#include "providers/selected_order_items.h"
#include "providers/shared_state_providers.h"
#include "services/kiosk/kiosk_checkout.h"
#include "services/orvo/item_option_services.h"
#include "services/orvo/order_service.h"
#include "services/orvo/store_snapshot_provider.h"
#include "ui/general/portrait_kiosk/widgets/kiosk_combo_section.h"
#include "ui/general/portrait_kiosk/widgets/kiosk_option_tile.h"
#include "ui/kit/guarded.h"
#include "ui/kit/palette.h"
#include "ui/kit/scale.h"
#include "ui/shared_widgets/buttons.h"
#include "ui/shared_widgets/status_alerts.h"
#include "ui/shell/overlay_host.h"
#include "utils/math_utils.h"
#include "utils/translator.h"

using kioskoptions::StepKind;

namespace {

constexpr double kDesignWidth = 1080;
constexpr double kDesignHeight = 1920;
// The width sum in layOutStrip() also counts on four tiles: it subtracts three gaps, one fewer
// than this number. Change both together.
constexpr int kTilesPerRow = 4;

QString kioskText(const char* key)
{
    return Translator::tr(QString::fromLatin1(key));
}

// The area takes ownership of body. Because the widget is resizable, body follows the area's
// width, and both scroll bars stay hidden, so they take no width from the tiles.
QScrollArea* scrolling(QWidget* parent, QWidget* body)
{
    auto* area = new QScrollArea(parent);
    area->setFrameShape(QFrame::NoFrame);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setWidgetResizable(true);
    area->setWidget(body);
    return area;
}

// Tiles keep the proportion (design width - 10) / (design height - 300).
int tileHeightFor(int width)
{
    // A tile 240 wide gets 240 * 1620 / 1070 = 363.4, rounded to 363.
    return qRound(width * (kDesignHeight - 300) / (kDesignWidth - 10));
}

}  // namespace

OptionView::OptionView(const PageContext& context, MenuMenuItem row, kioskoptions::OptionSubjects subjects,
                       bool isEditing, std::function<void()> close, QWidget* parent)
    : QWidget(parent),
      m_context(context),
      m_row(std::move(row)),
      m_subjects(std::move(subjects)),
      m_isEditing(isEditing),
      m_close(std::move(close))
{
    setObjectName(QStringLiteral("OptionView"));
    // Works from the members, because the row and subjects parameters have already been moved
    // from.
    m_steps = kioskoptions::steps(m_row, m_subjects);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // The steps side by side on a strip that slides; it cannot be swiped.
    m_viewport = new QWidget(this);
    m_viewport->setObjectName(QStringLiteral("OptionViewSteps"));
    // The layout can give the viewport a new size at another moment than this widget's own resize,
    // so eventFilter() listens for the viewport's resize as well.
    m_viewport->installEventFilter(this);
    // The strip has no layout. layOutStrip() sets its geometry and the pages' by hand, which
    // leaves its position free for the animation.
    m_strip = new QWidget(m_viewport);
    for (int i = 0; i < m_steps.size(); ++i) {
        // The empty entries must exist before makeStep(i) runs, since the step builders write to
        // m_cells[i], m_cellIds[i] and m_headings[i] by index.
        m_cells << QList<KioskOptionCell*>{};
        m_cellIds << QList<int>{};
        m_headings << nullptr;
        QWidget* page = makeStep(i);
        // Pages are built without a parent; from here the strip owns them.
        page->setParent(m_strip);
        m_pages << page;
    }
    m_slide = new QPropertyAnimation(m_strip, "pos", this);
    m_slide->setDuration(kSlideMs);
    m_slide->setEasingCurve(QEasingCurve::InQuad);
    column->addWidget(m_viewport, 1);

    auto* footer = new QHBoxLayout;
    footer->setContentsMargins(qRound(kit::wf(20)), qRound(kit::hf(14)), qRound(kit::wf(20)), qRound(kit::hf(20)));
    footer->setSpacing(qRound(kit::wf(20)));
    ButtonOptions back;
    back.width = qRound(kit::wf(350));
    back.height = qRound(kit::hf(120));
    back.fontSize = 36;
    back.color = kit::white;
    back.borderColor = kit::grey500;
    back.textColor = kit::black87;
    m_back = new Button(back, this);
    m_back->setObjectName(QStringLiteral("OptionViewBack"));
    ButtonOptions main;
    main.height = back.height;
    main.fontSize = 36;
    main.fontWeight = QFont::Bold;
    // The main button keeps this one action on every step and only its label changes. The back
    // button gets its action later, from refresh() and moveTo().
    main.action = [this] { _nextOrSkipClick(); };
    m_main = new Button(main, this);
    m_main->setObjectName(QStringLiteral("OptionViewMain"));
    footer->addWidget(m_back);
    footer->addWidget(m_main, 1);
    column->addLayout(footer);

    // Needs both buttons and all headings in place, because the headings were created with empty
    // texts and the buttons without labels.
    retranslate();
    // The value returned by watch() fills the tiles the first time, and the callback does so for
    // later changes. This comes last because refresh() reaches into the cells and the back button.
    refresh(context.container->watch(selectedOrderDetailsProvider, this,
                                     std::function<void(const QList<OrderDetail>&)>(
                                         [this](const QList<OrderDetail>& selected) { refresh(selected); })));
}

// A step that is neither combo nor variant is taken as a modifier step, so its modifierGroup must
// be a valid index into m_subjects.modifierGroups.
QWidget* OptionView::makeStep(int index)
{
    const auto& step = m_steps[index];
    if (step.kind == StepKind::Combo) return makeComboStep();
    if (step.kind == StepKind::Variant) return makeVariantStep(index);
    return makeModifierStep(index, m_subjects.modifierGroups[step.modifierGroup]);
}

// Adds no heading and no cells for its index: the heading stays null and the cell list empty, so
// retranslate() and refresh() pass over this step. The trailing stretch keeps the sections at the
// top.
QWidget* OptionView::makeComboStep()
{
    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("OptionViewComboStep"));
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(qRound(kit::wf(30)), qRound(kit::hf(20)), qRound(kit::wf(30)), 0);
    for (const auto& section : m_subjects.comboSections)
        column->addWidget(new ComboSectionWidget(m_context, section, body));
    column->addStretch(1);
    return scrolling(nullptr, body);
}

// Shows the first variant group only, so a variant step requires variantGroups not to be empty.
// The heading is always marked as required.
QWidget* OptionView::makeVariantStep(int index)
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("OptionViewVariantStep"));
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(qRound(kit::wf(30)), qRound(kit::hf(20)), qRound(kit::wf(30)), 0);
    m_headings[index] = kioskOptionHeading(page, QStringLiteral("OptionViewHeading"), {}, {}, true);
    column->addWidget(m_headings[index]);
    auto* body = new QWidget;
    auto* grid = new QGridLayout(body);
    // The tiles' width counts only the page's margins and the gaps: the grid adds none of its own.
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(qRound(kit::rf(20)));
    const auto store = m_context.container->read(storeSnapshotProvider);
    const int language = m_context.container->read(languageCodeProvider);
    const auto shown = kioskoptions::shownVariants(m_row, *m_subjects.variantGroups.first());
    for (int i = 0; i < shown.size(); ++i) {
        const int id = shown[i]->id;
        const auto price = kioskoptions::activeVariantPrice(m_row, id);
        // Without a store snapshot the tile has no name, and a variant without an active price
        // shows the formatted zero.
        auto* tile = new KioskOptionTile(store ? ItemNameUtil::getVariantName(*store, id, language) : QString(),
                                         MathUtils::currencyFormat(price.value_or(0)));
        tile->setObjectName(QStringLiteral("OptionViewVariant-%1").arg(id));
        connect(tile, &QAbstractButton::clicked, this, [this, id] {
            // _variantClick
            runFor(m_context.container, m_context.container->notifier(variantServiceProvider)->setVariant(id));
            // Moves on without waiting for the request; the filled look follows when refresh()
            // receives the changed line. On the last step the page stays, and the order check is
            // left to the main button.
            if (m_currentPage + 1 < pageCount()) moveTo(m_currentPage + 1);
        });
        auto* cell = new KioskOptionCell(tile, {}, {}, body);
        grid->addWidget(cell, i / kTilesPerRow, i % kTilesPerRow, Qt::AlignTop);
        // Cell and id are appended as a pair, so the same position in both lists means the same
        // tile. refresh() depends on this.
        m_cells[index] << cell;
        m_cellIds[index] << id;
    }
    // Gives the spare height to the first row below the tiles. Five tiles give (5 + 3) / 4 = 2:
    // rows 0 and 1 are filled and row 2 stretches.
    grid->setRowStretch(int(shown.size() + kTilesPerRow - 1) / kTilesPerRow, 1);
    grid->setColumnStretch(kTilesPerRow, 1);  // a short row starts at the left
    column->addWidget(scrolling(page, body), 1);
    return page;
}

// The group's type decides how its tiles behave, while the heading's required state comes from
// minSelections being at least 1. Tiles are laid out and recorded as in makeVariantStep().
QWidget* OptionView::makeModifierStep(int index, const ModifierGroup& group)
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("OptionViewModifierStep-%1").arg(group.id));
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(qRound(kit::wf(30)), qRound(kit::hf(20)), qRound(kit::wf(30)), 0);
    m_headings[index] = kioskOptionHeading(page, QStringLiteral("OptionViewHeading"), {}, {}, group.minSelections >= 1);
    column->addWidget(m_headings[index]);
    auto* body = new QWidget;
    auto* grid = new QGridLayout(body);
    // The tiles' width counts only the page's margins and the gaps: the grid adds none of its own.
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(qRound(kit::rf(20)));
    const auto store = m_context.container->read(storeSnapshotProvider);
    const int language = m_context.container->read(languageCodeProvider);
    QList<ModifierItem> options = group.modifierItems;
    // Items without an order index go last, and the stable sort keeps equal ones in their given
    // order: indexes 2, none, 1, none become 1, 2, none, none. The sort works on a copy, so
    // m_subjects keeps its order.
    std::stable_sort(options.begin(), options.end(), [](const ModifierItem& a, const ModifierItem& b) {
        return a.orderIndex.value_or(INT_MAX) < b.orderIndex.value_or(INT_MAX);
    });
    // Type "0" shows a price only above zero, and a tap may also move to the next step. Type "1"
    // shows its price even at zero, and a tap leaves the page where it is. A tile of another type
    // gets no name, no price and no click handler.
    const bool request = group.type == QLatin1String("0");
    const bool option = group.type == QLatin1String("1");
    for (int i = 0; i < options.size(); ++i) {
        const int id = options[i].id;
        const double price = options[i].price.value_or(0);
        const QString name = store ? ItemNameUtil::getModifierName(*store, id, language) : QString();
        QString priceText;
        if (option) priceText = MathUtils::currencyFormat(price);
        if (request && price > 0) priceText = MathUtils::currencyFormat(price);
        auto* tile = new KioskOptionTile(request || option ? name : QString(), priceText);
        tile->setObjectName(QStringLiteral("OptionViewModifier-%1").arg(id));
        // Names of up to 15 characters get size 40, longer ones 26.
        if (request) tile->setNameSize(name.size() < 16 ? 40 : 26);
        std::function<void()> minus;
        std::function<void()> plus;
        if (option) {
            connect(tile, &QAbstractButton::clicked, this, [this, id] {
                runFor(m_context.container, m_context.container->notifier(modifierServiceProvider)->setModifier(id));
            });
            // Only these groups get minus and plus handlers. Otherwise both functions stay empty,
            // and layOutStrip() gives extra height just to cells that have a minus control.
            if (group.allowSameOption == true) {
                minus = [this, id] {
                    runFor(m_context.container, m_context.container->notifier(modifierServiceProvider)
                                                    ->modifyModifierQty(id, QStringLiteral("minus")));
                };
                plus = [this, id] {
                    runFor(m_context.container, m_context.container->notifier(modifierServiceProvider)
                                                    ->modifyModifierQty(id, QStringLiteral("add")));
                };
            }
        } else if (request) {
            // Runs with this view as runFor's first argument, since requestItemClick() goes on
            // using the view's members after its wait. The plain requests above pass the container
            // instead.
            connect(tile, &QAbstractButton::clicked, this, [this, id] {
                runFor(this, requestItemClick(id), {}, {}, {.what = QStringLiteral("kiosk request")});
            });
        }
        auto* cell = new KioskOptionCell(tile, minus, plus, body);
        grid->addWidget(cell, i / kTilesPerRow, i % kTilesPerRow, Qt::AlignTop);
        m_cells[index] << cell;
        m_cellIds[index] << id;
    }
    grid->setRowStretch(int(options.size() + kTilesPerRow - 1) / kTilesPerRow, 1);
    grid->setColumnStretch(kTilesPerRow, 1);  // a short row starts at the left
    column->addWidget(scrolling(page, body), 1);
    return page;
}

// Sets the headings and both button labels. The title and marker labels are found by object name,
// so these names must match the ones kioskOptionHeading() gives them, or the lookup returns null.
void OptionView::retranslate()
{
    const auto store = m_context.container->read(storeSnapshotProvider);
    const int language = m_context.container->read(languageCodeProvider);
    const kioskoptions::HeadingTexts texts{kioskText("kiosk.option.select"), kioskText("kiosk.option.upTo")};
    for (int i = 0; i < m_steps.size(); ++i) {
        // Combo steps have no heading here.
        if (!m_headings[i]) continue;
        QString title;
        QString marker;
        if (m_steps[i].kind == StepKind::Variant) {
            title =
                texts.select + ItemNameUtil::languageChange(m_subjects.variantGroups.first()->nameList, language, true);
            marker = kioskText("kiosk.option.required");
        } else {
            const ModifierGroup& group = m_subjects.modifierGroups[m_steps[i].modifierGroup];
            title = kioskoptions::modifierStepHeading(
                group, store ? ItemNameUtil::getModifierGroupName(*store, group.id, language) : QString(), texts);
            marker = Translator::tr(kioskoptions::markerKey(group.minSelections));
        }
        m_headings[i]->findChild<QLabel*>(QStringLiteral("OptionViewHeadingTitle"))->setText(title);
        m_headings[i]->findChild<QLabel*>(QStringLiteral("OptionViewHeadingMarker"))->setText(marker);
    }
    m_back->setLabel(kioskText("back"));
    m_main->setLabel(mainButtonText());
}

QString OptionView::mainButtonText() const
{
    return Translator::tr(kioskoptions::mainButtonKey(m_currentPage, pageCount(), m_isEditing));
}

// Back is off only on the first step while editing. For a newly added line it stays on there,
// because _backClick() then deletes the line and closes.
bool OptionView::backEnabled() const
{
    return !(m_isEditing && m_currentPage == 0);
}

void OptionView::refresh(const QList<OrderDetail>& selected)
{
    // With nothing selected a default line replaces the old one, so no earlier choice stays
    // marked.
    m_line = selected.isEmpty() ? OrderDetail{} : selected.first();
    for (int step = 0; step < m_steps.size(); ++step) {
        const bool variant = m_steps[step].kind == StepKind::Variant;
        const ModifierGroup* group = m_steps[step].kind == StepKind::Modifier
                                         ? &m_subjects.modifierGroups[m_steps[step].modifierGroup]
                                         : nullptr;
        for (int i = 0; i < m_cells[step].size(); ++i) {
            KioskOptionCell* cell = m_cells[step][i];
            const int id = m_cellIds[step][i];
            if (variant) {
                cell->tile()->setLook(m_line.variantID == id ? KioskOptionTile::Look::Filled
                                                             : KioskOptionTile::Look::Plain);
                // The variant is a single id on the line, so the modifier list below does not
                // apply to it.
                continue;
            }
            const bool held = std::any_of(m_line.modifierList.begin(), m_line.modifierList.end(),
                                          [id](const OrderModifierDetail& m) { return m.modifierItemID == id; });
            const int quantity = kioskoptions::modifierQuantity(m_line.modifierList, id);
            if (group && group->type == QLatin1String("0")) {
                cell->tile()->setLook(held ? KioskOptionTile::Look::Filled : KioskOptionTile::Look::Plain);
            } else if (group && group->type == QLatin1String("1")) {
                cell->tile()->setLook(held ? KioskOptionTile::Look::Bordered : KioskOptionTile::Look::Plain);
                // A tile that is not held gets badge 0 and a disabled minus, whatever quantity was
                // computed.
                cell->tile()->setBadge(held ? quantity : 0);
                cell->setMinusEnabled(held && quantity >= 1);
            }
        }
    }
    // When back is not allowed, the button gets an empty action instead. moveTo() repeats this
    // because the answer depends on the current step.
    m_back->setAction(backEnabled() ? std::function<void()>([this] { _backClick(); }) : std::function<void()>{});
}

// Returns null on combo and variant steps, and also when there are no steps at all, as page 0 is
// then out of range. The pointer leads into m_subjects and is not the caller's to delete.
const ModifierGroup* OptionView::currentModifierGroup() const
{
    if (m_currentPage < 0 || m_currentPage >= m_steps.size()) return nullptr;
    const auto& step = m_steps[m_currentPage];
    return step.kind == StepKind::Modifier ? &m_subjects.modifierGroups[step.modifierGroup] : nullptr;
}

void OptionView::toast(const QString& text)
{
    if (m_context.overlays) m_context.overlays->showMessage(text, ToastPosition::Center, kToastMs);
}

QCoro::Task<> OptionView::requestItemClick(int modifierId)
{
    // The task is held in a named local, so it lives in the coroutine's frame for the whole wait.
    auto toggling = m_context.container->notifier(modifierServiceProvider)->setModifier(modifierId);
    const bool applied = co_await guardedBy(this, toggling);
    // If the change was not applied, the guest stays on the step and sees no toast from here.
    if (!applied) co_return;
    const ModifierGroup* group = currentModifierGroup();
    // The test reads m_line, which refresh() fills from the provider, so it counts the line as
    // last delivered and not the tapped tile itself. A group still short of its minimum keeps the
    // guest here.
    if (group && kioskoptions::modifierGroupShort(*group, m_line)) {
        toast(kioskText("kiosk.option.mustSelect")
                  .replace(QStringLiteral("{min}"), QString::number(group->minSelections)));
        co_return;
    }
    if (m_currentPage + 1 < pageCount()) moveTo(m_currentPage + 1);
}

void OptionView::_backClick()
{
    // This method is public and can be called without the button, so it tests the condition
    // itself.
    if (!backEnabled()) return;
    if (m_currentPage == 0) {
        // A line the menu just added goes again; started before the page closes.
        if (!m_isEditing)
            runFor(m_context.container, m_context.container->notifier(orderServiceProvider)->deleteItem());
        m_close();
        return;
    }
    moveTo(m_currentPage - 1);
}

void OptionView::_nextOrSkipClick()
{
    // Drops further taps while the order check is waiting for its answer. m_checking is set only
    // around that wait.
    if (m_checking) return;
    runFor(this, next(), {}, {}, {.what = QStringLiteral("kiosk option next")});
}

QCoro::Task<> OptionView::next()
{
    // Combo minimums are tested on every step, not just the combo one, and only the first unmet
    // section is named in the toast.
    const auto unmet = kioskoptions::unmetComboSections(m_subjects.comboSections, m_line);
    if (!unmet.isEmpty()) {
        toast(kioskText("kiosk.option.atLeast")
                  .replace(QStringLiteral("{min}"), QString::number(unmet.first()->minSelections))
                  .replace(QStringLiteral("{name}"), unmet.first()->sectionName.value_or(QString())));
        co_return;
    }
    // Only the group on the current step is tested, so each group is held to its minimum as the
    // guest leaves it by the main button.
    if (const ModifierGroup* group = currentModifierGroup();
        group && kioskoptions::modifierGroupShort(*group, m_line)) {
        toast(kioskText("kiosk.option.mustSelect")
                  .replace(QStringLiteral("{min}"), QString::number(group->minSelections)));
        co_return;
    }
    // With three steps, pages 0 and 1 move on and page 2 runs the check. With no steps the limit
    // is -1, so page 0 goes straight to the check.
    if (m_currentPage >= pageCount() - 1) {
        m_checking = true;
        auto checking = kioskcheckout::checkHeldOrder(*m_context.container);
        const std::optional<OrderInvalidResponse> answer = co_await guardedBy(this, checking);
        m_checking = false;
        // An alert keeps the page open so the guest can still change the line; without one the
        // page closes.
        if (const auto alert = kioskoptions::validityAlert(answer)) {
            FailedAlert::show(m_context, *alert);
            co_return;
        }
        m_close();
        co_return;
    }
    moveTo(m_currentPage + 1);
}

// Pages out of range are ignored. m_currentPage must change first, because the button label and
// backEnabled() read it.
void OptionView::moveTo(int page)
{
    if (page < 0 || page >= pageCount()) return;
    m_currentPage = page;
    // Stopping before reading the position lets a new slide start from wherever an unfinished one
    // left the strip. With a viewport 1080 wide, page 2 ends at x = -2160.
    m_slide->stop();
    m_slide->setStartValue(m_strip->pos());
    m_slide->setEndValue(QPoint(-page * m_viewport->width(), 0));
    m_slide->start();
    m_main->setLabel(mainButtonText());
    m_back->setAction(backEnabled() ? std::function<void()>([this] { _backClick(); }) : std::function<void()>{});
}

void OptionView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layOutStrip();
}

bool OptionView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_viewport && event->type() == QEvent::Resize) layOutStrip();
    // The resize is only observed; the base class's result is passed on, so the viewport still
    // handles the event.
    return QWidget::eventFilter(watched, event);
}

void OptionView::layOutStrip()
{
    const int w = m_viewport->width();
    const int h = m_viewport->height();
    // Puts the strip at the current step without a slide, since the old offset no longer fits a
    // new width. It is at least one page wide, even without steps.
    m_strip->setGeometry(-m_currentPage * w, 0, w * std::max(1, int(m_pages.size())), h);
    for (int i = 0; i < m_pages.size(); ++i) m_pages[i]->setGeometry(i * w, 0, w, h);
    // Takes off the page's two side margins of 30 and the three gaps of 20. At scale 1 and width
    // 1080 this is (1080 - 60 - 60) / 4 = 240.
    const int tileWidth = (w - qRound(kit::wf(60)) - 3 * qRound(kit::rf(20))) / kTilesPerRow;
    for (const auto& step : m_cells)
        for (auto* cell : step) {
            const bool stepper = cell->minus() != nullptr;
            // At scale 1 a 240-wide tile gives a cell 363 high, or 435 with the stepper.
            cell->setFixedSize(tileWidth, tileHeightFor(tileWidth) + (stepper ? qRound(kit::hf(72)) : 0));
        }
}
