#pragma once

// The counter POS floor plan's drawing pieces: the scale of a section on the screen, the grid all
// its objects snap to, a table tile with its status colour and text lines, a decoration, and the
// floor that holds and paints them.

#include <functional>
#include <memory>
#include <optional>

#include <QColor>
#include <QFont>
#include <QPixmap>
#include <QPointer>
#include <QRectF>
#include <QStringList>
#include <QWidget>

#include "models/floor_plan_setting/floor_plan_setting.h"
#include "models/general/floor_section/floor_section.h"

class QPainter;
class QVariantAnimation;

namespace floorplan {

// Every position and size of a floor object lies on a grid of this many section units.
inline constexpr double gridUnit = 10.5;

bool sameSetting(const FloorPlanSetting& a, const FloorPlanSetting& b);
// The floor's height on a screen this high: the screen less 390 design units.
double canvasHeight(double screenHeight);
// The factor from section units to pixels that makes the section fit the width and the height.
double floorScale(const FloorSection& section, double screenWidth, double canvasHeight);
// The pixel grid step at a scale.
inline double gridStep(double floorScale)
{
    return gridUnit * floorScale;
}
// A value in section units drawn on the grid: round(v x scale / g) x g, halves away from zero.
double snapped(double v, double floorScale);
// The grid steps a value in section units covers (the rounding of `snapped`).
long long gridSteps(double v, double floorScale);
// A pixel distance in whole grid steps (halves away from zero).
long long stepsOf(double pixels, double gridStep);
// Where an object is drawn, in pixels; an object without a place or size draws at 0 / empty.
QRectF drawnRect(std::optional<double> x, std::optional<double> y, std::optional<double> width,
                 std::optional<double> height, double floorScale);

}  // namespace floorplan

class FloorCanvas;

// One table: filled with its status colour, its picture rotated, and its text lines over it. It is
// no widget: its floor (`FloorCanvas`) paints it with the others in one pass, takes the taps for it
// and tells readers of it, so a floor makes, shows and deletes one widget for all its tables.
class FloorTable : public QObject {
    Q_OBJECT
public:
    FloorTable(std::shared_ptr<FloorSectionTable> table, double floorScale, FloorPlanSetting setting,
               std::function<void(const FloorSectionTable&)> onTableClicked, FloorCanvas* canvas);
    ~FloorTable() override;

    static QString objectNameFor(const QString& tableName) { return QStringLiteral("TableButton_") + tableName; }
    // The table of that object name under `root`, a shown one before one that is not; null when
    // there is none. The one way to reach a table from outside its floor.
    static FloorTable* named(const QObject* root, const QString& objectName);

    // The lines a tile shows for a table under the display options, top to bottom.
    static QStringList lines(const FloorSectionTable& table, const FloorPlanSetting& setting);
    // The tile's fill (none: the theme's primary colour) and whether its text is black.
    static std::optional<QColor> fillFor(const FloorSectionTable& table);
    static bool blackText(const FloorSectionTable& table);
    static bool showsQrBadge(const FloorSectionTable& table);
    // The font of a tile's lines; the floor carries it.
    static QFont tileFont();

    const FloorSectionTable& table() const { return *m_table; }
    QRectF drawnRect() const { return m_rect; }
    void setSetting(const FloorPlanSetting& setting);
    // Takes a reloaded record of the same table in the same place (false, nothing changed, when
    // it is another table or lies elsewhere), and says whether it now looks otherwise; the caller
    // repaints the floor.
    bool takeLive(std::shared_ptr<FloorSectionTable> table, double floorScale, bool* looksOtherwise = nullptr);
    bool hasBadge() const { return m_badge != nullptr; }

    FloorCanvas* canvas() const { return m_canvas; }
    // Its place on the floor: where it is painted and takes taps (one pixel beyond the top and
    // right edges, for the QR badge).
    QRect geometry() const { return m_place; }
    QFont font() const { return tileFont(); }
    bool isVisible() const;
    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    // Held down by a press that is still over it.
    bool isDown() const { return m_down; }
    void setDown(bool down) { m_down = down; }
    QString accessibleName() const { return m_accessibleName; }
    void setAccessibleName(const QString& name);
    // Repaints its place of the floor.
    void changed();
    // A tap: `clicked`, then the floor's handler; nothing when disabled.
    void click();

    // Paints the tile at its place of `painter`, whose origin is the floor's and whose font is
    // the tiles' font.
    void paintOn(QPainter& painter);

signals:
    void pressed();
    void released();
    void clicked();

private:
    // Makes what the paint needs again; true when the fill or the lines changed.
    bool follow();

    FloorCanvas* m_canvas;
    std::shared_ptr<FloorSectionTable> m_table;
    FloorPlanSetting m_setting;
    std::function<void(const FloorSectionTable&)> m_onClicked;
    QRectF m_rect;
    QRect m_place;
    QRect m_box;  // the tile inside its place (the place reaches out for the badge)
    bool m_enabled = true;
    bool m_down = false;
    QString m_accessibleName;
    QVariantAnimation* m_badge = nullptr;
    // What the paint needs, made when the table or the options change, not on every paint.
    QStringList m_lines;
    std::optional<bool> m_clipped;  // some line comes near the tile's edges; found at the next paint
    std::optional<QColor> m_fill;
    struct Look {
        QRgb fill = 0;
        qreal ratio = 0;
        bool operator==(const Look&) const = default;
    };
    QPixmap m_look;
    Look m_lookOf;
};

// The view-mode floor: the section's colour (none: see-through), its decorations and its tables
// over them, each a child object of it in stacking order. A press and release over the same table
// (the topmost under the pointer) tap it.
class FloorCanvas : public QWidget {
    Q_OBJECT
public:
    explicit FloorCanvas(std::optional<QColor> colour, QWidget* parent = nullptr);

    // Its tables, bottom to top.
    QList<FloorTable*> tables() const;
    // The topmost table whose place holds `point` (the canvas's coordinates), or null.
    FloorTable* tableAt(const QPoint& point) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    std::optional<QColor> m_colour;
    QPointer<FloorTable> m_pressed;
};

// A decoration: a colour box for the box kinds, else its picture fitted and rotated. It is no
// widget: the floor under it paints it (`paintFloorDecorations`), so a floor makes and shows no
// widget for what nobody taps.
class FloorDecoration : public QObject {
    Q_OBJECT
public:
    FloorDecoration(FloorSectionDecoration decoration, double floorScale, QObject* parent = nullptr);

    QRectF drawnRect() const { return m_rect; }
    const FloorSectionDecoration& decoration() const { return m_decoration; }
    // Where it is painted on the floor, in whole pixels.
    QRect place() const { return m_rect.toRect(); }
    // Paints it in its place of the floor's painter, clipped to that place.
    void paint(class QPainter& painter) const;

private:
    FloorSectionDecoration m_decoration;
    QRectF m_rect;
};

// Paints `floor`'s own decorations that reach into `exposed`, in the order they were made, under its
// tables.
void paintFloorDecorations(class QPainter& painter, const QObject* floor, const QRect& exposed);
// Paints `floor`'s tables that reach into `exposed`, in their stacking order, over its decorations.
void paintFloorTables(class QPainter& painter, const QObject* floor, const QRect& exposed);

// Paints a floor object's picture into `box`, fitted and rotated about its centre.
void paintFloorObject(class QPainter& painter, const QRectF& box, std::optional<int> sectionObjectId,
                      std::optional<int> rotation);
