#pragma once

// The body of the dine-in page: the chooser of the floor type's sections (two or more), the shown
// section drawn to scale with its decorations and tables (or the editor while editing), and the
// footer. It keeps nothing of its own: it draws the page's section and flag again when they change.

#include <functional>
#include <memory>

#include <QList>
#include <QPointer>
#include <QWidget>

#include <qcorotask.h>

#include "models/floor_plan_setting/floor_plan_setting.h"
#include "models/general/floor_section/floor_section.h"
#include "models/general/order/order.h"
#include "ui/kit/page_context.h"

class Button;
class DineInFloorState;
class DineInPageFooter;
class EditFloorPlanPage;
class FloorTable;
class QHBoxLayout;
class QVBoxLayout;

class FloorPlanPage : public QWidget {
    Q_OBJECT
public:
    struct Inputs {
        DineInFloorState* state = nullptr;
        QList<FloorSection> sections;
        QString floorType;
        std::function<void(const FloorSectionTable&)> onTableClicked;
        std::function<void(const QString&)> onSwitchFloor;
        std::function<void(const Order&)> onTemporaryTableClicked;
        std::function<void(const QString&)> onNewTemporaryTableOrder;
    };

    FloorPlanPage(PageContext context, Inputs inputs, QWidget* parent = nullptr);

    // The floor's scale and height on the current screen for a section.
    static double canvasHeightNow();
    static double floorScaleFor(const FloorSection& section);

    // Asks the page to show the section again (it does not wait for the reload).
    void _reloadFloor(const QString& sectionId);
    // Ends editing: saves the edited section to the cloud (publish) or drops the edits; reloads.
    QCoro::Task<> _saveFloorPlan(bool publish);

    QList<FloorTable*> tiles() const { return m_tiles; }
    EditFloorPlanPage* editor() const;
    DineInPageFooter* footer() const { return m_footer; }
    QWidget* canvas() const { return m_canvas; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void _buildFloorSectionRadio();
    void _buildFloorPlan();
    bool takeLive(const FloorSection& section, double floorScale);

    PageContext m_context;
    Inputs m_inputs;
    FloorPlanSetting m_setting;
    QWidget* m_chooser = nullptr;
    QHBoxLayout* m_chooserRow = nullptr;
    QWidget* m_panel;
    QWidget* m_canvas = nullptr;
    QPointer<EditFloorPlanPage> m_editor;
    QList<FloorTable*> m_tiles;
    std::shared_ptr<FloorSection> m_shown;  // the section the tiles were made for
    DineInPageFooter* m_footer;
};
