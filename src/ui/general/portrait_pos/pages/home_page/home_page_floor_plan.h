#pragma once

// The home page's floor tab: chips (all sections, or one), the dine-in sections with their tables
// tinted by live status, and a small round button that switches to the table-name entry and back.
// Floor-plan events of the event channel reload the sections' table states; any number of events
// during one load make exactly one more load.

#include <functional>

#include <QList>
#include <QPointer>
#include <QWidget>

#include <qcorotask.h>

#include "models/general/floor_section/floor_section.h"
#include "providers/udp_event_manager.h"
#include "ui/general/portrait_pos/widgets/floor_plan_tiles.h"
#include "ui/general/portrait_pos/widgets/table_navigator.h"
#include "ui/kit/page_context.h"

class QAbstractButton;
class QScrollArea;
class QBoxLayout;
class QVBoxLayout;
class FloorChipRow;
class EnterTableName;

// A section of the tab: its plan, reloaded on the tab's floor-plan events, and its tables opened
// through a table navigator whose reload is this section's live-table load.
class HomePageFloorSection : public FloorSectionView {
    Q_OBJECT
public:
    HomePageFloorSection(PageContext context, FloorSection section, QWidget* parent = nullptr);

    // A floor-plan event: one load now, or one more after the running one.
    void runReload();
    int loadsStarted() const { return m_loads; }
    bool isLoading() const { return m_loading; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QCoro::Task<> reloadLoop();

    HomePageFloorTableNavigator m_navigator;
    bool m_loading = false;
    bool m_pending = false;
    bool m_missed = false;  // a floor-plan event came while a chip hid the section
    int m_loads = 0;
};

class HomePageFloorPlan : public QWidget {
    Q_OBJECT
public:
    HomePageFloorPlan(PageContext context, bool nameEntry, QWidget* parent = nullptr);
    ~HomePageFloorPlan() override;

    int pickedChip() const;
    int reloadCounter() const { return m_reloadCounter; }
    // The sections the picked chip shows.
    QList<HomePageFloorSection*> sections() const { return m_sections; }
    EnterTableName* nameEntry() const;
    void pickChip(int index);
    void toggleNameEntry();

signals:
    void nameEntryToggled(bool shown);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void onFloorPlanEvent();
    void showContent();

    PageContext m_context;
    QList<FloorSection> m_all;
    bool m_nameEntryShown;
    int m_reloadCounter = 0;
    UdpEventManager::HandlerId m_handler = 0;
    QWidget* m_plans;
    FloorChipRow* m_chips;
    QBoxLayout* m_list;
    QList<HomePageFloorSection*> m_views;     // every section, in configuration order
    QList<HomePageFloorSection*> m_sections;  // the shown ones
    QPointer<EnterTableName> m_entry;
    QVBoxLayout* m_layout;
    QAbstractButton* m_switch;
};
