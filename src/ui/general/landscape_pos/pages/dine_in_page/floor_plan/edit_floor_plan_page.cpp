/*
 * Turns presses on table tiles into changes of the shared section object, and draws the grid, the
 * tiles and the pop-up around it. A tile takes its place from its table's fields, so a drag writes
 * those fields first and then calls follow(). A tap opens the pop-up, whose buttons call back into
 * the page; these actions change the section and then call redraw(), which replaces the tiles.
 * Tiles are therefore short-lived, while the tables, held by shared pointers, outlast them.
 */
#include "ui/general/landscape_pos/pages/dine_in_page/floor_plan/edit_floor_plan_page.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <utility>

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QSet>
#include <QUuid>
#include <QVBoxLayout>

#include "models/orvo/data/data.h"
#include "models/orvo/store_snapshot.h"
#include "platform/run_for.h"
#include "providers/shared_state_providers.h"
#include "services/orvo/store_snapshot_provider.h"
#include "ui/general/landscape_pos/widgets/dialogs/enter_name.h"
#include "ui/general/landscape_pos/widgets/dialogs/table_types_view.h"
#include "ui/general/landscape_pos/widgets/floor_table.h"
#include "ui/kit/guarded.h"
#include "ui/kit/icons.h"
#include "ui/kit/palette.h"
#include "ui/kit/scale.h"
#include "ui/kit/style.h"
#include "ui/kit/theme.h"
#include "ui/shared_widgets/buttons.h"
#include "ui/shared_widgets/floor_objects.h"
#include "ui/shared_widgets/status_alerts.h"
#include "ui/shell/overlay_of.h"
#include "utils/translator.h"

namespace {

constexpr int kHandleGlyph = 62205;
constexpr int kDeleteGlyph = 62150;
// Manhattan distance from the press: a shift of (2, 1) sums to 3 and stays a tap, (2, 2) sums to 4
// and starts a move.
constexpr int kTapSlop = 4;  // pixels

// A missing status counts as not available, so such a table gets only the flip and duplicate
// buttons.
bool isAvailable(const FloorSectionTable& t)
{
    return t.tableStatus.value_or(QString()) == QLatin1String("available");
}

// The pop-up of one table: flip and duplicate always; name, type and delete for a free table.
class EditTablePopover : public OverlayOf<void> {
public:
    EditTablePopover(const PageContext& context, EditFloorPlanPage* editor, std::shared_ptr<FloorSectionTable> table,
                     QRect anchor)
        : OverlayOf(context), m_editor(editor), m_table(std::move(table))
    {
        setObjectName(QStringLiteral("EditTablePopover"));
        setPlacement(Placement::Anchored);
        setAnchor(anchor);
        setDismissible(true);
        setBarrierColor(kit::transparent);
        setFixedWidth(300);
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(10, 10, 10, 10);
        column->setSpacing(10);
        auto* pair = new QHBoxLayout;
        pair->setSpacing(10);
        pair->addWidget(whiteButton(QStringLiteral("EditTableFlipButton"), text(QStringLiteral("editFloor.flip")),
                                    [this] {
                                        if (m_editor) m_editor->_flipTable(m_table);
                                    }),
                        1);
        pair->addWidget(
            whiteButton(QStringLiteral("EditTableDuplicateButton"), text(QStringLiteral("editFloor.duplicate")),
                        [this] {
                            if (m_editor) m_editor->_duplicateTable(m_table);
                            finish();
                        }),
            1);
        column->addLayout(pair);
        // For a table that is not free the constructor ends here: m_name and m_type stay null and
        // no signal is connected.
        if (!isAvailable(*m_table)) return;
        m_name = rowButton(QStringLiteral("EditTableNameButton"), text(QStringLiteral("editFloor.tableName")), [this] {
            if (m_editor) runFor(m_editor.data(), m_editor->_enterTableName(m_table));
        });
        column->addWidget(m_name);
        m_type = rowButton(QStringLiteral("EditTableTypeButton"), text(QStringLiteral("editFloor.tableType")), [this] {
            if (m_editor) runFor(m_editor.data(), m_editor->_selectTableType(m_table));
        });
        column->addWidget(m_type);
        ButtonOptions del;
        del.height = 50;
        del.child = glyph(kDeleteGlyph, kit::white);
        del.color = kit::red;
        del.borderless = true;
        del.action = [this] {
            if (m_editor) m_editor->_deleteTable(m_table);
            finish();
        };
        auto* remove = new Button(del, this);
        remove->setObjectName(QStringLiteral("EditTableDeleteButton"));
        column->addWidget(remove);
        // The page writes the table before it emits, so refresh() can read the new value from
        // m_table and ignore the signal's argument.
        connect(editor, &EditFloorPlanPage::nameChanged, this, [this] { refresh(); });
        connect(editor, &EditFloorPlanPage::typeChanged, this, [this] { refresh(); });
        refresh();
    }

    QSize sizeHint() const override { return sizeForWidth(300); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(kit::grey200);
        p.drawRoundedRect(rect(), 8, 8);
    }

private:
    QLabel* glyph(int codePoint, const QColor& colour)
    {
        auto* label = new QLabel;
        label->setAlignment(Qt::AlignCenter);
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        label->setPixmap(icons::korGlyph(codePoint, std::max(1, qRound(kit::spf(20))), colour));
        return label;
    }
    Button* whiteButton(const QString& name, const QString& label, std::function<void()> action)
    {
        ButtonOptions o;
        o.height = 50;
        o.label = label;
        o.fontSize = 16;
        o.textColor = currentTheme().textSelection;
        o.color = kit::white;
        o.borderless = true;
        o.action = std::move(action);
        auto* b = new Button(o, this);
        b->setObjectName(name);
        return b;
    }
    // Builds a row with a bold title on the left and a value on the right. The value label is
    // named after the button plus "Value", and refresh() finds it by that name, so both spellings
    // must stay in step.
    Button* rowButton(const QString& name, const QString& title, std::function<void()> action)
    {
        auto* content = new QWidget;
        content->setAttribute(Qt::WA_TransparentForMouseEvents);
        auto* row = new QHBoxLayout(content);
        row->setContentsMargins(10, 0, 10, 0);
        auto* left = new QLabel(title, content);
        left->setTextFormat(Qt::PlainText);
        setTextSize(left, 15, QFont::Bold);
        auto* right = new QLabel(content);
        right->setObjectName(name + QStringLiteral("Value"));
        right->setTextFormat(Qt::PlainText);
        setTextSize(right, 15);
        row->addWidget(left);
        row->addStretch();
        row->addWidget(right);
        ButtonOptions o;
        o.height = 50;
        o.child = content;
        o.color = kit::white;
        o.borderless = true;
        o.action = std::move(action);
        auto* b = new Button(o, this);
        b->setObjectName(name);
        return b;
    }
    void refresh()
    {
        if (auto* v = m_name ? m_name->findChild<QLabel*>(QStringLiteral("EditTableNameButtonValue")) : nullptr)
            v->setText(m_table->name.value_or(QString()));
        if (auto* v = m_type ? m_type->findChild<QLabel*>(QStringLiteral("EditTableTypeButtonValue")) : nullptr)
            v->setText(m_table->tableTypeId ? FloorSectionTable::getTypeName(storeLookups(), *m_table->tableTypeId)
                                            : QString());
    }

    // Clears itself when the page is destroyed, which is why each action tests it before calling.
    QPointer<EditFloorPlanPage> m_editor;
    std::shared_ptr<FloorSectionTable> m_table;
    Button* m_name = nullptr;
    Button* m_type = nullptr;
};

}  // namespace

// ---- an editable table ----

EditableFloorTable::EditableFloorTable(EditFloorPlanPage* editor, std::shared_ptr<FloorSectionTable> table,
                                       FloorPlanSetting setting, QWidget* parent)
    : QWidget(parent), m_editor(editor), m_table(std::move(table)), m_setting(setting)
{
    setObjectName(objectNameFor(m_table->name.value_or(QString())));
    QFont f;
    // A pixel size, not a point size: paintEvent takes font().pixelSize() as the line height, and
    // that is -1 for a font set in points.
    f.setPixelSize(std::max(1, qRound(kit::spf(10))));
    f.setWeight(QFont::DemiBold);
    setFont(f);
    follow();
}

// The table's fields are in section units and drawnRect turns them into editor pixels. It has to
// be called after a change of x, y, width or height, since nothing watches the fields.
void EditableFloorTable::follow()
{
    const double scale = m_editor->floorScale();
    const QRectF r = floorplan::drawnRect(m_table->x, m_table->y, m_table->width, m_table->height, scale);
    setGeometry(r.toRect());
    update();
}

QRect EditableFloorTable::handleRect() const
{
    const int side = kit::w(40);
    // Flush with the right edge and 2 pixels above the bottom: a tile of 120 by 100 with a side of
    // 40 has its handle at (80, 58).
    return QRect(width() - side, height() - 2 - side, side, side);
}

void EditableFloorTable::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    QColor fill = kit::grey500;
    fill.setAlpha(153);
    if (!isAvailable(*m_table) && m_table->tableStatus && !m_table->tableStatus->isEmpty())
        fill = FloorTable::fillFor(*m_table).value_or(fill);
    p.setBrush(fill);
    p.drawRoundedRect(rect(), 5, 5);
    paintFloorObject(p, QRectF(rect()).adjusted(5, 5, -5, -5), m_table->sectionObjectId, m_table->rotation);
    p.setPen(FloorTable::blackText(*m_table) ? kit::black : kit::white);
    const QStringList shown = FloorTable::lines(*m_table, m_setting);
    const int lineHeight = font().pixelSize();
    // Centres the block of lines: three lines of 10 pixels in a height of 100 start at (100 - 30)
    // / 2 = 35.
    int y = (height() - lineHeight * int(shown.size())) / 2;
    for (const QString& line : shown) {
        p.drawText(QRect(0, y, width(), lineHeight), Qt::AlignCenter | Qt::TextDontClip, line);
        y += lineHeight;
    }
    const QRect handle = handleRect();
    p.setPen(Qt::NoPen);
    p.setBrush(currentTheme().primaryDark);
    p.drawEllipse(handle);
    const int glyph = std::max(1, qRound(kit::spf(20)));
    p.drawPixmap(handle.center() - QPoint(glyph / 2, glyph / 2), icons::korGlyph(kHandleGlyph, glyph, kit::white));
}

void EditableFloorTable::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) return;
    // Taken in the page's coordinates, because the tile moves under the pointer during the drag
    // and its own coordinates would move with it.
    m_p0 = m_editor->mapFromGlobal(event->globalPosition());
    // The shown place and size on the grid, not the widget's whole pixels.
    const QRectF shown =
        floorplan::drawnRect(m_table->x, m_table->y, m_table->width, m_table->height, m_editor->floorScale());
    m_start = shown.topLeft();
    m_size0 = shown.size();
    m_drag = handleRect().contains(event->position().toPoint()) ? Drag::Resize : Drag::Pending;
    event->accept();
}

void EditableFloorTable::mouseMoveEvent(QMouseEvent* event)
{
    if (m_drag == Drag::None) return;
    // The distance is measured from the press, not from the previous event, so rounding to grid
    // steps does not add up over a long drag.
    const QPointF d = m_editor->mapFromGlobal(event->globalPosition()) - m_p0;
    const double g = m_editor->gridStep();
    const double scale = m_editor->floorScale();
    if (m_drag == Drag::Pending) {
        // A finger's jitter is still a tap.
        if (d.manhattanLength() < kTapSlop) return;
        m_drag = Drag::Move;
    }
    if (m_drag == Drag::Move) {
        const long long dx = floorplan::stepsOf(d.x(), g);
        const long long dy = floorplan::stepsOf(d.y(), g);
        // Pixels back to section units: a start of 50, 2 steps of 10 and a scale of 0.5 give (50 +
        // 20) / 0.5 = 140. Overlaps are allowed while dragging and tested on release.
        m_table->x = (m_start.x() + dx * g) / scale;
        m_table->y = (m_start.y() + dy * g) / scale;
    } else {
        // The lower limit applies to screen pixels, before the division by scale: a width of 50
        // shrunk by 3 steps of 10 would be 20 and is held at 30.
        const double w = std::max(EditFloorPlanPage::kMinSide, m_size0.width() + floorplan::stepsOf(d.x(), g) * g);
        const double h = std::max(EditFloorPlanPage::kMinSide, m_size0.height() + floorplan::stepsOf(d.y(), g) * g);
        m_table->width = w / scale;
        m_table->height = h / scale;
    }
    follow();
}

void EditableFloorTable::mouseReleaseEvent(QMouseEvent* event)
{
    const Drag drag = std::exchange(m_drag, Drag::None);
    if (drag == Drag::Pending) {
        m_editor->_popoverContent(this);
        return;
    }
    if (drag != Drag::Move) return;
    const QPointF d = m_editor->mapFromGlobal(event->globalPosition()) - m_p0;
    const double g = m_editor->gridStep();
    const double scale = m_editor->floorScale();
    const double x = (m_start.x() + floorplan::stepsOf(d.x(), g) * g) / scale;
    const double y = (m_start.y() + floorplan::stepsOf(d.y(), g) * g) / scale;
    const long long gx = floorplan::gridSteps(x, scale);
    const long long gy = floorplan::gridSteps(y, scale);
    if (m_editor->overlapsOther(*m_table, gx, gy)) {
        // Back to the place shown at the press, turned into section units; the table's fields
        // already hold the dragged position and must be overwritten.
        m_table->x = m_start.x() / scale;
        m_table->y = m_start.y() / scale;
    } else {
        m_table->x = x;
        m_table->y = y;
    }
    follow();
}

// ---- the editor ----

EditFloorPlanPage::EditFloorPlanPage(PageContext context, double floorScale, std::shared_ptr<FloorSection> section,
                                     double height, double width, QWidget* parent)
    : QWidget(parent), m_context(context), m_scale(floorScale), m_section(std::move(section))
{
    setObjectName(QStringLiteral("EditFloorPlanPage"));
    resize(qRound(width), qRound(height));
    m_focus = new QWidget(this);
    m_focus->setObjectName(QStringLiteral("EditFloorPlanFocus"));
    m_focus->setFixedSize(15, 15);
    m_focus->setFocusPolicy(Qt::StrongFocus);
    // Read once, so a later change of the setting does not reach an open editor; FloorPlanPage
    // watches it for its own tiles.
    m_setting = m_context.container->read(tableStatusSettingProvider).value_or(FloorPlanSetting{});
    for (const FloorSectionDecoration& decoration : m_section->decorationList)
        new FloorDecoration(decoration, m_scale, this);
    redraw();
    m_focus->setFocus();
}

double EditFloorPlanPage::gridStep() const
{
    return floorplan::gridStep(m_scale);
}

// Replaces the tiles instead of updating them, so callers need only change the section first. A
// tile pointer taken earlier is stale afterwards.
void EditFloorPlanPage::redraw()
{
    for (EditableFloorTable* tile : m_tiles) {
        // Unparenting takes the tile off the page at once, while deleteLater waits for the event
        // loop in case one of its handlers is still running.
        tile->setParent(nullptr);
        tile->deleteLater();
    }
    m_tiles.clear();
    for (const auto& table : m_section->tableList) {
        if (!table) continue;
        auto* tile = new EditableFloorTable(this, table, m_setting, this);
        tile->show();
        m_tiles.append(tile);
    }
}

EditableFloorTable* EditFloorPlanPage::tileFor(const QString& name) const
{
    for (EditableFloorTable* tile : m_tiles)
        if (tile->table()->name.value_or(QString()) == name) return tile;
    return nullptr;
}

void EditFloorPlanPage::paintEvent(QPaintEvent* event)
{
    QPainter p(this);
    const std::optional<QColor> ground = floorobjects::hexColour(m_section->color.value_or(QString()));
    if (ground) p.fillRect(rect(), *ground);
    const double g = gridStep();
    // A step of zero would keep the loops below from ever ending.
    if (g > 0) {
        p.save();
        p.setPen(QPen(currentTheme().primary, 0.5));
        for (double x = 0; x < width(); x += g) p.drawLine(QPointF(x, 0), QPointF(x, height()));
        for (double y = 0; y < height(); y += g) p.drawLine(QPointF(0, y), QPointF(width(), y));
        p.restore();
    }
    paintFloorDecorations(p, this, event->rect());
}

QString EditFloorPlanPage::duplicateName(const FloorSection& section)
{
    QSet<QString> seen;
    for (const auto& t : section.tableList) {
        if (!t) continue;
        const QString name = t->name.value_or(QString());
        // Two unnamed tables also clash. A single space stands for their name, because an empty
        // result means no clash to the caller.
        if (seen.contains(name)) return name.isEmpty() ? QStringLiteral(" ") : name;
        seen.insert(name);
    }
    return {};
}

// Compares whole grid steps on both axes. Two tables 4 steps wide at 0 and 4 give 8 < 8, which is
// false, so they may stand side by side; at 0 and 3 it is 6 < 8, an overlap if the other axis is
// as close.
bool EditFloorPlanPage::overlapsOther(const FloorSectionTable& moved, long long gx, long long gy) const
{
    const long long mw = floorplan::gridSteps(moved.width.value_or(0), m_scale);
    const long long mh = floorplan::gridSteps(moved.height.value_or(0), m_scale);
    for (const auto& other : m_section->tableList) {
        // Skipped by address, so moved must be the section's own object and not a copy.
        if (!other || other.get() == &moved) continue;
        const long long ox = floorplan::gridSteps(other->x.value_or(0), m_scale);
        const long long oy = floorplan::gridSteps(other->y.value_or(0), m_scale);
        const long long ow = floorplan::gridSteps(other->width.value_or(0), m_scale);
        const long long oh = floorplan::gridSteps(other->height.value_or(0), m_scale);
        // |gx g - ox g| < (mw g + ow g) / 2, in whole steps so that equal sides never pass.
        if (2 * std::llabs(gx - ox) < mw + ow && 2 * std::llabs(gy - oy) < mh + oh) return true;
    }
    return false;
}

void EditFloorPlanPage::_flipTable(const std::shared_ptr<FloorSectionTable>& table)
{
    // A quarter turn, so 270 goes back to 0; width and height swap to keep the footprint in line
    // with the drawing.
    table->rotation = (table->rotation.value_or(0) + 90) % 360;
    std::swap(table->width, table->height);
    redraw();
}

void EditFloorPlanPage::_duplicateTable(const std::shared_ptr<FloorSectionTable>& table)
{
    // The round trip through JSON yields a separate object; copying the pointer would make both
    // tiles edit one table.
    auto copy = std::make_shared<FloorSectionTable>(FloorSectionTable::fromJson(table->toJson()));
    // A new id is needed because _deleteTable removes by id and would otherwise take the original
    // too.
    copy->id = QUuid::createUuid().toString(QUuid::Id128);
    // Duplicating T1 twice gives two tables named T1_Dup, which duplicateName() then reports when
    // publishing.
    copy->name = table->name.value_or(QString()) + QStringLiteral("_Dup");
    copy->x = table->x.value_or(0) + 20;
    copy->y = table->y.value_or(0) + 20;
    copy->tableStatus = QStringLiteral("available");
    m_section->tableList.append(copy);
    redraw();
}

// The pointer is taken by value so that the table lives across the wait for the dialog, even if it
// is deleted from the section meanwhile. No answer, an empty one or the old name changes nothing.
QCoro::Task<> EditFloorPlanPage::_enterTableName(std::shared_ptr<FloorSectionTable> table)
{
    auto* dialog = new EnterName(m_context, QStringLiteral("editFloor.enterName"), table->name);
    auto asking = dialog->ask();
    const std::optional<QString> typed = co_await guardedBy(this, asking);
    m_focus->setFocus();
    if (!typed || typed->isEmpty() || *typed == table->name.value_or(QString())) co_return;
    for (const auto& t : m_section->tableList) {
        if (t && t->name.value_or(QString()) == *typed) {
            FailedAlert::show(m_context, QStringLiteral("Duplicate the name of the table"));
            co_return;
        }
    }
    // The order matters: redraw() builds tiles from the new name, and the pop-up, told by
    // nameChanged, reads it from the table.
    table->name = *typed;
    redraw();
    emit nameChanged(*typed);
}

// The dialog returns a name, which is then looked up for its id. The table changes only if exactly
// one type bears that name: with two types called Booth, matches is 2 and nothing happens.
QCoro::Task<> EditFloorPlanPage::_selectTableType(std::shared_ptr<FloorSectionTable> table)
{
    const auto data = storeDataOf(*m_context.container);
    QStringList names;
    if (data)
        for (const auto& type : data->floorSectionTableTypes) names << type.name.value_or(QStringLiteral("unknown"));
    auto* dialog = new TableTypesView(m_context, names);
    auto asking = dialog->ask();
    const std::optional<QString> chosen = co_await guardedBy(this, asking);
    if (!chosen || chosen->isEmpty() || !data) co_return;
    std::optional<QString> id;
    int matches = 0;
    for (const auto& type : data->floorSectionTableTypes) {
        if (type.name != *chosen) continue;
        ++matches;
        id = type.id;
    }
    if (matches != 1 || !id) co_return;
    table->tableTypeId = *id;
    redraw();
    emit typeChanged(*id);
}

void EditFloorPlanPage::_deleteTable(const std::shared_ptr<FloorSectionTable>& table)
{
    const std::optional<QString> id = table->id;
    m_section->tableList.removeIf([&](const std::shared_ptr<FloorSectionTable>& t) { return t && t->id == id; });
    redraw();
}

void EditFloorPlanPage::_popoverContent(EditableFloorTable* tile)
{
    // The tile's rectangle in window coordinates, taken now because a redraw may replace the tile
    // while the pop-up is open; for the same reason the pop-up gets the table, not the tile.
    const QRect anchor(tile->mapTo(window(), QPoint(0, 0)), tile->size());
    auto* popover = new EditTablePopover(m_context, this, tile->table(), anchor);
    runFor(this, popover->ask());
}
