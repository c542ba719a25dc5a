/*
 * Draws a store's floor sections as scaled plans with tappable tables, and a row of chips for
 * picking a section. A FloorSectionView derives one scale from the plan's height, places table
 * tiles and decorations with it, and loads the tables' live states when it is first shown. The
 * answer is kept in m_live and handed to the tiles by applyLive(), which matches tables by id; a
 * tile repaints when its state changes. Taps travel upwards, from a tile through tableTapped and
 * from a chip through the callback given to the row.
 */
#include "ui/general/portrait_pos/widgets/floor_plan_tiles.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <utility>

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>

#include "constants/order_constants.h"
#include "models/orvo/data/data.h"
#include "services/orvo/party_service.h"
#include "ui/general/portrait_pos/widgets/handpos_look.h"
#include "ui/kit/guarded.h"
#include "ui/kit/icons.h"
#include "ui/kit/load_state.h"
#include "ui/kit/palette.h"
#include "ui/kit/scale.h"
#include "ui/kit/style.h"
#include "ui/kit/theme.h"
#include "ui/shared_widgets/floor_objects.h"
#include "ui/shell/overlay_host.h"
#include "utils/bounded_text.h"
#include "utils/log_service.h"
#include "utils/translator.h"

using handpos::dpText;
using handpos::px;

namespace handposfloor {

QList<FloorSection> diningSections(const Data* data)
{
    QList<FloorSection> out;
    // No data gives an empty list. A section without a type is kept, since its empty type differs
    // from "bar".
    if (!data) return out;
    for (const FloorSection& s : data->floorSections)
        if (s.floorType.value_or(QString()) != QLatin1String("bar")) out.append(s);
    return out;
}

QString chipLabel(const FloorSection& section, int index)
{
    // The index is used for sections whose name is missing or empty. FloorChipRow counts from 1,
    // so an unnamed second section reads "Floor Plan 2".
    if (section.name && !section.name->isEmpty()) return *section.name;
    return QStringLiteral("Floor Plan ") + QString::number(index);
}

bool isPlainShape(std::optional<int> kind)
{
    return floorobjects::isColourBox(kind);
}

QString imageFor(std::optional<int> kind)
{
    // A plain shape has no picture, so its asset name is empty.
    return isPlainShape(kind) ? QString() : floorobjects::assetName(kind);
}

double scaleFor(const FloorSection& section, double planHeight)
{
    const double height = section.height.value_or(0);
    // A plan 300 high for a section of height 600 gives 0.5. A missing or zero height falls back
    // to 1.0, which avoids dividing by zero.
    return height > 0 ? planHeight / height : 1.0;
}

QString statusOf(const FloorSectionTable& table, const QList<FloorSectionTable>& live)
{
    // Without this test a table lacking an id would match a live table that lacks one too, as two
    // missing ids compare equal.
    if (!table.id) return {};
    for (const FloorSectionTable& t : live)
        if (t.id == table.id) return t.tableStatus.value_or(QString());
    return {};
}

}  // namespace handposfloor

namespace {

QPixmap planImage(const QString& asset, QSize size)
{
    return floorobjects::image(asset, size);
}

// The scaled box of a placed object; empty when its place or size is missing.
QRect placed(std::optional<double> x, std::optional<double> y, std::optional<double> width,
             std::optional<double> height, double scale)
{
    if (!x || !y || !width || !height || *width <= 0 || *height <= 0) return {};
    // Position and size take the same factor: x 100, y 40, width 60 and height 30 at a scale of
    // 0.5 become 50, 20, 30 and 15.
    return QRectF(*x * scale, *y * scale, *width * scale, *height * scale).toRect();
}

}  // namespace

// ---- chips ----

HomePageFloorPlanSelection::HomePageFloorPlanSelection(QString label, bool selected, std::function<void()> onTap,
                                                       QWidget* parent)
    : HandposChip(QString(), dpText(14), QFont::Medium, parent), m_label(std::move(label)), m_selected(selected)
{
    // The chip doesn't toggle itself on a click. Whether it is on is held in m_selected, which
    // FloorChipRow::pick() sets.
    setCheckable(false);
    // An empty callback isn't connected, since calling it would throw.
    if (onTap) connect(this, &QAbstractButton::clicked, this, std::move(onTap));
}

void HomePageFloorPlanSelection::setSelected(bool selected)
{
    // Doesn't call the tap callback, so pick() can set the chips without starting another pick.
    m_selected = selected;
    update();
}

QSize HomePageFloorPlanSelection::sizeHint() const
{
    return chipSize(label(), px(14), px(34));
}

void HomePageFloorPlanSelection::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor primary = currentTheme().primary;
    // Moved in by half a pixel so that the one-pixel outline falls on whole pixels and isn't cut
    // off at the widget's edge.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    // Half the height as radius makes the ends full half circles.
    const double radius = box.height() / 2;
    p.setPen(QPen(m_selected ? primary : handpos::withOpacity(kit::grey500, 0.5), 1));
    p.setBrush(m_selected ? handpos::withOpacity(primary, 0.12) : kit::white);
    p.drawRoundedRect(box, radius, radius);
    p.setPen(handpos::withOpacity(kit::black, 0.87));
    p.setFont(font());
    p.drawText(rect(), Qt::AlignCenter, label());
}

// ---- the chip row ----

FloorChipRow::FloorChipRow(const QList<FloorSection>& sections, std::function<void(int)> onPick, QWidget* parent)
    : QWidget(parent), m_onPick(std::move(onPick))
{
    setObjectName(QStringLiteral("FloorChipRow"));
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(px(8), px(8), 0, 0);
    QBoxLayout* row = nullptr;
    QWidget* strip = handpos::listBody(&row, Qt::Horizontal, QMargins(0, 0, px(8), 0), px(8));
    // Runs one past the sections: chip 0 stands for all of them, and chip i belongs to sections[i
    // - 1]. Three sections give four chips, FloorChip-0 to FloorChip-3.
    for (int i = 0; i <= sections.size(); ++i) {
        // The first chip starts without a label because its text is translated; retranslate() sets
        // it.
        const QString label = i == 0 ? QString() : handposfloor::chipLabel(sections[i - 1], i);
        auto* chip = new HomePageFloorPlanSelection(
            label, i == 0, [this, i] { pick(i); }, strip);
        chip->setObjectName(QStringLiteral("FloorChip-%1").arg(i));
        row->insertWidget(row->count() - 1, chip);
        m_chips.append(chip);
    }
    auto* scroll = handpos::scrollArea(this, QStringLiteral("FloorChips"), strip, Qt::Horizontal);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setFixedHeight(px(40));
    outer->addWidget(scroll);
    // The strip's 40 units plus the top margin of 8; both have to change together.
    setFixedHeight(px(40) + px(8));
    retranslate();
}

void FloorChipRow::retranslate()
{
    // Just the first chip is translated. The others show names from the data.
    if (m_chips.isEmpty()) return;
    auto* all = m_chips.first();
    all->setText(Translator::tr(QStringLiteral("handpos.homePage.floorPlan.all")));
}

void FloorChipRow::pick(int index)
{
    m_picked = index;
    // The chips are updated before the callback runs, so the row already shows the new choice if
    // the callback reads or redraws it. The index passed on is the chip's: 0 for all, otherwise
    // the section's position plus one.
    for (int i = 0; i < m_chips.size(); ++i) m_chips[i]->setSelected(i == index);
    if (m_onPick) m_onPick(index);
}

// ---- tables ----

HomePageFloorSectionTable::Look HomePageFloorSectionTable::lookFor(const QString& status)
{
    const std::optional<QColor> colour = floorobjects::statusColour(status);
    // A status without a colour of its own is drawn as available.
    if (!colour) return {handpos::withOpacity(kit::grey500, 0.5), kit::white, handpos::withOpacity(kit::black, 0.87)};
    // One colour serves the whole tile: full strength for border and name, 15 percent opacity for
    // the fill.
    return {*colour, handpos::withOpacity(*colour, 0.15), *colour};
}

HomePageFloorSectionTable::HomePageFloorSectionTable(FloorSectionTable table, double scale, QString status,
                                                     std::function<void(const FloorSectionTable&)> onTap,
                                                     double fontFactor, bool selected, QWidget* parent)
    : QAbstractButton(parent),
      m_table(std::move(table)),
      m_status(std::move(status)),
      m_fontFactor(fontFactor),
      m_selected(selected)
{
    setObjectName(QStringLiteral("HomePageFloorSectionTable-") + m_table.name.value_or(QString()));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
    const QRect box = placed(m_table.x, m_table.y, m_table.width, m_table.height, scale);
    // Room above and to the right for the check mark, which is not clipped.
    const int above = px(7.5);
    const int beyond = px(4.5);
    // The widget is larger than the table, and m_box is the table's own box in widget coordinates.
    // For a box at 50, 20 of 30 by 15, with 8 above and 5 beyond, the widget sits at 50, 12 with
    // 35 by 23, and m_box is at 0, 8 with 30 by 15.
    setGeometry(box.adjusted(0, -above, beyond, 0));
    m_box = QRect(0, above, box.width(), box.height());
    // Tested on the box, not on the widget: the added margins would give even a table without a
    // place some size.
    setVisible(!box.isEmpty());
    QFont f = font();
    f.setPixelSize(std::max(1, handpos::sp(dpText(13.5 * m_fontFactor))));
    f.setWeight(QFont::Medium);
    setFont(f);
    // The callback gets the tile's own copy of the table as it was at construction. The live state
    // is held apart from it, in m_status.
    if (onTap) connect(this, &QAbstractButton::clicked, this, [this, onTap = std::move(onTap)] { onTap(m_table); });
}

void HomePageFloorSectionTable::setStatus(QString status)
{
    // applyLive() calls this on each tile after a load, so an unchanged state must not cause a
    // repaint.
    if (status == m_status) return;
    m_status = std::move(status);
    update();
}

void HomePageFloorSectionTable::setSelected(bool selected)
{
    if (selected == m_selected) return;
    m_selected = selected;
    update();
}

namespace {

// The tile's inner spacing, 10 device pixels: at 5 a table's ring ran through its name.
QRect insetForPicture(const QRect& box)
{
    // The inset is capped at a quarter of the shorter side, so at least half of it is left for the
    // picture. A box of 80 by 24 gets at most 6, which leaves 68 by 12.
    const int pad = std::min(handpos::sp(dpText(10)), std::min(box.width(), box.height()) / 4);
    return box.adjusted(pad, pad, -pad, -pad);
}

}  // namespace

QRect HomePageFloorSectionTable::imageRect() const
{
    return insetForPicture(m_box);
}

void HomePageFloorSectionTable::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const Look look = lookFor(m_status);
    // Drawn from m_box, not rect(), because the widget also holds the margin for the check mark.
    const QRectF box = QRectF(m_box).adjusted(0.5, 0.5, -0.5, -0.5);
    const double radius = px(5);
    p.setPen(QPen(look.border, 1));
    p.setBrush(look.fill);
    p.drawRoundedRect(box, radius, radius);
    const QRect inner = imageRect();
    // The picture is centred in the inset area: one 40 wide in an area 68 wide starts 14 from its
    // left.
    const QPixmap image = planImage(handposfloor::imageFor(m_table.sectionObjectId), inner.size());
    if (!image.isNull())
        p.drawPixmap(inner.x() + (inner.width() - image.width()) / 2, inner.y() + (inner.height() - image.height()) / 2,
                     image);
    p.setPen(look.name);
    p.setFont(font());
    // The name comes after the picture and so lies on top of it, centred in the full box.
    p.drawText(m_box, Qt::AlignCenter, m_table.name.value_or(QString()));
    if (m_selected) {
        const int side = px(15);
        // Uses the margin reserved in the constructor, and its 7.5 and 4.5 must match the values
        // there, or the circle would be clipped. Being 15 high and starting 7.5 above the box, it
        // is centred on the box's top edge.
        const QRectF mark(m_box.right() + px(4.5) - side, m_box.top() - px(7.5), side, side);
        p.setPen(Qt::NoPen);
        p.setBrush(currentTheme().primary);
        p.drawEllipse(mark);
        const int check = px(13);
        p.drawPixmap(QPointF(mark.center().x() - check / 2.0, mark.center().y() - check / 2.0),
                     icons::tinted(QStringLiteral("icons/check.svg"), check, kit::white));
    }
}

// ---- decorations ----

HomePageFloorSectionDecoration::HomePageFloorSectionDecoration(FloorSectionDecoration decoration, double scale,
                                                               QWidget* parent)
    : QWidget(parent), m_decoration(std::move(decoration))
{
    // Decorations lie above the tables, so they have to let taps through to a table underneath.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    const QRect box = placed(m_decoration.x, m_decoration.y, m_decoration.width, m_decoration.height, scale);
    setGeometry(box);
    setVisible(!box.isEmpty());
}

void HomePageFloorSectionDecoration::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (handposfloor::isPlainShape(m_decoration.sectionObjectId)) {
        const std::optional<QColor> fill = handpos::hexColour(m_decoration.color.value_or(QString()));
        p.setPen(Qt::NoPen);
        // A colour that is missing or can't be read falls back to grey.
        p.setBrush(fill.value_or(kit::grey300));
        p.drawRoundedRect(rect(), px(5), px(5));
        return;
    }
    // The same inset as for tables, so pictures of both kinds keep the same distance from their
    // boxes.
    const QRect inner = insetForPicture(rect());
    const QPixmap image = planImage(handposfloor::imageFor(m_decoration.sectionObjectId), inner.size());
    if (!image.isNull())
        p.drawPixmap(inner.x() + (inner.width() - image.width()) / 2, inner.y() + (inner.height() - image.height()) / 2,
                     image);
}

// ---- a section ----

FloorSectionView::FloorSectionView(PageContext context, FloorSection section, FloorSectionLook look, QWidget* parent)
    : QWidget(parent), m_context(context), m_section(std::move(section)), m_look(look)
{
    // Reads m_section, since the parameter has been moved from.
    setObjectName(QStringLiteral("FloorSection-") + m_section.id.value_or(QString()));
    const double screenHeight = kit::screenSize().height();
    // A share of the screen's height less 40 units, and at least 1. With a share of 0.5, a screen
    // 1000 high and px(40) equal to 40, the plan is 460 high.
    const int planHeight = std::max(1, qRound(m_look.planShare * screenHeight) - px(40));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(px(8), px(8), 0, 0);
    column->setSpacing(0);
    auto* name = handpos::label(this, QStringLiteral("FloorSectionName"), dpText(15), QFont::Medium);
    name->setText(m_section.name.value_or(QString()));
    column->addWidget(name);
    column->addSpacing(px(16));
    m_scroll = new QScrollArea(this);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The plan must keep the size given by resize(). If it were resizable, the scroll area would
    // stretch it to the viewport and the scale would no longer fit.
    m_scroll->setWidgetResizable(false);
    m_scroll->setFixedHeight(planHeight);
    setKind(m_scroll, "transparent");
    setKind(m_scroll->viewport(), "transparent");
    m_plan = new QWidget;
    setKind(m_plan, "transparent");
    // The plan's height sets the scale and a wide section scrolls sideways: squeezed into the
    // screen's width, a table's picture ran through its name.
    m_scale = handposfloor::scaleFor(m_section, planHeight);
    // A section 900 wide and 600 high in a plan 300 high has a scale of 0.5, so its plan is 450
    // wide plus 8 units.
    m_plan->resize(std::max(1, qRound(m_section.width.value_or(0) * m_scale) + px(8)), planHeight);
    // The scroll area takes ownership, which is why the plan is created without a parent.
    m_scroll->setWidget(m_plan);
    // The tables' states are the section's data: their load shows over the plan.
    m_load = handpos::loadState(m_scroll, this, QStringLiteral("FloorSectionLoad"));
    // A retry runs the same load as showEvent() but without callbacks, so firstLoaded isn't
    // emitted again.
    m_load->setRetry([this] {
        runFor(this, [this] { return loadTablesOrders(); }, {}, {}, {.what = QStringLiteral("floor section tables")});
    });
    // The plan's own height, failed or not: the sections below stay where they are.
    m_load->setFixedHeight(planHeight);
    column->addWidget(m_load);
    // The larger of the section's share of the screen and what its content needs: the plan, the
    // top margin of 8, the gap of 16 and the name.
    setMinimumHeight(
        std::max(qRound(m_look.boxShare * screenHeight), planHeight + px(8) + px(16) + name->sizeHint().height()));
    // Comes last because the tiles need m_plan as their parent and m_scale for their places.
    buildPlan();
}

void FloorSectionView::buildPlan()
{
    const double scale = m_scale;
    // The room above the tiles for their check marks.
    const int top = px(7.5);
    for (const auto& table : m_section.tableList) {
        // Entries of the table list may be null and are skipped.
        if (!table) continue;
        auto* tile = new HomePageFloorSectionTable(
            *table, scale, QString(), [this](const FloorSectionTable& t) { emit tableTapped(t); }, m_look.fontFactor,
            false, m_plan);
        // A tile begins a check mark's height above its table, so a table at the plan's top would
        // start at a negative y. The shift brings that tile to 0.
        tile->move(tile->pos() + QPoint(0, top));
        m_tiles.append(tile);
    }
    // Decorations above the tables.
    for (const auto& decoration : m_section.decorationList) {
        auto* tile = new HomePageFloorSectionDecoration(decoration, scale, m_plan);
        // Decorations have no such margin but need the same shift, or they would be out of line
        // with the tables.
        tile->move(tile->pos() + QPoint(0, top));
        tile->raise();
    }
}

void FloorSectionView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A widget can be shown many times, but this load starts once. A section that isn't shown asks
    // the server for nothing.
    if (m_loadStarted) return;
    m_loadStarted = true;
    // firstLoaded means that the first load has ended, not that it succeeded. loadTablesOrders()
    // catches standard exceptions and returns normally, so such a failure arrives at the first
    // callback; the second handles what still gets out.
    runFor(
        this, [this] { return loadTablesOrders(); },
        [this](const QList<FloorSectionTable>&) {
            m_loaded = true;
            emit firstLoaded();
        },
        [this](const RunFailure&) {
            m_loaded = true;
            emit firstLoaded();
        },
        {.what = QStringLiteral("floor section tables")});
}

QCoro::Task<QList<FloorSectionTable>> FloorSectionView::loadTablesOrders()
{
    // The number from begin() is handed back to finish() or fail(), which ties the outcome to this
    // load when a retry has begun another.
    const int load = m_load->begin();
    try {
        auto loading = FloorPlanService::getFloorOrdersById(m_section.id.value_or(QString()));
        QList<FloorSectionTable> live = co_await guardedBy(this, loading);
        // Replaced after a successful answer, so a failed load keeps the states of the one before
        // and returns those.
        m_live = std::move(live);
        applyLive();
        m_load->finish(false, load);
    } catch (const std::exception& e) {
        // Said over the plan, with Retry; the text of the failure goes to the log.
        LogService::info(QStringLiteral("floor section tables: ") + exceptionText(e));
        m_load->fail(std::current_exception(), load);
    }
    // As const: QCoro's return_value for a plain lvalue moves from it.
    co_return std::as_const(m_live);
}

void FloorSectionView::applyLive()
{
    // A table that the new answer doesn't list gets an empty status, so an old one doesn't linger.
    for (HomePageFloorSectionTable* tile : m_tiles) tile->setStatus(handposfloor::statusOf(tile->table(), m_live));
}

void FloorSectionView::setSelectedTable(const std::optional<QString>& tableId)
{
    m_selected = tableId;
    // The first test matters for tables without an id: with nothing selected, their missing id
    // would equal the missing selection and they would be marked.
    for (HomePageFloorSectionTable* tile : m_tiles) tile->setSelected(tableId && tile->table().id == tableId);
}
