#pragma once

// The bar under the dine-in floor: entry into editing, the display options, temporary tables (the
// dining room) or new bar orders (the bar), and the legend of the table status colours; while
// the floor is edited only "cancel" and "save". `FloorPlanSettingSheet` is the display-options
// sheet, whose choice is stored on the device.

#include <functional>

#include <QHash>
#include <QList>
#include <QString>
#include <QWidget>

#include <qcorotask.h>

#include "models/floor_plan_setting/floor_plan_setting.h"
#include "models/general/order/order.h"
#include "ui/kit/page_context.h"
#include "ui/kit/press_guard.h"
#include "ui/shell/overlay_of.h"

class Button;
class DineInFloorState;
class QHBoxLayout;

// The options in the order of the sheet and of the tile lines.
QList<QString> floorSettingNames();
QHash<QString, bool> floorSettingMap(const FloorPlanSetting& setting);
FloorPlanSetting floorSettingFrom(const QHash<QString, bool>& map);

class FloorPlanSettingSheet : public OverlayOf<void> {
    Q_OBJECT
public:
    explicit FloorPlanSettingSheet(const PageContext& context);

    static QString buttonName(const QString& option) { return QStringLiteral("FloorSetting_") + option; }
    // The stored map after a press on `option` whose shown value is `shown`: below two options
    // on, the option flips; with two or more on, it goes off.
    static QHash<QString, bool> pressed(QHash<QString, bool> stored, const QString& option, bool shown);

    // Stores the press and hands the new options to every tile.
    void onClicked(const QString& option);
    const QHash<QString, bool>& shown() const { return m_shown; }
    QSize sizeHint() const override;

protected:
    void applyTheme(const AppTheme& theme) override;
    void retranslate() override;
    void paintEvent(QPaintEvent* event) override;

private:
    void redraw();

    QHash<QString, bool> m_shown;
    QHBoxLayout* m_row;
};

class DineInPageFooter : public QWidget {
    Q_OBJECT
public:
    struct Inputs {
        QString floorType;
        DineInFloorState* state = nullptr;
        std::function<void(bool publish)> onSaveFloorPlan;
        std::function<void(const Order&)> onTemporaryTableClicked;
        std::function<void(const QString&)> onNewTemporaryTableOrder;
    };
    static constexpr const char* kTabName = "Tab 001";
    // The legend's statuses, in order.
    static QList<QString> legendStatuses();

    DineInPageFooter(PageContext context, Inputs inputs, QWidget* parent = nullptr);

    QCoro::Task<> enterEditing();
    QCoro::Task<> _showTemporaryTables();
    QCoro::Task<> _newTemporaryOrder();
    QCoro::Task<> _newBarOrderOnClicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void rebuild();
    QWidget* defaultFooter();
    QWidget* editFooter();

    PageContext m_context;
    Inputs m_inputs;
    QWidget* m_content = nullptr;
    Button* m_askName = nullptr;
    PressGuard m_press;  // a bar order being made
};
