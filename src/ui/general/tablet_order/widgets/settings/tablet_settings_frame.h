#pragma once

// The frame both table-side settings pages share: the title bar with the branch's name and a
// back arrow, the tab list at the left with "Exit" under it, and the unsaved-changes question
// before a tab change. A tab's view is made anew each time its tab is chosen, so leaving a tab
// drops its edits.

#include <memory>

#include <QList>
#include <QString>

#include <qcorotask.h>

#include "ui/general/tablet_order/widgets/settings/tablet_settings.h"
#include "ui/kit/page.h"
#include "ui/shared_widgets/settings_tabs.h"

class EventTimer;

class TabletSettingsFrame : public Page {
    Q_OBJECT
public:
    TabletSettingsFrame(const PageContext& context, QString backPath);
    ~TabletSettingsFrame() override;

    bool hasUnsaved() const { return m_unsaved; }
    void setHasUnsaved(bool unsaved) { m_unsaved = unsaved; }
    SettingsTabsPage* tabs() const { return m_tabs; }
    // Chooses a tab as a tap on its label does (after the question when something is unsaved).
    QCoro::Task<bool> onLabelChange(int index);
    QString title() const;
    void goBack();
    void exit();
    // The e-menu page's flag: true for a second after a table picker was closed by its back arrow.
    bool refreshFlag() const { return m_refresh; }
    void raiseRefreshFlag();

protected:
    void setTabs(QList<SettingsTab> tabs);

private:
    QString m_backPath;
    bool m_unsaved = false;
    bool m_refresh = false;
    std::shared_ptr<EventTimer> m_refreshTimer;
    SettingsTabsPage* m_tabs = nullptr;
    class LandscapeModeSimpleHeader* m_header = nullptr;
};
