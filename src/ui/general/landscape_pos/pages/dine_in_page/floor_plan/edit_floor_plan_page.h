#pragma once

// The floor-plan editor: the shown section on a grid, its tables moved (snapping, springing back
// from an overlap), resized (30 pixels at least), and, from a pop-up, flipped, duplicated,
// renamed, retyped or deleted. It edits the section object in place; saving or dropping the
// edits is the floor plan's.

#include <memory>

#include <QPoint>
#include <QPointF>
#include <QSizeF>
#include <QWidget>

#include <qcorotask.h>

#include "models/floor_plan_setting/floor_plan_setting.h"
#include "models/general/floor_section/floor_section.h"
#include "ui/kit/page_context.h"

class EditFloorPlanPage;

// One editable table, placed at its snapped position, with the resize handle at its corner.
class EditableFloorTable : public QWidget {
    Q_OBJECT
public:
    EditableFloorTable(EditFloorPlanPage* editor, std::shared_ptr<FloorSectionTable> table, FloorPlanSetting setting,
                       QWidget* parent);

    static QString objectNameFor(const QString& name) { return QStringLiteral("EditTableButton_") + name; }
    const std::shared_ptr<FloorSectionTable>& table() const { return m_table; }
    // Places the tile from the table's fields (positionNotifier and sizeNotifier).
    void follow();
    QRect handleRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    enum class Drag { None, Pending, Move, Resize };

    EditFloorPlanPage* m_editor;
    std::shared_ptr<FloorSectionTable> m_table;
    FloorPlanSetting m_setting;
    Drag m_drag = Drag::None;
    QPointF m_p0;     // the pointer at the start, in the editor's coordinates
    QPointF m_start;  // the tile's shown position at the start
    QSizeF m_size0;   // the tile's shown size at the start
};

class EditFloorPlanPage : public QWidget {
    Q_OBJECT
public:
    static constexpr double kMinSide = 30;  // pixels, before snapping

    EditFloorPlanPage(PageContext context, double floorScale, std::shared_ptr<FloorSection> section, double height,
                      double width, QWidget* parent = nullptr);

    double floorScale() const { return m_scale; }
    double gridStep() const;
    const std::shared_ptr<FloorSection>& section() const { return m_section; }
    EditableFloorTable* tileFor(const QString& name) const;

    // The name two tables of the section share; empty when every name is its own.
    static QString duplicateName(const FloorSection& section);
    // Whether a table dropped at grid position (gx, gy) overlaps another table of the section.
    bool overlapsOther(const FloorSectionTable& moved, long long gx, long long gy) const;

    // The pop-up actions.
    void _flipTable(const std::shared_ptr<FloorSectionTable>& table);
    void _duplicateTable(const std::shared_ptr<FloorSectionTable>& table);
    QCoro::Task<> _enterTableName(std::shared_ptr<FloorSectionTable> table);
    QCoro::Task<> _selectTableType(std::shared_ptr<FloorSectionTable> table);
    void _deleteTable(const std::shared_ptr<FloorSectionTable>& table);
    // Opens the pop-up of a tile.
    void _popoverContent(EditableFloorTable* tile);

    // Draws the tables again from the section.
    void redraw();

signals:
    void nameChanged(const QString& name);
    void typeChanged(const QString& typeId);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    PageContext m_context;
    double m_scale;
    std::shared_ptr<FloorSection> m_section;
    QWidget* m_focus;
    QList<EditableFloorTable*> m_tiles;
    FloorPlanSetting m_setting;
};
